#pragma once
// Turning the game's float scores, timers and percentages into whole numbers and text.
//
// roundHalfEven: the game's rounding, nearest whole number with halves to the even neighbour:
//   12.5 -> 12, 13.5 -> 14, -2.5 -> -2. The stored best score uses it. Values beyond the int range
//   saturate at its limits; NaN gives 0.
// formatWhole: the score label's "0" format, which rounds halves away from zero instead:
//   12.5 -> "13", -12.5 -> "-13". A result of zero is always "0", never "-0". NaN and infinities
//   are written "NaN", "Infinity" and "-Infinity".
// toDecimal: an int written in decimal, no leading zeros or plus sign.
#include <string>

namespace eng {

int roundHalfEven(double v);
std::string formatWhole(double v);
std::string toDecimal(int v);

}  // namespace eng
