/*
 * Draws one skill slot and runs its raise cycle. setSkillObj and then setSkillData bind and draw a
 * skill, with setOpenState choosing between the open and the locked look. A press leads through
 * onUpTouch to doUpSkill, which checks the limits, marks the row as waiting and sends the request.
 * After a successful raise, skillUpEffect redraws the row and schedules the re-arm, which ends the
 * wait and, if the button is still held, calls doUpSkill again. The flags waitingForNetBack_ and
 * mouseDown_ and the delay delayTimes_ carry this cycle from step to step.
 */
#include "app/uitab/heroAttr/heroSkill/skillView.h"

#include <nlohmann/json.hpp>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/ScreenGlobals.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/effects/MyShaderM.h"
#include "app/guide/GuideM.h"
#include "app/models/Hero.h"
#include "app/models/Player.h"
#include "app/models/Skill.h"
#include "app/network/MsgID.h"
#include "app/props/skillprop.h"
#include "app/props/skillupprop.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/heroAttr/heroSkill/SkillTooltipValues.h"
#include "app/uitab/heroAttr/heroSkill/skillPanel.h"
#include "app/uitab/heroAttr/textEffect.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

namespace {

// Two separate keys, because one raise schedules the re-arm and the animation together and both
// must run.
constexpr const char* kSkillViewRearmKey = "skillViewRearm";
constexpr const char* kSkillViewAniKey = "skillViewUpAni";
constexpr Color3B kSkillViewWhite{255, 255, 255};
constexpr Color3B kSkillViewOpenTint{255, 255, 255};

// Maps a quality code to the word and colour shown in the unlock line. Code 10 has no entry, so
// that line then shows no colour word.
struct SkillViewLockColour {
  int code;
  const char* text;
  Color3B colour;
};
constexpr SkillViewLockColour kSkillViewLockColours[] = {
    {20, "绿色", {0, 255, 0}}, {30, "蓝色", {0, 210, 255}}, {40, "紫色", {255, 0, 255}}};

Color4B skillViewRgba(Color3B c) { return Color4B{c.r, c.g, c.b, 255}; }

std::shared_ptr<ui::Text> skillViewLabel(float size, Color3B colour, bool outline = false) {
  LabelParams p;
  p.size = size;
  p.color = colour;
  auto t = outline ? MyLabel::newOutline(p) : MyLabel::create(p);
  t->setAnchorPoint({0, 0.5f});
  return t;
}

// The per-level increment as the floating text shows it: the value's name,
// "+" unless the increment carries its own minus, and the increment.
std::string skillViewUpText(const std::string& label, const std::string& step) {
  // Strips leading blanks and plus signs so the sign is not doubled: " +5" becomes "5" and is
  // shown as the label followed by "+5", while "-3" keeps its own sign.
  size_t start = 0;
  while (start < step.size() && (step[start] == ' ' || step[start] == '+')) ++start;
  const std::string number = step.substr(start);
  return number.find('-') != std::string::npos ? label + number : label + "+" + number;
}

}  // namespace

// The slot is set before build, which takes the row's height from it, and build runs before wire,
// which needs the icon and the button. The panel is held weakly because it owns its rows.
std::shared_ptr<skillView> skillView::create(skillPanel& panel, int slot, bool readOnly) {
  auto v = make<skillView>();
  v->idx_ = slot;
  v->parent_ = std::static_pointer_cast<skillPanel>(panel.shared_from_this());
  v->readOnly_ = readOnly;
  v->build();
  v->wire();
  return v;
}

