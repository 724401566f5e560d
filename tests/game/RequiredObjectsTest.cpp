// Components that do nothing at all without an object of the scene report the missing object
// when the scene is made, in one line naming the object and the field; with the object they load
// clean.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "game/GameTypes.h"
#include "game/audio/AListener.h"
#include "game/core/CameraFollower.h"
#include "game/core/MyFollower.h"
#include "game/player/PlayerController.h"

namespace {

// Runs each case twice, without and with the needed object. The second run shows that the error
// comes from the missing object and not from something else in the setup.
TEST(RequiredObjects, EachMissingObjectIsReportedWhenTheSceneIsMade) {
    eng::registerEngineTypes();
    game::registerGameTypes();
    struct Case {
        const char* name;
        std::function<void(eng::World&, bool complete)> make;
        const char* expected;
    } cases[] = {
        {"camera without its target",
         [](eng::World& w, bool complete) {
             // The target is assigned after the component is added. This works because the case
             // runs inside a batch, and the check waits for its end.
             w.createObject("Camera")->addComponent<CameraFollower>()->ObjToFollow =
                 complete ? w.createObject("Player") : nullptr;
         },
         "/Camera: CameraFollower.ObjToFollow: needs the object the camera follows"},
        {"follower without its target",
         [](eng::World& w, bool complete) {
             w.createObject("Leader")->addComponent<MyFollower>()->TargetObj =
                 complete ? w.createObject("Figure") : nullptr;
         },
         "/Leader: MyFollower.TargetObj: needs the object that follows"},
        {"listener guard without the listener",
         [](eng::World& w, bool complete) {
             eng::GameObject* camera = w.createObject("Camera");
             if (complete) camera->addComponent<eng::AudioListener>();
             camera->addComponent<AListener>();
         },
         "/Camera: AListener.aListener: needs the scene's AudioListener on its own object"},
        {"player without its body",
         [](eng::World& w, bool complete) {
             // The body is the first object made under the player, which makes it child 0, the
             // place the expected message names.
             eng::GameObject* player = w.createObject("Player");
             if (complete) w.createObject("Body", player);
             player->addComponent<PlayerController>();
         },
         "/Player: PlayerController.PlayerObj: needs the body as its object's child 0"},
    };
    for (const Case& c : cases) {
        for (bool complete : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (complete ? ", completed" : ""));
            // Declared before the world, so it records from the world's construction on and is
            // destroyed after it.
            eng::LogCapture log;
            eng::World w;
            // Holds back the checks until endBatch(), as when a scene is loaded, so a component
            // may be added before its fields are filled.
            w.beginBatch();
            c.make(w, complete);
            w.endBatch();
            std::vector<std::string> errors;
            for (const auto& l : log.lines())
                if (l.level == eng::LogLevel::Error) errors.push_back(l.text);
            // A missing object also marks the scene load as failed; it does not merely log a line.
            EXPECT_EQ(w.sceneLoadFailed(), !complete);
            if (complete) {
                // The streamed text is evaluated only when the expectation fails, and then there
                // is a first error to show.
                EXPECT_TRUE(errors.empty()) << errors.front();
            } else {
                // Exactly one error is allowed, so one missing object must not set off further
                // reports. Stopping here also keeps errors[0] valid.
                ASSERT_EQ(errors.size(), 1u);
                EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
            }
        }
    }
}

}  // namespace
