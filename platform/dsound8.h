// DirectSound 8: only the buffer interface that an audiopath hands out.  The
// game asks each audiopath for its buffer and keeps it; it never plays on it.
#pragma once

#include "platform/com.h"

struct IDirectSound;

extern const IID IID_IDirectSoundBuffer;
extern const IID IID_IDirectSoundBuffer8;

#define DSERR_NODRIVER ((HRESULT)0x88780078L)
#define DSERR_GENERIC ((HRESULT)0x80004005L)

struct IDirectSoundBuffer : IUnknown {
  virtual HRESULT GetVolume(LONG* volume) = 0; // hundredths of a decibel
};
struct IDirectSoundBuffer8 : IDirectSoundBuffer {};
using LPDIRECTSOUNDBUFFER = IDirectSoundBuffer*;
