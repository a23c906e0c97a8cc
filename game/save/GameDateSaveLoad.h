#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/storage/XmlDocument.h"
#include "game/board/GameTable.h"
#include "game/board/SaveTexts.h"

namespace game {

// Keeps a game in progress across a visit to the title screen or a restart of the app: writes the game's
// save texts (the board, score, piece and tool prices) into the scene's save file, and gives the game back
// the texts of that file.
class GameDateSaveLoad : public engine::Component {
public:
    static engine::Ref<GameDateSaveLoad> instance;

    // The scene's game, handed over when the scene is built.
    std::shared_ptr<GameTable> table;
    // Name of the text resource that seeds a new save file.
    std::string GameDateName = "GameDate";
    std::string levelName;
    std::string savePath;

    // Publishes the keeper and works out the save file's path from the scene's name.
    void Awake() override;
    // Logs the save file's path.
    void Start() override;
    // Resumes the saved game: the board, score, piece shape and values and tool prices; with no file, only a
    // piece of the first shape. A damaged file is moved aside, untouched otherwise, and false is returned so
    // that the caller starts a new game.
    bool LoadDate();
    // Writes the game, as the turn being shown will leave it, into the save file, seeding it from the template
    // first when there is none (or when the one there is damaged). False, with a log line, when it was not written.
    bool SaveDate();
    // The save file of the game scene LEVELNAME: the data directory, "/", the scene's name, ".xml".
    static std::string SavePathOf(const std::string& levelName);
    // Writes TEXTS into the save file at SAVEPATH as SaveDate does, seeding it from the text resource TEMPLATENAME.
    static bool WriteTexts(const std::string& savePath, const SaveTexts& texts, const std::string& templateName);
    // Splits a text at every single space; a trailing space gives an empty last token.
    static std::vector<std::string> StringSplit(const std::string& originalStr);
};

} // namespace game
