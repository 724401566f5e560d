#pragma once
// A script's reference to a value, parsed once and resolved against the live world each time it
// is read (an `until` reads it after every frame). The forms:
//   Type.Field[.step...]     a registered field, static or of the first live component of the type
//   /Root/Child[.step...]    an object by path
//   /Root/Child:Type[.step...]  that object's first component of the type
//   pref.KEY  time.scale  time.fixedDelta  scene  frame
//   ad.NETWORK.FORMAT.STAGE  ad.NETWORK.FORMAT.unit  ad.screen   (the sandbox ad networks)
// Steps go through references: after an object, a field of its components (in order) or one of
// active, activeSelf, text, fill, interactable, x, y, z, name, childCount; after a component, its
// own fields, enabled, or its object's steps; after a list, count or an index; after a vector
// x/y/z, after a colour r/g/b/a.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class ComponentType;
}

namespace headless {

struct RefPath {
    enum class Head { Field, Path, Pref, TimeScale, FixedDelta, Scene, Frame, Ad, AdScreen };

    Head head = Head::Field;
    std::string written;                        // as the script wrote it, for traces and messages
    const eng::ComponentType* type = nullptr;   // Head::Field, and Head::Path with :Type
    std::string path;                           // Head::Path: "/Root/Child"; Head::Pref: the key; Head::Ad: after "ad." 
    std::vector<std::string> steps;             // Head::Field: the field first

    // Checks the form, that the type is registered and that its first step exists on it.
    static std::optional<RefPath> parse(std::string_view text, std::string& error);
};

}  // namespace headless
