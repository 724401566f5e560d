#pragma once
// What a watched run came to (RunWatch fills it in): the figures a replay checks and a balance
// run tabulates.
#include <array>
#include <vector>

#include "game/watch/HazardKind.h"

struct RunRecord {
    struct Fall {
        long frame = 0;      // the frame whose physics step found the fatal contact
        float score = 0;     // the run's score once that frame was over (GameManager.prevScore)
        HazardKind cause = HazardKind::None;   // None: a fall no hazard caused
    };

    long startFrame = -1;    // the first frame with the run in progress; -1 before
    float score = 0;         // GameManager.prevScore, as of the last frame watched
    std::vector<Fall> falls;
    int boosts = 0;          // boosts started
    int shields = 0;         // shields gained (from pickups or the shield ad)
    std::array<int, HazardKinds::kHazards> spawned{};   // hazards placed, by kind
    int pickups = 0;         // shield pickups placed

    int hazards() const {
        int n = 0;
        for (int s : spawned) n += s;
        return n;
    }
};
