// The render camera: lens, position and Euler angles, from which it keeps
// its view matrix, rotation, screen projection and four frustum side planes.
// One lives in the engine record from engine start to engine shutdown.
#pragma once

#include "platform/d3dx8_math.h"

#include <cstdint>

class CEngineCamera {
public:
  // Lens 512 over a 2,047-pixel screen, zero position and angles; then Update. 0.
  int Create();
  int SetLens(float lens); // 0 is taken as 512; 0
  int SetPosition(float x, float y, float z);
  int SetAngles(float x, float y, float z); // radians
  // Rebuilds the rotation, the view, the planes and the device projection.
  void Update();
  // The same from the stored forward and up turned by the given angles
  // (radians; the stored angles are not changed): the director's view.
  void BuildView(float ax, float ay, float az);
  // 1 unless the sphere lies wholly outside one of the four side planes.
  int SphereVisible(float x, float y, float z, float radius) const;

  float m_fLens;            // zoom as a screen distance; 512 by default
  float m_fTiltOffset;      // radians added to angle x by the director's view when switched on
  uint32_t m_uOffsetSwitch; // 1: add the tilt offset
  D3DXVECTOR4 m_vPosition;  // world, w = 1
  D3DXVECTOR4 m_vAngles;    // radians, w = 1
  D3DXVECTOR4 m_vUp;        // (0, -1, 0) before rotation
  D3DXVECTOR4 m_vForward;   // (0, 0, 1) before rotation
  D3DXMATRIX m_mView;
  D3DXMATRIX m_mRotation;
  D3DXMATRIX m_mScreen;
  D3DXVECTOR4 m_vPlanes[4]; // a, b, c, d with (a, b, c) of length 1
};
