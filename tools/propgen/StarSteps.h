#pragma once
// The star steps of the resonance partner table: a value for each of a
// partner's ten stars (1 or less, 2, ..., 9, 10 or more), written in an
// authoring file as a base and the schedule of multipliers it follows, or as
// the ten values themselves:
//   @starsA(base), @starsB(base), @starsC(base)   base x the schedule's multiplier,
//                                                 rounded to whole, halves up
//   @steps(v1, ..., v10)                          the ten values as given
// Each expands to the table's ten-step formula text of `star`.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Curves.h"

namespace orv::tools::propgen {

// The schedules' multipliers in tenths, stars 1 to 10. Stars 1 to 5 are the
// same in all three; they part from star 6.
inline constexpr std::array<int, 10> kScheduleA = {10, 16, 22, 30, 40, 50, 60, 72, 84, 100};
inline constexpr std::array<int, 10> kScheduleB = {10, 16, 22, 30, 40, 60, 72, 84, 100, 120};
inline constexpr std::array<int, 10> kScheduleC = {10, 16, 22, 30, 40, 45, 50, 60, 72, 84};

// True for the names this file expands (without the "@").
bool isStarStepMacro(const std::string& name);

// The curve of a star-step macro with its parsed arguments; nothing with
// `fault` set for a base that is not a positive multiple of 0.01 below a
// million, or ten values that are not whole and rising.
std::optional<Curve> starStepMacro(const std::string& macro, const std::string& name, const std::vector<double>& args,
                                   std::string& fault);

// The ten values of a base (in hundredths) on a schedule.
std::array<long long, 10> starValues(long long baseHundredths, const std::array<int, 10>& schedule);

}  // namespace orv::tools::propgen
