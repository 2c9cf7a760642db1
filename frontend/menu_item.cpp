// The front end's button: picture and text items, option lists, arrows, the
// yellow pulse and sideways wobble under the pointer, and the bound action.
#include "frontend/menu_item.h"

#include "frontend/fe_actions.h"
#include "frontend/fe_sprite.h"
#include "frontend/fe_text.h"
#include "frontend/fonts.h"
#include "frontend/internal/fe_draw.h"
#include "frontend/menu_manager.h"
#include "frontend/texture_manager.h"
#include "sound/sound.h"

#include <algorithm>
#include <cstring>

namespace {
// The wobble moves one pixel each time more than this much frame time has built up.
constexpr float WOBBLE_STEP_SECONDS = 0.03f;
constexpr int WOBBLE_LIMIT = 3;   // pixels either side
// A single entry longer than 31 characters loses the rest while parsing, before fe_copy_clipped
// trims it again to ITEM_OPTION_SIZE.
constexpr int OPTION_BUFFER = 32; // working buffer of the option parser
constexpr int ARROW_SIZE = 32;
constexpr int CURSOR_SIZE = 8;
constexpr int ARROW_IDLE_TRANSPARENCY = 128;
constexpr int ARROW_Z = 3;

// Only the low byte of each component is kept; for example Argb(0, 255, 255, 0) is 0x00FFFF00,
// yellow with zero alpha.
uint32_t Argb(const int a, const int r, const int g, const int b) {
  return ((static_cast<uint32_t>(a) & 0xFF) << 24) | ((static_cast<uint32_t>(r) & 0xFF) << 16) |
         ((static_cast<uint32_t>(g) & 0xFF) << 8) | (static_cast<uint32_t>(b) & 0xFF);
}
} // namespace

CMenuItem::CMenuItem() = default;

// The item owns its vertex buffer, and the release clears the member through the reference.
CMenuItem::~CMenuItem() { fe_release_vertex_buffer(m_pVertexBuffer); }

// ITEM_PICTURE_ARROWS is the only type with arrows that is not a cycle type.
bool CMenuItem::HasArrows() const {
  return m_uType == ITEM_PICTURE_ARROWS || m_uType == ITEM_CYCLE_INSET_ARROWS ||
         m_uType == ITEM_CYCLE_ARROWS || m_uType == ITEM_CYCLE_CURSORS;
}

bool CMenuItem::IsCycleType() const {
  return m_uType == ITEM_CYCLE || m_uType == ITEM_CYCLE_FIXED || m_uType == ITEM_CYCLE_INSET_ARROWS ||
         m_uType == ITEM_CYCLE_ARROWS || m_uType == ITEM_CYCLE_CURSORS;
}

// Only these types get a label and parsed option text in Create.
bool CMenuItem::HasOptions() const { return m_uType == ITEM_TEXT_LEFT || IsCycleType(); }

// The positional form forwards to the MenuItemDef form; its unnamed int parameters are ignored.
void CMenuItem::Create(const char* const texture, const char* const options, const int x, const int y,
                       const int width, const int height, const uint32_t type, const uint32_t state, int,
                       const int hitWidth, const int hitHeight, const int font, const int labelColour,
                       const char* const action, int, int, const int z, const int arrowRise,
                       const int arrowInset, const RECT* const hitRect) {
  Create(MenuItemDef{.texture = texture,
                     .options = options,
                     .x = x,
                     .y = y,
                     .width = width,
                     .height = height,
                     .type = type,
                     .state = state,
                     .hitWidth = hitWidth,
                     .hitHeight = hitHeight,
                     .font = font,
                     .labelColour = labelColour,
                     .action = action,
                     .z = z,
                     .arrowRise = arrowRise,
                     .arrowInset = arrowInset,
                     .hitRect = hitRect});
}

