// Every button of the home and play scenes, shown at the start or not, takes presses over at least
// 120 x 120 canvas units: a fingertip on a phone, whatever the art around it draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/GameTypes.h"
#include "platform/headless/HeadlessDevice.h"
#include "tests/game/HeardClips.h"

namespace {

constexpr float kFingertip = 120;

TEST(TouchTargets, EveryButtonOfTheGameIsAFingertipWideAndHigh) {
    eng::registerEngineTypes();
    game::registerGameTypes();
    for (const char* scene : {"2.Home", "3.GamePlay"}) {
        SCOPED_TRACE(scene);
        // The world is given plain pointers to the device, audio and prefs, so these are declared
        // before it and, destroyed in reverse order, outlive it. Each scene gets a fresh set.
        headless::HeadlessDevice device;
        HeardClips audio;
        eng::PrefsStore prefs{""};
        eng::World world;
        world.setDevice(&device);
        world.setAudioOutput(&audio);
        world.setPrefs(&prefs);
        prefs.setString("CurrentSelectedBG", "1");
        eng::ContentLibrary library(std::string(SKYVOLT_SOURCE_DIR) + "/content");
        // A failed install or load ends the whole test here, so a fault in the first scene leaves
        // the second unmeasured.
        ASSERT_TRUE(library.install(world));
        ASSERT_TRUE(world.loadSceneNow(scene));
        int buttons = 0;
        std::vector<std::string> small;
        for (eng::Component* c : world.allComponents()) {
            auto* b = dynamic_cast<eng::Button*>(c);
            if (!b) continue;
            ++buttons;
            const eng::CanvasRect r = b->canvasRect();
            // One short side is enough: 200 x 119 is listed, while exactly 120 x 120 passes. The
            // listed sizes are cut to whole units, so 119.6 reads as 119.
            if (r.width() < kFingertip || r.height() < kFingertip)
                small.push_back(b->gameObject().path() + " (" + std::to_string(int(r.width())) + " x " +
                                std::to_string(int(r.height())) + ")");
        }
        // Without this floor of six, a scene that yielded no buttons would pass, since nothing
        // would be listed as small.
        EXPECT_GT(buttons, 5);
        std::string list;
        for (const std::string& s : small) list += "\n  " + s;
        EXPECT_TRUE(small.empty()) << "buttons smaller than a fingertip:" << list;
    }
}

}  // namespace
