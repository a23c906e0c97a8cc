#include "game/save/RecoveryFile.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "game/save/GameDateSaveLoad.h"
#include "game/save/ResumeFlag.h"
#include "game/save/SavedKeys.h"
#include "game/save/StoredCoins.h"

namespace game {

namespace {
// A game's texts take under a kilobyte; a file far larger is damage.
constexpr size_t maxFileSize = 64 * 1024;
// The text resource a new save file is seeded from.
const std::string saveTemplate = "GameDate";
const std::string runningKey = "running";
// The resume flag the quit would have stored: 1 for a game that has ended, 0 for one to resume.
const std::string& overKey = SavedKeys::keyIsGameover;

// The save texts, by the names of the save file's elements, in the file's order.
constexpr std::pair<const char*, std::string SaveTexts::*> textFields[] = {
    {"BlockState", &SaveTexts::BlockState},
    {"BlockColor", &SaveTexts::BlockColor},
    {"Score", &SaveTexts::Score},
    {"BlockIndex", &SaveTexts::BlockIndex},
    {"CreateBlockListColor", &SaveTexts::CreateBlockListColor},
    {"ExchangeNum", &SaveTexts::ExchangeNum},
    {"DelNum", &SaveTexts::DelNum},
};

// Empty while there is no data directory: the game then keeps nothing.
std::filesystem::path FilePath()
{
    if (engine::DataDirectory::Get().empty())
        return {};
    return engine::DataDirectory::File(RecoveryFile::FileName);
}

// One name=value line a field, each ended, so that a file cut short is known by its last line.
std::string Format(const RecoveryFile::Moment& game)
{
    std::string text = runningKey + "=" + game.levelName + "\n";
    text += SavedKeys::CoinsNum + "=" + std::to_string(game.coins) + "\n";
    text += SavedKeys::keyBestscore + "=" + std::to_string(game.best) + "\n";
    text += overKey + "=" + (game.over ? "1" : "0") + "\n";
    for (const auto& [name, field] : textFields)
        text += std::string(name) + "=" + game.texts.*field + "\n";
    return text;
}

bool Fail(std::string& why, std::string reason)
{
    why = std::move(reason);
    return false;
}

// A scene's name becomes a file name: nothing but letters, digits, '-' and '_'.
bool IsSceneName(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

bool ReadInt(std::string_view text, int& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Takes VALUE as the field NAME; false when NAME is no field of the file or VALUE no value for it.
bool ReadField(const std::string& name, std::string_view value, RecoveryFile::Moment& game)
{
    if (name == runningKey) {
        game.levelName = value;
        return IsSceneName(value);
    }
    if (name == SavedKeys::CoinsNum)
        return ReadInt(value, game.coins);
    if (name == SavedKeys::keyBestscore)
        return ReadInt(value, game.best);
    if (name == overKey) {
        game.over = value == "1";
        return value == "0" || value == "1";
    }
    for (const auto& [field, member] : textFields)
        if (name == field) {
            game.texts.*member = value;
            return true;
        }
    return false;
}

// Reads every field from TEXT, each exactly once; false, with the reason, when one is missing, repeated, unknown
// or cut short. Whether the texts hold a game is for the scene's start to say, as for any save file.
bool Parse(std::string_view text, RecoveryFile::Moment& game, std::string& why)
{
    std::vector<std::string> seen;
    for (int line = 1; !text.empty(); ++line) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return Fail(why, "line " + std::to_string(line) + " is cut short");
        const std::string_view entry = text.substr(0, end);
        text.remove_prefix(end + 1);
        const size_t equals = entry.find('=');
        const std::string name(entry.substr(0, equals));
        if (std::find(seen.begin(), seen.end(), name) != seen.end())
            return Fail(why, "line " + std::to_string(line) + " repeats \"" + name + "\"");
        seen.push_back(name);
        if (equals == std::string_view::npos || !ReadField(name, entry.substr(equals + 1), game))
            return Fail(why, "line " + std::to_string(line) + " is no field of the file, or no value for it");
    }
    const size_t fields = std::size(textFields) + 4;
    if (seen.size() != fields)
        return Fail(why, "it holds " + std::to_string(seen.size()) + " of its " + std::to_string(fields) + " fields");
    return true;
}

void Remove(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::remove(path, error);
}
} // namespace

void RecoveryFile::Begin(const Moment& moment) { written = Format(moment); }

void RecoveryFile::Keep(const Moment& moment)
{
    const std::filesystem::path path = FilePath();
    if (path.empty())
        return;
    std::string text = Format(moment);
    // A write that fails has been told to the player; the next turn tries again.
    if (text != written && engine::Files::WriteAtomic(path, text))
        written = std::move(text);
}

void RecoveryFile::Discard()
{
    const std::filesystem::path path = FilePath();
    written.clear();
    if (!path.empty())
        Remove(path);
}

void RecoveryFile::Recover()
{
    const std::filesystem::path path = FilePath();
    if (path.empty() || !engine::Files::Exists(path))
        return;
    std::string why;
    Moment game;
    const std::optional<std::string> text = engine::Files::ReadText(path, maxFileSize, why);
    if (!text || !Parse(*text, game, why)) {
        const std::optional<std::filesystem::path> aside = engine::Files::MoveAside(path);
        engine::Debug::Log(FileName + " is damaged (" + why + "); " +
                           (aside ? "moved aside as " + aside->filename().string() : "could not be moved aside") +
                           ", the saves stand as they are");
        return;
    }
    // Until the file goes, a start that is cut short here finds it again and does the same.
    if (!game.over && !GameDateSaveLoad::WriteTexts(GameDateSaveLoad::SavePathOf(game.levelName), game.texts, saveTemplate)) {
        engine::Debug::Log(FileName + " is kept for the next start: the game of " + game.levelName +
                           " could not be saved");
        return;
    }
    // Only what differs is stored: a value that reads as the file's already stays as it is.
    engine::Settings::Together([&] {
        if (StoredCoins::Coins() != game.coins)
            engine::Settings::SetInt(SavedKeys::CoinsNum, game.coins);
        if (game.best > engine::Settings::GetInt(SavedKeys::keyBestscore, 0))
            engine::Settings::SetInt(SavedKeys::keyBestscore, game.best);
        ResumeFlag::Set(game.levelName, !game.over);
    });
    Remove(path);
    engine::Debug::Log("the last run ended without saving the game of " + game.levelName + "; " +
                       (game.over ? "its game over is stored from " + FileName
                                  : "it is saved from " + FileName + " and resumes"));
}

} // namespace game
