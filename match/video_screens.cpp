// The stadium's video screens and the shade texture set that holds their
// pictures.  A ground's screens are four of its stadium materials; while the
// crowd is roused the stadium draw shows the shade set's animated frames on
// them instead of their own textures.
#include "match/video_screens.h"

#include "app/game_object.h"
#include "engine/textures.h"

namespace {

constexpr int kGrounds = 22;
// Each ground's screen materials in slot order.  Ground 7 lists 21 twice:
// the first match wins, so its fourth slot is never chosen.
constexpr int kScreenMaterials[kGrounds][VIDEO_SCREEN_MATERIALS] = {
    {32, 33, 39, 40}, {30, 31, 32, 33}, {34, 35, 36, 37}, {30, 31, 32, 33}, {42, 43, 46, 47},
    {34, 35, 38, 39}, {47, 48, 52, 53}, {18, 19, 21, 21}, {30, 31, 32, 33}, {22, 23, 24, 25},
    {28, 29, 30, 31}, {42, 43, 48, 49}, {8, 25, 7, 24},   {5, 23, 4, 22},   {32, 33, 36, 37},
    {5, 13, 4, 12},   {4, 21, 3, 20},   {33, 34, 38, 39}, {5, 9, 4, 8},     {5, 9, 4, 8},
    {4, 7, 3, 6},     {36, 37, 41, 42}};

// Shade-set slots of each screen slot's first frame; the frames follow two apart.
constexpr int kFrameBase[VIDEO_SCREEN_MATERIALS] = {3203, 3213, 3202, 3212};
constexpr int kFrameSteps = 8; // the offset runs 0, 2, 4, 6
constexpr int kSlowPeriod = 5; // ticks per picture while the pace is below 61
constexpr int kFastPeriod = 4;
constexpr int kFastPace = 61;

constexpr int kShadeSetId = 125;
const char* const kShadeSets[] = {"models\\stadiums\\dark_a.tex", "models\\stadiums\\medium_a.tex",
                                  "models\\stadiums\\light_a.tex"};

int s_frame = 0; // the picture offset f
int s_shade_set = -1;

// The screen slot 0..3 of a material on the loaded ground, -1 none.
int screen_index(const int material) {
  if (theGAME()->flow.nets != 0) return -1;
  const int ground = theGAME()->venue.venue_index;
  // The nets and a ground not yet chosen have no screens.
  if (ground < 0 || ground >= kGrounds) return -1;
  for (int k = 0; k < VIDEO_SCREEN_MATERIALS; ++k)
    if (kScreenMaterials[ground][k] == material) return k;
  return -1;
}

} // namespace

int video_screen_material(const int ground, const int screen) {
  if (ground < 0 || ground >= kGrounds || screen < 0 || screen >= VIDEO_SCREEN_MATERIALS) return -1;
  return kScreenMaterials[ground][screen];
}

int video_screen_slot(const int material) { return screen_index(material) + 1; }

int video_screen_texture(const int material) {
  const int k = screen_index(material);
  if (k < 0) return material;
  if (s_frame >= kFrameSteps) s_frame = 0;
  GameObject* const game = theGAME();
  if (k == 0 && theGAME()->flow.logic_tick != 0) {
    const int period = game->applause_level < kFastPace ? kSlowPeriod : kFastPeriod;
    if (++game->video_screen_ticks >= period) {
      s_frame += 2;
      game->video_screen_ticks = 0;
      // Wrapped here too: the step to 8 would show a slot past the first screen's frames.
      if (s_frame >= kFrameSteps) s_frame = 0;
    }
  }
  return kFrameBase[k] + s_frame;
}

void video_screen_reset() {
  s_frame = 0;
  theGAME()->video_screen_ticks = 0;
}

int stadium_shade(const int ground) {
  switch (ground) {
  case 18:
  case 19:
    return 0;
  case 5:
  case 10:
  case 11:
  case 14:
  case 17:
  case 21:
    return 1;
  default:
    return 2;
  }
}

int stadium_shade_set() { return s_shade_set; }

int load_stadium_shade(const int shade) {
  texture_free_set(s_shade_set);
  s_shade_set = -1;
  if (shade >= 0 && shade < 3)
    s_shade_set = texture_load_set(kShadeSetId, 0, TEXTURE_SLOT_STADIUM_SHADE, kShadeSets[shade]);
  return 1;
}
