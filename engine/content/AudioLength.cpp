/*
 * Works out how long a sound lasts, choosing a reader by file extension. The Ogg route asks
 * libvorbisfile for the stream's total time; the WAV route walks the RIFF chunks itself and
 * divides the frame count by the sample rate, decoding no samples. Both check that the path is a
 * regular file before opening it. A failure gives an empty result and a short reason in `why`,
 * without the file's name, which the caller has to add.
 */
#include "engine/content/AudioLength.h"

#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace eng {

namespace {

// Building the value byte by byte keeps it independent of the host's byte order and alignment:
// bytes 44 AC 00 00 give 44100. Each byte is widened first so that the shift by 24 stays out of
// signed int.
uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

}  // namespace

std::optional<float> AudioLength::read(const std::filesystem::path& path, std::string& why) {
    // The match is case-sensitive, so "jump.OGG" is refused.
    std::string ext = path.extension().string();
    if (ext == ".ogg") return readOgg(path, why);
    if (ext == ".wav") return readWav(path, why);
    why = "not an .ogg or .wav file";
    return std::nullopt;
}

std::optional<float> AudioLength::readOgg(const std::filesystem::path& path, std::string& why) {
    std::error_code ec;
    // With an error_code, status() reports trouble through the type it returns instead of
    // throwing; a failure other than "not found" ends up as "not a regular file".
    auto status = std::filesystem::status(path, ec);
    if (status.type() != std::filesystem::file_type::regular) {
        why = status.type() == std::filesystem::file_type::not_found ? "missing file" : "not a regular file";
        return std::nullopt;
    }
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) {
        why = "not an Ogg Vorbis stream";
        return std::nullopt;
    }
    // -1 asks for the whole file, chained streams included. An error comes back as a negative
    // number, which the check below catches. The stream is cleared before any check, so no return
    // leaves the file open.
    double seconds = ov_time_total(&vf, -1);
    ov_clear(&vf);
    if (seconds < 0 || !std::isfinite(seconds)) {
        why = "the Ogg Vorbis stream has no length";
        return std::nullopt;
    }
    if (seconds == 0) {
        why = "the Ogg Vorbis stream holds no samples";
        return std::nullopt;
    }
    return static_cast<float>(seconds);
}

std::optional<float> AudioLength::readWav(const std::filesystem::path& path, std::string& why) {
    // Opening a pipe waits for a writer, and a device has no end: only regular files are read.
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (status.type() != std::filesystem::file_type::regular) {
        why = status.type() == std::filesystem::file_type::not_found ? "missing file" : "not a regular file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "missing file";
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    const uint64_t fileSize = static_cast<uint64_t>(in.tellg());
    in.seekg(0);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        why = "not a WAV file (no RIFF/WAVE header)";
        return std::nullopt;
    }
    uint16_t format = 0, channels = 0, blockAlign = 0;
    uint32_t sampleRate = 0;
    bool haveFormat = false;
    uint64_t pos = 12;
    // Each round needs a full 8-byte header, a four-letter id and a size. Positions are 64-bit, so
    // adding a 32-bit size cannot wrap, and `pos` grows by at least 8 each time, so the loop ends.
    while (pos + 8 <= fileSize) {
        unsigned char head[8];
        in.seekg(static_cast<std::streamoff>(pos));
        if (!in.read(reinterpret_cast<char*>(head), 8)) break;
        uint64_t size = le32(head + 4);
        uint64_t body = pos + 8;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            // Only the first 16 bytes are read; the rest of a longer chunk is passed over, because
            // the next seek starts from `pos` and not from the read position.
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) {
                why = "the WAV format chunk is too short";
                return std::nullopt;
            }
            format = le16(fmt);
            channels = le16(fmt + 2);
            sampleRate = le32(fmt + 4);
            blockAlign = le16(fmt + 12);
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFormat) {
                why = "the WAV data chunk comes before its format chunk";
                return std::nullopt;
            }
            // PCM, IEEE float, A-law, mu-law and the extensible wrapper carry whole frames.
            if (format != 1 && format != 3 && format != 6 && format != 7 && format != 0xFFFE) {
                why = "unsupported WAV encoding " + std::to_string(format);
                return std::nullopt;
            }
            if (channels == 0 || sampleRate == 0 || blockAlign == 0) {
                why = "the WAV format chunk has no channels, rate or frame size";
                return std::nullopt;
            }
            // A streaming writer leaves the size unset; then the data runs to the end of the file.
            if (size == 0xFFFFFFFFu) size = fileSize - body;
            // The loop condition keeps `body` within the file, so the subtraction above cannot go
            // below zero.
            if (body + size > fileSize) {
                why = "the WAV data chunk runs past the end of the file";
                return std::nullopt;
            }
            if (size / blockAlign == 0) {
                why = "the WAV data chunk holds no samples";
                return std::nullopt;
            }
            // Integer division drops a trailing partial frame: 176402 bytes in 4-byte frames are
            // 44100 frames, which at 44100 Hz last 1 second.
            return static_cast<float>(static_cast<double>(size / blockAlign) / sampleRate);
        }
        // A 5-byte chunk whose body starts at 20 puts the next header at 26.
        pos = body + size + (size & 1);   // chunks are padded to even sizes
    }
    why = haveFormat ? "the WAV file has no data chunk" : "the WAV file has no format chunk";
    return std::nullopt;
}

}  // namespace eng
