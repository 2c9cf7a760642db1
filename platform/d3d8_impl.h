// Inside the Direct3D stand-in: the object, the device and the resources.
//
// Every resource keeps its pixels or bytes in system memory (what Lock hands
// out) and a GL copy that is brought up to date when it is drawn with, on the
// device's thread.  Render targets and depth buffers live in GL only.  When the
// device goes, its resources free their GL objects and live on as husks until
// the game releases them.
#pragma once

#include "platform/d3d8.h"
#include "platform/d3d8_format.h"
#include "platform/d3d8_hooks.h"
#include "platform/d3d8_vertex_shader.h"
#include "platform/frame_pacer.h"
#include "platform/gl_fixed_function.h"
#include "platform/gl_state.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <bitset>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

inline constexpr DWORD D3D_RENDER_STATE_COUNT = D3DRS_BLENDOP + 1;
inline constexpr DWORD D3D_STAGE_STATE_COUNT = D3DTSS_RESULTARG + 1;
inline constexpr DWORD D3D_STAGE_COUNT = 8;
inline constexpr UINT D3D_MAX_TEXTURE_SIZE = 4096;
inline constexpr DWORD D3D_MAX_ACTIVE_LIGHTS = GL_FF_MAX_LIGHTS;

class CD3DDevice8;
class CD3DTexture8;

// ---------------------------------------------------------------------------
// The state table (d3d8_states.cpp)

struct D3DStateInfo {
  DWORD state;
  const char* name;
  D3DStateSupport support;
  DWORD defaultValue; // floats as their bits
  uint64_t values;    // accepted values, one bit each (enumerations below 64); 0 = any value
};

