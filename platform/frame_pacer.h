// Keeps presents to the display's refresh where the driver does not: a swap
// that returns at once (no vertical sync, as under a virtual X server) is
// held back until a refresh period has passed since the one before, so an
// idle menu draws no more frames than the display shows.  Times are in
// nanoseconds of a steady clock.
#pragma once

#include <cstdint>

class FramePacer {
public:
  // A period of 0 or less: no pacing.
  void SetPeriod(int64_t period);
  int64_t Period() const { return m_period; }

  // How long to wait at `now` before the next swap; 0 to swap at once.
  int64_t Wait(int64_t now) const;

  // A swap began at `start` and returned at `end`.  One that took half a
  // period or more was held by the driver's own vertical sync, and the pacer
  // then adds no wait of its own.
  void Presented(int64_t start, int64_t end);

private:
  int64_t m_period = 0;
  int64_t m_next = 0;      // the earliest time of the next swap
  bool m_bStarted = false; // a swap has been seen since the period was set
  bool m_bDriverWaits = false;
};
