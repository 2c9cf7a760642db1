// Surfaces, textures, vertex and index buffers, and the device calls that
// make and copy them.
#include "platform/d3d8_impl.h"
#include "platform/d3d8_trace.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// Vertex and index buffers larger than this are refused rather than tried.
constexpr UINT MAX_BUFFER_BYTES = 64u << 20;

// Counts the levels of a full mip chain by halving each side, never below 1, until both reach 1.
// For example, 256x64 goes 128x32, 64x16, 32x8, 16x4, 8x2, 4x1, 2x1, 1x1, which gives 9 levels
// with the top one.
UINT full_chain_levels(UINT width, UINT height) {
  UINT levels = 1;
  while (width > 1 || height > 1) {
    width = std::max(1u, width / 2);
    height = std::max(1u, height / 2);
    ++levels;
  }
  return levels;
}

// A format whose glFormat is 0 has no GL client format to upload its bytes through, so
// CreateTexture refuses it.
bool upload_format(const D3DFormatInfo& format) { return format.glFormat != 0; }

// Process-wide switch, set by d3d8_set_texture_widening and read by Widens. Prepare compares it
// against each texture's recorded choice on every call, so turning it rebuilds existing 16-bit
// textures the next time they are prepared.
std::atomic<bool> s_widen16{true};

// A 16-bit level widened to 8 bits a channel by bit replication, as Mesa's
// software rasteriser widens 16-bit texels when it samples them: the texels
// it reads are the same, without the unpacking at every sample.
std::vector<uint32_t> widened_level(const CD3DSurface8& surface) {
  // Produces one ARGB word per texel, with rows packed at the level's width and no padding. The
  // source rows are stepped at the format's pitch instead. A 64x32 level gives 2048 words.
  const D3DFormatInfo& format = surface.Format();
  std::vector<uint32_t> argb(static_cast<size_t>(surface.Width()) * surface.Height());
  const UINT pitch = d3d_format_pitch(format, surface.Width());
  for (UINT y = 0; y < surface.Height(); ++y)
    d3d_row_to_argb(format, surface.Bytes() + static_cast<size_t>(y) * pitch, surface.Width(),
                    argb.data() + static_cast<size_t>(y) * surface.Width());
  return argb;
}

} // namespace

// ---------------------------------------------------------------------------
// Surfaces

CD3DSurface8::CD3DSurface8(CD3DDevice8* const device, const D3DSurfaceKind kind, const D3DFormatInfo& format,
                           const UINT width, const UINT height, const bool lockable,
                           const D3DMULTISAMPLE_TYPE multiSample)
    : CD3DDeviceChild(device), m_refs(kind == SURFACE_BACK_BUFFER || kind == SURFACE_AUTO_DEPTH ? 0 : 1),
      m_kind(kind), m_format(format), m_uWidth(width), m_uHeight(height), m_bLockable(lockable),
      m_multiSample(multiSample) {
  // Only image surfaces get their bytes here. Render targets and depth surfaces get theirs, if
  // lockable, in CreateGlStorage. The swap chain's back buffer and auto depth start with 0
  // references because the device owns them, so a game's AddRef/Release pairs never delete them.
  if (kind == SURFACE_IMAGE) m_data.assign(static_cast<size_t>(d3d_format_pitch(format, width)) * height, 0);
}

// A texture level is built with no device child registration; its device is copied from the
// container afterwards. Levels of a render-target texture hold no bytes and cannot be locked,
// since their pixels live only in the texture's GL name.
CD3DSurface8::CD3DSurface8(CD3DTexture8* const container, const UINT level, const D3DFormatInfo& format,
                           const UINT width, const UINT height)
    : CD3DDeviceChild(nullptr), m_refs(0), m_kind(SURFACE_TEXTURE_LEVEL), m_format(format), m_uWidth(width),
      m_uHeight(height), m_bLockable(!container->IsRenderTarget()), m_pContainer(container), m_uLevel(level) {
  // Levels are not registered: their texture answers for them.
  m_pDevice = container->Device();
  if (!container->IsRenderTarget())
    m_data.assign(static_cast<size_t>(d3d_format_pitch(format, width)) * height, 0);
}

// Levels own no GL names, since the container frees the one texture they share. Other surfaces
// free their texture and renderbuffer through the device, unless OnDeviceGone has already cleared
// the device.
CD3DSurface8::~CD3DSurface8() {
  if (m_kind == SURFACE_TEXTURE_LEVEL) {
    m_pDevice = nullptr; // never registered
    return;
  }
  if (m_pDevice != nullptr) {
    m_pDevice->FreeGlTexture(m_glTexture);
    m_pDevice->FreeGlRenderbuffer(m_glRenderbuffer);
  }
}

// Clearing the names and the device here makes the destructor skip freeing, so nothing is handed
// back to a context that no longer exists.
void CD3DSurface8::OnDeviceGone() {
  // The context is going with the device, and its names with it.
  m_glTexture = 0;
  m_glRenderbuffer = 0;
  m_pDevice = nullptr;
}

// Created render targets and depth surfaces always stand in the way of a device reset. Swap-chain
// surfaces do so only while HeldByGame says the game still holds them. Images and texture levels
// never do.
bool CD3DSurface8::BlocksReset() const {
  switch (m_kind) {
  case SURFACE_RENDER_TARGET:
  case SURFACE_DEPTH_STENCIL:
    return true;
  case SURFACE_BACK_BUFFER:
  case SURFACE_AUTO_DEPTH:
    return HeldByGame();
  default:
    return false;
  }
}

// No interface is ever answered. The out pointer is cleared before the failure so callers never
// see stale data.
HRESULT CD3DSurface8::QueryInterface(REFIID, void** const object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  return E_NOINTERFACE;
}

