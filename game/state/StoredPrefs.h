#pragma once
// Every key the game keeps between launches, with its type and its value when absent. This is the
// one place that names them; everything else reads and writes through these functions.
#include <string>

class StoredPrefs {
public:
    static constexpr const char* HighScoreKey = "HighScore";                  // int, 0
    static constexpr const char* CurrentSelectedBGKey = "CurrentSelectedBG";  // text, ""
    static constexpr const char* IsUnlockedSuffix = "IsUnlocked";             // item + suffix: text "true"
    static constexpr const char* MyAdsPrefix = "MyAds";                       // prefix + item: int, 0
    static constexpr const char* SoundPrefKey = "SoundPref";                  // int, 0
    static constexpr const char* MusicPrefKey = "MusicPref";                  // int, 0
    static constexpr const char* TempMusicKey = "Temp_Music";                 // int, read with 1
    static constexpr const char* HapticPrefKey = "HapticPref";                // int, 0
    static constexpr const char* DefaultPrefKey = "DefaultPref";              // int, 0
    static constexpr const char* FirstPreff11Key = "FirstPreff11";            // int, 0
    static constexpr const char* ReviewIntKey = "ReviewInt";                  // int, 0
    static constexpr const char* TempNKey = "Temp_N";                         // int, read with 10

    static int HighScore();
    static void SetHighScore(int v);
    static std::string CurrentSelectedBG();
    static void SetCurrentSelectedBG(const std::string& item);
    static bool IsUnlocked(const std::string& item);
    static void SetUnlocked(const std::string& item);
    static int MyAds(const std::string& item);
    static void SetMyAds(const std::string& item, int v);
    static int SoundPref();
    static void SetSoundPref(int v);
    static int MusicPref();
    static void SetMusicPref(int v);
    static int TempMusic();
    static void SetTempMusic(int v);
    static int HapticPref();
    static void SetHapticPref(int v);
    static int DefaultPref();
    static void SetDefaultPref(int v);
    static int FirstPreff11();
    static void SetFirstPreff11(int v);
    static int ReviewInt();
    static void SetReviewInt(int v);
    static int TempN();
    static void SetTempN(int v);

    // The chosen background as an index into the theme lists (counted from 0). A value that is
    // absent, not a decimal number or beyond `themeCount` (only a tampered or cleared store) uses
    // the first theme, with a warning.
    static int ThemeIndex(int themeCount);
};
