/*
 * Each frame it compares the panels now up with those of the last frame, picks the one to stand in
 * front, and restacks only when that choice changes. Holds tells new panels from old ones, and
 * DrawnFront is the fallback once the front panel has closed.
 */
#include "game/feel/PanelDimmer.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/UIImage.h"

namespace game {

namespace {
// The panels up now: the pictured children of the canvas laid after the shade.
std::vector<engine::Ref<engine::GameObject>> PanelsUp(const engine::Transform& shade)
{
    std::vector<engine::Ref<engine::GameObject>> up;
    bool behind = false;
    for (engine::Transform* child : shade.parent()->children()) {
        engine::GameObject& panel = child->gameObject();
        if (behind && panel.activeSelf() && panel.GetComponent<engine::UIImage>())
            up.emplace_back(panel);
        // Set after the test, so the shade, which has a picture too, is not taken for a panel.
        behind = behind || child == &shade;
    }
    return up;
}

bool Holds(const std::vector<engine::Ref<engine::GameObject>>& panels, const engine::Ref<engine::GameObject>& panel)
{
    return std::find(panels.begin(), panels.end(), panel) != panels.end();
}

// The one drawn in front of the others.
engine::Ref<engine::GameObject> DrawnFront(const std::vector<engine::Ref<engine::GameObject>>& panels)
{
    engine::Ref<engine::GameObject> top;
    for (const engine::Ref<engine::GameObject>& panel : panels)
        if (!top || panel->CreationIndex() > top->CreationIndex())
            top = panel;
    return top;
}
} // namespace

void PanelDimmer::Update()
{
    auto* shade = gameObject().GetComponent<engine::UIImage>();
    if (!transform().parent() || !shade)
        return;
    std::vector<engine::Ref<engine::GameObject>> up = PanelsUp(transform());
    // If several panels open in one frame, the last in child order wins.
    engine::Ref<engine::GameObject> opened;
    for (const engine::Ref<engine::GameObject>& panel : up)
        if (!Holds(shown, panel))
            opened = panel;
    shown = up;
    shade->enabled = !up.empty();
    engine::Ref<engine::GameObject> next = opened ? opened : Holds(up, front) ? front : DrawnFront(up);
    // With no panel up, front keeps its old value, so reopening that same panel causes no restack.
    if (!next || next == front)
        return;
    front = next;
    // Listed from back to front: with A up and B just opened, the stack is A, shade, B.
    std::vector<engine::GameObject*> stack;
    for (const engine::Ref<engine::GameObject>& panel : up)
        if (panel != next)
            stack.push_back(panel.Get());
    stack.push_back(&gameObject());
    stack.push_back(next.Get());
    gameObject().scene().Restack(stack);
}

} // namespace game
