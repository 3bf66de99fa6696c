/*
 * Runs the skill tab: four skill rows, the skill points with their purchase button, and a tooltip
 * shown while a row is held. create loads the layout, adds the rows, fills them from the hero, and
 * then registers for server replies and touches. Replies change the hero and player models first
 * and the widgets after; rows are touched only when the reply concerns the hero on display. The
 * controller and screen are held weakly and the hero as a plain pointer, so callbacks lock what
 * they need and tolerate its absence.
 */
#include "app/uitab/heroAttr/heroSkill/skillPanel.h"

#include <cmath>
#include <string>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScreenGlobals.h"
#include "app/battle/net/BRequests.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/HeroEvents.h"
#include "app/models/Decimal.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/Skill.h"
#include "app/models/cost/CostM.h"
#include "app/network/MsgID.h"
#include "app/props/skillprop.h"
#include "app/props/vipopenfuncprop.h"
#include "app/uitab/common/CacheM.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/powerUp.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/costDialongBox/skill/costSkillDB.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroAttr/heroSkill/SkillTooltipValues.h"
#include "app/uitab/heroAttr/heroSkill/introduceimg.h"
#include "app/uitab/heroAttr/heroSkill/skillPoint.h"
#include "app/uitab/heroAttr/heroSkill/skillView.h"
#include "app/uitab/heroAttr/textEffect.h"
#include "base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kSkillPanelWhite{255, 255, 255}, kSkillPanelGreen{0, 255, 0};
// The largest coin total accepted from a raise reply. At 2^50 it stays below 2^53, so a double
// also holds every whole number up to it exactly.
constexpr int64_t kSkillPanelMaxCoins = int64_t{1} << 50;

// A reply without an ErrCode counts as a success and an unreadable one as a failure with no code.
// ErrCode 0 therefore gives false, and 7 gives true with *code set to 7.
bool skillPanelFailed(MsgData& answer, std::optional<int>* code = nullptr) {
  ServerFieldReader r("skill tab answer");
  auto err = r.whole(answer, "ErrCode", INT32_MIN, INT32_MAX);
  if (code) *code = err.present() ? std::optional<int>(static_cast<int>(*err.value)) : std::nullopt;
  return err.invalid() || err.valueOr(0) != 0;
}

}  // namespace

void openSkillPointPurchase(const std::shared_ptr<UIControl>& screen) {
  auto layer = screen ? screen->getLayer() : nullptr;
  if (!layer) return;
  // Once the purchases are used up, a notice naming a VIP level replaces the dialog; a missing
  // table row makes that level 0. Without CostM the limit is not checked here and the dialog is
  // tried.
  if (CostM && CostM->isMax(EVF_BuySkillP)) {
    const props::VipOpenFuncRow* row = props::vipopenfuncprop().getProp(EVF_BuySkillP);
    if (auto notice = skillBuyPoint::create(row ? row->OpenNeedVipLvl : 0, screen)) layer->addChild(notice, costVipDB::kZ);
    return;
  }
  if (auto dialog = costSkillDB::create(nullptr, nullptr, screen)) layer->addChild(dialog, costSkillDB::kZ);
}

std::shared_ptr<skillPanel> skillPanel::create(UIHeroAttrController& controller) {
  auto p = make<skillPanel>();
  // Must come first: it finds the list that takes the rows and sets the read-only flag passed to
  // them. The rows in turn must exist before setSkill fills them and btnEvent attaches a listener
  // to each.
  if (!p->_initCCS(controller)) return nullptr;
  for (int slot = 1; slot <= 4; ++slot) {
    auto row = skillView::create(*p, slot, p->readOnly_);
    p->skillView_[static_cast<size_t>(slot - 1)] = row;
    p->listView_->pushBackCustomItem(row);
  }
  if (Hero* hero = controller.heroObj()) p->setSkill(*hero);
  p->resMsg(controller);
  p->btnEvent();
  return p;
}