void CMenuItem::Create(const MenuItemDef& def) {
  const char* const texture = def.texture;
  const uint32_t state = def.state;
  const int arrowRise = def.arrowRise;
  const int arrowInset = def.arrowInset;
  // Label and arrows are dropped first, so calling Create again rebuilds the item from scratch.
  m_pLabel.reset();
  m_pArrows.reset();

  SetTextureName(texture != nullptr && texture[0] != '\0' ? texture : FE_DEFAULT_TEXTURE);
  // Geometry is narrowed to int16_t, and the font and label colour to uint8_t.
  m_iX = static_cast<int16_t>(def.x);
  m_iY = static_cast<int16_t>(def.y);
  m_iWidth = static_cast<int16_t>(def.width);
  m_iHeight = static_cast<int16_t>(def.height);
  m_uType = def.type;
  m_uState = state;
  m_iHitWidth = static_cast<int16_t>(def.hitWidth);
  m_iHitHeight = static_cast<int16_t>(def.hitHeight);
  m_iFont = static_cast<uint8_t>(def.font);
  m_iLabelColour = static_cast<uint8_t>(def.labelColour);
  m_iZ = def.z;
  m_iCurrentOption = 0;
  m_iOptionCount = 0;
  m_bCustomColour = 0;
  m_bMarked = 0;
  m_iLastDirection = 1;
  m_fWobbleTimer = 0.0f;
  m_iPulseMax = 255;
  m_iPulseMin = 196;
  m_iPulseLevel = 255;
  m_bPulseRising = 1;
  m_iWobbleDirection = -1;
  m_iWobbleOffset = 0;
  m_iOffsetX = m_iOffsetY = 0;
  std::memset(m_options, 0, sizeof(m_options));
  m_rHitHome = RECT{};

  // The hit rectangle starts as the drawn rectangle, cut to hitWidth or hitHeight only when those
  // are positive.
  SetRect(m_rItem, m_iX, m_iY, m_iWidth, m_iHeight);
  m_rCurrent = m_rItem;
  m_rHit = m_rItem;
  if (m_iHitWidth > 0) m_rHit.right = m_rHit.left + m_iHitWidth;
  if (m_iHitHeight > 0) m_rHit.bottom = m_rHit.top + m_iHitHeight;

  PlaceQuad(m_rItem);
  for (CFEVertex& v : m_quad) v.colour = ITEM_COLOUR_IDLE;
  fe_release_vertex_buffer(m_pVertexBuffer);
  // Without a device the buffer stays null, and WriteBuffer or Draw creates it once a device
  // exists.
  m_pVertexBuffer = fe_create_vertex_buffer(4);
  WriteBuffer();

  if (HasOptions()) {
    ParseOptions(def.options);
    const int lineHeight = GetFontManager()->Font(m_iFont).lineHeight;
    m_rLabel = m_rItem;
    // The label is centred vertically: with a height of 32 and a line height of 16, its top moves
    // down 8 pixels.
    m_rLabel.top += (m_iHeight - lineHeight) / 2;
    m_pLabel = std::make_unique<CFETextBlock>(
        TextBlockDef{.rect = m_rLabel, .text = " ", .font = m_iFont, .colourIndex = m_iLabelColour, .z = 1});
    m_pLabel->SetText(m_rLabel.left, " ");
    ShowCurrentOption();
  }

  // Highlight also plays the cursor sound, so a highlighted item sounds when it is created.
  if (state == ITEM_STATE_HIGHLIGHTED) Highlight();

  if (HasArrows()) {
    const int L = m_rItem.left, T = m_rItem.top, R = m_rItem.right;
    const char* leftName = "feg\\ed_l1.tga";
    const char* rightName = "feg\\ed_r1.tga";
    int size = ARROW_SIZE;
    switch (m_uType) {
    case ITEM_PICTURE_ARROWS:
      // The 32-pixel arrows sit just outside the item, and the hit area widens by 32 on each side
      // to take them in.
      SetRect(m_rLeftArrow, L - 32, T + arrowRise, size, size);
      SetRect(m_rRightArrow, R, T + arrowRise, size, size);
      m_rHit.left -= 32;
      m_rHit.right += 32;
      break;
    case ITEM_CYCLE_INSET_ARROWS:
      // The arrows move inward by arrowInset, and the hit area moves down by arrowRise.
      SetRect(m_rLeftArrow, L + arrowInset - 32, T + arrowRise, size, size);
      SetRect(m_rRightArrow, R - arrowInset, T + arrowRise, size, size);
      m_rHit.left += arrowInset - 32;
      m_rHit.right += 32 - arrowInset;
      m_rHit.top += arrowRise;
      if (m_iHitHeight != 0) m_rHit.bottom = m_rHit.top + m_iHitHeight;
      break;
    case ITEM_CYCLE_ARROWS:
      leftName = "feg\\arrow_l.tga";
      rightName = "feg\\arrow_r.tga";
      SetRect(m_rLeftArrow, L - 32, T + arrowRise, size, size);
      SetRect(m_rRightArrow, R, T + arrowRise, size, size);
      m_rHit.left -= 32;
      m_rHit.right += 32;
      break;
    default: // ITEM_CYCLE_CURSORS
      leftName = "feg\\ex_cursl.tga";
      rightName = "feg\\ex_cursr.tga";
      size = CURSOR_SIZE;
      SetRect(m_rLeftArrow, L - 10, T + arrowRise, size, size);
      SetRect(m_rRightArrow, R + 4, T + arrowRise, size, size);
      m_rHit.left -= 12;
      m_rHit.right += 12;
      break;
    }
    m_pArrows = std::make_unique<CFESprite[]>(2);
    m_pArrows[0].Create(SpriteDef{.texture = leftName, .rect = m_rLeftArrow, .size = size, .z = ARROW_Z});
    m_pArrows[1].Create(SpriteDef{.texture = rightName, .rect = m_rRightArrow, .size = size, .z = ARROW_Z});
    if (m_uType == ITEM_CYCLE_CURSORS) {
      // The small marks are hard to hit: their hit areas reach 4 pixels further.
      m_rLeftArrow.left -= 4;
      m_rLeftArrow.bottom += 4;
      m_rRightArrow.right += 4;
      m_rRightArrow.bottom += 4;
    }
    // An arrow answers wherever it is drawn, though the item's own hit height
    // (or a short label) covers only its top part.
    for (const RECT& arrow : {m_rLeftArrow, m_rRightArrow}) {
      m_rHit.left = std::min(m_rHit.left, arrow.left);
      m_rHit.top = std::min(m_rHit.top, arrow.top);
      m_rHit.right = std::max(m_rHit.right, arrow.right);
      m_rHit.bottom = std::max(m_rHit.bottom, arrow.bottom);
    }
  }

  // An explicit hit rectangle replaces all of the above, and m_rHitHome is set only here.
  if (def.hitRect != nullptr) {
    m_rHit = *def.hitRect;
    m_rHitHome = *def.hitRect;
  }
  // The action is looked up once by name; calls later go straight to the stored handler.
  m_pCallback = FindFECallback(def.action).handler;
}

