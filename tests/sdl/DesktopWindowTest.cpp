// The desktop window's own behaviour: its place kept between launches (a file beside the settings,
// fitted to the displays of the day), full screen on F11 and Alt+Enter, and the data folder that
// holds both, with the one line a folder that cannot be written gets.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/sdl/DataFolder.h"
#include "platform/sdl/WindowKeeper.h"
#include "platform/sdl/WindowPlacement.h"

namespace {

namespace fs = std::filesystem;
using sdl::WindowPlacement;

// Checks that a window's place survives being saved, read back and fitted to displays, that keys
// switch full screen, and that a data folder is made or refused with a reason. Scratch gives each
// test a temporary folder of its own, and two aliases of it name the suites for window places and
// for data folders. The tests of files work on real ones under that folder, while the Window
// fixture hands made-up key events straight to a keeper attached to a live SDL window. SetUp has
// to run first in both fixtures, since the helpers rely on the folder or the starting place it
// fills in.
class Scratch : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, and the test's name does
        // the same for tests within one process.
        dir = fs::temp_directory_path() /
              ("desktop_window_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // path is returned. An existing file is replaced, which lets a loop reuse one name. Folders
    // inside the name must already exist, because a stream makes none.
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    fs::path dir;
};

using WindowPlace = Scratch;

TEST_F(WindowPlace, IsWrittenAndReadBack) {
    WindowPlacement p;
    p.width = 700;
    p.height = 1100;
    p.positioned = true;
    // Negative on purpose: a display left of the main one has negative coordinates, so the sign
    // has to survive the file.
    p.x = -40;
    p.y = 25;
    p.fullScreen = true;
    std::string error, warning;
    ASSERT_TRUE(p.write(dir / "window.json", error)) << error;
    // A successful write must leave no file of this temporary name beside the real one.
    EXPECT_FALSE(fs::exists(dir / "window.json.tmp"));
    auto back = WindowPlacement::read(dir / "window.json", warning);
    // Fatal, because the lines below dereference the optional.
    ASSERT_TRUE(back) << warning;
    EXPECT_EQ(back->width, 700);
    EXPECT_EQ(back->height, 1100);
    EXPECT_TRUE(back->positioned);
    EXPECT_EQ(back->x, -40);
    EXPECT_EQ(back->y, 25);
    EXPECT_TRUE(back->fullScreen);
    // Never set above, so this checks that the default comes back beside the fields that were
    // changed.
    EXPECT_FALSE(back->maximized);

    // A missing file gives an empty result, as a bad one does, but leaves the warning empty: only
    // a file that exists and cannot be used is worth a message.
    EXPECT_FALSE(WindowPlacement::read(dir / "none.json", warning)) << "a first launch has none";
    EXPECT_TRUE(warning.empty());
}

TEST_F(WindowPlace, ABadFileIsOneWarningAndTheFirstPlace) {
    struct Case {
        const char* text;
        const char* says;
    };
    // The rows go from unreadable text to single bad fields. A missing format and a format of 2
    // share one message, and so do a width of 40, a fractional width and a height of 99999, so the
    // size message names width even when height is at fault. A lone x is refused, as is a y that
    // is not a number, and 1 does not pass for true.
    const Case cases[] = {
        {"{\"format\": 1, \"width\": 5", "is not a JSON object"},
        {"[1, 2]", "is not a JSON object"},
        {"{\"width\": 540, \"height\": 960}", "has no \"format\": 1"},
        {"{\"format\": 2, \"width\": 540, \"height\": 960}", "has no \"format\": 1"},
        {"{\"format\": 1, \"width\": 40, \"height\": 960}", "needs \"width\" from 90"},
        {"{\"format\": 1, \"width\": 540.5, \"height\": 960}", "needs \"width\" from 90"},
        {"{\"format\": 1, \"width\": 540, \"height\": 99999}", "needs \"width\" from 90"},
        {"{\"format\": 1, \"width\": 540, \"height\": 960, \"x\": 3}", "needs \"x\" and \"y\" together"},
        {"{\"format\": 1, \"width\": 540, \"height\": 960, \"x\": 3, \"y\": \"top\"}", "needs \"x\" and \"y\" together"},
        {"{\"format\": 1, \"width\": 540, \"height\": 960, \"fullScreen\": 1}", "are true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh for each case, so words left by an earlier one cannot satisfy the searches below.
        std::string warning;
        fs::path file = write("window.json", c.text);
        EXPECT_FALSE(WindowPlacement::read(file, warning));
        EXPECT_NE(warning.find(file.string()), std::string::npos) << warning;
        EXPECT_NE(warning.find(c.says), std::string::npos) << warning;
        EXPECT_EQ(warning.find('\n'), std::string::npos);
    }
}

TEST(WindowPlaceFit, KeepsTheWindowOnTheDisplaysThereAreNow) {
    // Side by side, covering columns 0 to 1919 and 1920 to 3199; the second is 56 rows shorter.
    const std::vector<SDL_Rect> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        WindowPlacement kept;
        std::vector<SDL_Rect> displays;
        bool positioned;
        int x, y, w, h;
    };
    auto at = [](int x, int y, int w, int h) {
        WindowPlacement p;
        p.positioned = true;
        p.x = x, p.y = y, p.width = w, p.height = h;
        return p;
    };
    // A window moves only as far as it must: at x 1700 and 540 wide it would end at 2240, so x
    // becomes 1920 - 540 = 1380. It goes to the first display, where its top left corner is,
    // though 320 of its columns lay on the second. The 1500 high window is cut to 1024 and, with
    // no room left to spare, its y goes from 200 to 0. At y -500 its lower 460 rows would still
    // show, yet the position is dropped and the size kept.
    const Case cases[] = {
        {"on the first display: as it was", at(100, 50, 540, 960), two, true, 100, 50, 540, 960},
        {"on the second display: as it was", at(2000, 10, 540, 960), two, true, 2000, 10, 540, 960},
        {"its display unplugged: centred", at(3400, 10, 540, 960), two, false, 0, 0, 540, 960},
        {"its top edge above every display: centred", at(100, -500, 540, 960), two, false, 0, 0, 540, 960},
        {"taller than its display: shrunk and moved in", at(2000, 200, 540, 1500), two, true, 2000, 0, 540, 1024},
        {"half off the right edge: moved in", at(1700, 100, 540, 960), two, true, 1380, 100, 540, 960},
        {"no displays known: untouched", at(5, 5, 540, 960), {}, true, 5, 5, 540, 960},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowPlacement p = c.kept.fittedTo(c.displays);
        EXPECT_EQ(p.positioned, c.positioned);
        // A place that is not positioned has no meaningful x and y; the zeros in those rows only
        // fill the table.
        if (c.positioned) {
            EXPECT_EQ(p.x, c.x);
            EXPECT_EQ(p.y, c.y);
        }
        EXPECT_EQ(p.width, c.w);
        EXPECT_EQ(p.height, c.h);
    }
}

// A real SDL window on SDL's dummy video driver.
class Window : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // Filled in before the window is created, because the position and flags passed to SDL are
        // worked out from it.
        start.positioned = true;
        start.x = 30;
        start.y = 40;
        start.width = 360;
        start.height = 640;
        window = SDL_CreateWindow("test", WindowKeeperX(), WindowKeeperY(), start.width, start.height,
                                  sdl::WindowKeeper::createFlags(start));
        ASSERT_NE(window, nullptr) << SDL_GetError();
        keeper.attach(window, start);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when an assertion in SetUp failed, so there may be no
        // window. It has to go before the video subsystem that owns it is shut down.
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    int WindowKeeperX() const { return sdl::WindowKeeper::createX(start); }
    int WindowKeeperY() const { return sdl::WindowKeeper::createY(start); }
    // The event is built by hand and never enters SDL's queue. Fields not set here are zero, and a
    // nonzero repeat marks the key as held down.
    static SDL_KeyboardEvent key(SDL_Keycode k, Uint16 mod = 0, Uint8 repeat = 0) {
        SDL_KeyboardEvent e{};
        e.type = SDL_KEYDOWN;
        e.keysym.sym = k;
        e.keysym.mod = mod;
        e.repeat = repeat;
        return e;
    }
    WindowPlacement start;
    SDL_Window* window = nullptr;
    sdl::WindowKeeper keeper;
};

