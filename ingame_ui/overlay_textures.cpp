// The overlay texture table: the HUD's pictures under gfx\overlays\, loaded
// when the match assets load (a picture that fails stays a 50 x 50 record
// without texture, drawn flat, and is tried again on the next load) and
// released with the HUD.  The duck's seven frames are a second table loaded
// around each shown match.
#include "app/file_load.h"
#include "app/global.h"
#include "app/trace.h"
#include "ingame_ui/internal/overlay.h"
#include "platform/d3dx8.h"

#include <cstdio>
#include <string>

// Other code picks entries by index, as OVERLAY_TEXTURE[OVL_FIELDEDIT] does, so an entry's
// position is what identifies it: inserting, removing or reordering lines shifts what every later
// index draws. Each entry starts with no texture and size 0 until LoadOverlayTexture runs.
OverlayTexture OVERLAY_TEXTURE[OVERLAY_TEXTURE_COUNT] = {
    {"gfx\\overlays\\tempOverlay\\feo01.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\feo02.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\feo03.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\feo04.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\feo05.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\feo06.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\feo07.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\feo08.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\feo09.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\feo10.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\feo12.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\feo13.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\feo14.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\feo15.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\cursor.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\bowl1a.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\bowl1b.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\bowl1c.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\bowl2.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\score1.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\score2.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\score3.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\field1.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\field2.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\hilight1.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\hilight2.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\hilight3.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\time_1.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\time_2.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\time_3.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\time_4.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\overlay1.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\overlay2.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\replay1.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\replay2.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\lsb.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\osb.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\sb.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\pb.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\slc.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\sla.tga", nullptr, 0, 0},
    {"gfx\\overlays\\Graphs\\fieldedit.tga", nullptr, 0, 0},
    {"gfx\\overlays\\Graphs\\fieldicon.tga", nullptr, 0, 0},
    {"gfx\\overlays\\Graphs\\fieldinsd.tga", nullptr, 0, 0},
    {"gfx\\overlays\\Graphs\\manhtn10.tga", nullptr, 0, 0},
    {"gfx\\overlays\\Graphs\\manhtn20.tga", nullptr, 0, 0},
    {"gfx\\overlays\\Graphs\\manhtn50.tga", nullptr, 0, 0},
    {"gfx\\overlays\\Graphs\\spider.tga", nullptr, 0, 0},
    {"gfx\\overlays\\Graphs\\wagon.tga", nullptr, 0, 0},
    {"gfx\\overlays\\Graphs\\worm10.tga", nullptr, 0, 0},
    {"gfx\\overlays\\Graphs\\worm20.tga", nullptr, 0, 0},
    {"gfx\\overlays\\Graphs\\worm50.tga", nullptr, 0, 0},
    {"gfx\\overlays\\Graphs\\runrate10.tga", nullptr, 0, 0},
    {"gfx\\overlays\\Graphs\\runrate20.tga", nullptr, 0, 0},
    {"gfx\\overlays\\Graphs\\runrate50.tga", nullptr, 0, 0},
    {"gfx\\overlays\\runradar1.tga", nullptr, 0, 0},
    {"gfx\\overlays\\runradar2.tga", nullptr, 0, 0},
    {"gfx\\overlays\\tempOverlay\\contprev.tga", nullptr, 0, 0},
};

// DrawDuck steps through these seven in array order, one per call, and wraps from the last back to
// the first. LoadDuckTextures and ReleaseDuckTextures walk the whole array.
OverlayTexture DUCK_TEXTURE[DUCK_TEXTURE_COUNT] = {
    {"gfx\\overlays\\Duck\\duck1.tga", nullptr, 0, 0}, {"gfx\\overlays\\Duck\\duck2.tga", nullptr, 0, 0},
    {"gfx\\overlays\\Duck\\duck3.tga", nullptr, 0, 0}, {"gfx\\overlays\\Duck\\duck4.tga", nullptr, 0, 0},
    {"gfx\\overlays\\Duck\\duck5.tga", nullptr, 0, 0}, {"gfx\\overlays\\Duck\\duck6.tga", nullptr, 0, 0},
    {"gfx\\overlays\\Duck\\duck7.tga", nullptr, 0, 0},
};

