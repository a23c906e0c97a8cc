#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "game/board/Event.h"
#include "game/board/Intent.h"
#include "game/board/MergeGame.h"
#include "game/board/Outcome.h"
#include "game/board/Step.h"

namespace game {

// The one game of a game scene and who hears what it does. Every controller asks its intents here; the one
// that started a turn plays the turn's steps back at the game's pace and says how far it has got, and the
// events among them are told to every listener (the screen, the feel, the sound) as their steps are shown.
// A scene sets the hooks the game itself knows nothing of: reading the stored coins and best score before each
// intent, storing what an intent or the events told change together, and leaving the game with a save.
class GameTable {
public:
    using Listener = std::function<void(const Event&)>;
    using StepListener = std::function<void(const Step&)>;

    explicit GameTable(MergeGame game) : game(std::move(game)) {}

    // The game as the last turn leaves it (the turn being shown included).
    const MergeGame& Game() const { return game; }
    // The game itself, for a scene's start to begin it or load it.
    MergeGame& Setup() { return game; }
    // Carries out an intent: the stored totals are read first, then the game decides. A turn with steps
    // becomes the turn being shown; the events that come before its first step are told at once, and all
    // of an intent without steps (a move, a pick, a reward).
    Outcome Apply(const Intent& intent);
    // The turn being shown.
    const Outcome& Turn() const { return turn; }
    // The next step of the turn being shown, or none once every step has been played.
    const Step* Upcoming() const { return shown < turn.steps.size() ? &turn.steps[shown] : nullptr; }
    // How many of the turn's steps have been played.
    size_t ShownCount() const { return shown; }
    // The next step has been played: the events that came with it are told.
    void Played() { Shown(shown + 1); }
    // The first STEPS steps of the turn being shown have been played: the events among them are told.
    void Shown(size_t steps);
    // The turn being shown has been played to its end: its last events are told too.
    void Finished() { Shown(turn.steps.size() + 1); }
    // The turn being shown has been played to its end: the piece answers again, a tool is put away, or the
    // game is over (the turn's events are told by Shown, as their steps are played).
    void EndTurn()
    {
        held = false;
        game.EndTurn();
    }
    // The events of the turn being shown that have not been told yet.
    std::vector<Event> Pending() const;
    // Tells the pending events of a kind now, as a save made while the turn plays must find them done.
    void TellNow(EventKind kind);

    // Hears every event as it is told.
    void Listen(Listener listener) { listeners.push_back(std::move(listener)); }
    // Hears every step of the board as the board view begins to show it.
    void ListenToSteps(StepListener listener) { stepListeners.push_back(std::move(listener)); }
    // Tells an event that happened on the screen rather than in the game (the exchange tool's first choice).
    void Tell(const Event& event) const;
    // The board view begins to show a step.
    void Playing(const Step& step) const;

    // The screen holds the piece (SetNotTouched) until the next piece or the end of a tool's use.
    void Hold() { held = true; }
    bool Held() const { return held; }
    // Writes the game to its save file and marks it to resume, as the turn being shown will leave it; true
    // when it saved (nothing is saved once the game is over).
    bool LeaveWithSave() { return leaveWithSave && leaveWithSave(); }

    // Reads the stored totals into the game (Refresh) before each intent.
    std::function<void(MergeGame&)> readStored;
    // Runs a change (an intent carried out, events told) so that what it stores reaches the disk together.
    std::function<void(const std::function<void()>& change)> storeTogether;
    std::function<bool()> leaveWithSave;

private:
    void Together(const std::function<void()>& change);
    Outcome ApplyNow(const Intent& intent);
    void ShownNow(size_t steps);

    MergeGame game;
    Outcome turn;
    // The turn's steps played so far, and which of its events have been told.
    size_t shown = 0;
    std::vector<bool> told;
    bool held = false;
    std::vector<Listener> listeners;
    std::vector<StepListener> stepListeners;
};

} // namespace game
