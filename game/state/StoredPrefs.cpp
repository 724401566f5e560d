/*
 * Gives typed access to the stored settings, supplying a default where a key is absent. Every
 * accessor goes through store(), which picks the store anew on each call, so nothing here holds on
 * to the store of a world that has ended. ThemeIndex adds checking on top, because its text is
 * used to index a list.
 */
#include "game/state/StoredPrefs.h"

#include <charconv>

#include "engine/core/World.h"
#include "engine/log/Assert.h"
#include "engine/log/Log.h"

namespace {
// The live world's store. Asking with no world alive is a fault of the caller: it is reported, and
// the values then go to a store kept in memory, so a set is still read back and nothing crashes.
eng::PrefsStore& store() {
    eng::World* world = eng::World::current();
    if (ENG_ASSERT(world, "stored settings used with no world alive")) return world->prefs();
    // Built on the first call that needs it and kept until the program ends, so the returned
    // reference stays valid.
    static eng::PrefsStore inMemory{std::filesystem::path()};
    return inMemory;
}
int getInt(const char* key, int fallback = 0) { return store().getInt(key, fallback); }
void setInt(const char* key, int v) { store().setInt(key, v); }
}  // namespace

int StoredPrefs::HighScore() { return getInt(HighScoreKey); }
void StoredPrefs::SetHighScore(int v) { setInt(HighScoreKey, v); }
std::string StoredPrefs::CurrentSelectedBG() { return store().getString(CurrentSelectedBGKey); }
void StoredPrefs::SetCurrentSelectedBG(const std::string& item) { store().setString(CurrentSelectedBGKey, item); }
bool StoredPrefs::IsUnlocked(const std::string& item) {
    // The item comes first in this key, as in "3IsUnlocked", but last in the "MyAds3" form below.
    // Any text other than exactly "true", the absent one included, means locked.
    return store().getString(item + IsUnlockedSuffix) == "true";
}
void StoredPrefs::SetUnlocked(const std::string& item) { store().setString(item + IsUnlockedSuffix, "true"); }
int StoredPrefs::MyAds(const std::string& item) { return store().getInt(MyAdsPrefix + item); }
void StoredPrefs::SetMyAds(const std::string& item, int v) { store().setInt(MyAdsPrefix + item, v); }
int StoredPrefs::SoundPref() { return getInt(SoundPrefKey); }
void StoredPrefs::SetSoundPref(int v) { setInt(SoundPrefKey, v); }
int StoredPrefs::MusicPref() { return getInt(MusicPrefKey); }
void StoredPrefs::SetMusicPref(int v) { setInt(MusicPrefKey, v); }
// The fallback of 1 differs from the 0 of MusicPref; RConfig relies on that pair to switch the
// music on in a fresh store.
int StoredPrefs::TempMusic() { return getInt(TempMusicKey, 1); }
void StoredPrefs::SetTempMusic(int v) { setInt(TempMusicKey, v); }
int StoredPrefs::HapticPref() { return getInt(HapticPrefKey); }
void StoredPrefs::SetHapticPref(int v) { setInt(HapticPrefKey, v); }
int StoredPrefs::DefaultPref() { return getInt(DefaultPrefKey); }
void StoredPrefs::SetDefaultPref(int v) { setInt(DefaultPrefKey, v); }
int StoredPrefs::FirstPreff11() { return getInt(FirstPreff11Key); }
void StoredPrefs::SetFirstPreff11(int v) { setInt(FirstPreff11Key, v); }
int StoredPrefs::ReviewInt() { return getInt(ReviewIntKey); }
void StoredPrefs::SetReviewInt(int v) { setInt(ReviewIntKey, v); }
// The fallback must stay equal to kFirstRunMark in RConfig.cpp, or a fresh store would skip the
// first-run work.
int StoredPrefs::TempN() { return getInt(TempNKey, 10); }
void StoredPrefs::SetTempN(int v) { setInt(TempNKey, v); }

// Stored backgrounds count from 1 and the result from 0: with 5 themes "3" gives 2, while "0", "6"
// and "2x" give 0. The result is 0 even for a themeCount of 0, so a caller needs at least one
// theme before indexing.
int StoredPrefs::ThemeIndex(int themeCount) {
    std::string text = CurrentSelectedBG();
    int value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    bool parsed = !text.empty() && err == std::errc() && end == text.data() + text.size();
    if (!parsed || value < 1 || value > themeCount) {
        eng::Log::warning("stored background \"" + text + "\" is not one of the " + std::to_string(themeCount) +
                          " backgrounds; using background 1");
        return 0;
    }
    return value - 1;
}
