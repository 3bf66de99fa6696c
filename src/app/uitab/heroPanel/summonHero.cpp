/*
 * Plays the full-screen display of an obtained hero, then offers a confirm and a catalogue button.
 * Construction looks up name, star and shard count; init() builds the parts hidden and starts the
 * effects. Motion events of the back effect move phase_ from 1 to 3: phase 2 brings in the figure,
 * phase 3 reveals the parts and the stars. sureBtn() has to run before summonAnimation(), since
 * the reveal works on the nodes it makes. Confirming takes the display off its parent.
 */
#include "app/uitab/heroPanel/summonHero.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/common/events/AltarEvents.h"
#include "app/config/BuildConfig.h"
#include "app/guide/GuideM.h"
#include "app/props/core/LangPair.h"
#include "app/props/heroprop.h"
#include "app/props/herotoherochipprop.h"
#include "app/uitab/common/KitPaths.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/PlateWord.h"
#include "app/uitab/common/button/ButtonStyle.h"
#include "app/uitab/handbook/HandBookProp.h"
#include "app/uitab/handbook/heroDetail/HeroDetailController.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kSummonChipFont = 24, kSummonNameFont = 30, kSummonButtonTitle = 25;
constexpr float kSummonLineGap = 35, kSummonEnglishDrop = 35;
// The shards message's panel, centred under the figure.
constexpr float kChipPanelWidth = 540;
constexpr Color4B kSummonNameColour{255, 207, 63, 255};
constexpr ButtonStyle kSummonButtonLook = ButtonStyle{}
                                               .withPictures(kit::kBtn1, kit::kBtn2, kit::kBtn2)
                                               .withInsets({25, 5, 37, 41})
                                               .withSize({156, 47})
                                               .withAnchor({0.5f, 0.5f})
                                               .withTitleSize(kSummonButtonTitle);
constexpr double kSummonFadeTime = 0.5, kSummonStarFadeTime = 1.0, kSummonTintTime = 0.3, kSummonShakeStep = 0.05;

std::shared_ptr<ui::Text> summonOutlined(const std::string& text, float size, Color4B colour = {255, 255, 255, 255}) {
  auto t = ui::Text::create(text, config().FONT_NAME, size);
  t->setTextColor(colour);
  t->enableOutline({0, 0, 0, 255}, 2);
  t->setAnchorPoint({0.5f, 0.5f});
  return t;
}

// A single run ends with COMPLETE and each round of a looping one with LOOP_COMPLETE; either moves
// the display on.
bool summonMotionEvent(MovementEventType type) {
  return type == MovementEventType::COMPLETE || type == MovementEventType::LOOP_COMPLETE;
}

}  // namespace

summonHero::summonHero(int heroId, std::optional<SummonOptions> options, UIControl* uiC) : heroID_(heroId) {
  // Kept weakly, so the display does not hold the screen; ownerScreen() searches the layer when it
  // has gone or was not given.
  if (uiC) uiC_ = std::static_pointer_cast<UIControl>(uiC->shared_from_this());
  if (options) {
    isChip_ = options->isChip;
    isOne_ = options->isOne;
  }
  const Size screen = screenSize();
  setContentSize(screen);
  // The display covers the screen and swallows touches, so the screens beneath do not react while
  // it is up.
  setTouchEnabled(true);
  setSwallowTouches(true);
  auto backdrop = ui::ImageView::create(kBackdrop);
  backdrop->setAnchorPoint({0.5f, 0.5f});
  backdrop->setPosition(screen.width / 2, screen.height / 2);
  backdrop->setContentSize(screen);
  addChild(backdrop, 0);

  if (const props::HeroRow* row = props::heroprop().getProp(heroId)) {
    name_ = row->Name.pick();
    star_ = row->Star;
  } else {
    logError("summonHero: hero %d has no row in the hero table; one star and no name are shown", heroId);
  }
  // Comes after the hero lookup because the row is chosen by star_. Without a row chip_ stays
  // empty and the message goes without its number.
  if (const props::HeroToHeroChipRow* shards = props::herotoherochipprop().getProp(star_)) chip_ = shards->HeroChipNum;
}

