// Meshes: the mesh object over a vertex and an index buffer of the device,
// OptimizeInplace and DrawSubset, and D3DXLoadMeshFromX over the text .x reader.
#include "platform/d3dx8_mesh.h"

#include "platform/d3d8_trace.h"
#include "platform/d3dx8_file.h"
#include "platform/xfile_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace {

// All-ones marker with two uses here: "no neighbouring face" in adjacency arrays, and "vertex not
// yet placed" in OptimizeInplace's newVertex table.
constexpr DWORD NO_FACE = 0xFFFFFFFFu;
// Byte limit handed to d3dx_read_file by D3DXLoadMeshFromX; 64u << 20 is 67,108,864 bytes.
constexpr size_t MAX_X_FILE_BYTES = 64u << 20;

// Bytes per vertex in the layout merge writes: 12 for the position, 12 more for a normal, 8 more
// for one 2D texture coordinate. Other FVF bits add nothing. For example, XYZ | NORMAL | TEX1
// gives 32.
UINT fvf_stride(const DWORD fvf) {
  UINT stride = 12;
  if (fvf & D3DFVF_NORMAL) stride += 12;
  if (fvf & D3DFVF_TEX1) stride += 8;
  return stride;
}

// Pool for a vertex or an index buffer, chosen from the mesh options by the caller's pair of
// flags. Managed wins when both flags are set, and neither flag gives the default pool.
D3DPOOL pool_of(const DWORD options, const DWORD managed, const DWORD systemMemory) {
  if (options & managed) return D3DPOOL_MANAGED;
  if (options & systemMemory) return D3DPOOL_SYSTEMMEM;
  return D3DPOOL_DEFAULT;
}

// Usage bits for a buffer: write-only and dynamic are each passed on when the matching mesh option
// flag is set.
DWORD usage_of(const DWORD options, const DWORD writeOnly, const DWORD dynamic) {
  DWORD usage = 0;
  if (options & writeOnly) usage |= D3DUSAGE_WRITEONLY;
  if (options & dynamic) usage |= D3DUSAGE_DYNAMIC;
  return usage;
}

// Positions as given, the first of each group of near-equal ones standing for
// all of them (a grid of cells of epsilon, neighbours looked at).
std::vector<DWORD> point_representatives(const std::vector<float>& positions, const float epsilon) {
  // Three floats per vertex; any trailing partial triple is ignored.
  const size_t n = positions.size() / 3;
  std::vector<DWORD> reps(n);
  // Cell size is at least 1e-6, so an epsilon of 0 still gives a usable grid. Because the cell is
  // never smaller than epsilon, two points within epsilon on an axis lie in the same or adjacent
  // cells on it.
  const double cell = std::max(static_cast<double>(epsilon), 1e-6);
  // Hash of the vertex's cell shifted by (dx, dy, dz). The clamp keeps the floor inside int64
  // range before the cast. Different cells can collide, which is why matches are confirmed by the
  // distance test below.
  const auto key = [&](const size_t v, const int dx, const int dy, const int dz) {
    int64_t k[3];
    const int d[3] = {dx, dy, dz};
    for (int c = 0; c < 3; ++c)
      k[c] = static_cast<int64_t>(std::floor(std::clamp(positions[v * 3 + c] / cell, -1e15, 1e15))) + d[c];
    return (static_cast<uint64_t>(k[0]) * 73856093u) ^ (static_cast<uint64_t>(k[1]) * 19349663u) ^
           (static_cast<uint64_t>(k[2]) * 83492791u);
  };
  // A multimap, because several vertices can share one cell key.
  std::unordered_multimap<uint64_t, DWORD> grid;
  grid.reserve(n);
  // Each vertex searches the 27 cells around its own among earlier vertices only. The first match
  // within epsilon on all three axes ends the search.
  for (size_t v = 0; v < n; ++v) {
    reps[v] = static_cast<DWORD>(v);
    bool found = false;
    for (int dx = -1; dx <= 1 && !found; ++dx)
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dz = -1; dz <= 1 && !found; ++dz) {
          const auto range = grid.equal_range(key(v, dx, dy, dz));
          for (auto it = range.first; it != range.second && !found; ++it) {
            const DWORD other = it->second;
            bool close = true;
            for (int c = 0; c < 3; ++c)
              close = close && std::fabs(positions[other * 3 + c] - positions[v * 3 + c]) <= epsilon;
            if (close) {
              // Takes the other vertex's representative, not the other vertex itself, so chains
              // collapse onto the earliest. With x = 0, 0.4, 0.8 and epsilon 0.5, vertex 1 maps to
              // 0; vertex 2 matches vertex 1 (though not vertex 0) and so also maps to 0.
              reps[v] = reps[other];
              found = true;
            }
          }
        }
    // Inserted only after the search, so a vertex never matches itself.
    grid.emplace(key(v, 0, 0, 0), static_cast<DWORD>(v));
  }
  return reps;
}

