/*
 * Vector and quaternion arithmetic and a curve fitter for the motion tools. Rotations are built
 * from axis and angle, from one direction onto another, or from a pair of directions;
 * rotation_frame composes rotation_between with a further axis_angle turn. Quaternions can be
 * interpolated, measured, or converted to and from Z-X-Y angles through rotate and axis_angle.
 * monotone_cubic evaluates a curve through keyed values. No state is shared; every function is
 * pure.
 */
#include "tools/mkdata/motion_math.h"

#include <algorithm>

namespace mkdata {

Vec3 normalize(const Vec3 vector, const Vec3 fallback) {
  const double l = length(vector);
  // A vector shorter than 1e-12, including zero, returns `fallback` instead of dividing by a
  // near-zero length.
  return l < 1e-12 ? fallback : vector * (1.0 / l);
}

Quat operator*(const Quat left, const Quat right) {
  return {left.w * right.x + left.x * right.w + left.y * right.z - left.z * right.y,
          left.w * right.y - left.x * right.z + left.y * right.w + left.z * right.x,
          left.w * right.z + left.x * right.y - left.y * right.x + left.z * right.w,
          left.w * right.w - left.x * right.x - left.y * right.y - left.z * right.z};
}

Quat normalize(const Quat rotation) {
  const double l = std::sqrt(rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z +
                             rotation.w * rotation.w);
  // A near-zero quaternion becomes the default Quat, the identity turn (w = 1).
  if (l < 1e-12) return {};
  return {rotation.x / l, rotation.y / l, rotation.z / l, rotation.w / l};
}

Vec3 rotate(const Quat rotation, const Vec3 vector) {
  const Vec3 u{rotation.x, rotation.y, rotation.z};
  // Uses v + w·t + u×t with t = 2(u×v), which equals q v q* only when `rotation` is unit length.
  const Vec3 t = cross(u, vector) * 2.0;
  return vector + t * rotation.w + cross(u, t);
}

Quat axis_angle(const Vec3 axis, const double radians) {
  const Vec3 n = normalize(axis);
  const double s = std::sin(radians * 0.5);
  return {n.x * s, n.y * s, n.z * s, std::cos(radians * 0.5)};
}

Quat rotation_between(const Vec3 from, const Vec3 to) {
  const Vec3 u = normalize(from);
  const Vec3 v = normalize(to);
  const double c = dot(u, v);
  // Near-opposite directions make cross(u, v) vanish, so any axis perpendicular to u is used; y
  // replaces x when u lies along x.
  if (c < -0.999999) {
    // Half a turn about any axis across a.
    Vec3 axis = cross(u, {1, 0, 0});
    if (length(axis) < 1e-6) axis = cross(u, {0, 1, 0});
    return axis_angle(axis, MOTION_PI);
  }
  const Vec3 axis = cross(u, v);
  // Since |u×v| = sin θ and 1 + cos θ = 2cos²(θ/2), normalizing gives the half-angle quaternion.
  // Example: u = x, v = y gives (0,0,1,1), normalized to a 90° turn about z.
  return normalize(Quat{axis.x, axis.y, axis.z, 1.0 + c});
}

Quat rotation_frame(const Vec3 a1, const Vec3 a2, const Vec3 b1, const Vec3 b2) {
  const Quat first = rotation_between(a1, b1);
  // Then turn about b1 so that a2 comes as near b2 as it can.
  const Vec3 axis = normalize(b1);
  const Vec3 turned = rotate(first, a2);
  const Vec3 p = turned - axis * dot(turned, axis);
  const Vec3 q = b2 - axis * dot(b2, axis);
  // When a2 or b2 lies along b1, no turn about b1 changes the fit, so the first turn alone is
  // kept.
  if (length(p) < 1e-9 || length(q) < 1e-9) return first;
  const double angle = std::atan2(dot(cross(p, q), axis), dot(p, q));
  // The left factor applies after `first`, because "a then b" is b * a.
  return normalize(axis_angle(axis, angle) * first);
}

Quat slerp(const Quat from, Quat to, const double fraction) {
  double c = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
  // q and -q are the same turn; flipping keeps the interpolation on the shorter arc.
  if (c < 0) {
    to = {-to.x, -to.y, -to.z, -to.w};
    c = -c;
  }
  double wa = 1.0 - fraction, wb = fraction;
  // Near-equal rotations make sin(angle) tiny, so the linear weights are kept and the result is
  // renormalized.
  if (c < 0.9999) {
    const double angle = std::acos(c);
    const double s = std::sin(angle);
    wa = std::sin((1.0 - fraction) * angle) / s;
    wb = std::sin(fraction * angle) / s;
  }
  return normalize(Quat{from.x * wa + to.x * wb, from.y * wa + to.y * wb, from.z * wa + to.z * wb,
                        from.w * wa + to.w * wb});
}

double rotation_angle(const Quat rotation) {
  // fabs makes q and -q give the same angle; min guards acos against rounding above 1.
  return 2.0 * std::acos(std::min(1.0, std::fabs(normalize(rotation).w)));
}

// Column form R = Rz(z) Rx(x) Ry(y) (the file's order: Y first, then X, then Z).
EulerZXY euler_zxy(const Quat rotation) {
  const Quat n = normalize(rotation);
  const Vec3 cx = rotate(n, {1, 0, 0});
  const Vec3 cy = rotate(n, {0, 1, 0});
  const Vec3 cz = rotate(n, {0, 0, 1});
  // R[row][col]: column j is the image of axis j.
  const double r21 = cy.z, r20 = cx.z, r22 = cz.z, r01 = cy.x, r11 = cy.y, r10 = cx.y, r00 = cx.x;
  EulerZXY e;
  e.x = std::asin(std::clamp(r21, -1.0, 1.0));
  if (std::fabs(r21) < 0.999999) {
    e.y = std::atan2(-r20, r22);
    e.z = std::atan2(-r01, r11);
  } else {
    e.y = 0;
    e.z = std::atan2(r10, r00);
  }
  return e;
}

Quat from_euler_zxy(const EulerZXY angles) {
  return normalize(axis_angle({0, 0, 1}, angles.z) * axis_angle({1, 0, 0}, angles.x) *
                   axis_angle({0, 1, 0}, angles.y));
}

double monotone_cubic(const std::vector<double>& frames, const std::vector<double>& values,
                      const double frame) {
  const size_t n = frames.size();
  if (n == 0) return 0;
  if (n == 1 || frame <= frames[0]) return values[0];
  if (frame >= frames[n - 1]) return values[n - 1];
  size_t k = 0;
  while (k + 1 < n && frames[k + 1] <= frame) ++k;
  // Secant slopes and Fritsch-Carlson tangents.
  auto secant = [&](const size_t i) { return (values[i + 1] - values[i]) / (frames[i + 1] - frames[i]); };
  auto tangent = [&](const size_t i) {
    if (i == 0) return secant(0);
    if (i == n - 1) return secant(n - 2);
    const double a = secant(i - 1), b = secant(i);
    // A sign change or flat neighbour gives a zero tangent, so a local extreme does not overshoot.
    if (a * b <= 0) return 0.0;
    const double ha = frames[i] - frames[i - 1], hb = frames[i + 1] - frames[i];
    const double wa = 2 * hb + ha, wb = hb + 2 * ha;
    // Weighted harmonic mean of the secants. With equal spacing, a = 1 and b = 3 give 2/(1 + 1/3)
    // = 1.5.
    return (wa + wb) / (wa / a + wb / b);
  };
  const double h = frames[k + 1] - frames[k];
  double m0 = tangent(k), m1 = tangent(k + 1);
  const double d = secant(k);
  if (d == 0) {
    m0 = m1 = 0;
  } else {
    // Keep the segment monotone.
    const double a = m0 / d, b = m1 / d;
    const double s = a * a + b * b;
    // Tangents outside the radius-3 circle in (m0/d, m1/d) space could overshoot, so both are
    // scaled back onto it.
    if (s > 9) {
      const double t = 3 / std::sqrt(s);
      m0 = t * a * d;
      m1 = t * b * d;
    }
  }
  const double t = (frame - frames[k]) / h;
  const double t2 = t * t, t3 = t2 * t;
  // Cubic Hermite basis, with tangents scaled by h because t runs from 0 to 1 over the segment.
  return (2 * t3 - 3 * t2 + 1) * values[k] + (t3 - 2 * t2 + t) * h * m0 + (-2 * t3 + 3 * t2) * values[k + 1] +
         (t3 - t2) * h * m1;
}

} // namespace mkdata
