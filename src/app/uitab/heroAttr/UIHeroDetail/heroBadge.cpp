/*
 * Builds the quality board on nodes that already exist in the header's layout and fills it from a
 * hero. The constructor finds the nodes, adds the texts, tiles and glows, then hooks up the
 * button. setBadgeData can run for each new hero or change, and it stores the id that
 * sendColorUpReq later sends. Layout nodes are held weakly and locked at each use, so a missing
 * one costs only its own part of the board. The button's handlers reach the header's action
 * through a shared holder, so the action may be set after they were registered.
 */
#include "app/uitab/heroAttr/UIHeroDetail/heroBadge.h"

#include <algorithm>
#include <string>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScreenGlobals.h"
#include "app/UIControl.h"
#include "app/common/events/HeroEvents.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/config/BuildConfig.h"
#include "app/guide/GuideM.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/network/MsgID.h"
#include "app/props/goodsprop.h"
#include "app/props/herocolorprop.h"
#include "app/props/herocommprop.h"
#include "app/uitab/common/EvolveUpgradePanel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/heroAttr/UIHeroDetail/UpButtonGlows.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"
#include "app/uitab/goodsSource/UIGoodsSource.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

namespace {

// Red marks a count or level that falls short, green one that suffices.
constexpr Color4B kBadgeRed{255, 0, 0, 255};
constexpr Color4B kBadgeGreen{0, 255, 0, 255};
constexpr Color4B kBadgeDesc1{202, 208, 234, 255};

// Gives an empty pointer both when the name isn't found and when the node has another type. The
// dynamic_cast has already proved the type, so the static cast of the shared pointer can't
// mismatch.
template <class T>
std::weak_ptr<T> heroBadgeNode(ui::Widget& from, const char* name) {
  auto* t = dynamic_cast<T*>(from.seekByName(name));
  if (!t) return {};
  return std::static_pointer_cast<T>(t->shared_from_this());
}

Color4B badgeOpaque(Color3B c) { return Color4B{c.r, c.g, c.b, 255}; }

}  // namespace

// ---- one emblem tile ----

std::shared_ptr<badgeImg> badgeImg::create() {
  // build runs after make because it calls shared_from_this, which needs an owning shared pointer
  // to exist already.
  auto b = make<badgeImg>();
  b->build();
  return b;
}

void badgeImg::build() {
  setContentSize({kSize, kSize});
  setAnchorPoint({0, 0});
  setCoreRectClipp(8);
  img_ = ui::ImageView::create();
  img_->setScale(0.95f);
  img_->setAnchorPoint({0.5f, 0.5f});
  img_->setPosition(kSize / 2, kSize / 2);
  img_->setTouchEnabled(true);
  addChild(img_, 0);
  // The dark strip behind the counts, across the picture's foot.
  auto plate = ui::ImageView::create(kCountPlate);
  plate->setScale9Enabled(true);
  plate->ignoreContentAdaptWithSize(false);
  // 64 wide around the middle at 40, so the strip spans 8 to 72 and leaves 8 free on either side.
  plate->setContentSize({kSize - 16, 24});
  plate->setAnchorPoint({0.5f, 0.5f});
  plate->setPosition(kSize / 2, 15);
  plate->setOpacity(180);
  addChild(plate, 1);
  buildGoodsNeedLvl();
  buildGoodsColor();
  buildGoodsNum();
  // The tile owns the picture and the picture owns this handler; a strong pointer here would close
  // a cycle and the tile would never be freed.
  std::weak_ptr<badgeImg> self = std::static_pointer_cast<badgeImg>(shared_from_this());
  img_->addTouchEventListener(ui::Widget::TouchEventListener([self](ui::Widget&, ui::TouchEventType phase) {
    if (phase != ui::TouchEventType::Ended) return;
    auto me = self.lock();
    // An id of 0 means setLoadTexture hasn't named an emblem yet, so there is nothing to open.
    if (!me || me->id_ == 0) return;
    // The screen is looked up at the tap, not when the tile is built, since the popup goes on the
    // layer of the screen open at that moment.
    auto uic = screenGlobals().HEROATTR_UIC.lock();
    if (Audio) Audio->playSound(kSound, uic.get(), false);
    if (!uic || !uic->getLayer()) return;
    if (auto popup = UIGoodsSource::create(me->id_, uic.get())) uic->getLayer()->addChild(popup, 50);
    if (ObjNotificationM) ObjNotificationM->postEvent(HERO_HIDE_VIEW);
  }));
}

