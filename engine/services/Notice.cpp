/*
 * Puts up a timed card with a message and keeps it on top of the screen. Show logs the text at
 * once and posts the rest to the runtime, where a card still up is removed before PutUp builds the
 * next. Update then compares creation order on each run and replaces the card when a newer screen
 * object could cover it.
 */
#include "engine/services/Notice.h"

#include <cerrno>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/ServiceOverlay.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Notice::Show(const std::string& text)
{
    Debug::Log("notice: " + text);
    // The lambda holds its own copy of the text, since the caller's string may be gone when it
    // runs.
    Runtime::Current().Post([text] {
        Scene& scene = Runtime::Current().scene();
        if (GameObject* shown = scene.Find(ObjectName))
            scene.DestroyImmediate(*shown);
        PutUp(text, Seconds);
    });
}

void Notice::PutUp(const std::string& text, double seconds)
{
    GameObject& card = ServiceOverlay::ShowToast(ObjectName, text, seconds);
    // Near the top, clear of the buttons along the bottom of every screen.
    auto& place = *card.GetComponent<RectTransform>();
    place.anchor = {0.5f, 1};
    place.anchoredPosition = {0, -260};
    Notice& notice = card.AddComponent<Notice>();
    notice.text = text;
    notice.goneAt = Time::time() + seconds;
}

void Notice::Update()
{
    // Screens are drawn in the order they were made: one made after the card (a scene loaded under it) would
    // cover it.
    const uint64_t made = gameObject().CreationIndex();
    // The card's own children are also newer than the card; without this walk up the parents it
    // would replace itself at each update.
    const auto onCard = [this](const GameObject& object) {
        for (const Transform* at = &object.transform(); at; at = at->parent())
            if (&at->gameObject() == &gameObject())
                return true;
        return false;
    };
    for (const GameObject* object : Runtime::Current().scene().Objects())
        if (object->CreationIndex() > made && object->GetComponent<RectTransform>() && !onCard(*object)) {
            Object::Destroy(gameObject());
            // Only the time left is passed on, so a card raised after 2 of its 6 seconds gets 4
            // more. The return must follow, as PutUp adds objects to the scene being looped over.
            PutUp(text, goneAt - Time::time());
            return;
        }
}

std::string Notice::WriteFailureText(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        return ServiceOverlay::Term("noticeDiskFull", "Your game could not be saved: the disk is full.");
    return ServiceOverlay::Term("noticeCannotSave", "Your game could not be saved: its folder cannot be written.");
}

} // namespace engine
