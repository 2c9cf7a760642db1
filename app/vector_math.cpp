// Vector, matrix, quaternion and ground-plane helpers.
#include "app/vector_math.h"

#include "app/global.h"
#include "app/trace.h"
#include "platform/d3d8.h"

#include <algorithm>
#include <climits>
#include <cmath>

void vec_add(D3DXVECTOR4* out, const D3DXVECTOR4* left, const D3DXVECTOR4* right) { *out = *left + *right; }

void vec_sub(D3DXVECTOR4* out, const D3DXVECTOR4* left, const D3DXVECTOR4* right) { *out = *left - *right; }

void vec_scale(D3DXVECTOR4* out, const D3DXVECTOR4* vector, const float scale) { *out = *vector * scale; }

// Leaves out->w as it was, so out keeps its own w rather than taking vector's.
void vec_scale_xyz(D3DXVECTOR4* out, const D3DXVECTOR4* vector, const float scale) {
  out->x = vector->x * scale;
  out->y = vector->y * scale;
  out->z = vector->z * scale;
}

// Multiplies by the reciprocal, so a zero divisor makes it infinite: zero components become NaN
// and the rest infinities.
void vec_divide(D3DXVECTOR4* out, const D3DXVECTOR4* vector, const float divisor) {
  *out = *vector * (1.0f / divisor);
}

void vec_divide_xyz(D3DXVECTOR4* out, const D3DXVECTOR4* vector, const float divisor) {
  const float inv = 1.0f / divisor;
  *out = D3DXVECTOR4(vector->x * inv, vector->y * inv, vector->z * inv, vector->w);
}

float vec_dot(const D3DXVECTOR4* left, const D3DXVECTOR4* right) {
  return left->x * right->x + left->y * right->y + left->z * right->z;
}

// Works on x, y and z only and sets w to 0, marking the result a direction; vec_normalize does the
// same.
void vec_cross(D3DXVECTOR4* out, const D3DXVECTOR4* left, const D3DXVECTOR4* right) {
  const D3DXVECTOR3 a3(left->x, left->y, left->z), b3(right->x, right->y, right->z);
  D3DXVECTOR3 r;
  D3DXVec3Cross(&r, &a3, &b3);
  *out = D3DXVECTOR4(r.x, r.y, r.z, 0.0f);
}

void vec_normalize(D3DXVECTOR4* out, const D3DXVECTOR4* vector) {
  const D3DXVECTOR3 v3(vector->x, vector->y, vector->z);
  D3DXVECTOR3 r;
  D3DXVec3Normalize(&r, &v3);
  *out = D3DXVECTOR4(r.x, r.y, r.z, 0.0f);
}

// The fraction weights from, not to: 1 gives from and 0 gives to. From x = 0 to x = 10 with
// fraction 0.25 yields 7.5. quat_slerp runs the other way.
void vec_lerp(D3DXVECTOR4* out, const D3DXVECTOR4* from, const D3DXVECTOR4* to, const float fraction) {
  *out = *from * fraction + *to * (1.0f - fraction);
}

void vec_lerp_xyz(D3DXVECTOR4* out, const D3DXVECTOR4* from, const D3DXVECTOR4* to, const float fraction) {
  const float u = 1.0f - fraction;
  *out = D3DXVECTOR4(from->x * fraction + to->x * u, from->y * fraction + to->y * u,
                     from->z * fraction + to->z * u, from->w);
}

void vec_copy(D3DXVECTOR4* out, const D3DXVECTOR4* source) { *out = *source; }

void vec_copy_xyz(D3DXVECTOR4* out, const D3DXVECTOR4* source) {
  out->x = source->x;
  out->y = source->y;
  out->z = source->z;
}

// w is set to 1, marking a point that translations move.
void vec_set(D3DXVECTOR4* out, const float x, const float y, const float z) {
  *out = D3DXVECTOR4(x, y, z, 1.0f);
}

// D3DX treats the vector as a row, so the result is vector times matrix.
void vec_transform(D3DXVECTOR4* out, const D3DXMATRIX* matrix, const D3DXVECTOR4* vector) {
  D3DXVec4Transform(out, vector, matrix);
}

