/*
 * Keeps a player, seeds for coming games and finished games in step with a games server, and shows
 * the server's boards. Sign-in, posts and seeds share one chain: Pump picks the most pressing
 * request, SendBackground sends it, and its answer is handled before Pump runs again. Boards are
 * fetched outside that chain, so that an open screen need not wait for it. What must outlast the
 * run is in the GamesServerFile behind State(), saved after its changes; boards, refusals and the
 * note live in memory. The screen is never edited in place: Refresh rebuilds it from these
 * whenever something changes.
 */
#include "engine/services/ServerGamesService.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/HttpTransport.h"
#include "engine/services/ServiceOverlay.h"
#include "engine/services/ServiceQueue.h"
#include "engine/services/Services.h"

namespace engine {

namespace {
constexpr const char* LogPrefix = "games server: ";

// The current day in UTC as year, month and day, in the form that a seed's day is compared with as
// text.
std::string UtcToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
    return text;
}

// The key of boards, fetching and refused, and the name used in the log, such as "domino daily".
std::string BoardKey(const std::string& mode, const std::string& board) { return mode + " " + board; }

// Status 0 stands for no answer at all. A 5xx counts the same, so what was being sent is kept and
// tried again, while a 4xx is an answer to act on.
bool NoServer(const HttpAnswer& answer) { return answer.status == 0 || answer.status >= 500; }

bool Accepted(const HttpAnswer& answer) { return answer.status >= 200 && answer.status < 300; }

// The short code of a refusal ("not_over"), or its status when the body says none.
std::string RefusalCode(const HttpAnswer& answer)
{
    const std::optional<Json> body = Json::Parse(answer.body);
    const std::string code = body ? (*body)["code"].AsString() : "";
    // The code goes into the log and the player's note, so only a short one of lower-case letters
    // and underscores is taken over: "not_over" passes, while "Not over" with status 403 gives
    // "status 403".
    const bool plain = !code.empty() && code.size() <= 40 && std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || c == '_';
    });
    return plain ? code : "status " + std::to_string(answer.status);
}

// The day kept for MODE, or "" for none.
std::string DayOf(const std::map<std::string, std::string>& days, const std::string& mode)
{
    // Looks up without adding an entry. The "" for a mode never seen equals no real day, so
    // callers can compare it directly.
    auto found = days.find(mode);
    return found == days.end() ? "" : found->second;
}

std::optional<Json> Body(const HttpAnswer& answer) { return Json::Parse(answer.body); }

std::string Term(const char* term, const char* english) { return ServiceOverlay::Term(term, english); }

std::string ModeTitle(const std::string& mode) { return mode == "domino" ? Term("modeDomino", "Domino") : Term("modeNumber", "Number"); }
} // namespace

bool ServerGamesService::Connect(const std::string& address, std::string& why)
{
    // The client is opened before anything is installed, so an address that fails leaves the
    // installed service as it was.
    std::unique_ptr<HttpClient> client = HttpTransport::Open(address, why);
    if (!client)
        return false;
    auto service = std::make_unique<ServerGamesService>(address, std::move(client));
    // Signed in from the start, so that seeds are in hand also for a game scene that starts the run.
    service->SignIn(nullptr);
    Services::Install(std::move(service));
    return true;
}

// Today is given the function and not its result: each call works out the day afresh, so a run
// that goes past midnight UTC sees the new day.
ServerGamesService::ServerGamesService(std::string server, std::unique_ptr<HttpClient> client)
    : today(UtcToday), server(std::move(server)), client(std::move(client))
{
}

ServerGamesService::~ServerGamesService()
{
    *alive = false;
    // The screen's buttons call back into this object, so it must go at once, together with the
    // service. At shutdown there may be no runtime left to take it out of.
    if (overlay && Runtime::HasCurrent())
        overlay->scene().DestroyImmediate(*overlay);
}

// Loads the file at the first use and keeps it from then on. The const methods look at state
// directly and load nothing, so until then they report no player, no seeds and no waiting games.
GamesServerFile& ServerGamesService::State()
{
    if (!state)
        state = GamesServerFile::Load(server);
    return *state;
}

void ServerGamesService::Save()
{
    // A failed write is only logged: the run goes on with the state in memory, and the next change
    // tries to write all of it again.
    if (!State().Save())
        Debug::Log(std::string(LogPrefix) + GamesServerFile::FileName + " could not be written");
}

void ServerGamesService::Activate() {}

bool ServerGamesService::IsSignedIn() const { return state && state->player.has_value(); }

