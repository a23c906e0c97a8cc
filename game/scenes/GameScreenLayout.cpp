#include "game/scenes/GameScreenLayout.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/board/GameDate.h"
#include "game/board/GameMode.h"
#include "game/save/GameDateSaveLoad.h"
#include "game/scenes/GameScene.h"
#include "game/screens/UIManager.h"
#include "game/tools/ToolManager.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;

// Anchors on the 720-wide canvas: the top bar hangs from the top edge, the tool bar stands on
// the bottom edge, panels sit in the middle. The board leaves both bars about 145 pixels.
constexpr Vector2 top{0.5f, 1};
constexpr Vector2 topLeft{0, 1};
constexpr Vector2 topRight{1, 1};
constexpr Vector2 bottom{0.5f, 0};
constexpr Vector2 middle{0.5f, 0.5f};
constexpr float barMiddle = 72;

engine::SpritePtr Solid(const std::string& name, uint32_t argb)
{
    auto sprite = std::make_shared<engine::Sprite>(name, 8, 8);
    std::fill(sprite->Pixels().begin(), sprite->Pixels().end(), argb);
    return sprite;
}

// The screen's plain looks, made once per run and shared by both game scenes.
struct Looks {
    engine::SpritePtr bar = Solid("bar", 0xFF2C3040);
    engine::SpritePtr panel = Solid("panel", 0xF0383D50);
    engine::SpritePtr button = Solid("button", 0xFF5B8DEF);
    engine::SpritePtr coin = Solid("coin", 0xFFF5C542);
    engine::SpritePtr clock = Solid("clock", 0xFFE8E8E8);
    std::array<engine::SpritePtr, 2> exchange{Solid("exchangeIdle", 0xFF4A7BD0), Solid("exchangePicked", 0xFF9FC3FF)};
    std::array<engine::SpritePtr, 2> destroy{Solid("destroyIdle", 0xFFD0584A), Solid("destroyPicked", 0xFFFFA99F)};
};

const Looks& ScreenLooks()
{
    static const Looks looks;
    return looks;
}

GameObject& Element(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position, Vector2 size)
{
    GameObject& go = engine::Object::CreateGameObject(name, &parent.transform());
    auto& rect = go.AddComponent<engine::RectTransform>();
    rect.anchor = anchor;
    rect.anchoredPosition = position;
    rect.size = size;
    return go;
}

engine::UIImage& Image(GameObject& go, const engine::SpritePtr& sprite)
{
    auto& image = go.AddComponent<engine::UIImage>();
    image.sprite = sprite;
    return image;
}

engine::UIText& Label(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position, Vector2 size,
                      const std::string& text, int fontSize)
{
    auto& label = Element(name, parent, anchor, position, size).AddComponent<engine::UIText>();
    label.text = text;
    label.fontSize = fontSize;
    return label;
}

// A button named after what it does, as the automation's click command finds it.
GameObject& Button(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position, Vector2 size,
                   const std::string& caption, std::function<void()> onClick)
{
    GameObject& go = Element(name, parent, anchor, position, size);
    Image(go, ScreenLooks().button);
    go.AddComponent<engine::UIButton>().AddListener(std::move(onClick));
    if (!caption.empty())
        Label("Caption", go, middle, {0, 0}, size, caption, 24);
    return go;
}

// A hidden panel; its backdrop takes the presses that land on it.
GameObject& Panel(const std::string& name, GameObject& canvas, Vector2 size, const std::string& title)
{
    GameObject& panel = Element(name, canvas, middle, {0, 0}, size);
    Image(panel, ScreenLooks().panel).raycastTarget = true;
    Label("Title", panel, top, {0, -45}, {size.x - 100, 50}, title, 38);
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
    Image(bar, ScreenLooks().bar);
    // Once the game is over its own panel offers restart and home; pausing has nothing left to hold.
    Button("ShowPause", bar, topLeft, {60, -barMiddle}, {96, 96}, "II", [ui] {
        if (ui && ui->pausePanel && !GameDate::isGameover)
            ui->ShowPanelScale(*ui->pausePanel);
    });
    GameObject& clock = Element("timeClock", bar, topLeft, {160, -barMiddle}, {72, 72});
    auto& clockImage = Image(clock, ScreenLooks().clock);
    clockImage.fillMethod = engine::UIImage::FillMethod::Radial360;
    screen.timeClock = clockImage;
    screen.scoreLabel = Label("scoreLabel", bar, top, {0, -52}, {260, 60}, "", 48);
    screen.bestScoreLabel = Label("bestScoreLabel", bar, top, {0, -112}, {260, 36}, "", 26);
    Image(Element("Coin", bar, topRight, {-300, -barMiddle}, {44, 44}), ScreenLooks().coin);
    screen.totalCoinsNumText = Label("totalCoinsNumText", bar, topRight, {-215, -barMiddle}, {110, 50}, "", 34);
    Button("ShowStore", bar, topRight, {-125, -barMiddle}, {72, 72}, "+", Call(ui, &UIManager::ShowStore));
    Button("ShowHelpPanel", bar, topRight, {-45, -barMiddle}, {72, 72}, "?", Call(ui, &UIManager::ShowHelpPanel));
}

GameObject& ToolButton(GameObject& bar, int tool, float x, const std::array<engine::SpritePtr, 2>& looks,
                       engine::Ref<engine::UIImage>& image, engine::Ref<engine::UIText>& price,
                       const std::string& priceName, const engine::Ref<ToolManager>& tools)
{
    GameObject& go = Element("PickTools" + std::to_string(tool), bar, bottom, {x, barMiddle}, {120, 120});
    image = Image(go, looks[0]);
    go.AddComponent<engine::UIButton>().AddListener([tools, tool] {
        if (tools)
            tools->PickTools(tool);
    });
    Image(Element("Coin", go, bottom, {-34, 22}, {26, 26}), ScreenLooks().coin);
    price = Label(priceName, go, bottom, {14, 22}, {80, 30}, "", 26);
    return go;
}

