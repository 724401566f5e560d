/*
 * Runs the home screen up to the start of a run. awake checks the content and brings in the build
 * settings, onEnable may swap the menu for the update or review prompt, and start creates the
 * audio sources, fills in first-run defaults and asks for the banner. Button handlers are
 * registered by name in reflect and mostly switch panels on and off. The player's switches live in
 * StoredPrefs, which update polls for the music volume. ReviewInt and isshowBanner are static, so
 * they outlast a single instance of the screen.
 */
#include "game/screens/HomeController.h"

#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/content/ContentError.h"
#include "engine/core/World.h"
#include "game/audio/OneShot.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/audio/VibrationController.h"
#include "game/screens/BuildSettings.h"
#include "game/state/StoredPrefs.h"
#include "game/services/RConfig.h"

namespace {
constexpr float kButtonVolume = 0.6f;
constexpr float kMusicVolume = 0.6f;
constexpr float kStoreDelay = 0.5f;   // from the first star tapped to the store page

// A reference that resolves to no object is skipped, so callers need no check of their own.
void show(const eng::ObjectRef& obj, bool on) {
    if (eng::GameObject* o = obj.get()) o->setActive(on);
}
// Anything other than 1 becomes 1. This matches CheckSettings, where only 1 counts as on, so a
// stored 0 and a stored 5 both flip to on.
int flipped(int v) { return v == 1 ? 0 : 1; }
}  // namespace

void HomeController::reflect(eng::TypeBuilder<HomeController>& t) {
    using H = HomeController;
    // These strings are what handlers and timers refer to: BindPrivacyButtons compares against
    // "OnPrivacyPolicy" and OnTapStar invokes "RVWait" by text. Renaming one here needs the same
    // change there and in any content that uses it, which is also why odd spellings cannot simply
    // be corrected.
    t.field("versionText", &H::versionText)
        .field("HomePopUp", &H::HomePopUp)
        .field("InfoPanel", &H::InfoPanel)
        .field("InfoCloseBtn", &H::InfoCloseBtn)
        .field("InfoPlayButton", &H::InfoPlayButton)
        .field("UpdatePanel", &H::UpdatePanel)
        .field("MyVersionString", &H::MyVersionString)
        .field("newVersionTxt", &H::newVersionTxt)
        .field("currentVersionTxt", &H::currentVersionTxt)
        .staticField("ReviewInt", &H::ReviewInt)
        .staticField("isshowBanner", &H::isshowBanner)
        .field("SoundImage", &H::SoundImage)
        .field("MusicImage", &H::MusicImage)
        .field("HapticImage", &H::HapticImage)
        .field("OnSound", &H::OnSound)
        .field("OffSound", &H::OffSound)
        .field("OnMusic", &H::OnMusic)
        .field("OffMusic", &H::OffMusic)
        .field("OnHaptic", &H::OnHaptic)
        .field("OffHaptic", &H::OffHaptic)
        .field("SettingPopUp", &H::SettingPopUp)
        .field("ReviewPopUp", &H::ReviewPopUp)
        .field("AllStars", &H::AllStars)
        .field("looponce", &H::looponce)
        .field("ShopPanel", &H::ShopPanel)
        .field("musicObj", &H::musicObj)
        .field("musicAudio", &H::musicAudio)
        .field("selfAudioSource", &H::selfAudioSource)
        .field("musicClip", &H::musicClip)
        .field("ButtonClip", &H::ButtonClip)
        .method("StartGame", &H::StartGame)
        .method("OnfoOpemHere", &H::OnfoOpemHere)
        .method("InfoCloseHere", &H::InfoCloseHere)
        .method("OpenSetting", &H::OpenSetting)
        .method("CloseSetting", &H::CloseSetting)
        .method("OnSoundTap", &H::OnSoundTap)
        .method("OnMusicTap", &H::OnMusicTap)
        .method("OnHapticTap", &H::OnHapticTap)
        .method("OnPrivacyPolicy", &H::OnPrivacyPolicy)
        .method("OnTapStar", &H::OnTapStar)
        .method("CloseReview", &H::CloseReview)
        .method("UpdateNow", &H::UpdateNow)
        .method("SkipUpdate", &H::SkipUpdate)
        .method("OnButtonTap", &H::OnButtonTap)
        .method("OpenReview", &H::OpenReview)
        .method("RVWait", &H::RVWait);
}

