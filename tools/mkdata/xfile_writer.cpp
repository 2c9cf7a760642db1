// Text .x meshes in the files' authoring axes.
#include "tools/mkdata/xfile_writer.h"

#include <cmath>
#include <cstdio>

namespace mkdata {

namespace {

std::string num(const float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(v) == 0.0 ? 0.0 : static_cast<double>(v));
  return text;
}

// Only the normal flips, and position and texture coordinates stay, so triangle() winds the copy
// the other way round when quad() builds a back face from it.
XVertex turned(XVertex v) {
  v.nx = -v.nx;
  v.ny = -v.ny;
  v.nz = -v.nz;
  return v;
}

} // namespace

// Vertices are never shared or merged: each call appends a new entry and returns the vector's size
// minus one, so the first call returns 0.
int XMeshBuilder::vertex(const XVertex& vertex) {
  m_vertices.push_back(vertex);
  return static_cast<int>(m_vertices.size()) - 1;
}

// Faces are wound so that (b - a) x (c - a) points along the normal side.
void XMeshBuilder::triangle(const int first, const int second, const int third, const int material) {
  // The cross product of the edges from p is dotted with the sum of the corner normals, and a
  // negative result swaps the last two indices. For p=(0,0,0), q=(1,0,0), r=(0,1,0) the cross
  // product is (0,0,1); with all normals (0,0,-1) the dot is -3, so the face is stored as first,
  // third, second. A zero result, as for a degenerate triangle, keeps the given order.
  const XVertex &p = m_vertices[first], &q = m_vertices[second], &r = m_vertices[third];
  const float ux = q.x - p.x, uy = q.y - p.y, uz = q.z - p.z;
  const float vx = r.x - p.x, vy = r.y - p.y, vz = r.z - p.z;
  const float cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
  const float facing = cx * (p.nx + q.nx + r.nx) + cy * (p.ny + q.ny + r.ny) + cz * (p.nz + q.nz + r.nz);
  if (facing >= 0)
    m_faces.push_back({first, second, third});
  else
    m_faces.push_back({first, third, second});
  // One material index per face, pushed in step with m_faces, which text() relies on.
  m_faceMaterials.push_back(material);
}

void XMeshBuilder::quad(const XVertex& first, const XVertex& second, const XVertex& third,
                        const XVertex& fourth, const int material, const bool two_sided) {
  // Split along the i-k diagonal; a one-sided quad adds 4 vertices and 2 faces, a two-sided one 8
  // and 4.
  const int i = vertex(first), j = vertex(second), k = vertex(third), l = vertex(fourth);
  triangle(i, j, k, material);
  triangle(i, k, l, material);
  if (two_sided) {
    // The back needs its own four vertices because normals are stored per vertex; with those
    // normals turned, triangle() reverses the winding.
    const int w = vertex(turned(first)), x = vertex(turned(second)), y = vertex(turned(third)),
              z = vertex(turned(fourth));
    triangle(w, x, y, material);
    triangle(w, y, z, material);
  }
}

void XMeshBuilder::quad_facing(const XVertex& a, const XVertex& b, const XVertex& c, const XVertex& d,
                               const float fx, const float fy, const float fz, const int material) {
  // Same split and winding test as quad(), but the edge cross product is dotted with the given
  // direction, so the corner normals never affect which side is drawn.
  const int i = vertex(a), j = vertex(b), k = vertex(c), l = vertex(d);
  for (const std::array<int, 3> t : {std::array<int, 3>{i, j, k}, std::array<int, 3>{i, k, l}}) {
    const XVertex &p = m_vertices[t[0]], &q = m_vertices[t[1]], &r = m_vertices[t[2]];
    const float ux = q.x - p.x, uy = q.y - p.y, uz = q.z - p.z;
    const float vx = r.x - p.x, vy = r.y - p.y, vz = r.z - p.z;
    const float facing = (uy * vz - uz * vy) * fx + (uz * vx - ux * vz) * fy + (ux * vy - uy * vx) * fz;
    m_faces.push_back(facing >= 0 ? t : std::array<int, 3>{t[0], t[2], t[1]});
    m_faceMaterials.push_back(material);
  }
}

