#pragma once

#include <string>

#include "engine/services/ShareSheet.h"

namespace engine {

// What the system itself offers for sharing: on the desktop its clipboard; in a web page the browser's share
// sheet where it has one, else the page's clipboard.
class SystemShare {
public:
    // Opens the system's share sheet on PAYLOAD; false when there is none.
    static bool OpenSheet(const ShareSheet::Payload& payload);
    // Puts TEXT on the system's clipboard; false when there is none (headless runs).
    static bool CopyText(const std::string& text);
};

} // namespace engine
