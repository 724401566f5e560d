/*
 * Turns whatever sits at the prefs path into starting values, plus flags that tell the store how
 * to treat that file at its next save. The path is resolved through links first; a regular file is
 * then read whole, parsed, and taken fully, in part, or not at all, in which case the backup's
 * values are tried. One Load object gathers the result across these steps and moves it out at the
 * end, so run() serves a single call.
 */
#include "engine/prefs/PrefsLoader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/FileOps.h"
#include "engine/prefs/LinkTarget.h"
#include "engine/prefs/SetAside.h"

namespace eng {

namespace {

// The store holds a dozen short values; anything near this size is not ours.
constexpr off_t kMaxFileBytes = 4 << 20;

std::string inQuotes(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Three outcomes are told apart: absent (exists is false), present but not read (no bytes, why
// filled), and read (bytes set, possibly to an empty string).
struct FileBytes {
    bool exists = true;
    std::optional<std::string> bytes;  // nothing when they could not be read (`why` says why)
    std::string why;
};

FileBytes readFile(const std::filesystem::path& path, FileOps& ops) {
    FileBytes out;
    int fd = ops.openRead(path.string());
    if (fd < 0) {
        // Only ENOENT means there is no file. After a refusal such as EACCES exists stays true, so
        // the caller handles a bad file and does not mistake it for a first launch.
        out.exists = errno != ENOENT;
        out.why = "cannot be read (" + std::string(std::strerror(errno)) + ")";
        return out;
    }
    struct stat st {};
    // The open descriptor is examined, not the path, so what is judged is what will be read even
    // if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        out.why = "is not a regular file";
    } else if (st.st_size > kMaxFileBytes) {
        out.why = "is too large (" + std::to_string(st.st_size) + " bytes)";
    } else {
        std::string text;
        char buffer[8192];
        for (;;) {
            // One read may return less than the buffer holds: 10000 bytes could arrive as 8192,
            // then 1808, then 0 for the end. The result is filled only at that 0, so an error
            // midway drops the partial text instead of passing on a cut document.
            ssize_t n = ops.read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                out.why = "cannot be read (" + std::string(std::strerror(errno)) + ")";
                break;
            }
            if (n == 0) {
                out.bytes = std::move(text);
                break;
            }
            text.append(buffer, static_cast<size_t>(n));
        }
    }
    ops.close(fd);
    return out;
}

// Why `read` makes the whole file unusable, or nothing.
std::optional<std::string> unusable(const FileBytes& file, const PrefsDocument::Read* doc) {
    // The order matters: doc is null when the bytes are absent or empty, so those are answered
    // first. When nothing is returned, the callers may dereference both the bytes and doc.
    if (!file.bytes) return file.why;
    if (file.bytes->empty()) return std::string("is empty");
    if (doc && doc->unreadable) return doc->unreadable;
    return std::nullopt;
}

class Load {
public:
    Load(const std::filesystem::path& file, FileOps& ops) : file_(file), ops_(ops) {}

