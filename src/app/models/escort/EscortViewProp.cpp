#include "app/models/escort/EscortViewProp.h"

#include <array>

#include "app/common/LangM.h"
#include "app/props/core/LangPair.h"

namespace orv::app::EscortViewProp {
namespace {

struct GradeRow {
  std::string_view name;
  engine::Color3B color;
  std::string_view aura;
};

constexpr std::array<GradeRow, kLastGrade> kRows = {{
    {"普通队伍", {255, 255, 255}, "10%"},
    {"精良队伍", {0, 255, 0}, "20%"},
    {"卓越队伍", {2, 186, 255}, "30%"},
    {"史诗队伍", {255, 0, 255}, "40%"},
    {"传奇队伍", {255, 255, 0}, "50%"},
}};

constexpr std::string_view kAuraWord = "双攻";

bool inRange(int64_t grade) { return grade >= kFirstGrade && grade <= kLastGrade; }
const GradeRow& rowOf(int64_t grade) { return kRows[static_cast<size_t>(grade - kFirstGrade)]; }
std::string_view buildLanguage() { return props::languageIsEnglish() ? "en" : "cn"; }

}  // namespace

std::optional<GradeView> getGradeByType(int64_t grade) {
  if (!inRange(grade)) return std::nullopt;
  const auto& row = rowOf(grade);
  const auto lang = buildLanguage();
  GradeView v;
  v.grade = static_cast<int>(grade);
  v.armName = "yasong_" + std::to_string(grade);
  v.armNameAct = "ys_" + std::to_string(grade);
  v.CN = LangM().lookup(row.name, lang);
  v.txtColor = row.color;
  v.addAttr = std::string(row.aura) + LangM().lookup(kAuraWord, lang);
  v.path = kArmPath;
  return v;
}

std::optional<std::string> getCNByType(int64_t grade) { return getCNByType(grade, buildLanguage()); }

std::optional<std::string> getCNByType(int64_t grade, std::string_view language) {
  if (!inRange(grade)) return std::nullopt;
  return LangM().lookup(rowOf(grade).name, language == "en" ? "en" : "cn");
}

engine::Color3B getGradeColor(int64_t grade) { return inRange(grade) ? rowOf(grade).color : engine::Color3B::white(); }

std::optional<engine::Color3B> getNumTxtColor(std::string_view key) {
  if (key == "coinColor") return engine::Color3B{254, 255, 121};
  if (key == "magicStoneColor") return engine::Color3B{3, 210, 228};
  if (key == "goldColor") return engine::Color3B{16, 158, 255};
  return std::nullopt;
}

int getEscortRoadNum() { return 4; }
double getFrontRoadScale() { return 1.15; }
double getBackRoadScale() { return 0.85; }

}  // namespace orv::app::EscortViewProp
