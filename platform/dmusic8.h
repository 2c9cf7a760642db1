// DirectMusic 8: the loader, the performance with its audiopaths, segments and
// segment states, as far as the game uses them.  Segments are RIFF WAVE data
// (whatever the file was called), mixed and resampled by SDL2_mixer.
//
// What the stand-in does:
//   - the loader builds segments from an IStream (DMUS_OBJ_STREAM) or memory
//     (DMUS_OBJ_MEMORY); the cache and search-directory calls are accepted and
//     keep nothing, since segments are never shared;
//   - the performance opens the audio device in InitAudio; secondary segments
//     (DMUS_SEGF_SECONDARY) start at once and mix; queued primary segments
//     (DMUS_SEGF_QUEUE) start one after another, each when the one before ends;
//   - a segment that ends by itself posts DMUS_NOTIFICATION_SEGEND, one that is
//     stopped DMUS_NOTIFICATION_SEGABORT, read by polling GetNotificationPMsg;
//   - audiopath volume is in hundredths of a decibel (0 full, -9600 silence).
#pragma once

#include "platform/com.h"
#include "platform/dsound8.h"
#include "platform/win32_file.h"
#include "platform/win32_types.h"

using REFERENCE_TIME = int64_t; // 100 ns units
using MUSIC_TIME = int32_t;     // music ticks

struct IDirectMusic;
struct IDirectMusicGraph;
struct IDirectMusicTool;

extern const CLSID CLSID_DirectMusicLoader;
extern const CLSID CLSID_DirectMusicPerformance;
extern const CLSID CLSID_DirectMusicSegment;
extern const CLSID CLSID_DirectSoundWave;
extern const GUID GUID_DirectMusicAllTypes;
extern const GUID GUID_NOTIFICATION_SEGMENT;
extern const GUID GUID_All_Objects;
extern const IID IID_IDirectMusicLoader8;
extern const IID IID_IDirectMusicPerformance8;
extern const IID IID_IDirectMusicSegment;
extern const IID IID_IDirectMusicSegment8;
extern const IID IID_IDirectMusicSegmentState;
extern const IID IID_IDirectMusicSegmentState8;
extern const IID IID_IDirectMusicAudioPath;
extern const IID IID_IDirectMusicAudioPath8;

// Standard audiopath types.
inline constexpr DWORD DMUS_APATH_SHARED_STEREOPLUSREVERB = 1;
inline constexpr DWORD DMUS_APATH_DYNAMIC_3D = 6;
inline constexpr DWORD DMUS_APATH_DYNAMIC_MONO = 7;
inline constexpr DWORD DMUS_APATH_DYNAMIC_STEREO = 8;

// PlaySegmentEx flags.
inline constexpr DWORD DMUS_SEGF_REFTIME = 0x40;
inline constexpr DWORD DMUS_SEGF_SECONDARY = 0x80;
inline constexpr DWORD DMUS_SEGF_QUEUE = 0x100;
inline constexpr DWORD DMUS_SEGF_DEFAULT = 0x4000;

// InitAudio parameters.
inline constexpr DWORD DMUS_AUDIOF_ALL = 0x3F;
inline constexpr DWORD DMUS_AUDIOPARAMS_FEATURES = 0x1;
inline constexpr DWORD DMUS_AUDIOPARAMS_VOICES = 0x2;
inline constexpr DWORD DMUS_AUDIOPARAMS_SAMPLERATE = 0x4;
inline constexpr DWORD DMUS_AUDIOPARAMS_DEFAULTSYNTH = 0x8;

struct DMUS_AUDIOPARAMS {
  DWORD dwSize;
  BOOL fInitNow;
  DWORD dwValidData;
  DWORD dwFeatures;
  DWORD dwVoices;
  DWORD dwSampleRate;
  CLSID clsidDefaultSynth;
};
static_assert(sizeof(DMUS_AUDIOPARAMS) == 40, "DMUS_AUDIOPARAMS is 40 bytes");

// GetObjectInPath stages and channels.
inline constexpr DWORD DMUS_PATH_BUFFER = 0x6000;
inline constexpr DWORD DMUS_PCHANNEL_ALL = 0xFFFFFFFB;

// Object description valid-data bits.
inline constexpr DWORD DMUS_OBJ_OBJECT = 0x1;
inline constexpr DWORD DMUS_OBJ_CLASS = 0x2;
inline constexpr DWORD DMUS_OBJ_NAME = 0x4;
inline constexpr DWORD DMUS_OBJ_FILENAME = 0x10;
inline constexpr DWORD DMUS_OBJ_MEMORY = 0x400;
inline constexpr DWORD DMUS_OBJ_STREAM = 0x800;

inline constexpr int DMUS_MAX_NAME = 64;
inline constexpr int DMUS_MAX_CATEGORY = 64;
inline constexpr int DMUS_MAX_FILENAME = MAX_PATH;

struct DMUS_VERSION {
  DWORD dwVersionMS;
  DWORD dwVersionLS;
};

struct DMUS_OBJECTDESC {
  DWORD dwSize;
  DWORD dwValidData;
  GUID guidObject;
  GUID guidClass;
  FILETIME ftDate;
  DMUS_VERSION vVersion;
  WCHAR wszName[DMUS_MAX_NAME];
  WCHAR wszCategory[DMUS_MAX_CATEGORY];
  WCHAR wszFileName[DMUS_MAX_FILENAME];
  LONGLONG llMemLength;
  LPBYTE pbMemData;
  IStream* pStream;
};
using LPDMUS_OBJECTDESC = DMUS_OBJECTDESC*;