// A level has no count of its own: it forwards to its texture, so holding a level keeps the whole
// texture alive.
ULONG CD3DSurface8::AddRef() {
  if (m_kind == SURFACE_TEXTURE_LEVEL) return m_pContainer->AddRef();
  return ++m_refs;
}

ULONG CD3DSurface8::Release() {
  if (m_kind == SURFACE_TEXTURE_LEVEL) return m_pContainer->Release();
  // The swap chain's surfaces belong to the device; a game that releases
  // them too often only brings their count to 0.
  if (m_refs == 0) return 0;
  const ULONG refs = --m_refs;
  // A count reaching 0 deletes created surfaces but leaves the device's back buffer and auto depth
  // in place.
  if (refs == 0 && m_kind != SURFACE_BACK_BUFFER && m_kind != SURFACE_AUTO_DEPTH) delete this;
  return refs;
}

// The out pointer is written even when the device is gone, so it reads null alongside the failure
// code.
HRESULT CD3DSurface8::GetDevice(IDirect3DDevice8** const device) {
  if (device == nullptr) return D3DERR_INVALIDCALL;
  *device = m_pDevice;
  if (m_pDevice == nullptr) return D3DERR_INVALIDCALL;
  m_pDevice->AddRef();
  return D3D_OK;
}

// The interface id is not looked at. A texture level answers with its texture, and any other
// surface answers with its device, each with a reference added.
HRESULT CD3DSurface8::GetContainer(REFIID, void** const container) {
  if (container == nullptr) return D3DERR_INVALIDCALL;
  *container = nullptr;
  if (m_pContainer != nullptr) {
    m_pContainer->AddRef();
    *container = static_cast<IDirect3DTexture8*>(m_pContainer);
    return D3D_OK;
  }
  if (m_pDevice == nullptr) return D3DERR_INVALIDCALL;
  m_pDevice->AddRef();
  *container = static_cast<IDirect3DDevice8*>(m_pDevice);
  return D3D_OK;
}

// Usage and pool follow the surface kind. Texture levels report their container's usage and pool,
// images report system memory, and everything else reports the default pool. The size reported is
// the format's pitch at full width times the height.
HRESULT CD3DSurface8::GetDesc(D3DSURFACE_DESC* const desc) {
  if (desc == nullptr) return D3DERR_INVALIDCALL;
  DWORD usage = 0;
  D3DPOOL pool = D3DPOOL_DEFAULT;
  switch (m_kind) {
  case SURFACE_TEXTURE_LEVEL:
    usage = m_pContainer->Usage();
    pool = m_pContainer->Pool();
    break;
  case SURFACE_RENDER_TARGET:
  case SURFACE_BACK_BUFFER:
    usage = D3DUSAGE_RENDERTARGET;
    break;
  case SURFACE_DEPTH_STENCIL:
  case SURFACE_AUTO_DEPTH:
    usage = D3DUSAGE_DEPTHSTENCIL;
    break;
  case SURFACE_IMAGE:
    pool = D3DPOOL_SYSTEMMEM;
    break;
  }
  *desc = {
      m_format.format, D3DRTYPE_SURFACE, usage,    pool, d3d_format_pitch(m_format, m_uWidth) * m_uHeight,
      m_multiSample,   m_uWidth,         m_uHeight};
  return D3D_OK;
}

// A level counts as a colour target only when its texture was made as a render target.
bool CD3DSurface8::IsColorTarget() const {
  if (m_kind == SURFACE_TEXTURE_LEVEL) return m_pContainer->IsRenderTarget();
  return m_kind == SURFACE_RENDER_TARGET || m_kind == SURFACE_BACK_BUFFER;
}

// Every level of a texture answers with the one GL texture of its container. ReadArgb and
// WriteArgb pick the level through m_uLevel.
GLuint CD3DSurface8::GlTexture() const {
  return m_kind == SURFACE_TEXTURE_LEVEL ? m_pContainer->GlTexture() : m_glTexture;
}

// Rectangles are half-open and must be non-empty and lie inside the surface. On a 64x64 surface,
// {0,0,64,64} passes, {10,10,10,20} fails as empty, and {0,0,65,1} fails as too wide.
bool CD3DSurface8::RectInside(const RECT& rect) const {
  return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
         static_cast<UINT>(rect.right) <= m_uWidth && static_cast<UINT>(rect.bottom) <= m_uHeight;
}

// Depth and multisampled surfaces get a renderbuffer, and every colour surface also gets a
// single-sample texture. A multisampled colour target therefore has both: drawing goes to the
// renderbuffer and Resolve copies it into the texture that reads and sampling use. A
// D3DMULTISAMPLE_NONE surface passes 0 samples. Success is judged by glGetError after all the
// calls.
bool CD3DSurface8::CreateGlStorage() {
  if (m_pDevice == nullptr || !m_pDevice->EnterGl()) return false;
  const GLsizei samples = static_cast<GLsizei>(m_multiSample);
  if (IsDepth() || Multisampled()) {
    glGenRenderbuffers(1, &m_glRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_glRenderbuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, m_format.glInternal,
                                     static_cast<GLsizei>(m_uWidth), static_cast<GLsizei>(m_uHeight));
  }
  if (!IsDepth()) {
    glGenTextures(1, &m_glTexture);
    m_pDevice->Gl().BindTexture(m_glTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(d3d_texture_internal(m_format)),
                 static_cast<GLsizei>(m_uWidth), static_cast<GLsizei>(m_uHeight), 0, m_format.glFormat,
                 m_format.glType, nullptr);
    // With a single level and a maximum level of 0, the texture is complete without mipmaps
    // whatever the minifying filter is.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Formats without alpha sample with alpha 1, whatever GL keeps in that channel.
    if (!m_format.alpha) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    // A lockable colour target gets a byte copy that LockRect fills from GL and UnlockRect writes
    // back from.
    if (m_bLockable) m_data.assign(static_cast<size_t>(d3d_format_pitch(m_format, m_uWidth)) * m_uHeight, 0);
  }
  return glGetError() == GL_NO_ERROR;
}

