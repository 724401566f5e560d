#pragma once
// A recorded session, as a text file a person can read and edit: how the session started, what
// came in from outside at which frame, and how it ended.
//
//   skyvolt-replay 1
//   version 1.0.0                 the build that recorded it
//   content 3f0c...               ContentHash of its content folder
//   seed 1234567                  the game's random numbers
//   scene 3.GamePlay              the first scene
//   online yes                    the internet at the start
//   prefs {"format": 1, ...}      the stored settings at the start (the prefs file's own form)
//   ads default                   the sandbox ad networks' behaviour file, as one line of JSON
//   events
//   120 press 12.5 -300           FRAME EVENT: what comes in before that frame runs, in order
//   ...
//   end 5234                      the frames run in all
//   result best 412               how the session ended
//   check 9b1d...                 SHA-256 of the lines above
//
// Blank lines and lines starting with # are comments, left out of the check. The check finds a file
// changed since it was recorded; one edited on purpose plays once its check line reads
// `check edited`. The events and results are words this file does not interpret; the front ends
// that record and play them do (their own checks name the line).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class ReplayFile {
public:
    static constexpr int kFormat = 1;

    struct Line {
        int line = 0;         // in the file, from 1
        std::string text;     // what follows the keyword (the frame and the event, for an event)
    };
    struct Event {
        int line = 0;
        long frame = 0;       // from 1, never decreasing
        std::string name;     // the first word after the frame
        std::string args;     // the rest of the line
    };
    struct Result {
        int line = 0;
        std::string name;
        std::string value;
    };

    std::string version;
    std::string content;
    uint32_t seed = 0;
    std::string scene;
    bool online = true;
    Line prefs;   // the prefs file's text
    Line ads;     // the behaviour file's text; empty: the networks' defaults
    std::vector<Event> events;
    long frames = 0;
    std::vector<Result> results;
    bool edited = false;   // its check line says `edited`

    // The whole file checked, or nothing with one line saying what is wrong and where
    // ("run.replay:7: seed: expected a whole number from 0 to 4294967295, got \"x\"").
    static std::optional<ReplayFile> read(const std::string& path, std::string& error);
    static std::optional<ReplayFile> parse(const std::string& text, const std::string& file, std::string& error);

    // Whether the file was recorded by this build (`version`) with this content (`contentHash`).
    bool sameOrigin(const std::string& file, const std::string& thisVersion, const std::string& contentHash,
                    std::string& error) const;

    // The lines of a file, as the writer puts them down (keyword, space, text), and the check.
    static std::string headerText(const ReplayFile& f);
};

}  // namespace eng
