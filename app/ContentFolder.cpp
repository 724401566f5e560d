/*
 * Picks the content folder by comparing the program's own folder with the build folder.
 */
#include "app/ContentFolder.h"

namespace app {

ContentLayout ContentLayout::thisBuild() {
    // Set by CMake: the build folder, and the content's install place seen from the program's.
    return {SKYVOLT_BUILD_DIR, SKYVOLT_INSTALLED_CONTENT, std::filesystem::path(SKYVOLT_SOURCE_DIR) / "content"};
}

std::string defaultContentDir(const std::filesystem::path& program, const ContentLayout& layout) {
    std::error_code ec;
    const std::filesystem::path folder = program.parent_path();
    // Compares the folders on disk, so a symlinked spelling still matches. An error, such as a
    // missing build folder, selects the installed layout.
    if (!layout.buildDir.empty() && std::filesystem::equivalent(folder, layout.buildDir, ec) && !ec)
        return layout.sourceContent.string();
    // Folds ".." by text alone: "/opt/bin" with "../share" becomes "/opt/share".
    return (folder / layout.installedContent).lexically_normal().string();
}

std::filesystem::path runningProgram(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) self = std::filesystem::absolute(argv0 ? argv0 : "skyvolt", ec);
    return self;
}

}  // namespace app
