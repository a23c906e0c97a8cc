#pragma once

#include "engine/core/Ref.h"
#include "game/board/Event.h"
#include "game/board/GameTable.h"

namespace game {

// Has a component of the scene hear every event the scene's game tells (its Heard), for as long as it lives.
template <class Component>
void ListenToGame(GameTable& table, Component& component)
{
    engine::Ref<Component> self = component;
    table.Listen([self](const Event& event) {
        if (self)
            self->Heard(event);
    });
}

} // namespace game
