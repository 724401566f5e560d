/*
 * Routes each ad request along a list of provider keys until an adapter takes it or the list gives
 * out. SetInfos stores the lists and starts the adapters; a full-screen Show call keeps the
 * continuation, silences the game and passes the list to Decide, and Hand gives the chosen adapter
 * the request with the remaining keys. An adapter with nothing to show comes back through
 * ShowNextProvider. AfterInterAd, AfterRV and StartSound undo the silence. The adapter registry
 * and IsAdsRunning are shared by the whole process, while lists and continuations belong to one
 * dispatcher.
 */
#include "game/ads/AdsManager.h"

#include <map>
#include <optional>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/ads/ProviderList.h"
#include "game/services/RConfig.h"
#include "game/state/StoredPrefs.h"

namespace {
// Provider key -> the adapter that serves it (weak: an adapter that has gone reads as absent).
std::map<std::string, eng::ComponentRef, std::less<>>& networks() {
    // Built on first use, so an adapter can register without depending on the order in which
    // static objects are initialised.
    static std::map<std::string, eng::ComponentRef, std::less<>> byKey;
    return byKey;
}

const char* kindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "banner";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
    }
    return "?";
}
}  // namespace

// SetInfos is overloaded, so the cast picks the version without parameters; its bare name would be
// ambiguous here.
void AdsManager::reflect(eng::TypeBuilder<AdsManager>& t) {
    // The two stored continuations are code-only values and are not registered.
    t.staticField("Instance", &AdsManager::Instance)
        .privateField("AdStatus", &AdsManager::AdStatus)
        .privateField("AppOpen_Provider", &AdsManager::AppOpen_Provider)   // hidden from content
        .privateField("Banner_Provider", &AdsManager::Banner_Provider)
        .privateField("InterAd_Provider", &AdsManager::InterAd_Provider)
        .privateField("RewardAd_Provider", &AdsManager::RewardAd_Provider)
        .privateField("TestMode", &AdsManager::TestMode)
        .staticField("IsAdsRunning", &AdsManager::IsAdsRunning)
        .method("SetInfos", static_cast<void (AdsManager::*)()>(&AdsManager::SetInfos))
        .method("ShowBannerAd", &AdsManager::ShowBannerAd)
        .method("DecideBanner_Ad", &AdsManager::DecideBanner_Ad)
        .method("DecideInter_Ad", &AdsManager::DecideInter_Ad)
        .method("DecideRV_Ad", &AdsManager::DecideRV_Ad)
        .method("AfterInterAd", &AdsManager::AfterInterAd)
        .method("AfterRV", &AdsManager::AfterRV)
        .method("StartSound", &AdsManager::StartSound);
}

void AdsManager::awake() { Instance = this; }

// ---------------------------------------------------------------- networks

void AdsManager::SetNetwork(const std::string& providerKey, eng::Component* adapter) {
    // The dispatch looks up network keys alone, so an entry under another key would not be
    // reached.
    if (!ProviderList::IsNetworkKey(providerKey)) {
        eng::Log::error("ad networks: \"" + providerKey + "\" is not a network key (AdMob, Unity or AppLovin)");
        return;
    }
    // Component and AdNetwork are unrelated bases, so the cast has to cross between them at run
    // time. A null adapter skips this test and replaces the entry, after which the key reads as
    // absent.
    if (adapter && !dynamic_cast<AdNetwork*>(adapter)) {
        eng::Log::error("ad networks: the adapter given for \"" + providerKey + "\" does not serve ads");
        return;
    }
    networks()[providerKey] = adapter;
}

AdNetwork* AdsManager::Network(const std::string& providerKey) {
    auto it = networks().find(providerKey);
    if (it == networks().end()) return nullptr;
    eng::Component* c = it->second.getComponent();
    // The handle may be empty or still resolve to a removed component; both count as absent, and
    // the request moves on in Hand.
    if (!c || c->removed()) return nullptr;
    return dynamic_cast<AdNetwork*>(c);
}

// ---------------------------------------------------------------- settings

void AdsManager::SetInfos(const AdSettings& rC) {
    AdStatus = rC.AdStatus;
    // App-open ads keep one key instead of a list, because the adapters compare this field for
    // equality with their own key.
    AppOpen_Provider = ProviderList::Head(rC.AppOpen_by);
    Banner_Provider = rC.Banner_by;
    InterAd_Provider = rC.InterAd_by;
    RewardAd_Provider = rC.RewardAd_by;
    TestMode = rC.TestMode;

    const char* order[] = {ProviderList::AdMob, ProviderList::Unity, ProviderList::AppLovin};
    // Every network learns the test mode before any of them starts.
    for (const char* key : order)
        if (AdNetwork* n = Network(key)) n->SetTestMode(TestMode);
    // A missing adapter is reported and the loop goes on, so one absent network does not keep the
    // others from starting.
    for (const char* key : order) {
        if (AdNetwork* n = Network(key))
            n->Initialize();
        else
            eng::Log::error(std::string("ad networks: no adapter for \"") + key + "\" to start");
    }
}

void AdsManager::SetInfos() {
    RConfig* rC = RConfig::rC.get();
    if (!rC) {
        eng::Log::error("ad dispatcher: no remote configuration (RConfig) to take the ad settings from");
        return;
    }
    // The values follow the declaration order of AdSettings. Four neighbours are strings, so
    // swapping two of them would still compile and mix up the lists.
    SetInfos({rC->AdStatus, rC->AppOpen_by, rC->Banner_by, rC->InterAd_by, rC->RewardAd_by, rC->TestMode});
}