summonHero::~summonHero() = default;

std::shared_ptr<summonHero> summonHero::create(int heroId, std::optional<SummonOptions> options, UIControl* uiC) {
  auto display = make<summonHero>(heroId, options, uiC);
  // Not called from the constructor: the callbacks set up in init() need a shared pointer to this
  // object, which exists only once make() has returned.
  display->init();
  return display;
}

void summonHero::init() {
  sureBtn(name_);
  summonAnimation();
}

// Makes newHeroImg_ either the new-hero mark or the two-line message for a duplicate. Both stand
// at kMarkY and start hidden, so reveal() can treat them alike.
void summonHero::chipOrHero() {
  const float centreX = getContentSize().width / 2;
  if (!isChip()) {
    auto mark = ui::ImageView::create(kNewHeroMark);
    mark->setAnchorPoint({0.5f, 0.5f});
    mark->setPosition(centreX, kMarkY);
    writePlateWord(*mark, kNewHeroMark);
    newHeroImg_ = mark;
  } else {
    const bool english = props::languageIsEnglish();
    const std::string star = std::to_string(star_);
    if (!chip_)
      logError("summonHero: no shards row for a duplicate of base star %d (hero %d); the message goes without a count",
               star_, heroID_);
    // With star 3 and a count of 20 the English line ends in "converted into 20 Hero Shards";
    // without a count the number and its space are left out.
    if (english) {
      chipLine1_ = "You have already owned this hero," + star + "-Star Hero  was converted into " +
                   (chip_ ? std::to_string(*chip_) + " " : std::string()) + "Hero Shards";
      chipLine2_ = "Use Hero Shards to star the hero up";
    } else {
      chipLine1_ = "已拥有此英雄," + star + "星英雄转换为英灵碎片" + (chip_ ? std::to_string(*chip_) + "个" : std::string());
      chipLine2_ = "英灵碎片可用于英雄升星";
    }
    auto panel = ui::Layout::create();
    panel->setContentSize({kChipPanelWidth, 80});
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(centreX, kMarkY);
    // Opacity is passed down to the lines, so the panel's fade takes the text with it.
    panel->setCascadeOpacityEnabled(true);
    const float drop = english ? kSummonEnglishDrop : 0;
    auto first = summonOutlined(chipLine1_, kSummonChipFont);
    first->setName("line1");
    first->setPosition(kChipPanelWidth / 2, 40 + kSummonLineGap - drop);
    auto second = summonOutlined(chipLine2_, kSummonChipFont);
    second->setName("line2");
    second->setPosition(kChipPanelWidth / 2, 40 - drop);
    // A line longer than the panel (the English one with a two-figure count)
    // is drawn smaller to stay on it.
    first->setFitWidth(kChipPanelWidth);
    second->setFitWidth(kChipPanelWidth);
    // The panel grows to hold both lines (the English ones stand lower), its
    // middle of old kept on the mark's place.
    const float top = std::max(80.0f, first->getPositionY() + first->getContentSize().height / 2);
    const float foot = std::min(0.0f, second->getPositionY() - second->getContentSize().height / 2);
    panel->setContentSize({kChipPanelWidth, top - foot});
    // Height 40 of the old panel stays on kMarkY. In the example above it now lies 49 above the
    // new bottom, so the anchor is 49/89.
    panel->setAnchorPoint({0.5f, (40 - foot) / (top - foot)});
    // Moves the lines into the panel's new coordinates, whose zero is the old foot: 40 and 5
    // become 49 and 14.
    for (auto& line : {first, second}) line->setPosition(line->getPositionX(), line->getPositionY() - foot);
    panel->addChild(first);
    panel->addChild(second);
    newHeroImg_ = panel;
  }
  // Hidden as well as transparent: reveal() first makes it visible, then fades it in from 0.
  newHeroImg_->setVisible(false);
  newHeroImg_->setOpacity(0);
  addChild(newHeroImg_, kPartsZ);
}

