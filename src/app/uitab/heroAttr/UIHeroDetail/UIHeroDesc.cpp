/*
 * Fills the hero header on nodes found in the controller's base panel and runs its star-up and
 * quality-up from tap to result. A tap checks the conditions, usually asks in a dialog, and sends
 * a request whose hero id is remembered; the reply is checked, written to the hero, bag and coins,
 * and then presented as flying lines and a result panel. The hero is kept as an id and looked up
 * at each use, so no pointer goes stale between request and reply. A presentation number shared by
 * the timers makes those of an earlier gain do nothing. A read-only header shows its controller's
 * hero and starts neither upgrade.
 */
#include "app/uitab/heroAttr/UIHeroDetail/UIHeroDesc.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScreenGlobals.h"
#include "app/UIControl.h"
#include "app/common/events/EquipEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/guide/GuideM.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/EquipSelectorVO.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/Skill.h"
#include "app/network/MsgID.h"
#include "app/props/herocolorprop.h"
#include "app/props/herostarprop.h"
#include "app/uitab/common/EvolveUpgradePanel.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/effect/AwakenStarEffect.h"
#include "app/uitab/common/powerUp.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/uiBaseSuper/CenterLayout.h"
#include "app/uitab/costDialongBox/heroAttr/HeroAttrDBs.h"
#include "app/uitab/handbook/heroDetail/HeroNameM.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroAttr/UIHeroDetail/HeroDescGains.h"
#include "app/uitab/heroAttr/UIHeroDetail/HeroOneKeyFlows.h"
#include "app/uitab/heroAttr/UIHeroDetail/heroAni.h"
#include "app/uitab/heroAttr/UIHeroDetail/heroBadge.h"
#include "app/uitab/heroAttr/UIHeroDetail/heroChip.h"
#include "app/uitab/heroAttr/UIHeroDetail/heroName.h"
#include "app/uitab/heroAttr/UIHeroDetail/starUpDB.h"
#include "app/uitab/heroAttr/textEffect.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kHeroDescYellow{255, 255, 0};
constexpr int kHeroDescDialogZ = 100;
constexpr const char* kHeroDescAwakenedMark = "res/common/texture/star_ins_1.png";
// The tier names the awakening toast reads, tiers 1 to 5.
constexpr std::array<const char*, 5> kHeroDescTierNames{"白色", "绿色", "蓝色", "紫色", "橙色"};
// The layout nodes a read-only header hides.
constexpr std::array<const char*, 5> kHeroDescOwnNodes{"add_btn", "chip_img", "pgsbg_img", "starup_btn", "colorup_btn"};

// The node tree keeps ownership, so callers get a weak pointer; it is empty both when the name is
// not found and when the node has another type.
template <class T>
std::weak_ptr<T> heroDescNode(ui::Widget& from, const char* name) {
  auto* t = dynamic_cast<T*>(from.seekByName(name));
  if (!t) return {};
  return std::static_pointer_cast<T>(t->shared_from_this());
}

// Gives each header its own listener key, so removing one header's listeners cannot take off those
// of another that exists at the same time.
std::string nextHeroDescKey() {
  static std::atomic<int64_t> counter{0};
  return "UIHeroDesc" + std::to_string(++counter);
}

}  // namespace

// Only ids and flags are taken here. Work that needs shared_from_this waits for build, because no
// shared pointer owns the object during construction.
UIHeroDesc::UIHeroDesc(UIHeroAttrController& controller) : listenerKey_(nextHeroDescKey()) {
  controller_ = std::static_pointer_cast<UIHeroAttrController>(controller.shared_from_this());
  readOnly_ = controller.readOnly();
  if (Hero* h = controller.heroObj()) heroId_ = h->getData().id;
}

UIHeroDesc::~UIHeroDesc() {
  removeHeroDesc();
  // The blocker hangs on the screen's layer and not under this node, so it would stay there,
  // perhaps still swallowing touches, if it were not taken off.
  if (bottom_) bottom_->removeFromParent();
}

std::shared_ptr<UIHeroDesc> UIHeroDesc::create(UIHeroAttrController& controller) {
  auto d = make<UIHeroDesc>(controller);
  d->build(controller);
  return d;
}

