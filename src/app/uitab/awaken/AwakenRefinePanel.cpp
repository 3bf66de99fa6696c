/*
 * Runs the refining part of a hero's awakening screen on widgets of a main panel that is passed
 * in. A press on refine sends a request, and its reply stores rolled values beside the kept ones;
 * a press on save sends a second request, whose reply makes the roll count and moves the hero's
 * attributes. setRefineItemInfo() redraws bars, differences and buttons from the hero record and
 * runs after either reply, so the record is the one source of what is shown. refining_ and saving_
 * hold back a repeated request while one is out.
 */
#include "app/uitab/awaken/AwakenRefinePanel.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/EquipEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/effects/MyShaderM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/network/MsgID.h"
#include "app/uitab/awaken/AwakenRules.h"
#include "app/uitab/awaken/AwakenText.h"
#include "app/uitab/awaken/UIAwakenController.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/powerUp.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/heroAttr/textEffect.h"
#include "base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

namespace {

// Pairs an attribute id with the language key of its name, for the lines that fly up after a save.
struct RefineGainAttr {
  int id;
  const char* name;
};
// The table's order is the order of the flying lines. It lists derived attributes such as health
// and armour beside the three primary ones, because a save can move those too.
constexpr RefineGainAttr kRefineSaveGains[8] = {{1, "力量"},        {2, "智力"},        {3, "敏捷"},     {11, "最大生命值"},
                                    {12, "物理攻击力"}, {13, "法术强度"}, {14, "物理护甲"}, {15, "法术抗性"}};

}  // namespace

// ---- one bar ----

void AwakenRefinePanel::Bar::setProcess(Decimal current, Decimal maximum) {
  // A cap of zero, as when the star has no row, leaves the bar empty and avoids dividing by zero.
  // With 30 of 120 and a frame 200 wide the clip becomes 50 wide; with 150 of 120 the bar stays at
  // full width, while the text still gives the real numbers.
  float r = 0;
  if (maximum > Decimal()) r = std::clamp(static_cast<float>(current.toDouble() / maximum.toDouble()), 0.0f, 1.0f);
  if (clip) clip->setContentSize({fullWidth * r, clip->getContentSize().height});
  if (progress) progress->setString(current.toString() + " / " + maximum.toString());
}

// Reads the fill back from the clip's width instead of storing it, so it matches what is drawn. A
// bar without a clip reports 0.
float AwakenRefinePanel::Bar::ratio() const {
  return clip && fullWidth > 0 ? clip->getContentSize().width / fullWidth : 0;
}

void AwakenRefinePanel::Bar::setValue(Decimal difference, bool showZero) {
  if (!diff) return;
  const awaken::DiffText t = awaken::diffText(difference, showZero);
  diff->setString(t.text);
  diff->setTextColor(awaken::opaque(t.color));
}

// ---- the panel ----

AwakenRefinePanel::AwakenRefinePanel(std::weak_ptr<UIAwakenController> controller, int heroId)
    : controller_(std::move(controller)), heroId_(heroId) {}

AwakenRefinePanel::~AwakenRefinePanel() = default;

// The bars and buttons are filled at once, but the cost label stays empty until setData() runs.
// build() needs weak_from_this(), which gives an empty pointer inside a constructor, hence the
// separate step.
std::shared_ptr<AwakenRefinePanel> AwakenRefinePanel::create(std::weak_ptr<UIAwakenController> controller,
                                                             ui::Widget& mainPanel, int heroId) {
  auto p = std::make_shared<AwakenRefinePanel>(std::move(controller), heroId);
  p->build(mainPanel);
  p->setRefineItemInfo();
  return p;
}

