#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// The title's Install button, shown only while the system offers to install the game as an app (a browser
// that would put the page on the home screen); a press opens that offer.
class InstallOffer : public engine::Component {
public:
    engine::Ref<engine::GameObject> button;

    // Shows the button while installing is offered, hides it when not.
    void Update() override;
    // Opens the system's offer to install.
    static void Install();
};

} // namespace game
