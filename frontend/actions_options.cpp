// The named actions of the display, sound and game option items.  Each reads
// its item by its fixed place on the active page (the item has already moved
// to its new option) and writes the value where the game reads it.  Nothing
// touches the device here: the match reads these values when it builds its
// display.  An option the machine cannot give is skipped by stepping the item
// on, which runs the same handler again for the next option.
#include "app/d3d_device.h"
#include "app/game_object.h"
#include "app/global.h"
#include "engine/engine.h"
#include "frontend/fe_actions.h"
#include "frontend/menu_item.h"
#include "frontend/menu_manager.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "platform/d3d8.h"
#include "sound/sound.h"

namespace {

// Fixed places of the items the actions read.
enum DisplayItem {
  DISPLAY_RESOLUTION = 0,
  DISPLAY_DETAIL = 1,
  DISPLAY_FILTER = 3,
  DISPLAY_SHADOWS = 5,
  DISPLAY_TEXTURES = 6,
  DISPLAY_ANTIALIASING = 7,
  DISPLAY_RUN_RADAR = 8,
};
enum SoundItem { SOUND_COMMENTARY_VOLUME = 3, SOUND_SFX_VOLUME = 4, SOUND_MUSIC_VOLUME = 5 };
enum GameItem { GAME_SKILL = 0, GAME_PITCH = 2, GAME_CPU_MATCHES = 3, GAME_COIN_TOSS = 4, GAME_SHOCK = 5 };

constexpr int RESOLUTION_MODES = 5;
constexpr int VOLUME_STEPS = 6; // "Mute", "1" .. "4", "Max"
constexpr int FILTER_ANISOTROPIC = 3;

CMenuItem* active_item(const int index) {
  CMenuScreen* const page = MenuMgr()->GetSafeActiveScreen();
  return page != nullptr ? page->GetButton(index) : nullptr;
}

// The item's current option, or -1 without the item.
int option_of(const int index) {
  const CMenuItem* const item = active_item(index);
  return item != nullptr ? item->GetCyclableTextItem() : -1;
}

// Steps a refused option on.  Every refusal chain ends at an option that is
// always accepted, except the resolution with no mode at all: the depth guard
// stops any chain after one round of the list.
int g_refusalDepth = 0;
void step_refused(const int index) {
  CMenuItem* const item = active_item(index);
  if (item == nullptr || g_refusalDepth > item->GetOptionCount()) return;
  ++g_refusalDepth;
  item->ChangeOption(true);
  --g_refusalDepth;
}

bool anisotropic_filtering() {
  IDirect3DDevice8* const device = *Global::GetDevicePtr();
  D3DCAPS8 caps = {};
  if (device == nullptr || FAILED(device->GetDeviceCaps(&caps))) return false;
  const DWORD both = D3DPTFILTERCAPS_MINFANISOTROPIC | D3DPTFILTERCAPS_MAGFANISOTROPIC;
  return (caps.TextureFilterCaps & both) == both;
}

int volume_step(const int index) {
  const int option = option_of(index);
  return option >= 0 && option < VOLUME_STEPS ? option : -1;
}

// The option 0 or 1 of a two-way switch item; -1 without the item.
int switch_of(const int index) {
  const int option = option_of(index);
  return option < 0 ? -1 : (option != 0 ? 1 : 0);
}

} // namespace

void ChangeResolution() {
  const int mode = option_of(DISPLAY_RESOLUTION);
  if (mode < 0) return;
  if (!IsResolutionSupported(mode)) {
    // With no mode at all there is nothing to step to.
    if ((g_ResolutionMask & ((1 << RESOLUTION_MODES) - 1)) != 0) step_refused(DISPLAY_RESOLUTION);
    return;
  }
  // Whether anti-aliasing works depends on the mode.
  ToggleAntialiasing();
}

