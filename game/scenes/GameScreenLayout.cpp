#include "game/scenes/GameScreenLayout.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/art/Art.h"
#include "game/art/ButtonIcon.h"
#include "game/board/GameDate.h"
#include "game/board/GameMode.h"
#include "game/feel/ScreenFeel.h"
#include "game/save/GameDateSaveLoad.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SettingsPanelLayout.h"
#include "game/screens/UiBuilder.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/UIManager.h"
#include "game/tools/ToolManager.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using ui::Element;
using ui::Image;
using ui::Label;

// Anchors on the 720-wide canvas: the top bar hangs from the top edge, the tool bar stands on
// the bottom edge, panels sit in the middle. The board leaves both bars about 145 pixels.
constexpr Vector2 top{0.5f, 1};
constexpr Vector2 topLeft{0, 1};
constexpr Vector2 topRight{1, 1};
constexpr Vector2 bottom{0.5f, 0};
constexpr Vector2 middle{0.5f, 0.5f};
constexpr float barMiddle = 72;

// The screen's looks, from the game's art, shared by both game scenes. The chrome is white and grey for the
// theme to tint; texts on the light panels are dark ink.
struct Looks {
    engine::SpritePtr topBar = Art::Bar(720, 144, true);
    engine::SpritePtr toolBar = Art::Bar(720, 144, false);
    engine::SpritePtr coin = Art::Coin();
    engine::SpritePtr clock = Art::Clock();
    std::array<engine::SpritePtr, 2> exchange{Art::ToolButton(0, false), Art::ToolButton(0, true)};
    std::array<engine::SpritePtr, 2> destroy{Art::ToolButton(1, false), Art::ToolButton(1, true)};
    engine::Color ink = engine::Color::Hex(0x2A3342);
};

const Looks& ScreenLooks()
{
    static const Looks looks;
    return looks;
}

// The icon a button carries, by the operation it is named after.
ButtonIcon IconFor(const std::string& name)
{
    static const std::map<std::string, ButtonIcon> icons = {
        {"ShowPause", ButtonIcon::Pause},    {"ShowStore", ButtonIcon::Store},       {"ShowHelpPanel", ButtonIcon::Help},
        {"BackSave", ButtonIcon::Save},      {"BackHome", ButtonIcon::Home},         {"RestartGame", ButtonIcon::Restart},
        {"Share", ButtonIcon::Share},        {"ShowLeadship", ButtonIcon::Leaderboard}, {"ShowRewardAd", ButtonIcon::Video},
    };
    if (name.rfind("Close:", 0) == 0)
        return ButtonIcon::Close;
    auto found = icons.find(name);
    return found == icons.end() ? ButtonIcon::Play : found->second;
}

// A caption of one or two symbols ("X", "II", "+") says what the icon already shows.
bool IsWordCaption(const std::string& caption) { return caption.size() > 2; }

// Gives every text of a panel the dark ink that reads on the light card.
void InkTexts(GameObject& panel)
{
    if (auto* text = panel.GetComponent<engine::UIText>())
        text->color = ScreenLooks().ink;
    for (engine::Transform* child : panel.transform().children())
        InkTexts(child->gameObject());
}

// A button named after what it does, as the automation's click command finds it. It carries the icon of its
// operation; a word caption stands under it.
GameObject& Button(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position, Vector2 size,
                   const std::string& caption, std::function<void()> onClick)
{
    GameObject& go = ui::Button(name, parent, anchor, position, size, Art::Button(IconFor(name)), std::move(onClick));
    if (IsWordCaption(caption))
        Label("Caption", go, bottom, {0, -16}, {size.x + 40, 28}, caption, 22);
    return go;
}

// The close button's corner: it stands this far in from the panel's right edge, so a centred title keeps the
// same distance from both sides and never runs under it.
constexpr float closeCorner = 72;

// How high a panel's bottom row of buttons stands, centre above the panel's bottom edge. The card's rim and lip
// reach about 50 up to its inner frame line; the captions under the buttons stand clear above that line.
constexpr float bottomRow = 140;

// A hidden panel; its backdrop takes the presses that land on it.
GameObject& Panel(const std::string& name, GameObject& canvas, Vector2 size, const std::string& title,
                  int titleSize = 38)
{
    GameObject& panel = Element(name, canvas, middle, {0, 0}, size);
    Image(panel, Art::Panel(static_cast<int>(size.x), static_cast<int>(size.y))).raycastTarget = true;
    Label("Title", panel, top, {0, -45}, {size.x - 2 * closeCorner, 50}, title, titleSize);
    panel.SetActive(false);
    return panel;
}

// The panel operations a close button may use, by the look they leave behind.
enum class Closing { Plain, Scaled };