// Without a base panel this stops before any listener or reply handler is registered. The one-key
// buttons are set up before checkCanDressPosAndEquip, as their setup hides them and would undo the
// rule's choice.
void UIHeroDesc::build(UIHeroAttrController& controller) {
  ui::Widget* base = controller.basePanel();
  if (!base) {
    logError("UIHeroDesc: the screen has no base panel; the header stays empty");
    return;
  }
  base_ = std::static_pointer_cast<ui::Widget>(base->shared_from_this());
  buildLevelLabel(*base);
  dressBtn_ = heroDescNode<ui::Widget>(*base, "btn_onekey_dress");
  strenBtn_ = heroDescNode<ui::Widget>(*base, "btn_onekey_stren");
  // Both buttons start hidden with their reply handlers registered; the
  // button rule then shows one of them.
  oneKey_ = HeroOneKeyFlows::create(controller);
  if (auto* d = oneKeyDressBtn()) oneKey_->initOnekeyDress(*d);
  if (auto* s = oneKeyStrenBtn()) oneKey_->initOneKeyStren(*s);
  checkCanDressPosAndEquip();
  buildPower(*base);
  heroName_ = heroName::create(*base);
  buildBlocker();
  heroAni_ = std::make_unique<heroAni>(*base, controller.allBgPanel());
  if (!readOnly_) {
    heroChip_ = std::make_unique<heroChip>(*base);
    heroBadge_ = std::make_unique<heroBadge>(*base);
    std::weak_ptr<UIHeroDesc> self = std::static_pointer_cast<UIHeroDesc>(shared_from_this());
    heroChip_->setStarUpAction([self] {
      if (auto me = self.lock()) me->starUpTap();
    });
    heroBadge_->setColorUpAction([self] {
      if (auto me = self.lock()) me->colorUpTap();
    });
    // The tutorial's step on the button goes on only when the quality-up did.
    if (auto* b = heroBadge_->colorUpBtn(); b && GuideM)
      GuideM->regGuidNodeClickEvent(b->shared_from_this(), heroBadge::kGuideName,
                                    [self](Node&, ui::TouchEventType phase, int) {
                                      auto me = self.lock();
                                      return phase == ui::TouchEventType::Ended && me && me->colorUpTap();
                                    });
  } else {
    for (const char* name : kHeroDescOwnNodes)
      if (auto* n = base->seekByName(name)) n->setVisible(false);
    buildReadOnlyStars(*base);
  }
  // The screen hands the shown hero right after making the header.
  resMsg();
}

void UIHeroDesc::buildLevelLabel(ui::Widget& base) {
  LabelParams lp;
  lp.size = kLevelSize;
  lp.color = kHeroDescYellow;
  lvLab_ = MyLabel::newOutline(lp);
  lvLab_->setAnchorPoint({0, 0.5f});
  auto* panel = base.seekByName("Panel_hero_lvl");
  auto* image = panel ? panel->seekByName("Image_hero_lvl") : nullptr;
  if (!image) {
    logError("UIHeroDesc: the header lacks Image_hero_lvl; the level is not shown");
    return;
  }
  const Size s = image->getContentSize();
  const Vec2 a = image->getAnchorPoint();
  // The label is anchored at its left middle, so it is placed 4 past the image's right edge at
  // half height, whatever the image's anchor. An image 40 wide at x 100 with anchor 0.5 puts it at
  // 100 + 20 + 4 = 124.
  lvLab_->setPosition(image->getPositionX() + s.width * (1 - a.x) + 4, image->getPositionY() + s.height * (0.5f - a.y));
  panel->addChild(lvLab_, 2);
}

// The label and its plate start hidden, while setPower keeps the text current. Without a plate the
// label has no parent and is held by powerLab_ alone.
void UIHeroDesc::buildPower(ui::Widget& base) {
  LabelParams lp;
  lp.size = kLevelSize;
  powerLab_ = MyLabel::newOutline(lp);
  powerLab_->setVisible(false);
  if (auto* plate = base.seekByName("power_img")) {
    powerPlate_ = std::static_pointer_cast<ui::Widget>(plate->shared_from_this());
    const Size s = plate->getContentSize();
    powerLab_->setPosition(s.width / 2, s.height / 2);
    plate->addChild(powerLab_, 1);
    plate->setVisible(false);
  }
}

// A full-screen layer that starts with touch off and so lets taps through. textFly turns touch on
// while gains are shown, and releaseBlocker turns it off.
void UIHeroDesc::buildBlocker() {
  auto layout = ui::Layout::create();
  layout->setContentSize(screenSize());
  layout->setTouchEnabled(false);
  layout->setSwallowTouches(true);
  bottom_ = layout;
  auto uic = screenGlobals().HEROATTR_UIC.lock();
  if (uic && uic->getLayer()) uic->getLayer()->addChild(bottom_, kBlockerZ);
}

