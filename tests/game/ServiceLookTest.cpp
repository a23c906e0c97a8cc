// The screens of the local services wear the game's own look: the rounded panel card in the theme's light
// colour, the game's dark ink, raised caption buttons; a theme chosen on the title dresses the next screen.

#include <gtest/gtest.h>

#include <string>

#include "engine/services/AdNetwork.h"
#include "engine/services/ServiceOverlay.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/art/Palette.h"
#include "game/services/ServiceLook.h"
#include "tests/game/DrawnSceneTest.h"

namespace game::tests {
namespace {

constexpr int title = 0;
constexpr int domino = 1;
// The game's panel ink.
const Rgb ink = Rgb::Of(engine::Color::Hex(0x2A3342));

class ServiceLookTest : public DrawnSceneTest {
protected:
    void SetUp() override
    {
        DrawnSceneTest::SetUp();
        ServiceLook::Install();
    }
    void TearDown() override
    {
        engine::ServiceOverlay::SetStyle(nullptr);
        DrawnSceneTest::TearDown();
    }

    engine::GameObject& Find(const std::string& name)
    {
        engine::GameObject* object = runtime->scene().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    // The colour a card's face shows in a blank spot, away from its texts and buttons.
    Rgb CardFace(const std::string& card, const std::string& shot)
    {
        const engine::Rect rect = RectOf(card);
        return Shot(shot)->At(rect.x + 80, rect.y + rect.height * 0.3f);
    }
    void ExpectInk(const std::string& textName)
    {
        auto* text = Find(textName).GetComponent<engine::UIText>();
        ASSERT_NE(text, nullptr) << textName;
        EXPECT_EQ(Rgb::Of(text->color).DistanceTo(ink), 0) << textName << " is not in the game's ink";
    }
};

TEST_F(ServiceLookTest, TheLeaderboardIsAPanelCardInTheThemesLightColourWithInkAndARaisedButton)
{
    for (int theme = 0; theme < static_cast<int>(Palette::Themes().size()); ++theme) {
        SCOPED_TRACE("theme " + std::to_string(theme));
        engine::Settings::SetInt(SavedKeys::themeIndex, theme);
        Start(title);
        Click("ShowLeadership");
        Frames(2);
        const Rgb light = Rgb::Of(Palette::Theme(theme).light);
        const Rgb face = CardFace("ServiceCard", "leaderboard" + std::to_string(theme));
        EXPECT_LE(face.DistanceTo(light), 40) << face << " is not the light colour " << light;
        ExpectInk("ServiceTitle");
        ExpectInk("ServiceEmpty");
        auto* close = Find("CloseService").GetComponent<engine::UIImage>();
        ASSERT_NE(close->sprite, nullptr) << "the close button is a flat box";
        EXPECT_EQ(close->sprite, ServiceLook::CaptionButton(260, 90));
        Click("CloseService");
        Frames(2);
    }
}

TEST_F(ServiceLookTest, AnAdCardIsThePanelCardOverTheDimmedGame)
{
    Start(domino);
    engine::AdNetwork& ads = engine::Services::Ads();
    ads.LoadInterstitial();
    Seconds(1);
    ads.ShowInterstitial();
    Frames(2);
    const Rgb face = CardFace("AdCard", "ad");
    EXPECT_LE(face.DistanceTo(Rgb::Of(Palette::Theme(0).light)), 40) << face;
    ExpectInk("AdTitle");
    ExpectInk("AdCountdown");
    // Far from the card the game lies dimmed, darker than the darkest theme colour beneath it.
    EXPECT_LT(Shot("dimmed")->At(20, 640).Brightness(), Rgb::Of(Palette::Theme(0).dark).Brightness());
    Click("CloseAd");
}

TEST_F(ServiceLookTest, AThemeChosenOnTheTitleDressesTheNextShareToast)
{
    Start(title);
    Click("SetTheme2");
    Frames(2);
    Click("Share");
    Frames(3);
    const Rgb face = CardFace("ToastPanel", "toast");
    EXPECT_LE(face.DistanceTo(Rgb::Of(Palette::Theme(2).light)), 40) << face;
    ExpectInk("ToastText");
}

} // namespace
} // namespace game::tests
