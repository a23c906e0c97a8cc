/*
 * Plays the part of an ad provider with timers and an overlay. A load waits LoadSeconds on the
 * queue before its ad is ready; a show asks ShowRefusal, uses up the ready ad and calls Open,
 * which builds the overlay and starts Tick; Close takes it down. Listener events go through the
 * queue, so a request returns before its events arrive. Queued work can outlive the ad it was made
 * for, so loads and shows are numbered, and a callback with an old number does nothing.
 */
#include "engine/services/LocalAdNetwork.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/ServiceOverlay.h"
#include "engine/storage/Settings.h"
#include "engine/ui/FullScreenOverlay.h"
#include "engine/ui/UIText.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {
const AdNetwork::Placement RewardPlacement{"DefaultRewardedVideo", "coins", 50};

// Most of the screen: an ad stands in for the whole game while it shows.
constexpr Vector2 CardSize{600, 720};

bool FailSet() { return Settings::GetInt(LocalAdNetwork::FailSetting, 0) == 1; }

AdNetwork::Error FailError()
{
    return {LocalAdNetwork::FailSettingError, std::string("ads are set to fail (") + LocalAdNetwork::FailSetting + " = 1)"};
}

// Why an ad may not show now, or code 0 when it may: ads set to fail, another ad up, or nothing loaded.
AdNetwork::Error ShowRefusal(bool anotherShowing, bool loaded, const char* nothingLoaded)
{
    // Tested first, so with ads set to fail the caller gets FailSettingError even while another ad
    // is up or nothing is loaded.
    if (FailSet())
        return FailError();
    if (anotherShowing)
        return {LocalAdNetwork::AlreadyShowingError, "an ad is already showing"};
    if (!loaded)
        return {LocalAdNetwork::NothingLoadedError, nothingLoaded};
    return {};
}

template <class Handler, class... Args>
void Call(const Handler& handler, const Args&... args)
{
    if (handler)
        handler(args...);
}

std::string CountdownText(LocalAdNetwork::Overlay kind, double remaining)
{
    // Rounds up, so 2.3 s left reads 3 and the count does not reach 0 while the ad runs. The 1e-6
    // absorbs floating-point error: 3.0000001 s reads 3, not 4.
    const int seconds = static_cast<int>(std::ceil(remaining - 1e-6));
    const std::string lead = kind == LocalAdNetwork::Overlay::Rewarded ? ServiceOverlay::Term("adRewardIn", "Reward in ")
                                                                        : ServiceOverlay::Term("adClosesIn", "Closes in ");
    return lead + std::to_string(seconds) + ServiceOverlay::Term("adSeconds", " s");
}
} // namespace

LocalAdNetwork::~LocalAdNetwork()
{
    if (overlay && Runtime::HasCurrent()) {
        // The handler captures this and leads to Close; cleared first so that taking the canvas
        // down cannot call back into an object being destroyed.
        overlay->GetComponent<FullScreenOverlay>()->onGone = {};
        overlay->scene().DestroyImmediate(*overlay);
    }
}

void LocalAdNetwork::Init(const std::string& /*appKey*/)
{
    ++inits;
    Debug::Log("ad network initialised");
    LoadRewardedVideo();
}

void LocalAdNetwork::SetListener(Listener handlers) { listener = std::move(handlers); }

void LocalAdNetwork::Emit(std::function<void()> event) { queue.Post(std::move(event)); }

void LocalAdNetwork::LoadInterstitial()
{
    ++interstitialLoads;
    interstitial = LoadState::Loading;
    // A newer load replaces this one. First loads asked for at 0 s and 0.3 s get numbers 1 and 2:
    // at 0.5 s the first finds 2 and gives up, at 0.8 s the second reports. The fail setting is
    // read now, so a change during the wait does not affect this load.
    const int load = ++interstitialLoad;
    const bool fails = FailSet();
    queue.PostAt(Time::time() + LoadSeconds, [this, load, fails] {
        if (load != interstitialLoad)
            return;
        if (fails) {
            interstitial = LoadState::Empty;
            Call(listener.interstitialAdLoadFailed, FailError());
        } else {
            interstitial = LoadState::Ready;
            Call(listener.interstitialAdReady);
        }
    });
}

