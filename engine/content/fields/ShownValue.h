#pragma once
// A field's value as tools show it (the headless driver's trace and checks): nothing (an empty
// reference or asset), a boolean, a whole number, a 32-bit float, or a text such as an object's
// path, "/Pause:UIManager", an asset's name or a vector "(1, 2.5, 0)".
#include <string>

namespace eng {

struct ShownValue {
    enum class Kind { None, Bool, Int, Float, Text };

    Kind kind = Kind::None;
    bool b = false;
    int i = 0;
    float f = 0;
    std::string text;

    static ShownValue none() { return {}; }
    static ShownValue boolean(bool v) { return {Kind::Bool, v, 0, 0, {}}; }
    static ShownValue whole(int v) { return {Kind::Int, false, v, 0, {}}; }
    static ShownValue real(float v) { return {Kind::Float, false, 0, v, {}}; }
    static ShownValue words(std::string v) { return {Kind::Text, false, 0, 0, std::move(v)}; }
};

}  // namespace eng
