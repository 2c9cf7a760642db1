// The D3DX 8 maths, written from the mathematics with D3DX's conventions
// (row vectors, row-major, left-handed).
#include "platform/d3dx8_math.h"

#include <cmath>

D3DXVECTOR2& D3DXVECTOR2::operator+=(const D3DXVECTOR2& other) {
  x += other.x;
  y += other.y;
  return *this;
}
D3DXVECTOR2& D3DXVECTOR2::operator-=(const D3DXVECTOR2& other) {
  x -= other.x;
  y -= other.y;
  return *this;
}
D3DXVECTOR2& D3DXVECTOR2::operator*=(const float scale) {
  x *= scale;
  y *= scale;
  return *this;
}
// Multiplies by one reciprocal instead of dividing each component, so a result can differ from x /
// scale in the last bit; a scale of 0 gives infinities, or NaN for zero components.
D3DXVECTOR2& D3DXVECTOR2::operator/=(const float scale) {
  const float inv = 1.0f / scale;
  x *= inv;
  y *= inv;
  return *this;
}
// Uses the same reciprocal as operator/=, so v / s and v /= s give identical components.
D3DXVECTOR2 D3DXVECTOR2::operator/(const float scale) const {
  const float inv = 1.0f / scale;
  return D3DXVECTOR2(x * inv, y * inv);
}

D3DXVECTOR3& D3DXVECTOR3::operator+=(const D3DXVECTOR3& other) {
  x += other.x;
  y += other.y;
  z += other.z;
  return *this;
}
D3DXVECTOR3& D3DXVECTOR3::operator-=(const D3DXVECTOR3& other) {
  x -= other.x;
  y -= other.y;
  z -= other.z;
  return *this;
}
D3DXVECTOR3& D3DXVECTOR3::operator*=(const float scale) {
  x *= scale;
  y *= scale;
  z *= scale;
  return *this;
}
D3DXVECTOR3& D3DXVECTOR3::operator/=(const float scale) {
  const float inv = 1.0f / scale;
  x *= inv;
  y *= inv;
  z *= inv;
  return *this;
}
D3DXVECTOR3 D3DXVECTOR3::operator/(const float scale) const {
  const float inv = 1.0f / scale;
  return D3DXVECTOR3(x * inv, y * inv, z * inv);
}

D3DXVECTOR4& D3DXVECTOR4::operator+=(const D3DXVECTOR4& other) {
  x += other.x;
  y += other.y;
  z += other.z;
  w += other.w;
  return *this;
}
D3DXVECTOR4& D3DXVECTOR4::operator-=(const D3DXVECTOR4& other) {
  x -= other.x;
  y -= other.y;
  z -= other.z;
  w -= other.w;
  return *this;
}
D3DXVECTOR4& D3DXVECTOR4::operator*=(const float scale) {
  x *= scale;
  y *= scale;
  z *= scale;
  w *= scale;
  return *this;
}
D3DXVECTOR4& D3DXVECTOR4::operator/=(const float scale) {
  const float inv = 1.0f / scale;
  x *= inv;
  y *= inv;
  z *= inv;
  w *= inv;
  return *this;
}
D3DXVECTOR4 D3DXVECTOR4::operator/(const float scale) const {
  const float inv = 1.0f / scale;
  return D3DXVECTOR4(x * inv, y * inv, z * inv, w * inv);
}

// Reads the 16 floats row by row: values[4] lands in m[1][0], that is _21.
D3DXMATRIX::D3DXMATRIX(const float* values) {
  for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = values[i];
}

D3DXMATRIX::D3DXMATRIX(const float f11, const float f12, const float f13, const float f14, const float f21,
                       const float f22, const float f23, const float f24, const float f31, const float f32,
                       const float f33, const float f34, const float f41, const float f42, const float f43,
                       const float f44) {
  _11 = f11, _12 = f12, _13 = f13, _14 = f14;
  _21 = f21, _22 = f22, _23 = f23, _24 = f24;
  _31 = f31, _32 = f32, _33 = f33, _34 = f34;
  _41 = f41, _42 = f42, _43 = f43, _44 = f44;
}

