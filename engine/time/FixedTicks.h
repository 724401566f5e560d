#pragma once
// Turns a display's uneven frame times into the engine's even ones. Every frame of the world is
// exactly kTick of real time (see World.h); a front end whose display frames come when they come
// (the desktop: vsync, a busy machine, a dragged window) adds the real time of each display frame
// here and runs as many world frames as are due, then draws between the last two with blend().
//
// A display frame within kSnap of a whole number of ticks counts as exactly that many, so a
// 60 Hz display whose frames jitter by a fraction of a millisecond runs one world frame each and
// never two-then-none. A stall longer than kMaxTicks ticks is not made up: the game loses that
// time instead of leaping through it.
namespace eng {

class FixedTicks {
public:
    static constexpr double kTick = 1.0 / 60.0;
    static constexpr double kSnap = 0.0005;   // seconds
    static constexpr int kMaxTicks = 20;      // a third of a second

    // Adds `realSeconds` (negative counts as 0) and returns how many world frames are due now.
    int advance(double realSeconds);
    // How far real time has got past the last world frame, as a fraction of a tick (0 up to 1):
    // where to draw between the last two world frames.
    double blend() const { return carried_ / kTick; }

private:
    double carried_ = 0;   // real time not yet run, always below one tick
};

}  // namespace eng
