/*
 * Turns a session into lines of text and keeps a running SHA-256 of them. The header, the events,
 * the end and the results all pass through line(), which writes and hashes together, so the file
 * and the sum cannot drift apart. The calls go open, then event or flushIfDue for each frame, then
 * finish, which ends the digest. The sum is started once with the writer and never restarted, so
 * one writer serves one replay.
 */
#include "engine/replay/ReplayWriter.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace eng {

namespace {
// How often what has been written reaches the file: a crash loses at most this much of the end.
constexpr std::chrono::seconds kFlushEvery{1};
}  // namespace

bool ReplayWriter::open(const std::string& path, const ReplayFile& header, std::string& error) {
    path_ = path;
    out_.open(path + ".part", std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = "cannot write the replay " + path + ".part: " + std::strerror(errno);
        return false;
    }
    // These lines bypass line() and so stay out of the sum.
    out_ << "# A Skyvolt replay. Play it again with: skyvolt --headless --replay FILE\n"
            "# Events are FRAME NAME ...: what came in before that frame ran. Lines starting with # are\n"
            "# comments; a file changed on purpose plays once its last line reads \"check edited\".\n";
    const std::string text = ReplayFile::headerText(header);
    size_t start = 0;
    while (start < text.size()) {
        const size_t nl = text.find('\n', start);
        line(std::string_view(text).substr(start, nl - start));
        start = nl + 1;
    }
    out_.flush();
    flushed_ = std::chrono::steady_clock::now();
    return static_cast<bool>(out_);
}

void ReplayWriter::line(std::string_view text) {
    out_ << text << '\n';
    sum_.add(text);
    sum_.add("\n");
}

// Frame 12 with "move" and "14 -280" becomes "12 move 14 -280"; without args no space trails the
// name.
void ReplayWriter::event(long frame, std::string_view name, std::string_view args) {
    if (!out_.is_open()) return;
    std::string text = std::to_string(frame) + " ";
    text += name;
    if (!args.empty()) {
        text += ' ';
        text += args;
    }
    line(text);
    flushIfDue();
}

void ReplayWriter::flushIfDue() {
    if (!out_.is_open()) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - flushed_ >= kFlushEvery) {
        out_.flush();
        flushed_ = now;
    }
}

bool ReplayWriter::finish(long frames, const Results& results, std::string& error) {
    if (!out_.is_open()) {
        error = "the replay " + path_ + " was never opened";
        return false;
    }
    line("end " + std::to_string(frames));
    for (const auto& [name, value] : results) line("result " + name + (value.empty() ? "" : " " + value));
    // Written past line(), since the sum cannot cover itself.
    out_ << "check " << sum_.hex() << '\n';
    // Closing pushes out what is still buffered, so the test after it also sees a failure of that
    // last write.
    out_.close();
    if (!out_) {
        error = "cannot write the replay " + path_ + ".part";
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(path_ + ".part", path_, ec);
    if (ec) {
        error = "cannot put the replay in place at " + path_ + ": " + ec.message() + " (it is kept as " + path_ +
                ".part)";
        return false;
    }
    return true;
}

}  // namespace eng
