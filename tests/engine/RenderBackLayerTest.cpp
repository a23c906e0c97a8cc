// A headless picture keeps the world that has stood still behind the interface (the backdrop and the board) and
// copies it back where a frame changes, keeping pixels only over the board: beyond it the backdrop is filled
// again; and what stood still since the frame before is drawn by that frame's calls, not worked out again.
// Frame after frame, with things changing inside, across and beyond the board, the picture must hold exactly
// the pixels of a whole redraw.

#include "tests/engine/RenderFixture.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace engine::tests {
namespace {

// Compared spells these same channels out by hand when it clears the reference (0x22, 0x25, 0x2D),
// so the two must change together.
constexpr Color Background = Color::Hex(0x22252D);

class RenderBackLayerTest : public RenderFixture {
protected:
    // The reference surface has the size and format of the fixture's own, so the two can be
    // compared as raw memory.
    RenderBackLayerTest()
        : reference(SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888)),
          referenceTarget(SDL_CreateSoftwareRenderer(reference)),
          wholeRedraw(std::make_unique<SceneRenderer>(referenceTarget))
    {
        // Replaces the renderer the base fixture made from the target alone with one that is also
        // given the surface behind it.
        renderer = std::make_unique<SceneRenderer>(target, surface);
        // A plain opaque backdrop over the whole screen, and a board of translucent tiles in its middle.
        AddSprite("backdrop", SolidSprite(8, 8, 0x1E3A5F), {0, 0, 5}).transform().SetLocalScale({100, 200, 1});
        // Tiles stand 70 pixels apart and are 60 wide, so thin strips of backdrop show between
        // them. The centres run from -1.05 to 1.05, which puts the board at 225 to 495 across the
        // 720 pixel screen.
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row)
                AddSprite("tile", SolidSprite(60, 60, 0xB0C4DE), {column * 0.7f - 1.05f, row * 0.7f - 1.05f, 1},
                          Color::Hex(0xFFFFFF, 0.4f));
    }
    // Each of the three was built on the one after it in this order, so the scene renderer goes
    // first, then the SDL renderer, then the surface. The base destructor then frees its own set.
    ~RenderBackLayerTest() override
    {
        wholeRedraw.reset();
        SDL_DestroyRenderer(referenceTarget);
        SDL_FreeSurface(reference);
    }

    SpriteRenderer& AddSprite(const std::string& name, SpritePtr sprite, Vector3 position,
                              Color color = Color::White())
    {
        GameObject& object = runtime.scene().CreateGameObject(name);
        object.transform().SetPosition(position);
        auto& drawn = object.AddComponent<SpriteRenderer>();
        drawn.sprite = std::move(sprite);
        drawn.color = color;
        return drawn;
    }
    // The centre is in screen pixels with y up, while the anchored position counts from the middle
    // of the 720x1280 screen: a centre of {360, 1200} becomes {0, 560}.
    UIImage& AddImage(Vector2 centre, Vector2 size, Color color)
    {
        GameObject& object = runtime.scene().CreateGameObject("image");
        auto& rect = object.AddComponent<RectTransform>();
        rect.size = size;
        rect.anchoredPosition = {centre.x - 360, centre.y - 640};
        auto& image = object.AddComponent<UIImage>();
        image.sprite = SolidSprite(8, 8);
        image.color = color;
        return image;
    }

    // Draws frames, each changed as change says (given the frame's number) and compared with a whole redraw.
    void Compared(int frames, const std::function<void(int)>& change)
    {
        // One scene is drawn twice: the renderer under test carries its state from frame to frame,
        // while the reference is cleared and drawn from nothing. SDL may hold drawing commands
        // back, so both targets are flushed before their pixels are read.
        for (int i = 0; i < frames; ++i) {
            change(i);
            renderer->DrawChanges(runtime.scene(), Background, false);
            SDL_RenderFlush(target);
            SDL_SetRenderDrawColor(referenceTarget, 0x22, 0x25, 0x2D, 255);
            SDL_RenderClear(referenceTarget);
            wholeRedraw->Draw(runtime.scene());
            SDL_RenderFlush(referenceTarget);
            ++frame;
            // A row is 720 * 4 = 2880 bytes, so one comparison covers the whole picture, alpha
            // included. A failed assertion leaves this function only, and the calling test goes on
            // to its next step; the frame number counts on across calls.
            ASSERT_EQ(std::memcmp(surface->pixels, reference->pixels, static_cast<size_t>(720 * 1280 * 4)), 0)
                << "frame " << frame;
        }
    }
    // Lets the scene stand still long enough to be kept.
    void Settled() { Compared(40, [](int) {}); }

    // Members are initialised in the order they are declared, and each of these three is made from
    // the one before, so their order must stay.
    SDL_Surface* reference;
    SDL_Renderer* referenceTarget;
    std::unique_ptr<SceneRenderer> wholeRedraw;
    int frame = 0;
};

