// A 2D point and an affine transform for the art generators (pixel space: x right, y down).
#pragma once

#include <cmath>

namespace scenes::assets {

struct Point {
    float x = 0, y = 0;
};

// x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static Affine Translate(float tx, float ty) { return {1, 0, 0, 1, tx, ty}; }
    static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Rotation by radians about the origin (clockwise on screen, since y points down).
    static Affine Rotate(float radians) {
        float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // This transform followed by `next`.
    Affine Then(const Affine& n) const {
        return {n.a * a + n.c * b, n.b * a + n.d * b,       n.a * c + n.c * d,
                n.b * c + n.d * d, n.a * e + n.c * f + n.e, n.b * e + n.d * f + n.f};
    }
    Point Apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // How much lengths grow (exact for rotations and uniform scales).
    float LengthScale() const { return std::sqrt(std::fabs(a * d - b * c)); }
};

}  // namespace scenes::assets
