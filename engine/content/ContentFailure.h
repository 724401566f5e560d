#pragma once
// How the loader stops at the first content error: the error unwinds to the library's entry point,
// which logs its one line and returns failure. It never leaves the content library.
#include <stdexcept>
#include <string>

#include "engine/content/ContentError.h"

namespace eng {

class ContentFailure : public std::runtime_error {
public:
    // Whatever the line quotes from the file, it stays one line.
    explicit ContentFailure(const std::string& line) : std::runtime_error(ContentError::oneLine(line)) {}
};

}  // namespace eng
