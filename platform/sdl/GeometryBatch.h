#pragma once
// Collects textured triangles for SDL_RenderGeometry and sends them in as few calls as the draw
// order allows: a change of texture or of clip sends what has been collected. The vertex and index
// buffers are reused from frame to frame.
#include <SDL.h>

#include <vector>

namespace sdl {

class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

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

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace sdl
