/*
 * Turns stored integers into a resume decision: 0 resumes, while any other value, or none stored,
 * means a new game.
 */
#include "game/save/ResumeFlag.h"

#include "engine/storage/Settings.h"
#include "game/save/SavedKeys.h"

namespace game {

bool ResumeFlag::Resumes(const std::string& levelName)
{
    const std::string own = SavedKeys::KeyIsGameoverOf(levelName);
    // The scene's own flag wins even when the two disagree: own 1 with shared 0 does not resume.
    const std::string& key = engine::Settings::HasKey(own) ? own : SavedKeys::keyIsGameover;
    return engine::Settings::GetInt(key, 1) == 0;
}

void ResumeFlag::Set(const std::string& levelName, bool resume)
{
    engine::Settings::Together([&] {
        engine::Settings::SetInt(SavedKeys::KeyIsGameoverOf(levelName), resume ? 0 : 1);
        engine::Settings::SetInt(SavedKeys::keyIsGameover, resume ? 0 : 1);
    });
}

} // namespace game
