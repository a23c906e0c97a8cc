/*
 * Forwards creation and destruction to the current runtime's scene, so a runtime must be current
 * for every call. The object joins that scene even if the caller works with another, and the scene
 * decides when a destroy takes effect.
 */
#include "engine/core/Object.h"

#include "engine/core/Runtime.h"

namespace engine {

GameObject& Object::Instantiate(const Template& recipe, Vector3 position, Transform* parent)
{
    return Runtime::Current().scene().Instantiate(recipe, position, parent);
}

GameObject& Object::CreateGameObject(std::string name, Transform* parent)
{
    return Runtime::Current().scene().CreateGameObject(std::move(name), parent);
}

void Object::Destroy(GameObject& object) { Runtime::Current().scene().Destroy(object); }

void Object::Destroy(GameObject& object, double delay) { Runtime::Current().scene().Destroy(object, delay); }

void Object::DestroyImmediate(GameObject& object) { Runtime::Current().scene().DestroyImmediate(object); }

void Object::DontDestroyOnLoad(GameObject& object) { Runtime::Current().scene().DontDestroyOnLoad(object); }

} // namespace engine
