// The main-thread pump: segments that ended leave the playing list, then each
// finished load is stored, played or added to its sentence, in request order.
#include "app/trace.h"
#include "sound/internal/load_queue.h"
#include "sound/internal/mem_stream.h"
#include "sound/internal/sound_engine.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

// Drains the finished-load queue each call. The first read error, out-of-memory or null buffer
// sets the fatal flag and stops the loop. The command packs two fields: the low byte picks the
// action and the next byte the item, so 0x0302 gives action 2 and item 3.
void CCricketSoundEngine::dispatch() {
  UpdateSegmentList();
  for (;;) {
    std::optional<LOAD_FINISHED_NOTIFICATION> notification = sound_take_finished_load();
    if (!notification) return;
    const uint32_t command = notification->command;
    // A null buffer is treated as a failed load even when the command itself reports no error.
    if (command == SOUND_LOAD_READ_ERROR || command == SOUND_LOAD_NO_MEMORY ||
        notification->buffer == nullptr) {
      const char* const text = command == SOUND_LOAD_READ_ERROR
                                   ? "Error reading file in load thread file was "
                               : command == SOUND_LOAD_NO_MEMORY
                                   ? "Error loading file in load thread, insufficient memory, file was "
                                   : "Buffer of newly loaded data was NULL for file ";
      set_error_text_with_path(text, notification->path.c_str());
      trace("SOUND ERROR:  Error in dispatch() - %s", m_szErrorText);
      m_bFatalError = 1;
      return; // later notifications wait for the next call
    }
    const uint32_t item = (command >> 8) & 0xFF;
    switch (command & 0xFF) {
    case LOAD_SOUND:
      // The buffer is moved, so the store function owns the loaded data from here on.
      store_loaded(item, std::move(notification->buffer), notification->size, notification->path);
      break;
    case PLAY_SOUND:
      store_played(item, std::move(notification->buffer), notification->size, notification->path);
      break;
    case STREAM_SOUND:
      store_streamed(item, std::move(notification->buffer), notification->size, notification->path);
      break;
    // An unknown action is traced but not fatal, and the loop goes on to the next notification.
    default:
      set_error_text("Command passed put code into default section, bad load notification.");
      trace("SOUND ERROR: dispatch() - %s", m_szErrorText);
      break;
    }
  }
}

// Handles three groups of items. A crowd loop replaces any loop already playing, silence is made
// only once, and each one-off sound is handed to the playing list.
void CCricketSoundEngine::store_played(const uint32_t item, SoundBuffer data, const uint32_t size,
                                       const std::string&) {
  if (item == SOUND_ITEM_CROWD_LOOP) {
    if (m_pCrowdLoopSegment != nullptr) {
      trace("SOUND:  ALREADY A CROWD LOOP PLAYING, stopping current one to play this newly loaded one.");
      // This may leave the segment set, in which case the block below stops and releases it
      // directly before the new loop is built.
      stop_crowd_loop();
      if (m_pCrowdLoopSegment != nullptr) {
        // Not stopped (no loop was marked ready, or the engine is fatal): it still goes.
        StopSegment(m_pCrowdLoopSegment);
        release_kept(&m_pCrowdLoopSegment, &m_pCrowdLoopStream);
        m_pCrowdLoopData.reset();
      }
    }
    if (!make_segment("CROWDLP", data.get(), size, &m_pCrowdLoopSegment, &m_pCrowdLoopStream)) {
      trace("SOUND ERROR:  There was a problem creating the crowd loop segment, I've allowed the load to "
            "finish but "
            "there will be no crowd loop playing.\n");
      // The stream made for the failed segment is released here, and no crowd-loop data is kept.
      if (m_pCrowdLoopStream != nullptr) m_pCrowdLoopStream->Release();
      m_pCrowdLoopStream = nullptr;
      m_pCrowdLoopData.reset();
    } else {
      // The engine keeps the data for the loop's lifetime because the segment plays from this
      // buffer.
      m_pCrowdLoopData = std::move(data);
      PlaySegmentNonSequentialLooping(m_pCrowdLoopSegment, SOUND_REPEAT_FOREVER, SOUND_TYPE_CROWD_LOOP,
                                      m_pCrowdLoopStream);
    }
    // These flags are set whether or not the segment was made, so a failed crowd load still ends
    // the pending request.
    m_bCrowdLoopReady = 1;
    m_bCrowdLoopRequested = 0;
    return;
  }
  if (item == SOUND_ITEM_SILENCE) {
    // A duplicate silence load returns early, and its data is dropped with the parameter.
    if (m_pSilenceSegment != nullptr) return; // one silence loop is enough
    if (make_segment("SILENCE", data.get(), size, &m_pSilenceSegment, &m_pSilenceStream)) {
      m_pSilenceData = std::move(data);
      PlaySegmentNonSequentialLooping(m_pSilenceSegment, SOUND_REPEAT_FOREVER, SOUND_TYPE_SILENCE,
                                      m_pSilenceStream);
    } else {
      if (m_pSilenceStream != nullptr) m_pSilenceStream->Release();
      m_pSilenceStream = nullptr;
      set_error_text("Error creating segment out of the silence wav.");
      FormatSoundError("SOUND ERROR:  In dispatch() - ");
    }
    return;
  }
  if (item == SOUND_ITEM_ONE_OFF_COMMENTARY || item == SOUND_ITEM_ONE_OFF_EFFECT) {
    // A one-off sound plays once; the playing list frees it when it ends.
    IDirectMusicSegment8* segment = nullptr;
    CMemStream* stream = nullptr;
    bool played = false;
    // Passing &data lets the playing list take the buffer when the play succeeds.
    if (make_segment(nullptr, data.get(), size, &segment, &stream))
      played = item == SOUND_ITEM_ONE_OFF_COMMENTARY
                   ? PlaySegmentSequential(segment, SOUND_TYPE_COMMENTARY, stream, &data) != 0
                   : PlaySegmentNonSequential(segment, SOUND_TYPE_EFFECT, stream, &data) != 0;
    // If making the segment or playing it fails, nothing owns the segment and stream, so both are
    // released here.
    if (!played) {
      ReleaseSegment(&segment);
      if (stream != nullptr) stream->Release();
    }
    return;
  }
  set_error_text("Ended up in the default case in dispatch()!!");
  trace("SOUND ERROR:  Error in PLAY_SOUND - %s", m_szErrorText);
}