// Null for a state the stand-in does not know.
const D3DStateInfo* d3d8_render_state_info(D3DRENDERSTATETYPE state);
const D3DStateInfo* d3d8_stage_state_info(D3DTEXTURESTAGESTATETYPE type);
// Whether the value may be set: D3D_OK, or D3DERR_INVALIDCALL (traced once per state and value).
HRESULT d3d8_check_render_state(D3DRENDERSTATETYPE state, DWORD value);
HRESULT d3d8_check_stage_state(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
// The capability bits of the texture operations the fixed-function shader builds.
DWORD d3d8_texture_op_caps();

// ---------------------------------------------------------------------------
// Vertex formats (d3d8_draw.cpp)

struct D3DFvfLayout {
  bool valid = false;
  bool pretransformed = false; // XYZRHW
  UINT stride = 0;             // bytes of one vertex
  int normal = -1;             // byte offsets, -1 when absent
  int diffuse = -1;
  int specular = -1;
  int texcoord0 = -1;
  UINT texcoord0Size = 0; // floats
  UINT texcoordCount = 0;
};
D3DFvfLayout d3d8_fvf_layout(DWORD fvf);

// ---------------------------------------------------------------------------
// Device children: objects that hold GL names of the device's context.

class CD3DDeviceChild {
public:
  explicit CD3DDeviceChild(CD3DDevice8* device);
  virtual ~CD3DDeviceChild();
  CD3DDeviceChild(const CD3DDeviceChild&) = delete;
  CD3DDeviceChild& operator=(const CD3DDeviceChild&) = delete;

  // The device is going: free the GL objects now; the object becomes a husk.
  virtual void OnDeviceGone() = 0;
  // True while the object stops a Reset (it lives in the default pool).
  virtual bool BlocksReset() const = 0;

  CD3DDevice8* Device() const { return m_pDevice; }

protected:
  CD3DDevice8* m_pDevice; // null once the device is gone
};

// ---------------------------------------------------------------------------
// Surfaces

enum D3DSurfaceKind : uint8_t {
  SURFACE_TEXTURE_LEVEL, // a level of a texture; counted and kept by its texture
  SURFACE_RENDER_TARGET, // CreateRenderTarget
  SURFACE_DEPTH_STENCIL, // CreateDepthStencilSurface
  SURFACE_IMAGE,         // CreateImageSurface: system memory only
  SURFACE_BACK_BUFFER,   // the device's; lives as long as the device's swap chain
  SURFACE_AUTO_DEPTH,    // the device's automatic depth buffer
};

class CD3DSurface8 final : public IDirect3DSurface8, public CD3DDeviceChild {
public:
  // A surface of its own (not a texture level).
  CD3DSurface8(CD3DDevice8* device, D3DSurfaceKind kind, const D3DFormatInfo& format, UINT width, UINT height,
               bool lockable, D3DMULTISAMPLE_TYPE multiSample = D3DMULTISAMPLE_NONE);
  // A level of a texture: storage in the texture's GL object, bytes here.
  CD3DSurface8(CD3DTexture8* container, UINT level, const D3DFormatInfo& format, UINT width, UINT height);
  ~CD3DSurface8() override;

  HRESULT QueryInterface(REFIID riid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetDevice(IDirect3DDevice8** device) override;
  HRESULT GetContainer(REFIID riid, void** container) override;
  HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
  HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
  HRESULT UnlockRect() override;

  void OnDeviceGone() override;
  bool BlocksReset() const override;

  D3DSurfaceKind Kind() const { return m_kind; }
  const D3DFormatInfo& Format() const { return m_format; }
  UINT Width() const { return m_uWidth; }
  UINT Height() const { return m_uHeight; }
  bool IsColorTarget() const; // can be bound as a render target
  bool IsDepth() const { return m_format.kind == FORMAT_KIND_DEPTH; }
  bool HeldByGame() const { return m_refs > 0; } // implicit surfaces: the game holds a reference
  CD3DTexture8* Container() const { return m_pContainer; }
  UINT Level() const { return m_uLevel; }
  const BYTE* Bytes() const { return m_data.data(); } // system copy, rows packed
  // The GL storage: a texture (colour) or renderbuffer (depth); 0 for system-memory surfaces.
  // A multisampled colour surface draws into a renderbuffer and keeps its
  // resolved pixels in the texture.
  GLuint GlTexture() const;
  GLuint GlRenderbuffer() const { return m_glRenderbuffer; }
  D3DMULTISAMPLE_TYPE MultiSample() const { return m_multiSample; }
  bool Multisampled() const { return m_multiSample != D3DMULTISAMPLE_NONE; }
  // Drawing went into the renderbuffer; Resolve brings the texture up to date.
  void MarkDrawn() { m_bUnresolved = Multisampled(); }
  void Resolve();
  // Creates the GL storage of a render target, depth buffer or back buffer.
  bool CreateGlStorage();

  // Pixels of a rectangle (already checked against the surface) as A8R8G8B8, rows top first.
  HRESULT ReadArgb(const RECT& rect, uint32_t* argb);
  HRESULT WriteArgb(const RECT& rect, const uint32_t* argb);

private:
  bool SystemBacked() const { return !m_data.empty(); }
  bool RectInside(const RECT& rect) const;

  std::atomic<ULONG> m_refs;
  const D3DSurfaceKind m_kind;
  const D3DFormatInfo& m_format;
  const UINT m_uWidth;
  const UINT m_uHeight;
  const bool m_bLockable;
  const D3DMULTISAMPLE_TYPE m_multiSample = D3DMULTISAMPLE_NONE;
  bool m_bUnresolved = false;
  CD3DTexture8* const m_pContainer = nullptr; // texture levels only
  const UINT m_uLevel = 0;
  std::vector<BYTE> m_data;    // system copy: images and texture levels; lock buffer of render targets
  GLuint m_glTexture = 0;      // colour render targets and the back buffer
  GLuint m_glRenderbuffer = 0; // depth buffers
  bool m_bLocked = false;
  DWORD m_dwLockFlags = 0;
  RECT m_lockRect = {};
};

// ---------------------------------------------------------------------------
// Resources

template <typename Interface, D3DRESOURCETYPE TYPE>
class CD3DResource : public ComObject<Interface>, public CD3DDeviceChild {
public:
  explicit CD3DResource(CD3DDevice8* device) : CD3DDeviceChild(device) {}
  HRESULT GetDevice(IDirect3DDevice8** device) override;
  DWORD SetPriority(const DWORD priority) override {
    const DWORD old = m_dwPriority;
    m_dwPriority = priority;
    return old;
  }
  DWORD GetPriority() override { return m_dwPriority; }
  void PreLoad() override {}
  D3DRESOURCETYPE GetType() override { return TYPE; }

private:
  DWORD m_dwPriority = 0;
};

class CD3DTexture8 final : public CD3DResource<IDirect3DTexture8, D3DRTYPE_TEXTURE> {
public:
  CD3DTexture8(CD3DDevice8* device, const D3DFormatInfo& format, UINT width, UINT height, UINT levels,
               DWORD usage, D3DPOOL pool);
  ~CD3DTexture8() override;

  DWORD SetLOD(DWORD lod) override;
  DWORD GetLOD() override { return m_dwLod; }
  DWORD GetLevelCount() override { return static_cast<DWORD>(m_levels.size()); }
  HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
  HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface8** surface) override;
  HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
  HRESULT UnlockRect(UINT level) override;
  HRESULT AddDirtyRect(const RECT* rect) override;

  void OnDeviceGone() override;
  bool BlocksReset() const override { return m_pool == D3DPOOL_DEFAULT; }

  bool IsRenderTarget() const { return (m_dwUsage & D3DUSAGE_RENDERTARGET) != 0; }
  DWORD Usage() const { return m_dwUsage; }
  D3DPOOL Pool() const { return m_pool; }
  const D3DFormatInfo& Format() const { return m_format; }
  CD3DSurface8* LevelSurface(const UINT level) const { return m_levels[level].get(); }
  // Marks a level's bytes as changed; they go to GL when the texture is next drawn with.
  void MarkDirty(UINT level);
  // See d3d8_texture_stamp.
  uint64_t Stamp() const { return IsRenderTarget() ? 0 : m_uStamp.load(std::memory_order_relaxed); }
  void Restamp();
  void LockChanged(int delta);
  // Creates the GL texture (render targets at creation, others on first use).
  bool CreateGlTexture();
  GLuint GlTexture() const { return m_glTexture; }
  // The GL texture with every changed, unlocked level uploaded; device thread
  // only.  A 16-bit texture is sampled widened to 8 bits a channel, except by
  // draws that ask for its own bits (see d3d8_draw.cpp).
  GLuint Prepare(bool ownBits);

private:
  bool Widens() const; // whether GL should hold it widened, as the switch now says
  bool MakeGl(GLuint& name, const D3DFormatInfo& gl);
  void Upload(GLuint name, uint32_t& dirty, bool widened);
  uint32_t AllLevels() const { return m_levels.size() >= 32 ? ~0u : (1u << m_levels.size()) - 1; }

  const D3DFormatInfo& m_format;
  const DWORD m_dwUsage;
  const D3DPOOL m_pool;
  std::vector<std::unique_ptr<CD3DSurface8>> m_levels;
  GLuint m_glTexture = 0;       // widened when m_bWidened
  GLuint m_glOwnBits = 0;       // a widened texture in its own bits, made for the first draw that needs them
  uint32_t m_uDirty = 0;        // one bit per level of m_glTexture
  uint32_t m_uDirtyOwnBits = 0; // and of m_glOwnBits
  int m_iLocks = 0;
  std::atomic<uint64_t> m_uStamp{0}; // see Restamp
  DWORD m_dwLod = 0;
  bool m_bWidened = false; // a 16-bit format held by GL at 8 bits a channel
};

// Bytes of a vertex or index buffer.
class CD3DBufferStore {
public:
  CD3DBufferStore(UINT size, DWORD usage, D3DPOOL pool) : m_data(size), m_dwUsage(usage), m_pool(pool) {}
  HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags);
  HRESULT Unlock();
  // The GL buffer with the changed bytes uploaded; device thread only.
  GLuint Prepare(CGlState& gl, bool elements);
  void FreeGl(CD3DDevice8* device);
  const std::vector<BYTE>& Data() const { return m_data; }
  UINT Size() const { return static_cast<UINT>(m_data.size()); }
  DWORD Usage() const { return m_dwUsage; }
  D3DPOOL Pool() const { return m_pool; }

private:
  std::vector<BYTE> m_data;
  const DWORD m_dwUsage;
  const D3DPOOL m_pool;
  GLuint m_glBuffer = 0;
  UINT m_uDirtyBegin = 0, m_uDirtyEnd = 0; // bytes changed since the last upload
  bool m_bAllocated = false;               // the GL buffer has its size
  int m_iLocks = 0;
};

