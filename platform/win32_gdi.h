// The GDI subset the game uses: the screen's depth and size from a device
// context.
#pragma once

#include "platform/win32_types.h"

// GetDeviceCaps indices.
#define HORZRES 8    // width of the screen in pixels
#define VERTRES 10   // height of the screen in pixels
#define BITSPIXEL 12 // bits per pixel of the screen

// A device context of the screen, whatever the window (null: the whole
// screen); null when there is no display.  Each one is given back with
// ReleaseDC.
HDC GetDC(HWND window);
// 1 when the context was released, 0 when it was not one of GetDC's.
int ReleaseDC(HWND window, HDC dc);
// The desktop display mode's width, height or bits per pixel (as stored: a
// 32-bit desktop reads 32); 0 for other indices or a null context.
int GetDeviceCaps(HDC dc, int index);