TEST_F(Window, F11AndAltEnterToggleFullScreenAndThePlainPlaceIsKept) {
    EXPECT_FALSE(keeper.handleKey(key(SDLK_RETURN))) << "Enter alone is the game's";
    EXPECT_FALSE(keeper.handleKey(key(SDLK_SPACE)));
    EXPECT_FALSE(keeper.fullScreen());

    // Both differ from the starting 360 x 640 at 30, 40, so the checks below can only pass if the
    // keeper noticed the change rather than remembering what it was attached with.
    SDL_SetWindowSize(window, 400, 700);
    SDL_SetWindowPosition(window, 60, 70);
    EXPECT_TRUE(keeper.handleKey(key(SDLK_F11)));
    EXPECT_TRUE(keeper.fullScreen());
    // True means the key was used up, not that anything changed: a repeat is swallowed so that it
    // does not reach the game.
    EXPECT_TRUE(keeper.handleKey(key(SDLK_F11, 0, 1))) << "a held key is still ours";
    EXPECT_TRUE(keeper.fullScreen()) << "but it does not toggle again";
    WindowPlacement p = keeper.placement();
    EXPECT_TRUE(p.fullScreen);
    EXPECT_EQ(p.width, 400) << "the size kept is the plain window's, not the screen's";
    EXPECT_EQ(p.height, 700);
    EXPECT_EQ(p.x, 60);
    EXPECT_EQ(p.y, 70);

    // From here each press flips the state: left Alt with Enter leaves full screen, then right Alt
    // with the keypad's Enter goes back in.
    EXPECT_TRUE(keeper.handleKey(key(SDLK_RETURN, KMOD_LALT)));
    EXPECT_FALSE(keeper.fullScreen());
    EXPECT_TRUE(keeper.handleKey(key(SDLK_KP_ENTER, KMOD_RALT)));
    EXPECT_TRUE(keeper.fullScreen());
}

