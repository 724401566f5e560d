#pragma once
// A content folder for fuzzed scenes: the game's own content, reached through links, with the play
// scene and a folder of templates and animations ("templates/fz/", "animations/fz/") that each
// input writes afresh. Made once, in a temporary folder removed at exit.
#include <filesystem>
#include <memory>

#include "platform/headless/TempFolder.h"
#include "tests/fuzz/support/SceneBundle.h"

namespace fuzz {

class ContentOverlay {
public:
    explicit ContentOverlay(const std::filesystem::path& content);

    // The folder to load: "scenes/3.GamePlay.json" is the bundle's scene.
    const std::filesystem::path& root() const { return root_; }
    void put(const SceneBundle& bundle);

private:
    std::unique_ptr<headless::TempFolder> temp_;
    std::filesystem::path root_;
};

}  // namespace fuzz