skillPanel::~skillPanel() = default;

bool skillPanel::_initCCS(UIHeroAttrController& controller) {
  controller_ = std::static_pointer_cast<UIHeroAttrController>(controller.shared_from_this());
  screen_ = controller.uiCPtr();
  readOnly_ = controller.readOnly();
  heroObj_ = controller.heroObj();
  root_ = CacheM ? CacheM->getUIWidget(kLayoutName, kLayoutFile) : ui::loadLayout(kLayoutFile);
  if (!root_) {
    logError("skillPanel: no layout %s", kLayoutFile);
    return false;
  }
  setContentSize(root_->getContentSize());
  addChild(root_);
  // The root is compared by name as well, since the search may be for the root itself. The result
  // shares ownership with the tree, and is null when the name is missing or the node is not a
  // widget.
  auto find = [&](const char* name) -> std::shared_ptr<ui::Widget> {
    auto* w = dynamic_cast<ui::Widget*>(root_->getName() == name ? root_.get() : root_->seekByName(name));
    return w ? std::static_pointer_cast<ui::Widget>(w->shared_from_this()) : nullptr;
  };
  basePanel_ = find("skill_panel");
  touchPanel_ = find("skill_touch_panel");
  pointBg_ = find("pointbg_img");
  listView_ = std::dynamic_pointer_cast<ui::ListView>(find("skill_listView"));
  buyBtn_ = std::dynamic_pointer_cast<ui::Button>(find("buy_btn"));
  // A widget of the wrong type fails its cast and ends up null, so this one check covers both
  // missing and mistyped widgets before anything uses them.
  if (!basePanel_ || !touchPanel_ || !pointBg_ || !listView_ || !buyBtn_) {
    logError("skillPanel: the layout lacks its named widgets");
    return false;
  }
  LabelParams caption;
  caption.text = getLangTxt("购买");
  caption.size = kBuyCaptionSize;
  caption.color = kSkillPanelWhite;
  auto buyLab = MyLabel::newOutline(caption);
  const Size b = buyBtn_->getContentSize();
  buyLab->setPosition(b.width / 2, b.height / 2);
  buyBtn_->addChild(buyLab, 1);

  skillPoint_ = skillPoint::create(readOnly_, buyBtn_);
  pointBg_->addChild(skillPoint_, 1);

  trangle_ = ui::ImageView::create(kPointer);
  trangle_->setVisible(false);
  basePanel_->addChild(trangle_, 20);
  introduce_ = introduceimg::create();
  // The tooltip is a child of the pointer, so showing, hiding or moving the pointer does the same
  // to the tooltip.
  trangle_->addChild(introduce_);
  // The tick starts once the tooltip is in place.
  skillPoint_->setPointData();
  return true;
}

skillView* skillPanel::row(int slot) const {
  if (slot < 1 || slot > 4) return nullptr;
  return skillView_[static_cast<size_t>(slot - 1)].get();
}

void skillPanel::setHero(Hero& hero) { setSkill(hero); }

void skillPanel::setSkill(Hero& hero) {
  heroObj_ = &hero;
  listView_->jumpToTop();
  // Empty when no skill is selected; an empty optional equals no slot, so all four rows are then
  // shown unselected.
  const std::optional<int> selected = hero.getSelectSKill();
  for (int slot = 1; slot <= 4; ++slot) {
    skillView* v = row(slot);
    if (!v) continue;
    // The row gets its skill before setSkillData, so that the refresh works on the new hero's
    // skill and not on the previous one's.
    v->setSkillObj(hero.getSkillObjByIdx(slot));
    v->setSkillData();
    v->setSel(selected == slot);
  }
}

std::vector<StepLine> skillPanel::setIntroduce(int slot, Skill& skill) {
  if (!heroObj_) return {};
  std::vector<StepLine> lines = app::setIntroduce(*introduce_, slot, *heroObj_, skill);
  // Needs the final size, so it follows the fill. The layout sets the position afresh each time,
  // which keeps corrections from adding up over repeated calls.
  resetIntroducePosition(*introduce_);
  return lines;
}

