/*
 * Turns the text of a script reference into a RefPath, or into an error message. parse tries the
 * fixed words and the pref., ad. and time. prefixes first, then an object path, and takes what is
 * left as Type.Field. Quotes protect blanks, dots and colons, so the helpers all track them in the
 * same way. Only the form and the registered names are checked here; whether an object exists is
 * left to RefResolver.
 */
#include "platform/headless/RefPath.h"

#include "platform/headless/AdTally.h"

#include "engine/reflect/TypeRegistry.h"
#include "platform/headless/RefResolver.h"

namespace headless {

namespace {

// Splits at `sep` outside double quotes and drops the quotes; false when a quote is not closed.
bool split(std::string_view s, char sep, std::vector<std::string>& out) {
    // Starting with one empty piece means that empty text gives one empty piece, not none, so
    // callers can use front() even after a failure.
    out.assign(1, std::string());
    bool quoted = false;
    for (char ch : s) {
        if (ch == '"') quoted = !quoted;
        else if (ch == sep && !quoted) out.emplace_back();
        else out.back().push_back(ch);
    }
    return !quoted;
}

bool blankOutsideQuotes(std::string_view s) {
    bool quoted = false;
    for (char ch : s) {
        if (ch == '"') quoted = !quoted;
        else if ((ch == ' ' || ch == '\t') && !quoted) return true;
    }
    return false;
}

size_t firstDotOutsideQuotes(std::string_view s) {
    bool quoted = false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"') quoted = !quoted;
        else if (s[i] == '.' && !quoted) return i;
    }
    return std::string_view::npos;
}

}  // namespace

std::optional<RefPath> RefPath::parse(std::string_view text, std::string& error) {
    RefPath r;
    r.written = std::string(text);
    if (text.empty()) {
        error = "missing reference";
        return std::nullopt;
    }
    if (blankOutsideQuotes(text)) {
        error = "a reference has no blanks outside quotes: \"" + r.written + "\"";
        return std::nullopt;
    }
    // Whole words are matched before the prefixes, so a time. text that gets as far as the prefix
    // check below is known to be wrong.
    if (text == "scene" || text == "frame" || text == "time.scale" || text == "time.fixedDelta") {
        r.head = text == "scene"        ? Head::Scene
                 : text == "frame"      ? Head::Frame
                 : text == "time.scale" ? Head::TimeScale
                                        : Head::FixedDelta;
        return r;
    }
    if (text.rfind("pref.", 0) == 0) {
        r.head = Head::Pref;
        // The rest is the key as it stands, not split at dots: pref.best.score has the key
        // best.score.
        r.path = std::string(text.substr(5));
        if (r.path.empty()) {
            error = "pref. needs a key: \"" + r.written + "\"";
            return std::nullopt;
        }
        return r;
    }
    // Tested before the ad. prefix, which would pass "screen" to AdTally::names.
    if (text == "ad.screen") {
        r.head = Head::AdScreen;
        return r;
    }
    if (text.rfind("ad.", 0) == 0) {
        r.head = Head::Ad;
        r.path = std::string(text.substr(3));
        if (!AdTally::names(r.path, error)) return std::nullopt;
        return r;
    }
    if (text.rfind("time.", 0) == 0) {
        error = "unknown time value \"" + r.written + "\" (time.scale or time.fixedDelta)";
        return std::nullopt;
    }

    std::vector<std::string> parts;
    bool closed = true;
    if (text.front() == '/' || text.rfind("\"/", 0) == 0) {
        r.head = Head::Path;
        // The path runs to the first dot outside quotes: /"Main Camera".x, /UI/"Score.Label".text
        size_t dot = firstDotOutsideQuotes(text);
        std::vector<std::string> path;
        // With no dot, substr takes the whole text. /Player/Ninja:Animator.speed gives the pieces
        // /Player/Ninja and Animator here, and the step speed below.
        closed = split(text.substr(0, dot), ':', path);
        r.path = path.front();
        // The checks in this branch run only while `closed` holds, so an open quote is reported as
        // that and not as a bad path.
        if (closed && path.size() > 2) {
            error = "more than one :Type in \"" + r.written + "\"";
            return std::nullopt;
        }
        if (closed && path.size() == 2) {   // /Player/Ninja:Animator, a component of that object
            r.type = eng::TypeRegistry::instance().find(path.back());
            if (!r.type) {
                error = "unknown component type \"" + path.back() + "\" in \"" + r.written + "\"";
                return std::nullopt;
            }
        }
        if (closed && dot != std::string_view::npos) closed = split(text.substr(dot + 1), '.', parts);
        // Refuses "/" alone, a trailing slash and an empty name as in /A//B. The size test comes
        // first because front() and back() need a non-empty path.
        if (closed && (r.path.size() < 2 || r.path.front() != '/' || r.path.back() == '/' ||
                       r.path.find("//") != std::string::npos)) {
            error = "bad object path in \"" + r.written + "\"";
            return std::nullopt;
        }
    } else {
        closed = split(text, '.', parts);
        if (!closed) {
            error = "a quote is not closed in \"" + r.written + "\"";
            return std::nullopt;
        }
        // A copy, because the erase below moves the next piece into first place.
        const std::string typeName = parts.front();
        parts.erase(parts.begin());
        r.type = eng::TypeRegistry::instance().find(typeName);
        if (!r.type) {
            error = "unknown component type \"" + typeName + "\" in \"" + r.written + "\"";
            return std::nullopt;
        }
        if (parts.empty()) {
            error = "\"" + r.written + "\" names a type, not a value (Type.Field)";
            return std::nullopt;
        }
        // The type alone settles the first step. Later steps can depend on the object a reference
        // leads to, so they wait for the resolver.
        if (!r.type->field(parts.front()) && !RefResolver::isComponentStep(parts.front())) {
            error = typeName + " has no registered field \"" + parts.front() + "\"";
            return std::nullopt;
        }
    }
    if (!closed) {
        error = "a quote is not closed in \"" + r.written + "\"";
        return std::nullopt;
    }
    // A double or trailing dot leaves an empty piece: "/A." has one empty step and ends here.
    for (const std::string& p : parts)
        if (p.empty()) {
            error = "empty step in \"" + r.written + "\"";
            return std::nullopt;
        }
    r.steps = std::move(parts);
    return r;
}

}  // namespace headless