void UIHeroDesc::buildReadOnlyStars(ui::Widget& base) {
  for (int i = 1; i <= 5; ++i) {
    ReadOnlyStar s;
    const std::string name = "star" + std::to_string(i) + "_img";
    s.star = heroDescNode<ui::ImageView>(base, name.c_str());
    if (auto star = s.star.lock()) {
      star->setVisible(false);
      const Size sz = star->getContentSize();
      s.mark = ui::ImageView::create(kHeroDescAwakenedMark);
      s.mark->setAnchorPoint({0.5f, 0.5f});
      s.mark->setPosition(sz.width / 2, sz.height / 2);
      s.mark->setVisible(false);
      star->addChild(s.mark, 1);
      s.sparkle = AwakenStarEffect::addEffect(*star);
      if (s.sparkle) s.sparkle->setVisible(false);
    }
    // Pushed even when the layout lacks the star node, so that index i - 1 goes on meaning star i.
    stars_.push_back(std::move(s));
  }
}

// Stars above 5 are shown as awakened marks on the same five places: star 7 shows all five, with
// marks on the first 7 - 5 = 2, and star 5 shows five without marks.
void UIHeroDesc::setReadOnlyStars(int star) {
  for (int i = 1; i <= static_cast<int>(stars_.size()); ++i) {
    ReadOnlyStar& s = stars_[static_cast<size_t>(i - 1)];
    const bool awakened = star > 5 && i <= star - 5;
    if (auto img = s.star.lock()) img->setVisible(i <= star);
    if (s.mark) s.mark->setVisible(awakened);
    if (s.sparkle) s.sparkle->setVisible(awakened);
  }
}

// Counts from 1; an index out of range or a star that is gone gives null. The pointer is borrowed
// from the node tree.
ui::ImageView* UIHeroDesc::readOnlyStar(int i) const {
  return i >= 1 && i <= static_cast<int>(stars_.size()) ? stars_[static_cast<size_t>(i - 1)].star.lock().get()
                                                        : nullptr;
}

bool UIHeroDesc::readOnlyAwakened(int i) const {
  return i >= 1 && i <= static_cast<int>(stars_.size()) && stars_[static_cast<size_t>(i - 1)].mark &&
         stars_[static_cast<size_t>(i - 1)].mark->isVisible();
}

// ---- the shown hero ----

Hero* UIHeroDesc::heroObj() const {
  // Id 0 means no hero. A read-only header takes the hero from the controller, and only while its
  // id still matches, so a controller that has moved on does not fill this header with someone
  // else. Otherwise the player's own heroes are searched.
  if (heroId_ == 0) return nullptr;
  if (readOnly_) {
    auto c = controller_.lock();
    Hero* h = c ? c->heroObj() : nullptr;
    return h && h->getData().id == heroId_ ? h : nullptr;
  }
  return HeroM ? HeroM->getHeroById(heroId_) : nullptr;
}

// The id must be set first, because setHeroData finds the hero through it.
void UIHeroDesc::setChangData(Hero& hero) {
  heroId_ = hero.getData().id;
  setHeroData();
  if (heroAni_) heroAni_->setHeroAnimation(heroId_, hero.getData().star);
}

// Writes everything that depends on the hero's record, and is run again after each upgrade. If the
// hero cannot be found, the old texts stay as they are.
void UIHeroDesc::setHeroData() {
  Hero* h = heroObj();
  if (!h) return;
  if (lvLab_) lvLab_->setString(std::to_string(h->getData().lvl));
  setPower();
  if (heroName_) heroName_->setNameData(*h);
  if (readOnly_) {
    setReadOnlyStars(h->getData().star);
  } else {
    if (heroChip_) heroChip_->setChipData(*h);
    if (heroBadge_) heroBadge_->setBadgeData(*h);
  }
  checkCanDressPosAndEquip();
}

void UIHeroDesc::onAttrUpLvlSus() {
  setHeroData();
  if (heroAni_) heroAni_->playLevelUp();
}

void UIHeroDesc::setPower() {
  Hero* h = heroObj();
  power_ = h ? h->getPower() : 0;
  if (powerLab_) powerLab_->setString(std::to_string(power_));
}

// Reads the live hero and not power_, so a figure taken before a change and one taken after it are
// right whether or not setPower has run between them.
int64_t UIHeroDesc::shownPower() const {
  Hero* h = heroObj();
  return h ? h->getPower() : 0;
}

