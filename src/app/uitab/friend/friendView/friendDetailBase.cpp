/*
 * Draws a player card from server JSON (header, tier animation, power text and hero line-up) and
 * runs the card's opening and closing. A derived panel sets imgHead_ first and then calls pop,
 * createPlayerPanel and the show methods, which draw less when a node of the layout is missing.
 * Closing goes one way: closeAc sets closing_, disables the panel and shrinks the card, and its
 * last action calls exitToRemove, which sets removed_ and leaves the parent. exitToRemove is
 * virtual, so a derived panel can drop its listeners before the base detaches it.
 */
#include "app/uitab/friend/friendView/friendDetailBase.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/ScreenLayer.h"
#include "app/UIControl.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/models/ServerFields.h"
#include "app/models/friend/FriendM.h"
#include "app/uitab/chatPanel/playerInfo/partnerFmtIcon.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/recordPanel/headIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/friend/uiFriendController.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

using namespace engine;
using nlohmann::json;

namespace {

constexpr Color3B kFriendCaptionColor{255, 200, 90};
constexpr Color3B kValueColor{255, 255, 255};

}  // namespace

// A shared_ptr must already own the panel, so this cannot be called from a constructor.
std::weak_ptr<friendDetailBase> friendDetailBase::weakPanel() {
  return std::static_pointer_cast<friendDetailBase>(shared_from_this());
}

ui::Button* friendDetailBase::closeButton() const {
  return basePanel_ ? basePanel_->seekByNameAs<ui::Button>("Button_close") : nullptr;
}

void friendDetailBase::_resEvent() {
  // Only the close button closes: a tap beside the card does nothing.
  auto* b = closeButton();
  if (!b) return;
  // basePanel_ holds the button and the button holds this listener; a shared pointer here would
  // form a cycle and keep the panel alive for good.
  auto self = weakPanel();
  b->addClickEventListener([self](ui::Widget&) {
    auto me = self.lock();
    // closeAc disables the panel, so a second tap during the shrink ends here, before the sound
    // plays again.
    if (!me || !me->isEnabled()) return;
    if (Audio) Audio->playSound(kCloseSound, me.get());
    me->closeAc();
  });
}

void friendDetailBase::pop() {
  setEnabled(true);
  // The card grows to 1.1 and settles at 1.0, 0.4 seconds in all.
  if (bgImg_) bgImg_->runAction(Sequence::create(ScaleTo::create(0.2, 1.1f), ScaleTo::create(0.2, 1.0f)));
}

// Repeated calls are harmless: once closing_ is set, no second shrink or removal is queued.
void friendDetailBase::closeAc() {
  if (closing_ || removed_) return;
  closing_ = true;
  setEnabled(false);
  auto self = weakPanel();
  // Builds the final step for whichever branch runs. It holds the panel weakly, as the panel may
  // be gone before the delay ends.
  auto done = [self] {
    return CallFunc::create([self] {
      if (auto me = self.lock()) me->exitToRemove();
    });
  };
  // Without a card image a plain delay of the same length takes the shrink's place, so the panel
  // leaves after kCloseSecs either way.
  if (bgImg_) bgImg_->runAction(Sequence::create(ScaleTo::create(kCloseSecs, 0.0f), done()));
  else runAction(Sequence::create(DelayTime::create(kCloseSecs), done()));
}

void friendDetailBase::exitToRemove() {
  if (removed_) return;
  removed_ = true;
  setEnabled(false);
  // Leaving the parent can release the last owner, so this stays the last statement and overrides
  // call the base last.
  removeFromParent();
}

void friendDetailBase::toast(const std::string& text) const {
  auto ui = FRIEND_UIC().lock();
  showToast(text, ui.get());
}

