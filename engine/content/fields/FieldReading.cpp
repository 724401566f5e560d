/*
 * Turns one JSON value into checked numbers, vectors, assets or prototypes for the readers of the
 * field kinds. Each failed check ends in fail(), which throws, so a caller gets a valid result or
 * no return at all. Asset and template lookups run through loading(), which puts the library's own
 * failure under this field's line.
 */
#include "engine/content/fields/FieldReading.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFailure.h"
#include "engine/content/ContentLibrary.h"
#include "engine/log/Assert.h"
#include "engine/math/NumberText.h"
#include "engine/reflect/TypeInfo.h"

namespace eng {

// Everything but the field pointer is held by reference, so the arguments must outlive this
// object.
FieldReading::FieldReading(ContentLibrary& library, World& world, const std::string& file, const std::string& path,
                           const std::string& where, const Json& value, const FieldInfo* field)
    : library_(library), world_(world), file_(file), path_(path), where_(where), value_(value), field_(field) {}

const FieldInfo& FieldReading::field() const {
    ENG_ASSERT(field_, "a field kind read a value that is no field's");
    return *field_;
}

void FieldReading::fail(const std::string& why) const {
    throw ContentFailure(ContentError::format(file_, path_, where_, why));
}

void FieldReading::expected(const std::string& what) const {
    fail("expected " + what + ", got " + JsonFile::describe(value_));
}

Vec3 FieldReading::vector(size_t minSize, float z) const {
    const Json& v = value_;
    // v[0] and v[1] are read below without another check, so minSize must be 2 or 3. With minSize
    // 2 and z = 5, [1, 2] becomes (1, 2, 5).
    bool ok = v.is_array() && v.size() >= minSize && v.size() <= 3 &&
              std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number(); });
    if (!ok) expected(std::string("vector ") + (minSize == 3 ? "[x, y, z]" : "[x, y] or [x, y, z]"));
    Vec3 out(v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : z);
    if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.z))
        fail("vector out of range: " + JsonFile::describe(v));
    return out;
}

int FieldReading::whole(const Json& v) const {
    // Unsigned values need their own comparison: 18446744073709551615 read as long long would
    // become -1 and pass. `v` must already be known to be an integer, as get() would cut off a
    // fraction.
    bool fits = v.is_number_unsigned() ? v.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX)
                                       : v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX;
    if (!fits) fail("int out of range: " + JsonFile::describe(v));
    return v.get<int>();
}

float FieldReading::real(const Json& v) const {
    double d = v.get<double>();
    // Checked as a double, before narrowing; the negated form refuses NaN too.
    if (!(std::fabs(d) <= FLT_MAX)) fail("float out of range: " + JsonFile::describe(v));
    return static_cast<float>(d);
}

namespace {

// A bound as messages write it: whole numbers in full, others as short as reads back the same.
std::string bound(double v) {
    // Below 1e15 the cast to long long cannot overflow: 100.0 is written "100", while 0.5 goes to
    // NumberText.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    return NumberText::shortest(static_cast<float>(v));
}

}  // namespace

// Stops at the first number out of range, but the message shows the whole value.
void FieldReading::within(const FieldRange& range, const double* numbers, int count) const {
    for (int i = 0; i < count; ++i) {
        if (range.holds(numbers[i])) continue;
        std::string span = "from " + bound(range.min) + " to " + bound(range.max);
        const char* what = count > 1 ? "each part" : field_ && field_->type == FieldType::Int ? "a whole number" : "a number";
        fail(std::string("expected ") + what + " " + span + ", got " + JsonFile::describe(value_));
    }
}

template <class Load>
decltype(auto) FieldReading::loading(Load&& load) const {
    // The return type decltype(auto) hands the loader's reference through; plain auto would copy
    // the asset. The catch needs no return because fail() never comes back.
    try {
        return load();
    } catch (const ContentFailure& e) {
        fail(e.what());
    }
}

const SpriteAsset& FieldReading::sprite(const std::string& name) const {
    // The lambda must spell out its reference type, or it would return a copy.
    return loading([&]() -> const SpriteAsset& { return library_.requireSprite(name); });
}

const FontAsset& FieldReading::font(const std::string& name) const {
    return loading([&]() -> const FontAsset& { return library_.requireFont(name); });
}

const AudioClipAsset& FieldReading::clip(const std::string& name) const {
    return loading([&]() -> const AudioClipAsset& { return library_.requireClip(name); });
}

const AnimationClipAsset& FieldReading::animation(const std::string& name) const {
    return loading([&]() -> const AnimationClipAsset& { return library_.requireAnimation(name); });
}

GameObject* FieldReading::prototype(const std::string& templateName) const {
    return loading([&] { return library_.requireTemplate(world_, templateName); });
}

}  // namespace eng
