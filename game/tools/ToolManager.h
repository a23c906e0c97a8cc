#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TimedTask.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/board/BoardCell.h"
#include "game/board/GameTable.h"
#include "game/board/PressRouter.h"
#include "game/board/ToolClass.h"

namespace game {

class Block;
class MainControl;
class MapManager;

// The destroy and exchange tools on the screen: their buttons and prices, picking them, finding the tapped
// cell, showing their effect on the board and their payment. The game decides whether a tool can be picked,
// what it does and what it costs; this controller asks it and shows the answer.
class ToolManager : public engine::Component {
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
    engine::Ref<engine::GameObject> selectedTool;
    engine::Vector2 mousePos;
    engine::Ref<Block> selectedBlock1;
    engine::Ref<Block> selectedBlock2;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    // Says whose each press is; a picked tool takes only the board's.
    PressRouter router;
    // The screen's coin total, which a payment refreshes.
    engine::Ref<engine::UIText> totalCoinsNumText;
    // The scene's game, driver and board, handed over when the scene is built.
    std::shared_ptr<GameTable> table;
    engine::Ref<MainControl> mainControl;
    engine::Ref<MapManager> mapManager;

    // Publishes the tool manager.
    void Awake() override;
    // Shows both prices and hears the payments of the game's tools.
    void Start() override;
    // Starts the picked tool's sequence for this frame's tap.
    void Update() override;

    // The price of each tool as the screen shows it, indexed by ToolClass: [0] exchange, [1] destroy. A used
    // tool's price doubles when its payment is shown; at rest these are the game's prices.
    std::array<int, 2> toolPrice{};
    // The picked tool (it stays picked while its effect is shown).
    ToolClass toolClass() const;
    // A tool is picked.
    bool isPickTool() const { return toolClass() != ToolClass::none; }
    // Asks the game for the tool of a button (0 exchange, 1 destroy): picked, switched to, or put away when it
    // is picked already; the coins not covering it, the game says so (and the screen opens its panel).
    void PickTools(int toolIndex);
    // Shows both of the game's prices on their labels.
    void SetToolCoins();
    // Starts the sequence of the picked tool.
    void ToolReact(ToolClass kind);
    // Gives the tool's button its picked look.
    void ChangeToolImage(ToolClass kind);
    // Shows the tool put away: clears the choice and restores both buttons' idle looks.
    void CancelUseTool();
    // Takes a tool's price from the stored coins and shows the new total.
    void CutCoinsNum(int cutNum);
    // Shows a used tool's doubled price on its label.
    void AddToolPrice(const engine::Ref<engine::UIText>& label, ToolClass kind);
    // Pays a tool whose effect is under way now, as its sequence would at its end (a save made meanwhile
    // holds the tool paid); its sequence then pays nothing more.
    void PayDue();
    // Remembers the tool button's object.
    void SetToolState(engine::Ref<engine::GameObject> tool);
    // Destroys the block in the tapped cell, shows the board settling and the payment.
    engine::TimedTask DestroyBlock();
    // Chooses a block per tap; on the second one swaps the two, shows the board settling and the payment.
    engine::TimedTask ExchangeBlock();

    // Hears an event of the scene's game as its turn is shown.
    void Heard(const Event& event);

private:
    std::optional<BoardCell> PickCell();
    // Shows the board settling after the tool's effect, then the payment; the tool is put away.
    engine::TimedTask SettleAndPay();
    void Choose(Block* block, BoardCell cell);
};

} // namespace game
