/*
 * Runs a recruit in two halves. The dialog half fixes the price at construction, checks the coins
 * on OK and sends the request; answered_ is shared by the player's tap and the tutorial's, so one
 * of them counts. The answer half is static and tied to the screen, not to the dialog: it reads
 * and checks the whole answer first, then writes roster, shards and coins, and last shows the
 * display and posts the event.
 */
#include "app/uitab/heroPanel/heroSummonDB.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/LangM.h"
#include "app/common/events/AltarEvents.h"
#include "app/guide/GuideM.h"
#include "app/models/BagM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/heroData.h"
#include "app/network/MsgID.h"
#include "app/props/heroprop.h"
#include "app/uitab/common/prompt/textureProp.h"
#include "app/uitab/heroPanel/summonHero.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"

namespace orv::app {

namespace {

// The roster when it is open, else the newest screen.
std::shared_ptr<UIControl> recruitOwner() {
  if (!ScenesM) return nullptr;
  const std::vector<std::string> rosters = ScenesM->realNamesOf(heroSummonDB::kRosterScreen);
  // The last name listed is taken; when it gives no screen, the current one serves instead.
  if (!rosters.empty())
    if (auto roster = ScenesM->screenOf(rosters.back())) return roster;
  return ScenesM->getCurCCSUI();
}

}  // namespace

std::optional<int64_t> heroSummonDB::priceOfStar(int star) { return heroData::recruitCoin(star); }

int64_t heroSummonDB::priceOf(int heroId) {
  const props::HeroRow* row = props::heroprop().getProp(heroId);
  // A missing row is not logged here; create() logs it once for the dialog.
  if (!row) return 0;
  const std::optional<int64_t> price = priceOfStar(row->Star);
  if (!price) {
    logError("heroSummonDB: the settings give no recruit price for star %d (hero %d); 0 is shown", row->Star, heroId);
    return 0;
  }
  return *price;
}

// The price is read once, here, so the number shown and the number checked on OK cannot differ.
heroSummonDB::heroSummonDB(int heroId, std::function<void()> openFn, std::function<void()> closeFn,
                           std::weak_ptr<UIControl> uiC)
    : ConfirmDB(std::move(openFn), std::move(closeFn), std::move(uiC)), id_(heroId), needCoin_(priceOf(heroId)) {}

std::shared_ptr<heroSummonDB> heroSummonDB::create(int heroId) { return create(heroId, recruitOwner()); }

std::shared_ptr<heroSummonDB> heroSummonDB::create(int heroId, std::weak_ptr<UIControl> uiC,
                                                   std::function<void()> openFn, std::function<void()> closeFn) {
  auto screen = uiC.lock();
  auto d = engine::make<heroSummonDB>(heroId, std::move(openFn), std::move(closeFn), uiC);
  if (!props::heroprop().getProp(heroId)) logError("heroSummonDB: hero %d has no row in the hero table; the price is 0", heroId);
  // The roster's grid registers the handler with its own listener; a dialog
  // opened elsewhere brings one along.
  if (screen && NetworkM && !NetworkM->hasHandler(MsgID::msgid_P_HERO_CLIP_RECUIT_ACK)) listenReply(screen);
  d->addRun(getLangTxt("召唤该英雄需要花费") + ":", dbColor::kBodyBlue);
  d->addPrice(textureProp::coin, std::to_string(d->needCoin_), true);
  d->virtualInit();
  if (GuideM && d->sBtn()) {
    // The tutorial keeps this callback, so it holds the dialog weakly: a tap after the dialog has
    // gone answers false instead of keeping it alive.
    std::weak_ptr<engine::Node> self = d->weak_from_this();
    GuideM->regGuidNodeClickEvent(d->sBtn()->shared_from_this(), kGuideName,
                                  [self](engine::Node&, engine::ui::TouchEventType phase, int) {
                                    auto dlg = std::static_pointer_cast<heroSummonDB>(self.lock());
                                    return dlg && dlg->guideTap(phase);
                                  });
  }
  return d;
}

bool heroSummonDB::open(int heroId) {
  auto screen = recruitOwner();
  auto layer = screen ? screen->getLayer() : nullptr;
  // A screen without a layer fails like no screen at all, as there is nothing to add the dialog
  // to.
  if (!layer) {
    logError("heroSummonDB: no screen is open to show the recruit of hero %d over", heroId);
    return false;
  }
  auto d = create(heroId, screen);
  if (!d) return false;
  layer->addChild(d, kZ);
  return true;
}

bool heroSummonDB::confirm(engine::ui::TouchEventType phase) {
  if (phase != engine::ui::TouchEventType::Ended || answered_) return false;
  // Set before the coins are checked, so a refusal uses the dialog up as well: a second tap
  // neither sends nor opens another not-enough dialog.
  answered_ = true;
  const int64_t coins = Player ? Player->getCoin() : 0;
  // Equal is enough: a price of 500 passes with 500 coins and is refused with 499. Without a
  // Player the coins count as 0.
  if (needCoin_ > coins) {
    auto screen = owner().lock();
    auto layer = screen ? screen->getLayer() : nullptr;
    // Added to the owner's layer rather than to this dialog, so it stays when this one closes.
    if (auto nd = costNotEnough::create(costNotEnough::kCoins, owner()); nd && layer) layer->addChild(nd, costNotEnough::kZ);
    return false;
  }
  if (!NetworkM) {
    logError("heroSummonDB: no game-server session; hero %d is not recruited", id_);
    return false;
  }
  NetworkM->sendMsg(MsgID::msgid_P_HERO_CLIP_RECUIT_REQ, MsgData{{"ID", id_}});
  return true;
}

void heroSummonDB::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType eventType) { confirm(eventType); }

