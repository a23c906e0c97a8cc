/*
 * Keeps the best score and the highest percent per id in two ordered tables, mirrored in one XML
 * file, for a single player on this device. Accepted reports and the queries call EnsureLoaded
 * first, which reads the file once per data directory; a report then goes through KeepBest, and a
 * change makes Save write the whole file. Reports need a completed SignIn, while queries and
 * screens do not. Outcomes go back through the queue, after the call that asked has returned.
 */
#include "engine/services/LocalGamesService.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/ServiceOverlay.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "engine/storage/XmlDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr const char* RootName = "gamesService";
// A leaderboard file holds a few short entries; anything near this size is not one of ours.
constexpr size_t MaxFileSize = 1024 * 1024;

// Empty while there is no data directory: everything then lives in memory only.
fs::path FilePath()
{
    if (DataDirectory::Get().empty())
        return {};
    return DataDirectory::File(LocalGamesService::FileName);
}

template <class T>
bool ParseNumber(const std::string& text, T& value)
{
    // from_chars stops at the first character it cannot use, so the end check refuses "12x"; "
    // 12", "+12" and a number too large for T fail too.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Keeps VALUE under ID unless the table holds as much or more there; says whether the table changed.
template <class T>
bool KeepBest(std::map<std::string, T>& table, const std::string& id, T value)
{
    // emplace leaves an existing entry alone. With 300 stored, 250 and 300 change nothing and 400
    // replaces it; a first value counts as a change even if it is 0 or negative.
    auto [entry, added] = table.emplace(id, value);
    if (!added && value <= entry->second)
        return false;
    entry->second = value;
    return true;
}

// The same limits as in Parse: an id let through here that Parse refuses would make the whole file
// count as damaged at the next load.
bool IsUsableId(const std::string& id) { return !id.empty() && id.size() <= LocalGamesService::MaxIdLength; }

std::string FormatPercent(double percent)
{
    char buffer[32];
    // Writes the shortest text that reads back as the same double, such as 33.5, with a point in
    // any locale, so a percent survives save and load unchanged.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, percent);
    return error == std::errc() ? std::string(buffer, end) : "0";
}

// Reads the file's entries, or says why the file is not one of ours.
std::optional<std::string> Parse(const XmlDocument& document, std::map<std::string, int64_t>& scores,
                                 std::map<std::string, double>& progress)
{
    const XmlNode root = document.Root();
    if (!root || root.Name() != RootName)
        return std::string("its root element is not <") + RootName + ">";
    // One bad entry refuses the whole file. The tables may already hold the entries read before
    // it, so the caller must clear them.
    for (const XmlNode& entry : root.Children()) {
        const std::string id = entry.Attribute("id");
        if (id.empty())
            return "a <" + entry.Name() + "> has no id";
        if (id.size() > LocalGamesService::MaxIdLength)
            return "a <" + entry.Name() + "> has an id longer than " + std::to_string(LocalGamesService::MaxIdLength) +
                   " characters";
        if (entry.Name() == "leaderboard") {
            int64_t best = 0;
            if (!ParseNumber(entry.Attribute("best"), best))
                return "leaderboard " + id + " has no whole-number best";
            if (!scores.emplace(id, best).second)
                return "leaderboard " + id + " appears twice";
        } else if (entry.Name() == "achievement") {
            double percent = 0;
            // from_chars accepts "nan", and comparisons with NaN are false, so the negated range
            // test refuses it along with -1 or 101.
            if (!ParseNumber(entry.Attribute("percent"), percent) || !(percent >= 0 && percent <= 100))
                return "achievement " + id + " has no percent from 0 to 100";
            if (!progress.emplace(id, percent).second)
                return "achievement " + id + " appears twice";
        } else {
            return "it holds an unknown <" + entry.Name() + ">";
        }
    }
    return std::nullopt;
}
} // namespace

LocalGamesService::~LocalGamesService()
{
    if (overlay && Runtime::HasCurrent())
        overlay->scene().DestroyImmediate(*overlay);
}

void LocalGamesService::Activate() {}

void LocalGamesService::EnsureLoaded() const
{
    const fs::path path = FilePath();
    // Loads once per path: a changed data directory drops the tables and reads its own file.
    // loadedFrom is set before the reading, so a missing or damaged file is not tried again on
    // each call.
    if (loadedFrom == path)
        return;
    loadedFrom = path;
    scores.clear();
    progress.clear();
    writable = true;
    // No file yet is the normal first start: the tables are empty, and writable stays true so that
    // the first new best creates it.
    if (path.empty() || !Files::Exists(path))
        return;
    XmlDocument document;
    std::string error;
    std::optional<std::string> damage;
    if (!document.LoadFile(path, MaxFileSize, error))
        damage = error;
    else
        damage = Parse(document, scores, progress);
    if (!damage)
        return;
    scores.clear();
    progress.clear();
    if (const std::optional<fs::path> aside = Files::MoveAside(path)) {
        Debug::Log(std::string(FileName) + " is damaged (" + *damage + "); moved aside to " +
                   aside->filename().string() + ", starting with no scores");
    } else {
        // Writing over it would lose it: keep the scores of this run in memory only.
        writable = false;
        Debug::Log(std::string(FileName) + " is damaged (" + *damage +
                   ") and could not be moved aside; scores of this run will not be stored");
    }
}

