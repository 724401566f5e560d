// The desktop front end, or, in a build without SDL, the word that there is none.
#include "app/DesktopEntry.h"

#include <cstdio>

#ifdef SKYVOLT_HAVE_SDL
#include <iostream>

#include "engine/core/World.h"
#include "platform/headless/AdTally.h"
#include "platform/headless/ScriptParser.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/headless/Trace.h"
#include "platform/services/ads/SandboxAds.h"
#include "platform/sdl/DesktopApp.h"
#endif

namespace app {

#ifdef SKYVOLT_HAVE_SDL
namespace {
// The screenshot tool driven by a headless script: its prints, failures and ad events go to
// standard output as the driver's trace; the game's log stays on standard error.
int runToolScript(const headless::Script& script, sdl::ToolDrive& drive) {
    // Wires the script runner to the windowed app through hooks, runs the script and turns its
    // outcome into the exit status. The trace and the tally live on this stack frame, and both the
    // hooks and the ad observer refer to them.
    headless::Trace trace(std::cout);
    headless::AdTally tally;
    drive.ads.setObserver([&trace, &tally](const adsandbox::AdTraceEvent& e) {
        tally.record(e);
        trace.ad(adsandbox::name(e.network), adsandbox::name(e.format), adsandbox::name(e.stage), e.unit);
    });
    headless::ScriptRunner::Hooks hooks;
    hooks.frame = [&] {
        // Lines traced while the frame runs carry the number it will have once done: after 5
        // frames, they say 6.
        trace.setFrame(drive.world.time().frameCount() + 1);
        const bool ok = drive.frame();
        // Reads the count again, so a frame that did not advance it does not leave the trace one
        // ahead.
        trace.setFrame(drive.world.time().frameCount());
        return ok;
    };
    hooks.load = drive.load;
    hooks.online = drive.online;
    hooks.appState = [&drive](bool background) { drive.ads.appStateChanged(background); };
    hooks.adViewer = [&drive](adsandbox::SandboxCore::Action a, std::string& error) { return drive.ads.act(a, error); };
    hooks.adDuplicate = [&drive](adsandbox::Stage stage) { drive.ads.duplicateNext(stage); };
    hooks.adTally = &tally;
    hooks.adScreen = &drive.ads.screen();
    const auto outcome = headless::ScriptRunner(drive.world, trace, hooks).run(script);
    // The observer holds references to the local trace and tally, so it must be removed before
    // they go out of scope.
    drive.ads.setObserver({});
    switch (outcome) {
        case headless::ScriptRunner::Outcome::Done: return 0;
        case headless::ScriptRunner::Outcome::Failed: return 1;
        case headless::ScriptRunner::Outcome::ContentError: return 2;
    }
    // Reached only if the outcome is none of the values above; it keeps every path returning a
    // status.
    return 2;
}
}  // namespace

int runDesktop(const Options& options) {
    sdl::DesktopOptions d;
    d.contentDir = options.contentDir;
    d.scene = options.scene;
    d.prefsDir = options.prefsDir;
    d.windowWidth = options.windowWidth;
    d.windowHeight = options.windowHeight;
    d.windowGiven = options.windowGiven;
    d.offline = options.offline;
    d.adsFile = options.adsFile;
    d.configUrl = options.configUrl;
    d.pushBroker = options.pushBroker;
    d.screenshot = options.screenshot;
    // Without --frames the screenshot is taken after a single frame.
    d.screenshotFrames = options.frames.value_or(1);
    d.benchFrames = options.benchFrames;
    d.drawLists = options.drawLists;
    d.seed = options.seed;
    d.record = options.record;
    if (!options.script.empty()) {
        std::string error;
        // Parsed before the DesktopApp is made, so a bad script ends with status 2 before the app
        // starts.
        std::optional<headless::Script> script = headless::ScriptParser::parseFile(options.script, error);
        if (!script) {
            std::fprintf(stderr, "skyvolt: %s\n", error.c_str());
            return 2;
        }
        // The closure owns the script by move, because it is called after this block's own
        // variable is gone.
        d.script = [script = std::move(*script)](sdl::ToolDrive& drive) { return runToolScript(script, drive); };
    }
    return sdl::DesktopApp(std::move(d)).run();
}
#else
int runDesktop(const Options&) {
    std::fprintf(stderr, "skyvolt: built without the desktop front end (use --headless)\n");
    return 2;
}
#endif

}  // namespace app
