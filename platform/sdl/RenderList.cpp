/*
 * Records drawing calls as tagged commands in one vector, with the vertices and indices of all
 * geometry packed into two shared vectors beside it. The recording methods append through add(),
 * replay() walks the commands and makes the matching SDL calls, and reset() empties the list for
 * another frame. Rectangles, colours and vertices are copied in, but textures are held as bare
 * pointers, so a texture has to stay alive until the replay that uses it is over.
 */
#include "platform/sdl/RenderList.h"


namespace sdl {

RenderList::RenderList() {
    commands_.reserve(kCommandsKept);
    vertices_.reserve(kVerticesKept);
    // Three indices for every two vertices, the ratio of a quad drawn as two triangles (4
    // vertices, 6 indices): 65536 vertices give 98304.
    indices_.reserve(kVerticesKept * 3 / 2);
}

RenderList::Command& RenderList::add(Kind kind) {
    // The reference points into commands_, so the caller has to fill it in before the next add(),
    // which may move the storage.
    Command& c = commands_.emplace_back();
    c.kind = kind;
    return c;
}

void RenderList::setDrawColor(Uint8 r, Uint8 g, Uint8 b, Uint8 a) { add(Kind::DrawColor).color = {r, g, b, a}; }

void RenderList::clear() { add(Kind::Clear); }

void RenderList::fillRect(const SDL_FRect& rect) { add(Kind::FillRect).rect = rect; }

void RenderList::setClip(const SDL_Rect* clip) {
    if (clip) add(Kind::Clip).clip = *clip;
    else add(Kind::NoClip);
}

void RenderList::setTint(SDL_Texture* texture, SDL_Color tint) {
    Command& c = add(Kind::Tint);
    c.texture = texture;
    c.color = tint;
}

void RenderList::copy(SDL_Texture* texture, const SDL_FRect& dst) {
    Command& c = add(Kind::Copy);
    c.texture = texture;
    c.rect = dst;
}

void RenderList::copyEx(SDL_Texture* texture, const SDL_FRect& dst, double angle, SDL_RendererFlip flip) {
    Command& c = add(Kind::CopyEx);
    c.texture = texture;
    c.rect = dst;
    c.angle = angle;
    c.flip = flip;
}

void RenderList::geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                          int indexCount) {
    if (vertexCount <= 0) return;
    Command& c = add(Kind::Geometry);
    c.texture = texture;
    // Taken before the insert below, so it is where this batch begins: after batches of 4 and 6
    // vertices the third starts at 10. An offset stays right when the vector grows, where a
    // pointer would not.
    c.firstVertex = uint32_t(vertices_.size());
    c.vertexCount = uint32_t(vertexCount);
    c.firstIndex = uint32_t(indices_.size());
    c.indexCount = indices ? uint32_t(indexCount) : 0;
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    // The indices stay relative to the batch's own first vertex, because replay() hands SDL a
    // vertex pointer already moved on to firstVertex.
    if (indices) indices_.insert(indices_.end(), indices, indices + indexCount);
}

const char* RenderList::replay(SDL_Renderer* renderer) const {
    const char* error = "";
    auto check = [&](int status) {
        if (status != 0 && !*error) error = SDL_GetError();
    };
    for (const Command& c : commands_) {
        switch (c.kind) {
            case Kind::DrawColor:
                check(SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a));
                break;
            case Kind::Clear:
                check(SDL_RenderClear(renderer));
                break;
            case Kind::FillRect:
                check(SDL_RenderFillRectF(renderer, &c.rect));
                break;
            case Kind::Clip:
                check(SDL_RenderSetClipRect(renderer, &c.clip));
                break;
            case Kind::NoClip:
                check(SDL_RenderSetClipRect(renderer, nullptr));
                break;
            case Kind::Tint:
                check(SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b));
                check(SDL_SetTextureAlphaMod(c.texture, c.color.a));
                break;
            case Kind::Copy:
                check(SDL_RenderCopyF(renderer, c.texture, nullptr, &c.rect));
                break;
            case Kind::CopyEx:
                check(SDL_RenderCopyExF(renderer, c.texture, nullptr, &c.rect, c.angle, nullptr, c.flip));
                break;
            case Kind::Geometry:
                check(SDL_RenderGeometry(renderer, c.texture, vertices_.data() + c.firstVertex, int(c.vertexCount),
                                         c.indexCount ? indices_.data() + c.firstIndex : nullptr, int(c.indexCount)));
                break;
        }
    }
    return error;
}

void RenderList::reset() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

void RenderList::swap(RenderList& other) noexcept {
    // All three go together, as a command's offsets only fit the vertices and indices recorded
    // with it.
    commands_.swap(other.commands_);
    vertices_.swap(other.vertices_);
    indices_.swap(other.indices_);
}

}  // namespace sdl
