// What a replay writes of a session's input, read back: the same events, the same points to the
// last bit of a float, and a clear reason for a line that is not one.
#include <gtest/gtest.h>

#include "engine/replay/SessionEvent.h"

using eng::SessionEvent;

namespace {

TEST(SessionEventTest, EventsReadBackAsTheyWereWritten) {
    // Chosen to be hard on the text form: the float just below 540, a tiny value, a negative zero,
    // the largest float and the smallest normal one. The click paths cover both forms used here,
    // starting with / and with #.
    const SessionEvent events[] = {
        SessionEvent::pointer(eng::Input::Kind::Press, {0.1f, -300.25f}, true),
        SessionEvent::pointer(eng::Input::Kind::Press, {539.99994f, 1e-7f}, false),
        SessionEvent::pointer(eng::Input::Kind::Move, {-0.0f, 959.5f}, true),
        SessionEvent::pointer(eng::Input::Kind::Release, {3.4028235e38f, -1.17549435e-38f}, true),
        SessionEvent::click("/Screens/Pause Panel/Continue"),
        SessionEvent::click("#12/0/3"),
        SessionEvent::named(SessionEvent::Kind::Offline),
        SessionEvent::named(SessionEvent::Kind::Background),
    };
    for (const SessionEvent& e : events) {
        std::string why;
        // name() and args() are the two halves of a written line, so parsing them must rebuild the
        // event.
        std::optional<SessionEvent> back = SessionEvent::parse(e.name(), e.args(), why);
        // Has to stop the test on failure, because back is dereferenced below.
        ASSERT_TRUE(back) << e.name() << " " << e.args() << ": " << why;
        EXPECT_EQ(back->kind, e.kind);
        // Exact comparison on purpose: a tolerance would hide digits lost in writing.
        EXPECT_EQ(back->pos.x, e.pos.x) << e.args();
        EXPECT_EQ(back->pos.y, e.pos.y) << e.args();
        EXPECT_EQ(back->path, e.path);
    }
}

TEST(SessionEventTest, ALineThatIsNotAnEventSaysWhy) {
    struct Case {
        const char* name;
        const char* args;
        const char* why;
    };
    // The points fail for different reasons: a missing number, a word, a NaN and one number too
    // many. A click needs a path, not a bare name.
    const Case cases[] = {
        {"jump", "", "unknown event \"jump\""},
        {"press", "12", "press: expected the canvas point X Y"},
        {"press", "12 up", "press: expected the canvas point X Y"},
        {"move", "nan 3", "move: expected the canvas point X Y"},
        {"release", "1 2 3", "release: expected the canvas point X Y"},
        {"click", "Continue", "click: expected the path of a button"},
        {"online", "now", "online takes nothing after it"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(SessionEvent::parse(c.name, c.args, why)) << c.name << " " << c.args;
        // Looks for the expected text anywhere in the reason, so the message may say more around
        // it.
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

}  // namespace