void summonHero::sureBtn(const std::string& name) {
  const float centreX = getContentSize().width / 2;
  chipOrHero();

  heroNameText_ = ui::ImageView::create(kNamePlate);
  heroNameText_->setAnchorPoint({0.5f, 0.5f});
  heroNameText_->setPosition(centreX, kPlateY);
  heroNameText_->setCascadeOpacityEnabled(true);
  heroNameText_->setOpacity(0);
  heroNameText_->setVisible(false);
  const Size plate = heroNameText_->getContentSize();
  // A hero without a table row has an empty name; the plate then carries a blank label.
  auto label = summonOutlined(name.empty() ? " " : name, kSummonNameFont, kSummonNameColour);
  label->setName("name");
  label->setPosition(plate.width / 2 - 5, plate.height / 2);
  heroNameText_->addChild(label);
  addChild(heroNameText_, kPartsZ);

  // The listeners below are stored in this display's own children; a strong pointer in them would
  // form a cycle, and the display would not be freed.
  std::weak_ptr<summonHero> weak = std::static_pointer_cast<summonHero>(ptr());

  sure_ = makeButton(kSummonButtonLook, getLangTxt("确   定"));
  sure_->setPosition(centreX + kButtonDx, kButtonY);
  sure_->setTouchEnabled(false);  // the area below takes its touches
  sure_->setCascadeOpacityEnabled(true);
  sure_->setOpacity(0);
  sure_->setVisible(false);
  // A touch area wider and taller than the button: from its left edge, 35
  // below its bottom, up to 48 above its top.
  sureArea_ = ui::Layout::create();
  sureArea_->setAnchorPoint({0, 0});
  sureArea_->setPosition(0, -35);
  sureArea_->setContentSize({160, 130});
  sureArea_->setTouchEnabled(true);
  sureArea_->setSwallowTouches(true);
  sureArea_->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType type) {
    auto self = weak.lock();
    if (!self) return;
    // The button takes no touches itself, so its pressed look is set by hand from the area's
    // events.
    if (type == ui::TouchEventType::Began) self->sure_->setHighlighted(true);
    else if (type == ui::TouchEventType::Canceled) self->sure_->setHighlighted(false);
    else if (type == ui::TouchEventType::Ended) self->onSure();
  });
  sure_->addChild(sureArea_);
  addChild(sure_, kPartsZ);

  handbook_ = makeButton(kSummonButtonLook);
  handbook_->setPosition(centreX - kButtonDx, kButtonY);
  handbook_->setVisible(false);
  handbook_->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended) return;
    if (auto self = weak.lock()) self->openCatalogue();
  });
  addChild(handbook_, kPartsZ);
  // The caption is the button's title: it rides on the button.
  handbookLab_ = summonOutlined(getLangTxt("图   鉴"), kSummonButtonTitle);
  handbookLab_->setPosition(handbook_->getContentSize().width / 2, handbook_->getContentSize().height / 2);
  // Hidden separately from its button, so reveal() has to show both.
  handbookLab_->setVisible(false);
  handbook_->addChild(handbookLab_, kPartsZ);

  if (GuideM) {
    // A tutorial tap runs the same onSure() as a finger. It answers true only for a release while
    // the display still exists.
    GuideM->regGuidNodeClickEvent(
        sureArea_, kGuideName,
        [weak](Node&, ui::TouchEventType phase, int) {
          auto self = weak.lock();
          if (!self || phase != ui::TouchEventType::Ended) return false;
          self->onSure();
          return true;
        },
        sure_);
  }
}

