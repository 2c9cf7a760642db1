// The match loading screen: a full-screen picture of the ground with a bar
// that every file and texture loaded while it is up moves one step on.
#pragma once

#include "match/match.h"

#include <cstdint>

inline constexpr int LOAD_BAR_PIXELS = 287;
inline constexpr char LOADING_PICTURE_EXHIBITION[] = "feg\\ls\\exhib.tga";  // a single match
inline constexpr char LOADING_PICTURE_PRACTICE[] = "feg\\ls\\practice.tga"; // the nets

// The picture of the match's venue (the practice and exhibition pictures for
// a single match), the bar at 0.
void show_loading_screen();
// The bar at a fraction of its length (at most the whole), then presented.
void set_load_bar(float fraction);
// The bar at done / total (the file loaders move it through load_progress_shown while it is up).
void set_load_progress(int32_t done, int32_t total);
// Takes the picture down, drawing the full bar once more.
void EndLoad();
// The loading picture of a ground 0..21; the exhibition picture for any other.
const char* loading_picture_name(int venue);
// The length of the bar, in pixels, at a fraction of the load: its whole part, at most the whole bar.
int load_bar_pixels(float fraction);