// ---------------------------------------------------------------- life

void HomeController::awake() {
    CheckContent();
    std::string error;
    std::optional<BuildSettings> settings = BuildSettings::Read(world(), error);
    if (!settings) {
        // Without valid settings the scene load fails, no button is bound and storePage_ stays
        // empty, which OpenStorePage takes as nothing to open.
        world().failSceneLoad(error);
        return;
    }
    storePage_ = settings->StorePage;
    BindPrivacyButtons(settings->PrivacyPolicy);
}

// Reports the first problem found and stops. The table must come first, because the checks after
// it dereference HomePopUp and ReviewPopUp. musicObj, musicAudio and selfAudioSource are not
// listed, since start fills them.
void HomeController::CheckContent() {
    const std::pair<const char*, bool> needed[] = {
        {"versionText", static_cast<bool>(versionText)},
        {"HomePopUp", static_cast<bool>(HomePopUp)},
        {"InfoPanel", static_cast<bool>(InfoPanel)},
        {"InfoCloseBtn", static_cast<bool>(InfoCloseBtn)},
        {"InfoPlayButton", static_cast<bool>(InfoPlayButton)},
        {"UpdatePanel", static_cast<bool>(UpdatePanel)},
        {"newVersionTxt", static_cast<bool>(newVersionTxt)},
        {"currentVersionTxt", static_cast<bool>(currentVersionTxt)},
        {"SoundImage", static_cast<bool>(SoundImage)},
        {"MusicImage", static_cast<bool>(MusicImage)},
        {"HapticImage", static_cast<bool>(HapticImage)},
        {"OnSound", OnSound != nullptr},
        {"OffSound", OffSound != nullptr},
        {"OnMusic", OnMusic != nullptr},
        {"OffMusic", OffMusic != nullptr},
        {"OnHaptic", OnHaptic != nullptr},
        {"OffHaptic", OffHaptic != nullptr},
        {"SettingPopUp", static_cast<bool>(SettingPopUp)},
        {"ReviewPopUp", static_cast<bool>(ReviewPopUp)},
        {"ButtonClip", ButtonClip != nullptr},
    };
    for (const auto& [field, present] : needed)
        if (!present) {
            eng::reportContentError(*this, field, "must be set");
            return;
        }
    if (HomePopUp->name() != HomePopUpName) {
        // StartGame finds the menu by this name.
        eng::reportContentError(*this, "HomePopUp", std::string("the menu object must be named \"") + HomePopUpName +
                                                        "\", is \"" + HomePopUp->name() + "\"");
        return;
    }
    // OpenReview uses the same path but skips a missing label silently, so a wrong layout has to
    // show up here.
    eng::GameObject* label = ReviewPopUp->find(ReviewTextPath);
    if (!label || !label->getComponent<eng::Text>()) {
        eng::reportContentError(*this, "ReviewPopUp", std::string("needs a text label at \"") + ReviewTextPath + "\"");
        return;
    }
    if (AllStars.empty()) {
        eng::reportContentError(*this, "AllStars", "needs the lit look of every rating star, star 1 first");
        return;
    }
    for (size_t i = 0; i < AllStars.size(); ++i)
        if (!AllStars[i]) {
            eng::reportContentError(*this, "AllStars", "entry " + std::to_string(i) + " is empty");
            return;
        }
    if (musicClip.empty()) {
        eng::reportContentError(*this, "musicClip", "needs at least one home music track");
        return;
    }
    for (Clip c : musicClip)
        if (!c) {
            eng::reportContentError(*this, "musicClip", "holds an empty entry");
            return;
        }
}

