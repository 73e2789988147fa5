// Small value types shared by the whole engine: vectors, colours and the 2D affine transform
// that scene objects compose down their hierarchy. Rotation is about z only, in degrees.
#pragma once
#include <algorithm>
#include <cmath>

namespace eng {

// Float value types and the arithmetic that builds, chains and undoes transforms. An Affine is
// made from position, rotation and scale with trs, multiplied onto its parent's, applied to points
// or directions, and inverted to get from world back to local. No state is shared, and z takes
// part only through its own scale and offset.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white(float alpha = 1) { return {1, 1, 1, alpha}; }
};

// t is not clamped, so values beyond 0..1 extrapolate: from 2 to 4, t = 1.5 gives 5.
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty ; z' = z*sz + tz
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0, sz = 1;

    // Scales, then rotates, then translates. With 90 degrees and scale (2, 1), the point (1, 0)
    // becomes (2, 0), then about (0, 2), and t is added last.
    static Affine trs(Vec3 t, float rotDeg, Vec3 s) {
        float r = rotDeg * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y, t.z, s.z};
    }
    // Order matters: the parent's matrix goes on the left, the child's local one on the right.
    Affine operator*(const Affine& o) const {  // this applied after o
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, sz * o.tz + tz, sz * o.sz};
    }
    Vec3 apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z * sz + tz}; }
    // Leaves out tx and ty, so a direction turns and scales but does not shift.
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine inverse() const {
        float det = a * d - b * c;
        // A zero x or y scale has no true inverse; the tiny determinant only avoids dividing by
        // zero.
        if (det == 0) det = 1e-12f;
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // With sz 0, every z maps back to 0.
        float isz = sz != 0 ? 1 / sz : 0;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty), -tz * isz, isz};
    }
};

}  // namespace eng
