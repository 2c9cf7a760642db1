// The D3DX maths against hand-worked values: row vectors, A x B applies A
// first, left-handed rotations and projections.
#include "platform/d3dx8_math.h"
#include "tests/support/math_checks.h"

#include <gtest/gtest.h>

#include <cmath>

using test_support::expect_matrix;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kEps = 1e-5f;

void expect_vec3(const D3DXVECTOR3& v, const float x, const float y, const float z, const float eps = kEps) {
  EXPECT_NEAR(v.x, x, eps);
  EXPECT_NEAR(v.y, y, eps);
  EXPECT_NEAR(v.z, z, eps);
}

D3DXVECTOR3 transform(const D3DXMATRIX& m, const D3DXVECTOR3& v) {
  D3DXVECTOR3 out;
  D3DXVec3TransformCoord(&out, &v, &m);
  return out;
}

TEST(D3DXVectors, OperatorsAndRoutines) {
  const D3DXVECTOR3 a(1, 2, 3), b(4, -5, 6);
  expect_vec3(a + b, 5, -3, 9);
  expect_vec3(a - b, -3, 7, -3);
  expect_vec3(2.0f * a, 2, 4, 6);
  expect_vec3(a * 2.0f, 2, 4, 6);
  expect_vec3(b / 2.0f, 2, -2.5f, 3);
  expect_vec3(-a, -1, -2, -3);
  D3DXVECTOR3 c = a;
  c += b;
  c *= 2.0f;
  expect_vec3(c, 10, -6, 18);
  EXPECT_TRUE(a == D3DXVECTOR3(1, 2, 3));
  EXPECT_TRUE(a != b);

  EXPECT_FLOAT_EQ(D3DXVec3Dot(&a, &b), 4 - 10 + 18);
  const D3DXVECTOR3 l(2, 3, 6);
  EXPECT_FLOAT_EQ(D3DXVec3Length(&l), 7.0f);

  const D3DXVECTOR3 x(1, 0, 0), y(0, 1, 0);
  D3DXVECTOR3 cross;
  EXPECT_EQ(D3DXVec3Cross(&cross, &x, &y), &cross);
  expect_vec3(cross, 0, 0, 1);
  // (1,2,3) x (4,-5,6) = (2*6 - 3*-5, 3*4 - 1*6, 1*-5 - 2*4)
  D3DXVECTOR3 alias = a;
  D3DXVec3Cross(&alias, &alias, &b);
  expect_vec3(alias, 27, 6, -13);

  D3DXVECTOR3 n(3, 0, 4);
  D3DXVec3Normalize(&n, &n);
  expect_vec3(n, 0.6f, 0, 0.8f);
  const D3DXVECTOR3 zero(0, 0, 0);
  D3DXVECTOR3 nz(9, 9, 9);
  D3DXVec3Normalize(&nz, &zero);
  expect_vec3(nz, 0, 0, 0);

  const D3DXVECTOR4 p(1, 2, 3, 4), q(1, 1, 1, 1);
  const D3DXVECTOR4 s = (p - q) * 0.5f + q;
  EXPECT_TRUE(s == D3DXVECTOR4(1, 1.5f, 2, 2.5f));
  const D3DXVECTOR2 u(1, 2);
  EXPECT_TRUE(u * 3.0f - D3DXVECTOR2(1, 1) == D3DXVECTOR2(2, 5));
}

TEST(D3DXMatrices, RotationsAreLeftHandedRowVectorForms) {
  D3DXMATRIX m;
  // Y by 90 degrees takes +x to -z and +z to +x.
  D3DXMatrixRotationY(&m, kPi / 2);
  expect_vec3(transform(m, D3DXVECTOR3(1, 0, 0)), 0, 0, -1);
  expect_vec3(transform(m, D3DXVECTOR3(0, 0, 1)), 1, 0, 0);
  // X by 90 degrees takes +y to +z.
  D3DXMatrixRotationX(&m, kPi / 2);
  expect_vec3(transform(m, D3DXVECTOR3(0, 1, 0)), 0, 0, 1);
  // Z by 90 degrees takes +x to +y.
  D3DXMatrixRotationZ(&m, kPi / 2);
  expect_vec3(transform(m, D3DXVECTOR3(1, 0, 0)), 0, 1, 0);
  EXPECT_NEAR(m._12, 1.0f, kEps);
  EXPECT_NEAR(m._21, -1.0f, kEps);
}