// Returns 1 only when the entry already holds a texture, and then nothing is done. A fresh load, a
// failure and a missing device all return 0, so callers learn of success from entry->texture, not
// from the result. The HudOverlay argument is not read. A failure leaves texture null, so the next
// call tries the file again.
int LoadOverlayTexture(HudOverlay*, OverlayTexture* const entry) {
  if (entry->texture != nullptr) return 1;
  IDirect3DDevice8* const device = *Global::GetDevicePtr();
  if (device == nullptr) { // headless worlds: nothing to load into, and nothing to say
    entry->width = entry->height = OVERLAY_FAILED_SIZE;
    return 0;
  }
  // The name is a fixed field: never read past it, terminated or not.
  const std::string name(entry->name, strnlen(entry->name, OVERLAY_NAME_CHARS));
  // The relative name is appended to the root path as it is, with no separator added between them.
  const std::string path = std::string(get_root_path()) + name;
  IDirect3DTexture8* texture = nullptr;
  D3DSURFACE_DESC desc{};
  // Sizes and mip count are left to D3DX, and the texture is forced to A8R8G8B8 in the managed
  // pool. The picture is filtered with triangle filtering plus dithering, and its mip levels with
  // triangle filtering. All three checks must pass before the entry is filled in.
  if (SUCCEEDED(D3DXCreateTextureFromFileExA(
          device, path.c_str(), D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
          D3DX_FILTER_TRIANGLE | D3DX_FILTER_DITHER, D3DX_FILTER_TRIANGLE, 0, nullptr, nullptr, &texture)) &&
      texture != nullptr && SUCCEEDED(texture->GetLevelDesc(0, &desc))) {
    entry->texture = texture;
    // The recorded size is read back from the created texture's top level, not from the file.
    entry->width = static_cast<int32_t>(desc.Width);
    entry->height = static_cast<int32_t>(desc.Height);
    return 0;
  }
  // This is also reached when creation succeeded but GetLevelDesc failed; releasing here means
  // that half-made texture is not kept.
  if (texture != nullptr) texture->Release();
  entry->texture = nullptr;
  entry->width = entry->height = OVERLAY_FAILED_SIZE;
  trace("OVERLAY: D3DXCreateTextureFromFileEx FAILED to load %s", name.c_str());
  return 0;
}

// Only a loaded entry is touched, and its size drops to 0. An entry that never loaded keeps
// OVERLAY_FAILED_SIZE, so after a release the two cases report different sizes.
void ReleaseOverlayTexture(OverlayTexture* const entry) {
  if (entry->texture == nullptr) return;
  entry->texture->Release();
  entry->texture = nullptr;
  entry->width = entry->height = 0;
}

// These report whatever the last load or release left: 0 before any load or after a release,
// OVERLAY_FAILED_SIZE after a failure, and otherwise the texture's top-level size.
int OverlayWidth(const OverlayTexture* const entry) { return entry->width; }
int OverlayHeight(const OverlayTexture* const entry) { return entry->height; }

// Failures are not counted: every entry is attempted, LoadOverlayTexture skips those already
// loaded, and the result is always 0. The mode is stored after the loop, and
// RefreshOverlayTextures checks it later.
int LoadOverlayTextures(HudOverlay* const hud, const int mode) {
  for (OverlayTexture& entry : OVERLAY_TEXTURE) LoadOverlayTexture(hud, &entry);
  hud->mode = mode;
  return 0;
}

// Outside HUD_MODE_MATCH nothing happens. In match mode the reload skips loaded entries, so in
// effect only the pictures that failed are tried again.
int RefreshOverlayTextures(HudOverlay* const hud) {
  if (hud->mode == HUD_MODE_MATCH) LoadOverlayTextures(hud, HUD_MODE_MATCH);
  return 0;
}
