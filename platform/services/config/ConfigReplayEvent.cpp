/*
 * Writes one recorded answer of the remote configuration as words on a line and reads such a line
 * back. text() and parse() mirror each other: the first word picks the kind, and the words after
 * it fill only the fields of that kind. Both lean on the same name tables, so a change to one
 * direction needs the same change in the other. parse() checks a line to its end and returns
 * nothing if a word is missing, unknown or left over.
 */
#include "platform/services/config/ConfigReplayEvent.h"

#include <charconv>
#include <sstream>

#include <nlohmann/json.hpp>

namespace services {

namespace {

using TaskState = RemoteConfigClient::TaskState;
using FetchStatus = RemoteConfigClient::FetchStatus;
using FailureReason = RemoteConfigClient::FailureReason;
using Clock = RemoteConfigClient::Clock;

// The position of a name in these tables is the numeric value of its enumerator: text() indexes by
// the value and named() casts the index back. Reordering a table or its enum changes what recorded
// lines mean.
constexpr const char* kStates[] = {"completed", "faulted", "cancelled"};
constexpr const char* kStatuses[] = {"success", "failure", "pending"};
constexpr const char* kReasons[] = {"none", "invalid", "throttled", "error"};
// parse() recognises just the statuses listed here, so a new one must be added or its recorded
// line cannot be read back.
constexpr DependencyStatus kDependencies[] = {DependencyStatus::Available, DependencyStatus::UnavailableMissing,
                                              DependencyStatus::UnavailableInvalid, DependencyStatus::UnavailableOther};

template <class E, size_t N>
bool named(const std::string& word, const char* const (&names)[N], E& out) {
    // Leaves out untouched when no name matches.
    for (size_t i = 0; i < N; ++i)
        if (word == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

long long nanos(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

bool timeOf(const std::string& word, Clock::time_point& out) {
    long long n = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
    // The number must fill the whole word: "12x" stops early and is refused, as is a value too
    // large for long long.
    if (word.empty() || ec != std::errc() || end != word.data() + word.size()) return false;
    // A clock with coarser ticks drops the remainder: with microsecond ticks, 1999 ns is read as 1
    // us.
    out = Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(n)));
    return true;
}

}  // namespace

const char* ConfigReplayEvent::kindName(Kind kind) {
    switch (kind) {
        case Kind::Check: return "check";
        case Kind::Fetch: return "fetch";
        case Kind::Activate: return "activate";
    }
    return "check";
}

std::string ConfigReplayEvent::text() const {
    std::string out = kindName(kind);
    switch (kind) {
        case Kind::Check: out += std::string(" ") + DependencyStatusName(status); break;
        case Kind::Fetch:
            out += std::string(" ") + kStates[static_cast<int>(state)] + " " +
                   kStatuses[static_cast<int>(info.lastFetchStatus)] + " " +
                   kReasons[static_cast<int>(info.lastFetchFailureReason)] + " " + std::to_string(nanos(info.fetchTime)) +
                   " " + std::to_string(nanos(info.throttledEndTime));
            break;
        case Kind::Activate: {
            nlohmann::ordered_json values = nlohmann::ordered_json::object();
            // The entries come from a sorted map and ordered_json keeps that order, so equal
            // values give equal lines. dump() without an indent stays on one line and escapes line
            // breaks inside values.
            for (const auto& [key, value] : entries) values[key] = value;
            out += std::string(changed ? " changed " : " same ") + values.dump();
            break;
        }
    }
    return out;
}

std::optional<ConfigReplayEvent> ConfigReplayEvent::parse(const std::string& text, std::string& why) {
    std::istringstream in(text);
    std::string kind;
    in >> kind;
    ConfigReplayEvent e;
    if (kind == "check") {
        std::string status;
        in >> status;
        bool found = false;
        for (DependencyStatus d : kDependencies)
            if (status == DependencyStatusName(d)) e.status = d, found = true;
        // Skipping blanks and then testing for the end allows trailing spaces but refuses a
        // further word.
        if (!found || !(in >> std::ws).eof()) {
            why = "config check: expected Available, UnavailableMissing, UnavailableInvalid or UnavailableOther";
            return std::nullopt;
        }
        e.kind = Kind::Check;
        return e;
    }
    if (kind == "fetch") {
        std::string state, status, reason, fetched, throttled;
        in >> state >> status >> reason >> fetched >> throttled;
        // Words missing from a short line stay empty and fail their own test: "completed success
        // none" is refused at the first time. Fields already filled in e are dropped with it.
        if (!named(state, kStates, e.state) || !named(status, kStatuses, e.info.lastFetchStatus) ||
            !named(reason, kReasons, e.info.lastFetchFailureReason) || !timeOf(fetched, e.info.fetchTime) ||
            !timeOf(throttled, e.info.throttledEndTime) || !(in >> std::ws).eof()) {
            why = "config fetch: expected STATE STATUS REASON FETCHED THROTTLED (completed success none 1735689600000000000 0)";
            return std::nullopt;
        }
        e.kind = Kind::Fetch;
        return e;
    }
    if (kind == "activate") {
        std::string changed;
        in >> changed >> std::ws;
        // The JSON may hold spaces, so the rest of the line is taken whole instead of word by
        // word.
        std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // With exceptions turned off, malformed JSON gives a discarded value, which is not an
        // object and so fails the test below.
        nlohmann::json values = nlohmann::json::parse(rest, nullptr, false);
        bool ok = (changed == "changed" || changed == "same") && values.is_object();
        if (ok)
            for (const auto& [key, value] : values.items()) {
                if (!value.is_string()) ok = false;
                else e.entries[key] = value.get<std::string>();
            }
        if (!ok) {
            why = "config activate: expected changed or same, then the active values as one JSON object of texts";
            return std::nullopt;
        }
        e.kind = Kind::Activate;
        e.changed = changed == "changed";
        return e;
    }
    why = "config: expected check, fetch or activate, got \"" + kind + "\"";
    return std::nullopt;
}

}  // namespace services