void skillView::build() {
  // Slots count from 1. The first row is 110 high and the others 105; everything inside is placed
  // from the middle line, so the extra height only adds margin.
  const float h = idx_ == 1 ? kFirstHeight : kHeight;
  setContentSize({kWidth, h});
  setTouchEnabled(true);
  // Touches are not swallowed here or on the icon, so that a press can also reach the widgets
  // beneath.
  setSwallowTouches(false);
  const float cy = h / 2;

  bg_ = ui::ImageView::create(kBgActive);
  bg_->setScale9Enabled(true);
  bg_->setContentSize({kWidth, kHeight - 4});
  bg_->setAnchorPoint({0, 0.5f});
  bg_->setPosition(0, cy);
  addChild(bg_, 0);

  // The raise animation has two halves, one at depth 1 under the icon and one at depth 5 over the
  // frame and tick, so it seems to surround the icon.
  upAniBelow_ = MyArm::newArm();
  upAniBelow_->setPosition(14 + kIconSize / 2, cy);
  addChild(upAniBelow_, 1);

  // The clip keeps the icon's picture inside its 78 by 78 square.
  iconClip_ = ui::Layout::create();
  iconClip_->setClippingEnabled(true);
  iconClip_->setContentSize({kIconSize, kIconSize});
  iconClip_->setAnchorPoint({0.5f, 0.5f});
  iconClip_->setPosition(14 + kIconSize / 2, cy);
  addChild(iconClip_, 2);
  icon_ = ui::ImageView::create();
  icon_->setContentSize({kIconSize, kIconSize});
  icon_->setAnchorPoint({0, 0});
  icon_->setTouchEnabled(true);
  icon_->setSwallowTouches(false);
  iconClip_->addChild(icon_);

  frame_ = ui::ImageView::create(kFrameActive);
  frame_->setAnchorPoint({0.5f, 0.5f});
  frame_->setPosition(14 + kIconSize / 2, cy);
  addChild(frame_, 3);
  tick_ = ui::ImageView::create(kTick);
  tick_->setAnchorPoint({0.5f, 0.5f});
  tick_->setPosition(14 + kIconSize - 8, cy - kIconSize / 2 + 10);
  tick_->setVisible(false);
  addChild(tick_, 4);

  name_ = skillViewLabel(22, kActiveName, true);
  name_->setPosition(110, cy + 22);
  addChild(name_, 3);
  kind_ = ui::ImageView::create(kKindActive);
  kind_->setAnchorPoint({0, 0.5f});
  kind_->setPosition(110, cy - 18);
  addChild(kind_, 3);
  level_ = skillViewLabel(20, kSkillViewWhite);
  level_->setPosition(170, cy - 18);
  addChild(level_, 3);
  coin_ = ui::ImageView::create(kCoin);
  // The coin stands by its middle on the price's line, below the name.
  coin_->setAnchorPoint({0.5f, 0.5f});
  coin_->setPosition(240, cy - 18);
  addChild(coin_, 3);
  price_ = skillViewLabel(20, {255, 223, 77});
  price_->setPosition(256, cy - 18);
  addChild(price_, 3);
  float x = 110;
  // All three pieces start at the same x; setOpenState spreads them once their texts and widths
  // are known.
  for (auto& lock : locks_) {
    lock = skillViewLabel(20, kLockGrey);
    lock->setPosition(x, cy - 18);
    addChild(lock, 3);
  }
  (void)x;

  upBtn_ = ui::Button::create(kAddNormal, kAddPressed, kAddDisabled);
  upBtn_->setContentSize({56, 56});
  upBtn_->setPosition(kWidth - 40, cy);
  // The name stands beside the raise button: a longer one (English names
  // run to three words) is drawn smaller rather than under the button.
  name_->setFitWidth(kWidth - 40 - 56 / 2 - kTextGap - 110);
  addChild(upBtn_, 4);

  upAniAbove_ = MyArm::newArm();
  upAniAbove_->setPosition(14 + kIconSize / 2, cy);
  addChild(upAniAbove_, 5);
}

// The row owns the widgets that hold these callbacks, so they capture it weakly; a strong pointer
// would form a cycle and the row would never be freed.
void skillView::wire() {
  std::weak_ptr<skillView> self = std::static_pointer_cast<skillView>(shared_from_this());
  icon_->addTouchEventListener(ui::Widget::TouchEventListener([self](ui::Widget&, ui::TouchEventType type) {
    if (auto me = self.lock()) me->onIconTouch(type);
  }));
  upBtn_->addTouchEventListener(ui::Widget::TouchEventListener([self](ui::Widget&, ui::TouchEventType type) {
    if (auto me = self.lock()) me->onUpTouch(type);
  }));
  // The tutorial reaches the button under "skillUpBtn_" and the slot number. Its callback passes
  // an argument, which onUpTouch uses to tell a tutorial tap from a finger, and returns whether
  // the tap was acted on.
  if (GuideM && !readOnly_)
    GuideM->regGuidNodeClickEvent(upBtn_, kGuidePrefix + std::to_string(idx_),
                                  [self](Node&, ui::TouchEventType type, int arg) {
                                    auto me = self.lock();
                                    return me && me->onUpTouch(type, arg);
                                  });
}

