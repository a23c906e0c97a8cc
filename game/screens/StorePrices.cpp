/*
 * Rewrites the two tool price labels from the wallet of the game in play on each update; without a
 * table they keep their text.
 */
#include "game/screens/StorePrices.h"

#include <string>

#include "game/board/ToolClass.h"

namespace game {

void StorePrices::Update()
{
    if (!table)
        return;
    const Wallet& wallet = table->Game().GetWallet();
    if (exchangePrice)
        exchangePrice->text = std::to_string(wallet.Price(ToolClass::ExchangeBlock));
    if (destroyPrice)
        destroyPrice->text = std::to_string(wallet.Price(ToolClass::DestroyBlock));
}

} // namespace game
