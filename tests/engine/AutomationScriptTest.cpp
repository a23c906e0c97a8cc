/*
 * Drives a Runtime with text scripts and checks what a game running in it would notice. A script
 * goes through the fixture's Run, which parses the whole text first and executes it only if every
 * line is good. A probe component in the scene logs input and lifecycle calls with the number of
 * the frame they fell in, and the test buttons log their clicks, so one comparison covers both
 * order and timing. Each test works on a single runtime, so frame numbers run on from one Run to
 * the next.
 */
#include "engine/automation/Automation.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// Writes down, frame by frame, what the game sees of the input and the app's lifecycle.
class InputProbe : public Component {
public:
    // One entry per event as "frame:event", with "@x,y" added for pointer buttons, for example
    // "1:down0@10,20".
    Lines seen;
    bool quitOnEscape = false;

    void Update() override
    {
        // Within a frame the entries follow the order of these checks, button 0 before 2 and down
        // before up, not the order in which the events arrived. Moves leave no entry.
        for (int button : {0, 2}) {
            if (Input::GetMouseButtonDown(button))
                Note("down" + std::to_string(button), true);
            if (Input::GetMouseButtonUp(button))
                Note("up" + std::to_string(button), true);
        }
        // Only these two keys are logged. The choice of name below calls whatever is not Escape
        // "A", so a further key needs a name of its own.
        for (Key key : {Key::Escape, Key::A}) {
            const std::string name = key == Key::Escape ? "Escape" : "A";
            if (Input::GetKeyDown(key))
                Note("keydown " + name);
            if (Input::GetKeyUp(key))
                Note("keyup " + name);
        }
        if (quitOnEscape && Input::GetKeyDown(Key::Escape))
            Application::Quit();
    }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { Note("quit"); }

private:
    void Note(const std::string& what, bool withPointer = false)
    {
        std::string line = std::to_string(Time::frameCount()) + ":" + what;
        if (withPointer) {
            char at[48];
            // %g drops trailing zeros, so a coordinate of 10.0 is written as 10 and matches the
            // short expected strings.
            std::snprintf(at, sizeof at, "@%g,%g", Input::mousePosition().x, Input::mousePosition().y);
            line += at;
        }
        seen.push_back(line);
    }
};

class AutomationScriptTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::SetEcho(false); }

    // Parses and runs a script without the closing quit; "" or the error.
    std::string Run(std::string_view text)
    {
        std::vector<ScriptRunner::Line> lines;
        if (std::string error = ScriptRunner::Parse(text, lines); !error.empty())
            return error;
        return runner.Run(lines);
    }

    // A 100 x 60 button with its lower-left corner at (x, y) on the screen.
    UIButton& MakeButton(const std::string& name, float x, float y)
    {
        GameObject& object = runtime.scene().CreateGameObject(name);
        auto& rect = object.AddComponent<RectTransform>();
        // With anchor and pivot both at (0, 0), the position is that of the lower-left corner, and
        // the centre lies 50 to the right and 30 up: a button made at (100, 200) is clicked at
        // (150, 230).
        rect.anchor = {0, 0};
        rect.pivot = {0, 0};
        rect.anchoredPosition = {x, y};
        rect.size = {100, 60};
        auto& button = object.AddComponent<UIButton>();
        // The name is captured by value because the listener is called long after the argument has
        // gone.
        button.AddListener([this, name] { clicked.push_back(name); });
        return button;
    }

    int64_t Frame() { return runtime.clock().frame; }

    // The runtime has to be declared first: the runner and the probe below are both initialised
    // from it, in the order of declaration.
    Runtime runtime;
    ScriptRunner runner{runtime};
    InputProbe& probe = runtime.scene().CreateGameObject("probe").AddComponent<InputProbe>();
    Lines clicked;
};