void badgeImg::buildGoodsNeedLvl() {
  // The needed level in the top left corner, inside the rounded clip.
  auto plate = ui::ImageView::create(kLevelPlate);
  plate->setAnchorPoint({0.5f, 0.5f});
  plate->setPosition(19, 67);
  addChild(plate, 3);
  LabelParams lp;
  lp.size = 18;
  goodsNeedLvl_ = MyLabel::newShadow(lp);
  // The label is the plate's child, so its centre is half the plate's size, not a point on the
  // tile.
  const Size s = plate->getContentSize();
  goodsNeedLvl_->setPosition(s.width / 2, s.height / 2);
  plate->addChild(goodsNeedLvl_, 1);
}

void badgeImg::buildGoodsColor() {
  NineSliceParams p;
  // Frame 1 only fills the place until setLoadTexture picks the one for the emblem's colour.
  p.path = "res/common/texture/color/goods/1.png";
  // The frame is 85 by 85 on an 80 tile; set at (-1, -2) it overlaps all four edges.
  p.width = kSize + 5;
  p.height = kSize + 5;
  goodsColor_ = NineEnabledImageView::create(p);
  goodsColor_->setAnchorPoint({0, 0});
  goodsColor_->setPosition(-1, -2);
  addChild(goodsColor_, 2);
}

void badgeImg::buildGoodsNum() {
  LabelParams lp;
  lp.size = 22;
  goodsNum_ = MyLabel::newShadow(lp);
  // Both counts are placed by their left edge, which is what setGoodsNum computes.
  goodsNum_->setAnchorPoint({0, 0.5f});
  addChild(goodsNum_, 4);
  LabelParams np;
  np.size = 22;
  needsNum_ = MyLabel::newShadow(np);
  needsNum_->setAnchorPoint({0, 0.5f});
  addChild(needsNum_, 4);
}

// Expects an emblem id with a picture of its own. An id without a goods row still gets a frame,
// that of colour 1.
void badgeImg::setLoadTexture(int id) {
  id_ = id;
  img_->loadTexture("res/common/texture/head/goods/" + std::to_string(id) + ".png");
  const props::GoodsRow* row = props::goodsprop().rowOf(id);
  goodsColor_->loadTexture("res/common/texture/color/goods/" + std::to_string(row ? row->Color : 1) + ".png");
  // The size is set again after the texture change so that the frame keeps its 85 by 85 whatever
  // the new picture measures.
  goodsColor_->setContentSize({kSize + 5, kSize + 5});
}

// Holding exactly the needed number counts as enough and shows green.
void badgeImg::setGoodsNum(int64_t have, int need) {
  goodsNum_->setString(std::to_string(have));
  goodsNum_->setTextColor(have < need ? kBadgeRed : kBadgeGreen);
  needsNum_->setString("/" + std::to_string(need));
  // Both counts centred together across the picture.
  const float w1 = goodsNum_->getContentSize().width, w2 = needsNum_->getContentSize().width;
  // The widths are read after both strings are set, or the old text would be measured. With widths
  // 20 and 30, x is (80 - 50) / 2 = 15 and the second label starts at 35.
  const float x = (kSize - w1 - w2) / 2;
  goodsNum_->setPosition(x, 15);
  needsNum_->setPosition(x + w1, 15);
}

// Only colours the tile: a hero exactly at the needed level shows green. Whether the button glows
// is decided in setBadgeData from the step's own level.
void badgeImg::setNeedHeroLvl(int needLvl, int heroLvl) {
  goodsNeedLvl_->setString(std::to_string(needLvl));
  goodsNeedLvl_->setTextColor(needLvl <= heroLvl ? kBadgeGreen : kBadgeRed);
}