// D3DXMatrixMultiply builds the product in a temporary before writing out, so this can be both
// output and left operand; A *= B leaves A x B, with A on the left.
D3DXMATRIX& D3DXMATRIX::operator*=(const D3DXMATRIX& mat) {
  D3DXMatrixMultiply(this, this, &mat);
  return *this;
}
D3DXMATRIX& D3DXMATRIX::operator+=(const D3DXMATRIX& mat) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m[r][c] += mat.m[r][c];
  return *this;
}
D3DXMATRIX& D3DXMATRIX::operator-=(const D3DXMATRIX& mat) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m[r][c] -= mat.m[r][c];
  return *this;
}
D3DXMATRIX& D3DXMATRIX::operator*=(const float scale) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m[r][c] *= scale;
  return *this;
}
// Goes through the reciprocal, like the vector forms.
D3DXMATRIX& D3DXMATRIX::operator/=(const float scale) { return *this *= 1.0f / scale; }
D3DXMATRIX D3DXMATRIX::operator-() const { return *this * -1.0f; }
D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& mat) const {
  D3DXMATRIX out;
  D3DXMatrixMultiply(&out, this, &mat);
  return out;
}
D3DXMATRIX D3DXMATRIX::operator+(const D3DXMATRIX& mat) const {
  D3DXMATRIX out = *this;
  return out += mat;
}
D3DXMATRIX D3DXMATRIX::operator-(const D3DXMATRIX& mat) const {
  D3DXMATRIX out = *this;
  return out -= mat;
}
D3DXMATRIX D3DXMATRIX::operator*(const float scale) const {
  D3DXMATRIX out = *this;
  return out *= scale;
}
D3DXMATRIX D3DXMATRIX::operator/(const float scale) const {
  D3DXMATRIX out = *this;
  return out /= scale;
}
// Exact float comparison: -0 equals +0, and a NaN element makes two matrices unequal, even a
// matrix compared with itself.
bool D3DXMATRIX::operator==(const D3DXMATRIX& mat) const {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (m[r][c] != mat.m[r][c]) return false;
  return true;
}
D3DXMATRIX operator*(const float scale, const D3DXMATRIX& mat) { return mat * scale; }

D3DXQUATERNION& D3DXQUATERNION::operator+=(const D3DXQUATERNION& other) {
  x += other.x;
  y += other.y;
  z += other.z;
  w += other.w;
  return *this;
}
D3DXQUATERNION& D3DXQUATERNION::operator-=(const D3DXQUATERNION& other) {
  x -= other.x;
  y -= other.y;
  z -= other.z;
  w -= other.w;
  return *this;
}
// D3DXQuaternionMultiply writes through a temporary, so this can be both output and left operand.
D3DXQUATERNION& D3DXQUATERNION::operator*=(const D3DXQUATERNION& other) {
  D3DXQuaternionMultiply(this, this, &other);
  return *this;
}
D3DXQUATERNION& D3DXQUATERNION::operator*=(const float scale) {
  x *= scale;
  y *= scale;
  z *= scale;
  w *= scale;
  return *this;
}
D3DXQUATERNION& D3DXQUATERNION::operator/=(const float scale) { return *this *= 1.0f / scale; }
// With the product order used by D3DXQuaternionMultiply, a * b is the rotation a followed by b.
D3DXQUATERNION D3DXQUATERNION::operator*(const D3DXQUATERNION& other) const {
  D3DXQUATERNION out;
  D3DXQuaternionMultiply(&out, this, &other);
  return out;
}
D3DXQUATERNION D3DXQUATERNION::operator/(const float scale) const {
  const float inv = 1.0f / scale;
  return D3DXQUATERNION(x * inv, y * inv, z * inv, w * inv);
}

float D3DXVec3Dot(const D3DXVECTOR3* left, const D3DXVECTOR3* right) {
  return left->x * right->x + left->y * right->y + left->z * right->z;
}

float D3DXVec3Length(const D3DXVECTOR3* vector) { return std::sqrt(D3DXVec3Dot(vector, vector)); }

// The result is built in r before the store, so out can alias left or right; (1, 0, 0) x (0, 1, 0)
// gives (0*0 - 0*1, 0*0 - 1*0, 1*1 - 0*0) = (0, 0, 1).
D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* left, const D3DXVECTOR3* right) {
  const D3DXVECTOR3 r(left->y * right->z - left->z * right->y, left->z * right->x - left->x * right->z,
                      left->x * right->y - left->y * right->x);
  *out = r;
  return out;
}

