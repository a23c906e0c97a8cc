#pragma once

#include "engine/storage/XmlNode.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
}

namespace engine {

// An XML document read from text or a file, changed through XmlNode handles and written back without an XML declaration.
class XmlDocument {
public:
    // Elements nested deeper than this make a document damaged: nothing the game reads needs more, and
    // walking a tree as deep as a file chooses could exhaust the stack.
    static constexpr int MaxDepth = 16;

    // An empty document.
    XmlDocument();
    ~XmlDocument();
    // Takes over OTHER's tree; a moved-from document may only be assigned to or destroyed.
    XmlDocument(XmlDocument&& other) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Replaces the document by the one parsed from TEXT; on failure (not well-formed, or nested deeper than
    // MaxDepth) the document is empty and ERROR says what and where.
    bool LoadText(std::string_view text, std::string& error);
    // Replaces the document by the one parsed from the file at PATH, which may hold at most LIMIT bytes; on
    // failure the document is empty and ERROR says what and where.
    bool LoadFile(const std::filesystem::path& path, size_t limit, std::string& error);
    // The document as XML text, indented by two spaces, with no XML declaration added.
    std::string ToText() const;
    // Writes the document to PATH in at most LIMIT bytes, so that a reader that refuses larger files reads it back:
    // as ToText() when that fits, else without indentation; false, leaving the file as it was, when even that is
    // larger, or when it cannot be written.
    bool SaveFile(const std::filesystem::path& path, size_t limit) const;
    // The document element, null when there is none.
    XmlNode Root() const;
    // The document itself, parent of the root element and of any declaration or comment around it.
    XmlNode DocumentNode() const;

private:
    // The document as XML text in pugixml's FORMAT, with no XML declaration added.
    std::string Text(unsigned format) const;

    std::unique_ptr<pugi::xml_document> document;
};

} // namespace engine
