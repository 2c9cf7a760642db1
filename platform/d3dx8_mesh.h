// D3DX 8: meshes loaded from text .x files, with a subset per material, the
// attribute table that OptimizeInplace builds, and DrawSubset.
#pragma once

#include "platform/d3d8.h"
#include "platform/d3dx8_shader.h"

// Mesh options: 32-bit indices and the pools of the two buffers.
#define D3DXMESH_32BIT 0x001
#define D3DXMESH_VB_SYSTEMMEM 0x010
#define D3DXMESH_VB_MANAGED 0x020
#define D3DXMESH_VB_WRITEONLY 0x040
#define D3DXMESH_VB_DYNAMIC 0x080
#define D3DXMESH_IB_SYSTEMMEM 0x100
#define D3DXMESH_IB_MANAGED 0x200
#define D3DXMESH_IB_WRITEONLY 0x400
#define D3DXMESH_IB_DYNAMIC 0x800
#define D3DXMESH_SYSTEMMEM (D3DXMESH_VB_SYSTEMMEM | D3DXMESH_IB_SYSTEMMEM)
#define D3DXMESH_MANAGED (D3DXMESH_VB_MANAGED | D3DXMESH_IB_MANAGED)
#define D3DXMESH_WRITEONLY (D3DXMESH_VB_WRITEONLY | D3DXMESH_IB_WRITEONLY)
#define D3DXMESH_DYNAMIC (D3DXMESH_VB_DYNAMIC | D3DXMESH_IB_DYNAMIC)

// OptimizeInplace: each includes the ones above it.
#define D3DXMESHOPT_COMPACT 0x01000000
#define D3DXMESHOPT_ATTRSORT 0x02000000
#define D3DXMESHOPT_VERTEXCACHE 0x04000000
#define D3DXMESHOPT_STRIPREORDER 0x08000000
#define D3DXMESHOPT_IGNOREVERTS 0x10000000 // faces only: vertices keep their order

// A run of faces of one attribute, and the vertices they use.
struct D3DXATTRIBUTERANGE {
  DWORD AttribId;
  DWORD FaceStart;
  DWORD FaceCount;
  DWORD VertexStart;
  DWORD VertexCount;
};

// A material of the file, its texture name held in the same buffer (null when none).
struct D3DXMATERIAL {
  D3DMATERIAL8 MatD3D;
  LPSTR pTextureFilename;
};

struct ID3DXMesh : public IUnknown {
  // Draws the faces of one attribute with the mesh's vertex format, stream
  // and indices (which stay set on the device).
  virtual HRESULT DrawSubset(DWORD attribId) = 0;
  virtual DWORD GetNumFaces() = 0;
  virtual DWORD GetNumVertices() = 0;
  virtual DWORD GetFVF() = 0;
  virtual DWORD GetOptions() = 0;
  virtual HRESULT GetDevice(IDirect3DDevice8** device) = 0;
  virtual HRESULT GetVertexBuffer(IDirect3DVertexBuffer8** buffer) = 0;
  virtual HRESULT GetIndexBuffer(IDirect3DIndexBuffer8** buffer) = 0;
  virtual HRESULT LockVertexBuffer(DWORD flags, BYTE** data) = 0;
  virtual HRESULT UnlockVertexBuffer() = 0;
  virtual HRESULT LockIndexBuffer(DWORD flags, BYTE** data) = 0;
  virtual HRESULT UnlockIndexBuffer() = 0;
  // One attribute a face; changing them drops the attribute table.
  virtual HRESULT LockAttributeBuffer(DWORD flags, DWORD** data) = 0;
  virtual HRESULT UnlockAttributeBuffer() = 0;
  // The table after OptimizeInplace with ATTRSORT; size 0 before.
  virtual HRESULT GetAttributeTable(D3DXATTRIBUTERANGE* table, DWORD* size) = 0;
  // Three neighbouring faces a face (0xFFFFFFFF for none), across edges whose
  // ends lie within epsilon of each other.
  virtual HRESULT GenerateAdjacency(float epsilon, DWORD* adjacency) = 0;
  // Sorts faces by attribute (building the table) and renumbers the
  // vertices in the order the faces first use them, dropping unused ones;
  // faces keep their order within an attribute.  The outputs may be null.
  virtual HRESULT OptimizeInplace(DWORD flags, const DWORD* adjacencyIn, DWORD* adjacencyOut,
                                  DWORD* faceRemap, ID3DXBuffer** vertexRemap) = 0;
};
using LPD3DXMESH = ID3DXMesh*;

// Loads every mesh of a text .x file (frames' transforms applied) into one
// mesh: vertex format XYZ, with NORMAL and TEX1 when the file gives them;
// vertices are split where a face gives a corner its own normal; polygons
// become triangle fans; each material of each mesh is an attribute, in file
// order.  The adjacency (3 DWORDs a face), the materials (D3DXMATERIAL each)
// and their count are returned when asked for.  D3DXERR_INVALIDDATA for a
// file that is damaged, binary, or names what it does not hold.
HRESULT WINAPI D3DXLoadMeshFromX(LPCSTR file, DWORD options, IDirect3DDevice8* device,
                                 ID3DXBuffer** adjacency, ID3DXBuffer** materials, DWORD* materialCount,
                                 ID3DXMesh** mesh);
// The same from a file held in memory.
HRESULT WINAPI D3DXLoadMeshFromXInMemory(const BYTE* data, DWORD size, DWORD options,
                                         IDirect3DDevice8* device, ID3DXBuffer** adjacency,
                                         ID3DXBuffer** materials, DWORD* materialCount, ID3DXMesh** mesh);
