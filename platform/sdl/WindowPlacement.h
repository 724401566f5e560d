#pragma once
// Where the window was when the player last closed it: its size and position as a plain window,
// and whether it was maximised or full screen. Kept between launches in window.json in the data
// folder (DataFolder), beside the game's settings but not among them:
//   {"format": 1, "x": 100, "y": 80, "width": 540, "height": 960, "maximized": false, "fullScreen": false}
// A bad or foreign file is not fatal: it is said in one warning and the window opens as if there
// were none; the next close writes a good one in its place.
#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sdl {

struct WindowPlacement {
    static constexpr int kMinWidth = 90, kMinHeight = 160;

    int width = 540, height = 960;
    bool positioned = false;   // false: centred on the first display
    int x = 0, y = 0;
    bool maximized = false;
    bool fullScreen = false;

    // Nothing for a missing file; nothing and a `warning` for one that cannot be read or used.
    static std::optional<WindowPlacement> read(const std::filesystem::path& file, std::string& warning);
    // Through a temporary file and a rename, so a crash leaves the old file or the new one.
    bool write(const std::filesystem::path& file, std::string& error) const;

    // This placement on the displays there are now (their usable areas): a window whose top edge
    // is on none of them (a screen since unplugged) is centred, and one larger than the display
    // it is on shrinks to fit it.
    WindowPlacement fittedTo(const std::vector<SDL_Rect>& displays) const;
};

}  // namespace sdl
