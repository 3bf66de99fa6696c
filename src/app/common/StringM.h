#pragma once
// Number texts for counts shown to the player.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace orv::app::StringM {

// A number with its whole part grouped by three with commas ("1,234,567").
std::string withThousandsSeparators(int64_t n);
std::string withThousandsSeparators(double n);
inline std::string withThousandsSeparators(int n) { return withThousandsSeparators(int64_t(n)); }

// A short text for a large number: from 1,000,000 on, the whole number of ten
// thousands followed by "万" in a Chinese build, of thousands followed by "K"
// in any other; below that the number itself; grouped with commas.
std::string to_ten_thousand(int64_t n);
std::string to_ten_thousand(double n);
inline std::string to_ten_thousand(int n) { return to_ten_thousand(int64_t(n)); }
// A decoded value: nothing when it is not a number.
std::optional<std::string> to_ten_thousand(const nlohmann::json& value);

}  // namespace orv::app::StringM
