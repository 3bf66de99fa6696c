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

}  // namespace orv::app::battle
