// The orthographic camera. Screen points are in logical screen pixels with the origin at the
// bottom-left (the world's Screen size); a screen point's z is its depth in front of the camera.
#pragma once
#include "engine/core/object.h"

namespace eng {

class Camera : public Component {
public:
    // The camera that woke last and is not destroyed; cleared when it goes.
    static Camera* main;

    float orthographicSize = 5;  // half the view height, in world units
    Color backgroundColor{0.5f, 0.75f, 0.95f, 1};

    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    // World units per screen pixel.
    float unitsPerPixel() const;

    void awake() override;
    void onDestroy() override;
};

void registerCameraTypes(class TypeRegistry& types);

}  // namespace eng
