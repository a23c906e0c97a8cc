#include "engine/storage/XmlDocument.h"

#include "engine/storage/Files.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

namespace engine {

namespace {
// Declarations, comments and processing instructions are kept in the tree, so that what is
// written back is what was read and callers can see what comes before the root element.
constexpr unsigned ParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi;

// Where the parser stopped, as an offset and as the line and column an editor shows.
std::string Where(std::string_view text, ptrdiff_t offset)
{
    const std::string_view before = text.substr(0, offset <= 0 ? 0 : std::min(static_cast<size_t>(offset), text.size()));
    const size_t line = static_cast<size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
    const size_t lineStart = before.rfind('\n');
    const size_t column = before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return "offset " + std::to_string(offset) + " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
}

// Whether some element lies deeper than MaxDepth, found by a walk that keeps no stack of its own.
bool TooDeep(const pugi::xml_document& document)
{
    int depth = 0;
    pugi::xml_node node = document.first_child();
    while (node) {
        if (node.type() == pugi::node_element && depth + 1 > XmlDocument::MaxDepth)
            return true;
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            ++depth;
            continue;
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node)
            node = node.next_sibling();
    }
    return false;
}
} // namespace

XmlDocument::XmlDocument() : document(std::make_unique<pugi::xml_document>()) {}

XmlDocument::~XmlDocument() = default;

XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;

XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::LoadText(std::string_view text, std::string& error)
{
    const pugi::xml_parse_result result = document->load_buffer(text.data(), text.size(), ParseOptions, pugi::encoding_utf8);
    if (result && !TooDeep(*document))
        return true;
    document->reset();
    error = result ? "XML nested deeper than " + std::to_string(MaxDepth) + " levels"
                   : std::string("XML error at ") + Where(text, result.offset) + ": " + result.description();
    return false;
}

bool XmlDocument::LoadFile(const std::filesystem::path& path, size_t limit, std::string& error)
{
    std::string why;
    const std::optional<std::string> text = Files::ReadText(path, limit, why);
    if (!text) {
        document->reset();
        error = path.string() + ": " + why;
        return false;
    }
    if (LoadText(*text, error))
        return true;
    error = path.string() + ": " + error;
    return false;
}

std::string XmlDocument::ToText() const { return Text(pugi::format_default); }

std::string XmlDocument::Text(unsigned format) const
{
    std::ostringstream out;
    document->save(out, "  ", format | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(out).str();
}

bool XmlDocument::SaveFile(const std::filesystem::path& path, size_t limit) const
{
    // Indenting a document read from a file that was not indented makes it larger: one read at the limit would
    // be written past it. Without indentation a read document takes about the room it took.
    std::string text = ToText();
    if (text.size() > limit)
        text = Text(pugi::format_raw);
    return text.size() <= limit && Files::WriteAtomic(path, text);
}

XmlNode XmlDocument::Root() const { return XmlNode(document->document_element().internal_object()); }

XmlNode XmlDocument::DocumentNode() const { return XmlNode(document->internal_object()); }

} // namespace engine
