/*
 * Lists the regular files under a folder, sorts their relative paths and feeds them one after
 * another to a single SHA-256, so the digest does not depend on where the folder lies. A folder
 * that cannot be walked or a file that cannot be read ends the work with `error` set.
 */
#include "engine/replay/ContentHash.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/replay/Sha256.h"

namespace eng {

namespace fs = std::filesystem;

std::optional<std::string> ContentHash::of(const fs::path& folder, std::string& error) {
    std::error_code ec;
    std::vector<std::string> files;
    fs::recursive_directory_iterator it(folder, fs::directory_options::none, ec), end;
    for (; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path().lexically_relative(folder).generic_string());
    if (ec) {
        error = "cannot read the content folder " + folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    // Directory iteration has no set order; unsorted, the same content could hash differently
    // elsewhere.
    std::sort(files.begin(), files.end());
    Sha256 hash;
    std::vector<char> buffer(1 << 16);
    for (const std::string& name : files) {
        std::ifstream in(folder / name, std::ios::binary);
        if (!in) {
            error = "cannot read " + (folder / name).string();
            return std::nullopt;
        }
        const auto size = fs::file_size(folder / name, ec);
        hash.add(name);
        // The explicit length keeps the NUL in the view. Without separators, file "a1" of size 2
        // and file "a" of size 12 would both begin "a12".
        hash.add(std::string_view("\0", 1));
        hash.add(std::to_string(ec ? 0 : size));
        hash.add(std::string_view("\0", 1));
        // The last block is usually short: read() then fails, yet gcount() still tells how many
        // bytes must be hashed.
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
            hash.add(std::string_view(buffer.data(), static_cast<size_t>(in.gcount())));
        if (in.bad()) {
            error = "cannot read " + (folder / name).string();
            return std::nullopt;
        }
    }
    return hash.hex();
}

}  // namespace eng
