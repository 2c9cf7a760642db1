/*
 * Puts DirectMusic-style loader, performance, audiopath, segment and segment-state objects over a
 * channel mixer and a single queued stream, for WAVE data only. The loader copies a stream or
 * memory block into a Segment. PlaySegmentEx wraps each play in an Instance and either gives it a
 * free mixing channel (secondary) or appends it to Core's queue, which the audio thread drains
 * through fill_queue. Core is shared between the main thread and the audio thread under one mutex,
 * and only one performance at a time may own it through g_active. Ended or stopped instances
 * collect in Core::finished and are freed on the main thread by reap, which PlaySegmentEx,
 * GetNotificationPMsg and CloseDown call.
 */
#include "platform/dmusic8.h"

#include "platform/audio_mixer.h"
#include "platform/audio_test.h"
#include "platform/audio_wave.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

// Our own identifiers: nothing outside the program sees them.
#define WENDMOOR_GUID(n)                                                                 \
  {                                                                                      \
    0x57e4d000u + (n), 0x0d08, 0x4a11, { 0x9b, 0x02, 0x57, 0x45, 0x4e, 0x44, 0x44, (n) } \
  }
const CLSID CLSID_DirectMusicLoader = WENDMOOR_GUID(1);
const CLSID CLSID_DirectMusicPerformance = WENDMOOR_GUID(2);
const CLSID CLSID_DirectMusicSegment = WENDMOOR_GUID(3);
const CLSID CLSID_DirectSoundWave = WENDMOOR_GUID(4);
const GUID GUID_DirectMusicAllTypes = WENDMOOR_GUID(5);
const GUID GUID_NOTIFICATION_SEGMENT = WENDMOOR_GUID(6);
const GUID GUID_All_Objects = WENDMOOR_GUID(7);
const IID IID_IDirectMusicLoader8 = WENDMOOR_GUID(8);
const IID IID_IDirectMusicPerformance8 = WENDMOOR_GUID(9);
const IID IID_IDirectMusicSegment = WENDMOOR_GUID(10);
const IID IID_IDirectMusicSegment8 = WENDMOOR_GUID(11);
const IID IID_IDirectMusicSegmentState = WENDMOOR_GUID(12);
const IID IID_IDirectMusicSegmentState8 = WENDMOOR_GUID(13);
const IID IID_IDirectMusicAudioPath = WENDMOOR_GUID(14);
const IID IID_IDirectMusicAudioPath8 = WENDMOOR_GUID(15);
const IID IID_IDirectSoundBuffer = WENDMOOR_GUID(16);
const IID IID_IDirectSoundBuffer8 = WENDMOOR_GUID(17);
#undef WENDMOOR_GUID

namespace {

constexpr int DEFAULT_SAMPLE_RATE = 22050;
// 256u << 20 is 268435456 bytes, the cap for both the memory and the stream paths of the loader.
constexpr size_t MAX_SEGMENT_BYTES = 256u << 20; // a larger stream is refused

// Device-format samples; freed on the main thread only (freeing touches the device).
struct Samples {
  AudioSamples* samples;
  // Takes ownership of the pointer; the copy operations are deleted so audio_samples_free runs
  // exactly once for it.
  explicit Samples(AudioSamples* const s) : samples(s) {}
  ~Samples() { audio_samples_free(samples); }
  Samples(const Samples&) = delete;
  Samples& operator=(const Samples&) = delete;
};

// Keeps the raw WAVE bytes for its whole life and converts them to device samples only on
// Download. The converted samples sit behind a shared_ptr, so Unload can drop the segment's copy
// while playing instances keep theirs.
class Segment final : public ComObject<IDirectMusicSegment8> {
public:
  Segment(std::vector<uint8_t> wave, const WaveInfo& info) : m_wave(std::move(wave)), m_info(info) {}

