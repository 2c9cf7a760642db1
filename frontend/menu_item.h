// CMenuItem: the front end's button.  A picture button glows and wobbles under
// the pointer; a text item shows the current entry of an option list, with or
// without arrows.  Pressing it runs the handler bound to its action name.
#pragma once

#include "frontend/fe_element.h"
#include "frontend/fonts.h"

#include <memory>

struct IDirect3DVertexBuffer8;
class CFETextBlock;
class CFESprite;

// Item types (one bit set).
inline constexpr uint32_t ITEM_TEXT_LEFT = 1;
inline constexpr uint32_t ITEM_PICTURE = 2;
inline constexpr uint32_t ITEM_CYCLE = 128;
inline constexpr uint32_t ITEM_CYCLE_FIXED = 256;
inline constexpr uint32_t ITEM_PICTURE_ARROWS = 8192;
inline constexpr uint32_t ITEM_CYCLE_INSET_ARROWS = 16384;
inline constexpr uint32_t ITEM_CYCLE_ARROWS = 32768;
inline constexpr uint32_t ITEM_CYCLE_CURSORS = 65536;

// Item states.
inline constexpr uint32_t ITEM_STATE_NORMAL = 0;
inline constexpr uint32_t ITEM_STATE_HIGHLIGHTED = 1;
inline constexpr uint32_t ITEM_STATE_DISABLED = 4;
inline constexpr uint32_t ITEM_STATE_FIXED = 8;

inline constexpr int ITEM_MAX_OPTIONS = 24;
inline constexpr int ITEM_OPTION_SIZE = 24;  // at most 23 characters and a zero
inline constexpr int ITEM_TEXTURE_SIZE = 20; // at most 19 characters and a zero

inline constexpr uint32_t ITEM_COLOUR_IDLE = 0x00808080;
inline constexpr uint32_t ITEM_COLOUR_GLOW = 0x00FFFB00;
inline constexpr uint32_t ITEM_COLOUR_GREYED = 0x7EC0C0C0;

using FEHandler = void (*)();

// A menu item as data; omitted fields keep these defaults.
struct MenuItemDef {
  const char* texture = "";                // picture of the quad; empty draws FE_DEFAULT_TEXTURE
  const char* options = "";                // "A|*B|C|": entries end at "|", "*" marks the current one
  int x = 0, y = 0, width = 0, height = 0; // the item's rectangle, page pixels
  uint32_t type = ITEM_PICTURE;
  uint32_t state = ITEM_STATE_NORMAL; // ITEM_STATE_HIGHLIGHTED highlights it at once
  int hitWidth = 0, hitHeight = 0;    // replace the hit rectangle's size when positive
  int font = FONT_DEFAULT;            // of the label
  int labelColour = 1;                // entry of the front-end colour table
  const char* action = "";            // named action; unknown or empty does nothing
  int z = 0;
  int arrowRise = 0;             // added to the arrows' top; negative moves them up
  int arrowInset = 0;            // ITEM_CYCLE_INSET_ARROWS: arrows this far inside the edges
  const RECT* hitRect = nullptr; // replaces the hit rectangle when given
  int role = FE_NO_ROLE;         // the page's name for the item
};

class CMenuItem : public CFEElement {
public:
  CMenuItem();
  ~CMenuItem() override;
  CMenuItem(const CMenuItem&) = delete;
  CMenuItem& operator=(const CMenuItem&) = delete;

  void Create(const MenuItemDef& def);
  // The positional form; frames, the ignored argument and animSpeed have no effect.
  void Create(const char* texture, const char* options, int x, int y, int width, int height, uint32_t type,
              uint32_t state, int frames, int hitWidth, int hitHeight, int font, int labelColour,
              const char* action, int ignored, int animSpeed, int z, int arrowRise, int arrowInset,
              const RECT* hitRect);