// What vertex and index buffers share: their bytes, locked under the device's
// lock, and a GL buffer that goes with the device.
template <typename Interface, D3DRESOURCETYPE TYPE> class CD3DBuffer : public CD3DResource<Interface, TYPE> {
public:
  CD3DBuffer(CD3DDevice8* const device, const UINT size, const DWORD usage, const D3DPOOL pool)
      : CD3DResource<Interface, TYPE>(device), m_store(size, usage, pool) {}
  ~CD3DBuffer() override { m_store.FreeGl(this->m_pDevice); }
  HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) override;
  HRESULT Unlock() override;
  void OnDeviceGone() override {
    m_store.FreeGl(nullptr);
    this->m_pDevice = nullptr;
  }
  bool BlocksReset() const override { return m_store.Pool() == D3DPOOL_DEFAULT; }
  CD3DBufferStore& Store() { return m_store; }

protected:
  CD3DBufferStore m_store;
};

class CD3DVertexBuffer8 final : public CD3DBuffer<IDirect3DVertexBuffer8, D3DRTYPE_VERTEXBUFFER> {
public:
  CD3DVertexBuffer8(CD3DDevice8* device, UINT size, DWORD usage, DWORD fvf, D3DPOOL pool);
  HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) override;

private:
  const DWORD m_dwFvf;
};

