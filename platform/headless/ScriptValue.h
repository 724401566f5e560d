#pragma once
// A value as scripts see it: null, a number, a boolean or a text. Values read from 32-bit float
// fields remember it, so they print as written ("0.1", not "0.10000000149") and compare at float
// precision (a field set to 0.1 equals 0.1).
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {
struct ShownValue;
}

namespace headless {

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge };

std::optional<CompareOp> parseCompareOp(std::string_view text);
const char* compareOpText(CompareOp op);

class ScriptValue {
public:
    enum class Kind { Null, Number, Bool, Text };

    ScriptValue() = default;
    static ScriptValue number(double v);
    static ScriptValue fromFloat(float v);
    static ScriptValue boolean(bool b);
    static ScriptValue text(std::string s);
    // A field's value as its kind shows it (engine/content/fields).
    static ScriptValue of(const eng::ShownValue& v);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    double asNumber() const { return number_; }
    bool asBool() const { return bool_; }
    const std::string& asText() const { return text_; }

    // "null", "true", "12", "0.1", or the text itself.
    std::string toText() const;
    nlohmann::ordered_json toJson() const;

    // This value (the left side) against a value as a script wrote it (already unescaped): as
    // numbers when both sides are numbers, as booleans when this is one and the other is
    // true/false, else as texts. "null" matches only a reference that points nowhere.
    bool compare(CompareOp op, const std::string& written) const;

    // A whole decimal number ("12", "-0.5", "1e3"); no hex, no trailing text, finite only
    // (eng::NumberText, as the field kinds read numbers).
    static std::optional<double> parseNumber(std::string_view text);
    // "\n" stands for a line break, "\\" for a backslash and "\#" for a # (which would otherwise
    // start a comment); any other backslash stays.
    static std::string unescape(std::string_view written);
    // The shortest text that reads back as the same float (eng::NumberText).
    static std::string formatFloat(float v);
    // The float as the double its shortest text names, so JSON shows it as written.
    static double floatForJson(float v);

private:
    Kind kind_ = Kind::Null;
    double number_ = 0;
    bool isFloat_ = false;
    bool bool_ = false;
    std::string text_;
};

}  // namespace headless