// Does nothing unless m_bUnresolved is set. It copies the multisampled renderbuffer into the
// texture through the device, then clears the flag so repeated reads do not copy again.
void CD3DSurface8::Resolve() {
  if (!m_bUnresolved || m_pDevice == nullptr || !m_pDevice->EnterGl()) return;
  m_pDevice->ResolveInto(m_glRenderbuffer, m_glTexture, m_uWidth, m_uHeight);
  m_bUnresolved = false;
}

// Writes the rectangle as packed rows of rect-width ARGB words. Depth surfaces are refused, and so
// is any rectangle outside the surface.
HRESULT CD3DSurface8::ReadArgb(const RECT& rect, uint32_t* const argb) {
  if (!RectInside(rect) || IsDepth()) return D3DERR_INVALIDCALL;
  const UINT width = static_cast<UINT>(rect.right - rect.left);
  const UINT height = static_cast<UINT>(rect.bottom - rect.top);
  const UINT pitch = d3d_format_pitch(m_format, m_uWidth);
  // Texture levels and images are read from their bytes; render targets from GL.
  if (m_kind == SURFACE_TEXTURE_LEVEL ? !m_data.empty() : m_kind == SURFACE_IMAGE) {
    for (UINT y = 0; y < height; ++y)
      d3d_row_to_argb(m_format, m_data.data() + (rect.top + y) * pitch + rect.left * m_format.bytes, width,
                      argb + static_cast<size_t>(y) * width);
    return D3D_OK;
  }
  if (m_pDevice == nullptr) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_pDevice->Mutex());
  if (!m_pDevice->EnterGl() || GlTexture() == 0) return D3DERR_INVALIDCALL;
  // Resolving first makes multisampled drawing visible in the texture being read.
  Resolve();
  // Attaches the chosen level of the texture to the device's read framebuffer, so glReadPixels
  // reads that level.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_pDevice->ReadFramebuffer());
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GlTexture(),
                         static_cast<GLint>(m_uLevel));
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  // Rows are stored top first, as Direct3D numbers them.
  glReadPixels(rect.left, rect.top, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_BGRA,
               GL_UNSIGNED_INT_8_8_8_8_REV, argb);
  // The alpha byte is forced to 0xFF for formats without alpha, so callers see opaque pixels
  // regardless of what GL stored there.
  if (!m_format.alpha)
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) argb[i] |= 0xFF000000u;
  return glGetError() == GL_NO_ERROR ? D3D_OK : D3DERR_INVALIDCALL;
}

// The inverse of ReadArgb. On the byte path it marks the container's level dirty, so the next
// Prepare uploads it. On the GL path it writes straight into the level of the GL texture.
HRESULT CD3DSurface8::WriteArgb(const RECT& rect, const uint32_t* const argb) {
  if (!RectInside(rect) || IsDepth()) return D3DERR_INVALIDCALL;
  const UINT width = static_cast<UINT>(rect.right - rect.left);
  const UINT height = static_cast<UINT>(rect.bottom - rect.top);
  const UINT pitch = d3d_format_pitch(m_format, m_uWidth);
  if (m_kind == SURFACE_TEXTURE_LEVEL ? !m_data.empty() : m_kind == SURFACE_IMAGE) {
    for (UINT y = 0; y < height; ++y)
      d3d_argb_to_row(m_format, argb + static_cast<size_t>(y) * width, width,
                      m_data.data() + (rect.top + y) * pitch + rect.left * m_format.bytes);
    if (m_pContainer != nullptr) m_pContainer->MarkDirty(m_uLevel);
    return D3D_OK;
  }
  if (m_pDevice == nullptr) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_pDevice->Mutex());
  if (!m_pDevice->EnterGl() || GlTexture() == 0) return D3DERR_INVALIDCALL;
  // Through the surface's own format, so the stored values are those a lock would show.
  std::vector<BYTE> bytes(static_cast<size_t>(d3d_format_pitch(m_format, width)) * height);
  for (UINT y = 0; y < height; ++y)
    d3d_argb_to_row(m_format, argb + static_cast<size_t>(y) * width, width,
                    bytes.data() + static_cast<size_t>(y) * d3d_format_pitch(m_format, width));
  m_pDevice->Gl().BindTexture(GlTexture());
  glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(m_uLevel), rect.left, rect.top,
                  static_cast<GLsizei>(width), static_cast<GLsizei>(height), m_format.glFormat,
                  m_format.glType, bytes.data());
  return glGetError() == GL_NO_ERROR ? D3D_OK : D3DERR_INVALIDCALL;
}