class CD3DIndexBuffer8 final : public CD3DBuffer<IDirect3DIndexBuffer8, D3DRTYPE_INDEXBUFFER> {
public:
  CD3DIndexBuffer8(CD3DDevice8* device, UINT size, DWORD usage, D3DFORMAT format, D3DPOOL pool);
  HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) override;
  D3DFORMAT Format() const { return m_format; }

private:
  const D3DFORMAT m_format;
};

// ---------------------------------------------------------------------------
// Device state and state blocks

struct D3DLightSlot {
  D3DLIGHT8 light;
  bool enabled;
};

// Everything SetXxx changes.  Holds a reference on each texture and buffer.
struct D3DDeviceState {
  DWORD render[D3D_RENDER_STATE_COUNT] = {};
  DWORD stage[D3D_STAGE_COUNT][D3D_STAGE_STATE_COUNT] = {};
  D3DMATRIX world = {};
  D3DMATRIX view = {};
  D3DMATRIX projection = {};
  D3DMATRIX textureMatrix[D3D_STAGE_COUNT] = {};
  D3DVIEWPORT8 viewport = {};
  D3DMATERIAL8 material = {};
  std::map<DWORD, D3DLightSlot> lights;
  IDirect3DBaseTexture8* texture[D3D_STAGE_COUNT] = {};
  IDirect3DVertexBuffer8* stream = nullptr;
  UINT stride = 0;
  IDirect3DIndexBuffer8* indices = nullptr;
  UINT baseVertex = 0;
  DWORD fvf = 0; // a vertex format, or a shader handle (bit 0 set)
  float constants[VS_CONSTANTS][4] = {};

  D3DDeviceState() = default;
  D3DDeviceState(const D3DDeviceState&) = delete;
  D3DDeviceState& operator=(const D3DDeviceState&) = delete;
  ~D3DDeviceState() { ReleaseReferences(); }
  void ReleaseReferences();
};

// Which parts of the state a state block holds.
struct D3DStateMask {
  std::bitset<D3D_RENDER_STATE_COUNT> render;
  std::bitset<D3D_STAGE_STATE_COUNT> stage[D3D_STAGE_COUNT];
  std::bitset<D3D_STAGE_COUNT> texture;
  std::bitset<D3D_STAGE_COUNT> textureMatrix;
  bool world = false, view = false, projection = false;
  bool viewport = false, material = false, fvf = false, stream = false, indices = false;
  std::bitset<VS_CONSTANTS> constants;
  bool allLights = false; // every light the device has when captured
  std::set<DWORD> lights; // lights recorded one by one
};

struct D3DStateBlock {
  D3DStateMask mask;
  D3DDeviceState values;
};

// ---------------------------------------------------------------------------
// Vertex shaders (d3d8_shader.cpp): owned by the device, named by handle.

