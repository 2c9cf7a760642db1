// Vectors, rotations and curves for authoring motions.  Motion space is z up;
// rotations are unit quaternions in the usual (Hamilton) sense, the same
// rotation as the game's row-vector matrices: "a then b" is b * a, and a
// vector is turned by q as q v q*.  Angles in the tables are degrees.
#pragma once

#include <cmath>
#include <vector>

namespace mkdata {

inline constexpr double MOTION_PI = 3.14159265358979323846;
inline double deg(const double degrees) { return degrees * MOTION_PI / 180.0; }

struct Vec3 {
  double x = 0, y = 0, z = 0;
};
inline Vec3 operator+(const Vec3 a, const Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(const Vec3 a, const Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator-(const Vec3 a) { return {-a.x, -a.y, -a.z}; }
inline Vec3 operator*(const Vec3 a, const double s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator*(const double s, const Vec3 a) { return a * s; }
inline double dot(const Vec3 a, const Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(const Vec3 a, const Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(const Vec3 a) { return std::sqrt(dot(a, a)); }
// The unit vector along a, or `fallback` for a vector too short to have a direction.
Vec3 normalize(Vec3 a, Vec3 fallback = {1, 0, 0});
inline Vec3 lerp(const Vec3 a, const Vec3 b, const double t) { return a + (b - a) * t; }

struct Quat {
  double x = 0, y = 0, z = 0, w = 1;
};
Quat operator*(Quat a, Quat b);
inline Quat conjugate(const Quat q) { return {-q.x, -q.y, -q.z, q.w}; }
Quat normalize(Quat q);
Vec3 rotate(Quat q, Vec3 v);
Quat axis_angle(Vec3 axis, double radians);
inline Quat rot_x(const double degrees) { return axis_angle({1, 0, 0}, deg(degrees)); }
inline Quat rot_y(const double degrees) { return axis_angle({0, 1, 0}, deg(degrees)); }
inline Quat rot_z(const double degrees) { return axis_angle({0, 0, 1}, deg(degrees)); }
// The shortest turn that takes direction a onto direction b.
Quat rotation_between(Vec3 a, Vec3 b);
// The turn that takes the pair of directions (a1, a2) onto (b1, b2): a1 exactly
// onto b1, and a2 as near b2 as a1 allows.
Quat rotation_frame(Vec3 a1, Vec3 a2, Vec3 b1, Vec3 b2);
Quat slerp(Quat a, Quat b, double t);
// Angle of the turn, 0..pi.
double rotation_angle(Quat q);

// The three angles of the capture files (radians): the turn is the one of a
// point turned about Y by y, then about X by x, then about Z by z.
struct EulerZXY {
  double z, x, y;
};
EulerZXY euler_zxy(Quat q);
Quat from_euler_zxy(EulerZXY e);

// A smooth curve through the values at the given frames (strictly rising),
// flat beyond the ends, without overshoot between keys (monotone cubic).
double monotone_cubic(const std::vector<double>& frames, const std::vector<double>& values, double frame);

} // namespace mkdata
