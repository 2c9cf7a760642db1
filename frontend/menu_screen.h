// CMenuScreen: the base of every front-end page.  A page owns its elements in
// six typed arrays, draws them in one list sorted by z, routes the frame's
// pointer and buttons to its items and plays its part of a page change.
#pragma once

#include "platform/win32_types.h"

#include <array>
#include <cstdint>
#include <memory>

class CFEElement;
class CMenuItem;
class CFESprite;
class CFEText;
class CFETextBlock;
class CFETextEntry;
class CFENumber;
struct FEAnimation;
struct MenuItemDef;
struct SpriteDef;
struct NumberDef;
struct TextDef;
struct TextBlockDef;
struct TextEntryDef;
struct FEPageLayout;

// Limits of the element arrays of one page.
inline constexpr int FE_MAX_BUTTONS = 26;
inline constexpr int FE_MAX_TEXT_BLOCKS = 60;
inline constexpr int FE_MAX_TEXTS = 60;
inline constexpr int FE_MAX_SPRITES = 35;
inline constexpr int FE_MAX_TEXT_ENTRIES = 5;
inline constexpr int FE_MAX_NUMBERS = 180;
inline constexpr int FE_DRAW_LIST_SIZE = 378; // every element of every array, then a null
static_assert(FE_MAX_BUTTONS + FE_MAX_TEXT_BLOCKS + FE_MAX_TEXTS + FE_MAX_SPRITES + FE_MAX_TEXT_ENTRIES +
                      FE_MAX_NUMBERS <
                  FE_DRAW_LIST_SIZE,
              "the draw list holds every element of a full page and its terminating null");

// Front-end button mask bits.
inline constexpr int FE_BUTTON_SELECT = 1;
inline constexpr int FE_BUTTON_CANCEL = 2;

class CMenuScreen {
public:
  CMenuScreen();
  virtual ~CMenuScreen();

  // Builds the page's elements; every page overrides it.
  virtual void Init() {}
  // Rebuild and sort the draw list, then draw every element in list order.
  virtual void Draw();
  // The frame's input: pointer position, button mask, mouse mode (1 mouse, 0 keyboard).
  virtual void Update(int x, int y, int mask, uint8_t mouseMode);
  virtual void OnChar(int character);
  virtual void OnKeyUp(int /*virtualKey*/) {}
  virtual bool HasHighlightedItem();
  virtual void OnSelect(int x, int y);
  virtual void PressItem(CMenuItem* item, int x, int y);
  // One step of a page change, by the manager's transition phase.
  virtual void Process();
  virtual void TransitionIn();
  virtual void TransitionOut();
  // After the front end is restored following a device reset or re-creation.
  virtual void OnSetActive();

  const char* GetName() const { return m_szName; }
  // Copies at most 31 characters.
  void SetName(const char* name);
  void SetInTransition(uint8_t inTransition) { m_bInTransition = inTransition; }
  void SetNextScreen(int registryIndex) { m_iNextScreen = registryIndex; }

  // The common start of every Init: free the elements, allocate the arrays
  // (capacities clamped to the page limits), reset counts and latches.
  void BeginInit(int buttons, int texts, int sprites, int numbers, int textBlocks, int textEntries);

  // Element builders; each returns null, building nothing, once its array is full.
  CMenuItem* AddMenuItem(const MenuItemDef& def);
  CFESprite* AddSprite(const SpriteDef& def);
  CFENumber* AddNumber(const NumberDef& def);
  CFEText* AddText(const TextDef& def);
  CFETextBlock* AddTextBlock(const TextBlockDef& def);
  CFETextEntry* AddTextEntry(const TextEntryDef& def);
  // Every table of the layout, each in table order (frontend/page_layout.h).
  void AddLayout(const FEPageLayout& layout);

