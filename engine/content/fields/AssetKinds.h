#pragma once
// The rows of the asset kinds: sprite, font, clip and animation, each named by its asset's name.
#include "engine/content/fields/FieldKind.h"

namespace eng {

extern const FieldKind kSpriteKind;
extern const FieldKind kFontKind;
extern const FieldKind kClipKind;
extern const FieldKind kAnimationKind;

}  // namespace eng
