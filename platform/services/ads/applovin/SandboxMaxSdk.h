#pragma once
// The sandbox AppLovin library: loads and shows test ads by the behaviour file. A banner loads
// when it is created and shows once loaded and asked to show.
#include <map>
#include <mutex>
#include <string>

#include "game/ads/applovin/MaxSdk.h"
#include "platform/services/ads/sandbox/SandboxCore.h"

namespace adsandbox {

class SandboxMaxSdk : public applovin::MaxSdk {
public:
    static constexpr const char* kRewardLabel = "coins";
    static constexpr int kRewardAmount = 10;

    explicit SandboxMaxSdk(SandboxCore& core) : core_(core) {}

    void SetSdkKey(const std::string& sdkKey) override;
    void InitializeSdk() override;

    void CreateBanner(const std::string& adUnitId, applovin::BannerPosition position) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, applovin::Color color) override;
    void ShowBanner(const std::string& adUnitId) override;

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                          const std::string& customData) override;

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData) override;

    void LoadAppOpenAd(const std::string& adUnitId) override;
    bool IsAppOpenAdReady(const std::string& adUnitId) override;
    void ShowAppOpenAd(const std::string& adUnitId) override;

private:
    std::optional<std::string> refusal(const std::string& unit) const;
    applovin::AdInfo info(Format f, const std::string& unit) const;
    applovin::ErrorInfo loadError(const LoadResult& r) const;
    // Loads (done on the sandbox thread) and the ready ads of each format and unit.
    void load(Format f, const std::string& unit, AdEvent<std::string, applovin::AdInfo>& loaded,
              AdEvent<std::string, applovin::ErrorInfo>& failed);
    bool ready(Format f, const std::string& unit);
    // Takes a ready ad for a show: the reason there is none, if so.
    std::optional<std::string> take(Format f, const std::string& unit);

    SandboxCore& core_;
    mutable std::mutex mutex_;
    std::string sdkKey_;
    std::map<std::pair<Format, std::string>, int> ready_;
    std::map<std::string, int> banners_;   // unit -> the screen's slot
};

}  // namespace adsandbox
