#include "app/uitab/battleSettlement/UIDamageSettlementControllers.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "app/ScenesM.h"
#include "app/common/LangM.h"
#include "app/models/Decimal.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/StandInModels.h"
#include "app/uitab/battleSettlement/pieces/SettleLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr int64_t kDamageMaxWhole = int64_t{1} << 53;
constexpr float kDamageCoinGap = 10;

nlohmann::json damageForcedWin(nlohmann::json data) {
  if (!data.is_object()) data = nlohmann::json::object();
  data["BRet"] = battle::BWIN;
  return data;
}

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
                                     {" （+" + percentText() + "%）", kGreen}});
  const float y = line1_->getPosition().y + 4;
  addLine(damageLine_, kContentOffsetX, y);
  auto icon = ui::ImageView::create(kCoinIcon);
  icon->setAnchorPoint({0, 0.5f});
  const Size ls = damageLine_->getContentSize();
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
    if (auto cur = r.whole(*enc, "CurValue", 0, kDamageMaxWhole); cur.present() && Player) Player->setCoin(*cur.value);
    r.logFaults();
  }
  if (!WorldBossM || !WorldBossM->getIsAutoFight() || !content_) return;
  // Fighting automatically: the screen closes itself, with no board and no event.
  std::weak_ptr<UIController> weak = weak_from_this();
  content_->runAction(Sequence::create(DelayTime::create(kAutoCloseSeconds), CallFunc::create([weak] {
                                         auto self = weak.lock();
                                         auto uiC = self ? self->uiCPtr() : nullptr;
                                         if (uiC && ScenesM) ScenesM->destroyCCSUI(uiC->getRealName());
                                       })));
}

}  // namespace orv::app
