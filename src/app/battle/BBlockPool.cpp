/*
 * Hands out small memory blocks from one free list per size class and takes them back for reuse. A
 * list that runs dry is refilled by cutting up a new chunk; sizes above kLargest go straight to
 * the system. The state is shared by all pool objects and no lock is taken, so calls must not
 * overlap between threads.
 */
#include "app/battle/BBlockPool.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ORV_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_POOL_ASAN 1
#endif
#endif
#ifdef ORV_POOL_ASAN
#include <sanitizer/asan_interface.h>
// Under AddressSanitizer a free block is marked unreadable, so use after release is reported at
// once.
#define ORV_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define ORV_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define ORV_POISON(p, n) ((void)(p), (void)(n))
#define ORV_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace orv::app::battle {
namespace {

// kLargest must be a multiple of kGranule, or the largest sizes would get a class past the end of
// the arrays.
constexpr std::size_t kClasses = BBlockPool::kLargest / BBlockPool::kGranule;
// Blocks carved from one request to the system when a list runs dry.
constexpr std::size_t kChunkBlocks = 16;

struct FreeBlock {
  // The link lies inside the free block itself, so a granule must have room for a pointer.
  FreeBlock* next;
};

struct PoolState {
  std::array<FreeBlock*, kClasses> free{};
  std::array<std::size_t, kClasses> freeCount{};
  // Every chunk, kept for the life of the process.
  std::vector<std::unique_ptr<std::byte[]>> chunks;
};

PoolState& state() {
  static PoolState s;
  return s;
}

// Rounds up to whole granules, counted from 0: one granule gives class 0, one byte more gives
// class 1.
std::size_t classOf(std::size_t size) { return (size + BBlockPool::kGranule - 1) / BBlockPool::kGranule - 1; }
std::size_t blockSize(std::size_t cls) { return (cls + 1) * BBlockPool::kGranule; }

void push(PoolState& s, std::size_t cls, void* p) {
  auto* b = static_cast<FreeBlock*>(p);
  b->next = s.free[cls];
  s.free[cls] = b;
  ++s.freeCount[cls];
  // Comes last, since the link above is written into the same memory.
  ORV_POISON(p, blockSize(cls));
}

void grow(PoolState& s, std::size_t cls, std::size_t blocks) {
  const std::size_t bytes = blockSize(cls);
  s.chunks.push_back(std::make_unique<std::byte[]>(bytes * blocks));
  std::byte* base = s.chunks.back().get();
  // Pushed from last to first, so the lowest address is handed out first.
  for (std::size_t i = blocks; i-- > 0;) push(s, cls, base + i * bytes);
}

}  // namespace

BBlockPool& battlePool() {
  static BBlockPool pool;
  return pool;
}

void* BBlockPool::allocate(std::size_t size) {
  if (size == 0) size = 1;
  if (size > kLargest) return ::operator new(size);
  PoolState& s = state();
  const std::size_t cls = classOf(size);
  if (!s.free[cls]) grow(s, cls, kChunkBlocks);
  FreeBlock* b = s.free[cls];
  // Must come before b->next is read, because push poisoned the whole block.
  ORV_UNPOISON(b, blockSize(cls));
  s.free[cls] = b->next;
  --s.freeCount[cls];
  return b;
}

void BBlockPool::deallocate(void* p, std::size_t size) {
  if (!p) return;
  if (size == 0) size = 1;
  if (size > kLargest) return ::operator delete(p);
  // The block does not record its size, so the caller must pass the size it was allocated with.
  push(state(), classOf(size), p);
}

void BBlockPool::reserve(std::size_t size, std::size_t count) {
  if (size == 0 || size > kLargest) return;
  PoolState& s = state();
  const std::size_t cls = classOf(size);
  // Adds only what is lacking: with 5 free and 20 wanted it cuts 15 more.
  if (s.freeCount[cls] < count) grow(s, cls, count - s.freeCount[cls]);
}

std::size_t BBlockPool::freeBlocks(std::size_t size) const {
  if (size == 0 || size > kLargest) return 0;
  return state().freeCount[classOf(size)];
}

}  // namespace orv::app::battle
