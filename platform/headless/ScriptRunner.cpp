/*
 * Carries out a parsed script in order and stops at the first command that does not end in Done.
 * runCommand picks the action; references go through refs_, widgets through ui_, and frames and
 * scene loads through the caller's hooks. Failed means that a fail event was traced for the line,
 * while ContentError passes on a hook's false without tracing anything here. Time moves on only in
 * commands that call the frame hook, frames and until, so input queued by tap or button needs one
 * of them after it.
 */
#include "platform/headless/ScriptRunner.h"

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/headless/Trace.h"

namespace headless {

using Kind = ScriptCommand::Kind;

ScriptRunner::ScriptRunner(eng::World& world, Trace& trace, Hooks hooks)
    : world_(world), trace_(trace), hooks_(std::move(hooks)), refs_(world), ui_(world) {
    // Reads the member because the parameter has been moved from by now. refs_ keeps these
    // pointers, so the tally and the screen must outlive the runner.
    refs_.setAds(hooks_.adTally, hooks_.adScreen);
}

ScriptRunner::Outcome ScriptRunner::run(const Script& script) {
    for (const ScriptCommand& c : script.commands) {
        Outcome o = runCommand(c);
        if (o != Outcome::Done) return o;
    }
    return Outcome::Done;
}

ScriptRunner::Outcome ScriptRunner::fail(const ScriptCommand& c, const std::string& why) {
    trace_.fail(c.line, why);
    return Outcome::Failed;
}

ScriptRunner::Outcome ScriptRunner::frames(long n) {
    for (long i = 0; i < n; ++i)
        if (!hooks_.frame()) return Outcome::ContentError;
    return Outcome::Done;
}

// Sets `outcome` only on failure; callers return it when this gives false.
bool ScriptRunner::read(const ScriptCommand& c, ScriptValue& out, Outcome& outcome) {
    std::string error;
    if (refs_.get(c.ref, out, error)) return true;
    outcome = fail(c, error);
    return false;
}

// A frame runs before each check, so even a condition that already holds costs one frame. With
// `max 200` there are at most 200 frames and 200 checks. A reference that cannot be read fails at
// once instead of using up the limit, and the closing message shows the value from the last check.
ScriptRunner::Outcome ScriptRunner::until(const ScriptCommand& c) {
    ScriptValue v;
    Outcome o = Outcome::Done;
    for (long i = 0; i < c.frames; ++i) {
        if (!hooks_.frame()) return Outcome::ContentError;
        if (!read(c, v, o)) return o;
        if (v.compare(c.op, c.value)) return Outcome::Done;
    }
    return fail(c, "until " + c.ref.written + " " + compareOpText(c.op) + " " + c.value + ": not met in " +
                       std::to_string(c.frames) + " frames; " + c.ref.written + " is " + v.toText());
}

ScriptRunner::Outcome ScriptRunner::tap(const ScriptCommand& c) {
    std::optional<eng::Vec2> at = ui_.freePoint();
    if (!at) return fail(c, "tap: widgets that take presses cover the whole canvas; there is no game area to tap");
    world_.input().queuePress(*at);
    world_.input().queueRelease(*at);
    return Outcome::Done;
}

// Presses the button through the input queue at its centre, as a pointer would, rather than
// calling its handler; call is the way to invoke a method directly.
ScriptRunner::Outcome ScriptRunner::button(const ScriptCommand& c) {
    std::string error;
    eng::GameObject* b = ui_.findButton(c.handler, c.arg, c.under, error);
    if (!b) return fail(c, error);
    eng::Vec2 at = ui_.centre(*b);
    world_.input().queuePress(at);
    world_.input().queueRelease(at);
    return Outcome::Done;
}

// The type and method were found by the parser, but whether a live component exists can only be
// known now. The method runs at once, outside any frame.
ScriptRunner::Outcome ScriptRunner::call(const ScriptCommand& c) {
    eng::Component* target = RefResolver::firstLive(world_, *c.type);
    if (!target) return fail(c, "call " + c.type->name + "." + c.method + ": no live " + c.type->name);
    const eng::MethodInfo* m = target->type().method(c.method);
    m->call(target, c.callArg);
    return Outcome::Done;
}

ScriptRunner::Outcome ScriptRunner::runCommand(const ScriptCommand& c) {
    switch (c.kind) {
        case Kind::Frames: return frames(c.frames);
        case Kind::Wait:
            // Without this hook the wait is skipped and still counts as done, whereas a missing
            // online or adDuplicate hook fails the line.
            if (hooks_.wait) hooks_.wait(c.seconds);
            return Outcome::Done;
        case Kind::Until: return until(c);
        case Kind::Tap: return tap(c);
        case Kind::Button: return button(c);
        case Kind::Online:
        case Kind::Offline:
            if (!hooks_.online) return fail(c, c.text + ": this front end cannot switch the connection");
            hooks_.online(c.kind == Kind::Online);
            return Outcome::Done;
        case Kind::Background:
        case Kind::Foreground: {
            const bool background = c.kind == Kind::Background;
            world_.setInBackground(background);
            if (hooks_.appState) hooks_.appState(background);
            return Outcome::Done;
        }
        case Kind::Ad: {
            // Stands as the reason when there is no adViewer hook; a hook that refuses can
            // overwrite it.
            std::string error = "no ad networks in this run";
            if (hooks_.adViewer && hooks_.adViewer(c.adAction, error)) return Outcome::Done;
            return fail(c, c.text + ": " + error);
        }
        case Kind::AdDuplicate:
            if (!hooks_.adDuplicate) return fail(c, c.text + ": no ad networks in this run");
            hooks_.adDuplicate(c.adStage);
            return Outcome::Done;
        case Kind::Load: return hooks_.load(c.value) ? Outcome::Done : Outcome::ContentError;
        case Kind::Pref:
            if (c.prefIsInt) world_.prefs().setInt(c.key, c.prefInt);
            else world_.prefs().setString(c.key, c.value);
            return Outcome::Done;
        case Kind::Set: {
            std::string error;
            return refs_.set(c.ref, c.value, error) ? Outcome::Done : fail(c, error);
        }
        case Kind::Call: return call(c);
        case Kind::Print: {
            ScriptValue v;
            Outcome o = Outcome::Done;
            if (!read(c, v, o)) return o;
            trace_.print(c.ref.written, v);
            return Outcome::Done;
        }
        // Checks once, against the world as it is now, and runs no frame; until is the form that
        // waits.
        case Kind::Expect: {
            ScriptValue v;
            Outcome o = Outcome::Done;
            if (!read(c, v, o)) return o;
            if (v.compare(c.op, c.value)) return Outcome::Done;
            return fail(c, "expected " + c.ref.written + " " + compareOpText(c.op) + " " + c.value + "; it is " +
                               v.toText());
        }
    }
    // Reached only by a value outside the enum, as each kind returns inside the switch.
    return Outcome::Done;
}

}  // namespace headless
