#pragma once
// The battle hash: 64 bits of our own, chained frame by frame over the
// battle's state as bit patterns, so that two runs that differ anywhere in
// that state differ from that frame on.
#include <bit>
#include <cstdint>
#include <string>

namespace orv::app::battle {

class BattleHash {
 public:
  explicit BattleHash(uint64_t start = 0x6f7276616e65ULL) : h_(start) {}

  void add(uint64_t word) {
    // One round of a multiply-rotate mix per word (the shape of xxHash64's).
    h_ ^= word * 0x9E3779B185EBCA87ULL;
    h_ = ((h_ << 31) | (h_ >> 33)) * 0xC2B2AE3D27D4EB4FULL;
    h_ += 0x165667B19E3779F9ULL;
  }
  void add(int64_t v) { add(static_cast<uint64_t>(v)); }
  void add(int v) { add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
  void add(double v) { add(std::bit_cast<uint64_t>(v)); }

  uint64_t value() const {
    uint64_t x = h_;
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return x;
  }

 private:
  uint64_t h_;
};

// 16 lower-case hex digits.
std::string hashText(uint64_t h);
bool parseHashText(const std::string& text, uint64_t& out);

}  // namespace orv::app::battle
