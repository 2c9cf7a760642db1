// The shared maths helpers against hand-worked values (row vectors; an
// object's rotation turns about Z, then Y, then X).
#include "app/vector_math.h"

#include "app/global.h"
#include "tests/support/d3d_device.h"
#include "tests/support/math_checks.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using test_support::expect_matrix;

namespace {

constexpr float kEps = 1e-5f;
const float kH = std::sqrt(0.5f);

D3DXVECTOR4 point_times(const D3DXMATRIX& m, const float x, const float y, const float z) {
  const D3DXVECTOR4 v(x, y, z, 1.0f);
  D3DXVECTOR4 out;
  vec_transform(&out, &m, &v);
  return out;
}

void expect_vec(const D3DXVECTOR4& v, const float x, const float y, const float z, const float w,
                const float eps = kEps) {
  EXPECT_NEAR(v.x, x, eps);
  EXPECT_NEAR(v.y, y, eps);
  EXPECT_NEAR(v.z, z, eps);
  EXPECT_NEAR(v.w, w, eps);
}

TEST(VectorMath, ConstantsAreTheProgramsOwn) {
  EXPECT_EQ(MATH_PI, 3.1415925f);
  // One unit in the last place below the float nearest pi.
  EXPECT_EQ(std::nextafter(MATH_PI, 4.0f), static_cast<float>(M_PI));
  EXPECT_EQ(MATH_TWO_PI, 6.2831855f);
  EXPECT_EQ(MATH_INV_TWO_PI, 0.15915494f);
  EXPECT_EQ(MATH_HALF_PI, 1.5707963f);
}

TEST(VectorMath, VectorOperationsKeepTheirW) {
  const D3DXVECTOR4 a(1, 2, 3, 1), b(5, 6, 7, 0);
  D3DXVECTOR4 out(9, 9, 9, 7);

  vec_scale_xyz(&out, &a, 2.0f);
  expect_vec(out, 2, 4, 6, 7); // w of out untouched
  vec_divide_xyz(&out, &b, 2.0f);
  expect_vec(out, 2.5f, 3, 3.5f, 0); // w from the input
  vec_divide(&out, &a, 4.0f);
  expect_vec(out, 0.25f, 0.5f, 0.75f, 0.25f);
  // a t + b (1 - t): t weighs the first argument.
  vec_lerp(&out, &a, &b, 0.25f);
  expect_vec(out, 4, 5, 6, 0.25f);
  out.w = 7;
  vec_lerp_xyz(&out, &a, &b, 0.25f);
  expect_vec(out, 4, 5, 6, 1);
  out = D3DXVECTOR4(0, 0, 0, 7);
  vec_copy_xyz(&out, &b);
  expect_vec(out, 5, 6, 7, 7);
  vec_set(&out, 4, 5, 6);
  expect_vec(out, 4, 5, 6, 1);
  vec_add(&out, &a, &b);
  expect_vec(out, 6, 8, 10, 1);
  vec_sub(&out, &a, &b);
  expect_vec(out, -4, -4, -4, 1);
  vec_scale(&out, &a, -1.0f);
  expect_vec(out, -1, -2, -3, -1);
  EXPECT_FLOAT_EQ(vec_dot(&a, &b), 5 + 12 + 21); // w takes no part

  // Directions come out with w = 0, even from positions.
  const D3DXVECTOR4 p(3, 0, 4, 1);
  vec_normalize(&out, &p);
  expect_vec(out, 0.6f, 0, 0.8f, 0);
  const D3DXVECTOR4 x(1, 0, 0, 1), y(0, 1, 0, 1);
  vec_cross(&out, &x, &y);
  expect_vec(out, 0, 0, 1, 0);
  out = a;
  vec_cross(&out, &out, &b); // aliasing: (2*7 - 3*6, 3*5 - 1*7, 1*6 - 2*5)
  expect_vec(out, -4, 8, -4, 0);
}

TEST(VectorMath, TransformTakesTheMatrixFirstAndProjectsToSixteenths) {
  D3DXMATRIX t;
  D3DXMatrixTranslation(&t, 10, 20, 30);
  expect_vec(point_times(t, 1, 2, 3), 11, 22, 33, 1);

  // w' = z: a plain perspective divide.
  const D3DXMATRIX persp(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0);
  int out[4];
  const D3DXVECTOR4 v(2, 3, 4, 1);
  vec_project_screen(out, &persp, &v, 1);
  EXPECT_EQ(out[0], 8); // 2 / 4 x 16
  EXPECT_EQ(out[1], 12);
  EXPECT_EQ(out[2], 1); // z / w, not scaled
  EXPECT_EQ(out[3], 4); // w kept
  vec_project_screen(out, &persp, &v, 0);
  EXPECT_EQ(out[0], 8);
  EXPECT_EQ(out[1], 12);
  EXPECT_EQ(out[2], 16);
  EXPECT_EQ(out[3], 64);
  // Truncation toward zero: -0.3 / 4 x 16 = -1.2.
  const D3DXVECTOR4 neg(-0.3f, 0.3f, 4, 1);
  vec_project_screen(out, &persp, &neg, 1);
  EXPECT_EQ(out[0], -1);
  EXPECT_EQ(out[1], 1);
  // A point in the eye's plane: saturated, never undefined.
  const D3DXVECTOR4 at_eye(2, 0, 0, 1);
  vec_project_screen(out, &persp, &at_eye, 0);
  EXPECT_EQ(out[0], INT_MAX);
  EXPECT_EQ(out[1], 0); // 0 / 0
  EXPECT_EQ(out[3], 0);
}

TEST(VectorMath, ObjectRotationTurnsAboutZThenYThenX) {
  D3DXMATRIX id, a, b;
  mat_identity(&id);
  const D3DXVECTOR4 yonly(0, MATH_HALF_PI, 0, 0);
  mat_rotate_xyz(&a, &id, &yonly);
  mat_rotate_y(&b, &id, MATH_HALF_PI);
  expect_matrix(a, b);

  // Y then X: +x goes to -z, then to +y.
  const D3DXVECTOR4 xy(MATH_HALF_PI, MATH_HALF_PI, 0, 0);
  mat_rotate_xyz(&a, &id, &xy);
  expect_vec(point_times(a, 1, 0, 0), 0, 1, 0, 1);
  // Z then Y: +x goes to +y and stays there.
  const D3DXVECTOR4 zy(0, MATH_HALF_PI, MATH_HALF_PI, 0);
  mat_rotate_xyz(&a, &id, &zy);
  expect_vec(point_times(a, 1, 0, 0), 0, 1, 0, 1);
  expect_vec(point_times(a, 0, 1, 0), 0, 0, 1, 1); // +y to -x by Z, then to +z by Y

  // The rotation follows the matrix it is applied to.
  D3DXMATRIX t;
  D3DXMatrixTranslation(&t, 1, 0, 0);
  mat_rotate_y(&a, &t, MATH_HALF_PI);
  expect_vec(point_times(a, 0, 0, 0), 0, 0, -1, 1);
  // And a translation follows the rotation.
  D3DXMATRIX r;
  mat_rotate_y(&r, &id, MATH_HALF_PI);
  const D3DXVECTOR4 move(10, 0, 0, 1);
  mat_translate(&a, &r, &move);
  expect_vec(point_times(a, 1, 0, 0), 10, 0, -1, 1);
  mat_rotate_x(&a, &id, MATH_HALF_PI);
  expect_vec(point_times(a, 0, 1, 0), 0, 0, 1, 1);
  mat_rotate_z(&a, &id, MATH_HALF_PI);
  expect_vec(point_times(a, 1, 0, 0), 0, 1, 0, 1);
}

TEST(VectorMath, MatrixBuilders) {
  const D3DXVECTOR4 r0(1, 2, 3, 4), r1(5, 6, 7, 8), r2(9, 10, 11, 12), r3(13, 14, 15, 16);
  D3DXMATRIX m;
  mat_from_rows(&m, &r0, &r1, &r2, &r3);
  EXPECT_EQ(*mat_element(&m, 1, 2), 7.0f);
  EXPECT_EQ(*mat_element(&m, 3, 0), 13.0f);
  D3DXMATRIX t;
  mat_transpose(&t, &m);
  EXPECT_EQ(*mat_element(&t, 2, 1), 7.0f);
  mat_copy(&t, &m);
  EXPECT_TRUE(t == m);

  // A singular matrix leaves the output as it was.
  D3DXMATRIX out = m;
  mat_inverse(&out, &m);
  EXPECT_TRUE(out == m);
  const D3DXMATRIX s(2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 1, 2, 3, 1);
  mat_inverse(&out, &s);
  expect_matrix(out, D3DXMATRIX(0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.125f, 0, -0.5f, -0.5f, -0.375f, 1));

  // Rows are the negated, normalised directions; the result is transposed.
  const D3DXVECTOR4 d0(0, -2, 0, 1), d1(3, 0, 4, 1), d2(0, 0, 1, 0);
  mat_light_directions(&m, &d0, &d1, &d2);
  expect_matrix(m, D3DXMATRIX(0, -0.6f, 0, 0, 1, 0, 0, 0, 0, -0.8f, -1, 0, 0, 0, 0, 1));
}

TEST(VectorMath, ViewMatrices) {
  // From (10, 0, 0) looking at the origin: view x is world +z, view z is world -x.
  D3DXMATRIX look;
  mat_look_at(&look, 10, 0, 0, 0, 0, 0, 0, 1, 0);
  expect_matrix(look, D3DXMATRIX(0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 10, 1));
  expect_vec(point_times(look, 10, 0, 1), 1, 0, 0, 1);

  // The same camera given by a direction.
  D3DXMATRIX cam;
  const D3DXVECTOR4 p(10, 0, 0, 1), d(-3, 0, 0, 0), up(0, 2, 0, 0);
  mat_camera(&cam, &p, &d, &up);
  expect_matrix(cam, look);

  // An eye on its target has no direction: no NaN leaks out.
  mat_look_at(&look, 1, 2, 3, 1, 2, 3, 0, 1, 0);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_FALSE(std::isnan(look.m[r][c]));
  EXPECT_EQ(look._44, 1.0f);
}

TEST(VectorMath, ScreenProjection) {
  // d 2, y flipped, centred on (320, 240); depth 1 at the far plane (101), 0 at the near (1).
  D3DXMATRIX m;
  EXPECT_EQ(mat_screen_projection(&m, 2, 1, -1, 320, 240, 1, 0, 1, 101, 10), E_FAIL); // no device
  struct Case {
    float x, y, z;
    float sx, sy, depth;
  };
  const Case cases[] = {
      {10, 5, 20, 321, 239.5f, 0.9595f},
      {0, 0, 101, 320, 240, 1},
      {-3, 4, 1, 314, 232, 0},
  };
  for (const Case& c : cases) {
    const D3DXVECTOR4 h = point_times(m, c.x, c.y, c.z);
    EXPECT_NEAR(h.w, c.z, kEps);
    EXPECT_NEAR(h.x / h.w, c.sx, 1e-4f);
    EXPECT_NEAR(h.y / h.w, c.sy, 1e-4f);
    EXPECT_NEAR(h.z / h.w, c.depth, 1e-5f);
  }

  // d 512: a field of view of atan(1) = pi/4, so 1 / tan(pi/8) = 2.4142136.
  mat_device_projection(&m, 512, 10);
  EXPECT_NEAR(m._11, 2.4142136f / 1.333333f, kEps);
  EXPECT_NEAR(m._22, -2.4142136f, kEps);
  // Near 5.12 (below the limit), far 6000.
  EXPECT_NEAR(m._33, 6000.0f / (6000.0f - 5.12f), kEps);
  EXPECT_NEAR(m._43, -5.12f * 6000.0f / (6000.0f - 5.12f), 1e-4f);
  EXPECT_EQ(m._34, 1.0f);
  // The near limit caps the near plane.
  mat_device_projection(&m, 512, 2);
  EXPECT_NEAR(m._43, -2.0f * 6000.0f / 5998.0f, 1e-4f);
}

TEST(VectorMath, ScreenProjectionSetsTheDeviceProjection) {
  test_support::CTestDevice dev;
  ASSERT_TRUE(dev.Open());
  g_pd3dDevice = dev.device;
  D3DXMATRIX screen, expected, set;
  EXPECT_EQ(mat_screen_projection(&screen, 512, 1, -1, 320, 240, 1, 0, 1, 101, 10), D3D_OK);
  g_pd3dDevice = nullptr;
  mat_device_projection(&expected, 512, 10);
  ASSERT_EQ(dev.device->GetTransform(D3DTS_PROJECTION, &set), D3D_OK);
  expect_matrix(set, expected, 0.0f);
}

TEST(VectorMath, PlanarShadowsLieOnThePlane) {
  D3DXMATRIX m;
  // The plane y = 1; light travelling along (1, -1, 0).
  const D3DXVECTOR4 sun(1, -1, 0, 0);
  mat_planar_shadow(&m, &sun, 0, 1, 0, 0);
  expect_vec(point_times(m, 0, 3, 0), 2, 1, 0, 1);
  expect_vec(point_times(m, -1, 1, 5), -1, 1, 5, 1); // already on the plane

  // A lamp at (0, 5, 0): (1, 3, 0) falls to (2, 1, 0) after the divide.
  const D3DXVECTOR4 lamp(0, 5, 0, 1);
  mat_planar_shadow(&m, &lamp, 0, 1, 0, 1);
  const D3DXVECTOR4 h = point_times(m, 1, 3, 0);
  ASSERT_NE(h.w, 0.0f);
  EXPECT_NEAR(h.x / h.w, 2, kEps);
  EXPECT_NEAR(h.y / h.w, 1, kEps);
  EXPECT_NEAR(h.z / h.w, 0, kEps);

  // A light along the plane casts nothing instead of dividing by zero.
  const D3DXVECTOR4 level(1, 0, 0, 0);
  mat_planar_shadow(&m, &level, 0, 1, 0, 0);
  expect_vec(point_times(m, 1, 2, 3), 0, 0, 0, 0);
}

TEST(VectorMath, QuaternionMatrices) {
  // A quarter turn about Z in the column-vector form.
  const D3DXQUATERNION qz(0, 0, kH, kH);
  D3DXMATRIX m;
  quat_to_matrix(&m, &qz);
  expect_matrix(m, D3DXMATRIX(0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));

  const D3DXQUATERNION samples[] = {qz, D3DXQUATERNION(0.5f, -0.5f, 0.5f, 0.5f), D3DXQUATERNION(1, 0, 0, 0),
                                    D3DXQUATERNION(0.7f, 0.7f, 0, 0.14142136f),
                                    D3DXQUATERNION(0.1f, 0.2f, 0.3f, 0.92736185f)};
  for (const D3DXQUATERNION& q : samples) {
    D3DXMATRIX direct, through;
    quat_to_matrix(&direct, &q);
    quat_to_matrix_transposed(&through, &q);
    expect_matrix(through, direct);
    D3DXQUATERNION back;
    quat_from_matrix_normalized(&back, &direct);
    const float sign = back.x * q.x + back.y * q.y + back.z * q.z + back.w * q.w < 0 ? -1.0f : 1.0f;
    expect_vec(D3DXVECTOR4(back.x, back.y, back.z, back.w) * sign, q.x, q.y, q.z, q.w, 1e-4f);
  }

  // Unnormalised results, one per branch.
  struct Case {
    const char* name;
    D3DXMATRIX m;
    D3DXQUATERNION q;
  };
  const Case cases[] = {
      {"identity", D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), D3DXQUATERNION(0, 0, 0, 4)},
      {"half X", D3DXMATRIX(1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1), D3DXQUATERNION(4, 0, 0, 0)},
      {"half Y", D3DXMATRIX(-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1), D3DXQUATERNION(0, 4, 0, 0)},
      {"half Z", D3DXMATRIX(-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), D3DXQUATERNION(0, 0, 4, 0)},
      {"zero", D3DXMATRIX(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), D3DXQUATERNION(0, 0, 0, 1)},
  };
  for (const Case& c : cases) {
    D3DXQUATERNION q;
    quat_from_matrix(&q, &c.m);
    EXPECT_TRUE(q == c.q) << c.name;
  }
}

