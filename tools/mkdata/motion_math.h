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
inline Vec3 operator+(const Vec3 left, const Vec3 right) {
  return {left.x + right.x, left.y + right.y, left.z + right.z};
}
inline Vec3 operator-(const Vec3 left, const Vec3 right) {
  return {left.x - right.x, left.y - right.y, left.z - right.z};
}
inline Vec3 operator-(const Vec3 vector) { return {-vector.x, -vector.y, -vector.z}; }
inline Vec3 operator*(const Vec3 vector, const double scale) {
  return {vector.x * scale, vector.y * scale, vector.z * scale};
}
inline Vec3 operator*(const double scale, const Vec3 vector) { return vector * scale; }
inline double dot(const Vec3 left, const Vec3 right) {
  return left.x * right.x + left.y * right.y + left.z * right.z;
}
inline Vec3 cross(const Vec3 left, const Vec3 right) {
  return {left.y * right.z - left.z * right.y, left.z * right.x - left.x * right.z,
          left.x * right.y - left.y * right.x};
}
inline double length(const Vec3 vector) { return std::sqrt(dot(vector, vector)); }
// The unit vector along `vector`, or `fallback` for a vector too short to have a direction.
Vec3 normalize(Vec3 vector, Vec3 fallback = {1, 0, 0});
inline Vec3 lerp(const Vec3 from, const Vec3 to, const double fraction) {
  return from + (to - from) * fraction;
}

struct Quat {
  double x = 0, y = 0, z = 0, w = 1;
};
Quat operator*(Quat left, Quat right);
inline Quat conjugate(const Quat rotation) { return {-rotation.x, -rotation.y, -rotation.z, rotation.w}; }
Quat normalize(Quat rotation);
Vec3 rotate(Quat rotation, Vec3 vector);
Quat axis_angle(Vec3 axis, double radians);
inline Quat rot_x(const double degrees) { return axis_angle({1, 0, 0}, deg(degrees)); }
inline Quat rot_y(const double degrees) { return axis_angle({0, 1, 0}, deg(degrees)); }
inline Quat rot_z(const double degrees) { return axis_angle({0, 0, 1}, deg(degrees)); }
// The shortest turn that takes direction `from` onto direction `to`.
Quat rotation_between(Vec3 from, Vec3 to);
// The turn that takes the pair of directions (a1, a2) onto (b1, b2): a1 exactly
// onto b1, and a2 as near b2 as a1 allows.
Quat rotation_frame(Vec3 a1, Vec3 a2, Vec3 b1, Vec3 b2);
Quat slerp(Quat from, Quat to, double fraction);
// Angle of the turn, 0..pi.
double rotation_angle(Quat rotation);

// The three angles of the capture files (radians): the turn is the one of a
// point turned about Y by y, then about X by x, then about Z by z.
struct EulerZXY {
  double z, x, y;
};
EulerZXY euler_zxy(Quat rotation);
Quat from_euler_zxy(EulerZXY angles);

// A smooth curve through the values at the given frames (strictly rising),
// flat beyond the ends, without overshoot between keys (monotone cubic).
double monotone_cubic(const std::vector<double>& frames, const std::vector<double>& values, double frame);

} // namespace mkdata
