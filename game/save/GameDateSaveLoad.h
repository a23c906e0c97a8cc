#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Writes the game in progress to the scene's save file and resumes it from there.
class GameDateSaveLoad : public engine::Component {
public:
    static engine::Ref<GameDateSaveLoad> instance;

    // Values of the board's cells as last read from or written to the save file.
    std::vector<std::string> colorList;

    void Awake() override;
    // Restores the board, score, piece and prices from the save file; false when none could be loaded.
    bool LoadDate();
    // Writes the board, score, piece and prices to the save file.
    void SaveDate();
};

} // namespace game
