#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include <SDL_ttf.h>

namespace engine {

struct TtfLibrary;

// The bundled fonts (assets/fonts), each opened once, on first use, and kept open: one face serves every pixel
// size, set as it is asked for. The text library is started with the first font asked for.
class FontLibrary {
public:
    enum class Face { Regular, Bold, Cjk };

    FontLibrary() = default;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    // The face that can show the text: the CJK subset when it holds a CJK character, else the Latin face.
    static Face FaceFor(std::string_view utf8, bool bold = false);
    // Whether the UTF-8 text holds a CJK ideograph, CJK punctuation or a full-width form.
    static bool HasCjk(std::string_view utf8);
    // The face at a pixel size, until the face is next asked for, or nullptr when its file cannot be opened
    // (logged once per face).
    TTF_Font* Get(Face face, int pixelSize);
    // What sets the face's pictures of texts apart from those of another file or library: the file's name, size and
    // time of change, and the versions of the libraries that draw text; empty when the file cannot be found.
    const std::string& Identity(Face face);

private:
    struct Opened {
        TTF_Font* font;
        int pixelSize;
    };

    // Whether the text library has started; the first call starts it.
    bool Started();
    // The open face set to pixelSize, or nullptr when it cannot be.
    TTF_Font* SizedTo(Opened& opened, int pixelSize);

    const TtfLibrary* ttf = nullptr;
    bool tried = false;
    std::map<Face, Opened> fonts;
    std::set<Face> failed;
    std::map<Face, std::string> identities;
};

} // namespace engine