void XMeshBuilder::wall(const float r0, const float r1, const float y0, const float y1, const float from,
                        const float to, const int segments, const float u_repeats, const int material,
                        const bool two_sided) {
  for (int s = 0; s < segments; ++s) {
    // Angles are spread evenly over the arc: from 0 to pi in 4 segments gives edges at 0, pi/4,
    // pi/2, 3pi/4 and pi, with u stepping by u_repeats / 4.
    const float a0 = from + (to - from) * static_cast<float>(s) / static_cast<float>(segments);
    const float a1 = from + (to - from) * static_cast<float>(s + 1) / static_cast<float>(segments);
    const float u0 = u_repeats * static_cast<float>(s) / static_cast<float>(segments);
    const float u1 = u_repeats * static_cast<float>(s + 1) / static_cast<float>(segments);
    // Facing the centre, tilted by the rake.
    const float rise = y1 - y0, run = r1 - r0;
    const float len = std::sqrt(rise * rise + run * run);
    // A zero-length profile falls back to a level normal pointing at the axis; a vertical wall
    // with y1 > y0 gives the same level inward normal.
    const float in = len > 0 ? rise / len : 1.0f, up = len > 0 ? -run / len : 0.0f;
    auto at = [&](const float a, const float r, const float y, const float u, const float v) {
      // Angle 0 lies on +z and turns toward +x; the normal's horizontal part is the negated radial
      // direction scaled by `in`.
      return XVertex{r * std::sin(a), y, r * std::cos(a), -in * std::sin(a), up, -in * std::cos(a), u, v};
    };
    // Corners run bottom start, bottom end, top end, top start, with v 1 on the (r0, y0) edge and
    // 0 on the (r1, y1) edge.
    quad(at(a0, r0, y0, u0, 1), at(a1, r0, y0, u1, 1), at(a1, r1, y1, u1, 0), at(a0, r1, y1, u0, 0), material,
         two_sided);
  }
}

void XMeshBuilder::ring(const float inner, const float outer, const float y, const int segments,
                        const float uv_scale, const int material) {
  constexpr float kTurn = 6.2831853f;
  for (int s = 0; s < segments; ++s) {
    const float a0 = kTurn * static_cast<float>(s) / static_cast<float>(segments);
    const float a1 = kTurn * static_cast<float>(s + 1) / static_cast<float>(segments);
    auto at = [&](const float a, const float r) {
      const float x = r * std::sin(a), z = r * std::cos(a);
      // Planar mapping: world x and z times uv_scale, so the texture does not bend with the ring.
      return XVertex{x, y, z, 0, 1, 0, x * uv_scale, z * uv_scale};
    };
    // A disc is a fan of triangles, each segment adding its own centre vertex; the up normals let
    // triangle() pick the winding.
    if (inner <= 0.0f) {
      const int c = vertex(XVertex{0, y, 0, 0, 1, 0, 0, 0});
      triangle(c, vertex(at(a0, outer)), vertex(at(a1, outer)), material);
    } else {
      quad(at(a0, inner), at(a0, outer), at(a1, outer), at(a1, inner), material, false);
    }
  }
}

