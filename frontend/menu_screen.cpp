// The page base: element arrays, the z-sorted draw list, pointer and keyboard
// routing to the items, and the page's part of a page change.
#include "frontend/menu_screen.h"

#include "app/trace.h"
#include "frontend/fe_number.h"
#include "frontend/fe_sprite.h"
#include "frontend/fe_text.h"
#include "frontend/fe_text_entry.h"
#include "frontend/menu_item.h"
#include "frontend/menu_manager.h"
#include "frontend/page_layout.h"
#include "sound/sound.h"

#include <algorithm>
#include <cassert>

namespace {
// Keyboard-mode movement bits.
constexpr int KEY_PREVIOUS = 4;
constexpr int KEY_NEXT = 8;
constexpr int KEY_PREVIOUS2 = 16;
constexpr int KEY_NEXT2 = 32;
// REPEAT_ACCEPT_SECONDS is how long a changed button mask must keep changing before FilterRepeat
// lets it through, REPEAT_FIRST_SECONDS how long one mask must be held before its first repeat,
// and REPEAT_NEXT_SECONDS the gap between later repeats.
constexpr float REPEAT_ACCEPT_SECONDS = 0.1f;
constexpr float REPEAT_FIRST_SECONDS = 2.0f;
constexpr float REPEAT_NEXT_SECONDS = 0.1f;
// The positional AddText builds a block at z / 100 from a z of 98 or more.
constexpr int TEXT_BLOCK_Z_SCALE = 100;

// One axis of a slide: true once it has passed its target.
void StepAxis(float& position, const int mode, const int target, uint8_t& done, const float step) {
  // A finished axis stays finished, so later steps leave its position where it stopped.
  if (done) return;
  // Passing means strictly beyond the target, and the overshoot is kept: from 100 towards 0 with a
  // step of 30 the axis reads 70, 40, 10, then -20, and only then is done. The callers put the
  // page back at offset 0 once both axes are done.
  switch (mode) {
  case 0:
    position -= step;
    if (position < static_cast<float>(target)) done = 1;
    break;
  case 1:
    position += step;
    if (position > static_cast<float>(target)) done = 1;
    break;
  default:
    done = 1;
    break;
  }
}

// Both axes move by the same step: a 0.02 s frame at 500 pixels per second moves 10 pixels on each
// moving axis.
void StepTransition(SCREEN_TRANSITION& t, const float frameTime) {
  const float step = frameTime * static_cast<float>(t.speed);
  StepAxis(t.x, t.xMode, t.targetX, t.xDone, step);
  StepAxis(t.y, t.yMode, t.targetY, t.yDone, step);
}

// Linear scan that returns the first element of the role; null when none matches or count is 0.
template <class Element> Element* element_of_role(Element* const elements, const int count, const int role) {
  for (int i = 0; i < count; ++i)
    if (elements[i].GetRole() == role) return &elements[i];
  return nullptr;
}

// A role names one element of its array: a second row with it is a fault of the layout.
template <class Element>
void give_role(Element* const elements, const int count, Element& element, const int role,
               const char* const page) {
  // The caller passes the count before it is increased, so the scan covers only the elements added
  // earlier, not the new one. FE_NO_ROLE is exempt, so any number of rows may have no role. With
  // asserts compiled out the duplicate role is still given, and role lookups then return the
  // earlier element.
  if (role != FE_NO_ROLE && element_of_role(elements, count, role) != nullptr) {
    trace("[FE] : %s has two elements of role %d\n", page, role);
    assert(!"two layout rows of a page share a role");
  }
  element.SetRole(role);
}

// A freed page finds nothing, as its index lookups do; a built page that
// lacks the role has a layout that does not match its code.
template <class Element>
Element* find_role(Element* const elements, const int count, const int role, const char* const page) {
  Element* const element = element_of_role(elements, count, role);
  // A freed page has count 0, so its lookups return null silently; only a built page reports the
  // missing role.
  if (element == nullptr && count > 0) {
    trace("[FE] : %s has no element of role %d\n", page, role);
    assert(!"a page looked up a role that no layout row gives");
  }
  return element;
}
} // namespace

// "NULL" is the name until a page sets its own.
CMenuScreen::CMenuScreen() { SetName("NULL"); }

CMenuScreen::~CMenuScreen() { FreeElements(); }

