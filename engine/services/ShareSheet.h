#pragma once

#include <string>

namespace engine {

// The platform's share sheet: hands a text and a file to whichever app the player picks.
class ShareSheet {
public:
    // What was handed over, field by field.
    struct Payload {
        std::string text;
        std::string file;
        std::string subject;
        std::string mime;
        friend bool operator==(const Payload&, const Payload&) = default;
    };

    virtual ~ShareSheet() = default;

    // Opens the share sheet for TEXT with the file at FILEPATH of type MIMETYPE under SUBJECT; returns at once.
    virtual void Share(const std::string& text, const std::string& filePath, const std::string& subject,
                       const std::string& mimeType) = 0;
};

} // namespace engine
