// The D3DX 8 maths: vectors, 4 x 4 matrices and quaternions with D3DX's
// conventions.
//
// Matrices are row-major and used with row vectors: a point transforms as
// v' = v x M, the translation sits in row 3, and in a product A x B the
// transform A is applied first.  Rotations are left-handed as D3DX's are
// (RotationY(a) takes +x toward -z), projections are the left-handed ones.
// Every routine returns its output pointer and allows the output to alias an
// input.  Single precision throughout, except where noted.
//
// Self-contained: d3d8.h takes D3DVECTOR and D3DMATRIX from here, so the
// device and the maths share one definition.
#pragma once

struct D3DVECTOR {
  float x;
  float y;
  float z;
};

struct D3DMATRIX {
  union {
    struct {
      float _11, _12, _13, _14;
      float _21, _22, _23, _24;
      float _31, _32, _33, _34;
      float _41, _42, _43, _44;
    };
    float m[4][4];
  };
};
static_assert(sizeof(D3DVECTOR) == 12, "D3DVECTOR is three packed floats");
static_assert(sizeof(D3DMATRIX) == 64, "D3DMATRIX is sixteen packed floats");

struct D3DXVECTOR2 {
  float x;
  float y;

  D3DXVECTOR2() = default;
  explicit D3DXVECTOR2(const float* values) : x(values[0]), y(values[1]) {}
  D3DXVECTOR2(const float fx, const float fy) : x(fx), y(fy) {}

  operator float*() { return &x; }
  operator const float*() const { return &x; }

  D3DXVECTOR2& operator+=(const D3DXVECTOR2& other);
  D3DXVECTOR2& operator-=(const D3DXVECTOR2& other);
  D3DXVECTOR2& operator*=(float scale);
  D3DXVECTOR2& operator/=(float scale);
  D3DXVECTOR2 operator+() const { return *this; }
  D3DXVECTOR2 operator-() const { return D3DXVECTOR2(-x, -y); }
  D3DXVECTOR2 operator+(const D3DXVECTOR2& other) const { return D3DXVECTOR2(x + other.x, y + other.y); }
  D3DXVECTOR2 operator-(const D3DXVECTOR2& other) const { return D3DXVECTOR2(x - other.x, y - other.y); }
  D3DXVECTOR2 operator*(const float scale) const { return D3DXVECTOR2(x * scale, y * scale); }
  D3DXVECTOR2 operator/(float scale) const;
  bool operator==(const D3DXVECTOR2& other) const { return x == other.x && y == other.y; }
  bool operator!=(const D3DXVECTOR2& other) const { return !(*this == other); }
};
inline D3DXVECTOR2 operator*(const float scale, const D3DXVECTOR2& vector) { return vector * scale; }

struct D3DXVECTOR3 : public D3DVECTOR {
  D3DXVECTOR3() = default;
  explicit D3DXVECTOR3(const float* values) : D3DVECTOR{values[0], values[1], values[2]} {}
  D3DXVECTOR3(const D3DVECTOR& vector) : D3DVECTOR(vector) {}
  D3DXVECTOR3(const float fx, const float fy, const float fz) : D3DVECTOR{fx, fy, fz} {}

  operator float*() { return &x; }
  operator const float*() const { return &x; }

  D3DXVECTOR3& operator+=(const D3DXVECTOR3& other);
  D3DXVECTOR3& operator-=(const D3DXVECTOR3& other);
  D3DXVECTOR3& operator*=(float scale);
  D3DXVECTOR3& operator/=(float scale);
  D3DXVECTOR3 operator+() const { return *this; }
  D3DXVECTOR3 operator-() const { return D3DXVECTOR3(-x, -y, -z); }
  D3DXVECTOR3 operator+(const D3DXVECTOR3& other) const {
    return D3DXVECTOR3(x + other.x, y + other.y, z + other.z);
  }
  D3DXVECTOR3 operator-(const D3DXVECTOR3& other) const {
    return D3DXVECTOR3(x - other.x, y - other.y, z - other.z);
  }
  D3DXVECTOR3 operator*(const float scale) const { return D3DXVECTOR3(x * scale, y * scale, z * scale); }
  D3DXVECTOR3 operator/(float scale) const;
  bool operator==(const D3DXVECTOR3& other) const { return x == other.x && y == other.y && z == other.z; }
  bool operator!=(const D3DXVECTOR3& other) const { return !(*this == other); }
};
inline D3DXVECTOR3 operator*(const float scale, const D3DXVECTOR3& vector) { return vector * scale; }
static_assert(sizeof(D3DXVECTOR3) == 12, "D3DXVECTOR3 is three packed floats");