// Stores a plain pointer without owning the skill, and redraws nothing; setSkillData has to
// follow. Null is accepted and gives an empty, locked row.
void skillView::setSkillObj(Skill* skill) { skillObj_ = skill; }

void skillView::setSkillData() {
  // A newly filled row starts free, even if a request for the skill shown before is still
  // unanswered.
  waitingForNetBack_ = false;
  const props::SkillRow* row = skillObj_ ? skillObj_->getProp() : nullptr;
  icon_->loadTexture(row ? kIconDir + std::to_string(row->HeroID) + "_" + std::to_string(row->SkillIdx) + ".png"
                         : std::string());
  icon_->setContentSize({kIconSize, kIconSize});
  name_->setString(row ? row->Name.pick() : std::string());
  for (auto& lock : locks_) lock->setString("");
  // Must be set before setOpenState, which picks the background by it. The name's colour is also
  // set first, because a locked row then replaces it with grey.
  isPassive_ = row ? row->IsPassive : 0;
  const bool active = isPassive_ == 0;
  bg_->loadTexture(active ? kBgActive : kBgPassive);
  frame_->loadTexture(active ? kFrameActive : kFramePassive);
  kind_->loadTexture(active ? kKindActive : kKindPassive);
  name_->setTextColor(skillViewRgba(active ? kActiveName : kSkillViewWhite));
  setOpenState();
}

void skillView::setOpenState() {
  const Hero* hero = skillObj_ ? skillObj_->getOwnerHero() : nullptr;
  // The slot opens at its hero's quality: slot 1 from 10, slot 2 from 20, slot 3 from 30, slot 4
  // from 40. A row without a skill or an owner counts as locked.
  isOpen_ = skillObj_ && hero && hero->getData().color >= kOpenColour[idx_ - 1];
  // The grey effect is taken off first, whatever the new state, and the flag remembers that it was
  // on. A row that stays locked gets it again below.
  if (setIconToGray_) {
    if (MyShaderM) MyShaderM->resetDefault(icon_.get());
    setIconToGray_ = false;
  }
  bg_->loadTexture(isPassive_ == 0 ? kBgActive : kBgPassive);
  if (isOpen_) {
    for (Node* n : {static_cast<Node*>(bg_.get()), static_cast<Node*>(kind_.get()), static_cast<Node*>(icon_.get())})
      n->setColor(kSkillViewOpenTint);
    level_->setString("Lv." + std::to_string(skillObj_->getData().lvl));
    price_->setString(std::to_string(skillObj_->getUpCost()));
    for (auto& lock : locks_) lock->setString("");
    // setView lights the button, so setBtnState must come after it to dim the button of a skill at
    // its cap. The visibility is set last and hides it for another player's hero.
    setView(true);
    setBtnState();
    upBtn_->setVisible(!readOnly_);
    return;
  }
  // Locked: "英雄晋阶" <colour> "解锁", the colour of the slot's threshold.
  const props::SkillUpRow* up = skillObj_ ? skillObj_->getUpProp() : nullptr;
  // The skill's own raise row names the required colour; the slot's threshold stands in when there
  // is none.
  const int need = up ? up->OpenNeedHeroColor : kOpenColour[idx_ - 1];
  locks_[0]->setString(getLangTxt("英雄晋阶"));
  locks_[1]->setString("");
  for (const SkillViewLockColour& c : kSkillViewLockColours)
    if (c.code == need) {
      locks_[1]->setString(getLangTxt(c.text));
      locks_[1]->setTextColor(skillViewRgba(c.colour));
    }
  locks_[2]->setString(getLangTxt("解锁"));
  // The three parts read as one line; one longer than the row's room (the
  // English ones) is drawn smaller as a whole, the button being hidden.
  float total = 0;
  for (const auto& lock : locks_) total += lock->getContentSize().width;
  const float room = kWidth - 110 - kTextGap;
  // The room is 365 - 110 - 8 = 247. Three pieces of 100 make 300, so the scale is about 0.82 and
  // each piece moves x on by about 82, ending at 357. Shorter lines keep their full size.
  const float scale = total > room ? room / total : 1.0f;
  float x = 110;
  for (auto& lock : locks_) {
    lock->setScale(scale);
    lock->setPosition(x, lock->getPosition().y);
    x += lock->getContentSize().width * scale;
  }
  // Turns off level, coin, price and the icon's touches, so a locked skill cannot be selected.
  setView(false);
  name_->setTextColor(skillViewRgba(kLockedName));
  for (Node* n : {static_cast<Node*>(bg_.get()), static_cast<Node*>(kind_.get()), static_cast<Node*>(icon_.get())})
    n->setColor(kTint);
  if (MyShaderM) MyShaderM->setEffect(icon_.get(), SHADERE_GRAY);
  setIconToGray_ = true;
  upBtn_->setVisible(false);
}