// The name is copied into the fixed m_szName buffer, bounded by its size.
void CMenuScreen::SetName(const char* const name) { fe_copy_clipped(m_szName, sizeof(m_szName), name); }

void CMenuScreen::BeginInit(const int buttons, const int texts, const int sprites, const int numbers,
                            const int textBlocks, const int textEntries) {
  // Freeing first lets BeginInit rebuild a page that was already built. Capacities are clamped to
  // 0..FE_MAX_*, so a negative request gives capacity 0 and no array, and every Add of that kind
  // returns null.
  FreeElements();
  m_iButtonCapacity = std::clamp(buttons, 0, FE_MAX_BUTTONS);
  m_iTextCapacity = std::clamp(texts, 0, FE_MAX_TEXTS);
  m_iSpriteCapacity = std::clamp(sprites, 0, FE_MAX_SPRITES);
  m_iNumberCapacity = std::clamp(numbers, 0, FE_MAX_NUMBERS);
  m_iTextBlockCapacity = std::clamp(textBlocks, 0, FE_MAX_TEXT_BLOCKS);
  m_iTextEntryCapacity = std::clamp(textEntries, 0, FE_MAX_TEXT_ENTRIES);
  if (m_iButtonCapacity > 0) m_pButtons = std::make_unique<CMenuItem[]>(m_iButtonCapacity);
  if (m_iTextCapacity > 0) m_pTexts = std::make_unique<CFEText[]>(m_iTextCapacity);
  if (m_iSpriteCapacity > 0) m_pSprites = std::make_unique<CFESprite[]>(m_iSpriteCapacity);
  if (m_iNumberCapacity > 0) m_pNumbers = std::make_unique<CFENumber[]>(m_iNumberCapacity);
  if (m_iTextBlockCapacity > 0) m_pTextBlocks = std::make_unique<CFETextBlock[]>(m_iTextBlockCapacity);
  if (m_iTextEntryCapacity > 0) m_pTextEntries = std::make_unique<CFETextEntry[]>(m_iTextEntryCapacity);
  m_iNumberCount = m_iButtonCount = m_iSpriteCount = m_iTextCount = 0;
  m_iTextBlockCount = m_iTextEntryCount = 0;
  // All latches start armed, so the first press of select or of a movement key acts at once.
  m_bSelectLatch = m_bPrevLatch = m_bNextLatch = m_bPrev2Latch = m_bNext2Latch = 1;
  m_pFocusedEntry = nullptr;
  m_bInTransition = 0;
}

// Capacities go to 0 with the counts, so every Add returns null until the next BeginInit. Clearing
// the draw list and the focused entry leaves no pointer into the freed arrays.
void CMenuScreen::FreeElements() {
  m_pButtons.reset();
  m_pTexts.reset();
  m_pSprites.reset();
  m_pNumbers.reset();
  m_pTextBlocks.reset();
  m_pTextEntries.reset();
  m_iNumberCount = m_iButtonCount = m_iSpriteCount = m_iTextCount = 0;
  m_iTextBlockCount = m_iTextEntryCount = 0;
  m_iNumberCapacity = m_iButtonCapacity = m_iSpriteCapacity = m_iTextCapacity = 0;
  m_iTextBlockCapacity = m_iTextEntryCapacity = 0;
  m_pFocusedEntry = nullptr;
  m_pDrawList.fill(nullptr);
  m_iDrawCount = 0;
}

CMenuItem* CMenuScreen::AddMenuItem(const MenuItemDef& def) {
  // A full array returns null and adds nothing; AddLayout ignores the result, so rows past the
  // capacity are dropped.
  if (m_iButtonCount >= m_iButtonCapacity) return nullptr;
  CMenuItem& item = m_pButtons[m_iButtonCount];
  // The post-increment passes the old count, so the duplicate check sees only earlier buttons; the
  // same holds in every Add below.
  give_role(m_pButtons.get(), m_iButtonCount++, item, def.role, m_szName);
  item.Create(def);
  return &item;
}

CFESprite* CMenuScreen::AddSprite(const SpriteDef& def) {
  if (m_iSpriteCount >= m_iSpriteCapacity) return nullptr;
  CFESprite& sprite = m_pSprites[m_iSpriteCount];
  give_role(m_pSprites.get(), m_iSpriteCount++, sprite, def.role, m_szName);
  sprite.Create(def);
  return &sprite;
}

