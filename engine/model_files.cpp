// Writers of the player mesh files and of .bts geometry.
#include "engine/model_files.h"

namespace {

// Appends the value's raw bytes in the host's byte order, with no padding between successive
// values.
template <typename T> void put(std::string& out, const T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void put_indices(std::string& out, const std::vector<uint16_t>& indices) {
  for (const uint16_t i : indices) put(out, i);
}

} // namespace

std::string custom_x_file_bytes(const PlayerMeshData& mesh) {
  std::string out = "CUSTOMXFILE";
  // The 11-byte magic has no terminator. It is followed by four int16 counts: triangles (index
  // count / 3, so 300 indices give 100), vertices, bones per vertex and subsets.
  put(out, static_cast<int16_t>(mesh.indices.size() / 3));
  put(out, static_cast<int16_t>(mesh.vertices.size()));
  put(out, static_cast<int16_t>(mesh.bones_per_vertex));
  put(out, static_cast<int16_t>(mesh.subsets.size()));
  put_indices(out, mesh.indices);
  for (const SkinnedVertex& v : mesh.vertices) put(out, v);
  for (const ModelSubset& s : mesh.subsets) put(out, s);
  return out;
}

std::string shadow_x_file_bytes(const ShadowMeshData& mesh) {
  std::string out = "SHADOWXFILE";
  put(out, static_cast<int16_t>(mesh.indices.size() / 3));
  put(out, static_cast<int16_t>(mesh.vertices.size()));
  put_indices(out, mesh.indices);
  for (const ShadowMeshVertex& v : mesh.vertices) {
    for (const float c : v.position) put(out, c);
    put(out, v.bone_register);
  }
  put(out, mesh.subset);
  return out;
}

std::string bts_file_bytes(const std::vector<BtsPartData>& parts) {
  // The .bts header is six zero bytes, the part count as u32 and four zero bytes.
  // LoadStadiumBTSData skips all of them and takes the part count from its own list.
  std::string out(6, '\0');
  put(out, static_cast<uint32_t>(parts.size()));
  out.append(4, '\0');
  const std::string pad(12, '\0');
  for (const BtsPartData& part : parts) {
    put(out, static_cast<int16_t>(part.vertices.size()));
    for (const D3DXVECTOR4& v : part.vertices) {
      put(out, v.x);
      put(out, v.y);
      put(out, v.z);
      // Each vertex is x, y and z followed by 12 zero bytes, 24 bytes in all, matching the
      // loader's skip(12).
      out += pad;
    }
    put(out, static_cast<int16_t>(part.strips.size()));
    for (const BtsStripData& strip : part.strips) {
      // A strip is a zero int16, then k = index count - 2 (5 indices give 3), then each index
      // followed by 12 zero bytes.
      put(out, static_cast<int16_t>(0));
      put(out, static_cast<int16_t>(strip.indices.size() - 2));
      for (const uint16_t i : strip.indices) {
        put(out, i);
        out += pad;
      }
    }
  }
  return out;
}