// A zero vector gives (0, 0, 0) rather than dividing by zero; the length is taken before out is
// written, so out can be vector.
D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* vector) {
  const float length = D3DXVec3Length(vector);
  if (length == 0.0f) {
    *out = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    return out;
  }
  const float inv = 1.0f / length;
  *out = D3DXVECTOR3(vector->x * inv, vector->y * inv, vector->z * inv);
  return out;
}

// Row vector (x, y, z, w) times the matrix.
static D3DXVECTOR4 row_times(const float x, const float y, const float z, const float w,
                             const D3DXMATRIX& m) {
  // Component j is the dot of (x, y, z, w) with column j, so row 4 (_41.._43, the translation) is
  // added with weight w.
  return D3DXVECTOR4(
      x * m._11 + y * m._21 + z * m._31 + w * m._41, x * m._12 + y * m._22 + z * m._32 + w * m._42,
      x * m._13 + y * m._23 + z * m._33 + w * m._43, x * m._14 + y * m._24 + z * m._34 + w * m._44);
}

// w is 1, so translation applies; the resulting w is returned without any divide.
D3DXVECTOR4* D3DXVec3Transform(D3DXVECTOR4* out, const D3DXVECTOR3* vector, const D3DXMATRIX* matrix) {
  *out = row_times(vector->x, vector->y, vector->z, 1.0f, *matrix);
  return out;
}

// Divides by the transformed w, the projective divide for a perspective matrix; a transformed w of
// 0 gives infinities or NaN.
D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* vector, const D3DXMATRIX* matrix) {
  const D3DXVECTOR4 t = row_times(vector->x, vector->y, vector->z, 1.0f, *matrix);
  const float inv = 1.0f / t.w;
  *out = D3DXVECTOR3(t.x * inv, t.y * inv, t.z * inv);
  return out;
}

// The vector's own w is used, so a direction with w 0 is not translated.
D3DXVECTOR4* D3DXVec4Transform(D3DXVECTOR4* out, const D3DXVECTOR4* vector, const D3DXMATRIX* matrix) {
  *out = row_times(vector->x, vector->y, vector->z, vector->w, *matrix);
  return out;
}

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
  *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  return out;
}

// Row i of left dotted with column j of right, into temporary r so out can alias either input;
// with row vectors, v x (A x B) applies A first and then B.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* left, const D3DXMATRIX* right) {
  D3DXMATRIX r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = left->m[i][0] * right->m[0][j] + left->m[i][1] * right->m[1][j] +
                  left->m[i][2] * right->m[2][j] + left->m[i][3] * right->m[3][j];
  *out = r;
  return out;
}

// The transpose goes through r, so out can be matrix.
D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* matrix) {
  D3DXMATRIX r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = matrix->m[j][i];
  *out = r;
  return out;
}

