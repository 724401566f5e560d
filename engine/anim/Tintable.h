#pragma once
// Components with a colour that animation can drive (sprites, images, labels, effects).
#include "engine/math/Color.h"

namespace eng {

class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color& tint() = 0;
};

}  // namespace eng
