// Small value types of the world: 2- and 3-vectors and an RGBA colour.
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    bool operator==(const Vec3&) const = default;
    float Dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
    float Length() const { return std::sqrt(Dot(*this)); }
    Vec3 Normalized() const {
        float l = Length();
        return l > 0 ? *this * (1.0f / l) : Vec3{};
    }
};

// Linear colour, channels 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

// A rectangle as fractions of the screen, origin at the bottom-left (camera viewports).
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
    bool operator==(const ViewportRect&) const = default;
};

}  // namespace engine