// Cofactor expansion in double precision: the float result then carries no
// more error than its own rounding, whatever the matrix's scale.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* mat) {
  // a holds the matrix row by row, a[4 * row + column], in double; copying first also lets out be
  // mat.
  double a[16];
  for (int i = 0; i < 16; ++i) a[i] = mat->m[i / 4][i % 4];

  // 2 x 2 minors of the top two rows and of the bottom two rows.
  const double s0 = a[0] * a[5] - a[4] * a[1];
  const double s1 = a[0] * a[6] - a[4] * a[2];
  const double s2 = a[0] * a[7] - a[4] * a[3];
  const double s3 = a[1] * a[6] - a[5] * a[2];
  const double s4 = a[1] * a[7] - a[5] * a[3];
  const double s5 = a[2] * a[7] - a[6] * a[3];
  // c5 covers rows 2-3, columns 2-3, the complement of s0 (rows 0-1, columns 0-1); each cK pairs
  // the same way with s(5 - K).
  const double c5 = a[10] * a[15] - a[14] * a[11];
  const double c4 = a[9] * a[15] - a[13] * a[11];
  const double c3 = a[9] * a[14] - a[13] * a[10];
  const double c2 = a[8] * a[15] - a[12] * a[11];
  const double c1 = a[8] * a[14] - a[12] * a[10];
  const double c0 = a[8] * a[13] - a[12] * a[9];

  // Laplace expansion along the top two rows: each top minor times its complementary bottom minor,
  // with alternating signs; for the identity only s0 and c5 are 1, so det is 1.
  const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  // The determinant is reported before the check, so callers also see 0 or a non-finite value for
  // a matrix that cannot be inverted.
  if (determinant != nullptr) *determinant = static_cast<float>(det);
  // A zero, infinite or NaN determinant returns null and leaves out unwritten.
  if (det == 0.0 || !std::isfinite(det)) return nullptr;
  const double inv = 1.0 / det;

  // The adjugate over the determinant: entry (row, column) is the cofactor of element (column,
  // row), so r[1], row 0 column 1, is the cofactor of a[4], row 1 column 0, expanded along row 0
  // with the bottom minors.
  const double r[16] = {
      (a[5] * c5 - a[6] * c4 + a[7] * c3) * inv,     (-a[1] * c5 + a[2] * c4 - a[3] * c3) * inv,
      (a[13] * s5 - a[14] * s4 + a[15] * s3) * inv,  (-a[9] * s5 + a[10] * s4 - a[11] * s3) * inv,
      (-a[4] * c5 + a[6] * c2 - a[7] * c1) * inv,    (a[0] * c5 - a[2] * c2 + a[3] * c1) * inv,
      (-a[12] * s5 + a[14] * s2 - a[15] * s1) * inv, (a[8] * s5 - a[10] * s2 + a[11] * s1) * inv,
      (a[4] * c4 - a[5] * c2 + a[7] * c0) * inv,     (-a[0] * c4 + a[1] * c2 - a[3] * c0) * inv,
      (a[12] * s4 - a[13] * s2 + a[15] * s0) * inv,  (-a[8] * s4 + a[9] * s2 - a[11] * s0) * inv,
      (-a[4] * c3 + a[5] * c1 - a[6] * c0) * inv,    (a[0] * c3 - a[1] * c1 + a[2] * c0) * inv,
      (-a[12] * s3 + a[13] * s1 - a[14] * s0) * inv, (a[8] * s3 - a[9] * s1 + a[10] * s0) * inv,
  };
  // out is written only after every entry is computed, so out can be mat.
  for (int i = 0; i < 16; ++i) out->m[i / 4][i % 4] = static_cast<float>(r[i]);
  return out;
}

// The translation sits in row 4 because points are row vectors with w 1.
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, const float x, const float y, const float z) {
  *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
  return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, const float sx, const float sy, const float sz) {
  *out = D3DXMATRIX(sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1);
  return out;
}

// For angle pi/2 the y axis row (0, c, s, 0) becomes (0, 0, 1, 0): (0, 1, 0) turns to (0, 0, 1).
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, const float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  *out = D3DXMATRIX(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1);
  return out;
}

// For angle pi/2 the x axis row (c, 0, -s, 0) becomes (0, 0, -1, 0): (1, 0, 0) turns to (0, 0,
// -1).
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, const float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  *out = D3DXMATRIX(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1);
  return out;
}

// For angle pi/2 the x axis row (c, s, 0, 0) becomes (0, 1, 0, 0): (1, 0, 0) turns to (0, 1, 0).
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, const float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  *out = D3DXMATRIX(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  return out;
}

// The product Z x X x Y applies roll about z first, then pitch about x, then yaw about y, since
// with row vectors the leftmost factor acts first.
D3DXMATRIX* D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* out, const float yaw, const float pitch,
                                           const float roll) {
  D3DXMATRIX z, x, y;
  D3DXMatrixRotationZ(&z, roll);
  D3DXMatrixRotationX(&x, pitch);
  D3DXMatrixRotationY(&y, yaw);
  D3DXMatrixMultiply(out, &z, &x);
  // out is both output and left operand here, which Multiply's temporary allows.
  return D3DXMatrixMultiply(out, out, &y);
}

