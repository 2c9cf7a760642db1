// Vector, matrix, quaternion and ground-plane helpers.
#include "app/vector_math.h"

#include "app/global.h"
#include "app/trace.h"
#include "platform/d3d8.h"

#include <algorithm>
#include <climits>
#include <cmath>

void vec_add(D3DXVECTOR4* out, const D3DXVECTOR4* a, const D3DXVECTOR4* b) { *out = *a + *b; }

void vec_sub(D3DXVECTOR4* out, const D3DXVECTOR4* a, const D3DXVECTOR4* b) { *out = *a - *b; }

void vec_scale(D3DXVECTOR4* out, const D3DXVECTOR4* v, const float s) { *out = *v * s; }

void vec_scale_xyz(D3DXVECTOR4* out, const D3DXVECTOR4* v, const float s) {
  out->x = v->x * s;
  out->y = v->y * s;
  out->z = v->z * s;
}

void vec_divide(D3DXVECTOR4* out, const D3DXVECTOR4* v, const float q) { *out = *v * (1.0f / q); }

void vec_divide_xyz(D3DXVECTOR4* out, const D3DXVECTOR4* v, const float q) {
  const float inv = 1.0f / q;
  *out = D3DXVECTOR4(v->x * inv, v->y * inv, v->z * inv, v->w);
}

float vec_dot(const D3DXVECTOR4* a, const D3DXVECTOR4* b) { return a->x * b->x + a->y * b->y + a->z * b->z; }

void vec_cross(D3DXVECTOR4* out, const D3DXVECTOR4* a, const D3DXVECTOR4* b) {
  const D3DXVECTOR3 a3(a->x, a->y, a->z), b3(b->x, b->y, b->z);
  D3DXVECTOR3 r;
  D3DXVec3Cross(&r, &a3, &b3);
  *out = D3DXVECTOR4(r.x, r.y, r.z, 0.0f);
}

void vec_normalize(D3DXVECTOR4* out, const D3DXVECTOR4* v) {
  const D3DXVECTOR3 v3(v->x, v->y, v->z);
  D3DXVECTOR3 r;
  D3DXVec3Normalize(&r, &v3);
  *out = D3DXVECTOR4(r.x, r.y, r.z, 0.0f);
}

void vec_lerp(D3DXVECTOR4* out, const D3DXVECTOR4* a, const D3DXVECTOR4* b, const float t) {
  *out = *a * t + *b * (1.0f - t);
}

void vec_lerp_xyz(D3DXVECTOR4* out, const D3DXVECTOR4* a, const D3DXVECTOR4* b, const float t) {
  const float u = 1.0f - t;
  *out = D3DXVECTOR4(a->x * t + b->x * u, a->y * t + b->y * u, a->z * t + b->z * u, a->w);
}

void vec_copy(D3DXVECTOR4* out, const D3DXVECTOR4* v) { *out = *v; }

void vec_copy_xyz(D3DXVECTOR4* out, const D3DXVECTOR4* v) {
  out->x = v->x;
  out->y = v->y;
  out->z = v->z;
}

void vec_set(D3DXVECTOR4* out, const float x, const float y, const float z) {
  *out = D3DXVECTOR4(x, y, z, 1.0f);
}

void vec_transform(D3DXVECTOR4* out, const D3DXMATRIX* m, const D3DXVECTOR4* v) {
  D3DXVec4Transform(out, v, m);
}

