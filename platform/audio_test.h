// What tests may ask of the DirectMusic stand-in: the order in which segments
// started, and sounds brought to their end at once instead of in real time.
#pragma once

#include "platform/dmusic8.h"

#include <string>
#include <vector>

struct AudioStart {
  IDirectMusicSegment8* segment; // not referenced: compare only
  std::string name;              // the WAVE's INAM text, or empty
  bool queued;                   // started from the queue (one after another), not mixed in at once
};

// Every segment start since the last clear, oldest first.
std::vector<AudioStart> audio_test_starts();
void audio_test_clear_starts();

// Ends the playing instances of a segment as if their sound had run out: a
// segment-end notification follows and the next queued segment starts.
// Returns how many instances ended.
int audio_test_finish(IDirectMusicSegment8* segment);
// Ends the sound that plays at the head of the queue; 0 when none plays.
int audio_test_finish_queue_head();
// While held, no sound advances by itself (no end comes from real time): the
// queue stands still, and a mixed sound started while held reaches the mixer
// only when the hold ends.
void audio_test_hold(bool hold);
// Instances of the segment that play now (queued ones waiting their turn not counted).
int audio_test_playing(IDirectMusicSegment8* segment);
// Instances waiting in the queue, the playing head included.
int audio_test_queue_length();
