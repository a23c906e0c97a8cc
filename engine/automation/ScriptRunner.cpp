/*
 * Plays a script against a live runtime in two passes. Parse cuts the text into lines and has
 * Check settle the command's name and, for built-in commands, its arguments, so a typo on the last
 * line is found before the first frame runs. Run then hands the same lines to Execute, which
 * relies on that: it indexes arguments and unwraps parsed numbers without testing them again.
 * Input goes out through the driver, which runs frames as it sends, while conditions of the live
 * app, such as screen size or present buttons, are tested during the run. Errors travel back as
 * strings, empty meaning success.
 */
#include "engine/automation/ScriptRunner.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/automation/Automation.h"
#include "engine/automation/StateDump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIButton.h"

namespace engine {

namespace {
// Commands whose one argument is the rest of the line, so that file names may hold spaces.
bool TakesRestOfLine(std::string_view command) { return command == "dump" || command == "screenshot"; }

// Carriage return counts as blank, so a script with CRLF line ends parses the same: "  wait 1\r"
// keeps characters 2 to 7, the six of "wait 1". The result is a view into the caller's text.
std::string_view Trim(std::string_view text)
{
    const char* space = " \t\r";
    size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// A run of blanks is one separator, so "10  20" gives two words and no empty one between them.
std::vector<std::string> Split(std::string_view text)
{
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        size_t start = text.find_first_not_of(" \t", at);
        if (start == std::string_view::npos)
            break;
        size_t end = text.find_first_of(" \t", start);
        if (end == std::string_view::npos)
            end = text.size();
        words.emplace_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

// The whole word must be a number: "1.5s" stops short of the end and fails. from_chars also reads
// "inf" and "nan", hence the isfinite test.
std::optional<double> Number(const std::string& word)
{
    double value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "2.5" fails because parsing stops at the dot, "-1" by the sign test, and a value beyond int by
// from_chars' own error. Zero is accepted.
std::optional<int> Count(const std::string& word)
{
    int value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < 0)
        return std::nullopt;
    return value;
}

// Unwraps both numbers untested, so the arguments must have passed Check.
Vector2 Point(const std::vector<std::string>& args) { return {float(*Number(args[0])), float(*Number(args[1]))}; }

// Offsets have y up, so "up" is +120 on y. The empty result for an unknown word doubles as Check's
// validity test.
std::optional<Vector2> SwipeOffset(const std::string& direction)
{
    constexpr float Distance = 120;
    if (direction == "left")
        return Vector2{-Distance, 0};
    if (direction == "right")
        return Vector2{Distance, 0};
    if (direction == "up")
        return Vector2{0, Distance};
    if (direction == "down")
        return Vector2{0, -Distance};
    return std::nullopt;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
} // namespace

// MaxWaitSeconds keeps the cast in range: 35791394 * 60 is 2147483640, just under the int limit of
// 2147483647, and one second more would pass it.
int ScriptRunner::WaitFrames(double seconds)
{
    // The small allowance keeps 0.3 s at 18 frames although 0.3 * 60 is a hair above 18 in binary.
    return std::max(0, static_cast<int>(std::ceil(seconds * 60 - 1e-9)));
}

std::string ScriptRunner::Parse(std::string_view text, std::vector<Line>& lines)
{
    lines.clear();
    // Editors that save UTF-8 may put a byte-order mark first.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    int number = 0;
    for (size_t start = 0; start < text.size();) {
        // With no further newline find gives npos, which min turns into the end of the text, so
        // the last line needs no line break.
        size_t end = std::min(text.find('\n', start), text.size());
        ++number;
        // Measured before trimming, so blanks and comment text count toward the limit.
        if (end - start > MaxLineBytes) {
            lines.clear();
            return "script:" + std::to_string(number) + ": the line is longer than " + std::to_string(MaxLineBytes) +
                   " bytes";
        }
        std::string_view raw = Trim(text.substr(start, end - start));
        // Must come before the skip below, or a blank or comment line would be read again forever.
        start = end + 1;
        if (raw.empty() || raw[0] == '#')
            continue;
        Line line;
        line.number = number;
        size_t split = raw.find_first_of(" \t");
        line.command = std::string(raw.substr(0, split));
        // For "press 10 20" split is 5, which leaves "press" as the command and "10 20" as the
        // rest.
        std::string_view rest = split == std::string_view::npos ? std::string_view() : Trim(raw.substr(split));
        if (TakesRestOfLine(line.command)) {
            if (!rest.empty())
                line.args.emplace_back(rest);
        } else {
            line.args = Split(rest);
        }
        // The list is emptied on failure, so a caller cannot run the good lines ahead of the bad
        // one.
        if (std::string error = Check(line); !error.empty()) {
            lines.clear();
            return "script:" + std::to_string(number) + ": " + error;
        }
        lines.push_back(std::move(line));
    }
    return {};
}

// Accepts exactly what Execute can unwrap; loosening a test here means an empty optional or a
// missing argument is dereferenced there. The argument count is tested first because args[0] is
// read right after it.
std::string ScriptRunner::Check(const Line& line)
{
    const std::string& c = line.command;
    const auto& args = line.args;
    auto count = [&](size_t n, const char* what) -> std::string {
        if (args.size() == n)
            return {};
        return c + " takes " + what + ", got " + std::to_string(args.size()) + " argument" +
               (args.size() == 1 ? "" : "s");
    };
    if (c == "wait") {
        if (auto e = count(1, "one number of seconds"); !e.empty())
            return e;
        if (!Number(args[0]) || *Number(args[0]) < 0)
            return "wait: " + Quoted(args[0]) + " is not a number of seconds";
        // The message spells out MaxWaitSeconds by hand, so the two change together.
        if (*Number(args[0]) > MaxWaitSeconds)
            return "wait: " + Quoted(args[0]) + " seconds is longer than a script can wait (at most 35791394)";
        return {};
    }
    if (c == "frames") {
        if (auto e = count(1, "one number of frames"); !e.empty())
            return e;
        if (!Count(args[0]))
            return "frames: " + Quoted(args[0]) + " is not a whole number of frames";
        return {};
    }
    if (c == "press" || c == "middle" || c == "move" || c == "release") {
        if (auto e = count(2, "two numbers X Y"); !e.empty())
            return e;
        for (const std::string& word : args)
            if (!Number(word))
                return c + ": " + Quoted(word) + " is not a number";
        return {};
    }
    if (c == "swipe") {
        if (auto e = count(1, "one of left, right, up, down"); !e.empty())
            return e;
        if (!SwipeOffset(args[0]))
            return "swipe: " + Quoted(args[0]) + " is not left, right, up or down";
        return {};
    }
    // Arguments were cut at blanks, so a button name holding a space counts as two and is refused.
    if (c == "click")
        return count(1, "one button name");
    if (c == "key" || c == "keydown" || c == "keyup") {
        if (auto e = count(1, "one key name"); !e.empty())
            return e;
        if (!KeyFromName(args[0]))
            return c + ": " + Quoted(args[0]) + " is not a key name (Escape, Space, Return, Left, Right, Up, Down, F11, A..Z)";
        return {};
    }
    if (c == "background" || c == "foreground" || c == "unfocus" || c == "focus" || c == "quit")
        return count(0, "no arguments");
    if (c == "dump" || c == "screenshot")
        return count(1, "a file name");
    // Looked up after the built-in names, so a registered command cannot replace one of them. Its
    // arguments are left for the command itself to judge when it runs.
    if (Automation::FindCommand(c))
        return {};
    return "unknown command " + Quoted(c);
}

// Quitting is a normal end: the remaining lines, dumps included, are skipped and the result is "".
std::string ScriptRunner::Run(const std::vector<Line>& lines)
{
    for (const Line& line : lines) {
        if (app.HasQuit())
            break;
        // Each layer adds its own prefix, as in "script:4: press: (900, 10) is off the 800x600
        // screen": line number here, command name in Execute, the rest from OnScreen.
        if (std::string error = Execute(line); !error.empty())
            return "script:" + std::to_string(line.number) + ": " + error;
    }
    return {};
}

void ScriptRunner::QuitApp() { driver.Send(InputEvent::Type::Quit); }

// Points on the edges pass, so x may equal the width. Tested during the run because the size comes
// from the live screen.
std::string ScriptRunner::OnScreen(Vector2 point) const
{
    const float width = Screen::width();
    const float height = Screen::height();
    if (point.x >= 0 && point.x <= width && point.y >= 0 && point.y <= height)
        return {};
    char text[128];
    std::snprintf(text, sizeof text, "(%g, %g) is off the %gx%g screen", point.x, point.y, width, height);
    return text;
}

std::string ScriptRunner::Execute(const Line& line)
{
    const std::string& c = line.command;
    const auto& args = line.args;
    if (c == "wait") {
        driver.Frames(WaitFrames(*Number(args[0])));
    } else if (c == "frames") {
        driver.Frames(*Count(args[0]));
    } else if (c == "press" || c == "middle" || c == "move" || c == "release") {
        Vector2 point = Point(args);
        if (std::string error = OnScreen(point); !error.empty())
            return c + ": " + error;
        if (c == "press") {
            driver.Press(point);
        } else if (c == "release") {
            driver.Release(point);
        } else if (c == "move") {
            driver.Move(point);
        } else {
            // Button 2 goes down and up at the same point, which takes two frames.
            driver.Press(point, 2);
            driver.Release(point, 2);
        }
    } else if (c == "swipe") {
        // The pointer jumps from press to release with no move between: on an 800x600 screen
        // "left" goes from (400, 300) to (280, 300) in two frames.
        Vector2 centre{Screen::width() / 2, Screen::height() / 2};
        driver.Press(centre);
        driver.Release(centre + *SwipeOffset(args[0]));
    } else if (c == "click") {
        return Click(args[0]);
    } else if (c == "key") {
        // Down and up take a frame each; keydown alone leaves the key held until a later keyup.
        driver.KeyDown(*KeyFromName(args[0]));
        driver.KeyUp(*KeyFromName(args[0]));
    } else if (c == "keydown") {
        driver.KeyDown(*KeyFromName(args[0]));
    } else if (c == "keyup") {
        driver.KeyUp(*KeyFromName(args[0]));
    } else if (c == "background" || c == "foreground") {
        driver.Send(c == "background" ? InputEvent::Type::Background : InputEvent::Type::Foreground);
    } else if (c == "unfocus" || c == "focus") {
        driver.Send(c == "unfocus" ? InputEvent::Type::FocusLost : InputEvent::Type::FocusGained);
    } else if (c == "dump") {
        std::string error;
        // Bypasses the driver, so the dump shows the state the previous command left.
        if (!StateDump::Write(app, args[0], error))
            return "dump: " + error;
    } else if (c == "screenshot") {
        if (!app.SaveLastFrame(args[0]))
            return "screenshot: cannot write a PNG to " + args[0];
    } else if (c == "quit") {
        QuitApp();
    } else if (const Automation::Command* command = Automation::FindCommand(c)) {
        // The command receives the driver, so it can send input and run frames of its own before
        // it returns.
        std::string error = (*command)(args, driver);
        return error.empty() ? error : c + ": " + error;
    }
    return {};
}

// Taps the named button at its centre, as long as a real tap there would reach it. When several
// clickable buttons share the name, the last one FindAll yields is taken, since the loop does not
// stop at the first match.
std::string ScriptRunner::Click(const std::string& name)
{
    UIButton* target = nullptr;
    for (UIButton* button : app.scene().FindAll<UIButton>())
        if (button->IsClickable() && button->gameObject().name == name)
            target = button;
    if (!target)
        return "click: no active clickable button named " + Quoted(name);
    Vector2 centre = target->ScreenRect().Center();
    if (std::string error = OnScreen(centre); !error.empty())
        return "click: button " + Quoted(name) + " at " + error;
    // A player's tap lands on whatever lies on top; refuse rather than click something else.
    if (UIButton* top = EventSystem::ButtonAt(app.scene(), centre); top != target)
        return "click: button " + Quoted(name) + " is covered at its centre" +
               (top ? " by button " + Quoted(top->gameObject().name) : std::string(" by another UI element"));
    driver.Tap(centre);
    return {};
}

} // namespace engine