void summonHero::summonAnimation() {
  const Size screen = getContentSize();
  const Vec2 effectAt{screen.width / 2 + kEffectDx, screen.height / 2};
  back_ = MyArm::newArm(std::string(kBackEffect), std::string(kEffectDir));
  back_->setPosition(effectAt);
  addChild(back_, 1);
  front_ = MyArm::newArm(std::string(kFrontEffect), std::string(kEffectDir));
  front_->setPosition(effectAt);
  addChild(front_, kFrontZ);
  heroArm_ = MyArm::newArm("act_" + std::to_string(heroID_), std::string(kHeroDir), true);
  heroArm_->setScale(kHeroScale);
  heroArm_->setPosition(screen.width / 2, screen.height / 2 + kHeroDy);
  addChild(heroArm_, 50);

  // Phase 1.
  phase_ = 1;
  back_->play(std::string("tab_3_1"), -1);
  front_->play(std::string("tab_3_4"), -1);
  // The pair of clips to play at the next motion event; onBackMotion() plays them and then names
  // the pair after that.
  nextName_ = "tab_3_2";
  nextName1_ = "tab_3_5";

  std::weak_ptr<summonHero> weak = std::static_pointer_cast<summonHero>(ptr());
  if (back_->isPlaceholder()) {
    // Without the opening effect its two motion events come from the
    // display's own clock; the action goes with the display.
    logError("summonHero: the opening effect %s%s cannot play; the display moves on by its own clock", kEffectDir,
             kBackEffect);
    auto next = [weak] {
      if (auto self = weak.lock()) self->onBackMotion();
    };
    // The two calls take phase_ from 1 to 2 and from 2 to 3, one kStandInPhase apart. The return
    // below leaves the motion callback unset, so no phase is advanced from two sources.
    runAction(Sequence::create(DelayTime::create(kStandInPhase), CallFunc::create(next),
                               DelayTime::create(kStandInPhase), CallFunc::create(next)));
    return;
  }
  back_->setCallBack([weak](Armature*, MovementEventType type, const std::string&) {
    if (!summonMotionEvent(type)) return;
    if (auto self = weak.lock()) self->onBackMotion();
  });
}

// Only the back effect's events count; the front effect is switched along with it. In phase 3
// further events do nothing, so the last clips can go on without a second reveal.
void summonHero::onBackMotion() {
  if (phase_ == 1) {
    back_->play(nextName_, -1);
    front_->play(nextName1_, -1);
    nextName_ = "tab_3_3";
    nextName1_ = "tab_3_6";
    phase_ = 2;
    heroAnimation();
  } else if (phase_ == 2) {
    back_->play(nextName_, -1);
    front_->play(nextName1_, -1);
    phase_ = 3;
    reveal();
  }
}

void summonHero::heroAnimation() {
  std::weak_ptr<summonHero> weak = std::static_pointer_cast<summonHero>(ptr());
  // Set before win_1 starts, so the end of that clip is not missed. heroIdle_ lets only the first
  // end switch to win_2; otherwise each later end would start that clip again.
  heroArm_->setCallBack([weak](Armature*, MovementEventType type, const std::string&) {
    if (!summonMotionEvent(type)) return;
    auto self = weak.lock();
    if (!self || self->heroIdle_) return;
    self->heroIdle_ = true;
    self->heroArm_->play(std::string("win_2"), 1);
  });
  heroArm_->play(std::string("win_1"), -1);
  // Tinted from black to white, the figure appears as a silhouette and gains its own colours
  // within 0.3 seconds.
  heroArm_->setColor({0, 0, 0});
  heroArm_->runAction(TintTo::create(kSummonTintTime, {255, 255, 255}));
  // Each shake target is measured from this starting point, not from the step before, and the last
  // step returns to it, so the shake leaves no offset. Five steps of 0.05 take 0.25 seconds.
  const Vec2 at = getPosition();
  runAction(Sequence::create(MoveTo::create(kSummonShakeStep, at + Vec2{20, 20}), MoveTo::create(kSummonShakeStep, at + Vec2{-15, -13}),
                             MoveTo::create(kSummonShakeStep, at + Vec2{7, 10}), MoveTo::create(kSummonShakeStep, at + Vec2{-10, -5}),
                             MoveTo::create(kSummonShakeStep, at)));
}