// Writes the address into each click handler aimed at this object's OnPrivacyPolicy; the click
// then hands it back as linkString. Removed buttons and prototypes are passed over. An argument
// that already equals the address is accepted, so running this again over bound buttons changes
// nothing, while a different one is reported and ends the pass.
void HomeController::BindPrivacyButtons(const std::string& address) {
    for (eng::Component* c : world().allComponents()) {
        auto* button = dynamic_cast<eng::Button*>(c);
        if (!button || button->removed() || button->gameObject().isPrototype()) continue;
        for (eng::Handler& h : button->onClick) {
            // The target is a whole object, so the component name is compared too; otherwise a
            // method of the same name on another component would match.
            if (h.target.get() != &gameObject() || h.component != "HomeController" || h.method != "OnPrivacyPolicy")
                continue;
            if (!h.arg.s.empty() && h.arg.s != address) {
                eng::ContentError::report(world(), button->gameObject().contentFile(), button->gameObject().path(),
                                          "Button.onClick",
                                          "the privacy-policy address is a build setting (" +
                                              std::string(BuildSettings::FileName) +
                                              "); leave the handler's arg empty");
                return;
            }
            // The kind is set along with the text, because an argument left empty in the scene may
            // not be marked as a string.
            h.arg.kind = eng::ArgKind::String;
            h.arg.s = address;
        }
    }
}

std::string HomeController::InstalledVersion() { return world().device().appVersion(); }

// Shows at most one prompt, and the update prompt wins. Without a remote configuration, or with
// AskForUpdate off, neither appears. Versions are compared as plain text, so any difference
// counts: "1.2" against "1.2.0" raises the update prompt.
void HomeController::onEnable() {
    RConfig* rc = RConfig::rC.get();
    if (!rc) return;
    // Holds the version announced by the remote configuration, not the installed one.
    MyVersionString = rc->Current_Version;
    if (!rc->AskForUpdate) return;
    if (rc->Current_Version != InstalledVersion()) {
        ShowUpdatePrompt(rc->Current_Version);
        return;
    }
    // Two counters meet here. The static one counts the times this line is reached, and the test
    // for 1 limits the prompt to the first of them. The stored one must equal the threshold
    // exactly: with ShowReviewAfter at 3, a stored 3 opens the prompt, while 2 or 4 does not.
    ++ReviewInt;
    if (StoredPrefs::ReviewInt() == rc->ShowReviewAfter && ReviewInt == 1) OpenReview(rc->ReviewPopText);
}

void HomeController::ShowUpdatePrompt(const std::string& liveVersion) {
    if (auto* t = newVersionTxt.get())
        t->text = "GOOD NEWS! \n \n A New Version  (" + liveVersion + ")  of Skyvolt  is Available.\n \nDownload Now!";
    if (auto* t = currentVersionTxt.get()) t->text = "current v" + InstalledVersion();
    // UpdateNow and SkipUpdate both undo this swap; without one of them the menu stays hidden.
    show(HomePopUp, false);
    show(UpdatePanel, true);
}

