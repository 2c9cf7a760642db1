// Model slots: loading players and static parts, freeing them, mirroring.
#include "engine/models.h"

#include "app/file_load.h"
#include "app/game_object.h"
#include "app/global.h"
#include "app/services.h"
#include "app/trace.h"
#include "app/vector_math.h"
#include "engine/engine.h"
#include "engine/internal/vertex_shaders.h"
#include "engine/textures.h"
#include "platform/d3dx8.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The magic strings are compared over kMagicLength bytes, without their terminators.
constexpr char kCustomMagic[] = "CUSTOMXFILE";
constexpr char kShadowMagic[] = "SHADOWXFILE";
constexpr int kMagicLength = 11;
// The shadow mesh and its skeleton are the same for every player and go into each slot's shadow
// level.
constexpr char kShadowMesh[] = "models\\players\\shadow.x";
constexpr char kShadowSkeleton[] = "skeletons\\bl8k_new.bvh";

// This may return null; every loader that touches the device checks for that first.
IDirect3DDevice8* device() { return *Global::GetDevicePtr(); }

// Nulls the pointer after releasing it, so a second call on the same pointer does nothing.
template <typename T> void release(T*& object) {
  if (object != nullptr) object->Release();
  object = nullptr;
}

// A bounded little-endian cursor: the first short read sets `bad` for good.
struct Reader {
  const uint8_t* data;
  uint32_t size;
  uint32_t at = 0;
  bool bad = false;

  bool take(void* const out, const uint32_t n) {
    // Since at never passes size, size - at cannot wrap, and the test cannot overflow the way at +
    // n could. On failure the output is zeroed, so a caller can read on and check bad once at the
    // end.
    if (bad || size - at < n) {
      bad = true;
      std::memset(out, 0, n);
      return false;
    }
    std::memcpy(out, data + at, n);
    at += n;
    return true;
  }
  // Values are copied in the host's byte order.
  int16_t i16() {
    int16_t v;
    take(&v, 2);
    return v;
  }
  uint32_t u32() {
    uint32_t v;
    take(&v, 4);
    return v;
  }
  float f32() {
    float v;
    take(&v, 4);
    return v;
  }
  void skip(const uint32_t n) {
    if (bad || size - at < n) {
      bad = true;
      return;
    }
    at += n;
  }
};

// Player files: (x, y, z) turned +90 degrees about z.
void player_axes(float* const v, const float scale) {
  // For example, (1, 2, 3) with scale s becomes (-2s, s, 3s). Normals pass scale 1 so that only
  // the turn applies.
  const float x = v[0], y = v[1];
  v[0] = -y * scale;
  v[1] = x * scale;
  v[2] *= scale;
}

// Static meshes and .bts: the bat is only scaled, the stumps kept, every
// other model turned -90 degrees about x.
void static_axes(float* const v, const int type, const bool is_position) {
  // For example, (1, 2, 3) becomes (1, 3, -2). Bat normals (is_position false) are left untouched.
  if (type == MMODE_STUMPS) return;
  if (type == MMODE_BAT) {
    if (is_position)
      for (int i = 0; i < 3; ++i) v[i] *= PLAYER_MESH_SCALE;
    return;
  }
  const float y = v[1], z = v[2];
  v[1] = z;
  v[2] = -y;
}

// Each count is checked against the room left after its start, so no sum can overflow. For
// example, first_triangle 90 with triangle_count 20 fails against 100 triangles.
bool subsets_fit(const ModelSubset* const subsets, const int count, const int triangles, const int vertices) {
  for (int i = 0; i < count; ++i) {
    const ModelSubset& s = subsets[i];
    if (s.first_triangle > static_cast<uint32_t>(triangles) ||
        s.triangle_count > static_cast<uint32_t>(triangles) - s.first_triangle ||
        s.min_index > static_cast<uint32_t>(vertices) ||
        s.vertex_count > static_cast<uint32_t>(vertices) - s.min_index || s.texture_id >= TEXTURE_SLOTS)
      return false;
  }
  return true;
}

// Accepts 0, 3, 6 and so on, up to but not including PLAYER_BONE_REGISTERS.
bool bone_register_ok(const int reg) { return reg >= 0 && reg < PLAYER_BONE_REGISTERS && reg % 3 == 0; }

// Any old buffers are released first, so reloading a level does not keep stale ones. If the index
// buffer fails, the new vertex buffer stays in the level until FreeSkinnedLevel.
int make_buffers(SkinnedLevel* const level, const UINT vertex_bytes, const UINT index_bytes,
                 const DWORD usage) {
  release(level->vertices);
  release(level->indices);
  if (FAILED(device()->CreateVertexBuffer(vertex_bytes, usage, 0, D3DPOOL_MANAGED, &level->vertices))) {
    level->vertices = nullptr;
    trace("CreateVertexBuffer FAILED!");
    return MODEL_ERROR_BUFFERS;
  }
  if (FAILED(device()->CreateIndexBuffer(index_bytes, usage, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                         &level->indices))) {
    level->indices = nullptr;
    trace("CreateIndexBuffer FAILED!");
    return MODEL_ERROR_BUFFERS;
  }
  return 0;
}

