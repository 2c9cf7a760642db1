/*
 * Reads and writes settings.sgs, the byte image of FE_SETTINGS in the user folder. load_settings
 * reads into a scratch block, and only a read of exactly sizeof(FrontEndSettings) bytes replaces
 * FE_SETTINGS; that block is repaired and then pushed to g, the game object's sound and display
 * members, the engine's texture and multisample modes and skill_level, while any other result
 * takes the defaults. save_settings_from_fe goes the other way: it gathers the live values into
 * FE_SETTINGS, writes the block, then puts back the block it held before, so the gathered values
 * reach only the file. dump_fe_settings traces every field.
 */
#include "match/internal/settings_file.h"

#include "app/game_object.h"
#include "app/trace.h"
#include "engine/engine.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/user_folder.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Volumes run 0..5 inclusive: a file value of 9 is clamped to 5 and -2 to 0.
constexpr int VOLUME_MAX = 5;
// Used for master, commentary and sfx when there is no usable file; music is not reset to it.
constexpr int DEFAULT_VOLUME = 4;

struct DisplayMode {
  int16_t width, height;
};
// Only these five width-by-height pairs survive a load; any other pair, such as 1024x600, falls
// back to 640x480.
constexpr DisplayMode DISPLAY_MODES[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}};

// False when user_file_path cannot build the path in size bytes; the loader then takes the
// defaults and the saver returns -1.
bool settings_path(char* const out, const std::size_t size) {
  return user_file_path("settings.sgs", "", out, size);
}

// The sound member and the match's own levels start where the options are:
// the in-match settings apply g's levels as soon as they open.
void push_volumes(FrontEndSettings& s, MatchSoundState& sound) {
  // g gets the three levels the match plays at, while the sound member also gets the master
  // volume, which g has no level for.
  g.commentary_level = s.commentary_volume;
  g.sfx_level = s.sfx_volume;
  g.music_level = s.music_volume;
  sound.master_volume = s.master_volume;
  sound.commentary_volume = s.commentary_volume;
  sound.sfx_volume = s.sfx_volume;
  sound.music_volume = s.music_volume;
}

// The file is hostile: every value the game uses as an index or a mode is
// brought into the range the game knows, or to its default.
void repair_loaded_block(FrontEndSettings& s) {
  for (int32_t* const volume : {&s.master_volume, &s.commentary_volume, &s.sfx_volume, &s.music_volume})
    *volume = std::clamp<int32_t>(*volume, 0, VOLUME_MAX);
  // buff is printed with %s by dump_fe_settings, so its last byte is forced to a terminator.
  s.buff[sizeof s.buff - 1] = '\0';
  // Each display code above its largest known value takes its default: filter 0..3 else 1, shadows
  // 0..2 else 1, detail 0..2 else 1, screens 0..1 else 0.
  if (s.filtermode > 3) s.filtermode = 1;
  if (s.shadows > 2) s.shadows = 1;
  if (s.resdetail > 2) s.resdetail = 1;
  if (s.videoscreens > 1) s.videoscreens = 0;
  if (s.texturemode > TEXTURE_32) s.texturemode = TEXTURE_16;
  // Leaves 0, 2, 3 or 4, the same set save_settings_from_fe writes from the engine's multisample
  // count.
  if (s.antialiasing == 1 || s.antialiasing > 4) s.antialiasing = 0;
  // The display minimums of the format, then only the modes the game offers.
  if (s.resdepth < 16) s.resdepth = 16;
  // After both lines the depth is 16 or 32: a stored 24 becomes 16.
  if (s.resdepth != 32) s.resdepth = 16;
  // The minimums alone do not decide: 700x500 passes them but is not an offered mode, so it still
  // becomes 640x480 below.
  if (s.reswidth < 640) s.reswidth = 640;
  if (s.resheight < 480) s.resheight = 480;
  const bool offered =
      std::any_of(std::begin(DISPLAY_MODES), std::end(DISPLAY_MODES),
                  [&s](const DisplayMode& m) { return m.width == s.reswidth && m.height == s.resheight; });
  if (!offered) {
    s.reswidth = 640;
    s.resheight = 480;
  }
}

