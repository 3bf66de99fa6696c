/*
 * Builds the altar's soul panel from a clone of the layout's template and runs its summons. A tap
 * on the button goes to callOne, which opens a dialog or sends the request; the reply comes to
 * onReply, which stores the new amounts and has the screen controller open the result, whose again
 * action leads back to callOne. The screen is held weakly, and the callbacks hold the panel weakly
 * too. Panels must come from create and then init, because weak_from_this yields nothing unless a
 * shared_ptr owns the object.
 */
#include "app/uitab/altar/altarSouls.h"

#include <algorithm>
#include <limits>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/battle/FieldReader.h"
#include "app/battle/net/BRequests.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/effects/MyShaderM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/altar/AltarM.h"
#include "app/network/MsgID.h"
#include "app/props/altarbaseprop.h"
#include "app/props/heroprop.h"
#include "app/uitab/altar/UIAltarController.h"
#include "app/uitab/altar/altarSummon.h"
#include "app/uitab/altar/altarTwin.h"
#include "app/uitab/common/ActorIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/handbook/HandBookProp.h"
#include "app/uitab/handbook/heroDetail/HeroDetailController.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"

namespace orv::app::altar {

using namespace engine;

namespace {

// Upper limit given to the reply reader for SoulNum.
constexpr int64_t kSoulsMaxCount = 1'000'000;
constexpr float kSoulsIconSide = 110;
const Color3B kSoulsDimmed{130, 130, 130};
const Color3B kSoulsHint{172, 176, 206};
constexpr const char* kSoulsTagPicture = "res/uitab/uiAltar/textures/badge.png";

}  // namespace

std::shared_ptr<altarSouls> altarSouls::create() { return std::make_shared<altarSouls>(); }

altarSouls::~altarSouls() = default;

// The pointer carries no ownership and is null once the screen is gone, so use it within one call
// and do not store it.
UIAltarController* altarSouls::controller() const { return controller_.lock().get(); }

// The hero row and the template are checked before anything is cloned or registered, so a false
// return leaves no reply handler behind and the caller can simply drop the panel.
bool altarSouls::init(const std::shared_ptr<UIAltarController>& controller, int64_t heroID, bool isOpen, int openLvl) {
  controller_ = controller;
  heroID_ = heroID;
  open_ = isOpen;
  openLvl_ = openLvl;
  // The range check comes before the narrowing cast: an id of 4294967297 would otherwise wrap to 1
  // and could find another hero's row.
  const props::HeroRow* row = heroID > 0 && heroID <= std::numeric_limits<int32_t>::max()
                                  ? props::heroprop().getProp(static_cast<int>(heroID))
                                  : nullptr;
  if (!row) {
    logError("altar: the soul hero %lld has no row in the hero table; no soul panel", static_cast<long long>(heroID));
    return false;
  }
  auto* root = controller ? controller->uiWidget() : nullptr;
  auto* tmpl = root ? root->seekByNameAs<ui::Widget>(kTemplate) : nullptr;
  if (!tmpl) {
    logError("altar: the layout lacks the soul template %s; no soul panel", kTemplate);
    return false;
  }
  uiWidget_ = std::dynamic_pointer_cast<ui::Widget>(tmpl->clone());
  if (!uiWidget_) return false;
  tmpl->setVisible(false);
  // The screen has already hidden the template and the clone may carry that flag, so the copy is
  // shown explicitly.
  uiWidget_->setVisible(true);
  registerReply();
  build();
  // Greying and the first count both work on nodes that build creates, so they have to follow it.
  if (!open_) greyOut();
  setGetNum(altarM ? altarM->getSoulNum() : 0);
  return true;
}

void altarSouls::registerReply() {
  auto* c = controller();
  UIControl* owner = c ? c->uiC() : nullptr;
  if (!NetworkM || !owner) return;
  std::weak_ptr<altarSouls> weak = weak_from_this();
  NetworkM->registerMsg(
      MsgID::msgid_P_SOUL_CALL_ACK,
      [weak](int32_t, uint32_t, int32_t, MsgData& data) {
        if (auto me = weak.lock()) me->onReply(data);
      },
      owner);
}

void altarSouls::build() {
  auto* w = uiWidget_.get();
  auto* titleBg = w->seekByNameAs<ui::Widget>("title_2_bg");
  auto* content = w->seekByNameAs<ui::Widget>("souls_1_layout");
  auto* sloganBg = w->seekByNameAs<ui::Widget>("souls_lab_bg");
  auto* priceBg = w->seekByNameAs<ui::Widget>("souls_money_3_bg");
  auto* fly = w->seekByNameAs<ui::Widget>("Image_flyR");
  auto* one = w->seekByNameAs<ui::Button>("souls_buy_1_btn");
  // These three raw pointers belong to the tree under uiWidget_ and are valid only while that tree
  // keeps the nodes.
  button_ = w->seekByNameAs<ui::Button>("souls_buy_10_btn");
  touch_ = w->seekByNameAs<ui::Widget>("Panel_touch");
  hint_ = w->seekByNameAs<ui::Text>("souls_hint_lab");
  // A missing node is logged but does not stop the build; each part below checks for the nodes it
  // needs.
  if (!titleBg || !content || !sloganBg || !priceBg || !fly || !one || !button_ || !touch_)
    logError("altar: the soul template lacks some of its nodes; the panel shows what it has");
  const auto& prop = props::altarbaseprop().getProp();

  title_ = getLangTxt("灵魂召唤");
  if (titleBg) {
    auto t = MyLabel::newOutline(title_, kAltarTitleFont, kAltarTitleColour);
    t->setName("souls_title_lab");
    const Size s = titleBg->getContentSize();
    t->setPosition(s.width / 2, s.height / 2);
    titleBg->addChild(t, 2);
  }
  const Size sb = sloganBg ? sloganBg->getContentSize() : Size();
  slogan_ = altarTwoRuns(sloganBg, getLangTxt("召唤获得"), getLangTxt("特定英雄"), Vec2(sb.width / 2, sb.height / 2),
                         kAltarSloganFont, !open_);

  // The hero, centred across the panel at the height of the ring.
  HeroIconParams p;
  p.id = heroID_;
  if (const props::HeroRow* row = props::heroprop().getProp(static_cast<int>(heroID_))) p.star = row->Star;
  icon_ = ActorIcon::create();
  icon_->init(p);
  icon_->showHeroRealStar(heroID_);
  icon_->setAnchorPoint(Vec2(0.5f, 0.5f));
  const float iconY = fly ? altarCentreOf(*fly).y : w->getContentSize().height / 2;
  icon_->setPosition(w->getContentSize().width / 2, iconY);
  // Scales the icon to 110 units wide: a width of 220 gives 0.5. The floor of 1 prevents a
  // division by zero for an icon without a size.
  icon_->setScale(kSoulsIconSide / std::max(1.0f, icon_->getContentSize().width));
  (content ? content : w)->addChild(icon_, 3);

  // The ten button stands in the one button's place and is the only one.
  if (one && button_) {
    button_->setPosition(one->getPosition());
    one->setVisible(false);
    one->setTouchEnabled(false);
  }
  if (button_) {
    button_->setTitleText(getLangTxt("灵魂召唤"));
    button_->setTitleFontSize(22);
    if (auto* badge = button_->seekByNameAs<ui::Widget>("9_img")) badge->setVisible(false);
    auto tagImg = ui::ImageView::create(kSoulsTagPicture);
    tagImg->setName("souls_tag_img");
    tagImg->setPosition(Vec2(button_->getContentSize().width - 12, button_->getContentSize().height - 6));
    button_->addChild(tagImg, 3);
    tag_ = MyLabel::newOutline(altarBadgeText(kBadgeFactor), kAltarTagFont, Color3B{255, 240, 200});
    tag_->setPosition(tagImg->getContentSize().width / 2, tagImg->getContentSize().height / 2);
    tagImg->addChild(tag_);
    std::weak_ptr<altarSouls> weak = weak_from_this();
    button_->addClickEventListener([weak](ui::Widget&) {
      if (auto me = weak.lock()) me->callOne();
    });
  }
  if (priceBg) {
    const Size s = priceBg->getContentSize();
    auto icon = ui::ImageView::create(kAltarDiamondIcon);
    icon->setScale(0.8f);
    icon->setAnchorPoint(Vec2(1, 0.5f));
    // The icon's right edge and the price's left edge meet near the middle: on a background 100
    // wide the icon ends at 44 and the number starts at 48.
    icon->setPosition(s.width / 2 - 6, s.height / 2);
    priceBg->addChild(icon, 2);
    price_ = MyLabel::newOutline(std::to_string(prop.SoulBuyCost), kAltarPriceFont, Color3B::white());
    price_->setAnchorPoint(Vec2(0, 0.5f));
    price_->setPosition(s.width / 2 - 2, s.height / 2);
    priceBg->addChild(price_, 2);
  }
  if (hint_) {
    const std::string& lang = config().ORVANE_LANGUAGE;
    hint_->setString(lang.empty() || lang == "cn"
                         ? getLangTxt("VIP") + std::to_string(openLvl_) + getLangTxt("以上特权可召唤")
                         : "For players of or above VIP" + std::to_string(openLvl_));
    hint_->setColor(open_ ? kSoulsHint : kSoulsDimmed);
  }
  // The label is made even when it has no place to go, so setGetNum and the visibility call below
  // can rely on it. Its text stays empty until init calls setGetNum.
  pity_ = MyLabel::newOutline("", kAltarPityFont, kAltarPityGrey);
  if (priceBg && content) {
    const Vec2 at = altarCentreOf(*priceBg);
    pity_->setPosition(at.x, at.y + kAltarLineAbove);
    content->addChild(pity_, 2);
  }
  pity_->setVisible(open_);
  if (touch_) {
    touch_->setTouchEnabled(true);
    std::weak_ptr<altarSouls> weak = weak_from_this();
    touch_->addClickEventListener([weak](ui::Widget&) {
      if (auto me = weak.lock()) me->showHero();
    });
  }
}

void altarSouls::greyOut() {
  if (MyShaderM) {
    // The effect goes on the whole panel first and is then taken off the star badge; the other
    // order would grey the badge again.
    MyShaderM->setEffect(uiWidget_.get(), SHADERE_GRAY);
    // The star badge keeps its colours.
    if (icon_) {
      if (auto* img = icon_->realStarImg()) MyShaderM->resetDefault(img);
      if (auto* bg = icon_->realStarBg()) MyShaderM->resetDefault(bg);
    }
  }
  // The title is found by the name build gave it, so the two strings must stay equal.
  if (auto* t = uiWidget_->seekByNameAs<ui::Text>("souls_title_lab")) t->setColor(kSoulsDimmed);
}

void altarSouls::showHero() {
  auto* c = controller();
  if (!c || !c->uiC()) return;
  // The popup closed before is kept until this one replaces it: it may
  // still be running its own closing.
  retiredDetail_ = std::move(detail_);
  detail_ = std::make_shared<HeroDetailController>(c->uiC(), [] {});
  // The cast cannot cut the id short, since init refused those outside the int range.
  detail_->setLst({HandBookProp::buildHeroModel(static_cast<int>(heroID_))}, 1);
}

// Handles first taps and the result panel's again action alike, so VIP state and diamonds are
// checked before every request. A locked panel leaves before the summon sound is played.
void altarSouls::callOne() {
  auto* c = controller();
  if (!c) return;
  if (!open_) {
    if (auto dlg = AlterBuyNum::create(openLvl_, c->uiCPtr())) c->addToLayer(dlg, costVipDB::kZ);
    return;
  }
  if (Audio) Audio->playSound(kAltarSummonSound, c->uiC());
  const int64_t price = props::altarbaseprop().getProp().SoulBuyCost;
  // Exactly enough is enough: with a price of 100, a balance of 100 sends the request and 99 opens
  // the dialog. Nothing is deducted here; the balance changes when the reply brings CurDmd.
  if ((Player ? Player->getGold() : 0) >= price) {
    if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_SOUL_CALL_REQ, altarRequestBody(), true);
    return;
  }
  if (auto dlg = costNotEnough::create(costNotEnough::kDiamonds, c->uiCPtr())) c->addToLayer(dlg, costNotEnough::kZ);
}

