#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// The first manager of its kind becomes INSTANCE and lives through every scene load; a later one (its scene
// built again) goes at once. Says whether MANAGER is the one that stays.
template <class Manager>
bool BecomeRunWideInstance(engine::Ref<Manager>& instance, Manager& manager)
{
    if (instance) {
        engine::Object::DestroyImmediate(manager.gameObject());
        return false;
    }
    instance = &manager;
    engine::Object::DontDestroyOnLoad(manager.gameObject());
    return true;
}

} // namespace game
