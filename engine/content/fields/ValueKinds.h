#pragma once
// The rows of the plain value kinds: bool, int, float, text, vector, colour.
#include "engine/content/fields/FieldKind.h"

namespace eng {

extern const FieldKind kBoolKind;
extern const FieldKind kIntKind;
extern const FieldKind kFloatKind;
extern const FieldKind kTextKind;
extern const FieldKind kVectorKind;
extern const FieldKind kColourKind;

}  // namespace eng