void AwakenRefinePanel::build(ui::Widget& mainPanel) {
  const char* names[3] = {"力量", "敏捷", "智力"};
  for (int i = 0; i < 3; ++i) {
    // A bar whose holder is missing keeps null pointers. Bar's methods test for them, so the other
    // bars work as usual.
    Bar& b = bars_[static_cast<size_t>(i)];
    auto* holder = mainPanel.seekByNameAs<ui::Widget>("Image_Bar_" + std::to_string(i + 1));
    if (!holder) {
      logError("AwakenRefinePanel: the layout lacks Image_Bar_%d; that bar is left out", i + 1);
      continue;
    }
    const Size hs = holder->getContentSize();
    b.name = MyLabel::newOutline(awaken::labelOf(getLangTxt(names[i]), 20.0f));
    b.name->setAnchorPoint({1, 0.5f});
    b.name->setPosition(-8, hs.height / 2);
    holder->addChild(b.name, 3);
    if (auto* fill = holder->seekByNameAs<ui::Widget>("Image_bar")) {
      // The frame's width, not a scale, shows how full the bar is.
      auto keep = std::static_pointer_cast<ui::Widget>(fill->shared_from_this());
      const Size fs = fill->getContentSize();
      b.clip = ui::Layout::create();
      b.clip->setClippingEnabled(true);
      b.clip->setContentSize(fs);
      b.clip->setAnchorPoint({0, 0});
      const Vec2 a = fill->getAnchorPoint();
      // Moves from the fill's anchor point to its lower left corner, since the clip is anchored
      // there. A fill 200 by 20 anchored at its middle and placed at (110, 15) gives (10, 5), so
      // the bar does not shift.
      b.clip->setPosition({fill->getPositionX() - a.x * fs.width, fill->getPositionY() - a.y * fs.height});
      // keep holds the fill while it has no parent; without it the removal could free the widget
      // before the clip takes it in.
      fill->removeFromParent();
      fill->setAnchorPoint({0, 0});
      fill->setPosition({0, 0});
      b.clip->addChild(keep);
      holder->addChild(b.clip, 1);
      // The full width is stored because setProcess() shrinks the clip, after which its own width
      // no longer tells what full means.
      b.fullWidth = fs.width;
    }
    b.progress = MyLabel::newOutline(awaken::labelOf("", 18.0f));
    b.progress->setPosition(hs.width / 2, hs.height / 2);
    holder->addChild(b.progress, 3);
    b.diff = MyLabel::newOutline(awaken::labelOf("", 20.0f));
    if (auto* plate = holder->seekByName("v_bg")) {
      b.diff->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
      plate->addChild(b.diff, 3);
    } else {
      // Without a plate for the difference the label goes straight onto the holder, so setValue()
      // still has something to write to.
      holder->addChild(b.diff, 3);
    }
  }
  const Size ps = mainPanel.getContentSize();
  auto soul = ui::ImageView::create(kSoulIcon);
  soul->setScale(kSoulScale);
  soul->setPosition({ps.width / 2 - 30, 90});
  mainPanel.addChild(soul, 3);
  cost_ = MyLabel::newOutline(awaken::labelOf("", 20.0f));
  cost_->setAnchorPoint({0, 0.5f});
  cost_->setPosition(ps.width / 2 - 10, 90);
  mainPanel.addChild(cost_, 3);
  if (auto* title = mainPanel.seekByName("Image_title")) {
    auto t = MyLabel::newOutline(awaken::labelOf(getLangTxt("英雄洗炼"), 22.0f));
    t->setPosition(title->getContentSize().width / 2, title->getContentSize().height / 2);
    title->addChild(t, 2);
  }
  auto hint = MyLabel::create(getLangTxt("提升觉醒阶位可提升洗炼潜力上限"), 16, {255, 230, 160});
  hint->setPosition(ps.width / 2, 120);
  mainPanel.addChild(hint, 3);
  std::weak_ptr<AwakenRefinePanel> self = weak_from_this();
  // Finds a button, gives it its caption and listener, and returns it weakly, since the layout
  // owns it. A missing button comes back as an empty pointer, which later reads as disabled.
  auto wire = [&](const char* name, const char* caption, bool save) -> std::weak_ptr<ui::Widget> {
    auto* btn = mainPanel.seekByNameAs<ui::Widget>(name);
    if (!btn) {
      logError("AwakenRefinePanel: the layout lacks %s; it is left out", name);
      return std::weak_ptr<ui::Widget>();
    }
    auto label = MyLabel::newOutline(awaken::labelOf(getLangTxt(caption), 22.0f));
    label->setPosition(btn->getContentSize().width / 2, btn->getContentSize().height / 2);
    btn->addChild(label, 2);
    btn->addTouchEventListener([self, save](ui::Widget&, ui::TouchEventType t) {
      if (t != ui::TouchEventType::Ended) return;
      auto me = self.lock();
      if (!me) return;
      if (save) {
        me->doSave();
        return;
      }
      // The sound answers the press itself, before doRefine() checks anything, so it is heard even
      // when the request is held back.
      if (auto c = me->controller_.lock()) c->playSound(kRefineSound);
      me->doRefine();
    });
    return std::static_pointer_cast<ui::Widget>(btn->shared_from_this());
  };
  refineBtn_ = wire("Button_refine", "洗 炼", false);
  saveBtn_ = wire("Button_save", "保 存", true);
}

