#pragma once
// Assets that content refers to by name: sprites (SVG), fonts (fontconfig names), audio clips and
// animation clips. Assets are loaded once and never change; fields hold const pointers to them.
#include <string>
#include <vector>

namespace eng {

struct SpriteAsset {
    std::string name;     // e.g. "world/ninja_air"
    std::string path;     // the SVG file
    float width = 1;      // world units (pixels / pixelsPerUnit)
    float height = 1;
    float pixelsPerUnit = 216;
};

struct FontAsset {
    std::string name;     // e.g. "display"
    std::string family;   // fontconfig family
    std::string style;    // fontconfig style
};

struct AudioClipAsset {
    std::string name;     // e.g. "jump_1"
    std::string path;
    float length = 0;     // seconds, from the decoded stream
};

enum class AnimProperty {
    PosX, PosY, PosZ, RotX, RotY, RotZ, ScaleX, ScaleY, ScaleZ, Active, ColorR, ColorG, ColorB, ColorA, Sprite
};

struct AnimKey {
    float time = 0;
    float value = 0;
};

struct AnimTrack {
    std::string path;   // relative to the animated object; "" is the object itself
    AnimProperty property = AnimProperty::PosX;
    std::vector<AnimKey> keys;   // sorted by time; Active and Sprite tracks step, the others interpolate
    std::vector<const SpriteAsset*> sprites;   // a Sprite track's frames; its key values index them
};

struct AnimEvent {
    float time = 0;
    std::string method;   // called by name on the animated object's components
    bool hasIntArg = false;
    int intArg = 0;
    std::string textArg;
};

struct AnimationClipAsset {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;   // sorted by time
};

}  // namespace eng
