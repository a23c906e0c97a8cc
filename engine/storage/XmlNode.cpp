/*
 * Reads and edits XML tree nodes through thin handles over pugixml. Each call wraps the stored
 * pointer in a pugi node, does its work there and wraps any resulting node again, so copies of a
 * handle see the same tree. A lookup that finds nothing gives a null handle or empty text.
 */
#include "engine/storage/XmlNode.h"

#include <pugixml.hpp>

namespace engine {

namespace {
pugi::xml_node Pugi(pugi::xml_node_struct* node) { return pugi::xml_node(node); }
} // namespace

std::string XmlNode::Name() const { return Pugi(node).name(); }

// Only the first run of text directly inside the element: "ab" for <a>ab<c/>de</a>.
std::string XmlNode::Text() const { return Pugi(node).text().get(); }

void XmlNode::SetText(std::string_view text) { Pugi(node).text().set(text.data(), text.size()); }

XmlNode XmlNode::Child(std::string_view name) const
{
    return XmlNode(Pugi(node).child(std::string(name).c_str()).internal_object());
}

std::vector<XmlNode> XmlNode::Children() const
{
    std::vector<XmlNode> children;
    for (pugi::xml_node child : Pugi(node).children()) {
        if (child.type() == pugi::node_element)
            children.push_back(XmlNode(child.internal_object()));
    }
    return children;
}

std::vector<XmlNode> XmlNode::Children(std::string_view name) const
{
    std::vector<XmlNode> children;
    // The range keeps a pointer to the name while it is walked.
    const std::string wanted(name);
    for (pugi::xml_node child : Pugi(node).children(wanted.c_str())) {
        // Processing instructions carry names too, so a matching name alone does not make an
        // element.
        if (child.type() == pugi::node_element)
            children.push_back(XmlNode(child.internal_object()));
    }
    return children;
}

XmlNode XmlNode::AppendChild(std::string_view name)
{
    return XmlNode(Pugi(node).append_child(std::string(name).c_str()).internal_object());
}

// False when the child does not belong directly to this node; on success its whole subtree is
// destroyed, leaving handles into it dangling.
bool XmlNode::RemoveChild(XmlNode child) { return Pugi(node).remove_child(Pugi(child.node)); }

std::string XmlNode::Attribute(std::string_view name) const
{
    return Pugi(node).attribute(std::string(name).c_str()).value();
}

void XmlNode::SetAttribute(std::string_view name, std::string_view value)
{
    pugi::xml_node self = Pugi(node);
    const std::string key(name);
    pugi::xml_attribute attribute = self.attribute(key.c_str());
    // Reusing an existing attribute keeps its place and avoids a duplicate name.
    if (!attribute)
        attribute = self.append_attribute(key.c_str());
    attribute.set_value(value.data(), value.size());
}

// Unlike Children, this walk also meets text and comments; IsElement tells them apart.
XmlNode XmlNode::FirstChild() const { return XmlNode(Pugi(node).first_child().internal_object()); }

XmlNode XmlNode::NextSibling() const { return XmlNode(Pugi(node).next_sibling().internal_object()); }

bool XmlNode::IsElement() const { return Pugi(node).type() == pugi::node_element; }

} // namespace engine
