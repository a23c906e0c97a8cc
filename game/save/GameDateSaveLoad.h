#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/storage/XmlDocument.h"
#include "game/board/GameDate.h"

namespace game {

class BlockCreator;
class MainControl;
class MapManager;
class ToolManager;
class UIManager;

// Keeps a game in progress across a visit to the title screen or a restart of the app:
// writes the board, score, piece and tool prices to the scene's save file, and rebuilds them from it.
class GameDateSaveLoad : public engine::Component {
public:
    static engine::Ref<GameDateSaveLoad> instance;

    // Template of every block rebuilt from the file.
    engine::Template block;
    // The scene's driver, board, piece generator, tools and screen, handed over when the scene is built.
    engine::Ref<MainControl> mainControl;
    engine::Ref<MapManager> mapManager;
    engine::Ref<BlockCreator> blockCreator;
    engine::Ref<ToolManager> toolManager;
    engine::Ref<UIManager> uiManager;
    // Values of the saved piece's blocks, as read from the file.
    std::vector<std::string> colorList;
    // Name of the text resource that seeds a new save file.
    std::string GameDateName = "GameDate";
    std::string levelName;
    std::string savePath;
    // World y of board row 0, and the distances between columns and between rows: the board's own
    // (MapManager::CellPosition places the rebuilt blocks).
    float startY = -(GameDate::childHeight * static_cast<float>(GameDate::height));
    float xoffset = GameDate::childWidth;
    float yoffset = GameDate::childHeight;

    // Publishes the keeper and works out the save file's path from the scene's name.
    void Awake() override;
    // Logs the save file's path.
    void Start() override;
    // Rebuilds the saved board, score, piece shape and values and tool prices on an empty board; nothing
    // when there is no file. A damaged file is moved aside, untouched otherwise, and false is returned so
    // that the caller starts a new game.
    bool LoadDate();
    // Writes the board, score, piece and tool prices into the save file, seeding it from the template first
    // when there is none (or when the one there is damaged).
    void SaveDate();
    // Splits a text at every single space; a trailing space gives an empty last token.
    static std::vector<std::string> StringSplit(const std::string& originalStr);

private:
    bool OpenSaveFile(engine::XmlDocument& document);
};

} // namespace game
