// Pictures that other screens draw over the match: the field editor's ground
// with its inner ring and fielder icons, and the frame of the third umpire's
// picture-in-picture with its lamps.
#include "app/d3d_device.h"
#include "app/global.h"
#include "engine/engine.h"
#include "engine/textures.h"
#include "ingame_ui/internal/overlay.h"

namespace {

// Third-umpire lamp board texture slots (the engine loads them).
constexpr int PIP_BOARD = 2500; // then 2501, 2502: the lamps off
constexpr int PIP_RED = 2300;   // 2302: the red half
constexpr int PIP_GREEN = 2400; // 2402: the green half

void select_modulation() {
  engine_set_colour_op(g_canMod2X ? ColourOp::MODULATE_2X : ColourOp::BLEND_TEXTURE_ALPHA);
}

// One quad of the lamp board: its slot's texture, v 1 at the top edge.
void pip_quad(const int slot, const Rect rect, const float u1) {
  SetOverlayQuad(rect, OVERLAY_ON_EDGES, COLOUR_WHITE, {0.0f, 1.0f, u1, 0.0f}, false);
  const TextureRecord* const record = texture_record(slot);
  IDirect3DTexture8* const texture = record != nullptr ? record->texture : nullptr;
  notify_overlay_draw(0, nullptr, texture, slot);
  DrawOverlayQuadVertices(texture);
}

} // namespace

void DrawFieldEditorOverlay(const uint8_t inner_ring) {
  HudOverlay* const hud = nullptr; // the primitives keep no per-record state
  select_modulation();
  const int x = page_x_offset();
  const int y = page_y_offset();
  DrawOverlaySprite(hud, &OVERLAY_TEXTURE[OVL_FIELDEDIT], {x + 72, y + 91, x + 352, y + 370},
                    with_alpha(COLOUR_WHITE, 255));
  if (inner_ring != 0)
    DrawOverlaySprite(hud, &OVERLAY_TEXTURE[OVL_FIELDINSD], {x + 141, y + 159, x + 283, y + 301},
                      with_alpha(COLOUR_WHITE, 255));
}

void DrawFieldIcon(const int x, const int y, const Colour colour) {
  const OverlayTexture& icon = OVERLAY_TEXTURE[OVL_FIELDICON];
  DrawOverlaySprite(nullptr, &icon, {x, y, x + icon.width + 1, y + icon.height + 1}, colour);
}

void DrawThirdUmpirePip(const int state) {
  engine_set_alphablend(true);
  engine_set_alpha_op(AlphaOp::SELECT_ARG1);
  select_modulation();
  engine_set_lighting(false);
  engine_set_vertex_shader(ENGINE_SHADER_SCREEN);
  const int w = hud_screen_width();
  pip_quad(PIP_BOARD, {w - 160, 32, w - 32, 96}, 2.0f);
  if (state != 31) pip_quad(PIP_BOARD + 1, {w - 152, 40, w - 104, 88}, 1.0f);
  if (state != 32) pip_quad(PIP_BOARD + 2, {w - 88, 40, w - 40, 88}, 1.0f);
  if (state == 31) pip_quad(PIP_RED + 2, {w - 160, 32, w - 96, 96}, 1.0f);
  if (state == 32) pip_quad(PIP_GREEN + 2, {w - 96, 32, w - 32, 96}, 1.0f);
  if (IDirect3DDevice8* const device = *Global::GetDevicePtr()) device->SetTexture(0, nullptr);
}
