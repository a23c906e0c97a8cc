#include "game/screens/StorePrices.h"

#include <string>

#include "game/board/ToolClass.h"
#include "game/tools/ToolManager.h"

namespace game {

void StorePrices::Update()
{
    if (!ToolManager::instance)
        return;
    const auto& prices = ToolManager::instance->toolPrice;
    if (exchangePrice)
        exchangePrice->text = std::to_string(prices[static_cast<size_t>(ToolClass::ExchangeBlock)]);
    if (destroyPrice)
        destroyPrice->text = std::to_string(prices[static_cast<size_t>(ToolClass::DestroyBlock)]);
}

} // namespace game