TEST(VectorMath, QuaternionNormalizeAndSlerp) {
  D3DXQUATERNION q(0, 0, 0, 0);
  quat_normalize(&q);
  EXPECT_TRUE(q == D3DXQUATERNION(0, 0, 0, 1));
  q = D3DXQUATERNION(1e-6f, 0, 0, 0);
  quat_normalize(&q);
  EXPECT_TRUE(q == D3DXQUATERNION(1e-6f, 0, 0, 1));
  q = D3DXQUATERNION(0, 3, 0, 4);
  quat_normalize(&q);
  EXPECT_TRUE(q == D3DXQUATERNION(0, 0.6f, 0, 0.8f));

  // Near the ends the inputs come back exactly, without the shorter-arc flip.
  const D3DXQUATERNION a(0, 0, 0, 2), b(0, -kH, 0, -kH);
  D3DXQUATERNION out;
  quat_slerp(&out, &a, &b, 0.00005f);
  EXPECT_TRUE(out == a);
  quat_slerp(&out, &a, &b, 0.99995f);
  EXPECT_TRUE(out == b);

  // Far apart: the arc.  b is the quarter turn about Y written negated.
  const D3DXQUATERNION one(0, 0, 0, 1);
  quat_slerp(&out, &one, &b, 0.5f);
  expect_vec(D3DXVECTOR4(out.x, out.y, out.z, out.w), 0, std::sin(MATH_PI / 8), 0, std::cos(MATH_PI / 8));

  // Close together: a straight blend, normalised.
  // (0, 0.05, 0, 0.9975) / sqrt(0.99750625)
  const D3DXQUATERNION near(0, 0.1f, 0, 0.995f);
  quat_slerp(&out, &one, &near, 0.5f);
  expect_vec(D3DXVECTOR4(out.x, out.y, out.z, out.w), 0, 0.0500625f, 0, 0.9987461f, 1e-6f);
}

