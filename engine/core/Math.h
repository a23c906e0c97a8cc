#pragma once

#include <cmath>

namespace engine {

// A point or offset on the plane: world units, or screen pixels with y up.
struct Vector2 {
    float x = 0;
    float y = 0;

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vector2 a, Vector2 b) = default;
};

// A world position; z is depth (larger is further from the camera).
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vector3 a, Vector3 b) = default;

    // Component-wise product, for scales.
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Straight-line interpolation; t = 0 gives a, t = 1 gives exactly b.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t)
    {
        return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t), std::lerp(a.z, b.z, t)};
    }
    static float Distance(Vector3 a, Vector3 b)
    {
        Vector3 d = b - a;
        return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    }
};

// An axis-aligned rectangle; (x, y) is its lower-left corner in y-up coordinates.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    // Edges count as inside; an empty rectangle (a panel scaled to nothing) contains no point.
    bool Contains(Vector2 p) const
    {
        return width > 0 && height > 0 && p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }
};

} // namespace engine