// Locks the whole range, copies and unlocks. Only a failed lock is reported.
int fill_buffer(IDirect3DVertexBuffer8* const buffer, const void* const data, const UINT bytes) {
  BYTE* out = nullptr;
  if (FAILED(buffer->Lock(0, bytes, &out, 0))) return MODEL_ERROR_BUFFERS;
  std::memcpy(out, data, bytes);
  buffer->Unlock();
  return 0;
}

int fill_buffer(IDirect3DIndexBuffer8* const buffer, const void* const data, const UINT bytes) {
  BYTE* out = nullptr;
  if (FAILED(buffer->Lock(0, bytes, &out, 0))) return MODEL_ERROR_BUFFERS;
  std::memcpy(out, data, bytes);
  buffer->Unlock();
  return 0;
}

// How far a run may reach (the diagonal of its box, model units) and how
// many faces it may hold: small enough that a stand behind the camera is
// left out, large enough that a stand in view stays one draw.
constexpr float kRunReach = 240.0f;
// The face cap holds even when every face lies within reach.
constexpr uint32_t kRunFaces = 512;

// Frees both arrays and the block, and nulls the caller's pointer.
void free_runs(PartRuns*& runs) {
  if (runs == nullptr) return;
  mem_free(runs->first_run);
  mem_free(runs->runs);
  mem_free(runs);
  runs = nullptr;
}

// The length of the box's diagonal. A box from (0, 0, 0) to (3, 4, 0) gives 5.
float reach(const float low[3], const float high[3]) {
  float sum = 0.0f;
  for (int c = 0; c < 3; ++c) sum += (high[c] - low[c]) * (high[c] - low[c]);
  return std::sqrt(sum);
}

// Empties the part but leaves alpha as it is. Strip index arrays are freed only while the strip
// array exists.
void free_part(ModelPart& part) {
  mem_free(part.bts_vertices);
  part.bts_vertices = nullptr;
  for (int s = 0; s < part.strip_count && part.bts_strips != nullptr; ++s)
    mem_free(part.bts_strips[s].indices);
  mem_free(part.bts_strips);
  part.bts_strips = nullptr;
  part.vertex_count = 0;
  part.strip_count = 0;
  mem_free(part.rigid);
  part.rigid = nullptr;
  release(part.mesh);
  free_runs(part.runs);
  part.subset_count = 0;
}

// Grows the array by one, moving the old parts bitwise, so their owned pointers are carried over
// and not duplicated. The new part is zero-filled. Pointers into the old array are no longer valid
// afterwards, and on allocation failure the list is unchanged.
ModelPart* append_part(ModelPartList* const list) {
  auto* const parts =
      static_cast<ModelPart*>(mem_calloc(static_cast<size_t>(list->count) + 1, sizeof(ModelPart)));
  if (parts == nullptr) return nullptr;
  if (list->parts != nullptr)
    std::memcpy(parts, list->parts, sizeof(ModelPart) * static_cast<size_t>(list->count));
  mem_free(list->parts);
  list->parts = parts;
  return &parts[list->count++];
}