  HRESULT QueryInterface(REFIID iid, void** const object) override {
    if (object == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDirectMusicSegment || iid == IID_IDirectMusicSegment8) {
      AddRef();
      *object = static_cast<IDirectMusicSegment8*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT SetRepeats(const DWORD repeats) override {
    m_repeats = repeats;
    return S_OK;
  }
  HRESULT GetRepeats(DWORD* const repeats) override {
    if (repeats == nullptr) return E_POINTER;
    *repeats = m_repeats;
    return S_OK;
  }
  HRESULT GetLength(MUSIC_TIME* const length) override {
    if (length == nullptr) return E_POINTER;
    *length = static_cast<MUSIC_TIME>(m_info.seconds() * 1000.0); // milliseconds
    return S_OK;
  }
  HRESULT Download(IUnknown*) override {
    // Already converted: S_FALSE, and the existing samples are kept.
    if (m_samples) return S_FALSE;
    // Conversion needs the device format, so it fails until InitAudio has opened audio.
    if (!audio_is_open()) return DMUS_E_NOT_INIT;
    AudioSamples* const samples = audio_samples_from_wave(m_wave.data(), m_wave.size());
    if (samples == nullptr) return DMUS_E_UNSUPPORTED_STREAM;
    m_samples = std::make_shared<Samples>(samples);
    return S_OK;
  }
  HRESULT Unload(IUnknown*) override {
    m_samples.reset();
    return S_OK;
  }

  const std::shared_ptr<Samples>& samples() const { return m_samples; }
  const std::string& name() const { return m_info.name; }
  DWORD repeats() const { return m_repeats; }

private:
  std::vector<uint8_t> m_wave;
  WaveInfo m_info;
  DWORD m_repeats = 0;
  std::shared_ptr<Samples> m_samples;
};

// Holds a reference on its segment for its whole life, so GetSegment can hand it out at any time.
class SegmentState final : public ComObject<IDirectMusicSegmentState8> {
public:
  explicit SegmentState(Segment* const segment) : m_segment(segment) { m_segment->AddRef(); }
  ~SegmentState() override { m_segment->Release(); }

  HRESULT QueryInterface(REFIID iid, void** const object) override {
    if (object == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDirectMusicSegmentState || iid == IID_IDirectMusicSegmentState8) {
      AddRef();
      *object = static_cast<IDirectMusicSegmentState8*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT GetSegment(IDirectMusicSegment** const segment) override {
    if (segment == nullptr) return E_POINTER;
    m_segment->AddRef();
    *segment = m_segment;
    return S_OK;
  }

private:
  Segment* const m_segment;
};

struct Core;

// Reads the volume through a pointer into the audiopath that made it, so a later SetVolume on that
// path shows up here.
class SoundBuffer final : public ComObject<IDirectSoundBuffer8> {
public:
  explicit SoundBuffer(const std::atomic<LONG>* const volume) : m_volume(volume) {}
  HRESULT QueryInterface(REFIID iid, void** const object) override {
    if (object == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDirectSoundBuffer || iid == IID_IDirectSoundBuffer8) {
      AddRef();
      *object = static_cast<IDirectSoundBuffer8*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT GetVolume(LONG* const volume) override {
    if (volume == nullptr) return E_POINTER;
    *volume = m_volume->load();
    return S_OK;
  }

private:
  const std::atomic<LONG>* m_volume; // the audiopath's, which outlives its buffer's use
};

class AudioPath final : public ComObject<IDirectMusicAudioPath8> {
public:
  explicit AudioPath(std::shared_ptr<Core> core) : m_core(std::move(core)) {}

  HRESULT QueryInterface(REFIID iid, void** const object) override {
    if (object == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDirectMusicAudioPath || iid == IID_IDirectMusicAudioPath8) {
      AddRef();
      *object = static_cast<IDirectMusicAudioPath8*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT GetObjectInPath(DWORD, const DWORD stage, const DWORD buffer, REFGUID, const DWORD index,
                          REFIID iid, void** const object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (stage != DMUS_PATH_BUFFER || buffer != 0 || index != 0) return DMUS_E_NOT_FOUND;
    if (iid != IID_IDirectSoundBuffer && iid != IID_IDirectSoundBuffer8) return E_NOINTERFACE;
    *object = static_cast<IDirectSoundBuffer8*>(new SoundBuffer(&m_millibels));
    return S_OK;
  }
  HRESULT Activate(const BOOL activate) override {
    m_active = activate != 0;
    return S_OK;
  }
  HRESULT SetVolume(LONG volume, DWORD) override;

  int volume() const { return m_volume.load(); }
  bool active() const { return m_active; }

private:
  std::shared_ptr<Core> m_core;
  // The last SetVolume value after clamping, in hundredths of a decibel; m_volume holds the same
  // level converted for the mixer.
  std::atomic<LONG> m_millibels{0};
  std::atomic<int> m_volume{AUDIO_MAX_VOLUME};
  bool m_active = true;
};

// One play of a segment.
struct Instance {
  // Each of these three holds one reference that free_instance releases.
  Segment* segment;    // referenced
  SegmentState* state; // referenced
  AudioPath* path;     // referenced
  std::shared_ptr<Samples> samples;
  // Copied from the segment's repeats when play starts: 0xFFFFFFFF gives -1, any other count is
  // capped at 0x7FFFFFFF.
  int loops_left;  // -1 endless
  int channel;     // mixing channel, or -1 for a queued sound
  size_t position; // bytes played of a queued sound
  bool playing;
  // Starts true; stop_matching sets it before halting a channel, so channel_finished can tell a
  // stop from the sound running out.
  bool natural_end; // a halt of its channel counts as the end of its sound
  // False only for a channel reserved while hold was on; audio_test_hold starts such channels when
  // the hold ends.
  bool in_mixer;    // its channel was started; a sound played while held waits for the hold to end
};

// What one performance shares with the audio thread; every field under lock.
struct Core {
  std::mutex lock;
  // One slot per mixing channel, sized when the Core is built; the slot index is the channel
  // number, and null means the channel is free.
  std::vector<Instance*> channel_owner = std::vector<Instance*>(static_cast<size_t>(audio_channel_count()));
  std::deque<Instance*> queue;     // sounds played one after another; the head plays
  // Instances are never deleted under the lock or on the audio thread; reap swaps this list out
  // and frees it on the main thread.
  std::vector<Instance*> finished; // ended or stopped, waiting to be freed on the main thread
  std::deque<DMUS_NOTIFICATION_PMSG*> messages;
  // Set only by AddNotificationType; while false, post adds no messages.
  bool notify_segments = false;
  bool hold = false;
};

// Set by InitAudio with a compare-exchange, so a second performance cannot open audio while this
// one points elsewhere; the callbacks reach the Core through it.
std::atomic<Core*> g_active{nullptr}; // the performance whose audio is open
// Kept apart from Core::hold so that a hold requested before InitAudio still applies once a
// performance opens.
std::atomic<bool> g_hold{false};

std::mutex g_start_lock;
std::vector<AudioStart> g_starts;

// Takes its own lock, not the core's, so it may be called while the core lock is held.
void log_start(const Instance* const instance, const bool queued) {
  const std::lock_guard<std::mutex> guard(g_start_lock);
  g_starts.push_back({instance->segment, instance->segment->name(), queued});
}

// Under the core lock.
void post(Core* const core, Instance* const instance, const DWORD option) {
  // Each message takes a reference on the segment state for punkUser, and FreePMsg releases it.
  if (!core->notify_segments) return;
  auto* const message = new DMUS_NOTIFICATION_PMSG{};
  message->dwSize = sizeof(DMUS_NOTIFICATION_PMSG);
  message->dwType = DMUS_PMSGT_NOTIFICATION;
  message->guidNotificationType = GUID_NOTIFICATION_SEGMENT;
  message->dwNotificationOption = option;
  instance->state->AddRef();
  message->punkUser = instance->state;
  core->messages.push_back(message);
}

// Under the core lock: the head of the queue ended; the next one starts at once.
void end_queue_head(Core* const core, const DWORD option) {
  // Precondition: the queue is not empty.
  Instance* const head = core->queue.front();
  core->queue.pop_front();
  head->playing = false;
  post(core, head, option);
  core->finished.push_back(head);
  if (!core->queue.empty()) {
    Instance* const next = core->queue.front();
    next->playing = true;
    // The next sound plays from its first byte in the same buffer fill, so no silence is left
    // between queued sounds.
    next->position = 0;
    log_start(next, true);
  }
}

// Audio thread: the queued sounds go first into every device buffer.
void fill_queue(uint8_t* const stream, const int length) {
  Core* const core = g_active.load();
  if (core == nullptr) return;
  const std::lock_guard<std::mutex> guard(core->lock);
  // While held, the queue neither plays nor advances.
  if (core->hold) return;
  int offset = 0;
  // Copies from the head until the buffer is full or the queue is empty. Example: length 4096,
  // head total 3000 at position 2000 gives count 1000; the head then ends with loops_left 0, and
  // the next sound fills the remaining 3096 bytes.
  while (offset < length && !core->queue.empty()) {
    Instance* const head = core->queue.front();
    const size_t total = audio_samples_length(head->samples->samples);
    // The min keeps this from wrapping below zero if position ever passes total.
    const size_t left = total - std::min(head->position, total);
    const size_t count = std::min(left, static_cast<size_t>(length - offset));
    if (count > 0) {
      audio_mix_into(stream + offset, audio_samples_bytes(head->samples->samples) + head->position,
                     static_cast<int>(count), head->path->volume());
      head->position += count;
      offset += static_cast<int>(count);
    }
    if (head->position >= total) {
      // A looping head rewinds; -1 never counts down. The total > 0 test keeps an empty sound from
      // looping forever without advancing.
      if (head->loops_left != 0 && total > 0) {
        head->position = 0;
        if (head->loops_left > 0) --head->loops_left;
      } else {
        end_queue_head(core, DMUS_NOTIFICATION_SEGEND);
      }
    }
  }
}

// Under the core lock: a mixed sound ended (natural) or was stopped; its channel is free.
void release_channel(Core* const core, Instance* const instance, const bool natural) {
  // Precondition: the instance owns a channel, so channel is a valid index.
  core->channel_owner[static_cast<size_t>(instance->channel)] = nullptr;
  instance->channel = -1;
  instance->playing = false;
  post(core, instance, natural ? DMUS_NOTIFICATION_SEGEND : DMUS_NOTIFICATION_SEGABORT);
  core->finished.push_back(instance);
}

// Audio thread, or the thread that halted the channel.
void channel_finished(const int channel) {
  Core* const core = g_active.load();
  // Ignores channel numbers outside the owner table.
  if (core == nullptr || channel < 0 || channel >= static_cast<int>(core->channel_owner.size())) return;
  const std::lock_guard<std::mutex> guard(core->lock);
  Instance* const instance = core->channel_owner[static_cast<size_t>(channel)];
  // A channel whose slot is already null, because it was released earlier, has nothing more to do.
  if (instance != nullptr) release_channel(core, instance, instance->natural_end);
}

// Drops the samples first, then the three references the instance holds; callers must already have
// taken it out of every Core list.
void free_instance(Instance* const instance) {
  instance->samples.reset();
  instance->state->Release();
  instance->segment->Release();
  instance->path->Release();
  delete instance;
}

// Main thread, no lock held: frees what has ended.
void reap(Core* const core) {
  // Freeing happens outside the lock, since it drops samples, which must be done on the main
  // thread and touches the device.
  std::vector<Instance*> done;
  {
    const std::lock_guard<std::mutex> guard(core->lock);
    done.swap(core->finished);
  }
  for (Instance* const instance : done) free_instance(instance);
}

bool instance_matches(const Instance* const instance, Segment* const segment, SegmentState* const state,
                      AudioPath* const path) {
  // With nothing named, every instance matches; otherwise any one named object that matches is
  // enough.
  if (segment == nullptr && state == nullptr && path == nullptr) return true;
  return (segment != nullptr && instance->segment == segment) ||
         (state != nullptr && instance->state == state) || (path != nullptr && instance->path == path);
}

// Stops every instance that matches (all when nothing is named).  natural: as if its sound ran out,
// which leaves the sounds that wait in the queue alone.
int stop_matching(Core* const core, Segment* const segment, SegmentState* const state, AudioPath* const path,
                  const bool natural) {
  // Channels are halted only after the lock is released, because halting can call channel_finished
  // on this same thread, which takes the same lock.
  std::vector<int> channels;
  int count = 0;
  {
    const std::lock_guard<std::mutex> guard(core->lock);
    const DWORD option = natural ? DMUS_NOTIFICATION_SEGEND : DMUS_NOTIFICATION_SEGABORT;
    // Waiting queued sounds go quietly; the head ends and hands over to the next.
    for (size_t i = core->queue.size(); i-- > 1;) {
      Instance* const instance = core->queue[i];
      if (natural || !instance_matches(instance, segment, state, path)) continue;
      core->queue.erase(core->queue.begin() + static_cast<std::ptrdiff_t>(i));
      post(core, instance, option);
      core->finished.push_back(instance);
      ++count;
    }
    if (!core->queue.empty() && instance_matches(core->queue.front(), segment, state, path)) {
      end_queue_head(core, option);
      ++count;
    }
    for (Instance* const instance : core->channel_owner) {
      if (instance == nullptr || !instance_matches(instance, segment, state, path)) continue;
      ++count;
      // A channel reserved while held was never started, so there is nothing to halt and it is
      // released here directly.
      if (!instance->in_mixer) {
        release_channel(core, instance, natural);
        continue;
      }
      // Stays recorded as the owner until channel_finished runs after the halt and posts the right
      // notification.
      instance->natural_end = natural;
      channels.push_back(instance->channel);
    }
  }
  for (const int channel : channels) audio_channel_halt(channel);
  return count;
}

template <typename T> T* query(IUnknown* const object, REFIID iid) {
  if (object == nullptr) return nullptr;
  void* found = nullptr;
  if (FAILED(object->QueryInterface(iid, &found))) return nullptr;
  // QueryInterface added a reference and this drops it, so the returned pointer is borrowed and
  // stays valid only while the caller's own reference does.
  object->Release(); // the caller holds its own reference
  return static_cast<T*>(found);
}

class Performance final : public ComObject<IDirectMusicPerformance8> {
public:
  // Closes audio and frees all instances before the Core can go away.
  ~Performance() override { CloseDown(); }

  HRESULT QueryInterface(REFIID iid, void** const object) override {
    if (object == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDirectMusicPerformance8) {
      AddRef();
      *object = static_cast<IDirectMusicPerformance8*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }

  HRESULT InitAudio(IDirectMusic** const music, IDirectSound** const sound, HWND, DWORD, DWORD, DWORD,
                    DMUS_AUDIOPARAMS* const params) override {
    if (music != nullptr) *music = nullptr;
    if (sound != nullptr) *sound = nullptr;
    if (m_open) return DMUS_E_ALREADY_INITED;
    Core* expected = nullptr;
    // Claims the global slot before opening the device, and gives it back if opening fails.
    if (!g_active.compare_exchange_strong(expected, m_core.get())) return DMUS_E_ALREADY_INITED;
    int rate = DEFAULT_SAMPLE_RATE;
    if (params != nullptr && (params->dwValidData & DMUS_AUDIOPARAMS_SAMPLERATE) != 0 &&
        params->dwSampleRate > 0)
      rate = static_cast<int>(params->dwSampleRate);
    // Picks up a hold set before this performance opened.
    m_core->hold = g_hold.load();
    if (!audio_open(rate)) {
      g_active.store(nullptr);
      return DSERR_NODRIVER;
    }
    // The callbacks are installed only after audio_open has succeeded and g_active is set, so each
    // one finds this Core.
    audio_set_channel_finished(channel_finished);
    audio_set_queue_source(fill_queue);
    m_open = true;
    return S_OK;
  }

  HRESULT CreateStandardAudioPath(const DWORD type, DWORD, const BOOL activate,
                                  IDirectMusicAudioPath** const path) override {
    if (path == nullptr) return E_POINTER;
    *path = nullptr;
    if (!m_open) return DMUS_E_NOT_INIT;
    if (type != DMUS_APATH_DYNAMIC_STEREO && type != DMUS_APATH_DYNAMIC_MONO &&
        type != DMUS_APATH_SHARED_STEREOPLUSREVERB && type != DMUS_APATH_DYNAMIC_3D)
      return E_INVALIDARG;
    // Every audiopath shares this performance's Core so that SetVolume can find the channels
    // playing through it.
    auto* const created = new AudioPath(m_core);
    // Activate stores whether activate is nonzero, and PlaySegmentEx refuses paths that are not
    // active.
    created->Activate(activate);
    *path = created;
    return S_OK;
  }

  HRESULT PlaySegmentEx(IUnknown* const source, WCHAR*, IUnknown*, const DWORD flags, int64_t,
                        IDirectMusicSegmentState** const state_out, IUnknown*,
                        IUnknown* const audio_path) override {
    if (state_out != nullptr) *state_out = nullptr;
    if (!m_open) return DMUS_E_NOT_INIT;
    // Frees instances that ended since the last call before a new one is made.
    reap(m_core.get());
    Segment* const segment =
        static_cast<Segment*>(query<IDirectMusicSegment8>(source, IID_IDirectMusicSegment8));
    if (segment == nullptr) return E_POINTER;
    AudioPath* const path =
        static_cast<AudioPath*>(query<IDirectMusicAudioPath8>(audio_path, IID_IDirectMusicAudioPath8));
    // No audiopath given, or one that is not this code's own, is refused.
    if (path == nullptr) return DMUS_E_AUDIOPATHS_NOT_VALID;
    if (!path->active()) return DMUS_E_AUDIOPATH_INACTIVE;
    // The first play converts the wave; later plays find samples already present and get S_FALSE,
    // which still counts as success.
    const HRESULT downloaded = segment->Download(path);
    if (FAILED(downloaded)) return downloaded;

    auto* const instance = new Instance{};
    instance->segment = segment;
    instance->state = new SegmentState(segment);
    instance->path = path;
    // The instance keeps its own share of the samples, so an Unload during play does not free
    // them.
    instance->samples = segment->samples();
    instance->loops_left = segment->repeats() == 0xFFFFFFFF
                               ? -1
                               : static_cast<int>(std::min<DWORD>(segment->repeats(), 0x7FFFFFFF));
    instance->channel = -1;
    instance->natural_end = true; // until a stop says otherwise
    segment->AddRef();
    path->AddRef();
    SegmentState* const state = instance->state;
    // Keeps the state alive through this call even if play_mixed fails and free_instance releases
    // the instance's reference.
    state->AddRef(); // kept for the caller until the end of this call

    HRESULT result = S_OK;
    // Secondary segments mix on a channel; everything else goes through the queue, and
    // DMUS_SEGF_QUEUE decides whether the queue is kept or replaced.
    if ((flags & DMUS_SEGF_SECONDARY) != 0) {
      result = play_mixed(instance);
    } else {
      play_queued(instance, (flags & DMUS_SEGF_QUEUE) != 0);
    }
    if (SUCCEEDED(result) && state_out != nullptr) {
      state->AddRef();
      *state_out = state;
    }
    state->Release();
    return result;
  }

  HRESULT StopEx(IUnknown* const object, int64_t, DWORD) override {
    if (!m_open) return DMUS_E_NOT_INIT;
    if (object == nullptr) {
      // A null object stops everything, queued or mixed, as an abort.
      stop_matching(m_core.get(), nullptr, nullptr, nullptr, false);
      return S_OK;
    }
    // The object is probed as each of the three kinds, and every kind it answers to is used for
    // matching.
    auto* const segment =
        static_cast<Segment*>(query<IDirectMusicSegment8>(object, IID_IDirectMusicSegment8));
    auto* const state =
        static_cast<SegmentState*>(query<IDirectMusicSegmentState8>(object, IID_IDirectMusicSegmentState8));
    auto* const path =
        static_cast<AudioPath*>(query<IDirectMusicAudioPath8>(object, IID_IDirectMusicAudioPath8));
    if (segment == nullptr && state == nullptr && path == nullptr) return E_INVALIDARG;
    stop_matching(m_core.get(), segment, state, path, false);
    return S_OK;
  }

  HRESULT Stop(IDirectMusicSegment* const segment, IDirectMusicSegmentState* const state, MUSIC_TIME,
               DWORD) override {
    if (!m_open) return DMUS_E_NOT_INIT;
    auto* const own_segment =
        static_cast<Segment*>(query<IDirectMusicSegment8>(segment, IID_IDirectMusicSegment8));
    auto* const own_state =
        static_cast<SegmentState*>(query<IDirectMusicSegmentState8>(state, IID_IDirectMusicSegmentState8));
    // Null arguments are allowed and mean "any", but a non-null object that is not this code's own
    // is refused rather than treated as "any".
    if ((segment != nullptr && own_segment == nullptr) || (state != nullptr && own_state == nullptr))
      return E_INVALIDARG;
    stop_matching(m_core.get(), own_segment, own_state, nullptr, false);
    return S_OK;
  }

  HRESULT CloseDown() override {
    if (!m_open) return S_OK;
    // Stops everything while g_active still points here, so halted channels can still release
    // their owners through channel_finished.
    stop_matching(m_core.get(), nullptr, nullptr, nullptr, false);
    // Detached before audio_close, so fill_queue is not called into a queue that is about to be
    // cleared.
    audio_set_queue_source(nullptr);
    audio_close();
    g_active.store(nullptr);
    m_open = false;
    std::deque<DMUS_NOTIFICATION_PMSG*> messages;
    {
      const std::lock_guard<std::mutex> guard(m_core->lock);
      messages.swap(m_core->messages);
      // Whatever is still queued is moved to the finished list, so reap below frees it with the
      // rest.
      for (Instance* const instance : m_core->queue) m_core->finished.push_back(instance);
      m_core->queue.clear();
    }
    // Notifications that were never read are freed, and with them the references they hold on
    // segment states.
    for (DMUS_NOTIFICATION_PMSG* const message : messages) FreePMsg(message);
    reap(m_core.get());
    return S_OK;
  }

  HRESULT AddNotificationType(REFGUID type) override {
    if (type != GUID_NOTIFICATION_SEGMENT) return E_INVALIDARG;
    const std::lock_guard<std::mutex> guard(m_core->lock);
    m_core->notify_segments = true;
    return S_OK;
  }
  HRESULT RemoveNotificationType(REFGUID type) override {
    if (type != GUID_NOTIFICATION_SEGMENT) return E_INVALIDARG;
    const std::lock_guard<std::mutex> guard(m_core->lock);
    m_core->notify_segments = false;
    return S_OK;
  }

  HRESULT GetNotificationPMsg(DMUS_NOTIFICATION_PMSG** const message) override {
    if (message == nullptr) return E_POINTER;
    *message = nullptr;
    // Polling also frees instances that have ended.
    reap(m_core.get());
    const std::lock_guard<std::mutex> guard(m_core->lock);
    if (m_core->messages.empty()) return S_FALSE;
    *message = m_core->messages.front();
    m_core->messages.pop_front();
    return S_OK;
  }

  HRESULT FreePMsg(DMUS_PMSG* const message) override {
    if (message == nullptr) return E_POINTER;
    if (message->punkUser != nullptr) message->punkUser->Release();
    // Only messages made by post are expected here, since each one is deleted as a
    // DMUS_NOTIFICATION_PMSG.
    delete static_cast<DMUS_NOTIFICATION_PMSG*>(message);
    return S_OK;
  }

private:
  HRESULT play_mixed(Instance* const instance) {
    Core* const core = m_core.get();
    int channel = -1;
    bool held = false;
    {
      const std::lock_guard<std::mutex> guard(core->lock);
      held = core->hold;
      // Takes the lowest free channel.
      for (size_t i = 0; i < core->channel_owner.size(); ++i)
        if (core->channel_owner[i] == nullptr) {
          channel = static_cast<int>(i);
          break;
        }
      if (channel >= 0) {
        core->channel_owner[static_cast<size_t>(channel)] = instance;
        instance->channel = channel;
        instance->playing = true;
        // While held, the channel is only reserved; audio_test_hold starts it later with the
        // instance's current loops and volume.
        instance->in_mixer = !held;
        log_start(instance, false);
      }
    }
    if (channel < 0) {
      // No channel was claimed and no other list holds the instance, so it is freed at once
      // without a notification.
      free_instance(instance);
      return E_OUTOFMEMORY; // every channel busy
    }
    if (held) return S_OK; // the mixer gets it when the hold ends, so no time passes for it before
    if (!audio_channel_play(channel, instance->samples->samples, instance->loops_left,
                            instance->path->volume())) {
      bool release = false;
      {
        const std::lock_guard<std::mutex> guard(core->lock);
        // The slot may already have been cleared by channel_finished; only the code that clears it
        // frees the instance, which keeps it from being freed twice.
        if (core->channel_owner[static_cast<size_t>(channel)] == instance) {
          core->channel_owner[static_cast<size_t>(channel)] = nullptr;
          release = true;
        }
      }
      if (release) free_instance(instance);
      return E_FAIL;
    }
    return S_OK;
  }

  void play_queued(Instance* const instance, const bool after_others) {
    std::vector<Instance*> replaced;
    Core* const core = m_core.get();
    {
      const std::lock_guard<std::mutex> guard(core->lock);
      if (!after_others) {
        // A primary segment that is not queued replaces what the queue holds.
        while (!core->queue.empty()) {
          post(core, core->queue.front(), DMUS_NOTIFICATION_SEGABORT);
          core->finished.push_back(core->queue.front());
          core->queue.pop_front();
        }
      }
      core->queue.push_back(instance);
      // The instance starts at once only when it has become the head; otherwise end_queue_head
      // starts it when the sound before it ends.
      if (core->queue.size() == 1) {
        instance->playing = true;
        log_start(instance, true);
      }
    }
  }

  std::shared_ptr<Core> m_core = std::make_shared<Core>();
  bool m_open = false;
};

HRESULT AudioPath::SetVolume(LONG volume, DWORD) {
  // Clamped to -9600 through 0, so -12000 becomes -9600 and 500 becomes 0.
  volume = std::clamp<LONG>(volume, -9600, 0);
  m_millibels.store(volume);
  const int linear = audio_volume_from_millibels(volume);
  m_volume.store(linear);
  std::vector<int> channels;
  {
    const std::lock_guard<std::mutex> guard(m_core->lock);
    // Finds the channels this path is playing on, under the lock, and sets their volume after the
    // lock is released. Queued sounds read volume() on each fill, so they need no update.
    for (Instance* const instance : m_core->channel_owner)
      if (instance != nullptr && instance->path == this) channels.push_back(instance->channel);
  }
  for (const int channel : channels) audio_channel_volume(channel, linear);
  return S_OK;
}

class Loader final : public ComObject<IDirectMusicLoader8> {
public:
  HRESULT QueryInterface(REFIID iid, void** const object) override {
    if (object == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDirectMusicLoader8) {
      AddRef();
      *object = static_cast<IDirectMusicLoader8*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }

  HRESULT GetObject(const LPDMUS_OBJECTDESC desc, REFIID iid, void** const object) override {
    if (object == nullptr || desc == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IDirectMusicSegment8 && iid != IID_IDirectMusicSegment && iid != IID_IUnknown)
      return E_NOINTERFACE;
    // Only descriptions that name the segment class are served.
    if ((desc->dwValidData & DMUS_OBJ_CLASS) == 0 || desc->guidClass != CLSID_DirectMusicSegment)
      return DMUS_E_UNSUPPORTED_STREAM;
    std::vector<uint8_t> wave;
    if ((desc->dwValidData & DMUS_OBJ_STREAM) != 0) {
      const HRESULT result = read_stream(desc->pStream, &wave);
      if (FAILED(result)) return result;
    } else if ((desc->dwValidData & DMUS_OBJ_MEMORY) != 0) {
      if (desc->pbMemData == nullptr) return E_POINTER;
      // Zero, negative, or larger than MAX_SEGMENT_BYTES is refused before anything is copied.
      if (desc->llMemLength <= 0 || static_cast<uint64_t>(desc->llMemLength) > MAX_SEGMENT_BYTES)
        return E_INVALIDARG;
      wave.assign(desc->pbMemData, desc->pbMemData + desc->llMemLength);
    } else {
      return DMUS_E_NOT_FOUND; // files are never read by the loader here
    }
    WaveInfo info;
    // Bytes that wave_parse rejects give no segment.
    if (!wave_parse(wave.data(), wave.size(), &info)) return DMUS_E_INVALIDFILE;
    *object = static_cast<IDirectMusicSegment8*>(new Segment(std::move(wave), info));
    return S_OK;
  }

  HRESULT SetSearchDirectory(REFGUID, const WCHAR*, BOOL) override { return S_OK; }
  HRESULT EnableCache(REFGUID, BOOL) override { return S_OK; } // segments are never shared: nothing to cache
  HRESULT ClearCache(REFGUID) override { return S_OK; }
  HRESULT CollectGarbage() override { return S_OK; }
  // Nothing is cached, so there is nothing to release; only a null pointer is reported.
  HRESULT ReleaseObjectByUnknown(IUnknown* const object) override {
    return object == nullptr ? E_POINTER : S_OK;
  }

private:
  // Reads 64 KiB blocks until a read returns nothing or a short block; a 100000-byte stream takes
  // a full 65536-byte read and then a 34464-byte one. Reading stops with E_OUTOFMEMORY once the
  // total would pass MAX_SEGMENT_BYTES.
  static HRESULT read_stream(IStream* const stream, std::vector<uint8_t>* const wave) {
    if (stream == nullptr) return E_POINTER;
    // The stream is held for the length of the read and released on every way out of the loop.
    stream->AddRef();
    HRESULT result = S_OK;
    uint8_t block[65536];
    for (;;) {
      ULONG count = 0;
      const HRESULT read = stream->Read(block, sizeof(block), &count);
      if (FAILED(read)) {
        result = read;
        break;
      }
      if (count == 0) break;
      if (wave->size() + count > MAX_SEGMENT_BYTES) {
        result = E_OUTOFMEMORY;
        break;
      }
      wave->insert(wave->end(), block, block + count);
      if (count < sizeof(block)) break;
    }
    stream->Release();
    return result;
  }
};

template <typename Object, typename Interface> HRESULT create(REFIID iid, void** const object) {
  Interface* const created = new Object();
  // On success QueryInterface adds the caller's reference; the Release then drops the one this
  // function held.
  const HRESULT result = created->QueryInterface(iid, object);
  created->Release();
  return result;
}

// Built during static initialization, these map the two class ids to their factories.
const ComClassRegistration register_loader(CLSID_DirectMusicLoader, create<Loader, IDirectMusicLoader8>);
const ComClassRegistration register_performance(CLSID_DirectMusicPerformance,
                                                create<Performance, IDirectMusicPerformance8>);

} // namespace

std::vector<AudioStart> audio_test_starts() {
  const std::lock_guard<std::mutex> guard(g_start_lock);
  return g_starts;
}

void audio_test_clear_starts() {
  const std::lock_guard<std::mutex> guard(g_start_lock);
  g_starts.clear();
}

int audio_test_finish(IDirectMusicSegment8* const segment) {
  Core* const core = g_active.load();
  if (core == nullptr || segment == nullptr) return 0;
  // A natural stop: the matching sounds post SEGEND, and sounds waiting in the queue behind the
  // head are left in place.
  return stop_matching(core, static_cast<Segment*>(segment), nullptr, nullptr, true);
}

int audio_test_finish_queue_head() {
  Core* const core = g_active.load();
  if (core == nullptr) return 0;
  const std::lock_guard<std::mutex> guard(core->lock);
  if (core->queue.empty()) return 0;
  // Ends the head as if it had run out, and the next queued sound starts.
  end_queue_head(core, DMUS_NOTIFICATION_SEGEND);
  return 1;
}

void audio_test_hold(const bool hold) {
  g_hold.store(hold);
  Core* const core = g_active.load();
  if (core == nullptr) return;
  std::vector<int> channels;
  std::vector<Instance*> waiting; // played while held: the mixer gets them now
  {
    const std::lock_guard<std::mutex> guard(core->lock);
    // Mixed channels already started are paused or resumed; reserved ones are started only when
    // the hold ends.
    core->hold = hold;
    for (Instance* const instance : core->channel_owner) {
      if (instance == nullptr) continue;
      if (instance->in_mixer) {
        channels.push_back(instance->channel);
      } else if (!hold) {
        instance->in_mixer = true;
        waiting.push_back(instance);
      }
    }
  }
  // Device calls are made after the lock is released, as in stop_matching.
  for (const int channel : channels) {
    if (hold)
      audio_channel_pause(channel);
    else
      audio_channel_resume(channel);
  }
  for (Instance* const instance : waiting) {
    // If starting fails, the reservation is released as a stop, posting SEGABORT, unless
    // channel_finished has already cleared the slot.
    if (audio_channel_play(instance->channel, instance->samples->samples, instance->loops_left,
                           instance->path->volume()))
      continue;
    const std::lock_guard<std::mutex> guard(core->lock);
    if (core->channel_owner[static_cast<size_t>(instance->channel)] == instance)
      release_channel(core, instance, false);
  }
}

int audio_test_playing(IDirectMusicSegment8* const segment) {
  Core* const core = g_active.load();
  if (core == nullptr) return 0;
  const std::lock_guard<std::mutex> guard(core->lock);
  int count = 0;
  // The queue head counts only while it is playing; reserved but held channels count as well.
  if (!core->queue.empty() && core->queue.front()->segment == segment && core->queue.front()->playing)
    ++count;
  for (const Instance* const instance : core->channel_owner)
    if (instance != nullptr && instance->segment == segment) ++count;
  return count;
}

int audio_test_queue_length() {
  Core* const core = g_active.load();
  if (core == nullptr) return 0;
  const std::lock_guard<std::mutex> guard(core->lock);
  return static_cast<int>(core->queue.size());
}
