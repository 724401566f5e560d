/*
 * Merges mouse, finger, Space and controller into a single press at a time on the engine's input
 * queue. holder_ says which source has it: a handler claims it only while it is None, and a
 * source's own release counts only while that source is the holder. last_ follows the held press,
 * so that a release without a position of its own still has one to give. Escape, Start and B leave
 * the holder alone and only raise counters, which the take functions read and reset.
 */
#include "platform/sdl/SdlInput.h"

namespace sdl {

void SdlInput::press(eng::Vec2 pos) {
    last_ = pos;
    ++presses_;
    input_.queuePress(pos);
}

// Keys and controllers have no position, so last_ is set here for the release that follows. The
// caller has claimed holder_ already.
void SdlInput::pressGameArea() {
    last_ = {0, 0};
    ++presses_;
    input_.queueGameAreaPress(last_);
}

void SdlInput::padDown(unsigned bit) {
    // Taken before the bit is added: only going from nothing held to something held can start a
    // tap. The trigger reports many values past its threshold, and those repeats change nothing. A
    // button pressed while the mouse holds does not take over later either, until the controller
    // has been let go and pressed again.
    const bool first = padHeld_ == 0;
    padHeld_ |= bit;
    if (first && holder_ == Holder::None) {
        holder_ = Holder::Pad;
        pressGameArea();
    }
}

void SdlInput::padUp(unsigned bit) {
    // A trigger near rest reports many low values, and those end here. With A and the trigger both
    // down padHeld_ is 3; letting go of A leaves 2, and the tap lasts until the trigger is up too.
    if (!(padHeld_ & bit)) return;
    padHeld_ &= ~bit;
    if (padHeld_ == 0 && holder_ == Holder::Pad) release(last_);
}

void SdlInput::releasePad() {
    padHeld_ = 0;
    if (holder_ == Holder::Pad) release(last_);
}

void SdlInput::release(eng::Vec2 pos) {
    last_ = pos;
    input_.queueRelease(pos);
    holder_ = Holder::None;
}

void SdlInput::releaseAll() {
    padHeld_ = 0;   // the controller's own releases may never come either
    // With holder_ back at None, a real release that arrives later matches no holder and is not
    // queued twice.
    if (holder_ != Holder::None) release(last_);
}

bool SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN: {
            // SDL also sends touches as mouse events under this id; taking them would handle each
            // finger twice, since the finger cases below see it as well.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            eng::Vec2 pos = viewport_.canvasFromPoint(float(e.button.x), float(e.button.y));
            if (holder_ != Holder::None || !viewport_.insideCanvas(pos)) return true;
            holder_ = Holder::Mouse;
            press(pos);
            return true;
        }
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            // No insideCanvas() check here: a press that began on the canvas has to end even when
            // the pointer is let go in the bars.
            if (holder_ == Holder::Mouse) release(viewport_.canvasFromPoint(float(e.button.x), float(e.button.y)));
            return true;
        }
        case SDL_FINGERDOWN: {
            eng::Vec2 pos = viewport_.canvasFromNormalised(e.tfinger.x, e.tfinger.y);
            if (holder_ != Holder::None || !viewport_.insideCanvas(pos)) return true;
            holder_ = Holder::Finger;
            finger_ = e.tfinger.fingerId;
            press(pos);
            return true;
        }
        case SDL_FINGERUP: {
            if (holder_ == Holder::Finger && e.tfinger.fingerId == finger_)
                release(viewport_.canvasFromNormalised(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_KEYDOWN: {
            // A held key repeats, and each repeat would count as another escape.
            if (e.key.repeat) return true;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                ++escapes_;
                // Counted here because an escape goes through neither press() nor pressGameArea(),
                // which count the others.
                ++presses_;
            } else if (e.key.keysym.sym == SDLK_SPACE && holder_ == Holder::None) {
                holder_ = Holder::Key;
                pressGameArea();
            }
            return true;
        }
        case SDL_KEYUP: {
            if (e.key.keysym.sym == SDLK_SPACE && holder_ == Holder::Key) release(last_);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (holder_ == Holder::Mouse && e.motion.which != SDL_TOUCH_MOUSEID) {
                last_ = viewport_.canvasFromPoint(float(e.motion.x), float(e.motion.y));
                input_.queueMove(last_);
            }
            return true;
        }
        case SDL_FINGERMOTION: {
            if (holder_ == Holder::Finger && e.tfinger.fingerId == finger_) {
                last_ = viewport_.canvasFromNormalised(e.tfinger.x, e.tfinger.y);
                input_.queueMove(last_);
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A: padDown(kPadA); break;
                case SDL_CONTROLLER_BUTTON_START: ++escapes_, ++presses_; break;
                case SDL_CONTROLLER_BUTTON_B: ++backs_, ++presses_; break;
                default: break;
            }
            return true;
        case SDL_CONTROLLERBUTTONUP:
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) padUp(kPadA);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                // Between the two thresholds nothing changes: a trigger that reached 16000 and
                // wavers around 12000 keeps its tap, and one that only rises to 12000 never starts
                // one.
                if (e.caxis.value >= kTriggerPress) padDown(kPadTrigger);
                else if (e.caxis.value <= kTriggerRelease) padUp(kPadTrigger);
            }
            return true;
        case SDL_MOUSEWHEEL:
            return true;
        default:
            return false;
    }
}

}  // namespace sdl
