/*
 * Parse walks the arguments once, left to right, and returns a message at the first bad one, or an
 * empty string when all are good. Fields set before the bad argument keep their values, so they
 * count only after an empty return. Numbers go through Whole, and the user's text is escaped
 * before a message quotes it. Asking for help or the version only sets a field, and later
 * arguments are still checked.
 */
#include "engine/automation/CommandLine.h"

#include "engine/services/ServerAddress.h"
#include "engine/storage/Settings.h"

#include <charconv>
#include <cstdio>

namespace engine {

namespace {
// Takes all of TEXT as a number or nothing. Since from_chars skips no blanks and takes no plus
// sign, " 7" and "+7" both fail, as does "-1" for an unsigned T.
template <class T>
std::optional<T> Whole(const std::string& text)
{
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For "12x" the parse succeeds but ends at the x, which only the last test catches. A number
    // too large for T comes back as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// TEXT with its control characters written as \xNN, so that an error stays one readable line.
std::string Escaped(const std::string& text)
{
    std::string out;
    // Unsigned matters here: as negative chars, the bytes of UTF-8 letters would fall below 0x20
    // and be escaped too.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            // A newline becomes \x0a, four characters and the closing null, so eight bytes are
            // enough.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string Quoted(const std::string& text) { return "\"" + Escaped(text) + "\""; }
} // namespace

std::string CommandLine::Parse(const std::vector<std::string>& args)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--headless") {
            headless = true;
            continue;
        }
        if (flag == "--help" || flag == "-h") {
            help = true;
            continue;
        }
        if (flag == "--version") {
            version = true;
            continue;
        }
        if (flag == "--log") {
            log = true;
            continue;
        }
        if (flag == "--autoplay") {
            autoplay = true;
            continue;
        }
        // A flag with a value must be named here as well as have a branch below, or it is reported
        // as unknown.
        const bool takesValue =
            flag == "--data-dir" || flag == "--scene" || flag == "--seed" || flag == "--setting" || flag == "--script" ||
            flag == "--games" || flag == "--games-server";
        // Flags are matched whole, so --seed=5 ends here as unknown; the value has to be an
        // argument of its own.
        if (!takesValue)
            return flag.starts_with("-") ? "unknown flag " + Escaped(flag) + " (see --help)"
                                         : "unexpected argument " + Quoted(flag) + " (see --help)";
        if (i + 1 >= args.size())
            return flag + " needs a value (see --help)";
        // Stepping i keeps the loop from reading the value as a flag. Whatever follows is taken,
        // so "--script --log" names a file called --log.
        const std::string& value = args[++i];
        if (flag == "--data-dir") {
            if (value.empty())
                return "--data-dir needs a directory";
            dataDir = value;
        } else if (flag == "--scene") {
            std::optional<int> index = Whole<int>(value);
            if (!index || *index < 0)
                return "--scene takes a scene index (0, 1, ...), got " + Quoted(value);
            scene = *index;
        } else if (flag == "--seed") {
            std::optional<uint64_t> number = Whole<uint64_t>(value);
            if (!number)
                return "--seed takes a whole number from 0 to 18446744073709551615, got " + Quoted(value);
            seed = *number;
        } else if (flag == "--setting") {
            // The first equals sign splits the text: A=B=3 gives the key A and the value B=3,
            // which is no number and is refused.
            size_t equals = value.find('=');
            // Without an equals sign, npos + 1 would wrap to 0 and the whole text would be read as
            // the number.
            std::optional<int32_t> number =
                equals == std::string::npos ? std::nullopt : Whole<int32_t>(value.substr(equals + 1));
            if (equals == std::string::npos || !Settings::IsStorableKey(value.substr(0, equals)) || !number)
                return "--setting takes KEY=VALUE with a 32-bit integer VALUE and a KEY without blanks at its ends, got " +
                       Quoted(value);
            // Settings add up in the order given, while a repeated --scene or --seed replaces the
            // earlier one.
            settings.emplace_back(value.substr(0, equals), *number);
        } else if (flag == "--games-server") {
            std::string why;
            // The parsed address serves only as a check; the text is kept as typed.
            if (!ServerAddress::Parse(value, why))
                return "--games-server takes a server's http:// or https:// address, got " + Quoted(value) + ": " + why;
            gamesServer = value;
        } else if (flag == "--games") {
            std::optional<int> count = Whole<int>(value);
            if (!count || *count < 1)
                return "--games takes a number of games (1, 2, ...), got " + Quoted(value);
            // Being at least 1, a stored count also passes for true in the test after the loop.
            games = *count;
        } else {
            // Only --script is left by now. A flag added to takesValue without its own branch
            // would be stored here as the script.
            if (value.empty())
                return "--script needs a file";
            script = value;
        }
    }
    // Tested after the loop so that the two flags may come in either order.
    if (games && !autoplay)
        return "--games counts the games of --autoplay; give --autoplay too";
    return {};
}

std::string CommandLine::HelpText(const std::string& program)
{
    // This list is kept by hand: a flag added to Parse appears here only when written in.
    return "Usage: " + program + " [flags]\n"
           "\n"
           "  --data-dir DIR       keep settings, saves and screenshots in DIR (created if missing)\n"
           "                       instead of the per-user data folder\n"
           "  --scene N            start in scene N of the build list (default 0)\n"
           "  --seed S             seed every random source, so the same arguments and script repeat\n"
           "  --setting KEY=VALUE  store integer VALUE under the setting KEY before the first scene\n"
           "                       starts (repeatable)\n"
           "  --headless           no window: frames of exactly 1/60 s run as fast as the CPU allows and\n"
           "                       draw to an offscreen 720x1280 picture; without --script the app runs\n"
           "                       until it quits by itself or gets SIGINT/SIGTERM (handled as a quit)\n"
           "  --script FILE        run FILE's commands (1/60 s a frame), then quit as the system would\n"
           "  --autoplay           a built-in player plays the game scenes and the classic game\n"
           "                       (seeded by --seed), restarting after each game over; it checks\n"
           "                       the board whenever it comes to rest and, on a failed check, logs\n"
           "                       \"invariant failed: ...\", prints it with the seed, the frame and\n"
           "                       the state dump to stderr and exits with status 3\n"
           "  --games G            with --autoplay: quit after G games have ended\n"
           "  --games-server URL   sign in to the games server at URL (http:// or https://): its seeds,\n"
           "                       posted games and boards, instead of the scores on this machine\n"
           "  --log                echo the debug log to stderr as it is written (the dump's \"log\"\n"
           "                       has its lines either way)\n"
           "  --help               show this text\n"
           "  --version            show the version\n"
           "\n"
           "Exit status: 0 on a normal quit, 2 on a bad flag, a bad script line or an unusable data directory,\n"
           "3 when an autoplay board check failed.\n";
}

std::string CommandLine::VersionText(const std::string& program, const std::string& commit)
{
    // The version macro has to be a string literal, as it is joined to its neighbours at compile
    // time.
    return program + " " MERGEFALL_VERSION " (commit " + commit + ")\n";
}

} // namespace engine