// Face f's edge e runs from corner e to corner e + 1, compared by representative. The neighbour
// across it is a face holding the reversed directed edge, so only faces wound the same way are
// linked. Result slot f * 3 + e.
std::vector<DWORD> adjacency_of(const std::vector<DWORD>& indices, const std::vector<DWORD>& reps) {
  const size_t faces = indices.size() / 3;
  std::vector<DWORD> adjacency(faces * 3, NO_FACE);
  std::map<std::pair<DWORD, DWORD>, DWORD> edges; // (from, to) -> face
  for (size_t f = 0; f < faces; ++f)
    for (int e = 0; e < 3; ++e) {
      const DWORD a = reps[indices[f * 3 + e]], b = reps[indices[f * 3 + (e + 1) % 3]];
      // Degenerate edges, whose two corners share a representative, are skipped. Emplace keeps the
      // first face for a repeated directed edge.
      if (a != b) edges.emplace(std::make_pair(a, b), static_cast<DWORD>(f));
    }
  for (size_t f = 0; f < faces; ++f)
    for (int e = 0; e < 3; ++e) {
      const DWORD a = reps[indices[f * 3 + e]], b = reps[indices[f * 3 + (e + 1) % 3]];
      if (a == b) continue;
      const auto found = edges.find({b, a});
      // A face found across its own edge is not its own neighbour; that slot stays NO_FACE.
      if (found != edges.end() && found->second != f) adjacency[f * 3 + e] = found->second;
    }
  return adjacency;
}

// Mesh holding counted references to the device and to its vertex and index buffers. Per-face
// attributes live in a CPU vector. An attribute table exists only after a sorting OptimizeInplace.
class CD3DXMesh final : public ComObject<ID3DXMesh> {
public:
  CD3DXMesh(IDirect3DDevice8* const device, const DWORD options, const DWORD fvf)
      : m_pDevice(device), m_dwOptions(options), m_dwFvf(fvf) {
    // Balanced by the Release in the destructor.
    m_pDevice->AddRef();
  }
  ~CD3DXMesh() override {
    if (m_pVertices != nullptr) m_pVertices->Release();
    if (m_pIndices != nullptr) m_pIndices->Release();
    m_pDevice->Release();
  }

  // Makes the buffers and fills them; D3D_OK or the device's failure.
  HRESULT Fill(const std::vector<BYTE>& vertices, const std::vector<DWORD>& indices,
               const std::vector<DWORD>& attributes) {
    // Vertex count is derived from bytes divided by stride. The attribute list sets the face
    // count, and indices are taken as three per face.
    m_uVertices = static_cast<DWORD>(vertices.size() / Stride());
    m_attributes = attributes;
    // The index buffer is written only after the vertex buffer succeeded.
    HRESULT hr = WriteVertices(vertices);
    if (SUCCEEDED(hr)) hr = WriteIndices(indices);
    return hr;
  }

