/*
 * Reports the classic game to the state dump. The registration hands ClassicDump to the
 * automation; a call then looks up the active UTetris afresh and copies its fields into a new
 * object, so nothing is kept between dumps.
 */
#include "game/automation/ClassicAutomation.h"

#include "engine/automation/Automation.h"
#include "engine/core/Runtime.h"
#include "game/classic/UTetris.h"

namespace game {

std::optional<engine::Json> ClassicDump()
{
    // With no runtime there is no scene to search, so this test comes before Current().
    if (!engine::Runtime::HasCurrent())
        return std::nullopt;
    const UTetris* tetris = engine::Runtime::Current().scene().FindActive<UTetris>();
    if (!tetris)
        return std::nullopt;
    engine::Json table = engine::Json::Array();
    for (const auto& row : tetris->aTable) {
        // Before the first start the rows are not made yet: the well is shown empty.
        engine::Json cells = engine::Json::Array();
        // Counts to cCol and not to the row's size, so the rows of the dump are equally wide: a
        // row of size 0 gives cCol zeros.
        for (size_t c = 0; c < static_cast<size_t>(UTetris::cCol); ++c)
            cells.Push(c < row.size() ? row[c] : 0);
        table.Push(std::move(cells));
    }
    engine::Json classic = engine::Json::Object();
    classic.Set("aTable", std::move(table))
        .Set("curCellID", tetris->curCellID)
        .Set("nextCellID", tetris->nextCellID)
        .Set("curCellCol", tetris->curCellCol)
        .Set("curCellRow", tetris->curCellRow)
        .Set("score", tetris->score)
        .Set("lineCount", tetris->lineCount)
        .Set("curSpeed", static_cast<double>(tetris->curSpeed))
        .Set("fCurSpeed", static_cast<double>(tetris->fCurSpeed))
        .Set("bStart", tetris->bStart)
        .Set("bGameOver", tetris->bGameOver)
        .Set("bPause", tetris->bPause);
    return classic;
}

void RegisterClassicAutomation() { engine::Automation::RegisterDumpSection("classic", ClassicDump); }

} // namespace game
