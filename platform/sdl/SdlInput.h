#pragma once
// Turns SDL's events into the engine's pointer queue. The primary pointer is the left mouse button
// or the first finger down (other fingers are ignored until it lifts); its moves while held are
// queued too (paged lists follow them). Presses in the letterbox bars are ignored. The Space key is
// a tap on the game area that the UI never sees, and so are a game controller's A button and right
// trigger (held, they hold the tap, as a finger would). Escape and the controller's Start, and the
// controller's B, are only noted here: the app presses the matching button (see EscapeButton and
// BackButton).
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
    // A controller was unplugged: what it held is let go.
    void releasePad();
    // Escape and Start presses since the last call.
    int takeEscapes() { return take(escapes_); }
    // B presses since the last call.
    int takeBacks() { return take(backs_); }
    // Presses of any kind (pointer, keys, controller) since the last call: the player is there.
    int takePresses() { return take(presses_); }

    // How far the right trigger goes down before it taps, and how far back up before it lets go.
    static constexpr Sint16 kTriggerPress = 16000, kTriggerRelease = 8000;

private:
    void press(eng::Vec2 pos);
    void release(eng::Vec2 pos);
    void pressGameArea();
    // The controller's tapping inputs (A, right trigger): the tap is held while any of them is.
    void padDown(unsigned bit);
    void padUp(unsigned bit);
    static int take(int& n) {
        int v = n;
        n = 0;
        return v;
    }

    eng::Input& input_;
    const CanvasViewport& viewport_;
    enum class Holder { None, Mouse, Finger, Key, Pad };
    static constexpr unsigned kPadA = 1, kPadTrigger = 2;
    Holder holder_ = Holder::None;
    SDL_FingerID finger_ = 0;
    eng::Vec2 last_;
    unsigned padHeld_ = 0;
    int escapes_ = 0, backs_ = 0, presses_ = 0;
};

}  // namespace sdl