TEST_F(RenderBackLayerTest, ABlockMovingOffTheBoardAndBackLooksAsAWholeRedraw)
{
    SpriteRenderer& block = AddSprite("block", SolidSprite(50, 50, 0xE07B39), {0, 0, 0}, Color::Hex(0xFFFFFF, 0.9f));
    Settled();
    // The block swings up to 250 pixels sideways and 330 up and down, while the board reaches only
    // 135 from the centre, so it crosses the board's edge both ways.
    Compared(60, [&](int i) {
        block.transform().SetPosition({2.5f * std::sin(static_cast<float>(i) * 0.1f),
                                       3.3f * std::sin(static_cast<float>(i) * 0.07f), 0});
    });
}

TEST_F(RenderBackLayerTest, TheInterfaceChangingAboveTheBoardLooksAsAWholeRedraw)
{
    // The bar covers heights 1140 to 1260, clear of the board, whose top is at 775. The
    // translucent score lies inside the bar, so a change to either touches pixels they share.
    UIImage& bar = AddImage({360, 1200}, {720, 120}, Color::Hex(0x102030));
    UIImage& score = AddImage({360, 1200}, {200, 60}, Color::Hex(0xFFFFFF, 0.5f));
    Settled();
    // The score changes colour and widens by 10 pixels in every frame, from 200 to 490.
    Compared(30, [&](int i) {
        score.color = Color::Hex(i % 2 ? 0xFFD700 : 0x40E0D0, 0.5f);
        score.gameObject().GetComponent<RectTransform>()->size = {200.0f + i * 10, 60};
    });
    Compared(10, [&](int i) { bar.color = Color::Hex(i % 2 ? 0x102030 : 0x203040); });
}

TEST_F(RenderBackLayerTest, APulsingVeilOverTheWholeScreenLooksAsAWholeRedraw)
{
    // The veil covers the board and the backdrop beyond it at once, so each change of its alpha
    // alters both.
    UIImage& veil = AddImage({360, 640}, {720, 1280}, Color::Hex(0xFF3B30, 0.1f));
    UIImage& corner = AddImage({600, 1100}, {300, 200}, Color::Hex(0x000000, 0.2f));
    Settled();
    Compared(30, [&](int i) { veil.color.a = 0.05f + 0.02f * static_cast<float>(i % 10); });
    // The corner image slides from a centre of 60 to 640 across the screen. Being 300 wide, it
    // hangs over the left edge at the start and over the right edge at the end, while the veil
    // goes on pulsing.
    Compared(30, [&](int i) {
        veil.color.a = 0.05f + 0.02f * static_cast<float>(i % 10);
        corner.gameObject().GetComponent<RectTransform>()->anchoredPosition = {-300.0f + i * 20, 400};
    });
}

TEST_F(RenderBackLayerTest, TheWorldGrowingBeyondTheBoardLooksAsAWholeRedraw)
{
    Settled();
    // The sprite stands at about (640, 1190) on the screen, well off the board, and its depth of 2
    // lies between the tiles at 1 and the backdrop at 5. Settling again gives it time to be kept
    // before it moves.
    SpriteRenderer& far = AddSprite("far", SolidSprite(50, 50, 0x39E07B), {2.8f, 5.5f, 2}, Color::Hex(0xFFFFFF, 0.6f));
    Settled();
    // The path runs down and left through the board: at frame 24 the sprite is at about (-0.56,
    // 0.7), among the tiles.
    Compared(40, [&](int i) { far.transform().SetPosition({2.8f - i * 0.14f, 5.5f - i * 0.2f, 2}); });
    Object::DestroyImmediate(far.gameObject());
    // These frames follow the removal, so any trace of the sprite left in a kept picture would
    // show as a difference.
    Settled();
}

