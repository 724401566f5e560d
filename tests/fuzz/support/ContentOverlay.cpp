/*
 * Builds a content folder made mostly of symbolic links, so a fuzzed scene can be loaded beside
 * the real content without changing it. The constructor lays out the links once; put may then be
 * called for each input, replacing the play scene and the two fz folders.
 */
#include "tests/fuzz/support/ContentOverlay.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace fuzz {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void cannot(const std::string& what) {
    std::fprintf(stderr, "fuzz: cannot %s\n", what.c_str());
    std::abort();
}

// `to` holds a link to every entry of `from`, except `skip`.
void linkEntries(const fs::path& from, const fs::path& to, const std::string& skip = "") {
    fs::create_directories(to);
    // A relative link target would be resolved from the link's own folder, so callers pass `from`
    // as an absolute path.
    for (const auto& entry : fs::directory_iterator(from))
        if (entry.path().filename() != skip) fs::create_symlink(entry.path(), to / entry.path().filename());
}

}  // namespace

ContentOverlay::ContentOverlay(const fs::path& content) {
    std::string error;
    temp_ = std::make_unique<headless::TempFolder>("skyvolt-fuzz", error);
    if (temp_->path().empty()) cannot("make a temporary folder: " + error);
    root_ = temp_->path() / "content";
    fs::create_directories(root_);
    for (const auto& entry : fs::directory_iterator(content)) {
        std::string name = entry.path().filename().string();
        // These three must be real folders: if they were linked whole, put would write into the
        // source content.
        if (name == "scenes" || name == "templates" || name == "animations") continue;
        fs::create_symlink(fs::absolute(entry.path()), root_ / name);
    }
    // The play scene gets no link, because opening one for writing would truncate the original
    // file.
    linkEntries(fs::absolute(content / "scenes"), root_ / "scenes", "3.GamePlay.json");
    linkEntries(fs::absolute(content / "templates"), root_ / "templates");
    linkEntries(fs::absolute(content / "animations"), root_ / "animations");
}

void ContentOverlay::put(const SceneBundle& bundle) {
    for (const char* kind : {"templates/fz", "animations/fz"}) {
        // Clears the previous input's files, so none of them can be picked up by the next.
        fs::remove_all(root_ / kind);
        fs::create_directories(root_ / kind);
    }
    auto write = [](const fs::path& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) cannot("write " + file.string());
    };
    write(root_ / "scenes/3.GamePlay.json", bundle.scene);
    for (const SceneBundle::File& f : bundle.files) write(root_ / (f.path + ".json"), f.text);
}

}  // namespace fuzz
