#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/GamesServerFile.h"
#include "engine/services/GamesService.h"
#include "engine/services/HttpClient.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/ScoreTable.h"
#include "engine/services/ServerJson.h"
#include "engine/services/ServiceQueue.h"

namespace engine {

class GameObject;

// The games service of a games server (mergefall-server, docs/api.md), reached through an HttpClient so that
// no frame waits for the network. Signing in makes an anonymous player once and keeps its token in the data
// directory (GamesServerFile), never in a log. Once signed in it keeps a seed in hand for each mode's next game,
// and the day's seed of each mode, so that a game takes one at once or plays without; a finished game's log is
// kept in the data directory until the server has answered its post, and sent again, after a pause that grows
// while the server cannot be reached. Its leaderboard screen shows the server's boards (the first rows, the
// player's rank and the rows around it), says when it is offline and what became of the last game posted.
// Scores reported the design's way, achievements and their screen stay those of the local service.
class ServerGamesService : public GamesService {
public:
    // The pauses between tries while the server does not answer, in seconds: the first, doubled up to the last.
    static constexpr double FirstPause = 2;
    static constexpr double LongestPause = 300;
    // The rows of a board the screen asks for, how many of them it keeps above the player's own place when that is
    // further down, and the neighbours it shows on each side of that place.
    static constexpr int TopRows = 10;
    static constexpr size_t TopRowsAbove = 5;
    static constexpr std::ptrdiff_t Neighbours = 2;
    // The modes and boards the service keeps seeds for and shows.
    static constexpr const char* Modes[] = {"number", "domino"};
    static constexpr const char* Boards[] = {"all", "daily"};

    // Makes the client of the server at ADDRESS the games service in use and starts signing in; false, with the reason
    // in WHY (and the local service kept), when ADDRESS is no server's address or this build cannot reach one.
    static bool Connect(const std::string& address, std::string& why);

    // A client of the server at SERVER (its address as written, the key of what is kept for it) through CLIENT.
    ServerGamesService(std::string server, std::unique_ptr<HttpClient> client);
    // Takes its screen off; answers still on their way reach no one (a post waits in the data directory).
    ~ServerGamesService() override;

    // Nothing to do: the server is reached when the game signs in.
    void Activate() override;
    // Signs in with the kept player at the next frame, else asks the server for a new one; COMPLETION gets the first
    // outcome. From then on the service keeps its seeds and posts going by itself.
    void SignIn(SignInCompletion completion) override;
    // True once the server has signed a player in (in this run or an earlier one).
    bool IsSignedIn() const override;
    // The player's display name on the server, cleaned.
    std::string LocalPlayerName() const override;
    // The player's id on the server.
    std::string LocalPlayerId() const override;
    bool LocalPlayerUnderage() const override { return false; }
    // Kept by the local service (the server ranks replayed games, never a reported score).
    void ReportScore(int64_t score, const std::string& leaderboardId, Completion completion) override;
    void ReportProgress(const std::string& achievementId, double percent, Completion completion) override;
    // Shows the server's board of the mode last played (its all-time or daily board), asking the server for it.
    void ShowLeaderboardUI() override;
    // The local service's achievements.
    void ShowAchievementsUI() override;
    // The seed in hand for MODE and BOARD, taken (a daily one only on its day, once a day); another is asked for.
    std::optional<GameSeed> TakeSeed(const std::string& mode, const std::string& board) override;
    // Keeps LOG in the data directory and posts it; a log without a seed is only told on the screen.
    void PostGame(GameLog log) override;

    // The UTC day now, "2027-01-05" (a test sets its own).
    std::function<std::string()> today;

    // The server's address.
    const std::string& Server() const { return server; }
    // The last request found no server (no answer, or the server's own failure).
    bool Offline() const { return offline; }
    // Finished games waiting to be posted.
    size_t PostsWaiting() const;
    // The seeds in hand, as "mode board".
    std::vector<std::string> SeedsInHand() const;
    // What became of the last game posted (or why it was not), for the player.
    const std::string& Note() const { return note; }
    // The board the screen shows (or last showed), as mode and board.
    const std::string& ShownMode() const { return shownMode; }
    const std::string& ShownBoard() const { return shownBoard; }
    // The board of MODE and BOARD as the server last answered it, if it has.
    const ServerJson::Board* BoardOf(const std::string& mode, const std::string& board) const;
    // The leaderboard screen is up.
    bool Showing() const;
    // The local service behind the design's reports and the achievements.
    const LocalGamesService& Local() const { return local; }

private:
    // A seed to ask for.
    struct Need {
        std::string mode;
        std::string board;
    };

    GamesServerFile& State();
    void Save();
    // Sends the next thing the service needs, unless a request is on its way: a sign-in, a post, a seed.
    void Pump();
    std::optional<Need> NextNeed();
    void SendSignIn();
    void SendPost();
    void SendSeed(const Need& need);
    void FetchBoard(const std::string& mode, const std::string& board);
    // Sends REQUEST as the background's one request, after the pause the last failure asks for.
    void SendBackground(HttpRequest request, std::function<void(const HttpAnswer&)> handle);
    // Notes how the server answered: offline without an answer, and the pause before the next try.
    void Heard(const HttpAnswer& answer);
    void FinishSignIns(bool success, const std::string& message);
    // The server no longer knows the player: everything kept for them goes, and a new one is signed in.
    void ForgetPlayer();
    void Posted(const HttpAnswer& answer);
    void SetNote(std::string text);

    // The rows of the board shown.
    std::vector<ScoreTable::Row> Rows() const;
    void Open();
    void Refresh();
    void Close();
    void Show(const std::string& mode, const std::string& board);

    std::string server;
    std::unique_ptr<HttpClient> client;
    LocalGamesService local;
    std::optional<GamesServerFile> state;
    // Answers check it: one that comes after the service is gone is dropped.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    bool signInWanted = false;
    std::vector<SignInCompletion> signIns;
    bool busy = false;
    double pause = 0;
    bool offline = false;
    // Seeds the server refused to give this run (asked again at the next start).
    std::set<std::string> refused;
    std::map<std::string, ServerJson::Board> boards;
    std::set<std::string> fetching;
    std::string shownMode = "number";
    std::string shownBoard = "all";
    std::string note;
    Ref<GameObject> overlay;
    ServiceQueue queue;
};

} // namespace engine
