#pragma once

#include "engine/core/Object.h"
#include "engine/core/TimedTask.h"

namespace engine {

class GameObject;
class Transform;

// Behaviour attached to a GameObject. The engine calls the virtual hooks in the frame order
// of the design: Awake on creation, Start before the first frame, Update every frame,
// OnGUI in every GUI pass, OnApplicationPause on going to / coming back from the background,
// OnApplicationQuit on every live component before anything is destroyed, OnDestroy last.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;

    // A disabled component gets no Start, Update or OnGUI.
    bool enabled = true;
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnGUI() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    // Runs the task's first step now; the task belongs to this component and stops with it.
    TaskHandle StartTask(TimedTask task);
    // Stops every task this component owns, without running further steps.
    void StopAllTasks();

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner = nullptr;
    bool started = false;
};

} // namespace engine
