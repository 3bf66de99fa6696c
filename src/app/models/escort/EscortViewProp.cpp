#include "app/models/escort/EscortViewProp.h"

#include <array>

#include "app/common/LangM.h"
#include "app/props/core/LangPair.h"

namespace orv::app::EscortViewProp {
namespace {

constexpr std::array<std::string_view, kLastGrade> kGradeNames = {"普通队伍", "精良队伍", "卓越队伍", "史诗队伍",
                                                                  "传奇队伍"};

}  // namespace

std::optional<std::string> getCNByType(int64_t grade) {
  return getCNByType(grade, props::languageIsEnglish() ? "en" : "cn");
}

std::optional<std::string> getCNByType(int64_t grade, std::string_view language) {
  if (grade < kFirstGrade || grade > kLastGrade) return std::nullopt;
  return LangM().lookup(kGradeNames[static_cast<size_t>(grade - kFirstGrade)], language == "en" ? "en" : "cn");
}

}  // namespace orv::app::EscortViewProp
