// Replays every fuzz target's seed corpus (tests/fuzz/corpus/<target>/)
// through its harness, so that the sanitizer build checks each decoder on
// every seed in every run. A harness stops the program when a property of its
// decoder breaks; here it must also return 0 for every seed.
#include "support/CheckoutPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#define ORVANE_FUZZ_TARGET(name) extern "C" int orvFuzzEntry_##name(const uint8_t* data, size_t size);
#include "FuzzTargets.inc"
#undef ORVANE_FUZZ_TARGET

namespace {

namespace stdfs = std::filesystem;

struct Target {
  const char* name;
  int (*entry)(const uint8_t*, size_t);
};

// Names the target in test listings instead of its bytes.
void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }

const std::vector<Target>& targets() {
  static const std::vector<Target> all = {
#define ORVANE_FUZZ_TARGET(name) {#name, &orvFuzzEntry_##name},
#include "FuzzTargets.inc"
#undef ORVANE_FUZZ_TARGET
  };
  return all;
}

std::vector<stdfs::path> seedsOf(const std::string& target) {
  std::vector<stdfs::path> out;
  std::error_code ec;
  for (const auto& e : stdfs::directory_iterator(stdfs::path(orv::test::fuzzCorpusDir()) / target, ec))
    if (e.is_regular_file()) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

class FuzzCorpus : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzCorpus, EverySeedPassesItsHarness) {
  const Target& t = GetParam();
  const auto seeds = seedsOf(t.name);
  ASSERT_FALSE(seeds.empty()) << "no seed inputs in " << orv::test::fuzzCorpusDir() << "/" << t.name;
  for (const auto& path : seeds) {
    SCOPED_TRACE(path.string());
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "cannot read the seed";
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A buffer of exactly the seed's size, as libFuzzer passes it, so that
    // the address checker sees a read past the end.
    std::vector<uint8_t> copy(bytes.begin(), bytes.end());
    EXPECT_EQ(t.entry(copy.empty() ? nullptr : copy.data(), copy.size()), 0);
  }
  // The empty input, which libFuzzer always tries first.
  EXPECT_EQ(t.entry(nullptr, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Harnesses, FuzzCorpus, ::testing::ValuesIn(targets()),
                         [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

}  // namespace