// Truncation toward zero that stays defined for values a point at or behind
// the eye produces (a huge or infinite quotient, or NaN for 0 / 0).
static int truncate_saturated(const float f) {
  if (std::isnan(f)) return 0;
  // 2^31 is the first float past INT_MAX, which a float cannot hold exactly, so it serves as the
  // bound.
  if (f >= 2147483648.0f) return INT_MAX;
  if (f <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(f);
}

// Divides x, y and z by w, then scales x and y to sixteenths; mode 0 also scales z and w. A
// transformed (320, 240, 0.5, 2) gives x 2560 and y 1920, then z 4 and w 32 in mode 0, or z 0 and
// w 2 otherwise.
void vec_project_screen(int out[4], const D3DXMATRIX* matrix, const D3DXVECTOR4* point, const int mode) {
  D3DXVECTOR4 t;
  D3DXVec4Transform(&t, point, matrix);
  t.x /= t.w;
  t.y /= t.w;
  t.z /= t.w;
  t.x *= 16.0f;
  t.y *= 16.0f;
  if (mode == 0) {
    t.z *= 16.0f;
    t.w *= 16.0f;
  }
  out[0] = truncate_saturated(t.x);
  out[1] = truncate_saturated(t.y);
  out[2] = truncate_saturated(t.z);
  out[3] = truncate_saturated(t.w);
}

void vec_print(const D3DXVECTOR4* vector) {
  trace("vec (%f, %f, %f, %f)", static_cast<double>(vector->x), static_cast<double>(vector->y),
        static_cast<double>(vector->z), static_cast<double>(vector->w));
}

void mat_identity(D3DXMATRIX* matrix) { D3DXMatrixIdentity(matrix); }

void mat_copy(D3DXMATRIX* out, const D3DXMATRIX* source) { *out = *source; }

// Filling a local matrix before the copy lets a row pointer point into out itself.
void mat_from_rows(D3DXMATRIX* out, const D3DXVECTOR4* r0, const D3DXVECTOR4* r1, const D3DXVECTOR4* r2,
                   const D3DXVECTOR4* r3) {
  const D3DXVECTOR4* rows[4] = {r0, r1, r2, r3};
  D3DXMATRIX r;
  for (int i = 0; i < 4; ++i) {
    r.m[i][0] = rows[i]->x;
    r.m[i][1] = rows[i]->y;
    r.m[i][2] = rows[i]->z;
    r.m[i][3] = rows[i]->w;
  }
  *out = r;
}

float* mat_element(D3DXMATRIX* matrix, const int row, const int column) { return &matrix->m[row][column]; }

// The result is matrix times the rotation: with row vectors, the rotation acts after matrix's own
// transform.
void mat_rotate_x(D3DXMATRIX* out, const D3DXMATRIX* matrix, const float angle) {
  D3DXMATRIX r;
  D3DXMatrixRotationX(&r, angle);
  D3DXMatrixMultiply(out, matrix, &r);
}

void mat_rotate_y(D3DXMATRIX* out, const D3DXMATRIX* matrix, const float angle) {
  D3DXMATRIX r;
  D3DXMatrixRotationY(&r, angle);
  D3DXMatrixMultiply(out, matrix, &r);
}

void mat_rotate_z(D3DXMATRIX* out, const D3DXMATRIX* matrix, const float angle) {
  D3DXMATRIX r;
  D3DXMatrixRotationZ(&r, angle);
  D3DXMatrixMultiply(out, matrix, &r);
}

// The product is matrix x Rz x Ry x Rx, so a row vector is turned by matrix, then about z, y and x
// in that order.
void mat_rotate_xyz(D3DXMATRIX* out, const D3DXMATRIX* matrix, const D3DXVECTOR4* rotation) {
  const D3DXVECTOR4 angles = *rotation; // the rotation may live inside out's storage
  mat_rotate_z(out, matrix, angles.z);
  mat_rotate_y(out, out, angles.y);
  mat_rotate_x(out, out, angles.x);
}

void mat_translate(D3DXMATRIX* out, const D3DXMATRIX* matrix, const D3DXVECTOR4* offset) {
  D3DXMATRIX t;
  D3DXMatrixTranslation(&t, offset->x, offset->y, offset->z);
  D3DXMatrixMultiply(out, matrix, &t);
}

void mat_inverse(D3DXMATRIX* out, const D3DXMATRIX* matrix) { D3DXMatrixInverse(out, nullptr, matrix); }

void mat_transpose(D3DXMATRIX* out, const D3DXMATRIX* matrix) { D3DXMatrixTranspose(out, matrix); }

// Each direction is negated, normalised (w 0) and stored as a row, then the matrix is transposed
// into columns. A normal n times the result holds, in x, y and z, its dots with the three reversed
// unit directions. w passes n.w through.
void mat_light_directions(D3DXMATRIX* out, const D3DXVECTOR4* d0, const D3DXVECTOR4* d1,
                          const D3DXVECTOR4* d2) {
  D3DXVECTOR4 rows[3];
  const D3DXVECTOR4* dirs[3] = {d0, d1, d2};
  for (int i = 0; i < 3; ++i) {
    const D3DXVECTOR4 negated = -*dirs[i];
    vec_normalize(&rows[i], &negated);
  }
  const D3DXVECTOR4 last(0.0f, 0.0f, 0.0f, 1.0f);
  mat_from_rows(out, &rows[0], &rows[1], &rows[2], &last);
  D3DXMatrixTranspose(out, out);
}

// The plane is ax + by + cz = 1, held as (a, b, c, -1). The light gets w 1 when positional and 0
// when directional. Either way, the product dotted with p is zero, so the image lies on the plane.
void mat_planar_shadow(D3DXMATRIX* out, const D3DXVECTOR4* light, const float plane_a, const float plane_b,
                       const float plane_c, const int positional) {
  const float p[4] = {plane_a, plane_b, plane_c, -1.0f};
  const float l[4] = {light->x, light->y, light->z, positional ? 1.0f : 0.0f};
  const float pl = p[0] * l[0] + p[1] * l[1] + p[2] * l[2] + p[3] * l[3];
  D3DXMATRIX r;
  // Homogeneous result: light (0, 10, 0), plane y = 1 and point (2, 5, 3, 1) give (-18, -5, -27,
  // -5), which is (3.6, 1, 5.4) after the divide by w.
  if (positional) {
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) r.m[i][j] = p[i] * l[j] - (i == j ? pl : 0.0f);
  } else if (pl == 0.0f) {
    // The light runs along the plane: no point reaches it, so nothing is cast.
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) r.m[i][j] = 0.0f;
  } else {
    // Each point slides along the light onto the plane and keeps its w. Plane y = 1, light (0, -1,
    // 0) and point (2, 5, 3, 1) give pl = -1, p.v = 4 and the image (2, 1, 3, 1).
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) r.m[i][j] = (i == j ? 1.0f : 0.0f) - p[i] * l[j] / pl;
  }
  *out = r;
}

