/*
 * Turns the JSON description of a clip into an AnimationClipAsset, or throws ContentFailure at the
 * first rule broken, naming the place in the document. read() checks the top level, passes each
 * track to readTrack() and each event to readEvent(), and gathers the latest time among them as
 * the default length. Within a track the order is fixed: property, then sprites, then keys,
 * because the limits on a key depend on the other two. The clip keeps pointers to the sprites that
 * spriteOf returns, so those must outlive it.
 */
#include "engine/content/AnimationReader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/content/ContentFailure.h"
#include "engine/math/NumberText.h"

namespace eng {

namespace {

// Read in both directions: name to property when parsing, property to name in error messages. A
// property without a row here cannot be named by content.
const std::pair<const char*, AnimProperty> kProperties[] = {
    {"position.x", AnimProperty::PosX}, {"position.y", AnimProperty::PosY}, {"position.z", AnimProperty::PosZ},
    {"rotation.x", AnimProperty::RotX}, {"rotation.y", AnimProperty::RotY}, {"rotation.z", AnimProperty::RotZ},
    {"scale.x", AnimProperty::ScaleX},  {"scale.y", AnimProperty::ScaleY},  {"scale.z", AnimProperty::ScaleZ},
    {"active", AnimProperty::Active},   {"colour.r", AnimProperty::ColorR}, {"colour.g", AnimProperty::ColorG},
    {"colour.b", AnimProperty::ColorB}, {"colour.a", AnimProperty::ColorA}, {"sprite", AnimProperty::Sprite},
};

class Reader {
public:
    explicit Reader(const std::string& display) : display_(display) {}

    // Callers count on this not returning: the lines after a failed check use the value as if it
    // had passed. The message reads like "<display>: tracks[0].keys[2]: key times must not
    // decrease"; an empty `where` drops the middle part.
    [[noreturn]] void fail(const std::string& where, const std::string& why) const {
        throw ContentFailure(display_ + ": " + (where.empty() ? "" : where + ": ") + why);
    }

    // Refuses a misspelt optional key such as "lopp", which would otherwise be ignored and leave
    // the default in place. Callers check first that `obj` is an object.
    void onlyKeys(const JsonFile::Json& obj, const std::string& where, std::initializer_list<const char*> keys) const {
        for (const auto& item : obj.items()) {
            const std::string& k = item.key();
            bool known = std::any_of(keys.begin(), keys.end(), [&k](const char* n) { return k == n; });
            if (!known) fail(where, "unknown key \"" + k + "\"");
        }
    }

