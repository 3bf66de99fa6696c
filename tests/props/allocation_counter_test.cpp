// The allocation counter the benchmarks' zero-allocation claims rest on: it
// counts every way of asking for memory, not only the plain operator new.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "props/AllocationCounter.h"

namespace orv::app::props {
namespace {

// Keeps the compiler from folding an allocation and its release away.
void escape(void* p) { asm volatile("" : : "g"(p) : "memory"); }

struct alignas(64) Wide {
  char bytes[64];
};

TEST(AllocationCounter, CountsEveryFormOfOperatorNewAndOfMalloc) {
  struct Case {
    const char* what;
    std::function<void()> allocate;
  };
  const Case cases[] = {
      {"new", [] { int* p = new int(1); escape(p); delete p; }},
      {"new[]", [] { int* p = new int[8]; escape(p); delete[] p; }},
      {"nothrow new", [] { int* p = new (std::nothrow) int(1); escape(p); delete p; }},
      {"nothrow new[]", [] { int* p = new (std::nothrow) int[8]; escape(p); delete[] p; }},
      {"aligned new", [] { Wide* p = new Wide; escape(p); delete p; }},
      {"aligned new[]", [] { Wide* p = new Wide[2]; escape(p); delete[] p; }},
      {"aligned nothrow new", [] { Wide* p = new (std::nothrow) Wide; escape(p); delete p; }},
      {"malloc", [] { void* p = std::malloc(24); escape(p); std::free(p); }},
      {"calloc", [] { void* p = std::calloc(3, 8); escape(p); std::free(p); }},
      {"realloc", [] { void* p = std::realloc(nullptr, 24); escape(p); std::free(p); }},
      {"aligned_alloc", [] { void* p = std::aligned_alloc(64, 128); escape(p); std::free(p); }},
      {"posix_memalign",
       [] {
         void* p = nullptr;
         ASSERT_EQ(posix_memalign(&p, 64, 128), 0);
         escape(p);
         std::free(p);
       }},
      {"strdup", [] { char* p = strdup("a text"); escape(p); std::free(p); }},
      {"a string past its own room", [] { std::string s(100, 'x'); escape(s.data()); }},
  };
  for (const Case& c : cases) {
    AllocationCounter counter;
    c.allocate();
    EXPECT_GE(counter.count(), 1u) << c.what;
  }
  // And one plain allocation is one count, not two.
  AllocationCounter counter;
  auto one = std::make_unique<int>(3);
  escape(one.get());
  EXPECT_EQ(counter.count(), 1u);
}

TEST(AllocationCounter, WorkWithoutAllocationCountsNothing) {
  AllocationCounter counter;
  char room[64];
  std::memset(room, 1, sizeof room);
  escape(room);
  EXPECT_EQ(counter.count(), 0u);
}

}  // namespace
}  // namespace orv::app::props