CFENumber* CMenuScreen::AddNumber(const NumberDef& def) {
  if (m_iNumberCount >= m_iNumberCapacity) return nullptr;
  CFENumber& number = m_pNumbers[m_iNumberCount];
  give_role(m_pNumbers.get(), m_iNumberCount++, number, def.role, m_szName);
  number.Create(def);
  return &number;
}

CFEText* CMenuScreen::AddText(const TextDef& def) {
  if (m_iTextCount >= m_iTextCapacity) return nullptr;
  CFEText& text = m_pTexts[m_iTextCount];
  give_role(m_pTexts.get(), m_iTextCount++, text, def.role, m_szName);
  text.Create(def);
  // The row's left edge is passed along with its string.
  text.SetText(def.rect.left, def.text);
  return &text;
}

CFETextBlock* CMenuScreen::AddTextBlock(const TextBlockDef& def) {
  if (m_iTextBlockCount >= m_iTextBlockCapacity) return nullptr;
  CFETextBlock& block = m_pTextBlocks[m_iTextBlockCount];
  give_role(m_pTextBlocks.get(), m_iTextBlockCount++, block, def.role, m_szName);
  block.Create(def);
  block.SetText(def.rect.left, def.text);
  return &block;
}

CFETextEntry* CMenuScreen::AddTextEntry(const TextEntryDef& def) {
  if (m_iTextEntryCount >= m_iTextEntryCapacity) return nullptr;
  CFETextEntry& entry = m_pTextEntries[m_iTextEntryCount];
  give_role(m_pTextEntries.get(), m_iTextEntryCount++, entry, def.role, m_szName);
  entry.Create(def);
  return &entry;
}

// Kinds are added in this order, and each kind's indices follow its rows' order in the layout,
// which is what GetButton and the other index getters rely on.
void CMenuScreen::AddLayout(const FEPageLayout& layout) {
  for (const MenuItemDef& def : layout.buttons) AddMenuItem(def);
  for (const TextDef& def : layout.texts) AddText(def);
  for (const SpriteDef& def : layout.sprites) AddSprite(def);
  for (const NumberDef& def : layout.numbers) AddNumber(def);
  for (const TextBlockDef& def : layout.textBlocks) AddTextBlock(def);
  for (const TextEntryDef& def : layout.textEntries) AddTextEntry(def);
}