// Shows how many summons are left, SoulHeroNum less the count so far. With SoulHeroNum at 10, a
// count of 9 leaves 1 and turns the line white; other values are grey.
void altarSouls::setGetNum(int64_t count) {
  const int64_t left = props::altarbaseprop().getProp().SoulHeroNum - count;
  if (!pity_) return;
  pity_->setString(altarPityText(left));
  pity_->setColor(left == 1 ? kAltarPityWhite : kAltarPityGrey);
}

void altarSouls::addExtEnc(const nlohmann::json& reply) const { applyAltarExtEnc(reply); }

// A reply that did not succeed changes nothing. Otherwise the player's amounts are stored before
// the controller is looked up, so they are kept even when the screen has gone and no result can
// open.
void altarSouls::onReply(const nlohmann::json& reply) {
  if (!altarReplySucceeded(reply, "soul summon reply")) return;
  ServerFieldReader r("soul summon reply");
  addExtEnc(reply);
  if (auto dmd = r.whole(reply, "CurDmd", 0, PlayerRecord::kMaxAmount); dmd.present() && Player)
    Player->setGold(*dmd.value);
  auto soul = r.whole(reply, "SoulNum", 0, kSoulsMaxCount);
  if (altarM) {
    altarM->setGdFst();
    if (soul.present()) altarM->setSoulNum(*soul.value);
  }
  // Without a usable SoulNum the line keeps its earlier number instead of falling back to zero.
  if (soul.present()) setGetNum(*soul.value);
  // Faults are logged after both fields have been read, so one call covers them.
  r.logFaults();
  auto* c = controller();
  if (!c) return;
  std::weak_ptr<altarSouls> weak = weak_from_this();
  c->openResult(kAltarSoul, false, reply, [weak] {
    if (auto me = weak.lock()) me->callOne();
  });
}

}  // namespace orv::app::altar
