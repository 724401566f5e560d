#pragma once
// Programming errors: a promise the code itself broke (a parent cycle, a removal that never
// settles, a world that is not there). ENG_ASSERT reports it through a replaceable handler and
// evaluates to the condition, so the caller can recover where recovery is obvious:
//
//   if (!ENG_ASSERT(parent != this, "an object cannot be its own parent")) return;
//
// The default handler writes one error line ("assert failed: FILE:LINE: CONDITION: MESSAGE") and,
// in builds without NDEBUG, aborts, so a debug run stops where the promise broke. Tests install a
// handler that fails the running test instead. Release builds keep the report and carry on.
//
// Content and player errors are not asserts: they get one log line naming the file, the path and
// the field (ContentError), or a warning said once (LogOnce).
namespace eng {

using AssertHandler = void (*)(const char* condition, const char* message, const char* file, int line);

// Installs `handler` (nullptr: the default) and returns the one it replaces. Any thread.
AssertHandler setAssertHandler(AssertHandler handler);

// Called by ENG_ASSERT when its condition is false.
void assertFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace eng

#define ENG_ASSERT(condition, message) \
    (static_cast<bool>(condition) ? true : (::eng::assertFailed(#condition, message, __FILE__, __LINE__), false))
