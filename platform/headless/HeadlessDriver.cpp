#include "platform/headless/HeadlessDriver.h"

#include <filesystem>
#include <optional>

#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/startup/WorldAssembly.h"
#include "platform/headless/AdTally.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessHaptics.h"
#include "platform/headless/LogToTrace.h"
#include "platform/headless/ScriptParser.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/headless/TempFolder.h"
#include "platform/headless/Trace.h"
#include "platform/services/ads/SandboxAds.h"

namespace headless {

namespace fs = std::filesystem;

int HeadlessDriver::usageError(const std::string& line) {
    err_ << "skyvolt: " << line << "\n";
    err_.flush();
    return 2;
}

int HeadlessDriver::run() {
    std::optional<Script> script;
    if (!options_.scriptFile.empty()) {
        std::string error;
        script = ScriptParser::parseFile(options_.scriptFile, error);
        if (!script) return usageError(error);
    }
    std::string missing;
    if (!eng::WorldAssembly::contentFolderExists(options_.contentDir, missing)) return usageError(missing);

    std::optional<TempFolder> temp;
    fs::path prefsDir = options_.prefsDir;
    if (prefsDir.empty()) {
        std::string error;
        temp.emplace("skyvolt-prefs", error);
        if (temp->path().empty()) return usageError(error);
        prefsDir = temp->path();
    } else {
        std::error_code ec;
        fs::create_directories(prefsDir, ec);
        if (ec || !fs::is_directory(prefsDir, ec))
            return usageError("cannot use " + prefsDir.string() + " as the prefs folder" +
                              (ec ? ": " + ec.message() : std::string()));
    }

    std::string adsError;
    std::optional<adsandbox::SandboxBehaviour> behaviour =
        adsandbox::SandboxAds::LoadBehaviour(options_.adsFile, options_.contentDir, adsError);
    if (!behaviour) return usageError(adsError);

    Trace trace(out_);
    LogToTrace logs(trace);
    eng::Random::global().seed(options_.seed);

    HeadlessDevice device;
    device.setOnline(options_.online);
    device.onUrl = [&trace](const std::string& url) { trace.url(url); };
    HeadlessHaptics haptics(trace);
    HeadlessAudio audio(trace);

    // The sandbox ad networks: their time is the driver's frames, and the viewer follows the
    // behaviour file (or the script's `ad` commands), so a run reports the same ads at the same
    // frames every time. They outlive the world, which holds their ads.
    adsandbox::SandboxAds ads(std::move(*behaviour), adsandbox::SandboxScheduler::Clock::Frames,
                              adsandbox::SandboxCore::Viewers::Scripted);
    ads.setReachability([&device] { return device.online(); });
    AdTally tally;
    ads.setObserver([&trace, &tally](const adsandbox::AdTraceEvent& e) {
        tally.record(e);
        trace.ad(adsandbox::name(e.network), adsandbox::name(e.format), adsandbox::name(e.stage), e.unit);
    });

    eng::WorldAssembly assembly({options_.contentDir, prefsDir / "prefs.json", &device, &haptics, &audio});
    eng::World& world = assembly.world();
    world.onSceneLoaded = [&trace](const std::string& name) { trace.scene(name); };
    // The game's own services, in their deterministic kinds, are handed over here, before the
    // first scene: assembly.provide<Interface>(&service).
    ads.provideTo(assembly);
    // The networks post into the world's queue: they stop before the world goes.
    struct StopAds {
        adsandbox::SandboxAds& ads;
        ~StopAds() { ads.stop(); }
    } stopAds{ads};

    int status = 0;
    std::string contentError;
    ScriptRunner::Hooks hooks;
    hooks.frame = [&]() {
        trace.setFrame(world.time().frameCount() + 1);
        const bool ok = assembly.frame(ads.coversGame() ? 0.0 : kFrameSeconds);
        trace.setFrame(world.time().frameCount());
        ads.advanceTo(static_cast<double>(world.time().frameCount()) * kFrameSeconds);
        if (!ok) contentError = assembly.failure();
        return ok;
    };
    hooks.online = [&device](bool on) { device.setOnline(on); };
    hooks.appState = [&ads](bool background) { ads.appStateChanged(background); };
    hooks.adViewer = [&ads](adsandbox::SandboxCore::Action action, std::string& error) { return ads.act(action, error); };
    hooks.adDuplicate = [&ads](adsandbox::Stage stage) { ads.duplicateNext(stage); };
    hooks.adTally = &tally;
    hooks.adScreen = &ads.screen();
    hooks.load = [&](const std::string& scene) {
        if (assembly.loadScene(scene)) return true;
        contentError = assembly.failure();
        return false;
    };

    if (!assembly.start(options_.scene)) {
        contentError = assembly.failure();
    } else {
        ScriptRunner::Outcome outcome = ScriptRunner::Outcome::Done;
        if (script) {
            outcome = ScriptRunner(world, trace, hooks).run(*script);
        } else {
            for (long i = 0; i < options_.frames && outcome == ScriptRunner::Outcome::Done; ++i)
                if (!hooks.frame()) outcome = ScriptRunner::Outcome::ContentError;
        }
        status = outcome == ScriptRunner::Outcome::Failed ? 1 : 0;
    }
    // The run's settings are its output too: not being able to keep them is not a success.
    const bool kept = assembly.prefs().flush();
    if (!contentError.empty()) return usageError(contentError);
    if (!kept) return usageError("cannot write " + (prefsDir / "prefs.json").string());
    return status;
}

}  // namespace headless