// The display options are set first and copied back into the block, so the block and the live
// options agree after the defaults.
void set_defaults(FrontEndSettings& s, GameObject& game_object) {
  trace("load_settings : default\n");
  s.viewcointoss = 1;
  s.pitchvariations = 1;
  s.weather = 1;
  s.wonknockout = s.wonsharjah = s.wonworldseries = s.wonworldcup = s.beataustralia = 0;
  s.rewardsindex = 0;
  s.shock = 0;
  s.resdepth = 16;
  s.resdetail = 1;
  s.reswidth = 640;
  s.resheight = 480;
  s.sfx_volume = s.commentary_volume = s.master_volume = DEFAULT_VOLUME;
  // music_volume is kept from whatever FE_SETTINGS already holds, only clamped to 0..5.
  s.music_volume = std::clamp<int32_t>(s.music_volume, 0, VOLUME_MAX);
  push_volumes(s, game_object.sound);
  s.disable_commentary = s.disable_sfx = s.disable_music = 0;
  DisplayOptions& display = game_object.display;
  display.filter_mode = 1;
  display.video_screens = 0;
  display.shadow_mode = 1;
  display.detail_level = 0;
  s.filtermode = static_cast<uint8_t>(display.filter_mode);
  s.videoscreens = static_cast<uint8_t>(display.video_screens);
  s.shadows = static_cast<uint8_t>(display.shadow_mode);
  s.texturemode = TEXTURE_16;
  texture_set_format_mode(TEXTURE_16);
  s.antialiasing = 0;
  engine_set_multisample(0);
  s.runradar = 0;
  display.run_radar = 0;
  skill_level = 1;
  s.skilllevel = 1;
}

void apply_file_block(FrontEndSettings& s, GameObject& game_object) {
  trace("load_settings : fromfile\n");
  // Repair must come first: everything after it uses the block's values as levels, modes and
  // indices.
  repair_loaded_block(s);
  push_volumes(s, game_object.sound);
  g.view_match = s.weather;
  g.view_cpu_matches = s.viewcpumatches;
  game_object.sound.commentary_off = s.disable_commentary;
  game_object.sound.effects_off = s.disable_sfx;
  game_object.sound.music_off = s.disable_music;
  DisplayOptions& display = game_object.display;
  display.filter_mode = s.filtermode;
  display.video_screens = s.videoscreens;
  display.shadow_mode = s.shadows;
  display.detail_level = s.resdetail;
  texture_set_format_mode(s.texturemode);
  engine_set_multisample(s.antialiasing);
  // Any non-zero radar byte is taken as 1.
  display.run_radar = s.runradar != 0 ? 1 : 0;
  // A skill above 2 leaves skill_level as it was, while the block keeps the file's value.
  if (s.skilllevel <= 2) skill_level = s.skilllevel;
}

} // namespace

// The scratch block starts zeroed and is copied into FE_SETTINGS only on a full-size read, so a
// short or failed read never leaves a half-filled block; got is -1 when no path could be built.
void load_settings() {
  FrontEndSettings& s = FE_SETTINGS;
  GameObject& game_object = *theGAME();
  char path[USER_FOLDER_SIZE + 16];
  FrontEndSettings read{};
  const long got = settings_path(path, sizeof path) ? read_user_file(path, &read, sizeof read) : -1;
  if (got == static_cast<long>(sizeof read)) {
    // The whole block is taken, so fields nothing pushes, such as the won flags and display
    // offsets, also come from the file.
    s = read;
    apply_file_block(s, game_object);
  } else {
    // Only a non-negative count that differs from the block size is traced; either way the
    // defaults follow.
    if (got >= 0) trace("settings.sgs is %ld bytes, not %zu: defaults\n", got, sizeof read);
    set_defaults(s, game_object);
  }
  trace("sfx_volume : %d\n", s.sfx_volume);
  trace("disable_music : %d\n", s.disable_music);
  dump_fe_settings();
}

