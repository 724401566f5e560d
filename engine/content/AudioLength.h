#pragma once
// The playing time of an audio file, from its decoded stream: Ogg Vorbis through libvorbisfile,
// WAV from its header (format and data chunks). Nothing is kept open.
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

class AudioLength {
public:
    // Seconds; nullopt (with `why` set) for a missing, unreadable or malformed file.
    static std::optional<float> read(const std::filesystem::path& path, std::string& why);
    static std::optional<float> readOgg(const std::filesystem::path& path, std::string& why);
    static std::optional<float> readWav(const std::filesystem::path& path, std::string& why);
};

}  // namespace eng
