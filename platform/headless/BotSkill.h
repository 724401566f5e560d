#pragma once
// How well a balance-run bot plays: how long after a hazard comes into view it reacts to it, and
// how often it never reacts to one at all. Three named skills, or any pair:
//   low      0.45 s, misses 25%
//   medium   0.25 s, misses 10%
//   high     0.12 s, misses 2%
//   0.3/0.15 a reaction time in seconds and a miss rate from 0 to 1
#include <optional>
#include <string>

namespace headless {

struct BotSkill {
    std::string name;
    double reactionSeconds = 0.25;
    double missRate = 0.1;

    static std::optional<BotSkill> parse(const std::string& text, std::string& why);
};

}  // namespace headless