// Offset and size of the position and normal in a mesh vertex of the format.
struct MeshLayout {
  UINT stride;
  bool has_normal;
};
// Position takes 12 bytes, a normal 12, diffuse colour 4, and each texture set two floats. A
// normal plus one texture set gives 12 + 12 + 8 = 32.
MeshLayout mesh_layout(const DWORD fvf) {
  MeshLayout layout{12, (fvf & D3DFVF_NORMAL) != 0};
  if (layout.has_normal) layout.stride += 12;
  if (fvf & D3DFVF_DIFFUSE) layout.stride += 4;
  layout.stride += 8 * ((fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT);
  return layout;
}

// Passes each vertex's position and, when the format has one, the normal that follows it. If the
// lock fails, nothing is visited and no error is reported.
template <typename Fn> void for_each_mesh_vertex(ID3DXMesh* const mesh, Fn fn) {
  const MeshLayout layout = mesh_layout(mesh->GetFVF());
  BYTE* data = nullptr;
  if (FAILED(mesh->LockVertexBuffer(0, &data))) return;
  const DWORD count = mesh->GetNumVertices();
  for (DWORD i = 0; i < count; ++i) {
    float* const v = reinterpret_cast<float*>(data + static_cast<size_t>(i) * layout.stride);
    fn(v, layout.has_normal ? v + 3 : nullptr);
  }
  mesh->UnlockVertexBuffer();
}

// The mesh's subsets cut into runs of faces that lie close together, in the
// mesh's order: drawing a subset's runs in turn draws what the subset draws.
// Null when the mesh cannot be read or names a vertex it does not have (the
// draw then refuses it whole, as before).
PartRuns* make_part_runs(ID3DXMesh* const mesh) {
  // The first call only counts the ranges; the second fills the table.
  DWORD ranges = 0;
  if (FAILED(mesh->GetAttributeTable(nullptr, &ranges)) || ranges == 0) return nullptr;
  std::vector<D3DXATTRIBUTERANGE> table(ranges);
  if (FAILED(mesh->GetAttributeTable(table.data(), &ranges))) return nullptr;
  DWORD subsets = 0;
  // There are as many subsets as the highest attribute id + 1. An id with no range gets an empty
  // run list.
  for (const D3DXATTRIBUTERANGE& range : table) subsets = std::max(subsets, range.AttribId + 1);
  if (subsets > 0xFFFF) return nullptr;
  const MeshLayout layout = mesh_layout(mesh->GetFVF());
  const DWORD vertices = mesh->GetNumVertices();
  const DWORD faces = mesh->GetNumFaces();
  const bool wide = (mesh->GetOptions() & D3DXMESH_32BIT) != 0;
  BYTE* vertex_data = nullptr;
  BYTE* index_data = nullptr;
  if (FAILED(mesh->LockVertexBuffer(D3DLOCK_READONLY, &vertex_data)) || vertex_data == nullptr)
    return nullptr;
  if (FAILED(mesh->LockIndexBuffer(D3DLOCK_READONLY, &index_data)) || index_data == nullptr) {
    mesh->UnlockVertexBuffer();
    return nullptr;
  }
  // Reads a 16- or 32-bit index, depending on the mesh's index format.
  const auto index = [&](const size_t i) -> uint32_t {
    if (wide) {
      uint32_t v;
      std::memcpy(&v, index_data + i * 4, 4);
      return v;
    }
    uint16_t v;
    std::memcpy(&v, index_data + i * 2, 2);
    return v;
  };
  std::vector<int32_t> first_run(subsets + 1, 0);
  std::vector<FaceRun> runs;
  bool sound = true;
  // Subsets are taken in id order, and each subset's ranges in table order. first_run[subset]
  // records where that subset's runs begin.
  for (DWORD subset = 0; subset < subsets && sound; ++subset) {
    first_run[subset] = static_cast<int32_t>(runs.size());
    for (const D3DXATTRIBUTERANGE& range : table) {
      if (range.AttribId != subset || range.FaceCount == 0) continue;
      // A range that reaches past the mesh's faces makes the whole result null.
      if (range.FaceStart > faces || range.FaceCount > faces - range.FaceStart) {
        sound = false;
        break;
      }
      FaceRun run{};
      uint32_t last_vertex = 0;
      for (DWORD f = range.FaceStart; f < range.FaceStart + range.FaceCount && sound; ++f) {
        // Per face: its box, and its lowest and highest vertex.
        float low[3] = {1e30f, 1e30f, 1e30f}, high[3] = {-1e30f, -1e30f, -1e30f};
        uint32_t face_low = 0xFFFFFFFFu, face_high = 0;
        for (int corner = 0; corner < 3; ++corner) {
          const uint32_t v = index(static_cast<size_t>(f) * 3 + static_cast<size_t>(corner));
          if (v >= vertices) {
            sound = false;
            break;
          }
          float p[3];
          std::memcpy(p, vertex_data + static_cast<size_t>(v) * layout.stride, sizeof p);
          for (int c = 0; c < 3; ++c) {
            low[c] = std::min(low[c], p[c]);
            high[c] = std::max(high[c], p[c]);
          }
          face_low = std::min(face_low, v);
          face_high = std::max(face_high, v);
        }
        if (!sound) break;
        // The first face of a range always starts a run, at the new-run step below. A later face
        // joins while the run has fewer than 512 faces and the joined box's diagonal stays within
        // 240. A run boxed (0,0,0)-(100,100,0) takes a face reaching (200,100,0) (diagonal about
        // 224) but closes on one reaching (250,0,0) (about 269).
        if (run.face_count > 0) {
          float joined_low[3], joined_high[3];
          for (int c = 0; c < 3; ++c) {
            joined_low[c] = std::min(run.low[c], low[c]);
            joined_high[c] = std::max(run.high[c], high[c]);
          }
          if (run.face_count < kRunFaces && reach(joined_low, joined_high) <= kRunReach) {
            ++run.face_count;
            std::memcpy(run.low, joined_low, sizeof run.low);
            std::memcpy(run.high, joined_high, sizeof run.high);
            run.first_vertex = std::min(run.first_vertex, face_low);
            last_vertex = std::max(last_vertex, face_high);
            continue;
          }
          // The span is inclusive: vertices 10 to 19 give 10.
          run.vertex_span = last_vertex - run.first_vertex + 1;
          runs.push_back(run);
        }
        // The face that did not fit starts the next run.
        run = FaceRun{f, 1, face_low, 0, {low[0], low[1], low[2]}, {high[0], high[1], high[2]}};
        last_vertex = face_high;
      }
      // Closes the range's last run, so a run never crosses from one range to another.
      if (sound && run.face_count > 0) {
        run.vertex_span = last_vertex - run.first_vertex + 1;
        runs.push_back(run);
      }
    }
  }
  // Both buffers are unlocked before any early return and before allocating.
  mesh->UnlockIndexBuffer();
  mesh->UnlockVertexBuffer();
  if (!sound) return nullptr;
  // This sentinel lets subset j's runs always be first_run[j] up to first_run[j + 1].
  first_run[subsets] = static_cast<int32_t>(runs.size());

  auto* const made = static_cast<PartRuns*>(mem_calloc(1, sizeof(PartRuns)));
  if (made == nullptr) return nullptr;
  made->subset_count = static_cast<int32_t>(subsets);
  made->stride = layout.stride;
  made->first_run = static_cast<int32_t*>(mem_calloc(first_run.size(), sizeof(int32_t)));
  // At least one FaceRun is allocated, so a mesh with no runs still gets a non-null array.
  made->runs = static_cast<FaceRun*>(mem_calloc(std::max<size_t>(runs.size(), 1), sizeof(FaceRun)));
  if (made->first_run == nullptr || made->runs == nullptr) {
    // Copied to a local because free_runs nulls its argument.
    PartRuns* dropped = made;
    free_runs(dropped);
    return nullptr;
  }
  std::memcpy(made->first_run, first_run.data(), first_run.size() * sizeof(int32_t));
  if (!runs.empty()) std::memcpy(made->runs, runs.data(), runs.size() * sizeof(FaceRun));
  return made;
}

// A null game means the current game.
GameObject* game_of(GameObject* const game) { return game != nullptr ? game : theGAME(); }

// Null for any slot outside the engine's model_count.
cmodel* slot_model(GameObject* const game, const int slot) {
  Engine& engine = game_of(game)->engine;
  return slot >= 0 && slot < engine.model_count ? &engine.models[slot] : nullptr;
}

} // namespace

