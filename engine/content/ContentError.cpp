/*
 * Builds the one-line text of a content error and hands it to the world. The overload taking a
 * component works out the file, object path and field label from it, then goes through the other
 * report, which formats the line and fails the scene load.
 */
#include "engine/content/ContentError.h"

#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/GameObject.h"

namespace eng {

std::string ContentError::format(std::string_view file, std::string_view objectPath, std::string_view field,
                                 std::string_view why) {
    std::string line;
    for (std::string_view part : {file, objectPath, field}) {
        // Skipping an empty part also skips its separator: "a.json", "", "tag" and "bad" give
        // "a.json: tag: bad".
        if (part.empty()) continue;
        line += part;
        line += ": ";
    }
    line += why;
    return oneLine(line);
}

std::string ContentError::oneLine(std::string_view text) {
    std::string s(text);
    for (char& ch : s) {
        auto u = static_cast<unsigned char>(ch);
        // The unsigned copy matters: where char is signed, UTF-8 bytes from 0x80 up would compare
        // below 0x20 and turn into '?'.
        if (u < 0x20 || u == 0x7f) ch = '?';
    }
    return s;
}

void ContentError::report(World& world, std::string_view file, std::string_view objectPath, std::string_view field,
                          std::string_view why) {
    world.failSceneLoad(format(file, objectPath, field, why));
}

void ContentError::report(const Component& component, std::string_view field, std::string_view why) {
    const GameObject& obj = component.gameObject();
    std::string file = obj.contentFile().empty() ? "(made in code)" : obj.contentFile();
    std::string label = component.type().name + "." + std::string(field);
    report(component.world(), file, obj.path(), label, why);
}

}  // namespace eng
