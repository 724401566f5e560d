#pragma once
// The values that content may give a number field: a whole number, a float, each part of a
// vector, each element of a list. A field gets its range where it is registered,
//     t.field("UpwardSpeed", &PlayerController::UpwardSpeed, eng::FieldRange{0, 100});
// from the game's rules or the physics, and the loader checks every value content writes against
// it (PlanReader::readValue), so a speed of -1e9 or a collider of 1e38 stops the load with the
// field's one line instead of playing a game that means nothing. Scripts and code may still set
// any value: the range is what a scene or template may say.
namespace eng {

struct FieldRange {
    double min = 0;
    double max = 0;

    bool holds(double v) const { return v >= min && v <= max; }   // false for NaN

    // The bounds most fields share, so that alike fields agree.
    // A place or an offset in world units or canvas reference units: past this a float no longer
    // moves in steps finer than a hundredth of a unit.
    static constexpr double kMaxCoordinate = 100000;
    static constexpr FieldRange coordinate() { return {-kMaxCoordinate, kMaxCoordinate}; }
    // A size in world units or canvas reference units (a collider, a widget).
    static constexpr FieldRange extent() { return {0, kMaxCoordinate}; }
    // A share from none to all: a volume, a fill amount.
    static constexpr FieldRange unit() { return {0, 1}; }
    // A drawing order, in 16 bits as sorting layers keep it.
    static constexpr FieldRange sortingOrder() { return {-32768, 32767}; }
    // A length of time in game seconds, from a thousandth of a second to an hour.
    static constexpr FieldRange seconds() { return {0.001, 3600}; }
    // Any 32-bit integer (a seed).
    static constexpr FieldRange anyInt() { return {-2147483648.0, 2147483647.0}; }
};

}  // namespace eng
