#pragma once
// The rows of the reference kinds: object, template, component and handler.
#include "engine/content/fields/FieldKind.h"

namespace eng {

extern const FieldKind kObjectKind;
extern const FieldKind kTemplateKind;
extern const FieldKind kComponentKind;
extern const FieldKind kHandlerKind;

}  // namespace eng
