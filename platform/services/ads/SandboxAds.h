#pragma once
// The three sandbox ad networks a front end hands to the game: the AdMob, AppLovin and Unity
// libraries over one sandbox core (one thread, one clock, one screen, one behaviour file).
//
//   SandboxAds ads(behaviour, SandboxScheduler::Clock::Frames, SandboxCore::Viewers::Scripted);
//   ads.setReachability([&] { return device.online(); });
//   ads.provideTo(assembly);   (eng::WorldAssembly, before the first scene)
//   ... each frame: world.frame(dt); ads.advanceTo(seconds played so far);
//   ... at the end, before the world goes: ads.stop();
//
// The libraries post into the world's main-thread queue, so stop() must come before the world is
// destroyed; the libraries themselves must outlive the world, whose adapters still hold their ads.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/ads/admob/SandboxMobileAds.h"
#include "platform/services/ads/applovin/SandboxMaxSdk.h"
#include "platform/services/ads/sandbox/SandboxBehaviour.h"
#include "platform/services/ads/sandbox/SandboxCore.h"
#include "platform/services/ads/unity/SandboxUnityAds.h"

namespace adsandbox {

class SandboxAds {
public:
    SandboxAds(SandboxBehaviour behaviour, SandboxScheduler::Clock clock, SandboxCore::Viewers viewers);
    ~SandboxAds();
    SandboxAds(const SandboxAds&) = delete;
    SandboxAds& operator=(const SandboxAds&) = delete;

    // The behaviour file a front end starts with: `file` when given (it must exist), else
    // CONTENT/ads-sandbox.json when there is one, else every network at its defaults. Nothing, with
    // `error`, for a missing or malformed file.
    static std::optional<SandboxBehaviour> LoadBehaviour(const std::string& file, const std::filesystem::path& contentDir,
                                                         std::string& error);

    // Hands the three libraries over by their interface types, to the front end's world assembly
    // (or to a world, in tests): anything with provide<Interface>(Interface*).
    template <class Target>
    void provideTo(Target& target) {
        target.template provide<admob::MobileAds>(admob_.get());
        target.template provide<applovin::MaxSdk>(applovin_.get());
        target.template provide<unityads::UnityAdsLibrary>(unity_.get());
    }
    void setReachability(std::function<bool()> online) { core_->setReachability(std::move(online)); }
    void setObserver(std::function<void(const AdTraceEvent&)> observer) { core_->setObserver(std::move(observer)); }

    // The app went to the background (true) or came back (false): AdMob's app-state notifier.
    void appStateChanged(bool background);
    void advanceTo(double seconds) { core_->scheduler().advanceTo(seconds); }
    double now() const { return core_->scheduler().now(); }
    bool act(SandboxCore::Action action, std::string& error) {
        const bool done = core_->act(action, error);
        if (done && actions_) actions_(action);
        return done;
    }
    // Hears every act() that reached an ad on screen (a recording notes what the viewer did).
    void setActionObserver(std::function<void(SandboxCore::Action)> observer) { actions_ = std::move(observer); }
    void duplicateNext(Stage stage) { core_->duplicateNext(stage); }
    const SandboxScreen& screen() const { return core_->screen(); }
    // A full-screen ad covers the game. A phone stops the game's frames behind it, so the front
    // ends run their frames with no game time while it is up: nothing moves, no timer runs, and
    // the networks' reports still arrive.
    bool coversGame() const { return core_->screen().fullScreen().has_value(); }
    void stop() { core_->stop(); }

private:
    std::unique_ptr<SandboxCore> core_;
    std::unique_ptr<SandboxMobileAds> admob_;
    std::unique_ptr<SandboxMaxSdk> applovin_;
    std::unique_ptr<SandboxUnityAds> unity_;
    std::function<void(SandboxCore::Action)> actions_;
};

}  // namespace adsandbox
