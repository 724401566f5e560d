#pragma once
// A frame's drawing, written down instead of done: the same calls as SDL's renderer (colours,
// clears, fills, clip rectangles, texture tints, copies and triangle lists), kept in order with
// their vertices, so that the frame can be handed to the thread that owns the renderer and drawn
// there (RenderThread) while the next one is made. Replayed, it makes exactly the calls it was
// given, in the same order. Its storage is kept from frame to frame and reserved for a busy frame
// from the start, so writing one down allocates nothing.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sdl {

class RenderList {
public:
    static constexpr size_t kCommandsKept = 2048;
    static constexpr size_t kVerticesKept = 1 << 16;

    RenderList();

    void setDrawColor(Uint8 r, Uint8 g, Uint8 b, Uint8 a);
    void clear();   // the whole output, in the draw colour
    void fillRect(const SDL_FRect& rect);
    void setClip(const SDL_Rect* clip);   // nullptr: no clipping
    // The texture's colour and alpha modulation from here on (SDL keeps them on the texture).
    void setTint(SDL_Texture* texture, SDL_Color tint);
    void copy(SDL_Texture* texture, const SDL_FRect& dst);
    void copyEx(SDL_Texture* texture, const SDL_FRect& dst, double angle, SDL_RendererFlip flip);
    // Triangles on `texture` (nullptr: plain colour); indices into `vertices`, or none: every three
    // vertices a triangle.
    void geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);

    // Makes the calls on `renderer`, in order, and returns the first error SDL reported (empty: none).
    const char* replay(SDL_Renderer* renderer) const;
    // Forgets what was written, keeping the storage.
    void reset();
    bool empty() const { return commands_.empty(); }
    // Swaps what two lists hold, storage and all (no copy, no allocation).
    void swap(RenderList& other) noexcept;

private:
    enum class Kind : uint8_t { DrawColor, Clear, FillRect, Clip, NoClip, Tint, Copy, CopyEx, Geometry };
    struct Command {
        Kind kind;
        SDL_RendererFlip flip;
        SDL_Color color;
        SDL_Texture* texture;
        SDL_FRect rect;
        SDL_Rect clip;
        double angle;
        uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    };
    Command& add(Kind kind);

    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace sdl
