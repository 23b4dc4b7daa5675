// Small value types for positions, rotations and colours.
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Compares each component exactly, so values that differ only by float rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 Scale(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    constexpr bool operator==(const Vec3&) const = default;
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Divides by the length: {3, 0, 4} has length 5 and gives {0.6, 0, 0.8}. A zero vector comes
    // back as zero, because dividing by its length would give NaN.
    Vec3 Normalized() const {
        float l = Length();
        return l > 0 ? *this * (1.0f / l) : Vec3{};
    }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments matters: x cross y gives {0, 0, 1}, and swapping them flips the
    // sign.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // t is not clamped, so values outside 0..1 extrapolate beyond a or b.
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
};

struct Color {
    // A default colour is opaque white, and leaving out alpha also means opaque.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From "#RRGGBB" or "#RRGGBBAA"; unparsable text gives nullopt-like white with ok=false.
    static bool FromHex(const char* text, Color& out);
};

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static Quat Euler(float xDeg, float yDeg, float zDeg);  // applied z, then x, then y
    Quat operator*(const Quat& o) const;
    Vec3 Rotate(Vec3 v) const;
    // Negating the vector part undoes a rotation only when the quaternion has unit length; nothing
    // here normalizes it.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    constexpr bool operator==(const Quat&) const = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // All four edges count as inside, so rects that share an edge both contain its points. A
    // negative width or height contains nothing.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

constexpr float kDeg2Rad = 3.14159265358979323846f / 180.0f;

// NaN fails both comparisons and is returned unchanged.
inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
// Unclamped: Lerp(2, 4, 1.5) gives 5. Pass t through Clamp01 to stay between the ends.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace engine
