// The front end's texture cache.  Elements ask for their texture by file name
// every time they draw; a texture loads from the front-end pack on first use,
// stays while it is asked for and goes a few frames after the last request,
// at most one per frame.  The shared animation records live here too.
//
// Lifetime: WinMain calls Init once the device exists and Shutdown after
// OnShutdown; the entries live from their first request to their last purge
// or the next Clear.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

struct IDirect3DTexture8;

inline constexpr int TEXTURE_KIND_ORDINARY = 0;   // life 2 frames
inline constexpr int TEXTURE_KIND_PERSISTENT = 2; // life 100 frames
inline constexpr int TEXTURE_LIFE_ORDINARY = 2;
inline constexpr int TEXTURE_LIFE_PERSISTENT = 100;
inline constexpr int TEXTURE_NAME_SIZE = 128; // full name: prefix (96) + requested name (32)
inline constexpr int TEXTURE_PREFIX_MAX = 96;
inline constexpr int TEXTURE_REQUEST_MAX = 32;

struct TextureEntry {
  IDirect3DTexture8* texture; // null when loading failed; released with the entry
  char name[TEXTURE_NAME_SIZE];
  int32_t life; // frames left
  int32_t kind; // TEXTURE_KIND_*
};

class TextureManager {
public:
  TextureManager() = default;
  ~TextureManager();
  TextureManager(const TextureManager&) = delete;
  TextureManager& operator=(const TextureManager&) = delete;

  // Start-up, once the device exists: the default texture "feg\default.tga"
  // from disk (null when it cannot be read).
  void Init();
  // End of the program: every entry and the default texture go.
  void Shutdown();

  // The cached texture slot for a name, loading on a miss; "" gives the default slot.
  IDirect3DTexture8** GetTexture(const char* name);
  void LoadTexture(const char* name);
  bool Exists(const char* fullName) const;
  static int IsPersistent(const char* name);
  // Age the entries by one frame; releases at most one.
  void Purge();
  // Drop every entry and the default texture.
  void Clear();
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  const TextureEntry* GetHead() const { return m_entries.empty() ? nullptr : &m_entries.front(); }

private:
  TextureEntry* Find(const char* fullName);

  // Oldest first.  A list, so the slot GetTexture hands out stays where it is
  // until its own entry goes.
  std::list<TextureEntry> m_entries;
  IDirect3DTexture8* m_pDefaultTexture = nullptr; // "feg\default.tga" from disk; may be null
};

// The single texture cache; empty until Init.
TextureManager* GetTextureManager();
// Builds prefix + name into out (size bytes), clipped to the name limits.
void BuildFullName(char* out, int size, const char* name);

// A frame animation shared by every sprite that plays it.
inline constexpr int FE_ANIM_MAX_FRAMES = 16;
inline constexpr int FE_ANIM_NAME_SIZE = 16;
struct FEAnimation {
  char frames[FE_ANIM_MAX_FRAMES][FE_ANIM_NAME_SIZE]; // texture names in frame order
  int32_t pauseFrame[2];                              // -1: none
  float pauseSeconds[2];                              // for the first and second pause frame
  float pauseTimer;                                   // seconds, shared by every user
};

extern FEAnimation g_discFrames;
extern FEAnimation g_spinnerFrames;
extern FEAnimation g_coinFrames;
// Fill the three shared animation records (names only; textures load on draw).
void LoadSharedAnimTextures();

// Reads a whole file from the front-end pack (loose files first) into out.
// Returns 0; -1 when it is missing, -2 when it is empty or implausibly
// large, -3 when it cannot be read whole.
int fe_load_pack_file(const char* name, std::vector<uint8_t>& out);