TEST(VectorMath, WrapAngle) {
  struct Case {
    float in;
    float out;
  };
  const Case cases[] = {
      {4.0f, 4.0f - 6.2831855f},
      {-4.0f, -4.0f + 6.2831855f},
      {3.1415925f, 3.1415925f},
      {-3.1415925f, -3.1415925f},
      {0.0f, 0.0f},
      {10.0f, 10.0f - 2 * 6.2831855f},
      {-10.0f, -10.0f + 2 * 6.2831855f},
  };
  for (const Case& c : cases) EXPECT_NEAR(wrap_angle(c.in), c.out, 2e-6f) << c.in;
  EXPECT_EQ(wrap_angle(MATH_PI), MATH_PI);
  EXPECT_EQ(wrap_angle(-MATH_PI), -MATH_PI);
}

TEST(VectorMath, GroundPlane) {
  const D3DXVECTOR4 v(3, 100, 4, 1), w(100, 3, 4, 1), l(2, 3, 6, 1);
  EXPECT_FLOAT_EQ(xz_length(&v), 5);
  EXPECT_FLOAT_EQ(vec_xz_length(&v), 5);
  EXPECT_FLOAT_EQ(yz_length(&w), 5);
  EXPECT_FLOAT_EQ(vec_yz_length(&w), 5);
  EXPECT_FLOAT_EQ(vec_length3(&l), 7);
  const D3DXVECTOR4 a(1, 7, 1, 1), b(4, -9, 5, 1), c(1, 4, 5, 1);
  EXPECT_FLOAT_EQ(xz_distance(&a, &b), 5);
  EXPECT_FLOAT_EQ(xz_distance_coords(1, 1, 4, 5), 5);
  EXPECT_FLOAT_EQ(xz_distance_squared(&a, &b), 25);
  EXPECT_FLOAT_EQ(yz_distance(&a, &c), 5);
  const D3DXVECTOR4 e(3, 6, 9, 1);
  EXPECT_FLOAT_EQ(vec_distance3(&a, &e), std::sqrt(4.0f + 1 + 64));

  // Headings: 0 along +x, rising toward +z.
  const D3DXVECTOR4 pz(0, 5, 2, 1), mx(-1, 0, 0, 1), o(1, 0, 1, 1), to(1, 0, 3, 1);
  EXPECT_NEAR(vec_heading(&pz), MATH_HALF_PI, kEps);
  EXPECT_NEAR(heading_to_point(&o, &to), MATH_HALF_PI, kEps);
  EXPECT_NEAR(vec_heading_minus_90(&pz), 0, kEps);
  EXPECT_NEAR(vec_heading_minus_90(&mx), MATH_HALF_PI, kEps);
  // minus 90 of a - b: (1,0,1) - (1,0,3) points along -z.
  EXPECT_NEAR(heading_to_point_minus_90(&o, &to), -MATH_PI, kEps);

  // Relative to the centre, a lies along +x and b along +z.
  D3DXVECTOR4 pa(2, 0, 1, 1), pb(1, 0, 2, 1);
  const D3DXVECTOR4 centre(1, 0, 1, 1);
  EXPECT_NEAR(angle_about_point(&pa, &centre, &pb), -MATH_HALF_PI, kEps);
  expect_vec(pa, 1, 0, 0, 0);
  expect_vec(pb, 0, 0, 1, 0);

  D3DXVECTOR4 out(0, 0, 0, 7);
  const D3DXVECTOR4 x(1, 2, 0, 1);
  vec_rotate_y(&out, &x, MATH_HALF_PI);
  expect_vec(out, 0, 2, 1, 7);
  const D3DXVECTOR4 p(2, 5, 0, 1), pivot(1, 0, 0, 1);
  vec_rotate_y_about(&out, &p, &pivot, MATH_HALF_PI);
  expect_vec(out, 1, 5, 1, 1);

  EXPECT_EQ(float_abs(-2.5f), 2.5f);
  EXPECT_EQ(float_ceil(-2.5f), -2.0f);
  EXPECT_EQ(float_floor(-2.5f), -3.0f);
  EXPECT_NEAR(float_atan2(1, 0), MATH_HALF_PI, kEps);
  EXPECT_NEAR(float_acos(0), MATH_HALF_PI, kEps);
}

TEST(VectorMath, PointInPolygonUsesHalfOpenEdges) {
  const float sx[] = {0, 10, 10, 0}, sz[] = {0, 0, 10, 10};
  const float dx[] = {0, 5, 0, -5}, dz[] = {-5, 0, 5, 0};
  struct Case {
    const char* name;
    int n;
    const float* xs;
    const float* zs;
    float x, z;
    int inside;
  };
  const Case cases[] = {
      {"square centre", 4, sx, sz, 5, 5, 1},
      {"square right of it", 4, sx, sz, 15, 5, 0},
      {"square lower edge counts", 4, sx, sz, 5, 0, 1},
      {"square upper edge does not", 4, sx, sz, 5, 10, 0},
      {"diamond centre on two corners' z", 4, dx, dz, 0, 0, 1},
      {"diamond left, ray through both side corners", 4, dx, dz, -10, 0, 0},
      {"diamond right", 4, dx, dz, 6, 0, 0},
      {"no corners", 0, sx, sz, 5, 5, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(point_in_polygon(c.n, c.xs, c.zs, c.x, c.z), c.inside) << c.name;
}

} // namespace
