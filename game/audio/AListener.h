#pragma once
// Keeps the game silent while a full-screen ad runs, by switching the scene's listener off.
#include "engine/audio/AudioListener.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"


class AListener : public eng::Component {
public:
    void onContentLoaded() override;
    void start() override;
    void update() override;
    static void reflect(eng::TypeBuilder<AListener>& t) { t.privateField("aListener", &AListener::aListener); }

private:
    eng::Ref<eng::AudioListener> aListener;
};