GameObject& CloseButton(GameObject& panel, const std::string& field, Closing closing, const engine::Ref<UIManager>& ui)
{
    engine::Ref<GameObject> target = panel;
    return Button("Close:" + field, panel, topRight, {-36, -36}, {56, 56}, "X", [ui, target, closing] {
        if (!ui || !target)
            return;
        if (closing == Closing::Scaled)
            ui->ClosePanelScale(*target);
        else
            ui->ClosePanel(*target);
    });
}

// Runs a UIManager operation if the screen is still there.
std::function<void()> Call(const engine::Ref<UIManager>& ui, void (UIManager::*operation)())
{
    return [ui, operation] {
        if (ui)
            (ui.Get()->*operation)();
    };
}

void BuildTopBar(GameObject& canvas, UIManager& screen)
{
    engine::Ref<UIManager> ui = screen;
    GameObject& bar = Element("TopBar", canvas, top, {0, -barMiddle}, {720, 2 * barMiddle});
    Image(bar, ScreenLooks().topBar);
    // Once the game is over its own panel offers restart and home; pausing has nothing left to hold.
    Button("ShowPause", bar, topLeft, {60, -barMiddle}, {96, 96}, "II", [ui] {
        if (ui && ui->pausePanel && !GameDate::isGameover)
            ui->ShowPanelScale(*ui->pausePanel);
    });
    GameObject& clock = Element("timeClock", bar, topLeft, {150, -barMiddle}, {72, 72});
    auto& clockImage = Image(clock, ScreenLooks().clock);
    clockImage.fillMethod = engine::UIImage::FillMethod::Radial360;
    screen.timeClock = clockImage;
    screen.scoreLabel = Label("scoreLabel", bar, topLeft, {300, -52}, {200, 60}, "", 48);
    screen.bestScoreLabel = Label("bestScoreLabel", bar, topLeft, {300, -112}, {200, 36}, "", 26);
    Image(Element("Coin", bar, topRight, {-280, -barMiddle}, {44, 44}), ScreenLooks().coin);
    screen.totalCoinsNumText = Label("totalCoinsNumText", bar, topRight, {-200, -barMiddle}, {100, 50}, "", 34);
    Button("ShowStore", bar, topRight, {-125, -barMiddle}, {72, 72}, "+", Call(ui, &UIManager::ShowStore));
    Button("ShowHelpPanel", bar, topRight, {-45, -barMiddle}, {72, 72}, "?", Call(ui, &UIManager::ShowHelpPanel));
}

GameObject& ToolButton(GameObject& bar, int tool, float x, const std::array<engine::SpritePtr, 2>& looks,
                       engine::Ref<engine::UIImage>& image, engine::Ref<engine::UIText>& price,
                       const std::string& priceName, const engine::Ref<ToolManager>& tools)
{
    // The price stands under the button, on the bar, where the HUD's text colour reads.
    GameObject& go = Element("PickTools" + std::to_string(tool), bar, bottom, {x, barMiddle + 14}, {104, 104});
    image = Image(go, looks[0]);
    go.AddComponent<engine::UIButton>().AddListener([tools, tool] {
        if (tools)
            tools->PickTools(tool);
    });
    Image(Element("Coin", go, bottom, {-34, -15}, {28, 28}), ScreenLooks().coin);
    price = Label(priceName, go, bottom, {14, -15}, {80, 30}, "", 26);
    return go;
}

void BuildToolBar(GameObject& canvas, ToolManager& tools)
{
    engine::Ref<ToolManager> ref = tools;
    GameObject& bar = Element("ToolBar", canvas, bottom, {0, barMiddle}, {720, 2 * barMiddle});
    Image(bar, ScreenLooks().toolBar);
    tools.exchangeImages = ScreenLooks().exchange;
    tools.delImages = ScreenLooks().destroy;
    ToolButton(bar, 0, -120, tools.exchangeImages, tools.exchangeImage, tools.textExchangeNum, "textExchangeNum", ref);
    ToolButton(bar, 1, 120, tools.delImages, tools.delImage, tools.textDelNum, "textDelNum", ref);
}

// A caption in the player's language.
std::string Text(const std::string& term) { return engine::Services::Texts().Get(term); }

std::string HelpText(int mode) { return Text(mode == static_cast<int>(GameMode::number) ? "helpNumber" : "helpDomino"); }

