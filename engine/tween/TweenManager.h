#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;
class Transform;

// Runs the tweens; a tween is timed by game time and stops with its object.
class TweenManager {
public:
    // Which property a tween drives; a new tween replaces the running one of the same kind.
    enum class Channel { Move, Scale, Fade };

    struct Tween {
        Channel channel = Channel::Move;
        std::shared_ptr<Lifetime> lifetime;
        GameObject* object = nullptr;
        double start = 0;
        double duration = 0;
        Ease ease = Ease::Default;
        std::vector<Vector3> points;  // Move: start and each point; Scale: from, to; Fade: alpha from, to in x
        std::function<void()> onComplete;
    };

    void Add(Tween tween);
    // Frame step 6: applies every tween at game time now; finished tweens end (their onComplete runs).
    void Advance(double now);
    // Ends the object's tweens where they stand.
    void Kill(const GameObject& object);
    // Ends the object's tween of this kind where it stands.
    void Kill(const GameObject& object, Channel channel);
    // Whether the object has a running tween of this kind.
    bool IsRunning(const GameObject& object, Channel channel) const;
    // Number of running tweens.
    size_t Count() const { return tweens.size(); }

private:
    static void Apply(Tween& tween, float progress);
    std::vector<Tween> tweens;
};

} // namespace engine
