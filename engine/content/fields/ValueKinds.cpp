/*
 * Gives each plain value kind a row of functions that carry a value between its forms. When
 * content is read, read checks a JSON value and puts it in the PlanValue member of its kind, and
 * store copies that member into a field. parse writes a field straight from text, or returns false
 * with a reason when the text does not fit, and show turns a field into a ShownValue. The
 * functions take the field as an untyped address, so a row must only be used on a field of its own
 * C++ type.
 */
#include "engine/content/fields/ValueKinds.h"

#include <algorithm>
#include <vector>

#include "engine/content/ContentPlan.h"
#include "engine/content/fields/FieldAccess.h"
#include "engine/content/fields/FieldReading.h"
#include "engine/content/fields/ShownValue.h"
#include "engine/math/Color.h"
#include "engine/math/NumberText.h"
#include "engine/math/Vec3.h"

namespace eng {

namespace {

using Json = JsonFile::Json;

// Fills why and returns false, so that a parser can report and fail in one return statement; a
// bool given "yes" gets a reason that begins: expected true or false, got.
bool refuse(std::string& why, const std::string& wanted, const std::string& text) {
    why = "expected " + wanted + ", got " + inQuotes(text);
    return false;
}

// "1 2.5", "(1, 2.5, 0)": the numbers of a vector or colour as scripts write and traces show them.
bool floatsIn(std::string s, size_t minCount, size_t maxCount, std::vector<float>& out) {
    // Brackets come off only as a pair, so "(1, 2" keeps its bracket and leaves "(1" for the
    // number parser.
    if (!s.empty() && s.front() == '(' && s.back() == ')') s = s.substr(1, s.size() - 2);
    // With commas turned into spaces the loop has one separator to look for: "(1, 2.5, 0)" gives
    // the tokens 1, 2.5 and 0.
    std::replace(s.begin(), s.end(), ',', ' ');
    out.clear();
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ') ++j;
        // Spaces at the end leave an empty token, with i equal to j, which is passed over instead
        // of being taken for a bad number.
        if (j > i) {
            auto v = NumberText::decimal(std::string_view(s).substr(i, j - i));
            if (!v) return false;
            out.push_back(static_cast<float>(*v));
        }
        i = j;
    }
    // The count is checked only here, so after a false return out may hold numbers that must not
    // be used.
    return out.size() >= minCount && out.size() <= maxCount;
}

std::string floatsText(std::initializer_list<float> parts) {
    std::string s = "(";
    // While s is still just "(" its size is 1 and no comma goes in; each later part gets one,
    // which gives a form that floatsIn can read back.
    for (float f : parts) s += (s.size() > 1 ? ", " : "") + NumberText::shortest(f);
    return s + ")";
}

void readColour(const FieldReading& r, PlanValue& out) {
    const Json& v = r.value();
    if (v.is_string()) {
        if (!Color::fromHex(v.get<std::string>(), out.c))
            r.expected("colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] from 0 to 1)");
        return;
    }
    bool ok = v.is_array() && (v.size() == 3 || v.size() == 4) && std::all_of(v.begin(), v.end(), [](const Json& e) {
                  return e.is_number() && e.get<double>() >= 0 && e.get<double>() <= 1;
              });
    // The indexing below is valid only for an array that passed the check, so it counts on
    // expected() not returning.
    if (!ok) r.expected("colour ([r, g, b] or [r, g, b, a] from 0 to 1, or \"#rrggbb\")");
    // Three numbers get full alpha: [1, 0.5, 0] is stored as 1, 0.5, 0, 1.
    out.c = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
}

// Works on a local colour and writes the field only at the end, so refused text leaves the old
// value in place. Numbers are not held to the range 0 to 1 that readColour demands of an array.
bool parseColour(const std::string& text, void* field, const FieldInfo*, World&, std::string& why) {
    Color c;
    std::vector<float> f;
    // The condition itself fills c from a hex text, which is why this branch is empty; other text
    // is tried as three or four numbers.
    if (Color::fromHex(text, c)) {
    } else if (floatsIn(text, 3, 4, f)) {
        c = {f[0], f[1], f[2], f.size() > 3 ? f[3] : 1.0f};
    } else {
        return refuse(why, "a colour \"r g b [a]\" or \"#rrggbb\"", text);
    }
    fieldAt<Color>(field) = c;
    return true;
}

}  // namespace

// constinit has the row built at compile time, so code that runs during static initialisation can
// already use it. The extern declaration in the header gives the const object external linkage;
// without it the name would be private to this source file.
constinit const FieldKind kBoolKind{
    .type = FieldType::Bool,
    .name = "bool",
    .read =
        [](const FieldReading& r, PlanValue& out) {
            if (!r.value().is_boolean()) r.expected("bool");
            out.b = r.value().get<bool>();
        },
    .store = [](void* f, const PlanValue& v) { fieldAt<bool>(f) = v.b; },
    .show = [](const void* f) { return ShownValue::boolean(fieldAt<bool>(f)); },
    .parse = [](const std::string& text, void* f, const FieldInfo*, World&, std::string& why) {
        // The match is exact: "True" and "1" are refused, and the field keeps its value.
        if (text != "true" && text != "false") return refuse(why, "true or false", text);
        fieldAt<bool>(f) = text == "true";
        return true;
    },
};

