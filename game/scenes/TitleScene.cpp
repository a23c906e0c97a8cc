#include "game/scenes/TitleScene.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"
#include "engine/ui/UIImage.h"
#include "game/art/Art.h"
#include "game/art/Palette.h"
#include "game/art/TitlePainter.h"
#include "game/feel/ScreenFeel.h"
#include "game/scenes/RunWideManagers.h"
#include "game/scenes/SettingsPanelLayout.h"
#include "game/screens/UiBuilder.h"
#include "game/screens/SettingsPanel.h"
#include "game/sound/SceneMusic.h"
#include "game/title/InstallOffer.h"
#include "game/title/RestartGame.h"
#include "game/title/SceneTheme.h"
#include "game/title/ThemeManager.h"
#include "game/title/TitleMotion.h"
#include "game/title/WelcomeUIManager.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using ui::Image;

// Everything hangs from the middle of the screen, so a taller phone gets margin above and below.
constexpr Vector2 middle{0.5f, 0.5f};

// Rows of the layout, as heights above the middle of a 1280-high screen.
constexpr float titleRow = 380;
constexpr float playRow = 40;
constexpr float menuRow = -200;
constexpr float themeCaptionRow = -345;
constexpr float themeRow = -440;

constexpr float playButtonSize = 150;
constexpr float playSpacing = 220;
constexpr float menuButtonSize = 104;
constexpr float menuSpacing = 140;
constexpr float themeButtonSize = 96;
constexpr float themeFrameSize = 116;
constexpr float themeSpacing = 138;

struct TitleScreen {
    GameObject* canvas = nullptr;
    WelcomeUIManager* welcome = nullptr;
    ThemeManager* theme = nullptr;
};

GameObject& Element(const std::string& name, GameObject& parent, Vector2 position, Vector2 size)
{
    return ui::Element(name, parent, middle, position, size);
}

// A text of the localisation table centred at a point, in the theme's text colour.
void Label(TitleScreen& screen, Vector2 centre, const std::string& term, int fontSize)
{
    const float height = static_cast<float>(fontSize) * 1.6f;
    auto& text = ui::Label("Caption", *screen.canvas, middle, centre, {220, height},
                           engine::Services::Texts().Get(term), fontSize);
    screen.theme->texts.emplace_back(text);
}

// A caption just under a button.
void Caption(TitleScreen& screen, Vector2 buttonCentre, float buttonSize, const std::string& term, int fontSize)
{
    const float gap = static_cast<float>(fontSize) * 0.9f;
    Label(screen, {buttonCentre.x, buttonCentre.y - buttonSize / 2 - gap}, term, fontSize);
}

// A button named after the operation it calls, as the automation's click command finds it.
GameObject& Button(const std::string& name, GameObject& parent, Vector2 position, float size, ButtonIcon icon,
                   std::function<void()> onClick)
{
    return ui::Button(name, parent, middle, position, {size, size}, Art::Button(icon), std::move(onClick));
}

// Runs a title operation if the title screen is still there.
std::function<void()> Call(const engine::Ref<WelcomeUIManager>& welcome, std::function<void(WelcomeUIManager&)> op)
{
    return [welcome, op = std::move(op)] {
        if (welcome)
            op(*welcome.Get());
    };
}

void BuildBackdrop(TitleScreen& screen)
{
    // Taller than any phone, so no edge of the screen shows through.
    GameObject& backdrop = Element("Backdrop", *screen.canvas, {0, 0}, {720, 4000});
    screen.theme->darkImage.emplace_back(Image(backdrop, WhiteSprite()));
}

// A part of the title laid over its picture, where PLACE (top-left, y down, in the picture's pixels) says.
GameObject& OverTitle(const std::string& name, GameObject& title, engine::Rect place)
{
    return ui::Element(name, title, {0, 1}, {place.x + place.width / 2, -(place.y + place.height / 2)},
                       {place.width, place.height});
}

