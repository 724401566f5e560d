#pragma once
// Where a path that may be a symbolic link really leads. The prefs store writes through a link
// rather than over it: the file that is read and replaced is the link's final target, and its
// temporary, backup and set-aside files sit beside that target, in the same folder, so that the
// final rename stays within one file system.
#include <filesystem>
#include <string>

namespace eng {

class LinkTarget {
public:
    enum class Kind {
        Missing,   // nothing there (or a link to nothing): a first launch
        File,      // a regular file, or a link that ends at one
        Other,     // a folder, device, pipe...: not a file the store can use
        BadLink,   // a link that ends at something that is not a regular file, or a loop of links
        Unknown,   // it cannot be examined (`problem` says why)
    };

    static LinkTarget of(const std::filesystem::path& path);

    std::filesystem::path path;  // the final target (the path itself when it is no link)
    Kind kind = Kind::Missing;
    bool throughLink = false;
    std::string problem;
};

}  // namespace eng