void HomeController::start() {
    // The button sounds get a source of their own, apart from the looping music, so the music
    // volume set in update does not touch it.
    auto* self = gameObject().addComponent<eng::AudioSource>();
    self->setPlayOnAwake(false);
    self->setLoop(false);
    selfAudioSource = self;

    if (auto* t = versionText.get()) t->text = "Version  " + InstalledVersion();
    // Must come before CheckSettings and before the music volume is read below; otherwise a first
    // launch would pick icons and volume from preferences that are not yet written.
    SetDefaults();
    CheckSettings();

    eng::GameObject* music = world().createObject("musicAudio", &gameObject());
    musicObj = music;
    auto* ms = music->addComponent<eng::AudioSource>();
    ms->setPlayOnAwake(false);
    ms->setLoop(true);
    // An empty list must not be indexed; the source is then left without a clip.
    if (!musicClip.empty()) ms->setClip(musicClip[world().random().range(0, static_cast<int>(musicClip.size()))]);
    // Music that is switched off is still started, only at volume 0. That is why update can bring
    // it back by changing the volume alone.
    ms->setVolume(StoredPrefs::MusicPref() == 1 ? kMusicVolume : 0);
    ms->play();
    musicAudio = ms;

    // The flag is set even when there is no dispatcher, so coming back to this screen does not ask
    // again.
    if (!isshowBanner) {
        isshowBanner = true;
        // The dispatcher comes from the loading scene; a home scene opened on its own has none.
        if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowBannerAd();
    }
}

void HomeController::update() {
    // Also what mutes the music while an ad runs: the dispatcher clears "MusicPref" meanwhile.
    if (auto* ms = musicAudio.get()) ms->setVolume(StoredPrefs::MusicPref() == 1 ? kMusicVolume : 0);
}

// ---------------------------------------------------------------- settings

void HomeController::SetDefaults() {
    // DefaultPref marks that the defaults have been written. Any value but 0 returns here, which
    // keeps later launches from overwriting the player's choices.
    if (StoredPrefs::DefaultPref() != 0) return;
    StoredPrefs::SetDefaultPref(1);
    StoredPrefs::SetSoundPref(1);
    StoredPrefs::SetMusicPref(1);
    StoredPrefs::SetHapticPref(1);
    StoredPrefs::SetCurrentSelectedBG("1");
    StoredPrefs::SetUnlocked("1");
}

// update does not refresh the icons, so each switch handler has to call this after storing its new
// value.
void HomeController::CheckSettings() {
    if (auto* i = SoundImage.get()) i->sprite = StoredPrefs::SoundPref() == 1 ? OnSound : OffSound;
    if (auto* i = MusicImage.get()) i->sprite = StoredPrefs::MusicPref() == 1 ? OnMusic : OffMusic;
    if (auto* i = HapticImage.get()) i->sprite = StoredPrefs::HapticPref() == 1 ? OnHaptic : OffHaptic;
}

// The feedback comes after the flip, so turning sound on clicks at once and turning it off is silent.
void HomeController::OnSoundTap() {
    StoredPrefs::SetSoundPref(flipped(StoredPrefs::SoundPref()));
    CheckSettings();
    OnButtonTap();
}

void HomeController::OnMusicTap() {
    const int music = flipped(StoredPrefs::MusicPref());
    StoredPrefs::SetMusicPref(music);
    StoredPrefs::SetTempMusic(music);   // the player's own choice, which an ad's end restores
    CheckSettings();
    OnButtonTap();
}

void HomeController::OnHapticTap() {
    StoredPrefs::SetHapticPref(flipped(StoredPrefs::HapticPref()));
    CheckSettings();
    OnButtonTap();
}

void HomeController::OpenSetting() {
    world().time().setTimeScale(1);
    OnButtonTap();
    show(SettingPopUp, true);
}

void HomeController::CloseSetting() {
    OnButtonTap();
    show(SettingPopUp, false);
}

// ---------------------------------------------------------------- sound

void HomeController::OnButtonTap() {
    // Every handler that calls this for its feedback also gets the time scale put back to 1.
    world().time().setTimeScale(1);
    if (auto* v = VibrationController::Instance.get()) v->Frequency_A();
    PlayClip(ButtonClip, kButtonVolume);
}

void HomeController::PlayClip(Clip clip, float vol) { PlayOneShot(*this, selfAudioSource.get(), clip, vol); }

// ---------------------------------------------------------------- the run and the information panel

