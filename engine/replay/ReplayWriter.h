#pragma once
// Writes a ReplayFile as the session goes (see ReplayFile.h for the form): the header when the
// session starts, each event as it comes, and the end, the results and the check when it is over.
// It writes to FILE.part and puts the finished file in place of FILE only at the end, so that a
// session that crashes leaves FILE as it was and FILE.part as a replay that says it was cut short.
#include <chrono>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/replay/ReplayFile.h"
#include "engine/replay/Sha256.h"

namespace eng {

class ReplayWriter {
public:
    using Results = std::vector<std::pair<std::string, std::string>>;

    // Starts FILE.part with the header of `header`; false, with `error`, when it cannot be written.
    bool open(const std::string& path, const ReplayFile& header, std::string& error);
    bool isOpen() const { return out_.is_open(); }
    // One event before frame `frame` runs. `args` may be empty.
    void event(long frame, std::string_view name, std::string_view args);
    // What has been written reaches the file at most a second later: call it every frame.
    void flushIfDue();
    // Closes the file after `frames` frames with these results, and puts it in place. False, with
    // `error`, when something could not be written (FILE is then left as it was).
    bool finish(long frames, const Results& results, std::string& error);

private:
    void line(std::string_view text);

    std::string path_;
    std::ofstream out_;
    Sha256 sum_;
    std::chrono::steady_clock::time_point flushed_;
};

}  // namespace eng
