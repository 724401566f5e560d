// skyvolt: reads the command line, registers the component types and hands over to the desktop
// front end or the headless driver.
#include <csignal>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/ContentFolder.h"
#include "app/DesktopEntry.h"
#include "engine/core/EngineTypes.h"
#include "game/GameTypes.h"
#include "platform/headless/HeadlessDriver.h"

int main(int argc, char** argv) {
    std::signal(SIGXFSZ, SIG_IGN);  // a file size limit fails the write (EFBIG) instead of killing the game
    app::ParseResult parsed = app::parseCommandLine(argc, argv);
    if (!parsed.ok) {
        std::fprintf(stderr, "skyvolt: %s (%s)\n", parsed.error.c_str(), app::usageLine().c_str());
        return 2;
    }
    app::Options options = parsed.options;
    if (options.help || options.version) {
        std::fputs((options.help ? app::helpText() : app::versionText()).c_str(), stdout);
        return 0;
    }
    if (options.contentDir.empty()) options.contentDir = app::defaultContentDir(app::runningProgram(argv[0]));

    eng::registerEngineTypes();
    game::registerGameTypes();

    if (!options.headless) return app::runDesktop(options);

    headless::HeadlessOptions h;
    h.contentDir = options.contentDir;
    h.scene = options.scene;
    if (options.seed) h.seed = *options.seed;
    h.scriptFile = options.script;
    h.frames = options.frames.value_or(0);
    h.prefsDir = options.prefsDir;
    h.online = !options.offline;
    h.adsFile = options.adsFile;
    h.configUrl = options.configUrl;
    h.pushBroker = options.pushBroker;
    h.realtime = options.realtime;
    h.replayFile = options.replay;
    h.bot = options.bot;
    return headless::HeadlessDriver(h).run();
}
