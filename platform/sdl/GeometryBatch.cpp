/*
 * Gathers vertices and indices for one texture at a time and hands them to the render list as one
 * geometry call. Callers add vertices first and build triangles from the indices returned; those
 * restart at 0 after a flush or a change of texture, so they must not be kept across either. The
 * last batch goes out only when flush is called.
 */
#include "platform/sdl/GeometryBatch.h"

namespace sdl {

void GeometryBatch::use(SDL_Texture* texture) {
    if (texture == texture_) return;
    // Must come before texture_ changes, since flush draws what was collected with the old
    // texture.
    flush();
    texture_ = texture;
    // Vertex colours carry the tint; the texture's own modulation stays neutral.
    if (texture_) list_.setTint(texture_, {255, 255, 255, 255});
}

int GeometryBatch::vertex(float x, float y, SDL_Color c, float u, float v) {
    vertices_.push_back(SDL_Vertex{SDL_FPoint{x, y}, c, SDL_FPoint{u, v}});
    return int(vertices_.size()) - 1;
}

void GeometryBatch::triangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void GeometryBatch::flush() {
    // Vertices that no triangle used are dropped without a call.
    if (!indices_.empty())
        list_.geometry(texture_, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

void GeometryBatch::reserveRendererQueue(SDL_Renderer* renderer) {
    std::vector<SDL_Vertex> nothing(kQueueVerticesKept, SDL_Vertex{{0, 0}, {0, 0, 0, 0}, {0, 0}});
    SDL_RenderGeometry(renderer, nullptr, nothing.data(), kQueueVerticesKept, nullptr, 0);
    for (int i = 1; i < kCommandsKept; ++i) SDL_RenderGeometry(renderer, nullptr, nothing.data(), 3, nullptr, 0);
    SDL_RenderFlush(renderer);
}

}  // namespace sdl
