/*
 * Checks a label's settings on awake and tells drawing when its layout is out of date. Changes are
 * found by comparison when revision() is read, so code may write the public fields directly
 * without notifying anyone.
 */
#include "engine/ui/Text.h"

#include <charconv>

#include "engine/content/ContentError.h"

namespace eng {

namespace {
std::string shortest(float v) {
    // to_chars gives the shortest digits that read back as the same float, so 0.1 prints as 0.1
    // and not 0.100000.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}
}  // namespace

long Text::revision() const {
    // seen_ makes the first read count as a change, even for an empty label. Several changes
    // between two reads raise the number once.
    if (!seen_ || text != seenText_ || font != seenFont_ || fontSize != seenSize_) {
        seen_ = true;
        seenText_ = text;
        seenFont_ = font;
        seenSize_ = fontSize;
        ++revision_;
    }
    return revision_;
}

void Text::awake() {
    if (alignment < Left || alignment > Right)
        reportContentError(*this, "alignment", "must be 0 (left), 1 (centre) or 2 (right), got " + std::to_string(alignment));
    if (fontSize <= 0) reportContentError(*this, "fontSize", "must be above 0, got " + std::to_string(fontSize));
    // Wider than a quarter of the size, an outline swallows the letters' insides.
    if (fontSize > 0 && !(outlineWidth >= 0 && outlineWidth <= 0.25f * float(fontSize)))
        reportContentError(*this, "outlineWidth",
                           "must be from 0 to a quarter of fontSize (" + std::to_string(fontSize) + "), got " +
                               shortest(outlineWidth));
}

}  // namespace eng