void skillPanel::onScreenExit() {
  // Stops the countdown and hands each row a cancelled touch, so that a press still held when the
  // screen goes away is brought to an end.
  skillPoint_->removeTime();
  for (auto& v : skillView_)
    if (v) v->onUpTouch(ui::TouchEventType::Canceled);
}

// ---- the tooltip ----

void skillPanel::btnEvent() {
  if (buyBtn_) {
    // The panel owns the button and the button owns this listener, so a shared pointer here would
    // form a cycle and keep the panel alive for good. The row listeners below hold the panel and
    // the row weakly for the same reason.
    std::weak_ptr<skillPanel> self = std::static_pointer_cast<skillPanel>(shared_from_this());
    buyBtn_->addTouchEventListener(ui::Widget::TouchEventListener([self](ui::Widget&, ui::TouchEventType type) {
      if (type != ui::TouchEventType::Ended) return;
      if (auto me = self.lock()) me->buyPoint();
    }));
  }
  std::weak_ptr<skillPanel> self = std::static_pointer_cast<skillPanel>(shared_from_this());
  for (auto& v : skillView_) {
    std::weak_ptr<skillView> rowRef = v;
    v->addTouchEventListener(ui::Widget::TouchEventListener([self, rowRef](ui::Widget&, ui::TouchEventType type) {
      auto me = self.lock();
      auto r = rowRef.lock();
      if (me && r) me->onRowPress(*r, type);
    }));
  }
  touchPanel_->setTouchEnabled(true);
  // Touches are passed on, so the rows and the list still receive them while this panel watches
  // for the release that closes the tooltip.
  touchPanel_->setSwallowTouches(false);
  touchPanel_->addTouchEventListener(ui::Widget::TouchEventListener([self](ui::Widget&, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended && type != ui::TouchEventType::Canceled) return;
    if (auto me = self.lock()) me->hideTooltip();
  }));
}

void skillPanel::placePointer(const skillView& r) {
  // Takes the row's origin through world space into the base panel's, because the list scrolls.
  // Only the height is used; the pointer stays at x = 0.
  const Vec2 origin = basePanel_->convertToNodeSpace(r.convertToWorldSpace({0, 0}));
  trangle_->setPosition(0, origin.y + kPointerAbove);
}

void skillPanel::onRowPress(skillView& r, ui::TouchEventType type) {
  switch (type) {
    case ui::TouchEventType::Began: {
      pressedSlot_ = r.idx();
      // The pointer is placed before the tooltip is filled, because keeping the tooltip on the
      // screen measures its world position, which depends on the pointer.
      placePointer(r);
      trangle_->setVisible(true);
      if (Skill* sk = r.skillObj()) setIntroduce(r.idx(), *sk);
      if (Audio) Audio->playSound(kPressSound, screen_.lock().get(), false);
      break;
    }
    case ui::TouchEventType::Moved:
      // Follows the row while the list scrolls under the finger. If another row has been pressed
      // since, moves of the earlier one are ignored.
      if (pressedSlot_ == r.idx()) placePointer(r);
      break;
    case ui::TouchEventType::Ended:
    case ui::TouchEventType::Canceled:
      hideTooltip();
      break;
  }
}

void skillPanel::hideTooltip() {
  // Slots run from 1 to 4, so 0 matches no row and later moves leave the pointer alone.
  pressedSlot_ = 0;
  trangle_->setVisible(false);
}

// ---- points, toasts and gains ----

void skillPanel::buyPoint() {
  auto screen = screen_.lock();
  if (Audio) Audio->playSound(kBuySound, screen.get(), false);
  openSkillPointPurchase(screen);
}

