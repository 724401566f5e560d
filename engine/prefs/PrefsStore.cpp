#include "engine/prefs/PrefsStore.h"

#include <algorithm>
#include <utility>

#include "engine/log/Log.h"
#include "engine/prefs/FileOps.h"
#include "engine/prefs/PrefsLoader.h"
#include "engine/prefs/Utf8.h"

namespace eng {

namespace {
std::string inQuotes(const std::filesystem::path& p) { return "'" + p.string() + "'"; }
}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : PrefsStore(std::move(file), FileOps::system()) {}

PrefsStore::PrefsStore(std::filesystem::path file, FileOps& ops) : file_(std::move(file)), ops_(ops) {}

PrefsStore::~PrefsStore() = default;

void PrefsStore::load() {
    if (writer_) writer_->waitIdle();
    takeOutcomes();
    ints_.clear();
    strings_.clear();
    savedVersion_ = version_;
    sinceSave_ = 0;
    saveSoon_ = false;
    pendingAside_.reset();
    lastError_.clear();
    fileIsGood_ = false;
    if (file_.empty()) return;
    // What the saves of play will use, made now: the writer and its thread, the buffer's room,
    // and a few spare entries for keys set for the first time (a first best score).
    makeWriter();
    writer_->start();
    job_.bytes.reserve(PrefsWriter::kBytesKept);

    PrefsLoader::Loaded loaded = PrefsLoader::load(file_, ops_);
    ints_ = std::move(loaded.ints);
    stockSpareInts();
    strings_ = std::move(loaded.strings);
    fileIsGood_ = loaded.fileIsGood;
    pendingAside_ = std::move(loaded.pendingAside);
    if (loaded.rewrite) {  // replace the bad file with the values kept, at the next tick
        ++version_;
        saveSoon_ = true;
    }
}

int PrefsStore::getInt(std::string_view key, int fallback) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? fallback : it->second;
}

std::string PrefsStore::getString(std::string_view key, std::string_view fallback) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? std::string(fallback) : it->second;
}

bool PrefsStore::hasKey(std::string_view key) const {
    return ints_.find(key) != ints_.end() || strings_.find(key) != strings_.end();
}

void PrefsStore::writeDocument(std::string& out) const { PrefsDocument::write(ints_, strings_, out); }

void PrefsStore::warnNotUtf8(std::string_view key) {
    warnings_.warning("Prefs key \"" + Utf8::repaired(key) +
                          "\": text is not valid UTF-8; stored with replacement characters");
}

void PrefsStore::setInt(std::string_view key, int value) {
    if (Utf8::valid(key)) return setIntAt(key, value);
    warnNotUtf8(key);
    setIntAt(Utf8::repaired(key), value);
}

void PrefsStore::setString(std::string_view key, std::string_view value) {
    std::string keyCopy, valueCopy;  // empty strings: nothing allocated unless a repair is needed
    if (!Utf8::valid(key)) {
        warnNotUtf8(key);
        keyCopy = Utf8::repaired(key);
        key = keyCopy;
    }
    if (!Utf8::valid(value)) {
        warnNotUtf8(key);
        valueCopy = Utf8::repaired(value);
        value = valueCopy;
    }
    setStringAt(key, value);
}

void PrefsStore::setIntAt(std::string_view key, int value) {
    auto it = ints_.find(key);
    if (it != ints_.end()) {
        if (it->second == value) return;  // unchanged: nothing to write
        it->second = value;
        ++version_;
        return;
    }
    if (auto other = strings_.find(key); other != strings_.end()) strings_.erase(other);
    if (spareInts_.empty()) {
        ints_.emplace(std::string(key), value);
    } else {
        PrefsInts::node_type node = std::move(spareInts_.back());
        spareInts_.pop_back();
        node.key().assign(key);
        node.mapped() = value;
        ints_.insert(std::move(node));
    }
    ++version_;
}

