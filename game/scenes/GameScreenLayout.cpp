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
#include "game/art/Palette.h"
#include "game/board/GameMode.h"
#include "game/feel/ScreenFeel.h"
#include "game/save/GameDateSaveLoad.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SettingsPanelLayout.h"
#include "game/services/ServiceLook.h"
#include "game/screens/PauseOnLeave.h"
#include "game/screens/StorePrices.h"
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
constexpr float barMiddle = GameBarHeight / 2;

// The screen's looks, from the game's art, shared by both game scenes. The chrome is white and grey for the
// theme to tint; texts on the light panels are dark ink.
struct Looks {
    engine::SpritePtr topBar = Art::Bar(720, 144, true);
    engine::SpritePtr toolBar = Art::Bar(720, 144, false);
    engine::SpritePtr coin = Art::Coin();
    engine::SpritePtr clock = Art::Clock();
    std::array<engine::SpritePtr, 2> exchange{Art::ToolButton(0, false), Art::ToolButton(0, true)};
    std::array<engine::SpritePtr, 2> destroy{Art::ToolButton(1, false), Art::ToolButton(1, true)};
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

// Gives every text of a panel that has no colour of its own (they are made white) the dark ink that reads on
// the light card.
void InkTexts(GameObject& panel)
{
    if (auto* text = panel.GetComponent<engine::UIText>(); text && text->color == engine::Color::White())
        text->color = ui::PanelInk;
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
        Label("Caption", go, bottom, {0, -ui::CaptionDrop}, {size.x + 16, ui::CaptionHeight}, caption, 22);
    return go;
}

// A hidden panel of the standard width and HEIGHT, its title in the frame's top row.
GameObject& Panel(const std::string& name, GameObject& canvas, float height, const std::string& title, int titleSize = 36)
{
    return ui::PanelCard(name, canvas, {ui::PanelWidth, height}, title, titleSize);
}

// The panel operations a close button may use, by the look they leave behind.
enum class Closing { Plain, Scaled };

GameObject& CloseButton(GameObject& panel, const std::string& field, Closing closing, const engine::Ref<UIManager>& ui)
{
    engine::Ref<GameObject> target = panel;
    const Vector2 size{ui::CornerButtonSize, ui::CornerButtonSize};
    return Button("Close:" + field, panel, ui::CornerAnchor(true), ui::CornerPosition(true), size, "X",
                  [ui, target, closing] {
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

// A caption in the player's language.
std::string Text(const std::string& term) { return engine::Services::Texts().Get(term); }

engine::UIText& Aligned(engine::UIText& text, engine::UIText::Align alignment)
{
    text.alignment = alignment;
    return text;
}

void BuildTopBar(GameObject& canvas, UIManager& screen)
{
    engine::Ref<UIManager> ui = screen;
    GameObject& bar = Element("TopBar", canvas, top, {0, -barMiddle}, {720, 2 * barMiddle});
    Image(bar, ScreenLooks().topBar);
    // Once the game is over its own panel offers restart and home; pausing has nothing left to hold.
    Button("ShowPause", bar, topLeft, {60, -barMiddle}, {96, 96}, "II", [ui] {
        if (ui && ui->pausePanel && !(ui->table && ui->table->Game().GetPhase() == Phase::over))
            ui->ShowPanelScale(*ui->pausePanel);
    });
    GameObject& clock = Element("timeClock", bar, topLeft, {150, -barMiddle}, {72, 72});
    auto& clockImage = Image(clock, ScreenLooks().clock);
    clockImage.fillMethod = engine::UIImage::FillMethod::Radial360;
    screen.timeClock = clockImage;
    screen.scoreLabel = Label("scoreLabel", bar, topLeft, {300, -52}, {200, 60}, "", 48);
    // The best score under the score, its caption a label of its own before it: the two meet at the score's
    // centre line.
    Aligned(Label("bestScoreCaption", bar, topLeft, {243, -112}, {94, 36}, Text("bestCaption"), 20),
            engine::UIText::Align::Right);
    screen.bestScoreLabel =
        Aligned(Label("bestScoreLabel", bar, topLeft, {365, -112}, {130, 36}, "", 26), engine::UIText::Align::Left);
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

std::string HelpText(int mode) { return Text(mode == static_cast<int>(GameMode::number) ? "helpNumber" : "helpDomino"); }

// Heights of the panels, all PanelWidth wide: each as tall as what it holds. The settings panel opens over the
// pause panel and is as large, so nothing of the pause panel shows round it.
constexpr float pauseHeight = 360;
constexpr float helpHeight = 380;
constexpr float storeHeight = 580;
constexpr float poorHeight = 400;
constexpr float overHeight = 500;

// The content of a panel lies between the frame's sides, FramePadding inside them.
constexpr float contentHalfWidth = ui::PanelWidth / 2 - ui::FrameSide - ui::FramePadding;
const engine::Color sectionInk = Palette::WithAlpha(ui::PanelInk, 0.6f);

// A text of the store's list starting at LEFT and ending at RIGHT (offsets from the panel's centre line), its
// centre TOP below the panel's top edge.
engine::UIText& RowText(GameObject& parent, const std::string& name, Vector2 anchor, float left, float right, float y,
                        const std::string& text, int fontSize, engine::UIText::Align alignment)
{
    return Aligned(Label(name, parent, anchor, {(left + right) / 2, y}, {right - left, 40}, text, fontSize), alignment);
}

// Columns of the store's rows: an icon, what it is, then the coin and the number of coins.
constexpr float rowIcon = 52;
constexpr float iconColumn = -contentHalfWidth + rowIcon / 2;
constexpr float nameColumn = iconColumn + rowIcon / 2 + 14;
constexpr float coinColumn = 112;
constexpr float amountColumn = coinColumn + 20;

// One row of the store at Y (a child of PARENT, anchored at ANCHOR): ICON, then NAME, then a coin and AMOUNT,
// INSET further in from both sides than the rows of the panel itself.
engine::UIText& StoreRow(GameObject& parent, Vector2 anchor, float y, const engine::SpritePtr& icon,
                         const std::string& name, const std::string& amount, float inset = 0)
{
    Image(Element("Icon", parent, anchor, {iconColumn + inset, y}, {rowIcon, rowIcon}), icon);
    RowText(parent, "Name", anchor, nameColumn + inset, coinColumn - 18 - inset, y, name, 24,
            engine::UIText::Align::Left);
    Image(Element("Coin", parent, anchor, {coinColumn - inset, y}, {30, 30}), ScreenLooks().coin);
    return RowText(parent, "Amount", anchor, amountColumn - inset, contentHalfWidth - inset, y, amount, 26,
                   engine::UIText::Align::Right);
}

engine::UIText& SectionCaption(GameObject& panel, float y, const std::string& text)
{
    auto& caption = RowText(panel, "Section", top, -contentHalfWidth, contentHalfWidth, y, text, 22,
                            engine::UIText::Align::Left);
    caption.color = sectionInk;
    return caption;
}

// The store: what coins buy (the two tools at their prices now) and how they are earned (a finished game's
// points, a rewarded video through the same flow as the not-enough-coins panel's).
StorePrices& BuildStore(GameObject& canvas, UIManager& screen, const engine::Ref<UIManager>& ui)
{
    GameObject& store = Panel("storePanel", canvas, storeHeight, Text("store"));
    CloseButton(store, "storePanel", Closing::Scaled, ui);
    auto& prices = store.AddComponent<StorePrices>();
    SectionCaption(store, -122, Text("storeSpend"));
    prices.exchangePrice = StoreRow(store, top, -172, ScreenLooks().exchange[0], Text("storeExchange"), "");
    prices.destroyPrice = StoreRow(store, top, -236, ScreenLooks().destroy[0], Text("storeDestroy"), "");
    Image(Element("Rule", store, top, {0, -282}, {2 * contentHalfWidth, 2}), nullptr).color =
        Palette::WithAlpha(ui::PanelInk, 0.15f);
    SectionCaption(store, -318, Text("storeEarn"));
    StoreRow(store, top, -368, Art::Icon(ButtonIcon::Leaderboard), Text("storeGameOver"), "+1");

    const float videoHeight = 88;
    engine::Ref<GameObject> storeRef = store;
    GameObject& video = ui::Button("ShowRewardAd", store, bottom,
                                   {0, ui::FrameBottom + ui::FramePadding + videoHeight / 2},
                                   {2 * contentHalfWidth, videoHeight},
                                   ServiceLook::CaptionButton(static_cast<int>(2 * contentHalfWidth),
                                                              static_cast<int>(videoHeight)),
                                   [ui, storeRef] {
                                       if (ui && storeRef)
                                           ui->ClosePanelScale(*storeRef);
                                   });
    video.GetComponent<engine::UIButton>()->AddListener(Call(ui, &UIManager::ShowRewardAd));
    // The button's face stands a little above its centre, over its lip.
    StoreRow(video, middle, 4, Art::Icon(ButtonIcon::Video), Text("storeVideo"), "+50", 18);
    screen.storePanel = store;
    InkTexts(store);
    return prices;
}

// Builds the panels of the game screen and answers the store's price list, which shows the game's prices.
StorePrices& BuildPanels(GameObject& canvas, UIManager& screen, ToolManager& tools, SettingsPanel& settings, int mode)
{
    engine::Ref<UIManager> ui = screen;

    GameObject& help = Panel("helpPanel", canvas, helpHeight, Text("howToPlay"));
    // Help is a plain show over a game in play: its card takes no presses, so swipes on it still reach the piece.
    help.GetComponent<engine::UIImage>()->raycastTarget = false;
    // A plain show keeps the scale, so the panel is made at the size the others open to.
    help.transform().SetLocalScale({ui::PanelScale, ui::PanelScale, ui::PanelScale});
    const float helpTop = ui::CornerInset + ui::CornerButtonSize / 2 + ui::FramePadding;
    const float helpBottom = ui::FrameBottom + ui::FramePadding;
    Label("Text", help, bottom, {0, (helpHeight - helpTop + helpBottom) / 2}, {2 * contentHalfWidth, helpHeight - helpTop - helpBottom},
          HelpText(mode), 28);
    CloseButton(help, "helpPanel", Closing::Plain, ui);
    screen.helpPanel = help;
    InkTexts(help);

    StorePrices& prices = BuildStore(canvas, screen, ui);

    GameObject& pause = Panel("pausePanel", canvas, pauseHeight, Text("paused"));
    CloseButton(pause, "pausePanel", Closing::Scaled, ui);
    const float row = ui::BottomRow(96);
    Button("BackSave", pause, bottom, {-130, row}, {110, 96}, Text("save"), Call(ui, &UIManager::BackSave));
    Button("BackHome", pause, bottom, {0, row}, {110, 96}, Text("home"), Call(ui, &UIManager::BackHome));
    Button("RestartGame", pause, bottom, {130, row}, {110, 96}, Text("restart"), Call(ui, &UIManager::RestartGame));
    // The gear stands in the corner across from the close button; its panel opens over the pause panel.
    SettingsButton(pause, ui::CornerAnchor(false), ui::CornerPosition(false), ui::CornerButtonSize, settings);
    screen.pausePanel = pause;
    InkTexts(pause);
    BuildSettingsPanel(canvas, settings);

    // The longest title of the panels, in a smaller size.
    GameObject& poor = Panel("poorCoinpanel", canvas, poorHeight, Text("notEnoughCoins"), 28);
    Label("Text", poor, top, {0, -160}, {2 * contentHalfWidth, 80}, Text("watchVideoAsk"), 28);
    CloseButton(poor, "poorCoinpanel", Closing::Scaled, ui);
    engine::Ref<GameObject> poorRef = poor;
    // Shaped like the pause panel's buttons, so the video icon keeps its proportions.
    GameObject& watch = Button("ShowRewardAd", poor, bottom, {0, ui::BottomRow(96)}, {110, 96}, Text("watch"), [ui, poorRef] {
        if (ui && poorRef)
            ui->ClosePanelScale(*poorRef);
    });
    // Closing through the panel operation first clears uiState, which the ad's own plain hide would leave set.
    watch.GetComponent<engine::UIButton>()->AddListener(Call(ui, &UIManager::ShowRewardAd));
    screen.poorCoinpanel = poor;
    InkTexts(poor);
    tools.CoinsNotEnoughPanel = poor;

    GameObject& over = Panel("gameoverPanel", canvas, overHeight, Text("gameOver"));
    Label("ScoreCaption", over, top, {0, -124}, {300, 30}, Text("score"), 22).color = sectionInk;
    screen.gameoverPanelScoreText = Label("gameoverPanelScoreText", over, top, {0, -168}, {300, 56}, "", 48);
    Label("BestCaption", over, top, {-95, -228}, {180, 30}, Text("best"), 22).color = sectionInk;
    screen.gameoverPanelBestScoreText = Label("gameoverPanelBestScoreText", over, top, {-95, -266}, {180, 44}, "", 34);
    Label("RewardCaption", over, top, {95, -228}, {180, 30}, Text("coinsWon"), 22).color = sectionInk;
    screen.rewardCoinsText = Label("rewardCoinsText", over, top, {95, -266}, {180, 44}, "", 34);
    const float overRow = ui::BottomRow(80);
    Button("RestartGame", over, bottom, {-144, overRow}, {80, 80}, Text("again"), Call(ui, &UIManager::RestartGame));
    Button("BackHome", over, bottom, {-48, overRow}, {80, 80}, Text("home"), Call(ui, &UIManager::BackHome));
    Button("Share", over, bottom, {48, overRow}, {80, 80}, Text("share"), Call(ui, &UIManager::Share));
    Button("ShowLeadship", over, bottom, {144, overRow}, {80, 80}, Text("best"), Call(ui, &UIManager::ShowLeadship));
    screen.gameoverPanel = over;
    InkTexts(over);
    return prices;
}

} // namespace

GameScreen BuildGameScreen(int mode)
{
    auto& tools = engine::Object::CreateGameObject("ToolManager").AddComponent<ToolManager>();
    auto& screen = engine::Object::CreateGameObject("UIManager").AddComponent<UIManager>();
    auto& saves = engine::Object::CreateGameObject("GameDateSaveLoad").AddComponent<GameDateSaveLoad>();
    auto& settings = engine::Object::CreateGameObject("SettingsPanel").AddComponent<SettingsPanel>();

    // Later elements lie on top: the bars, then the panels, the game-over panel last of all.
    GameObject& canvas = engine::Object::CreateGameObject("Canvas");
    BuildTopBar(canvas, screen);
    BuildToolBar(canvas, tools);
    AddPanelDimmer(canvas);
    StorePrices& prices = BuildPanels(canvas, screen, tools, settings, mode);
    engine::Object::CreateGameObject("PauseOnLeave").AddComponent<PauseOnLeave>().screen = screen;
    return {tools, screen, saves, prices};
}

} // namespace game
