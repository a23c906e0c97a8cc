/*
 * Sharing through SDL on the desktop: there is no sheet, only the clipboard.
 */
#include "engine/platform/SystemShare.h"

#include <SDL.h>

namespace engine {

bool SystemShare::OpenSheet(const ShareSheet::Payload&) { return false; }

// SDL returns 0 on success.
bool SystemShare::CopyText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

} // namespace engine