constinit const FieldKind kIntKind{
    .type = FieldType::Int,
    .name = "int",
    .read =
        [](const FieldReading& r, PlanValue& out) {
            // A JSON number written as 3.0 is not an integer to this test and is turned away,
            // while a float field takes 3 and 3.0 alike.
            if (!r.value().is_number_integer()) r.expected("int");
            out.i = r.whole(r.value());
        },
    .numbers =
        [](const PlanValue& v, double* out) {
            // The return value is how many doubles were written, and out needs room for them: one
            // here, three for a vector.
            out[0] = v.i;
            return 1;
        },
    .store = [](void* f, const PlanValue& v) { fieldAt<int>(f) = v.i; },
    .show = [](const void* f) { return ShownValue::whole(fieldAt<int>(f)); },
    .parse = [](const std::string& text, void* f, const FieldInfo*, World&, std::string& why) {
        auto n = NumberText::whole(text);
        if (!n) return refuse(why, "a whole number", text);
        fieldAt<int>(f) = *n;
        return true;
    },
};

constinit const FieldKind kFloatKind{
    .type = FieldType::Float,
    .name = "float",
    .read =
        [](const FieldReading& r, PlanValue& out) {
            if (!r.value().is_number()) r.expected("float");
            out.f = r.real(r.value());
        },
    .numbers =
        [](const PlanValue& v, double* out) {
            out[0] = v.f;
            return 1;
        },
    .store = [](void* f, const PlanValue& v) { fieldAt<float>(f) = v.f; },
    .show = [](const void* f) { return ShownValue::real(fieldAt<float>(f)); },
    .parse = [](const std::string& text, void* f, const FieldInfo*, World&, std::string& why) {
        auto n = NumberText::decimal(text);
        if (!n) return refuse(why, "a number", text);
        fieldAt<float>(f) = static_cast<float>(*n);
        return true;
    },
};

constinit const FieldKind kTextKind{
    .type = FieldType::String,
    .name = "text",
    .read =
        [](const FieldReading& r, PlanValue& out) {
            if (!r.value().is_string()) r.expected("text");
            out.s = r.value().get<std::string>();
        },
    .store = [](void* f, const PlanValue& v) { fieldAt<std::string>(f) = v.s; },
    .show = [](const void* f) { return ShownValue::words(fieldAt<std::string>(f)); },
    .parse = [](const std::string& text, void* f, const FieldInfo*, World&, std::string&) {
        // Any text fits, the empty one too, so this parser cannot fail and leaves its reason
        // parameter unnamed.
        fieldAt<std::string>(f) = text;
        return true;
    },
};

constinit const FieldKind kVectorKind{
    .type = FieldType::Vec3,
    .name = "vector",
    .read = [](const FieldReading& r, PlanValue& out) { out.v = r.vector(2, 0); },
    .numbers =
        [](const PlanValue& v, double* out) {
            out[0] = v.v.x;
            out[1] = v.v.y;
            out[2] = v.v.z;
            return 3;
        },
    .store = [](void* f, const PlanValue& v) { fieldAt<Vec3>(f) = v.v; },
    .show =
        [](const void* f) {
            const Vec3& v = fieldAt<Vec3>(f);
            return ShownValue::words(floatsText({v.x, v.y, v.z}));
        },
    .parse = [](const std::string& text, void* f, const FieldInfo*, World&, std::string& why) {
        std::vector<float> n;
        if (!floatsIn(text, 2, 3, n)) return refuse(why, "a vector \"x y\" or \"x y z\"", text);
        // z may be left out: "4 5" gives (4, 5, 0).
        fieldAt<Vec3>(f) = {n[0], n[1], n.size() > 2 ? n[2] : 0.0f};
        return true;
    },
    .parts = "xyz",
    .part = [](void* f, int i) {
        // i follows the letters of parts. An index other than 0 or 1 lands on z, so i has to stay
        // within 0 to 2.
        Vec3& v = fieldAt<Vec3>(f);
        return i == 0 ? &v.x : i == 1 ? &v.y : &v.z;
    },
};

constinit const FieldKind kColourKind{
    .type = FieldType::Color,
    .name = "colour",
    .read = readColour,
    .store = [](void* f, const PlanValue& v) { fieldAt<Color>(f) = v.c; },
    .show =
        [](const void* f) {
            const Color& c = fieldAt<Color>(f);
            return ShownValue::words(floatsText({c.r, c.g, c.b, c.a}));
        },
    .parse = parseColour,
    .parts = "rgba",
    .part = [](void* f, int i) {
        Color& c = fieldAt<Color>(f);
        // The array lives only for this call, but its pointers lead into the colour field, so the
        // one returned stays good as long as the field does. i is not checked and must be 0 to 3.
        float* parts[] = {&c.r, &c.g, &c.b, &c.a};
        return parts[i];
    },
};

}  // namespace eng