// The old header and its recorded values are cleared before the record is checked, so an
// unreadable record leaves an empty header and not the previous player's. Does nothing until
// imgHead_ is set.
void friendDetailBase::createPlayerPanel(const json& record) {
  if (!imgHead_) return;
  if (header_) header_->removeFromParent();
  header_ = ui::Layout::create();
  imgHead_->addChild(header_, 2);
  headerValues_ = {};
  vipShown_ = false;
  // On a const json, operator[] with an absent key is undefined behaviour, so contains is asked
  // first at both levels.
  const json* playerIf = record.is_object() && record.contains("PlayerIf") ? &record["PlayerIf"] : nullptr;
  const json* base = playerIf && playerIf->is_object() && playerIf->contains("BaseIf") ? &(*playerIf)["BaseIf"] : nullptr;
  if (!base || !base->is_object()) return;
  ServerFieldReader r("friend detail header");
  const int64_t mid = r.whole(*base, "MID", 0, kMaxFriendPlayerId).valueOr(1);
  const int64_t lvl = r.whole(*base, "Lvl", 0, 100000).valueOr(1);
  const int64_t vip = r.whole(*base, "VipLvl", 0, 100).valueOr(0);
  // Kept optional, unlike its neighbours: an unreadable id is drawn as an empty value and not as
  // 0.
  const auto playerId = r.whole(*base, "PlayerID", 0, kMaxFriendPlayerId).value;
  const int64_t rank = r.whole(*base, "Rank", 0, kMaxFriendPlayerId).valueOr(0);
  r.logFaults();
  auto text = [base](const char* key) {
    const auto it = base->find(key);
    return it != base->end() && it->is_string() ? it->get<std::string>() : std::string();
  };

  const Size plate = imgHead_->getContentSize();
  auto head = recordPanel::headIcon::create();
  // The range above lets 0 through; max raises it, so a MID of 0 and a missing one both pass 1 to
  // getPlayerMID.
  head->setHead(recordPanel::headIcon::HeadParams{getPlayerMID(std::max<int64_t>(mid, 1)), lvl});
  head->setHeadScale(kHeadWidth);
  const float headX = 20 + kHeadWidth / 2;
  head->setPosition(headX, plate.height / 2);
  header_->addChild(head, 1);
  if (vip > 0) {
    vipShown_ = true;
    auto badge = ui::ImageView::create(kVipImage);
    badge->setPosition(headX - 20, plate.height / 2 - kHeadWidth / 2);
    header_->addChild(badge, 2);
    auto num = MyLabel::create(std::to_string(vip), 18, Color3B{255, 220, 0});
    num->setPosition(headX + 20, plate.height / 2 - kHeadWidth / 2);
    header_->addChild(num, 2);
  }

  const std::string unionName = text("UnionNi");
  // The order must match captions below, since the loop pairs the two arrays by index. An
  // unreadable rank was read as 0 and so shows the "not taking part" text.
  headerValues_ = {text("Nickname"), playerId ? std::to_string(*playerId) : std::string(),
                   unionName.empty() ? getLangTxt("未加入") : unionName,
                   rank == 0 ? getLangTxt("暂未参加该活动") : std::to_string(rank)};
  const std::string captions[4] = {getLangTxt("战队: "), getLangTxt("战队ID") + ": ", getLangTxt("公会") + ": ",
                                   getLangTxt("竞技场排行") + ": "};
  const float x = headX + kHeadWidth / 2 + 15;
  const float step = kLineSize + kLineGap;
  // Centres four lines on the plate: with a step of 22 + 5 = 27 they sit at +40.5, +13.5, -13.5
  // and -40.5 from the middle.
  const float top = plate.height / 2 + 1.5f * step;
  for (int i = 0; i < 4; ++i) {
    auto cap = MyLabel::create(captions[i], kLineSize, kFriendCaptionColor);
    cap->setAnchorPoint({0, 0.5f});
    cap->setPosition(x, top - i * step);
    header_->addChild(cap, 1);
    auto val = MyLabel::create(headerValues_[static_cast<size_t>(i)], kLineSize, kValueColor);
    val->setAnchorPoint({0, 0.5f});
    // The value starts where its own caption ends, so translated captions of different widths do
    // not overlap it.
    val->setPosition(x + cap->getContentSize().width, top - i * step);
    header_->addChild(val, 1);
  }
}

void friendDetailBase::showGrade(const std::string& name) {
  gradeName_ = name;
  if (!gradeImg_) return;
  gradeImg_->create(name, kGradeDir);
  gradeImg_->play(name, 1);  // the card's tier loops while it is shown
}

void friendDetailBase::showPower(const std::string& text) {
  powerText_ = text;
  if (power_) power_->setString(text);
}

// The previous row goes first, even when the new block turns out unusable. A block without a
// readable HeroFmt still gets a row, only without setFmt.
void friendDetailBase::showLineup(const json& fullBlock, int level) {
  if (lineup_) {
    lineup_->removeFromParent();
    lineup_.reset();
  }
  if (!iconBg_ || !fullBlock.is_object()) return;
  ServerFieldReader r("friend detail line-up");
  const json* fmt = r.object(fullBlock, "HeroFmt");
  const json* heroes = fmt ? r.list(*fmt, "HeroLst", partnerFmtIcon::kSlots * 4) : nullptr;
  r.logFaults();
  lineup_ = partnerFmtIcon::create();
  lineup_->setBgHide(level);
  if (heroes) lineup_->setFmt(*heroes);
  const Size plate = iconBg_->getContentSize();
  const Size row = lineup_->getContentSize();
  // Fits the row to the plate's height less 6: a plate of 106 and a row of 200 give 0.5. A row of
  // height 0 keeps scale 1 and avoids the division.
  lineup_->setScale(row.height > 0 ? (plate.height - 6) / row.height : 1.0f);
  lineup_->setAnchorPoint({0.5f, 0.5f});
  lineup_->setPosition(plate.width / 2, plate.height / 2);
  iconBg_->addChild(lineup_, 1);
}

}  // namespace orv::app
