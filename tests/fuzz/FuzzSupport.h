#pragma once
// Shared by the fuzz harnesses (tests/fuzz/<target>_fuzzer.cpp). Each harness
// defines LLVMFuzzerTestOneInput; libFuzzer calls it in the fuzz build, and
// the corpus replay test calls it (renamed per target) in the normal test
// build. A harness returns 0 for every input its decoder handles soundly and
// stops the process through FUZZ_CHECK when a property of the decoder breaks,
// so both drivers report the input.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace orv::engine {
class Director;
}

namespace orv::fuzz {

// Takes typed values from the front of the input; once the bytes run out
// every value reads as 0 and every text as empty, so any input is usable.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  uint8_t u8() { return pos_ < size_ ? data_[pos_++] : 0; }
  uint32_t u32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | u8();
    return v;
  }
  int32_t i32() { return static_cast<int32_t>(u32()); }
  int64_t i64() { return static_cast<int64_t>(static_cast<uint64_t>(u32()) << 32 | u32()); }
  // At most `n` bytes.
  std::string_view take(size_t n) {
    n = std::min(n, size_ - pos_);
    std::string_view s(reinterpret_cast<const char*>(data_) + pos_, n);
    pos_ += n;
    return s;
  }
  // Up to the next newline (consumed, not returned), or the rest.
  std::string_view line() {
    std::string_view rest = peekRest();
    size_t nl = rest.find('\n');
    if (nl == std::string_view::npos) return take(rest.size());
    std::string_view s = take(nl);
    ++pos_;
    return s;
  }
  std::string_view rest() { return take(size_ - pos_); }
  std::string_view peekRest() const {
    return std::string_view(reinterpret_cast<const char*>(data_) + pos_, size_ - pos_);
  }
  size_t remaining() const { return size_ - pos_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Readies the process for one input of `size` bytes: a virtual clock and a
// random sequence reseeded to the same value (so an input replays exactly),
// and a log sink that drops the lines after checking their length (see
// maxLogLine()).
void beginInput(size_t size);

// The longest log line a decoder may write for the current input: a fixed
// allowance plus the input's own length. A message may quote the input, but
// an error text that grows faster than its input (one that repeats a value
// per nesting level, say) fails the check.
size_t maxLogLine();
inline constexpr size_t kLogLineAllowance = 4096;

// A headless director with a running scene, made on first use and shared by
// every harness of the process.
engine::Director& headlessDirector();

// A folder of its own for this process, made on first use; it is the
// application's writable directory while harnesses run.
const std::string& scratchDir();

[[noreturn]] void fail(const char* file, int line, const char* what);

}  // namespace orv::fuzz

#define FUZZ_CHECK(cond) \
  do {                   \
    if (!(cond)) ::orv::fuzz::fail(__FILE__, __LINE__, #cond); \
  } while (0)
