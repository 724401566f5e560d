/*
 * Builds script values from plain types or from an engine field's shown value, turns them into
 * text or JSON, and compares them with what a script wrote. Each value carries a kind that says
 * which stored member counts, so the conversions and the comparison begin by looking at it.
 * Numbers are held as doubles, and a mark set by fromFloat makes text, JSON and comparison narrow
 * them back to float first. A comparison tries null, then numbers, then booleans, and falls back
 * to the texts.
 */
#include "platform/headless/ScriptValue.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/content/fields/ShownValue.h"
#include "engine/math/NumberText.h"

namespace headless {

std::optional<CompareOp> parseCompareOp(std::string_view t) {
    if (t == "==") return CompareOp::Eq;
    if (t == "!=") return CompareOp::Ne;
    if (t == "<") return CompareOp::Lt;
    if (t == "<=") return CompareOp::Le;
    if (t == ">") return CompareOp::Gt;
    if (t == ">=") return CompareOp::Ge;
    return std::nullopt;
}

const char* compareOpText(CompareOp op) {
    switch (op) {
        case CompareOp::Eq: return "==";
        case CompareOp::Ne: return "!=";
        case CompareOp::Lt: return "<";
        case CompareOp::Le: return "<=";
        case CompareOp::Gt: return ">";
        case CompareOp::Ge: return ">=";
    }
    return "?";
}

namespace {

// Built from == and < alone, so it serves floats, doubles, ints and strings alike. With a NaN on
// either side only Ne holds. Strings order character by character, so "10" comes before "9".
template <class T>
bool ordered(CompareOp op, const T& a, const T& b) {
    switch (op) {
        case CompareOp::Eq: return a == b;
        case CompareOp::Ne: return !(a == b);
        case CompareOp::Lt: return a < b;
        case CompareOp::Le: return a < b || a == b;
        case CompareOp::Gt: return b < a;
        case CompareOp::Ge: return b < a || a == b;
    }
    return false;
}

}  // namespace

ScriptValue ScriptValue::number(double v) {
    ScriptValue s;
    s.kind_ = Kind::Number;
    s.number_ = v;
    return s;
}

ScriptValue ScriptValue::fromFloat(float v) {
    // Widening a float to double is exact, so the later casts of number_ back to float recover the
    // same value.
    ScriptValue s = number(v);
    s.isFloat_ = true;
    return s;
}

ScriptValue ScriptValue::boolean(bool b) {
    ScriptValue s;
    s.kind_ = Kind::Bool;
    s.bool_ = b;
    return s;
}

ScriptValue ScriptValue::text(std::string t) {
    ScriptValue s;
    s.kind_ = Kind::Text;
    s.text_ = std::move(t);
    return s;
}

ScriptValue ScriptValue::of(const eng::ShownValue& v) {
    switch (v.kind) {
        case eng::ShownValue::Kind::None: return {};
        case eng::ShownValue::Kind::Bool: return boolean(v.b);
        case eng::ShownValue::Kind::Int: return number(v.i);
        case eng::ShownValue::Kind::Float: return fromFloat(v.f);
        case eng::ShownValue::Kind::Text: return text(v.text);
    }
    return {};
}

std::string ScriptValue::formatFloat(float v) { return eng::NumberText::shortest(v); }

double ScriptValue::floatForJson(float v) {
    if (!std::isfinite(v)) return v;
    // A plain widening of 0.1f would give 0.10000000149...; going through the text "0.1" gives the
    // double nearest to 0.1 instead.
    return std::strtod(formatFloat(v).c_str(), nullptr);
}

std::string ScriptValue::toText() const {
    switch (kind_) {
        case Kind::Null: return "null";
        case Kind::Bool: return bool_ ? "true" : "false";
        case Kind::Text: return text_;
        case Kind::Number: {
            if (isFloat_) return formatFloat(static_cast<float>(number_));
            // The shortest form of a double takes at most 24 characters, so the buffer leaves
            // ample room.
            char buf[64];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, number_);
            return ec == std::errc() ? std::string(buf, end) : std::string("nan");
        }
    }
    return "null";
}

nlohmann::ordered_json ScriptValue::toJson() const {
    switch (kind_) {
        case Kind::Null: return nullptr;
        case Kind::Bool: return bool_;
        case Kind::Text: return text_;
        case Kind::Number:
            if (!std::isfinite(number_)) return toText();   // JSON has no NaN or infinity
            if (isFloat_) return floatForJson(static_cast<float>(number_));
            // Whole doubles go out as integers, 12 rather than 12.0. The limit lies just under
            // 2^53, where doubles still hold each whole number exactly and the cast fits. Float
            // values have already left above, so a float 12 is written as 12.0.
            if (number_ == std::floor(number_) && std::fabs(number_) < 9e15) return static_cast<long long>(number_);
            return number_;
    }
    return nullptr;
}

std::optional<double> ScriptValue::parseNumber(std::string_view t) { return eng::NumberText::decimal(t); }

std::string ScriptValue::unescape(std::string_view w) {
    std::string out;
    out.reserve(w.size());
    for (size_t i = 0; i < w.size(); ++i) {
        char next = i + 1 < w.size() ? w[i + 1] : 0;
        // Skipping the second character of a pair keeps it from starting another one: two
        // backslashes and an n give one backslash and an n, not a line break. A backslash at the
        // very end sees next as 0 and stays.
        if (w[i] == '\\' && (next == 'n' || next == '\\' || next == '#')) {
            out.push_back(next == 'n' ? '\n' : next);
            ++i;
        } else {
            out.push_back(w[i]);
        }
    }
    return out;
}

bool ScriptValue::compare(CompareOp op, const std::string& written) const {
    if (kind_ == Kind::Null) {
        bool same = written == "null";
        // Null has no order, only sameness: <= and >= act like ==, while < and > are false against
        // anything.
        return op == CompareOp::Eq || op == CompareOp::Le || op == CompareOp::Ge ? same : op == CompareOp::Ne && !same;
    }
    // This also catches a text value that itself reads "null", so == is false for it.
    if (written == "null") return op == CompareOp::Ne;

    // A text that holds a number counts as one: "10" > "9" is true here, though it would be false
    // as texts.
    std::optional<double> left;
    if (kind_ == Kind::Number) left = number_;
    else if (kind_ == Kind::Text) left = parseNumber(text_);
    if (left) {
        if (std::optional<double> right = parseNumber(written)) {
            // Both sides are narrowed, since a written 0.1 parsed as a double differs from the
            // widened 0.1f.
            if (isFloat_) return ordered(op, static_cast<float>(*left), static_cast<float>(*right));
            return ordered(op, *left, *right);
        }
    }
    // As integers false is 0 and true is 1, so false < true holds.
    if (kind_ == Kind::Bool && (written == "true" || written == "false"))
        return ordered(op, static_cast<int>(bool_), static_cast<int>(written == "true"));
    // Mixed kinds end here: the number 12 against "abc" compares "12" with "abc".
    return ordered(op, toText(), written);
}

}  // namespace headless
