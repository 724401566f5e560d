#pragma once
// The seed of the game's random numbers for a desktop launch. A player's launch draws it from the
// system's entropy, so that no two runs are alike; the tools (--screenshot, --bench-frames) start
// from 1, as the headless driver does, so that they draw and measure the same frames every time.
// A seed given on the command line (--seed N) wins in both, to play a logged run again.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace sdl {

class LaunchSeed {
public:
    static constexpr uint32_t kToolSeed = 1;

    // `entropy` is asked only when a player's launch has no seed given.
    static uint32_t choose(std::optional<uint32_t> given, bool toolRun, const std::function<uint32_t()>& entropy);
    // A fresh number from the system's entropy source.
    static uint32_t systemEntropy();
    // The line the launch logs, which says how to play the run again.
    static std::string logLine(uint32_t seed);
};

}  // namespace sdl
