#pragma once
// A player for balance runs. After each frame it looks at the play scene as a player would see
// it, and when it decides to leap it taps, through the input queue, for the next frame.
//
// What it knows: the hazards' trigger volumes that have come into the camera's view, each only
// once it has been in view for the skill's reaction time; with the skill's miss rate it never
// reacts to a hazard at all. It follows each one it knows from frame to frame and so knows how
// it moves. Its own ninja it knows as the game moves it: the climb, the leap's speed, that a tap
// counts only near the wall, that a tap is heard one frame later and moves the ninja the frame
// after, which side its volume is on.
//
// How it decides: it plays the next second forward, its ninja by the game's rules and each hazard
// going on as it has been going, once staying on the wall and once leaping after 0, 1, 2 ...
// frames. A hazard met in the air breaks (a squirrel, a bird, a spike or a bomb), met on the wall
// it kills; a roof or a runner kills either way; a shield takes one of those. If staying is safe it
// stays, unless leaping now breaks a hazard safely (a kill towards a boost). If staying kills, it
// leaps as late as it still can with a frame or two to spare, or, when every leap is fatal too,
// at the moment that puts the fall furthest off.
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec3.h"
#include "game/watch/HazardKind.h"
#include "platform/headless/BotSkill.h"

namespace eng {
class World;
}

namespace headless {

class BalanceBot {
public:
    static constexpr int kHorizon = 60;      // frames played forward
    static constexpr int kSpare = 2;         // frames left in hand when leaping as late as it can

    BalanceBot(BotSkill skill, uint32_t seed);

    void think(eng::World& world);
    long taps() const { return taps_; }

private:
    struct Box {
        eng::Vec2 centre, half;
    };
    struct Known {
        Box box;
        eng::Vec2 velocity;   // world units a frame
        HazardKind kind = HazardKind::None;
        long firstSeen = 0;
        long lastSeen = 0;
        bool noticed = false;
        bool missed = false;
    };
    struct Me {
        float rootX = 0, rootY = 0;
        float bodyX = 0;
        bool left = true;
        float climb = 0, sideways = 0;   // units a frame
        eng::Vec2 offset, half;          // the volume from the body, on the left wall
        bool shield = false;
    };
    struct Outcome {
        int death;   // frames until the fatal contact; kHorizon + 1 when none
        int kills;
    };

    bool look(eng::World& world, Me& me);
    // Leaping after `delay` frames (-1: never).
    Outcome play(const Me& me, int delay) const;

    BotSkill skill_;
    std::mt19937 random_;
    std::unordered_map<uint64_t, Known> known_;
    std::vector<Known> threats_;
    long taps_ = 0;
};

}  // namespace headless