bool LocalAdNetwork::IsInterstitialReady() const { return interstitial == LoadState::Ready; }

void LocalAdNetwork::ShowInterstitial()
{
    const Error error =
        ShowRefusal(Showing() != Overlay::None, interstitial == LoadState::Ready, "no interstitial is loaded");
    if (error.code != 0) {
        Emit([this, error] { Call(listener.interstitialAdShowFailed, error); });
        return;
    }
    // One load pays for one show: the next needs a new LoadInterstitial, which Close does not
    // start for this kind.
    interstitial = LoadState::Empty;
    ++interstitialShows;
    Open(Overlay::Interstitial);
    Emit([this] {
        Call(listener.interstitialAdOpened);
        Call(listener.interstitialAdShowSucceeded);
    });
}

void LocalAdNetwork::LoadRewardedVideo()
{
    // Unlike an interstitial load, a repeated request is dropped while a video is ready or on its
    // way, so asking again does not restart the wait.
    if (rewardedAvailable || rewardedLoading)
        return;
    rewardedLoading = true;
    const int load = ++rewardedLoad;
    const bool fails = FailSet();
    queue.PostAt(Time::time() + LoadSeconds, [this, load, fails] {
        if (load != rewardedLoad)
            return;
        // Cleared before the failure check, so a failed fetch leaves the way open for another
        // request. That failure raises no event; availability just stays false.
        rewardedLoading = false;
        if (fails)
            return;
        rewardedAvailable = true;
        Call(listener.rewardedVideoAvailabilityChanged, true);
    });
}

bool LocalAdNetwork::IsRewardedVideoAvailable() const { return rewardedAvailable; }

void LocalAdNetwork::ShowRewardedVideo()
{
    const Error error = ShowRefusal(Showing() != Overlay::None, rewardedAvailable, "no rewarded video is available");
    if (error.code != 0) {
        if (error.code != AlreadyShowingError)
            ShowNoVideoCard();
        Emit([this, error] { Call(listener.rewardedVideoAdShowFailed, error); });
        return;
    }
    rewardedAvailable = false;
    ++rewardShows;
    Open(Overlay::Rewarded);
    Emit([this] {
        Call(listener.rewardedVideoAvailabilityChanged, false);
        Call(listener.rewardedVideoAdOpened);
        Call(listener.rewardedVideoAdStarted);
    });
}

void LocalAdNetwork::ShowNoVideoCard()
{
    if (noVideoCard)
        noVideoCard->scene().DestroyImmediate(*noVideoCard);
    noVideoCard = ServiceOverlay::ShowToast("AdNoVideo", ServiceOverlay::Term("adNoVideo", "No video right now"),
                                            NoVideoSeconds);
}

std::string LocalAdNetwork::NoVideoText() const
{
    if (!noVideoCard)
        return {};
    auto* text = noVideoCard->GetComponentInChildren<UIText>();
    return text ? text->text : std::string();
}

void LocalAdNetwork::ValidateIntegration() { Debug::Log("local ad network: integration ok"); }

bool LocalAdNetwork::IsShowingAd() const { return Showing() != Overlay::None; }

LocalAdNetwork::Overlay LocalAdNetwork::Showing() const { return overlay ? showing : Overlay::None; }

std::string LocalAdNetwork::OverlayName(Overlay kind)
{
    switch (kind) {
    case Overlay::Interstitial:
        return "interstitial";
    case Overlay::Rewarded:
        return "rewarded";
    case Overlay::None:
        break;
    }
    return "none";
}