TEST_F(AutomationScriptTest, BadLinesAreReportedWithTheirLineBeforeAnythingRuns)
{
    struct Case {
        std::string script;
        const char* error;
    };
    const Case cases[] = {
        {"jump 3", "script:1: unknown command \"jump\""},
        {"\xEF\xBB\xBFjump 3", "script:1: unknown command \"jump\""},
        // A line is never read, nor echoed, past its cap.
        {"wait 1\ndump " + std::string(5000, 'x'), "script:2: the line is longer than 4096 bytes"},
        {"# a comment\n\n   \nwait", "script:4: wait takes one number of seconds, got 0 arguments"},
        {"wait 1\r\nwait soon\r\n", "script:2: wait: \"soon\" is not a number of seconds"},
        {"wait -0.5", "script:1: wait: \"-0.5\" is not a number of seconds"},
        {"wait inf", "script:1: wait: \"inf\" is not a number of seconds"},
        {"wait 1\nwait 1e300", "script:2: wait: \"1e300\" seconds is longer than a script can wait (at most 35791394)"},
        {"wait 40000000", "script:1: wait: \"40000000\" seconds is longer than a script can wait (at most 35791394)"},
        {"frames 1.5", "script:1: frames: \"1.5\" is not a whole number of frames"},
        {"frames -2", "script:1: frames: \"-2\" is not a whole number of frames"},
        {"press 10", "script:1: press takes two numbers X Y, got 1 argument"},
        {"move 10 20 30", "script:1: move takes two numbers X Y, got 3 arguments"},
        {"release 10 up", "script:1: release: \"up\" is not a number"},
        {"swipe sideways", "script:1: swipe: \"sideways\" is not left, right, up or down"},
        {"click", "script:1: click takes one button name, got 0 arguments"},
        {"key Shift", "script:1: key: \"Shift\" is not a key name"},
        {"keydown a", "script:1: keydown: \"a\" is not a key name"},
        {"background now", "script:1: background takes no arguments, got 1 argument"},
        {"dump", "script:1: dump takes a file name, got 0 arguments"},
        {"tapcell 1 2", "script:1: unknown command \"tapcell\""},
        {"Wait 1", "script:1: unknown command \"Wait\""},
    };
    for (const Case& c : cases) {
        std::vector<ScriptRunner::Line> lines;
        std::string error = ScriptRunner::Parse(c.script, lines);
        // Only as much of the message as the case spells out is compared, so a message may go on
        // after that, for instance with a list of what is allowed.
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << c.script;
        // A failed parse hands back no lines at all, not even the good ones ahead of the bad one,
        // as in "wait 1" followed by "wait soon".
        EXPECT_TRUE(lines.empty());
    }
    EXPECT_EQ(Run("frames 3\nbogus"), "script:2: unknown command \"bogus\"");
    EXPECT_EQ(Frame(), 0) << "a bad line stops the script before its first frame";
}

TEST_F(AutomationScriptTest, FileArgumentsTakeTheRestOfTheLine)
{
    std::vector<ScriptRunner::Line> lines;
    // Covers a byte order mark, leading and trailing blanks, a tab as separator and a
    // commented-out command. Blanks inside the file name stay, and the comment yields no line, so
    // two remain.
    ASSERT_EQ(ScriptRunner::Parse("\xEF\xBB\xBF  dump  my state.json  \nscreenshot\tshots/a b.png\n#dump x", lines), "");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].args, Lines{"my state.json"});
    EXPECT_EQ(lines[1].number, 2);
    EXPECT_EQ(lines[1].args, Lines{"shots/a b.png"});
}

