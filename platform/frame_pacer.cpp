#include "platform/frame_pacer.h"

void FramePacer::SetPeriod(const int64_t period) {
  m_period = period > 0 ? period : 0;
  m_bStarted = false;
  m_bDriverWaits = false;
}

int64_t FramePacer::Wait(const int64_t now) const {
  if (m_period == 0 || !m_bStarted || m_bDriverWaits || now >= m_next) return 0;
  return m_next - now;
}

void FramePacer::Presented(const int64_t start, const int64_t end) {
  if (m_period == 0) return;
  m_bDriverWaits = end - start >= m_period / 2;
  // The next swap keeps the cadence of the last, unless that one came more
  // than a period late (a late frame is not made up for with a burst), and
  // never waits longer than a period after this one.
  const int64_t cadence = m_next + m_period;
  m_next = start + m_period;
  if (m_bStarted && cadence > start && cadence < m_next) m_next = cadence;
  m_bStarted = true;
}
