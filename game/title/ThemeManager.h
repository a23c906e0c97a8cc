#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace game {

// Recolours a scene's chosen texts, images and sprites with the stored colour theme. A theme is one row
// across the three colour tables; the theme number is read once, when the manager is created.
class ThemeManager : public engine::Component {
public:
    static engine::Ref<ThemeManager> instance;

    std::vector<engine::Color> textColor;
    std::vector<engine::Color> darkColor;
    std::vector<engine::Color> lightColor;
    std::vector<engine::Ref<engine::UIText>> texts;
    std::vector<engine::Ref<engine::UIImage>> darkImage;
    std::vector<engine::Ref<engine::UIImage>> lightImage;
    std::vector<engine::Ref<engine::SpriteRenderer>> darkSprite;
    std::vector<engine::Ref<engine::SpriteRenderer>> lightSprite;
    int32_t themeIndex = 0;

    // Publishes the manager and reads the stored theme number; one with no row in the tables reads as theme 0.
    void Awake() override;
    // Colours the texts, then the dark and light images, then the dark and light sprites.
    void Start() override;
    // The number of themes every table has a row for.
    int ThemeCount() const;

private:
    void ApplyTheme();
};

} // namespace game
