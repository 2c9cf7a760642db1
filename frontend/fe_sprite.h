// CFESprite: the front end's picture element, drawn through a D3DX sprite at
// its texture's own size times its scale, optionally playing a shared frame
// animation.
#pragma once

#include "frontend/fe_element.h"

struct ID3DXSprite;
struct FEAnimation;

inline constexpr int SPRITE_STILL = 1;
inline constexpr int SPRITE_ANIMATED = 2;
inline constexpr int SPRITE_NAME_SIZE = 20; // at most 19 characters and a zero

// A sprite as data; omitted fields keep these defaults.
struct SpriteDef {
  const char* texture = FE_DEFAULT_TEXTURE; // at most 19 characters are kept
  RECT rect{};                              // top-left, and through its size the rotation centre (FERect)
  int size = 0;                             // the texture's nominal width; not used to draw
  int frames = 0;                           // frames of the shared animation
  int mode = SPRITE_STILL;
  int framesPerSecond = 0;
  int z = 0;
  FEAnimation* animation = nullptr; // null keeps the sprite's previous record
  int role = FE_NO_ROLE;            // the page's name for the sprite
};

class CFESprite : public CFEElement {
public:
  CFESprite();
  explicit CFESprite(const SpriteDef& def);
  CFESprite(const char* texture, const RECT* rect, int size, int frames, int mode, int ignored,
            int framesPerSecond, int z, FEAnimation* animation);
  ~CFESprite() override;
  CFESprite(const CFESprite&) = delete;
  CFESprite& operator=(const CFESprite&) = delete;

  void Create(const SpriteDef& def);
  // The positional form: a null rect keeps the home rectangle.
  void Create(const char* texture, const RECT* rect, int size, int frames, int mode, int ignored,
              int framesPerSecond, int z, FEAnimation* animation);
  // Transparency 0 is opaque, 255 invisible; components use their low 8 bits.
  void SetColour(int red, int green, int blue, int transparency);
  void SetName(const char* name);
  const char* GetName() const { return m_szTextureName; }
  uint32_t GetColour() const { return m_uColour; }
  const RECT& GetCurrentRect() const { return m_rCurrent; }
  const RECT& GetHomeRect() const { return m_rHome; }
  float GetScaleX() const { return m_fScale[0]; }
  float GetScaleY() const { return m_fScale[1]; }
  int GetShownFrame() const { return m_iShownFrame; }
  float GetFrameClock() const { return m_fFrameClock; }

  void Draw() override;
  void SetOffset(int dx, int dy) override;
  void SetRotation(float radians) override { m_fRotation = radians; }
  void SetScale(float sx, float sy) override;
  // Steps a frame animation by the frame time without drawing.
  void Animate(float frameTime);

private:
  int32_t m_iMode = SPRITE_STILL;
  RECT m_rHome{};    // top-left and, through its size, the rotation centre
  RECT m_rCurrent{}; // home shifted by the last offset
  int32_t m_iLastFrameIndex = 0;
  int32_t m_iSize = 0;        // nominal texture width; not used to draw
  float m_fFrameClock = 0.0f; // animation position in frames
  int32_t m_iFramesPerSecond = 0;
  int32_t m_iShownFrame = 0;
  char m_szTextureName[SPRITE_NAME_SIZE] = {};
  FEAnimation* m_pAnimation = nullptr;
  ID3DXSprite* m_pSprite = nullptr;
  float m_fScale[2] = {1.0f, 1.0f};
  float m_fPosition[2] = {0.0f, 0.0f};
  float m_fRotationCentre[2] = {0.0f, 0.0f};
  float m_fRotation = 0.0f; // radians
  uint32_t m_uColour = 0xFFFFFFFF;
};