TEST_F(AutomationScriptTest, WaitRoundsUpToWholeFrames)
{
    // Seconds times 60, rounded up: 2.34 s is 140.4 frames and becomes 141, 0.01 s is 0.6 and
    // becomes 1. Products that are whole, such as 60 times 1.0 / 60, must not gain a frame through
    // rounding error.
    const std::pair<double, int> cases[] = {{0, 0}, {0.3, 18}, {1.0 / 60, 1}, {0.01, 1}, {0.5, 30}, {1, 60}, {2.34, 141}};
    for (auto [seconds, frames] : cases)
        EXPECT_EQ(ScriptRunner::WaitFrames(seconds), frames) << seconds;
    // 35791394 s times 60 is 2147483640, just under the 32-bit limit of 2147483647; one second
    // more would go past it.
    EXPECT_EQ(ScriptRunner::WaitFrames(ScriptRunner::MaxWaitSeconds), 2'147'483'640) << "the longest wait still counts";
    std::vector<ScriptRunner::Line> longest;
    // Only parsed, since running it would take over two billion frames.
    EXPECT_EQ(ScriptRunner::Parse("wait 35791394", longest), "");

    ASSERT_EQ(Run("wait 0.3"), "");
    EXPECT_EQ(Frame(), 18);
    EXPECT_DOUBLE_EQ(runtime.clock().time, 0.3);
    // A wait of zero takes no frame, so only the two of "frames 2" are added to the 18.
    ASSERT_EQ(Run("frames 2\nwait 0"), "");
    EXPECT_EQ(Frame(), 20);
}

TEST_F(AutomationScriptTest, PointerCommandsCountInTheirOwnFrame)
{
    // Press, move and release take one frame each, frames 1 to 3; the middle click takes two, down
    // in 4 and up in 5. The move shows only as the gap at frame 2.
    ASSERT_EQ(Run("press 10 20\nmove 30 40\nrelease 50 60\nmiddle 5 6"), "");
    EXPECT_EQ(probe.seen, (Lines{"1:down0@10,20", "3:up0@50,60", "4:down2@5,6", "5:up2@5,6"}));
    EXPECT_EQ(runtime.input().Pointer(), (Vector2{5, 6}));
}

TEST_F(AutomationScriptTest, SwipePressesAtTheCentreAndReleases120PixelsAway)
{
    // The start is the middle of the 720x1280 screen, (360, 640). Up ends at 640 + 120 = 760,
    // since y grows upwards.
    const std::pair<const char*, const char*> cases[] = {
        {"left", "240,640"}, {"right", "480,640"}, {"up", "360,760"}, {"down", "360,520"}};
    for (auto [direction, end] : cases) {
        // The cases share one runtime, so the log is emptied and the expected frames are counted
        // from where the last case ended.
        probe.seen.clear();
        const int64_t start = Frame();
        ASSERT_EQ(Run(std::string("swipe ") + direction), "");
        EXPECT_EQ(probe.seen, (Lines{std::to_string(start + 1) + ":down0@360,640",
                                     std::to_string(start + 2) + ":up0@" + end}))
            << direction;
    }
}

TEST_F(AutomationScriptTest, KeysAndLifecycle)
{
    // The key command takes two frames, down and then up, and each of the others takes one, which
    // makes six in all.
    ASSERT_EQ(Run("key Escape\nkeydown A\nkeyup A\nbackground\nforeground"), "");
    EXPECT_EQ(probe.seen,
              (Lines{"1:keydown Escape", "2:keyup Escape", "3:keydown A", "4:keyup A", "5:pause", "6:resume"}));
    // Quitting through the runner is delivered in a frame of its own, the seventh.
    runner.QuitApp();
    EXPECT_TRUE(runtime.HasQuit());
    EXPECT_EQ(probe.seen.back(), "7:quit");
}

TEST_F(AutomationScriptTest, ClickTapsTheCentreOfTheNamedButton)
{
    MakeButton("Play", 100, 200);
    ASSERT_EQ(Run("click Play"), "");
    EXPECT_EQ(clicked, Lines{"Play"});
    EXPECT_EQ(probe.seen, (Lines{"1:down0@150,230", "2:up0@150,230"}));
}

TEST_F(AutomationScriptTest, ClickRefusesButtonsAPlayerCouldNotPress)
{
    MakeButton("Hidden", 0, 0).gameObject().SetActive(false);
    MakeButton("Locked", 0, 100).interactable = false;
    MakeButton("Under", 300, 300);
    // Covers x 320 to 420 and y 310 to 370, and so the centre of "Under" at (350, 330). Its own
    // centre, (370, 340), also lies inside "Under", yet the later button is the one on top.
    MakeButton("Over", 320, 310);
    MakeButton("Gone", 0, 400);
    Object::DestroyImmediate(*runtime.scene().Find("Gone"));
    const std::pair<const char*, const char*> cases[] = {
        {"click Hidden", "script:2: click: no active clickable button named \"Hidden\""},
        {"click Locked", "script:2: click: no active clickable button named \"Locked\""},
        {"click Gone", "script:2: click: no active clickable button named \"Gone\""},
        {"click Under", "script:2: click: button \"Under\" is covered at its centre by button \"Over\""},
    };
    // These errors arise only when the click is carried out, after the frame before it has run,
    // and still name the script's line, here 2.
    for (auto [line, error] : cases)
        EXPECT_EQ(Run(std::string("frames 1\n") + line), error);
    EXPECT_TRUE(clicked.empty());
    ASSERT_EQ(Run("click Over"), "");
    EXPECT_EQ(clicked, Lines{"Over"});
}

TEST_F(AutomationScriptTest, CommandsThatCannotBeCarriedOutStopTheScript)
{
    // Each of these lines parses, and is refused only when its turn comes. The refusal takes no
    // frame and the "frames 5" after it is not reached, so the count stays at 0.
    const std::pair<const char*, const char*> cases[] = {
        {"press 800 10", "script:1: press: (800, 10) is off the 720x1280 screen"},
        {"move 10 -1", "script:1: move: (10, -1) is off the 720x1280 screen"},
        {"screenshot shot.png", "script:1: screenshot: cannot write a PNG to shot.png"},
        {"dump /nonexistent-dir/state.json", "script:1: dump: cannot write the dump to /nonexistent-dir/state.json"},
    };
    for (auto [line, error] : cases)
        EXPECT_EQ(Run(std::string(line) + "\nframes 5"), error);
    EXPECT_EQ(Frame(), 0);
}

TEST_F(AutomationScriptTest, TheAppQuittingByItselfEndsTheScript)
{
    probe.quitOnEscape = true;
    // The app quits in frame 3, on the key's press, so neither the key's release nor the hundred
    // frames follow. The dump could only fail, so an empty result shows that it was skipped and
    // that such an end is no error.
    EXPECT_EQ(Run("frames 2\nkey Escape\nframes 100\ndump /nonexistent-dir/state.json"), "");
    EXPECT_TRUE(runtime.HasQuit());
    EXPECT_EQ(Frame(), 3);
    EXPECT_EQ(probe.seen, (Lines{"3:keydown Escape", "3:quit"}));
}

TEST_F(AutomationScriptTest, GameCommandsGetTheirArgumentsAndTheDriver)
{
    // A handler reports success with an empty string. Any other text is an error, which the runner
    // puts after the line number and the command's name.
    Automation::RegisterCommand("tapcell", [](const std::vector<std::string>& args, ScriptDriver& driver) {
        // The handler checks its own argument count when it runs, not at parsing. That is why the
        // first tapcell has already tapped when the second one fails.
        if (args.size() != 2)
            return std::string("takes COL ROW");
        // Cell 1 2 becomes the point (100, 200); the tap takes two frames, one to press and one to
        // release.
        driver.Tap({std::stof(args[0]) * 100, std::stof(args[1]) * 100});
        return std::string();
    });
    EXPECT_EQ(Run("tapcell 1 2\ntapcell 3"), "script:2: tapcell: takes COL ROW");
    EXPECT_EQ(probe.seen, (Lines{"1:down0@100,200", "2:up0@100,200"}));
}

} // namespace
} // namespace engine