// Shows exactly one of the two buttons: dress when some slot can be improved, otherwise
// strengthening, also when there is no hero. A read-only header returns at once and leaves both as
// their setup left them.
void UIHeroDesc::checkCanDressPosAndEquip() {
  if (readOnly_) return;
  canCom_ = false;
  bool found = false;
  if (heroId_ != 0) {
    // The strip's own view-model, rated again for what the hero holds now;
    // without a strip, one of its own.
    std::shared_ptr<EquipSelectorVO> vo;
    if (auto c = controller_.lock(); c && c->equipPanel()) vo = c->equipPanel()->slotVO();
    // The strip's view-model may belong to another hero than this header, and its slots would then
    // decide the wrong button.
    if (vo && vo->getHeroID() == heroId_) {
      vo->refreshData();
    } else {
      vo = std::make_shared<EquipSelectorVO>();
      vo->reset(heroId_);
    }
    // The first matching slot decides and ends the loop. With states 4 then 5, canCom_ stays
    // false; with 5 then 4 it becomes true. State 3 counts only together with its marker.
    for (const EquipSlotState& s : vo->getState()) {
      if ((s.state == 3 && s.marker) || s.state == 4) {
        found = true;
        break;
      }
      if (s.state == 5) {
        found = true;
        canCom_ = true;
        break;
      }
    }
  }
  if (oneKey_) oneKey_->setCanCom(canCom_);
  if (auto* d = oneKeyDressBtn()) d->setVisible(found);
  if (auto* s = oneKeyStrenBtn()) s->setVisible(!found);
}

// ---- listeners and replies ----

void UIHeroDesc::resMsg() {
  // Each handler below captures this weak pointer, so one that is called after the header has gone
  // does nothing.
  std::weak_ptr<UIHeroDesc> self = std::static_pointer_cast<UIHeroDesc>(shared_from_this());
  // The two reply handlers belong to the screen control, not to the header's key, so
  // removeHeroDesc leaves them in place and the weak pointer covers the time after.
  if (auto uic = screenGlobals().HEROATTR_UIC.lock(); uic && NetworkM) {
    NetworkM->registerMsg(
        MsgID::msgid_P_HERO_STAR_ACK,
        [self](int32_t, uint32_t, int32_t, MsgData& body) {
          if (auto me = self.lock()) me->onStarUpReply(body);
        },
        uic.get());
    NetworkM->registerMsg(
        MsgID::msgid_P_HERO_COLOR_ACK,
        [self](int32_t, uint32_t, int32_t, MsgData& body) {
          if (auto me = self.lock()) me->onColorUpReply(body);
        },
        uic.get());
  }
  if (!ObjNotificationM) return;
  const ListenerKey key(listenerKey_);
  ObjNotificationM->addEventListener(
      HERO_UPDATE_POWER,
      [self](EventData*) {
        if (auto me = self.lock()) me->setPower();
      },
      key);
  ObjNotificationM->addEventListener(
      HERO_ATTR_CLOSE,
      [self](EventData*) {
        if (auto me = self.lock()) me->removeHeroDesc();
      },
      key);
  // {"id": hero}: the awakening raised a hero; the header shows it.
  ObjNotificationM->addEventListener(
      HERO_AWKEN,
      [self](EventData* payload) {
        auto me = self.lock();
        if (!me) return;
        ServerFieldReader r("awakening event");
        // The range lets the id be narrowed to int without loss. A payload that is null or not a
        // record counts as having no id, and the header keeps its hero.
        const Field<int64_t> id = payload && payload->is_object() ? r.whole(*payload, "id", 1, INT32_MAX)
                                                                 : Field<int64_t>{};
        Hero* h = id.present() ? me->ownedHero(static_cast<int>(*id.value), "awakening event") : nullptr;
        if (!h) {
          r.logFaults();
          return;
        }
        me->setChangData(*h);
      },
      key);
  // Set once the listeners exist, so removeHeroDesc has something to undo only then.
  listening_ = true;
}

// Runs on the screen's closing event and again from the destructor. The flag is cleared before the
// listeners go, so they are taken off once, while the animation and the one-key flows are told to
// end on each call.
void UIHeroDesc::removeHeroDesc() {
  if (heroAni_) heroAni_->exitHeroAni();
  if (oneKey_) oneKey_->onScreenExit();
  if (!listening_) return;
  listening_ = false;
  if (!ObjNotificationM) return;
  const ListenerKey key(listenerKey_);
  for (std::string_view e : {HERO_UPDATE_POWER, HERO_ATTR_CLOSE, HERO_AWKEN}) ObjNotificationM->removeEventListener(e, key);
}

Hero* UIHeroDesc::ownedHero(int heroId, const char* reply) const {
  Hero* h = HeroM ? HeroM->getHeroById(heroId) : nullptr;
  if (!h) logError("UIHeroDesc: the %s names hero %d, which the player does not own; nothing changes", reply, heroId);
  return h;
}

