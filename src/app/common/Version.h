#pragma once
// A client version ("1.23"): the shipped package's, an installed update's,
// the user centre's current one. Held as whole thousandths, so it compares
// exactly and prints without binary-fraction surprises.
//
// Read from a decimal text ("1", "1.2", "1.230", blanks around it allowed)
// or a JSON number (1 or 1.23); a negative value, more than three decimals,
// inf, nan, an exponent too large to hold and any text that is not a plain
// number are refused with one log line that names where the value came from.
//
// Written two ways: label() with three decimals ("1.230") for the version
// label and the update address, and plain() as the shortest decimal
// ("1.23", "1") for the version file and the user-centre requests.
//
// The build settings (which hold the shipped version) read it, so its JSON
// half (Version.cpp) is compiled into their library.
#include <compare>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orv::app {

class Version {
 public:
  // Far above any real version; keeps every product below int64.
  static constexpr int64_t kMaxThousandths = int64_t{1'000'000'000'000};

  constexpr Version() = default;
  static constexpr Version fromThousandths(int64_t t) { return Version(t); }
  // A whole version number (1 is "1.000").
  static constexpr Version whole(int64_t n) { return Version(n * 1000); }

  // `where` names the source in the refusal's log line.
  static std::optional<Version> parse(std::string_view text, std::string_view where);
  static std::optional<Version> fromJson(const nlohmann::json& value, std::string_view where);

  constexpr int64_t thousandths() const { return t_; }
  // "1.230".
  std::string label() const;
  // "1.23", "1", "0.005".
  std::string plain() const;
  // The JSON number of the version: a whole number when it is one.
  nlohmann::json toJson() const;

  friend constexpr auto operator<=>(Version, Version) = default;

 private:
  constexpr explicit Version(int64_t t) : t_(t) {}
  static std::optional<Version> refused(std::string_view where, const char* why);
  int64_t t_ = 0;
};

}  // namespace orv::app
