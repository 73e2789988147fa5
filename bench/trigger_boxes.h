// The boxes of the trigger benchmarks, laid out once so that our physics and Box2D get the
// same ones: N boxes of 0.6 to 1.4 units a side scattered over a square (about one box per four
// square units, so most have a neighbour or two), a quarter of them turned, and one in twenty
// moving a little every step, bouncing off the square's edges, as tools do while the rest of a
// room stands still.
#pragma once
#include <cmath>
#include <vector>

#include "engine/core/random.h"

namespace bench {

struct TriggerBox {
    float x, y, degrees, width, height;
    bool moves;
    float vx, vy;  // units per step, for the movers
};

struct TriggerBoxes {
    float side = 0;
    std::vector<TriggerBox> boxes;

    explicit TriggerBoxes(int count) : side(2.0f * std::sqrt(static_cast<float>(count))) {
        eng::Random random(7);
        boxes.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            TriggerBox b{};
            b.x = random.range(0.f, side);
            b.y = random.range(0.f, side);
            b.degrees = random.range(0, 4) == 0 ? random.range(0.f, 90.f) : 0.f;
            b.width = random.range(0.6f, 1.4f);
            b.height = random.range(0.6f, 1.4f);
            b.moves = i % 20 == 0;
            if (b.moves) {
                b.vx = random.range(-0.1f, 0.1f);
                b.vy = random.range(-0.1f, 0.1f);
            }
            boxes.push_back(b);
        }
    }

    // One step of a mover: bounce off the square's edges, then move.
    void advance(TriggerBox& b) const {
        if (b.x < 0 || b.x > side) b.vx = -b.vx;
        if (b.y < 0 || b.y > side) b.vy = -b.vy;
        b.x += b.vx;
        b.y += b.vy;
    }
};

}  // namespace bench
