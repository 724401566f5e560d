#pragma once
// Drops the hazards into the shaft. While a run is in progress it counts physics steps towards a
// randomly drawn target (three times as fast during a boost); each time the target is passed it
// creates one hazard ten units above `ObjToFollow`, chosen from the leading entries of
// `ObjectList` (more of them become usable as the score grows). On a timer of its own it drops a
// shield pickup every 12 to 20 s. Everything it creates goes under the scene object
// "ObstacleParent", so that a revive or a resume can clear it all in one call.
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

class ObstacleGenerator : public eng::Component {
public:
    std::vector<eng::TemplateRef> ObjectList;   // easiest first; at least six
    eng::TemplateRef ShildObj;
    eng::ObjectRef ObjToFollow;
    int IncreasingInt = -70;
    int TargetInt = 100;

    // Clears every hazard and pickup created so far (0.1 s of game time later).
    void DestroyAllObstacle();

    // How many leading entries of ObjectList a score may draw from.
    static int UsableCount(float score);

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    static void reflect(eng::TypeBuilder<ObstacleGenerator>& t);

private:
    void ShildSpawnWait();
    void SpawnNewObstacle();
    void SpawnObstacle();
    // A copy of `tpl` under ObstacleParent, lifted to ten units above ObjToFollow.
    void Place(const eng::TemplateRef& tpl);
    bool Blocked() const;   // the pause panel or the count-down is showing

    eng::ObjectRef ObstacleParent;
};