    float time(const JsonFile::Json& v, const std::string& where) const {
        if (!v.is_number()) fail(where, "expected a time in seconds, got " + JsonFile::describe(v));
        double t = v.get<double>();
        // Written as !(t >= 0) rather than t < 0 so that a NaN fails as well.
        if (!(t >= 0) || !std::isfinite(t)) fail(where, "a time cannot be negative, got " + JsonFile::describe(v));
        if (t > AnimationReader::kMaxSeconds)
            fail(where, "a time is at most " + std::to_string(static_cast<int>(AnimationReader::kMaxSeconds)) + " s, got " +
                            JsonFile::describe(v));
        return static_cast<float>(t);
    }

private:
    // A reference, not a copy: the string given to the constructor must outlive the reader, as
    // read()'s own parameter does.
    const std::string& display_;
};

}  // namespace

// On an unknown name `out` keeps its old value and the result is false. The match is exact, so
// case matters.
bool AnimationReader::propertyFromName(const std::string& text, AnimProperty& out) {
    for (const auto& [n, p] : kProperties)
        if (text == n) {
            out = p;
            return true;
        }
    return false;
}

namespace {

using SpriteOf = std::function<const SpriteAsset&(const std::string&)>;

// The values a key of each property may take: a place as content may place an object, ten turns
// either way, a thousandfold scale either way (0 included: things grow from nothing), a colour
// from none to full. Sprite frames and the shown flag are checked on their own.
struct KeyRange {
    // Both ends are allowed. `text` is what the error message shows, so it has to change together
    // with the numbers.
    float min, max;
    const char* text;
};

const KeyRange& keyRange(AnimProperty p) {
    static const KeyRange position{-100000, 100000, "-100000 to 100000"}, rotation{-3600, 3600, "-3600 to 3600"},
        scale{-1000, 1000, "-1000 to 1000"}, colour{0, 1, "0 to 1"},
        any{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), "any number"};
    switch (p) {
        case AnimProperty::PosX: case AnimProperty::PosY: case AnimProperty::PosZ: return position;
        case AnimProperty::RotX: case AnimProperty::RotY: case AnimProperty::RotZ: return rotation;
        case AnimProperty::ScaleX: case AnimProperty::ScaleY: case AnimProperty::ScaleZ: return scale;
        case AnimProperty::ColorR: case AnimProperty::ColorG: case AnimProperty::ColorB: case AnimProperty::ColorA: return colour;
        case AnimProperty::Active: case AnimProperty::Sprite: return any;
    }
    // Reached only by a value outside the cases above.
    return any;
}

const char* propertyName(AnimProperty p) {
    for (const auto& [n, q] : kProperties)
        if (q == p) return n;
    return "?";
}

// Has to run before readKeys(), which checks sprite frame numbers against the size of the list
// filled here. A "sprites" entry on another kind of track is an error, not ignored.
void readSprites(const Reader& r, const JsonFile::Json& t, const std::string& where, const SpriteOf& spriteOf,
                 AnimTrack& track) {
    if (track.property == AnimProperty::Sprite) {
        if (!t.contains("sprites") || !t["sprites"].is_array() || t["sprites"].empty())
            r.fail(where + ".sprites", "a sprite track needs a non-empty list of sprite names");
        for (size_t k = 0; k < t["sprites"].size(); ++k) {
            const auto& sn = t["sprites"][k];
            if (!sn.is_string())
                r.fail(where + ".sprites[" + std::to_string(k) + "]", "expected a sprite name, got " + JsonFile::describe(sn));
            // Kept in the file's order, repeats included, because a key's value is an index into
            // this list: value 2 shows the third name.
            track.sprites.push_back(&spriteOf(sn.get<std::string>()));
        }
    } else if (t.contains("sprites")) {
        r.fail(where + ".sprites", "only a sprite track has sprites");
    }
}

void readKeys(const Reader& r, const JsonFile::Json& t, const std::string& where, AnimTrack& track) {
    if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty())
        r.fail(where + ".keys", "expected a non-empty list of [time, value] pairs");
    const auto& keys = t["keys"];
    for (size_t k = 0; k < keys.size(); ++k) {
        std::string kw = where + ".keys[" + std::to_string(k) + "]";
        const auto& key = keys[k];
        // Only the value's type is checked here; r.time() checks the first element itself.
        if (!key.is_array() || key.size() != 2 || !key[1].is_number())
            r.fail(kw, "expected [time, value], got " + JsonFile::describe(key));
        AnimKey ak{r.time(key[0], kw), key[1].get<float>()};
        // Tested after the conversion to float: 1e39 is finite as a double but lies beyond what a
        // float holds.
        if (!std::isfinite(ak.value)) r.fail(kw, "value out of range");
        const KeyRange& range = keyRange(track.property);
        if (!(ak.value >= range.min && ak.value <= range.max))
            r.fail(kw, std::string("a ") + propertyName(track.property) + " key is from " + range.text + ", got " +
                           JsonFile::describe(key[1]));
        // With three sprites 0, 1 and 2 pass, while 3, -1 and 1.5 fail. The list cannot be empty
        // here, so size() - 1 in the message does not wrap round.
        if (track.property == AnimProperty::Sprite &&
            (ak.value < 0 || ak.value >= static_cast<float>(track.sprites.size()) || ak.value != std::floor(ak.value)))
            r.fail(kw, "a sprite key's value must be a frame number from 0 to " + std::to_string(track.sprites.size() - 1));
        // Equal times are allowed and make a jump: with keys [0, 0], [1, 0], [1, 5] the value is 0
        // up to 1 s and 5 from there on. The Animator's search relies on this order.
        if (!track.keys.empty() && ak.time < track.keys.back().time) r.fail(kw, "key times must not decrease");
        track.keys.push_back(ak);
    }
}

AnimTrack readTrack(const Reader& r, const JsonFile::Json& t, const std::string& where, const SpriteOf& spriteOf) {
    if (!t.is_object()) r.fail(where, "expected a track object, got " + JsonFile::describe(t));
    r.onlyKeys(t, where, {"path", "property", "keys", "sprites"});
    AnimTrack track;
    // The path is optional; without it the track keeps the default path of AnimTrack.
    if (t.contains("path")) {
        if (!t["path"].is_string()) r.fail(where + ".path", "expected text, got " + JsonFile::describe(t["path"]));
        track.path = t["path"].get<std::string>();
    }
    if (!t.contains("property")) r.fail(where, "missing \"property\"");
    // The type test comes first because get<std::string>() throws an error of its own on a
    // non-string. The lookup in this condition also stores the property in the track, which the
    // two calls below depend on.
    if (!t["property"].is_string() || !AnimationReader::propertyFromName(t["property"].get<std::string>(), track.property))
        r.fail(where + ".property", "unknown property " + JsonFile::describe(t["property"]) +
                                        " (position.x/y/z, rotation.x/y/z, scale.x/y/z, active, colour.r/g/b/a, sprite)");
    readSprites(r, t, where, spriteOf, track);
    readKeys(r, t, where, track);
    return track;
}