TEST(D3DXMatrices, ProductAppliesLeftOperandFirst) {
  D3DXMATRIX t, s, ts, st;
  D3DXMatrixTranslation(&t, 1, 2, 3);
  D3DXMatrixScaling(&s, 2, 2, 2);
  D3DXMatrixMultiply(&ts, &t, &s);
  D3DXMatrixMultiply(&st, &s, &t);
  // Translate then scale: (1,1,1) -> (2,3,4) -> (4,6,8).
  expect_vec3(transform(ts, D3DXVECTOR3(1, 1, 1)), 4, 6, 8);
  // Scale then translate: (1,1,1) -> (2,2,2) -> (3,4,5).
  expect_vec3(transform(st, D3DXVECTOR3(1, 1, 1)), 3, 4, 5);
  expect_matrix(t * s, ts);
  D3DXMATRIX alias = t;
  D3DXMatrixMultiply(&alias, &alias, &s);
  expect_matrix(alias, ts);
  alias = s;
  alias *= t;
  expect_matrix(alias, st);

  // Roll about Z first, then pitch about X, then yaw about Y.
  D3DXMATRIX ypr;
  D3DXMatrixRotationYawPitchRoll(&ypr, kPi / 2, kPi / 2, 0);
  expect_vec3(transform(ypr, D3DXVECTOR3(1, 0, 0)), 0, 0, -1);
  expect_vec3(transform(ypr, D3DXVECTOR3(0, 0, 1)), 0, -1, 0);
  D3DXMatrixRotationYawPitchRoll(&ypr, 0, 0, kPi / 2);
  expect_vec3(transform(ypr, D3DXVECTOR3(1, 0, 0)), 0, 1, 0);
}

TEST(D3DXMatrices, TransformForms) {
  const D3DXMATRIX m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  const D3DXVECTOR3 v(1, 0, -1);
  D3DXVECTOR4 out;
  // (1, 0, -1, 1) x m = row0 - row2 + row3.
  D3DXVec3Transform(&out, &v, &m);
  EXPECT_TRUE(out == D3DXVECTOR4(5, 6, 7, 8));
  const D3DXVECTOR4 v4(0, 1, 0, 2);
  D3DXVec4Transform(&out, &v4, &m);
  EXPECT_TRUE(out == D3DXVECTOR4(31, 34, 37, 40));
  D3DXVECTOR3 coord;
  D3DXVec3TransformCoord(&coord, &v, &m);
  expect_vec3(coord, 5.0f / 8, 6.0f / 8, 7.0f / 8);
}

