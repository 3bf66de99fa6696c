/*
 * Builds result screens that report damage dealt instead of victory or defeat. The base marks the
 * record as won before the parent class receives it, then draws one row of damage, HP share and
 * coins; the derived screens supply the share and the coins through virtual calls. Each
 * showContent keeps a fixed order, because the row takes its height from the first divider and
 * nothing is drawn without it. The last step writes the server's new totals to the shared models.
 */
#include "app/uitab/battleSettlement/UIDamageSettlementControllers.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/UnionEvents.h"
#include "app/models/Decimal.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/union/UnionGoodModel.h"
#include "app/models/union/UnionM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/props/goodsprop.h"
#include "app/uitab/battleSettlement/pieces/SettleLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr int64_t kDamageMaxWhole = int64_t{1} << 53;
constexpr float kDamageCoinGap = 10;

// An array or plain value would throw on the BRet assignment, so a non-object becomes an empty
// object first. The parent class thus gets an object every time, and a missing answer shows zero
// damage.
nlohmann::json damageForcedWin(nlohmann::json data) {
  if (!data.is_object()) data = nlohmann::json::object();
  data["BRet"] = battle::BWIN;
  return data;
}

// Treats an explicit null like a missing key. The pointer aims into the record, so it must not
// outlive it.
const nlohmann::json* damageChild(const nlohmann::json& record, const char* key) {
  if (!record.is_object()) return nullptr;
  auto it = record.find(key);
  return it == record.end() || it->is_null() ? nullptr : &*it;
}

}  // namespace

UIDamageSettlementBase::UIDamageSettlementBase(nlohmann::json data, std::shared_ptr<const LineUp> lineUp)
    : UIClimbTowerSettlementController(damageForcedWin(std::move(data)), std::move(lineUp)) {}

void UIDamageSettlementBase::showInfo() {
  if (!content_ || !line1_) return;
  using namespace settleColors;
  damageLine_ = createMsgInfoLayout({{getLangTxt("伤害") + ": " + std::to_string(whole("Dmg", 0)), kYellow},
                                     {langMarks(" （+") + percentText() + langMarks("%）"), kGreen}});
  const float y = line1_->getPosition().y + 4;
  addLine(damageLine_, kContentOffsetX, y);
  auto icon = ui::ImageView::create(kCoinIcon);
  icon->setAnchorPoint({0, 0.5f});
  const Size ls = damageLine_->getContentSize();
  // Icon and number are anchored at their left middle, so each starts after the piece before it
  // and a longer damage text pushes both right.
  icon->setPosition(kContentOffsetX + ls.width + kDamageCoinGap, y + ls.height / 2);
  content_->addChild(icon);
  coinLabel_ = MyLabel::create(settleLabelParams(std::to_string(coinsGained()), kLabelSize));
  coinLabel_->setAnchorPoint({0, 0.5f});
  coinLabel_->setPosition(icon->getPosition().x + icon->getContentSize().width + kDamageCoinGap / 2,
                          y + ls.height / 2);
  content_->addChild(coinLabel_);
}

// ---- the world boss ----

std::string UIWBSettlementController::barPercent(double barValue) {
  // Rounds in decimal, then prints whole hundredths: 0.125 becomes 12.5, then 1250, then "12.50".
  // The sign is printed apart because integer division loses it on small values: -0.005 gives -50
  // hundredths, and -50 / 100 is 0.
  const Decimal pct = (Decimal::fromDouble(barValue) * 100).roundTo(2);
  const int64_t cents = pct.raw() / (Decimal::kScale / 100);
  const int64_t mag = cents < 0 ? -cents : cents;
  char text[40];
  std::snprintf(text, sizeof text, "%s%" PRId64 ".%02" PRId64, cents < 0 ? "-" : "", mag / 100, mag % 100);
  return text;
}

std::string UIWBSettlementController::percentText() const {
  ServerFieldReader r("world boss result");
  const double bar = data_.is_object() ? r.number(data_, "BarValue", -1e6, 1e6).valueOr(0) : 0;
  r.logFaults();
  return barPercent(bar);
}

