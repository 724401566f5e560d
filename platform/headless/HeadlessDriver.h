#pragma once
// The headless driver: plays a scene with no window at 60 frames a second of exactly 1/60 s each,
// with a seeded random generator, a scripted device, input and sound, and prints what happens as
// JSON lines (see Trace.h and README.md). A run:
//   1. reads and checks the whole script (a bad line is a usage error: nothing runs)
//   2. picks the prefs folder DIR (a fresh temporary one unless one is given)
//   3. seeds the game's random numbers and puts the world together as every front end does
//      (eng::WorldAssembly): the trace's device, haptics and sound, the prefs store DIR/prefs.json,
//      the content and the first scene
//   4. runs the script, or the given number of frames, between frames; or plays a recorded
//      session again (--replay, ReplayPlayer); or lets a bot play one run (--bot, BalanceBot)
//   5. writes the prefs store and removes the temporary folder
// A replay brings its own seed, first scene, internet, stored settings, ad behaviour and remote
// configuration answers, and names no file: the driver reads only the replay and the content.
// The remote configuration and push messaging are the real clients (platform/services). Work they
// do on local files is settled before each frame, so a run that fetches only file:// addresses and
// has no broker gives the same trace every time; the `wait` command lets network work finish.
// Their clock is scripted: a fixed start plus the frames run and the seconds waited.
// Exit status: 0 when the script ran to its end, 1 when a check or a command failed (a "fail"
// event says which line and why), 2 for a usage or content error, or prefs that cannot be written
// (one line on the error stream).
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

namespace headless {

struct HeadlessOptions {
    std::string contentDir = "content";
    std::string scene;        // empty: the first scene of the build list
    uint32_t seed = 1;
    std::string scriptFile;   // empty: run `frames` frames
    long frames = 0;
    std::string prefsDir;     // empty: a fresh temporary folder, removed at exit
    bool online = true;
    std::string adsFile;      // the sandbox networks' behaviour; empty: CONTENT/ads-sandbox.json
    std::string configUrl;    // empty: the file:// address of the content's remote-config.json
    std::optional<std::string> pushBroker;   // none: settings.json's "pushBroker"
    bool realtime = false;    // pace frames at 60 a second of wall time
    std::string replayFile;   // a recorded session to play again; it brings the settings above
    std::string bot;          // a bot's skill (BotSkill): it plays one run, of at most `frames` frames
};

class HeadlessDriver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit HeadlessDriver(HeadlessOptions options, std::ostream& out = std::cout, std::ostream& err = std::cerr)
        : options_(std::move(options)), out_(out), err_(err) {}

    int run();

private:
    int usageError(const std::string& line);
    static constexpr long kBotFrames = 36000;   // a bot's run is stopped after ten minutes of play

    HeadlessOptions options_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace headless
