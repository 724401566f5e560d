#pragma once
// The folder the desktop keeps what outlasts a launch in: the game's stored settings (prefs.json)
// and, beside them but apart from them, the window's place (window.json). It is --prefs DIR when
// given, else the user's data folder as SDL names it ($XDG_DATA_HOME/skyvolt, ~/.local/share/skyvolt).
//
// It is checked once, at start: made when missing and tried with a small file. A folder that
// cannot be written is said in one error line, and the launch goes on with nothing saved.
#include <filesystem>
#include <string>

namespace sdl {

class DataFolder {
public:
    // `chosen` is --prefs DIR, or empty for the user's data folder. SDL need not be started.
    static DataFolder open(const std::string& chosen);
    // A folder named directly (tests, and open() itself).
    static DataFolder at(const std::filesystem::path& folder);

    const std::filesystem::path& path() const { return path_; }   // empty when there is none at all
    bool writable() const { return writable_; }
    // The one error line when the folder cannot be written (empty when it can).
    const std::string& problem() const { return problem_; }
    std::filesystem::path file(const std::string& name) const { return path_.empty() ? path_ : path_ / name; }

private:
    std::filesystem::path path_;
    bool writable_ = false;
    std::string problem_;
};

}  // namespace sdl
