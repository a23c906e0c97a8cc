#include "engine/services/Notice.h"

#include <cerrno>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Runtime.h"
#include "engine/services/ServiceOverlay.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Notice::Show(const std::string& text)
{
    Debug::Log("notice: " + text);
    Runtime::Current().Post([text] {
        Scene& scene = Runtime::Current().scene();
        if (GameObject* shown = scene.Find(ObjectName))
            scene.DestroyImmediate(*shown);
        // Near the top, clear of the buttons along the bottom of every screen.
        auto& place = *ServiceOverlay::ShowToast(ObjectName, text, Seconds).GetComponent<RectTransform>();
        place.anchor = {0.5f, 1};
        place.anchoredPosition = {0, -260};
    });
}

std::string Notice::WriteFailureText(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        return ServiceOverlay::Term("noticeDiskFull", "Your game could not be saved: the disk is full.");
    return ServiceOverlay::Term("noticeCannotSave", "Your game could not be saved: its folder cannot be written.");
}

} // namespace engine
