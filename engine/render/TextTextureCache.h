#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include "engine/render/ArtCache.h"
#include "engine/render/FontLibrary.h"

namespace engine {

class Object;
struct Lifetime;

// One text texture per component (a UI text, a world label), made again only when what it shows changes.
// Textures are white; the caller tints them with the component's colour, so a colour change costs nothing.
class TextTextureCache {
public:
    enum class Align { Left, Center, Right };

    // What a text texture shows; a different key makes a new texture.
    struct Key {
        std::string text;
        int pixelSize = 0;
        FontLibrary::Face face = FontLibrary::Face::Regular;
        // Lines break to fit this many pixels; 0 breaks only at new lines.
        int wrapWidth = 0;
        Align align = Align::Center;

        friend bool operator==(const Key&, const Key&) = default;
    };

    // A texture made for a key, with its size in pixels.
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    TextTextureCache(SDL_Renderer* renderer, FontLibrary& fonts);
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;
    ~TextTextureCache();

    // The owner's texture for key, made now if the owner had none or had one for another key; nullptr for an
    // empty text or a font that cannot be opened.
    const Texture* Get(const Object& owner, const Key& key);
    // The key of the owner's texture, or nullptr when it has none.
    const Key* KeyOf(const Object& owner) const;
    // Records the scale the owner is drawn at this frame; returns the one of the frame before (-1 at first).
    float SwapScale(const Object& owner, float scale);
    // Frees the textures of owners that have been destroyed.
    void DropDead();
    // Forgets every texture, which the renderer has lost with its device: each text is made again when next
    // asked for.
    void ForgetTextures();
    // How many text textures have been made since the cache was created.
    int TexturesMade() const { return made; }
    // Whether the texts made from now on are kept in the player's cache folder, and read from there when they were
    // kept before: meant for the texts of the first frame, so that the next start shows them without drawing them.
    void KeepTexts(bool keep) { keeping = keep; }

private:
    struct Entry {
        std::weak_ptr<Lifetime> owner;
        Key key;
        Texture texture;
    };

    Texture Make(const Key& key);

    struct DrawnScale {
        std::weak_ptr<Lifetime> owner;
        float scale = -1;
    };

    // A texture holding the pixels of a rendered text.
    SDL_Texture* TextureOf(SDL_Surface& surface) const;
    // The name a text is kept under in the cache folder: a digest of all that decides its pixels; empty when its
    // font cannot be found.
    std::string KeptName(const Key& key);
    // The texture of the text kept under name, read from the cache folder; nothing when none reads whole.
    std::optional<Texture> Kept(const std::string& name) const;
    // Keeps the pixels of a rendered text under name.
    void Keep(const std::string& name, const SDL_Surface& surface);

    SDL_Renderer* renderer;
    // Whether the renderer draws in software (its texts are made readable).
    bool software = false;
    FontLibrary& fonts;
    ArtCache kept;
    bool keeping = false;
    std::map<const Object*, Entry> entries;
    std::map<const Object*, DrawnScale> scales;
    int made = 0;
};

} // namespace engine
