// The front-end texture cache and the shared animation records.
#include "frontend/texture_manager.h"

#include "app/file_load.h"
#include "app/pack_archive.h"
#include "app/trace.h"
#include "frontend/internal/fe_draw.h"
#include "platform/d3d8.h"
#include "platform/d3dx8.h"
#include "sound/sound.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// LoadSharedAnimTextures fills these three records with frame names and pause settings.
FEAnimation g_discFrames;
FEAnimation g_spinnerFrames;
FEAnimation g_coinFrames;

namespace {
// Front-end files are small pictures and fonts; anything larger is corrupt.
constexpr uint32_t FE_FILE_LIMIT = 16u << 20;
// D3DX replaces pixels of this opaque black with transparent black in both texture loads.
constexpr DWORD FE_COLOUR_KEY = 0xFF000000;

// IsPersistent matches these names exactly, and textures loaded under them get the longer
// persistent life.
const char* const kPersistentNames[] = {
    "feg\\mc_dsc1.tga",  "feg\\mc_dsc2.tga",  "feg\\mc_dsc3.tga",  "feg\\mc_dsc4.tga",  "feg\\mc_dsc5.tga",
    "feg\\mc_dsc6.tga",  "feg\\mc_dsc7.tga",  "feg\\mc_dsc8.tga",  "feg\\coin_01.tga",  "feg\\coin_02.tga",
    "feg\\coin_03.tga",  "feg\\coin_04.tga",  "feg\\coin_05.tga",  "feg\\coin_06.tga",  "feg\\coin_07.tga",
    "feg\\coin_08.tga",  "feg\\coin_09.tga",  "feg\\coin_10.tga",  "feg\\coin_11.tga",  "feg\\coin_12.tga",
    "feg\\crktbg1a.tga", "feg\\crktbg1b.tga", "feg\\crktbg2a.tga", "feg\\crktbg2b.tga",
};
static_assert(sizeof(kPersistentNames) / sizeof(kPersistentNames[0]) == 24, "24 long-lived texture names");
} // namespace

// The output is the path prefix followed by the name, each limited both by the room left in out
// and by its own maximum; a size of 0 or less leaves out untouched.
void BuildFullName(char* const out, const int size, const char* const name) {
  if (size <= 0) return;
  fe_copy_clipped(out, std::min(size, TEXTURE_PREFIX_MAX + 1), GetPathPrefix());
  const int used = static_cast<int>(std::strlen(out));
  fe_copy_clipped(out + used, std::min(size - used, TEXTURE_REQUEST_MAX), name);
}

int fe_load_pack_file(const char* const name, std::vector<uint8_t>& out) {
  out.clear();
  char fullName[TEXTURE_NAME_SIZE];
  BuildFullName(fullName, sizeof(fullName), name);
  DTArchiveFile handle{};
  if (g_FEArchive.OpenFile(fullName, &handle) != 0) return -1;
  const uint32_t size = handle.size;
  // The return values are -1 when the archive has no such file, -2 for an empty or oversized file,
  // -3 for a short read, and 0 when out holds the bytes.
  int result = -2;
  if (size > 0 && size <= FE_FILE_LIMIT) {
    out.resize(size);
    result = g_FEArchive.ReadFile(out.data(), size, 1, &handle) == 1 ? 0 : -3;
  }
  // The handle is closed on every path after a successful open, and out is emptied on any failure.
  g_FEArchive.CloseFile(&handle);
  if (result != 0) out.clear();
  return result;
}

// As a function-local static, the manager is built on the first call and destroyed at exit, which
// runs ~TextureManager.
TextureManager* GetTextureManager() {
  static TextureManager manager;
  return &manager;
}

void TextureManager::Init() {
  trace("Initializing fe TextureManager()\n");
  // Releasing any earlier default texture first means a repeated Init does not hold two.
  if (m_pDefaultTexture != nullptr) m_pDefaultTexture->Release();
  m_pDefaultTexture = nullptr;
  IDirect3DDevice8* const device = fe_device();
  if (device == nullptr) return;
  // The default texture is loaded from a file path rather than the pack archive; if that fails it
  // stays null, and requests that fall back to it receive a pointer to null.
  if (FAILED(D3DXCreateTextureFromFileExA(device, "feg\\default.tga", D3DX_DEFAULT, D3DX_DEFAULT, 1, 0,
                                          D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE,
                                          FE_COLOUR_KEY, nullptr, nullptr, &m_pDefaultTexture)))
    m_pDefaultTexture = nullptr;
}

void TextureManager::Shutdown() {
  Clear();
  trace("~TextureManager()\n");
}

// Whatever a run left cached is released at exit, as Shutdown would.
TextureManager::~TextureManager() { Clear(); }

// The short name is compared, before the path prefix is added.
int TextureManager::IsPersistent(const char* const name) {
  if (name == nullptr) return TEXTURE_KIND_ORDINARY;
  for (const char* const persistent : kPersistentNames) {
    if (std::strcmp(persistent, name) == 0) return TEXTURE_KIND_PERSISTENT;
  }
  return TEXTURE_KIND_ORDINARY;
}

