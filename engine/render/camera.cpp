// The orthographic camera: the view is a box of 2 * orthographicSize world units high (and as
// wide as the screen's aspect makes it), centred on the camera object's position. A screen
// point (logical pixels, origin bottom-left) maps linearly onto that box; its z is the depth
// in front of the camera, so the camera's z plus the depth gives the world z.
#include "engine/render/camera.h"

#include "engine/core/scene_tree.h"
#include "engine/core/registry.h"

namespace eng {

Camera* Camera::main = nullptr;

float Camera::unitsPerPixel() const {
    int height = world().screen().height;
    return height > 0 ? 2 * orthographicSize / static_cast<float>(height) : 0;
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Screen& s = world().screen();
    Vec3 centre = gameObject().position();
    float upp = unitsPerPixel();
    return {centre.x + (screen.x - s.width * 0.5f) * upp, centre.y + (screen.y - s.height * 0.5f) * upp,
            centre.z + screen.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 point) const {
    const Screen& s = world().screen();
    Vec3 centre = gameObject().position();
    float upp = unitsPerPixel();
    if (upp == 0) return {s.width * 0.5f, s.height * 0.5f, point.z - centre.z};
    return {s.width * 0.5f + (point.x - centre.x) / upp, s.height * 0.5f + (point.y - centre.y) / upp,
            point.z - centre.z};
}

void Camera::awake() { main = this; }

void Camera::onDestroy() {
    if (main == this) main = nullptr;
}

void registerCameraTypes(TypeRegistry& types) {
    types.add<Camera>("Camera")
        .onePerScene()  // the last one awake would take over as the main camera
        .field("orthographicSize", &Camera::orthographicSize)
        .range(0.001, 1e6)
        .field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace eng
