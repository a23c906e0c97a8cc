#include "game/feel/ScreenFeel.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"
#include "engine/storage/Settings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/feel/Confetti.h"
#include "game/feel/PanelDimmer.h"
#include "game/save/SavedKeys.h"
#include "game/screens/UiBuilder.h"
#include "game/screens/UIManager.h"
#include "game/services/IronAdManager.h"
#include "game/sound/SoundNames.h"
#include "game/tools/ToolManager.h"

namespace game {

namespace {

constexpr engine::Vector3 unit{1, 1, 1};
// A digit of the HUD's type is about this wide, as a share of its size.
constexpr float digitWidth = 0.62f;
// Frames the game-over panel stands before its interstitial can have said it opened.
constexpr int adGraceFrames = 2;
const engine::Color gold = engine::Color::Hex(0xFFD75E);

int StoredCoins() { return engine::Settings::GetInt(SavedKeys::CoinsNum, SavedKeys::initCoinsNum); }

void Pulse(engine::GameObject& object)
{
    engine::Ref<engine::GameObject> target = object;
    engine::Tween::ScaleTo(object, {1.25f, 1.25f, 1}, 0.1f, engine::Ease::OutQuad, [target] {
        if (target)
            engine::Tween::ScaleTo(*target, unit, 0.12f, engine::Ease::InOutQuad);
    });
}

// The type size at which TEXT stays within the label's width, never above its layout's size.
int FittingSize(const engine::UIText& label, int layoutSize)
{
    const auto* rect = label.gameObject().GetComponent<engine::RectTransform>();
    if (!rect || label.text.empty())
        return layoutSize;
    const float fits = rect->size.x / (digitWidth * static_cast<float>(label.text.size()));
    return std::clamp(static_cast<int>(fits), 12, layoutSize);
}

} // namespace

void ScreenFeel::Start()
{
    bestAtStart = engine::Settings::GetInt(SavedKeys::keyBestscore, 0);
    if (!UIManager::instance)
        return;
    score.label = UIManager::instance->scoreLabel;
    coins.label = UIManager::instance->totalCoinsNumText;
    best.label = UIManager::instance->bestScoreLabel;
    for (Watched* watched : {&score, &coins, &best}) {
        if (!watched->label)
            continue;
        watched->fontSize = watched->label->fontSize;
        watched->shown = watched->label->text;
        watched->label->fontSize = FittingSize(*watched->label, watched->fontSize);
    }
    if (ToolManager::instance) {
        tools[0].image = ToolManager::instance->exchangeImage;
        tools[1].image = ToolManager::instance->delImage;
    }
}

void ScreenFeel::Update()
{
    if (Changed(score))
        Pulse(score.label->gameObject());
    const int before = coins.shown.empty() ? 0 : std::atoi(coins.shown.c_str());
    if (Changed(coins)) {
        Pulse(coins.label->gameObject());
        engine::Audio::Play(std::atoi(coins.shown.c_str()) > before ? sound::coins : sound::spend);
    }
    Changed(best);
    NoticeTools();
    NoticeGameOver();
}

bool ScreenFeel::Changed(Watched& watched)
{
    if (!watched.label || watched.label->text == watched.shown)
        return false;
    watched.shown = watched.label->text;
    watched.label->fontSize = FittingSize(*watched.label, watched.fontSize);
    return true;
}

void ScreenFeel::NoticeTools()
{
    if (!ToolManager::instance)
        return;
    const int wallet = StoredCoins();
    for (int tool = 0; tool < 2; ++tool) {
        ToolLook& look = tools[tool];
        if (!look.image)
            continue;
        // The theme colours the buttons at the scene's start, before the first frame.
        if (!look.known) {
            look.color = look.image->color;
            look.known = true;
        }
        const bool affordable = ToolManager::instance->toolPrice[static_cast<size_t>(tool)] <= wallet;
        engine::Color shown = look.color;
        if (!affordable)
            shown = {shown.r * 0.55f, shown.g * 0.55f, shown.b * 0.55f, shown.a * 0.6f};
        look.image->color = shown;
    }
}

void ScreenFeel::NoticeGameOver()
{
    if (!UIManager::instance || !UIManager::instance->gameoverPanel)
        return;
    if (!UIManager::instance->gameoverPanel->activeSelf())
        return;
    if (!gameOverSeen) {
        gameOverSeen = true;
        engine::Audio::Play(sound::gameOver);
        const int stored = engine::Settings::GetInt(SavedKeys::keyBestscore, 0);
        celebrationDue = stored > bestAtStart && stored == UIManager::instance->score;
        return;
    }
    ++framesSinceGameOver;
    const bool adUp = IronAdManager::instance && IronAdManager::instance->interstitialShowing;
    if (celebrationDue && framesSinceGameOver >= adGraceFrames && !adUp) {
        celebrationDue = false;
        Celebrate();
    }
}

void ScreenFeel::Celebrate()
{
    engine::GameObject& panel = *UIManager::instance->gameoverPanel;
    auto& banner = ui::Label("NewBestBanner", panel, {0.5f, 1}, {0, 62}, {420, 50},
                             engine::Services::Texts().Get("newBest"), 32);
    banner.color = gold;
    banner.gameObject().transform().SetLocalScale({0.3f, 0.3f, 1});
    engine::Tween::ScaleTo(banner.gameObject(), unit, 0.35f, engine::Ease::OutBack);
    if (engine::Transform* canvas = panel.transform().parent()) {
        // The paper falls round the card, behind its scores.
        engine::GameObject& confetti = Confetti::Shower(canvas->gameObject());
        panel.scene().Restack({&confetti, &panel});
    }
    engine::Audio::Play(sound::bestScore);
}

void AddPanelDimmer(engine::GameObject& canvas)
{
    engine::GameObject& shade = ui::Element("PanelDimmer", canvas, {0.5f, 0.5f}, {0, 0}, {720, 4000});
    auto& image = ui::Image(shade, Confetti::Plain());
    image.color = {0.05f, 0.06f, 0.09f, 0.55f};
    image.enabled = false;
    shade.AddComponent<PanelDimmer>();
}

void AddScreenFeel() { engine::Object::CreateGameObject("ScreenFeel").AddComponent<ScreenFeel>(); }

} // namespace game
