#pragma once
// The loading screen's progress bar. It measures nothing: a target creeps up in random steps at
// random moments, the bar follows it at no more than half its length a second, the label shows the
// percentage, and shortly after the bar is full the home screen is loaded, once.
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class Loader : public eng::Component {
public:
    static constexpr const char* HomeScene = "2.Home";
    static constexpr float MaxFillSpeed = 0.5f;   // bar lengths per second of game time

    eng::Ref<eng::Image> fillImg;
    float incrFloat = 0;
    eng::Ref<eng::Text> Indicator;
    bool loopOnce = false;

    void awake() override;
    void start() override;
    void update() override;
    static void reflect(eng::TypeBuilder<Loader>& t);

private:
    void increaser();
    void sceneLoad();
};