  // The positional forms of the builders above.
  CMenuItem* AddMenuItem(const char* texture, const char* options, int x, int y, int width, int height,
                         uint32_t type, uint32_t state, int frames, int hitWidth, int hitHeight, int font,
                         int labelColour, const char* action, int ignored, int animSpeed, int z,
                         int arrowRise, int arrowInset, const RECT* hitRect);
  CFESprite* AddSprite(const char* texture, const RECT* rect, int size, int frames, int mode, int ignored,
                       int framesPerSecond, int z, FEAnimation* animation);
  CFENumber* AddNumber(const RECT* rect, int value, int font, int colourIndex, int z);
  // z of 98 or more builds a text block at z / 100, otherwise a single text.
  CFEElement* AddText(const RECT* rect, const char* text, int font, int colourIndex, int z);
  CFETextEntry* AddTextEntry(const RECT& rect, int maxChars, int font, int ignored1, int mode, int colour,
                             int secondColour, int ignored2, int ignored3, int red, int green, int blue,
                             int transparency);

  void BuildDrawList();
  void SortDrawList();
  void SetOffset(int x, int y);
  void UnhighlightAll();
  void HighlightFirstItem();
  CMenuItem* GetHighlightedItem();
  void FreeElements();
  void FilterRepeat(int& mask);

  // Element access for pages and handlers; null outside the used range.
  CMenuItem* GetButton(int index);
  CFESprite* GetSprite(int index);
  CFEText* GetText(int index);
  CFETextBlock* GetTextBlock(int index);
  CFETextEntry* GetTextEntry(int index);
  CFENumber* GetNumber(int index);
  // The element its layout row names with this role (the page's own
  // enumeration); null, with a trace line, when no row has it.
  CMenuItem* FindButton(int role);
  CFESprite* FindSprite(int role);
  CFEText* FindText(int role);
  CFETextBlock* FindTextBlock(int role);
  CFETextEntry* FindTextEntry(int role);
  CFENumber* FindNumber(int role);
  int GetButtonCount() const { return m_iButtonCount; }
  int GetSpriteCount() const { return m_iSpriteCount; }
  int GetTextCount() const { return m_iTextCount; }
  int GetTextBlockCount() const { return m_iTextBlockCount; }
  int GetTextEntryCount() const { return m_iTextEntryCount; }
  int GetNumberCount() const { return m_iNumberCount; }
  CFETextEntry* GetFocusedEntry() const { return m_pFocusedEntry; }
  CFEElement* const* GetDrawList() const { return m_pDrawList.data(); }

  uint8_t m_bSelectLatch = 1; // set while select is up; a press acts only while set

protected:
  char m_szName[32]; // registry name; "NULL" until Init sets it
  // The element arrays, allocated by BeginInit, null while freed.
  std::unique_ptr<CMenuItem[]> m_pButtons;
  std::unique_ptr<CFETextBlock[]> m_pTextBlocks;
  std::array<CFEElement*, FE_DRAW_LIST_SIZE> m_pDrawList{}; // rebuilt on every Draw, null-terminated
  std::unique_ptr<CFEText[]> m_pTexts;
  std::unique_ptr<CFESprite[]> m_pSprites;
  std::unique_ptr<CFETextEntry[]> m_pTextEntries;
  std::unique_ptr<CFENumber[]> m_pNumbers;
  CFETextEntry* m_pFocusedEntry = nullptr; // typed characters go here; null when none
  uint8_t m_bPrevLatch = 1, m_bNextLatch = 1, m_bPrev2Latch = 1, m_bNext2Latch = 1;
  uint8_t m_bPageLatchA = 1, m_bPageLatchB = 1; // for the pages' own buttons
  uint8_t m_bInTransition = 0;
  int32_t m_iNextScreen = 0; // registry index activated when TransitionOut ends
  int32_t m_iNumberCount = 0, m_iButtonCount = 0, m_iSpriteCount = 0, m_iTextCount = 0;
  int32_t m_iTextBlockCount = 0, m_iTextEntryCount = 0;
  // Capacities chosen by Init (at most the limits above).
  int32_t m_iNumberCapacity = 0, m_iButtonCapacity = 0, m_iSpriteCapacity = 0, m_iTextCapacity = 0;
  int32_t m_iTextBlockCapacity = 0, m_iTextEntryCapacity = 0;
  // Key-repeat filter of the keyboard mode.
  uint32_t m_uRepeatMask = 0;
  float m_fHeldSeconds = 0.0f;
  uint8_t m_bRepeating = 0;
  float m_fChangeSeconds = 0.0f;
  int m_iDrawCount = 0; // entries of the draw list before its null

private:
  void SortRange(int lo, int hi);
};
