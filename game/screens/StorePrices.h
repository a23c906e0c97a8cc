#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIText.h"
#include "game/board/GameTable.h"

namespace game {

// The store panel's price list: while the panel is up it shows what each tool costs now, as the tool bar does.
class StorePrices : public engine::Component {
public:
    engine::Ref<engine::UIText> exchangePrice;
    engine::Ref<engine::UIText> destroyPrice;
    // The game whose prices the list shows; the scene's owner hands it over.
    std::shared_ptr<GameTable> table;

    // Shows the tools' prices of the game in play.
    void Update() override;
};

} // namespace game
