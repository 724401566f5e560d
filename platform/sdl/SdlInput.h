#pragma once
// Turns SDL's events into the engine's pointer queue. The primary pointer is the left mouse button
// or the first finger down (other fingers are ignored until it lifts); its moves while held are
// queued too (paged lists follow them). Presses in the letterbox bars are ignored. The Space key is a tap on the game area that the UI never sees. Escape is only
// noted here: the app presses the matching button (see EscapeButton).
#include <SDL.h>

#include "engine/input/Input.h"
#include "platform/sdl/CanvasViewport.h"

namespace sdl {

class SdlInput {
public:
    SdlInput(eng::Input& input, const CanvasViewport& viewport) : input_(input), viewport_(viewport) {}

    // True when the event was an input event (handled or deliberately ignored).
    bool handle(const SDL_Event& e);
    // Lets go of whatever is held (focus lost: the release may never come).
    void releaseAll();
    // Escape presses since the last call.
    int takeEscapes() {
        int n = escapes_;
        escapes_ = 0;
        return n;
    }

private:
    void press(eng::Vec2 pos);
    void release(eng::Vec2 pos);

    eng::Input& input_;
    const CanvasViewport& viewport_;
    enum class Holder { None, Mouse, Finger, Key };
    Holder holder_ = Holder::None;
    SDL_FingerID finger_ = 0;
    eng::Vec2 last_;
    int escapes_ = 0;
};

}  // namespace sdl
