/*
 * Fills the hero panel of the card-flip screen with the activity's hero: figure, name, stars,
 * description, head icon and stone progress. create checks the activity and the hero row, sets the
 * hero id and star, then runs the setup steps in order, since the later ones use the bar and list
 * that initCCS finds. The widgets belong to the scene tree and are held weakly, so each use locks
 * them first and skips what is gone. Whether the player owns the hero decides the star, the name
 * and the stone target.
 */
#include "app/uitab/altar/heroCard/cardHeroInfo.h"

#include <algorithm>
#include <cstdint>

#include "app/UIControl.h"
#include "app/models/BagM.h"
#include "app/models/HeroM.h"
#include "app/props/heroprop.h"
#include "app/props/herostarprop.h"
#include "app/uitab/altar/heroCard/HeroCardActivity.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/ruleInfo.h"
#include "app/uitab/common/starImg.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/handbook/HandBookProp.h"
#include "app/uitab/handbook/heroDetail/HeroDetailController.h"
#include "app/uitab/handbook/heroDetail/HeroNameM.h"
#include "app/uitab/heroCard/heroArm.h"
#include "base/Log.h"
#include "engine/ui/Layout.h"

namespace orv::app::cardFlip {

using namespace engine;

namespace {

constexpr Color3B kDescColour{90, 230, 255};

// Null means the player's heroes do not include this one, or that there is no hero manager;
// callers treat both as not owned.
const Hero* ownHero(int heroId) { return HeroM ? HeroM->getHeroById(heroId) : nullptr; }

// A star without a row costs 0 stones, so gaps in the table add nothing to a sum.
int64_t clipNum(int heroId, int star) {
  const props::HeroStarRow* row = props::herostarprop().getProp(heroId, star);
  return row ? row->ClipNum : 0;
}

}  // namespace

// Returns null if the activity, the panel or the hero's table row is missing. The object must be
// owned by a shared_ptr before initCCS, which takes a weak reference to it for the tap listener.
std::shared_ptr<cardHeroInfo> cardHeroInfo::create(UIControl* uiC, ui::Widget* heroPanel, int64_t actId) {
  ActivityObjHeroCard* obj = heroCardObject(actId, "cardHeroInfo");
  if (!obj || !heroPanel) return nullptr;
  const auto hero = obj->getActHeroID();
  // The range is checked before the 64-bit id is narrowed to int; otherwise a large id could wrap
  // round to another hero's.
  const props::HeroRow* row =
      hero && *hero > 0 && *hero <= INT32_MAX ? props::heroprop().getProp(static_cast<int>(*hero)) : nullptr;
  if (!row) {
    logError("cardHeroInfo: the card-flip activity %lld names no hero of the hero table; no hero panel",
             static_cast<long long>(actId));
    return nullptr;
  }
  auto info = std::shared_ptr<cardHeroInfo>(new cardHeroInfo());
  if (uiC) info->uiC_ = std::static_pointer_cast<UIControl>(uiC->shared_from_this());
  info->panel_ = std::static_pointer_cast<ui::Widget>(heroPanel->shared_from_this());
  info->heroId_ = row->ID;
  const Hero* own = ownHero(row->ID);
  // An owned hero shows its current star, any other the star of its table row. Set before initCCS,
  // because the figure is created with it.
  info->star_ = own ? own->getData().star : row->Star;
  info->initCCS(*heroPanel);
  info->setHeroInfo(*heroPanel);
  info->setHeroStonesInfo();
  info->setHeroActor(*heroPanel);
  return info;
}

cardHeroInfo::~cardHeroInfo() = default;

void cardHeroInfo::initCCS(ui::Widget& panel) {
  std::weak_ptr<cardHeroInfo> weak = weak_from_this();
  if (auto* bar = panel.seekByNameAs<ui::Widget>("progress_img")) {
    // The lift is relative to the current position, so running this twice on one panel would raise
    // the bar twice.
    bar->setPosition(bar->getPositionX(), bar->getPositionY() + kBarLift);
    // Kept because setHeroStonesInfo sets both scales at once and must leave the bar's height
    // unchanged.
    barScaleY_ = bar->getScaleY();
    progress_ = std::static_pointer_cast<ui::Widget>(bar->shared_from_this());
  } else {
    logError("cardHeroInfo: the hero panel has no progress_img; the stones show without a bar");
  }
  if (auto* list = panel.seekByNameAs<ui::ListView>("lab_lst")) {
    list->setBounceEnabled(true);
    labList_ = std::static_pointer_cast<ui::ListView>(list->shared_from_this());
  }
  if (auto* rule = panel.seekByNameAs<ui::Widget>("Button_rule")) {
    rule->setTouchEnabled(true);
    rule->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType type) {
      if (type != ui::TouchEventType::Ended) return;
      if (auto me = weak.lock()) me->openRules();
    });
  }
  addFigures(panel);
}

