#pragma once
// What the engine takes in from outside during a session, as a replay writes it (after the frame
// number): the pointer events queued for the frame's input stage, a button a front end clicked
// straight away (a key that stands for it), the internet and the app's place in the foreground.
//   press 12.5 -300     move 14 -280     release 14 -280     (canvas units)
//   press-game 0 0      a press the UI never sees (a key or a controller standing for a tap)
//   click /Screens/PausePanel/Continue     (an ObjectPath)
//   online   offline   background   foreground
#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/math/Vec3.h"

namespace eng {

struct SessionEvent {
    enum class Kind { Press, Move, Release, PressGame, Click, Online, Offline, Background, Foreground };

    Kind kind = Kind::Press;
    Vec2 pos;           // the pointer events
    std::string path;   // Click

    static SessionEvent pointer(Input::Kind kind, Vec2 pos, bool toUi);
    static SessionEvent named(Kind kind) { return SessionEvent{kind, {}, {}}; }
    static SessionEvent click(std::string path) { return SessionEvent{Kind::Click, {}, std::move(path)}; }

    const char* name() const;
    std::string args() const;
    // Whether a replay's event name is one of these.
    static bool isOne(const std::string& name);
    // The event read back from its name and the rest of its line; nothing, with `why`, when wrong.
    static std::optional<SessionEvent> parse(const std::string& name, const std::string& args, std::string& why);
};

}  // namespace eng
