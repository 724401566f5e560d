#pragma once
// The persistent store of the player's settings and progress: integers and strings by key.
//
// What the game relies on:
// - Every set is read back at once: the values live in memory, the file only follows.
// - A key holds either an int or a string; setting the other kind replaces it, and reading it as
//   the wrong kind gives the fallback.
// - The file is written atomically (see AtomicFile): a crash or a kill at any moment leaves the
//   previous file or the new one, never a broken one.
// - It is written when dirty at most about once a second through tick(), and whenever flush() is
//   called (scene loads, going to the background, exit).
// - A file that cannot be read or does not parse, or has the wrong shape, is never deleted or
//   overwritten: it is renamed aside to "<file>.corrupt-<N>" (the first free N from 1) with one
//   warning line, and the store starts empty. A missing file is simply an empty store.
//
// File format (JSON): {"format": 1, "ints": {"HighScore": 12}, "strings": {"CurrentSelectedBG": "1"}}
// Main thread only.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace eng {

class PrefsStore {
public:
    explicit PrefsStore(std::filesystem::path file);  // does not touch the disk; an empty path keeps it in memory

    void load();  // replaces what is in memory with the file's contents

    int getInt(const std::string& key, int fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;  // for tools and tests; the game never asks

    bool dirty() const;
    bool flush();  // writes if dirty; on failure logs one error line, stays dirty, returns false
    void tick(double realSeconds);  // every frame, real (unscaled) time
    // From now on the values live in memory only and nothing is written (a front end found that
    // the file's folder cannot be written, and has said so once); what load() read stays.
    void stopSaving();
    const std::filesystem::path& file() const;

private:
    // Moves the file aside; returns its new name, or nothing with `error` set.
    std::optional<std::filesystem::path> setAside(std::string& error) const;
    void startEmptyAfterBadFile(const std::string& reason);
    std::string serialize() const;

    std::filesystem::path file_;
    std::map<std::string, int> ints_;
    std::map<std::string, std::string> strings_;
    bool dirty_ = false;
    double sinceFlush_ = 0;
    // Set when a bad file could not be moved aside: it must not be written over, so the next flush
    // tries again to move it first.
    std::optional<std::string> pendingAsideReason_;
};

}  // namespace eng
