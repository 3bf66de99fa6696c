#include "props/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t g_allocations = 0;
int g_counting = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (g_counting > 0) ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The sanitizer runtime brings its own allocation functions; every form that
// can pair with the replaced delete must allocate from malloc too, or a
// temporary buffer (std::stable_sort) is freed with the wrong deallocator.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_counting > 0) ++g_allocations;
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace orv::app::props {

AllocationCounter::AllocationCounter() {
  g_allocations = 0;
  ++g_counting;
}
AllocationCounter::~AllocationCounter() { --g_counting; }
std::size_t AllocationCounter::count() const { return g_allocations; }

}  // namespace orv::app::props