// "A|*B|C|": entries end at "|", "*" marks the current one, text after the
// last "|" is dropped.  Entries and the list are clipped to their storage.
void CMenuItem::ParseOptions(const char* const options) {
  // "A|*B|C|" gives the three entries A, B and C with current 1, because the "*" is seen when
  // count is 1.
  std::memset(m_options, 0, sizeof(m_options));
  char buffer[OPTION_BUFFER] = {};
  int length = 0;
  int count = 0;
  int current = 0;
  for (int i = 0; options != nullptr && options[i] != '\0'; ++i) {
    const char c = options[i];
    if (c == '|') {
      // An empty entry is still stored. Entries past ITEM_MAX_OPTIONS are counted but not stored,
      // and the count is clamped afterwards.
      if (count < ITEM_MAX_OPTIONS) fe_copy_clipped(m_options[count], ITEM_OPTION_SIZE, buffer);
      ++count;
      length = 0;
      buffer[0] = '\0';
    } else if (c == '*') {
      current = count;
    } else if (length < OPTION_BUFFER - 1) {
      buffer[length++] = c;
      buffer[length] = '\0';
    }
  }
  m_iOptionCount = static_cast<int8_t>(count < ITEM_MAX_OPTIONS ? count : ITEM_MAX_OPTIONS);
  // A marked entry beyond storage falls back to option 0.
  m_iCurrentOption = static_cast<int8_t>(current < ITEM_MAX_OPTIONS ? current : 0);
}

