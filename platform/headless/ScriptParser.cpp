/*
 * Turns script text into a list of typed commands, or into one error for the first bad line. parse
 * strips each line's comment and hands what is left to parseLine, which takes the command word and
 * lets a helper consume the rest through Words. Helpers report trouble by throwing LineError
 * without a position; parse catches it and adds file and line. Component types and methods are
 * looked up here, so the type registry must be filled before a script with a call is parsed.
 */
#include "platform/headless/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "engine/content/TextFile.h"
#include "engine/reflect/TypeRegistry.h"

namespace headless {

namespace {

using Kind = ScriptCommand::Kind;

// Counting '\r' as blank lets lines that end in "\r\n" parse the same, since the trimming in
// stripComment removes it.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The line without its comment and surrounding blanks.
std::string stripComment(const std::string& line) {
    // Escapes are skipped here but left in the text, to be decoded later by ScriptValue::unescape.
    // In `set REF \#1 # note` the first # is passed over with its backslash and the second starts
    // the comment, leaving `set REF \#1`. A # inside a word, as in `a#b`, stays too.
    size_t end = line.size();
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\') {
            ++i;   // an escaped character, a # among them, is never a comment
            continue;
        }
        if (line[i] == '#' && (i == 0 || blank(line[i - 1]))) {
            end = i;
            break;
        }
    }
    size_t b = 0;
    while (b < end && blank(line[b])) ++b;
    while (end > b && blank(line[end - 1])) --end;
    return line.substr(b, end - b);
}

// Walks a line's blank-separated words; the rest of the line is a value.
class Words {
public:
    // Holds only a view, so the string passed in must outlive this object.
    explicit Words(std::string_view s) : rest_(s) {}
    // A word may hold blanks inside double quotes: /"Main Camera".x
    std::string next() {
        skip();
        size_t n = 0;
        // Each double quote flips `quoted`, and blanks end the word only while it is false. The
        // quotes stay in the word for the caller to deal with. An unclosed quote makes the word
        // run to the end of the line, and at the end of the line the word is empty.
        bool quoted = false;
        while (n < rest_.size() && (quoted || !blank(rest_[n]))) quoted ^= rest_[n++] == '"';
        std::string w(rest_.substr(0, n));
        rest_.remove_prefix(n);
        return w;
    }
    std::string rest() {
        skip();
        return std::string(rest_);
    }
    bool done() {
        skip();
        return rest_.empty();
    }

private:
    void skip() {
        while (!rest_.empty() && blank(rest_.front())) rest_.remove_prefix(1);
    }
    std::string_view rest_;
};

// Accepts text only if the number uses up all of it: "12" passes, while "", "+12", "12x" and a
// value too big for N fail. On failure `out` keeps its old value, which callers with a preset rely
// on.
template <class N>
bool whole(const std::string& s, N& out) {
    if (s.empty() || s.front() == '+') return false;
    N v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = v;
    return true;
}

// Thrown by the helpers below and caught in parse, so it must not be let out of any function that
// is called from elsewhere.
struct LineError {
    std::string why;
};

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

RefPath needRef(const std::string& word) {
    std::string error;
    auto ref = RefPath::parse(word, error);
    if (!ref) throw LineError{error};
    return *ref;
}

CompareOp needOp(const std::string& word, const std::string& command) {
    auto op = parseCompareOp(word);
    if (!op) throw LineError{command + ": expected one of == != < <= > >=, got " + inQuotes(word)};
    return *op;
}

void needEnd(Words& w, const std::string& command) {
    if (!w.done()) throw LineError{command + ": unexpected " + inQuotes(w.rest())};
}

long needFrames(const std::string& word, const std::string& command) {
    long n = 0;
    // This test comes first so that a count that is too large gets its own message, whether it
    // overflows long or only passes kMaxFrames. A negative count skips it and is refused by the
    // next test; 0 is accepted.
    if (eng::RunLength::looksWhole(word) && word[0] != '-' && (!whole(word, n) || n > eng::RunLength::kMaxFrames))
        throw LineError{command + ": " + eng::RunLength::tooManyFrames(word)};
    if (!whole(word, n) || n < 0) throw LineError{command + ": expected a whole number of frames, got " + inQuotes(word)};
    return n;
}

