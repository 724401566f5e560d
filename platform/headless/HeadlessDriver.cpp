#include "platform/headless/HeadlessDriver.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/replay/ContentHash.h"
#include "engine/replay/ReplayFile.h"
#include "engine/startup/WorldAssembly.h"
#include "game/watch/RunLog.h"
#include "platform/headless/AdTally.h"
#include "platform/headless/BalanceBot.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessHaptics.h"
#include "platform/headless/LogToTrace.h"
#include "platform/headless/ReplayPlayer.h"
#include "platform/headless/ScriptParser.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/headless/TempFolder.h"
#include "platform/headless/Trace.h"
#include "platform/services/ads/SandboxAds.h"
#include "platform/services/config/CurlConfigClient.h"
#include "platform/services/config/ReplayedConfigClient.h"
#include "platform/services/push/MosquittoPushClient.h"

namespace headless {

namespace fs = std::filesystem;

namespace {
// The scripted clock starts here: 2025-01-01 00:00:00 UTC.
constexpr std::chrono::seconds kClockStart{1735689600};
// Longer than any fetch may take (its own time-out ends it first).
constexpr std::chrono::milliseconds kSettleCap{15000};

// A replay file's stored settings become the prefs file of the run, which must not be written
// over: a folder given with --prefs must not hold one yet.
bool writeReplayPrefs(const fs::path& file, const std::string& text, std::string& error) {
    std::error_code ec;
    if (fs::exists(file, ec)) {
        error = file.string() + " exists; a replay starts from the settings it recorded: give --prefs an empty folder";
        return false;
    }
    std::ofstream out(file, std::ios::binary);
    out << text;
    out.close();
    if (!out) error = "cannot write " + file.string();
    return static_cast<bool>(out);
}

// The figures of a bot's run, for tools/balance.
nlohmann::ordered_json runFields(const RunRecord* run, const std::string& skill, uint32_t seed, long frames, int best,
                                 long taps) {
    nlohmann::ordered_json j;
    j["seed"] = seed;
    j["skill"] = skill;
    const bool fell = run && !run->falls.empty();
    const long end = fell ? run->falls.front().frame : frames;
    j["score"] = run ? static_cast<double>(fell ? run->falls.front().score : run->score) : 0.0;
    j["best"] = best;
    j["seconds"] = run && run->startFrame >= 0 ? double(end - run->startFrame) / 60.0 : 0.0;
    j["death"] = fell ? HazardKinds::Name(run->falls.front().cause) : "alive";
    j["boosts"] = run ? run->boosts : 0;
    j["shields"] = run ? run->shields : 0;
    j["hazards"] = run ? run->hazards() : 0;
    nlohmann::ordered_json spawned = nlohmann::ordered_json::object();
    for (int k = 0; k < HazardKinds::kHazards; ++k)
        spawned[HazardKinds::Name(static_cast<HazardKind>(k))] = run ? run->spawned[size_t(k)] : 0;
    j["spawned"] = spawned;
    j["taps"] = taps;
    return j;
}
}  // namespace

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
    std::optional<BotSkill> skill;
    if (!options_.bot.empty()) {
        std::string error;
        skill = BotSkill::parse(options_.bot, error);
        if (!skill) return usageError(error);
    }
    std::string missing;
    if (!eng::WorldAssembly::contentFolderExists(options_.contentDir, missing)) return usageError(missing);

    // A replay is checked whole, against this build and this content, before anything starts; its
    // settings then stand in for the options'.
    std::optional<ReplayPlayer> replay;
    std::optional<adsandbox::SandboxBehaviour> replayAds;
    if (!options_.replayFile.empty()) {
        std::string error;
        std::optional<eng::ReplayFile> file = eng::ReplayFile::read(options_.replayFile, error);
        if (!file) return usageError(error);
        std::optional<std::string> hash = eng::ContentHash::of(options_.contentDir, error);
        if (!hash) return usageError(error);
        if (!file->sameOrigin(options_.replayFile, SKYVOLT_VERSION, *hash, error)) return usageError(error);
        const std::string adsAt = options_.replayFile + ":" + std::to_string(file->ads.line);
        replayAds = file->ads.text.empty() ? adsandbox::SandboxBehaviour()
                                           : adsandbox::SandboxBehaviour::Parse(file->ads.text, adsAt, error);
        if (!replayAds) return usageError(error);
        replay = ReplayPlayer::Prepare(std::move(*file), options_.replayFile, error);
        if (!replay) return usageError(error);
        if (replay->file().edited) {
            err_ << "skyvolt: " << options_.replayFile << ": playing an edited replay (its check line says so)\n";
            err_.flush();
        }
        options_.seed = replay->file().seed;
        options_.scene = replay->file().scene;
        options_.online = replay->file().online;
        options_.pushBroker = std::string();   // push messages only log; a replay has no broker
    }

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

    if (replay) {
        std::string error;
        if (!writeReplayPrefs(prefsDir / "prefs.json", replay->file().prefs.text, error)) return usageError(error);
    }