// data starts after the magic. It holds four int16 counts, 16-bit triangle indices, 68-byte
// vertices and 20-byte subsets, loaded into model->level.
int LoadCustomXData(cmodel* const model, const uint8_t* const data, const uint32_t size) {
  SkinnedLevel* const level = model != nullptr ? model->level : nullptr;
  if (level == nullptr || device() == nullptr) return MODEL_ERROR_NO_DEVICE;
  Reader in{data, size};
  const int triangles = in.i16();
  const int vertices = in.i16();
  const int bones = in.i16();
  const int subsets = in.i16();
  // Counts first, so a hostile header cannot ask for a huge buffer.
  if (in.bad || triangles <= 0 || vertices <= 0 || bones < 2 || bones > 6 || subsets <= 0 ||
      size - in.at < static_cast<uint32_t>(triangles) * 6u + static_cast<uint32_t>(vertices) * 68u +
                         static_cast<uint32_t>(subsets) * 20u) {
    // The counts are int16, so the products fit in 32 bits. 100 triangles, 50 vertices and 2
    // subsets need 600 + 3400 + 40 = 4040 bytes after the header.
    trace("LoadCustomXFile: damaged header or short file");
    return MODEL_ERROR_DAMAGED;
  }
  std::vector<uint16_t> indices(static_cast<size_t>(triangles) * 3);
  in.take(indices.data(), static_cast<uint32_t>(indices.size() * 2));
  // Every index must name a vertex that the header counts.
  for (const uint16_t i : indices)
    if (i >= vertices) {
      trace("LoadCustomXFile: index %u past %d vertices", i, vertices);
      return MODEL_ERROR_DAMAGED;
    }
  std::vector<SkinnedVertex> verts(static_cast<size_t>(vertices));
  in.take(verts.data(), static_cast<uint32_t>(verts.size() * sizeof(SkinnedVertex)));
  for (SkinnedVertex& v : verts) {
    for (int b = 0; b < bones; ++b) {
      // Registers 0 to 3 come from bones and 4 to 5 from bones56, so with 6 bones b = 5 reads
      // bones56[1]. Only the first `bones` registers are checked.
      const int reg = b < 4 ? v.bones[b] : v.bones56[b - 4];
      if (!bone_register_ok(reg)) {
        trace("LoadCustomXFile: bone register %d out of range", reg);
        return MODEL_ERROR_DAMAGED;
      }
    }
    player_axes(v.position, PLAYER_MESH_SCALE);
    player_axes(v.normal, 1.0f);
  }
  std::vector<ModelSubset> table(static_cast<size_t>(subsets));
  in.take(table.data(), static_cast<uint32_t>(table.size() * sizeof(ModelSubset)));
  // The subset table is the last read, so bad catches any read past the end.
  if (in.bad || !subsets_fit(table.data(), subsets, triangles, vertices)) {
    trace("LoadCustomXFile: subset out of range");
    return MODEL_ERROR_DAMAGED;
  }
  // The buffers take 68 bytes a vertex and 6 bytes a triangle.
  if (const int made =
          make_buffers(level, static_cast<UINT>(vertices) * 68u, static_cast<UINT>(triangles) * 6u, 0);
      made != 0)
    return made;
  if (fill_buffer(level->indices, indices.data(), static_cast<UINT>(indices.size() * 2)) != 0) {
    trace("Lock index buffer failed");
    return MODEL_ERROR_BUFFERS;
  }
  if (fill_buffer(level->vertices, verts.data(), static_cast<UINT>(verts.size() * sizeof(SkinnedVertex))) !=
      0) {
    trace("Lock vertex buffer failed");
    return MODEL_ERROR_BUFFERS;
  }
  // The level's counts change only once everything is in place. On any earlier failure,
  // LoadD3DXPlayer frees the whole level.
  mem_free(level->subsets);
  level->subsets = static_cast<ModelSubset*>(mem_malloc(table.size() * sizeof(ModelSubset)));
  if (level->subsets == nullptr) return MODEL_ERROR_BUFFERS;
  std::memcpy(level->subsets, table.data(), table.size() * sizeof(ModelSubset));
  level->triangle_count = triangles;
  level->vertex_count = vertices;
  level->bones_per_vertex = bones;
  level->subset_count = subsets;
  return 0;
}

