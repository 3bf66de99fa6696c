/*
 * Turns numbers and description templates into text. SegmentTemplate::render keeps text and
 * numbers as separate items, which segmentsText can join later, while JoinedTemplate::render
 * writes one string directly. Both work out formula references at a level, and a reference without
 * a value adds no visible text.
 */
#include "app/props/core/TextTemplate.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orv::app::props {

std::string formatNumber(double v) {
  if (v == 0) return "0";  // also folds -0
  char buf[64];
  // Whole numbers below 1e15 print in full, 1200000 as "1200000". Others get up to 10 significant
  // digits, so 0.1 + 0.2 shows as "0.3". Infinity and NaN also take the second branch.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", v);
  } else {
    std::snprintf(buf, sizeof buf, "%.10g", v);
  }
  return buf;
}

// Unlike formatNumber, this gives an empty text for infinity and NaN.
std::string formatDescriptionNumber(double v) {
  if (!std::isfinite(v)) return {};
  if (v == 0) return "0";  // also folds -0
  // Rounded to 14 significant digits by the C library: "-d.ddddddddddddde+XX".
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.13e", v);
  const char* p = buf;
  std::string out;
  if (*p == '-') {
    out += '-';
    ++p;
  }
  std::string digits;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // Far outside the values of a skill table the plain form would be unreadable.
  if (exponent >= 15 || exponent < -15) {
    // Prints v afresh with its own sign, so the "-" already in `out` is not used.
    std::snprintf(buf, sizeof buf, "%.14g", v);
    return buf;
  }
  if (exponent >= 0) {
    // Digits before the point: 1200 has digits "12" and exponent 3, so two zeros are added; 1234.5
    // has "12345" and is split after four.
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      out += digits + std::string(whole - digits.size(), '0');
    } else {
      out += digits.substr(0, whole) + "." + digits.substr(whole);
    }
  } else {
    // 0.05 has digits "5" and exponent -2, so one zero goes between the point and the 5.
    out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return out;
}

// Gives one item for each template item, so positions match the template even where a formula has
// no value.
std::vector<Segment> SegmentTemplate::render(double level) const {
  std::vector<Segment> out;
  out.reserve(segments.size());
  for (const auto& seg : segments) {
    Segment s;
    s.reserve(seg.size());
    for (const auto& item : seg) {
      if (auto* text = std::get_if<std::string>(&item)) {
        s.emplace_back(*text);
      } else if (auto* num = std::get_if<double>(&item)) {
        s.emplace_back(*num);
      } else {
        const auto& ref = std::get<FormulaRef>(item);
        std::optional<double> v = ref.target ? ref.target->at(level) : std::nullopt;
        // A value that cannot be computed shows nothing rather than a made-up 0.
        if (v) s.emplace_back(*v);
        else s.emplace_back(std::string());
      }
    }
    out.push_back(std::move(s));
  }
  return out;
}

// args[0] doubles as the level for formulas and as the text of argument 1.
std::string JoinedTemplate::render(std::span<const std::string> args) const {
  std::optional<double> level;
  if (!args.empty() && !args[0].empty()) {
    char* end = nullptr;
    double v = std::strtod(args[0].c_str(), &end);
    // The whole text must be a number: "12" sets the level, "12a" does not, and formula parts then
    // add nothing.
    if (end && *end == '\0') level = v;
  }
  std::string out;
  for (const auto& part : parts) {
    if (auto* text = std::get_if<std::string>(&part)) {
      out += *text;
    } else if (auto* arg = std::get_if<Arg>(&part)) {
      // Positions count from 1, so 2 takes args[1]; one outside the list adds nothing.
      if (arg->position >= 1 && static_cast<size_t>(arg->position) <= args.size()) out += args[arg->position - 1];
    } else {
      const auto& ref = std::get<FormulaRef>(part);
      if (level && ref.target)
        if (auto v = ref.target->at(*level)) out += formatNumber(*v);
    }
  }
  return out;
}

std::string segmentsText(const std::vector<Segment>& segments) {
  std::string out;
  for (const auto& seg : segments)
    for (const auto& item : seg) {
      if (auto* text = std::get_if<std::string>(&item)) out += *text;
      else out += formatNumber(std::get<double>(item));
    }
  return out;
}

}  // namespace orv::app::props
