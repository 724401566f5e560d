#pragma once
// The camera that shows the world: orthographic, looking down +z at the XY plane where the game
// plays. The canvas (1080 x 1920 reference units, origin at its centre, y up) always shows
// 2 x orthographicSize world units of height, so with the default 4.444 (1920 / 432) the screen is about 8.89
// units tall and 5 units wide. The clear colour behind everything is `backgroundColor`.
//
// The main camera is the first enabled camera, in the order they were made, on an active object
// tagged "MainCamera"; a camera still being built with its scene already counts, so components
// of the same scene find it from their own creation callbacks. Only the camera's position and its
// turn about z affect the view.
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/reflect/FieldRange.h"
#include "engine/scene/Component.h"

namespace eng {

class Camera : public Component {
public:
    static constexpr float kCanvasWidth = 1080;
    static constexpr float kCanvasHeight = 1920;
    static constexpr const char* kMainCameraTag = "MainCamera";

    Color backgroundColor{0, 0, 0, 1};
    float orthographicSize = 1920.0f / 432.0f;   // 216 canvas units (sprite pixels) to a world unit
    float depth = 0;   // kept for content; drawing shows the main camera only

    static Camera* main(World& world);

    // Canvas units per world unit (216 at the default size).
    float canvasScale() const;
    Vec2 worldToCanvas(const Vec3& world) const;
    // The world point under a canvas point, on the plane z = worldZ.
    Vec3 canvasToWorld(const Vec2& canvas, float worldZ = 0) const;
    float visibleHeight() const { return 2 * orthographicSize; }
    float visibleWidth() const { return visibleHeight() * kCanvasWidth / kCanvasHeight; }

    void awake() override;

    template <class B>
    static void reflect(B& t) {
        t.field("backgroundColor", &Camera::backgroundColor);
        // Half the visible height in world units: from a hundredth of a unit to well past the shaft.
        t.field("orthographicSize", &Camera::orthographicSize, FieldRange{0.01, 10000});
        t.field("depth", &Camera::depth, FieldRange::sortingOrder());
    }
};

}  // namespace eng
