#include "server/MergeGameReplay.h"

#include <algorithm>

#include "game/board/MergeGame.h"

namespace server {

ReplayedGame MergeGameReplay::Replay(const GameStart& start, const std::vector<game::Intent>& intents)
{
    const game::MergeGame game =
        game::MergeGame::Replay(start.mode, start.seed, static_cast<int>(start.wallet), intents);
    // What the game took, not what the log holds: an ignored drop is no turn, an ignored tap no tool.
    auto taken = [&game](game::IntentKind kind) {
        return static_cast<int64_t>(std::count_if(game.Intents().begin(), game.Intents().end(),
                                                  [kind](const game::Intent& intent) { return intent.kind == kind; }));
    };
    ReplayedGame replayed;
    replayed.over = game.GetPhase() == game::Phase::over;
    replayed.score = game.Score();
    replayed.turns = taken(game::IntentKind::Drop);
    replayed.destroys = taken(game::IntentKind::Destroy);
    replayed.exchanges = taken(game::IntentKind::Exchange);
    return replayed;
}

} // namespace server
