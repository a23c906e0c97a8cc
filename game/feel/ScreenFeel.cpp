/*
 * Answers game events with pulses, sounds, a vibration and a new-best celebration, and keeps the
 * labels' type and the tool buttons' look up to date. Heard only records what happened; Update
 * acts on it once a frame, so several events of one kind in a frame give one effect. Start has to
 * run first, because it stores the layout sizes that later fitting depends on and begins the
 * listening.
 */
#include "game/feel/ScreenFeel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"
#include "engine/storage/Settings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/board/ListenToGame.h"
#include "game/feel/Confetti.h"
#include "game/feel/PanelDimmer.h"
#include "game/feel/Vibration.h"
#include "game/save/SavedKeys.h"
#include "game/save/StoredCoins.h"
#include "game/screens/UiBuilder.h"
#include "game/sound/SoundNames.h"

namespace game {

namespace {

constexpr engine::Vector3 unit{1, 1, 1};
// A digit of the HUD's type is about this wide, as a share of its size.
constexpr float digitWidth = 0.62f;
// Frames the game-over panel stands before its interstitial can have said it opened.
constexpr int adGraceFrames = 2;
const engine::Color gold = engine::Color::Hex(0xFFD75E);

void Pulse(engine::GameObject& object)
{
    // The callback runs after the first tween, when the object may already be gone, so it holds a
    // Ref and checks it. The pulse ends at scale 1, whatever scale the object had before.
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
    // A label 120 wide with 8 characters gives 120 / (0.62 * 8) = 24.2, cut to 24. layoutSize must
    // be at least 12, since std::clamp needs its low bound no higher than its high one.
    return std::clamp(static_cast<int>(fits), 12, layoutSize);
}

} // namespace

void ScreenFeel::Start()
{
    score.label = scoreLabel;
    coins.label = totalCoinsNumText;
    best.label = bestScoreLabel;
    for (Watched* watched : {&score, &coins, &best}) {
        if (!watched->label)
            continue;
        // The layout size is saved before the first fitting changes it. Later fittings start from
        // it, so a label that shrank for a long text grows back for a shorter one.
        watched->fontSize = watched->label->fontSize;
        watched->shown = watched->label->text;
        watched->label->fontSize = FittingSize(*watched->label, watched->fontSize);
    }
    tools[0].image = exchangeImage;
    tools[1].image = delImage;
    // Without a table the labels are still fitted, but no events arrive and the tool buttons keep
    // their look.
    if (!table)
        return;
    ListenToGame(*table, *this);
}

void ScreenFeel::Heard(const Event& event)
{
    switch (event.kind) {
    case EventKind::Merged:
        scored = scored || event.value != 0;
        break;
    case EventKind::CoinsChanged:
        // The total on the top bar changes with a video's coins and a tool's price; a finished game's coins
        // go on its panel.
        if (event.chain != Event::gameEnd && event.value != 0) {
            coinsChanged = true;
            // Changes within a frame are summed and the net sign picks the sound: +50 and -80
            // leave -30, which plays the spending sound.
            coinsDelta += event.value;
        }
        break;
    case EventKind::NewBest:
        newBest = true;
        break;
    case EventKind::GameOver:
        gameOverHeard = true;
        break;
    default:
        break;
    }
}

void ScreenFeel::Update()
{
    Fit(score);
    Fit(coins);
    Fit(best);
    // The exchange comes first in the test so that the flag is cleared even when there is no label
    // to pulse.
    if (std::exchange(scored, false) && score.label)
        Pulse(score.label->gameObject());
    if (std::exchange(coinsChanged, false) && coins.label) {
        Pulse(coins.label->gameObject());
        engine::Audio::Play(coinsDelta > 0 ? sound::coins : sound::spend);
    }
    coinsDelta = 0;
    NoticeTools();
    NoticeGameOver();
}

void ScreenFeel::Fit(Watched& watched)
{
    if (!watched.label || watched.label->text == watched.shown)
        return;
    watched.shown = watched.label->text;
    watched.label->fontSize = FittingSize(*watched.label, watched.fontSize);
}

void ScreenFeel::NoticeTools()
{
    if (!table)
        return;
    const int wallet = StoredCoins::Coins();
    for (int tool = 0; tool < 2; ++tool) {
        ToolLook& look = tools[tool];
        if (!look.image)
            continue;
        // The theme colours the buttons at the scene's start, before the first frame.
        if (!look.known) {
            // Taken only once, because the end of this loop overwrites the image's colour: reading
            // it again would darken an already dimmed button further each frame.
            look.color = look.image->color;
            look.known = true;
        }
        // The index is cast to ToolClass, so the order in which Start fills tools has to match
        // that enum. A price equal to the wallet still counts as affordable.
        const bool affordable = table->Game().GetWallet().Price(static_cast<ToolClass>(tool)) <= wallet;
        engine::Color shown = look.color;
        if (!affordable)
            shown = {shown.r * 0.55f, shown.g * 0.55f, shown.b * 0.55f, shown.a * 0.6f};
        look.image->color = shown;
    }
}

void ScreenFeel::NoticeGameOver()
{
    if (!gameOverHeard)
        return;
    if (!gameOverSeen) {
        gameOverSeen = true;
        engine::Audio::Play(sound::gameOver);
        Vibration::GameOver();
        // A new best has to be heard by this frame; one that arrives later starts no celebration.
        celebrationDue = newBest;
        return;
    }
    ++framesSinceGameOver;
    const bool adUp = engine::Services::Ads().IsShowingAd();
    // Counting starts on the frame after the sound, so the celebration comes two frames after it
    // at the earliest. While an ad is up it stays due, and it starts once the ad has closed.
    if (celebrationDue && framesSinceGameOver >= adGraceFrames && !adUp) {
        celebrationDue = false;
        Celebrate();
    }
}

void ScreenFeel::Celebrate()
{
    if (!gameoverPanel)
        return;
    engine::GameObject& panel = *gameoverPanel;
    auto& banner = ui::Label("NewBestBanner", panel, {0.5f, 1}, {0, 62}, {420, 50},
                             engine::Services::Texts().Get("newBest"), 32);
    banner.color = gold;
    banner.gameObject().transform().SetLocalScale({0.3f, 0.3f, 1});
    engine::Tween::ScaleTo(banner.gameObject(), unit, 0.35f, engine::Ease::OutBack);
    if (engine::Transform* canvas = panel.transform().parent()) {
        // The paper falls round the card, behind its scores.
        engine::GameObject& confetti = Confetti::Shower(canvas->gameObject());
        // A new shower lies over everything on the canvas, so the panel is put back in front of it
        // here.
        panel.scene().Restack({&confetti, &panel});
    }
    engine::Audio::Play(sound::bestScore);
}

// Add it before the panels it should serve: PanelDimmer counts only children of the canvas that
// come after the shade. The shade starts disabled, and the component's Update turns it on when a
// panel is up.
void AddPanelDimmer(engine::GameObject& canvas)
{
    engine::GameObject& shade = ui::Element("PanelDimmer", canvas, {0.5f, 0.5f}, {0, 0}, {720, 4000});
    auto& image = ui::Image(shade, Confetti::Plain());
    image.color = {0.05f, 0.06f, 0.09f, 0.55f};
    image.enabled = false;
    shade.AddComponent<PanelDimmer>();
}

ScreenFeel& AddScreenFeel() { return engine::Object::CreateGameObject("ScreenFeel").AddComponent<ScreenFeel>(); }

} // namespace game