// EnsureLoaded must have run before, as it sets loadedFrom.
bool LocalGamesService::Save() const
{
    const fs::path& path = *loadedFrom;
    // Memory-only play counts as stored, so reports succeed without a data directory.
    if (path.empty())
        return true;
    // The new best is in the table all the same; false tells the reporter that it was not stored.
    if (!writable)
        return false;
    XmlDocument document;
    XmlNode root = document.DocumentNode().AppendChild(RootName);
    for (const auto& [id, best] : scores) {
        XmlNode entry = root.AppendChild("leaderboard");
        entry.SetAttribute("id", id);
        entry.SetAttribute("best", std::to_string(best));
    }
    for (const auto& [id, percent] : progress) {
        XmlNode entry = root.AppendChild("achievement");
        entry.SetAttribute("id", id);
        entry.SetAttribute("percent", FormatPercent(percent));
    }
    if (document.SaveFile(path, MaxFileSize))
        return true;
    Debug::Log(std::string(FileName) + " could not be written to " + path.string());
    return false;
}

void LocalGamesService::Finish(const Completion& completion, bool success)
{
    // The completion is copied, as the caller's own may be gone by the time the queue runs this.
    queue.Post([completion, success] {
        if (completion)
            completion(success);
    });
}

void LocalGamesService::SignIn(SignInCompletion completion)
{
    // Read at the request, while signedIn changes when the queue runs: a score reported right
    // after this call does not count as signed in yet.
    const bool fails = Settings::GetInt(FailSetting, 0) == 1;
    queue.Post([this, fails, completion = std::move(completion)] {
        // Set before the completion runs, so that it can report scores at once. A failed sign-in
        // also signs out a player who was signed in.
        signedIn = !fails;
        const std::string message = fails ? std::string("sign-in failed (") + FailSetting + " = 1)"
                                           : std::string("signed in as ") + PlayerName;
        if (completion)
            completion(!fails, message);
    });
}

void LocalGamesService::ReportScore(int64_t score, const std::string& leaderboardId, Completion completion)
{
    if (!signedIn || !IsUsableId(leaderboardId)) {
        Finish(completion, false);
        return;
    }
    EnsureLoaded();
    // Save is skipped when the table did not change. With a best of 300, a report of 250 succeeds
    // without touching the file; 400 is written, and the completion gets Save's result.
    Finish(completion, !KeepBest(scores, leaderboardId, score) || Save());
}

void LocalGamesService::ReportProgress(const std::string& achievementId, double percent, Completion completion)
{
    if (!signedIn || !IsUsableId(achievementId) || !(percent >= 0 && percent <= 100)) {
        Finish(completion, false);
        return;
    }
    EnsureLoaded();
    Finish(completion, !KeepBest(progress, achievementId, percent) || Save());
}

std::vector<LocalGamesService::Score> LocalGamesService::Leaderboard() const
{
    EnsureLoaded();
    std::vector<Score> board;
    for (const auto& [id, best] : scores)
        board.push_back({id, best});
    // The map yields ids in order and the sort is stable, so equal scores stay in id order: a 50,
    // b 90, c 50 come out as b, a, c.
    std::stable_sort(board.begin(), board.end(), [](const Score& a, const Score& b) { return a.score > b.score; });
    return board;
}

std::optional<int64_t> LocalGamesService::BestScore(const std::string& id) const
{
    EnsureLoaded();
    auto found = scores.find(id);
    return found == scores.end() ? std::nullopt : std::optional<int64_t>(found->second);
}

std::vector<LocalGamesService::Achievement> LocalGamesService::Achievements() const
{
    EnsureLoaded();
    std::vector<Achievement> list;
    for (const auto& [id, percent] : progress)
        list.push_back({id, percent});
    return list;
}

LocalGamesService::View LocalGamesService::Showing() const { return overlay ? showing : View::None; }

void LocalGamesService::ShowLeaderboardUI()
{
    ScoreTable table;
    table.title = ServiceOverlay::Term("leaderboard", "Leaderboard");
    table.subtitle = signedIn ? ServiceOverlay::Term("bestOnThisDevice", "Best scores on this device")
                              : ServiceOverlay::Term("notSignedIn", "Not signed in");
    table.heads = {"#", ServiceOverlay::Term("player", "Player"), ServiceOverlay::Term("score", "Score")};
    // The player is the only one on a board of this device: first on each.
    for (const Score& entry : Leaderboard())
        table.rows.push_back({"1", PlayerName, std::to_string(entry.score), true});
    table.empty = ServiceOverlay::Term("noScoresYet", "No scores yet");
    table.emptyHint = ServiceOverlay::Term("noScoresHint", "Finish a game to set the first one.");
    Open(View::Leaderboards, table);
}

void LocalGamesService::ShowAchievementsUI()
{
    ScoreTable table;
    table.title = ServiceOverlay::Term("achievements", "Achievements");
    table.subtitle = signedIn ? std::string(PlayerName) : ServiceOverlay::Term("notSignedIn", "Not signed in");
    // Rounds to a tenth for display only: 33.333 becomes 333.33, then 333, then 33.3. The table
    // keeps the full value.
    for (const Achievement& entry : Achievements())
        table.rows.push_back({"", entry.id, FormatPercent(std::round(entry.percent * 10) / 10) + " %", false});
    table.empty = ServiceOverlay::Term("noAchievementsYet", "No achievements yet");
    Open(View::Achievements, table);
}

void LocalGamesService::Open(View view, const ScoreTable& table)
{
    if (overlay)
        overlay->scene().DestroyImmediate(*overlay);
    showing = view;
    overlay = table.Show("GamesServiceOverlay", [this] { Close(); });
}

void LocalGamesService::Close()
{
    if (!overlay)
        return;
    // Showing tests the overlay together with this value, so None makes the screen count as closed
    // right away, even if the overlay takes longer to go.
    showing = View::None;
    overlay->scene().Destroy(*overlay);
}

} // namespace engine