// The row-vector form: the transpose of the usual column-vector rotation.
D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* out, const D3DXQUATERNION* rotation) {
  // Used as given, not normalised, so a non-unit quaternion gives a scaled or sheared matrix. (0,
  // 0, 0, 1) gives the identity; (0, 0, 0.7071, 0.7071) gives first row (0, 1, 0, 0), matching
  // RotationZ of pi/2.
  const float x = rotation->x, y = rotation->y, z = rotation->z, w = rotation->w;
  *out = D3DXMATRIX(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + w * z), 2.0f * (x * z - w * y), 0.0f,
                    2.0f * (x * y - w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + w * x), 0.0f,
                    2.0f * (x * z + w * y), 2.0f * (y * z - w * x), 1.0f - 2.0f * (x * x + y * y), 0.0f, 0.0f,
                    0.0f, 0.0f, 1.0f);
  return out;
}

D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up) {
  // z points from eye toward at. If at equals eye, or up is parallel to that direction, a
  // normalise returns the zero vector and the matrix collapses that axis.
  D3DXVECTOR3 zaxis = *at - *eye;
  D3DXVec3Normalize(&zaxis, &zaxis);
  D3DXVECTOR3 xaxis;
  D3DXVec3Cross(&xaxis, up, &zaxis);
  D3DXVec3Normalize(&xaxis, &xaxis);
  D3DXVECTOR3 yaxis;
  // z and x are unit length and perpendicular, so their cross product is unit length without
  // normalising.
  D3DXVec3Cross(&yaxis, &zaxis, &xaxis);
  *out =
      D3DXMATRIX(xaxis.x, yaxis.x, zaxis.x, 0.0f, xaxis.y, yaxis.y, zaxis.y, 0.0f, xaxis.z, yaxis.z, zaxis.z,
                 0.0f, -D3DXVec3Dot(&xaxis, eye), -D3DXVec3Dot(&yaxis, eye), -D3DXVec3Dot(&zaxis, eye), 1.0f);
  return out;
}

D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, const float fovy, const float aspect, const float zn,
                                       const float zf) {
  const float ys = 1.0f / std::tan(fovy * 0.5f);
  const float xs = ys / aspect;
  // q scales view depth so that, after the divide by w = view z (_34 is 1), zn maps to 0 and zf to
  // 1: zn 1 and zf 101 give q 1.01, and z 101 gives (101 * 1.01 - 1.01) / 101 = 1.
  const float q = zf / (zf - zn);
  *out = D3DXMATRIX(xs, 0, 0, 0, 0, ys, 0, 0, 0, 0, q, 1, 0, 0, -zn * q, 0);
  return out;
}

// x and y span -1..1 over width and height about the origin; depth becomes (z - zn) / (zf - zn), 0
// at zn and 1 at zf.
D3DXMATRIX* D3DXMatrixOrthoLH(D3DXMATRIX* out, const float width, const float height, const float zn,
                              const float zf) {
  *out = D3DXMATRIX(2.0f / width, 0, 0, 0, 0, 2.0f / height, 0, 0, 0, 0, 1.0f / (zf - zn), 0, 0, 0,
                    zn / (zn - zf), 1);
  return out;
}

// Maps left to -1 and right to +1: with left 0 and right 640, x 320 gives 320 * 2 / 640 + 640 /
// -640 = 0.
D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, const float left, const float right,
                                       const float bottom, const float top, const float zn, const float zf) {
  *out = D3DXMATRIX(2.0f / (right - left), 0, 0, 0, 0, 2.0f / (top - bottom), 0, 0, 0, 0, 1.0f / (zf - zn), 0,
                    (left + right) / (left - right), (top + bottom) / (bottom - top), zn / (zn - zf), 1);
  return out;
}

// The result is built in r, so out can be left or right.
D3DXQUATERNION* D3DXQuaternionMultiply(D3DXQUATERNION* out, const D3DXQUATERNION* left,
                                       const D3DXQUATERNION* right) {
  // Hamilton product b a: applying a and then b, which matches M(a) x M(b).
  const D3DXQUATERNION r(right->w * left->x + right->x * left->w + right->y * left->z - right->z * left->y,
                         right->w * left->y - right->x * left->z + right->y * left->w + right->z * left->x,
                         right->w * left->z + right->x * left->y - right->y * left->x + right->z * left->w,
                         right->w * left->w - right->x * left->x - right->y * left->y - right->z * left->z);
  *out = r;
  return out;
}