// Lights the button only while the hero's level is above the skill's: with a hero at 30, a skill
// at 29 may rise and one at 30 may not. Reaching the cap also clears mouseDown_, which is what
// stops a held repeat.
void skillView::setBtnState() {
  const Hero* hero = skillObj_ ? skillObj_->getOwnerHero() : nullptr;
  // A skill at its hero's level shows its button greyed, yet a tap on it
  // still says why it cannot rise.
  upBtn_->setTouchEnabled(true);
  const bool room = hero && skillObj_ && hero->getData().lvl > skillObj_->getData().lvl;
  upBtn_->setBright(room);
  if (!room) mouseDown_ = false;
}

// Switches the parts that an open row has and a locked one lacks. The unlock texts are not touched
// here; setOpenState empties or fills them itself.
void skillView::setView(bool on) {
  upBtn_->setBright(on);
  upBtn_->setTouchEnabled(on);
  level_->setVisible(on);
  coin_->setVisible(on);
  price_->setVisible(on);
  icon_->setTouchEnabled(on);
}

void skillView::setSel(bool on) { tick_->setVisible(on); }

std::string skillView::lockText() const {
  std::string out;
  for (const auto& lock : locks_) out += lock->getString();
  return out;
}

// Acts on release only. A passive skill and one already selected each get a toast; otherwise the
// request goes out and the tick stays as it is, since this method does not move it.
void skillView::onIconTouch(ui::TouchEventType type) {
  if (type != ui::TouchEventType::Ended || readOnly_ || !skillObj_) return;
  auto panel = parent_.lock();
  Hero* hero = skillObj_->getOwnerHero();
  if (!panel || !hero) return;
  auto screen = panel->screen().lock();
  if (isPassive_ != 0) {
    auto toast = InfoPanel::create();
    toast->setText(getLangTxt(kPassiveToast));
    toast->fadeInOut(screenRefOf(screen.get()));
    return;
  }
  if (hero->getSelectSKill() == idx_) {
    panel->showSelectedToast(*skillObj_, InfoPanel::kDefaultSeconds);
    return;
  }
  if (!NetworkM) return;
  NetworkM->sendMsg(MsgID::msgid_P_HERO_SEL_SKILL_REQ, MsgData{{"HeroID", hero->getData().id}, {"SelSIdx", idx_}});
}

// A finger raises the skill at once on touch down. Holding sends no further touch events that
// matter: the repeats come from the re-arm in skillUpEffect, which looks at mouseDown_. Sliding
// the finger does not end the hold, lifting or cancelling does.
bool skillView::onUpTouch(ui::TouchEventType type, std::optional<int> tutorialArg) {
  if (tutorialArg) {
    if (type != ui::TouchEventType::Ended) return false;
    // mouseDown_ is left alone here, so a tutorial tap starts no repeat, and the zero delay frees
    // the row as soon as the re-arm runs.
    doUpSkill();
    delayTimes_ = 0;
    return true;
  }
  switch (type) {
    case ui::TouchEventType::Began:
      mouseDown_ = true;
      doUpSkill();
      break;
    case ui::TouchEventType::Ended:
    case ui::TouchEventType::Canceled:
      mouseDown_ = false;
      delayTimes_ = 0;
      break;
    case ui::TouchEventType::Moved:
      break;
  }
  return false;
}