  void SetOptions(const char* options);
  void ShowCurrentOption();
  int GetCyclableTextItem() const { return m_iCurrentOption; }
  // Makes an entry of the list current and shows it; an index outside the list changes nothing.
  void SetCurrentOption(int index);
  int GetOptionCount() const { return m_iOptionCount; }
  // The current option's text (24 characters, writable).
  char* GetButtonText();
  const char* GetOption(int index) const;
  // 0 left at the item's left edge, 1 centred, 2 right-aligned; clipped to 23 characters.
  void SetButtonText(const char* text, int align);
  void SetColour(int red, int green, int blue, int alpha);
  void Enable() { m_uState = ITEM_STATE_NORMAL; }
  void Disable() { m_uState = ITEM_STATE_DISABLED; }
  void SetMarked() { m_bMarked = 1; }
  void ClearMarked() { m_bMarked = 0; }
  int GetLastDirection() const { return m_iLastDirection; }
  RECT GetHitRect() const { return m_rHit; }
  // Copies at most 19 characters.
  void SetTextureName(const char* name);
  const char* GetTextureName() const { return m_szTextureName; }

  void Highlight() override;
  void Unhighlight() override;
  void Draw() override;
  void SetOffset(int dx, int dy) override;

  void ChangeOption(bool right);
  void Activate();
  bool HasArrows() const;
  bool IsOverArrows(int x, int y) const;
  void UpdateArrowHover(int x, int y);
  void SetArrowColours(int side);
  int ClickArrows(int x, int y);

  uint32_t GetType() const { return m_uType; }
  uint32_t GetState() const { return m_uState; }
  FEHandler GetCallback() const { return m_pCallback; }
  uint32_t GetQuadColour() const;
  const CFEVertex* GetQuad() const { return m_quad; }
  CFETextBlock* GetLabel() const { return m_pLabel.get(); }
  CFESprite* GetArrow(int side) const;
  int GetWobbleOffset() const { return m_iWobbleOffset; }
  int GetPulseLevel() const { return m_iPulseLevel; }
  const RECT& GetItemRect() const { return m_rItem; }
  const RECT& GetLeftArrowRect() const { return m_rLeftArrow; }
  const RECT& GetRightArrowRect() const { return m_rRightArrow; }

private:
  void ParseOptions(const char* options);
  void PlaceQuad(const RECT& rect);
  void SetQuadColour(uint32_t colour);
  void WriteBuffer();
  void PulseStep();
  void WobbleStep();
  bool IsCycleType() const;
  bool HasOptions() const;
  void PlayOperateSound() const;

  FEHandler m_pCallback = nullptr;        // bound once at creation
  std::unique_ptr<CFETextBlock> m_pLabel; // for types with options
  float m_fWobbleTimer = 0.0f;            // seconds since the last wobble step
  uint32_t m_uType = 0;
  uint32_t m_uState = 0;
  int16_t m_iHitWidth = 0, m_iHitHeight = 0; // replace the hit size when positive
  int16_t m_iX = 0, m_iY = 0, m_iWidth = 0, m_iHeight = 0;
  int16_t m_iPulseMax = 255, m_iPulseMin = 196, m_iPulseLevel = 255;
  int8_t m_iCurrentOption = 0, m_iOptionCount = 0;
  uint8_t m_iFont = 0;
  uint8_t m_iLabelColour = 0;
  int8_t m_iWobbleDirection = -1;
  int8_t m_iWobbleOffset = 0; // pixels, -3..3
  IDirect3DVertexBuffer8* m_pVertexBuffer = nullptr;
  CFEVertex m_quad[4];                    // strip: bottom-left, top-left, bottom-right, top-right
  std::unique_ptr<CFESprite[]> m_pArrows; // left, right; null without arrows
  uint8_t m_bPulseRising = 1;
  uint8_t m_bCustomColour = 0;
  uint8_t m_bMarked = 0;
  int32_t m_iLastDirection = 1; // 1 right, 0 left, -1 clicked outside both arrows
  RECT m_rLabel{};
  RECT m_rItem{};    // home position
  RECT m_rCurrent{}; // item plus the page offset
  RECT m_rHit{};
  RECT m_rLeftArrow{}, m_rRightArrow{};
  RECT m_rHitHome{};
  char m_options[ITEM_MAX_OPTIONS][ITEM_OPTION_SIZE] = {};
  char m_szTextureName[ITEM_TEXTURE_SIZE] = {};
  int32_t m_iOffsetX = 0, m_iOffsetY = 0;
};