struct D3DVertexShader {
  uint32_t number = 0; // names its GL programs; never reused by the device
  DWORD usage = 0;
  VsProgram program;
  VsDeclaration declaration;
  std::string glsl;
  GLuint captureProgram = 0; // transform-feedback twin, made on first capture
};

// ---------------------------------------------------------------------------
// The object

class CDirect3D8 final : public ComObject<IDirect3D8> {
public:
  CDirect3D8();
  ~CDirect3D8() override;
  // Whether the pointer names a live object (a device may outlive the object it came from).
  static bool IsLive(const CDirect3D8* object);

  UINT GetAdapterCount() override;
  HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER8* identifier) override;
  UINT GetAdapterModeCount(UINT adapter) override;
  HRESULT EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE* out) override;
  HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* out) override;
  HRESULT CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat, D3DFORMAT backBufferFormat,
                          BOOL windowed) override;
  HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                            D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) override;
  HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT surfaceFormat, BOOL windowed,
                                     D3DMULTISAMPLE_TYPE multiSample) override;
  HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                 D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat) override;
  HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps) override;
  HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                       D3DPRESENT_PARAMETERS* presentParams, IDirect3DDevice8** device) override;

private:
  struct Adapter {
    std::string description;
    std::vector<D3DDISPLAYMODE> modes;
    D3DDISPLAYMODE desktop;
  };
  std::vector<Adapter> m_adapters;
  bool m_bStartedVideo = false; // SDL's video subsystem was started for this object
};

// The capabilities every device of the stand-in has.
void d3d8_fill_caps(UINT adapter, D3DCAPS8* caps);
// Multisample types the stand-in makes: none, 2, 3 and 4 samples (every GL 3.3
// renderbuffer format takes 4).
bool d3d8_multisample_available(D3DMULTISAMPLE_TYPE type);

// ---------------------------------------------------------------------------
// The device

enum D3DDeviceLoss : uint8_t {
  DEVICE_USABLE,
  DEVICE_LOST,      // TestCooperativeLevel: D3DERR_DEVICELOST
  DEVICE_NOT_RESET, // TestCooperativeLevel: D3DERR_DEVICENOTRESET
};

class CD3DDevice8 final : public IDirect3DDevice8 {
public:
  static HRESULT Create(CDirect3D8* d3d, UINT adapter, HWND focusWindow, DWORD behaviorFlags,
                        D3DPRESENT_PARAMETERS* presentParams, IDirect3DDevice8** device);
  // A number naming this device for as long as it lives (a later device at
  // the same address has another); 0 when the pointer names no live device.
  static uint64_t Generation(const IDirect3DDevice8* device);
  // The D3DX sprite's texel-aligned, clamped quads, drawn as lists between
  // these calls, may take the software rasteriser's fast 2D path (GlFixedFunctionKey).
  void SetTexelAligned2D(const bool on) { m_bTexelAligned2D = on; }
  // See d3d8_set_coverage_alpha.
  void SetCoverageAlpha(const bool on) { m_bCoverageAlpha = on; }
  // See d3d8_state_digest.
  uint64_t StateDigest();
  ~CD3DDevice8() override;