int64_t UIWBSettlementController::coinsGained() const {
  const nlohmann::json* enc = damageChild(data_, "EncCoin");
  if (!enc) return 0;
  ServerFieldReader r("world boss result");
  const int64_t coins = r.whole(*enc, "Param1", 0, kDamageMaxWhole).valueOr(0);
  r.logFaults();
  return coins;
}

void UIWBSettlementController::showContent() {
  auto* node = root();
  if (!node) return;
  content_ = ui::Layout::create();
  content_->setPosition(contentOrigin());
  node->addChild(content_, 4);
  showLines();
  showHeroList();
  showInfo();
  showEnc();
}

void UIWBSettlementController::showEnc() {
  if (const nlohmann::json* enc = damageChild(data_, "EncCoin")) {
    ServerFieldReader r("world boss result");
    // CurValue is the new balance, while Param1, shown in the row, is the gain. If CurValue is
    // absent the balance stays as it was instead of dropping to zero.
    if (auto cur = r.whole(*enc, "CurValue", 0, kDamageMaxWhole); cur.present() && Player) Player->setCoin(*cur.value);
    r.logFaults();
  }
  if (!WorldBossM || !WorldBossM->getIsAutoFight() || !content_) return;
  // Fighting automatically: the screen closes itself, with no board and no event.
  std::weak_ptr<UIController> weak = weak_from_this();
  content_->runAction(Sequence::create(DelayTime::create(kAutoCloseSeconds), CallFunc::create([weak] {
                                         // The action runs on content_, which the screen owns, so
                                         // a strong pointer here would let the screen keep itself
                                         // alive. If the screen has gone by then, lock() gives
                                         // null and nothing happens.
                                         auto self = weak.lock();
                                         auto uiC = self ? self->uiCPtr() : nullptr;
                                         if (uiC && ScenesM) ScenesM->destroyCCSUI(uiC->getRealName());
                                       })));
}

// ---- the union instance ----

std::string UIUnionSettlementController::hpPercent(double oldCurHP, double newCurHP, double oldMaxHP) {
  // Counts in hundredths of a percent: 1000 HP down to 875, of a maximum of 1000, is 0.125, so
  // 1250, shown as "12.5". Raising the maximum to at least 1 avoids a division by zero, and the
  // cap keeps the cast within int64_t.
  const long double max = std::max<long double>(1, oldMaxHP);
  const long double units = std::floor((static_cast<long double>(oldCurHP) - newCurHP) / max * 10000);
  const int64_t hundredths = units > 0 ? static_cast<int64_t>(std::min<long double>(units, 1e15)) : 0;
  std::string text = std::to_string(hundredths / 100);
  const int64_t frac = hundredths % 100;
  if (frac != 0) {
    char digits[4];
    // The leading zero keeps 5 hundredths as ".05" instead of ".5"; a zero in second place is
    // dropped, so 50 becomes ".5".
    std::snprintf(digits, sizeof digits, "%02" PRId64, frac);
    text += ".";
    text += digits[0];
    if (digits[1] != '0') text += digits[1];
  }
  return text;
}

int64_t UIUnionSettlementController::coinsGained() const { return whole("EncCoin", 0); }

std::string UIUnionSettlementController::percentText() const { return hpPercent(oldCurHP_, newCurHP_, oldMaxHP_); }

