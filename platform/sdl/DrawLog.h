#pragma once
// What the last frame drew, for the benchmark's floor program (bench/floor_sdl --draw-list): every
// sprite and image as the file, size, place and turn it was drawn at, every label as its font file,
// pixel size, text and place, in draw order. Only kept during --bench-frames. Entries are reused
// from frame to frame, so keeping the log allocates nothing once it has grown to a frame's size.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

namespace sdl {

class DrawLog {
public:
    // Room for a busy frame's entries and their texts from the start: the log is kept in measured
    // frames, which must not allocate.
    static constexpr size_t kEntriesKept = 1024, kTextKept = 64;
    DrawLog();
    void beginFrame() { used_ = 0; }
    // A picture from `file` rasterised at rasterW x rasterH, drawn centred on (x, y) output pixels
    // at w x h, turned clockwise by `angle` degrees.
    void picture(const std::string& file, int rasterW, int rasterH, float x, float y, float w, float h, float angle,
                 bool flipX, bool flipY, SDL_Color tint);
    // A label drawn with its text's left edge at x and its first line's top at y.
    void label(const std::string& fontFile, int pixelSize, const std::string& text, float x, float y, SDL_Color tint);
    // Tab-separated, one entry a line; "\n" in a text is written as the two characters \ and n.
    void write(std::FILE* out) const;
    size_t size() const { return used_; }

private:
    struct Entry {
        bool isLabel = false;
        const std::string* file = nullptr;   // the sprite's or font's, which outlive the log
        std::string text;
        int rasterW = 0, rasterH = 0, pixelSize = 0;
        float x = 0, y = 0, w = 0, h = 0, angle = 0;
        bool flipX = false, flipY = false;
        SDL_Color tint{255, 255, 255, 255};
    };
    Entry& next();

    std::vector<Entry> entries_;
    size_t used_ = 0;
};

}  // namespace sdl
