#pragma once
// Where the game's content is when --content does not say: beside the program as installed
// (PREFIX/bin/skyvolt reads PREFIX/share/skyvolt/content, wherever PREFIX is), or, for the program
// as built in its build tree, the source tree's content/ folder, so a developer's edits show at
// once without an install.
#include <filesystem>
#include <string>

namespace app {

struct ContentLayout {
    std::filesystem::path buildDir;           // the build tree the program was built in
    std::filesystem::path installedContent;   // the content folder relative to an installed program's folder
    std::filesystem::path sourceContent;      // the source tree's content folder

    static ContentLayout thisBuild();
};

// The content folder for the program file `program`.
std::string defaultContentDir(const std::filesystem::path& program,
                              const ContentLayout& layout = ContentLayout::thisBuild());

// The running program's file (from /proc/self/exe), or `argv0` made absolute where that cannot be read.
std::filesystem::path runningProgram(const char* argv0);

}  // namespace app
