#pragma once

namespace engine::Target {

// Whether the program runs inside a web page: one thread whose frames the browser drives, never
// blocked (no sleeping), and no app to quit (a page that quits leaves a dead canvas).
#ifdef __EMSCRIPTEN__
inline constexpr bool InPage = true;
#else
inline constexpr bool InPage = false;
#endif

} // namespace engine::Target
