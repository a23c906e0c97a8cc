#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIImage.h"

namespace game {

// The title screen: signs the player in, leaves the app on Escape, and carries out the title's buttons
// (play a game scene, share, rate, leaderboard, store, tutorial, colour theme).
class WelcomeUIManager : public engine::Component {
public:
    static engine::Ref<WelcomeUIManager> instance;

    // What paints the title images, 0 the default one, 1 the Chinese one: only the one the player's language
    // shows is painted.
    std::vector<std::function<engine::SpritePtr()>> titles;
    engine::Ref<engine::UIImage> titleImage;

    // Publishes the title screen.
    void Awake() override;
    // Signs in to the games service and shows the title in the player's language.
    void Start() override;
    // Leaves the app when Escape went down this frame.
    void Update() override;

    // Quits the app when the Escape key went down this frame.
    void QuitGame();
    // Loads the scene with that index in the build list.
    void LoadScene(int index);
    // Shares the last game-over screenshot with the stored best score.
    void Share();
    // Opens the app's store page.
    void Rate();
    // Signs in, then opens the leaderboard screen.
    void ShowLeadership();
    // Does nothing: the title has no store of its own.
    void ShowStore();
    // Clears the tutorial's shown flag and opens the domino game, where it plays again.
    void Help();
    // Stores the theme number; scenes loaded from now on wear it.
    void SetTheme(int n);
    // Shows the Chinese title on a Chinese system, the default one elsewhere.
    void SetTitles();
    // Deletes every stored setting when the D key went down this frame; in every case refills the coins.
    void DelKey();

    // The share text: the "shareTile" text, the best score, the "shreTile2" text.
    static std::string ShareText(int bestScore);
};

} // namespace game
