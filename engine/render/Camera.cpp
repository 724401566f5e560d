/*
 * Converts points between world and canvas units with one scale taken from orthographicSize; the
 * two conversions apply the camera's turn and shift in opposite directions.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <sstream>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {
// Keeps conversions finite when content gives a size of 0 (reported when the camera wakes).
constexpr float kSmallestSize = 1e-4f;
}  // namespace

void Camera::awake() {
    // Written as a negation so that NaN is reported too.
    if (!(orthographicSize > 0)) {
        std::ostringstream line;
        line << "Camera on " << gameObject().path() << ": orthographicSize must be above 0, got " << orthographicSize;
        Log::error(line.str());
    }
}

Camera* Camera::main(World& world) { return world.mainCamera(); }

// A size of 5 gives 1920 / 10 = 192 canvas units to a world unit.
float Camera::canvasScale() const { return kCanvasHeight / (2 * std::max(orthographicSize, kSmallestSize)); }

Vec2 Camera::worldToCanvas(const Vec3& world) const {
    Vec3 local = transform().rotation().inverse() * (world - transform().position());
    float k = canvasScale();
    return {local.x * k, local.y * k};
}

Vec3 Camera::canvasToWorld(const Vec2& canvas, float worldZ) const {
    float k = canvasScale();
    Vec3 p = transform().position() + transform().rotation() * Vec3{canvas.x / k, canvas.y / k, 0};
    // Replaces the camera's own z with the plane asked for.
    p.z = worldZ;
    return p;
}

}  // namespace eng
