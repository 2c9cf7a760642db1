// Text .x meshes for the data set's static models, built in world axes (y up,
// z along the pitch, world units) and written in the files' authoring axes,
// which the game turns back on loading: a world point (x, y, z) is stored as
// (x, -z, y).  Each material of a mesh draws with the texture slot of the
// model's first slot plus the material's index.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mkdata {

struct XVertex {
  float x, y, z;    // world axes
  float nx, ny, nz; // world axes
  float u, v;
};

class XMeshBuilder {
public:
  explicit XMeshBuilder(int materials) : m_materials(materials) {}
  // A vertex; its index.
  int vertex(const XVertex& vertex);
  void triangle(int first, int second, int third, int material);
  // A quad of four corners in order around its edge, facing the side its
  // normal gives; both faces when two_sided (the back with the normal turned).
  void quad(const XVertex& first, const XVertex& second, const XVertex& third, const XVertex& fourth,
            int material, bool two_sided);
  // A one-sided quad seen from the side `facing` points to, whatever normals
  // its corners carry for the lighting.
  void quad_facing(const XVertex& first, const XVertex& second, const XVertex& third, const XVertex& fourth,
                   float facing_x, float facing_y, float facing_z, int material);
  // An open cylinder wall of radius r from y0 to y1 over an arc (radians),
  // u running around (repeats of the texture), v from the bottom (1) to the top (0).
  void wall(float r0, float r1, float y0, float y1, float from, float to, int segments, float u_repeats,
            int material, bool two_sided);
  // A flat ring (or disc when inner is 0) at height y, normal up.
  void ring(float inner, float outer, float y, int segments, float uv_scale, int material);
  // A box, normals out.
  void box(float x0, float y0, float z0, float x1, float y1, float z1, int material);

  std::string text() const;
  size_t triangles() const { return m_faces.size(); }

private:
  int m_materials;
  std::vector<XVertex> m_vertices;
  std::vector<std::array<int, 3>> m_faces;
  std::vector<int> m_faceMaterials;
};

} // namespace mkdata
