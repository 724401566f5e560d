#pragma once
// The input of the scene target: a play scene and the templates and animations it may name, in
// one text, so that a fuzzed scene can reach files of its own:
//
//   {"objects": [{"name": "A", "template": "templates/fz/a"}]}
//   === templates/fz/a
//   {"root": {"name": "A", "components": [{"type": "Animator", "clip": "fz/spin"}]}}
//   === animations/fz/spin
//   {"loop": true, "length": 0.5, "tracks": [...]}
//
// Everything before the first "=== " line is the scene. A section names "templates/fz/NAME" or
// "animations/fz/NAME" with NAME of letters, digits and '_'; any other header line is ignored with
// the lines below it.
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

struct SceneBundle {
    struct File {
        std::string path;   // below the content folder, without ".json"
        std::string text;
    };
    std::string scene;
    std::vector<File> files;

    static SceneBundle split(std::string_view input);
};

}  // namespace fuzz