// `REF OP VALUE`, for until (which may end in `max N`) and expect.
void readCondition(Words& w, ScriptCommand& c, const std::string& command, bool allowMax) {
    std::string refWord = w.next();
    if (refWord.empty()) throw LineError{command + ": expected REF OP VALUE"};
    c.ref = needRef(refWord);
    std::string opWord = w.next();
    if (opWord.empty()) throw LineError{command + ": expected REF OP VALUE"};
    c.op = needOp(opWord, command);
    std::string value = w.rest();
    if (allowMax) {
        c.frames = ScriptCommand::kDefaultUntilFrames;
        // The last "max " counts, and only as a word of its own: "climax 5" is left whole because
        // an 'i' stands before it. For `go max 200`, `at` is 3, the limit becomes 200 and the
        // value is cut to "go".
        size_t at = value.rfind("max ");
        if (at != std::string::npos && (at == 0 || blank(value[at - 1]))) {
            std::string count = value.substr(at + 4);
            while (!count.empty() && blank(count.front())) count.erase(0, 1);
            long n = 0;
            // When what follows "max " does not look like a whole number, as in "max power", the
            // words remain part of the value and the default limit stays. A number that is out of
            // range is an error instead.
            if (eng::RunLength::looksWhole(count)) {
                if (count[0] == '-' || (whole(count, n) && n < 1)) throw LineError{command + ": max needs at least 1 frame"};
                if (!whole(count, n) || n > eng::RunLength::kMaxFrames)
                    throw LineError{command + ": max: " + eng::RunLength::tooManyFrames(count)};
                c.frames = n;
                value.erase(at);
                while (!value.empty() && blank(value.back())) value.pop_back();
            }
        }
    }
    // Unescaping comes after the limit is cut off, so the search above sees the text as it was
    // written.
    c.value = ScriptValue::unescape(value);
}

void readButton(Words& w, ScriptCommand& c) {
    c.handler = w.next();
    if (c.handler.empty()) throw LineError{"button: expected a handler's method name"};
    std::string rest = w.rest();
    // [ARG] [under NAME]
    size_t under = std::string::npos;
    // The first "under" with blanks around it splits the line. For `3 under Shop`, the blank is
    // found at 1 and `under` becomes 2; the name is read from 7 and trimmed to "Shop", and the
    // rest shrinks to "3". At the very start the word needs no blank before it, which covers a
    // command without an argument.
    if (rest.rfind("under ", 0) == 0 || rest == "under") under = 0;
    else if (size_t at = rest.find(" under "); at != std::string::npos) under = at + 1;
    if (under != std::string::npos) {
        std::string name = rest.substr(under + 5);
        while (!name.empty() && blank(name.front())) name.erase(0, 1);
        if (name.empty()) throw LineError{"button: under needs an object's name"};
        c.under = name;
        rest.erase(under);
        while (!rest.empty() && blank(rest.back())) rest.pop_back();
    }
    // arg stays unset when nothing was written, so findButton can tell "no argument given" from a
    // particular one.
    if (!rest.empty()) c.arg = ScriptValue::unescape(rest);
}

// The split is at the first dot, with text needed on both sides. The method's declared argument
// kind decides how the rest of the line is read, so a wrong or missing argument is caught before
// the script runs.
void readCall(Words& w, ScriptCommand& c) {
    std::string target = w.next();
    size_t dot = target.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
        throw LineError{"call: expected Type.Method, got " + inQuotes(target)};
    std::string typeName = target.substr(0, dot);
    c.method = target.substr(dot + 1);
    c.type = eng::TypeRegistry::instance().find(typeName);
    if (!c.type) throw LineError{"call: unknown component type " + inQuotes(typeName)};
    const eng::MethodInfo* m = c.type->method(c.method);
    if (!m) throw LineError{"call: " + typeName + " has no method " + inQuotes(c.method) + " callable by name"};
    std::string arg = w.rest();
    c.callArg.kind = m->arg;
    switch (m->arg) {
        case eng::ArgKind::None:
            if (!arg.empty()) throw LineError{"call: " + target + " takes no argument"};
            break;
        case eng::ArgKind::Int:
            if (!whole(arg, c.callArg.i)) throw LineError{"call: " + target + " takes a whole number, got " + inQuotes(arg)};
            break;
        case eng::ArgKind::Float: {
            auto v = ScriptValue::parseNumber(arg);
            if (!v) throw LineError{"call: " + target + " takes a number, got " + inQuotes(arg)};
            c.callArg.f = static_cast<float>(*v);
            break;
        }
        case eng::ArgKind::String:
            if (arg.empty()) throw LineError{"call: " + target + " takes a text"};
            c.callArg.s = ScriptValue::unescape(arg);
            break;
    }
}

// `ad complete|skip|close|click` or `ad duplicate STAGE`.
void readAd(Words& w, ScriptCommand& c) {
    using Action = adsandbox::SandboxCore::Action;
    static const std::map<std::string, Action, std::less<>> actions = {
        {"complete", Action::Complete}, {"skip", Action::Skip}, {"close", Action::Close}, {"click", Action::Click}};
    std::string word = w.next();
    if (word == "duplicate") {
        std::string stage = w.next();
        auto parsed = adsandbox::parseStage(stage);
        // A known stage is not enough: isRaised must accept it as well, or the line is refused.
        if (!parsed || !adsandbox::isRaised(*parsed))
            throw LineError{"ad duplicate: expected a stage the networks raise (loaded, load_failed, shown, "
                            "show_failed, reward, closed, clicked), got " + inQuotes(stage)};
        c.kind = Kind::AdDuplicate;
        c.adStage = *parsed;
        needEnd(w, "ad duplicate");
        return;
    }
    auto it = actions.find(word);
    if (it == actions.end())
        throw LineError{"ad: expected complete, skip, close, click or duplicate STAGE, got " + inQuotes(word)};
    c.kind = Kind::Ad;
    c.adAction = it->second;
    needEnd(w, "ad");
}

