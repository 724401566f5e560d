#include "engine/prefs/PrefsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/prefs/AtomicFile.h"

namespace eng {

namespace {

using Json = nlohmann::json;

constexpr int kFormat = 1;
// The store holds a dozen short values; anything near this size is not ours.
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is the useful part.
std::string parseMessage(const Json::exception& e) {
    std::string what = e.what();
    auto close = what.find("] ");
    return close == std::string::npos ? what : what.substr(close + 2);
}

bool readWhole(const std::filesystem::path& file, std::string& text, std::string& error) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) {
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

bool fitsInt(const Json& v) {
    if (v.is_number_unsigned()) {
        return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
    }
    return false;
}

// Checks the document's shape and fills the maps; returns why it is wrong, or nothing.
std::optional<std::string> readDocument(const Json& doc, std::map<std::string, int>& ints,
                                        std::map<std::string, std::string>& strings) {
    if (!doc.is_object()) {
        return "is not a JSON object";
    }
    for (const auto& [key, value] : doc.items()) {
        if (key != "format" && key != "ints" && key != "strings") {
            return "has an unknown entry \"" + key + "\"";
        }
    }
    auto format = doc.find("format");
    if (format == doc.end()) {
        return "has no \"format\"";
    }
    if (!format->is_number_integer() || format->get<std::int64_t>() != kFormat) {
        return "has format " + format->dump() + ", expected " + std::to_string(kFormat);
    }
    auto intsIt = doc.find("ints");
    if (intsIt == doc.end() || !intsIt->is_object()) {
        return "has no \"ints\" object";
    }
    auto stringsIt = doc.find("strings");
    if (stringsIt == doc.end() || !stringsIt->is_object()) {
        return "has no \"strings\" object";
    }
    for (const auto& [key, value] : intsIt->items()) {
        if (!fitsInt(value)) {
            return "has \"ints\".\"" + key + "\" = " + value.dump() + ", not a 32-bit integer";
        }
        ints[key] = value.get<int>();
    }
    for (const auto& [key, value] : stringsIt->items()) {
        if (!value.is_string()) {
            return "has \"strings\".\"" + key + "\" = " + value.dump() + ", not a string";
        }
        if (ints.count(key) != 0) {
            return "has \"" + key + "\" both as an int and as a string";
        }
        strings[key] = value.get<std::string>();
    }
    return std::nullopt;
}

// JSON holds only UTF-8. Text that is not valid UTF-8 is stored with replacement characters
// (U+FFFD), and with a warning, so that what is read back now is what a reload will give.
std::string storableText(const std::string& text, const std::string& key) {
    try {
        (void)Json(text).dump();
        return text;
    } catch (const Json::type_error&) {
        Log::warning("Prefs key \"" + key + "\": text is not valid UTF-8; stored with replacement characters");
        return Json::parse(Json(text).dump(-1, ' ', false, Json::error_handler_t::replace)).get<std::string>();
    }
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)) {}

void PrefsStore::load() {
    ints_.clear();
    strings_.clear();
    dirty_ = false;
    sinceFlush_ = 0;
    pendingAsideReason_.reset();

    std::error_code ec;
    auto status = std::filesystem::status(file_, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        return;  // first launch
    }
    if (ec) {
        startEmptyAfterBadFile("cannot be examined (" + ec.message() + ")");
        return;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        startEmptyAfterBadFile("is not a regular file");
        return;
    }
    auto size = std::filesystem::file_size(file_, ec);
    if (!ec && size > kMaxFileBytes) {
        startEmptyAfterBadFile("is too large (" + std::to_string(size) + " bytes)");
        return;
    }
    std::string text;
    std::string readError;
    if (!readWhole(file_, text, readError)) {
        startEmptyAfterBadFile("cannot be read (" + readError + ")");
        return;
    }
    if (text.empty()) {
        startEmptyAfterBadFile("is empty");
        return;
    }

    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::exception& e) {  // parse errors, and numbers too large for a double
        startEmptyAfterBadFile("is not valid JSON (" + parseMessage(e) + ")");
        return;
    }
    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings;
    if (auto wrong = readDocument(doc, ints, strings)) {
        startEmptyAfterBadFile(*wrong);
        return;
    }
    ints_ = std::move(ints);
    strings_ = std::move(strings);
}