// Creates two figures: the visible one on the panel and a hidden one on the screen's layer, which
// the first receives through setAnimation. Without a layer only the visible figure is made.
void cardHeroInfo::addFigures(ui::Widget& panel) {
  auto figure = heroArm::create(heroId_, star_);
  figure->setPosition(kFigureX, kFigureY);
  panel.addChild(figure, kPanelZ);
  heroArm_ = figure;
  auto ui = uiC_.lock();
  ScreenLayerPtr layer = ui ? ui->getLayer() : nullptr;
  if (!layer) return;
  auto effects = heroArm::create(heroId_, 1);
  effects->setVisible(false);
  effects->setPosition(kEffectX, kEffectY);
  layer->addChild(effects, kLayerZ);
  figure->setAnimation(effects);
}

void cardHeroInfo::setHeroInfo(ui::Widget& panel) {
  const props::HeroRow* row = props::heroprop().getProp(heroId_);
  if (!row) return;
  setHeroDes(row->Desc.pick());

  std::string name = row->Name.pick();
  Color3B colour = Color3B::white();
  // Only an owned hero has a colour grade, which changes both the name's text and its colour.
  // Others keep the plain table name in white.
  if (const Hero* own = ownHero(heroId_)) {
    const HeroNameM::FullName full = HeroNameM::getHeroFullName(name, own->getData().color);
    name = full.fullName;
    colour = full.color;
  }
  auto nameLab = MyLabel::newOutline(name, kNameSize, colour);
  nameLab->setPosition(kNameX, kNameY);
  panel.addChild(nameLab, kPanelZ);
  nameLab_ = nameLab;

  // Stars above the display cap are shown as sparkle instead of extra icons. Were the cap 5, star
  // 7 would give five icons with the first two sparkling, and star 4 four plain ones.
  const int n = std::clamp(star_, 0, kMaxStarsShown);
  const int sparkling = std::clamp(star_ - kMaxStarsShown, 0, n);
  for (int i = 1; i <= n; ++i) {
    auto star = starImg::create(kStar);
    const float step = star->getContentSize().width + kStarGap;
    // Centres the row on kNameX. With three stars and a step of 40 the offsets are -40, 0 and 40.
    star->setPosition(kNameX - (n * step / 2 - step / 2) + static_cast<float>(i - 1) * step, kStarY);
    if (i <= sparkling) star->showEffect(true);
    panel.addChild(star, kPanelZ);
    stars_.push_back(star);
  }
}

// Stars already destroyed are left out. The pointers do not keep the stars alive, so use them at
// once and do not store them.
std::vector<starImg*> cardHeroInfo::stars() const {
  std::vector<starImg*> out;
  for (const auto& s : stars_)
    if (auto p = s.lock()) out.push_back(p.get());
  return out;
}

// Adds a row to the list without clearing it, so a second call would show a second description.
void cardHeroInfo::setHeroDes(const std::string& text) {
  auto list = labList_.lock();
  if (!list) return;
  LabelParams p;
  p.text = text;
  p.size = kDescSize;
  p.color = kDescColour;
  auto lab = specialLabel::create(std::move(p));
  // The width limit and line breaks must be applied before the size is read below, since the row
  // takes its height from the wrapped text.
  lab->setMaxLineWidth(list->getContentSize().width);
  lab->setNewline();
  lab->refreshLabel();
  auto row = ui::Layout::create();
  row->setContentSize(lab->getContentSize());
  // Anchored at its top left and placed at its own height, the label fills the row exactly from
  // the top down.
  lab->setAnchorPoint({0, 1});
  lab->setPosition(kDescX, lab->getHeight());
  row->addChild(lab);
  list->pushBackCustomItem(row);
  list->refreshView();
}