void CMenuItem::SetOptions(const char* const options) {
  if (m_uType != ITEM_TEXT_LEFT && m_uType != ITEM_CYCLE && m_uType != ITEM_CYCLE_FIXED &&
      m_uType != ITEM_CYCLE_INSET_ARROWS && m_uType != ITEM_CYCLE_CURSORS)
    return;
  ParseOptions(options);
  ShowCurrentOption();
}

char* CMenuItem::GetButtonText() {
  // This returns the writable slot of the current option, using entry 0 when the index is out of
  // range.
  const int index = m_iCurrentOption >= 0 && m_iCurrentOption < ITEM_MAX_OPTIONS ? m_iCurrentOption : 0;
  return m_options[index];
}

void CMenuItem::SetCurrentOption(const int index) {
  // Indices outside 0 to count-1 are ignored, so an item without options cannot change.
  if (index < 0 || index >= m_iOptionCount) return;
  m_iCurrentOption = static_cast<int8_t>(index);
  ShowCurrentOption();
}

const char* CMenuItem::GetOption(const int index) const {
  return index >= 0 && index < ITEM_MAX_OPTIONS ? m_options[index] : "";
}

void CMenuItem::ShowCurrentOption() {
  if (m_pLabel == nullptr) return;
  const char* const text = GetButtonText();
  // The text is set once to measure its width, then set again at the computed left edge. With an
  // item 200 wide and text 80 wide, the left edge is item left plus 60; text-left items sit 2
  // pixels in.
  m_pLabel->SetText(m_rLabel.left, text);
  const int width = m_pLabel->GetTextWidth();
  m_rLabel.left =
      m_uType == ITEM_TEXT_LEFT ? m_rItem.left + 2 : m_rItem.left + (RectWidth(m_rItem) - width) / 2;
  m_pLabel->SetText(m_rLabel.left, text);
}

void CMenuItem::SetButtonText(const char* const text, const int align) {
  // This overwrites the stored current option. Align 1 centres the text, 2 right-aligns it, and
  // any other value keeps it at the item's left edge.
  char* const slot = GetButtonText();
  fe_copy_clipped(slot, ITEM_OPTION_SIZE, text);
  if (m_pLabel == nullptr) return;
  switch (align) {
  case 1:
    m_pLabel->SetText(m_rItem.left, slot);
    m_pLabel->AlignAt(m_rItem.left + RectWidth(m_rItem) / 2, 1);
    break;
  case 2:
    m_pLabel->SetText(m_rItem.left, slot);
    m_pLabel->AlignAt(m_rItem.right, 2);
    break;
  default:
    m_pLabel->SetText(m_rItem.left, slot);
    break;
  }
}

void CMenuItem::SetTextureName(const char* const name) {
  fe_copy_clipped(m_szTextureName, ITEM_TEXTURE_SIZE, name);
}

void CMenuItem::PlaceQuad(const RECT& rect) {
  const float l = static_cast<float>(rect.left), t = static_cast<float>(rect.top);
  const float r = static_cast<float>(rect.right), b = static_cast<float>(rect.bottom);
  // Strip order: bottom-left, top-left, bottom-right, top-right.
  const float corners[4][4] = {{l, b, 0, 1}, {l, t, 0, 0}, {r, b, 1, 1}, {r, t, 1, 0}};
  for (int i = 0; i < 4; ++i) {
    m_quad[i].x = corners[i][0];
    m_quad[i].y = corners[i][1];
    m_quad[i].z = FE_VERTEX_Z;
    m_quad[i].rhw = 1.0f;
    m_quad[i].u = corners[i][2];
    m_quad[i].v = corners[i][3];
  }
}

