// A fuzzed prefs file, read at launch as the game reads it. Whatever the store keeps of it must
// write out and read back as the same values, with no warning: the store never saves a file it
// would itself set aside, and never loses a value on the way.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log/LogCapture.h"
#include "engine/prefs/PrefsStore.h"
#include "platform/headless/TempFolder.h"
#include "tests/fuzz/support/FuzzCheck.h"

namespace fs = std::filesystem;

namespace {

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string error;
    static headless::TempFolder folder("skyvolt-fuzz-prefs", error);
    FUZZ_CHECK(!folder.path().empty(), "a temporary folder for the prefs file");
    for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove_all(entry.path());
    const fs::path file = folder.path() / "prefs.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::string saved;
    {
        eng::LogCapture quiet;
        eng::PrefsStore store(file);
        store.load();
        store.setInt("FuzzMarker", store.getInt("FuzzMarker") == 7 ? 8 : 7);   // a change, so that it saves
        FUZZ_CHECK(store.flush(), "a store in a writable folder saves");
        saved = bytesOf(file);
    }
    eng::LogCapture log;
    eng::PrefsStore again(file);
    again.load();
    FUZZ_CHECK(log.lines().empty(), "the store's own file reads back without a word");
    // A change and its undoing write the very same file: nothing read back was lost or altered.
    const int marker = again.getInt("FuzzMarker");
    again.setInt("FuzzMarker", marker ^ 1);
    again.setInt("FuzzMarker", marker);
    again.setString("FuzzMarker", "x");
    again.setInt("FuzzMarker", marker);
    FUZZ_CHECK(again.flush(), "the store saves again");
    FUZZ_CHECK(bytesOf(file) == saved, "the values read back are the values written");
    return 0;
}
