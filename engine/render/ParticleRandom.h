#pragma once
// The particle effects' own random numbers (a 32-bit PCG), kept apart from the game's generator so
// that showing an effect never shifts the game's random sequence.
#include <cstdint>

namespace eng {

class ParticleRandom {
public:
    explicit ParticleRandom(uint32_t s = 1) { seed(s); }
    void seed(uint32_t s);
    uint32_t next();
    float unit();                   // [0, 1)
    float range(float lo, float hi);   // [lo, hi)

private:
    uint64_t state_ = 0;
};

}  // namespace eng