// Idle pictures are recoloured every frame: rewrite the buffer only on a change.
void CMenuItem::SetQuadColour(const uint32_t colour) {
  bool changed = false;
  for (CFEVertex& v : m_quad) {
    changed |= v.colour != colour;
    v.colour = colour;
  }
  if (changed) WriteBuffer();
}

// SetQuadColour gives all four corners one colour, so the first corner stands for the quad.
uint32_t CMenuItem::GetQuadColour() const { return m_quad[0].colour; }

void CMenuItem::WriteBuffer() {
  // The buffer is created lazily once a device exists.
  if (m_pVertexBuffer == nullptr && fe_device() != nullptr) m_pVertexBuffer = fe_create_vertex_buffer(4);
  fe_write_vertex_buffer(m_pVertexBuffer, m_quad, 4);
}

void CMenuItem::SetColour(const int red, const int green, const int blue, const int alpha) {
  // Alpha above 2 marks a custom colour, and Draw then stops pulsing and wobbling the item. Draw's
  // own calls pass 0 or 1, which clear the mark. Picture items draw with texture alpha unless they
  // are custom-coloured with arrows, so these low alphas do not fade them.
  m_bCustomColour = alpha > 2 ? 1 : 0;
  SetQuadColour(Argb(alpha, red, green, blue));
}

CFESprite* CMenuItem::GetArrow(const int side) const {
  return m_pArrows != nullptr && (side == 0 || side == 1) ? &m_pArrows[side] : nullptr;
}

void CMenuItem::Highlight() {
  // The flag is set even on a disabled item, but its state and colour stay as they are; a greyed
  // quad also keeps its colour.
  m_bHighlighted = 1;
  if (m_uState == ITEM_STATE_DISABLED) return;
  if (m_uState != ITEM_STATE_FIXED) m_uState = ITEM_STATE_HIGHLIGHTED;
  if (GetQuadColour() != ITEM_COLOUR_GREYED) SetQuadColour(ITEM_COLOUR_GLOW);
  do_sound_move_cursor();
}

void CMenuItem::Unhighlight() {
  m_bHighlighted = 0;
  if (m_uState == ITEM_STATE_DISABLED) return;
  if (m_uState != ITEM_STATE_FIXED) m_uState = ITEM_STATE_NORMAL;
  SetQuadColour(ITEM_COLOUR_IDLE);
  if (HasArrows()) SetArrowColours(-1);
}

void CMenuItem::PulseStep() {
  if (m_bPulseRising) {
    // The level moves by 2 per frame between 196 and 255. Falling from 255, it reaches 197 after
    // 29 steps, then clamps to 196 and turns upward; the resulting colour is yellow.
    m_iPulseLevel = static_cast<int16_t>(m_iPulseLevel + 2);
    if (m_iPulseLevel >= m_iPulseMax) {
      m_iPulseLevel = m_iPulseMax;
      m_bPulseRising = 0;
    }
  } else {
    m_iPulseLevel = static_cast<int16_t>(m_iPulseLevel - 2);
    if (m_iPulseLevel <= m_iPulseMin) {
      m_iPulseLevel = m_iPulseMin;
      m_bPulseRising = 1;
    }
  }
  SetColour(m_iPulseLevel, m_iPulseLevel, 0, 0);
}

