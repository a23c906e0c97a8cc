#include "game/scenes/SettingsPanelLayout.h"

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"
#include "game/art/Art.h"
#include "game/feel/Vibration.h"
#include "game/screens/UiBuilder.h"
#include "game/screens/SettingsPanel.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr Vector2 bottom{0.5f, 0};
// As large as the pause panel it opens over, so that nothing of that panel shows round it.
constexpr Vector2 cardSize{ui::PanelWidth, 360};

std::string Text(const std::string& term) { return engine::Services::Texts().Get(term); }

// The callback keeps a Ref and tests it at every press, so a press after the panel is gone does
// nothing.
std::function<void()> Call(const engine::Ref<SettingsPanel>& panel, void (SettingsPanel::*operation)())
{
    return [panel, operation] {
        if (panel)
            (panel.Get()->*operation)();
    };
}

engine::UIText& InkLabel(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position, Vector2 size,
                         const std::string& text, int fontSize)
{
    engine::UIText& label = ui::Label(name, parent, anchor, position, size, text, fontSize);
    label.color = ui::PanelInk;
    return label;
}

// One switch: its button with the icon, and under it the caption that says whether it is on.
void Switch(GameObject& card, const std::string& name, float x, ButtonIcon icon, const engine::Ref<SettingsPanel>& ref,
            void (SettingsPanel::*toggle)(), engine::Ref<engine::UIImage>& image, engine::Ref<engine::UIText>& text)
{
    GameObject& button =
        ui::Button(name, card, bottom, {x, ui::BottomRow(96)}, {110, 96}, Art::Button(icon), Call(ref, toggle));
    image = button.GetComponent<engine::UIImage>();
    text = InkLabel("Caption", button, bottom, {0, -ui::CaptionDrop}, {170, ui::CaptionHeight}, "", 22);
}

} // namespace

GameObject& BuildSettingsPanel(GameObject& canvas, SettingsPanel& panel)
{
    engine::Ref<SettingsPanel> ref = panel;
    GameObject& card = ui::PanelCard("settingsPanel", canvas, cardSize, Text("settings"));
    // It opens with a plain show, which keeps the scale: it is made at the size the other panels open to.
    card.transform().SetLocalScale({ui::PanelScale, ui::PanelScale, ui::PanelScale});
    ui::Button("Close:settingsPanel", card, ui::CornerAnchor(true), ui::CornerPosition(true),
               {ui::CornerButtonSize, ui::CornerButtonSize}, Art::Button(ButtonIcon::Close),
               Call(ref, &SettingsPanel::CloseSettings));
    panel.soundOnText = Text("soundOn");
    panel.soundOffText = Text("soundOff");
    panel.musicOnText = Text("musicOn");
    panel.musicOffText = Text("musicOff");
    // Vibration is offered only where the phone can vibrate; the switches then stand closer.
    const bool vibration = Vibration::Offered();
    const float spacing = vibration ? 128 : 190;
    const float first = vibration ? -spacing : -spacing / 2;
    Switch(card, "ToggleSound", first, ButtonIcon::Sound, ref, &SettingsPanel::ToggleSound, panel.soundImage,
           panel.soundText);
    Switch(card, "ToggleMusic", first + spacing, ButtonIcon::Music, ref, &SettingsPanel::ToggleMusic, panel.musicImage,
           panel.musicText);
    if (vibration) {
        panel.vibrationOnText = Text("vibrationOn");
        panel.vibrationOffText = Text("vibrationOff");
        Switch(card, "ToggleVibration", first + 2 * spacing, ButtonIcon::Vibration, ref, &SettingsPanel::ToggleVibration,
               panel.vibrationImage, panel.vibrationText);
    }
    panel.settingsPanel = card;
    return card;
}

// Needs only the panel controller, not the card, so the button may be made before
// BuildSettingsPanel runs.
GameObject& SettingsButton(GameObject& parent, Vector2 anchor, Vector2 position, float size, SettingsPanel& panel)
{
    return ui::Button("ShowSettings", parent, anchor, position, {size, size}, Art::Button(ButtonIcon::Settings),
                      Call(engine::Ref<SettingsPanel>(panel), &SettingsPanel::ShowSettings));
}

} // namespace game
