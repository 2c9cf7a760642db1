// The render camera: view, rotation, screen projection and frustum planes
// rebuilt from the lens, position and angles on every change.
#include "engine/render_camera.h"

#include "app/vector_math.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDefaultLens = 512.0f;
constexpr float kDepthFar = 16777215.0f;
constexpr float kZFar = 65535.0f;

// One step only: 4.0 becomes -2.28, while 10 becomes 3.72 and stays above the limit.
float wrap_once(float a) {
  if (a > 3.14f) a -= 6.28f;
  if (a < -3.14f) a += 6.28f;
  return a;
}

} // namespace

// Sets the defaults and a first screen projection; Update then rebuilds everything from them.
int CEngineCamera::Create() {
  m_fLens = kDefaultLens;
  m_fTiltOffset = 0.0f;
  m_uOffsetSwitch = 0;
  m_vUp = D3DXVECTOR4(0, -1, 0, 1);
  m_vForward = D3DXVECTOR4(0, 0, 1, 1);
  m_vPosition = D3DXVECTOR4(0, 0, 0, 1);
  m_vAngles = D3DXVECTOR4(0, 0, 0, 1);
  mat_screen_projection(&m_mScreen, kDefaultLens, 1.0f, 1.0f, 1023.5f, 1023.5f, kDepthFar, 1.0f, 1.0f, kZFar,
                        0.0f);
  Update();
  return 0;
}

int CEngineCamera::SetLens(const float lens) {
  m_fLens = lens == 0.0f ? kDefaultLens : lens;
  Update();
  return 0;
}

int CEngineCamera::SetPosition(const float x, const float y, const float z) {
  m_vPosition = D3DXVECTOR4(x, y, z, 1.0f);
  Update();
  return 0;
}

int CEngineCamera::SetAngles(const float x, const float y, const float z) {
  m_vAngles = D3DXVECTOR4(x, y, z, 1.0f);
  Update();
  return 0;
}

// Forward and up are reset on every call, so rotations never build on earlier ones. The angles are
// stored wrapped.
void CEngineCamera::Update() {
  if (m_fLens == 0.0f) m_fLens = kDefaultLens;
  m_vForward = D3DXVECTOR4(0, 0, 1, 1);
  m_vUp = D3DXVECTOR4(0, -1, 0, 1);
  m_vAngles.x = wrap_once(m_vAngles.x);
  m_vAngles.y = wrap_once(m_vAngles.y);
  m_vAngles.z = wrap_once(m_vAngles.z);
  BuildView(m_vAngles.x, m_vAngles.y, m_vAngles.z);
}

// The rotation applies x, then y, then z to the stored forward and up before the view is made from
// the position.
void CEngineCamera::BuildView(const float ax, const float ay, const float az) {
  if (m_fLens == 0.0f) m_fLens = kDefaultLens;
  D3DXMATRIX identity;
  mat_identity(&identity);
  D3DXMATRIX rx, rxy;
  mat_rotate_x(&rx, &identity, ax);
  mat_rotate_y(&rxy, &rx, ay);
  mat_rotate_z(&m_mRotation, &rxy, az);
  D3DXVECTOR4 f, u;
  vec_transform(&f, &m_mRotation, &m_vForward);
  vec_transform(&u, &m_mRotation, &m_vUp);
  mat_camera(&m_mView, &m_vPosition, &f, &u);

  // Frustum side planes from the view and a plane matrix of the lens.
  const float s = m_fLens;
  D3DXMATRIX p = {};
  p.m[0][0] = 2.0f * s * 0.0014648438f;
  p.m[1][1] = -2.0f * s * 0.001953125f;
  p.m[2][2] = 999.0f;
  p.m[2][3] = 1.0f;
  p.m[3][2] = 999.0f;
  D3DXMATRIX m;
  D3DXMatrixMultiply(&m, &m_mView, &p);
  // Row i gives coefficient i of every plane: column 3 less or plus column 0 for the two x sides,
  // and plus or less column 1 for the two y sides.
  for (int i = 0; i < 4; ++i) {
    const float c0 = m.m[i][0], c1 = m.m[i][1], c3 = m.m[i][3];
    (&m_vPlanes[0].x)[i] = c3 - c0;
    (&m_vPlanes[1].x)[i] = c3 + c0;
    (&m_vPlanes[2].x)[i] = c3 + c1;
    (&m_vPlanes[3].x)[i] = c3 - c1;
  }
  // Unit normals make a plane's value a signed distance, which SphereVisible compares with the
  // radius. A plane with a zero normal is left as it is.
  for (D3DXVECTOR4& plane : m_vPlanes) {
    const float length = std::sqrt(plane.x * plane.x + plane.y * plane.y + plane.z * plane.z);
    if (length > 0.0f) plane /= length;
  }

  // With the default lens, a is atan(0.5), about 0.46 radians. g grows with the camera's height,
  // and the floor of 0.1 holds at height 0.
  const float a = std::atan(256.0f / s);
  // A camera at ground height would give a near plane of 0, which breaks depth.
  const float g =
      std::max(0.1f, std::fabs(std::cos(a) * std::cos(1.5705963f - a - (a + ax)) * m_vPosition.y));
  mat_screen_projection(&m_mScreen, s, 1.0f, 1.0f, 1024.0f, 1024.0f, kDepthFar, 1.0f, 1.0f, kZFar, g);
}

// A sphere is hidden only when its centre lies at least its radius behind some side plane:
// distance -2 with radius 2 gives 0. No near or far plane is tested.
int CEngineCamera::SphereVisible(const float x, const float y, const float z, const float radius) const {
  for (const D3DXVECTOR4& plane : m_vPlanes)
    if (plane.x * x + plane.y * y + plane.z * z + plane.w <= -radius) return 0;
  return 1;
}