void skillPanel::showSelectedToast(const Skill& skill, double seconds) {
  const props::SkillRow* row = skill.getProp();
  auto toast = InfoPanel::create();
  toast->setMoreColorText({{getLangTxt("已上阵"), kSkillPanelWhite},
                           {row ? row->Name.pick() : std::string(), kSkillPanelGreen},
                           {getLangTxt(" 技能"), kSkillPanelWhite}});
  toast->fadeInOut(screenRefOf(screen_.lock().get()), seconds);
}

void skillPanel::toast(const std::string& text) {
  auto panel = InfoPanel::create();
  panel->setText(text);
  panel->fadeInOut(screenRefOf(screen_.lock().get()));
}

void skillPanel::skillUpToAttr(const std::vector<std::string>& lines) {
  auto controller = controller_.lock();
  ui::Widget* base = controller ? controller->basePanel() : nullptr;
  if (base) {
    flyTexts(*base, lines, kAttrTextX, base->getContentSize().height / 2, kAttrRise, 10);
  }
  // Posted even when the controller is gone and no texts were shown.
  if (ObjNotificationM) ObjNotificationM->postEvent(HERO_ANI_PLAYWIN);
}

// Remembers which raise was requested, since the error path identifies the row from these values
// and not from the reply. Only the latest request is kept.
void skillPanel::pendingUp(int heroId, int slot) {
  upHeroId_ = heroId;
  upSlot_ = slot;
}

// ---- replies ----

void skillPanel::resMsg(UIHeroAttrController& controller) {
  UIControl* owner = controller.uiC();
  if (!NetworkM || !owner) return;
  std::weak_ptr<skillPanel> self = std::static_pointer_cast<skillPanel>(shared_from_this());
  // Wraps a member function as a reply handler that does nothing once the panel is gone.
  auto bind = [self](void (skillPanel::*fn)(nlohmann::json&)) {
    return [self, fn](int32_t, uint32_t, int32_t, MsgData& answer) {
      if (auto me = self.lock()) ((*me).*fn)(answer);
    };
  };
  NetworkM->registerMsg(MsgID::msgid_P_HERO_SEL_SKILL_ACK, bind(&skillPanel::onSelectAnswer), owner);
  NetworkM->registerMsg(MsgID::msgid_P_GET_SKILLP_ACK, bind(&skillPanel::onPointsAnswer), owner);
  NetworkM->registerMsg(MsgID::msgid_P_BUY_SKILLP_ACK, bind(&skillPanel::onBuyAnswer), owner);
  // A refused raise must free its row at once, so this one takes errors.
  NetworkM->registerMsg(
      MsgID::msgid_P_HERO_UP_SKILL_ACK,
      [self](int32_t, uint32_t, int32_t, MsgData& answer) {
        // The pending hero and slot are read when the reply arrives, not when the handler is
        // registered, so they are those of the latest request.
        if (auto me = self.lock()) me->onUpAnswer(me->upHeroId_, me->upSlot_, answer);
      },
      owner, true);
}

void skillPanel::onSelectAnswer(MsgData& answer) {
  ServerFieldReader r("skill selection answer");
  auto heroId = r.whole(answer, "HeroID", 1, INT32_MAX);
  auto slot = r.whole(answer, "SIdx", 1, 4);
  r.logFaults();
  // Both fields are needed; if either is absent or out of range, neither the model nor the rows
  // change.
  if (!heroId.present() || !slot.present()) return;
  Hero* hero = HeroM ? HeroM->getHeroById(static_cast<int>(*heroId.value)) : nullptr;
  if (!hero) {
    logError("skillPanel: a skill selection for hero %lld, whom the player does not own; nothing applied",
             static_cast<long long>(*heroId.value));
    return;
  }
  const int s = static_cast<int>(*slot.value);
  // The model is updated for any hero the player owns, even one not on display, so the choice is
  // already there when that hero is shown later.
  hero->getData().selsk = s;
  if (hero != heroObj_) return;
  // Goes over all four rows to clear the old mark: a reply for slot 3 selects row 3 and unselects
  // 1, 2 and 4.
  for (int i = 1; i <= 4; ++i)
    if (skillView* v = row(i)) v->setSel(i == s);
  if (Skill* sk = hero->getSkillObjByIdx(s)) showSelectedToast(*sk, kSelectedToastSeconds);
}