void summonHero::reveal() {
  for (Node* n : {static_cast<Node*>(sure_.get()), static_cast<Node*>(handbook_.get()),
                  static_cast<Node*>(handbookLab_.get()), newHeroImg_.get(), static_cast<Node*>(heroNameText_.get())})
    n->setVisible(true);
  // The catalogue button and its caption are absent here because their opacity was not set to 0;
  // they appear at once while these three fade in.
  for (Node* n : {static_cast<Node*>(sure_.get()), newHeroImg_.get(), static_cast<Node*>(heroNameText_.get())})
    n->runAction(FadeIn::create(kSummonFadeTime));
  // Has to come before the fade, since it creates starLay_ and sets its opacity to 0.
  showStars();
  starLay_->runAction(FadeIn::create(kSummonStarFadeTime));
}

void summonHero::showStars() {
  // A repeated call replaces the row of stars instead of laying a second one over it.
  if (starLay_) starLay_->removeFromParent();
  starLay_ = ui::Layout::create();
  starLay_->setCascadeOpacityEnabled(true);
  float x = 0, h = 0;
  for (int i = 0; i < star_; ++i) {
    auto s = ui::ImageView::create(kStar);
    s->setScale(0.5f);
    s->setAnchorPoint({0, 0});
    s->setPosition(x, 0);
    const Size one = s->getContentSize();
    // Half the picture's width, matching the scale of 0.5, plus a gap of 2: a picture 40 wide puts
    // three stars at 0, 22 and 44.
    x += one.width * 0.5f + 2;
    h = one.height * 0.5f;
    starLay_->addChild(s);
  }
  // Takes off the gap after the last star: three stars from a picture 40 wide leave x at 66 and a
  // row 64 wide. With no stars the size is 0 by 0.
  starLay_->setContentSize({x > 2 ? x - 2 : 0, h});
  starLay_->setAnchorPoint({0.5f, 0});
  // The row's bottom edge rests on the top edge of the name plate, centred across the display.
  starLay_->setPosition(getContentSize().width / 2, kPlateY + heroNameText_->getContentSize().height / 2);
  starLay_->setOpacity(0);
  addChild(starLay_, kPartsZ);
}

// The screen given at creation wins while it lives. Otherwise the last match among the layer's
// children and their direct children is taken, or null when there is no parent or no match.
UIControl* summonHero::ownerScreen() const {
  if (auto owner = uiC_.lock()) return owner.get();
  // The screen whose layer holds the display: a screen's wrapper rides on
  // its root layout, a child of the layer; the last one is drawn on top.
  UIControl* found = nullptr;
  if (const Node* layer = getParent())
    for (const NodePtr& child : layer->getChildren()) {
      if (child.get() == this) continue;
      if (auto* screen = dynamic_cast<UIControl*>(child.get())) found = screen;
      for (const NodePtr& inner : child->getChildren())
        if (auto* screen = dynamic_cast<UIControl*>(inner.get())) found = screen;
    }
  return found;
}

void summonHero::onSure() {
  // Played before the removal below, because ownerScreen() may have to search through the parent.
  if (Audio) Audio->playSound(kBackSound, ownerScreen(), false);
  sure_->setHighlighted(false);
  // Posted only when the hero became shards and isOne_ equals kMultipleSummon; a display made
  // without options depends on the members' defaults.
  if (isChip_ && isOne_ == kMultipleSummon && ObjNotificationM) ObjNotificationM->postEvent(CALL_IS_HERO);
  // The parent may hold the last reference; this one keeps the object alive until the method
  // returns.
  auto keep = ptr();
  removeFromParent();
}

void summonHero::openCatalogue() {
  UIControl* owner = ownerScreen();
  if (!owner) {
    logError("summonHero: no screen to open the catalogue of hero %d on", heroID_);
    return;
  }
  // A popup closed before is kept until this one replaces it: it may still
  // be running its own closing.
  retiredCatalogue_ = std::move(catalogue_);
  // The controller gets a raw pointer to the screen, so a null owner has to be turned away above.
  catalogue_ = std::make_shared<HeroDetailController>(owner, [] {}, kCatalogueZ);
  catalogue_->setLst({HandBookProp::buildHeroModel(heroID_)}, 1);
}

}  // namespace orv::app
