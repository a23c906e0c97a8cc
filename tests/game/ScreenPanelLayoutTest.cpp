// The game screen's panels in both languages: all as wide as each other, everything on them (title, texts,
// buttons and their captions, the store's rows) inside the card's inner frame line, every one-line text within
// its own rectangle, and the settings panel covering the pause panel it opens over.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "tests/game/ScreenTestScene.h"

namespace game::tests {
namespace {

// The card's art draws its inner frame line this far in from its sides and top, and this far above its bottom.
constexpr float frameSide = 30;
constexpr float frameBottom = 50;

const engine::RectTransform& RectOf(const engine::GameObject& go) { return *go.GetComponent<engine::RectTransform>(); }

// The rectangle of a panel's descendant in the panel's own frame: origin at its bottom-left corner.
engine::Rect InPanel(const engine::GameObject& panel, const engine::GameObject& element)
{
    if (&element == &panel)
        return {0, 0, RectOf(panel).size.x, RectOf(panel).size.y};
    const engine::Rect parent = InPanel(panel, element.transform().parent()->gameObject());
    const engine::RectTransform& rect = RectOf(element);
    const float cx = parent.x + rect.anchor.x * parent.width + rect.anchoredPosition.x;
    const float cy = parent.y + rect.anchor.y * parent.height + rect.anchoredPosition.y;
    return {cx - rect.size.x / 2, cy - rect.size.y / 2, rect.size.x, rect.size.y};
}

void Descendants(engine::GameObject& go, std::vector<engine::GameObject*>& out)
{
    for (engine::Transform* child : go.transform().children()) {
        out.push_back(&child->gameObject());
        Descendants(child->gameObject(), out);
    }
}

class ScreenPanelLayoutTest : public GameSceneTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The box the text's ink takes on one line.
    engine::Vector2 SizeOf(const engine::UIText& text)
    {
        TTF_Font* font = fonts.Get(engine::FontLibrary::FaceFor(text.text), text.fontSize);
        int width = 0;
        int height = 0;
        if (!font || TTF_SizeUTF8(font, text.text.c_str(), &width, &height) != 0)
            ADD_FAILURE() << "cannot measure " << text.text;
        return {static_cast<float>(width), static_cast<float>(height)};
    }

    // Where the text's ink lies in the panel when it is on one line, as its alignment places it in its box.
    engine::Rect InkOf(const engine::GameObject& panel, const engine::UIText& text)
    {
        const engine::Rect box = InPanel(panel, text.gameObject());
        const engine::Vector2 size = SizeOf(text);
        float x = box.x + (box.width - size.x) / 2;
        if (text.alignment == engine::UIText::Align::Left)
            x = box.x;
        else if (text.alignment == engine::UIText::Align::Right)
            x = box.x + box.width - size.x;
        return {x, box.y + (box.height - size.y) / 2, size.x, size.y};
    }

    engine::FontLibrary fonts;
};

TEST_P(ScreenPanelLayoutTest, EverythingOnAPanelStandsInsideItsFrame)
{
    engine::Application::SetLocaleOverride(GetParam());
    StartScene(domino);
    UIManager& ui = Screen();
    // The numbers the panels show at their widest.
    ui.gameoverPanelScoreText->text = "1234567";
    ui.gameoverPanelBestScoreText->text = "1234567";
    ui.rewardCoinsText->text = "12345";
    engine::GameObject* settings = runtime->scene().Find("settingsPanel");
    ASSERT_NE(settings, nullptr);
    std::vector<engine::GameObject*> panels = {ui.helpPanel.Get(), ui.storePanel.Get(), ui.pausePanel.Get(), settings,
                                               ui.poorCoinpanel.Get(), ui.gameoverPanel.Get()};
    for (engine::GameObject* panel : panels) {
        SCOPED_TRACE(panel->name);
        const engine::Vector2 size = RectOf(*panel).size;
        EXPECT_EQ(size.x, RectOf(*ui.pausePanel).size.x) << "every panel stands as far in from the screen's sides";
        const engine::Rect frame{frameSide, frameBottom, size.x - 2 * frameSide, size.y - frameSide - frameBottom};
        auto inside = [&frame](const engine::Rect& r) {
            return r.x >= frame.x && r.y >= frame.y && r.x + r.width <= frame.x + frame.width &&
                   r.y + r.height <= frame.y + frame.height;
        };
        std::vector<engine::GameObject*> elements;
        Descendants(*panel, elements);
        for (engine::GameObject* element : elements) {
            const auto* text = element->GetComponent<engine::UIText>();
            if (text && text->text.empty())
                continue;
            const engine::Rect box = InPanel(*panel, *element);
            if (!text) {
                EXPECT_TRUE(inside(box)) << element->name << " at " << box.x << "," << box.y << " " << box.width << "x"
                                         << box.height;
                continue;
            }
            // A paragraph wraps within its box; every other text stands on one line.
            const bool paragraph = element->name == "Text";
            const engine::Rect ink = paragraph ? box : InkOf(*panel, *text);
            EXPECT_TRUE(inside(ink)) << text->text << " at " << ink.x << "," << ink.y << " " << ink.width << "x"
                                     << ink.height;
            if (!paragraph) {
                EXPECT_LE(ink.width, box.width) << text->text << " does not fit on its line";
            }
            if (element->name != "Title")
                continue;
            for (engine::GameObject* corner : elements)
                if (corner->name.rfind("Close:", 0) == 0 || corner->name == "ShowSettings") {
                    const engine::Rect button = InPanel(*panel, *corner);
                    EXPECT_TRUE(ink.x + ink.width <= button.x || button.x + button.width <= ink.x)
                        << text->text << " runs under " << corner->name;
                }
        }
    }
    const engine::Rect pause = RectOf(*ui.pausePanel).ScreenRect();
    ui.pausePanel->transform().SetLocalScale(settings->transform().localScale());
    const engine::Rect pauseOpen = RectOf(*ui.pausePanel).ScreenRect();
    const engine::Rect cover = RectOf(*settings).ScreenRect();
    EXPECT_LE(cover.x, pauseOpen.x);
    EXPECT_LE(cover.y, pauseOpen.y);
    EXPECT_GE(cover.x + cover.width, pauseOpen.x + pauseOpen.width);
    EXPECT_GE(cover.y + cover.height, pauseOpen.y + pauseOpen.height) << "the pause panel shows round the settings";
    EXPECT_GT(pauseOpen.width, pause.width) << "measured at the scale it opens to";
}

// Names the runs "en" and "zh"; suffixes must be unique, so a second locale with the same first
// two letters would clash.
INSTANTIATE_TEST_SUITE_P(Languages, ScreenPanelLayoutTest, ::testing::Values("en_US", "zh_CN"),
                         [](const auto& info) { return std::string(info.param).substr(0, 2); });

} // namespace
} // namespace game::tests