TEST(WindowStart, TheCommandLineSizeWinsOverTheKeptPlace) {
    WindowPlacement kept;
    kept.positioned = true;
    kept.x = 10, kept.y = 20, kept.width = 600, kept.height = 900;
    kept.fullScreen = true;
    // With the flag true, 800 x 600 replaces the whole kept place, so its position and full screen
    // go too, not just its size.
    WindowPlacement given = sdl::WindowKeeper::startingPlace(kept, true, 800, 600);
    EXPECT_FALSE(given.positioned);
    EXPECT_FALSE(given.fullScreen);
    EXPECT_EQ(given.width, 800);
    // With nothing kept, the size passed in is used even though the flag is false.
    WindowPlacement first = sdl::WindowKeeper::startingPlace(std::nullopt, false, 540, 960);
    EXPECT_FALSE(first.positioned);
    EXPECT_EQ(first.height, 960);
    EXPECT_TRUE(sdl::WindowKeeper::createFlags(kept) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_TRUE(sdl::WindowKeeper::createFlags(first) & SDL_WINDOW_RESIZABLE);
    EXPECT_TRUE(sdl::WindowKeeper::createFlags(first) & SDL_WINDOW_ALLOW_HIGHDPI);
}

using DataFolder = Scratch;

TEST_F(DataFolder, AWritableFolderIsMadeAndLeftClean) {
    // Neither level exists yet, so both have to be made.
    sdl::DataFolder d = sdl::DataFolder::at(dir / "a" / "b");
    EXPECT_TRUE(d.writable()) << d.problem();
    EXPECT_TRUE(d.problem().empty());
    EXPECT_EQ(d.file("prefs.json"), dir / "a" / "b" / "prefs.json");
    EXPECT_TRUE(fs::is_empty(dir / "a" / "b")) << "the write check leaves nothing behind";
}

TEST_F(DataFolder, OneThatCannotBeWrittenSaysSoInOneLine) {
    // An ordinary file in the way stops a folder being made both under it and at its own path,
    // which are the two cases below.
    write("a-file", "not a folder");
    struct Case {
        fs::path folder;
        const char* says;
    };
    // Root may write anywhere, so the folders are made impossible rather than forbidden.
    const Case cases[] = {
        {dir / "a-file" / "settings", "cannot make the folder"},
        {dir / "a-file", "cannot make the folder"},
    };
    for (const Case& c : cases) {
        sdl::DataFolder d = sdl::DataFolder::at(c.folder);
        EXPECT_FALSE(d.writable());
        EXPECT_NE(d.problem().find(c.says), std::string::npos) << d.problem();
        EXPECT_NE(d.problem().find(c.folder.string()), std::string::npos) << d.problem();
        EXPECT_NE(d.problem().find("nothing will be saved"), std::string::npos) << d.problem();
        EXPECT_EQ(d.problem().find('\n'), std::string::npos);
    }
}

TEST_F(DataFolder, TheUsersDataFolderIsSkyvoltUnderXdgDataHomeAndTakesUpEarlierSettings) {
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned; after this, that pointer
    // is only tested for null.
    const std::string saved = before ? before : "";
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    fs::create_directories(dir / "data" / "Skyvolt" / "Skyvolt");
    write("data/Skyvolt/Skyvolt/prefs.json", "{\"format\": 1, \"ints\": {\"HighScore\": 12}, \"strings\": {}}");

    sdl::DataFolder d = sdl::DataFolder::open("");
    EXPECT_TRUE(d.writable()) << d.problem();
    // Compares the folders themselves rather than the spelling of their paths, and needs them to
    // exist.
    EXPECT_TRUE(fs::equivalent(d.path(), dir / "data" / "skyvolt"));
    ASSERT_TRUE(fs::exists(d.file("prefs.json"))) << "an earlier build's settings are copied over";
    EXPECT_TRUE(fs::exists(dir / "data" / "Skyvolt" / "Skyvolt" / "prefs.json")) << "and left where they were";
    // --prefs names the folder itself.
    EXPECT_EQ(sdl::DataFolder::open((dir / "mine").string()).path(), dir / "mine");

    // With a file where the data home should be, no folder can be made beneath it.
    write("data-file", "");
    ::setenv("XDG_DATA_HOME", (dir / "data-file").c_str(), 1);
    EXPECT_FALSE(sdl::DataFolder::open("").writable());

    // The environment belongs to the whole process, so later tests would otherwise inherit this
    // folder. A variable that was unset is removed again, not set to nothing.
    if (before) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
