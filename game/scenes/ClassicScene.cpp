#include "game/scenes/ClassicScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "game/classic/ClassicBackButton.h"
#include "game/classic/ClassicBackKey.h"
#include "game/classic/UTetris.h"
#include "game/sound/SceneMusic.h"
#include "game/scenes/RunWideManagers.h"
#include "game/screens/AwakeWhilePlaying.h"
#include "game/title/SceneTheme.h"

namespace game {

namespace {

// The GUI draws the whole game; the camera only shows the theme's backdrop behind it.
void CreateCamera()
{
    engine::GameObject& go = engine::Object::CreateGameObject("Main Camera");
    go.AddComponent<engine::Camera>();
    go.transform().SetPosition({0, 0, -10});
}

} // namespace

void BuildClassicScene()
{
    CreateCamera();
    engine::Ref<UTetris> tetris = engine::Object::CreateGameObject("UTetris").AddComponent<UTetris>();
    engine::Object::CreateGameObject("AwakeWhilePlaying").AddComponent<AwakeWhilePlaying>().playing = [tetris] {
        return tetris && tetris->bStart && !tetris->bPause && !tetris->bGameOver;
    };
    engine::Object::CreateGameObject("BackKey").AddComponent<ClassicBackKey>();
    // Where the phone has no back of its own, the screen shows one.
    if (!engine::Device::OffersBack())
        engine::Object::CreateGameObject("BackButton").AddComponent<ClassicBackButton>();
    AddClassicSceneTheme({0, 0});
    AddRunWideManagers();
    AddSceneMusic();
}

} // namespace game
