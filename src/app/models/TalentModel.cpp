// The talent model: the record and its updates, the readers, the battle
// data and the talent building's marker.
#include <cmath>

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "app/common/events/TalentEvents.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/evil/EvilM.h"
#include "app/models/talentM.h"
#include "app/props/talentskillusenumprop.h"
#include "base/Log.h"

namespace orv::app {
namespace {

// Ids and levels are cast to int after reading; these bounds keep the casts in range.
constexpr int64_t kMaxReptLvl = 100000;
constexpr int64_t kMaxValue = 1'000'000'000'000;  // points, reputation values, counts
constexpr int64_t kMaxTalentId = 100000;
constexpr int64_t kMaxTalentLvl = 1000;

// A whole-number field of the record: stored when present, kept when absent
// or unreadable (the fault goes to the reader's line).
void readInto(std::optional<int64_t>& out, const nlohmann::json& rec, const char* key, ServerFieldReader& r,
              int64_t lo = 0, int64_t hi = kMaxValue) {
  auto f = r.whole(rec, key, lo, hi);
  if (f.present()) out = *f.value;
}

// The entries {ID, Lvl} of a talent bag list; entries that cannot be read
// are left out (each noted on the reader).
std::vector<battle::TalentEntry> readBagEntries(const nlohmann::json& list, ServerFieldReader& r) {
  std::vector<battle::TalentEntry> bag;
  for (const auto& e : list) {
    if (!e.is_object()) {
      r.fault("TltSklBag", "entry not a record");
      continue;
    }
    auto id = r.whole(e, "ID", 0, kMaxTalentId);
    auto lvl = r.whole(e, "Lvl", 0, kMaxTalentLvl);
    if (!id.present() || !lvl.present()) {
      r.fault("TltSklBag", "entry without a readable ID and Lvl");
      continue;
    }
    bag.push_back({static_cast<int>(*id.value), static_cast<int>(*lvl.value)});
  }
  return bag;
}

// The bag of a record; nothing when the key is absent or holds no list.
std::optional<std::vector<battle::TalentEntry>> readBag(const nlohmann::json& rec, ServerFieldReader& r) {
  // An absent key and an empty list differ: the first leaves the caller's bag alone, the second
  // yields an empty bag that replaces it.
  if (!r.has(rec, "TltSklBag")) return std::nullopt;
  const nlohmann::json* list = r.list(rec, "TltSklBag", TalentModel::kMaxBagEntries);
  if (!list) return std::nullopt;
  return readBagEntries(*list, r);
}

// The selection slots, element by element (an element that cannot be read is an empty slot).
std::optional<std::vector<int>> readSelection(const nlohmann::json& rec, ServerFieldReader& r) {
  if (!r.has(rec, "SelTltSkls")) return std::nullopt;
  const nlohmann::json* list = r.list(rec, "SelTltSkls", TalentModel::kMaxSelectionSlots);
  if (!list) return std::nullopt;
  std::vector<int> slots;
  // Writing 0 instead of skipping keeps the later slots in position: 12, an unreadable element and
  // 7 become {12, 0, 7}.
  for (const auto& v : *list) slots.push_back(static_cast<int>(r.wholeValue(v, "SelTltSkls", 0, kMaxTalentId).valueOr(0)));
  return slots;
}

}  // namespace

// Creates the record on demand, so an update arriving before init has somewhere to go. The readers
// test record_ themselves and never create it.
TalentRecord& TalentModel::record() {
  if (!record_) record_.emplace();
  return *record_;
}

// Needs record_ to be set. Every Talent is made anew, so a pointer handed out earlier keeps the
// old object and sees no later level. If an ID occurs twice in the bag, the last entry wins.
void TalentModel::rebuildTalents() {
  talentList_.clear();
  for (const battle::TalentEntry& e : record_->talsklinfo)
    talentList_[e.ID] = std::make_shared<Talent>(e.ID, e.Lvl);
}

// Fills a fresh record and swaps it in whole, so a field absent here ends up empty, unlike in the
// update methods, which keep the old value. The record must be in place before initReputation and
// rebuildTalents, as both read from it.
void TalentModel::init(const nlohmann::json& talentIf) {
  ServerFieldReader r("talent section TalentIf");
  TalentRecord rec;
  if (auto lvl = r.whole(talentIf, "ReptLvl", 0, kMaxReptLvl); lvl.present()) rec.reptlv = static_cast<int>(*lvl.value);
  readInto(rec.reptval, talentIf, "ReptVal", r);
  readInto(rec.extReptV, talentIf, "ExtReptV", r, -kMaxValue, kMaxValue);
  readInto(rec.atktalp, talentIf, "AtkTltP", r);
  readInto(rec.deftalp, talentIf, "DfsTltP", r);
  readInto(rec.alltalp, talentIf, "CmnTltP", r);
  readInto(rec.talP, talentIf, "TltP", r);
  readInto(rec.talnum, talentIf, "Num", r);
  readInto(rec.retime, talentIf, "ReTime", r, TimeEvent::kEarliestServerSecs, TimeEvent::kLatestServerSecs);
  readInto(rec.resetnum, talentIf, "ResetTltPNum", r);
  if (auto bag = readBag(talentIf, r)) rec.talsklinfo = std::move(*bag);
  if (auto sel = readSelection(talentIf, r)) rec.seltal = std::move(*sel);
  r.logFaults();
  record_ = std::move(rec);
  initReputation();
  newTalTemp_.clear();
  talentType_ = {};
  rebuildTalents();
}

// Takes a copy of the row for the current level, with a missing level read as 0. A level without a
// row gets an empty one named "中立", and nextVal_ is 0 when the table gives no further requirement.
void TalentModel::initReputation() {
  const int level = getReptLv().value_or(0);
  if (const props::ReputationRow* row = props::reputationprop().getProp(level)) {
    reputation_ = *row;
  } else {
    reputation_ = props::ReputationRow{};
    reputation_.Name_CN = getLangTxt("中立");
  }
  nextVal_ = props::reputationprop().getToNextLvlNeedVal(level).value_or(0);
}

void TalentModel::clear() {
  record_.reset();
  reputation_ = props::ReputationRow{};
  nextVal_ = 0;
  talentList_.clear();
  newTalTemp_.clear();
  talentType_ = {};
}

// A partial update: fields that are absent keep their values, and the selection is not touched.
// Listed talents get their new level in place, so pointers already handed out see it. Talents
// missing from the new bag stay in the list; only init, resetTalent and clear remove any.
void TalentModel::initTalent(const nlohmann::json& record) {
  ServerFieldReader r("talent update");
  TalentRecord& rec = this->record();
  // Must be taken before the reads below overwrite talnum, or the comparison that detects new
  // talents would always find them equal.
  const std::optional<int64_t> before = rec.talnum;
  readInto(rec.talP, record, "TltP", r);
  readInto(rec.talnum, record, "Num", r);
  readInto(rec.atktalp, record, "AtkTltP", r);
  readInto(rec.deftalp, record, "DfsTltP", r);
  readInto(rec.alltalp, record, "CmnTltP", r);
  if (auto bag = readBag(record, r)) rec.talsklinfo = std::move(*bag);
  r.logFaults();
  // The bag carries the current levels: a raised talent shows its new level
  // in the battle data and on the screens.
  for (const battle::TalentEntry& e : rec.talsklinfo)
    if (auto it = talentList_.find(e.ID); it != talentList_.end()) it->second->setLvl(e.Lvl);
  // Only a changed count adds talents. When Num goes from 4 to 5 and the bag holds one unlisted
  // ID, that talent is created and its ID noted in newTalTemp_.
  if (rec.talnum.value_or(0) == before.value_or(0)) return;
  for (const battle::TalentEntry& e : rec.talsklinfo) {
    if (talentList_.count(e.ID)) continue;
    talentList_[e.ID] = std::make_shared<Talent>(e.ID, e.Lvl);
    newTalTemp_.insert(e.ID);
  }
}

// The remaining points arrive as CurTltP here, not as TltP. The list is rebuilt after the bag is
// read, so talents that the new bag lacks disappear from it.
void TalentModel::resetTalent(const nlohmann::json& record) {
  ServerFieldReader r("talent reset");
  TalentRecord& rec = this->record();
  readInto(rec.talP, record, "CurTltP", r);
  readInto(rec.talnum, record, "Num", r);
  readInto(rec.atktalp, record, "AtkTltP", r);
  readInto(rec.deftalp, record, "DfsTltP", r);
  readInto(rec.alltalp, record, "CmnTltP", r);
  if (auto bag = readBag(record, r)) rec.talsklinfo = std::move(*bag);
  readInto(rec.retime, record, "ReTime", r, TimeEvent::kEarliestServerSecs, TimeEvent::kLatestServerSecs);
  readInto(rec.resetnum, record, "ResetTltPNum", r);
  if (auto sel = readSelection(record, r)) rec.seltal = std::move(*sel);
  r.logFaults();
  rebuildTalents();
}

// A readable list replaces the whole selection; otherwise the former one stays.
void TalentModel::changeTalent(const nlohmann::json& record) {
  ServerFieldReader r("talent selection");
  if (auto sel = readSelection(record, r)) this->record().seltal = std::move(*sel);
  else if (!r.has(record, "SelTltSkls")) r.fault("SelTltSkls", "absent");
  r.logFaults();
}

// The rise is judged against the old level, so it is computed before the new one is stored. Going
// from 3 to 4 calls EvilM, while 4 to 4 or 4 to 2 does not; the reputation row is refreshed in
// each case.
void TalentModel::setReptLv(int level) {
  TalentRecord& rec = record();
  const bool rises = level > rec.reptlv.value_or(0);
  rec.reptlv = level;
  if (rises && EvilM) EvilM->setMaxHBNumPerDay();
  initReputation();
}

void TalentModel::setReptVal(int64_t value) { record().reptval = value; }
void TalentModel::setExtReptVal(int64_t value) { record().extReptV = value; }
void TalentModel::setCurTltP(int64_t points) { record().talP = points; }

// ---- readers ------------------------------------------------------------------

const std::vector<battle::TalentEntry>& TalentModel::getTalSklInfo() const {
  // Static, so that the returned reference stays valid when there is no record.
  static const std::vector<battle::TalentEntry> kNone;
  return record_ ? record_->talsklinfo : kNone;
}

const std::vector<int>& TalentModel::getSeltal() const {
  static const std::vector<int> kNone;
  return record_ ? record_->seltal : kNone;
}

// Gives one entry per slot, in slot order. An empty slot or an ID that is not in the list appears
// without a level, so positions match getSeltal.
std::vector<SelectedTalent> TalentModel::getSelTltSkls() const {
  std::vector<SelectedTalent> out;
  for (int id : getSeltal()) {
    auto it = talentList_.find(id);
    out.push_back({id, it == talentList_.end() ? std::nullopt : it->second->getLvl()});
  }
  return out;
}

// The stored count belongs to the day of retime: once that day has passed it reads as 0, without
// the record being changed.
int64_t TalentModel::getResetNum() const {
  if (!record_ || !record_->retime || !TimeEventM) return 0;
  return TimeEventM->isToday(record_->retime) ? record_->resetnum.value_or(0) : 0;
}

// Prices the reset after those already made today: after two resets the price is looked up at 3,
// and 12.5 is rounded up to 13.
std::optional<int64_t> TalentModel::getNextResetCost() const {
  const props::TalentResetRow* row = getResetProp().getProp(1);
  if (!row) return std::nullopt;
  const std::optional<double> price = row->ResetCostCoin.at(static_cast<double>(getResetNum() + 1));
  // Checked before the cast, since converting a non-finite or out-of-range double to an integer is
  // undefined.
  if (!price || !std::isfinite(*price) || *price < 0 || *price > static_cast<double>(kMaxValue)) return std::nullopt;
  return static_cast<int64_t>(std::ceil(*price));
}

// An unlisted ID gets a temporary Talent without a level. It is not stored, so each such call
// returns a different object.
std::shared_ptr<Talent> TalentModel::getTalentObjByIdx(int id) const {
  auto it = talentList_.find(id);
  if (it != talentList_.end()) return it->second;
  return std::make_shared<Talent>(id, std::nullopt);
}

int TalentModel::getCanSelNum() const {
  int n = 0;
  for (const auto& [id, t] : talentList_)
    if (t->getLvl().value_or(0) > 0) ++n;
  return n;
}

// The groups are refilled on each call, so a reference kept from an earlier call changes with the
// next. Index 0 holds kind 1; talents of kinds outside 1 to 3 are in no group.
const std::array<std::vector<std::shared_ptr<Talent>>, 3>& TalentModel::getTalentType() {
  talentType_ = {};
  for (const auto& [id, t] : talentList_) {
    const int kind = t->getSubKind();
    if (kind >= 1 && kind <= 3) talentType_[static_cast<size_t>(kind - 1)].push_back(t);
  }
  return talentType_;
}

// ---- battle and the marker ------------------------------------------------------

TalentBattleData TalentModel::getBattleData() const {
  // TltNum counts slots, empty ones included, while the bag holds only talents found in the list:
  // {12, 0, 7} with just 12 and 7 listed gives TltNum 3 and two entries.
  TalentBattleData d;
  if (!record_) return d;
  d.TltNum = static_cast<int>(record_->seltal.size());
  for (int id : record_->seltal) {
    auto it = talentList_.find(id);
    if (it != talentList_.end()) d.TltSklBag.push_back({id, it->second->getLvl().value_or(0)});
  }
  return d;
}

// For a side whose bag comes as JSON. There are no slots here, so TltNum is the number of entries
// kept, after those with ID 0 or level 0 are dropped.
TalentBattleData TalentModel::getBattleData(const nlohmann::json& bag) const {
  TalentBattleData d;
  if (!bag.is_array() || bag.size() > kMaxBagEntries) {
    logError("talentM.getBattleData: TltSklBag is not a list of at most %zu talents; the side has no talents",
             kMaxBagEntries);
    return d;
  }
  ServerFieldReader r("another player's talent bag");
  for (const battle::TalentEntry& e : readBagEntries(bag, r))
    if (e.ID > 0 && e.Lvl > 0) d.TltSklBag.push_back(e);
  r.logFaults();
  d.TltNum = static_cast<int>(d.TltSklBag.size());
  return d;
}

// Returns the selected and allowed counts, and posts whether the marker is lit. It lights when the
// selection is not at its allowance and a learned talent is left over: 2 selected, 3 allowed and 4
// learned light it; 3 of 3, or 2 selected with 2 learned, do not. Without a record nothing is
// posted, so the marker's listeners hear no change.
std::optional<std::pair<int, int>> TalentModel::skillRedLightTest() {
  if (!record_) return std::nullopt;
  int selected = 0;
  for (int id : record_->seltal)
    if (id != 0) ++selected;
  const int level = Player ? Player->getLvl() : 1;
  const int allowed = props::talentskillusenumprop().GetSelTltSklNum(level);
  const int learned = getCanSelNum();
  const bool isLight = selected != allowed && selected < learned;
  if (ObjNotification* bus = ObjNotificationM.tryGet())
    bus->postEvent(TALENT_BAG_DONATE_LIGHT, EventData{{"isLight", isLight}});
  return std::make_pair(selected, allowed);
}

}  // namespace orv::app