void skillPanel::onUpAnswer(int heroId, int slot, MsgData& answer) {
  std::optional<int> code;
  if (skillPanelFailed(answer, &code)) {
    // Frees the waiting row only if the refused hero is still on display; otherwise the same slot
    // now belongs to another hero and must be left alone.
    if (skillView* v = heroObj_ && heroObj_->getData().id == heroId ? row(slot) : nullptr) v->clearWaiting();
    if (NetworkM) NetworkM->showReplyError(code, screen_.lock().get());
    return;
  }
  if (Audio) Audio->playSound(kUpSound, screen_.lock().get(), false);
  ServerFieldReader r("skill raise answer");
  auto id = r.whole(answer, "HeroID", 1, INT32_MAX);
  auto s = r.whole(answer, "SIdx", 1, 4);
  auto lvl = r.whole(answer, "Lvl", 1, INT32_MAX);
  auto coin = r.whole(answer, "CurCoin", 0, kSkillPanelMaxCoins);
  // The hero, slot and level are required before anything is applied. The coin total is optional,
  // and without it the player's coins stay as they are.
  if (!id.present() || !s.present() || !lvl.present()) {
    r.fault("HeroID/SIdx/Lvl", "missing");
    r.logFaults();
    return;
  }
  r.logFaults();
  Hero* hero = HeroM ? HeroM->getHeroById(static_cast<int>(*id.value)) : nullptr;
  Skill* sk = hero ? hero->getSkillObjByIdx(static_cast<int>(*s.value)) : nullptr;
  if (!sk) {
    logError("skillPanel: a skill raise for hero %lld slot %lld, which the player does not own; nothing applied",
             static_cast<long long>(*id.value), static_cast<long long>(*s.value));
    return;
  }
  // Read before the raise so that the gain can be shown: 5000 before and 5120 after displays 120,
  // and no gain displays nothing.
  const int64_t before = hero->getPower();
  sk->getData().lvl = static_cast<int>(*lvl.value);
  // Runs after the new level is stored and before the power is added, because the amount added is
  // read from the skill's raise data for that level.
  sk->setUpLv();
  hero->addPower(Decimal::fromDouble(sk->getUpInfo().power));
  const int64_t after = hero->getPower();
  if (after > before) showPowerUp(after - before);
  if (Player) {
    if (coin.present()) Player->setCoin(*coin.value);
    // The whole reply is handed over, and the player's points are updated before resetPoint
    // refreshes the display.
    Player->setSKillPoint(answer);
  }
  skillPoint_->resetPoint();
  const int raised = static_cast<int>(*s.value);
  // The row effect is limited to the hero on display, while the event below goes out for any owned
  // hero and names both hero and slot.
  if (hero == heroObj_)
    if (skillView* v = row(raised)) v->skillUpEffect();
  if (ObjNotificationM)
    ObjNotificationM->postEvent(HERO_UP_SKILL, EventData{{"id", raised}, {"heroId", hero->getData().id}});
}

void skillPanel::onPointsAnswer(MsgData& answer) {
  // A refused reply leaves the player's points and their display as they were.
  if (skillPanelFailed(answer)) return;
  if (Player) Player->setSKillPoint(answer);
  skillPoint_->resetPoint();
}

void skillPanel::onBuyAnswer(MsgData& answer) {
  if (skillPanelFailed(answer)) return;
  // The diamonds, the points and their countdown, and the day's count.
  costSkillDB::onBuySkillPointsReply(answer);
  // Comes after the reply has been applied, so the display is refreshed from the new points.
  skillPoint_->resetPoint();
}

}  // namespace orv::app