// Both figures come from the hero the header shows, so what another hero gained does not count. An
// equal or lower power shows nothing.
void UIHeroDesc::popPowerRise(int64_t before) {
  const int64_t after = shownPower();
  if (after > before) showPowerUp(after - before);
}

void UIHeroDesc::onStarUpReply(const MsgData& reply) {
  // Taken out at once, so even a malformed reply uses up the remembered request and a later reply
  // cannot fall back on it.
  const std::optional<int> asked = std::exchange(starRequestHero_, std::nullopt);
  ServerFieldReader r("star-up reply");
  if (!reply.is_object()) {
    logError("UIHeroDesc: a star-up reply that is not a record; nothing changes");
    return;
  }
  const Field<int64_t> id = r.whole(reply, "ID", 1, INT32_MAX);
  const Field<int64_t> star = r.whole(reply, "Star", 1, 10);
  const Field<int64_t> clip = r.whole(reply, "ClipNum", 0, INT64_MAX);
  const Field<int64_t> coin = r.whole(reply, "CurCoin", 0, INT64_MAX);
  // The reply's own id wins. The remembered request serves when the id is missing or out of range,
  // and with neither the id is 0 and nothing is written.
  const int heroId = id.present() ? static_cast<int>(*id.value) : asked.value_or(0);
  if (asked && id.present() && *asked != heroId)
    r.fault("ID", "names another hero than the request (" + std::to_string(*asked) + ")");
  Hero* hero = heroId != 0 ? ownedHero(heroId, "star-up reply") : nullptr;
  if (!hero) {
    r.logFaults();
    return;
  }
  if (!star.present()) r.fault("Star", "missing: the star stays");
  // A star-up adds one star's attributes; any other star would add them
  // again or skip some, so it is kept out.
  const bool nextStar = star.present() && *star.value == hero->getData().star + 1;
  if (star.present() && !nextStar)
    r.fault("Star", "not the star after " + std::to_string(hero->getData().star) + ": the star stays");
  if (!clip.present()) r.fault("ClipNum", "missing: the shards stay");
  r.logFaults();
  // Shards and coins are written even if the star was refused: they are set to the reply's
  // figures, not counted down, so they do not depend on the star step.
  if (clip.present() && BagM) BagM->setGoodsNumByID(hero->getStarID(), *clip.value, false);
  if (coin.present() && Player) Player->setCoin(*coin.value);
  // Must be taken before the star's attributes are added, as starUpGains works out the gains
  // against it.
  const HeroAttr before = hero->_getBeforeAttr();
  const int64_t shownBefore = shownPower();
  const bool raised = nextStar;
  if (raised) {
    hero->getData().star = static_cast<int>(*star.value);
    hero->_addAttrByStar(static_cast<int>(*star.value));
  }
  // Measured before RESONATE_UPDATE goes out, so what its listeners may change is not part of the
  // figure shown.
  popPowerRise(shownBefore);
  if (ObjNotificationM) ObjNotificationM->postEvent(RESONATE_UPDATE);
  setHeroData();
  if (raised) {
    HeroDescGains g = starUpGains(*hero, before);
    textFly(g.lines, std::move(g.rows), kStarUp);
  }
  if (ObjNotificationM) {
    ObjNotificationM->postEvent(HERO_UP_STAR_COLOR);
    ObjNotificationM->postEvent(CHECK_AWAKEN_ENABLED);
  }
}