void skillView::doUpSkill() {
  // While a request is out, further presses do nothing. The wait ends through the re-arm,
  // clearWaiting or setSkillData.
  if (waitingForNetBack_ || readOnly_ || !skillObj_) return;
  Hero* hero = skillObj_->getOwnerHero();
  if (!hero || !isOpen_) return;
  auto panel = parent_.lock();
  if (hero->getData().lvl <= skillObj_->getData().lvl) {
    // Each refusal below clears mouseDown_ too, so a finger still resting on the button does not
    // bring up the same message again.
    mouseDown_ = false;
    if (panel) panel->toast(getLangTxt(kAtHeroLevel));
    return;
  }
  auto screen = panel ? panel->screen().lock() : nullptr;
  // Coins are tested before points; either shortage ends a held repeat.
  if (!Player || Player->getCoin() < skillObj_->getUpCost()) {
    mouseDown_ = false;
    if (Audio) Audio->playSound(kNoCoinSound, screen.get(), false);
    auto layer = screen ? screen->getLayer() : nullptr;
    if (layer)
      if (auto dlg = costNotEnough::create(costNotEnough::kCoins, screen)) layer->addChild(dlg, costNotEnough::kZ);
    return;
  }
  const PlayerData* d = Player->getData();
  // A missing skill-point value counts as zero and leads to the purchase step.
  if (!d || d->skillPoint.value_or(0) <= 0) {
    mouseDown_ = false;
    buyPoint();
    return;
  }
  if (!NetworkM || !panel) return;
  // The flag and the panel's note of hero and slot are set before sending, so that the answer
  // finds both in place.
  waitingForNetBack_ = true;
  panel->pendingUp(hero->getData().id, idx_);
  NetworkM->sendMsg(MsgID::msgid_P_HERO_UP_SKILL_REQ, MsgData{{"HeroID", skillObj_->getHeroID()}, {"SIdx", idx_}});
  // The delay applies to a button still held when the answer comes; lifting the finger earlier
  // sets it back to 0.
  delayTimes_ = kHoldDelay;
}

void skillView::buyPoint() {
  if (auto panel = parent_.lock()) panel->buyPoint();
}

void skillView::skillUpEffect() {
  setBtnState();
  std::weak_ptr<skillView> self = std::static_pointer_cast<skillView>(shared_from_this());
  scheduleOnce(
      [self](float) {
        auto me = self.lock();
        if (!me) return;
        me->waitingForNetBack_ = false;
        if (me->mouseDown_) me->doUpSkill();
      },
      delayTimes_, kSkillViewRearmKey);
  setOpenState();
  std::vector<std::string> texts;
  if (auto panel = parent_.lock(); panel && skillObj_)
    for (const StepLine& line : panel->setIntroduce(idx_, *skillObj_)) texts.push_back(skillViewUpText(line.label, line.step));
  _addUpAni();
  showUpTexts(texts);
}

// Starts both halves of the animation together after 0.05 seconds, "tab_8_1" below the icon and
// "tab_8_2" above it. Each plays once and hides itself.
void skillView::_addUpAni() {
  std::weak_ptr<skillView> self = std::static_pointer_cast<skillView>(shared_from_this());
  scheduleOnce(
      [self](float) {
        auto me = self.lock();
        if (!me) return;
        const std::string name = kUpAni;
        me->upAniBelow_->create(name, kUpAniDir);
        me->upAniBelow_->setVisible(true);
        me->upAniBelow_->playAndHide(name + "_1", 1);
        me->upAniAbove_->create(name, kUpAniDir);
        me->upAniAbove_->setVisible(true);
        me->upAniAbove_->playAndHide(name + "_2", 1);
      },
      kUpAniDelay, kSkillViewAniKey);
}

// The texts hang on the panel's base, not on the row, so the row's corner is first converted into
// the base's coordinates. A corner at (20, 300) puts them at (80, 350). All start from that point,
// and each effect receives its index in the list.
void skillView::showUpTexts(const std::vector<std::string>& texts) {
  auto panel = parent_.lock();
  if (!panel) return;
  ui::Widget& base = panel->basePanel();
  const Vec2 origin = base.convertToNodeSpace(convertToWorldSpace({0, 0}));
  for (size_t i = 0; i < texts.size(); ++i) {
    textEffect fx(TextEffectStyle{texts[i], std::nullopt, std::nullopt, std::nullopt, std::nullopt}, static_cast<int>(i));
    fx.lab()->setPosition(origin.x + skillPanel::kUpTextX, origin.y + skillPanel::kUpTextY);
    base.addChild(fx.lab(), 10);
  }
}

}  // namespace orv::app