std::string ServerGamesService::LocalPlayerName() const { return IsSignedIn() ? state->player->name : ""; }

std::string ServerGamesService::LocalPlayerId() const { return IsSignedIn() ? std::to_string(state->player->id) : ""; }

// Scores reported this way stay with the local service; the server's boards get theirs through
// PostGame, which sends the game's log.
void ServerGamesService::ReportScore(int64_t score, const std::string& leaderboardId, Completion completion)
{
    local.ReportScore(score, leaderboardId, std::move(completion));
}

void ServerGamesService::ReportProgress(const std::string& achievementId, double percent, Completion completion)
{
    local.ReportProgress(achievementId, percent, std::move(completion));
}

void ServerGamesService::ShowAchievementsUI() { local.ShowAchievementsUI(); }

size_t ServerGamesService::PostsWaiting() const { return state ? state->posts.size() : 0; }

std::vector<std::string> ServerGamesService::SeedsInHand() const
{
    std::vector<std::string> seeds;
    if (state)
        for (const GameSeed& seed : state->seeds)
            seeds.push_back(BoardKey(seed.mode, seed.board));
    return seeds;
}

// The pointer leads into the boards map and holds until that entry is erased, as Posted does after
// a game is posted, so it must not be stored.
const ServerJson::Board* ServerGamesService::BoardOf(const std::string& mode, const std::string& board) const
{
    auto found = boards.find(BoardKey(mode, board));
    return found == boards.end() ? nullptr : &found->second;
}

// --- signing in ---

void ServerGamesService::SignIn(SignInCompletion completion)
{
    // The design's reports of scores and achievements go to the local service, which answers them once signed in.
    local.SignIn(nullptr);
    GamesServerFile& kept = State();
    // Pump sends nothing until this is set. It stays set, so a player lost later is signed in
    // again without another call.
    signInWanted = true;
    if (kept.player) {
        // With a player already kept no request is needed, but the answer still goes through the
        // queue rather than from inside this call. The name is copied, since ForgetPlayer may
        // clear the player before then.
        queue.Post([completion = std::move(completion), name = kept.player->name] {
            if (completion)
                completion(true, "signed in as " + name);
        });
    } else if (completion) {
        signIns.push_back(std::move(completion));
    }
    Pump();
}

void ServerGamesService::FinishSignIns(bool success, const std::string& message)
{
    // The list is emptied before the first completion runs, so one that calls SignIn again adds to
    // a new list and not to the one being looped over.
    for (SignInCompletion& completion : std::exchange(signIns, {}))
        completion(success, message);
}

void ServerGamesService::SendSignIn()
{
    SendBackground({"POST", "/api/v1/players", "", "{}"}, [this](const HttpAnswer& answer) {
        std::optional<Json> body = Body(answer);
        std::optional<ServerJson::Player> player = Accepted(answer) && body ? ServerJson::ReadPlayer(*body) : std::nullopt;
        if (!player) {
            // Three cases are told apart: no answer, an accepted answer that could not be read,
            // and a refusal with its code. The waiting completions hear of the failure now; a
            // later attempt that succeeds does not call them again.
            const std::string why = answer.status == 0 ? "the games server could not be reached"
                                    : Accepted(answer) ? "the games server's answer was not understood"
                                                       : "the games server refused (" + RefusalCode(answer) + ")";
            Debug::Log(std::string(LogPrefix) + "sign-in failed: " + why);
            FinishSignIns(false, "sign-in failed: " + why);
            return;
        }
        State().player = std::move(*player);
        Save();
        Debug::Log(std::string(LogPrefix) + "signed in as " + State().player->name);
        FinishSignIns(true, "signed in as " + State().player->name);
    });
}

// Runs when a request with the player's token is answered with 401. Seeds and waiting games
// belonged to that player, so they go too, and the player is told only if games were lost. The
// handler returns to SendBackground, whose Pump finds no player and signs in.
void ServerGamesService::ForgetPlayer()
{
    Debug::Log(std::string(LogPrefix) + "the server no longer knows this player; signing in afresh");
    GamesServerFile& kept = State();
    if (!kept.posts.empty())
        SetNote(Term("serverForgotPlayer", "The server no longer knew this player: the games waiting for it were not posted."));
    kept.player.reset();
    kept.seeds.clear();
    kept.posts.clear();
    Save();
}

// --- the background: one request at a time ---

