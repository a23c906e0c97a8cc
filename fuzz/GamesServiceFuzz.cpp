// The local games service's file (leaderboards and achievements) as the game finds it on disk:
// whatever the bytes, the service reads its entries or moves the file aside whole and starts empty,
// reading never writes, every entry it keeps has a usable id, and what it holds survives a new
// best score, a write and a fresh read unchanged.

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/services/LocalGamesService.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Files.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/Require.h"

namespace {

using Service = engine::LocalGamesService;

constexpr const char* NewBoard = "fuzz:new-best";
constexpr int64_t NewScore = 42;

// The leaderboard once NEW_SCORE has been reported to NEW_BOARD, ordered as the service orders it.
std::vector<Service::Score> WithNewBest(const std::vector<Service::Score>& board)
{
    std::map<std::string, int64_t> best;
    for (const Service::Score& entry : board)
        best[entry.id] = entry.score;
    const auto [entry, added] = best.emplace(NewBoard, NewScore);
    if (!added)
        entry->second = std::max(entry->second, NewScore);
    std::vector<Service::Score> expected;
    for (const auto& [id, score] : best)
        expected.push_back({id, score});
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
    return expected;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Runtime runtime;
    fuzz::FuzzScratch::UseAsDataDirectory();
    fuzz::FuzzScratch::Clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file = engine::DataDirectory::File(Service::FileName);
    const std::filesystem::path aside = engine::DataDirectory::File(std::string(Service::FileName) + ".bad-1");
    fuzz::Require(engine::Files::WriteAtomic(file, text));

    std::vector<Service::Score> board;
    std::vector<Service::Achievement> achievements;
    {
        Service games;
        board = games.Leaderboard();
        achievements = games.Achievements();
        if (engine::Files::Exists(aside)) {
            fuzz::Require(board.empty() && achievements.empty());
            fuzz::Require(!engine::Files::Exists(file));
            fuzz::Require(engine::Files::ReadText(aside) == text);
        } else {
            fuzz::Require(engine::Files::ReadText(file) == text);
        }
        for (const Service::Score& entry : board)
            fuzz::Require(!entry.id.empty() && entry.id.size() <= Service::MaxIdLength);
        for (const Service::Achievement& entry : achievements) {
            fuzz::Require(!entry.id.empty() && entry.id.size() <= Service::MaxIdLength);
            fuzz::Require(entry.percent >= 0 && entry.percent <= 100);
        }

        games.SignIn(nullptr);
        runtime.RunFrame();
        fuzz::Require(games.IsSignedIn());
        bool reported = false;
        games.ReportScore(NewScore, NewBoard, [&reported](bool success) { reported = success; });
        runtime.RunFrame();
        fuzz::Require(reported);
        board = WithNewBest(board);
        fuzz::Require(games.Leaderboard() == board);
    }
    Service again;
    fuzz::Require(again.Leaderboard() == board);
    fuzz::Require(again.Achievements() == achievements);
    return 0;
}
