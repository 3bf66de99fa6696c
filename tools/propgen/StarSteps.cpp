/*
 * Turns a star macro's parsed arguments into a curve: an id text plus a formula choosing one of
 * ten whole values by `star`. Scheduled names go from base to hundredths to ten rounded values,
 * while explicit steps are only checked and copied. Both paths end in the same formula builder.
 */
#include "StarSteps.h"

#include <cmath>

namespace orv::tools::propgen {
namespace {

// Bases and values stay far below what a formula's number reads exactly.
constexpr double kMaxValue = 1e6;

// The tests run upwards and the first match wins, so the order matters: star 0 takes v[0], star 12
// falls through to v[9].
std::string stepsText(const std::array<long long, 10>& v) {
  std::string s;
  for (int star = 1; star <= 9; ++star)
    s += std::string(star == 1 ? "if" : " elseif") + " star <= " + std::to_string(star) + " then return " +
         std::to_string(v[static_cast<std::size_t>(star - 1)]);
  return s + " else return " + std::to_string(v[9]) + " end";
}

const std::array<int, 10>* scheduleOf(const std::string& name) {
  if (name == "starsA") return &kScheduleA;
  if (name == "starsB") return &kScheduleB;
  if (name == "starsC") return &kScheduleC;
  return nullptr;
}

// The argument's text as the catalogue id writes it: the shortest decimal.
std::string decimal(long long hundredths) {
  // 1250 gives "12.5", 1205 gives "12.05" and 1200 gives "12".
  std::string s = std::to_string(hundredths / 100);
  const long long cents = hundredths % 100;
  if (cents == 0) return s;
  s += '.';
  s += static_cast<char>('0' + cents / 10);
  if (cents % 10) s += static_cast<char>('0' + cents % 10);
  return s;
}

}  // namespace

bool isStarStepMacro(const std::string& name) { return scheduleOf(name) || name == "steps"; }

std::array<long long, 10> starValues(long long baseHundredths, const std::array<int, 10>& schedule) {
  // Base 2.5 at multiplier 10 is 250 * 10 + 500 = 3000, cut to 3. The cut rounds halves up only
  // for products that are not negative.
  std::array<long long, 10> v{};
  // hundredths x tenths = thousandths; add a half and cut to round halves up.
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = (baseHundredths * schedule[i] + 500) / 1000;
  return v;
}

std::optional<Curve> starStepMacro(const std::string& macro, const std::string& name, const std::vector<double>& args,
                                   std::string& fault) {
  // Any name without a schedule is read as steps below, so check isStarStepMacro first.
  if (const std::array<int, 10>* schedule = scheduleOf(name)) {
    // A wrong argument count becomes -1, which the range test refuses.
    const double base = args.size() == 1 ? args[0] : -1;
    const double hundredths = std::round(base * 100);
    // The tolerance admits decimals a double can't hold exactly, such as 0.29; the negated range
    // test also refuses NaN.
    if (!(base > 0 && base < kMaxValue) || std::fabs(base * 100 - hundredths) > 1e-6) {
      fault = "\"" + macro + "\": @" + name + " takes one base above 0, below a million, in steps of 0.01";
      return std::nullopt;
    }
    const auto cents = static_cast<long long>(hundredths);
    return Curve{name + "(" + decimal(cents) + ")", stepsText(starValues(cents, *schedule))};
  }
  std::array<long long, 10> v{};
  // A wrong count skips the loop, so args is never read past its end.
  bool fits = args.size() == v.size();
  for (std::size_t i = 0; fits && i < v.size(); ++i) {
    fits = args[i] >= 0 && args[i] < kMaxValue && args[i] == std::floor(args[i]) && (i == 0 || args[i] > args[i - 1]);
    if (fits) v[i] = static_cast<long long>(args[i]);
  }
  if (!fits) {
    fault = "\"" + macro + "\": @steps takes ten whole values, rising, below a million";
    return std::nullopt;
  }
  std::string id = "steps(";
  for (std::size_t i = 0; i < v.size(); ++i) id += (i ? "," : "") + std::to_string(v[i]);
  return Curve{id + ")", stepsText(v)};
}

}  // namespace orv::tools::propgen