// Truncation toward zero that stays defined for values a point at or behind
// the eye produces (a huge or infinite quotient, or NaN for 0 / 0).
static int truncate_saturated(const float f) {
  if (std::isnan(f)) return 0;
  if (f >= 2147483648.0f) return INT_MAX;
  if (f <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(f);
}

void vec_project_screen(int out[4], const D3DXMATRIX* m, const D3DXVECTOR4* v, const int mode) {
  D3DXVECTOR4 t;
  D3DXVec4Transform(&t, v, m);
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

void vec_print(const D3DXVECTOR4* v) {
  trace("vec (%f, %f, %f, %f)", static_cast<double>(v->x), static_cast<double>(v->y),
        static_cast<double>(v->z), static_cast<double>(v->w));
}

void mat_identity(D3DXMATRIX* m) { D3DXMatrixIdentity(m); }

void mat_copy(D3DXMATRIX* out, const D3DXMATRIX* m) { *out = *m; }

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

float* mat_element(D3DXMATRIX* m, const int row, const int column) { return &m->m[row][column]; }

void mat_rotate_x(D3DXMATRIX* out, const D3DXMATRIX* m, const float a) {
  D3DXMATRIX r;
  D3DXMatrixRotationX(&r, a);
  D3DXMatrixMultiply(out, m, &r);
}

void mat_rotate_y(D3DXMATRIX* out, const D3DXMATRIX* m, const float a) {
  D3DXMATRIX r;
  D3DXMatrixRotationY(&r, a);
  D3DXMatrixMultiply(out, m, &r);
}

void mat_rotate_z(D3DXMATRIX* out, const D3DXMATRIX* m, const float a) {
  D3DXMATRIX r;
  D3DXMatrixRotationZ(&r, a);
  D3DXMatrixMultiply(out, m, &r);
}

void mat_rotate_xyz(D3DXMATRIX* out, const D3DXMATRIX* m, const D3DXVECTOR4* r) {
  const D3DXVECTOR4 angles = *r; // r may live inside out's storage
  mat_rotate_z(out, m, angles.z);
  mat_rotate_y(out, out, angles.y);
  mat_rotate_x(out, out, angles.x);
}

void mat_translate(D3DXMATRIX* out, const D3DXMATRIX* m, const D3DXVECTOR4* v) {
  D3DXMATRIX t;
  D3DXMatrixTranslation(&t, v->x, v->y, v->z);
  D3DXMatrixMultiply(out, m, &t);
}

void mat_inverse(D3DXMATRIX* out, const D3DXMATRIX* m) { D3DXMatrixInverse(out, nullptr, m); }

void mat_transpose(D3DXMATRIX* out, const D3DXMATRIX* m) { D3DXMatrixTranspose(out, m); }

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

void mat_planar_shadow(D3DXMATRIX* out, const D3DXVECTOR4* light, const float a, const float b, const float c,
                       const int positional) {
  const float p[4] = {a, b, c, -1.0f};
  const float l[4] = {light->x, light->y, light->z, positional ? 1.0f : 0.0f};
  const float pl = p[0] * l[0] + p[1] * l[1] + p[2] * l[2] + p[3] * l[3];
  D3DXMATRIX r;
  if (positional) {
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) r.m[i][j] = p[i] * l[j] - (i == j ? pl : 0.0f);
  } else if (pl == 0.0f) {
    // The light runs along the plane: no point reaches it, so nothing is cast.
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) r.m[i][j] = 0.0f;
  } else {
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) r.m[i][j] = (i == j ? 1.0f : 0.0f) - p[i] * l[j] / pl;
  }
  *out = r;
}

void mat_camera(D3DXMATRIX* out, const D3DXVECTOR4* p, const D3DXVECTOR4* d, const D3DXVECTOR4* up) {
  D3DXVECTOR4 right, forward, up2;
  vec_cross(&right, up, d);
  vec_normalize(&right, &right);
  vec_normalize(&forward, d);
  vec_cross(&up2, &forward, &right);
  const D3DXVECTOR4 last(0.0f, 0.0f, 0.0f, 1.0f);
  D3DXMATRIX r;
  mat_from_rows(&r, &right, &up2, &forward, &last);
  mat_translate(&r, &r, p);
  D3DXMatrixInverse(out, nullptr, &r);
}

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

HRESULT mat_screen_projection(D3DXMATRIX* out, const float d, const float sx, const float sy, const float ox,
                              const float oy, const float za, const float zb, const float near_z,
                              const float far_z, const float near_limit) {
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  m.m[0][0] = m.m[1][1] = d;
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
  mat_device_projection(&projection, d, near_limit);
  IDirect3DDevice8* const device = Global::GetSafeDevice();
  if (device == nullptr) return E_FAIL;
  return device->SetTransform(D3DTS_PROJECTION, &projection);
}

void mat_device_projection(D3DXMATRIX* out, const float d, const float near_limit) {
  const float near_z = std::min(d * 0.01f, near_limit);
  D3DXMatrixPerspectiveFovLH(out, std::atan(512.0f / d), 1.333333f, near_z, 6000.0f);
  out->m[1][1] = -out->m[1][1];
}

void quat_to_matrix(D3DXMATRIX* out, const D3DXQUATERNION* q) {
  const float x = q->x, y = q->y, z = q->z, w = q->w;
  *out = D3DXMATRIX(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y - w * z), 2.0f * (x * z + w * y), 0.0f,
                    2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z - w * x), 0.0f,
                    2.0f * (x * z - w * y), 2.0f * (y * z + w * x), 1.0f - 2.0f * (x * x + y * y), 0.0f, 0.0f,
                    0.0f, 0.0f, 1.0f);
}

void quat_to_matrix_transposed(D3DXMATRIX* out, const D3DXQUATERNION* q) {
  D3DXMatrixRotationQuaternion(out, q);
  D3DXMatrixTranspose(out, out);
}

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

void quat_from_matrix_normalized(D3DXQUATERNION* out, const D3DXMATRIX* m) {
  quat_from_matrix(out, m);
  quat_normalize(out);
}

void quat_normalize(D3DXQUATERNION* q) {
  const float length = std::sqrt(q->x * q->x + q->y * q->y + q->z * q->z + q->w * q->w);
  if (length >= 1e-5f) {
    const float inv = 1.0f / length;
    *q *= inv;
  } else {
    q->w = 1.0f;
  }
}