bool AwakenRefinePanel::refineEnabled() const {
  auto b = refineBtn_.lock();
  return b && b->isTouchEnabled();
}
bool AwakenRefinePanel::saveEnabled() const {
  auto b = saveBtn_.lock();
  return b && b->isTouchEnabled();
}
const std::string& AwakenRefinePanel::costText() const { return cost_ ? cost_->getString() : awaken::noText(); }

// Touch and look change together. Touch is set first, so the button still locks and unlocks when
// there is no shader manager to grey it.
void AwakenRefinePanel::setBtnEnabled(ui::Widget* button, bool enabled) {
  if (!button) return;
  button->setTouchEnabled(enabled);
  if (!MyShaderM) return;
  if (enabled) MyShaderM->resetDefault(button);
  else MyShaderM->setEffect(button, SHADERE_GRAY);
}

// Draws from the hero record alone and changes nothing in it, so it can be called at any time,
// also after a refused or incomplete reply.
void AwakenRefinePanel::setRefineItemInfo() {
  Hero* hero = HeroM ? HeroM->getHeroById(heroId_) : nullptr;
  if (!hero) return;
  const HeroData& d = hero->getData();
  const props::HeroStarRow* row = awaken::starRow(d.id, d.star);
  const AttrTable diff = hero->getWashValue();
  const bool pending = hero->isWashNotSaved();
  const bool awakened = d.star > awaken::kFirstStar;
  // The same index stands for strength, agility, intelligence in the values, the ids, the caps and
  // bars_; a change of order has to be made in all of them.
  const Decimal kept[3] = {d.WForza, d.WAgility, d.WWit};
  const int ids[3] = {Attr_Forza, Attr_Agility, Attr_Wit};
  for (int i = 0; i < 3; ++i) {
    Decimal cap;
    if (row) cap = Decimal::fromDouble(i == 0 ? row->AwakenForzaMax : i == 1 ? row->AwakenAgilityMax : row->AwakenWitMax);
    bars_[static_cast<size_t>(i)].setProcess(kept[i], cap);
    // A zero difference is asked to be shown only while a roll waits on an awakened hero;
    // otherwise the zero flag is off.
    bars_[static_cast<size_t>(i)].setValue(diff.get(ids[i]), awakened && pending);
  }
  // At the first star both buttons are off. Past it refining is on, and saving joins in while a
  // roll is waiting to be kept.
  setBtnEnabled(refineBtn_.lock().get(), awakened);
  setBtnEnabled(saveBtn_.lock().get(), awakened && pending);
}

// Also writes the price, which setRefineItemInfo() leaves alone. The price depends on the present
// star's row; a cost of 50 reads "x 50", and no row or no hero reads "x 0".
void AwakenRefinePanel::setData(std::optional<int> heroId) {
  if (heroId) heroId_ = *heroId;
  setRefineItemInfo();
  Hero* hero = HeroM ? HeroM->getHeroById(heroId_) : nullptr;
  const props::HeroStarRow* row = hero ? awaken::starRow(heroId_, hero->getData().star) : nullptr;
  if (cost_) cost_->setString("x " + std::to_string(row ? row->WashCostBSoul : 0));
}