void UIHeroDesc::onColorUpReply(const MsgData& reply) {
  // As with the star-up, the remembered hero serves one reply, whether that reply succeeds or not.
  const std::optional<int> asked = std::exchange(colorRequestHero_, std::nullopt);
  if (!reply.is_object()) {
    logError("UIHeroDesc: a quality-up reply that is not a record; nothing changes");
    return;
  }
  ServerFieldReader r("quality-up reply");
  const Field<int64_t> err = r.whole(reply, "ErrCode", INT32_MIN, INT32_MAX);
  // A refusal ends here without touching anything. A reply without the code is treated as a
  // success and goes on to the checks below.
  if (err.present() && *err.value != 0) return;
  const int64_t shownBefore = shownPower();
  const Field<int64_t> id = r.whole(reply, "HeroID", 1, INT32_MAX);
  const int heroId = id.present() ? static_cast<int>(*id.value) : asked.value_or(0);
  if (asked && id.present() && *asked != heroId)
    r.fault("HeroID", "names another hero than the request (" + std::to_string(*asked) + ")");
  Hero* hero = heroId != 0 ? ownedHero(heroId, "quality-up reply") : nullptr;
  if (!hero) {
    r.logFaults();
    return;
  }
  if (const nlohmann::json* goods = r.list(reply, "GoodsIf", 64)) {
    // A bad entry is skipped on its own; the valid ones around it are still written to the bag.
    for (const nlohmann::json& e : *goods) {
      if (!e.is_object()) {
        r.fault("GoodsIf", "an entry that is not a record");
        continue;
      }
      const Field<int64_t> item = r.whole(e, "ID", 1, INT32_MAX);
      const Field<int64_t> num = r.whole(e, "Num", 0, INT64_MAX);
      if (item.present() && num.present() && BagM)
        BagM->setGoodsNumByID(static_cast<int>(*item.value), *num.value, false);
    }
  }
  const Field<int64_t> coin = r.whole(reply, "CurCoin", 0, INT64_MAX);
  if (coin.present() && Player) Player->setCoin(*coin.value);
  // Taken before the new quality's attributes are added, for colorUpGains to compare with.
  const HeroAttr before = hero->_getBeforeAttr();
  const Field<int64_t> colour = r.whole(reply, "Color", 10, 100);
  bool raised = false;
  if (!colour.present()) {
    r.fault("Color", "missing: the quality stays");
  } else if (props::herocolorprop().getNextHeroColorVal(heroId, hero->getData().color) !=
                 std::optional<int>(static_cast<int>(*colour.value)) ||
             !props::herocolorprop().getProp(heroId, static_cast<int>(*colour.value))) {
    // Only the next step's gains may be added; another code would add a
    // step's emblems twice or skip steps.
    r.fault("Color", "not the step after " + std::to_string(hero->getData().color) + ": the quality stays");
  } else {
    const int code = static_cast<int>(*colour.value);
    // The new code goes into the hero's data first, because _initColorProp is given no code of its
    // own.
    hero->getData().color = code;
    hero->_initColorProp();
    hero->_addAttrByColor(code);
    raised = true;
    if (const std::optional<int> slot = skillSlotOpenedBy(code)) {
      Skill* sk = hero->getSkillObjByIdx(*slot);
      // A skill already learned keeps its level and its power.
      if (sk && sk->getData().lvl == 0) {
        // The level is set before setUpLv, and the power is read after it, so the amount added is
        // that of the newly opened skill at level 1.
        sk->getData().lvl = 1;
        sk->setUpLv();
        hero->addPower(Decimal::fromDouble(sk->getUpInfo().power));
      }
    }
  }
  r.logFaults();
  setPower();
  setHeroData();
  if (raised) {
    HeroDescGains g = colorUpGains(*hero, before);
    textFly(g.lines, std::move(g.rows), kColorUp);
  }
  if (ObjNotificationM) {
    ObjNotificationM->postEvent(HERO_UP_STAR_COLOR);
    ObjNotificationM->postEvent(CHECK_AWAKEN_ENABLED);
  }
  // Comes after the events here, unlike the star-up, so power that their listeners change is
  // counted in the rise.
  popPowerRise(shownBefore);
}

// ---- taps ----

void UIHeroDesc::starUpTap() {
  Hero* h = heroObj();
  if (!h || readOnly_) return;
  const int star = h->getData().star;
  // The cases are tried in order: a hero ready to awaken goes to the awakening screen, one at the
  // top bought star is told the quality it lacks, one short of shards gets a toast, and the rest
  // get the confirmation dialog.
  if (h->isAwaken()) {
    if (MenuM) MenuM->clickAwaken(h->getData().id);
    return;
  }
  if (star >= kTopBoughtStar) {
    // Looks at the next star's row, capped at 10 so that a hero at the last star still finds one.
    // Without a row the need is 0 and the tier name stays empty.
    const props::HeroStarRow* row = props::herostarprop().getProp(h->getData().id, std::min(star + 1, 10));
    const int need = row ? row->AwakenNeedColor : 0;
    // The tens digit is the tier: a need of 32 gives tier 3, which is entry 2 of the names.
    // Anything outside tiers 1 to 5 gives an empty name instead of reading past the array.
    const int tier = need / 10;
    const std::string tierName = tier >= 1 && tier <= static_cast<int>(kHeroDescTierNames.size())
                                     ? getLangTxt(kHeroDescTierNames[static_cast<size_t>(tier - 1)])
                                     : std::string();
    const std::string quality = HeroNameM::getHeroFullName(tierName, need).fullName;
    // One text per build language, not a looked-up text.
    showToast(config().isEnglish() ? "Please reach quality of " + quality + " to awaken"
                                   : "该英雄品质不足" + quality + ",无法觉醒");
    return;
  }
  if (!heroChip_ || heroChip_->percent() < 100) {
    showToast(getLangTxt("英雄碎片不足，无法升星"));
    return;
  }
  auto uic = screenGlobals().HEROATTR_UIC.lock();
  if (!uic || !uic->getLayer()) return;
  auto dlg = starUpDB::create(nullptr, nullptr, uic, *h);
  std::weak_ptr<UIHeroDesc> self = std::static_pointer_cast<UIHeroDesc>(shared_from_this());
  // The id is captured, not the pointer, so the request goes out for the hero the dialog was
  // opened for, even if the header shows another by then.
  const int heroId = h->getData().id;
  dlg->setEvent([self, heroId] {
    if (auto me = self.lock()) me->sendStarUpReq(heroId);
  });
  uic->getLayer()->addChild(dlg, kHeroDescDialogZ);
}