// Commands that take no argument; parseLine only has to check that the line ends after the word.
const std::map<std::string, Kind, std::less<>> kPlain = {
    {"tap", Kind::Tap},           {"online", Kind::Online},         {"offline", Kind::Offline},
    {"background", Kind::Background}, {"foreground", Kind::Foreground}};

// Fills only the fields its command uses and leaves the others at their defaults. It does not know
// the line number, which parse sets afterwards.
ScriptCommand parseLine(const std::string& text) {
    ScriptCommand c;
    c.text = text;
    Words w(text);
    std::string command = w.next();

    if (auto it = kPlain.find(command); it != kPlain.end()) {
        c.kind = it->second;
        needEnd(w, command);
    } else if (command == "frames") {
        c.kind = Kind::Frames;
        c.frames = needFrames(w.next(), command);
        needEnd(w, command);
    } else if (command == "seconds") {
        c.kind = Kind::Frames;
        std::string word = w.next();
        auto s = ScriptValue::parseNumber(word);
        // Written as !(*s >= 0) so that NaN, for which every comparison is false, is refused along
        // with negatives.
        if (!s || !(*s >= 0) || !std::isfinite(*s)) throw LineError{"seconds: expected a number of seconds, got " + inQuotes(word)};
        if (*s > eng::RunLength::kMaxSeconds) throw LineError{"seconds: " + eng::RunLength::tooManySeconds(word)};
        // Game time becomes frames at 60 a second, rounded to the nearest: 1.5 gives 90 and 0.004
        // gives 0. Unlike wait, this runs frames.
        c.frames = std::lround(*s * 60.0);
        needEnd(w, command);
    } else if (command == "wait") {
        c.kind = Kind::Wait;
        std::string word = w.next();
        auto s = ScriptValue::parseNumber(word);
        if (!s || *s < 0 || *s > 3600) throw LineError{"wait: expected a number of seconds up to 3600, got " + inQuotes(word)};
        c.seconds = *s;
        needEnd(w, command);
    } else if (command == "until") {
        c.kind = Kind::Until;
        readCondition(w, c, command, true);
    } else if (command == "expect") {
        c.kind = Kind::Expect;
        readCondition(w, c, command, false);
    } else if (command == "print") {
        c.kind = Kind::Print;
        std::string word = w.next();
        if (word.empty()) throw LineError{"print: expected a reference"};
        c.ref = needRef(word);
        needEnd(w, command);
    } else if (command == "set") {
        c.kind = Kind::Set;
        std::string word = w.next();
        if (word.empty()) throw LineError{"set: expected REF VALUE"};
        c.ref = needRef(word);
        // Nothing after the reference is allowed and sets an empty value.
        c.value = ScriptValue::unescape(w.rest());
    } else if (command == "load") {
        c.kind = Kind::Load;
        // Taken as written, without unescaping, unlike the values of set, expect and pref text.
        c.value = w.rest();
        if (c.value.empty()) throw LineError{"load: expected a scene's name"};
    } else if (command == "pref") {
        c.kind = Kind::Pref;
        c.key = w.next();
        std::string kind = w.next();
        if (c.key.empty() || (kind != "int" && kind != "text"))
            throw LineError{"pref: expected KEY int VALUE or KEY text VALUE"};
        c.prefIsInt = kind == "int";
        std::string value = w.rest();
        if (c.prefIsInt) {
            if (!whole(value, c.prefInt)) throw LineError{"pref: expected a whole number, got " + inQuotes(value)};
        } else {
            c.value = ScriptValue::unescape(value);
        }
    } else if (command == "button") {
        c.kind = Kind::Button;
        readButton(w, c);
    } else if (command == "ad") {
        readAd(w, c);
    } else if (command == "call") {
        c.kind = Kind::Call;
        readCall(w, c);
    } else {
        throw LineError{"unknown command " + inQuotes(command)};
    }
    return c;
}

}  // namespace

std::optional<Script> ScriptParser::parse(const std::string& text, const std::string& file, std::string& error) {
    Script script;
    script.file = file;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted before they are skipped, so the numbers match the
        // file as an editor shows it.
        ++line;
        std::string stripped = stripComment(raw);
        if (stripped.empty()) continue;
        try {
            ScriptCommand c = parseLine(stripped);
            c.line = line;
            script.commands.push_back(std::move(c));
        } catch (const LineError& e) {
            // The first bad line ends the parse, and the commands gathered so far are dropped with
            // `script`.
            error = file + ":" + std::to_string(line) + ": " + e.why;
            return std::nullopt;
        }
    }
    return script;
}

// The error_code overload keeps a failed lookup from throwing; a directory or a missing path both
// end in the first message. The path itself becomes the file name in later errors.
std::optional<Script> ScriptParser::parseFile(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "no script file at " + path;
        return std::nullopt;
    }
    std::string text;
    if (!eng::TextFile::read(path, text)) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    return parse(text, path, error);
}

}  // namespace headless