bool AwakenRefinePanel::doRefine() {
  // While a reply is awaited, another press ends here, so the player does not pay twice for one
  // intention.
  if (refining_.out()) return false;
  Hero* hero = HeroM ? HeroM->getHeroById(heroId_) : nullptr;
  if (!hero) return false;
  const props::HeroStarRow* row = awaken::starRow(heroId_, hero->getData().star);
  const int64_t cost = row ? row->WashCostBSoul : 0;
  // A player holding exactly the cost may refine. A missing player record is treated like too
  // small a balance.
  if (!Player || Player->getBsoul() < cost) {
    if (auto c = controller_.lock()) c->toast(getLangTxt("战魂不足"));
    return false;
  }
  return send(false);
}

// Takes no look at the balance, as no cost is tested for a save. It leaves it to
// setRefineItemInfo() to keep the button off without a waiting roll.
bool AwakenRefinePanel::doSave() {
  if (saving_.out()) return false;
  return send(true);
}

bool AwakenRefinePanel::send(bool save) {
  auto c = controller_.lock();
  auto ui = c ? c->uiCPtr() : nullptr;
  if (!NetworkM || !ui) return false;
  std::weak_ptr<AwakenRefinePanel> self = weak_from_this();
  // The id is fixed when the request goes out. If setData() switches heroes before the reply, the
  // values still go to the hero they were asked for.
  const int heroId = heroId_;
  const int ack = save ? MsgID::msgid_P_WASH_SAVE_ACK : MsgID::msgid_P_WASH_ACK;
  // The handler is registered before the message is sent, so the reply finds it in place. It holds
  // the panel weakly and drops the reply if the panel is gone.
  NetworkM->registerMsg(
      ack,
      [self, heroId, save](int32_t, uint32_t, int32_t, MsgData& reply) {
        auto me = self.lock();
        if (!me) return;
        if (save) me->onSaveReply(heroId, reply);
        else me->onRefineReply(heroId, reply);
      },
      ui.get(), true);
  (save ? saving_ : refining_).start(c->uiWidget(), heroId);
  NetworkM->sendMsg(save ? MsgID::msgid_P_WASH_SAVE_REQ : MsgID::msgid_P_WASH_REQ, MsgData{{"ID", heroId}});
  return true;
}

// Tells the caller whether to stop. The failure flag decides, not the code, because a failed reply
// may come without one; the error is shown and the panel is drawn again from the unchanged hero.
bool AwakenRefinePanel::refused(nlohmann::json& reply) {
  bool failed = false;
  const std::optional<int> code = awaken::failureOf(reply, &failed);
  if (!failed) return false;
  auto c = controller_.lock();
  if (NetworkM) NetworkM->showReplyError(code, c ? c->uiC() : nullptr);
  setRefineItemInfo();
  return true;
}

void AwakenRefinePanel::onRefineReply(int heroId, nlohmann::json& reply) {
  // Settled before the reply is judged, so a refusal frees the next request as well.
  refining_.settle();
  if (refused(reply)) return;
  const awaken::WashValues v = awaken::readWashReply(reply, "refining reply");
  Hero* hero = HeroM ? HeroM->getHeroById(heroId) : nullptr;
  if (!hero) {
    logError("AwakenRefinePanel: a refining reply for hero %d, whom the player does not own; nothing applied", heroId);
  } else {
    HeroData& d = hero->getData();
    Decimal* kept[3] = {&d.WForza, &d.WAgility, &d.WWit};
    Decimal* rolled[3] = {&d.LWForza, &d.LWAgility, &d.LWWit};
    // Fields the reply leaves out keep their present value. That is harmless here, as this step
    // stores values without moving the hero's attributes; onSaveReply() is stricter for that
    // reason.
    for (int i = 0; i < 3; ++i) {
      if (v.w[i]) *kept[i] = *v.w[i];
      if (v.lw[i]) *rolled[i] = *v.lw[i];
    }
    if (v.heroBSoul) d.BSoul = *v.heroBSoul;
  }
  setRefineItemInfo();
  // The player's balance is taken over even when the hero was not found, since it does not depend
  // on the hero.
  if (v.curBSoul && Player) Player->setBSoul(*v.curBSoul);
}