// Each vertex is three floats and an int16, 14 bytes, followed by one 20-byte subset. 10 triangles
// and 8 vertices need 60 + 112 + 20 = 192 bytes after the header.
int LoadShadowXData(cmodel* const model, const uint8_t* const data, const uint32_t size) {
  SkinnedLevel* const level = model != nullptr ? model->level : nullptr;
  if (level == nullptr || device() == nullptr) return MODEL_ERROR_NO_DEVICE;
  Reader in{data, size};
  const int triangles = in.i16();
  const int vertices = in.i16();
  if (in.bad || triangles <= 0 || vertices <= 0 ||
      size - in.at < static_cast<uint32_t>(triangles) * 6u + static_cast<uint32_t>(vertices) * 14u + 20u) {
    trace("LoadShadowXFile: damaged header or short file");
    return MODEL_ERROR_DAMAGED;
  }
  std::vector<uint16_t> indices(static_cast<size_t>(triangles) * 3);
  in.take(indices.data(), static_cast<uint32_t>(indices.size() * 2));
  for (const uint16_t i : indices)
    if (i >= vertices) return MODEL_ERROR_DAMAGED;
  std::vector<ShadowVertex> verts(static_cast<size_t>(vertices));
  // Vertices are read field by field because the file's 14 bytes become 16 in memory. The second
  // bone is zeroed.
  for (ShadowVertex& v : verts) {
    for (float& c : v.position) c = in.f32();
    v.bone[0] = in.i16();
    v.bone[1] = 0;
    if (!bone_register_ok(v.bone[0])) {
      trace("LoadShadowXFile: bone register %d out of range", v.bone[0]);
      return MODEL_ERROR_DAMAGED;
    }
    player_axes(v.position, PLAYER_MESH_SCALE);
  }
  ModelSubset subset;
  in.take(&subset, sizeof subset);
  if (in.bad || !subsets_fit(&subset, 1, triangles, vertices)) return MODEL_ERROR_DAMAGED;
  // The buffers take 16 bytes a vertex, and they are write-only.
  if (const int made = make_buffers(level, static_cast<UINT>(vertices) * 16u,
                                    static_cast<UINT>(triangles) * 6u, D3DUSAGE_WRITEONLY);
      made != 0)
    return made;
  if (fill_buffer(level->indices, indices.data(), static_cast<UINT>(indices.size() * 2)) != 0) {
    trace("Lock index buffer failed in shadow loader");
    return MODEL_ERROR_BUFFERS;
  }
  if (fill_buffer(level->vertices, verts.data(), static_cast<UINT>(verts.size() * sizeof(ShadowVertex))) !=
      0) {
    trace("Lock vertex buffer failed in shadow loader");
    return MODEL_ERROR_BUFFERS;
  }
  mem_free(level->subsets);
  level->subsets = static_cast<ModelSubset*>(mem_malloc(sizeof(ModelSubset)));
  if (level->subsets == nullptr) return MODEL_ERROR_BUFFERS;
  *level->subsets = subset;
  level->subset_count = 1;
  level->triangle_count = triangles;
  level->vertex_count = vertices;
  level->bones_per_vertex = 1;
  return 0;
}

// Chooses the loader by the magic and passes the bytes after it. Any failure other than a bad
// magic clears the whole level, skeleton included.
int LoadD3DXPlayer(cmodel* const model, const char* const file) {
  LoadedFile* const loaded = file_load(file);
  if (loaded == nullptr) {
    trace("Cannot open file %s", file);
    return MODEL_ERROR_OPEN;
  }
  const uint8_t* const data = loaded->data;
  const uint32_t size = loaded->size;
  int result;
  if (size >= kMagicLength && std::memcmp(data, kCustomMagic, kMagicLength) == 0) {
    result = LoadCustomXData(model, data + kMagicLength, size - kMagicLength);
  } else if (size >= kMagicLength && std::memcmp(data, kShadowMagic, kMagicLength) == 0) {
    result = LoadShadowXData(model, data + kMagicLength, size - kMagicLength);
  } else {
    trace("LoadD3DXPlayer, %s not valid file", file);
    result = MODEL_ERROR_MAGIC;
  }
  // A damaged player file is reported: a slot that says it loaded must hold a mesh.
  if (result != 0 && result != MODEL_ERROR_MAGIC) FreeSkinnedLevel(model->level);
  file_close(loaded);
  return result;
}

int LoadSkinnedModel(cmodel* const model, const char* const file) {
  // A name with no ".x" anywhere returns 0 and loads nothing. LoadModel then marks the level
  // loaded only if it already holds a vertex buffer.
  if (std::strstr(file, ".x") == nullptr && std::strstr(file, ".X") == nullptr) return 0;
  return LoadD3DXPlayer(model, file);
}

