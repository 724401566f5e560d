/*
 * Turns an object into a string and back. The name path is used only when looking it up lands on
 * the same object; otherwise the string holds child indices from the root down. The first
 * character, '/' or '#', tells the lookup which form it was given, and index paths hold only while
 * sibling order stays the same.
 */
#include "engine/scene/ObjectPath.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"

namespace eng {

std::string ObjectPath::of(const World& world, const GameObject& obj) {
    const std::string byName = obj.path();
    if (world.findByPath(byName) == &obj) return byName;
    std::vector<size_t> indices;
    for (const GameObject* o = &obj; o; o = o->parent()) {
        const auto& siblings = o->parent() ? o->parent()->children() : world.rootsView();
        // Gathered from the object up to its root, so the string is written in reverse: 3, 0, 12
        // becomes "#12/0/3".
        indices.push_back(static_cast<size_t>(std::find(siblings.begin(), siblings.end(), o) - siblings.begin()));
    }
    std::string out = "#";
    for (auto it = indices.rbegin(); it != indices.rend(); ++it)
        out += std::to_string(*it) + (it + 1 == indices.rend() ? "" : "/");
    return out;
}

GameObject* ObjectPath::find(const World& world, std::string_view path) {
    if (path.empty()) return nullptr;
    if (path.front() == '/') return world.findByPath(path);
    if (path.front() != '#') return nullptr;
    path.remove_prefix(1);
    GameObject* at = nullptr;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        size_t index = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
        // The number must fill the whole part: "2x", an empty part or an overflowing value gives
        // nullptr.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return nullptr;
        const auto& list = at ? at->children() : world.rootsView();
        if (index >= list.size()) return nullptr;
        at = list[index];
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return at;
}

}  // namespace eng
