/*
 * Runs saves one at a time on a background thread. submit() places a job in a slot under the
 * mutex; run() takes it into a working copy, writes it with the lock released, and hands the
 * outcome to the report callback. busy_ stays true from submit to report, which keeps a second job
 * out and is what waitIdle() waits on.
 */
#include "engine/prefs/PrefsWriter.h"

#include <utility>

#include "engine/log/Assert.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/LinkTarget.h"
#include "engine/prefs/SetAside.h"

namespace eng {

namespace {
std::string inQuotes(const std::filesystem::path& p) { return "'" + p.string() + "'"; }
}  // namespace

PrefsWriter::PrefsWriter(std::filesystem::path file, FileOps& ops, Report report)
    : file_(std::move(file)), ops_(ops), report_(std::move(report)) {}

// A job already submitted is still written, because run() checks for one before it honours stop_.
// Its report can therefore arrive during destruction, so whatever the callback uses must outlive
// the writer.
PrefsWriter::~PrefsWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void PrefsWriter::submit(Job& job) {
    {
        std::lock_guard lock(mutex_);
        if (!ENG_ASSERT(!busy_, "PrefsWriter::submit: a save is already in hand")) return;
        // Buffers rotate between job, slot_ and working_ instead of being copied: the third submit
        // hands back the buffer of the first save. The caller must treat what it gets back as
        // stale text.
        slot_.bytes.swap(job.bytes);
        slot_.version = job.version;
        slot_.keepBackup = job.keepBackup;
        slot_.asideReason = job.asideReason;
        hasJob_ = true;
        busy_ = true;
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

bool PrefsWriter::busy() const {
    std::lock_guard lock(mutex_);
    return busy_;
}

void PrefsWriter::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !busy_; });
}

void PrefsWriter::run() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return hasJob_ || stop_; });
            if (!hasJob_) return;  // stopping, with nothing left to write
            working_.bytes.swap(slot_.bytes);
            working_.version = slot_.version;
            working_.keepBackup = slot_.keepBackup;
            working_.asideReason = std::move(slot_.asideReason);
            slot_.asideReason.reset();
            hasJob_ = false;
        }
        Outcome outcome = save(working_);
        {
            // The report and going idle are one step: whoever takes the report and starts the next
            // save at once must find the writer free, and whoever waits for idle finds the report.
            std::lock_guard lock(mutex_);
            busy_ = false;
            // Called on the writer thread with mutex_ held, so the callback must be brief and must
            // not call submit(), busy() or waitIdle().
            report_(std::move(outcome));
        }
        idle_.notify_all();
    }
}

PrefsWriter::Outcome PrefsWriter::save(const Job& job) {
    Outcome out;
    out.version = job.version;
    LinkTarget target = LinkTarget::of(file_);
    // A link that leads nowhere usable is the link's own fault: that is what gets set aside.
    const bool linkAtFault = target.kind == LinkTarget::Kind::BadLink ||
                             (target.kind == LinkTarget::Kind::Unknown && target.throughLink);
    if (job.asideReason) {
        if (target.kind != LinkTarget::Kind::Missing) {
            std::string error;
            auto aside = SetAside::move(linkAtFault ? file_ : target.path, ops_, error);
            if (!aside) {
                // Returning with asideDone still false makes the store keep its reason and send it
                // again with the next save.
                out.error = "the bad file there still cannot be set aside (" + error + ")";
                return out;
            }
            out.warnings.push_back("Prefs file " + inQuotes(file_) + " " + *job.asideReason + "; set aside as " +
                                   inQuotes(*aside));
            // Looked up again because the move changed what is there: with a faulty link gone, the
            // write goes to file_ itself.
            target = LinkTarget::of(file_);
        }
        out.asideDone = true;  // moved now, or gone by itself: nothing left to protect
    }
    switch (target.kind) {
        case LinkTarget::Kind::Missing:
        case LinkTarget::Kind::File: break;
        case LinkTarget::Kind::Other: out.error = inQuotes(target.path) + " is not a regular file"; return out;
        case LinkTarget::Kind::BadLink: out.error = "the link " + target.problem + "; not written through it"; return out;
        case LinkTarget::Kind::Unknown: out.error = "it cannot be examined (" + target.problem + ")"; return out;
    }
    // If this write fails, asideDone still stands, so a file already moved away is not asked for
    // again.
    AtomicFile::Outcome written = AtomicFile::write(target.path, job.bytes, job.keepBackup, ops_);
    if (!written.warning.empty()) out.warnings.push_back("Prefs file " + inQuotes(file_) + ": " + written.warning);
    out.saved = written.ok;
    out.error = std::move(written.error);
    return out;
}

}  // namespace eng