// Builds the camera basis as rows: right = up x direction, forward, and forward x right, which is
// unit because the other two are unit and perpendicular. It then moves the basis to position and
// inverts it into the world-to-view matrix.
void mat_camera(D3DXMATRIX* out, const D3DXVECTOR4* position, const D3DXVECTOR4* direction,
                const D3DXVECTOR4* up) {
  D3DXVECTOR4 right, forward, up2;
  vec_cross(&right, up, direction);
  vec_normalize(&right, &right);
  vec_normalize(&forward, direction);
  vec_cross(&up2, &forward, &right);
  const D3DXVECTOR4 last(0.0f, 0.0f, 0.0f, 1.0f);
  D3DXMATRIX r;
  mat_from_rows(&r, &right, &up2, &forward, &last);
  mat_translate(&r, &r, position);
  D3DXMatrixInverse(out, nullptr, &r);
}

// Translates by -eye, then projects onto the s, u and f columns. With eye (0, 0, -10), target at
// the origin and up (0, 1, 0), s, u and f are the unit axes and the origin lands at view (0, 0,
// 10).
void mat_look_at(D3DXMATRIX* out, const float eye_x, const float eye_y, const float eye_z,
                 const float target_x, const float target_y, const float target_z, const float up_x,
                 const float up_y, const float up_z) {
  // A vector of no length stays zero when normalised: an eye on its target gives no NaN.
  const D3DXVECTOR3 up(up_x, up_y, up_z);
  D3DXVECTOR3 f(target_x - eye_x, target_y - eye_y, target_z - eye_z), s, u;
  D3DXVec3Normalize(&f, &f);
  D3DXVec3Cross(&s, &up, &f);
  D3DXVec3Normalize(&s, &s);
  D3DXVec3Cross(&u, &f, &s);
  D3DXVec3Normalize(&u, &u);
  const D3DXMATRIX r(s.x, u.x, f.x, 0.0f, s.y, u.y, f.y, 0.0f, s.z, u.z, f.z, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
  D3DXMATRIX t;
  D3DXMatrixTranslation(&t, -eye_x, -eye_y, -eye_z);
  D3DXMatrixMultiply(out, &t, &r);
}

// A row (x, y, z, 1) becomes (distance*x, distance*y, 1, z) under m. After t and the divide by w =
// z, X = sx*distance*x/z + ox, and depth t22/z + t32 runs from zb at near_z to za at far_z. out is
// filled even without a device.
HRESULT mat_screen_projection(D3DXMATRIX* out, const float distance, const float sx, const float sy,
                              const float ox, const float oy, const float za, const float zb,
                              const float near_z, const float far_z, const float near_limit) {
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  m.m[0][0] = m.m[1][1] = distance;
  m.m[2][2] = m.m[3][3] = 0.0f;
  m.m[2][3] = m.m[3][2] = 1.0f;
  D3DXMATRIX t;
  D3DXMatrixIdentity(&t);
  t.m[0][0] = sx;
  t.m[1][1] = sy;
  t.m[3][0] = ox;
  t.m[3][1] = oy;
  t.m[2][2] = (zb - za) * near_z * far_z / (far_z - near_z);
  t.m[3][2] = (za * far_z - zb * near_z) / (far_z - near_z);
  D3DXMatrixMultiply(out, &m, &t);

  D3DXMATRIX projection;
  mat_device_projection(&projection, distance, near_limit);
  IDirect3DDevice8* const device = Global::GetSafeDevice();
  if (device == nullptr) return E_FAIL;
  return device->SetTransform(D3DTS_PROJECTION, &projection);
}

// The near plane is the smaller of distance/100 and near_limit, the far plane 6000, and the field
// of view atan(512/distance). Distance 1000 with near_limit 5 gives near 5 and about 0.473 rad.
// Negating m[1][1] flips y.
void mat_device_projection(D3DXMATRIX* out, const float distance, const float near_limit) {
  const float near_z = std::min(distance * 0.01f, near_limit);
  D3DXMatrixPerspectiveFovLH(out, std::atan(512.0f / distance), 1.333333f, near_z, 6000.0f);
  out->m[1][1] = -out->m[1][1];
}

// Assumes a unit quaternion, since nothing divides by its length. For 90 degrees about z, (0, 0,
// 0.7071, 0.7071), m[0][0] is 0, m[0][1] is -1 and m[1][0] is 1; quat_from_matrix reads this same
// layout.
void quat_to_matrix(D3DXMATRIX* out, const D3DXQUATERNION* rotation) {
  const float x = rotation->x, y = rotation->y, z = rotation->z, w = rotation->w;
  // Written in place: posing turns every joint of every player on every tick.
  float(&m)[4][4] = out->m;
  m[0][0] = 1.0f - 2.0f * (y * y + z * z);
  m[0][1] = 2.0f * (x * y - w * z);
  m[0][2] = 2.0f * (x * z + w * y);
  m[1][0] = 2.0f * (x * y + w * z);
  m[1][1] = 1.0f - 2.0f * (x * x + z * z);
  m[1][2] = 2.0f * (y * z - w * x);
  m[2][0] = 2.0f * (x * z - w * y);
  m[2][1] = 2.0f * (y * z + w * x);
  m[2][2] = 1.0f - 2.0f * (x * x + y * y);
  // out is written in place, not built fresh, so the translation row and last column must be
  // cleared here.
  m[0][3] = m[1][3] = m[2][3] = m[3][0] = m[3][1] = m[3][2] = 0.0f;
  m[3][3] = 1.0f;
}

void quat_to_matrix_transposed(D3DXMATRIX* out, const D3DXQUATERNION* rotation) {
  D3DXMatrixRotationQuaternion(out, rotation);
  D3DXMatrixTranspose(out, out);
}

// Returns the quaternion scaled by 4w, 4x, 4y or 4z by branch, not unit length: identity gives (0,
// 0, 0, 4). The four tested sums add up to 4*m[3][3], so the identity fallback is reached only
// when m[3][3] is not positive.
void quat_from_matrix(D3DXQUATERNION* out, const D3DXMATRIX* mat) {
  const float(&m)[4][4] = mat->m;
  const float t = m[0][0] + m[1][1] + m[2][2] + m[3][3];
  if (t > 0.0f) {
    *out = D3DXQUATERNION(m[2][1] - m[1][2], m[0][2] - m[2][0], m[1][0] - m[0][1], t);
    return;
  }
  const float xs = m[0][0] + m[3][3] - m[1][1] - m[2][2];
  if (xs > 0.0f) {
    *out = D3DXQUATERNION(xs, m[1][0] + m[0][1], m[2][0] + m[0][2], m[2][1] - m[1][2]);
    return;
  }
  const float ys = m[1][1] + m[3][3] - m[0][0] - m[2][2];
  if (ys > 0.0f) {
    *out = D3DXQUATERNION(m[1][0] + m[0][1], ys, m[2][1] + m[1][2], m[0][2] - m[2][0]);
    return;
  }
  const float zs = m[2][2] + m[3][3] - m[0][0] - m[1][1];
  if (zs > 0.0f) {
    *out = D3DXQUATERNION(m[2][0] + m[0][2], m[2][1] + m[1][2], zs, m[1][0] - m[0][1]);
    return;
  }
  *out = D3DXQUATERNION(0.0f, 0.0f, 0.0f, 1.0f);
}

void quat_from_matrix_normalized(D3DXQUATERNION* out, const D3DXMATRIX* matrix) {
  quat_from_matrix(out, matrix);
  quat_normalize(out);
}

// Below 1e-5 only w is set to 1. The tiny x, y and z stay, so the result is near identity, not
// exactly identity.
void quat_normalize(D3DXQUATERNION* rotation) {
  const float length = std::sqrt(rotation->x * rotation->x + rotation->y * rotation->y +
                                 rotation->z * rotation->z + rotation->w * rotation->w);
  if (length >= 1e-5f) {
    const float inv = 1.0f / length;
    *rotation *= inv;
  } else {
    rotation->w = 1.0f;
  }
}

// fraction 0 gives from and 1 gives to. The end tests use the absolute value, so a fraction of -1
// also returns to.
void quat_slerp(D3DXQUATERNION* out, const D3DXQUATERNION* from, const D3DXQUATERNION* to,
                const float fraction) {
  if (std::fabs(fraction) < 1e-4f) {
    *out = *from;
    return;
  }
  if (std::fabs(fraction) >= 0.9999f) {
    *out = *to;
    return;
  }
  const D3DXQUATERNION qa = *from;
  D3DXQUATERNION qb = *to;
  float c = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
  // q and -q are the same rotation; flipping to keeps the dot product non-negative.
  if (c < 0.0f) {
    c = -c;
    qb = -qb; // the shorter arc
  }
  // Near parallel, sin(o) approaches zero, so a normalised straight blend replaces the division.
  if (1.0f - c <= 0.1f) {
    *out = qa * (1.0f - fraction) + qb * fraction;
    quat_normalize(out);
    return;
  }
  const float o = std::acos(c);
  const float s = std::sin(o);
  *out = qa * (std::sin((1.0f - fraction) * o) / s) + qb * (std::sin(fraction * o) / s);
}

float float_acos(const float x) { return std::acos(x); }

float xz_length(const D3DXVECTOR4* vector) {
  return std::sqrt(vector->x * vector->x + vector->z * vector->z);
}

float vec_xz_length(const D3DXVECTOR4* vector) { return xz_length(vector); }

float yz_length(const D3DXVECTOR4* vector) {
  return std::sqrt(vector->y * vector->y + vector->z * vector->z);
}

float vec_yz_length(const D3DXVECTOR4* vector) { return yz_length(vector); }

float vec_length3(const D3DXVECTOR4* vector) {
  return std::sqrt(vector->x * vector->x + vector->y * vector->y + vector->z * vector->z);
}

float xz_distance(const D3DXVECTOR4* from, const D3DXVECTOR4* to) {
  const D3DXVECTOR4 d = *from - *to;
  return xz_length(&d);
}

float xz_distance_coords(const float x1, const float z1, const float x2, const float z2) {
  const float dx = x1 - x2;
  const float dz = z1 - z2;
  return std::sqrt(dx * dx + dz * dz);
}

float xz_distance_squared(const D3DXVECTOR4* from, const D3DXVECTOR4* to) {
  const float dx = from->x - to->x;
  const float dz = from->z - to->z;
  return dx * dx + dz * dz;
}

float yz_distance(const D3DXVECTOR4* from, const D3DXVECTOR4* to) {
  const D3DXVECTOR4 d = *from - *to;
  return yz_length(&d);
}

float vec_distance3(const D3DXVECTOR4* from, const D3DXVECTOR4* to) {
  const D3DXVECTOR4 d = *from - *to;
  return vec_length3(&d);
}

// Measured from +x toward +z, in (-pi, pi]: (0, y, 1) gives pi/2.
float vec_heading(const D3DXVECTOR4* vector) { return std::atan2(vector->z, vector->x); }

float heading_to_point(const D3DXVECTOR4* from, const D3DXVECTOR4* to) {
  return std::atan2(to->z - from->z, to->x - from->x);
}

float vec_heading_minus_90(const D3DXVECTOR4* vector) {
  return wrap_angle(std::atan2(vector->z, vector->x) - MATH_HALF_PI);
}

// Aims from `to` toward `from`, since d is from - to; heading_to_point aims the other way.
float heading_to_point_minus_90(const D3DXVECTOR4* from, const D3DXVECTOR4* to) {
  const D3DXVECTOR4 d = *from - *to;
  return vec_heading_minus_90(&d);
}

// from and to are changed in place, each left relative to the centre.
float angle_about_point(D3DXVECTOR4* from, const D3DXVECTOR4* centre, D3DXVECTOR4* to) {
  const D3DXVECTOR4 c = *centre; // the centre may be a or b itself
  *from -= c;
  *to -= c;
  return wrap_angle(vec_heading(from) - vec_heading(to));
}

// Raises the heading atan2(z, x) by angle: (1, 0, 0) turned by pi/2 becomes (0, 0, 1). Components
// are read before writing, so out may be vector. w is untouched.
void vec_rotate_y(D3DXVECTOR4* out, const D3DXVECTOR4* vector, const float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const float x = vector->x, y = vector->y, z = vector->z;
  out->x = c * x - s * z;
  out->y = y;
  out->z = s * x + c * z;
}

void vec_rotate_y_about(D3DXVECTOR4* out, const D3DXVECTOR4* point, const D3DXVECTOR4* centre,
                        const float angle) {
  const D3DXVECTOR4 c = *centre;
  D3DXVECTOR4 d = *point - c;
  vec_rotate_y(&d, &d, angle);
  *out = d + c;
}

// Brings angle into [-pi, pi]: 7 loses one turn to about 0.717, and -7 gains one to -0.717. Values
// in range, pi and -pi included, pass unchanged.
float wrap_angle(float angle) {
  if (angle > MATH_PI) angle -= std::floor((angle + MATH_PI) * MATH_INV_TWO_PI) * MATH_TWO_PI;
  if (angle < -MATH_PI) angle -= std::ceil((angle - MATH_PI) * MATH_INV_TWO_PI) * MATH_TWO_PI;
  return angle;
}

float float_abs(const float x) { return std::fabs(x); }

float float_ceil(const float x) { return std::ceil(x); }

float float_floor(const float x) { return std::floor(x); }

float float_atan2(const float y, const float x) { return std::atan2(y, x); }

// Even-odd test: each edge crossing the line through z to the right of x toggles inside. Half-open
// spans count a shared vertex once and skip horizontal edges, so the division never meets equal z.
// Square (0,0) (2,0) (2,2) (0,2) with point (1, 1) toggles once, giving 1.
int point_in_polygon(const int count, const float* xs, const float* zs, const float x, const float z) {
  if (count < 1) return 0;
  bool inside = false;
  for (int i = 0, j = count - 1; i < count; j = i++) {
    const bool spans = (zs[i] <= z && z < zs[j]) || (zs[j] <= z && z < zs[i]);
    if (spans && x < (xs[j] - xs[i]) * (z - zs[i]) / (zs[j] - zs[i]) + xs[i]) inside = !inside;
  }
  return inside ? 1 : 0;
}