void BuildToolBar(GameObject& canvas, ToolManager& tools)
{
    engine::Ref<ToolManager> ref = tools;
    GameObject& bar = Element("ToolBar", canvas, bottom, {0, barMiddle}, {720, 2 * barMiddle});
    Image(bar, ScreenLooks().bar);
    tools.exchangeImages = ScreenLooks().exchange;
    tools.delImages = ScreenLooks().destroy;
    ToolButton(bar, 0, -120, tools.exchangeImages, tools.exchangeImage, tools.textExchangeNum, "textExchangeNum", ref);
    ToolButton(bar, 1, 120, tools.delImages, tools.delImage, tools.textDelNum, "textDelNum", ref);
}

std::string HelpText(int mode)
{
    if (mode == static_cast<int>(GameMode::number))
        return "Swipe to move, up to turn, down to drop. Two equal numbers side by side merge into the next.";
    return "Swipe to move, up to turn, down to drop. Three equal tiles side by side merge into the next.";
}

void BuildPanels(GameObject& canvas, UIManager& screen, ToolManager& tools, int mode)
{
    engine::Ref<UIManager> ui = screen;

    GameObject& help = Panel("helpPanel", canvas, {440, 420}, "How to play");
    Label("Text", help, middle, {0, -10}, {380, 240}, HelpText(mode), 26);
    // The help panel opens with a plain show that keeps its scale, so it closes the same way.
    CloseButton(help, "helpPanel", Closing::Plain, ui);
    screen.helpPanel = help;

    GameObject& store = Panel("storePanel", canvas, {440, 420}, "Store");
    Label("Text", store, middle, {0, -10}, {380, 200}, "Coins come with every game over and every video.", 26);
    CloseButton(store, "storePanel", Closing::Scaled, ui);
    screen.storePanel = store;

    GameObject& pause = Panel("pausePanel", canvas, {440, 360}, "Paused");
    CloseButton(pause, "pausePanel", Closing::Scaled, ui);
    Button("BackSave", pause, middle, {-130, -30}, {110, 96}, "Save", Call(ui, &UIManager::BackSave));
    Button("BackHome", pause, middle, {0, -30}, {110, 96}, "Home", Call(ui, &UIManager::BackHome));
    Button("RestartGame", pause, middle, {130, -30}, {110, 96}, "Restart", Call(ui, &UIManager::RestartGame));
    screen.pausePanel = pause;

    GameObject& poor = Panel("poorCoinpanel", canvas, {440, 360}, "Not enough coins");
    Label("Text", poor, middle, {0, 20}, {380, 80}, "Watch a video for 50 coins?", 28);
    CloseButton(poor, "poorCoinpanel", Closing::Scaled, ui);
    engine::Ref<GameObject> poorRef = poor;
    GameObject& watch = Button("ShowRewardAd", poor, bottom, {0, 80}, {220, 84}, "Watch", [ui, poorRef] {
        if (ui && poorRef)
            ui->ClosePanelScale(*poorRef);
    });
    // Closing through the panel operation first clears uiState, which the ad's own plain hide would leave set.
    watch.GetComponent<engine::UIButton>()->AddListener(Call(ui, &UIManager::ShowRewardAd));
    screen.poorCoinpanel = poor;
    tools.CoinsNotEnoughPanel = poor;

    GameObject& over = Panel("gameoverPanel", canvas, {440, 520}, "Game Over");
    Label("ScoreCaption", over, top, {0, -100}, {300, 30}, "Score", 24);
    screen.gameoverPanelScoreText = Label("gameoverPanelScoreText", over, top, {0, -140}, {300, 50}, "", 40);
    Label("BestCaption", over, top, {0, -190}, {300, 30}, "Best", 24);
    screen.gameoverPanelBestScoreText = Label("gameoverPanelBestScoreText", over, top, {0, -225}, {300, 44}, "", 34);
    Label("RewardCaption", over, top, {0, -275}, {300, 30}, "Coins won", 24);
    screen.rewardCoinsText = Label("rewardCoinsText", over, top, {0, -310}, {300, 44}, "", 34);
    Button("RestartGame", over, bottom, {-150, 70}, {88, 88}, "Again", Call(ui, &UIManager::RestartGame));
    Button("BackHome", over, bottom, {-50, 70}, {88, 88}, "Home", Call(ui, &UIManager::BackHome));
    Button("Share", over, bottom, {50, 70}, {88, 88}, "Share", Call(ui, &UIManager::Share));
    Button("ShowLeadship", over, bottom, {150, 70}, {88, 88}, "Best", Call(ui, &UIManager::ShowLeadship));
    screen.gameoverPanel = over;
}

} // namespace

void BuildGameScreen(int mode)
{
    auto& tools = engine::Object::CreateGameObject("ToolManager").AddComponent<ToolManager>();
    auto& screen = engine::Object::CreateGameObject("UIManager").AddComponent<UIManager>();
    engine::Object::CreateGameObject("GameDateSaveLoad").AddComponent<GameDateSaveLoad>().block = BlockTemplate();

    // Later elements lie on top: the bars, then the panels, the game-over panel last of all.
    GameObject& canvas = engine::Object::CreateGameObject("Canvas");
    BuildTopBar(canvas, screen);
    BuildToolBar(canvas, tools);
    BuildPanels(canvas, screen, tools, mode);
}

} // namespace game
