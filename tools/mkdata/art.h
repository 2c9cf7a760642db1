// Drawing helpers the front-end picture writers share: the front end's
// colours, rounded panels, the cricket things (ball, stumps, bat), outlined
// words, and cutting a drawing into the pieces the pages place.
#pragma once

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/fonts_raster.h"
#include "tools/mkdata/mkdata.h"

#include <string>
#include <vector>

namespace mkdata {

// Visible black is 0x010101: pure opaque black is the loaders' colour key and turns transparent.
constexpr Rgba kInk = rgba(1, 1, 1);
constexpr Rgba kGreen = rgba(22, 78, 48);
constexpr Rgba kDarkGreen = rgba(10, 46, 28);
constexpr Rgba kGold = rgba(222, 180, 70);
constexpr Rgba kBrightGold = rgba(248, 212, 96);
constexpr Rgba kCream = rgba(250, 244, 222);
constexpr Rgba kWhite = rgba(255, 255, 255);
constexpr Rgba kRed = rgba(170, 25, 30);
constexpr float kPi = 3.14159265358979f;

std::vector<PointF> rounded_rect_points(float x, float y, float width, float height, float radius);
void rounded_rect(Canvas& canvas, float x, float y, float width, float height, float radius, Rgba colour);
// A panel: gold rim, dark green edge, cream face.
void panel(Canvas& canvas, float x, float y, float width, float height, float radius);
void cricket_ball(Canvas& canvas, float cx, float cy, float radius, float seamAngle);
void stumps(Canvas& canvas, float x, float base, float height, float width, Rgba colour);
void bat(Canvas& canvas, float x, float y, float length, float angle, Rgba colour);

// Text with a surrounding outline of the given thickness, its top-left at (x, y).
void outlined_text(Canvas& canvas, const FontRaster& font, const std::string& text, int x, int y, Rgba fill,
                   Rgba outline, int thickness = 1);
// The same, centred in a box.
void outlined_centred(Canvas& canvas, const FontRaster& font, const std::string& text, int boxX, int boxY,
                      int boxW, int boxH, Rgba fill, Rgba outline, int thickness = 1);

// A piece of a larger drawing.
Canvas cut(const Canvas& source, int x, int y, int width, int height);
// Writes feg/<name>.tga (32-bit).
int save_feg(const Context& ctx, const std::string& name, const Canvas& canvas);
// A light button with a word: items glow yellow by modulation, so the face
// is white and the fill translucent.
Canvas word_button(int width, int height, const std::string& word, const FontRaster& font);

} // namespace mkdata