AnimEvent readEvent(const Reader& r, const JsonFile::Json& e, const std::string& where) {
    if (!e.is_object()) r.fail(where, "expected an event object, got " + JsonFile::describe(e));
    r.onlyKeys(e, where, {"time", "method", "arg"});
    if (!e.contains("time")) r.fail(where, "missing \"time\"");
    if (!e.contains("method") || !e["method"].is_string() || e["method"].get<std::string>().empty())
        r.fail(where + ".method", "expected a method name");
    AnimEvent ev;
    ev.time = r.time(e["time"], where + ".time");
    ev.method = e["method"].get<std::string>();
    if (e.contains("arg")) {
        const auto& a = e["arg"];
        // The range is tested before narrowing to int: 5000000000 is an integer but above INT_MAX,
        // so it ends in the error below instead of being cut. A fraction such as 1.5 ends there
        // too.
        if (a.is_number_integer() && a.get<long long>() >= INT_MIN && a.get<long long>() <= INT_MAX) {
            ev.hasIntArg = true;
            ev.intArg = a.get<int>();
        } else if (a.is_string()) {
            ev.textArg = a.get<std::string>();
        } else {
            r.fail(where + ".arg", "expected an int or a text, got " + JsonFile::describe(a));
        }
    }
    return ev;
}

}  // namespace

AnimationClipAsset AnimationReader::read(const JsonFile::Json& doc, const std::string& name, const std::string& display,
                                         const std::function<const SpriteAsset&(const std::string&)>& spriteOf) {
    Reader r(display);
    if (!doc.is_object()) r.fail("", "expected an object with \"tracks\" and \"events\"");
    r.onlyKeys(doc, "", {"length", "loop", "tracks", "events"});
    AnimationClipAsset clip;
    clip.name = name;
    float last = 0;

    if (doc.contains("loop")) {
        if (!doc["loop"].is_boolean()) r.fail("loop", "expected bool, got " + JsonFile::describe(doc["loop"]));
        clip.loop = doc["loop"].get<bool>();
    }
    if (doc.contains("tracks")) {
        const auto& tracks = doc["tracks"];
        if (!tracks.is_array()) r.fail("tracks", "expected a list of tracks, got " + JsonFile::describe(tracks));
        for (size_t i = 0; i < tracks.size(); ++i) {
            clip.tracks.push_back(readTrack(r, tracks[i], "tracks[" + std::to_string(i) + "]", spriteOf));
            // The last key holds the track's latest time, since readKeys() refuses an empty list
            // and decreasing times.
            last = std::max(last, clip.tracks.back().keys.back().time);
        }
    }
    if (doc.contains("events")) {
        const auto& events = doc["events"];
        if (!events.is_array()) r.fail("events", "expected a list of events, got " + JsonFile::describe(events));
        for (size_t i = 0; i < events.size(); ++i) {
            // Sorting waits until the loop is done, so the index in an error message is the
            // event's place in the file.
            clip.events.push_back(readEvent(r, events[i], "events[" + std::to_string(i) + "]"));
            last = std::max(last, clip.events.back().time);
        }
        // Written in any order; played in time order (ties keep the file's order).
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }
    if (clip.tracks.empty() && clip.events.empty()) r.fail("", "a clip needs a track or an event");
    // Without a "length" the clip ends at its last key or event: keys up to 1.5 s and an event at
    // 2 s give 2 s.
    clip.length = last;
    if (doc.contains("length")) {
        clip.length = r.time(doc["length"], "length");
        // An event after the end would not fire, as playback stops or wraps at the length, so it
        // is refused; one exactly at the length is fine. Keys may lie beyond it: with keys at 0 s
        // and 2 s and a length of 1 s, the blend is simply cut halfway.
        for (size_t i = 0; i < clip.events.size(); ++i)
            if (clip.events[i].time > clip.length)
                r.fail("events", "the event \"" + clip.events[i].method + "\" at " + JsonFile::describe(clip.events[i].time) +
                                     " s comes after the clip's length");
    }
    // A shorter loop would wrap several times a frame: nothing of it could be seen.
    if (clip.loop && clip.length < kMinLoopSeconds)
        r.fail("length", "a looping clip lasts at least " + NumberText::shortest(kMinLoopSeconds) + " s, got " +
                             (doc.contains("length") ? JsonFile::describe(doc["length"]) : NumberText::shortest(clip.length)));
    return clip;
}

}  // namespace eng
