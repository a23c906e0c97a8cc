// The bundled CJK subset must hold every Chinese character the game can show: the texts in the game's
// sources and in its assets (the localisation table). A text added without running tools/make_cjk_font.sh
// would show as empty boxes; this test catches it.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/render/FontLibrary.h"

namespace game::tests {
namespace {

// Walks the bytes as UTF-8: the lead byte tells how many bytes follow, the whole sequence is put
// to HasCjk, and the code point joins the set if it says yes. For E4 B8 AD extra is 2, and code
// goes from 4 to 0x138 to 0x4E2D.
std::set<char32_t> CjkCharactersIn(const std::string& text)
{
    std::set<char32_t> found;
    for (size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // Bytes below 0xC0, ASCII and stray continuation bytes alike, get extra 0, so the walk
        // moves on by one and never stalls.
        int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        std::string one = text.substr(i, static_cast<size_t>(extra + 1));
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        // The size check keeps a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k <= extra && i + static_cast<size_t>(k) < text.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
        i += static_cast<size_t>(extra + 1);
        if (extra > 0 && engine::FontLibrary::HasCjk(one))
            found.insert(code);
    }
    return found;
}

TEST(ArtFont, TheCjkSubsetHoldsEveryChineseCharacterOfTheGame)
{
    const std::filesystem::path root = std::filesystem::path(MERGEFALL_TESTS_DIR).parent_path();
    std::set<char32_t> needed;
    for (const char* top : {"game", "assets"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top)) {
            // Fonts and PNGs are binary, and chance byte runs in them could decode as Chinese
            // characters.
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || extension == ".ttf" || extension == ".png")
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            for (char32_t c : CjkCharactersIn(text.str()))
                needed.insert(c);
        }
    // With nothing needed, the check below would look for ASCII only and could pass, so a wrong
    // root must stop here.
    ASSERT_FALSE(needed.empty()) << "the game shows Chinese texts; none found under " << root;

    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont((root / "assets" / "fonts" / "cjk-subset.ttf").string().c_str(), 20);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    std::string missing;
    for (char32_t c : needed)
        if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)))
            missing += "U+" + std::to_string(static_cast<unsigned>(c)) + " ";
    // Printable ASCII, 0x20 to 0x7E, must be in the subset as well.
    for (char c = 0x20; c < 0x7F; ++c)
        if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)))
            missing += std::string("'") + c + "' ";
    TTF_CloseFont(font);
    TTF_Quit();
    EXPECT_EQ(missing, "") << "run tools/make_cjk_font.sh and commit assets/fonts/cjk-subset.ttf";
}

} // namespace
} // namespace game::tests