TEST(D3DXMatrices, InverseAndTranspose) {
  const D3DXMATRIX m(2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 1, 2, 3, 1);
  D3DXMATRIX inv;
  float det = 0;
  ASSERT_EQ(D3DXMatrixInverse(&inv, &det, &m), &inv);
  EXPECT_FLOAT_EQ(det, 64.0f);
  expect_matrix(inv, D3DXMATRIX(0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.125f, 0, -0.5f, -0.5f, -0.375f, 1));

  // A general matrix: the inverse undoes it.
  const D3DXMATRIX g(3, 1, 0, 2, 1, 4, 1, 0, 0, 2, 5, 1, 1, 0, 1, 6);
  D3DXMATRIX gi = g;
  ASSERT_NE(D3DXMatrixInverse(&gi, nullptr, &gi), nullptr);
  D3DXMATRIX id;
  D3DXMatrixIdentity(&id);
  expect_matrix(g * gi, id);
  expect_matrix(gi * g, id);

  // Singular: null, output untouched.
  const D3DXMATRIX sing(1, 2, 3, 4, 2, 4, 6, 8, 0, 0, 1, 0, 0, 0, 0, 1);
  D3DXMATRIX keep = id;
  EXPECT_EQ(D3DXMatrixInverse(&keep, &det, &sing), nullptr);
  EXPECT_EQ(det, 0.0f);
  EXPECT_TRUE(keep == id);

  D3DXMATRIX t = g;
  D3DXMatrixTranspose(&t, &t);
  EXPECT_EQ(t._12, 1.0f);
  EXPECT_EQ(t._14, 1.0f);
  EXPECT_EQ(t._41, 2.0f);
  EXPECT_EQ(t._43, 1.0f);
  EXPECT_EQ(t._34, 1.0f);
}

TEST(D3DXMatrices, ViewAndProjection) {
  D3DXMATRIX m;
  // From +x looking at the origin: the view's z runs along -x, its x along +z.
  const D3DXVECTOR3 eye(5, 0, 0), at(0, 0, 0), up(0, 1, 0);
  D3DXMatrixLookAtLH(&m, &eye, &at, &up);
  expect_vec3(transform(m, D3DXVECTOR3(0, 0, 0)), 0, 0, 5);
  expect_vec3(transform(m, D3DXVECTOR3(0, 0, 1)), 1, 0, 5);
  expect_vec3(transform(m, D3DXVECTOR3(5, 1, 0)), 0, 1, 0);

  // 90 degree field, square: the near plane maps to depth 0, the far to 1.
  D3DXMatrixPerspectiveFovLH(&m, kPi / 2, 1.0f, 1.0f, 101.0f);
  expect_vec3(transform(m, D3DXVECTOR3(1, 1, 1)), 1, 1, 0);
  expect_vec3(transform(m, D3DXVECTOR3(2, 0, 101)), 2.0f / 101, 0, 1);
  EXPECT_FLOAT_EQ(m._34, 1.0f);
  EXPECT_FLOAT_EQ(m._44, 0.0f);
  D3DXMatrixPerspectiveFovLH(&m, kPi / 2, 2.0f, 1.0f, 101.0f);
  EXPECT_NEAR(m._11, 0.5f, kEps);
  EXPECT_NEAR(m._22, 1.0f, kEps);

  D3DXMatrixOrthoLH(&m, 4, 2, 1, 11);
  expect_vec3(transform(m, D3DXVECTOR3(2, 1, 11)), 1, 1, 1);
  expect_vec3(transform(m, D3DXVECTOR3(-2, -1, 1)), -1, -1, 0);

  // Screen pixels with y down.
  D3DXMatrixOrthoOffCenterLH(&m, 0, 640, 480, 0, 0, 1);
  expect_vec3(transform(m, D3DXVECTOR3(0, 0, 0)), -1, 1, 0);
  expect_vec3(transform(m, D3DXVECTOR3(640, 480, 1)), 1, -1, 1);
  expect_vec3(transform(m, D3DXVECTOR3(320, 240, 0.5f)), 0, 0, 0.5f);
}