void LocalAdNetwork::Open(Overlay kind)
{
    // Both shows refuse while an ad is up, so an overlay found here is one that Close has ended
    // but that is not gone yet. Its number is out of date, so its onGone closes nothing.
    if (overlay)
        overlay->scene().DestroyImmediate(*overlay);
    showing = kind;
    watched = false;
    const double seconds = kind == Overlay::Rewarded ? RewardedSeconds : InterstitialSeconds;
    showEnds = Time::time() + seconds;
    // Close raises show too, so the ad's button, back key and onGone handlers work until its first
    // close and do nothing after it.
    const int current = ++show;

    // The back key closes the ad as its close button would, and a scene load takes it down the same way.
    auto closeThisAd = [this, current] {
        if (current == show)
            Close();
    };
    GameObject& canvas = ServiceOverlay::CreateCanvas("AdOverlay", ServiceOverlay::OnSceneLoad::Go, closeThisAd);
    canvas.GetComponent<FullScreenOverlay>()->onGone = closeThisAd;
    GameObject& card = ServiceOverlay::AddCard(canvas, "AdCard", {0, 0}, CardSize);
    // The button has no label and the size of the card. Its event is queued without a second check
    // of the number, so a click still counts if the ad closes before delivery.
    if (kind == Overlay::Interstitial)
        ServiceOverlay::AddButton(card, "ClickAd", "", {0, 0}, CardSize, [this, current] {
            if (current == show)
                Emit([this] { Call(listener.interstitialAdClicked); });
        });
    ServiceOverlay::AddText(card, "AdTitle", ServiceOverlay::Term("adTitle", "Ad"), {0, 220}, {480, 90}, 72);
    const std::string kindText = kind == Overlay::Rewarded ? ServiceOverlay::Term("adRewarded", "Rewarded video")
                                                           : ServiceOverlay::Term("adInterstitial", "Interstitial");
    ServiceOverlay::AddText(card, "AdKind", kindText, {0, 120}, {480, 50}, 32);
    countdown = ServiceOverlay::AddText(card, "AdCountdown", CountdownText(kind, seconds), {0, 0}, {480, 60}, 40);
    ServiceOverlay::AddButton(card, "CloseAd", ServiceOverlay::Term("close", "Close"), {0, -230}, {260, 90}, closeThisAd);
    overlay = canvas;
    queue.PostEveryFrame([this, current] { return Tick(current); });
}

bool LocalAdNetwork::Tick(int current)
{
    if (current != show || Showing() == Overlay::None)
        return false;
    const double remaining = showEnds - Time::time();
    // A rewarded video opened at 10 s has showEnds 15: at 12.4 s the text says 3, and from 15 s on
    // the code below marks it watched.
    if (remaining > 1e-6) {
        if (countdown)
            countdown->text = CountdownText(showing, remaining);
        return true;
    }
    // The one place that sets watched, and so the one that earns a reward: closing after 4.9 s
    // pays nothing. The ad stays up until Close.
    watched = true;
    if (countdown)
        countdown->text = showing == Overlay::Rewarded ? ServiceOverlay::Term("adRewardEarned", "Reward earned")
                                                       : ServiceOverlay::Term("adFinished", "Ad finished");
    if (showing == Overlay::Rewarded)
        Call(listener.rewardedVideoAdEnded);
    return false;
}

void LocalAdNetwork::Close()
{
    const Overlay closed = Showing();
    if (closed == Overlay::None)
        return;
    // Marked closed and renumbered before the overlay goes, since its removal may run onGone,
    // which would otherwise close the ad a second time.
    showing = Overlay::None;
    ++show;
    overlay->scene().Destroy(*overlay);
    if (closed == Overlay::Interstitial) {
        Emit([this] { Call(listener.interstitialAdClosed); });
        return;
    }
    // Queued ahead of the closed event, so the listener can pay out first. rewardsGranted rises on
    // delivery, not here.
    if (watched)
        Emit([this] {
            ++rewardsGranted;
            Call(listener.rewardedVideoAdRewarded, RewardPlacement);
        });
    Emit([this] { Call(listener.rewardedVideoAdClosed); });
    LoadRewardedVideo();
}

} // namespace engine