TextureEntry* TextureManager::Find(const char* const fullName) {
  for (TextureEntry& entry : m_entries) {
    if (std::strcmp(entry.name, fullName) == 0) return &entry;
  }
  return nullptr;
}

bool TextureManager::Exists(const char* const fullName) const {
  if (fullName == nullptr || fullName[0] == '\0') return false;
  return std::any_of(m_entries.begin(), m_entries.end(), [fullName](const TextureEntry& entry) {
    return std::strcmp(entry.name, fullName) == 0;
  });
}

// This returns the address of the entry's texture pointer or of the default one; an empty name, or
// a name whose entry cannot be found after loading, gives the default.
IDirect3DTexture8** TextureManager::GetTexture(const char* const name) {
  if (name == nullptr || name[0] == '\0') return &m_pDefaultTexture;
  char fullName[TEXTURE_NAME_SIZE];
  BuildFullName(fullName, sizeof(fullName), name);
  TextureEntry* entry = Find(fullName);
  if (entry == nullptr) {
    LoadTexture(name);
    entry = Find(fullName);
    if (entry == nullptr) return &m_pDefaultTexture;
  }
  // Each request renews the entry's life, so a texture in use keeps being refreshed before Purge
  // counts it down.
  entry->life = entry->kind == TEXTURE_KIND_PERSISTENT ? TEXTURE_LIFE_PERSISTENT : TEXTURE_LIFE_ORDINARY;
  return &entry->texture;
}

void TextureManager::LoadTexture(const char* const name) {
  // This is called on every request, including empty names and textures already cached.
  sound_dispatch();
  if (name == nullptr || name[0] == '\0') return;
  char fullName[TEXTURE_NAME_SIZE];
  BuildFullName(fullName, sizeof(fullName), name);
  if (Find(fullName) != nullptr) return;

  // The entry is added before loading, so a file that fails still leaves an entry with a null
  // texture; later requests find that entry and do not retry until Purge removes it.
  TextureEntry& entry = m_entries.emplace_back();
  std::memcpy(entry.name, fullName, sizeof(entry.name));
  entry.kind = IsPersistent(name);
  entry.life = entry.kind == TEXTURE_KIND_PERSISTENT ? TEXTURE_LIFE_PERSISTENT : TEXTURE_LIFE_ORDINARY;

  std::vector<uint8_t> data;
  IDirect3DDevice8* const device = fe_device();
  if (device == nullptr || fe_load_pack_file(name, data) != 0) return;
  IDirect3DTexture8* texture = nullptr;
  if (SUCCEEDED(D3DXCreateTextureFromFileInMemoryEx(device, data.data(), static_cast<UINT>(data.size()),
                                                    D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, D3DFMT_UNKNOWN,
                                                    D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE,
                                                    FE_COLOUR_KEY, nullptr, nullptr, &texture)))
    entry.texture = texture;
}

void TextureManager::Purge() {
  // Ages the entries up to the first that expires: the walk stops there.
  for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
    // For example, an entry with life 0 is decremented to -1, released and erased; returning
    // straight after erase also keeps the invalidated iterator from being used.
    if (--entry->life >= 0) continue;
    if (entry->texture != nullptr) entry->texture->Release();
    m_entries.erase(entry);
    return;
  }
}

// This releases every cached texture and the default one; because Shutdown and the destructor both
// call it, Init must run again before the default texture exists.
void TextureManager::Clear() {
  for (const TextureEntry& entry : m_entries) {
    if (entry.texture != nullptr) entry.texture->Release();
    trace("Clearing Texture : %s\n", entry.name);
  }
  m_entries.clear();
  if (m_pDefaultTexture != nullptr) m_pDefaultTexture->Release();
  m_pDefaultTexture = nullptr;
}

void LoadSharedAnimTextures() {
  struct Fill {
    FEAnimation* record;
    const char* pattern;
    int frames;
    int pause[2];
    float seconds[2];
  };
  static const Fill kFills[] = {
      {&g_spinnerFrames, "feg\\spin_%02d.tga", 12, {6, 11}, {3.0f, 15.0f}},
      {&g_coinFrames, "feg\\coin_%02d.tga", 12, {-1, -1}, {2.0f, 0.0f}},
      {&g_discFrames, "feg\\mc_dsc%d.tga", 8, {2, 3}, {0.0f, 0.0f}},
  };
  for (const Fill& fill : kFills) {
    FEAnimation& record = *fill.record;
    // Each record is zeroed first, so frame slots past the count stay empty and nothing from an
    // earlier fill remains.
    std::memset(&record, 0, sizeof(record));
    for (int i = 0; i < fill.frames; ++i)
      std::snprintf(record.frames[i], sizeof(record.frames[i]), fill.pattern, i + 1);
    record.pauseFrame[0] = fill.pause[0];
    record.pauseFrame[1] = fill.pause[1];
    record.pauseSeconds[0] = fill.seconds[0];
    record.pauseSeconds[1] = fill.seconds[1];
    record.pauseTimer = 0.0f;
  }
}
