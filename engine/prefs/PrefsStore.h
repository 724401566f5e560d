#pragma once
// The persistent store of the player's settings and progress: integers and strings by key.
//
// What the game relies on:
// - Every set is read back at once: the values live in memory, the file only follows.
// - A key holds either an int or a string; setting the other kind replaces it, and reading it as
//   the wrong kind gives the fallback.
// - A set costs a lookup and nothing more: no allocation once the key exists (and a text value
//   fits the memory of the one it replaces), no disk work, no serialisation. Text that is not valid
//   UTF-8 is stored with replacement characters (U+FFFD), with a warning, so that what is read
//   back now is what a reload gives.
//
// Saving. The file is written on a writer thread of the store's own (PrefsWriter), atomically
// (AtomicFile): a kill or a crash at any moment leaves the last saved file or a newer one, never a
// broken one. A save starts
// - at a checkpoint(): scene loads, and whatever moments the game adds (a run's end, pause);
// - from tick(), every frame, at most once every kSaveInterval seconds while there are changes;
// - at flush(), which also waits for the file: exit, and going to the background, where the
//   system may end the process right after (as phones' own preference stores wait there too).
// A kill therefore loses at most what was set in the last kSaveInterval seconds (plus the time one
// save takes) and since the last checkpoint; a save that has returned from flush() is never lost.
// A failed save keeps the values in memory and the old file, logs one error line (the same error
// is not repeated until a save works), and is tried again at the next checkpoint or interval.
//
// The file. Beside it the store keeps "<file>.bak", the previous good version, as the last good
// copy. At load:
// - a file with bad entries keeps every good entry; each bad one is left out with a warning
//   naming its key, and the file as it was is copied aside to "<file>.corrupt-<N>";
// - a file that cannot be used at all is set aside the same way and the values come from the last
//   good copy, or, when that cannot be read either, the store starts empty;
// - a missing file is simply an empty store. See PrefsLoader.
// A bad file is never deleted: it stays until a good save replaces it (its copy stays for good),
// and if it could not be set aside it is not written over until it can be.
//
// Links. When the file is a symbolic link the store reads and writes through it: the link stays,
// and its final target is replaced atomically within the target's folder, where its temporary
// file, backup and set-aside copies are kept too. A link that leads to something other than a
// regular file (a folder, a device, a loop of links) is itself set aside like a bad file, and a
// regular file takes its place.
//
// File format (JSON): {"format": 1, "ints": {"HighScore": 12}, "strings": {"CurrentSelectedBG": "1"}}
// Main thread only (the writer thread is the store's own business).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/LogOnce.h"
#include "engine/prefs/PrefsDocument.h"
#include "engine/prefs/PrefsWriter.h"
#include "engine/threading/MainThreadQueue.h"

namespace eng {

class FileOps;

class PrefsStore {
public:
    static constexpr double kSaveInterval = 3.0;  // seconds of real time between saves from tick()

    // Does not touch the disk; an empty path keeps the store in memory. `ops` is the seam tests
    // use to make file operations fail.
    explicit PrefsStore(std::filesystem::path file);
    PrefsStore(std::filesystem::path file, FileOps& ops);
    ~PrefsStore();  // finishes a save in hand; changes not yet handed to a save are not written
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    void load();  // replaces what is in memory with the file's contents

    int getInt(std::string_view key, int fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;  // for tools and tests; the game never asks
    // Everything held now, in the file's own form (a replay keeps the settings a session began with).
    void writeDocument(std::string& out) const;

    bool dirty() const;   // something set is not yet known to be in the file
    bool saving() const;  // a save is with the writer and its outcome not yet taken in
    void checkpoint();    // starts a save of what is set now, if anything changed; returns at once
    bool flush();         // saves what is set now and waits; returns whether the file holds it
    void tick(double realSeconds);  // every frame, real (unscaled) time
    // From now on the values live in memory only and nothing is written (a front end found that
    // the file's folder cannot be written, and has said so once); what load() read stays.
    void stopSaving();
    const std::filesystem::path& file() const;

private:
    void setIntAt(std::string_view key, int value);
    void setStringAt(std::string_view key, std::string_view value);
    void warnNotUtf8(std::string_view key);
    void startSave();
    void takeOutcomes();  // runs the writer's reports that have arrived
    void onSaved(PrefsWriter::Outcome outcome);

    std::filesystem::path file_;
    FileOps& ops_;
    PrefsInts ints_;
    PrefsStrings strings_;

    uint64_t version_ = 0;       // counts changes
    uint64_t savedVersion_ = 0;  // the version the file is known to hold
    double sinceSave_ = 0;
    bool inFlight_ = false;
    bool saveSoon_ = false;       // a save is wanted as soon as the one in hand is done
    bool fileIsGood_ = false;     // the file there now may become the backup
    std::optional<std::string> pendingAside_;
    std::string lastError_;       // the save error last logged, so it is said once
    LogOnce warnings_;            // text repaired, a backup not kept: said once, not at every set or save
    PrefsWriter::Job job_;        // its buffer is reused by every save

    static constexpr size_t kBytesSlack = 256;
    size_t lastBytes_ = 0;           // the size of the last document written
    static constexpr size_t kSpareInts = 8, kSpareKeyRoom = 64;
    std::vector<PrefsInts::node_type> spareInts_;   // entries made ahead for keys set for the first time
    void stockSpareInts();
    void makeWriter();
    MainThreadQueue outcomes_;    // the writer's reports, run on the main thread
    std::unique_ptr<PrefsWriter> writer_;  // after outcomes_: it is stopped first
};

}  // namespace eng
