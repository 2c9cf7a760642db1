// Small services: heap wrappers, random numbers, the engine timer and the
// event-callback tables.
#include "app/services.h"

#include "platform/crt.h"
#include "platform/win32.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

void* mem_malloc(const size_t size) { return std::malloc(size); }

void* mem_calloc(const size_t count, const size_t size) { return std::calloc(count, size); }

void* mem_realloc(void* block, const size_t size) { return std::realloc(block, size); }

void mem_free(void* block) { std::free(block); }

// Walks the whole address space from address 0, one region at a time, adding each region's size to
// the total for its state. It stops once VirtualQuery returns less than a full record. The totals
// are zeroed first, so callers may pass uninitialised variables.
void mem_query_stats(size_t* free_bytes, size_t* reserved_bytes, size_t* committed_bytes) {
  *free_bytes = 0;
  *reserved_bytes = 0;
  *committed_bytes = 0;
  uintptr_t address = 0;
  MEMORY_BASIC_INFORMATION info;
  while (VirtualQuery(reinterpret_cast<LPCVOID>(address), &info, sizeof(info)) == sizeof(info)) {
    if (info.State == MEM_COMMIT)
      *committed_bytes += info.RegionSize;
    else if (info.State == MEM_RESERVE)
      *reserved_bytes += info.RegionSize;
    else if (info.State == MEM_FREE)
      *free_bytes += info.RegionSize;
    const uintptr_t next = reinterpret_cast<uintptr_t>(info.BaseAddress) + info.RegionSize;
    if (info.RegionSize == 0 || next <= address) break; // never walk backwards or in place
    address = next;
  }
}

void mem_print_stats() {
  size_t free_bytes, reserved_bytes, committed_bytes;
  mem_query_stats(&free_bytes, &reserved_bytes, &committed_bytes);
  std::fprintf(stderr, "free bytes       = %10lu\n", static_cast<unsigned long>(free_bytes));
  std::fprintf(stderr, "reserved bytes   = %10lu\n", static_cast<unsigned long>(reserved_bytes));
  std::fprintf(stderr, "committed bytes  = %10lu\n", static_cast<unsigned long>(committed_bytes));
}

// Seeds with whole seconds of the current time, so two starts within the same second replay the
// same random sequence.
void seed_random() { crt_srand(static_cast<unsigned int>(std::time(nullptr))); }

// Worked values: crt_rand() of 0 gives 1.0, 16384 gives about 1.50002 and 32767 gives 2.0.
float vu0_random() { return static_cast<float>(crt_rand()) * RANDOM_SCALE + 1.0f; }

// m_iStart is copied from m_iLast, which works only because m_iLast is declared, and so
// initialised, first. Both hold one clock reading, so the first Delta measures from construction.
CClockTimer::CClockTimer(const ClockFunction clock)
    : m_pfnClock(clock != nullptr ? clock : crt_clock), m_iLast(m_pfnClock()), m_iStart(m_iLast),
      m_dScale(1.0) {}

// Reads no clock and measures only up to the last Delta call. Started at 1000 ms with a Delta at
// 1500 ms, it stays 500 however late it is asked.
int CClockTimer::Elapsed() { return static_cast<int>(static_cast<double>(m_iLast - m_iStart) * m_dScale); }

// Each call moves m_iLast forward, so two callers sharing one timer split the time between them.
int CClockTimer::Delta() {
  const long now = m_pfnClock();
  const long d = now - m_iLast;
  m_iLast = now;
  return static_cast<int>(static_cast<double>(d) * m_dScale);
}

static CTimer* s_engineTimer = nullptr; // from engine start to engine shutdown

// Deleting any previous timer first means a second call restarts timing from zero.
void engine_timer_create(const CClockTimer::ClockFunction clock) {
  delete s_engineTimer;
  s_engineTimer = new CClockTimer(clock);
}

void engine_timer_destroy() {
  delete s_engineTimer;
  s_engineTimer = nullptr;
}

int engine_timer_delta() { return s_engineTimer != nullptr ? s_engineTimer->Delta() : 0; }

int engine_timer_elapsed() { return s_engineTimer != nullptr ? s_engineTimer->Elapsed() : 0; }

// A capacity of 0 still allocates one slot pointer, so calloc is never asked for zero bytes. The
// capacity stays 0, so every later add_slot fails. calloc leaves count at 0 and every slot null.
CallbackTable* callback_table_create(const int capacity) {
  if (capacity < 0) return nullptr;
  CallbackTable* const table = static_cast<CallbackTable*>(std::calloc(1, sizeof(CallbackTable)));
  if (table == nullptr) return nullptr;
  table->slots = static_cast<CallbackSlot**>(std::calloc(capacity > 0 ? capacity : 1, sizeof(CallbackSlot*)));
  if (table->slots == nullptr) {
    std::free(table);
    return nullptr;
  }
  table->capacity = capacity;
  return table;
}

void callback_table_free(CallbackTable* table) {
  if (table == nullptr) return;
  for (int i = 0; i < table->capacity; ++i) {
    if (table->slots[i] == nullptr) continue;
    std::free(table->slots[i]->pairs);
    std::free(table->slots[i]);
  }
  std::free(table->slots);
  std::free(table);
}

// The full-table check comes first, so on a full table even an index that already exists returns
// -1, not -2.
int callback_table_add_slot(CallbackTable* table, const int index, const int capacity) {
  if (table == nullptr || table->count >= table->capacity) return -1;
  // The index is checked too: slots are created from 0 upward, but a high
  // index must not write past the table.
  if (index < 0 || index >= table->capacity || capacity < 0) return -1;
  if (table->slots[index] != nullptr) return -2;
  CallbackSlot* const slot = static_cast<CallbackSlot*>(std::calloc(1, sizeof(CallbackSlot)));
  if (slot == nullptr) return -1;
  // As with the table, a pair capacity of 0 allocates one entry but keeps capacity 0, so every
  // handler added to that slot returns -2.
  slot->pairs = static_cast<CallbackPair*>(std::calloc(capacity > 0 ? capacity : 1, sizeof(CallbackPair)));
  if (slot->pairs == nullptr) {
    std::free(slot);
    return -1;
  }
  slot->capacity = capacity;
  table->slots[index] = slot;
  ++table->count;
  return 0;
}

static CallbackSlot* slot_at(const CallbackTable* table, const int i) {
  if (table == nullptr || i < 0 || i >= table->capacity) return nullptr;
  return table->slots[i];
}

int callback_table_add_handler(CallbackTable* table, const int index, const CallbackHandler handler,
                               const uintptr_t argument) {
  CallbackSlot* const slot = slot_at(table, index);
  if (slot == nullptr) return -1;
  if (slot->count >= slot->capacity) return -2;
  slot->pairs[slot->count].argument = argument;
  slot->pairs[slot->count].handler = handler;
  ++slot->count;
  return 0;
}

// Null handlers are skipped, yet the value returned is the slot's pair count, so they are counted
// in it.
int callback_table_call(const CallbackTable* table, const int index) {
  const CallbackSlot* const slot = slot_at(table, index);
  if (slot == nullptr) return 0;
  for (int k = 0; k < slot->count; ++k)
    if (slot->pairs[k].handler != nullptr) slot->pairs[k].handler(slot->pairs[k].argument);
  return slot->count;
}
