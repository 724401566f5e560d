#pragma once
// Reads a headless script. The whole script is checked before it runs: a line that is not a
// command, a bad number, an unknown component type, field or method is an error naming the file
// and the line ("intro.svs:4: frames: expected a whole number, got \"ten\"").
//
// A `#` at the start of a line or after a blank starts a comment; `\#` is a literal #. Values are
// the rest of the line, where `\n` stands for a line break and `\\` for a backslash.
#include <optional>
#include <string>

#include "platform/headless/Script.h"

namespace headless {

class ScriptParser {
public:
    static std::optional<Script> parse(const std::string& text, const std::string& file, std::string& error);
    static std::optional<Script> parseFile(const std::string& path, std::string& error);
};

}  // namespace headless
