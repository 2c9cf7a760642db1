// The texture table, texture-set files, copies between slots and the render
// targets.
#include "engine/textures.h"

#include "app/file_load.h"
#include "app/global.h"
#include "app/ini_file.h"
#include "app/trace.h"
#include "engine/engine.h"
#include "match/game_state.h"
#include "platform/d3dx8.h"
#include "platform/win32_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Records addressed by slot. A slot is empty while its texture is null, and loads, copies and
// render targets all overwrite records in place.
TextureRecord s_textures[TEXTURE_SLOTS];
TextureSet s_sets[TEXTURE_SETS];

// One preference list per format mode, tried in order by texture_choose_format. The first list
// puts the DXT formats first, the second the 16-bit alpha formats, the third A8R8G8B8; each then
// falls back through the rest of the same thirteen.
const D3DFORMAT kFormatLists[3][13] = {
    {D3DFMT_DXT3, D3DFMT_DXT5, D3DFMT_DXT1, D3DFMT_DXT2, D3DFMT_DXT4, D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4,
     D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5, D3DFMT_A8R3G3B2},
    {D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4, D3DFMT_A8R8G8B8, D3DFMT_DXT3, D3DFMT_DXT5, D3DFMT_DXT1, D3DFMT_DXT2,
     D3DFMT_DXT4, D3DFMT_X8R8G8B8, D3DFMT_R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5, D3DFMT_A8R3G3B2},
    {D3DFMT_A8R8G8B8, D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4, D3DFMT_DXT3, D3DFMT_DXT5, D3DFMT_DXT1, D3DFMT_DXT2,
     D3DFMT_DXT4, D3DFMT_X8R8G8B8, D3DFMT_R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5, D3DFMT_A8R3G3B2},
};
const char* const kNoFormat[3] = {
    "loadTEX() : Could not find an appropriate compressed texture format!",
    "loadTEX() : Could not find an appropriate 16 bit texture format!",
    "loadTEX() : Could not find an appropriate 32 bit texture format!",
};

bool valid_slot(const int slot) { return slot >= 0 && slot < TEXTURE_SLOTS; }

IDirect3DDevice8* device() { return *Global::GetDevicePtr(); }

template <typename T> void release(T*& object) {
  if (object != nullptr) object->Release();
  object = nullptr;
}

// -1 when the file cannot be opened.
long file_size(const char* const path) {
  const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  const DWORD size = GetFileSize(file, nullptr);
  CloseHandle(file);
  return size == INVALID_FILE_SIZE ? -1 : static_cast<long>(size);
}

// Drops the name, texture and depth surface but keeps width, height, format and both render-target
// flags. texture_create_render_target relies on these to remake a released target at its old size.
void release_slot(TextureRecord& record) {
  record.name[0] = '\0';
  release(record.texture);
  release(record.depth);
}

} // namespace

const TextureRecord* texture_record(const int slot) { return valid_slot(slot) ? &s_textures[slot] : nullptr; }

// A mode outside the three lists is read as TEXTURE_32. Each candidate is checked as a HAL texture
// on adapter 0 against the current display format, and the first one accepted is returned. With no
// Direct3D object or no display mode the result is D3DFMT_UNKNOWN.
D3DFORMAT texture_choose_format(const int format_mode) {
  const int mode = format_mode >= TEXTURE_COMPRESSED && format_mode <= TEXTURE_32 ? format_mode : TEXTURE_32;
  IDirect3D8* const d3d = Global::GetD3D();
  D3DDISPLAYMODE display = {};
  if (d3d == nullptr || FAILED(d3d->GetAdapterDisplayMode(0, &display))) return D3DFMT_UNKNOWN;
  for (const D3DFORMAT format : kFormatLists[mode])
    if (SUCCEEDED(d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, display.Format, 0, D3DRTYPE_TEXTURE, format)))
      return format;
  return D3DFMT_UNKNOWN;
}

