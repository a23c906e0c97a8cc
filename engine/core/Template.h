#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

// A recipe for an object: its build function adds the components and sets their fields
// (and may create child objects), so every copy carries the template's values.
class Template {
public:
    Template() = default;
    Template(std::string name, std::function<void(GameObject&)> build) : name(std::move(name)), build(std::move(build)) {}

    explicit operator bool() const { return static_cast<bool>(build); }
    const std::string& Name() const { return name; }
    // Fills a freshly made object.
    void Build(GameObject& object) const
    {
        if (build)
            build(object);
    }

private:
    std::string name;
    std::function<void(GameObject&)> build;
};

} // namespace engine