void ServerGamesService::Pump()
{
    // This check is what keeps the chain to one request at a time and lets any method call Pump
    // whenever it has added work.
    if (busy || !signInWanted)
        return;
    // The order matters: posts and seeds both need the player's token, and finished games go
    // before seeds for new ones. When no seed is needed either, the chain rests until the next
    // call.
    GamesServerFile& kept = State();
    if (!kept.player) {
        SendSignIn();
        return;
    }
    if (!kept.posts.empty()) {
        SendPost();
        return;
    }
    if (std::optional<Need> need = NextNeed())
        SendSeed(*need);
}

void ServerGamesService::SendBackground(HttpRequest request, std::function<void(const HttpAnswer&)> handle)
{
    busy = true;
    request.delay = pause;
    // An answer can arrive after the service is gone. The weak pointer has then expired, and the
    // lambda returns before it touches any member.
    std::weak_ptr<bool> living = alive;
    client->Send(std::move(request), [this, living, handle = std::move(handle)](const HttpAnswer& answer) {
        if (living.expired())
            return;
        // Busy is cleared first and Pump comes last: the handler must have changed the state
        // before the next request is chosen, or the same one would be picked again. Heard goes
        // before both, so that they see the new offline flag and pause.
        busy = false;
        Heard(answer);
        handle(answer);
        Pump();
    });
}

// Sets the wait before the next background request. Failures in a row double it, from FirstPause
// to twice and four times that, up to LongestPause. A 429 takes the server's own wait, at least 1,
// and does not count as offline; any other answer ends the wait.
void ServerGamesService::Heard(const HttpAnswer& answer)
{
    const bool wasOffline = offline;
    offline = NoServer(answer);
    if (offline)
        pause = pause > 0 ? std::min(pause * 2, LongestPause) : FirstPause;
    else if (answer.status == 429)
        pause = std::max(1, answer.retryAfter);
    else
        pause = 0;
    // Only a change is logged and redrawn, so a long time offline with many attempts leaves one
    // line.
    if (offline != wasOffline) {
        Debug::Log(std::string(LogPrefix) + (offline ? "offline: " + (answer.error.empty() ? "status " + std::to_string(answer.status) : answer.error)
                                                      : std::string("the server answers again")));
        Refresh();
    }
}

// --- seeds ---

std::optional<ServerGamesService::Need> ServerGamesService::NextNeed()
{
    GamesServerFile& kept = State();
    const std::string day = today();
    // A day's seed is good for its day only.
    std::erase_if(kept.seeds, [&day](const GameSeed& seed) { return seed.board == "daily" && seed.day != day; });
    // Goes through both modes of one board before the next board, and returns the first gap found.
    // SendSeed fills that gap or marks it, so the following Pump moves on to the next one.
    for (const char* board : Boards)
        for (const char* mode : Modes) {
            if (refused.contains(BoardKey(mode, board)))
                continue;
            // One seed for each mode and board is enough; TakeSeed removes it, which opens the gap
            // again.
            const bool inHand = std::any_of(kept.seeds.begin(), kept.seeds.end(), [&](const GameSeed& seed) {
                return seed.mode == mode && seed.board == board;
            });
            const bool daily = std::string(board) == "daily";
            // The day's game is skipped once its seed was taken or the game is known to be played.
            // With "domino" taken today, "number" may still be asked for, and "domino" again when
            // the day changes.
            if (inHand || (daily && (DayOf(kept.dailyTaken, mode) == day || DayOf(kept.dailyPlayed, mode) == day)))
                continue;
            return Need{mode, board};
        }
    return std::nullopt;
}

void ServerGamesService::SendSeed(const Need& need)
{
    Json body = Json::Object();
    body.Set("mode", need.mode).Set("board", need.board);
    SendBackground({"POST", "/api/v1/games", State().player->token, body.Dump()}, [this, need](const HttpAnswer& answer) {
        // Nothing is marked, so NextNeed finds the same gap and Pump asks again after the pause
        // that Heard has set.
        if (NoServer(answer) || answer.status == 429)
            return;
        if (answer.status == 401) {
            ForgetPlayer();
            return;
        }
        GamesServerFile& kept = State();
        std::optional<Json> reply = Body(answer);
        std::optional<GameSeed> seed = Accepted(answer) && reply ? ServerJson::ReadSeed(*reply, need.mode, need.board) : std::nullopt;
        if (seed && (need.board != "daily" || seed->day == today())) {
            kept.seeds.push_back(std::move(*seed));
        } else if (answer.status == 409 && need.board == "daily") {
            // A 409 for the daily board is kept as the day's game being played already, which
            // stops NextNeed from asking until the day changes.
            kept.dailyPlayed[need.mode] = today();
        } else {
            Debug::Log(std::string(LogPrefix) + "no seed for " + BoardKey(need.mode, need.board) + ": " +
                       (Accepted(answer) ? std::string("the answer was not understood") : RefusalCode(answer)));
            // Without this mark Pump would ask for the same seed again at once, as a refusal
            // leaves no pause. The mark is in memory only, so there is nothing to save, and a new
            // run asks again.
            refused.insert(BoardKey(need.mode, need.board));
            return;
        }
        Save();
    });
}

