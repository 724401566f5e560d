#pragma once
// Runs the play scene: dresses it in the chosen theme, lays the first three level parts, runs the
// count-down "3", "2", "1", "Go!", starts the run (directly, or after the first reward offer when
// online), and every frame measures the score and keeps the stored best up to date.
#include <vector>

#include "engine/content/Assets.h"
#include "engine/math/Color.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

namespace eng {
class SpriteRenderer;
class Text;
}  // namespace eng

class GameManager : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> Sprite1;
    eng::Ref<eng::SpriteRenderer> Sprite2;
    eng::Ref<eng::SpriteRenderer> Sprite3;
    std::vector<const eng::SpriteAsset*> Bg1;
    std::vector<const eng::SpriteAsset*> Bg2;
    std::vector<const eng::SpriteAsset*> Bg3;
    std::vector<eng::Color> SkyColor;
    std::vector<eng::Color> FootColor;
    eng::Ref<eng::SpriteRenderer> BottomSprite;
    std::vector<const eng::FontAsset*> CountDownFonts;
    static inline eng::Ref<GameManager> Instance;
    eng::TemplateRef PartPrefab;
    bool IsGameStarted = false;
    float ScoreInt = 0;
    bool CanJump = false;
    eng::ObjectRef Topper;
    eng::Ref<eng::Text> CountDownText;
    eng::Ref<eng::Text> ScoreText;
    float prevScore = 0;
    eng::ObjectRef FirstRewardOptionObj;

    void StartCountDown();
    void CountWait();
    void TopperWait();

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;

    static void reflect(eng::TypeBuilder<GameManager>& t);

private:
    void CountDisable();
    void EnableFirstRewardOption();
    void SpawnPart();
    void ApplyTheme();
    int ThemeIndex() const;
    size_t ThemeCount() const;   // the shortest of the six theme lists
    bool Online() const;

    eng::ObjectRef Ramp;
    eng::ObjectRef Player;
    float InitialPos = 0;
    int CountDownInt = 3;
    int posInt = 0;
};
