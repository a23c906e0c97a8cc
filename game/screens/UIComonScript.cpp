#include "game/screens/UIComonScript.h"

#include "engine/audio/Audio.h"
#include "engine/tween/Tween.h"
#include "game/sound/SoundNames.h"
#include "game/screens/UIManager.h"

namespace game {

namespace {
constexpr float openScale = 1.4f;
constexpr float scaleSeconds = 0.3f;

// One flag for all panels: opening any sets it, closing any clears it.
void SetUiState(bool open)
{
    if (UIManager::instance)
        UIManager::instance->uiState = open;
}

void OpenScaled(engine::GameObject& t, engine::Ease ease)
{
    SetUiState(true);
    engine::Audio::Play(sound::panel);
    t.transform().SetLocalScale({0, 0, 0});
    t.SetActive(true);
    engine::Tween::ScaleTo(t, {openScale, openScale, openScale}, scaleSeconds, ease);
}
} // namespace

void UIComonScript::ShowPanel(engine::GameObject& t)
{
    SetUiState(true);
    engine::Audio::Play(sound::panel);
    t.SetActive(true);
}

void UIComonScript::ClosePanel(engine::GameObject& t)
{
    SetUiState(false);
    t.SetActive(false);
}

void UIComonScript::ShowPanelScale(engine::GameObject& t) { OpenScaled(t, engine::Ease::Default); }

void UIComonScript::ShowPanelScaleBack(engine::GameObject& t) { OpenScaled(t, engine::Ease::OutBack); }

void UIComonScript::ClosePanelScale(engine::GameObject& t)
{
    SetUiState(false);
    // The shrink keeps running on the hidden panel, so it ends at scale zero.
    engine::Tween::ScaleTo(t, {0, 0, 0}, scaleSeconds);
    t.SetActive(false);
}

} // namespace game