  HRESULT DrawSubset(const DWORD attribId) override {
    if (m_pVertices == nullptr || m_pIndices == nullptr) return D3DERR_INVALIDCALL;
    // In Direct3D 8 an FVF code is passed as the vertex shader handle.
    m_pDevice->SetVertexShader(m_dwFvf);
    m_pDevice->SetStreamSource(0, m_pVertices, Stride());
    m_pDevice->SetIndices(m_pIndices, 0);
    HRESULT result = D3D_OK;
    // With a table, each range of the id is drawn with its own vertex window; the start index is
    // FaceStart * 3.
    if (!m_table.empty()) {
      for (const D3DXATTRIBUTERANGE& r : m_table)
        if (r.AttribId == attribId && r.FaceCount > 0) {
          const HRESULT hr = m_pDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, r.VertexStart, r.VertexCount,
                                                             r.FaceStart * 3, r.FaceCount);
          // Drawing continues past a failure; the last failing code is returned.
          if (FAILED(hr)) result = hr;
        }
      return result;
    }
    // Not optimised: each run of the attribute's faces.
    const DWORD faces = GetNumFaces();
    // Without a table, each maximal run of consecutive faces with the id is one draw over all
    // vertices. For attributes 0,1,1,0: id 1 gives one draw at index 3 of 2 faces, and id 0 gives
    // two single-face draws at indices 0 and 9.
    for (DWORD f = 0; f < faces;) {
      if (m_attributes[f] != attribId) {
        ++f;
        continue;
      }
      DWORD end = f;
      while (end < faces && m_attributes[end] == attribId) ++end;
      const HRESULT hr = m_pDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, m_uVertices, f * 3, end - f);
      if (FAILED(hr)) result = hr;
      f = end;
    }
    return result;
  }

  // Face count is the attribute list's length.
  DWORD GetNumFaces() override { return static_cast<DWORD>(m_attributes.size()); }
  DWORD GetNumVertices() override { return m_uVertices; }
  DWORD GetFVF() override { return m_dwFvf; }
  DWORD GetOptions() override { return m_dwOptions; }
  // The caller receives an added reference it must release.
  HRESULT GetDevice(IDirect3DDevice8** const device) override {
    if (device == nullptr) return D3DERR_INVALIDCALL;
    m_pDevice->AddRef();
    *device = m_pDevice;
    return D3D_OK;
  }
  HRESULT GetVertexBuffer(IDirect3DVertexBuffer8** const buffer) override {
    if (buffer == nullptr) return D3DERR_INVALIDCALL;
    m_pVertices->AddRef();
    *buffer = m_pVertices;
    return D3D_OK;
  }
  HRESULT GetIndexBuffer(IDirect3DIndexBuffer8** const buffer) override {
    if (buffer == nullptr) return D3DERR_INVALIDCALL;
    m_pIndices->AddRef();
    *buffer = m_pIndices;
    return D3D_OK;
  }
  HRESULT LockVertexBuffer(const DWORD flags, BYTE** const data) override {
    return m_pVertices->Lock(0, 0, data, flags);
  }
  HRESULT UnlockVertexBuffer() override { return m_pVertices->Unlock(); }
  HRESULT LockIndexBuffer(const DWORD flags, BYTE** const data) override {
    return m_pIndices->Lock(0, 0, data, flags);
  }
  HRESULT UnlockIndexBuffer() override { return m_pIndices->Unlock(); }
  HRESULT LockAttributeBuffer(const DWORD flags, DWORD** const data) override {
    if (data == nullptr || m_bAttributesLocked) return D3DERR_INVALIDCALL;
    // A writable lock drops the table, since attributes may change under it; DrawSubset then falls
    // back to runs. Only one lock is allowed at a time, and an empty list yields a null pointer.
    if ((flags & D3DLOCK_READONLY) == 0) m_table.clear();
    m_bAttributesLocked = true;
    *data = m_attributes.empty() ? nullptr : m_attributes.data();
    return D3D_OK;
  }
  HRESULT UnlockAttributeBuffer() override {
    if (!m_bAttributesLocked) return D3DERR_INVALIDCALL;
    m_bAttributesLocked = false;
    return D3D_OK;
  }
  // Passing a null table returns just the count; otherwise table must hold that many entries.
  HRESULT GetAttributeTable(D3DXATTRIBUTERANGE* const table, DWORD* const size) override {
    if (size == nullptr) return D3DERR_INVALIDCALL;
    if (table != nullptr) std::copy(m_table.begin(), m_table.end(), table);
    *size = static_cast<DWORD>(m_table.size());
    return D3D_OK;
  }

  // Positions are the first 12 bytes of each vertex as the buffers hold them now. The adjacency
  // array must hold three DWORDs per face.
  HRESULT GenerateAdjacency(const float epsilon, DWORD* const adjacency) override {
    if (adjacency == nullptr || epsilon < 0.f) return D3DERR_INVALIDCALL;
    std::vector<BYTE> vertices;
    std::vector<DWORD> indices;
    HRESULT hr = Read(vertices, indices);
    if (FAILED(hr)) return hr;
    std::vector<float> positions(static_cast<size_t>(m_uVertices) * 3);
    for (DWORD v = 0; v < m_uVertices; ++v)
      std::memcpy(&positions[v * 3], vertices.data() + static_cast<size_t>(v) * Stride(), 12);
    const std::vector<DWORD> result = adjacency_of(indices, point_representatives(positions, epsilon));
    std::copy(result.begin(), result.end(), adjacency);
    return D3D_OK;
  }

  HRESULT OptimizeInplace(const DWORD flags, const DWORD* const adjacencyIn, DWORD* const adjacencyOut,
                          DWORD* const faceRemap, ID3DXBuffer** const vertexRemap) override {
    // Cleared first, so every early return leaves it null.
    if (vertexRemap != nullptr) *vertexRemap = nullptr;
    if (m_bAttributesLocked) return D3DERR_INVALIDCALL;
    // Attribute sort, vertex cache and strip reorder all reduce to one stable sort by attribute,
    // which also implies compaction.
    const bool sort =
        (flags & (D3DXMESHOPT_ATTRSORT | D3DXMESHOPT_VERTEXCACHE | D3DXMESHOPT_STRIPREORDER)) != 0;
    const bool compact = sort || (flags & D3DXMESHOPT_COMPACT) != 0;
    // Vertices are renumbered only when compacting without D3DXMESH_IGNOREVERTS.
    const bool moveVertices = compact && (flags & D3DXMESHOPT_IGNOREVERTS) == 0;
    std::vector<BYTE> vertices;
    std::vector<DWORD> indices;
    HRESULT hr = Read(vertices, indices);
    if (FAILED(hr)) return hr;
    const DWORD faces = GetNumFaces();
    // Neighbour indices are checked before they are used to index newFace below.
    if (adjacencyIn != nullptr)
      for (DWORD i = 0; i < faces * 3; ++i)
        if (adjacencyIn[i] != NO_FACE && adjacencyIn[i] >= faces) return D3DERR_INVALIDCALL;

    // Faces: by attribute, in their order within one (a stable sort).
    std::vector<DWORD> order(faces);
    std::iota(order.begin(), order.end(), 0u);
    if (sort)
      std::stable_sort(order.begin(), order.end(),
                       [&](const DWORD a, const DWORD b) { return m_attributes[a] < m_attributes[b]; });
    std::vector<DWORD> newFace(faces);
    // Inverse of order: old face index to new position.
    for (DWORD f = 0; f < faces; ++f) newFace[order[f]] = f;

    // Vertices: in the order the sorted faces first use them; unused ones go.
    std::vector<DWORD> newVertex(m_uVertices, NO_FACE);
    std::vector<DWORD> oldVertex;
    // First-use numbering. Sorted faces (5,2,7),(2,9,5) give 5→0, 2→1, 7→2, 9→3, and oldVertex
    // becomes [5,2,7,9].
    if (moveVertices) {
      for (const DWORD f : order)
        for (int k = 0; k < 3; ++k) {
          const DWORD v = indices[f * 3 + k];
          if (newVertex[v] == NO_FACE) {
            newVertex[v] = static_cast<DWORD>(oldVertex.size());
            oldVertex.push_back(v);
          }
        }
    } else {
      // Identity mapping: every vertex kept in place.
      oldVertex.resize(m_uVertices);
      std::iota(oldVertex.begin(), oldVertex.end(), 0u);
      std::iota(newVertex.begin(), newVertex.end(), 0u);
    }

    std::vector<BYTE> sortedVertices(oldVertex.size() * Stride());
    for (size_t v = 0; v < oldVertex.size(); ++v)
      std::memcpy(&sortedVertices[v * Stride()], &vertices[static_cast<size_t>(oldVertex[v]) * Stride()],
                  Stride());
    std::vector<DWORD> sortedIndices(indices.size());
    std::vector<DWORD> sortedAttributes(faces);
    for (DWORD f = 0; f < faces; ++f) {
      // Indices rewritten into the new vertex numbering, faces in sorted order.
      for (int k = 0; k < 3; ++k) sortedIndices[f * 3 + k] = newVertex[indices[order[f] * 3 + k]];
      sortedAttributes[f] = m_attributes[order[f]];
    }
    // Comes before Fill, so a refused mesh keeps its buffers, attributes and table.
    if (sortedVertices.empty()) return D3DERR_INVALIDCALL; // a mesh without faces keeps its vertices
    // Fill replaces both buffers and m_attributes, so the table loop below reads the sorted
    // attributes.
    hr = Fill(sortedVertices, sortedIndices, sortedAttributes);
    if (FAILED(hr)) return hr;

    // The table is rebuilt only when sorting; otherwise it stays empty and DrawSubset draws runs.
    m_table.clear();
    if (sort)
      for (DWORD f = 0; f < faces; ++f) {
        if (m_table.empty() || m_table.back().AttribId != m_attributes[f])
          m_table.push_back({m_attributes[f], f, 0, sortedIndices[f * 3], 1});
        D3DXATTRIBUTERANGE& r = m_table.back();
        ++r.FaceCount;
        // The window's current last vertex is widened by the face's three corners. A window of
        // start 4 and count 3 (last 6) plus indices 2,5,8 becomes start 2, count 7.
        DWORD last = r.VertexStart + r.VertexCount - 1;
        for (int k = 0; k < 3; ++k) {
          r.VertexStart = std::min(r.VertexStart, sortedIndices[f * 3 + k]);
          last = std::max(last, sortedIndices[f * 3 + k]);
        }
        r.VertexCount = last - r.VertexStart + 1;
      }

    // faceRemap[new] = old face; it must hold one entry per face.
    if (faceRemap != nullptr) std::copy(order.begin(), order.end(), faceRemap);
    if (adjacencyOut != nullptr) {
      if (adjacencyIn != nullptr) {
        std::vector<DWORD> remapped(faces * 3);
        for (DWORD f = 0; f < faces; ++f)
          for (int k = 0; k < 3; ++k) {
            const DWORD n = adjacencyIn[order[f] * 3 + k];
            // Each neighbour's old face index is translated to its new one.
            remapped[f * 3 + k] = n == NO_FACE ? NO_FACE : newFace[n];
          }
        std::copy(remapped.begin(), remapped.end(), adjacencyOut);
      } else {
        // Without input adjacency it is computed from the rewritten buffers, with epsilon 0
        // meaning exact position matches.
        GenerateAdjacency(0.f, adjacencyOut);
      }
    }
    // Entry i is the old index of new vertex i. The buffer is left null if it cannot be created.
    if (vertexRemap != nullptr &&
        SUCCEEDED(D3DXCreateBuffer(static_cast<DWORD>(oldVertex.size() * sizeof(DWORD)), vertexRemap)))
      std::memcpy((*vertexRemap)->GetBufferPointer(), oldVertex.data(), oldVertex.size() * sizeof(DWORD));
    return D3D_OK;
  }

