// libFuzzer entry for the formula language: any byte string is compiled
// against a two-argument signature and, when it compiles, run on a few
// argument pairs. Built only with clang (see tests/CMakeLists.txt).
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "app/props/formula/Formula.h"
#include "base/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orv::app::props;
  static orv::VirtualClock clock;
  static orv::Random random(1);
  static orv::ScopedRuntime runtime(clock, random);
  random.seed(1);

  static const FormulaSignature sig{{"L", "S"}, 2, ResultKind::Any};
  std::string_view text(reinterpret_cast<const char*>(data), size);
  CompiledFormula c = Formula::compile(text, sig);
  if (!c.formula) return 0;
  const double args[][2] = {{0, 0}, {1, 7}, {-3.5, 90}, {1e300, -1e300}, {std::numeric_limits<double>::quiet_NaN(), 2}};
  for (const auto& a : args) c.formula->run({a[0], a[1]});
  return 0;
}
