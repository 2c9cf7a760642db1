// Small services used across the program: C heap wrappers with an
// address-space report, the game's one random source, the engine's
// millisecond timer, and tables of event slots holding (argument, handler)
// lists for the in-match menus.
#pragma once

#include <cstddef>
#include <cstdint>

// Memory: as the C library's, failures pass on as null.
void* mem_malloc(size_t size);
void* mem_calloc(size_t count, size_t size);
void* mem_realloc(void* block, size_t size);
void mem_free(void* block);
// Bytes of the process's address space that are free, reserved and committed.
void mem_query_stats(size_t* free_bytes, size_t* reserved_bytes, size_t* committed_bytes);
void mem_print_stats(); // the three totals, to standard error

// Random numbers: the pinned 15-bit generator of platform/crt.h.
void seed_random(); // from the current time, once, at the end of start-up
// crt_rand() x (1 / 32767) + 1: in [1, 2].  Callers compare it with 1.5 for
// a coin toss, or take int(value x 1,000,000) % n to pick one of n.
float vu0_random();
inline constexpr float RANDOM_SCALE = 3.0518509e-5f; // 1 / 32767

// The engine timer: milliseconds of the C clock.
class CTimer {
public:
  virtual ~CTimer() = default;
  virtual int Elapsed() = 0; // from construction to the latest Delta reading
  virtual int Delta() = 0;   // since the previous Delta reading
};

class CClockTimer : public CTimer {
public:
  using ClockFunction = long (*)(); // milliseconds
  // The clock is crt_clock unless a test drives its own.
  explicit CClockTimer(ClockFunction clock = nullptr);
  int Elapsed() override;
  int Delta() override;

private:
  ClockFunction m_pfnClock;
  long m_iLast;    // clock at the latest Delta reading, ms
  long m_iStart;   // clock at construction, ms
  double m_dScale; // 1.0
};

// One engine timer lives from engine start to engine shutdown.  Without it
// the readings are 0.  A test may pass its own time source (milliseconds).
void engine_timer_create(CClockTimer::ClockFunction clock = nullptr);
void engine_timer_destroy();
int engine_timer_delta();   // ms
int engine_timer_elapsed(); // ms

// Event-callback tables.  The argument is pointer-sized: menus pass
// pointers through it.
using CallbackHandler = void (*)(uintptr_t argument);

struct CallbackPair {
  uintptr_t argument;
  CallbackHandler handler;
};

struct CallbackSlot {
  int count;           // handlers added
  CallbackPair* pairs; // [capacity], in the order they were added
  int capacity;
};

struct CallbackTable {
  CallbackSlot** slots; // [capacity]; null until the slot is created
  int count;            // slots created
  int capacity;
};

// A table of n empty slots; null when memory runs out.
CallbackTable* callback_table_create(int capacity);
void callback_table_free(CallbackTable* table); // null is allowed
// 0; -1 when the table is full or `index` is not a slot index of it (or memory runs
// out); -2 when slot `index` exists.
int callback_table_add_slot(CallbackTable* table, int index, int capacity);
// 0; -1 when slot `index` is out of range or was never created; -2 when it is full.
int callback_table_add_handler(CallbackTable* table, int index, CallbackHandler handler, uintptr_t argument);
// Calls slot i's handlers in the order they were added; returns how many ran
// (0 for a slot that was never created).
int callback_table_call(const CallbackTable* table, int index);
