/*
 * Splits the text in one pass, with `into` pointing at the string that takes the current line: the
 * scene, the newest file's text, or null while a section is skipped.
 */
#include "tests/fuzz/support/SceneBundle.h"

namespace fuzz {

namespace {

// With no '/' or '.' allowed, an accepted path stays directly below its "fz" folder.
bool goodName(std::string_view name) {
    if (name.empty() || name.size() > 40) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

}  // namespace

SceneBundle SceneBundle::split(std::string_view input) {
    SceneBundle out;
    std::string* into = &out.scene;
    size_t at = 0;
    while (at < input.size()) {
        size_t end = input.find('\n', at);
        std::string_view line = input.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at = end == std::string_view::npos ? input.size() : end + 1;
        if (line.substr(0, 4) == "=== ") {
            std::string_view path = line.substr(4);
            into = nullptr;
            for (std::string_view kind : {"templates/fz/", "animations/fz/"})
                if (path.substr(0, kind.size()) == kind && goodName(path.substr(kind.size()))) {
                    // The push may move earlier entries, so `into` is taken afresh after it; a
                    // repeated path gets a second entry.
                    out.files.push_back({std::string(path), ""});
                    into = &out.files.back().text;
                }
            continue;
        }
        if (!into) continue;
        into->append(line);
        // A last line without a newline gains one: "{}" is stored as "{}\n".
        into->push_back('\n');
    }
    return out;
}

}  // namespace fuzz
