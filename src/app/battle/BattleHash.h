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
  explicit BattleHash(uint64_t start = 0x6f7276616e65ULL) : sum_(start) {}

  void add(uint64_t word) {
    // Each word is mixed with a key of its place and the results summed: the
    // words' mixes do not wait on each other, and a frame adds some
    // thousands. The mix is a bijection of the word, so one differing word
    // always leaves a differing sum; the place key keeps the order.
    key_ += 0x9E3779B97F4A7C15ULL;
    sum_ += std::rotl((word ^ key_) * 0xBF58476D1CE4E5B9ULL, 29) * 0x94D049BB133111EBULL;
  }
  void add(int64_t v) { add(static_cast<uint64_t>(v)); }
  void add(int v) { add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
  void add(double v) { add(std::bit_cast<uint64_t>(v)); }
  // Two 32-bit numbers in one word, without loss: most of a frame's state
  // is small integers, and each word costs a round.
  void add(int a, int b) { add((static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b)); }

  uint64_t value() const {
    // The sum and the count of words, spread over every bit.
    uint64_t x = sum_ ^ key_;
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
  }

 private:
  uint64_t sum_;
  uint64_t key_ = 0;
};

// 16 lower-case hex digits.
std::string hashText(uint64_t h);
bool parseHashText(const std::string& text, uint64_t& out);

}  // namespace orv::app::battle
