#pragma once
// The scene's ears. While a listener is enabled on an active object everything is heard; once no
// listener is (this one disabled, its object hidden or removed) the world's AudioOutput is muted,
// and enabling one unmutes it. A scene holds one; a second enabled at the same time is reported.
#include "engine/scene/Component.h"

namespace eng {

class AudioListener : public Component {
public:
    void onEnable() override;
    void onDisable() override;

    template <class B>
    static void reflect(B&) {}

private:
    bool anotherListening() const;
};

}  // namespace eng
