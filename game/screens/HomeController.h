#pragma once
// The home screen: first-run defaults, the sound, music and haptics switches, the home music and
// the button sound, the update prompt (the remote configuration announces another version), the
// review prompt (after a configured number of launches), the information panel (forced once
// before the very first run), the privacy-policy page, the banner request once per launch, and
// the start of a run.
//
// Content: the store page and the privacy-policy address are settings of the build
// (BuildSettings); each button bound to OnPrivacyPolicy gets the address when the screen is
// created, so its binding in the scene leaves "arg" empty.
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

namespace eng {
class AudioSource;
class Image;
class Text;
}  // namespace eng

class HomeController : public eng::Component {
public:
    using Clip = const eng::AudioClipAsset*;
    using Sprite = const eng::SpriteAsset*;

    static constexpr const char* GameScene = "3.GamePlay";
    static constexpr const char* HomePopUpName = "HomePopUp";
    static constexpr const char* ReviewTextPath = "PopUp/Text";

    eng::Ref<eng::Text> versionText;
    eng::ObjectRef HomePopUp;
    eng::ObjectRef InfoPanel;
    eng::ObjectRef InfoCloseBtn;
    eng::ObjectRef InfoPlayButton;
    eng::ObjectRef UpdatePanel;
    std::string MyVersionString;
    eng::Ref<eng::Text> newVersionTxt;
    eng::Ref<eng::Text> currentVersionTxt;
    static inline int ReviewInt = 0;
    static inline bool isshowBanner = false;
    eng::Ref<eng::Image> SoundImage;
    eng::Ref<eng::Image> MusicImage;
    eng::Ref<eng::Image> HapticImage;
    Sprite OnSound = nullptr;
    Sprite OffSound = nullptr;
    Sprite OnMusic = nullptr;
    Sprite OffMusic = nullptr;
    Sprite OnHaptic = nullptr;
    Sprite OffHaptic = nullptr;
    eng::ObjectRef SettingPopUp;
    eng::ObjectRef ReviewPopUp;
    std::vector<eng::ObjectRef> AllStars;
    bool looponce = false;
    eng::ObjectRef ShopPanel;
    eng::ObjectRef musicObj;
    eng::Ref<eng::AudioSource> musicAudio;
    eng::Ref<eng::AudioSource> selfAudioSource;
    std::vector<Clip> musicClip;
    Clip ButtonClip = nullptr;

    // Buttons.
    void StartGame();
    void OnfoOpemHere();
    void InfoCloseHere();
    void OpenSetting();
    void CloseSetting();
    void OnSoundTap();
    void OnMusicTap();
    void OnHapticTap();
    void OnPrivacyPolicy(const std::string& linkString);
    void OnTapStar(int StarInt);
    void CloseReview();
    void UpdateNow();
    void SkipUpdate();

    // Used by code (and by the shop's entries).
    void OnButtonTap();
    void PlayClip(Clip clip, float vol);
    void OpenReview(const std::string& txt);

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    static void reflect(eng::TypeBuilder<HomeController>& t);

private:
    void SetDefaults();
    void CheckSettings();
    void RVWait();
    void ShowUpdatePrompt(const std::string& liveVersion);
    void OpenStorePage();
    void CheckContent();
    void BindPrivacyButtons(const std::string& address);
    std::string InstalledVersion();

    std::string storePage_;   // from the build settings
};
