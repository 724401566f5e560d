/*
 * Defines how fields that point to an asset are read, stored and shown. AssetField is instantiated
 * once per asset type with the FieldReading method that loads it, and each row takes its functions
 * from one instantiation. read turns a name into an untyped pointer in PlanValue, store writes
 * that pointer to the field, and show turns it back into the asset's name.
 */
#include "engine/content/fields/AssetKinds.h"

#include "engine/content/Assets.h"
#include "engine/content/ContentPlan.h"
#include "engine/content/fields/FieldReading.h"
#include "engine/content/fields/ShownValue.h"

namespace eng {

namespace {

// An asset kind: a const pointer to an asset that the content library loads by name.
template <class Asset, const Asset& (FieldReading::*load)(const std::string&) const>
struct AssetField {
    // A failed load throws, so there is no null to handle here. Only the address is kept: the
    // asset must outlive the plan and the field.
    static void read(const FieldReading& r, PlanValue& out, const char* expected) {
        if (!r.value().is_string()) r.expected(expected);
        out.asset = &(r.*load)(r.value().get<std::string>());
    }
    // The cast back is valid only because read put the same Asset type there, so a row must not
    // mix instantiations.
    static void store(void* field, const PlanValue& v) {
        *static_cast<const Asset**>(field) = static_cast<const Asset*>(v.asset);
    }
    static ShownValue show(const void* field) {
        const Asset* a = *static_cast<const Asset* const*>(field);
        return a ? ShownValue::words(a->name) : ShownValue::none();
    }
};

using Sprite = AssetField<SpriteAsset, &FieldReading::sprite>;
using Font = AssetField<FontAsset, &FieldReading::font>;
using Clip = AssetField<AudioClipAsset, &FieldReading::clip>;
using Animation = AssetField<AnimationClipAsset, &FieldReading::animation>;

}  // namespace

// constinit guarantees constant initialisation, so the row is ready before any dynamic initialiser
// runs.
constinit const FieldKind kSpriteKind{
    .type = FieldType::Sprite,
    .name = "sprite",
    .nullable = true,
    .read = [](const FieldReading& r, PlanValue& out) { Sprite::read(r, out, "a sprite name"); },
    .store = Sprite::store,
    .show = Sprite::show,
};

constinit const FieldKind kFontKind{
    .type = FieldType::Font,
    .name = "font",
    .nullable = true,
    .read = [](const FieldReading& r, PlanValue& out) { Font::read(r, out, "a font name"); },
    .store = Font::store,
    .show = Font::show,
};

constinit const FieldKind kClipKind{
    .type = FieldType::Clip,
    .name = "clip",
    .nullable = true,
    .read = [](const FieldReading& r, PlanValue& out) { Clip::read(r, out, "a clip name"); },
    .store = Clip::store,
    .show = Clip::show,
};

constinit const FieldKind kAnimationKind{
    .type = FieldType::Anim,
    .name = "animation",
    .nullable = true,
    .read = [](const FieldReading& r, PlanValue& out) { Animation::read(r, out, "an animation name"); },
    .store = Animation::store,
    .show = Animation::show,
};

}  // namespace eng