void ChangeGameDetailLevel() {
  const int option = option_of(DISPLAY_DETAIL);
  if (option < 0) return;
  theGAME()->display.detail_level = option == 0 ? 2 : (option == 2 ? 0 : 1);
}

void ChangeTextureFilterMode() {
  const int option = option_of(DISPLAY_FILTER);
  if (option < 0) return;
  theGAME()->display.filter_mode = option == 0 || option == 2 || option == 3 ? option : 1;
  if (option == FILTER_ANISOTROPIC && !anisotropic_filtering()) step_refused(DISPLAY_FILTER);
}

void ChangeShadowMode() {
  const int option = option_of(DISPLAY_SHADOWS);
  if (option < 0) return;
  theGAME()->display.shadow_mode = option == 0 || option == 2 ? option : 1;
}

void ChangeTextureMode() {
  const int option = option_of(DISPLAY_TEXTURES);
  if (option < 0) return;
  texture_set_format_mode(option == 0 ? TEXTURE_COMPRESSED : (option == 2 ? TEXTURE_32 : TEXTURE_16));
}

void ToggleAntialiasing() {
  const int option = option_of(DISPLAY_ANTIALIASING);
  if (option < 0) return;
  if (option == 0) {
    engine_set_multisample(0);
  } else if (engine_check_multisample(option + 1, FE_SETTINGS.resdepth) != 0) {
    engine_set_multisample(option + 1);
  } else {
    step_refused(DISPLAY_ANTIALIASING);
  }
  // The option the chain settled on.
  const int settled = option_of(DISPLAY_ANTIALIASING);
  FE_SETTINGS.antialiasing = static_cast<uint8_t>(settled >= 1 && settled <= 3 ? settled + 1 : 0);
}

void ToggleRunRadar() {
  const int option = option_of(DISPLAY_RUN_RADAR);
  if (option < 0) return;
  theGAME()->display.run_radar = option == 0 ? 1 : 0;
}

void CommentaryVolume() {
  const int step = volume_step(SOUND_COMMENTARY_VOLUME);
  if (step < 0) return;
  g.commentary_level = step;
  FE_SETTINGS.commentary_volume = step;
  theGAME()->sound.commentary_volume = step;
  sound_set_commentary_volume(g.commentary_level);
}

void SoundFXVolume() {
  const int step = volume_step(SOUND_SFX_VOLUME);
  if (step < 0) return;
  g.sfx_level = step;
  FE_SETTINGS.sfx_volume = step;
  theGAME()->sound.sfx_volume = step;
  sound_set_sfx_volume(g.sfx_level);
}

void MusicVolume() {
  const int step = volume_step(SOUND_MUSIC_VOLUME);
  if (step < 0) return;
  g.music_level = step;
  FE_SETTINGS.music_volume = step;
  theGAME()->sound.music_volume = step;
}

void ToggleFEMusic() { sound_toggle_front_end_music(); }
void ToggleFECommentary() { sound_toggle_commentary(); }
void ToggleFESFX() { sound_toggle_sfx(); }

void ChangeDifficulty() {
  const int option = option_of(GAME_SKILL);
  if (option >= 0 && option <= 2) skill_level = option;
}

void ChangeViewCPUMatches() {
  const int option = switch_of(GAME_CPU_MATCHES);
  if (option >= 0) g.view_cpu_matches = static_cast<int16_t>(option);
}

void ChangeViewCoinToss() {
  const int option = switch_of(GAME_COIN_TOSS);
  if (option >= 0) FE_SETTINGS.viewcointoss = static_cast<uint8_t>(option);
}

void ChangePitchVariations() {
  const int option = switch_of(GAME_PITCH);
  if (option >= 0) FE_SETTINGS.pitchvariations = static_cast<uint8_t>(option);
}

void ShockToggle() {
  const int option = switch_of(GAME_SHOCK);
  if (option >= 0) FE_SETTINGS.shock = static_cast<uint8_t>(option);
}