struct D3DXVECTOR4 {
  float x;
  float y;
  float z;
  float w;

  D3DXVECTOR4() = default;
  explicit D3DXVECTOR4(const float* values) : x(values[0]), y(values[1]), z(values[2]), w(values[3]) {}
  D3DXVECTOR4(const float fx, const float fy, const float fz, const float fw) : x(fx), y(fy), z(fz), w(fw) {}

  operator float*() { return &x; }
  operator const float*() const { return &x; }

  D3DXVECTOR4& operator+=(const D3DXVECTOR4& other);
  D3DXVECTOR4& operator-=(const D3DXVECTOR4& other);
  D3DXVECTOR4& operator*=(float scale);
  D3DXVECTOR4& operator/=(float scale);
  D3DXVECTOR4 operator+() const { return *this; }
  D3DXVECTOR4 operator-() const { return D3DXVECTOR4(-x, -y, -z, -w); }
  D3DXVECTOR4 operator+(const D3DXVECTOR4& other) const {
    return D3DXVECTOR4(x + other.x, y + other.y, z + other.z, w + other.w);
  }
  D3DXVECTOR4 operator-(const D3DXVECTOR4& other) const {
    return D3DXVECTOR4(x - other.x, y - other.y, z - other.z, w - other.w);
  }
  D3DXVECTOR4 operator*(const float scale) const {
    return D3DXVECTOR4(x * scale, y * scale, z * scale, w * scale);
  }
  D3DXVECTOR4 operator/(float scale) const;
  bool operator==(const D3DXVECTOR4& other) const {
    return x == other.x && y == other.y && z == other.z && w == other.w;
  }
  bool operator!=(const D3DXVECTOR4& other) const { return !(*this == other); }
};
inline D3DXVECTOR4 operator*(const float scale, const D3DXVECTOR4& vector) { return vector * scale; }
static_assert(sizeof(D3DXVECTOR4) == 16, "D3DXVECTOR4 is four packed floats");

struct D3DXMATRIX : public D3DMATRIX {
  D3DXMATRIX() = default;
  explicit D3DXMATRIX(const float* values);
  D3DXMATRIX(const D3DMATRIX& mat) : D3DMATRIX(mat) {}
  D3DXMATRIX(float f11, float f12, float f13, float f14, float f21, float f22, float f23, float f24,
             float f31, float f32, float f33, float f34, float f41, float f42, float f43, float f44);

  float& operator()(const unsigned row, const unsigned column) { return m[row][column]; }
  float operator()(const unsigned row, const unsigned column) const { return m[row][column]; }
  operator float*() { return &_11; }
  operator const float*() const { return &_11; }

  D3DXMATRIX& operator*=(const D3DXMATRIX& mat); // this = this x mat
  D3DXMATRIX& operator+=(const D3DXMATRIX& mat);
  D3DXMATRIX& operator-=(const D3DXMATRIX& mat);
  D3DXMATRIX& operator*=(float scale);
  D3DXMATRIX& operator/=(float scale);
  D3DXMATRIX operator+() const { return *this; }
  D3DXMATRIX operator-() const;
  D3DXMATRIX operator*(const D3DXMATRIX& mat) const; // this x mat: this applied first
  D3DXMATRIX operator+(const D3DXMATRIX& mat) const;
  D3DXMATRIX operator-(const D3DXMATRIX& mat) const;
  D3DXMATRIX operator*(float scale) const;
  D3DXMATRIX operator/(float scale) const;
  bool operator==(const D3DXMATRIX& mat) const;
  bool operator!=(const D3DXMATRIX& mat) const { return !(*this == mat); }
};
D3DXMATRIX operator*(float scale, const D3DXMATRIX& mat);
static_assert(sizeof(D3DXMATRIX) == 64, "D3DXMATRIX is sixteen packed floats");

// x, y, z the vector part, w the scalar part.
struct D3DXQUATERNION {
  float x;
  float y;
  float z;
  float w;

