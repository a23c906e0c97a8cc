#include "game/save/GameDateSaveLoad.h"

#include <charconv>
#include <optional>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"
#include "engine/storage/XmlDocument.h"
#include "game/board/Block.h"
#include "game/board/BlockCreator.h"
#include "game/board/Board.h"
#include "game/board/GameDate.h"
#include "game/board/MainControl.h"
#include "game/board/MapManager.h"
#include "game/board/SaveTexts.h"
#include "game/screens/UIManager.h"
#include "game/tools/ToolManager.h"

namespace game {

engine::Ref<GameDateSaveLoad> GameDateSaveLoad::instance;

namespace {
// Cells in save order: columns left to right, each from row 0 up to the top spawn row.
int Columns() { return GameDate::width; }
int Rows() { return GameDate::height + GameDate::blockWidth; }
int CellCount() { return Columns() * Rows(); }
constexpr int shapeCount = 4;
// No number block a game can reach comes near this (every step up takes twice the blocks), and a
// board of such blocks still merges, chains and scores within 32 bits.
constexpr int maxNumberValue = 99'999'999;
// The cell values come from the root's third child node, whatever its name.
constexpr size_t valuesNodeIndex = 2;
// A save file is under a kilobyte; one far larger is damage, refused before it is parsed.
constexpr size_t maxFileSize = 64 * 1024;

// One child node of the save file's root, of any kind: the reader's position rule counts them all.
struct ChildNode {
    bool element = false;
    std::string name;
    std::string text;
};

// What a save file holds, read and checked in full before anything on the board changes.
struct SavedGame {
    std::vector<bool> occupied;
    std::vector<int> values;
    int score = 0;
    int blockIndex = 0;
    std::vector<std::string> colorList;
    int exchangeNum = 0;
    int delNum = 0;
    std::string valuesNodeName;
};

// The child nodes of the document's first node, in document order, of every kind.
std::vector<ChildNode> RootChildNodes(const engine::XmlDocument& document)
{
    std::vector<ChildNode> nodes;
    for (engine::XmlNode child = document.DocumentNode().FirstChild().FirstChild(); child; child = child.NextSibling())
        nodes.push_back({child.IsElement(), child.Name(), child.Text()});
    return nodes;
}

// A plain decimal integer: an optional minus sign and digits, nothing else, within 32 bits.
std::optional<int> ReadInt(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

class SaveReader {
public:
    SaveReader(GameMode mode, int skinCount) : mode(mode), skinCount(skinCount) {}

    // Reads the file's text into game; on damage returns false with the reason in why.
    bool Read(std::string_view text, SavedGame& game, std::string& why)
    {
        engine::XmlDocument document;
        std::string error;
        if (!document.LoadText(text, error))
            return Fail(why, error);
        if (!document.DocumentNode().FirstChild().IsElement())
            return Fail(why, "something other than the root element comes first");
        std::vector<ChildNode> nodes = RootChildNodes(document);
        const ChildNode* state = nullptr;
        const ChildNode* score = nullptr;
        const ChildNode* index = nullptr;
        const ChildNode* piece = nullptr;
        const ChildNode* exchange = nullptr;
        const ChildNode* del = nullptr;
        for (const ChildNode& node : nodes) {
            const ChildNode** slot = node.name == "BlockState"             ? &state
                                     : node.name == "Score"                ? &score
                                     : node.name == "BlockIndex"           ? &index
                                     : node.name == "CreateBlockListColor" ? &piece
                                     : node.name == "ExchangeNum"          ? &exchange
                                     : node.name == "DelNum"               ? &del
                                                                           : nullptr;
            if (slot && *slot)
                return Fail(why, "<" + node.name + "> appears twice");
            if (slot)
                *slot = &node;
        }
        for (auto [node, name] : {std::pair{state, "BlockState"}, {score, "Score"}, {index, "BlockIndex"},
                                  {piece, "CreateBlockListColor"}, {exchange, "ExchangeNum"}, {del, "DelNum"}})
            if (!node)
                return Fail(why, std::string("no <") + name + ">");
        if (nodes.size() <= valuesNodeIndex || !nodes[valuesNodeIndex].element ||
            nodes[valuesNodeIndex].name != "BlockColor")
            return Fail(why, "the root's third child node is not <BlockColor>");
        game.valuesNodeName = nodes[valuesNodeIndex].name;
        return ReadCells(state->text, nodes[valuesNodeIndex].text, game, why) &&
               // Points only add up: a negative score is damage, and would take coins away at game over.
               ReadNumber(*score, 0, INT32_MAX, game.score, why) &&
               ReadNumber(*index, 0, shapeCount - 1, game.blockIndex, why) &&
               ReadNumber(*exchange, 1, INT32_MAX, game.exchangeNum, why) &&
               ReadNumber(*del, 1, INT32_MAX, game.delNum, why) && ReadPiece(piece->text, game, why);
    }

private:
    static bool Fail(std::string& why, std::string reason)
    {
        why = std::move(reason);
        return false;
    }

    bool ValueFits(int value) const
    {
        return value >= 0 && (mode == GameMode::number ? value <= maxNumberValue : value < skinCount);
    }

    bool ReadCells(const std::string& stateText, const std::string& valueText, SavedGame& game, std::string& why) const
    {
        std::vector<std::string> states = GameDateSaveLoad::StringSplit(stateText);
        std::vector<std::string> values = GameDateSaveLoad::StringSplit(valueText);
        if (states.size() < static_cast<size_t>(CellCount()))
            return Fail(why, "<BlockState> holds " + std::to_string(states.size()) + " tokens, not " + std::to_string(CellCount()));
        if (values.size() < static_cast<size_t>(CellCount()))
            return Fail(why, "<BlockColor> holds " + std::to_string(values.size()) + " tokens, not " + std::to_string(CellCount()));
        for (int k = 0; k < CellCount(); ++k) {
            const std::string& stateToken = states[static_cast<size_t>(k)];
            const std::string& valueToken = values[static_cast<size_t>(k)];
            std::string cell = "cell " + std::to_string(k / Rows()) + "," + std::to_string(k % Rows());
            // Only "1" makes a block; any other token leaves the cell as it is, empty at scene start.
            const bool occupied = stateToken == "1";
            std::optional<int> value = ReadInt(valueToken);
            if (occupied && !value)
                return Fail(why, "<BlockColor> " + cell + " is " + Quoted(valueToken) + ", not a decimal integer");
            if (occupied && !ValueFits(*value))
                return Fail(why, "<BlockColor> " + cell + " holds " + valueToken + ", not a block value of this mode");
            game.occupied.push_back(occupied);
            game.values.push_back(value.value_or(-1));
        }
        return true;
    }

    static bool ReadNumber(const ChildNode& node, int least, int most, int& out, std::string& why)
    {
        std::optional<int> value = ReadInt(node.text);
        if (!value)
            return Fail(why, "<" + node.name + "> is " + Quoted(node.text) + ", not a decimal integer");
        if (*value < least || *value > most)
            return Fail(why, "<" + node.name + "> " + node.text + " is outside " + std::to_string(least) + " to " +
                                 std::to_string(most));
        out = *value;
        return true;
    }

    // Missing, empty or non-numeric piece values are allowed (those blocks keep their drawn values); a number
    // that is no block value of the mode is not.
    bool ReadPiece(const std::string& text, SavedGame& game, std::string& why) const
    {
        game.colorList = GameDateSaveLoad::StringSplit(text);
        for (const std::string& token : game.colorList) {
            std::optional<int> value = ReadInt(token);
            if (value && !ValueFits(*value))
                return Fail(why, "<CreateBlockListColor> holds " + Quoted(token) + ", not a block value of this mode");
        }
        return true;
    }

    GameMode mode;
    int skinCount;
};

std::string CellTokens(const Board& board, bool values)
{
    std::string text;
    for (int x = 0; x < Columns(); ++x)
        for (int y = 0; y < Rows(); ++y) {
            int id = board.At({x, y});
            text += id >= 0 ? (values ? std::to_string(board.Value(id)) : "1") : (values ? "-1" : "0");
            text += " ";
        }
    return text;
}

// The piece a save holds: the one in play, or, while a drop settles, the next one as it will be drawn.
std::pair<int, std::string> SavedPiece(const MapManager& map, const MapManager::TurnEnd& rest, BlockCreator* piece)
{
    std::string values;
    if (!piece)
        return {0, values};
    BlockCreator& creator = *piece;
    if (map.turnEnd && map.turnEnd->drawsPiece) {
        const BlockCreator::NextPiece& next = creator.DrawNextPiece(rest.highNum);
        for (int value : next.values)
            values += std::to_string(value) + " ";
        return {next.shape, values};
    }
    for (const engine::Ref<Block>& b : map.presentBlockList)
        if (b)
            values += std::to_string(b->colorIndex) + " ";
    return {creator.blockIndex, values};
}

// Whether the document has the shape the reader needs; the writer only fills in texts.
bool HasSaveShape(const engine::XmlDocument& document)
{
    engine::XmlNode root = document.DocumentNode().FirstChild();
    if (!root.IsElement() || root.Child("MapSize").Children().size() < 2)
        return false;
    for (const char* name : {"BlockState", "BlockColor", "Score", "BlockIndex", "CreateBlockListColor", "ExchangeNum", "DelNum"})
        if (root.Children(name).size() != 1)
            return false;
    std::vector<ChildNode> nodes = RootChildNodes(document);
    return nodes.size() > valuesNodeIndex && nodes[valuesNodeIndex].element && nodes[valuesNodeIndex].name == "BlockColor";
}

// Moves a damaged save file aside and says where it went, for the log line.
std::string SetAside(const std::string& path)
{
    const std::optional<std::filesystem::path> aside = engine::Files::MoveAside(path);
    return aside ? "moved aside as " + aside->filename().string() : std::string("could not be moved aside");
}
} // namespace

void GameDateSaveLoad::Awake()
{
    instance = this;
    levelName = engine::SceneManager::ActiveName();
    savePath = engine::DataDirectory::Get().string() + "/" + levelName + ".xml";
}

void GameDateSaveLoad::Start() { engine::Debug::Log(savePath); }

std::vector<std::string> GameDateSaveLoad::StringSplit(const std::string& originalStr)
{
    return SaveTexts::Split(originalStr);
}

bool GameDateSaveLoad::LoadDate()
{
    if (!engine::Files::Exists(savePath))
        return true;
    MainControl& control = *mainControl;
    SaveReader reader(control.gameMode, static_cast<int>(control.skins.size()));
    SavedGame game;
    std::string why;
    std::optional<std::string> text = engine::Files::ReadText(savePath, maxFileSize, why);
    if (!text || !reader.Read(*text, game, why)) {
        engine::Debug::Log("save file " + savePath + " is damaged (" + why + "); " +
                           SetAside(savePath) + ", starting a new game");
        return false;
    }
    engine::Debug::Log("xe2" + game.valuesNodeName);
    MapManager& map = *mapManager;
    for (int x = 0; x < Columns(); ++x)
        for (int y = 0; y < Rows(); ++y) {
            size_t k = static_cast<size_t>(x * Rows() + y);
            if (!game.occupied[k])
                continue;
            Block* rebuilt = Object::Instantiate(block, map.CellPosition(x, y)).GetComponent<Block>();
            rebuilt->xPos = x;
            rebuilt->yPos = y;
            rebuilt->colorIndex = game.values[k];
            rebuilt->SetSprite();
            map.isEmpty[x][y] = false;
            map.blocks[x][y] = rebuilt;
        }
    if (uiManager) {
        uiManager->score = game.score;
        uiManager->AddScore(0);
    }
    if (blockCreator)
        blockCreator->blockIndex = game.blockIndex;
    colorList = game.colorList;
    if (toolManager)
        toolManager->wallet.Restore({game.exchangeNum, game.delNum});
    return true;
}

bool GameDateSaveLoad::OpenSaveFile(engine::XmlDocument& document)
{
    std::string error;
    if (engine::Files::Exists(savePath)) {
        std::optional<std::string> text = engine::Files::ReadText(savePath, maxFileSize, error);
        if (text && document.LoadText(*text, error) && HasSaveShape(document))
            return true;
        // Filling in a file the reader would refuse would lose the game; keep it aside and start afresh.
        engine::Debug::Log("save file " + savePath + " is damaged (" +
                           (error.empty() ? "not a save file's shape" : error) + "); " +
                           SetAside(savePath) + ", writing a new one");
    } else {
        engine::Debug::Log("not exit");
    }
    std::optional<std::string> seed = engine::Resources::LoadText(GameDateName);
    if (!seed || !document.LoadText(*seed, error) || !HasSaveShape(document)) {
        engine::Debug::Log("save file " + savePath + " not written: the template \"" + GameDateName +
                           "\" is missing or damaged");
        return false;
    }
    if (!document.SaveFile(savePath, maxFileSize)) {
        engine::Debug::Log("save file " + savePath + " could not be written");
        return false;
    }
    return true;
}

void GameDateSaveLoad::SaveDate()
{
    engine::XmlDocument document;
    if (!OpenSaveFile(document))
        return;
    const MapManager& map = *mapManager;
    const MapManager::TurnEnd rest = map.Resting();
    const auto [shape, piece] = SavedPiece(map, rest, blockCreator.Get());
    for (engine::XmlNode node : document.DocumentNode().FirstChild().Children()) {
        std::string name = node.Name();
        if (name == "MapSize") {
            std::vector<engine::XmlNode> size = node.Children();
            size[0].SetText(std::to_string(GameDate::width));
            size[1].SetText(std::to_string(GameDate::height));
        } else if (name == "BlockState") {
            node.SetText(CellTokens(rest.board, false));
        } else if (name == "Score") {
            node.SetText(std::to_string(rest.score));
        } else if (name == "BlockColor") {
            node.SetText(CellTokens(rest.board, true));
        } else if (name == "BlockIndex") {
            node.SetText(std::to_string(shape));
        } else if (name == "CreateBlockListColor") {
            node.SetText(piece);
        } else if (name == "ExchangeNum" && toolManager) {
            node.SetText(std::to_string(toolManager->wallet.Price(ToolClass::ExchangeBlock)));
        } else if (name == "DelNum" && toolManager) {
            node.SetText(std::to_string(toolManager->wallet.Price(ToolClass::DestroyBlock)));
        }
    }
    if (!document.SaveFile(savePath, maxFileSize))
        engine::Debug::Log("save file " + savePath + " could not be written");
}

} // namespace game
