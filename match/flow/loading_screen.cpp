/*
 * Shows the match loading picture and moves its progress bar. show_loading_screen picks the
 * picture (the venue's ground in a competition, the practice or exhibition picture for a single
 * match), loads it at 640x480, hooks set_load_progress into load_progress_shown so the file
 * loaders move the bar, and presents. Each progress call turns done / total into a fraction, then
 * into whole pixels of the bar, and presents again. EndLoad clears the active flag and draws the
 * full bar.
 */
#include "match/flow/loading_screen.h"

#include "app/file_load.h"
#include "app/game_object.h"
#include "app/trace.h"
#include "frontend/drawing.h"
#include "match/game_state.h"
#include "match/teams.h"

namespace {
constexpr int PICTURE_WIDTH = 640;
constexpr int PICTURE_HEIGHT = 480;

const char* const GROUND_PICTURES[GROUND_COUNT] = {
    "feg\\ls\\mel.tga", "feg\\ls\\syd.tga", "feg\\ls\\per.tga", "feg\\ls\\ade.tga", "feg\\ls\\bri.tga",
    "feg\\ls\\dha.tga", "feg\\ls\\lor.tga", "feg\\ls\\ova.tga", "feg\\ls\\not.tga", "feg\\ls\\lee.tga",
    "feg\\ls\\cal.tga", "feg\\ls\\bom.tga", "feg\\ls\\auc.tga", "feg\\ls\\wel.tga", "feg\\ls\\lah.tga",
    "feg\\ls\\cap.tga", "feg\\ls\\joh.tga", "feg\\ls\\col.tga", "feg\\ls\\bar.tga", "feg\\ls\\tri.tga",
    "feg\\ls\\har.tga", "feg\\ls\\sha.tga"};
} // namespace

const char* loading_picture_name(const int venue) {
  // A negative venue or one past the last ground gets the exhibition picture rather than reading
  // outside the table.
  return venue >= 0 && venue < GROUND_COUNT ? GROUND_PICTURES[venue] : LOADING_PICTURE_EXHIBITION;
}

void show_loading_screen() {
  const char* picture = nullptr;
  if (g.tmnt_mode != TMNT_SINGLE)
    picture = loading_picture_name(theGAME()->venue.venue_index);
  else
    picture = g.resume_state == RESUME_NETS ? LOADING_PICTURE_PRACTICE : LOADING_PICTURE_EXHIBITION;
  Drawing::LoadLoadingImage(picture, PICTURE_WIDTH, PICTURE_HEIGHT);
  load_progress_shown = set_load_progress; // the file loader moves the bar
  load_bar_active = 1;
  load_bar_pos = 0;
  Drawing::Present();
}

void set_load_progress(const int32_t done, const int32_t total) {
  // A total of 0 or less counts as a finished load; for example 21 of 63 gives 0.333, which
  // load_bar_pixels turns into 95 of the 287 pixels.
  set_load_bar(total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 1.0f);
}

int load_bar_pixels(const float fraction) {
  const float pixels = fraction * static_cast<float>(LOAD_BAR_PIXELS);
  // Clamps both ways: a fraction of 1 or more gives all 287 pixels, and a negative one gives 0.
  if (pixels >= static_cast<float>(LOAD_BAR_PIXELS)) return LOAD_BAR_PIXELS;
  return pixels > 0.0f ? static_cast<int>(pixels) : 0;
}

void set_load_bar(const float fraction) {
  Drawing::SetProgress(load_bar_pixels(fraction));
  Drawing::Present();
}

void EndLoad() {
  trace("EndLoad : loadbarpos : %d\n", load_bar_pos);
  load_bar_active = 0;
  // 63 of 63 is a fraction of 1, so the whole bar is drawn once more.
  set_load_progress(63, 63);
}