std::optional<GamesService::GameSeed> ServerGamesService::TakeSeed(const std::string& mode, const std::string& board)
{
    GamesServerFile& kept = State();
    // Remembered even when no seed is in hand, so that the leaderboard next opens on the board of
    // the game being started.
    shownMode = mode;
    shownBoard = board;
    const std::string day = today();
    // The day is checked again here, because midnight may have passed since NextNeed last cleared
    // out old seeds.
    auto found = std::find_if(kept.seeds.begin(), kept.seeds.end(), [&](const GameSeed& seed) {
        return seed.mode == mode && seed.board == board && (board != "daily" || seed.day == day);
    });
    if (found == kept.seeds.end())
        return std::nullopt;
    GameSeed seed = std::move(*found);
    kept.seeds.erase(found);
    // One try at the day's game: it is not asked for again that day.
    if (board == "daily")
        kept.dailyTaken[mode] = day;
    // Written before the seed is handed out, so that a run that ends in the middle of the game
    // does not give the same seed again. Pump then asks for a replacement, except for the daily
    // board, just marked as taken.
    Save();
    Pump();
    return seed;
}

// --- posts ---

void ServerGamesService::PostGame(GameLog log)
{
    // Without a seed there is no game on the server to post to. The note gives the reason, a
    // resumed save or a start without the server, and nothing is queued.
    if (!log.seed) {
        SetNote(Term("notPostedNoSeed", "Your score of ") + std::to_string(log.score) +
                (log.resumed ? Term("notPostedResumed", " is not on the board: that game went on from a save, which the server cannot replay.")
                             : Term("notPostedNoSeed2", " is not on the board: that game began while the server could not be reached.")));
        return;
    }
    GamesServerFile& kept = State();
    // Must be read before the log is moved into the list below.
    shownMode = log.seed->mode;
    shownBoard = log.seed->board;
    kept.posts.push_back(std::move(log));
    if (kept.posts.size() > GamesServerFile::MostPosts) {
        Debug::Log(std::string(LogPrefix) + "more than " + std::to_string(GamesServerFile::MostPosts) +
                   " games wait to be posted; the oldest is dropped");
        kept.posts.erase(kept.posts.begin());
    }
    // Saved before it is sent, so a game finished offline still goes out in a later run.
    Save();
    Refresh();
    Pump();
}

void ServerGamesService::SendPost()
{
    // The game stays in the list while its request is under way; Posted removes it when an answer
    // settles it.
    const GameLog& post = State().posts.front();
    const std::string path = "/api/v1/games/" + std::to_string(post.seed->game);
    SendBackground({"POST", path, State().player->token, ServerJson::PostBody(post)},
                   [this](const HttpAnswer& answer) { Posted(answer); });
}

