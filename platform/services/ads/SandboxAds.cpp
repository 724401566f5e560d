/*
 * Builds one sandbox core with three ad libraries on top of it, and chooses the behaviour they
 * start with.
 */
#include "platform/services/ads/SandboxAds.h"

#include "platform/services/ads/admob/SandboxMobileAds.h"
#include "platform/services/ads/applovin/SandboxMaxSdk.h"
#include "platform/services/ads/unity/SandboxUnityAds.h"

namespace adsandbox {

// The core comes first because each library is built on a reference to it; members are destroyed
// in reverse, so it also goes last.
SandboxAds::SandboxAds(SandboxBehaviour behaviour, SandboxScheduler::Clock clock, SandboxCore::Viewers viewers)
    : core_(std::make_unique<SandboxCore>(std::move(behaviour), clock, viewers)),
      admob_(std::make_unique<SandboxMobileAds>(*core_)),
      applovin_(std::make_unique<SandboxMaxSdk>(*core_)),
      unity_(std::make_unique<SandboxUnityAds>(*core_)) {}

// The thread goes first: nothing it runs may find a library gone.
SandboxAds::~SandboxAds() { core_->stop(); }

std::optional<SandboxBehaviour> SandboxAds::LoadBehaviour(const std::string& file, const std::filesystem::path& contentDir,
                                                          std::string& error) {
    // A named file never falls back to the default one: a failed read is the caller's to handle.
    if (!file.empty()) return SandboxBehaviour::Read(file, error);
    const std::filesystem::path fallback = contentDir / SandboxBehaviour::DefaultFileName;
    std::error_code ec;
    // A path that cannot be queried counts as absent here and gives the defaults without an error.
    if (!std::filesystem::exists(fallback, ec)) return SandboxBehaviour();
    return SandboxBehaviour::Read(fallback, error);
}

void SandboxAds::appStateChanged(bool background) { admob_->appStateChanged(background); }

}  // namespace adsandbox
