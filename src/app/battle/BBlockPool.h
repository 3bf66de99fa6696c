#pragma once
// Memory for the battle's objects that come and go while it runs (status
// effects, summoned units): blocks by size class, kept on free lists and
// reused, so that a battle that has made room at set-up makes a new effect
// or a summon without asking the system for memory. Classes are 16 bytes
// apart; a size beyond the largest goes to the system. The pool only grows:
// its memory is reused by every later battle. One thread.
//
// Under the address sanitizer a block on a free list is poisoned, so a use
// after its object was destroyed is still caught.
#include <cstddef>
#include <vector>

namespace orv::app::battle {

class BBlockPool {
 public:
  static constexpr std::size_t kGranule = 16;
  static constexpr std::size_t kLargest = 8192;

  void* allocate(std::size_t size);
  void deallocate(void* p, std::size_t size);
  // Makes sure at least `count` blocks of `size` are free.
  void reserve(std::size_t size, std::size_t count);
  std::size_t freeBlocks(std::size_t size) const;
};

// The battle library's pool.
BBlockPool& battlePool();

// Objects of a class deriving from this are made in the battle's pool.
struct BPooled {
  static void* operator new(std::size_t size) { return battlePool().allocate(size); }
  static void operator delete(void* p, std::size_t size) { battlePool().deallocate(p, size); }
};

// The lists a unit, an effect or a skill keeps take their room from the pool
// too: a summon born in a frame, or a list that grows, reuses blocks of an
// earlier battle or of the room made at set-up. Blocks are 16-byte aligned.
template <class T>
struct PoolAllocator {
  static_assert(alignof(T) <= BBlockPool::kGranule);
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(battlePool().allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { battlePool().deallocate(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const {
    return true;
  }
};
template <class T>
using PoolVector = std::vector<T, PoolAllocator<T>>;

// Room in the pool for `count` lists of `capacity` elements of T.
template <class T>
void reservePoolLists(std::size_t capacity, std::size_t count) {
  battlePool().reserve(capacity * sizeof(T), count);
}

}  // namespace orv::app::battle