TEST(D3DXQuaternions, MatchTheRotationMatrices) {
  const float h = std::sqrt(0.5f);
  // A quarter turn about Y is RotationY(pi/2).
  const D3DXQUATERNION qy(0, h, 0, h);
  D3DXMATRIX mq, my;
  D3DXMatrixRotationQuaternion(&mq, &qy);
  D3DXMatrixRotationY(&my, kPi / 2);
  expect_matrix(mq, my);

  // The product applies the left operand first, as the matrices do.
  const D3DXQUATERNION qz(0, 0, h, h), qx(h, 0, 0, h);
  D3DXMATRIX mz, mx, mzx;
  D3DXMatrixRotationZ(&mz, kPi / 2);
  D3DXMatrixRotationX(&mx, kPi / 2);
  const D3DXQUATERNION qzx = qz * qx;
  D3DXMatrixRotationQuaternion(&mzx, &qzx);
  expect_matrix(mzx, mz * mx);

  // Back from matrices, including the half turns where the trace is -1.
  struct Case {
    const char* name;
    D3DXQUATERNION q;
  };
  const Case cases[] = {
      {"identity", D3DXQUATERNION(0, 0, 0, 1)},
      {"quarter Y", qy},
      {"half X", D3DXQUATERNION(1, 0, 0, 0)},
      {"half Y", D3DXQUATERNION(0, 1, 0, 0)},
      {"half Z", D3DXQUATERNION(0, 0, 1, 0)},
      {"oblique", D3DXQUATERNION(0.5f, -0.5f, 0.5f, 0.5f)},
      {"near half about x+y", D3DXQUATERNION(0.7f, 0.7f, 0, 0.14142136f)},
  };
  for (const Case& c : cases) {
    D3DXMATRIX m;
    D3DXMatrixRotationQuaternion(&m, &c.q);
    D3DXQUATERNION back;
    D3DXQuaternionRotationMatrix(&back, &m);
    // q and -q are the same rotation.
    const float sign = (back.x * c.q.x + back.y * c.q.y + back.z * c.q.z + back.w * c.q.w) < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(back.x * sign, c.q.x, 1e-4f) << c.name;
    EXPECT_NEAR(back.y * sign, c.q.y, 1e-4f) << c.name;
    EXPECT_NEAR(back.z * sign, c.q.z, 1e-4f) << c.name;
    EXPECT_NEAR(back.w * sign, c.q.w, 1e-4f) << c.name;
  }
}

TEST(D3DXQuaternions, NormalizeAndSlerp) {
  D3DXQUATERNION q(0, 0, 3, 4);
  D3DXQuaternionNormalize(&q, &q);
  EXPECT_TRUE(q == D3DXQUATERNION(0, 0, 0.6f, 0.8f));
  const D3DXQUATERNION zero(0, 0, 0, 0);
  D3DXQuaternionNormalize(&q, &zero);
  EXPECT_TRUE(q == zero);

  const D3DXQUATERNION a(0, 0, 0, 1);
  const float h = std::sqrt(0.5f);
  const D3DXQUATERNION b(0, h, 0, h); // a quarter turn about Y
  D3DXQUATERNION out;
  D3DXQuaternionSlerp(&out, &a, &b, 0.5f);
  EXPECT_NEAR(out.y, std::sin(kPi / 8), kEps);
  EXPECT_NEAR(out.w, std::cos(kPi / 8), kEps);
  D3DXQuaternionSlerp(&out, &a, &b, 0.25f);
  EXPECT_NEAR(out.y, std::sin(kPi / 16), kEps);
  EXPECT_NEAR(out.w, std::cos(kPi / 16), kEps);
  D3DXQuaternionSlerp(&out, &a, &b, 1.0f);
  EXPECT_NEAR(out.y, h, kEps);
  EXPECT_NEAR(out.w, h, kEps);
  // The same rotation written as -b still takes the short way round.
  const D3DXQUATERNION nb = -b;
  D3DXQuaternionSlerp(&out, &a, &nb, 0.5f);
  EXPECT_NEAR(out.y, std::sin(kPi / 8), kEps);
  EXPECT_NEAR(out.w, std::cos(kPi / 8), kEps);
  // Nearly equal ends blend without dividing by a vanishing sine.
  const D3DXQUATERNION c(0, 1e-4f, 0, 1);
  D3DXQuaternionSlerp(&out, &a, &c, 0.5f);
  EXPECT_NEAR(out.w, 1.0f, kEps);
  EXPECT_NEAR(out.y, 5e-5f, 1e-6f);
}

} // namespace