// A missing name loads from the root path alone. A file that cannot be opened has size -1, which
// passes the size test and then fails at the ini load.
int texture_loadTEX(const int first_slot, const char* const name, const int format_mode) {
  char path[ROOT_PATH_MAX + 300];
  std::snprintf(path, sizeof path, "%s%s", RootPath, name != nullptr ? name : "");
  const long size = file_size(path);
  if (size > TEXTURE_SET_FILE_MAX) {
    trace("Texture %s has file size %ld , aborting", path, size);
    return -1;
  }
  // When nothing in the mode's list is accepted, the mode's message is traced and every image of
  // the file is still made in A8R8G8B8.
  D3DFORMAT format = texture_choose_format(format_mode);
  if (format == D3DFMT_UNKNOWN) {
    const int mode =
        format_mode >= TEXTURE_COMPRESSED && format_mode <= TEXTURE_32 ? format_mode : TEXTURE_32;
    trace("%s", kNoFormat[mode]);
    format = D3DFMT_A8R8G8B8; // the stand-in makes every image in it
  }
  IniFile ini;
  if (size < 0 || ini.LoadFile(path) != 0) {
    trace("texture_loadTEX failed, reason - %s\n", ini.GetError());
    return -1;
  }
  const int count = ini.GetKeyValueI("[Textures]", "NumTextures");
  // Texture1 to TextureN go to consecutive slots. With first slot 4998 and NumTextures 4, slots
  // 4998 and 4999 are filled, then Texture3 ends the load with -2 and those two stay loaded.
  for (int k = 1; k <= count; ++k) {
    const int slot = first_slot + k - 1;
    if (load_bar_active) {
      ++load_bar_pos;
      if (load_progress_shown != nullptr) load_progress_shown(load_bar_pos, LOAD_BAR_TOTAL);
    }
    char key[32];
    std::snprintf(key, sizeof key, "Texture%d", k);
    char value[INI_VALUE_MAX + 1];
    ini.GetKeyValueS("[Textures]", key, value);
    // A count running past the table is a missing entry, not an overrun.
    if (value[0] == '\0' || !valid_slot(slot)) {
      trace("Failed to retrieve texture %d from file %s\n", k, path);
      return -2;
    }
    TextureRecord& record = s_textures[slot];
    char file[ROOT_PATH_MAX + 300];
    std::snprintf(file, sizeof file, "%s%s", RootPath, value);
    // A render target loaded over goes whole: its depth surface too.
    release(record.texture);
    release(record.depth);
    UINT mips = 3;
    if (char* const colon = std::strrchr(file, ':'); colon != nullptr) {
      mips = static_cast<UINT>(std::atoi(colon + 1));
      *colon = '\0';
    }
    if (std::strstr(file, "pitch\\") != nullptr) mips = 2;
    trace("texture name : %s", file);
    D3DXIMAGE_INFO info = {};
    const HRESULT hr = device() != nullptr
                           ? D3DXCreateTextureFromFileExA(device(), file, D3DX_DEFAULT, D3DX_DEFAULT, mips, 0,
                                                          format, D3DPOOL_MANAGED, D3DX_FILTER_TRIANGLE,
                                                          D3DX_DEFAULT, 0, &info, nullptr, &record.texture)
                           : E_FAIL;
    // The size is the image file's, as reported by the loader, and is written even on failure. The
    // render-target flags are cleared because the slot now holds a plain texture.
    record.width = info.Width;
    record.height = info.Height;
    record.format = format;
    record.render_target_word = 0;
    record.render_target = 0;
    // A failed entry leaves its slot empty and the loop goes on, so the returned count includes
    // entries that did not load.
    if (FAILED(hr)) {
      record.texture = nullptr;
      record.name[0] = '\0';
      trace("D3DXCreateTextureFromFile FAILED to load %s\n", file);
      continue;
    }
    D3DSURFACE_DESC desc = {};
    record.texture->GetLevelDesc(0, &desc);
    std::snprintf(record.name, sizeof record.name, "%s", value);
  }
  return count;
}

// Only a positive count is success. A file with no entries, an unreadable file and a missing entry
// all give -1.
int texture_load(int, int, const int first_slot, const char* const name) {
  return texture_loadTEX(first_slot, name, texture_get_format_mode()) > 0 ? 0 : -1;
}

// Takes the lowest free set record. The record stays in use even when the load fails, holding the
// negative result, until texture_free_set, which frees the record but not the slots.
int texture_load_set(int, int, const int first_slot, const char* const name) {
  for (int i = 0; i < TEXTURE_SETS; ++i) {
    if (s_sets[i].in_use) continue;
    s_sets[i].in_use = 1;
    s_sets[i].first_slot = first_slot;
    s_sets[i].result = texture_loadTEX(first_slot, name, texture_get_format_mode());
    return i;
  }
  return -1;
}

void texture_free_set(const int set) {
  if (set >= 0 && set < TEXTURE_SETS) s_sets[set].in_use = 0;
}

void texture_release_slots(const int first_slot, const int count) {
  for (int slot = first_slot; slot < first_slot + count; ++slot)
    if (valid_slot(slot)) release_slot(s_textures[slot]);
}

// Unlike texture_release_render_target, this also clears the render-target flags, so no slot is
// left marked for remaking, and it forgets every set record.
void texture_release_all() {
  std::memset(s_sets, 0, sizeof s_sets);
  for (TextureRecord& record : s_textures) {
    release_slot(record);
    record.render_target = 0;
    record.render_target_word = 0;
  }
}

int texture_set(const int slot) {
  IDirect3DDevice8* const d = device();
  if (d == nullptr) return 0;
  if (slot < 0) {
    d->SetTexture(0, nullptr);
    return 0;
  }
  if (!valid_slot(slot) || s_textures[slot].texture == nullptr) return 0;
  if (FAILED(d->SetTexture(0, s_textures[slot].texture))) trace("SetTexture failed, info_page = %d", slot);
  return 0;
}

