/*
 * Turns a recorded session into checked actions, drives a live world through them and judges
 * whether it ends as the recording did. Prepare sorts the events into two lists, both in file
 * order: configuration answers, which are only handed out through configAnswers, and actions,
 * which run carries out through apply. run stops at the first action that cannot be applied or the
 * first frame that reports failure, and compares results only once the recorded frames have run.
 */
#include "platform/headless/ReplayPlayer.h"

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectPath.h"
#include "engine/ui/Button.h"
#include "game/watch/RunLog.h"
#include "platform/headless/Trace.h"

namespace headless {

using Kind = eng::SessionEvent::Kind;

// Gives up at the first event that does not parse, so a returned player holds only events that
// parsed.
std::optional<ReplayPlayer> ReplayPlayer::Prepare(eng::ReplayFile file, const std::string& name, std::string& error) {
    ReplayPlayer p;
    p.name_ = name;
    for (const eng::ReplayFile::Event& e : file.events) {
        std::string why;
        auto fail = [&](const std::string& w) {
            error = name + ":" + std::to_string(e.line) + ": " + w;
            return std::nullopt;
        };
        if (e.name == "config") {
            std::optional<services::ConfigReplayEvent> c = services::ConfigReplayEvent::parse(e.args, why);
            if (!c) return fail(why);
            p.config_.push_back({e.frame, std::move(*c)});
        } else if (e.name == "ad") {
            std::optional<adsandbox::SandboxCore::Action> act = adsandbox::SandboxCore::actionNamed(e.args);
            if (!act) return fail("ad: expected complete, skip, close or click, got \"" + e.args + "\"");
            // An Action has exactly one of session and ad set; apply tests ad first and then reads
            // session without a check, so keep it that way.
            p.actions_.push_back({e.frame, e.line, std::nullopt, act});
        } else {
            std::optional<eng::SessionEvent> s = eng::SessionEvent::parse(e.name, e.args, why);
            if (!s) return fail(why);
            p.actions_.push_back({e.frame, e.line, std::move(*s), std::nullopt});
        }
    }
    // The move has to wait until here, because the loop above walks file.events.
    p.file_ = std::move(file);
    return p;
}

bool ReplayPlayer::apply(eng::World& world, Trace& trace, const Hooks& hooks, const Action& a) {
    if (a.ad) {
        // This text stands when there is no adViewer hook; a hook that refuses can put its own
        // reason in its place.
        std::string error = "no ad networks in this run";
        if (hooks.driver.adViewer && hooks.driver.adViewer(*a.ad, error)) return true;
        trace.fail(a.line, std::string("ad ") + adsandbox::SandboxCore::actionName(*a.ad) + ": " + error +
                               " (the replay has gone another way than the session)");
        return false;
    }
    const eng::SessionEvent& s = *a.session;
    switch (s.kind) {
        case Kind::Press: world.input().queueEvent(eng::Input::Kind::Press, s.pos, true); return true;
        case Kind::PressGame: world.input().queueEvent(eng::Input::Kind::Press, s.pos, false); return true;
        case Kind::Move: world.input().queueEvent(eng::Input::Kind::Move, s.pos, true); return true;
        case Kind::Release: world.input().queueEvent(eng::Input::Kind::Release, s.pos, true); return true;
        case Kind::Click: {
            // The path is resolved when the click is due, not in Prepare, because the object need
            // only exist by then. A missing object, one without a Button and a Button that cannot
            // be clicked now all fail alike.
            eng::GameObject* obj = eng::ObjectPath::find(world, s.path);
            eng::Button* b = obj ? obj->getComponent<eng::Button>() : nullptr;
            if (!b || !b->canClick()) {
                trace.fail(a.line, "click " + s.path + ": no button there that can be clicked (the replay has gone "
                                                       "another way than the session)");
                return false;
            }
            // As the desktop does for a key that stands for a button: it becomes the selection, and clicks.
            world.input().setSelected(obj);
            b->click();
            return true;
        }
        case Kind::Online:
        case Kind::Offline: hooks.driver.online(s.kind == Kind::Online); return true;
        case Kind::Background:
        case Kind::Foreground: {
            const bool background = s.kind == Kind::Background;
            world.setInBackground(background);
            if (hooks.driver.appState) hooks.driver.appState(background);
            return true;
        }
    }
    return true;
}

// Each pass applies the due actions, lets configDue release its answers and then runs the frame,
// so both are in place before that frame. Counting goes on from the frames the world has already
// run: with frameCount at 2, the first pass is frame 3. The frame and online hooks are called
// without a test and must be set.
ReplayPlayer::Outcome ReplayPlayer::run(eng::World& world, Trace& trace, const Hooks& hooks, const RunLog& runs) {
    size_t next = 0;
    for (long frame = world.time().frameCount() + 1; frame <= file_.frames; ++frame) {
        // `next` lives outside the frame loop, so an action is applied once. The <= also catches
        // up on earlier frames: if the first pass is frame 3, leading actions recorded for frames
        // 1 to 3 all go in before it.
        for (; next < actions_.size() && actions_[next].frame <= frame; ++next)
            if (!apply(world, trace, hooks, actions_[next])) return Outcome::Failed;
        if (hooks.configDue) hooks.configDue(frame);
        if (!hooks.driver.frame()) return Outcome::ContentError;
    }
    const RunLog::Results played = runs.ResultsOf(world);
    for (const auto& [name, value] : played) trace.result(name, value);
    const auto& recorded = file_.results;
    // Running to the longer list's length makes a missing or extra result a difference: with 2
    // played and 3 recorded, i = 2 sets the third recorded result against "nothing". Results are
    // matched by position, so their order counts too.
    for (size_t i = 0; i < std::max(played.size(), recorded.size()); ++i) {
        const bool same = i < played.size() && i < recorded.size() && played[i].first == recorded[i].name &&
                          played[i].second == recorded[i].value;
        if (same) continue;
        const std::string wasText =
            i < recorded.size() ? "\"" + recorded[i].name + " " + recorded[i].value + "\"" : std::string("nothing");
        const std::string isText =
            i < played.size() ? "\"" + played[i].first + " " + played[i].second + "\"" : std::string("nothing");
        trace.fail(i < recorded.size() ? recorded[i].line : 0,
                   "the replay ended another way than the session: the recording has " + wasText + ", the replay " +
                       isText);
        return Outcome::Different;
    }
    return Outcome::Same;
}

}  // namespace headless
