/*
 * Picks a launch's seed by precedence and formats the log line for it.
 */
#include "platform/sdl/LaunchSeed.h"

#include <random>

namespace sdl {

uint32_t LaunchSeed::choose(std::optional<uint32_t> given, bool toolRun, const std::function<uint32_t()>& entropy) {
    // Tests the optional, not its value, so a given seed of 0 still wins.
    if (given) return *given;
    if (toolRun) return kToolSeed;
    return entropy();
}

uint32_t LaunchSeed::systemEntropy() {
    std::random_device device;
    return static_cast<uint32_t>(device());
}

std::string LaunchSeed::logLine(uint32_t seed) {
    const std::string n = std::to_string(seed);
    return "random seed " + n + " (play this run again with --seed " + n + ")";
}

}  // namespace sdl
