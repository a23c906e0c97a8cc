#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

// A UI text drawn inside its RectTransform.
class UIText : public Component {
public:
    enum class Align { Left, Center, Right };

    std::string text;
    Color color = Color::White();
    int fontSize = 32;
    Align alignment = Align::Center;
};

} // namespace engine
