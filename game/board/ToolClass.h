#pragma once

namespace game {

// The paid tools; a tool's value is also its index in the wallet's price table.
enum class ToolClass { ExchangeBlock = 0, DestroyBlock = 1, none = 2 };

} // namespace game
