/*
 * Forwards a component's calls to its owning object and the current runtime's scheduler, where
 * tasks are tied to the component's lifetime token.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

Transform& Component::transform() const { return owner->transform(); }

// The alive check comes before owner is followed.
bool Component::isActiveAndEnabled() const { return enabled && IsAlive() && owner->activeInHierarchy(); }

TaskHandle Component::StartTask(TimedTask task)
{
    return Runtime::Current().tasks().Start(std::move(task), *this);
}

void Component::StopAllTasks() { Runtime::Current().tasks().StopOwnedBy(LifetimeToken()); }

} // namespace engine