    std::string adsError;
    std::optional<adsandbox::SandboxBehaviour> behaviour =
        replay ? std::move(replayAds)
               : adsandbox::SandboxAds::LoadBehaviour(options_.adsFile, options_.contentDir, adsError);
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
    // A replay's viewer is the recorded person: the ads end only as the recording's events say.
    adsandbox::SandboxAds ads(std::move(*behaviour), adsandbox::SandboxScheduler::Clock::Frames,
                              replay ? adsandbox::SandboxCore::Viewers::Person : adsandbox::SandboxCore::Viewers::Scripted);
    ads.setReachability([&device] { return device.online(); });
    AdTally tally;
    ads.setObserver([&trace, &tally](const adsandbox::AdTraceEvent& e) {
        tally.record(e);
        trace.ad(adsandbox::name(e.network), adsandbox::name(e.format), adsandbox::name(e.stage), e.unit);
    });

    eng::WorldAssembly assembly({options_.contentDir, prefsDir / "prefs.json", &device, &haptics, &audio});
    eng::World& world = assembly.world();
    // A replay's and a bot's runs are watched: how they end is their output.
    RunLog runs;
    const bool watched = replay || skill;
    world.onSceneLoaded = [&trace, &runs, &world, watched](const std::string& name) {
        trace.scene(name);
        if (watched) runs.SceneLoaded(world);
    };
    // The game's own services are handed over here, before the first scene. The ad networks post
    // into the world's queue, so they stop before the world goes (and go after it).
    ads.provideTo(assembly);
    struct StopAds {
        adsandbox::SandboxAds& ads;
        ~StopAds() { ads.stop(); }
    } stopAds{ads};
    // The remote configuration and push messaging are the real clients. They go before the world
    // whose main-thread queue they post to. Their clock is scripted.
    double waited = 0;
    auto clock = [&world, &waited] {
        const double s = world.time().frameCount() * kFrameSeconds + waited;
        using Clock = RemoteConfigClient::Clock;
        return Clock::time_point(kClockStart) +
               std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
    };
    services::CurlConfigClient::Options c;
    c.url = !options_.configUrl.empty() ? options_.configUrl
                                        : services::CurlConfigClient::bundledUrl(options_.contentDir);
    c.clock = clock;
    std::optional<services::CurlConfigClient> curl;
    std::optional<services::ReplayedConfigClient> replayed;
    if (replay) {
        replayed.emplace(world.mainThread(), replay->configAnswers());
        assembly.provide<RemoteConfigClient>(&*replayed);
    } else {
        curl.emplace(world.mainThread(), std::move(c));
        assembly.provide<RemoteConfigClient>(&*curl);
    }
    services::MosquittoPushClient::Options p;
    p.broker = options_.pushBroker ? *options_.pushBroker
                                   : services::MosquittoPushClient::brokerFromSettings(options_.contentDir);
    p.tokenFile = prefsDir / "push-token";
    services::MosquittoPushClient push(world.mainThread(), std::move(p));
    assembly.provide<PushClient>(&push);
    struct Withdraw {   // the world stops seeing the services before they go
        eng::World& world;
        ~Withdraw() {
            world.provide<RemoteConfigClient>(nullptr);
            world.provide<PushClient>(nullptr);
        }
    } withdraw{world};

    using Wall = std::chrono::steady_clock;
    Wall::time_point nextFrame = Wall::now();

    int status = 0;
    std::string contentError;
    ScriptRunner::Hooks hooks;
    hooks.frame = [&]() {
        // What the services do with local files lands before the frame that drains it.
        if (curl) curl->settleLocalWork(kSettleCap);
        if (options_.realtime) {
            nextFrame += std::chrono::duration_cast<Wall::duration>(std::chrono::duration<double>(kFrameSeconds));
            std::this_thread::sleep_until(nextFrame);
        }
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
    hooks.wait = [&](double seconds) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        waited += seconds;
        nextFrame = Wall::now();
    };
    hooks.load = [&](const std::string& scene) {
        if (assembly.loadScene(scene)) return true;
        contentError = assembly.failure();
        return false;
    };

    if (!assembly.start(options_.scene)) {
        contentError = assembly.failure();
    } else if (replay) {
        ReplayPlayer::Hooks replayHooks{hooks, [&replayed](long frame) { replayed->release(frame); }};
        const ReplayPlayer::Outcome outcome = replay->run(world, trace, replayHooks, runs);
        status = outcome == ReplayPlayer::Outcome::Same || outcome == ReplayPlayer::Outcome::ContentError ? 0 : 1;
    } else if (skill) {
        // One run: the bot plays until the first fall, or until the run has lasted --frames frames
        // (a run that never begins is given up on as long after the scene's start).
        BalanceBot bot(*skill, options_.seed);
        const long cap = options_.frames > 0 ? options_.frames : kBotFrames;
        bool ok = true;
        for (;;) {
            const RunRecord* run = runs.Last();
            if (run && !run->falls.empty()) break;
            const long begun = run && run->startFrame >= 0 ? run->startFrame : 0;
            if (!ok || world.time().frameCount() - begun >= cap) break;
            bot.think(world);
            ok = hooks.frame();
        }
        if (ok)
            trace.run(runFields(runs.Last(), skill->name, options_.seed, world.time().frameCount(),
                                world.prefs().getInt("HighScore"), bot.taps()));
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