void PrefsStore::setStringAt(std::string_view key, std::string_view value) {
    auto it = strings_.find(key);
    if (it != strings_.end()) {
        if (it->second == value) return;
        it->second.assign(value);
        ++version_;
        return;
    }
    if (auto other = ints_.find(key); other != ints_.end()) ints_.erase(other);
    strings_.emplace(std::string(key), std::string(value));
    ++version_;
}

bool PrefsStore::dirty() const { return version_ != savedVersion_; }

bool PrefsStore::saving() const { return inFlight_; }

void PrefsStore::stockSpareInts() {
    PrefsInts made;
    while (spareInts_.size() < kSpareInts) {
        std::string key(kSpareKeyRoom, ' ');   // room for a long key, then emptied
        key.clear();
        made.emplace(std::move(key), 0);
        spareInts_.push_back(made.extract(made.begin()));
    }
}

void PrefsStore::makeWriter() {
    if (writer_) return;
    writer_ = std::make_unique<PrefsWriter>(file_, ops_, [this](PrefsWriter::Outcome outcome) {
        outcomes_.post([this, outcome = std::move(outcome)]() mutable { onSaved(std::move(outcome)); });
    });
}

void PrefsStore::startSave() {
    // The buffer goes back and forth with the writer's; room for the document as it was, and
    // then some, keeps a growing best score from asking the heap at each save.
    job_.bytes.reserve(lastBytes_ + kBytesSlack);
    PrefsDocument::write(ints_, strings_, job_.bytes);
    lastBytes_ = job_.bytes.size();
    job_.version = version_;
    job_.keepBackup = fileIsGood_;
    job_.asideReason = pendingAside_;
    makeWriter();
    writer_->submit(job_);
    inFlight_ = true;
    saveSoon_ = false;
    sinceSave_ = 0;
}

void PrefsStore::takeOutcomes() {
    if (inFlight_) outcomes_.drain();
}

void PrefsStore::onSaved(PrefsWriter::Outcome outcome) {
    inFlight_ = false;
    for (const auto& line : outcome.warnings) warnings_.warning(line);  // a backup that cannot be kept, each save
    if (outcome.asideDone) pendingAside_.reset();
    if (outcome.saved) {
        savedVersion_ = std::max(savedVersion_, outcome.version);
        fileIsGood_ = true;
        lastError_.clear();
        return;
    }
    std::string line = "Prefs file " + inQuotes(file_) + " not saved: " + outcome.error;
    if (line != lastError_) {
        Log::error(line);
        lastError_ = std::move(line);
    }
}

void PrefsStore::checkpoint() {
    if (file_.empty()) {  // a store with no file (a world with no platform) lives in memory only
        savedVersion_ = version_;
        return;
    }
    takeOutcomes();
    if (!dirty()) return;
    if (inFlight_) {
        saveSoon_ = true;
        return;
    }
    startSave();
}

bool PrefsStore::flush() {
    if (file_.empty()) {
        savedVersion_ = version_;
        return true;
    }
    if (inFlight_) {
        writer_->waitIdle();
        takeOutcomes();
    }
    if (!dirty()) return true;
    startSave();
    writer_->waitIdle();
    takeOutcomes();
    return !dirty();
}

void PrefsStore::tick(double realSeconds) {
    if (file_.empty()) {
        savedVersion_ = version_;
        return;
    }
    if (realSeconds > 0) sinceSave_ += realSeconds;  // also skips NaN
    takeOutcomes();
    if (!inFlight_ && dirty() && (saveSoon_ || sinceSave_ >= kSaveInterval)) startSave();
}

void PrefsStore::stopSaving() {
    if (writer_) {   // a save in hand finishes first; nothing is started after it
        writer_->waitIdle();
        takeOutcomes();
    }
    file_.clear();
    pendingAside_.reset();
}

const std::filesystem::path& PrefsStore::file() const { return file_; }

}  // namespace eng
