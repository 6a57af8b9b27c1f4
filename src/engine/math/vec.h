/*
 * Plain float value types whose operations return new values, apart from the += and -= of Vec3.
 * Affine2D places things in 2D: TRS builds a transform, operator* nests one inside another, apply
 * maps a point and inverse maps it back. Angles are in radians, and kDegToRad converts from
 * degrees.
 */
#pragma once
// Small value types shared by every engine folder: vectors, colours and a 2D affine transform.
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: 2D positions widen freely
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr Vec2 xy() const { return {x, y}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vec3 one() { return {1, 1, 1}; }
};

// Equality as games use it: closer than a hundred-thousandth of a unit.
inline bool ApproxEqual(Vec3 a, Vec3 b) { return (a - b).length() < 1e-5f; }
inline bool ApproxEqual(Vec2 a, Vec2 b) { return (a - b).length() < 1e-5f; }
// None of the Lerps limits t: values outside 0 to 1 run past the ends, so use Clamp01 first where
// that matters.
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }

// The default is opaque white, so multiplying by a default Color changes nothing.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Exact comparison of the floats, unlike ApproxEqual for vectors.
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
};
inline Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Row-major 2x3 affine transform: [a c tx; b d ty].
struct Affine2D {
  // (a, b) is where the x axis goes and (c, d) where the y axis goes; the defaults form the
  // identity.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  // Scales first, then rotates, then moves. With t = (10, 0), a quarter turn and s = (2, 1), the
  // point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
  static Affine2D TRS(Vec2 t, float radians, Vec2 s) {
    const float cs = std::cos(radians), sn = std::sin(radians);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  // The right-hand transform is applied first, so a parent goes on the left and its child on the
  // right.
  Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2D inverse() const {
    const float det = a * d - b * c;
    // A zero scale on either axis cannot be undone; the result is then the identity.
    if (det == 0) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The move is undone through the inverted axes: scale 2 with tx = 10 gives ia = 0.5 and a new
    // tx of -5, so 12 maps back to 1.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

}  // namespace engine
