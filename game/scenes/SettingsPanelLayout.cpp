/*
 * Builds the settings card and the button that opens it, both driven by one SettingsPanel. The
 * builder stores the card, the switch images, the captions and the on/off texts in that panel's
 * fields, while presses go back to it through guarded callbacks. The captions start empty, because
 * the layout only supplies the words for both states.
 */
#include "game/scenes/SettingsPanelLayout.h"

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"
#include "game/art/Art.h"
#include "game/screens/UiBuilder.h"
#include "game/screens/SettingsPanel.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr Vector2 middle{0.5f, 0.5f};
constexpr Vector2 top{0.5f, 1};
constexpr Vector2 topRight{1, 1};
constexpr Vector2 bottom{0.5f, 0};
constexpr Vector2 cardSize{440, 340};
// The scale the other panels open to.
constexpr float openScale = 1.4f;
const engine::Color ink = engine::Color::Hex(0x2A3342);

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
    label.color = ink;
    return label;
}

// One switch: its button with the icon, and under it the caption that says whether it is on.
void Switch(GameObject& card, const std::string& name, float x, ButtonIcon icon, const engine::Ref<SettingsPanel>& ref,
            void (SettingsPanel::*toggle)(), engine::Ref<engine::UIImage>& image, engine::Ref<engine::UIText>& text)
{
    GameObject& button = ui::Button(name, card, middle, {x, 0}, {110, 96}, Art::Button(icon), Call(ref, toggle));
    image = button.GetComponent<engine::UIImage>();
    text = InkLabel("Caption", button, bottom, {0, -22}, {170, 30}, "", 24);
}

} // namespace

// Later canvas elements lie on top, so call this after building the panel that the settings card
// must cover.
GameObject& BuildSettingsPanel(GameObject& canvas, SettingsPanel& panel)
{
    engine::Ref<SettingsPanel> ref = panel;
    GameObject& card = ui::Element("settingsPanel", canvas, middle, {0, 0}, cardSize);
    ui::Image(card, Art::Panel(static_cast<int>(cardSize.x), static_cast<int>(cardSize.y))).raycastTarget = true;
    // Scaling the card scales its children too: 440 x 340 is drawn as 616 x 476, still inside the
    // 720-wide canvas.
    card.transform().SetLocalScale({openScale, openScale, openScale});
    // The title is 440 - 144 = 296 wide, which leaves 72 free on each side and keeps it centred
    // beside the close button.
    InkLabel("Title", card, top, {0, -45}, {cardSize.x - 144, 50}, Text("settings"), 38);
    ui::Button("Close:settingsPanel", card, topRight, {-36, -36}, {56, 56}, Art::Button(ButtonIcon::Close),
               Call(ref, &SettingsPanel::CloseSettings));
    panel.soundOnText = Text("soundOn");
    panel.soundOffText = Text("soundOff");
    panel.musicOnText = Text("musicOn");
    panel.musicOffText = Text("musicOff");
    Switch(card, "ToggleSound", -95, ButtonIcon::Sound, ref, &SettingsPanel::ToggleSound, panel.soundImage,
           panel.soundText);
    Switch(card, "ToggleMusic", 95, ButtonIcon::Music, ref, &SettingsPanel::ToggleMusic, panel.musicImage,
           panel.musicText);
    card.SetActive(false);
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
