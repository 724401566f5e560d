/*
 * Collects one record for each watched play scene and writes them out as result lines.
 */
#include "game/watch/RunLog.h"

#include <cstdio>

#include "engine/core/World.h"
#include "game/state/StoredPrefs.h"
#include "game/watch/RunWatch.h"

void RunLog::SceneLoaded(eng::World& world) {
    auto record = std::make_shared<RunRecord>();
    // The record is shared with the watch, so it outlives the scene. When nothing is attached, the
    // record is dropped.
    if (RunWatch::Attach(world, record)) runs_.push_back(std::move(record));
}

std::string RunLog::Number(float value) {
    char text[32];
    // Trailing zeros are left out, so 412.5 stays "412.5".
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

RunLog::Results RunLog::ResultsOf(eng::World& world) const {
    Results out;
    for (const auto& run : runs_) {
        out.emplace_back("run", Number(run->score));
        for (const RunRecord::Fall& f : run->falls)
            out.emplace_back("fall", std::to_string(f.frame) + " " + Number(f.score) + " " + HazardKinds::Name(f.cause));
    }
    out.emplace_back("best", std::to_string(world.prefs().getInt(StoredPrefs::HighScoreKey)));
    return out;
}