void CMenuItem::WobbleStep() {
  m_fWobbleTimer += MenuMgr()->GetFrameTime();
  // Time keeps building up until it passes the step, and it is reset only when a step is taken.
  if (m_fWobbleTimer <= WOBBLE_STEP_SECONDS) return;
  const auto step = [this]() {
    m_iWobbleOffset = static_cast<int8_t>(m_iWobbleOffset + m_iWobbleDirection);
    if (m_iWobbleOffset <= -WOBBLE_LIMIT) m_iWobbleDirection = 1;
    if (m_iWobbleOffset >= WOBBLE_LIMIT) m_iWobbleDirection = -1;
  };
  const auto place = [this]() {
    RECT rect = m_rCurrent;
    rect.left += m_iWobbleOffset;
    rect.right += m_iWobbleOffset;
    PlaceQuad(rect);
    WriteBuffer();
    if (m_pLabel != nullptr) m_pLabel->SetOffset(m_iOffsetX + m_iWobbleOffset, m_iOffsetY);
  };
  // Highlighted, the item swings between -3 and +3. Once unhighlighted, it keeps stepping until
  // its offset reaches 0, because the offset moves by one pixel at a time.
  if (m_bHighlighted) {
    step();
    place();
    m_fWobbleTimer = 0.0f;
  } else if (m_iWobbleOffset == 0) {
    // At rest the quad normally sits home already.
    if (m_quad[1].x != static_cast<float>(m_rCurrent.left) ||
        m_quad[1].y != static_cast<float>(m_rCurrent.top)) {
      PlaceQuad(m_rCurrent);
      WriteBuffer();
    }
  } else {
    step();
    place();
    m_fWobbleTimer = 0.0f;
  }
}

void CMenuItem::Draw() {
  // Text and cycle types draw only their label, plus their arrows where they have them. Picture
  // types fall through to the colour work and the quad.
  switch (m_uType) {
  case ITEM_TEXT_LEFT:
  case ITEM_CYCLE:
  case ITEM_CYCLE_FIXED:
    if (m_pLabel != nullptr) m_pLabel->Draw();
    return;
  case ITEM_CYCLE_INSET_ARROWS:
  case ITEM_CYCLE_ARROWS:
  case ITEM_CYCLE_CURSORS:
    if (m_pLabel != nullptr) m_pLabel->Draw();
    if (m_pArrows != nullptr) {
      m_pArrows[0].Draw();
      m_pArrows[1].Draw();
    }
    return;
  case ITEM_PICTURE:
  case ITEM_PICTURE_ARROWS:
    break;
  default:
    return;
  }
  if (m_bHighlighted && m_uState != ITEM_STATE_DISABLED) {
    if (!m_bCustomColour) {
      if (m_uType == ITEM_PICTURE) WobbleStep();
      PulseStep();
    }
    // Fixed items are reset to white after the pulse, so they never show the yellow glow.
    if (m_uState == ITEM_STATE_FIXED) SetColour(255, 255, 255, 0);
  } else if (m_uState != ITEM_STATE_DISABLED) {
    if (!m_bCustomColour) {
      if (m_uType == ITEM_PICTURE) WobbleStep();
      SetColour(255, 255, 255, 1);
    }
    if (m_uState == ITEM_STATE_FIXED) SetColour(255, 255, 255, 0);
  }
  if (m_pVertexBuffer == nullptr) WriteBuffer(); // the device came after the item
  const FEAlphaMode alpha =
      m_uType == ITEM_PICTURE_ARROWS && m_bCustomColour ? FE_ALPHA_MODULATE : FE_ALPHA_TEXTURE;
  fe_draw_buffer(m_pVertexBuffer, *GetTextureManager()->GetTexture(m_szTextureName), true, 2, alpha);
  if (m_pLabel != nullptr) m_pLabel->Draw();
  // Custom-coloured items hide their arrows.
  if (m_pArrows != nullptr && !m_bCustomColour) {
    m_pArrows[0].Draw();
    m_pArrows[1].Draw();
  }
}