void BuildTitle(TitleScreen& screen)
{
    const float width = static_cast<float>(Art::TitleWidth);
    const float height = static_cast<float>(Art::TitleHeight);
    GameObject& title = Element("titleImage", *screen.canvas, {0, titleRow}, {width, height});
    screen.welcome->titles = {[] { return Art::Title(false); }, [] { return Art::Title(true); }};
    // The picture comes with the welcome manager's start, in the player's language.
    screen.welcome->titleImage = Image(title, nullptr);
    // The block falling onto the logo hovers over it, by itself.
    auto& motion = engine::Object::CreateGameObject("TitleMotion").AddComponent<TitleMotion>();
    GameObject& trail = OverTitle("TitleTrail", title, TitlePainter::Trail(width, height));
    motion.trailImage = Image(trail, Art::TitleTrail());
    motion.trail = *trail.GetComponent<engine::RectTransform>();
    GameObject& block = OverTitle("TitleBlock", title, TitlePainter::FallingBlock(width, height));
    Image(block, Art::DominoSkin(2));
    motion.block = *block.GetComponent<engine::RectTransform>();
}

// The panel card at the size of an element of the screen, in whole pixels as the screen is 720 wide.
engine::SpritePtr PanelThumbnail(Vector2 size)
{
    return Art::PanelThumbnail(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)));
}

// A picture of the game a play button starts, laid over the button's face.
void Badge(GameObject& button, int scene)
{
    const Vector2 cell{80, 80 * static_cast<float>(Art::CellHeight) / Art::CellWidth};
    if (scene == 1) {
        Image(Element("Badge", button, {0, 4}, cell), Art::DominoSkin(5));
    } else if (scene == 2) {
        Image(Element("Badge", button, {0, 4}, cell), Art::NumberTile(0));
        ui::Label("BadgeNumber", button, middle, {0, 4}, cell, "2", 48);
    } else {
        // A T of four small tiles in a dark well, as the classic game's pieces fall.
        const Vector2 well{cell.x * 1.1f, cell.y * 1.1f};
        Image(Element("Badge", button, {0, 4}, well), PanelThumbnail(well)).color = Palette::Grey(0.22f);
        const Vector2 small{cell.x * 0.36f, cell.y * 0.36f};
        const Vector2 cells[] = {{-small.x, small.y / 2}, {0, small.y / 2}, {small.x, small.y / 2}, {0, -small.y / 2}};
        for (Vector2 at : cells)
            Image(Element("Badge", button, {at.x, at.y + 4}, small), Art::NumberTile(12));
    }
}

void BuildPlayButtons(TitleScreen& screen)
{
    engine::Ref<WelcomeUIManager> welcome = *screen.welcome;
    const char* terms[] = {"domino", "number", "classic"};
    for (int index = 1; index <= 3; ++index) {
        Vector2 at{static_cast<float>(index - 2) * playSpacing, playRow};
        auto play = Call(welcome, [index](WelcomeUIManager& w) { w.LoadScene(index); });
        GameObject& button =
            Button("LoadScene" + std::to_string(index), *screen.canvas, at, playButtonSize, ButtonIcon::Play, play);
        screen.theme->lightImage.emplace_back(button.GetComponent<engine::UIImage>());
        Badge(button, index);
        Caption(screen, at, playButtonSize, terms[index - 1], 34);
    }
}

void BuildMenuButtons(TitleScreen& screen)
{
    engine::Ref<WelcomeUIManager> welcome = *screen.welcome;
    struct Entry {
        const char* name;
        ButtonIcon icon;
        const char* term;
        void (WelcomeUIManager::*operation)();
    };
    const Entry entries[] = {
        {"Share", ButtonIcon::Share, "share", &WelcomeUIManager::Share},
        {"Rate", ButtonIcon::Star, "rate", &WelcomeUIManager::Rate},
        {"ShowLeadership", ButtonIcon::Leaderboard, "leaderboard", &WelcomeUIManager::ShowLeadership},
        {"ShowStore", ButtonIcon::Store, "store", &WelcomeUIManager::ShowStore},
        {"Help", ButtonIcon::Help, "tutorial", &WelcomeUIManager::Help},
    };
    for (size_t i = 0; i < std::size(entries); ++i) {
        const Entry& entry = entries[i];
        Vector2 at{(static_cast<float>(i) - 2) * menuSpacing, menuRow};
        auto operation = entry.operation;
        GameObject& button = Button(entry.name, *screen.canvas, at, menuButtonSize, entry.icon,
                                    Call(welcome, [operation](WelcomeUIManager& w) { (w.*operation)(); }));
        screen.theme->lightImage.emplace_back(button.GetComponent<engine::UIImage>());
        Caption(screen, at, menuButtonSize, entry.term, 24);
    }
}