// Notification messages.
inline constexpr DWORD DMUS_NOTIFICATION_SEGSTART = 0;
inline constexpr DWORD DMUS_NOTIFICATION_SEGEND = 1;
inline constexpr DWORD DMUS_NOTIFICATION_SEGALMOSTEND = 2;
inline constexpr DWORD DMUS_NOTIFICATION_SEGLOOP = 3;
inline constexpr DWORD DMUS_NOTIFICATION_SEGABORT = 4;
inline constexpr DWORD DMUS_PMSGT_NOTIFICATION = 14;

struct DMUS_PMSG {
  DWORD dwSize;
  REFERENCE_TIME rtTime;
  MUSIC_TIME mtTime;
  DWORD dwFlags;
  DWORD dwPChannel;
  DWORD dwVirtualTrackID;
  IDirectMusicTool* pTool;
  IDirectMusicGraph* pGraph;
  DWORD dwType;
  DWORD dwVoiceID;
  DWORD dwGroupID;
  IUnknown* punkUser; // for a segment notification: the segment state
};
struct DMUS_NOTIFICATION_PMSG : DMUS_PMSG {
  GUID guidNotificationType;
  DWORD dwNotificationOption;
  DWORD dwField1;
  DWORD dwField2;
};

// DirectMusic result codes that the stand-in returns.
#define DMUS_S_PARTIALLOAD ((HRESULT)0x08781091L)
#define DMUS_S_END ((HRESULT)0x08781202L)
#define DMUS_E_NOT_FOUND ((HRESULT)0x88781116L)
#define DMUS_E_CANNOTSEEK ((HRESULT)0x88781115L)
#define DMUS_E_CANNOTREAD ((HRESULT)0x88781117L)
#define DMUS_E_UNSUPPORTED_STREAM ((HRESULT)0x88781119L)
#define DMUS_E_INVALIDFILE ((HRESULT)0x88781131L)
#define DMUS_E_NOT_INIT ((HRESULT)0x88781162L)
#define DMUS_E_ALREADY_INITED ((HRESULT)0x88781121L)
#define DMUS_E_NOT_DOWNLOADED_TO_PORT ((HRESULT)0x8878113DL)
#define DMUS_E_AUDIOPATH_INACTIVE ((HRESULT)0x88781216L)
#define DMUS_E_AUDIOPATHS_NOT_VALID ((HRESULT)0x88781214L)

struct IDirectMusicSegment;
struct IDirectMusicSegmentState;
struct IDirectMusicAudioPath;

struct IDirectMusicSegment : IUnknown {
  virtual HRESULT SetRepeats(DWORD repeats) = 0;
  virtual HRESULT GetRepeats(DWORD* repeats) = 0;
  virtual HRESULT GetLength(MUSIC_TIME* length) = 0;
};
struct IDirectMusicSegment8 : IDirectMusicSegment {
  // Prepares the segment's wave data for the performance or audiopath given.
  virtual HRESULT Download(IUnknown* audio_path) = 0;
  virtual HRESULT Unload(IUnknown* audio_path) = 0;
};

struct IDirectMusicSegmentState : IUnknown {
  virtual HRESULT GetSegment(IDirectMusicSegment** segment) = 0;
};
struct IDirectMusicSegmentState8 : IDirectMusicSegmentState {};

struct IDirectMusicAudioPath : IUnknown {
  virtual HRESULT GetObjectInPath(DWORD pchannel, DWORD stage, DWORD buffer, REFGUID guid_object, DWORD index,
                                  REFGUID iid, void** object) = 0;
  virtual HRESULT Activate(BOOL activate) = 0;
  virtual HRESULT SetVolume(LONG volume, DWORD duration) = 0; // hundredths of a decibel, 0 or less
};
struct IDirectMusicAudioPath8 : IDirectMusicAudioPath {};

struct IDirectMusicLoader8 : IUnknown {
  virtual HRESULT GetObject(LPDMUS_OBJECTDESC desc, REFIID iid, void** object) = 0;
  virtual HRESULT SetSearchDirectory(REFGUID class_id, const WCHAR* path, BOOL clear) = 0;
  virtual HRESULT EnableCache(REFGUID class_id, BOOL enable) = 0;
  virtual HRESULT ClearCache(REFGUID class_id) = 0;
  virtual HRESULT CollectGarbage() = 0;
  virtual HRESULT ReleaseObjectByUnknown(IUnknown* object) = 0;
};

struct IDirectMusicPerformance8 : IUnknown {
  virtual HRESULT InitAudio(IDirectMusic** music, IDirectSound** sound, HWND hwnd, DWORD default_path_type,
                            DWORD pchannels, DWORD flags, DMUS_AUDIOPARAMS* params) = 0;
  virtual HRESULT CreateStandardAudioPath(DWORD type, DWORD pchannels, BOOL activate,
                                          IDirectMusicAudioPath** path) = 0;
  virtual HRESULT PlaySegmentEx(IUnknown* source, WCHAR* segment_name, IUnknown* transition, DWORD flags,
                                int64_t start_time, IDirectMusicSegmentState** state, IUnknown* from,
                                IUnknown* audio_path) = 0;
  // Stops a segment, a segment state or an audiopath's sounds; null stops everything.
  virtual HRESULT StopEx(IUnknown* object, int64_t stop_time, DWORD flags) = 0;
  virtual HRESULT Stop(IDirectMusicSegment* segment, IDirectMusicSegmentState* state, MUSIC_TIME time,
                       DWORD flags) = 0;
  virtual HRESULT CloseDown() = 0;
  virtual HRESULT AddNotificationType(REFGUID type) = 0;
  virtual HRESULT RemoveNotificationType(REFGUID type) = 0;
  // S_OK with the oldest message, S_FALSE when none is waiting.
  virtual HRESULT GetNotificationPMsg(DMUS_NOTIFICATION_PMSG** message) = 0;
  virtual HRESULT FreePMsg(DMUS_PMSG* message) = 0;
};
