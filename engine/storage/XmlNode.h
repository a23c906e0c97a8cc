#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace engine {

class XmlDocument;

// A handle to one node of an XmlDocument; a null handle (false) is returned where no node is found, and is safe to use.
class XmlNode {
public:
    // A null handle.
    XmlNode() = default;

    // True when the handle refers to a node.
    explicit operator bool() const { return node != nullptr; }
    // True when both handles refer to the same node.
    bool operator==(const XmlNode& other) const = default;

    // The node's name: an element's tag; empty for text and for the document.
    std::string Name() const;
    // The text held by the node's first text child.
    std::string Text() const;
    // Replaces the node's text.
    void SetText(std::string_view text);
    // The first child element named NAME.
    XmlNode Child(std::string_view name) const;
    // The child elements, in document order.
    std::vector<XmlNode> Children() const;
    // The child elements named NAME, in document order.
    std::vector<XmlNode> Children(std::string_view name) const;
    // Adds an element named NAME after the last child and returns it.
    XmlNode AppendChild(std::string_view name);
    // Removes CHILD and everything below it; false when CHILD is not a child of this node.
    bool RemoveChild(XmlNode child);
    // The value of the attribute NAME, empty when there is none.
    std::string Attribute(std::string_view name) const;
    // Sets the attribute NAME to VALUE, adding it when missing.
    void SetAttribute(std::string_view name, std::string_view value);
    // The first child node of any kind: element, text, comment, declaration.
    XmlNode FirstChild() const;
    // The next node of any kind under the same parent.
    XmlNode NextSibling() const;
    // True when the node is an element.
    bool IsElement() const;

private:
    friend class XmlDocument;
    explicit XmlNode(pugi::xml_node_struct* handle) : node(handle) {}

    pugi::xml_node_struct* node = nullptr;
};

} // namespace engine
