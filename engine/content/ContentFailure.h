#pragma once
// How the loader stops at the first content error: the error unwinds to the library's entry point,
// which logs its one line and returns failure. It never leaves the content library.
#include <stdexcept>
#include <string>

namespace eng {

class ContentFailure : public std::runtime_error {
public:
    explicit ContentFailure(const std::string& line) : std::runtime_error(line) {}
};

}  // namespace eng