  HRESULT QueryInterface(REFIID riid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;

  HRESULT TestCooperativeLevel() override;
  UINT GetAvailableTextureMem() override;
  HRESULT GetDirect3D(IDirect3D8** d3d) override;
  HRESULT GetDeviceCaps(D3DCAPS8* caps) override;
  HRESULT GetDisplayMode(D3DDISPLAYMODE* mode) override;
  HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* params) override;
  HRESULT Reset(D3DPRESENT_PARAMETERS* presentParams) override;
  HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindowOverride,
                  const void* dirtyRegion) override;
  HRESULT GetBackBuffer(UINT backBuffer, D3DBACKBUFFER_TYPE type, IDirect3DSurface8** surface) override;

  HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                        IDirect3DTexture8** texture) override;
  HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                             IDirect3DVertexBuffer8** buffer) override;
  HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                            IDirect3DIndexBuffer8** buffer) override;
  HRESULT CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                             BOOL lockable, IDirect3DSurface8** surface) override;
  HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format,
                                    D3DMULTISAMPLE_TYPE multiSample, IDirect3DSurface8** surface) override;
  HRESULT CreateImageSurface(UINT width, UINT height, D3DFORMAT format, IDirect3DSurface8** surface) override;
  HRESULT CopyRects(IDirect3DSurface8* source, const RECT* sourceRects, UINT rectCount,
                    IDirect3DSurface8* dest, const POINT* destPoints) override;
  HRESULT UpdateTexture(IDirect3DBaseTexture8* source, IDirect3DBaseTexture8* dest) override;

  HRESULT SetRenderTarget(IDirect3DSurface8* renderTarget, IDirect3DSurface8* depthStencil) override;
  HRESULT GetRenderTarget(IDirect3DSurface8** renderTarget) override;
  HRESULT GetDepthStencilSurface(IDirect3DSurface8** depthStencil) override;
  HRESULT BeginScene() override;
  HRESULT EndScene() override;
  HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                DWORD stencil) override;

  HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override;
  HRESULT MultiplyTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
  HRESULT SetViewport(const D3DVIEWPORT8* viewport) override;
  HRESULT GetViewport(D3DVIEWPORT8* viewport) override;
  HRESULT SetMaterial(const D3DMATERIAL8* material) override;
  HRESULT GetMaterial(D3DMATERIAL8* material) override;
  HRESULT SetLight(DWORD index, const D3DLIGHT8* light) override;
  HRESULT GetLight(DWORD index, D3DLIGHT8* light) override;
  HRESULT LightEnable(DWORD index, BOOL enable) override;
  HRESULT GetLightEnable(DWORD index, BOOL* enable) override;
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
  HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
  HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture8* texture) override;
  HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture8** texture) override;
  HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
  HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) override;
  HRESULT ValidateDevice(DWORD* passes) override;

  HRESULT BeginStateBlock() override;
  HRESULT EndStateBlock(DWORD* token) override;
  HRESULT ApplyStateBlock(DWORD token) override;
  HRESULT CaptureStateBlock(DWORD token) override;
  HRESULT DeleteStateBlock(DWORD token) override;
  HRESULT CreateStateBlock(D3DSTATEBLOCKTYPE type, DWORD* token) override;

  HRESULT SetVertexShader(DWORD handle) override;
  HRESULT GetVertexShader(DWORD* handle) override;
  HRESULT CreateVertexShader(const DWORD* declaration, const DWORD* function, DWORD* handle,
                             DWORD usage) override;
  HRESULT DeleteVertexShader(DWORD handle) override;
  HRESULT SetVertexShaderConstant(DWORD reg, const void* data, DWORD count) override;
  HRESULT GetVertexShaderConstant(DWORD reg, void* data, DWORD count) override;
  HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) override;
  HRESULT GetStreamSource(UINT stream, IDirect3DVertexBuffer8** buffer, UINT* stride) override;
  HRESULT SetIndices(IDirect3DIndexBuffer8* buffer, UINT baseVertexIndex) override;
  HRESULT GetIndices(IDirect3DIndexBuffer8** buffer, UINT* baseVertexIndex) override;
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override;
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount, UINT startIndex,
                               UINT primitiveCount) override;
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                          UINT stride) override;
  HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount, UINT primitiveCount,
                                 const void* indices, D3DFORMAT indexFormat, const void* vertices,
                                 UINT stride) override;

  // For the device's children and the hooks.
  std::recursive_mutex& Mutex() { return m_mutex; }
  // Takes the device's GL context on this thread; false off the device's thread.
  bool EnterGl();
  void Register(CD3DDeviceChild* child);
  void Unregister(CD3DDeviceChild* child);
  void FreeGlTexture(GLuint texture);
  void FreeGlBuffer(GLuint buffer);
  void FreeGlRenderbuffer(GLuint renderbuffer);
  CGlState& Gl() { return m_gl; }
  GLuint ReadFramebuffer() const { return m_glReadFramebuffer; }
  // Copies a multisampled renderbuffer into a texture of the same size.
  void ResolveInto(GLuint renderbuffer, GLuint texture, UINT width, UINT height);
  void HoldLost(bool held);
  size_t ProgramCount() const { return m_programs.Size(); }
  void ForgetPrograms();
  size_t VertexShaderCount() const { return m_shaders.size(); }
  size_t ResourceCount() {
    const std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_children.size();
  }
  HRESULT CaptureVertexShader(DWORD handle, const void* vertices, UINT count, UINT stride,
                              std::vector<VsOutput>& out);

