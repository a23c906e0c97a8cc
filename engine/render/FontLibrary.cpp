/*
 * Opens the fonts texts are drawn with and picks a face by what the text contains. The text
 * library is started at the first need and tried just once; each face is opened once and then
 * resized for every other size asked for. Failures are remembered and logged, and the caller gets
 * null. Identity describes a face's file together with the library versions, so that a change in
 * either shows.
 */
#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/render/TtfLibrary.h"
#include "engine/storage/Resources.h"

namespace engine {

namespace {

const char* FileOf(FontLibrary::Face face)
{
    switch (face) {
    case FontLibrary::Face::Bold:
        return "DejaVuSans-Bold.ttf";
    case FontLibrary::Face::Cjk:
        return "cjk-subset.ttf";
    case FontLibrary::Face::Regular:
        break;
    }
    return "DejaVuSans.ttf";
}

// The code point starting at text[i], advancing i past it; a broken sequence reads as one byte.
char32_t NextCodePoint(std::string_view text, size_t& i)
{
    // For the bytes E4 B8 AD the lead gives two extra bytes and the bits 4; the next two bring it
    // to 0x138 and then 0x4E2D.
    auto lead = static_cast<unsigned char>(text[i++]);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (; extra > 0 && i < text.size(); --extra) {
        auto next = static_cast<unsigned char>(text[i]);
        // The byte that does not continue the sequence is left unread, so it starts the next code
        // point.
        if ((next & 0xC0) != 0x80)
            break;
        code = code << 6 | (next & 0x3F);
        ++i;
    }
    return code;
}

bool IsCjk(char32_t code)
{
    static constexpr std::array<std::pair<char32_t, char32_t>, 6> Ranges = {{
        {0x2E80, 0x2FDF}, // radicals
        {0x3000, 0x303F}, // CJK punctuation
        {0x3400, 0x4DBF}, // extension A
        {0x4E00, 0x9FFF}, // unified ideographs
        {0xF900, 0xFAFF}, // compatibility ideographs
        {0xFF00, 0xFFEF}, // full-width forms
    }};
    return std::any_of(Ranges.begin(), Ranges.end(),
                       [code](const auto& range) { return code >= range.first && code <= range.second; });
}

} // namespace

// Fonts are closed before the library quits. A font is held only after a successful start, so ttf
// is set whenever the loop has work.
FontLibrary::~FontLibrary()
{
    for (auto& [face, opened] : fonts)
        ttf->CloseFont(opened.font);
    if (ttf && ttf->WasInit())
        ttf->Quit();
}

// Only the first call tries to start the library and logs a failure; later calls just report
// whether it is running.
bool FontLibrary::Started()
{
    if (!std::exchange(tried, true)) {
        ttf = TtfLibrary::Get();
        if (!ttf)
            Debug::Log("text drawing unavailable: no text library");
        else if (ttf->Init() != 0)
            Debug::Log(std::string("text drawing unavailable: ") + TTF_GetError());
    }
    return ttf && ttf->WasInit();
}

bool FontLibrary::HasCjk(std::string_view utf8)
{
    for (size_t i = 0; i < utf8.size();)
        if (static_cast<unsigned char>(utf8[i]) < 0x80)
            ++i;
        else if (IsCjk(NextCodePoint(utf8, i)))
            return true;
    return false;
}

// CJK characters win over bold: a bold text holding one still gets the Cjk face.
FontLibrary::Face FontLibrary::FaceFor(std::string_view utf8, bool bold)
{
    if (HasCjk(utf8))
        return Face::Cjk;
    return bold ? Face::Bold : Face::Regular;
}

// A face has a single font object, so asking for another size also changes the font handed out
// earlier. Set the size by calling this right before using the font.
TTF_Font* FontLibrary::Get(Face face, int pixelSize)
{
    pixelSize = std::max(pixelSize, 1);
    if (auto it = fonts.find(face); it != fonts.end())
        return SizedTo(it->second, pixelSize);
    // A face that failed to open is not tried again, which also keeps its message from being
    // logged over and over.
    if (failed.count(face) || !Started())
        return nullptr;
    auto file = Resources::Directory() / "fonts" / FileOf(face);
    TTF_Font* font = ttf->OpenFont(file.string().c_str(), pixelSize);
    if (!font) {
        failed.insert(face);
        Debug::Log("font missing, its texts are not drawn: " + file.string() + ": " + TTF_GetError());
        return nullptr;
    }
    fonts[face] = {font, pixelSize};
    return font;
}

TTF_Font* FontLibrary::SizedTo(Opened& opened, int pixelSize)
{
    // Sizes asked for are at least 1, so the 0 left by a failed resize never matches here.
    if (opened.pixelSize == pixelSize)
        return opened.font;
    if (ttf->SetFontSize(opened.font, pixelSize) != 0) {
        // Whatever size it was left at is set again when next asked for.
        opened.pixelSize = 0;
        Debug::Log(std::string("text not drawn at size ") + std::to_string(pixelSize) + ": " + TTF_GetError());
        return nullptr;
    }
    opened.pixelSize = pixelSize;
    return opened.font;
}

// Empty when the file cannot be examined or the library did not start. That answer is kept too, so
// a file that appears later goes unnoticed.
const std::string& FontLibrary::Identity(Face face)
{
    auto it = identities.find(face);
    if (it != identities.end())
        return it->second;
    std::string identity;
    const auto file = Resources::Directory() / "fonts" / FileOf(face);
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // Both queries report into ec, so one check below covers them.
    const auto changed = ec ? std::filesystem::file_time_type() : std::filesystem::last_write_time(file, ec);
    // Started, as FreeType tells its version only then.
    if (!ec && Started()) {
        int version[6] = {};
        ttf->FreeTypeVersion(&version[0], &version[1], &version[2]);
        ttf->HarfBuzzVersion(&version[3], &version[4], &version[5]);
        const SDL_version* own = ttf->LinkedVersion();
        const auto time = static_cast<long long>(changed.time_since_epoch().count());
        identity = file.filename().string() + " " + std::to_string(size) + " " + std::to_string(time) + " ttf " +
                   std::to_string(own->major) + "." + std::to_string(own->minor) + "." + std::to_string(own->patch);
        for (int part : version)
            identity += " " + std::to_string(part);
    }
    return identities.emplace(face, identity).first->second;
}

} // namespace engine