private:
  UINT Stride() const { return fvf_stride(m_dwFvf); }
  // D3DXMESH_32BIT selects 4-byte indices; otherwise 2-byte.
  bool Wide() const { return (m_dwOptions & D3DXMESH_32BIT) != 0; }

  // A fresh buffer is filled first and swapped in only on success, so a failure leaves the old
  // buffer in place.
  HRESULT WriteVertices(const std::vector<BYTE>& vertices) {
    IDirect3DVertexBuffer8* buffer = nullptr;
    HRESULT hr = m_pDevice->CreateVertexBuffer(
        static_cast<UINT>(vertices.size()), usage_of(m_dwOptions, D3DXMESH_VB_WRITEONLY, D3DXMESH_VB_DYNAMIC),
        m_dwFvf, pool_of(m_dwOptions, D3DXMESH_VB_MANAGED, D3DXMESH_VB_SYSTEMMEM), &buffer);
    if (FAILED(hr)) return hr;
    BYTE* data = nullptr;
    hr = buffer->Lock(0, 0, &data, 0);
    if (FAILED(hr)) {
      buffer->Release();
      return hr;
    }
    std::memcpy(data, vertices.data(), vertices.size());
    buffer->Unlock();
    if (m_pVertices != nullptr) m_pVertices->Release();
    m_pVertices = buffer;
    return D3D_OK;
  }

  HRESULT WriteIndices(const std::vector<DWORD>& indices) {
    const UINT size = Wide() ? 4 : 2;
    IDirect3DIndexBuffer8* buffer = nullptr;
    HRESULT hr = m_pDevice->CreateIndexBuffer(
        static_cast<UINT>(indices.size() * size),
        usage_of(m_dwOptions, D3DXMESH_IB_WRITEONLY, D3DXMESH_IB_DYNAMIC),
        Wide() ? D3DFMT_INDEX32 : D3DFMT_INDEX16,
        pool_of(m_dwOptions, D3DXMESH_IB_MANAGED, D3DXMESH_IB_SYSTEMMEM), &buffer);
    if (FAILED(hr)) return hr;
    BYTE* data = nullptr;
    hr = buffer->Lock(0, 0, &data, 0);
    if (FAILED(hr)) {
      buffer->Release();
      return hr;
    }
    for (size_t i = 0; i < indices.size(); ++i) {
      if (Wide()) {
        std::memcpy(data + i * 4, &indices[i], 4);
      } else {
        // 16-bit buffers store the low 16 bits. D3DXLoadMeshFromXInMemory refuses more than 0xFFFF
        // vertices without D3DXMESH_32BIT.
        const uint16_t v = static_cast<uint16_t>(indices[i]);
        std::memcpy(data + i * 2, &v, 2);
      }
    }
    buffer->Unlock();
    if (m_pIndices != nullptr) m_pIndices->Release();
    m_pIndices = buffer;
    return D3D_OK;
  }

  // The buffers' bytes as they are now (the game may have changed them), indices
  // checked against the vertices.
  HRESULT Read(std::vector<BYTE>& vertices, std::vector<DWORD>& indices) {
    BYTE* data = nullptr;
    HRESULT hr = m_pVertices->Lock(0, 0, &data, D3DLOCK_READONLY);
    if (FAILED(hr)) return hr;
    // Exactly m_uVertices * Stride bytes are copied.
    vertices.assign(data, data + static_cast<size_t>(m_uVertices) * Stride());
    m_pVertices->Unlock();
    hr = m_pIndices->Lock(0, 0, &data, D3DLOCK_READONLY);
    if (FAILED(hr)) return hr;
    // Three indices per attribute entry.
    indices.resize(static_cast<size_t>(GetNumFaces()) * 3);
    for (size_t i = 0; i < indices.size(); ++i) {
      if (Wide()) {
        std::memcpy(&indices[i], data + i * 4, 4);
      } else {
        uint16_t v;
        std::memcpy(&v, data + i * 2, 2);
        indices[i] = v;
      }
    }
    m_pIndices->Unlock();
    for (const DWORD i : indices)
      if (i >= m_uVertices) return D3DERR_INVALIDCALL;
    return D3D_OK;
  }

  // One counted reference, released in the destructor.
  IDirect3DDevice8* const m_pDevice;
  const DWORD m_dwOptions;
  const DWORD m_dwFvf;
  IDirect3DVertexBuffer8* m_pVertices = nullptr;
  IDirect3DIndexBuffer8* m_pIndices = nullptr;
  DWORD m_uVertices = 0;
  std::vector<DWORD> m_attributes; // one a face
  // Empty until a sorting OptimizeInplace; cleared by a writable attribute lock.
  std::vector<D3DXATTRIBUTERANGE> m_table;
  // Blocks a second attribute lock and OptimizeInplace.
  bool m_bAttributesLocked = false;
};

