#pragma once

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/board/Board.h"
#include "game/board/PressRouter.h"
#include "game/board/Step.h"
#include "game/screens/UIComonScript.h"
#include "game/board/ToolClass.h"
#include "game/board/Wallet.h"

namespace game {

class Background;
class Block;
class GameDateSaveLoad;
class MainControl;
class MapManager;
class UIManager;

// The destroy and exchange tools: their prices, picking them with their buttons, finding the
// tapped cell, carrying them out on the board and paying for them.
class ToolManager : public UIComonScript {
public:
    static engine::Ref<ToolManager> instance;

    engine::Ref<engine::UIImage> delImage;
    engine::Ref<engine::UIImage> exchangeImage;
    // The destroy button's looks: [0] idle, [1] picked.
    std::array<engine::SpritePtr, 2> delImages;
    // The exchange button's looks: [0] idle, [1] picked.
    std::array<engine::SpritePtr, 2> exchangeImages;
    engine::Ref<engine::UIText> textDelNum;
    engine::Ref<engine::UIText> textExchangeNum;
    engine::Ref<engine::GameObject> CoinsNotEnoughPanel;
    // The coins and the prices of the game in play.
    Wallet wallet;
    // Price of each tool, indexed by ToolClass: [0] exchange, [1] destroy (the wallet's).
    const std::array<int, 2>& toolPrice = wallet.Prices();
    bool isPickTool = false;
    ToolClass toolClass = ToolClass::none;
    engine::Ref<engine::GameObject> selectedTool;
    int coinsNum = 0;
    engine::Vector2 mousePos;
    engine::Ref<engine::BoxCollider2D> rayInfo;
    engine::Ref<Block> selectedBlock1;
    engine::Ref<Block> selectedBlock2;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    // A tool has found its target and is playing its effect and the settle; taps and tool buttons wait for it.
    bool isToolRunning = false;
    // The tool whose effect has been played and whose price is still to be paid; none otherwise.
    ToolClass toolDue = ToolClass::none;
    // Says whose each press is; a picked tool takes only the board's.
    PressRouter router;
    // The scene's driver, board, screen and save file, handed over when the scene is built.
    engine::Ref<MainControl> mainControl;
    engine::Ref<MapManager> mapManager;
    engine::Ref<UIManager> uiManager;
    engine::Ref<GameDateSaveLoad> gameDateSaveLoad;

    // Publishes the tool manager.
    void Awake() override;
    // Reads the coins and prices both tools at 100.
    void Start() override;
    // Starts the picked tool's sequence for this frame's tap.
    void Update() override;
    // Picks the tool of a button (0 exchange, 1 destroy), puts it away when already picked, or opens the not-enough-coins panel.
    void PickTools(int toolIndex);
    // Shows both prices on their labels.
    void SetToolCoins();
    // Prices both tools at 100.
    void SetToolPrice();
    // Starts the sequence of the picked tool.
    void ToolReact(ToolClass kind);
    // Gives the tool's button its picked look.
    void ChangeToolImage(ToolClass kind);
    // Puts the tool away: clears the choice, gives piece control back and restores both buttons' idle looks.
    void CancelUseTool();
    // Takes a tool's price from the stored coins and shows the new total.
    void CutCoinsNum(int cutNum);
    // Doubles a used tool's price and shows it on its label.
    void AddToolPrice(const engine::Ref<engine::UIText>& label, ToolClass kind);
    // Pays a tool whose effect is under way now, as its sequence would at its end (a save made
    // meanwhile holds the tool paid); its sequence then pays nothing more.
    void PayDue();
    // Remembers the tool button's object.
    void SetToolState(engine::Ref<engine::GameObject> tool);
    // Destroys the block in the tapped cell, settles the board and pays.
    engine::TimedTask DestroyBlock();
    // Chooses a block per tap; on the second one swaps the two, settles the board and pays.
    engine::TimedTask ExchangeBlock();

private:
    Background* PickCell();
    void SetNotTouch(bool value);
    bool BoardBusy() const;
    void Pay(ToolClass kind);
    void PayAndPutAway(ToolClass kind);
    void BeginEffect(ToolClass kind, Board after, const std::vector<Step>& steps);
};

} // namespace game
