// Reader of text .x files ("xof 0302txt 0032"): meshes with their normals,
// texture coordinates and materials, inside frames with transforms.  Binary
// and compressed .x files are refused.
//
// The file is hostile input: every count and index is checked against what
// the file holds before it is used, numbers are read through a bounded
// cursor, and the first fault refuses the whole file with a reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct XMaterial {
  float diffuse[4] = {1.f, 1.f, 1.f, 1.f}; // faceColor r, g, b, a
  float power = 0.f;
  float specular[3] = {};
  float emissive[3] = {};
  std::string texture; // TextureFilename, "" when none
};

// One Mesh object, with the transforms of its frames already applied.
struct XMesh {
  std::vector<float> positions;                   // x, y, z per vertex
  std::vector<std::vector<uint32_t>> faces;       // vertex indices, 3 or more a face
  std::vector<float> normals;                     // x, y, z per normal; empty without MeshNormals
  std::vector<std::vector<uint32_t>> normalFaces; // normal indices, face for face
  std::vector<float> texcoords;                   // u, v per vertex; empty without MeshTextureCoords
  bool hasMaterials = false;                      // a MeshMaterialList was given
  std::vector<XMaterial> materials;
  std::vector<uint32_t> faceMaterials; // one per face
};

struct XFileData {
  std::vector<XMesh> meshes;
};

// Limits beyond which a file is refused rather than believed.
inline constexpr size_t XFILE_MAX_VERTICES = 1u << 20;
inline constexpr size_t XFILE_MAX_FACES = 1u << 20;
inline constexpr size_t XFILE_MAX_FACE_VERTICES = 64;
inline constexpr size_t XFILE_MAX_MATERIALS = 4096;
inline constexpr int XFILE_MAX_DEPTH = 32; // frames within frames

// 0, or -1 with the reason.
int xfile_parse_text(const char* data, size_t size, XFileData& out, std::string* error);
