// The home screen on the real content: first-run defaults, the three switches (stored, shown and
// heard), the information panel's two ways in, the privacy page, the banner request and the
// start of a run.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/screens/BuildSettings.h"
#include "game/screens/HomeController.h"
#include "game/state/StoredPrefs.h"
#include "tests/game/HomeTestWorld.h"

namespace {

using home_test::HomeTestWorld;

// Paths from the scene root. kSettings ends at the inner Panel because the switches, the privacy
// button and the close button are reached by appending to it, as in kSettings + "/Sound". The
// information panel's two buttons sit at different depths: the play button directly under it, the
// close button inside its Panel.
const std::string kMenu = "/Home/Canvas/HomePopUp";
const std::string kInfo = "/Home/Canvas/InfoPanel";
const std::string kInfoPlay = "/Home/Canvas/InfoPanel/PlayButton";
const std::string kInfoClose = "/Home/Canvas/InfoPanel/Panel/CloseButton";
const std::string kSettings = "/Home/Canvas/SettingPopUp/Panel";

class HomeControllerTest : public HomeTestWorld {
protected:
    // The single frame is needed: the first-visit defaults are written and the home music starts
    // during it. Clearing the recordings afterwards lets a test count from zero.
    void enterHome() {
        launch();
        load("2.Home");
        frames(1);
        audio.clips.clear();
        haptics.pulses.clear();
    }
    // Calls the button component directly, without a pointer position, so a button in a closed or
    // covered window can be pressed too. A failed ASSERT leaves only this helper; the calling test
    // carries on.
    void click(const std::string& path) {
        eng::GameObject* o = at(path);
        ASSERT_NE(o, nullptr);
        auto* b = o->getComponent<eng::Button>();
        ASSERT_NE(b, nullptr) << path << " is not a button";
        b->click();
        frames(1);
    }
    // A missing object, image or sprite gives "(none)", so a wrong path fails the comparison
    // instead of dereferencing null.
    std::string sprite(const std::string& path) {
        eng::GameObject* o = at(path);
        auto* img = o ? o->getComponent<eng::Image>() : nullptr;
        return img && img->sprite ? img->sprite->name : "(none)";
    }
};

TEST_F(HomeControllerTest, FirstVisitWritesTheDefaultsOnce) {
    launch();
    load("2.Home");
    EXPECT_EQ(StoredPrefs::SoundPref(), 0);   // nothing is written before the first frame
    frames(1);
    EXPECT_EQ(StoredPrefs::DefaultPref(), 1);
    EXPECT_EQ(StoredPrefs::SoundPref(), 1);
    EXPECT_EQ(StoredPrefs::MusicPref(), 1);
    EXPECT_EQ(StoredPrefs::HapticPref(), 1);
    EXPECT_EQ(StoredPrefs::CurrentSelectedBG(), "1");
    EXPECT_TRUE(StoredPrefs::IsUnlocked("1"));
    EXPECT_EQ(sprite(kSettings + "/Sound"), "ui/sw_sound_on");
    EXPECT_EQ(sprite(kSettings + "/Music"), "ui/sw_music_on");
    EXPECT_EQ(sprite(kSettings + "/Haptic"), "ui/sw_haptic_on");
    EXPECT_EQ(home()->versionText->text, std::string("Version  ") + SKYVOLT_VERSION);
    ASSERT_EQ(audio.clips.size(), 1u);   // the home music, and nothing else
    // Either track passes, so the test does not depend on which one is picked.
    EXPECT_TRUE(audio.clips[0] == "music_home_1" || audio.clips[0] == "music_home_2") << audio.clips[0];
    EXPECT_TRUE(home()->musicAudio->loop());

    // A later visit keeps the player's choices.
    StoredPrefs::SetSoundPref(0);
    // Both values differ from the defaults (1 and "1"), so a second writing of the defaults would
    // show up below.
    StoredPrefs::SetCurrentSelectedBG("3");
    load("2.Home");
    frames(1);
    EXPECT_EQ(StoredPrefs::SoundPref(), 0);
    EXPECT_EQ(StoredPrefs::CurrentSelectedBG(), "3");
    EXPECT_EQ(sprite(kSettings + "/Sound"), "ui/sw_sound_off");
}

// Each switch flips its key, shows it, then gives the button feedback: so turning sound off is
// silent and turning it on clicks, and turning haptics off gives no pulse.
TEST_F(HomeControllerTest, SwitchesFlipShowAndAreHeard) {
    // `stored` is the key's getter, called again after each press. The four numbers are the
    // expected button sounds and haptic pulses for the press that turns the switch off, then for
    // the one that turns it on.
    struct Case {
        const char* button;
        int (*stored)();
        const char* onSprite;
        const char* offSprite;
        int clickWhenOff, pulseWhenOff, clickWhenOn, pulseWhenOn;
    };
    // The Music row is all ones because its key governs neither the button sound nor the pulse.
    const Case cases[] = {
        {"Sound", StoredPrefs::SoundPref, "ui/sw_sound_on", "ui/sw_sound_off", 0, 1, 1, 1},
        {"Music", StoredPrefs::MusicPref, "ui/sw_music_on", "ui/sw_music_off", 1, 1, 1, 1},
        {"Haptic", StoredPrefs::HapticPref, "ui/sw_haptic_on", "ui/sw_haptic_off", 1, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each row ends with its switch on again, so the next one starts with all three keys at 1,
        // which the expected counts rely on.
        enterHome();
        click("/Home/Canvas/HomePopUp/SettingsButton");
        ASSERT_TRUE(shown(kSettings));
        const std::string path = kSettings + "/" + c.button;

        // Drops whatever opening the window recorded, so the counts belong to the one press that
        // follows.
        audio.clips.clear();
        haptics.pulses.clear();
        click(path);
        EXPECT_EQ(c.stored(), 0);
        EXPECT_EQ(sprite(path), c.offSprite);
        EXPECT_EQ(audio.times("button"), c.clickWhenOff);
        EXPECT_EQ(static_cast<int>(haptics.pulses.size()), c.pulseWhenOff);

        audio.clips.clear();
        haptics.pulses.clear();
        click(path);
        EXPECT_EQ(c.stored(), 1);
        EXPECT_EQ(sprite(path), c.onSprite);
        EXPECT_EQ(audio.times("button"), c.clickWhenOn);
        EXPECT_EQ(static_cast<int>(haptics.pulses.size()), c.pulseWhenOn);
        for (eng::HapticPreset p : haptics.pulses) EXPECT_EQ(p, eng::HapticPreset::RigidImpact);
        click(kSettings + "/CloseButton");
        EXPECT_FALSE(shown(kSettings));
    }
}

TEST_F(HomeControllerTest, MusicSwitchMutesTheMusicAndKeepsThePlayersChoice) {
    enterHome();
    // The settings window is not opened first; click() does not need it.
    click(kSettings + "/Music");
    EXPECT_EQ(StoredPrefs::MusicPref(), 0);
    // A press writes both keys, while MusicPref can also change on its own, as at the end of this
    // test.
    EXPECT_EQ(StoredPrefs::TempMusic(), 0);
    EXPECT_FLOAT_EQ(home()->musicAudio->volume(), 0.0f);
    click(kSettings + "/Music");
    EXPECT_EQ(StoredPrefs::TempMusic(), 1);
    EXPECT_FLOAT_EQ(home()->musicAudio->volume(), 0.6f);
    // Muted from outside (an ad starting), the music follows the key on the next frame.
    StoredPrefs::SetMusicPref(0);
    // Setting the key does not touch the audio source; the volume changes only once a frame has
    // run.
    frames(1);
    EXPECT_FLOAT_EQ(home()->musicAudio->volume(), 0.0f);
}

// A switch goes off only from exactly 1, so a stray 7 becomes 1, not 0.
TEST_F(HomeControllerTest, AnyValueOtherThanOneTurnsASwitchOn) {
    enterHome();
    StoredPrefs::SetSoundPref(7);
    home()->OnSoundTap();
    EXPECT_EQ(StoredPrefs::SoundPref(), 1);
}

TEST_F(HomeControllerTest, FirstPlayShowsHowToPlayThenItsPlayButtonStartsTheRun) {
    enterHome();
    click("/Home/Canvas/HomePopUp/StartButton");
    EXPECT_TRUE(loads.back() != HomeController::GameScene);
    EXPECT_TRUE(shown(kInfo));
    EXPECT_TRUE(shown(kInfoPlay));
    EXPECT_FALSE(shown(kInfoClose));
    EXPECT_FALSE(shown(kMenu));
    // The key is written when the panel opens, before its play button is pressed.
    EXPECT_EQ(StoredPrefs::FirstPreff11(), 1);
    EXPECT_EQ(audio.times("button"), 1);

    click(kInfoPlay);
    EXPECT_EQ(loads.back(), HomeController::GameScene);
}

TEST_F(HomeControllerTest, LaterPlaysStartAtOnce) {
    // Stored before enterHome(), so the test relies on launch() leaving this key alone.
    StoredPrefs::SetFirstPreff11(1);
    enterHome();
    click("/Home/Canvas/HomePopUp/StartButton");
    EXPECT_EQ(loads.back(), HomeController::GameScene);
}

TEST_F(HomeControllerTest, InformationFromTheMenuHasItsCloseButtonAndKeepsTheFirstPlayRule) {
    enterHome();
    // A scale other than 1 is set first, otherwise the check for 1 after the press would prove
    // nothing.
    world.time().setTimeScale(0.3f);
    click("/Home/Canvas/HomePopUp/InfoButton");
    EXPECT_FLOAT_EQ(world.time().timeScale(), 1.0f);
    EXPECT_TRUE(shown(kInfo));
    EXPECT_TRUE(shown(kInfoClose));
    EXPECT_FALSE(shown(kInfoPlay));
    EXPECT_TRUE(shown(kMenu));   // the menu stays underneath
    click(kInfoClose);
    EXPECT_FALSE(shown(kInfo));
    EXPECT_TRUE(shown(kMenu));
    // Reading the information from the menu does not use up the first play, so the start button
    // below still opens the panel with its play button.
    EXPECT_EQ(StoredPrefs::FirstPreff11(), 0);

    click("/Home/Canvas/HomePopUp/StartButton");   // still the first play
    EXPECT_TRUE(shown(kInfoPlay));
    EXPECT_NE(loads.back(), HomeController::GameScene);
}

// The settings and the information panel open over the menu, which stays shown: a press on the
// spot of the menu's start button, outside the window, lands on the window's backdrop.
TEST_F(HomeControllerTest, AWindowOverTheMenuKeepsTheMenuUnderItFromBeingPressed) {
    for (const char* opener : {"/Home/Canvas/HomePopUp/SettingsButton", "/Home/Canvas/HomePopUp/InfoButton"}) {
        SCOPED_TRACE(opener);
        enterHome();
        click(opener);
        ASSERT_TRUE(shown(kMenu));
        eng::GameObject* startButton = at("/Home/Canvas/HomePopUp/StartButton");
        eng::Vec2 start = eng::UiSystem::canvasCentre(*startButton);
        start.y += 40;   // clear of the settings' own buttons
        // Guards the next check: if the shifted point missed the start button, finding no button
        // there would mean nothing.
        ASSERT_TRUE(startButton->getComponent<eng::Button>()->containsCanvasPoint(start));
        EXPECT_EQ(world.ui().buttonAt(world, start), nullptr);
        // Goes through the input queue, unlike click(), so that what covers the button counts.
        world.input().queuePress(start);
        world.input().queueRelease(start);
        frames(2);
        EXPECT_TRUE(loads.empty() || loads.back() != HomeController::GameScene);
        // On a first play the start button would open this panel rather than load the game, so
        // both outcomes are ruled out.
        EXPECT_FALSE(shown(kInfoPlay));
    }
}

TEST_F(HomeControllerTest, PrivacyButtonOpensTheAddressOfTheBuildSettings) {
    std::string error;
    // The expected address is read from the content, so changing it there needs no edit here.
    auto settings = BuildSettings::Read(world, error);
    ASSERT_TRUE(settings) << error;
    enterHome();
    click(kSettings + "/PrivacyButton");
    EXPECT_EQ(pages, std::vector<std::string>{settings->PrivacyPolicy});
    EXPECT_EQ(audio.times("button"), 1);
}

TEST_F(HomeControllerTest, APrivacyLinkThatIsNoWebAddressOpensNothing) {
    enterHome();
    // An empty link, two other schemes, https with no host, and a host containing a space.
    for (const char* link : {"", "javascript:alert(1)", "file:///etc/passwd", "https://", "https://a b"}) {
        SCOPED_TRACE(link);
        home()->OnPrivacyPolicy(link);
        EXPECT_TRUE(pages.empty());
    }
    // Checked once after the loop, so it shows that at least one link was logged, not each of
    // them.
    EXPECT_TRUE(capture.contains("is not an https:// web address"));
}

TEST_F(HomeControllerTest, BannerIsAskedOnTheFirstVisitOfALaunchOnly) {
    home_test::TestNetwork* net = network();
    launch();
    adsOn();
    load("2.Home");
    frames(1);
    // The count stays at 1 after the second load, although ads are still on.
    EXPECT_EQ(net->banners, 1);
    load("2.Home");
    frames(1);
    EXPECT_EQ(net->banners, 1);
}

TEST_F(HomeControllerTest, ABannerMissedOnTheFirstVisitIsNotAskedLater) {
    home_test::TestNetwork* net = network();
    launch();
    load("2.Home");   // the remote values have not arrived: ads count as off
    frames(1);
    adsOn();
    load("2.Home");
    frames(1);
    EXPECT_EQ(net->banners, 0);
    // The flag is set although no banner was requested: the first visit uses up the launch's only
    // chance, so the count stays 0 even with ads on at the second.
    EXPECT_TRUE(HomeController::isshowBanner);
}

}  // namespace
