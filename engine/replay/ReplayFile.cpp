/*
 * Reads a recorded session from text and writes the head of one. Parsing first reduces the text to
 * its meaningful lines, then settles the format and the closing check, and only then goes through
 * header, events, end and results with one index that moves forward. The first fault stops it with
 * a message naming the file and, where there is one, the line. The check line stays last
 * throughout, so the loops stop one short of the end. Comparing a replay with the running build
 * and content is a separate step for the caller.
 */
#include "engine/replay/ReplayFile.h"

#include <charconv>
#include <filesystem>
#include <sstream>

#include "engine/content/TextFile.h"
#include "engine/prefs/PrefsDocument.h"
#include "engine/replay/Sha256.h"

namespace eng {

namespace {

std::string shownQuoted(const std::string& s) {
    std::string shown = s.size() > 40 ? s.substr(0, 40) + "..." : s;
    return "\"" + shown + "\"";
}

// Lower case only, since digests are compared as plain text and a capital would never match.
bool isHexDigest(const std::string& s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// True only if the entire string is a number that fits N: "12x" leaves a character over, and
// 4294967296 overflows a uint32_t. Signs are refused first, as from_chars would take "-5" for a
// signed N.
template <class N>
bool whole(const std::string& s, N& out) {
    if (s.empty() || s.front() == '+' || s.front() == '-') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

struct Numbered {
    int line;
    std::string text;
};

// Splits "word rest" at the first blank.
void split(const std::string& s, std::string& word, std::string& rest) {
    // With no blank, substr(0, npos) makes the whole string the word. Only one blank is consumed,
    // so in "120  press" the rest starts with a blank and the event name comes out empty, which
    // parse refuses.
    const size_t sp = s.find(' ');
    word = s.substr(0, sp);
    rest = sp == std::string::npos ? std::string() : s.substr(sp + 1);
}

}  // namespace

std::optional<ReplayFile> ReplayFile::read(const std::string& path, std::string& error) {
    // Only a regular file: a pipe would wait for a writer and a device (/dev/zero) never ends.
    std::error_code ec;
    // A missing file passes this test and is left for the read below to report.
    const auto type = std::filesystem::status(path, ec).type();
    if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found) {
        error = "the replay " + path + " is not a regular file";
        return std::nullopt;
    }
    std::string text;
    if (!TextFile::read(path, text)) {
        error = "cannot read the replay " + path;
        return std::nullopt;
    }
    return parse(text, path, error);
}

std::optional<ReplayFile> ReplayFile::parse(const std::string& text, const std::string& file, std::string& error) {
    auto fail = [&](int line, const std::string& why) {
        error = file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + why;
        return std::nullopt;
    };
    if (text.find('\0') != std::string::npos) return fail(0, "not a Skyvolt replay (it holds binary data)");

    // The lines that count, numbered as in the file.
    std::vector<Numbered> lines;
    {
        std::istringstream in(text);
        int n = 0;
        for (std::string l; std::getline(in, l);) {
            ++n;
            // Line ends and trailing blanks go before anything is hashed, so a file converted to
            // CRLF still matches its check. Skipped lines have already been counted in n, which
            // keeps messages true to the file.
            if (!l.empty() && l.back() == '\r') l.pop_back();
            while (!l.empty() && (l.back() == ' ' || l.back() == '\t')) l.pop_back();
            if (l.empty() || l.front() == '#') continue;
            lines.push_back({n, l});
        }
    }
    if (lines.empty() || lines.front().text.rfind("skyvolt-replay", 0) != 0)
        return fail(lines.empty() ? 0 : lines.front().line,
                    "not a Skyvolt replay (it should start with \"skyvolt-replay " + std::to_string(kFormat) + "\")");
    {
        std::string word, rest;
        split(lines.front().text, word, rest);
        int format = 0;
        if (word != "skyvolt-replay" || !whole(rest, format))
            return fail(lines.front().line, "not a Skyvolt replay (it should start with \"skyvolt-replay " +
                                                std::to_string(kFormat) + "\")");
        if (format != kFormat)
            return fail(lines.front().line, "a replay of format " + rest + "; this build reads format " +
                                                std::to_string(kFormat) + " only");
    }

    // A recording ends with its check; a file that stops before it was cut short.
    const Numbered& last = lines.back();
    // The newline is required as well, because a last line without one may itself be cut short.
    // `lines` is not empty here, so `text` has a last character.
    if (text.back() != '\n' || last.text.rfind("check ", 0) != 0)
        return fail(0, "truncated: it stops at line " + std::to_string(last.line) +
                           " without its closing \"check\" line (the recording did not finish, or the file was cut)");
    ReplayFile f;
    {
        // 6 is the length of "check ".
        const std::string digest = last.text.substr(6);
        if (digest == "edited") {
            f.edited = true;
        } else if (!isHexDigest(digest)) {
            return fail(last.line, "check: expected 64 hexadecimal digits or \"edited\", got " + shownQuoted(digest));
        } else {
            // Hashes the stripped lines, each with a single "\n", up to but not including the
            // check line; blank lines and comments can change freely.
            Sha256 sum;
            for (size_t i = 0; i + 1 < lines.size(); ++i) {
                sum.add(lines[i].text);
                sum.add("\n");
            }
            if (sum.hex() != digest)
                return fail(last.line, "the file was changed after it was recorded (its check does not match); "
                                       "to play it as edited, make its last line \"check edited\"");
        }
    }

    // The header: every key once, in any order, up to "events".
    static const char* const kKeys[] = {"version", "content", "seed", "scene", "online", "prefs", "ads"};
    std::vector<bool> seen(std::size(kKeys), false);
    size_t i = 1;
    for (; i + 1 < lines.size() && lines[i].text != "events"; ++i) {
        const Numbered& l = lines[i];
        std::string key, value;
        split(l.text, key, value);
        size_t k = 0;
        while (k < std::size(kKeys) && key != kKeys[k]) ++k;
        if (k == std::size(kKeys)) return fail(l.line, "unknown header line " + shownQuoted(key) + " (before \"events\")");
        if (seen[k]) return fail(l.line, key + " given twice");
        seen[k] = true;
        if (value.empty()) return fail(l.line, key + ": no value");
        if (key == "version") {
            f.version = value;
        } else if (key == "content") {
            if (!isHexDigest(value)) return fail(l.line, "content: expected 64 hexadecimal digits, got " + shownQuoted(value));
            f.content = value;
        } else if (key == "seed") {
            if (!whole(value, f.seed))
                return fail(l.line, "seed: expected a whole number from 0 to 4294967295, got " + shownQuoted(value));
        } else if (key == "scene") {
            f.scene = value;
        } else if (key == "online") {
            if (value != "yes" && value != "no") return fail(l.line, "online: expected yes or no, got " + shownQuoted(value));
            f.online = value == "yes";
        } else if (key == "prefs") {
            PrefsDocument::Read r = PrefsDocument::read(value);
            if (r.unreadable) return fail(l.line, "prefs: " + *r.unreadable);
            // A setting the reader had to drop is an error here, as the session would otherwise
            // start from other settings than the file states.
            if (!r.dropped.empty()) return fail(l.line, "prefs: " + r.dropped.front());
            f.prefs = {l.line, value};
        } else if (key == "ads") {
            // "default" is kept as an empty text, which headerText() turns back into the word.
            f.ads = {l.line, value == "default" ? std::string() : value};
        }
    }
    for (size_t k = 0; k < std::size(kKeys); ++k)
        if (!seen[k]) return fail(i < lines.size() ? lines[i].line : 0, std::string("no ") + kKeys[k] + " line");
    // The index reached the check line without meeting "events".
    if (i + 1 >= lines.size()) return fail(0, "no \"events\" line");
    ++i;

    // The events, then their end.
    long previous = 1;
    // A bare "end" does not match, its trailing blank having been stripped; it is then taken for
    // an event and refused for its frame.
    for (; i + 1 < lines.size() && lines[i].text.rfind("end ", 0) != 0; ++i) {
        const Numbered& l = lines[i];
        std::string frame, rest;
        split(l.text, frame, rest);
        Event e;
        e.line = l.line;
        if (!whole(frame, e.frame) || e.frame < 1)
            return fail(l.line, "expected an event, FRAME NAME ..., with a frame from 1; got " + shownQuoted(l.text));
        // Equal frames are allowed: several events may come in before one frame, and they keep
        // their order in the file.
        if (e.frame < previous)
            return fail(l.line, "frame " + frame + " comes after frame " + std::to_string(previous) +
                                    ": events are in the order of their frames");
        previous = e.frame;
        // The second split of the line: "120 press 12.5 -300" gives frame 120, name "press" and
        // args "12.5 -300".
        split(rest, e.name, e.args);
        if (e.name.empty()) return fail(l.line, "frame " + frame + ": no event");
        f.events.push_back(std::move(e));
    }
    if (i + 1 >= lines.size()) return fail(0, "no \"end\" line after the events");
    if (!whole(lines[i].text.substr(4), f.frames))
        return fail(lines[i].line, "end: expected the number of frames run, got " + shownQuoted(lines[i].text.substr(4)));
    // Frames never decrease, so the last event has the highest. With an event at frame 120, "end
    // 120" passes and "end 119" does not; "end 0" needs an empty event list.
    if (!f.events.empty() && f.frames < f.events.back().frame)
        return fail(lines[i].line, "end: " + std::to_string(f.frames) + " frames, but an event comes at frame " +
                                       std::to_string(f.events.back().frame));
    ++i;

    // Everything between the end and the check must be a result. "result best 412" gives name
    // "best" and value "412"; a value may be empty, a name may not.
    for (; i + 1 < lines.size(); ++i) {
        const Numbered& l = lines[i];
        std::string word, rest;
        split(l.text, word, rest);
        if (word != "result") return fail(l.line, "expected a result or the check line, got " + shownQuoted(l.text));
        Result r;
        r.line = l.line;
        split(rest, r.name, r.value);
        if (r.name.empty()) return fail(l.line, "result: no name");
        f.results.push_back(std::move(r));
    }
    return f;
}

bool ReplayFile::sameOrigin(const std::string& file, const std::string& thisVersion, const std::string& contentHash,
                            std::string& error) const {
    // The version is compared first, so differing content is reported only when the builds agree.
    if (version != thisVersion) {
        error = file + ": recorded by Skyvolt " + version + "; this is Skyvolt " + thisVersion +
                ", which may play it differently";
        return false;
    }
    if (content != contentHash) {
        // Twelve digits are enough to tell two digests apart in a message; the comparison above
        // uses them all.
        error = file + ": recorded with other content (" + content.substr(0, 12) + "...; this content folder is " +
                contentHash.substr(0, 12) + "...), which may play it differently";
        return false;
    }
    return true;
}

// Stops after the "events" line. Each value must fit on one line, since parse() splits at
// newlines, and an empty version, scene or prefs text would make a line that parse() refuses for
// having no value.
std::string ReplayFile::headerText(const ReplayFile& f) {
    std::string out = "skyvolt-replay " + std::to_string(kFormat) + "\n";
    out += "version " + f.version + "\n";
    out += "content " + f.content + "\n";
    out += "seed " + std::to_string(f.seed) + "\n";
    out += "scene " + f.scene + "\n";
    out += std::string("online ") + (f.online ? "yes" : "no") + "\n";
    out += "prefs " + f.prefs.text + "\n";
    out += "ads " + (f.ads.text.empty() ? std::string("default") : f.ads.text) + "\n";
    out += "events\n";
    return out;
}

}  // namespace eng
