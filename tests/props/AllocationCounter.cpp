#include "props/AllocationCounter.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <new>

// Every way a program asks for memory ends in one place that counts:
//  - the forms of operator new (plain, array, nothrow, aligned) allocate
//    with malloc or aligned_alloc;
//  - without a sanitizer, the C allocation functions themselves are
//    replaced here and forward to the C library's own allocator, so a
//    malloc, calloc, realloc, strdup or aligned allocation of any library
//    counts too;
//  - under the address sanitizer, whose runtime owns the C allocation
//    functions, its allocation hook sees every block it hands out.
#if defined(__SANITIZE_ADDRESS__)
#define ORVANE_COUNT_BY_SANITIZER_HOOK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANE_COUNT_BY_SANITIZER_HOOK 1
#endif
#endif

namespace {
std::size_t g_allocations = 0;
int g_counting = 0;

inline void counted() {
  if (g_counting > 0) ++g_allocations;
}
}  // namespace

#ifdef ORVANE_COUNT_BY_SANITIZER_HOOK

// The sanitizer runtimes export it; GCC ships no header that declares it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));

namespace {
void onSanitizerMalloc(const volatile void*, std::size_t) { counted(); }
void onSanitizerFree(const volatile void*) {}
// Installed before main: the counter is used from tests and benchmarks only.
[[maybe_unused]] const int g_hooksInstalled = __sanitizer_install_malloc_and_free_hooks(&onSanitizerMalloc, &onSanitizerFree);
}  // namespace

// The operator new forms allocate through the sanitizer's malloc, which the
// hook counts.
#define ORVANE_RAW_MALLOC(n) std::malloc(n)
#define ORVANE_RAW_ALIGNED(a, n) std::aligned_alloc(a, n)

#else

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void* __libc_valloc(std::size_t);
void* __libc_pvalloc(std::size_t);
void __libc_free(void*);

// The C library's own functions call these as well, so its internal
// allocations (strdup, a stream's buffer) count like the program's.
void* malloc(std::size_t n) {
  counted();
  return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t n) {
  counted();
  return __libc_calloc(count, n);
}
void* realloc(void* p, std::size_t n) {
  counted();
  return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
void* memalign(std::size_t alignment, std::size_t n) {
  counted();
  return __libc_memalign(alignment, n);
}
void* aligned_alloc(std::size_t alignment, std::size_t n) {
  counted();
  return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t n) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  counted();
  void* p = __libc_memalign(alignment, n);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
void* valloc(std::size_t n) {
  counted();
  return __libc_valloc(n);
}
void* pvalloc(std::size_t n) {
  counted();
  return __libc_pvalloc(n);
}
}

// malloc counts: the operator new forms call the C library's allocator
// directly, so that one allocation is one count.
#define ORVANE_RAW_MALLOC(n) (counted(), __libc_malloc(n))
#define ORVANE_RAW_ALIGNED(a, n) (counted(), __libc_memalign(a, n))

#endif

namespace {
void* allocate(std::size_t size) {
  if (void* p = ORVANE_RAW_MALLOC(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* allocateAligned(std::size_t size, std::align_val_t alignment) {
  const auto a = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = size == 0 ? a : (size + a - 1) / a * a;
  if (void* p = ORVANE_RAW_ALIGNED(a, rounded)) return p;
  throw std::bad_alloc();
}
}  // namespace

// The sanitizer runtime brings its own allocation functions; every form that
// can pair with the replaced delete must allocate from malloc too, or a
// temporary buffer (std::stable_sort) is freed with the wrong deallocator.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return ORVANE_RAW_MALLOC(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return ORVANE_RAW_MALLOC(size ? size : 1); }
void* operator new(std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  try {
    return allocateAligned(size, a);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  try {
    return allocateAligned(size, a);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace orv::app::props {

AllocationCounter::AllocationCounter() {
  g_allocations = 0;
  ++g_counting;
}
AllocationCounter::~AllocationCounter() { --g_counting; }
std::size_t AllocationCounter::count() const { return g_allocations; }

}  // namespace orv::app::props