// The file's meshes as one list of vertices, triangles and attributes.
struct Merged {
  // Starts as positions only; normal and texture bits are added if any mesh has them.
  DWORD fvf = D3DFVF_XYZ;
  std::vector<float> vertices; // by the fvf's layout
  std::vector<DWORD> indices;
  std::vector<DWORD> attributes;
  std::vector<XMaterial> materials;
};

// All meshes share one layout; a mesh lacking normals or texture coordinates gets zeros there.
Merged merge(const XFileData& file) {
  Merged out;
  bool normals = false, texcoords = false, anyMaterials = false;
  for (const XMesh& m : file.meshes) {
    normals = normals || !m.normals.empty();
    texcoords = texcoords || !m.texcoords.empty();
    anyMaterials = anyMaterials || m.hasMaterials;
  }
  if (normals) out.fvf |= D3DFVF_NORMAL;
  if (texcoords) out.fvf |= D3DFVF_TEX1;
  const size_t floats = fvf_stride(out.fvf) / 4;
  for (const XMesh& m : file.meshes) {
    // This mesh's attributes are offset past earlier meshes' materials. If the first mesh has 2
    // materials, the second's material 1 becomes attribute 3.
    const DWORD firstMaterial = static_cast<DWORD>(out.materials.size());
    if (m.hasMaterials)
      out.materials.insert(out.materials.end(), m.materials.begin(), m.materials.end());
    else if (anyMaterials)
      out.materials.emplace_back(); // a mesh without a list beside ones with: a white material
    // A corner is a vertex and, where the file gives normals by face, its normal.
    std::map<std::pair<uint32_t, uint32_t>, DWORD> corners;
    // Deduplicates per mesh: one position with two normals becomes two vertices. Texture
    // coordinates are indexed by position.
    const auto corner = [&](const uint32_t position, const uint32_t normal) {
      const auto found = corners.find({position, normal});
      if (found != corners.end()) return found->second;
      const DWORD index = static_cast<DWORD>(out.vertices.size() / floats);
      for (int c = 0; c < 3; ++c) out.vertices.push_back(m.positions[position * 3 + c]);
      if (normals)
        for (int c = 0; c < 3; ++c)
          out.vertices.push_back(m.normals.empty() ? 0.f : m.normals[normal * 3 + c]);
      if (texcoords)
        for (int c = 0; c < 2; ++c)
          out.vertices.push_back(m.texcoords.empty() ? 0.f : m.texcoords[position * 2 + c]);
      corners.emplace(std::make_pair(position, normal), index);
      return index;
    };
    for (size_t f = 0; f < m.faces.size(); ++f) {
      const std::vector<uint32_t>& face = m.faces[f];
      // A mesh with no material list uses firstMaterial. That is the added white material when
      // other meshes have lists, and attribute 0 over an empty list when none do.
      const DWORD attribute = firstMaterial + (m.hasMaterials ? m.faceMaterials[f] : 0);
      const auto at = [&](const size_t k) {
        return corner(face[k], m.normals.empty() ? 0 : m.normalFaces[f][k]);
      };
      // Fan triangulation: an n-corner face gives n − 2 triangles (first, k, k+1), each with the
      // face's attribute. Quad a b c d gives (a,b,c),(a,c,d).
      const DWORD first = at(0);
      for (size_t k = 1; k + 1 < face.size(); ++k) {
        out.indices.push_back(first);
        out.indices.push_back(at(k));
        out.indices.push_back(at(k + 1));
        out.attributes.push_back(attribute);
      }
    }
  }
  return out;
}