void quat_slerp(D3DXQUATERNION* out, const D3DXQUATERNION* a, const D3DXQUATERNION* b, const float t) {
  if (std::fabs(t) < 1e-4f) {
    *out = *a;
    return;
  }
  if (std::fabs(t) >= 0.9999f) {
    *out = *b;
    return;
  }
  const D3DXQUATERNION qa = *a;
  D3DXQUATERNION qb = *b;
  float c = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
  if (c < 0.0f) {
    c = -c;
    qb = -qb; // the shorter arc
  }
  if (1.0f - c <= 0.1f) {
    *out = qa * (1.0f - t) + qb * t;
    quat_normalize(out);
    return;
  }
  const float o = std::acos(c);
  const float s = std::sin(o);
  *out = qa * (std::sin((1.0f - t) * o) / s) + qb * (std::sin(t * o) / s);
}

float float_acos(const float x) { return std::acos(x); }

float xz_length(const D3DXVECTOR4* v) { return std::sqrt(v->x * v->x + v->z * v->z); }

float vec_xz_length(const D3DXVECTOR4* v) { return xz_length(v); }

float yz_length(const D3DXVECTOR4* v) { return std::sqrt(v->y * v->y + v->z * v->z); }

float vec_yz_length(const D3DXVECTOR4* v) { return yz_length(v); }

float vec_length3(const D3DXVECTOR4* v) { return std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z); }

float xz_distance(const D3DXVECTOR4* a, const D3DXVECTOR4* b) {
  const D3DXVECTOR4 d = *a - *b;
  return xz_length(&d);
}

float xz_distance_coords(const float x1, const float z1, const float x2, const float z2) {
  const float dx = x1 - x2;
  const float dz = z1 - z2;
  return std::sqrt(dx * dx + dz * dz);
}

float xz_distance_squared(const D3DXVECTOR4* a, const D3DXVECTOR4* b) {
  const float dx = a->x - b->x;
  const float dz = a->z - b->z;
  return dx * dx + dz * dz;
}

float yz_distance(const D3DXVECTOR4* a, const D3DXVECTOR4* b) {
  const D3DXVECTOR4 d = *a - *b;
  return yz_length(&d);
}

float vec_distance3(const D3DXVECTOR4* a, const D3DXVECTOR4* b) {
  const D3DXVECTOR4 d = *a - *b;
  return vec_length3(&d);
}

float vec_heading(const D3DXVECTOR4* v) { return std::atan2(v->z, v->x); }

float heading_to_point(const D3DXVECTOR4* a, const D3DXVECTOR4* b) {
  return std::atan2(b->z - a->z, b->x - a->x);
}

float vec_heading_minus_90(const D3DXVECTOR4* v) { return wrap_angle(std::atan2(v->z, v->x) - MATH_HALF_PI); }

float heading_to_point_minus_90(const D3DXVECTOR4* a, const D3DXVECTOR4* b) {
  const D3DXVECTOR4 d = *a - *b;
  return vec_heading_minus_90(&d);
}

float angle_about_point(D3DXVECTOR4* a, const D3DXVECTOR4* centre, D3DXVECTOR4* b) {
  const D3DXVECTOR4 c = *centre; // the centre may be a or b itself
  *a -= c;
  *b -= c;
  return wrap_angle(vec_heading(a) - vec_heading(b));
}

void vec_rotate_y(D3DXVECTOR4* out, const D3DXVECTOR4* v, const float a) {
  const float c = std::cos(a);
  const float s = std::sin(a);
  const float x = v->x, y = v->y, z = v->z;
  out->x = c * x - s * z;
  out->y = y;
  out->z = s * x + c * z;
}

void vec_rotate_y_about(D3DXVECTOR4* out, const D3DXVECTOR4* p, const D3DXVECTOR4* centre, const float a) {
  const D3DXVECTOR4 c = *centre;
  D3DXVECTOR4 d = *p - c;
  vec_rotate_y(&d, &d, a);
  *out = d + c;
}

float wrap_angle(float a) {
  if (a > MATH_PI) a -= std::floor((a + MATH_PI) * MATH_INV_TWO_PI) * MATH_TWO_PI;
  if (a < -MATH_PI) a -= std::ceil((a - MATH_PI) * MATH_INV_TWO_PI) * MATH_TWO_PI;
  return a;
}

float float_abs(const float x) { return std::fabs(x); }

float float_ceil(const float x) { return std::ceil(x); }

float float_floor(const float x) { return std::floor(x); }

float float_atan2(const float y, const float x) { return std::atan2(y, x); }

int point_in_polygon(const int n, const float* xs, const float* zs, const float x, const float z) {
  if (n < 1) return 0;
  bool inside = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const bool spans = (zs[i] <= z && z < zs[j]) || (zs[j] <= z && z < zs[i]);
    if (spans && x < (xs[j] - xs[i]) * (z - zs[i]) / (zs[j] - zs[i]) + xs[i]) inside = !inside;
  }
  return inside ? 1 : 0;
}
