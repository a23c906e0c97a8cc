#pragma once

#include <map>
#include <set>
#include <string_view>
#include <utility>

#include <SDL_ttf.h>

namespace engine {

struct TtfLibrary;

// The bundled fonts (assets/fonts), opened on first use at each pixel size and kept open. The text library is
// started with the first font asked for.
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
    // The face at a pixel size, or nullptr when its file cannot be opened (logged once per face).
    TTF_Font* Get(Face face, int pixelSize);

private:
    // Whether the text library has started; the first call starts it.
    bool Started();

    const TtfLibrary* ttf = nullptr;
    bool tried = false;
    std::map<std::pair<Face, int>, TTF_Font*> fonts;
    std::set<Face> failed;
};

} // namespace engine
