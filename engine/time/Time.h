#pragma once
// Game time. A frame's game time is its real time multiplied by the global time scale; physics
// steps have a settable length (1/60 s by default, one step a frame at 60 fps) and run while the
// accumulated game time allows, at most kMaxStepsPerFrame a frame. A time scale of 0 stops steps,
// frame game time and every delay.
namespace eng {

class Time {
public:
    static constexpr int kMaxStepsPerFrame = 8;
    // The fastest game time may run. Game time is a sum in double: at a billionfold it still
    // counts hundredths of a second after ten days, where a larger scale would leave every delay
    // smaller than the clock's own step, so that a delayed call that schedules itself again falls
    // due for ever within one frame.
    static constexpr float kMaxTimeScale = 1e9f;

    float timeScale() const { return timeScale_; }
    // Clamped to 0 .. kMaxTimeScale (NaN stops time).
    void setTimeScale(float s) { timeScale_ = s > 0 ? (s < kMaxTimeScale ? s : kMaxTimeScale) : 0; }
    float fixedDeltaTime() const { return fixedDelta_; }
    void setFixedDeltaTime(float d) { fixedDelta_ = d > 1e-6f ? d : 1e-6f; }

    float deltaTime() const { return deltaTime_; }             // this frame, game time
    float unscaledDeltaTime() const { return realDelta_; }     // this frame, real time
    // Inside a fixed step deltaTime() is the step length; see World.
    double time() const { return gameTime_; }                  // game seconds since the world began
    double realTime() const { return realTime_; }
    long frameCount() const { return frame_; }

private:
    friend class World;
    float timeScale_ = 1;
    float fixedDelta_ = 1.0f / 60.0f;
    float deltaTime_ = 0;
    float realDelta_ = 0;
    double gameTime_ = 0;
    double realTime_ = 0;
    double accumulator_ = 0;
    long frame_ = 0;
};

}  // namespace eng