// A null device leaves the mutex untaken. A surface can be locked once at a time, and depth or
// unlockable surfaces are refused. A null rect means the whole surface.
HRESULT CD3DSurface8::LockRect(D3DLOCKED_RECT* const locked, const RECT* const rect, const DWORD flags) {
  // Another thread may fill a texture while the device's thread draws.
  std::unique_lock<std::recursive_mutex> lock;
  if (m_pDevice != nullptr) lock = std::unique_lock<std::recursive_mutex>(m_pDevice->Mutex());
  if (locked == nullptr || m_bLocked || !m_bLockable || IsDepth()) return D3DERR_INVALIDCALL;
  const RECT area =
      rect != nullptr ? *rect : RECT{0, 0, static_cast<LONG>(m_uWidth), static_cast<LONG>(m_uHeight)};
  if (!RectInside(area)) return D3DERR_INVALIDCALL;
  const UINT pitch = d3d_format_pitch(m_format, m_uWidth);
  // The whole target is read back even for a small rectangle. Locking 16x16 of a 640x480 target
  // reads all 640x480 into the byte copy.
  if (m_kind == SURFACE_RENDER_TARGET || m_kind == SURFACE_BACK_BUFFER) {
    // A lockable render target shows its pixels through a copy.
    const RECT all = {0, 0, static_cast<LONG>(m_uWidth), static_cast<LONG>(m_uHeight)};
    std::vector<uint32_t> argb(static_cast<size_t>(m_uWidth) * m_uHeight);
    if (FAILED(ReadArgb(all, argb.data()))) return D3DERR_INVALIDCALL;
    for (UINT y = 0; y < m_uHeight; ++y)
      d3d_argb_to_row(m_format, argb.data() + static_cast<size_t>(y) * m_uWidth, m_uWidth,
                      m_data.data() + static_cast<size_t>(y) * pitch);
  }
  // For textures, any writable lock restamps at once and counts as an open lock, which holds back
  // Upload until the matching unlock.
  if (m_pContainer != nullptr) {
    // The bytes may change from here on, whether or not the unlock says so.
    if ((flags & D3DLOCK_READONLY) == 0) m_pContainer->Restamp();
    m_pContainer->LockChanged(+1);
  }
  // Pitch is the full surface's pitch, so the game steps from the rectangle's first row to the
  // next in whole-surface rows.
  locked->Pitch = static_cast<INT>(pitch);
  locked->pBits =
      m_data.data() + static_cast<size_t>(area.top) * pitch + static_cast<size_t>(area.left) * m_format.bytes;
  m_bLocked = true;
  m_dwLockFlags = flags;
  m_lockRect = area;
  return D3D_OK;
}

// For texture levels, a writable unlock marks the level dirty unless D3DLOCK_NO_DIRTY_UPDATE was
// given, and the open-lock count is dropped. For render targets, only the locked rectangle is
// written back through WriteArgb. That call takes the device mutex again, which the recursive
// mutex allows. Image surfaces need nothing, because their bytes are their storage.
HRESULT CD3DSurface8::UnlockRect() {
  std::unique_lock<std::recursive_mutex> lock;
  if (m_pDevice != nullptr) lock = std::unique_lock<std::recursive_mutex>(m_pDevice->Mutex());
  if (!m_bLocked) return D3DERR_INVALIDCALL;
  m_bLocked = false;
  const bool changed = (m_dwLockFlags & D3DLOCK_READONLY) == 0;
  if (m_pContainer != nullptr) {
    if (changed && (m_dwLockFlags & D3DLOCK_NO_DIRTY_UPDATE) == 0) m_pContainer->MarkDirty(m_uLevel);
    m_pContainer->LockChanged(-1);
    return D3D_OK;
  }
  if (changed && (m_kind == SURFACE_RENDER_TARGET || m_kind == SURFACE_BACK_BUFFER)) {
    const UINT width = static_cast<UINT>(m_lockRect.right - m_lockRect.left);
    const UINT height = static_cast<UINT>(m_lockRect.bottom - m_lockRect.top);
    const UINT pitch = d3d_format_pitch(m_format, m_uWidth);
    std::vector<uint32_t> argb(static_cast<size_t>(width) * height);
    for (UINT y = 0; y < height; ++y)
      d3d_row_to_argb(m_format,
                      m_data.data() + (m_lockRect.top + y) * pitch + m_lockRect.left * m_format.bytes, width,
                      argb.data() + static_cast<size_t>(y) * width);
    return WriteArgb(m_lockRect, argb.data());
  }
  return D3D_OK;
}

// ---------------------------------------------------------------------------
// Textures

CD3DTexture8::CD3DTexture8(CD3DDevice8* const device, const D3DFormatInfo& format, UINT width, UINT height,
                           const UINT levels, const DWORD usage, const D3DPOOL pool)
    : CD3DResource(device), m_format(format), m_dwUsage(usage), m_pool(pool) {
  // Each level halves the one above, floored at 1. Three levels from 100x30 are 100x30, 50x15 and
  // 25x7.
  for (UINT level = 0; level < levels; ++level) {
    m_levels.push_back(std::make_unique<CD3DSurface8>(this, level, format, width, height));
    width = std::max(1u, width / 2);
    height = std::max(1u, height / 2);
  }
  // Fresh levels are zero, as the GL copy will be once it is made.
  Restamp();
}

// Frees both GL copies, the one used for drawing and the unwidened one, unless the device has
// already gone.
CD3DTexture8::~CD3DTexture8() {
  if (m_pDevice == nullptr) return;
  m_pDevice->FreeGlTexture(m_glTexture);
  m_pDevice->FreeGlTexture(m_glOwnBits);
}

// Passes the loss down to every level, so none of them keeps a dangling device pointer.
void CD3DTexture8::OnDeviceGone() {
  m_glTexture = 0;
  m_glOwnBits = 0;
  m_pDevice = nullptr;
  for (auto& level : m_levels) level->OnDeviceGone();
}

// Only managed textures take a new LOD, clamped to the last level; others keep theirs. The
// previous value is returned either way. With 5 levels, asking for 9 stores 4.
DWORD CD3DTexture8::SetLOD(const DWORD lod) {
  const DWORD old = m_dwLod;
  if (m_pool == D3DPOOL_MANAGED) m_dwLod = std::min<DWORD>(lod, GetLevelCount() - 1);
  return old;
}