// Returns true once the request is sent or the dialog is open, and false when the tap led nowhere.
// The tutorial step in build relies on this.
bool UIHeroDesc::colorUpTap() {
  Hero* h = heroObj();
  if (!h || readOnly_ || !heroBadge_) return false;
  if (heroBadge_->canUpColorForMaterial() && heroBadge_->canUpColorForHeroLvl()) {
    const int heroId = h->getData().id;
    const int price = heroBadge_->nextColorUseCoin();
    // A free step has nothing to confirm, so it is sent without a dialog.
    if (price == 0) {
      sendColorUpReq(heroId);
      return true;
    }
    auto uic = screenGlobals().HEROATTR_UIC.lock();
    if (!uic || !uic->getLayer()) return false;
    auto dlg = HeroColorUpDB::create(price, nullptr, nullptr, uic);
    std::weak_ptr<UIHeroDesc> self = std::static_pointer_cast<UIHeroDesc>(shared_from_this());
    dlg->setEvent([self, heroId] {
      if (auto me = self.lock()) me->sendColorUpReq(heroId);
    });
    uic->getLayer()->addChild(dlg, kHeroDescDialogZ);
    return true;
  }
  // When both are lacking, the emblem text is shown; the level text appears only if the materials
  // suffice.
  showToast(getLangTxt(heroBadge_->canUpColorForMaterial() ? "英雄等级不足，无法晋阶" : "徽记不足，无法晋阶"));
  return false;
}

void UIHeroDesc::sendStarUpReq(int heroId) {
  // Remembered for a reply that carries no usable id. There is room for one request, so a second
  // one before the reply replaces the first.
  starRequestHero_ = heroId;
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_HERO_STAR_REQ, MsgData{{"ID", heroId}});
}

void UIHeroDesc::sendColorUpReq(int heroId) {
  colorRequestHero_ = heroId;
  // The badge sends for the hero it shows. If the header has moved on while the dialog was open,
  // the message is sent here with the captured id instead.
  if (heroBadge_ && heroId == heroId_) {
    heroBadge_->sendColorUpReq();
    return;
  }
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_HERO_COLOR_REQ, MsgData{{"ID", heroId}});
}

// The toast plays the error sound itself.
void UIHeroDesc::showToast(const std::string& text) {
  if (auto c = controller_.lock()) c->showMsg(text);
}

void UIHeroDesc::playSound(const char* file) {
  auto uic = screenGlobals().HEROATTR_UIC.lock();
  if (Audio) Audio->playSound(file, uic.get(), false);
}

// ---- presenting the gains ----

bool UIHeroDesc::blocking() const { return bottom_ && bottom_->isTouchEnabled(); }