// The part's old mesh and runs are dropped first, so a failed load leaves a part without a mesh,
// which drawing skips. The attribute sort groups faces by subset and gives the mesh the attribute
// table that make_part_runs reads. runs may come back null, and then each subset is drawn whole.
int LoadCXModel(ModelPart* const part, const char* const file, const int type) {
  release(part->mesh);
  free_runs(part->runs);
  part->subset_count = 0;
  char path[ROOT_PATH_MAX + 300];
  std::snprintf(path, sizeof path, "%s%s", RootPath, file);
  ID3DXBuffer* adjacency = nullptr;
  ID3DXBuffer* materials = nullptr;
  DWORD material_count = 0;
  ID3DXMesh* mesh = nullptr;
  if (device() == nullptr || FAILED(D3DXLoadMeshFromX(path, D3DXMESH_MANAGED, device(), &adjacency,
                                                      &materials, &material_count, &mesh))) {
    trace("Failed to load XMesh %s [LoadCXModel]\n", file);
    return -1;
  }
  // The adjacency from the load feeds the optimisation and is released straight after it.
  const HRESULT optimised = mesh->OptimizeInplace(D3DXMESHOPT_ATTRSORT | D3DXMESHOPT_VERTEXCACHE,
                                                  static_cast<const DWORD*>(adjacency->GetBufferPointer()),
                                                  nullptr, nullptr, nullptr);
  release(adjacency);
  release(materials);
  if (FAILED(optimised)) {
    trace("OptimizeInplace failed for %s", file);
    mesh->Release();
    return -1;
  }
  // The layout comes from the mesh: a file without normals or texture
  // coordinates still converts its positions right.
  for_each_mesh_vertex(mesh, [type](float* const p, float* const n) {
    static_axes(p, type, true);
    if (n != nullptr) static_axes(n, type, false);
  });
  part->mesh = mesh;
  part->subset_count = static_cast<int32_t>(material_count);
  part->runs = make_part_runs(mesh);
  return 0;
}

// Replaces the whole list with one opaque part. If that part's mesh fails, it stays in the list
// with no mesh.
int LoadStaticModel(cmodel* const model, const char* const file) {
  if (model->part_list == nullptr) model->part_list = &model->parts;
  ModelPartList* const list = model->part_list;
  FreeModelParts(list);
  ModelPart* const part = append_part(list);
  if (part == nullptr) return -1;
  part->alpha = 0;
  if (LoadCXModel(part, file, model->mmode) != 0) return -1;
  return 0;
}

// Needs a part list already set, as engine_load_model does. The new part is drawn with alpha
// blending, and a failed load leaves it appended without a mesh.
int AddModelPart(cmodel* const model, const char* const file) {
  if (model == nullptr || model->part_list == nullptr) return -1;
  ModelPart* const part = append_part(model->part_list);
  if (part == nullptr) return -1;
  part->alpha = 1;
  return LoadCXModel(part, file, model->mmode);
}

// A part index out of range is ignored.
void SetModelPartAlpha(ModelPartList* const list, const int part, const int flag) {
  if (list != nullptr && part >= 0 && part < list->count)
    list->parts[part].alpha = static_cast<uint8_t>(flag);
}

// The MMODE_SKINNED bit decides the path. MMODE_BATSMAN (5920, 0x1720) has it and goes the skinned
// way.
int LoadModel(cmodel* const model, const int type, const char* const file) {
  model->mmode = type;
  if (type & MMODE_SKINNED) {
    const int result = LoadSkinnedModel(model, file);
    // The level is marked loaded only when a vertex buffer exists.
    if (result == 0 && model->level != nullptr && model->level->vertices != nullptr)
      model->level->mode = MODEL_LEVEL_LOADED;
    return result;
  }
  const int result = LoadStaticModel(model, file);
  if (result == 0) {
    model->part_list->mode = PARTS_STATIC;
    // The bat's part 0 gets a rigid state with an identity rotation. A state it already has is
    // kept.
    if (type == MMODE_BAT && model->part_list->count > 0 && model->part_list->parts[0].rigid == nullptr) {
      model->part_list->parts[0].rigid = static_cast<RigidBodyState*>(mem_calloc(1, sizeof(RigidBodyState)));
      if (model->part_list->parts[0].rigid != nullptr)
        mat_identity(&model->part_list->parts[0].rigid->rotation);
    }
  }
  return result;
}