// One swatch per theme: a frame in the theme's dark colour around a button in its light colour. The swatches
// show their own theme, so the theme manager leaves them alone.
void BuildThemeButtons(TitleScreen& screen)
{
    engine::Ref<WelcomeUIManager> welcome = *screen.welcome;
    Label(screen, {0, themeCaptionRow}, "themes", 30);
    const auto& themes = Palette::Themes();
    const float first = -(static_cast<float>(themes.size()) - 1) / 2 * themeSpacing;
    for (size_t n = 0; n < themes.size(); ++n) {
        Vector2 at{first + static_cast<float>(n) * themeSpacing, themeRow};
        const Vector2 frame{themeFrameSize, themeFrameSize};
        Image(Element("ThemeFrame", *screen.canvas, at, frame), PanelThumbnail(frame)).color = themes[n].dark;
        int number = static_cast<int>(n);
        GameObject& button = Button("SetTheme" + std::to_string(n), *screen.canvas, at, themeButtonSize,
                                    ButtonIcon::Palette,
                                    Call(welcome, [number](WelcomeUIManager& w) { w.SetTheme(number); }));
        button.GetComponent<engine::UIImage>()->color = themes[n].light;
    }
}

// The gear in the top right corner opens the settings panel, which lies over everything else.
void BuildSettings(TitleScreen& screen)
{
    auto& settings = engine::Object::CreateGameObject("SettingsPanel").AddComponent<SettingsPanel>();
    GameObject& gear = SettingsButton(*screen.canvas, middle, {290, 570}, menuButtonSize * 0.8f, settings);
    AddPanelDimmer(*screen.canvas);
    GameObject& card = BuildSettingsPanel(*screen.canvas, settings);
    screen.theme->lightImage.emplace_back(gear.GetComponent<engine::UIImage>());
    screen.theme->lightImage.emplace_back(card.GetComponent<engine::UIImage>());
    for (engine::Transform* child : card.transform().children())
        if (auto* image = child->gameObject().GetComponent<engine::UIImage>())
            screen.theme->lightImage.emplace_back(image);
}

// The Install button stands in the corner across from the gear, while the browser offers to install the game.
void BuildInstallButton(TitleScreen& screen)
{
    GameObject& button =
        Button("Install", *screen.canvas, {-290, 570}, menuButtonSize * 0.8f, ButtonIcon::Install, &InstallOffer::Install);
    screen.theme->lightImage.emplace_back(button.GetComponent<engine::UIImage>());
    button.SetActive(false);
    engine::Object::CreateGameObject("InstallOffer").AddComponent<InstallOffer>().button = button;
}

} // namespace

void BuildTitleScene()
{
    TitleScreen screen;
    screen.welcome = &engine::Object::CreateGameObject("WelcomeUIManager").AddComponent<WelcomeUIManager>();
    engine::Object::CreateGameObject("RestartGame").AddComponent<RestartGame>();
    screen.theme = &engine::Object::CreateGameObject("ThemeManager").AddComponent<ThemeManager>();
    FillThemeTables(*screen.theme);
    AddRunWideManagers();

    screen.canvas = &engine::Object::CreateGameObject("Canvas");
    BuildBackdrop(screen);
    BuildTitle(screen);
    BuildPlayButtons(screen);
    BuildMenuButtons(screen);
    BuildThemeButtons(screen);
    BuildInstallButton(screen);
    BuildSettings(screen);
    AddSceneMusic();
}

} // namespace game