// Starts one presentation: touches are blocked, the lines fly, and the panel follows after a delay
// that grows with the number of lines, at zero delay if there are none.
void UIHeroDesc::textFly(const std::vector<std::string>& lines, std::vector<UpgradeRow> rows, int kind) {
  playSound(kGainSound);
  // A new number makes the timers of a presentation still running stale, so an older panel cannot
  // appear over the newer gains.
  const uint64_t presentation = ++presentation_;
  panelShown_ = false;
  if (bottom_) bottom_->setTouchEnabled(true);
  auto base = base_.lock();
  // The lines start at the middle of the base panel's width and at half the screen's height,
  // converted into the panel's own coordinates.
  const float x = base ? base->getContentSize().width / 2 : 0;
  const float y = base ? base->convertToNodeSpace({0, screenSize().height / 2}).y : 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    textEffect fx(TextEffectStyle{lines[i], std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                  static_cast<int>(i), kGainRise);
    fx.lab()->setPosition(x, y);
    if (base) base->addChild(fx.lab(), kGainZ);
  }
  // The figure's level-up goes with the last line, or at once without lines.
  if (heroAni_) heroAni_->playLevelUp();
  std::weak_ptr<UIHeroDesc> self = std::static_pointer_cast<UIHeroDesc>(shared_from_this());
  // The rows name their hero by record; the panel, built later, looks it up
  // again by id.
  int heroId = 0;
  // The hero pointers are cleared because the hero might be gone when the delay ends; the id
  // survives and is looked up then.
  for (UpgradeRow& r : rows) {
    if (r.currHero) heroId = r.currHero->getData().id;
    r.currHero = r.orignHero = nullptr;
  }
  // Shared, so that the callback, whose captures are const, can still move the rows out when it
  // fires.
  auto panelRows = std::make_shared<std::vector<UpgradeRow>>(std::move(rows));
  runAction(Sequence::create(DelayTime::create(static_cast<double>(lines.size()) * kPanelDelayPerLine),
                             CallFunc::create([self, panelRows, kind, presentation, heroId] {
                               if (auto me = self.lock())
                                 me->showResultPanel(std::move(*panelRows), kind, presentation, heroId);
                             })));
  // The blocker ends in any case, even when no panel shows.
  runAction(Sequence::create(DelayTime::create(kBlockFallback), CallFunc::create([self, presentation] {
                               auto me = self.lock();
                               if (me && me->presentation_ == presentation && !me->panelShown_)
                                 me->releaseBlocker(presentation);
                             })));
}

void UIHeroDesc::showResultPanel(std::vector<UpgradeRow> rows, int kind, uint64_t presentation, int heroId) {
  if (presentation != presentation_) return;
  auto uic = screenGlobals().HEROATTR_UIC.lock();
  Hero* hero = HeroM && heroId != 0 ? HeroM->getHeroById(heroId) : nullptr;
  // Leaving here keeps panelShown_ false, and that lets textFly's fallback timer release the
  // blocker.
  if (!uic || !uic->getLayer() || !hero) {
    logError("UIHeroDesc: no screen or hero for the result panel; it is not shown");
    return;
  }
  playSound(kPanelSound);
  std::shared_ptr<UpgradePanel2> panel;
  if (kind == kStarUp) {
    panel = StarUpgradePanel::create(*hero, std::move(rows), kPanelWidth);
  } else {
    panel = EvolveUpgradePanel::create(*hero, std::move(rows), kPanelWidth);
  }
  auto layer = CenterLayout::create(true);
  const Size screen = screenSize();
  layer->addChildByParams({panel, kPanelKey, screen.width / 2, screen.height / 2, std::nullopt});
  std::weak_ptr<CenterLayout> weakLayer = layer;
  // The layer holds the panel and the panel holds this closure, so a strong pointer would keep all
  // of them alive for good. The isClosing check makes a second confirm harmless.
  auto close = [weakLayer] {
    auto l = weakLayer.lock();
    if (l && !l->isClosing()) l->closeActionByKey(kPanelKey);
  };
  panel->setConfirmEvent(close);
  if (kind == kColorUp && GuideM)
    GuideM->regGuidNodeClickEvent(panel->confirmBtn().shared_from_this(), kPanelGuide,
                                  [close](Node&, ui::TouchEventType phase, int) {
                                    if (phase != ui::TouchEventType::Ended) return false;
                                    close();
                                    return true;
                                  });
  // One above the blocker, so the panel does not lie beneath the node that swallows touches.
  uic->getLayer()->addChild(layer, kBlockerZ + 1);
  layer->showActionByKey(kPanelKey);
  result_ = layer;
  panelShown_ = true;
  std::weak_ptr<UIHeroDesc> self = std::static_pointer_cast<UIHeroDesc>(shared_from_this());
  // The blocker outlasts the panel's appearance by kBlockAfterPanel, then goes under the same
  // presentation check.
  runAction(Sequence::create(DelayTime::create(kBlockAfterPanel), CallFunc::create([self, presentation] {
                               if (auto me = self.lock()) me->releaseBlocker(presentation);
                             })));
}

void UIHeroDesc::releaseBlocker(uint64_t presentation) {
  // If presentation 2 began while 1 was running, the timer of 1 arrives with 1, does not match,
  // and leaves the blocker to the timers of 2.
  if (presentation != presentation_) return;
  if (bottom_) bottom_->setTouchEnabled(false);
}

}  // namespace orv::app