// The part count comes from the list, and the header's count is read and dropped. Every part is
// parsed and checked into Parsed before any part changes, so a damaged file changes nothing.
int LoadStadiumBTSData(cmodel* const model, const uint8_t* const data, const uint32_t size) {
  ModelPartList* const list = model != nullptr ? model->part_list : nullptr;
  if (list == nullptr || list->parts == nullptr) return -1;
  Reader in{data, size};
  in.skip(6);
  in.u32();
  in.skip(4);
  // Everything is read and checked before any part changes.
  struct Parsed {
    std::vector<D3DXVECTOR4> vertices;
    std::vector<std::vector<uint16_t>> strips;
  };
  std::vector<Parsed> parsed(static_cast<size_t>(list->count));
  for (Parsed& part : parsed) {
    const int n = in.i16();
    // The room is checked before resizing, so a bad count cannot force a large allocation. Each
    // vertex takes 24 bytes.
    if (in.bad || n < 0 || size - in.at < static_cast<uint32_t>(n) * 24u) return -1;
    part.vertices.resize(static_cast<size_t>(n));
    for (D3DXVECTOR4& v : part.vertices) {
      float p[3] = {in.f32(), in.f32(), in.f32()};
      static_axes(p, model->mmode, true);
      v = D3DXVECTOR4(p[0], p[1], p[2], 1.0f);
      in.skip(12);
    }
    const int m = in.i16();
    // Each strip needs at least its 4-byte header.
    if (in.bad || m < 0 || size - in.at < static_cast<uint32_t>(m) * 4u) return -1;
    part.strips.resize(static_cast<size_t>(m));
    for (std::vector<uint16_t>& strip : part.strips) {
      in.i16();
      const int k = in.i16();
      // Each index takes 14 bytes: k = 3 gives 5 indices and 70 bytes.
      if (in.bad || k < 1 || size - in.at < static_cast<uint32_t>(k + 2) * 14u) return -1;
      strip.resize(static_cast<size_t>(k) + 2);
      for (uint16_t& index : strip) {
        in.take(&index, 2);
        in.skip(12);
        // Each index is checked against this part's own vertex count.
        if (index >= n) return -1;
      }
    }
  }
  if (in.bad) return -1;
  for (int p = 0; p < list->count; ++p) {
    ModelPart& part = list->parts[p];
    const Parsed& from = parsed[static_cast<size_t>(p)];
    mem_free(part.bts_vertices);
    for (int s = 0; s < part.strip_count && part.bts_strips != nullptr; ++s)
      mem_free(part.bts_strips[s].indices);
    mem_free(part.bts_strips);
    part.vertex_count = static_cast<int16_t>(from.vertices.size());
    part.strip_count = static_cast<int16_t>(from.strips.size());
    // Allocating count + 1 gives non-null blocks even for an empty part.
    part.bts_vertices = static_cast<D3DXVECTOR4*>(mem_calloc(from.vertices.size() + 1, sizeof(D3DXVECTOR4)));
    part.bts_strips = static_cast<BtsStrip*>(mem_calloc(from.strips.size() + 1, sizeof(BtsStrip)));
    // The part is left with zero counts and its old geometry freed.
    if (part.bts_vertices == nullptr || part.bts_strips == nullptr) {
      part.vertex_count = 0;
      part.strip_count = 0;
      continue;
    }
    if (!from.vertices.empty()) // an empty part has no data pointer to copy from
      std::memcpy(part.bts_vertices, from.vertices.data(), from.vertices.size() * sizeof(D3DXVECTOR4));
    for (size_t s = 0; s < from.strips.size(); ++s) {
      // k triangles come from k + 2 indices.
      part.bts_strips[s].triangle_count = static_cast<int16_t>(from.strips[s].size() - 2);
      part.bts_strips[s].indices = static_cast<uint16_t*>(mem_malloc(from.strips[s].size() * 2));
      if (part.bts_strips[s].indices != nullptr)
        std::memcpy(part.bts_strips[s].indices, from.strips[s].data(), from.strips[s].size() * 2);
      else
        part.bts_strips[s].triangle_count = 0;
    }
  }
  return 0;
}

// The whole file is loaded and parsed from memory. A damaged file leaves the parts as they were.
int LoadStadiumBTS(cmodel* const model, const char* const file) {
  LoadedFile* const loaded = file_load(file);
  if (loaded == nullptr) return -1;
  const int result = LoadStadiumBTSData(model, loaded->data, loaded->size);
  file_close(loaded);
  if (result != 0) trace("LoadStadiumBTS: %s is damaged, not applied", file);
  return result;
}

// Leaves mode and scale as they are.
void FreeModelParts(ModelPartList* const list) {
  if (list == nullptr) return;
  for (int p = 0; p < list->count && list->parts != nullptr; ++p) free_part(list->parts[p]);
  mem_free(list->parts);
  list->parts = nullptr;
  list->count = 0;
}

// Zeroes the whole level, its skeleton and mode included, but does not free the level itself.
void FreeSkinnedLevel(SkinnedLevel* const level) {
  if (level == nullptr) return;
  release(level->vertices);
  release(level->indices);
  mem_free(level->subsets);
  std::memset(level, 0, sizeof *level);
}

// The static bit is tested before the skinned one. A skinned model's level contents are freed, but
// not the blocks holding them. mmode is left unchanged.
int UnloadModel(cmodel* const model) {
  if (model == nullptr || model->mmode == 0) return -1;
  if (model->mmode & MMODE_STATIC) {
    FreeModelParts(model->part_list != nullptr ? model->part_list : &model->parts);
    model->parts.mode = 0;
    return 0;
  }
  if (model->mmode & MMODE_SKINNED) {
    if (model->levels != nullptr)
      for (int l = 0; l < MODEL_LEVELS; ++l) FreeSkinnedLevel(&model->levels[l]);
    FreeSkinnedLevel(model->shadow_level);
    return 0;
  }
  trace("cmodel->mmode = %d,cannot unload", model->mmode);
  return -1;
}

void InitStumpParts(cmodel* const model) {
  // Pivots for the first five parts of model->parts. A list with more parts gives the rest no
  // rigid state.
  static const D3DXVECTOR4 kOffsets[5] = {
      {-0.618f, 0, 8.575f, 1}, {0.582f, 0, 8.575f, 1}, {0, 0, 0, 1}, {-1.154f, 0, 0, 1}, {1.154f, 0, 0, 1}};
  ModelPartList& list = model->parts;
  for (int p = 0; p < list.count && p < 5; ++p) {
    ModelPart& part = list.parts[p];
    if (part.rigid == nullptr)
      part.rigid = static_cast<RigidBodyState*>(mem_calloc(1, sizeof(RigidBodyState)));
    if (part.rigid == nullptr) continue;
    // Only the pivot and rotation are set; the position of an existing state is kept.
    part.rigid->pivot = kOffsets[p];
    mat_identity(&part.rigid->rotation);
  }
}