void BuildPanels(GameObject& canvas, UIManager& screen, ToolManager& tools, SettingsPanel& settings, int mode)
{
    engine::Ref<UIManager> ui = screen;

    GameObject& help = Panel("helpPanel", canvas, {440, 420}, Text("howToPlay"));
    // Help is a plain show over a game in play: its card takes no presses, so swipes on it still reach the piece.
    help.GetComponent<engine::UIImage>()->raycastTarget = false;
    Label("Text", help, middle, {0, -10}, {380, 240}, HelpText(mode), 26);
    // The help panel opens with a plain show that keeps its scale, so it closes the same way.
    CloseButton(help, "helpPanel", Closing::Plain, ui);
    screen.helpPanel = help;
    InkTexts(help);

    GameObject& store = Panel("storePanel", canvas, {440, 420}, Text("store"));
    Label("Text", store, middle, {0, -10}, {380, 200}, Text("storeText"), 26);
    CloseButton(store, "storePanel", Closing::Scaled, ui);
    screen.storePanel = store;
    InkTexts(store);

    GameObject& pause = Panel("pausePanel", canvas, {440, 360}, Text("paused"));
    CloseButton(pause, "pausePanel", Closing::Scaled, ui);
    Button("BackSave", pause, middle, {-130, -30}, {110, 96}, Text("save"), Call(ui, &UIManager::BackSave));
    Button("BackHome", pause, middle, {0, -30}, {110, 96}, Text("home"), Call(ui, &UIManager::BackHome));
    Button("RestartGame", pause, middle, {130, -30}, {110, 96}, Text("restart"), Call(ui, &UIManager::RestartGame));
    // The gear stands in the corner across from the close button; its panel opens over the pause panel.
    SettingsButton(pause, {0, 1}, {36, -36}, 56, settings);
    screen.pausePanel = pause;
    InkTexts(pause);
    BuildSettingsPanel(canvas, settings);

    // The widest title of the panels: a wider card and a smaller size keep it clear of the close button.
    GameObject& poor = Panel("poorCoinpanel", canvas, {480, 360}, Text("notEnoughCoins"), 32);
    Label("Text", poor, middle, {0, 60}, {400, 40}, Text("watchVideoAsk"), 28);
    CloseButton(poor, "poorCoinpanel", Closing::Scaled, ui);
    engine::Ref<GameObject> poorRef = poor;
    // Shaped like the pause panel's buttons, so the video icon keeps its proportions and the caption stands
    // inside the card.
    GameObject& watch = Button("ShowRewardAd", poor, bottom, {0, bottomRow}, {110, 96}, Text("watch"), [ui, poorRef] {
        if (ui && poorRef)
            ui->ClosePanelScale(*poorRef);
    });
    // Closing through the panel operation first clears uiState, which the ad's own plain hide would leave set.
    watch.GetComponent<engine::UIButton>()->AddListener(Call(ui, &UIManager::ShowRewardAd));
    screen.poorCoinpanel = poor;
    InkTexts(poor);
    tools.CoinsNotEnoughPanel = poor;

    GameObject& over = Panel("gameoverPanel", canvas, {440, 520}, Text("gameOver"));
    Label("ScoreCaption", over, top, {0, -100}, {300, 30}, Text("score"), 24);
    screen.gameoverPanelScoreText = Label("gameoverPanelScoreText", over, top, {0, -140}, {300, 50}, "", 40);
    Label("BestCaption", over, top, {0, -190}, {300, 30}, Text("best"), 24);
    screen.gameoverPanelBestScoreText = Label("gameoverPanelBestScoreText", over, top, {0, -225}, {300, 44}, "", 34);
    Label("RewardCaption", over, top, {0, -275}, {300, 30}, Text("coinsWon"), 24);
    screen.rewardCoinsText = Label("rewardCoinsText", over, top, {0, -310}, {300, 44}, "", 34);
    Button("RestartGame", over, bottom, {-150, bottomRow}, {88, 88}, Text("again"), Call(ui, &UIManager::RestartGame));
    Button("BackHome", over, bottom, {-50, bottomRow}, {88, 88}, Text("home"), Call(ui, &UIManager::BackHome));
    Button("Share", over, bottom, {50, bottomRow}, {88, 88}, Text("share"), Call(ui, &UIManager::Share));
    Button("ShowLeadship", over, bottom, {150, bottomRow}, {88, 88}, Text("best"), Call(ui, &UIManager::ShowLeadship));
    screen.gameoverPanel = over;
    InkTexts(over);
}

} // namespace

GameScreen BuildGameScreen(int mode)
{
    auto& tools = engine::Object::CreateGameObject("ToolManager").AddComponent<ToolManager>();
    auto& screen = engine::Object::CreateGameObject("UIManager").AddComponent<UIManager>();
    auto& saves = engine::Object::CreateGameObject("GameDateSaveLoad").AddComponent<GameDateSaveLoad>();
    saves.block = BlockTemplate();
    auto& settings = engine::Object::CreateGameObject("SettingsPanel").AddComponent<SettingsPanel>();

    // Later elements lie on top: the bars, then the panels, the game-over panel last of all.
    GameObject& canvas = engine::Object::CreateGameObject("Canvas");
    BuildTopBar(canvas, screen);
    BuildToolBar(canvas, tools);
    AddPanelDimmer(canvas);
    BuildPanels(canvas, screen, tools, settings, mode);
    return {tools, screen, saves};
}

} // namespace game