// ---------------------------------------------------------------- requests

bool AdsManager::Offline() { return !world().device().internetReachable(); }

void AdsManager::ShowBannerAd() {
    // A banner does not silence the game and has no continuation, so nothing has to be closed when
    // ads are off.
    if (AdStatus) DecideBanner_Ad(Banner_Provider);
}

void AdsManager::ShowInterAd(InterAfter_Method NextCall) {
    // Stored before the checks, because AfterInterAd takes the continuation from this member even
    // when no ad is asked for. It then runs before ShowInterAd returns.
    _methodToCall = std::move(NextCall);
    if (Offline() || !AdStatus) {
        AfterInterAd();
        return;
    }
    // Silence comes first because the whole chain can end inside DecideInter_Ad, for example when
    // no adapter has an ad. Silencing afterwards would leave the game mute with nothing left to
    // restore it.
    StopSound();
    DecideInter_Ad(InterAd_Provider);
}

void AdsManager::ShowRewardAd(RewardAfter_Method CallFrom) {
    m_methodToCall = std::move(CallFrom);
    if (Offline() || !AdStatus) {
        StartSound();   // nothing is granted
        return;
    }
    StopSound();
    DecideRV_Ad(RewardAd_Provider);
}

// ---------------------------------------------------------------- dispatch

void AdsManager::DecideBanner_Ad(const std::string& providerType) {
    eng::Log::warning("BANNER ASKING WITH " + std::to_string(ProviderList::Count(providerType)) + " Options.");
    Decide(AdKind::Banner, providerType);
}

void AdsManager::DecideInter_Ad(const std::string& providerType) {
    eng::Log::warning("INTER ASKING with " + std::to_string(ProviderList::Count(providerType)) + " Providers");
    Decide(AdKind::Interstitial, providerType);
}

void AdsManager::DecideRV_Ad(const std::string& providerType) {
    eng::Log::warning("Reward Ad ASKING with " + std::to_string(ProviderList::Count(providerType)) + " Providers");
    Decide(AdKind::Rewarded, providerType);
}

void AdsManager::Decide(AdKind kind, const std::string& providers) {
    std::optional<std::string> first = ProviderList::First(providers);
    if (!first || *first == ProviderList::None) {
        switch (kind) {
            case AdKind::Banner: break;
            case AdKind::Interstitial: AfterInterAd(); break;
            case AdKind::Rewarded: StartSound(); break;
        }
        return;
    }
    // At the dispatch an unknown key (a typing error, another letter case) goes to AdMob.
    const std::string key = ProviderList::IsNetworkKey(*first) ? *first : std::string(ProviderList::AdMob);
    // With "Unity" first and "AppLovin" after it, the Unity adapter receives "AppLovin" as its
    // list and can pass the request there.
    Hand(kind, key, ProviderList::Rest(providers));
}

void AdsManager::ShowNextProvider(AdKind kind, const std::string& providers) {
    std::optional<std::string> first = ProviderList::First(providers);
    if (first && ProviderList::IsNetworkKey(*first))
        Hand(kind, *first, ProviderList::Rest(providers));
    else
        Close(kind);
}

void AdsManager::Hand(AdKind kind, const std::string& key, const std::string& rest) {
    if (AdNetwork* n = Network(key)) {
        // From here the adapter owes the request an end: a closing step, or ShowNextProvider with
        // the list it was given.
        n->Serve(kind, rest);
        return;
    }
    eng::Log::error("ad networks: no adapter for \"" + key + "\"; the " + kindName(kind) +
                    " request passes to the next provider");
    ShowNextProvider(kind, rest);   // `rest` no longer holds `key`, so the chain always ends
}

void AdsManager::Close(AdKind kind) {
    if (kind == AdKind::Banner) return;
    // Static, since adapters get here without a dispatcher at hand; the continuation and the sound
    // belong to the current Instance.
    AdsManager* ads = Instance.get();
    if (!ads) {
        eng::Log::error(std::string("ad dispatcher: none left to end the ") + kindName(kind) + " request");
        return;
    }
    if (kind == AdKind::Interstitial)
        ads->AfterInterAd();
    else
        ads->StartSound();
}

// ---------------------------------------------------------------- silencing and closing

void AdsManager::StopSound() {
    IsAdsRunning = true;
    StoredPrefs::SetMusicPref(0);
}

// Leaves both continuations stored, so a reward reported after the ad has closed can still run
// through AfterRV.
void AdsManager::StartSound() {
    IsAdsRunning = false;
    world().time().setTimeScale(1);
    // StopSound zeroes MusicPref but leaves TempMusic alone, so TempMusic decides what comes back:
    // at 1 the preference returns to 1, at any other value it stays 0.
    if (StoredPrefs::TempMusic() == 1) StoredPrefs::SetMusicPref(1);
}

// A continuation is handed over before it runs: a closing step delivered twice for one request
// (or a late one from an adapter) restores the sound again but never runs a continuation twice,
// and a continuation that asks for the next ad keeps the one it hands in.
void AdsManager::AfterInterAd() {
    // Sound is restored before the continuation runs. If the continuation asks for another ad,
    // that request's silence must be the last word.
    StartSound();
    InterAfter_Method next = std::move(_methodToCall);
    // A moved-from object need not be empty, so the member is reset explicitly.
    _methodToCall = InterAfter_Method();
    next.Run();
}

void AdsManager::AfterRV() {
    StartSound();
    RewardAfter_Method reward = std::move(m_methodToCall);
    m_methodToCall = RewardAfter_Method();
    reward.Run();
}
