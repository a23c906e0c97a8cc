/*
 * Checks how raw SDL events become the game's pointer and key events, and how a window's size and
 * insets become the height and safe area of the game screen. Small builders make the SDL events,
 * the fixture feeds them in order through one translator, and the tests compare what comes out.
 * The translator remembers which finger is the pointer, so the order of events matters. The window
 * shape tests need no fixture: they run tables of sizes through static functions, and the safe
 * area is worked out from the height found just before it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Screen.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/SdlEventTranslator.h"
#include "engine/platform/WindowPlatform.h"

namespace engine::tests {
namespace {

using Type = InputEvent::Type;

// SDL gives finger positions as fractions of the window, measured from its top-left corner, so y
// grows downwards here and upwards in the expected results.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL_TOUCH_MOUSEID in which marks a mouse event that SDL made from a touch; the default 0 stands
// for an ordinary mouse.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

class RenderInputTest : public ::testing::Test {
protected:
    // An ignored event leaves no entry, so a result's index can differ from that of its SDL event.
    // The translator's state carries over between calls in one test.
    std::vector<InputEvent> Translate(const std::vector<SDL_Event>& events)
    {
        std::vector<InputEvent> out;
        for (const SDL_Event& e : events)
            translator.Translate(e, out);
        return out;
    }
    // GoogleTest builds a new fixture for each test, so a canvas size or a held finger cannot leak
    // into the next one.
    SdlEventTranslator translator;
};

TEST_F(RenderInputTest, ATouchIsThePointerInScreenPixelsWithYUp)
{
    translator.SetCanvas(720, 1560);
    // On this canvas, y 0.25 is 390 rows from the top, so 1560 - 390 = 1170 from the bottom. The
    // last position lies outside 0..1 and is clamped to the corner (720, 1560).
    std::vector<InputEvent> out = Translate({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
                                             Finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f),
                                             Finger(SDL_FINGERUP, 7, 1.2f, -0.1f)});
    // An assertion, not an expectation: indexing a shorter vector below would be undefined
    // behaviour.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, Type::PointerDown);
    EXPECT_EQ(out[0].button, 0);
    EXPECT_FLOAT_EQ(out[0].position.x, 360);
    EXPECT_FLOAT_EQ(out[0].position.y, 1170);
    EXPECT_EQ(out[1].type, Type::PointerMove);
    EXPECT_FLOAT_EQ(out[1].position.x, 540);
    EXPECT_FLOAT_EQ(out[1].position.y, 780);
    EXPECT_EQ(out[2].type, Type::PointerUp);
    EXPECT_FLOAT_EQ(out[2].position.x, 720) << "a finger that slid off the screen lifts at its edge";
    EXPECT_FLOAT_EQ(out[2].position.y, 1560);
}

TEST_F(RenderInputTest, OneTouchIsOnePressWhateverElseSdlReports)
{
    std::vector<InputEvent> out = Translate({
        Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
        MouseButton(SDL_MOUSEBUTTONDOWN, 360, 640, SDL_TOUCH_MOUSEID),  // made up from the touch
        MouseMotion(370, 640, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f),  // a second finger
        Finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f),
        Finger(SDL_FINGERUP, 2, 0.2f, 0.2f),
        Finger(SDL_FINGERUP, 1, 0.5f, 0.5f),
        MouseButton(SDL_MOUSEBUTTONUP, 360, 640, SDL_TOUCH_MOUSEID),
    });
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, Type::PointerDown);
    EXPECT_EQ(out[1].type, Type::PointerUp);

    // Once the first finger has lifted, the next touch is the pointer.
    out = Translate({Finger(SDL_FINGERDOWN, 2, 0.25f, 0.75f)});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, Type::PointerDown);
    // No canvas was set in this test, so the default 720 x 1280 applies: 0.25 * 720 = 180 and 1280
    // - 0.75 * 1280 = 320.
    EXPECT_FLOAT_EQ(out[0].position.x, 180);
    EXPECT_FLOAT_EQ(out[0].position.y, 320);
}

TEST_F(RenderInputTest, TheMouseAndKeysReachTheGame)
{
    std::vector<InputEvent> out = Translate({
        MouseMotion(100, 200),
        MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200),
        MouseButton(SDL_MOUSEBUTTONUP, 110, 1000, 0, SDL_BUTTON_MIDDLE),
        MouseButton(SDL_MOUSEBUTTONDOWN, 110, 1000, 0, SDL_BUTTON_X1),  // no such button in the game
        KeyEvent(SDL_KEYDOWN, SDLK_LEFT),
        KeyEvent(SDL_KEYDOWN, SDLK_LEFT, 1),  // auto-repeat
        KeyEvent(SDL_KEYUP, SDLK_AC_BACK),
        KeyEvent(SDL_KEYDOWN, SDLK_F1),  // not a game key
        KeyEvent(SDL_KEYDOWN, SDLK_z),
    });
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[0].type, Type::PointerMove);
    EXPECT_FLOAT_EQ(out[0].position.y, 1080);
    EXPECT_EQ(out[1].type, Type::PointerDown);
    EXPECT_FLOAT_EQ(out[1].position.x, 100);
    EXPECT_EQ(out[2].type, Type::PointerUp);
    // SDL counts left, middle and right as 1, 2 and 3, while the game's middle button is 2 and its
    // primary 0, so subtracting one would be wrong.
    EXPECT_EQ(out[2].button, 2);
    EXPECT_FLOAT_EQ(out[2].position.y, 280);
    EXPECT_EQ(out[3].type, Type::KeyDown);
    EXPECT_EQ(out[3].key, Key::Left);
    EXPECT_EQ(out[4].type, Type::KeyUp);
    EXPECT_EQ(out[4].key, Key::Escape) << "a phone's back button is Escape";
    EXPECT_EQ(out[5].key, Key::Z);
}

TEST(RenderWindowShape, TheScreenIs720WideAndAtLeast1280Tall)
{
    struct Case {
        int width;
        int height;
        float screenHeight;
    };
    // The height is 720 * height / width, rounded, but at least 1280: 1179 x 2556 gives 1560.9, so
    // 1561, while 800 x 800 gives 720 and is raised. An empty window also gets 1280.
    const std::vector<Case> cases = {
        {405, 720, 1280},   {1080, 1920, 1280}, {720, 1560, 1560}, {1179, 2556, 1561},
        {1280, 720, 1280},  {800, 800, 1280},   {0, 0, 1280},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(WindowPlatform::ScreenHeightFor(c.width, c.height), c.screenHeight)
            << c.width << " x " << c.height;
}

// What a notch, rounded corners and a home indicator cover (in window points) is left out of the safe area, and
// the screen grows where they would leave less than the 1280 rows the layouts are made for.
TEST(RenderWindowShape, TheSafeAreaIsWhatTheInsetsLeaveAndNeverLessThan1280High)
{
    struct Case {
        const char* what;
        int width;
        int height;
        Insets insets;
        float screenHeight;
        // In screen pixels with y up, so y is the scaled bottom inset.
        Rect safe;
    };
    // Upright, 390 points span 720 pixels, so the insets 59 and 34 become 109 and 63, leaving 1558
    // - 109 - 63 = 1386. On the short phone that scale would leave about 1131 rows, so the 589
    // free points are stretched to 1280 instead, and all 667 come to 1450.
    const std::vector<Case> cases = {
        {"a desktop window", 405, 720, {}, 1280, {0, 0, 720, 1280}},
        {"a phone held upright, notch and home indicator", 390, 844, {59, 0, 34, 0}, 1558, {0, 63, 720, 1386}},
        {"the same phone sideways: the sides fall in the letterbox", 844, 390, {0, 47, 21, 47}, 1353,
         {0, 73, 720, 1280}},
        {"a short phone whose notch would leave too little", 375, 667, {44, 0, 34, 0}, 1450, {0, 74, 720, 1280}},
        {"a tablet", 820, 1180, {}, 1280, {0, 0, 720, 1280}},
    };
    for (const Case& c : cases) {
        const float height = WindowPlatform::ScreenHeightFor(c.width, c.height, c.insets);
        EXPECT_FLOAT_EQ(height, c.screenHeight) << c.what;
        const Rect safe = Screen::SafeAreaFor({static_cast<float>(c.width), static_cast<float>(c.height)}, height, c.insets);
        EXPECT_FLOAT_EQ(safe.x, c.safe.x) << c.what;
        EXPECT_FLOAT_EQ(safe.y, c.safe.y) << c.what;
        EXPECT_FLOAT_EQ(safe.width, c.safe.width) << c.what;
        EXPECT_FLOAT_EQ(safe.height, c.safe.height) << c.what;
    }
}

} // namespace
} // namespace engine::tests
