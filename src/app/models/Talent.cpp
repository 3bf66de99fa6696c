// One talent and its display record.
#include "app/common/LangM.h"
#include "app/models/talentM.h"
#include "base/Log.h"

namespace orv::app {
namespace {

// The invested-points condition of each kind, as the lock text names it.
const char* kindCondition(int subKind) {
  // Null for any other kind makes lockSegments return no text at all.
  switch (subKind) {
    case 1: return "攻击天赋点数投入超过";
    case 2: return "防御天赋点数投入超过";
    case 3: return "通用天赋点数投入超过";
    default: return nullptr;
  }
}

}  // namespace

// hadRow_ starts from the tables at construction, so a talent that had no row from the start logs
// nothing when read.
Talent::Talent(int id, std::optional<int> lvl, bool alwaysOpen)
    : id_(id), lvl_(lvl), hadRow_(hasRow()), alwaysOpen_(alwaysOpen) {}

bool Talent::hasRow() const { return props::talentskillprop().getProp(id_) != nullptr; }

// Looks the row up on each call and logs only when a row found before is gone, not on every read
// after that. The empty row is static, so the returned reference is valid in that case too.
const props::TalentSkillRow& Talent::getProp() const {
  static const props::TalentSkillRow kEmpty{};
  const props::TalentSkillRow* row = props::talentskillprop().getProp(id_);
  if (!row && hadRow_) logError("talent %d has no row in the tables in force; an empty row is used", id_);
  hadRow_ = row != nullptr;
  return row ? *row : kEmpty;
}

double Talent::getAddAttr() const { return getProp().AddAttrVal1.at(lvl_.value_or(0)).value_or(0); }

// Open means listed in the model, whatever the level.
bool Talent::isOpen() {
  open_ = talentM && talentM->getTalentList().count(id_) > 0;
  return open_;
}

// With SubKind 1, 5 points, and a second condition of level 3, the pieces are the attack text with
// 5, then "点", a space and the earlier talent's name, then "需要" with 3, then "级". Without a second
// condition it ends after "点".
std::vector<props::Segment> Talent::lockSegments() const {
  const props::TalentSkillRow& row = getProp();
  const char* condition = kindCondition(row.SubKind);
  if (!condition) return {};
  const double points = row.UnlockCdtID1TltP;
  std::vector<props::Segment> out;
  out.push_back({getLangTxt(condition), points});
  if (row.UnlockCdtID2 == 0) {
    out.push_back({getLangTxt("点")});
    return out;
  }
  const props::TalentSkillRow* before = props::talentskillprop().getProp(row.UnlockCdtID2);
  // A one-digit number is followed by a space, so that the two conditions
  // line up on the talent screens.
  std::string text = getLangTxt("点");
  if (row.UnlockCdtID1TltP < 10) text += ' ';
  if (before) text += before->Name.pick();
  out.push_back({text});
  out.push_back({getLangTxt("需要"), static_cast<double>(row.UnlockCdtID2TltP)});
  out.push_back({getLangTxt("级")});
  return out;
}

// Builds the record aside and moves it into info_; the returned reference shows the new values
// after the next call. At level 3 of 5 an open talent reads "(3/5)", a closed one "(0/5)" with the
// lock text in cur.
const TalentInfo& Talent::getInfo() {
  const props::TalentSkillRow& row = getProp();
  TalentInfo info;
  info.name = row.Name.pick();
  info.desc = row.AttrDec.pick();
  info.each = row.EachLvlAddAttrDec.pick().render(1);
  info.final = row.FinalAddAttrDec.pick();
  info.up = row.UpFlyWords.pick().pieces;
  info.open = alwaysOpen_ || isOpen();
  info.UpLvl = row.UpLvl;
  const int level = lvl_.value_or(0);
  if (info.open) {
    info.cur = row.CurAttrLvlDec.pick().render(level);
    info.lvl = std::string("(").append(std::to_string(level)).append("/").append(std::to_string(row.UpLvl)).append(")");
  } else {
    info.cur = lockSegments();
    info.lvl = "(0/" + std::to_string(row.UpLvl) + ")";
  }
  info.rang = row.Rang.pick();
  info_ = std::move(info);
  return info_;
}

}  // namespace orv::app
