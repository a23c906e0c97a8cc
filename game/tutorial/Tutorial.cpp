/*
 * Decides one frame after Start, from a stored flag, whether to hide the hints or to show them and
 * run them as a timed task. The caption and the gesture advance together from one index, and Close
 * deactivates both objects at the end.
 */
#include "game/tutorial/Tutorial.h"

#include "engine/core/GameObject.h"
#include "engine/storage/Settings.h"
#include "game/save/SavedKeys.h"

namespace game {

engine::Ref<Tutorial> Tutorial::instance;

namespace {
constexpr double firstHintDelay = 1;
constexpr double hintTime = 2;
// The last hint stays twice as long as the others.
constexpr double lastHintExtra = 2;
} // namespace

void Tutorial::Awake() { instance = this; }

void Tutorial::Start() { StartTask(StartUp()); }

engine::TimedTask Tutorial::StartUp()
{
    co_await engine::NextFrame();
    if (engine::Settings::GetInt(SavedKeys::tutrial, 0) != 0) {
        Close();
        co_return;
    }
    Show();
    StartTask(PlayAnimation());
    // Marked at once: leaving the game halfway through the hints does not bring them back.
    engine::Settings::SetInt(SavedKeys::tutrial, 1);
}

engine::TimedTask Tutorial::PlayAnimation()
{
    co_await engine::WaitSeconds(firstHintDelay);
    // The index picks both the caption and the gesture, so the order of strs must match the values
    // of dirParameter. Four hints take 1 + 4 * 2 + 2 = 11 seconds in all.
    for (int n = 0; n < static_cast<int>(strs.size()); ++n) {
        SetDir(n);
        if (hintText)
            hintText->text = strs[static_cast<size_t>(n)];
        co_await engine::WaitSeconds(hintTime);
    }
    co_await engine::WaitSeconds(lastHintExtra);
    // The gesture is reset while the object is still active, before Close deactivates it.
    SetDir(noGesture);
    Close();
}

void Tutorial::Show()
{
    if (hintText)
        hintText->gameObject().SetActive(true);
    gameObject().SetActive(true);
}

void Tutorial::Close()
{
    if (hintText)
        hintText->gameObject().SetActive(false);
    gameObject().SetActive(false);
}

bool Tutorial::IsShown() const { return gameObject().activeInHierarchy(); }

int Tutorial::Dir() const { return animator ? animator->GetInteger(dirParameter) : noGesture; }

void Tutorial::SetDir(int dir)
{
    if (animator)
        animator->SetInteger(dirParameter, dir);
}

} // namespace game