HRESULT CD3DTexture8::GetLevelDesc(const UINT level, D3DSURFACE_DESC* const desc) {
  if (level >= m_levels.size()) return D3DERR_INVALIDCALL;
  return m_levels[level]->GetDesc(desc);
}

// The texture's count is raised because levels share it; the caller's later Release on the level
// drops it again.
HRESULT CD3DTexture8::GetSurfaceLevel(const UINT level, IDirect3DSurface8** const surface) {
  if (surface == nullptr) return D3DERR_INVALIDCALL;
  *surface = nullptr;
  if (level >= m_levels.size()) return D3DERR_INVALIDCALL;
  AddRef();
  *surface = m_levels[level].get();
  return D3D_OK;
}

HRESULT CD3DTexture8::LockRect(const UINT level, D3DLOCKED_RECT* const locked, const RECT* const rect,
                               const DWORD flags) {
  if (level >= m_levels.size()) return D3DERR_INVALIDCALL;
  return m_levels[level]->LockRect(locked, rect, flags);
}

HRESULT CD3DTexture8::UnlockRect(const UINT level) {
  if (level >= m_levels.size()) return D3DERR_INVALIDCALL;
  return m_levels[level]->UnlockRect();
}

// The rectangle is not looked at: every level is marked dirty and uploaded whole.
HRESULT CD3DTexture8::AddDirtyRect(const RECT*) {
  for (UINT level = 0; level < m_levels.size(); ++level) MarkDirty(level);
  return D3D_OK;
}

namespace {
std::atomic<uint64_t> s_textureStamps{0}; // the last stamp handed out, by every texture of the process
} // namespace

// A stamp is never handed out twice, so a texture made where a released one
// lived has another.
void CD3DTexture8::Restamp() { m_uStamp.store(s_textureStamps.fetch_add(1) + 1, std::memory_order_relaxed); }

// Stamps start at 1, since the first fetch_add returns 0, so 0 is never a real stamp and stands
// for no texture.
uint64_t d3d8_texture_stamp(IDirect3DTexture8* const texture) {
  return texture != nullptr ? static_cast<CD3DTexture8*>(texture)->Stamp() : 0;
}

// Restamps even after the device is gone. Each level sets its own bit in both dirty masks, one
// mask per GL copy, so level 3 sets 0x8.
void CD3DTexture8::MarkDirty(const UINT level) {
  Restamp();
  if (m_pDevice == nullptr) return;
  const std::lock_guard<std::recursive_mutex> lock(m_pDevice->Mutex());
  m_uDirty |= 1u << level;
  m_uDirtyOwnBits |= 1u << level;
}

// Counts locks open on any level under the device mutex. Upload leaves the texture alone until the
// count returns to 0.
void CD3DTexture8::LockChanged(const int delta) {
  if (m_pDevice == nullptr) return;
  const std::lock_guard<std::recursive_mutex> lock(m_pDevice->Mutex());
  m_iLocks += delta;
}

// Allocates every level, with no data, in the GL format given, which is either the widened one or
// the texture's own. The maximum level is the last level, so sampling never reaches undefined
// ones. The alpha swizzle follows the texture's own format even when the storage is widened.
bool CD3DTexture8::MakeGl(GLuint& name, const D3DFormatInfo& gl) {
  glGenTextures(1, &name);
  m_pDevice->Gl().BindTexture(name);
  for (UINT level = 0; level < m_levels.size(); ++level) {
    const CD3DSurface8& surface = *m_levels[level];
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(d3d_texture_internal(gl)),
                 static_cast<GLsizei>(surface.Width()), static_cast<GLsizei>(surface.Height()), 0,
                 gl.glFormat, gl.glType, nullptr);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(m_levels.size() - 1));
  if (!m_format.alpha) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
  return glGetError() == GL_NO_ERROR;
}

// Records whether this GL copy is widened, so Prepare can notice when the switch changes.
// Non-render-target textures mark every level dirty so the first Prepare uploads them all. Render
// targets keep their own format.
bool CD3DTexture8::CreateGlTexture() {
  if (m_pDevice == nullptr || !m_pDevice->EnterGl()) return false;
  // Render targets keep their format: what is drawn into them is stored at its depth.
  m_bWidened = Widens();
  if (!IsRenderTarget()) m_uDirty = AllLevels();
  return MakeGl(m_glTexture, m_bWidened ? *d3d_format_info(D3DFMT_A8R8G8B8) : m_format);
}

// Skips the upload when nothing is dirty or any level is locked, since those bytes may be half
// written; the dirty bits stay for a later call. Only dirty levels are sent, each whole, and the
// mask is cleared after all of them.
void CD3DTexture8::Upload(const GLuint name, uint32_t& dirty, const bool widened) {
  if (dirty == 0 || m_iLocks != 0) return;
  m_pDevice->Gl().BindTexture(name);
  for (UINT level = 0; level < m_levels.size(); ++level) {
    if ((dirty & (1u << level)) == 0) continue;
    const CD3DSurface8& surface = *m_levels[level];
    const GLsizei width = static_cast<GLsizei>(surface.Width()),
                  height = static_cast<GLsizei>(surface.Height());
    if (widened) {
      const std::vector<uint32_t> argb = widened_level(surface);
      glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, 0, width, height, GL_BGRA,
                      GL_UNSIGNED_INT_8_8_8_8_REV, argb.data());
    } else {
      // The locked bytes are what GL takes; see d3d8_format.cpp.
      glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, 0, width, height, m_format.glFormat,
                      m_format.glType, surface.Bytes());
    }
  }
  dirty = 0;
}

