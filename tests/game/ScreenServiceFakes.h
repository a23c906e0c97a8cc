#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/AdNetwork.h"
#include "engine/services/GamesService.h"
#include "engine/services/ShareSheet.h"

namespace game::tests {

// An ad network that only counts what the game screen asks of it: no overlay, no events.
class CountingAds : public engine::AdNetwork {
public:
    int interstitialLoads = 0;
    int interstitialShows = 0;
    int rewardShows = 0;

    void Init(const std::string&) override {}
    void SetListener(Listener) override {}
    void LoadInterstitial() override { ++interstitialLoads; }
    bool IsInterstitialReady() const override { return true; }
    void ShowInterstitial() override { ++interstitialShows; }
    void LoadRewardedVideo() override {}
    bool IsRewardedVideoAvailable() const override { return true; }
    void ShowRewardedVideo() override { ++rewardShows; }
    bool IsShowingAd() const override { return false; }
    void ValidateIntegration() override {}
};

// A games service that keeps every score report and counts the leaderboard screens asked for.
class RecordingGames : public engine::GamesService {
public:
    std::vector<std::pair<int64_t, std::string>> reports;
    int leaderboardScreens = 0;

    void Activate() override {}
    void SignIn(SignInCompletion) override {}
    bool IsSignedIn() const override { return true; }
    std::string LocalPlayerName() const override { return "Tester"; }
    std::string LocalPlayerId() const override { return "tester"; }
    bool LocalPlayerUnderage() const override { return false; }
    void ReportScore(int64_t score, const std::string& leaderboardId, Completion) override
    {
        reports.emplace_back(score, leaderboardId);
    }
    void ReportProgress(const std::string&, double, Completion) override {}
    void ShowLeaderboardUI() override { ++leaderboardScreens; }
    void ShowAchievementsUI() override {}
};

// A share sheet that keeps what it was handed.
class RecordingShare : public engine::ShareSheet {
public:
    std::vector<Payload> shares;

    void Share(const std::string& text, const std::string& filePath, const std::string& subject,
               const std::string& mimeType) override
    {
        shares.push_back({text, filePath, subject, mimeType});
    }
};

} // namespace game::tests
