/*
 * Holds an object's components and wakes them. Attach adds a component and wakes it at once if the
 * object is already awake; otherwise Awaken does so later, for this object first and then its
 * children.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), owningScene(&scene), ownTransform(*this)
{
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const
{
    // The walk starts at this object's own transform, so its own flag counts too.
    for (const Transform* t = &ownTransform; t; t = t->parent())
        if (!t->gameObject().active)
            return false;
    return true;
}

int GameObject::IndexOf(const Component& component) const
{
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i].get() == &component)
            return static_cast<int>(i);
    return -1;
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& c = *component;
    // The owner is set before Register and Awake, so both can use gameObject().
    c.owner = this;
    components.push_back(std::move(component));
    owningScene->Register(c);
    if (awake)
        c.Awake();
}

void GameObject::Awaken()
{
    if (awake)
        return;
    awake = true;
    // Index loop: Awake may add components.
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i]->IsAlive())
            components[i]->Awake();
    for (size_t i = 0; i < ownTransform.children().size(); ++i)
        ownTransform.children()[i]->gameObject().Awaken();
}

} // namespace engine