void ServerGamesService::Posted(const HttpAnswer& answer)
{
    // The game stays first in the list, and Pump sends it again after the pause.
    if (NoServer(answer) || answer.status == 429) {
        Refresh();
        return;
    }
    if (answer.status == 401) {
        ForgetPlayer();
        return;
    }
    GamesServerFile& kept = State();
    // Moved out before the erase, since seed below refers into it. From here on the game is done
    // with, refused or not: the same log is not sent twice after a final answer.
    const GameLog post = std::move(kept.posts.front());
    kept.posts.erase(kept.posts.begin());
    const GameSeed& seed = *post.seed;
    const std::string what = ModeTitle(seed.mode) + (seed.board == "daily" ? Term("dailyGame", " daily game") : Term("game", " game"));
    std::optional<Json> reply = Body(answer);
    if (const auto posted = Accepted(answer) && reply ? ServerJson::ReadPosted(*reply) : std::nullopt) {
        Debug::Log(std::string(LogPrefix) + "posted a " + BoardKey(seed.mode, seed.board) + " game: " +
                   std::to_string(posted->score) + " points, rank " + std::to_string(posted->rank));
        SetNote(what + Term("postedScore", " posted: ") + std::to_string(posted->score) + Term("postedRank", " points, rank ") +
                std::to_string(posted->rank) + ".");
    } else if (Accepted(answer) || answer.status == 409) {
        // Both cases count as posted, but there is no score or rank to tell, so the player gets no
        // note.
        Debug::Log(std::string(LogPrefix) + "posted a " + BoardKey(seed.mode, seed.board) + " game" +
                   (answer.status == 409 ? " (it was posted already)" : " (its answer was not understood)"));
    } else {
        const std::string code = RefusalCode(answer);
        Debug::Log(std::string(LogPrefix) + "the post of a " + BoardKey(seed.mode, seed.board) + " game was refused: " + code);
        SetNote(what + Term("postRefused", " was not posted: the server refused it (") + code + ").");
    }
    // The seed's own day is noted, not today's: a daily game posted after midnight counts for the
    // day it was drawn for and does not use up the new one.
    if (seed.board == "daily" && (Accepted(answer) || answer.status == 409))
        kept.dailyPlayed[seed.mode] = seed.day;
    Save();
    // The held board lacks this game. It is dropped, so the screen shows it as loading, and
    // fetched now only if it is on show; otherwise Show fetches it when it is opened.
    boards.erase(BoardKey(seed.mode, seed.board));
    if (Showing() && shownMode == seed.mode && shownBoard == seed.board)
        FetchBoard(seed.mode, seed.board);
    Refresh();
}

void ServerGamesService::SetNote(std::string text)
{
    note = std::move(text);
    Refresh();
}

// --- boards ---

void ServerGamesService::FetchBoard(const std::string& mode, const std::string& board)
{
    const std::string key = BoardKey(mode, board);
    // A board already on its way is not asked for twice, however often its tab is clicked. The key
    // is taken out when the answer comes, whatever it says.
    if (!fetching.insert(key).second)
        return;
    const GamesServerFile& kept = State();
    HttpRequest request{"GET", "/api/v1/boards/" + mode + "/" + board + "?top=" + std::to_string(TopRows), "", ""};
    // The player's surroundings can be asked for only with a token; before sign-in the request
    // covers the top rows alone.
    if (kept.player) {
        request.path += "&around=me";
        request.token = kept.player->token;
    }
    std::weak_ptr<bool> living = alive;
    client->Send(std::move(request), [this, living, mode, board, key](const HttpAnswer& answer) {
        if (living.expired())
            return;
        fetching.erase(key);
        const bool wasOffline = offline;
        // Sets the flag without going through Heard, so a failed board request does not lengthen
        // the pause of the background chain.
        offline = NoServer(answer);
        std::optional<Json> reply = Body(answer);
        // An older board is replaced only by one that could be read. After a failure it stays, and
        // Open shows it with the offline note.
        if (std::optional<ServerJson::Board> read = Accepted(answer) && reply ? ServerJson::ReadBoard(*reply, mode, board) : std::nullopt)
            boards[key] = std::move(*read);
        else if (!offline)
            Debug::Log(std::string(LogPrefix) + "the board " + key + " could not be read: " +
                       (Accepted(answer) ? std::string("the answer was not understood") : RefusalCode(answer)));
        // The server answers again: what waits for it goes now.
        if (wasOffline && !offline && !busy) {
            pause = 0;
            Pump();
        }
        Refresh();
    });
}

// --- the screen ---

bool ServerGamesService::Showing() const { return static_cast<bool>(overlay); }

void ServerGamesService::ShowLeaderboardUI() { Show(shownMode, shownBoard); }

void ServerGamesService::Show(const std::string& mode, const std::string& board)
{
    shownMode = mode;
    shownBoard = board;
    // Draws first with what is held, an older board or the loading text; the answer to the fetch
    // redraws it through Refresh.
    Open();
    FetchBoard(mode, board);
}

void ServerGamesService::Refresh()
{
    // Only a screen that is up is rebuilt, so an answer that comes after Close does not bring it
    // back.
    if (overlay)
        Open();
}

void ServerGamesService::Close()
{
    if (!overlay)
        return;
    // Called from the screen's own button, so it uses Destroy and not DestroyImmediate. The
    // reference is cleared at once, and Showing is false from then on.
    overlay->scene().Destroy(*overlay);
    overlay = Ref<GameObject>();
}

