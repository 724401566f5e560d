/*
 * Follows one window and remembers in place_ where it was when last plain, so that leaving full
 * screen or maximised never loses that place. startingPlace() and the create functions come before
 * the window exists, attach() starts the following, and window events then refresh place_.
 * placement() joins it with the window's present state.
 */
#include "platform/sdl/WindowKeeper.h"

#include <string>

#include "engine/log/Log.h"

namespace sdl {

WindowPlacement WindowKeeper::startingPlace(const std::optional<WindowPlacement>& kept, bool sizeGiven, int width,
                                            int height) {
    // A size from the command line wins over the kept place, full screen and maximised included.
    if (kept && !sizeGiven) {
        std::vector<SDL_Rect> displays;
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect r;
            // A display whose bounds cannot be read is left out of the fitting.
            if (SDL_GetDisplayUsableBounds(i, &r) == 0) displays.push_back(r);
        }
        return kept->fittedTo(displays);
    }
    WindowPlacement p;
    p.width = width;
    p.height = height;
    return p;
}

Uint32 WindowKeeper::createFlags(const WindowPlacement& p) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (p.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    if (p.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    return flags;
}

void WindowKeeper::attach(SDL_Window* window, const WindowPlacement& start) {
    window_ = window;
    place_ = start;
    // A window that opens maximised or full screen keeps the size and position of `start` as its
    // plain ones.
    if (plain()) notePlain();
}

bool WindowKeeper::handleKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode k = key.keysym.sym;
    const bool enter = k == SDLK_RETURN || k == SDLK_KP_ENTER;
    const bool ours = k == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT));
    // Repeats and the key's release are claimed too but do nothing, or holding F11 would switch
    // back and forth.
    if (ours && key.type == SDL_KEYDOWN && !key.repeat) toggleFullScreen();
    return ours;
}

bool WindowKeeper::fullScreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP));
}

void WindowKeeper::toggleFullScreen() {
    if (!window_) return;
    // Noted before the switch, after which the window's size is the screen's.
    if (plain()) notePlain();
    if (SDL_SetWindowFullscreen(window_, fullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        eng::Log::warning(std::string("window: cannot switch full screen: ") + SDL_GetError());
}

bool WindowKeeper::plain() const {
    // Minimised does not count as plain either, so nothing is noted from a window in that state.
    return window_ && !fullScreen() && !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED));
}

void WindowKeeper::notePlain() { place_ = plainPlace(place_); }

WindowPlacement WindowKeeper::plainPlace(WindowPlacement p) const {
    SDL_GetWindowSize(window_, &p.width, &p.height);
    SDL_GetWindowPosition(window_, &p.x, &p.y);
    // SDL reports where the window's inside is, but a window manager places a new window by its
    // frame: keeping the frame's corner opens the next launch exactly here, not a title bar lower.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
        // With the inside at 100, 130, a left border of 1 and a title bar of 30, the place kept is
        // 99, 100.
        p.x -= left;
        p.y -= top;
    }
    p.positioned = true;
    return p;
}

void WindowKeeper::handleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            // Maximising and full screen change the size as well; the check keeps those sizes out
            // of place_.
            if (plain()) notePlain();
            break;
        default:
            break;
    }
}

WindowPlacement WindowKeeper::placement() const {
    WindowPlacement p = place_;
    if (!window_) return p;
    // Asks the window again, as it may have moved since the last event was handled. Otherwise the
    // last plain place stands, with the flags below saying how the window is shown now.
    if (plain()) p = plainPlace(p);
    const Uint32 flags = SDL_GetWindowFlags(window_);
    p.fullScreen = fullScreen();
    p.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    return p;
}

}  // namespace sdl