    PrefsLoader::Loaded run() {
        const LinkTarget target = LinkTarget::of(file_);
        switch (target.kind) {
            case LinkTarget::Kind::Missing:  // a first launch, or a link to a file not made yet
                // Nothing is there to replace, so rewrite stays false and an empty store does not
                // cause a save by itself.
                AtomicFile::removeLeftovers(target.path, ops_);
                loaded_.fileIsGood = true;
                return std::move(loaded_);
            case LinkTarget::Kind::File: return fromFile(target.path);
            // From here on file_ is passed, not the target, so a link is itself what gets moved,
            // and its own name decides which backup is looked for.
            case LinkTarget::Kind::Other: return unusableFile(file_, "is not a regular file", nullptr);
            case LinkTarget::Kind::BadLink:
                return unusableFile(file_, "is a link that " + target.problem, nullptr);
            case LinkTarget::Kind::Unknown:
                return unusableFile(file_, "cannot be examined (" + target.problem + ")", nullptr);
        }
        return std::move(loaded_);
    }

private:
    PrefsLoader::Loaded fromFile(const std::filesystem::path& real) {
        AtomicFile::removeLeftovers(real, ops_);
        FileBytes file = readFile(real, ops_);
        if (!file.exists) {  // gone since it was looked at
            loaded_.fileIsGood = true;
            return std::move(loaded_);
        }
        std::optional<PrefsDocument::Read> doc;
        if (file.bytes && !file.bytes->empty()) doc = PrefsDocument::read(*file.bytes);
        if (auto why = unusable(file, doc ? &*doc : nullptr)) {
            return unusableFile(real, *why, file.bytes ? &*file.bytes : nullptr);
        }
        loaded_.ints = std::move(doc->ints);
        loaded_.strings = std::move(doc->strings);
        if (doc->dropped.empty()) {
            loaded_.fileIsGood = true;
            return std::move(loaded_);
        }
        // fileIsGood stays false, which keeps the store from asking for this damaged file to
        // become the backup at the next save.
        loaded_.rewrite = true;
        std::string error;
        auto aside = SetAside::copy(real, *file.bytes, ops_, error);
        const std::string kept = aside ? " (the file as it was is kept as " + inQuotes(*aside) + ")" : "";
        for (const auto& entry : doc->dropped) {
            Log::warning("Prefs file " + inQuotes(file_) + " " + entry + ": that entry is left out, the other values are kept" +
                         kept);
        }
        if (!aside) {
            loaded_.pendingAside = "had entries left out";
            Log::error("Prefs file " + inQuotes(file_) + " could not be copied aside (" + error +
                       "); it will not be written over until it can be");
        }
        return std::move(loaded_);
    }

    // `bytes`: the file as read, when it could be; it is then copied aside and stays in place.
    PrefsLoader::Loaded unusableFile(const std::filesystem::path& real, const std::string& why, const std::string* bytes) {
        loaded_.rewrite = true;
        std::string error;
        auto aside = bytes ? SetAside::copy(real, *bytes, ops_, error) : SetAside::move(real, ops_, error);
        // Runs before either log line, since it fills loaded_ and returns the words that both
        // lines quote.
        const std::string values = fromBackup(AtomicFile::backupOf(real));
        if (aside) {
            Log::warning("Prefs file " + inQuotes(file_) + " " + why + "; set aside as " + inQuotes(*aside) + ", " + values);
        } else {
            loaded_.pendingAside = why;
            Log::error("Prefs file " + inQuotes(file_) + " " + why + " and could not be set aside (" + error + "); " +
                       values + ", and it will not be written over until it can be set aside");
        }
        return std::move(loaded_);
    }

    // Takes the values of the last good copy; says where the values come from.
    std::string fromBackup(const std::filesystem::path& bak) {
        FileBytes file = readFile(bak, ops_);
        if (!file.exists) return "starting empty (there is no last good copy)";
        std::optional<PrefsDocument::Read> doc;
        if (file.bytes && !file.bytes->empty()) doc = PrefsDocument::read(*file.bytes);
        if (auto why = unusable(file, doc ? &*doc : nullptr)) {
            return "starting empty (the last good copy " + inQuotes(bak) + " " + *why + " too)";
        }
        // Entries lost from the backup only need a warning: the caller has already set rewrite,
        // and the backup itself is left as it is.
        for (const auto& entry : doc->dropped) {
            Log::warning("Prefs file " + inQuotes(bak) + " " + entry + ": that entry is left out");
        }
        loaded_.ints = std::move(doc->ints);
        loaded_.strings = std::move(doc->strings);
        return "the values come from the last good copy " + inQuotes(bak);
    }

    const std::filesystem::path& file_;
    FileOps& ops_;
    PrefsLoader::Loaded loaded_;
};

}  // namespace

PrefsLoader::Loaded PrefsLoader::load(const std::filesystem::path& file, FileOps& ops) { return Load(file, ops).run(); }

}  // namespace eng
