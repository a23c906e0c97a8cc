#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"

namespace engine {

// Holds integer parameters that pick an object's animation; a drawing backend reads them.
class Animator : public Component {
public:
    void SetInteger(const std::string& name, int value) { parameters[name] = value; }
    // The parameter's value, 0 when never set.
    int GetInteger(const std::string& name) const
    {
        auto it = parameters.find(name);
        return it == parameters.end() ? 0 : it->second;
    }

private:
    std::map<std::string, int> parameters;
};

} // namespace engine
