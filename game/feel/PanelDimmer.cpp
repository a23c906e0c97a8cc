/*
 * Walks the canvas's children in order each frame and enables the shade's image only while an
 * active later sibling has an image that takes presses.
 */
#include "game/feel/PanelDimmer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"

namespace game {

void PanelDimmer::Update()
{
    engine::Transform* canvas = transform().parent();
    auto* shade = gameObject().GetComponent<engine::UIImage>();
    if (!canvas || !shade)
        return;
    bool behind = false;
    bool panelUp = false;
    for (engine::Transform* child : canvas->children()) {
        if (child == &transform()) {
            behind = true;
            continue;
        }
        if (!behind || !child->gameObject().activeSelf())
            continue;
        if (auto* backdrop = child->gameObject().GetComponent<engine::UIImage>(); backdrop && backdrop->raycastTarget)
            panelUp = true;
    }
    // Only the image is switched, so this component keeps updating while the shade is hidden.
    shade->enabled = panelUp;
}

} // namespace game
