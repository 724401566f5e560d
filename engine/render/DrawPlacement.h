#pragma once
// Where a world pose puts a flat picture on the screen: the centre, how much the pose stretches
// the picture's x and y axes once flattened onto the XY plane, the turn about z, and whether the
// picture comes out mirrored. A half turn about y (how the ninja faces the other wall) or a
// negative x scale mirrors; a half turn about z only turns it upside down.
#include "engine/math/Vec3.h"
#include "engine/scene/Transform.h"

namespace eng {

struct DrawPlacement {
    Vec3 centre;
    float scaleX = 1;     // length of the flattened x axis
    float scaleY = 1;     // length of the flattened y axis
    float rotation = 0;   // degrees, counter-clockwise about z
    bool mirrored = false;   // drawn flipped left to right, after the turn

    static DrawPlacement of(const Affine& pose);
};

}  // namespace eng