// The two stream items go into a ring of STREAM_ENTRY slots, while sentence pieces are matched to
// their waiting request.
void CCricketSoundEngine::store_streamed(const uint32_t item, SoundBuffer data, const uint32_t size,
                                         const std::string& path) {
  if (item == SOUND_ITEM_EFFECTS_STREAM || item == SOUND_ITEM_COMMENTARY_STREAM) {
    const bool effects = item == SOUND_ITEM_EFFECTS_STREAM;
    STREAM_ENTRY& entry = m_Streams[m_iNextStream];
    // The slot's old reference is dropped before the new segment is made, so it is cleared even
    // when this load fails.
    clear_stream_entry(&entry);
    IDirectMusicSegment8* segment = nullptr;
    CMemStream* stream = nullptr;
    if (!make_segment(nullptr, data.get(), size, &segment, &stream)) {
      trace(effects ? "SOUND ERROR:  Could not create segment for sfx stream."
                    : "SOUND ERROR:  Could not create segment for commentary stream.");
      if (stream != nullptr) stream->Release();
      return;
    }
    const int played = effects ? PlaySegmentNonSequential(segment, SOUND_TYPE_EFFECT, stream, &data)
                               : PlaySegmentSequential(segment, SOUND_TYPE_COMMENTARY, stream, &data);
    if (!played) {
      // Not listed, so nothing else will free the segment and its stream.
      ReleaseSegment(&segment);
      stream->Release();
      return;
    }
    // The slot holds its own reference alongside the playing list's. clear_stream_entry releases
    // it when this slot comes round again.
    segment->AddRef();
    entry.segment = segment;
    entry.name = path;
    // The index advances only after a successful play, so a slot whose load failed is reused next
    // time. After the last slot it wraps to 0.
    m_iNextStream = (m_iNextStream + 1) % SOUND_STREAM_ENTRIES;
    return;
  }
  if (item == OPTION_MULTIPLE_STREAMS_NONFINAL || item == SOUND_ITEM_SENTENCE_FINAL) {
    store_sentence_piece(item == SOUND_ITEM_SENTENCE_FINAL, std::move(data), size);
    // Only the final piece of a sentence tries to play. A non-final piece just fills its slot and
    // waits.
    if (item == SOUND_ITEM_SENTENCE_FINAL) play_ready_sentences();
    return;
  }
  set_error_text("Ended up in default case in dispatch()!");
  trace("SOUND ERROR:  Error in STREAM_SOUND - %s", m_szErrorText);
}

// Drops the slot's extra reference and name; an empty slot is left as it is.
void CCricketSoundEngine::clear_stream_entry(STREAM_ENTRY* const entry) {
  if (entry->segment != nullptr) entry->segment->Release();
  entry->segment = nullptr;
  entry->name.clear();
}