// Fills the HP fields that percentText reads, so it must run before the row is drawn. It also runs
// before showEnc hands the new chapter records to UnionM, the source of the HP before the fight.
void UIUnionSettlementController::readHp() {
  const nlohmann::json* per = damageChild(data_, "PerChaIf");
  ServerFieldReader r("union instance result");
  const int64_t chapter = per && per->is_object() ? r.whole(*per, "ChapterID", 0, kDamageMaxWhole).valueOr(0) : 0;
  if (UnionM) std::tie(oldCurHP_, oldMaxHP_) = UnionM->getChapterMonsterHP(chapter);
  // Without an enemy list the share stays 0. With one, the HP left is the sum of its entries, and
  // an entry with no readable CurHP adds nothing, which raises the share.
  newCurHP_ = oldCurHP_;
  const nlohmann::json* cha = damageChild(data_, "ChaIf");
  const nlohmann::json* enemy = cha && cha->is_object() ? r.object(*cha, "EnemyIf") : nullptr;
  if (const nlohmann::json* list = enemy ? r.list(*enemy, "EnemyHM", 100) : nullptr) {
    double sum = 0;
    for (const nlohmann::json& m : *list) sum += r.number(m, "CurHP", 0, 1e15).valueOr(0);
    newCurHP_ = sum;
  }
  r.logFaults();
}

void UIUnionSettlementController::showContent() {
  auto* node = root();
  if (!node) return;
  content_ = ui::Layout::create();
  content_->setPosition(contentOrigin());
  node->addChild(content_, 4);
  showLines();
  showHeroList();
  readHp();
  showPlayerInfo();
  showEnc();
}

void UIUnionSettlementController::showEnc() {
  ServerFieldReader r("union instance result");
  if (auto coin = r.whole(data_, "CurCoin", 0, kDamageMaxWhole); coin.present() && Player) Player->setCoin(*coin.value, false);
  if (const nlohmann::json* hires = damageChild(data_, "HirePLst"); hires && UnionM) UnionM->setPerHierPlst(*hires);
  const nlohmann::json* goods = r.list(data_, "GoodsLst", 200);
  std::vector<BonusItem> items;
  if (goods) {
    nlohmann::json touched = nlohmann::json::array();
    for (const nlohmann::json& e : *goods) {
      const nlohmann::json* u = e.is_object() ? r.object(e, "UGoodsIf") : nullptr;
      const nlohmann::json* g = u ? r.object(*u, "GoodsIf") : nullptr;
      if (!g) continue;
      // The goods record goes to UnionGoodM even when its ID or count can't be read and the item
      // is left off the screen's list.
      touched.push_back(*u);
      auto id = r.whole(*g, "ID", 1, INT32_MAX);
      auto num = r.whole(e, "EncGoodsNum", 0, kDamageMaxWhole);
      if (!id.present() || !num.present()) continue;
      BonusItem item;
      item.id = static_cast<int>(*id.value);
      item.count = *num.value;
      item.color = props::goodsprop().colorOf(item.id).value_or(0);
      items.push_back(item);
    }
    if (UnionGoodM) UnionGoodM->updateGoodLst(touched);
  }
  if (UnionM) {
    for (const char* key : {"PerChaIf", "ChaIf"}) {
      const nlohmann::json* rec = damageChild(data_, key);
      if (!rec || !rec->is_object()) continue;
      const int64_t chapter = r.whole(*rec, "ChapterID", 0, kDamageMaxWhole).valueOr(0);
      if (key == std::string_view("PerChaIf")) UnionM->setPriChapterInfo(chapter, *rec);
      else UnionM->setPubChapterInfo(chapter, *rec);
    }
  }
  r.logFaults();
  // Posted once coins, goods and chapters have been handed to their models, and ahead of the
  // return below, so listeners are told even when no items were gained.
  if (ObjNotificationM) ObjNotificationM->postEvent(UNION_INS_INFO_UPDATE);
  if (items.empty() || !content_) return;
  items_ = SettlePropList::create(items);
  std::weak_ptr<UIController> weak = weak_from_this();
  items_->setController([weak](const std::optional<SettlePropTouch>& info, bool show) {
    if (auto self = std::static_pointer_cast<UIChapterSettlementController>(weak.lock())) self->propInfoShow(info, show);
  });
  items_->setPosition(kItemsX, kItemsY);
  content_->addChild(items_);
  items_->appear(0, kItemsSeconds);
  makePropInfo();
}

}  // namespace orv::app