// Negating x and z is a half turn about y, so face winding is unchanged and a second call restores
// the model.
void mirror_model(ModelPartList* const list) {
  if (list == nullptr) return;
  for (int p = 0; p < list->count; ++p) {
    ModelPart& part = list->parts[p];
    for (int v = 0; v < part.vertex_count; ++v) {
      part.bts_vertices[v].x = -part.bts_vertices[v].x;
      part.bts_vertices[v].z = -part.bts_vertices[v].z;
    }
    if (part.mesh == nullptr) continue;
    for_each_mesh_vertex(part.mesh, [](float* const position, float* const normal) {
      position[0] = -position[0];
      position[2] = -position[2];
      if (normal != nullptr) {
        normal[0] = -normal[0];
        normal[2] = -normal[2];
      }
    });
    // The runs' boxes turn with the faces, or a stand in view would be left out.
    for (int r = 0; part.runs != nullptr && r < part.runs->first_run[part.runs->subset_count]; ++r) {
      FaceRun& run = part.runs->runs[r];
      // The box flips with its faces: low -5 and high 3 become low -3 and high 5.
      for (const int c : {0, 2}) {
        const float low = run.low[c];
        run.low[c] = -run.high[c];
        run.high[c] = -low;
      }
    }
  }
}

int engine_unload_model(GameObject* const game, const int slot) {
  cmodel* const model = slot_model(game, slot);
  return model != nullptr ? UnloadModel(model) : -1;
}

// Whatever the slot held is unloaded first. The scale, texture base, identity orientation and null
// joint points are set even when the load fails.
int engine_load_model(GameObject* const game, const int slot, const int first_texture, const char* const file,
                      const int type) {
  cmodel* const model = slot_model(game, slot);
  if (model == nullptr) return -1;
  UnloadModel(model);
  model->mmode = type;
  model->lights = &game_of(game)->engine.lights;
  model->part_list = &model->parts;
  const int result = LoadModel(model, type, file);
  model->parts.scale = 1.0f;
  model->texture_base = first_texture;
  mat_identity(&model->local);
  model->joint_points = nullptr;
  return result;
}

int engine_add_model_part(GameObject* const game, const int slot, const char* const file) {
  cmodel* const model = slot_model(game, slot);
  return model != nullptr ? AddModelPart(model, file) : -1;
}

// Frees the levels' contents, then the blocks and the joint points. It zeroes the slot but keeps
// its light rig.
int engine_free_player_model(GameObject* const game, const int slot) {
  cmodel* const model = slot_model(game, slot);
  if (model == nullptr) return -1;
  if (model->levels != nullptr)
    for (int l = 0; l < MODEL_LEVELS; ++l) FreeSkinnedLevel(&model->levels[l]);
  FreeSkinnedLevel(model->shadow_level);
  mem_free(model->levels);
  mem_free(model->shadow_level);
  mem_free(model->joint_points);
  LightRig* const lights = model->lights;
  std::memset(model, 0, sizeof *model);
  model->lights = lights;
  // The object with the same slot number has its replay freed only if it draws this model.
  if (CObject* const object = cobject_raw(slot); object != nullptr && object->model == model)
    cobject_free_replay(object);
  return 0;
}

int engine_load_player_models(GameObject* const game, const int slot, const int first_texture,
                              const char* const skeletons[4], const char* const meshes[4], const int type) {
  cmodel* const model = slot_model(game, slot);
  if (model == nullptr) return -1;
  // A slot loaded again frees its old meshes rather than leaking them.
  if (model->levels != nullptr || model->shadow_level != nullptr) engine_free_player_model(game, slot);
  model->mmode = type;
  model->lights = &game_of(game)->engine.lights;
  model->levels = static_cast<SkinnedLevel*>(mem_calloc(MODEL_LEVELS, sizeof(SkinnedLevel)));
  model->shadow_level = static_cast<SkinnedLevel*>(mem_calloc(1, sizeof(SkinnedLevel)));
  // A block that did allocate stays in the slot until engine_free_player_model.
  if (model->levels == nullptr || model->shadow_level == nullptr) return -1;
  int result = 0;
  model->level = model->shadow_level;
  // The shadow loads first, into its own level. Its skeleton's result is ignored.
  if (LoadModel(model, type, kShadowMesh) != 0) result = -1;
  LoadSkeleton(&model->shadow_level->skeleton, type, kShadowSkeleton);
  // Level 0 comes last, so level and level_index are left on the finest level. A failure marks the
  // result -1, but the other levels still load.
  for (const int l : {1, 2, 3, 0}) {
    model->level = &model->levels[l];
    model->level_index = l;
    if (LoadModel(model, type, meshes[l]) != 0) result = -1;
    if (LoadSkeleton(&model->levels[l].skeleton, type, skeletons[l]) < 0) result = -1;
    skeleton_reset_pose(&model->levels[l].skeleton);
    model->texture_base = first_texture;
  }
  if (type == MMODE_BATSMAN)
    model->joint_points = static_cast<D3DXVECTOR4*>(mem_calloc(BATSMAN_BODY_POINTS, sizeof(D3DXVECTOR4)));
  return result;
}
