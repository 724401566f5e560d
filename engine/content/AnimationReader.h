#pragma once
#include <functional>
// Reads an animation clip file (content/animations/NAME.json; the format is in content/README.md).
#include <string>

#include "engine/content/Assets.h"
#include "engine/content/JsonFile.h"

namespace eng {

class AnimationReader {
public:
    // Every time in a clip (a key's, an event's, its length) is at most an hour: past that a
    // float's playhead no longer moves in steps of a frame. A looping clip lasts at least a
    // hundredth of a second.
    static constexpr float kMaxSeconds = 3600;
    static constexpr float kMinLoopSeconds = 0.01f;

    // Throws ContentFailure with "`display`: where: why".
    // `spriteOf` finds the frames of a "sprite" track by name (and reports a missing one).
    static AnimationClipAsset read(const JsonFile::Json& doc, const std::string& name, const std::string& display,
                                   const std::function<const SpriteAsset&(const std::string&)>& spriteOf);
    // "position.x", "active", "colour.a" ...; false for an unknown name.
    static bool propertyFromName(const std::string& text, AnimProperty& out);
};

}  // namespace eng
