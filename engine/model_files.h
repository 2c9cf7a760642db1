// The bytes of the player mesh files and of .bts stadium geometry, written
// from the records the loaders fill, so that the data builder and the tests
// write exactly what the loaders read.  Vertices are in the files' own axes
// (z up, file units); the loaders convert them.
#pragma once

#include "engine/model.h"
#include "engine/vertex_record.h"

#include <cstdint>
#include <string>
#include <vector>

struct PlayerMeshData {
  int bones_per_vertex = 2;      // 2..6
  std::vector<uint16_t> indices; // triangle list
  std::vector<SkinnedVertex> vertices;
  std::vector<ModelSubset> subsets;
};

struct ShadowMeshVertex {
  float position[3];
  int16_t bone_register;
};

struct ShadowMeshData {
  std::vector<uint16_t> indices;
  std::vector<ShadowMeshVertex> vertices;
  ModelSubset subset = {};
};

struct BtsStripData {
  std::vector<uint16_t> indices; // k + 2 for k triangles
};
struct BtsPartData {
  std::vector<D3DXVECTOR4> vertices; // x, y, z
  std::vector<BtsStripData> strips;
};

std::string custom_x_file_bytes(const PlayerMeshData& mesh);
std::string shadow_x_file_bytes(const ShadowMeshData& mesh);
std::string bts_file_bytes(const std::vector<BtsPartData>& parts);
