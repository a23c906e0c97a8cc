// A library the game opens itself when it first wants it: what a caller learns when the library or one of its
// functions is missing, and that a function found is the library's own.

#ifndef __EMSCRIPTEN__

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/platform/desktop/LoadedLibrary.h"

namespace {

using engine::LoadedLibrary;

TEST(PlatformLoadedLibraryTest, SaysWhichLibraryOrFunctionIsMissing)
{
    const struct {
        const char* library;
        const char* function;
        bool opened;
        bool found;
        std::string error;
    } cases[] = {
        {"libmergefall-missing.so.0", "SDL_GetVersion", false, false, "libmergefall-missing.so.0"},
        {"libSDL2-2.0.so.0", "Mergefall_NoSuchFunction", true, false, "libSDL2-2.0.so.0 lacks Mergefall_NoSuchFunction"},
        {"libSDL2-2.0.so.0", "SDL_GetVersion", true, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.library) + " " + c.function);
        LoadedLibrary library(c.library);
        EXPECT_EQ(library.Opened(), c.opened);
        decltype(&SDL_GetVersion) function = nullptr;
        EXPECT_EQ(library.Find(c.function, function), c.found);
        EXPECT_EQ(function != nullptr, c.found);
        if (c.error.empty())
            EXPECT_EQ(library.Error(), "");
        else
            EXPECT_NE(library.Error().find(c.error), std::string::npos) << library.Error();
    }
}

TEST(PlatformLoadedLibraryTest, AFunctionFoundIsTheLibrarysOwn)
{
    LoadedLibrary sdl("libSDL2-2.0.so.0");
    decltype(&SDL_GetVersion) getVersion = nullptr;
    ASSERT_TRUE(sdl.Find("SDL_GetVersion", getVersion));
    SDL_version found{};
    SDL_version linked{};
    getVersion(&found);
    SDL_GetVersion(&linked);
    EXPECT_EQ(found.major, linked.major);
    EXPECT_EQ(found.minor, linked.minor);
    EXPECT_EQ(found.patch, linked.patch);
}

} // namespace

#endif
