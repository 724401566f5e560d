#include "engine/ui/Text.h"

#include "engine/content/ContentError.h"

namespace eng {

long Text::revision() const {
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
}

}  // namespace eng