// The unnamed int parameters are accepted and ignored; fields the definition does not name keep
// their defaults.
CMenuItem* CMenuScreen::AddMenuItem(const char* const texture, const char* const options, const int x,
                                    const int y, const int width, const int height, const uint32_t type,
                                    const uint32_t state, int, const int hitWidth, const int hitHeight,
                                    const int font, const int labelColour, const char* const action, int, int,
                                    const int z, const int arrowRise, const int arrowInset,
                                    const RECT* const hitRect) {
  return AddMenuItem(MenuItemDef{.texture = texture,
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

CFESprite* CMenuScreen::AddSprite(const char* const texture, const RECT* const rect, const int size,
                                  const int frames, const int mode, int, const int framesPerSecond,
                                  const int z, FEAnimation* const animation) {
  // A null rect gives an all-zero RECT.
  return AddSprite(SpriteDef{.texture = texture,
                             .rect = rect != nullptr ? *rect : RECT{},
                             .size = size,
                             .frames = frames,
                             .mode = mode,
                             .framesPerSecond = framesPerSecond,
                             .z = z,
                             .animation = animation});
}

CFENumber* CMenuScreen::AddNumber(const RECT* const rect, const int value, const int font,
                                  const int colourIndex, const int z) {
  return AddNumber(NumberDef{.rect = rect != nullptr ? *rect : RECT{},
                             .value = value,
                             .font = font,
                             .colourIndex = colourIndex,
                             .z = z});
}

CFEElement* CMenuScreen::AddText(const RECT* const rect, const char* const text, const int font,
                                 const int colourIndex, const int z) {
  const RECT home = rect != nullptr ? *rect : RECT{};
  // A z of 98 or more makes a text block at z / 100 instead of a text: z 250 gives a block at 2, z
  // 98 or 99 a block at 0, and z 97 a plain text at 97.
  if (z >= TEXT_BLOCK_Z_SCALE - 2)
    return AddTextBlock(TextBlockDef{
        .rect = home, .text = text, .font = font, .colourIndex = colourIndex, .z = z / TEXT_BLOCK_Z_SCALE});
  return AddText(TextDef{.rect = home, .text = text, .font = font, .colourIndex = colourIndex, .z = z});
}

CFETextEntry* CMenuScreen::AddTextEntry(const RECT& rect, const int maxChars, const int font, int,
                                        const int mode, const int colour, const int secondColour, int, int,
                                        const int red, const int green, const int blue,
                                        const int transparency) {
  return AddTextEntry(TextEntryDef{.rect = rect,
                                   .maxChars = maxChars,
                                   .font = font,
                                   .mode = mode,
                                   .colourIndex = colour,
                                   .secondColour = secondColour,
                                   .red = red,
                                   .green = green,
                                   .blue = blue,
                                   .transparency = transparency});
}

// The list holds buttons, texts, sprites, numbers, text blocks and entries in that order, then a
// null after the last; it needs room for every element plus that null. The sort then reorders it
// by z.
void CMenuScreen::BuildDrawList() {
  int n = 0;
  for (int i = 0; i < m_iButtonCount; ++i) m_pDrawList[n++] = &m_pButtons[i];
  for (int i = 0; i < m_iTextCount; ++i) m_pDrawList[n++] = &m_pTexts[i];
  for (int i = 0; i < m_iSpriteCount; ++i) m_pDrawList[n++] = &m_pSprites[i];
  for (int i = 0; i < m_iNumberCount; ++i) m_pDrawList[n++] = &m_pNumbers[i];
  for (int i = 0; i < m_iTextBlockCount; ++i) m_pDrawList[n++] = &m_pTextBlocks[i];
  for (int i = 0; i < m_iTextEntryCount; ++i) m_pDrawList[n++] = &m_pTextEntries[i];
  m_pDrawList[n] = nullptr;
  m_iDrawCount = n;
  SortDrawList();
}

void CMenuScreen::SortDrawList() {
  // With no elements nothing is sorted; SortRange needs lo <= hi to index its pivot.
  if (m_iDrawCount > 0) SortRange(0, m_iDrawCount - 1);
}

// Quicksort on z around the middle entry; equal z keep whatever order it leaves.
void CMenuScreen::SortRange(int lo, const int hi) {
  // Hoare partition: the left part is sorted by recursion and the right part by the next turn of
  // the loop. Tracing z values [3,1,2]: pivot 1 swaps the first two to [1,3,2]; the loop goes on
  // with entries 1..2, where pivot 3 swaps them to give [1,2,3], and i reaching hi returns.
  while (true) {
    int i = lo;
    int j = hi;
    const int pivot = m_pDrawList[(lo + hi) / 2]->GetZ();
    while (i <= j) {
      while (m_pDrawList[i]->GetZ() < pivot) ++i;
      while (m_pDrawList[j]->GetZ() > pivot) --j;
      if (i <= j) {
        std::swap(m_pDrawList[i], m_pDrawList[j]);
        ++i;
        --j;
      }
    }
    if (lo < j) SortRange(lo, j);
    if (i >= hi) return;
    lo = i;
  }
}

// The list is rebuilt and sorted on every draw, so added elements and changed z take effect the
// same frame; lower z draws first and higher z ends on top.
void CMenuScreen::Draw() {
  BuildDrawList();
  for (int i = 0; i < m_iDrawCount; ++i) m_pDrawList[i]->Draw();
}

// Only elements in the list from the last BuildDrawList move: before the first Draw this does
// nothing, and elements added since the last Draw keep their old offset.
void CMenuScreen::SetOffset(const int x, const int y) {
  for (int i = 0; i < m_iDrawCount; ++i) m_pDrawList[i]->SetOffset(x, y);
}

void CMenuScreen::UnhighlightAll() {
  for (int i = 0; i < m_iButtonCount; ++i) m_pButtons[i].Unhighlight();
}

void CMenuScreen::HighlightFirstItem() {
  UnhighlightAll();
  if (m_iButtonCount > 0) m_pButtons[0].Highlight();
}

// When several buttons are highlighted the lowest index wins.
CMenuItem* CMenuScreen::GetHighlightedItem() {
  for (int i = 0; i < m_iButtonCount; ++i) {
    if (m_pButtons[i].IsHighlighted()) return &m_pButtons[i];
  }
  return nullptr;
}

bool CMenuScreen::HasHighlightedItem() { return GetHighlightedItem() != nullptr; }

CMenuItem* CMenuScreen::GetButton(const int index) {
  // A negative or out-of-range index gives null, as do the other index getters.
  return index >= 0 && index < m_iButtonCount ? &m_pButtons[index] : nullptr;
}
CFESprite* CMenuScreen::GetSprite(const int index) {
  return index >= 0 && index < m_iSpriteCount ? &m_pSprites[index] : nullptr;
}
CFEText* CMenuScreen::GetText(const int index) {
  return index >= 0 && index < m_iTextCount ? &m_pTexts[index] : nullptr;
}
CFETextBlock* CMenuScreen::GetTextBlock(const int index) {
  return index >= 0 && index < m_iTextBlockCount ? &m_pTextBlocks[index] : nullptr;
}
CFETextEntry* CMenuScreen::GetTextEntry(const int index) {
  return index >= 0 && index < m_iTextEntryCount ? &m_pTextEntries[index] : nullptr;
}
CFENumber* CMenuScreen::GetNumber(const int index) {
  return index >= 0 && index < m_iNumberCount ? &m_pNumbers[index] : nullptr;
}

CMenuItem* CMenuScreen::FindButton(const int role) {
  return find_role(m_pButtons.get(), m_iButtonCount, role, m_szName);
}
CFESprite* CMenuScreen::FindSprite(const int role) {
  return find_role(m_pSprites.get(), m_iSpriteCount, role, m_szName);
}
CFEText* CMenuScreen::FindText(const int role) {
  return find_role(m_pTexts.get(), m_iTextCount, role, m_szName);
}
CFETextBlock* CMenuScreen::FindTextBlock(const int role) {
  return find_role(m_pTextBlocks.get(), m_iTextBlockCount, role, m_szName);
}
CFETextEntry* CMenuScreen::FindTextEntry(const int role) {
  return find_role(m_pTextEntries.get(), m_iTextEntryCount, role, m_szName);
}
CFENumber* CMenuScreen::FindNumber(const int role) {
  return find_role(m_pNumbers.get(), m_iNumberCount, role, m_szName);
}

void CMenuScreen::Update(const int x, const int y, int mask, const uint8_t mouseMode) {
  // Keyboard mode: the mask is filtered for repeat first, and movement changes only which button
  // is highlighted.
  if (!mouseMode) {
    FilterRepeat(mask);
    const auto first_highlighted = [this]() {
      for (int i = 0; i < m_iButtonCount; ++i) {
        if (m_pButtons[i].IsHighlighted()) return i;
      }
      return -1;
    };
    // With nothing highlighted, button 0 is highlighted and then wrapped to the last, so PREVIOUS
    // lands on the last button; with a single button it stays highlighted, and with no buttons
    // nothing happens.
    const auto step_previous = [&]() {
      if (first_highlighted() < 0 && m_iButtonCount > 0) m_pButtons[0].Highlight();
      const int i = first_highlighted();
      if (i > 0) {
        m_pButtons[i - 1].Highlight();
        m_pButtons[i].Unhighlight();
      } else if (i == 0) {
        m_pButtons[0].Unhighlight();
        m_pButtons[m_iButtonCount - 1].Highlight();
      }
    };
    // With nothing highlighted NEXT lands on button 0; from the last button it wraps back to 0.
    const auto step_next = [&]() {
      const int i = first_highlighted();
      if (i < 0) {
        if (m_iButtonCount > 0) m_pButtons[0].Highlight();
        return;
      }
      if (i + 1 < m_iButtonCount && i + 1 < FE_MAX_BUTTONS) {
        m_pButtons[i + 1].Highlight();
        m_pButtons[i].Unhighlight();
      } else {
        m_pButtons[i].Unhighlight();
        m_pButtons[0].Highlight();
      }
    };
    // Each latch lets its key act once per press; a release or FilterRepeat's repeat arms it
    // again. Every later key also needs the earlier latches armed, so at most one step happens per
    // frame, in the order PREVIOUS, NEXT, PREVIOUS2, NEXT2, and a held PREVIOUS blocks the other
    // three.
    if (mask & KEY_PREVIOUS) {
      if (m_bPrevLatch) {
        step_previous();
        m_bPrevLatch = 0;
      }
    } else {
      m_bPrevLatch = 1;
    }
    if (mask & KEY_NEXT) {
      if (m_bPrevLatch && m_bNextLatch) {
        step_next();
        m_bNextLatch = 0;
      }
    } else {
      m_bNextLatch = 1;
    }
    if (mask & KEY_PREVIOUS2) {
      if (m_bPrevLatch && m_bNextLatch && m_bPrev2Latch) {
        step_previous();
        m_bPrev2Latch = 0;
      }
    } else {
      m_bPrev2Latch = 1;
    }
    if (mask & KEY_NEXT2) {
      if (m_bPrevLatch && m_bNextLatch && m_bPrev2Latch && m_bNext2Latch) {
        step_next();
        m_bNext2Latch = 0;
      }
    } else {
      m_bNext2Latch = 1;
    }
    // This mode only records whether select is up; no item is pressed here.
    m_bSelectLatch = (mask & FE_BUTTON_SELECT) ? 0 : 1;
    return;
  }

  // Hover: the highest z under the pointer wins, on equal z the later item.
  CMenuItem* hovered = nullptr;
  // First pass: a highlighted button still under the pointer is kept as the hover, the last such
  // one if several; highlighted buttons the pointer has left lose the highlight.
  for (int i = 0; i < m_iButtonCount; ++i) {
    CMenuItem& item = m_pButtons[i];
    if (!item.IsHighlighted()) continue;
    if (PointInRect(item.GetHitRect(), x, y))
      hovered = &item;
    else
      item.Unhighlight();
  }
  // Second pass: disabled buttons are skipped, and a button with arrows counts only while the
  // pointer is over its arrows. A later button of equal or higher z takes the hover from the
  // current one.
  for (int i = 0; i < m_iButtonCount; ++i) {
    CMenuItem& item = m_pButtons[i];
    if (!PointInRect(item.GetHitRect(), x, y) || item.GetState() == ITEM_STATE_DISABLED) continue;
    if (item.HasArrows() && !item.IsOverArrows(x, y)) {
      item.Unhighlight();
      continue;
    }
    if (hovered == nullptr) {
      item.Highlight();
      hovered = &item;
    } else if (item.GetZ() >= hovered->GetZ() && &item != hovered) {
      hovered->Unhighlight();
      item.Highlight();
      hovered = &item;
    }
  }
  if (hovered != nullptr) hovered->UpdateArrowHover(x, y);

  // OnSelect presses only on the frame select goes down; the latch stays clear until select is
  // seen up.
  if (mask & FE_BUTTON_SELECT)
    OnSelect(x, y);
  else
    m_bSelectLatch = 1;

  // Every click clears the entry focus and gives it to the entry under the pointer, the last one
  // if several overlap; a click outside all entries leaves none focused.
  if (mask & FE_BUTTON_SELECT) {
    m_pFocusedEntry = nullptr;
    for (int i = 0; i < m_iTextEntryCount; ++i) {
      CFETextEntry& entry = m_pTextEntries[i];
      entry.Unhighlight();
      if (PointInRect(entry.GetRect(), x, y)) {
        entry.Highlight();
        m_pFocusedEntry = &entry;
      }
    }
  }
}

void CMenuScreen::FilterRepeat(int& mask) {
  const float frameTime = MenuMgr()->GetFrameTime();
  const uint32_t value = static_cast<uint32_t>(mask);
  // A changed mask is zeroed until the change time reaches 0.1 s, about five frames at 0.02 s; a
  // new non-zero mask then passes and the change time restarts. A release always passes, since it
  // is zero anyway, and the change time carries over to the next press.
  if (value != m_uRepeatMask) {
    m_bRepeating = 0;
    m_fHeldSeconds = 0.0f;
    m_fChangeSeconds += frameTime;
    if (m_fChangeSeconds >= REPEAT_ACCEPT_SECONDS && value != 0) {
      m_fChangeSeconds = 0.0f;
      m_uRepeatMask = value;
      return;
    }
    if (m_fChangeSeconds < REPEAT_ACCEPT_SECONDS) mask = 0;
    m_uRepeatMask = static_cast<uint32_t>(mask);
    return;
  }
  // One mask held past 2 s, and after that past each further 0.1 s, arms all four movement latches
  // again so Update steps once more; any change of the mask ends the repeating.
  m_fHeldSeconds += frameTime;
  if (m_fHeldSeconds > (m_bRepeating ? REPEAT_NEXT_SECONDS : REPEAT_FIRST_SECONDS)) {
    m_fHeldSeconds = 0.0f;
    m_bPrevLatch = m_bNextLatch = m_bPrev2Latch = m_bNext2Latch = 1;
    m_bRepeating = 1;
  }
}

// Return takes the highlight off the box, and with it the focus: later keys
// must not edit a box that shows no caret.
void CMenuScreen::OnChar(const int character) {
  // Characters reach the focused entry only while it is still highlighted.
  if (m_pFocusedEntry != nullptr && m_pFocusedEntry->IsHighlighted()) m_pFocusedEntry->OnChar(character);
}

void CMenuScreen::OnSelect(const int x, const int y) {
  if (m_bSelectLatch) PressItem(GetHighlightedItem(), x, y);
  m_bSelectLatch = 0;
}

void CMenuScreen::PressItem(CMenuItem* const item, const int x, const int y) {
  // A null item, as when nothing is highlighted, is ignored; an item with arrows takes the click
  // on its arrows instead of being activated.
  if (item == nullptr) return;
  if (item->HasArrows())
    item->ClickArrows(x, y);
  else
    item->Activate();
}

void CMenuScreen::Process() {
  // The phase is the manager's, shared by whichever page is active; a settled page is put back at
  // offset 0 on every frame.
  switch (MenuMgr()->GetTransitionPhase()) {
  case FE_PHASE_OUT:
    TransitionOut();
    break;
  case FE_PHASE_IN:
    TransitionIn();
    break;
  case FE_PHASE_SETTLED:
    SetOffset(0, 0);
    m_bInTransition = 0;
    break;
  default:
    break;
  }
}

void CMenuScreen::TransitionIn() {
  CMenuManager* const manager = MenuMgr();
  // The transition sound is played on every call, so on each frame of the in phase as well as from
  // OnSetActive.
  do_sound_menu_transition();
  SCREEN_TRANSITION& t = g_screenTransitionIn;
  // Offsets are the slide's positions truncated to whole pixels.
  if (!t.fadeOnly) {
    StepTransition(t, manager->GetFrameTime());
    SetOffset(static_cast<int>(t.x), static_cast<int>(t.y));
  }
  if (t.fadeIn) {
    // A fade-only page is held at offset 0 while the manager's load is pending. FadeIn returning
    // true means the fade is still running; once it returns false the page settles. The pending
    // flag is not cleared here.
    if (t.fadeOnly) {
      if (manager->IsLoadPending()) SetOffset(0, 0);
      if (manager->FadeIn()) return;
      m_bInTransition = 0;
      manager->SetTransitionPhase(FE_PHASE_SETTLED);
      return;
    }
    // With a slide and a fade, the page waits for the fade, then settles only when both axes have
    // passed their targets.
    if (manager->FadeIn()) return;
  }
  if (t.xDone && t.yDone) {
    SetOffset(0, 0);
    m_bInTransition = 0;
    manager->SetTransitionPhase(FE_PHASE_SETTLED);
  }
}

void CMenuScreen::TransitionOut() {
  CMenuManager* const manager = MenuMgr();
  SCREEN_TRANSITION& t = g_screenTransitionOut;
  if (!t.fadeOnly) {
    StepTransition(t, manager->GetFrameTime());
    SetOffset(static_cast<int>(t.x), static_cast<int>(t.y));
  }
  // With a fade out the slide's progress is not checked: the page changes as soon as the fade
  // ends. Without one it waits for both axes.
  if (t.fadeOut) {
    if (manager->FadeOut()) return;
  } else if (!(t.xDone && t.yDone)) {
    return;
  }
  m_bInTransition = 0;
  // The blank zero-second message replaces any message shown, then the next page becomes active
  // before the phase is set to IN, so that page's Process runs TransitionIn on the following
  // frame.
  manager->ShowMessage(0.0f, " ", 0);
  manager->ActivateScreen(m_iNextScreen);
  manager->SetTransitionPhase(FE_PHASE_IN);
}

void CMenuScreen::OnSetActive() {
  trace("OnSetActive()\n");
  // Marking the load pending first makes a fade-only transition hold the new page at offset 0; the
  // first step of the in transition then runs at once.
  MenuMgr()->SetLoadPending(1);
  TransitionIn();
}
