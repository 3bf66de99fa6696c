#pragma once
// The escort's grade names (common up to legendary), as the mail texts and
// the escort screens show them.
#include <optional>
#include <string>
#include <string_view>

namespace orv::app::EscortViewProp {

inline constexpr int kFirstGrade = 1;
inline constexpr int kLastGrade = 5;

// The display name of an escort grade through the text lookup, in the build's
// language or in `language` ("en", or "cn"); nothing outside 1 to 5.
std::optional<std::string> getCNByType(int64_t grade);
std::optional<std::string> getCNByType(int64_t grade, std::string_view language);

}  // namespace orv::app::EscortViewProp
