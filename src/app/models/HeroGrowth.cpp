// Growth steps of the hero record (level and experience, star, colour,
// refining) and the upgrade checks the hero screens ask before a request.
// Each step adds exactly its own share, so that the totals stay what a fresh
// construction would give.
#include "app/ObjNotificationM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/AppEvents.h"
#include "app/models/Artifact.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroLinks.h"
#include "app/props/commonprop.h"
#include "app/props/equipprop.h"
#include "app/props/herocommprop.h"
#include "app/props/heroupgradeprop.h"
#include "base/Log.h"

namespace orv::app {
namespace {

// Highest ordinary star; stars above are awakening steps.
constexpr int kTopOrdinaryStar = 5;
constexpr int kTopStar = 10;

const props::CommonRow& common() { return props::commonprop().getProp(); }

// Without a bag service every count reads 0, so a check that needs at least one item answers no.
int64_t held(int goodsId) {
  Bag* bag = BagM.tryGet();
  return bag ? bag->getNumById(goodsId) : 0;
}

}  // namespace

void Hero::_initUpgradeProp() {
  int level = data_.lvl;
  const int maxLvl = common().MaxPlayerLvl;
  // Only the local copy is clamped: a record above the top level keeps its own level and reads the
  // top level's threshold.
  if (level > maxLvl) {
    level = maxLvl;
    logInfo("hero exp is full");
  }
  if (props::heroupgradeprop().rowCount() == 0) {
    logError("Hero upgradeProp.getToNextLvlNeedHeroExp err,id = %d lvl = %d", data_.id, level);
    data_.maxExp = 0;
    return;
  }
  data_.maxExp = props::heroupgradeprop().getToNextLvlNeedHeroExp(level);
}

// Adds or takes back one level's share, which is the per-level growth held in attr_.up. That
// growth must already match the hero's star, so setUpAttrByStar has to have run before.
void Hero::_addAttrByOneLvl(bool remove) {
  for (int p : {Attr_Forza, Attr_Wit, Attr_Agility}) {
    Decimal s = remove ? -attr_.up.get(p) : attr_.up.get(p);
    attr_.base.add(p, s);
    _addAttr1(p, s);
  }
}

void Hero::addExp(int64_t amount) {
  if (amount <= 0) return;
  data_.exp += amount;
  // Each turn either gains a level or holds the hero at a cap (exp becomes
  // maxExp - 1), and levels stop at the top level, so the loop ends.
  while (data_.exp > data_.maxExp) {
    // The old threshold comes off first because upLvl loads the next level's maxExp. With maxExp
    // 100 and exp 90, a gain of 60 makes 150, and 50 is left for the new level. A total of exactly
    // 100 gains no level yet.
    data_.exp -= data_.maxExp;
    upLvl();
  }
}

void Hero::upLvl() {
  const int playerLvl = linkedPlayerLevel();
  // Up to HeroRestrictedLvl the player's level does not hold the hero back. Past it, a hero that
  // has reached the player's level gains no more levels.
  if (playerLvl > common().HeroRestrictedLvl && data_.lvl == playerLvl) {
    setExpFull();
    return;
  }
  if (data_.lvl >= common().MaxPlayerLvl) {
    setExpFull();
    return;
  }
  ++data_.lvl;
  _addAttrByOneLvl();
  // Must follow the increment, since the new threshold is looked up from data_.lvl.
  _initUpgradeProp();
  // The tag is 1 only when the main city exists and the marker is on. The marker is not worked out
  // while the city is closed.
  if (ObjNotification* bus = ObjNotificationM.tryGet())
    bus->postEvent(NOTICE_VISIBLE, EventData{{"tag", linkedMainCityOpen() && linkedUseNewGoods() ? 1 : 0}});
}

void Hero::setLvl(int level) {
  if (level < 0) {
    logError("hero %d: level %d refused", data_.id, level);
    return;
  }
  const int playerLvl = linkedPlayerLevel();
  // If HeroRestrictedLvl were 20, a player at level 30 asking for 40 would get 30, while a player
  // at 15 would get the 40 unclamped.
  if (playerLvl < level && playerLvl > common().HeroRestrictedLvl) level = playerLvl;
  if (level == data_.lvl) return;
  const bool down = level < data_.lvl;
  const int steps = down ? data_.lvl - level : level - data_.lvl;
  // Replays the one-level share once per level crossed: going from 12 to 9 takes three shares
  // back. Experience is left as it was.
  for (int i = 0; i < steps; ++i) _addAttrByOneLvl(down);
  data_.lvl = level;
  _initUpgradeProp();
}

Decimal Hero::starGrowth(int star, int primaryId) const {
  const props::HeroStarRow* row = props::herostarprop().getProp(data_.id, star);
  if (!row) return Decimal();
  double v = primaryId == Attr_Forza ? row->UpForza : primaryId == Attr_Wit ? row->UpWit : row->UpAgility;
  return Decimal::fromDouble(v);
}

// Rebuilds the growth per level as the sum over stars 1 to the current one and overwrites
// attr_.up, so repeated calls do not pile up. A star without a row is logged and counts as
// nothing.
void Hero::setUpAttrByStar() {
  Decimal sum[3];
  for (int s = 1; s <= data_.star; ++s) {
    if (!props::herostarprop().getProp(data_.id, s)) {
      logError("hero:%d star:%d herostarprop not cfg!", data_.id, s);
      continue;
    }
    // Here p is the attribute id itself and p - 1 its slot in sum, so the three primary attributes
    // must keep the ids 1 to 3.
    for (int p = 1; p <= 3; ++p) sum[p - 1] += starGrowth(s, p);
  }
  for (int p = 1; p <= 3; ++p) attr_.up.set(p, sum[p - 1]);
}

// Expects data_.star to be raised already, because setUpAttrByStar sums up to it. Level-ups after
// this call then use the new growth.
void Hero::_addAttrByStar(int star) {
  setUpAttrByStar();
  if (props::herostarprop().getProp(data_.id, star)) {
    for (int p : {Attr_Forza, Attr_Wit, Attr_Agility}) {
      // The levels already gained are paid the new star's growth in one go: a growth of 1.5 at
      // level 20 adds 30.
      Decimal g = starGrowth(star, p) * static_cast<int64_t>(data_.lvl);
      attr_.base.add(p, g);
      _addAttr1(p, g);
    }
  }
  if (artifact_) artifact_->setResArtfactAttrInfo(star > kTopOrdinaryStar);
}

void Hero::_initColorProp() {
  if (const props::HeroColorRow* row = props::herocolorprop().getProp(data_.id, data_.color)) {
    colorProp_ = *row;
    return;
  }
  // Without a row a blank one is stored under the hero's id and colour, so nothing of the previous
  // colour lingers in colorProp_.
  colorProp_ = props::HeroColorRow{};
  colorProp_.ID = data_.id;
  colorProp_.Color = data_.color;
}

void Hero::_addAttrByColor(int colour) {
  for (const auto& [a, x] : props::herocolorprop().getToCurColorRefAddAttrLst(data_.id, colour)) {
    Decimal d = Decimal::fromDouble(x);
    addToBase(a, d);
    _addAttr2(a, d);
  }
}

// Gives the LW value minus the W value for each primary attribute: 12 against 9 gives 3, and a
// lower LW value gives a negative entry. washValue_ is overwritten on each call, while the caller
// gets a copy.
AttrTable Hero::getWashValue() {
  washValue_.clear();
  washValue_.set(Attr_Forza, data_.LWForza - data_.WForza);
  washValue_.set(Attr_Agility, data_.LWAgility - data_.WAgility);
  washValue_.set(Attr_Wit, data_.LWWit - data_.WWit);
  return washValue_;
}

bool Hero::isWashNotSaved() const {
  return data_.LWForza != data_.WForza || data_.LWAgility != data_.WAgility || data_.LWWit != data_.WWit;
}

// Applies the difference but leaves the LW and W fields as they are, so it has to run while they
// still differ, and a second call would add the same difference again.
void Hero::_addAttrByWash() {
  AttrTable d = getWashValue();
  for (int p : {Attr_Forza, Attr_Wit, Attr_Agility}) {
    attr_.base.add(p, d.get(p));
    _addAttr1(p, d.get(p));
  }
}

// ---- checks and costs ----------------------------------------------------------

std::optional<StarNeed> Hero::getNextStarNeedItem() const {
  // Star 4 asks for row 5. At star 10 the same top row is asked for again, so the answer there is
  // the last step's need and not an empty one.
  const int star = data_.star >= kTopStar ? kTopStar : data_.star + 1;
  const props::HeroStarRow* row = props::herostarprop().getProp(data_.id, star);
  if (!row) return std::nullopt;
  return StarNeed{row->CostCoin, row->ClipNum, getStarID()};
}

std::vector<ColourNeed> Hero::getNextColorNeedItem() const {
  // Colour values have gaps, so the next one comes from the table and not from adding 1.
  std::optional<int> next = props::herocolorprop().getNextHeroColorVal(data_.id, data_.color);
  if (!next) return {};
  const props::HeroColorRow* row = props::herocolorprop().getProp(data_.id, *next);
  if (!row) return {};
  const std::pair<int, int> items[] = {
      {row->Item1ID, row->Item1Num}, {row->Item2ID, row->Item2Num}, {row->Item3ID, row->Item3Num}, {row->Item4ID, row->Item4Num}};
  std::vector<ColourNeed> out;
  // All four item slots are passed on, each with the same colour and level need, which is why
  // isCanUpgrade reads NeedLvl from the first entry alone.
  for (const auto& [id, num] : items) out.push_back(ColourNeed{id, num, row->Color, row->NeedLvl});
  return out;
}

bool Hero::isCanUpgrade() const {
  if (data_.color < 10 || data_.color >= props::herocommprop().getProp().MaxHeroColor) return false;
  std::vector<ColourNeed> need = getNextColorNeedItem();
  if (need.empty() || need.front().NeedLvl > data_.lvl) return false;
  for (const ColourNeed& n : need)
    if (held(n.id) < n.num) return false;
  return true;
}

bool Hero::isCanUpstar() const {
  // Covers the steps up to star 5 only; later ones belong to getNextAwakenEnable. It compares
  // shards and does not look at the coin cost.
  if (data_.star < 1 || data_.star >= kTopOrdinaryStar) return false;
  const props::HeroStarRow* row = props::herostarprop().getProp(data_.id, data_.star + 1);
  return row && held(getStarID()) >= row->ClipNum;
}

bool Hero::isAwaken() const {
  if (data_.star < kTopOrdinaryStar) return false;
  // The row of star 6 is used whatever the current star is, so a hero at star 8 is still measured
  // by the colour need of the first awakening step.
  const props::HeroStarRow* row = props::herostarprop().getProp(data_.id, kTopOrdinaryStar + 1);
  return row && data_.color >= row->AwakenNeedColor;
}

bool Hero::getNextAwakenEnable() const {
  if (data_.star < kTopOrdinaryStar || data_.star >= kTopStar) return false;
  const props::HeroStarRow* row = props::herostarprop().getProp(data_.id, data_.star + 1);
  if (!row) return false;
  return held(getStarID()) >= row->ClipNum && held(common().RuneGoodsID) >= row->AwakenCostRune &&
         data_.color >= row->AwakenNeedColor;
}

bool Hero::checkEquipIsFitCareerID(int itemId) const {
  const props::EquipRow* row = props::equipprop().getProp(itemId);
  if (!row) {
    logError("hero %d: item %d has no equipment row", data_.id, itemId);
    return false;
  }
  int k = row->EpCareerID;
  // A career value outside 1 to 3 counts as 0, which fits every hero; 1 to 3 must equal the hero's
  // MPType.
  if (k < 1 || k > 3) k = 0;
  return k == 0 || k == getProp().MPType;
}

}  // namespace orv::app
