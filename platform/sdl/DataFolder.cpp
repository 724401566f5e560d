#include "platform/sdl/DataFolder.h"

#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace sdl {

namespace {
constexpr const char* kNothingSaved = "; nothing will be saved this time";

// Where builds before this one kept the settings (SDL's pref path for "Skyvolt/Skyvolt").
std::filesystem::path formerFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (data && *data) return std::filesystem::path(data) / "Skyvolt" / "Skyvolt";
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "Skyvolt" / "Skyvolt";
    return {};
}

// A first launch of this build finds the settings an earlier build kept: copied, never moved, so
// an older build still finds its own.
void bringFormerSettings(const DataFolder& folder) {
    std::error_code ec;
    const std::filesystem::path former = formerFolder() / "prefs.json";
    if (former.parent_path().empty() || std::filesystem::exists(folder.file("prefs.json"), ec)) return;
    if (std::filesystem::is_regular_file(former, ec))
        std::filesystem::copy_file(former, folder.file("prefs.json"), ec);
}
}  // namespace

DataFolder DataFolder::at(const std::filesystem::path& folder) {
    DataFolder d;
    d.path_ = folder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        d.problem_ = "settings: cannot make the folder " + folder.string() + " (" + ec.message() + ")" + kNothingSaved;
        return d;
    }
    // Writing a file is the only true test: permissions, a read-only mount or a full disk all show.
    const std::filesystem::path probe = folder / (".write-check-" + std::to_string(::getpid()));
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        out << "skyvolt\n";
        out.flush();
        if (!out) {
            const int why = errno;
            d.problem_ = "settings: cannot write in the folder " + folder.string() + " (" +
                         (why ? std::strerror(why) : "write failed") + ")" + kNothingSaved;
        }
    }
    std::filesystem::remove(probe, ec);
    d.writable_ = d.problem_.empty();
    return d;
}

DataFolder DataFolder::open(const std::string& chosen) {
    if (!chosen.empty()) return at(chosen);
    char* dir = SDL_GetPrefPath(nullptr, "skyvolt");
    if (!dir) {
        DataFolder d;
        d.problem_ = std::string("settings: no data folder for them (") + SDL_GetError() + ")" + kNothingSaved;
        return d;
    }
    DataFolder d = at(dir);
    SDL_free(dir);
    if (d.writable()) bringFormerSettings(d);
    return d;
}

}  // namespace sdl
