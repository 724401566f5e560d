/*
 * Records the draws of one frame in order and prints them as text on request. beginFrame only
 * rewinds used_, so slots past it still hold an earlier frame's data and write stops short of
 * them. picture and label each claim the next slot and overwrite just the fields their own kind
 * prints, so the rest may be stale and isLabel decides what can be read.
 */
#include "platform/sdl/DrawLog.h"

namespace sdl {

DrawLog::DrawLog() : entries_(kEntriesKept) {
    for (Entry& e : entries_) e.text.reserve(kTextKept);
}

DrawLog::Entry& DrawLog::next() {
    // Growing the vector may move the entries, so the reference returned is good only until the
    // next call.
    if (used_ == entries_.size()) entries_.emplace_back();
    return entries_[used_++];
}

void DrawLog::picture(const std::string& file, int rasterW, int rasterH, float x, float y, float w, float h, float angle,
                      bool flipX, bool flipY, SDL_Color tint) {
    Entry& e = next();
    e.isLabel = false;
    e.file = &file;
    e.rasterW = rasterW;
    e.rasterH = rasterH;
    e.x = x;
    e.y = y;
    e.w = w;
    e.h = h;
    e.angle = angle;
    e.flipX = flipX;
    e.flipY = flipY;
    e.tint = tint;
}

void DrawLog::label(const std::string& fontFile, int pixelSize, const std::string& text, float x, float y, SDL_Color tint) {
    Entry& e = next();
    e.isLabel = true;
    e.file = &fontFile;
    e.text.assign(text);   // the label may be gone by the time the log is written
    e.pixelSize = pixelSize;
    e.x = x;
    e.y = y;
    e.tint = tint;
}

void DrawLog::write(std::FILE* out) const {
    for (size_t i = 0; i < used_; ++i) {
        const Entry& e = entries_[i];
        if (e.isLabel) {
            // A tab would split the last field, so it becomes a space; a backslash is doubled so
            // that a typed \n stays distinct from a real line break.
            std::string text;
            for (char c : e.text) {
                if (c == '\n') text += "\\n";
                else if (c == '\t') text += ' ';
                else if (c == '\\') text += "\\\\";
                else text += c;
            }
            std::fprintf(out, "label\t%s\t%d\t%.1f\t%.1f\t%d\t%d\t%d\t%d\t%s\n", e.file->c_str(), e.pixelSize, e.x, e.y,
                         e.tint.r, e.tint.g, e.tint.b, e.tint.a, text.c_str());
        } else {
            std::fprintf(out, "picture\t%s\t%d\t%d\t%.1f\t%.1f\t%.1f\t%.1f\t%.2f\t%d\t%d\t%d\t%d\t%d\t%d\n", e.file->c_str(),
                         e.rasterW, e.rasterH, e.x, e.y, e.w, e.h, e.angle, e.flipX, e.flipY, e.tint.r, e.tint.g, e.tint.b,
                         e.tint.a);
        }
    }
}

}  // namespace sdl