void PrefsStore::startEmptyAfterBadFile(const std::string& reason) {
    std::string error;
    if (auto aside = setAside(error)) {
        Log::warning("Prefs file " + quoted(file_) + " " + reason + "; set aside as " + quoted(*aside) +
                     ", starting empty");
        return;
    }
    pendingAsideReason_ = reason;
    Log::error("Prefs file " + quoted(file_) + " " + reason + " and could not be set aside (" + error +
               "); starting empty, it will not be written over");
}

std::optional<std::filesystem::path> PrefsStore::setAside(std::string& error) const {
    // link() never replaces an existing name, so a file set aside earlier is never overwritten even
    // if one appears between our check and the move. Where hard links are not available (or the
    // bad entry is a folder) a checked rename does the job.
    bool useLink = true;
    for (int n = 1; n <= 100000; ++n) {
        std::filesystem::path aside = file_;
        aside += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) {
            continue;
        }
        if (useLink) {
            if (::link(file_.c_str(), aside.c_str()) == 0) {
                ::unlink(file_.c_str());
                return aside;
            }
            if (errno == EEXIST) {
                continue;
            }
            useLink = false;
        }
        if (::rename(file_.c_str(), aside.c_str()) == 0) {
            return aside;
        }
        error = std::string("cannot rename it to ") + quoted(aside) + ": " + std::strerror(errno);
        return std::nullopt;
    }
    error = "no free name for it";
    return std::nullopt;
}

int PrefsStore::getInt(const std::string& key, int fallback) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? fallback : it->second;
}

std::string PrefsStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? fallback : it->second;
}

void PrefsStore::setInt(const std::string& key, int value) {
    const std::string storedKey = storableText(key, key);
    auto it = ints_.find(storedKey);
    if (it != ints_.end() && it->second == value) {
        return;  // unchanged: nothing to write
    }
    strings_.erase(storedKey);
    ints_[storedKey] = value;
    dirty_ = true;
}

void PrefsStore::setString(const std::string& key, const std::string& value) {
    const std::string storedKey = storableText(key, key);
    const std::string storedValue = storableText(value, key);
    auto it = strings_.find(storedKey);
    if (it != strings_.end() && it->second == storedValue) {
        return;
    }
    ints_.erase(storedKey);
    strings_[storedKey] = storedValue;
    dirty_ = true;
}

bool PrefsStore::hasKey(const std::string& key) const { return ints_.count(key) != 0 || strings_.count(key) != 0; }

bool PrefsStore::dirty() const { return dirty_; }

std::string PrefsStore::serialize() const {
    Json doc = {{"format", kFormat}, {"ints", ints_}, {"strings", strings_}};
    return doc.dump(2) + "\n";
}

bool PrefsStore::flush() {
    if (!dirty_) {
        return true;
    }
    if (file_.empty()) {   // a store with no file (a world with no platform) lives in memory only
        dirty_ = false;
        return true;
    }
    std::error_code ec;
    if (pendingAsideReason_ && !std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) {
        pendingAsideReason_.reset();  // the bad file has gone by itself: nothing left to protect
    }
    if (pendingAsideReason_) {
        std::string error;
        auto aside = setAside(error);
        if (!aside) {
            Log::error("Prefs file " + quoted(file_) + " not saved: the bad file there still cannot be set aside (" +
                       error + ")");
            return false;
        }
        Log::warning("Prefs file " + quoted(file_) + " " + *pendingAsideReason_ + "; set aside as " + quoted(*aside));
        pendingAsideReason_.reset();
    }
    std::string error;
    if (!AtomicFile::write(file_, serialize(), error)) {
        Log::error("Prefs file " + quoted(file_) + " not saved: " + error);
        return false;
    }
    dirty_ = false;
    sinceFlush_ = 0;
    return true;
}

void PrefsStore::tick(double realSeconds) {
    if (realSeconds > 0) {  // also skips NaN
        sinceFlush_ += realSeconds;
    }
    if (dirty_ && sinceFlush_ >= 1.0) {
        flush();
        sinceFlush_ = 0;  // after a failure, try again in a second rather than every frame
    }
}

void PrefsStore::stopSaving() {
    file_.clear();
    pendingAsideReason_.reset();
}

const std::filesystem::path& PrefsStore::file() const { return file_; }

}  // namespace eng