void XMeshBuilder::box(const float x0, const float y0, const float z0, const float x1, const float y1,
                       const float z1, const int material) {
  auto v = [](float x, float y, float z, float nx, float ny, float nz, float u, float w) {
    return XVertex{x, y, z, nx, ny, nz, u, w};
  };
  // Five faces, -z, +z, -x, +x and the top at y1, with no quad at y0; corner order needs no care
  // because each face is wound from its normals.
  quad(v(x0, y0, z0, 0, 0, -1, 0, 1), v(x1, y0, z0, 0, 0, -1, 1, 1), v(x1, y1, z0, 0, 0, -1, 1, 0),
       v(x0, y1, z0, 0, 0, -1, 0, 0), material, false);
  quad(v(x0, y0, z1, 0, 0, 1, 0, 1), v(x1, y0, z1, 0, 0, 1, 1, 1), v(x1, y1, z1, 0, 0, 1, 1, 0),
       v(x0, y1, z1, 0, 0, 1, 0, 0), material, false);
  quad(v(x0, y0, z0, -1, 0, 0, 0, 1), v(x0, y0, z1, -1, 0, 0, 1, 1), v(x0, y1, z1, -1, 0, 0, 1, 0),
       v(x0, y1, z0, -1, 0, 0, 0, 0), material, false);
  quad(v(x1, y0, z0, 1, 0, 0, 0, 1), v(x1, y0, z1, 1, 0, 0, 1, 1), v(x1, y1, z1, 1, 0, 0, 1, 0),
       v(x1, y1, z0, 1, 0, 0, 0, 0), material, false);
  quad(v(x0, y1, z0, 0, 1, 0, 0, 0), v(x1, y1, z0, 0, 1, 0, 1, 0), v(x1, y1, z1, 0, 1, 0, 1, 1),
       v(x0, y1, z1, 0, 1, 0, 0, 1), material, false);
}

std::string XMeshBuilder::text() const {
  // Text .x header and a single Mesh; list entries are separated by commas and each list ends with
  // a semicolon.
  std::string out = "xof 0302txt 0032\nMesh {\n";
  out += std::to_string(m_vertices.size()) + ";\n";
  for (size_t i = 0; i < m_vertices.size(); ++i) {
    const XVertex& v = m_vertices[i];
    // World (x, y, z) is written as (x, -z, y); this change of axes has determinant +1, so it
    // keeps the winding chosen in world axes.
    out += num(v.x) + ";" + num(-v.z) + ";" + num(v.y) + ";" + (i + 1 < m_vertices.size() ? ",\n" : ";\n");
  }
  out += std::to_string(m_faces.size()) + ";\n";
  for (size_t i = 0; i < m_faces.size(); ++i) {
    const auto& f = m_faces[i];
    out += "3;" + std::to_string(f[0]) + "," + std::to_string(f[1]) + "," + std::to_string(f[2]) + ";" +
           (i + 1 < m_faces.size() ? ",\n" : ";\n");
  }
  // One normal per vertex, so the normal face list repeats the vertex face list index for index.
  out += "MeshNormals {\n" + std::to_string(m_vertices.size()) + ";\n";
  for (size_t i = 0; i < m_vertices.size(); ++i) {
    const XVertex& v = m_vertices[i];
    out += num(v.nx) + ";" + num(-v.nz) + ";" + num(v.ny) + ";" + (i + 1 < m_vertices.size() ? ",\n" : ";\n");
  }
  out += std::to_string(m_faces.size()) + ";\n";
  for (size_t i = 0; i < m_faces.size(); ++i) {
    const auto& f = m_faces[i];
    out += "3;" + std::to_string(f[0]) + "," + std::to_string(f[1]) + "," + std::to_string(f[2]) + ";" +
           (i + 1 < m_faces.size() ? ",\n" : ";\n");
  }
  out += "}\nMeshTextureCoords {\n" + std::to_string(m_vertices.size()) + ";\n";
  for (size_t i = 0; i < m_vertices.size(); ++i)
    out +=
        num(m_vertices[i].u) + ";" + num(m_vertices[i].v) + ";" + (i + 1 < m_vertices.size() ? ",\n" : ";\n");
  out += "}\nMeshMaterialList {\n" + std::to_string(m_materials) + ";\n" + std::to_string(m_faces.size()) +
         ";\n";
  for (size_t i = 0; i < m_faceMaterials.size(); ++i)
    out += std::to_string(m_faceMaterials[i]) + (i + 1 < m_faceMaterials.size() ? ",\n" : ";;\n");
  // Every material is identical (white face colour, zero power, black specular and emissive), so
  // only its position in the list tells them apart.
  for (int m = 0; m < m_materials; ++m)
    out += "Material { 1.0;1.0;1.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }\n";
  out += "}\n}\n";
  return out;
}

} // namespace mkdata