std::vector<ScoreTable::Row> ServerGamesService::Rows() const
{
    const ServerJson::Board* shown = BoardOf(shownMode, shownBoard);
    if (!shown)
        return {};
    // Signed out, -1 stands in for the id, so no row with an ordinary id is marked as the
    // player's.
    const int64_t me = IsSignedIn() ? state->player->id : -1;
    auto rowOf = [me](const ServerJson::Row& row) {
        return ScoreTable::Row{std::to_string(row.rank), row.name, std::to_string(row.score), row.player == me};
    };
    std::vector<ScoreTable::Row> rows;
    // When the player is among the first rows, these are listed whole and the surroundings are
    // left out, as they would repeat rows.
    const bool listed = std::any_of(shown->rows.begin(), shown->rows.end(), [me](const ServerJson::Row& row) { return row.player == me; });
    // Below the board's first rows, the player's own place and its neighbours, when it is further down.
    const size_t top = listed || shown->around.empty() ? shown->rows.size() : std::min<size_t>(shown->rows.size(), TopRowsAbove);
    for (size_t i = 0; i < top; ++i)
        rows.push_back(rowOf(shown->rows[i]));
    if (!listed && !shown->around.empty()) {
        rows.push_back({"", "...", "", false});
        auto mine = std::find_if(shown->around.begin(), shown->around.end(), [me](const ServerJson::Row& row) { return row.player == me; });
        // Both ends are held inside the list. Say Neighbours is 2 and the player is at index 3 of
        // 5: from is 1 and to is 5, so rows 1 to 4 are added, with just one neighbour below. If
        // the player is not in it, the last rows up to Neighbours are shown.
        const auto from = mine - std::min<std::ptrdiff_t>(mine - shown->around.begin(), Neighbours);
        const auto to = mine == shown->around.end() ? mine : mine + 1 + std::min<std::ptrdiff_t>(shown->around.end() - mine - 1, Neighbours);
        for (auto row = from; row != to; ++row)
            rows.push_back(rowOf(*row));
    }
    return rows;
}

void ServerGamesService::Open()
{
    // The old screen goes at once, so there are never two canvases of the same name over the game.
    if (overlay)
        overlay->scene().DestroyImmediate(*overlay);
    ScoreTable table;
    table.title = Term("leaderboard", "Leaderboard");
    table.subtitle = ModeTitle(shownMode) + ", " + (shownBoard == "daily" ? Term("boardToday", "today") : Term("boardAllTime", "all time"));
    if (IsSignedIn())
        table.subtitle += " - " + LocalPlayerName();
    for (const char* mode : Modes)
        table.tabs.push_back({std::string("Board") + (std::string(mode) == "domino" ? "Domino" : "Number"), ModeTitle(mode),
                              shownMode == mode, [this, mode] { Show(mode, shownBoard); }});
    table.tabs.push_back({"BoardAll", Term("tabAllTime", "All time"), shownBoard == "all", [this] { Show(shownMode, "all"); }});
    table.tabs.push_back({"BoardDaily", Term("tabToday", "Today"), shownBoard == "daily", [this] { Show(shownMode, "daily"); }});
    table.heads = {"#", Term("player", "Player"), Term("score", "Score")};
    table.rows = Rows();
    // Just enough for the longest list with a gap in it: the top rows, the "..." row, the
    // neighbours on both sides and the player. If TopRowsAbove were 5 and Neighbours 2, that is 5
    // + 1 + 4 + 1 = 11. A longer list ends in "and N more".
    table.mostRows = TopRowsAbove + 1 + 2 * Neighbours + 1;
    // A board never received and one received without rows both give no rows, so this tells them
    // apart: offline or loading for the first, "No scores yet" for the second.
    const bool known = BoardOf(shownMode, shownBoard) != nullptr;
    if (!known && offline) {
        table.empty = Term("boardOffline", "Offline");
        table.emptyHint = Term("boardOfflineHint", "The board shows when the server answers.");
    } else if (!known) {
        table.empty = Term("boardLoading", "Loading the board...");
    } else {
        table.empty = Term("noScoresYet", "No scores yet");
        table.emptyHint = Term("noScoresHint", "Finish a game to set the first one.");
    }
    if (offline && known)
        table.notes.push_back(Term("serverOffline", "Offline: this is the board as it last was."));
    if (const size_t waiting = PostsWaiting())
        table.notes.push_back(std::to_string(waiting) +
                              (waiting == 1 ? Term("postWaiting", " game waits to be posted.") : Term("postsWaiting", " games wait to be posted.")));
    if (!note.empty())
        table.notes.push_back(note);
    overlay = table.Show("GamesServiceOverlay", [this] { Close(); });
}

} // namespace engine