// ---- the board ----

heroBadge::heroBadge(ui::Widget& basePanel) {
  // The nodes must be found first: colorBtnEvent locks the button that initCCS stores.
  initCCS(basePanel);
  colorBtnEvent();
}

void heroBadge::initCCS(ui::Widget& basePanel) {
  Panel_chip_desc_ = heroBadgeNode<ui::Widget>(basePanel, "Panel_chip_desc");
  colorBoard_ = heroBadgeNode<ui::Widget>(basePanel, "badgeBoard_panel");
  colorUpBtn_ = heroBadgeNode<ui::Button>(basePanel, "colorup_btn");
  LabelParams d1;
  d1.size = kDescSize;
  // Both texts are made even when their panel is missing, because setBadgeData writes to them
  // without a check.
  desc1_ = MyLabel::create(d1);
  desc1_->setTextColor(kBadgeDesc1);
  desc1_->setAnchorPoint({0, 0.5f});
  LabelParams d2;
  d2.size = kDescSize;
  desc2_ = MyLabel::create(d2);
  desc2_->setAnchorPoint({0, 0.5f});
  if (auto panel = Panel_chip_desc_.lock()) {
    panel->addChild(desc1_, 1);
    panel->addChild(desc2_, 1);
  } else {
    logError("heroBadge: the header lacks Panel_chip_desc");
  }
  auto board = colorBoard_.lock();
  if (!board) logError("heroBadge: the header lacks badgeBoard_panel");
  // All four tiles are made even without a board, since setBadgeData dereferences each of them.
  // They stay hidden until a hero is set.
  for (size_t i = 0; i < badge_.size(); ++i) {
    badge_[i] = badgeImg::create();
    badge_[i]->setPosition(kTileX[i], 1);
    badge_[i]->setVisible(false);
    if (board) board->addChild(badge_[i], 1);
  }
  // Everything below hangs on the button, so without it the setup ends here, with the texts and
  // tiles already built.
  auto b = colorUpBtn_.lock();
  if (!b) {
    logError("heroBadge: the header lacks colorup_btn");
    return;
  }
  // English builds get a stretched button of 110 by 51. This has to come before the size is read
  // below, so that the caption centres on the new size, at (55, 25.5).
  if (config().isEnglish()) {
    b->setScale9Enabled(true);
    b->setCapInsets({20, 20, 47, 11});
    b->ignoreContentAdaptWithSize(false);
    b->setContentSize({110, 51});
  }
  const Size s = b->getContentSize();
  LabelParams lp;
  lp.text = getLangTxt("晋阶");
  lp.size = kLabelSize;
  auto label = MyLabel::newOutline(lp);
  label->setPosition(s.width / 2, s.height / 2);
  b->addChild(label, 2);
  // Two glows at the button's centre, loaded a moment after the header is built.
  glows_ = addUpButtonGlows(*b, kGlowDelay);
  setGlows(false);
}

// The handlers copy the shared action holder and not this, so they don't depend on the board's
// lifetime. Until setColorUpAction fills the holder, a tap does nothing.
void heroBadge::colorBtnEvent() {
  auto b = colorUpBtn_.lock();
  if (!b) return;
  auto action = colorUpAction_;
  b->addTouchEventListener(ui::Widget::TouchEventListener([action](ui::Widget&, ui::TouchEventType phase) {
    if (phase == ui::TouchEventType::Ended && *action) (*action)();
  }));
  // The guide gets its own way to trigger the same action. It is told true only when the action
  // really ran, and false for other touch phases or an empty action.
  if (GuideM)
    GuideM->regGuidNodeClickEvent(b, kGuideName, [action](Node&, ui::TouchEventType phase, int) {
      if (phase != ui::TouchEventType::Ended || !*action) return false;
      (*action)();
      return true;
    });
}

// Sends nothing before the first setBadgeData, while the id is still 0. It doesn't look at the two
// canUp flags.
void heroBadge::sendColorUpReq() {
  if (NetworkM && heroId_ != 0) NetworkM->sendMsg(MsgID::msgid_P_HERO_COLOR_REQ, MsgData{{"ID", heroId_}});
}