int texture_copy(const int destination, const int source) {
  if (!valid_slot(destination) || !valid_slot(source) || s_textures[source].texture == nullptr ||
      device() == nullptr) {
    trace("texture_copy error 1");
    return -1;
  }
  TextureRecord& to = s_textures[destination];
  const TextureRecord& from = s_textures[source];
  // From here on, the destination's old texture is gone. A later failure leaves the destination
  // empty (-2) or holding a partly filled new texture (-3 to -5), with its size, format and name
  // not updated.
  release(to.texture);
  release(to.depth);
  const UINT levels = from.texture->GetLevelCount();
  D3DSURFACE_DESC desc = {};
  from.texture->GetLevelDesc(0, &desc);
  // The texture's own size: the recorded one is the image file's, which the
  // stand-in may have rounded.
  if (FAILED(device()->CreateTexture(desc.Width, desc.Height, levels, 0, desc.Format, D3DPOOL_MANAGED,
                                     &to.texture))) {
    to.texture = nullptr;
    trace("CreateTexture failed in texture_copy");
    return -2;
  }
  to.render_target_word = 0;
  to.render_target = 0;
  for (UINT level = 0; level < levels; ++level) {
    IDirect3DSurface8* in = nullptr;
    IDirect3DSurface8* out = nullptr;
    if (FAILED(from.texture->GetSurfaceLevel(level, &in))) {
      trace("GetSurfaceLevel source failed in texture_copy");
      return -3;
    }
    if (FAILED(to.texture->GetSurfaceLevel(level, &out))) {
      in->Release();
      trace("GetSurfaceLevel dest failed in texture_copy");
      return -4;
    }
    const HRESULT hr =
        D3DXLoadSurfaceFromSurface(out, nullptr, nullptr, in, nullptr, nullptr, D3DX_FILTER_NONE, 0);
    in->Release();
    out->Release();
    if (FAILED(hr)) {
      trace("D3DXLoadSurfaceFromSurface failed");
      return -5;
    }
  }
  to.width = from.width;
  to.height = from.height;
  to.format = from.format;
  if (&to != &from) std::memcpy(to.name, from.name, sizeof to.name);
  return 0;
}

// A width or height of zero keeps the size the record already has, so (slot, 0, 0) remakes a
// released target. If no size is recorded, that call gives -2. The colour format is the back
// buffer's.
int texture_create_render_target(const int slot, const int width, const int height) {
  IDirect3DDevice8* const d = device();
  if (!valid_slot(slot) || d == nullptr) return -1;
  IDirect3DSurface8* back = nullptr;
  if (FAILED(d->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back))) return -1;
  D3DSURFACE_DESC desc = {};
  back->GetDesc(&desc);
  back->Release();
  TextureRecord& record = s_textures[slot];
  if (width != 0 && height != 0) {
    record.width = static_cast<uint32_t>(width);
    record.height = static_cast<uint32_t>(height);
  }
  IDirect3DTexture8* texture = nullptr;
  if (record.width == 0 || record.height == 0 ||
      FAILED(d->CreateTexture(record.width, record.height, 1, D3DUSAGE_RENDERTARGET, desc.Format,
                              D3DPOOL_DEFAULT, &texture)))
    return -2;
  // The old contents go only after the new texture exists. A failed creation therefore leaves the
  // slot unchanged except for a size passed in.
  release_slot(record);
  record.texture = texture;
  record.format = desc.Format;
  record.render_target_word = 1;
  record.render_target = 1;
  std::snprintf(record.name, sizeof record.name, "render target %d", slot);
  // The depth surface matches the target's size. Failing to make it is only traced and still
  // returns 0, and the target is then bound with no depth surface.
  D3DFORMAT depth = static_cast<D3DFORMAT>(engine_d3d_get_depth_format());
  if (depth == 0) {
    trace("texture_create_render_target: no depth format of a reset, using D16");
    depth = D3DFMT_D16;
  }
  if (FAILED(d->CreateDepthStencilSurface(record.width, record.height, depth, D3DMULTISAMPLE_NONE,
                                          &record.depth))) {
    record.depth = nullptr;
    trace("CreateDepthStencilSurface failed for render target %d", slot);
  }
  return 0;
}

int texture_set_render_target(const int slot) {
  if (!valid_slot(slot) || s_textures[slot].texture == nullptr || device() == nullptr) return -1;
  IDirect3DSurface8* surface = nullptr;
  // Level 0 is bound with the slot's depth surface, then the local surface reference is dropped.
  // SetRenderTarget's result is not checked, so 0 only means the slot had a texture.
  if (FAILED(s_textures[slot].texture->GetSurfaceLevel(0, &surface))) return -1;
  device()->SetRenderTarget(surface, s_textures[slot].depth);
  surface->Release();
  return 0;
}

// The size and the flag stay, so that a device reset can make it again.
void texture_release_render_target(const int slot) {
  if (!valid_slot(slot) || !s_textures[slot].render_target) return;
  release_slot(s_textures[slot]);
}

int texture_is_render_target(const int slot) { return valid_slot(slot) ? s_textures[slot].render_target : 0; }