void AwakenRefinePanel::onSaveReply(int heroId, nlohmann::json& reply) {
  saving_.settle();
  if (refused(reply)) return;
  const awaken::WashValues v = awaken::readWashReply(reply, "refining save reply");
  Hero* hero = HeroM ? HeroM->getHeroById(heroId) : nullptr;
  bool whole = true;
  // All three kept and all three rolled values must be there; one missing is enough to leave the
  // hero untouched.
  for (int i = 0; i < 3; ++i) whole = whole && v.w[i] && v.lw[i];
  if (!hero || !whole) {
    // The attributes move by the roll against the kept values: half a reply
    // would move them by a difference the server never applied.
    logError("AwakenRefinePanel: a save reply for hero %d %s; the hero stays as it was", heroId,
             hero ? "without all six values" : "whom the player does not own");
    setRefineItemInfo();
    return;
  }
  // Attributes and power are noted before the first write below; taken later, the comparison would
  // show no gain.
  const HeroAttr before = hero->_getBeforeAttr();
  const int64_t powerBefore = hero->getPower();
  HeroData& d = hero->getData();
  d.LWForza = *v.lw[0];
  d.LWAgility = *v.lw[1];
  d.LWWit = *v.lw[2];
  // Has to stand between the two groups of writes. With 10 kept and 14 rolled the attributes move
  // by 4, and then the kept value becomes 14; had that been written first, the difference would be
  // 14 - 14 = 0 and the attributes would not move.
  hero->_addAttrByWash();
  d.WForza = *v.w[0];
  d.WAgility = *v.w[1];
  d.WWit = *v.w[2];
  const int64_t gain = hero->getPower() - powerBefore;
  // A save may also lower the power or leave it equal; then neither the power display nor
  // WASH_SAVE follows.
  if (gain > 0) {
    showPowerUp(gain);
    if (ObjNotificationM) ObjNotificationM->postEvent(WASH_SAVE);
  }
  // The flying lines are made for heroId_, so they are left out when the panel has moved on to
  // another hero. The power display above does not depend on that.
  if (heroId == heroId_) saveWashValue(before);
  setRefineItemInfo();
  // Posted after every applied save, whatever became of the power, once record and panel agree.
  if (ObjNotificationM) ObjNotificationM->postEvent(HERO_UP_STAR_COLOR);
}

// Compares the copy taken before the save with the hero's present attributes, so it has to run
// after _addAttrByWash().
void AwakenRefinePanel::saveWashValue(const HeroAttr& attrBefore) {
  Hero* hero = HeroM ? HeroM->getHeroById(heroId_) : nullptr;
  if (!hero) return;
  std::vector<std::string> texts;
  const HeroAttr& now = hero->getAttr();
  for (const RefineGainAttr& g : kRefineSaveGains) {
    // Rounded up, so a gain of 0.2 still reads "+1" and 12.3 reads "+13". A loss of 0.5 rounds to
    // 0 and, like larger losses, gets no line.
    const Decimal gain = (now.base.get(g.id) - attrBefore.base.get(g.id)).ceil();
    if (gain > Decimal()) texts.push_back(getLangTxt(g.name) + "+" + gain.toString());
  }
  // Stored before the lines fly, so the last gains can be read even when there is no layer to show
  // them on.
  lastGains_ = texts;
  textFly(texts);
}

// The lines go onto the screen's layer, not into this panel, and start at half the screen's
// height. Without a controller or a layer neither sound nor text appears.
void AwakenRefinePanel::textFly(const std::vector<std::string>& texts) {
  auto c = controller_.lock();
  auto ui = c ? c->uiCPtr() : nullptr;
  auto layer = ui ? ui->getLayer() : nullptr;
  if (!c || !layer) return;
  c->playSound(kGainSound);
  flyTexts(*layer, texts, kGainX, screenSize().height / 2, kGainRise, kGainZ);
}

}  // namespace orv::app