// The wanted state is kept apart from the glows because they load later; glowsShown needs both the
// wish and the loaded glows.
void heroBadge::setGlows(bool on) {
  glowsOn_ = on;
  glows_.show(on);
}

bool heroBadge::glowsShown() const { return glowsOn_ && glows_.laid(); }

ui::Button* heroBadge::colorUpBtn() const { return colorUpBtn_.lock().get(); }

// Resets the flags, costs and glows first, so the early return below leaves nothing of the
// previous hero behind.
void heroBadge::setBadgeData(const Hero& hero) {
  canUpColorForMaterial_ = canUpColorForHeroLvl_ = false;
  nextColorUseCoin_ = nextNeedHeroLvl_ = 0;
  setGlows(false);
  heroId_ = hero.getData().id;
  const int code = hero.getData().color;
  const std::optional<int> next = props::herocolorprop().getNextHeroColorVal(heroId_, code);
  // Without a next quality the colour falls back to the current one; the text is then cleared
  // below anyway.
  desc2_->setTextColor(badgeOpaque(qualityColour(next.value_or(code))));
  desc1_->setString("");
  const int top = props::herocommprop().getProp().MaxHeroColor;
  const props::HeroColorRow* row = next ? props::herocolorprop().getProp(heroId_, *next) : nullptr;
  // No step can be offered when the code is below 10, at or past the top, or when the next quality
  // or its row is missing. The board is emptied, and placeDescs still runs to fit the panel to the
  // empty line.
  if (code < 10 || code >= top || !next || !row) {
    if (auto b = colorUpBtn_.lock()) b->setEnabled(false);
    for (auto& t : badge_) t->setVisible(false);
    desc2_->setString("");
    placeDescs();
    return;
  }
  nextColorUseCoin_ = row->CostCoin;
  nextNeedHeroLvl_ = row->NeedLvl;
  if (auto b = colorUpBtn_.lock()) b->setEnabled(true);
  desc2_->setString(qualityText(*next));
  const std::vector<ColourNeed> needs = hero.getNextColorNeedItem();
  const int lvl = hero.getData().lvl;
  bool allHeld = true;
  for (size_t i = 0; i < badge_.size(); ++i) {
    badgeImg& tile = *badge_[i];
    // Slots past the end of the list, or with id 0, are hidden and don't count against allHeld.
    // With three needs the fourth tile disappears and the three decide alone.
    if (i >= needs.size() || needs[i].id == 0) {
      tile.setVisible(false);
      continue;
    }
    // Without a bag the count is 0, so a need above 0 reads as short.
    const int64_t held = BagM ? BagM->getNumById(needs[i].id) : 0;
    tile.setVisible(true);
    tile.setLoadTexture(needs[i].id);
    tile.setGoodsNum(held, needs[i].num);
    tile.setNeedHeroLvl(needs[i].NeedLvl, lvl);
    if (held < needs[i].num) allHeld = false;
  }
  canUpColorForMaterial_ = allHeld;
  // Compared with the step's own level; the levels on the tiles don't enter here. Both this and
  // the materials must hold for the glows.
  canUpColorForHeroLvl_ = lvl >= nextNeedHeroLvl_;
  if (canUpColorForMaterial_ && canUpColorForHeroLvl_) setGlows(true);
  placeDescs();
}

// Has to run after the strings are set, since it measures them. desc2 starts where desc1 ends, and
// setBadgeData leaves desc1 empty.
void heroBadge::placeDescs() {
  desc2_->setPosition(desc1_->getContentSize().width, 0);
  auto panel = Panel_chip_desc_.lock();
  auto b = colorUpBtn_.lock();
  if (!panel || !b) return;
  const float width = desc1_->getContentSize().width + desc2_->getContentSize().width;
  panel->setPosition(b->getPositionX() - width / 2, panel->getPositionY());
  // The layout's panel is a point to place by; it takes the line's size.
  panel->setContentSize({width, std::max(desc1_->getContentSize().height, desc2_->getContentSize().height)});
}

}  // namespace orv::app