// A translucent picture whose alpha runs across it, painted in one hue.
SpritePtr ShadedSprite(uint32_t rgb)
{
    auto sprite = std::make_shared<Sprite>("shaded", 48, 52, 100);
    // The picture is 48 wide, so i % 48 is the column and alpha climbs from 90 at the left to 90 +
    // 47 * 3 = 231 at the right. The hue must leave its top byte clear, as the alpha is combined
    // into it.
    for (size_t i = 0; i < sprite->Pixels().size(); ++i)
        sprite->Pixels()[i] = static_cast<uint32_t>(90 + i % 48 * 3) << 24 | rgb;
    return sprite;
}

TEST_F(RenderBackLayerTest, EachWayAStandingBlockOrItsNumberChangesLooksAsAWholeRedraw)
{
    GameObject& board = runtime.scene().CreateGameObject("board");
    auto block = [&](const std::string& name, Vector3 at) -> SpriteRenderer& {
        SpriteRenderer& made = AddSprite(name, ShadedSprite(0xE07B39), at);
        made.transform().SetParent(&board.transform());
        return made;
    };
    // A pointer, not a reference, because the last change destroys this block and points it at a
    // new one. The changes capture it by reference and so reach the current block.
    SpriteRenderer* moved = &block("block", {0.2f, -0.3f, 0});
    block("neighbour", {0.7f, -0.3f, 0});
    auto& number = runtime.scene().CreateGameObject("number", &moved->transform()).AddComponent<TextMesh>();
    number.text = "8";
    number.characterSize = 0.3f;
    // The changes pile up: each starts from what the earlier ones left. The last destroys the
    // block that the number hangs from, so changes to the number must come before it.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"its colour", [&] { moved->color = Color::Hex(0xFFD0D0, 0.8f); }},
        {"its picture repainted",
         [&] {
             // The sprite object stays the same here, so its version goes up along with the new
             // pixels. Each block has a sprite of its own, and the neighbour keeps its picture.
             std::fill(moved->sprite->Pixels().begin(), moved->sprite->Pixels().end(), 0xC0397BE0u);
             ++moved->sprite->version;
         }},
        {"its picture swapped", [&] { moved->sprite = ShadedSprite(0x39E07B); }},
        {"the board moved", [&] { board.transform().SetPosition({0.13f, 0.4f, 0}); }},
        {"the board scaled", [&] { board.transform().SetLocalScale({1.3f, 0.9f, 1}); }},
        {"mirrored", [&] { moved->transform().SetLocalScale({-1, 1, 1}); }},
        {"in front of its neighbour", [&] { moved->sortingOrder = 3; }},
        {"behind its neighbour", [&] { moved->transform().SetLocalPosition({0.5f, -0.3f, 0.5f}); }},
        {"the camera moved", [&] { camera->transform().SetPosition({0.31f, -0.2f, -10}); }},
        {"the camera zoomed", [&] { camera->orthographicSize = 5.1f; }},
        {"its number", [&] { number.text = "16"; }},
        {"its number's colour", [&] { number.color = Color::Hex(0x202020); }},
        {"its number's size", [&] { number.characterSize = 0.45f; }},
        {"hidden", [&] { moved->enabled = false; }},
        {"shown", [&] { moved->enabled = true; }},
        {"its object put away", [&] { moved->gameObject().SetActive(false); }},
        {"its object back", [&] { moved->gameObject().SetActive(true); }},
        {"destroyed, and a new block in its place",
         [&] {
             // No frame is drawn between the two steps, so the renderer meets a different object
             // with the old one's name.
             Object::DestroyImmediate(moved->gameObject());
             moved = &block("block", {0.2f, -0.3f, 0});
         }},
    };
    Settled();
    for (const auto& change : changes) {
        SCOPED_TRACE(change.first);
        // The change is made before the first frame only; the two after it check that the picture
        // also holds once the scene stands still again.
        Compared(3, [&](int i) {
            if (i == 0)
                change.second();
        });
    }
}

} // namespace
} // namespace engine::tests
