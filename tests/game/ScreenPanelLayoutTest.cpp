// The game screen's panels in both languages: every title fits its rectangle and stays clear of the close
// button, and the captions under the bottom row of buttons fit and stand above the card's inner frame line.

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

// The card's art draws its inner frame line this far above the panel's bottom edge.
constexpr float frameLine = 50;

// Looks at direct children only and returns the first of that name, or nullptr, so a caption
// inside a button must be looked up from the button.
engine::GameObject* Child(engine::GameObject& parent, const std::string& name)
{
    for (engine::Transform* child : parent.transform().children())
        if (child->gameObject().name == name)
            return &child->gameObject();
    return nullptr;
}

// Dereferences unchecked, so the object must carry a RectTransform.
const engine::RectTransform& RectOf(engine::GameObject& go) { return *go.GetComponent<engine::RectTransform>(); }

// The rectangle of a panel's child in the panel's own frame: origin at its bottom-left corner.
engine::Rect InPanel(const engine::RectTransform& panel, const engine::RectTransform& child)
{
    // The anchor is a fraction of the panel's size and the offset runs from there to the child's
    // centre: in a panel 600 wide, anchor 0.5 and offset 100 put the centre at 400, and a child
    // 200 wide starts at 300.
    const float cx = child.anchor.x * panel.size.x + child.anchoredPosition.x;
    const float cy = child.anchor.y * panel.size.y + child.anchoredPosition.y;
    return {cx - child.size.x / 2, cy - child.size.y / 2, child.size.x, child.size.y};
}

class ScreenPanelLayoutTest : public GameSceneTest, public ::testing::WithParamInterface<const char*> {
protected:
    int WidthOf(const engine::UIText& text)
    {
        // The face depends on the text itself, so each language is measured with the font picked
        // for it.
        TTF_Font* font = fonts.Get(engine::FontLibrary::FaceFor(text.text), text.fontSize);
        int width = 0;
        int height = 0;
        // A failed measurement leaves a width that could pass the fit checks, so the failure is
        // recorded here.
        if (!font || TTF_SizeUTF8(font, text.text.c_str(), &width, &height) != 0)
            ADD_FAILURE() << "cannot measure " << text.text;
        return width;
    }

    engine::FontLibrary fonts;
};

TEST_P(ScreenPanelLayoutTest, TitlesAndCaptionsFitInsideTheCard)
{
    // Set before the scene starts, so texts filled in during its first frame already use this
    // language.
    engine::Application::SetLocaleOverride(GetParam());
    StartScene(domino);
    UIManager& ui = Screen();
    // No panel is opened: the checks read only stored sizes, anchors and texts.
    for (const auto& panel : {ui.helpPanel, ui.storePanel, ui.pausePanel, ui.poorCoinpanel, ui.gameoverPanel}) {
        SCOPED_TRACE(panel->name);
        const engine::RectTransform& card = RectOf(*panel);

        engine::GameObject* title = Child(*panel, "Title");
        ASSERT_NE(title, nullptr);
        const auto& heading = *title->GetComponent<engine::UIText>();
        ASSERT_FALSE(heading.text.empty());
        const engine::Rect titleRect = InPanel(card, RectOf(*title));
        EXPECT_LE(WidthOf(heading), titleRect.width) << heading.text;
        // A panel without a close button skips this check.
        if (engine::GameObject* close = Child(*panel, "Close:" + panel->name)) {
            const engine::Rect closeRect = InPanel(card, RectOf(*close));
            EXPECT_LE(titleRect.x + titleRect.width, closeRect.x) << "the title runs under the close button";
        }

        int captions = 0;
        for (engine::Transform* child : panel->transform().children()) {
            engine::GameObject* caption = Child(child->gameObject(), "Caption");
            if (!caption)
                continue;
            ++captions;
            const engine::Rect button = InPanel(card, RectOf(child->gameObject()));
            const auto& captionRect = RectOf(*caption);
            // Takes the caption's offset from the button's bottom edge: a button at 90 with offset
            // -10 and height 30 gives 90 - 10 - 15 = 65, above the limit of 54.
            const float bottom = button.y + captionRect.anchoredPosition.y - captionRect.size.y / 2;
            const auto& text = *caption->GetComponent<engine::UIText>();
            EXPECT_GT(bottom, frameLine + 4) << text.text << " sits on the card's frame line";
            EXPECT_LE(WidthOf(text), captionRect.size.x) << text.text;
            EXPECT_GE(button.x, 0) << text.text;
            EXPECT_LE(button.x + button.width, card.size.x) << text.text;
        }
        // Checked both ways, so a button row that lost its captions fails too instead of passing
        // with nothing measured.
        const bool hasButtonRow = panel == ui.pausePanel || panel == ui.gameoverPanel || panel == ui.poorCoinpanel;
        EXPECT_EQ(captions > 0, hasButtonRow) << "the panel's buttons carry word captions";
    }
}

// Names the runs "en" and "zh"; suffixes must be unique, so a second locale with the same first
// two letters would clash.
INSTANTIATE_TEST_SUITE_P(Languages, ScreenPanelLayoutTest, ::testing::Values("en_US", "zh_CN"),
                         [](const auto& info) { return std::string(info.param).substr(0, 2); });

} // namespace
} // namespace game::tests