  D3DXQUATERNION() = default;
  explicit D3DXQUATERNION(const float* values) : x(values[0]), y(values[1]), z(values[2]), w(values[3]) {}
  D3DXQUATERNION(const float fx, const float fy, const float fz, const float fw)
      : x(fx), y(fy), z(fz), w(fw) {}

  operator float*() { return &x; }
  operator const float*() const { return &x; }

  D3DXQUATERNION& operator+=(const D3DXQUATERNION& other);
  D3DXQUATERNION& operator-=(const D3DXQUATERNION& other);
  D3DXQUATERNION& operator*=(const D3DXQUATERNION& other); // this rotation, then other
  D3DXQUATERNION& operator*=(float scale);
  D3DXQUATERNION& operator/=(float scale);
  D3DXQUATERNION operator+() const { return *this; }
  D3DXQUATERNION operator-() const { return D3DXQUATERNION(-x, -y, -z, -w); }
  D3DXQUATERNION operator+(const D3DXQUATERNION& other) const {
    return D3DXQUATERNION(x + other.x, y + other.y, z + other.z, w + other.w);
  }
  D3DXQUATERNION operator-(const D3DXQUATERNION& other) const {
    return D3DXQUATERNION(x - other.x, y - other.y, z - other.z, w - other.w);
  }
  D3DXQUATERNION operator*(const D3DXQUATERNION& other) const; // this rotation, then other
  D3DXQUATERNION operator*(const float scale) const {
    return D3DXQUATERNION(x * scale, y * scale, z * scale, w * scale);
  }
  D3DXQUATERNION operator/(float scale) const;
  bool operator==(const D3DXQUATERNION& other) const {
    return x == other.x && y == other.y && z == other.z && w == other.w;
  }
  bool operator!=(const D3DXQUATERNION& other) const { return !(*this == other); }
};
inline D3DXQUATERNION operator*(const float scale, const D3DXQUATERNION& rotation) {
  return rotation * scale;
}
static_assert(sizeof(D3DXQUATERNION) == 16, "D3DXQUATERNION is four packed floats");

// Vectors.
float D3DXVec3Dot(const D3DXVECTOR3* left, const D3DXVECTOR3* right);
float D3DXVec3Length(const D3DXVECTOR3* vector);
D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* left, const D3DXVECTOR3* right);
// A zero vector normalises to zero.
D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* vector);
// (x, y, z, 1) x matrix.
D3DXVECTOR4* D3DXVec3Transform(D3DXVECTOR4* out, const D3DXVECTOR3* vector, const D3DXMATRIX* matrix);
// (x, y, z, 1) x matrix, then divided by the resulting w.
D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* vector, const D3DXMATRIX* matrix);
D3DXVECTOR4* D3DXVec4Transform(D3DXVECTOR4* out, const D3DXVECTOR4* vector, const D3DXMATRIX* matrix);

// Matrices.
D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out);
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* left,
                               const D3DXMATRIX* right); // left x right
D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* matrix);
// Null (and out untouched) when matrix is singular; the determinant goes to
// *determinant when that is not null.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* matrix);
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z);
D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz);
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle);
// Roll about Z first, then pitch about X, then yaw about Y.
D3DXMATRIX* D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* out, float yaw, float pitch, float roll);
D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* out, const D3DXQUATERNION* rotation);
D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up);
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovy, float aspect, float zn, float zf);
D3DXMATRIX* D3DXMatrixOrthoLH(D3DXMATRIX* out, float width, float height, float zn, float zf);
D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float left, float right, float bottom, float top,
                                       float zn, float zf);

// Quaternions.
// left's rotation, then right's (the quaternion product right left).
D3DXQUATERNION* D3DXQuaternionMultiply(D3DXQUATERNION* out, const D3DXQUATERNION* left,
                                       const D3DXQUATERNION* right);
// A zero quaternion normalises to zero.
D3DXQUATERNION* D3DXQuaternionNormalize(D3DXQUATERNION* out, const D3DXQUATERNION* rotation);
// The unit quaternion of the rotation part of matrix (w >= 0 where the trace allows).
D3DXQUATERNION* D3DXQuaternionRotationMatrix(D3DXQUATERNION* out, const D3DXMATRIX* matrix);
// Along the shorter arc; fraction = 0 gives from, fraction = 1 gives to.
D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* out, const D3DXQUATERNION* from, const D3DXQUATERNION* to,
                                    float fraction);
