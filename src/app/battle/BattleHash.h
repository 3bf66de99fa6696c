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
    // A rotate, xor and odd multiply per word: each step is a bijection of
    // the state, so one differing word always leaves a differing state, and
    // value() spreads it over every bit. A frame adds some thousands of
    // words, so the round is kept to three instructions.
    h_ = (std::rotl(h_, 5) ^ word) * 0x517CC1B727220A95ULL;
  }
  void add(int64_t v) { add(static_cast<uint64_t>(v)); }
  void add(int v) { add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
  void add(double v) { add(std::bit_cast<uint64_t>(v)); }
  // Two 32-bit numbers in one word, without loss: most of a frame's state
  // is small integers, and each word costs a round.
  void add(int a, int b) { add((static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b)); }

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