namespace {
// Kinds 1 and 12 are the pieces that wait for loaded data, and every other kind refers to an
// already made segment.
bool loading_kind(const int kind) { return kind == 1 || kind == 12; }
} // namespace

// Fills the first loading piece still without data, in list order, so loads must finish in the
// order the pieces were requested. If the segment cannot be made, the data stays but the segment
// stays null, and play_ready_sentences later frees the whole sentence unplayed.
void CCricketSoundEngine::store_sentence_piece(const bool final, SoundBuffer data, const uint32_t size) {
  // Only a piece that loads takes loaded data; a name piece never does.
  const auto waiting = std::find_if(m_Sentences.begin(), m_Sentences.end(), [](const SENTENCE_PIECE& piece) {
    return loading_kind(piece.kind) && piece.data == nullptr;
  });
  // With no waiting piece, the data is dropped when the function returns.
  if (waiting == m_Sentences.end()) {
    set_error_text("Could not find stream command for a loaded wav.");
    FormatSoundError("SOUND ERROR:  In OPTION_MULTIPLE_STREAMS_NONFINAL in dispatch() - ");
    return;
  }
  SENTENCE_PIECE& piece = *waiting;
  piece.data = std::move(data);
  if (!make_segment(nullptr, piece.data.get(), size, &piece.segment, &piece.stream)) {
    trace(final ? "SOUND ERROR:  Could not create segment for final multiple stream load."
                : "SOUND ERROR:  Could not create segment for non final multiple stream load.");
    if (piece.stream != nullptr) piece.stream->Release();
    piece.stream = nullptr;
  }
}

// Loading pieces release the segment, the stream and the owned data. Name pieces release only the
// references the piece holds. Both end as a default piece.
void CCricketSoundEngine::free_piece(SENTENCE_PIECE& piece) {
  if (loading_kind(piece.kind)) {
    ReleaseSegment(&piece.segment);
    if (piece.stream != nullptr) piece.stream->Release();
    piece.data.reset();
  } else {
    // The piece's own references to a name's segment and stream.
    if (piece.segment != nullptr) piece.segment->Release();
    if (piece.stream != nullptr) piece.stream->Release();
  }
  piece = SENTENCE_PIECE{};
}

// Example: with pieces [name, load (arrived), name marked 2, load (waiting)], count is 3 and ready
// is true. The first three pieces play, and because loads is true the function returns with the
// waiting load still queued.
void CCricketSoundEngine::play_ready_sentences() {
  while (!m_Sentences.empty()) {
    // The head sentence: its pieces up to the first end marker.  It is ready
    // once every piece that loads has arrived.  Sentences of names alone play
    // ahead of the one that arrived; those behind it wait for the next arrival.
    size_t count = 0;
    bool ready = true;
    bool playable = true;
    bool loads = false;
    for (const SENTENCE_PIECE& piece : m_Sentences) {
      loads = loads || loading_kind(piece.kind);
      if (loading_kind(piece.kind) && piece.data == nullptr) ready = false;
      // If any piece lacks a segment, the whole sentence is freed without playing any of it.
      if (piece.segment == nullptr) playable = false;
      ++count;
      if (piece.end_marker == 2) break;
    }
    // An unready head sentence blocks every sentence behind it.
    if (!ready) return;
    // Off the list before it plays.
    std::vector<SENTENCE_PIECE> sentence(
        std::make_move_iterator(m_Sentences.begin()),
        std::make_move_iterator(m_Sentences.begin() + static_cast<long>(count)));
    // The moved-from entries are erased, so m_Sentences starts at the next sentence.
    m_Sentences.erase(m_Sentences.begin(), m_Sentences.begin() + static_cast<long>(count));
    for (SENTENCE_PIECE& piece : sentence) {
      bool handed_over = false;
      if (playable) {
        if (loading_kind(piece.kind)) {
          handed_over =
              PlaySegmentSequential(piece.segment, SOUND_TYPE_COMMENTARY, piece.stream, &piece.data) != 0;
        } else {
          // Name pieces are played without data, and free_piece then drops the piece's own
          // references.
          PlaySegmentSequential(piece.segment, SOUND_TYPE_COMMENTARY, piece.stream);
        }
      }
      // Handed over, the playing list owns its segment, stream and data now.
      if (!handed_over) free_piece(piece);
    }
    if (loads) return;
  }
}

// Frees every queued piece, including partly loaded ones, then empties the list.
void CCricketSoundEngine::discard_sentences() {
  for (SENTENCE_PIECE& piece : m_Sentences) free_piece(piece);
  m_Sentences.clear();
}