// Buffer layout: the D3DXMATERIAL array, then NUL-terminated texture names packed behind it. The
// size is at least 1, so an empty list still gets a buffer.
ID3DXBuffer* material_buffer(const std::vector<XMaterial>& materials) {
  size_t text = 0;
  for (const XMaterial& m : materials) text += m.texture.empty() ? 0 : m.texture.size() + 1;
  const size_t head = materials.size() * sizeof(D3DXMATERIAL);
  ID3DXBuffer* buffer = nullptr;
  if (FAILED(D3DXCreateBuffer(static_cast<DWORD>(std::max<size_t>(head + text, 1)), &buffer))) return nullptr;
  BYTE* const base = static_cast<BYTE*>(buffer->GetBufferPointer());
  char* strings = reinterpret_cast<char*>(base + head);
  for (size_t i = 0; i < materials.size(); ++i) {
    const XMaterial& m = materials[i];
    D3DXMATERIAL out = {};
    // Diffuse alpha comes from the file; specular and emissive alpha are 1; ambient stays zero
    // from the initialiser.
    out.MatD3D.Diffuse = {m.diffuse[0], m.diffuse[1], m.diffuse[2], m.diffuse[3]};
    out.MatD3D.Specular = {m.specular[0], m.specular[1], m.specular[2], 1.f};
    out.MatD3D.Emissive = {m.emissive[0], m.emissive[1], m.emissive[2], 1.f};
    out.MatD3D.Power = m.power;
    if (!m.texture.empty()) {
      std::memcpy(strings, m.texture.c_str(), m.texture.size() + 1);
      // Points into the same buffer; stays null for materials without a texture.
      out.pTextureFilename = strings;
      strings += m.texture.size() + 1;
    }
    std::memcpy(base + i * sizeof(D3DXMATERIAL), &out, sizeof out);
  }
  return buffer;
}

} // namespace

