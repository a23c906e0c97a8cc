#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

class GameObject;
class UIButton;
class UIImage;
class UIText;

// Builds the screens the local services put over the game (an ad, a leaderboard, a toast):
// UI objects that lie on top of everything made before them; a toast and a leaderboard survive
// scene loads, an ad goes with its scene. They wear the style the game hands in, read afresh for
// every screen built, so a screen takes the look the game has at that moment.
class ServiceOverlay {
public:
    // How the screens look. Without a game's own style they are plain flat cards.
    struct Style {
        // Over the game, behind a full-screen screen's card.
        Color backdrop = Color::Hex(0x000000, 0.8f);
        // The picture of a card (an ad, a service screen, a toast) made at the card's size in pixels, or
        // none for a flat fill; tinted by card, or by toast for a toast.
        std::function<SpritePtr(int width, int height)> cardPicture;
        Color card = Color::Hex(0x2b2d42);
        Color toast = Color::Hex(0x202020, 0.9f);
        // Texts on a card, and its captions and notes.
        Color text = Color::White();
        Color mutedText = Color::Hex(0xFFFFFF, 0.65f);
        // The band behind the player's own row of a list: its picture made at its size in pixels, or none for a
        // flat fill, tinted by highlight.
        std::function<SpritePtr(int width, int height)> rowPicture;
        Color highlight = Color::Hex(0x3d7be0, 0.35f);
        // The picture over an empty leaderboard, or none.
        SpritePtr emptyBoard;
        // The picture of a button made at its size in pixels, or none for a flat fill; tinted by button.
        std::function<SpritePtr(int width, int height)> buttonPicture;
        Color button = Color::Hex(0x3d7be0);
        Color buttonText = Color::White();
        // How far the face of a raised picture (a toast's card, a button) stands above its centre, in pixels
        // (its lip lies below): a caption or a toast's text is centred on the face.
        float faceLift = 0;
    };

    // Dresses every screen built from now on in the style STYLE gives at the time; none gives the plain look.
    static void SetStyle(std::function<Style()> style);
    // The style a screen built now wears.
    static Style CurrentStyle();

    // What a screen does when a scene is loaded under it.
    enum class OnSceneLoad { Stay, Go };

    // A full-screen canvas over the game: its dim backdrop takes every press meant for the game beneath, it takes
    // every key, and the back key calls ONBACK.
    static GameObject& CreateCanvas(const std::string& name, OnSceneLoad onLoad, std::function<void()> onBack);
    // A short card near the bottom of the screen with TEXT, gone after SECONDS; it takes none of the game's presses.
    static GameObject& ShowToast(const std::string& name, const std::string& text, double seconds);
    // A card of SIZE inside PARENT, its centre OFFSET from the parent's centre, that takes the presses on it.
    static GameObject& AddCard(GameObject& parent, const std::string& name, Vector2 offset, Vector2 size);
    // A text of SIZE inside PARENT, its centre OFFSET from the parent's centre, in the card's text colour.
    static UIText& AddText(GameObject& parent, const std::string& name, const std::string& text, Vector2 offset,
                           Vector2 size, int fontSize);
    // A picture of SIZE inside PARENT, its centre OFFSET from the parent's centre, in COLOR (a flat fill without a
    // picture); it takes no presses.
    static UIImage& AddPicture(GameObject& parent, const std::string& name, const SpritePtr& sprite, Color color,
                               Vector2 offset, Vector2 size);
    // The band of SIZE behind a row of a list inside PARENT, its centre OFFSET from the parent's centre: marked in
    // the style's highlight for the player's own row (MINE), else clear.
    static UIImage& AddRowBand(GameObject& parent, const std::string& name, bool mine, Vector2 offset, Vector2 size);
    // The localisation table's text of TERM, or ENGLISH when the table has none (a missing or damaged table).
    static std::string Term(const std::string& term, const std::string& english);
    // A button object named NAME with a caption, calling ONCLICK when clicked; without a caption it is a
    // clear area over what lies beneath.
    static UIButton& AddButton(GameObject& parent, const std::string& name, const std::string& caption, Vector2 offset,
                               Vector2 size, std::function<void()> onClick);
};

} // namespace engine
