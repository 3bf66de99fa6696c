/*
 * Keeps the card-flip game as members copied from the ActCond record of the activity's progress.
 * checkCanReceived() does the copying and drops values of an earlier run; setLeftOpenNum() then
 * derives the openings left. Several setters write to the record as well as to the member, because
 * the next checkCanReceived() reads the record again and would otherwise undo them.
 */
#include "app/models/activity/ActivityHeroCard.h"

#include <cmath>

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/events/ActivityEvents.h"
#include "app/models/activity/ActivityFields.h"
#include "app/props/activitybaseprop.h"

namespace orv::app {

namespace {

constexpr int kCardsToEnd = 3;

std::optional<int64_t> cardWhole(const nlohmann::json* rec, const char* key) { return activityWholeAt(rec, key); }

}  // namespace

ActivityObjHeroCard::ActivityObjHeroCard(std::vector<ActivityDataRow> rows) : ActivityObjBase(std::move(rows)) {
  if (const props::ActivityBaseRow* c = props::activitybaseprop().getProp()) maxFree_ = c->MaxFreeOpenNum;
  LeftNum_ = maxFree_;
}

const nlohmann::json* ActivityObjHeroCard::cond() const {
  if (!receivedData_ || !receivedData_->is_object()) return nullptr;
  auto it = receivedData_->find("ActCond");
  return it != receivedData_->end() && it->is_object() ? &*it : nullptr;
}

// Unlike the const overload, this one creates ActCond when it is missing or no object, so setters
// can write at once. It returns null only while there is no progress record.
nlohmann::json* ActivityObjHeroCard::cond() {
  if (!receivedData_ || !receivedData_->is_object()) return nullptr;
  auto it = receivedData_->find("ActCond");
  if (it == receivedData_->end() || !it->is_object()) (*receivedData_)["ActCond"] = nlohmann::json::object();
  return &(*receivedData_)["ActCond"];
}

// Nothing means that no progress has arrived; an empty array means that it has, but without a
// usable list.
std::optional<nlohmann::json> ActivityObjHeroCard::condList(const char* key) const {
  if (!receivedData_) return std::nullopt;
  const nlohmann::json* c = cond();
  if (!c) return nlohmann::json::array();
  auto it = c->find(key);
  return it != c->end() && it->is_array() ? *it : nlohmann::json::array();
}

std::optional<int64_t> ActivityObjHeroCard::getActHeroID() const {
  if (data_.empty() || !data_.front().Target_Param[0]) return std::nullopt;
  return activitySaturate(*data_.front().Target_Param[0]);
}

// Both ends belong to the run. Without a known start or end no stamp lies inside.
bool ActivityObjHeroCard::inRun(int64_t stamp) const {
  const auto start = getStartTimeSeconds(), end = getActEndTimeSeconds();
  return start && end && stamp >= *start && stamp <= *end;
}

void ActivityObjHeroCard::setLeftOpenNum(std::optional<int64_t> n) {
  if (n) {
    LeftNum_ = *n;
  } else if (!receivedData_) {
    LeftNum_ = maxFree_;
  } else {
    // With 5 free openings, an ExOHCNum_ of 2 and 3 openings made, 5 + 2 - 3 = 4 are left. Once
    // CurOpenNum_ exceeds the free number, ExOHCNum_ alone is what is left and the openings are no
    // longer subtracted.
    LeftNum_ = CurOpenNum_ > maxFree_ ? ExOHCNum_ : maxFree_ + ExOHCNum_ - CurOpenNum_;
  }
}

void ActivityObjHeroCard::setLstBuyOHCT(int64_t t) {
  // With a record the member keeps its old value until checkCanReceived() reads the new one.
  if (nlohmann::json* c = cond()) {
    (*c)["LstBuyOHCT"] = t;
  } else {
    LstBuyOHCT_ = t;
  }
}

void ActivityObjHeroCard::setExOHCNum(int64_t n) {
  ExOHCNum_ = n;
  if (nlohmann::json* c = cond()) (*c)["ExOHCNum"] = n;
}

void ActivityObjHeroCard::setOpenCardLst(const nlohmann::json& list) {
  EIdxLst_ = list.is_array() ? list : nlohmann::json::array();
  if (nlohmann::json* c = cond()) (*c)["EIdxLst"] = EIdxLst_;
  openCardCount_ = static_cast<int64_t>(EIdxLst_.size());
}

void ActivityObjHeroCard::setPrayCount(int64_t n) {
  PrayNum_ = n;
  if (nlohmann::json* c = cond()) (*c)["PrayNum"] = n;
}

bool ActivityObjHeroCard::getIsEnd() const {
  const nlohmann::json* c = cond();
  // The lookup accepts a null record, so it can run before c is tested.
  const auto lstOpen = cardWhole(c, "LstOpenT");
  if (!c || !lstOpen || !inRun(*lstOpen)) return false;
  const auto hero = getActHeroID();
  auto end = c->find("EndHCLst");
  if (!hero || end == c->end() || !end->is_array()) return false;
  // Holds the places of the hero in EndHCLst, counted from 1 like the entries of EIdxLst_. For
  // hero 12 and [7, 12, 12, 9, 12] they are 2, 3 and 5: opened cards [2, 3, 5] end the game, [2,
  // 3, 4] reach a count of two and do not.
  std::vector<int64_t> heroAt;
  for (size_t i = 0; i < end->size(); ++i)
    if ((*end)[i].is_number() && (*end)[i].get<double>() == static_cast<double>(*hero)) heroAt.push_back(static_cast<int64_t>(i + 1));
  int count = 0;
  for (const auto& opened : EIdxLst_)
    for (int64_t pos : heroAt)
      if (opened.is_number() && opened.get<double>() == static_cast<double>(pos)) ++count;
  return count >= kCardsToEnd;
}

void ActivityObjHeroCard::clear() {
  openCardCount_ = PrayNum_ = IniHCNum_ = LstOpenT_ = LstBuyOHCT_ = 0;
  EIdxLst_ = nlohmann::json::array();
}

void ActivityObjHeroCard::checkTime() const {
  const auto end = getActEndTimeSeconds();
  if (end && activityStampNow(*end) < activityNow() && ObjNotificationM) ObjNotificationM->postEvent(ACTIVITY_MARKER_UPDATE);
}

bool ActivityObjHeroCard::checkCanReceived() {
  needMarker_ = false;
  // This calls the non-const overload, so an ActCond may be created here; c is null only when the
  // progress is missing or no object.
  const nlohmann::json* c = cond();
  if (!receivedData_) return false;
  PrayNum_ = cardWhole(c, "PrayNum").value_or(0);
  IniHCNum_ = cardWhole(c, "IniHCNum").value_or(0);
  LstOpenT_ = cardWhole(c, "LstOpenT").value_or(0);
  LstBuyOHCT_ = cardWhole(c, "LstBuyOHCT").value_or(0);
  ExOHCNum_ = cardWhole(c, "ExOHCNum").value_or(0);
  auto opened = c ? c->find("EIdxLst") : nlohmann::json::const_iterator{};
  EIdxLst_ = c && opened != c->end() && opened->is_array() ? *opened : nlohmann::json::array();
  openCardCount_ = static_cast<int64_t>(EIdxLst_.size());
  // The stamps have to be read before this point. A missing LstOpenT reads as 0, which falls
  // outside a run that starts later.
  if (!inRun(LstOpenT_)) {
    IniHCNum_ = PrayNum_ = CurOpenNum_ = 0;  // a game of an earlier run
  } else if (TimeEventM && TimeEventM->isToday(LstOpenT_)) {
    CurOpenNum_ = cardWhole(c, "CurOpenNum").value_or(0);
  }
  if (!inRun(LstBuyOHCT_)) {
    ExOHCNum_ = CurBuyOHCNum_ = 0;
  } else if (TimeEventM && TimeEventM->isToday(LstBuyOHCT_)) {
    // A count a purchase reply raised is never lowered by older progress.
    if (const int64_t n = cardWhole(c, "CurBuyOHCNum").value_or(0); n >= CurBuyOHCNum_) CurBuyOHCNum_ = n;
  }
  // Has to come last, as it calculates with the CurOpenNum_ and ExOHCNum_ settled above.
  setLeftOpenNum();
  return false;
}

// ExOHCNum_ is kept, so extra openings carry over: with 5 free and 2 extra, 7 are left after the
// day change once progress has arrived.
void ActivityObjHeroCard::passToday() {
  LstOpenT_ = LstBuyOHCT_ = CurOpenNum_ = CurBuyOHCNum_ = 0;
  setLeftOpenNum();
  if (passTodayFun_) {
    // The callback runs from a copy, so it may set a new callback without destroying the one being
    // executed.
    auto fn = passTodayFun_;
    fn();
  }
}

}  // namespace orv::app
