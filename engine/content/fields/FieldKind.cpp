/*
 * Finds the row of a FieldType by using the enum's value as an index into a table of rows.
 */
#include "engine/content/fields/FieldKind.h"

#include <iterator>

#include "engine/content/fields/AssetKinds.h"
#include "engine/content/fields/ReferenceKinds.h"
#include "engine/content/fields/ValueKinds.h"
#include "engine/log/Assert.h"

namespace eng {

namespace {

// In the order of FieldType.
const FieldKind* const kKinds[] = {
    &kBoolKind,     &kIntKind,      &kFloatKind,     &kTextKind,   &kVectorKind, &kColourKind, &kObjectKind,
    &kTemplateKind, &kComponentKind, &kSpriteKind, &kFontKind,   &kClipKind,   &kAnimationKind, &kHandlerKind,
};
// Catches a missing row only while Handler is the last FieldType; swapped rows pass here and are
// caught in fieldKind().
static_assert(std::size(kKinds) == static_cast<size_t>(FieldType::Handler) + 1, "one row for each FieldType");

}  // namespace

const FieldKind& fieldKind(FieldType type) {
    const auto index = static_cast<size_t>(type);
    // If the assert yields false, the first row stands in, so the table is not read out of bounds.
    if (!ENG_ASSERT(index < std::size(kKinds), "a FieldType without a row")) return *kKinds[0];
    ENG_ASSERT(kKinds[index]->type == type, "the field kinds are out of FieldType's order");
    return *kKinds[index];
}

}  // namespace eng