// Returns the GL name to draw with, or 0 on failure. Render targets are only created, never
// uploaded. For a widened texture, ownBits asks instead for a second GL copy that keeps the 16-bit
// format, with its own dirty mask.
GLuint CD3DTexture8::Prepare(const bool ownBits) {
  if (IsRenderTarget()) return m_glTexture != 0 || CreateGlTexture() ? m_glTexture : 0;
  if (m_glTexture != 0 && m_bWidened != Widens()) {
    // The switch was turned since the texture was made: made again as it now says.
    m_pDevice->FreeGlTexture(m_glTexture);
    m_pDevice->FreeGlTexture(m_glOwnBits);
    m_glTexture = m_glOwnBits = 0;
  }
  if (m_glTexture == 0 && !CreateGlTexture()) return 0;
  // The unwidened copy is made only on first request. Every level is then marked dirty, because
  // MarkDirty may have been tracking levels into a mask no copy yet used.
  if (ownBits && m_bWidened) {
    if (m_glOwnBits == 0) {
      if (!MakeGl(m_glOwnBits, m_format)) return 0;
      m_uDirtyOwnBits = AllLevels();
    }
    Upload(m_glOwnBits, m_uDirtyOwnBits, false);
    return m_glOwnBits;
  }
  Upload(m_glTexture, m_uDirty, m_bWidened);
  return m_glTexture;
}

// Only 2-byte formats widen, never render targets, and only while the process-wide switch is on.
bool CD3DTexture8::Widens() const { return m_format.bytes == 2 && !IsRenderTarget() && s_widen16; }

void d3d8_set_texture_widening(const bool enabled) { s_widen16 = enabled; }

// ---------------------------------------------------------------------------
// Buffers

HRESULT CD3DBufferStore::Lock(const UINT offset, UINT size, BYTE** const data, const DWORD flags) {
  // An offset past the end is refused, and a size of 0 means to the end. With 1000 bytes and
  // offset 200, size 0 locks 800 bytes, and size 900 is refused. The check compares against total
  // minus offset, so offset plus size cannot wrap.
  if (data == nullptr) return D3DERR_INVALIDCALL;
  *data = nullptr;
  const UINT total = Size();
  if (offset > total) return D3DERR_INVALIDCALL;
  if (size == 0) size = total - offset; // 0 locks to the end
  if (size > total - offset) return D3DERR_INVALIDCALL;
  // Read-only locks leave the dirty range alone. Writable ones grow it to cover both ranges:
  // locking 100..200 and then 500..600 sends 100..600. An empty range is one where begin equals
  // end.
  if ((flags & D3DLOCK_READONLY) == 0) {
    // Nested locks widen the range that goes to GL.
    if (m_uDirtyEnd == m_uDirtyBegin) {
      m_uDirtyBegin = offset;
      m_uDirtyEnd = offset + size;
    } else {
      m_uDirtyBegin = std::min(m_uDirtyBegin, offset);
      m_uDirtyEnd = std::max(m_uDirtyEnd, offset + size);
    }
  }
  // Prepare holds back partial uploads while this count is above 0.
  ++m_iLocks;
  *data = m_data.data() + offset;
  return D3D_OK;
}

// Only the count drops; the dirty range stays until Prepare sends it.
HRESULT CD3DBufferStore::Unlock() {
  if (m_iLocks == 0) return D3DERR_INVALIDCALL;
  --m_iLocks;
  return D3D_OK;
}