private:
  CD3DDevice8(CDirect3D8* d3d, UINT adapter, HWND focusWindow, DWORD behaviorFlags);
  HRESULT Initialise(const D3DPRESENT_PARAMETERS& params);
  HRESULT ValidatePresentParams(D3DPRESENT_PARAMETERS& params) const;
  HRESULT CreateSwapChain(const D3DPRESENT_PARAMETERS& params);
  // After a switch into or out of full screen: the window, and GL, at the new size.
  void AwaitWindowSize();
  void ReleaseSwapChain();
  // A render target or depth surface with GL storage; kind gives the format kind it must have.
  HRESULT CreateGlSurface(D3DSurfaceKind kind, UINT width, UINT height, D3DFORMAT format,
                          D3DMULTISAMPLE_TYPE multiSample, bool lockable, IDirect3DSurface8** surface);
  void SetDefaultState();
  void UpdateLoss();
  bool Drawable() const { return m_loss == DEVICE_USABLE; }

  // Vertex shaders (d3d8_shader.cpp).
  D3DVertexShader* FindShader(DWORD handle) const;
  // The shader of the current handle, or null for a vertex format.
  D3DVertexShader* CurrentShader() const { return (m_state.fvf & 1) ? FindShader(m_state.fvf) : nullptr; }
  // The current handle's input: a vertex format's layout, or for a shader a
  // layout of its stride alone; invalid when the handle names nothing.
  D3DFvfLayout InputLayout() const;
  // A shader's def and declaration constants, into the registers, as set.
  void LoadShaderConstants(const D3DVertexShader& shader);
  void ReleaseShaders();
  void ConstantsChanged() { ++m_uConstantsVersion; }
  // Vertex attribute arrays: the shader's declaration, or the format's layout.
  void SetAttributes(const D3DFvfLayout& layout, const D3DVertexShader* shader, UINT stride);

  // Drawing (d3d8_draw.cpp).
  // The render target and, unless the draw may go without it (see
  // m_bDepthThisFrame), the depth buffer, attached to m_glFramebuffer.
  // depthUsed: the caller needs the depth buffer.
  bool BindTargets(bool depthUsed);
  // One draw of the primitives from the bound vertex buffer; indexType 0 draws without indices.
  HRESULT Draw(D3DPRIMITIVETYPE type, UINT primitiveCount, const D3DFvfLayout& layout, GLuint vertexBuffer,
               UINT stride, GLenum indexType, size_t indexOffset, GLint baseVertex, GLint firstVertex);
  bool ApplyPipeline(const D3DFvfLayout& layout, const D3DVertexShader* shader);
  void ApplySampler();
  HRESULT CheckIndices(const BYTE* indices, D3DFORMAT format, UINT first, UINT count, UINT baseVertex,
                       UINT vertexCount) const;

  // State (d3d8_states.cpp).
  D3DDeviceState& Target() { return m_pRecording ? m_pRecording->values : m_state; }
  void CaptureInto(D3DStateBlock& block);
  void ApplyFrom(const D3DStateBlock& block);

  std::atomic<ULONG> m_refs{1};
  uint64_t m_uGeneration = 0;
  CDirect3D8* m_pD3D; // the object it came from; may be gone (CDirect3D8::IsLive)
  D3DDEVICE_CREATION_PARAMETERS m_creation;
  D3DPRESENT_PARAMETERS m_present = {}; // as last created or reset, sizes filled in
  D3DCAPS8 m_caps = {};
  std::recursive_mutex m_mutex;
  const std::thread::id m_owner; // the thread that owns the GL context
  HWND m_hWindow = nullptr;      // the window drawn into (the device window, else the focus window)
  SDL_Window* m_window = nullptr;
  SDL_GLContext m_context = nullptr;
  bool m_bFullScreen = false;
  FramePacer m_pacer; // presents kept to the display's refresh (see CreateSwapChain)

  CGlState m_gl;
  CGlProgramCache m_programs;
  GLuint m_glFramebuffer = 0;        // drawing into the current render target
  GLuint m_glReadFramebuffer = 0;    // reading surfaces back and presenting
  GLuint m_glResolveFramebuffer = 0; // the texture side of a multisample resolve
  GLuint m_glVertexArray = 0;
  GLuint m_glStreamBuffer = 0;  // vertices of DrawPrimitiveUP
  GLuint m_glStreamIndices = 0; // indices of DrawIndexedPrimitiveUP
  GLuint m_glSampler = 0;
  uint32_t m_uAttribMask = 0xFFFFFFFFu;          // enabled vertex attributes (unknown at first)
  GLuint m_glBoundColor = 0, m_glBoundDepth = 0; // attached to m_glFramebuffer
  GLint m_iBoundColorLevel = -1;                 // BOUND_RENDERBUFFER: m_glBoundColor names a renderbuffer
  // A draw tested depth since the last Present, or in the frame before it:
  // the depth buffer then stays attached.  Without one (a 2D page) it is taken
  // off for the sprite's marked quads (SetTexelAligned2D), as Mesa's software
  // rasteriser takes its fast 2D path only into a framebuffer without depth.
  // Both cleared by Present.
  bool m_bDepthThisFrame = false, m_bDepthLastFrame = false;
  bool m_bTexelAligned2D = false; // see SetTexelAligned2D
  bool m_bCoverageAlpha = false;  // see SetCoverageAlpha
  static constexpr GLint BOUND_RENDERBUFFER = -2;
  bool m_bAnisotropy = false; // GL has anisotropic filtering
  static constexpr int SAMPLER_PARAMS = 8;
  uint32_t m_uSampler[SAMPLER_PARAMS] = {}; // stage 0's sampler as last sent to GL
  bool m_bSamplerKnown = false;

  std::unordered_set<CD3DDeviceChild*> m_children;
  std::vector<std::pair<int, GLuint>> m_pendingFree; // GL names released off the device's thread

  std::unique_ptr<CD3DSurface8> m_pBackBuffer;
  std::unique_ptr<CD3DSurface8> m_pAutoDepth;
  CD3DSurface8* m_pRenderTarget = nullptr; // referenced
  CD3DSurface8* m_pDepthStencil = nullptr; // referenced; may be null

  D3DDeviceState m_state;
  std::unique_ptr<D3DStateBlock> m_pRecording; // while BeginStateBlock records
  std::map<DWORD, std::unique_ptr<D3DVertexShader>> m_shaders;
  uint32_t m_uNextShader = 1;
  uint64_t m_uConstantsVersion = 1;
  std::map<DWORD, std::unique_ptr<D3DStateBlock>> m_stateBlocks;
  DWORD m_dwNextStateBlock = 1;

  bool m_bInScene = false;
  D3DDeviceLoss m_loss = DEVICE_USABLE;
  bool m_bHoldLost = false;
  DWORD m_dwDepartures = 0; // the window's departures at creation or the last Reset
};

template <typename Interface, D3DRESOURCETYPE TYPE>
HRESULT CD3DResource<Interface, TYPE>::GetDevice(IDirect3DDevice8** device) {
  if (device == nullptr) return D3DERR_INVALIDCALL;
  *device = m_pDevice;
  if (m_pDevice == nullptr) return D3DERR_INVALIDCALL;
  m_pDevice->AddRef();
  return D3D_OK;
}

template <typename Interface, D3DRESOURCETYPE TYPE>
HRESULT CD3DBuffer<Interface, TYPE>::Lock(const UINT offset, const UINT size, BYTE** const data,
                                          const DWORD flags) {
  if (this->m_pDevice == nullptr) return m_store.Lock(offset, size, data, flags);
  const std::lock_guard<std::recursive_mutex> lock(this->m_pDevice->Mutex());
  return m_store.Lock(offset, size, data, flags);
}

template <typename Interface, D3DRESOURCETYPE TYPE> HRESULT CD3DBuffer<Interface, TYPE>::Unlock() {
  if (this->m_pDevice == nullptr) return m_store.Unlock();
  const std::lock_guard<std::recursive_mutex> lock(this->m_pDevice->Mutex());
  return m_store.Unlock();
}