HRESULT WINAPI D3DXLoadMeshFromXInMemory(const BYTE* const data, const DWORD size, const DWORD options,
                                         IDirect3DDevice8* const device, ID3DXBuffer** const adjacency,
                                         ID3DXBuffer** const materials, DWORD* const materialCount,
                                         ID3DXMesh** const mesh) {
  // Outputs are reset first, so failures leave them null or zero.
  if (adjacency != nullptr) *adjacency = nullptr;
  if (materials != nullptr) *materials = nullptr;
  if (materialCount != nullptr) *materialCount = 0;
  if (data == nullptr || device == nullptr || mesh == nullptr) return D3DERR_INVALIDCALL;
  *mesh = nullptr;
  XFileData file;
  std::string error;
  // A nonzero return is a refusal, with its reason in error.
  if (xfile_parse_text(reinterpret_cast<const char*>(data), size, file, &error) != 0) {
    d3d8_trace("D3DX: .x file refused: %s", error.c_str());
    return D3DXERR_INVALIDDATA;
  }
  const Merged merged = merge(file);
  const size_t vertexCount = merged.vertices.size() / (fvf_stride(merged.fvf) / 4);
  if (merged.indices.empty()) {
    d3d8_trace("D3DX: .x file holds no faces");
    return D3DXERR_INVALIDDATA;
  }
  // More than 65,535 vertices cannot be addressed by 16-bit indices.
  if (vertexCount > 0xFFFF && (options & D3DXMESH_32BIT) == 0) {
    d3d8_trace("D3DX: %zu vertices need D3DXMESH_32BIT", vertexCount);
    return D3DXERR_INVALIDDATA;
  }
  // Released, not returned, if filling fails.
  CD3DXMesh* const created = new CD3DXMesh(device, options, merged.fvf);
  std::vector<BYTE> bytes(merged.vertices.size() * sizeof(float));
  std::memcpy(bytes.data(), merged.vertices.data(), bytes.size());
  const HRESULT hr = created->Fill(bytes, merged.indices, merged.attributes);
  if (FAILED(hr)) {
    created->Release();
    return hr;
  }
  // Four bytes per index is three DWORDs per face. If the buffer cannot be made, adjacency stays
  // null and the load still succeeds.
  if (adjacency != nullptr &&
      SUCCEEDED(D3DXCreateBuffer(static_cast<DWORD>(merged.indices.size() * 4), adjacency)))
    created->GenerateAdjacency(0.f, static_cast<DWORD*>((*adjacency)->GetBufferPointer()));
  if (materials != nullptr) *materials = material_buffer(merged.materials);
  if (materialCount != nullptr) *materialCount = static_cast<DWORD>(merged.materials.size());
  *mesh = created;
  return D3D_OK;
}

HRESULT WINAPI D3DXLoadMeshFromX(const LPCSTR file, const DWORD options, IDirect3DDevice8* const device,
                                 ID3DXBuffer** const adjacency, ID3DXBuffer** const materials,
                                 DWORD* const materialCount, ID3DXMesh** const mesh) {
  if (mesh != nullptr) *mesh = nullptr;
  if (adjacency != nullptr) *adjacency = nullptr;
  if (materials != nullptr) *materials = nullptr;
  if (materialCount != nullptr) *materialCount = 0;
  if (file == nullptr || device == nullptr || mesh == nullptr) return D3DERR_INVALIDCALL;
  std::vector<BYTE> bytes;
  // Reads the whole file, up to the byte limit, then parses it like the in-memory form.
  const HRESULT hr = d3dx_read_file(file, MAX_X_FILE_BYTES, bytes);
  if (FAILED(hr)) return hr;
  return D3DXLoadMeshFromXInMemory(bytes.data(), static_cast<DWORD>(bytes.size()), options, device, adjacency,
                                   materials, materialCount, mesh);
}
