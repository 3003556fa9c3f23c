// Allocation and lookup of the per-thread state records, the thread table of
// thread mode and the library's one lock.
#include "kernel/state.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include "kernel/kernel.h"
#include "platform/platform.h"

namespace {

// Slot arrays are read without the lock by lookups, so every element is atomic.
struct ThreadTable {
  // Set last in mode 2 and cleared first in mode 3, so lookups turn to the slot arrays only once
  // these are complete.
  std::atomic<int> thread_mode_on{0};
  int slot_count = 0;
  std::atomic<uint32_t> *slot_thread_ids = nullptr;
  std::atomic<int> *slot_in_use = nullptr;
  std::atomic<GlobalState *> *slot_states = nullptr;
  // Recursive, so a thread already holding it can enter another locked section. It exists only
  // between modes 2 and 3.
  std::recursive_mutex *lock = nullptr;
};

ThreadTable g_table;
// The single record used while thread mode is off.
GlobalState *g_process_state = nullptr;

// Zero bytes from calloc are enough because GlobalState is plain data without constructors.
// Records must be released with free, not delete.
GlobalState *allocate_record() {
  void *p = std::calloc(1, sizeof(GlobalState));
  if (!p) {
    std::printf("%s", "Not enough memory for global variables!\n");
    platform_exit(1);
  }
  return static_cast<GlobalState *>(p);
}

int find_own_slot(uint32_t tid) {
  for (int i = 0; i < g_table.slot_count; ++i) {
    // The in-use flag has to be tested too: mode 1 clears it but leaves the old thread id in the
    // slot.
    if (g_table.slot_in_use[i].load() && g_table.slot_thread_ids[i].load() == tid) return i;
  }
  return -1;
}

// Also serves a partly failed setup, since deleting a null pointer does nothing. The records
// themselves are not freed here, so mode 3 frees them first.
void free_slot_arrays() {
  delete[] g_table.slot_thread_ids;
  delete[] g_table.slot_in_use;
  delete[] g_table.slot_states;
  delete g_table.lock;
  g_table.slot_thread_ids = nullptr;
  g_table.slot_in_use = nullptr;
  g_table.slot_states = nullptr;
  g_table.lock = nullptr;
  g_table.slot_count = 0;
}

}  // namespace

// status carries input as well as output: mode 2 reads the slot count from it and mode 4 the slot
// index. In mode 0 it returns 0 for a new record, which still needs its first-use settings, and 1
// for an existing one.
GlobalState *global_state_table(int mode, int *status) {
  switch (mode) {
    case 0: {  // find or create the caller's record
      *status = 1;
      if (!g_table.thread_mode_on.load()) {
        if (g_process_state) return g_process_state;
        GlobalState *st = allocate_record();
        g_process_state = st;
        *status = 0;
        return st;
      }
      uint32_t tid = platform_thread_id();
      int slot = find_own_slot(tid);
      if (slot >= 0) {
        GlobalState *st = g_table.slot_states[slot].load();
        if (st) return st;
      } else {
        // Searching and claiming under one lock keeps two new threads from taking the same free
        // slot.
        global_lock(0);
        for (int i = 0; i < g_table.slot_count; ++i) {
          if (!g_table.slot_in_use[i].load()) {
            slot = i;
            break;
          }
        }
        if (slot < 0) {
          global_lock(1);
          std::printf("%s", ">>>> Too many threads!\n");
          platform_exit(1);
        }
        // The id goes in before the flag. In the other order, the slot's previous owner could
        // match its stale id in an unlocked search and take the slot for its own.
        g_table.slot_thread_ids[slot].store(tid);
        g_table.slot_in_use[slot].store(1);
        global_lock(1);
      }
      // No lock is needed here, because the slot already belongs to this thread.
      GlobalState *st = allocate_record();
      g_table.slot_states[slot].store(st);
      *status = 0;
      return st;
    }
    case 1: {  // free the caller's own record
      *status = 0;
      if (!g_table.thread_mode_on.load()) {
        std::free(g_process_state);
        g_process_state = nullptr;
        return nullptr;
      }
      global_lock(0);
      int slot = find_own_slot(platform_thread_id());
      if (slot >= 0) {
        // The pointer is cleared before the slot is given up, so the next thread to claim it
        // cannot pick up the old record.
        GlobalState *st = g_table.slot_states[slot].exchange(nullptr);
        g_table.slot_in_use[slot].store(0);
        std::free(st);
      }
      global_lock(1);
      return nullptr;
    }
    case 2: {  // set up the slots
      int n = *status;
      // A record made before thrini would be orphaned by per-thread lookups:
      // refuse before anything is created, so thread mode stays off and a later
      // thrini starts from a clean table.
      if (g_process_state) {
        *status = 3;
        return nullptr;
      }
      g_table.slot_thread_ids = new (std::nothrow) std::atomic<uint32_t>[n];
      g_table.slot_in_use = new (std::nothrow) std::atomic<int>[n];
      g_table.slot_states = new (std::nothrow) std::atomic<GlobalState *>[n];
      g_table.lock = new (std::nothrow) std::recursive_mutex;
      // The nothrow forms return null on failure; whatever was obtained is released, and thread
      // mode stays off.
      if (!g_table.slot_thread_ids || !g_table.slot_in_use || !g_table.slot_states || !g_table.lock) {
        free_slot_arrays();
        *status = 2;
        return nullptr;
      }
      // Before C++20 a plain new[] of atomics leaves their values unset, so each is stored
      // explicitly.
      for (int i = 0; i < n; ++i) {
        g_table.slot_thread_ids[i].store(0);
        g_table.slot_in_use[i].store(0);
        g_table.slot_states[i].store(nullptr);
      }
      g_table.slot_count = n;
      g_table.thread_mode_on.store(1);
      *status = 0;
      return nullptr;
    }
    case 3: {  // free all slots
      // From here global_lock does nothing, so the other threads must have finished with their
      // records before this mode is called.
      g_table.thread_mode_on.store(0);
      for (int i = 0; i < g_table.slot_count; ++i) {
        if (g_table.slot_in_use[i].load()) std::free(g_table.slot_states[i].exchange(nullptr));
      }
      free_slot_arrays();
      *status = 0;
      return nullptr;
    }
    case 4: {  // record of slot i
      int i = *status;
      if (i < 0 || i >= g_table.slot_count) {
        *status = 1;
        return nullptr;
      }
      *status = 0;
      // An unused slot gives null with status 0, while an index out of range gives status 1, so a
      // caller can step through the slots until status is 1.
      return g_table.slot_in_use[i].load() ? g_table.slot_states[i].load() : nullptr;
    }
    default:
      *status = 0;
      return nullptr;
  }
}

// Unlike mode 0 this never creates a record; the result is null when the caller has none.
GlobalState *current_global_state() {
  if (!g_table.thread_mode_on.load()) return g_process_state;
  int slot = find_own_slot(platform_thread_id());
  return slot >= 0 ? g_table.slot_states[slot].load() : nullptr;
}

// An op of 0 locks and any other value unlocks. Each lock needs its unlock before mode 3 deletes
// the mutex.
void global_lock(int op) {
  if (!g_table.thread_mode_on.load() || !g_table.lock) return;
  if (op == 0)
    g_table.lock->lock();
  else
    g_table.lock->unlock();
}

bool host_is_little_endian() {
  const int one = 1;
  unsigned char first_byte;
  // Copying the byte reads the actual memory order: a little-endian host holds a four-byte 1 as 01
  // 00 00 00, a big-endian one as 00 00 00 01.
  std::memcpy(&first_byte, &one, 1);
  return first_byte == 1;
}
