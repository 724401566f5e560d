#pragma once
// The desktop window's own behaviour, apart from the game: F11 or Alt+Enter toggles full screen
// (the desktop's resolution, no mode change), and the window's place as a plain window is followed
// through moves and resizes so that it can be kept for the next launch (WindowPlacement).
#include <SDL.h>

#include "platform/sdl/WindowPlacement.h"

namespace sdl {

class WindowKeeper {
public:
    // The place to open at: the one kept from the last launch fitted to today's displays, or
    // centred at `width` x `height` when the command line gave a size (or nothing was kept).
    static WindowPlacement startingPlace(const std::optional<WindowPlacement>& kept, bool sizeGiven, int width,
                                         int height);
    // SDL_CreateWindow's position and flags for a place.
    static int createX(const WindowPlacement& p) { return p.positioned ? p.x : int(SDL_WINDOWPOS_CENTERED); }
    static int createY(const WindowPlacement& p) { return p.positioned ? p.y : int(SDL_WINDOWPOS_CENTERED); }
    static Uint32 createFlags(const WindowPlacement& p);

    // Follows `window`, opened at `start`.
    void attach(SDL_Window* window, const WindowPlacement& start);

    // F11 and Alt+Enter; true when the key was one of them (the game does not see it then).
    bool handleKey(const SDL_KeyboardEvent& key);
    void handleWindowEvent(const SDL_WindowEvent& e);
    void toggleFullScreen();
    bool fullScreen() const;

    // The place to keep now.
    WindowPlacement placement() const;

private:
    bool plain() const;   // neither full screen nor maximised: its size and position are its own
    void notePlain();
    WindowPlacement plainPlace(WindowPlacement p) const;   // `p` with the window's size and frame corner now

    SDL_Window* window_ = nullptr;
    WindowPlacement place_;   // the last plain size and position
};

}  // namespace sdl
