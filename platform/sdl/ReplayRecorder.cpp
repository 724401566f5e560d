/*
 * Collects a session's starting state into a replay header, then streams what comes in to the
 * writer, stamped with frame numbers. The calls build on each other: begin() fills the header
 * without opening the replay, open() adds the active scene and hands the header to the writer, the
 * note functions append events, and finish() closes with the results. The run log is kept beside
 * the writer and supplies both the fall messages and those results.
 */
#include "platform/sdl/ReplayRecorder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/replay/ContentHash.h"
#include "platform/services/ads/sandbox/SandboxBehaviour.h"

namespace sdl {

namespace {
// A JSON file as one line; false when it cannot be read (the front end has read it already, so
// this is a file that went away meanwhile).
bool oneLine(const std::filesystem::path& file, std::string& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, broken or empty text comes back as a discarded value, tested below
    // together with a failed open.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (!in || j.is_discarded()) {
        error = "cannot read " + file.string() + " for the replay";
        return false;
    }
    out = j.dump();
    return true;
}
}  // namespace

bool ReplayRecorder::begin(const Start& start, const eng::PrefsStore& prefs, std::string& error) {
    std::optional<std::string> hash = eng::ContentHash::of(start.contentDir, error);
    if (!hash) return false;
    header_.version = SKYVOLT_VERSION;
    header_.content = *hash;
    header_.seed = start.seed;
    // The same value seeds online_, so noteOnline() records changes from what the header says.
    header_.online = online_ = start.online;
    std::string prefsText;
    prefs.writeDocument(prefsText);
    header_.prefs.text = nlohmann::ordered_json::parse(prefsText).dump();
    const std::filesystem::path ads =
        !start.adsFile.empty() ? std::filesystem::path(start.adsFile)
                               : std::filesystem::path(start.contentDir) / adsandbox::SandboxBehaviour::DefaultFileName;
    std::error_code ec;
    // A file named by the caller must be readable, or begin() fails; the content's default may be
    // absent, which leaves the header's ads text as it was.
    if (!start.adsFile.empty() || std::filesystem::exists(ads, ec))
        return oneLine(ads, header_.ads.text, error);
    return true;
}

bool ReplayRecorder::open(eng::World& world, std::string& error) {
    header_.scene = world.activeScene();
    return writer_.open(file_, header_, error);
}

void ReplayRecorder::note(const eng::World& world, const eng::SessionEvent& e) {
    // The event arrives between frames and belongs to the one about to run: after 120 frames it is
    // stamped 121.
    writer_.event(world.time().frameCount() + 1, e.name(), e.args());
}

void ReplayRecorder::noteAd(const eng::World& world, adsandbox::SandboxCore::Action action) {
    writer_.event(world.time().frameCount() + 1, "ad", adsandbox::SandboxCore::actionName(action));
}

void ReplayRecorder::noteConfig(const eng::World& world, const services::ConfigReplayEvent& e) {
    // No + 1 here, since the frame that takes the answer in is already the current one.
    writer_.event(world.time().frameCount(), "config", e.text());
}

void ReplayRecorder::noteOnline(const eng::World& world, bool online) {
    if (online == online_) return;
    online_ = online;
    note(world, eng::SessionEvent::named(online ? eng::SessionEvent::Kind::Online : eng::SessionEvent::Kind::Offline));
}

void ReplayRecorder::frameDone() {
    writer_.flushIfDue();
    size_t falls = 0;
    // The total runs over all runs, so a new run starting does not reset the comparison with
    // fallsLogged_.
    for (const auto& run : runs_.Runs()) falls += run->falls.size();
    if (falls == fallsLogged_) return;
    fallsLogged_ = falls;
    const RunRecord::Fall& f = runs_.Runs().back()->falls.back();
    eng::Log::info("recording: fell at frame " + std::to_string(f.frame) + " with a score of " + RunLog::Number(f.score) +
                   " (" + HazardKinds::Name(f.cause) + ")");
}

bool ReplayRecorder::finish(eng::World& world, std::string& error) {
    const RunLog::Results results = runs_.ResultsOf(world);
    if (!writer_.finish(world.time().frameCount(), results, error)) return false;
    std::string ended;
    // Joins the pairs with commas: a=1 and b=2 give "a 1, b 2".
    for (const auto& [name, value] : results) ended += (ended.empty() ? "" : ", ") + name + " " + value;
    eng::Log::info("recorded " + std::to_string(world.time().frameCount()) + " frames in " + file_ + " (" + ended +
                   "); play them again with --headless --replay " + file_);
    return true;
}

}  // namespace sdl
