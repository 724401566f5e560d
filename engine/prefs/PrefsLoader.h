#pragma once
// Reads the prefs file at launch and decides what to do with a bad one, logging one line for each
// thing it had to do:
// - a good file: its values;
// - a file with bad entries: every good entry is kept, each bad one is left out with a warning
//   naming it, and the file as it was is copied aside (SetAside);
// - a file that cannot be used at all (not JSON, not an object, another format, empty, unreadable,
//   a folder, a link to nothing usable): set aside, and the values come from the last good copy
//   ("<file>.bak", see AtomicFile) when that one can be read, or the store starts empty.
// A bad file stays in place (when it could be copied) until a good one replaces it, so a kill
// before the next save finds it again rather than nothing.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/prefs/PrefsDocument.h"

namespace eng {

class FileOps;

class PrefsLoader {
public:
    struct Loaded {
        PrefsInts ints;
        PrefsStrings strings;
        bool rewrite = false;                    // what is there is not a good file: replace it soon
        bool fileIsGood = false;                 // what is there may become the backup
        std::optional<std::string> pendingAside; // a bad file that could not be set aside, and why
    };

    static Loaded load(const std::filesystem::path& file, FileOps& ops);
};

}  // namespace eng