// The buffer is bound through the device's GL state cache, as an element or array buffer. The
// first call sends the whole store with glBufferData, using a dynamic hint for D3DUSAGE_DYNAMIC,
// so any pending range is cleared with it. Later calls send just the dirty range, and only when no
// lock is open.
GLuint CD3DBufferStore::Prepare(CGlState& gl, const bool elements) {
  if (m_glBuffer == 0) glGenBuffers(1, &m_glBuffer);
  if (elements)
    gl.BindElementBuffer(m_glBuffer);
  else
    gl.BindArrayBuffer(m_glBuffer);
  const GLenum target = elements ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
  if (!m_bAllocated) {
    glBufferData(target, static_cast<GLsizeiptr>(m_data.size()), m_data.data(),
                 (m_dwUsage & D3DUSAGE_DYNAMIC) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    m_bAllocated = true;
    m_uDirtyBegin = m_uDirtyEnd = 0;
  } else if (m_uDirtyEnd > m_uDirtyBegin && m_iLocks == 0) {
    glBufferSubData(target, m_uDirtyBegin, m_uDirtyEnd - m_uDirtyBegin, m_data.data() + m_uDirtyBegin);
    m_uDirtyBegin = m_uDirtyEnd = 0;
  }
  return m_glBuffer;
}

// A null device means the names went with the context and are only forgotten. Clearing
// m_bAllocated makes the next Prepare send the whole store again.
void CD3DBufferStore::FreeGl(CD3DDevice8* const device) {
  if (device != nullptr) device->FreeGlBuffer(m_glBuffer);
  m_glBuffer = 0;
  m_bAllocated = false;
}

CD3DVertexBuffer8::CD3DVertexBuffer8(CD3DDevice8* const device, const UINT size, const DWORD usage,
                                     const DWORD fvf, const D3DPOOL pool)
    : CD3DBuffer(device, size, usage, pool), m_dwFvf(fvf) {}

HRESULT CD3DVertexBuffer8::GetDesc(D3DVERTEXBUFFER_DESC* const desc) {
  if (desc == nullptr) return D3DERR_INVALIDCALL;
  *desc = {D3DFMT_VERTEXDATA, D3DRTYPE_VERTEXBUFFER, m_store.Usage(),
           m_store.Pool(),    m_store.Size(),        m_dwFvf};
  return D3D_OK;
}

CD3DIndexBuffer8::CD3DIndexBuffer8(CD3DDevice8* const device, const UINT size, const DWORD usage,
                                   const D3DFORMAT format, const D3DPOOL pool)
    : CD3DBuffer(device, size, usage, pool), m_format(format) {}

HRESULT CD3DIndexBuffer8::GetDesc(D3DINDEXBUFFER_DESC* const desc) {
  if (desc == nullptr) return D3DERR_INVALIDCALL;
  *desc = {m_format, D3DRTYPE_INDEXBUFFER, m_store.Usage(), m_store.Pool(), m_store.Size()};
  return D3D_OK;
}

// ---------------------------------------------------------------------------
// Making resources

HRESULT CD3DDevice8::CreateTexture(const UINT width, const UINT height, UINT levels, const DWORD usage,
                                   const D3DFORMAT format, const D3DPOOL pool,
                                   IDirect3DTexture8** const texture) {
  // Only colour formats with an upload path are accepted, with both sides from 1 to
  // D3D_MAX_TEXTURE_SIZE.
  if (texture == nullptr) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  const D3DFormatInfo* const info = d3d_format_info(format);
  if (info == nullptr || info->kind != FORMAT_KIND_COLOR || !upload_format(*info)) {
    d3d8_trace("D3D8: CreateTexture: format %u is not available", format);
    return D3DERR_INVALIDCALL;
  }
  if (width == 0 || height == 0 || width > D3D_MAX_TEXTURE_SIZE || height > D3D_MAX_TEXTURE_SIZE)
    return D3DERR_INVALIDCALL;
  const bool renderTarget = (usage & D3DUSAGE_RENDERTARGET) != 0;
  // Depth-stencil usage is refused. Render targets must use the default pool, and pools past
  // D3DPOOL_SYSTEMMEM are refused.
  if ((usage & D3DUSAGE_DEPTHSTENCIL) || (renderTarget && pool != D3DPOOL_DEFAULT) ||
      pool > D3DPOOL_SYSTEMMEM)
    return D3DERR_INVALIDCALL;
  const UINT chain = full_chain_levels(width, height);
  // 0 asks for the full chain, and more than the full chain is clamped. 256x64 asking for 12
  // levels gets 9.
  levels = levels == 0 ? chain : std::min(levels, chain);
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  CD3DTexture8* const created = new CD3DTexture8(this, *info, width, height, levels, usage, pool);
  // Only render targets get GL storage now; other textures make theirs on the first Prepare. On
  // failure the new texture is released before the error is returned.
  if (renderTarget && !created->CreateGlTexture()) {
    created->Release();
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  *texture = created;
  return D3D_OK;
}

HRESULT CD3DDevice8::CreateVertexBuffer(const UINT length, const DWORD usage, const DWORD fvf,
                                        const D3DPOOL pool, IDirect3DVertexBuffer8** const buffer) {
  if (buffer == nullptr) return D3DERR_INVALIDCALL;
  *buffer = nullptr;
  // A zero length is refused. Anything over MAX_BUFFER_BYTES, which is 67108864 bytes, reports out
  // of video memory. An FVF of 0 is accepted without a layout check.
  if (length == 0 || pool > D3DPOOL_SYSTEMMEM) return D3DERR_INVALIDCALL;
  if (length > MAX_BUFFER_BYTES) return D3DERR_OUTOFVIDEOMEMORY;
  if (fvf != 0 && !d3d8_fvf_layout(fvf).valid) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  *buffer = new CD3DVertexBuffer8(this, length, usage, fvf, pool);
  return D3D_OK;
}

HRESULT CD3DDevice8::CreateIndexBuffer(const UINT length, const DWORD usage, const D3DFORMAT format,
                                       const D3DPOOL pool, IDirect3DIndexBuffer8** const buffer) {
  if (buffer == nullptr) return D3DERR_INVALIDCALL;
  *buffer = nullptr;
  // Only 16- and 32-bit index formats are accepted, under the same length rules as vertex buffers.
  if (length == 0 || pool > D3DPOOL_SYSTEMMEM || (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32))
    return D3DERR_INVALIDCALL;
  if (length > MAX_BUFFER_BYTES) return D3DERR_OUTOFVIDEOMEMORY;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  *buffer = new CD3DIndexBuffer8(this, length, usage, format, pool);
  return D3D_OK;
}

HRESULT CD3DDevice8::CreateGlSurface(const D3DSurfaceKind kind, const UINT width, const UINT height,
                                     const D3DFORMAT format, const D3DMULTISAMPLE_TYPE multiSample,
                                     const bool lockable, IDirect3DSurface8** const surface) {
  if (surface == nullptr) return D3DERR_INVALIDCALL;
  *surface = nullptr;
  // A depth-stencil kind must name a depth format, and any other kind a colour format. Lockable
  // surfaces cannot be multisampled, and the sample count must be one the device reports as
  // available.
  const D3DFormatKind wanted = kind == SURFACE_DEPTH_STENCIL ? FORMAT_KIND_DEPTH : FORMAT_KIND_COLOR;
  const D3DFormatInfo* const info = d3d_format_info(format);
  if (info == nullptr || info->kind != wanted || !d3d8_multisample_available(multiSample) ||
      (lockable && multiSample != D3DMULTISAMPLE_NONE) || width == 0 || height == 0 ||
      width > D3D_MAX_TEXTURE_SIZE || height > D3D_MAX_TEXTURE_SIZE)
    return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  CD3DSurface8* const created = new CD3DSurface8(this, kind, *info, width, height, lockable, multiSample);
  if (!created->CreateGlStorage()) {
    created->Release();
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  *surface = created;
  return D3D_OK;
}

HRESULT CD3DDevice8::CreateRenderTarget(const UINT width, const UINT height, const D3DFORMAT format,
                                        const D3DMULTISAMPLE_TYPE multiSample, const BOOL lockable,
                                        IDirect3DSurface8** const surface) {
  return CreateGlSurface(SURFACE_RENDER_TARGET, width, height, format, multiSample, lockable != 0, surface);
}

HRESULT CD3DDevice8::CreateDepthStencilSurface(const UINT width, const UINT height, const D3DFORMAT format,
                                               const D3DMULTISAMPLE_TYPE multiSample,
                                               IDirect3DSurface8** const surface) {
  return CreateGlSurface(SURFACE_DEPTH_STENCIL, width, height, format, multiSample, false, surface);
}

// Image surfaces get no GL storage and are always lockable. Their bytes, zeroed in the
// constructor, are all they have.
HRESULT CD3DDevice8::CreateImageSurface(const UINT width, const UINT height, const D3DFORMAT format,
                                        IDirect3DSurface8** const surface) {
  if (surface == nullptr) return D3DERR_INVALIDCALL;
  *surface = nullptr;
  const D3DFormatInfo* const info = d3d_format_info(format);
  if (info == nullptr || info->kind != FORMAT_KIND_COLOR || width == 0 || height == 0 ||
      width > D3D_MAX_TEXTURE_SIZE || height > D3D_MAX_TEXTURE_SIZE)
    return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  *surface = new CD3DSurface8(this, SURFACE_IMAGE, *info, width, height, true);
  return D3D_OK;
}

HRESULT CD3DDevice8::CopyRects(IDirect3DSurface8* const source, const RECT* const sourceRects,
                               const UINT rectCount, IDirect3DSurface8* const dest,
                               const POINT* const destPoints) {
  // The two surfaces must be different, share a format and both be colour surfaces.
  if (source == nullptr || dest == nullptr || source == dest) return D3DERR_INVALIDCALL;
  CD3DSurface8* const from = static_cast<CD3DSurface8*>(source);
  CD3DSurface8* const to = static_cast<CD3DSurface8*>(dest);
  if (from->Format().format != to->Format().format || from->IsDepth() || to->IsDepth())
    return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const RECT whole = {0, 0, static_cast<LONG>(from->Width()), static_cast<LONG>(from->Height())};
  // Null rects or a zero count copy the whole source once. Null points place each rectangle where
  // it was in the source.
  const UINT count = (sourceRects != nullptr && rectCount > 0) ? rectCount : 1;
  std::vector<uint32_t> pixels;
  for (UINT i = 0; i < count; ++i) {
    const RECT src = (sourceRects != nullptr && rectCount > 0) ? sourceRects[i] : whole;
    const POINT at = destPoints != nullptr ? destPoints[i] : POINT{src.left, src.top};
    // The destination keeps the source size at the given point. {10,20,50,40} copied to (0,0)
    // becomes {0,0,40,20}.
    const RECT dst = {at.x, at.y, at.x + (src.right - src.left), at.y + (src.bottom - src.top)};
    // Each rectangle is checked as it is reached, so a bad one returns after the ones before it
    // have already been copied.
    if (src.left < 0 || src.top < 0 || src.right <= src.left || src.bottom <= src.top ||
        static_cast<UINT>(src.right) > from->Width() || static_cast<UINT>(src.bottom) > from->Height() ||
        dst.left < 0 || dst.top < 0 || static_cast<UINT>(dst.right) > to->Width() ||
        static_cast<UINT>(dst.bottom) > to->Height())
      return D3DERR_INVALIDCALL;
    // The same format both ways: the round trip through A8R8G8B8 keeps every value.
    pixels.resize(static_cast<size_t>(src.right - src.left) * (src.bottom - src.top));
    HRESULT hr = from->ReadArgb(src, pixels.data());
    if (SUCCEEDED(hr)) hr = to->WriteArgb(dst, pixels.data());
    if (FAILED(hr)) return hr;
  }
  return D3D_OK;
}

// Copies every level the two textures share, whatever their dirty state, reading and writing each
// whole through ARGB. A size mismatch stops the copy at that level, with earlier levels already
// written.
HRESULT CD3DDevice8::UpdateTexture(IDirect3DBaseTexture8* const source, IDirect3DBaseTexture8* const dest) {
  if (source == nullptr || dest == nullptr || source == dest) return D3DERR_INVALIDCALL;
  CD3DTexture8* const from = static_cast<CD3DTexture8*>(source);
  CD3DTexture8* const to = static_cast<CD3DTexture8*>(dest);
  if (from->Format().format != to->Format().format) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const UINT levels = std::min(from->GetLevelCount(), to->GetLevelCount());
  for (UINT level = 0; level < levels; ++level) {
    CD3DSurface8* const a = from->LevelSurface(level);
    CD3DSurface8* const b = to->LevelSurface(level);
    if (a->Width() != b->Width() || a->Height() != b->Height()) return D3DERR_INVALIDCALL;
    const RECT all = {0, 0, static_cast<LONG>(a->Width()), static_cast<LONG>(a->Height())};
    std::vector<uint32_t> pixels(static_cast<size_t>(a->Width()) * a->Height());
    HRESULT hr = a->ReadArgb(all, pixels.data());
    if (SUCCEEDED(hr)) hr = b->WriteArgb(all, pixels.data());
    if (FAILED(hr)) return hr;
  }
  return D3D_OK;
}
