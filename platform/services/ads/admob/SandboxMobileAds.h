#pragma once
// The sandbox AdMob library: loads and shows test ads by the behaviour file, and says when the
// app goes to the background and comes back (appStateChanged, from the front end).
#include "game/ads/admob/MobileAds.h"
#include "platform/services/ads/sandbox/SandboxCore.h"

namespace adsandbox {

class SandboxMobileAds : public admob::MobileAds {
public:
    // The width of the sandbox phone's screen in density-independent pixels (1080 pixels at 3x).
    static constexpr int kScreenWidthDp = 360;

    explicit SandboxMobileAds(SandboxCore& core) : core_(core) {}

    void Initialize(std::function<void(admob::InitializationStatus)> onComplete) override;
    admob::AppStateNotifier& AppStateEventNotifier() override { return notifier_; }
    admob::AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) override;
    std::shared_ptr<admob::BannerView> CreateBannerView(const std::string& adUnitId, admob::AdSize size,
                                                        admob::AdPosition position) override;
    void LoadInterstitialAd(const std::string& adUnitId, const admob::AdRequest& request,
                            LoadCallback<admob::InterstitialAd> onLoaded) override;
    void LoadRewardedInterstitialAd(const std::string& adUnitId, const admob::AdRequest& request,
                                    LoadCallback<admob::RewardedInterstitialAd> onLoaded) override;
    void LoadAppOpenAd(const std::string& adUnitId, const admob::AdRequest& request,
                       LoadCallback<admob::AppOpenAd> onLoaded) override;

    // The front end: the app went to the background (true) or came back (false).
    void appStateChanged(bool background);

private:
    template <class Ad, class Sandbox>
    void load(Format format, const std::string& unit, LoadCallback<Ad> onLoaded);

    SandboxCore& core_;
    admob::AppStateNotifier notifier_;
};

}  // namespace adsandbox
