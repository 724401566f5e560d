/*
 * Loads a file through a local string stream, so `out` keeps its old value whenever false is
 * returned.
 */
#include "engine/content/TextFile.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace eng {

bool TextFile::read(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return false;
    out = std::move(text).str();
    return true;
}

}  // namespace eng
