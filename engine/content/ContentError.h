#pragma once
// Content errors that only a component can see once its object exists (a list shorter than the
// component needs, say), reported in the loader's one-line form:
//   content/scenes/3.GamePlay.json: /Obstacles: ObstacleGenerator.ObjectList: needs at least 6 templates, has 4
// Reporting marks the scene load failed (World::failSceneLoad), so a check in awake() fails the load
// that created the object, and the headless driver stops with its content-error exit code.
#include <string>
#include <string_view>

namespace eng {

class Component;
class World;

class ContentError {
public:
    // `text` with every control character (a line break, a tab, an escape) written as '?': the
    // names and keys a file gives are echoed in its error line, which must stay one line.
    static std::string oneLine(std::string_view text);
    // "file: objectPath: field: why", leaving out the empty parts, as one line.
    static std::string format(std::string_view file, std::string_view objectPath, std::string_view field,
                              std::string_view why);
    static void report(World& world, std::string_view file, std::string_view objectPath, std::string_view field,
                       std::string_view why);
    // The file the component's object came from, its path, and "Type.field".
    static void report(const Component& component, std::string_view field, std::string_view why);
};

// The free form, for code that reads better without the class name.
inline void reportContentError(const Component& component, std::string_view field, std::string_view why) {
    ContentError::report(component, field, why);
}

}  // namespace eng
