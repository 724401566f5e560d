#pragma once
// Pauses a run when the player is away: the app went to the background (focus lost, minimised)
// or the controller in use was unplugged. The run is paused as the player would pause it, by
// pressing the shown pause button (bound to OnPause); the pause panel then stays until the player
// continues, so coming back does not resume by itself.
//
// While the pause panel is not up (the count-down is running and the pause button ignores
// presses, a fall, no pause button shown) the request waits and is tried again every frame until
// the panel shows, or until the player is back (focus regained, or any press) and can pause for
// themselves.
namespace eng {
class World;
}

namespace sdl {

class PauseRequest {
public:
    void request() { pending_ = true; }
    void withdraw() { pending_ = false; }
    bool pending() const { return pending_; }
    // Presses the pause button if one can be pressed; the request is then done.
    void update(eng::World& world);

private:
    bool pending_ = false;
};

}  // namespace sdl
