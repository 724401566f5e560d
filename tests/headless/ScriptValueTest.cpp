// How scripts compare and print values: numbers with numbers, booleans with true/false, else
// texts; floats at their own precision; null only for references that point nowhere.
#include <gtest/gtest.h>

#include "platform/headless/ScriptValue.h"

using headless::CompareOp;
using headless::ScriptValue;

namespace {

// One comparison: a typed value on the left, and on the right the raw text as a script would write
// it. How the two compare is decided from both sides.
struct CompareCase {
    const char* name;
    ScriptValue left;
    CompareOp op;
    std::string written;
    bool holds;
};

TEST(ScriptValueTest, ComparesAsNumbersBooleansOrTexts) {
    // Both sides must read as numbers to compare as numbers: 9 is less than 10, though as texts
    // "9" sorts after "10". Otherwise texts decide, so 16 against "0x10" compares "16" with "0x10"
    // and fails. A null equals only the written word null, and no ordering holds for it.
    const CompareCase cases[] = {
        {"int equals written number", ScriptValue::number(12), CompareOp::Eq, "12", true},
        {"int equals decimal form", ScriptValue::number(12), CompareOp::Eq, "12.0", true},
        {"numbers order numerically, not as texts", ScriptValue::number(9), CompareOp::Lt, "10", true},
        {"float field equals its written value", ScriptValue::fromFloat(0.1f), CompareOp::Eq, "0.1", true},
        {"float ordering", ScriptValue::fromFloat(4.5f), CompareOp::Ge, "4.5", true},
        {"float strictly greater", ScriptValue::fromFloat(4.5f), CompareOp::Gt, "4.5", false},
        {"numeric text compares as a number", ScriptValue::text("13"), CompareOp::Eq, "13.0", true},
        {"number against a word is text", ScriptValue::number(3), CompareOp::Eq, "three", false},
        {"number against a word, not equal", ScriptValue::number(3), CompareOp::Ne, "three", true},
        {"bool true", ScriptValue::boolean(true), CompareOp::Eq, "true", true},
        {"bool false is not true", ScriptValue::boolean(false), CompareOp::Eq, "true", false},
        {"bool against 1 is text", ScriptValue::boolean(true), CompareOp::Eq, "1", false},
        {"text equal", ScriptValue::text("GO!"), CompareOp::Eq, "GO!", true},
        {"text with a line break", ScriptValue::text("NEW\nBEST"), CompareOp::Eq, "NEW\nBEST", true},
        {"texts order lexicographically", ScriptValue::text("apple"), CompareOp::Lt, "banana", true},
        {"empty text equals empty", ScriptValue::text(""), CompareOp::Eq, "", true},
        {"null equals null", ScriptValue(), CompareOp::Eq, "null", true},
        {"null is not a number", ScriptValue(), CompareOp::Eq, "0", false},
        {"null is not empty text", ScriptValue(), CompareOp::Eq, "", false},
        {"null differs from a value", ScriptValue(), CompareOp::Ne, "5", true},
        {"null is never ordered", ScriptValue(), CompareOp::Lt, "5", false},
        {"a value is not null", ScriptValue::number(0), CompareOp::Eq, "null", false},
        {"a value differs from null", ScriptValue::text("x"), CompareOp::Ne, "null", true},
        {"hex is not a number", ScriptValue::number(16), CompareOp::Eq, "0x10", false},
    };
    // The cases share one test, so the name is what tells which of them failed.
    for (const auto& c : cases) EXPECT_EQ(c.left.compare(c.op, c.written), c.holds) << c.name;
}

TEST(ScriptValueTest, PrintsFloatsAsWrittenAndIntsAsIntegers) {
    // Widened to double, 0.1f is about 0.10000000149, so it has to be printed at float precision
    // to give back "0.1".
    EXPECT_EQ(ScriptValue::fromFloat(0.1f).toText(), "0.1");
    EXPECT_EQ(ScriptValue::fromFloat(0.1f).toJson().dump(), "0.1");
    // A JSON double of 7 would be dumped as 7.0, so whole numbers have to go in as integers.
    EXPECT_EQ(ScriptValue::number(7).toJson().dump(), "7");
    EXPECT_EQ(ScriptValue::number(-2.5).toJson().dump(), "-2.5");
    EXPECT_EQ(ScriptValue::boolean(false).toJson().dump(), "false");
    EXPECT_EQ(ScriptValue().toJson().dump(), "null");
    EXPECT_EQ(ScriptValue::text("a\nb").toJson().dump(), "\"a\\nb\"");
    // JSON has no infinity: it shows as text rather than as an invalid line.
    EXPECT_EQ(ScriptValue::fromFloat(1.0f / 0.0f).toJson().dump(), "\"inf\"");
}

TEST(ScriptValueTest, UnescapesLineBreaksBackslashesAndHashes) {
    EXPECT_EQ(ScriptValue::unescape(R"(NEW\nBEST)"), "NEW\nBEST");
    // Two backslashes and an n give one backslash and an n, not a line break. The text must be
    // read from left to right, pair by pair: replacing each \n first would break this case.
    EXPECT_EQ(ScriptValue::unescape(R"(a\\nb)"), "a\\nb");
    EXPECT_EQ(ScriptValue::unescape(R"(Level \#3)"), "Level #3");
    // An escape that isn't known keeps its backslash, so \t is not a tab here.
    EXPECT_EQ(ScriptValue::unescape(R"(C:\temp)"), "C:\\temp");
    // A lone backslash at the end has no character after it to pair with, and stays as it is.
    EXPECT_EQ(ScriptValue::unescape("ends with \\"), "ends with \\");
}

// The whole text must be a number. C's strtod would accept a leading blank or plus sign, hex, nan
// and inf, and would stop quietly at the x of "1.5x". An empty text is refused, not read as 0.
TEST(ScriptValueTest, NumbersAreWholeDecimalsOnly) {
    EXPECT_EQ(ScriptValue::parseNumber("-0.5"), -0.5);
    EXPECT_EQ(ScriptValue::parseNumber("1e3"), 1000);
    for (const char* bad : {"", "+1", "1.5x", "0x10", "nan", "inf", " 1", "1 "})
        EXPECT_FALSE(ScriptValue::parseNumber(bad)) << bad;
}

}  // namespace
