// Where canvas pictures are on screen, for tests that check what covers what.
#pragma once
#include <cmath>

#include "engine/render/graphic.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

namespace test {

// Whether two unrotated screen rectangles share any area (touching edges do not count).
inline bool overlaps(const eng::ScreenRect& a, const eng::ScreenRect& b) {
    return std::abs(a.centre.x - b.centre.x) * 2 < std::abs(a.size.x) + std::abs(b.size.x) &&
           std::abs(a.centre.y - b.centre.y) * 2 < std::abs(a.size.y) + std::abs(b.size.y);
}

// The screen rectangle of a canvas object's image.
inline eng::ScreenRect rectOf(eng::GameObject& o) {
    auto* image = o.getComponent<eng::Image>();
    return eng::elementRect(*eng::canvasOf(o), o, image->size);
}

}  // namespace test