// A zero quaternion stays zero rather than dividing by zero.
D3DXQUATERNION* D3DXQuaternionNormalize(D3DXQUATERNION* out, const D3DXQUATERNION* rotation) {
  const float length = std::sqrt(rotation->x * rotation->x + rotation->y * rotation->y +
                                 rotation->z * rotation->z + rotation->w * rotation->w);
  if (length == 0.0f) {
    *out = D3DXQUATERNION(0.0f, 0.0f, 0.0f, 0.0f);
    return out;
  }
  const float inv = 1.0f / length;
  *out = D3DXQUATERNION(rotation->x * inv, rotation->y * inv, rotation->z * inv, rotation->w * inv);
  return out;
}

// Shepperd's method: divide by the largest of the four candidates so the
// square root never meets a small or negative argument.
D3DXQUATERNION* D3DXQuaternionRotationMatrix(D3DXQUATERNION* out, const D3DXMATRIX* matrix) {
  // For a pure rotation the trace is 4w² - 1, so a positive trace means |w| > 1/2 and s > 2. The
  // identity has trace 3, giving s 4 and q (0, 0, 0, 1).
  const float trace = matrix->_11 + matrix->_22 + matrix->_33;
  D3DXQUATERNION q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f; // 4 w
    q = D3DXQUATERNION((matrix->_23 - matrix->_32) / s, (matrix->_31 - matrix->_13) / s,
                       (matrix->_12 - matrix->_21) / s, 0.25f * s);
  } else if (matrix->_11 > matrix->_22 && matrix->_11 > matrix->_33) {
    // 1 + _11 - _22 - _33 is 4x² for a pure rotation, so s is 4x; the y and z branches follow the
    // same pattern.
    const float s = std::sqrt(1.0f + matrix->_11 - matrix->_22 - matrix->_33) * 2.0f; // 4 x
    q = D3DXQUATERNION(0.25f * s, (matrix->_12 + matrix->_21) / s, (matrix->_13 + matrix->_31) / s,
                       (matrix->_23 - matrix->_32) / s);
  } else if (matrix->_22 > matrix->_33) {
    const float s = std::sqrt(1.0f + matrix->_22 - matrix->_11 - matrix->_33) * 2.0f; // 4 y
    q = D3DXQUATERNION((matrix->_12 + matrix->_21) / s, 0.25f * s, (matrix->_23 + matrix->_32) / s,
                       (matrix->_31 - matrix->_13) / s);
  } else {
    const float s = std::sqrt(1.0f + matrix->_33 - matrix->_11 - matrix->_22) * 2.0f; // 4 z
    q = D3DXQUATERNION((matrix->_13 + matrix->_31) / s, (matrix->_23 + matrix->_32) / s, 0.25f * s,
                       (matrix->_12 - matrix->_21) / s);
  }
  // Normalising brings the result back to unit length after rounding, and after any scale the
  // matrix carries.
  return D3DXQuaternionNormalize(out, &q);
}

D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* out, const D3DXQUATERNION* from, const D3DXQUATERNION* to,
                                    const float fraction) {
  // c is the cosine of the angle between the two, for unit inputs.
  float c = from->x * to->x + from->y * to->y + from->z * to->z + from->w * to->w;
  float sign = 1.0f;
  // q and -q are the same rotation; flipping the cosine takes the shorter arc, at most pi/2 apart.
  if (c < 0.0f) {
    c = -c;
    sign = -1.0f;
  }
  float ka = 1.0f - fraction;
  float kb = fraction;
  // Nearly parallel: sin(o) vanishes, so blend linearly (renormalised below).
  if (c < 0.9999f) {
    // o is the angle between the inputs. With c 0 (o = pi/2) and fraction 0.5, ka and kb are both
    // sin(pi/4) / 1, about 0.7071.
    const float o = std::acos(c);
    const float s = std::sin(o);
    ka = std::sin((1.0f - fraction) * o) / s;
    kb = std::sin(fraction * o) / s;
  }
  // The flip is applied to to's weight alone, which has the same effect as interpolating toward
  // -to.
  kb *= sign;
  const D3DXQUATERNION r(ka * from->x + kb * to->x, ka * from->y + kb * to->y, ka * from->z + kb * to->z,
                         ka * from->w + kb * to->w);
  // Only the linear blend is renormalised; the spherical weights keep unit inputs at unit length.
  if (c < 0.9999f) {
    *out = r;
    return out;
  }
  return D3DXQuaternionNormalize(out, &r);
}
