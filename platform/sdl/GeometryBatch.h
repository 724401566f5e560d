#pragma once
// Collects textured triangles for SDL_RenderGeometry and writes them into the frame's list in as
// few calls as the draw order allows: a change of texture or of clip sends what has been collected.
// The vertex and index buffers are reused from frame to frame.
#include <SDL.h>

#include <vector>

#include "platform/sdl/RenderList.h"

namespace sdl {

class GeometryBatch {
public:
    // Room for a full canvas of quads in one batch from the start, so that a panel full of labels
    // showing for the first time does not grow them.
    static constexpr size_t kVerticesKept = 4096;
    explicit GeometryBatch(RenderList& list) : list_(list) {
        vertices_.reserve(kVerticesKept);
        indices_.reserve(kVerticesKept * 3 / 2);
    }

    // Starts (or goes on with) triangles on `texture` (nullptr: plain colour).
    void use(SDL_Texture* texture);
    // Adds a vertex, returning its index within the batch.
    int vertex(float x, float y, SDL_Color c, float u, float v);
    void triangle(int a, int b, int c);
    void quad(int a, int b, int c, int d) {   // corners in order round the quad
        triangle(a, b, c);
        triangle(a, c, d);
    }
    void flush();

    // SDL keeps its queue of render commands and its vertex memory from frame to frame and only
    // ever grows them. Grown once before the first frame (with triangles of no area), the busiest
    // frame later (a panel full of pictures showing) asks the heap for nothing there. On the
    // renderer's thread.
    static void reserveRendererQueue(SDL_Renderer* renderer);
    static constexpr int kCommandsKept = 2048;
    static constexpr int kQueueVerticesKept = 1 << 16;

private:
    RenderList& list_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace sdl
