// The stadium's video screens: which materials of the loaded ground are its
// screens, and the animated pictures of the stadium shade set they show
// while the crowd is roused.
#pragma once

#include <cstdint>

// The screens show the shade set's pictures from this video-screen pace up
// (the game object's applause_level); below it each material keeps its own texture.
inline constexpr int VIDEO_SCREEN_PACE_SHOWN = 41;
// First slot of the stadium shade texture set (its pictures 2..19 are the screen frames).
inline constexpr int TEXTURE_SLOT_STADIUM_SHADE = 3200;
// Materials of a ground that are its video screens, in screen-slot order.
inline constexpr int VIDEO_SCREEN_MATERIALS = 4;

// Screen material `screen` (0..3) of a ground 0..21 as the stadiums are
// built; -1 for another ground or screen.
int video_screen_material(int ground, int screen);
// 1..4 when the material is the first..fourth screen material of the ground
// in venue_index; 0 for any other material, an unknown ground, or in the nets.
int video_screen_slot(int material);
// The texture slot a screen material shows; any other material unchanged.
// Steps the screens' picture on the first screen's call of a tick pass.
int video_screen_texture(int material);
// The screens' picture offset (0, 2, 4 or 6) and its tick count, back to the start.
void video_screen_reset();
// The stadium shade of a ground: 0 dark, 1 medium, 2 light.
int stadium_shade(int ground);
// The loaded shade texture set's handle, -1 none.
int stadium_shade_set();
// Loads the shade texture set (0 dark, 1 medium, 2 light); 1.
int load_stadium_shade(int shade);