bool heroSummonDB::guideTap(engine::ui::TouchEventType phase) {
  if (phase != engine::ui::TouchEventType::Ended || answered_) return false;
  // confirm() sets answered_, so a repeated tutorial tap stops at the check above. Its result is
  // kept because the dialog closes whether or not the request went.
  const bool sent = confirm(phase);
  closeStep();
  if (getParent()) closeActionByKey("bg");
  return sent;
}

void heroSummonDB::listenReply(const std::shared_ptr<UIControl>& screen, RecruitListener onRecruit) {
  if (!screen || !NetworkM) return;
  // The handler is registered under the screen and holds it weakly, so that it does not itself
  // keep a closed screen alive.
  std::weak_ptr<UIControl> weak = screen;
  NetworkM->registerMsg(
      MsgID::msgid_P_HERO_CLIP_RECUIT_ACK,
      [weak, onRecruit = std::move(onRecruit)](int32_t, uint32_t, int32_t, MsgData& ack) {
        onRecruitReply(ack, weak, onRecruit);
      },
      screen.get());
}

bool heroSummonDB::onRecruitReply(const nlohmann::json& ack, const std::weak_ptr<UIControl>& screen,
                                  const RecruitListener& onRecruit) {
  if (!ack.is_object()) {
    logError("heroSummonDB: a recruit answer that is not a record; nothing changes");
    return false;
  }
  ServerFieldReader r("recruit answer");
  const Field<int64_t> err = r.whole(ack, "ErrCode", INT32_MIN, INT32_MAX);
  const nlohmann::json* heroIf = r.object(ack, "HeroIf");
  // Stands in for an absent HeroIf, so that HeroID and Star read as missing and no null pointer is
  // followed.
  const nlohmann::json none = nlohmann::json::object();
  const Field<int64_t> id = r.whole(heroIf ? *heroIf : none, "HeroID", 1, INT32_MAX);
  const Field<int64_t> star = r.whole(heroIf ? *heroIf : none, "Star", 1, kMaxStar);
  const Field<int64_t> clip = r.whole(ack, "ClipNum", 0, PlayerRecord::kMaxAmount);
  const Field<int64_t> coin = r.whole(ack, "CurCoin", 0, PlayerRecord::kMaxAmount);
  // A half-read answer would leave the hero, the shards and the coins out of
  // step with the server: any unreadable field drops the whole answer.
  if (!r.clean() || err.valueOr(0) != 0 || !id.present()) {
    if (err.valueOr(0) != 0) r.fault("ErrCode", "not 0");
    if (!id.present() && !id.invalid()) r.fault("HeroIf.HeroID", "missing");
    r.fault("answer", "nothing changes");
    r.logFaults();
    return false;
  }
  const int heroId = static_cast<int>(*id.value);
  const props::HeroRow* row = props::heroprop().getProp(heroId);
  if (!row) {
    logError("heroSummonDB: the recruit answer names hero %d, which has no row in the hero table; nothing changes", heroId);
    return false;
  }
  // Also stops a repeated answer for the same hero, which would otherwise write the amounts and
  // show the display a second time.
  if (HeroM && HeroM->isOwnHeroByID(heroId)) {
    logError("heroSummonDB: the recruit answer names hero %d, which the player owns already; nothing changes", heroId);
    return false;
  }
  // From here on the answer is applied, if only in part: with ClipNum absent and CurCoin 1200 the
  // hero is added, the coins become 1200 and the shards stay.
  if (!clip.present()) r.fault("ClipNum", "missing: the shards stay");
  if (!coin.present()) r.fault("CurCoin", "missing: the coins stay");
  r.logFaults();

  // Runs before the roster changes, so what the listener notes is in place when the new hero and
  // the event below arrive.
  if (onRecruit) onRecruit(heroId);
  if (HeroM) HeroM->_addHeroFromChipById(heroId, star.present() ? static_cast<int>(*star.value) : row->Star);
  // The amounts are totals, not differences: ClipNum 5 leaves 5 shards whatever the bag held
  // before.
  if (clip.present() && BagM) {
    if (row->ClipItemID > 0) BagM->setGoodsNumByID(row->ClipItemID, *clip.value);
    else logError("heroSummonDB: hero %d has no shard item in the hero table; its shards are not written", heroId);
  }
  if (coin.present() && Player) Player->setCoin(*coin.value);
  // A screen that has gone costs only the display and its sound; the data is already written and
  // the event still goes out.
  if (auto s = screen.lock()) {
    if (auto layer = s->getLayer()) layer->addChild(summonHero::create(heroId, false), kDisplayZ);
    if (Audio) Audio->playSound(kSummonSound, s.get());
  }
  // The roster's grids take the new hero from it (the tutorial's new-hero target).
  if (ObjNotificationM) ObjNotificationM->postEvent(CHIP_TO_SUMMON_HERO, EventData{{"heroID", heroId}});
  return true;
}

}  // namespace orv::app