void CMenuItem::SetOffset(const int dx, const int dy) {
  // The offset is measured from the home rectangle, not added to the last one. Only ITEM_CYCLE
  // moves its hit rectangle, starting from m_rHitHome.
  m_iOffsetX = dx;
  m_iOffsetY = dy;
  m_rCurrent = m_rItem;
  m_rCurrent.left += dx;
  m_rCurrent.right += dx;
  m_rCurrent.top += dy;
  m_rCurrent.bottom += dy;
  if (m_uType == ITEM_CYCLE) {
    m_rHit = m_rHitHome;
    m_rHit.left += dx;
    m_rHit.right += dx;
    m_rHit.top += dy;
    m_rHit.bottom += dy;
  }
  PlaceQuad(m_rCurrent);
  WriteBuffer();
  if (m_pLabel != nullptr) m_pLabel->SetOffset(dx, dy);
}

void CMenuItem::PlayOperateSound() const {
  // An option item with no options sounds like a page change instead of a value change.
  if (HasOptions())
    (m_iOptionCount > 0 ? do_sound_change_parameter : do_sound_next_menu)();
  else
    do_sound_next_menu();
}

void CMenuItem::ChangeOption(const bool right) {
  if (IsCycleType()) {
    if (m_iOptionCount > 0) {
      // The option wraps around: with 3 options, stepping right from 2 gives 0 and stepping left
      // from 0 gives 2.
      int option = m_iCurrentOption + (right ? 1 : -1);
      if (option >= m_iOptionCount) option = 0;
      if (option < 0) option = m_iOptionCount - 1;
      m_iCurrentOption = static_cast<int8_t>(option);
    }
    // The last direction is 1 for right and 0 for left, recorded before the callback runs.
    m_iLastDirection = right ? 1 : 0;
    ShowCurrentOption();
  } else if (m_uType == ITEM_PICTURE || m_uType == ITEM_PICTURE_ARROWS) {
    m_iLastDirection = right ? 1 : 0;
  }
  PlayOperateSound();
  if (m_pCallback != nullptr) m_pCallback();
}

void CMenuItem::Activate() {
  if (IsCycleType()) {
    if (m_iOptionCount > 0) {
      // Activating always steps forward, wrapping to the first option.
      int option = m_iCurrentOption + 1;
      if (option >= m_iOptionCount) option = 0;
      m_iCurrentOption = static_cast<int8_t>(option);
    }
    ShowCurrentOption();
  }
  PlayOperateSound();
  if (m_pCallback != nullptr) m_pCallback();
}

bool CMenuItem::IsOverArrows(const int x, const int y) const {
  return HasArrows() && (PointInRect(m_rLeftArrow, x, y) || PointInRect(m_rRightArrow, x, y));
}

void CMenuItem::UpdateArrowHover(const int x, const int y) {
  if (!HasArrows()) return;
  // The hovered arrow turns yellow and the other one white. With neither hovered, both are white
  // at transparency 128.
  if (PointInRect(m_rLeftArrow, x, y))
    SetArrowColours(0);
  else if (PointInRect(m_rRightArrow, x, y))
    SetArrowColours(1);
  else
    SetArrowColours(-1);
}

void CMenuItem::SetArrowColours(const int side) {
  if (m_pArrows == nullptr) return;
  if (side == 0) {
    m_pArrows[0].SetColour(255, 255, 0, 0);
    m_pArrows[1].SetColour(255, 255, 255, 0);
  } else if (side == 1) {
    m_pArrows[0].SetColour(255, 255, 255, 0);
    m_pArrows[1].SetColour(255, 255, 0, 0);
  } else {
    m_pArrows[0].SetColour(255, 255, 255, ARROW_IDLE_TRANSPARENCY);
    m_pArrows[1].SetColour(255, 255, 255, ARROW_IDLE_TRANSPARENCY);
  }
}

int CMenuItem::ClickArrows(const int x, const int y) {
  if (!HasArrows()) return 0;
  // A click in neither arrow sets the last direction to -1.
  if (PointInRect(m_rLeftArrow, x, y))
    ChangeOption(false);
  else if (PointInRect(m_rRightArrow, x, y))
    ChangeOption(true);
  else
    m_iLastDirection = -1;
  return 0;
}
