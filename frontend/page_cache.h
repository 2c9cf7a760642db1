// The still page's picture.  While the active page draws, its draws are held
// back and compared with the last frame's: a page that draws exactly as before
// (the same draws, textures unchanged, the same device states) goes on screen
// from a premultiplied picture of it, made once, in one quad over the moving
// background.  Anything that changes the page's drawing (a highlight, a typed
// character, an animation frame, a fade or a slide) draws it draw by draw on
// that very frame.  The picture's colours may differ from the page drawn
// draw by draw by rounding (a few levels of 255).
#pragma once

#include <cstdint>

// On by default, for the whole program; off, every page is drawn draw by draw.
void fe_set_page_cache(bool enabled);
bool fe_page_cache();

// Frames whose page came from the picture so far (a diagnostic for tests).
uint64_t fe_page_cache_hits();

// Between these the active page's draws are held back; the end puts them on
// screen, from the picture or one by one.  Device states are left as the
// page's draws leave them either way.
void fe_page_begin();
void fe_page_end();

// Lets go of the picture and its device objects: before the device is reset
// or released.
void fe_release_page_cache();
