/*
 * Builds and fills a ranking row that shows a player's name and union and the two amounts LJCoin
 * and LJGold. _initRankLab creates the labels and must run before setRankData, which writes to
 * them without a null check. setRankData also sets playerID_, and the touch listener from
 * addArenaEvent reads it at tap time, so a refilled row opens the player it shows now.
 */
#include "app/uitab/rankList/privateShop/shopPlayerRank.h"

#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/ServerFields.h"
#include "app/uitab/arena/icon/playerIcon.h"
#include "app/uitab/common/PanelShowPlayerInfo.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/ladder/ladderText.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr int64_t kShopRowMaxId = int64_t{1} << 53;
constexpr float kShopRowTextX = 225;

std::shared_ptr<ui::Text> shopRowText(Node& host, float size, Color3B color, Vec2 at) {
  auto t = MyLabel::create("", size, color);
  t->setAnchorPoint({0, 0.5f});
  t->setPosition(at);
  host.addChild(t, 3);
  return t;
}

// An absent or null field gives an empty text without a fault; a value of another type gives an
// empty text too, but is noted for the log.
std::string shopRowString(const nlohmann::json& record, const char* key, ServerFieldReader& r) {
  auto it = record.find(key);
  if (it == record.end() || it->is_null()) return {};
  if (!it->is_string()) {
    r.fault(key, "not a text");
    return {};
  }
  return it->get<std::string>();
}

}  // namespace

std::shared_ptr<shopPlayerRank> shopPlayerRank::create() { return make<shopPlayerRank>(); }

void shopPlayerRank::addArenaEvent() {
  // The row's own listener: it ends with the row.
  addTouchEventListener([this](ui::Widget&, ui::TouchEventType type) {
    // setRankData accepts an id of 0 and leaves none when the id does not read; a tap opens
    // nothing in either case.
    if (type != ui::TouchEventType::Ended || !playerID_ || *playerID_ <= 0) return;
    PanelShowPlayerInfo::open(PlayerInfoParams(*playerID_, 0));
  });
}

void shopPlayerRank::_initRankLab() {
  LabelParams p;
  p.size = 22;
  nick_ = MyLabel::newShadow(p);
  nick_->setAnchorPoint({0, 0.5f});
  nick_->setPosition(kShopRowTextX, 82);
  addChild(nick_, 3);

  earnCap_ = shopRowText(*this, 20, Color3B::white(), {kShopRowTextX, 54});
  earnCap_->setString(getLangTxt("守店累计："));
  // The caption's text has to be set before its width is measured. A caption 100 wide puts the
  // coin icon at 329 and the coin amount at 363.
  float x = kShopRowTextX + earnCap_->getContentSize().width + 4;
  coinIcon_ = ui::ImageView::create(kCoin);
  coinIcon_->setScale(0.6f);
  coinIcon_->setAnchorPoint({0, 0.5f});
  coinIcon_->setPosition(x, 54);
  addChild(coinIcon_, 3);
  coin_ = shopRowText(*this, 20, Color3B::white(), {x + 34, 54});
  goldIcon_ = ui::ImageView::create(kGold);
  goldIcon_->setScale(0.6f);
  goldIcon_->setAnchorPoint({0, 0.5f});
  addChild(goldIcon_, 3);
  gold_ = shopRowText(*this, 20, Color3B::white(), {0, 54});

  unionCap_ = shopRowText(*this, 20, Color3B::white(), {kShopRowTextX, 26});
  unionCap_->setString(getLangTxt("公会") + langMarks("："));
  union_ = shopRowText(*this, 20, {99, 239, 61}, {kShopRowTextX + unionCap_->getContentSize().width, 26});
}

void shopPlayerRank::setRankData(const nlohmann::json& row, int64_t rank) {
  ServerFieldReader r("guard ranking row");
  static const nlohmann::json kNone = nlohmann::json::object();
  const nlohmann::json* playerIf = row.is_object() ? r.object(row, "PlayerIf") : nullptr;
  // An unreadable player record is replaced by the empty kNone, so the reads below fall back to
  // their defaults and no text of an earlier player stays on a refilled row.
  const nlohmann::json& p = playerIf ? *playerIf : kNone;
  playerID_ = r.whole(p, "PlayerID", 0, kShopRowMaxId).value;
  if (rankLab_) rankLab_->setString(std::to_string(rank));
  bgTexture_ = bgOfPlace(rank);
  if (bg_) bg_->loadTexture(bgTexture_);
  if (icon_) icon_->init(getPlayerMID(r.whole(p, "MID", 0, INT32_MAX).valueOr(0)), r.whole(p, "Lvl", 0, 1000000).value);
  const int64_t vip = r.whole(p, "VipLvl", 0, 1000).valueOr(0);
  if (vipLab_) vipLab_->setString(std::to_string(vip));
  if (vipBg_) vipBg_->setVisible(vip > 0);
  nick_->setString(ladderShownName(shopRowString(p, "Nickname", r), playerID_.value_or(0)));
  const nlohmann::json& rec = row.is_object() ? row : kNone;
  coin_->setString(std::to_string(r.whole(rec, "LJCoin", 0, kShopRowMaxId).valueOr(0)));
  gold_->setString(std::to_string(r.whole(rec, "LJGold", 0, kShopRowMaxId).valueOr(0)));
  // The gold parts follow the coin amount, so its text has to be set first. An amount that starts
  // at 363 and is 50 wide puts the gold icon at 429 and the gold amount at 463.
  const float gx = coin_->getPositionX() + coin_->getContentSize().width + 16;
  goldIcon_->setPosition(gx, 54);
  gold_->setPosition(gx + 34, 54);
  union_->setString(shopRowString(p, "UnionNi", r));
  r.logFaults();
}

}  // namespace orv::app