void HomeController::StartGame() {
    OnButtonTap();
    world().time().setTimeScale(1);
    // 0 means the information panel has not been forced yet. The first call stops at the panel and
    // stores 1 at its end; the next call finds 1 and requests the game scene.
    if (StoredPrefs::FirstPreff11() != 0) {
        world().requestSceneLoad(GameScene);
        return;
    }
    // The very first play shows how to play; its play button calls StartGame again.
    show(InfoPlayButton, true);
    show(InfoCloseBtn, false);
    show(InfoPanel, true);
    if (eng::GameObject* menu = world().find(HomePopUpName)) menu->setActive(false);
    StoredPrefs::SetFirstPreff11(1);
}

// Opens the panel that StartGame forces on the first play, but with the close button in place of
// the play button. The menu is not hidden here; InfoCloseHere switches it on in either case.
void HomeController::OnfoOpemHere() {
    world().time().setTimeScale(1);
    OnButtonTap();
    show(InfoPlayButton, false);
    show(InfoCloseBtn, true);
    show(InfoPanel, true);
}

void HomeController::InfoCloseHere() {
    OnButtonTap();
    show(HomePopUp, true);
    show(InfoPanel, false);
}

void HomeController::OnPrivacyPolicy(const std::string& linkString) {
    OnButtonTap();
    // Checked again at the tap because the text arrives as a handler argument: a handler that
    // BindPrivacyButtons did not fill could bring an empty or different one. An empty text fails
    // the check and is logged.
    if (!BuildSettings::IsWebAddress(linkString)) {
        eng::Log::error("privacy policy: \"" + linkString + "\" is not an https:// web address; nothing opened");
        return;
    }
    world().device().openUrl(linkString);
}

// ---------------------------------------------------------------- review and update prompts

void HomeController::OpenReview(const std::string& txt) {
    // Puts out every star first, so the prompt opens without a rating whatever state the scene
    // left them in.
    for (const eng::ObjectRef& star : AllStars) show(star, false);
    show(HomePopUp, false);
    show(ReviewPopUp, true);
    if (eng::GameObject* popUp = ReviewPopUp.get())
        if (eng::GameObject* label = popUp->find(ReviewTextPath))
            if (auto* t = label->getComponent<eng::Text>()) t->text = txt;
}

void HomeController::OnTapStar(int StarInt) {
    // Lights the first StarInt stars: with five entries and StarInt 3, indexes 0 to 2 go on and 3
    // and 4 go off. A lower second tap therefore darkens stars again. The cast keeps the
    // comparison signed, so 0 or a negative value lights none.
    for (size_t i = 0; i < AllStars.size(); ++i) show(AllStars[i], static_cast<int>(i) < StarInt);
    if (looponce) return;   // later taps only relight the stars
    // Nothing in this class clears the flag, so one instance schedules RVWait only once, however
    // often the stars are tapped.
    looponce = true;
    invoke("RVWait", kStoreDelay);
}

// Every rating leads to the store page. "ReviewInt" stays as it is, so the prompt does not come
// back while the launch counter grows past the threshold.
void HomeController::RVWait() {
    OpenStorePage();
    show(HomePopUp, true);
    show(ReviewPopUp, false);
}

// Closing without a rating sets the stored launch counter to 0, so the count towards
// ShowReviewAfter begins anew. A rating leaves the counter alone.
void HomeController::CloseReview() {
    StoredPrefs::SetReviewInt(0);
    show(HomePopUp, true);
    show(ReviewPopUp, false);
}

void HomeController::UpdateNow() {
    StoredPrefs::SetReviewInt(0);
    OpenStorePage();
    show(HomePopUp, true);
    show(UpdatePanel, false);
}

// Stores nothing about the refusal, so onEnable shows the prompt again the next time it finds the
// versions different.
void HomeController::SkipUpdate() {
    show(HomePopUp, true);
    show(UpdatePanel, false);
}

void HomeController::OpenStorePage() {
    // Empty until awake has read valid settings; Parse refuses a file without a store page.
    if (!storePage_.empty()) world().device().openUrl(storePage_);
}
