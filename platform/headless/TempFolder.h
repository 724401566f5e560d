#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when this goes.
#include <filesystem>
#include <string>

namespace headless {

class TempFolder {
public:
    // Empty path() (and `error` set) when it cannot be made.
    TempFolder(const std::string& prefix, std::string& error);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace headless