// Can be called again to refresh the numbers: it reads the star and the bag anew and reuses the
// label. The figure and the star icons are not redrawn.
void cardHeroInfo::setHeroStonesInfo() {
  auto panel = panel_.lock();
  if (!panel) return;
  if (const Hero* own = ownHero(heroId_)) {
    star_ = own->getData().star;
    // An owned hero aims at the next star. At the top star there is no next one, so the top star's
    // own cost is shown.
    needed_ = clipNum(heroId_, star_ >= kMaxStar ? kMaxStar : star_ + 1);
  } else {
    // A hero not owned needs the stones of every star up to its starting one: costs of 10, 20 and
    // 30 with star 3 make 60.
    needed_ = 0;
    for (int s = 1; s <= star_; ++s) needed_ += clipNum(heroId_, s);
  }
  held_ = BagM ? BagM->getNumById(kShardBase + heroId_) : 0;
  auto lab = stoneLab_.lock();
  if (!lab) {
    LabelParams p;
    p.size = kStonesSize;
    lab = MyLabel::newShadow(p);
    lab->setPosition(kStonesX, kStonesY);
    panel->addChild(lab, kPanelZ);
    stoneLab_ = lab;
  }
  // The text shows the real count while the bar stops at full: 15 of 60 fills a quarter, and 80 of
  // 60 reads "80/60" with a full bar.
  lab->setString(std::to_string(held_) + "/" + std::to_string(needed_));
  // A star that needs no stones reads as full.
  const float fill = needed_ <= 0 ? 1.f : std::min(1.f, static_cast<float>(held_) / static_cast<float>(needed_));
  if (auto bar = progress_.lock()) bar->setScale(fill, barScaleY_);
}

void cardHeroInfo::setHeroActor(ui::Widget& panel) {
  std::weak_ptr<cardHeroInfo> weak = weak_from_this();
  auto frame = ui::ImageView::create(kFrame);
  frame->setAnchorPoint({0, 0});
  frame->setPosition(kFrameX, kFrameY);
  frame->setScale(kIconScale);
  frame->setTouchEnabled(true);
  frame->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended) return;
    if (auto me = weak.lock()) me->openHeroDetail();
  });
  panel.addChild(frame, kPanelZ);
  headFrame_ = frame;
  auto cover = ui::ImageView::create(kFrameCover);
  cover->setAnchorPoint({0, 0});
  cover->setPosition(kFrameX, kFrameY);
  cover->setScale(kIconScale);
  // Drawing order comes from the z values, not the order of adding: frame, then head, then cover
  // on top.
  panel.addChild(cover, kPanelZ + 2);
  auto head = ui::ImageView::create(kHeadDir + std::to_string(heroId_) + ".png");
  // The head is placed by its middle, the frame's.
  head->setAnchorPoint({0.5f, 0.5f});
  head->setPosition(kHeadX, kHeadY);
  head->setScale(kIconScale);
  panel.addChild(head, kPanelZ + 1);
}

void cardHeroInfo::openHeroDetail() {
  auto ui = uiC_.lock();
  if (!ui) return;
  // The popup closed before stays until this one replaces it: it may still
  // be running its own closing.
  retiredDetail_ = std::move(detail_);
  detail_ = std::make_shared<HeroDetailController>(
      ui.get(), [] {}, kDetailZ);
  detail_->setLst({HandBookProp::buildHeroModel(heroId_)}, 1);
}

void cardHeroInfo::openRules() {
  auto ui = uiC_.lock();
  ScreenLayerPtr layer = ui ? ui->getLayer() : nullptr;
  // The rules are added to the screen's layer, so without a layer the tap does nothing.
  if (!layer) return;
  layer->addChild(ruleInfo::create({screenRefOf(ui.get()), kRuleType, nullptr}), kLayerZ);
}

}  // namespace orv::app::cardFlip