int save_settings_from_fe() {
  trace("save_settings_from_fe()\n");
  FrontEndSettings& s = FE_SETTINGS;
  // The copy lets the block end the call as it began: a won flag of 2 stays 2 in memory although
  // the file gets 0.
  const FrontEndSettings kept = s;
  const GameObject& game_object = *theGAME();
  const MatchSoundState& sound = game_object.sound;
  // The volumes and the off flags come from the sound member, not from g's levels.
  s.master_volume = sound.master_volume;
  s.commentary_volume = sound.commentary_volume;
  s.sfx_volume = sound.sfx_volume;
  s.music_volume = sound.music_volume;
  s.viewcpumatches = static_cast<uint8_t>(g.view_cpu_matches);
  s.disable_commentary = sound.commentary_off;
  s.disable_sfx = sound.effects_off;
  s.disable_music = sound.music_off;
  const DisplayOptions& display = game_object.display;
  s.filtermode = static_cast<uint8_t>(display.filter_mode);
  s.videoscreens = static_cast<uint8_t>(display.video_screens);
  s.shadows = static_cast<uint8_t>(display.shadow_mode);
  s.resdetail = static_cast<uint8_t>(display.detail_level);
  s.texturemode = static_cast<uint8_t>(texture_get_format_mode());
  s.runradar = display.run_radar != 0 ? 1 : 0;
  for (uint8_t* const won :
       {&s.wonworldcup, &s.wonworldseries, &s.wonsharjah, &s.beataustralia, &s.wonknockout})
    if (*won == 2) *won = 0;
  const int samples = engine_get_multisample();
  // A multisample count of 1 or 8 is written as 0, matching what the loader's repair would turn it
  // into.
  s.antialiasing = static_cast<uint8_t>(samples >= 2 && samples <= 4 ? samples : 0);
  // A skill_level outside 0..2 leaves the block's own value to be written.
  if (skill_level >= 0 && skill_level <= 2) s.skilllevel = static_cast<uint8_t>(skill_level);
  trace("sfx_volume : %d\n", s.sfx_volume);
  trace("disable_music : %d\n", s.disable_music);

  char path[USER_FOLDER_SIZE + 16];
  // 0 only when the path was built and write_user_file returned 0.
  const int result = settings_path(path, sizeof path) && write_user_file(path, &s, sizeof s) == 0 ? 0 : -1;
  if (result != 0) trace("save_settings_from_fe : settings.sgs not written\n");
  // Restored whether or not the write succeeded.
  s = kept;
  return result;
}

void dump_fe_settings() {
  const FrontEndSettings& s = FE_SETTINGS;
  // Each field takes one trace line with its name padded to 19 columns.
  const auto line = [](const char* const name, const int value) { trace(" %-19s: %d\n", name, value); };
  trace("[FE_SETTINGS]\n");
  trace("== Tournaments ==\n");
  line("wonknockout", s.wonknockout);
  line("wonsharjah", s.wonsharjah);
  line("wonworldseries", s.wonworldseries);
  line("wonworldcup", s.wonworldcup);
  line("beataustralia", s.beataustralia);
  line("rewardsindex", s.rewardsindex);
  trace("== Sound ==\n");
  line("master_volume", s.master_volume);
  line("commentary_volume", s.commentary_volume);
  line("sfx_volume", s.sfx_volume);
  line("music_volume", s.music_volume);
  line("disable_music", s.disable_music);
  line("disable_commentary", s.disable_commentary);
  line("disable_sfx", s.disable_sfx);
  trace("== Display ==\n");
  line("resdepth", s.resdepth);
  line("resdetail", s.resdetail);
  line("reswidth", s.reswidth);
  line("resheight", s.resheight);
  line("filtermode", s.filtermode);
  line("shadows", s.shadows);
  line("videoscreens", s.videoscreens);
  line("texturemode", s.texturemode);
  line("antialiasing", s.antialiasing);
  line("runradar", s.runradar);
  line("displayoffsetx", s.displayoffsetx);
  line("displayoffsety", s.displayoffsety);
  trace("== Settings == \n");
  line("weather", s.weather);
  line("pitchvariations", s.pitchvariations);
  line("viewcpumatches", s.viewcpumatches);
  line("viewcointoss", s.viewcointoss);
  line("fieldingdefault", s.fieldingdefault);
  line("skilllevel", s.skilllevel);
  line("shock", s.shock);
  trace(" %-19s: %s\n", "buff", s.buff);
}
