/*
 * Fills the selector's panel for the item worn in the current slot: header, gem holes, power,
 * attributes and the action buttons. build runs once from the constructor, finds the layout's
 * parts and adds labels, marks and a third button; after that reset reads the slot's state, lays
 * out the buttons and refills the contents. Button presses go back to the selector through a weak
 * handle. Positions and sizes that later calls change are saved in build, so each refresh starts
 * from the layout's own values. In read-only mode the same contents appear without actions or
 * growth.
 */
#include "app/uitab/heroAttr/heroEquipSelector/heroCurEquip.h"

#include <algorithm>
#include <cmath>

#include "app/MenuM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/guide/GuideM.h"
#include "app/models/BagM.h"
#include "app/models/EquipSelectorVO.h"
#include "app/models/Hero.h"
#include "app/models/HeroEquip.h"
#include "app/models/Player.h"
#include "app/props/attrkindprop.h"
#include "app/props/buildopenprop.h"
#include "app/props/gemprop.h"
#include "app/uitab/common/LayoutParts.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "app/uitab/common/text/FaceFit.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLst.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipSelector.h"
#include "app/uitab/heroEquip/EquipSelector.h"
#include "app/uitab/heroEquip/heroEquipProp.h"
#include "base/Log.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Tweens.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr const char* kCurTitleName = "curEquipTitle";
constexpr Color3B kCurWhite{255, 255, 255}, kCurGreen{90, 230, 90}, kCurCyan{90, 220, 230}, kCurOrange{255, 160, 40},
    kCurGrey{180, 180, 180};

Color4B curRgba(Color3B c) { return {c.r, c.g, c.b, 255}; }

// Anchored at the middle of the left edge, so a label's x is where its text starts and its y is
// the line's middle.
std::shared_ptr<ui::Text> curLabel(Node* parent, float size, Color3B colour, bool outline = false) {
  LabelParams p;
  p.size = size;
  p.color = colour;
  auto t = outline ? MyLabel::newOutline(p) : MyLabel::create(p);
  t->setAnchorPoint({0, 0.5f});
  if (parent) parent->addChild(t, 3);
  return t;
}

// The anchor is taken into account: a node at x 100 and 60 wide ends at 160 with anchor 0, and at
// 100 with anchor 1.
float curRightOf(const Node& n) { return n.getPositionX() + n.getContentSize().width * (1 - n.getAnchorPoint().x); }

// Measures the other node as it is now, so that node's text and position have to be set first.
void curAfter(Node& n, const Node& before, float gap = 0) {
  n.setPosition(curRightOf(before) + gap, before.getPositionY());
}

// Rounds to two decimals and drops trailing zeros: 12.346 gives "12.35" and 0.4 gives "0.4". Whole
// numbers leave early, as stripping "12.000000" would end in "12.".
std::string curNumber(double v) {
  const double r = std::round(v * 100) / 100;
  if (r == std::floor(r)) return std::to_string(static_cast<int64_t>(r));
  std::string s = std::to_string(r);
  while (!s.empty() && s.back() == '0') s.pop_back();
  return s;
}

}  // namespace

heroCurEquip::heroCurEquip(std::weak_ptr<heroEquipSelector> owner) : owner_(std::move(owner)) { build(); }

heroCurEquip::~heroCurEquip() {
  *alive_ = false;
  // The third button hangs in the layout's tree, which does not go away with this object, so it
  // has to be taken out by hand.
  if (third_) third_->removeFromParent();
}

void heroCurEquip::build() {
  auto o = owner_.lock();
  if (!o) return;
  readOnly_ = o->isReadOnly();
  root_ = o->getPanelCurInfo();
  if (!root_) return;
  LayoutParts parts(*root_);
  header_ = parts.find("Panel_cur_icon");
  iconFrame_ = parts.find("Panel_cur_icon_icon");
  inlayRow_ = parts.find("Panel_cur_inlay_info");
  inlayBg_ = parts.find<ui::ImageView>("Image_inlay_bg");
  attrBlock_ = parts.find("Panel_cur_attr");
  baseLine_ = parts.find("Panel_cur_attr_base");
  attrList_ = parts.find<ui::ListView>("ListView_cur_attr");
  stren_ = parts.find<ui::Button>("Button_cur_icon_stre");
  inlay_ = parts.find<ui::Button>("Button_cur_inlay");
  undress_ = parts.find<ui::Button>("Button_cur_bottom_undress");
  replace_ = parts.find<ui::Button>("Button_cur_bottom_replace");
  parts.report("current equipment: the layout");
  // Kept because showGems shifts the block and needs the original place to shift from.
  if (attrBlock_) attrPos_ = attrBlock_->getPosition();

  std::weak_ptr<bool> alive = alive_;
  // The label gets a fixed name because centreTitle and layoutButtons find it again by that name.
  auto title = [&](ui::Button* b, const std::string& text) {
    if (!b) return;
    LabelParams p;
    p.text = getLangTxt(text);
    p.size = kTitleSize;
    p.color = kCurWhite;
    auto lab = MyLabel::newOutline(p);
    lab->setName(kCurTitleName);
    b->addChild(lab, 3);
    centreTitle(*b);
  };
  // The buttons belong to the layout and can outlive this object. The weak flag expires with it,
  // which stops a late release from running a handler that uses this object.
  auto onRelease = [alive](ui::Button* b, std::function<void()> fn) {
    if (!b) return;
    b->setTouchEnabled(true);
    b->addTouchEventListener(ui::Widget::TouchEventListener([alive, fn](ui::Widget&, ui::TouchEventType t) {
      if (t == ui::TouchEventType::Ended && !alive.expired()) fn();
    }));
  };
  title(stren_, "强化");
  title(inlay_, "镶嵌");
  title(undress_, "卸 下");
  title(replace_, "替 换");
  strenMark_ = ui::ImageView::create(kUpArrow);
  strenMark_->setVisible(false);
  if (stren_) {
    strenMark_->setPosition(stren_->getContentSize().width, stren_->getContentSize().height * 0.7f);
    stren_->addChild(strenMark_, 4);
  }
  auto self = owner_;
  onRelease(stren_, [self] {
    if (auto t = self.lock()) t->doStren();
  });
  onRelease(inlay_, [self] {
    if (auto t = self.lock())
      if (auto* c = t->parentNode()) c->onInlayClick(t->getPosID());
  });
  // The item is read at the moment of release, so the button acts on what is worn then; an empty
  // slot does nothing.
  onRelease(undress_, [self] {
    auto t = self.lock();
    if (const HeroEquip* e = t ? t->getCurEquip() : nullptr) t->doRemvoeEquip(e->getId());
  });
  onRelease(replace_, [self] {
    if (auto t = self.lock()) t->showEquipLstPanel();
  });
  third_ = makeThird();
  onRelease(third_.get(), [this, self] {
    auto t = self.lock();
    if (!t) return;
    // One button serves two purposes, chosen by the flag that layoutButtons set last: open the
    // equipment list in mode 2, or compose the item named by the slot's marker. Without a marker
    // the press does nothing.
    if (isShowRecBtn_) {
      t->showEquipLstPanel();
      if (heroEquipLst* l = t->lists()) l->selMode(2);
    } else if (const EquipSlotState* st = t->getCurPosState(); st && st->marker) {
      t->doEquipCom(*st->marker);
    }
  });
  if (GuideM) {
    auto guide = [](ui::Button* b) {
      // A guide touch that ends or is cancelled is replayed as a press and a release, so the
      // button's ordinary listener does the work. The release is sent only if the press was
      // accepted.
      return [b](Node&, ui::TouchEventType t, int) {
        if (t == ui::TouchEventType::Ended || t == ui::TouchEventType::Canceled)
          return b->simulateTouch(ui::TouchEventType::Began) && b->simulateTouch(ui::TouchEventType::Ended);
        return true;
      };
    };
    if (stren_) GuideM->regGuidNodeClickEvent(stren_->ptr(), kGuideStren, guide(stren_));
    if (inlay_) GuideM->regGuidNodeClickEvent(inlay_->ptr(), kGuideInlay, guide(inlay_));
  }
  if (readOnly_)
    for (ui::Button* b : {stren_, inlay_, undress_, replace_})
      if (b) b->setVisible(false);

  // Without a header the labels go straight onto the root, where the zero height puts them all on
  // its bottom line.
  Node* head = header_ ? static_cast<Node*>(header_) : root_;
  const float hy = header_ ? header_->getContentSize().height : 0;
  const float hx = iconFrame_ ? curRightOf(*iconFrame_) + 14 : 110;
  name_ = curLabel(head, 22, kCurWhite, true);
  name_->setPosition(hx, hy * 0.75f);
  lvl_ = curLabel(head, 22, kCurGreen, true);
  useLvl_ = curLabel(head, 18, kCurGrey);
  useLvl_->setPosition(hx, hy * 0.45f);
  type_ = curLabel(head, 18, kCurGrey);
  type_->setPosition(hx, hy * 0.18f);
  career_ = curLabel(head, 18, kCurWhite);

  Node* row = inlayRow_ ? static_cast<Node*>(inlayRow_) : root_;
  const float ry = inlayRow_ ? inlayRow_->getContentSize().height / 2 : 0;
  gemCaption_ = curLabel(row, 18, kCurGrey);
  // The text has to be set before the first hole is placed, because the holes start at the
  // caption's right edge and its width depends on the language.
  gemCaption_->setString(config().ORVANE_LANGUAGE == "en" ? "Gems: " : std::string("镶嵌: "));
  gemCaption_->setPosition(8, ry);
  const float first = curRightOf(*gemCaption_) + kHoleStep / 2;
  // Each hole centred on its step of the row's middle line, its plus mark
  // on the hole's middle: by their corners the holes stood half over the
  // row's top and the marks over the header's last line.
  for (int i = 0; i < kHoleImages; ++i) {
    holes_[i] = ui::ImageView::create(kGroove);
    holes_[i]->setAnchorPoint({0.5f, 0.5f});
    holes_[i]->setPosition(first + i * kHoleStep, ry);
    row->addChild(holes_[i], 3);
    plus_[i] = ui::ImageView::create(kPlus);
    plus_[i]->setAnchorPoint({0.5f, 0.5f});
    plus_[i]->setPosition(17, 17);
    plus_[i]->setVisible(false);
    // As a child of its hole, the mark moves and hides together with it.
    holes_[i]->addChild(plus_[i], 1);
  }
  // The holes' plate starts half a step before the first hole's middle.
  if (inlayBg_) inlayBg_->setPosition(first - kHoleStep / 2 - 4, inlayBg_->getPositionY());

  Node* base = baseLine_ ? static_cast<Node*>(baseLine_) : root_;
  const float by = baseLine_ ? baseLine_->getContentSize().height / 2 : 0;
  baseCaption_ = curLabel(base, 18, kCurGrey);
  baseCaption_->setString(getLangTxt("基础战力") + ": ");
  baseCaption_->setPosition(8, by);
  basePower_ = curLabel(base, 18, kCurWhite);
  powerGain_ = curLabel(base, 18, kCurGreen);
  growth_ = curLabel(base, 18, kCurGrey);
  growth_->setString(getLangTxt("强化成长"));
  // Anchored on its right edge, so the caption stays 8 from the line's end whatever its width in
  // another language.
  growth_->setAnchorPoint({1, 0.5f});
  growth_->setPosition(baseLine_ ? baseLine_->getContentSize().width - 8 : 300, by);
  growth_->setVisible(!readOnly_);

  // setThreeButtons squeezes and moves these two buttons; the saved values bring back the
  // two-button layout.
  if (undress_) {
    undressPos_ = undress_->getPosition();
    undressSize_ = undress_->getContentSize();
  }
  if (replace_) {
    replacePos_ = replace_->getPosition();
    replaceSize_ = replace_->getContentSize();
  }
  // Stays hidden until setPanelVisible shows it.
  root_->setVisible(false);
}

// Models the button on the replace button, copying its anchor, size, parent and draw order, so the
// three can stand in one row. Without a replace button it is centre-anchored, 150 by 56, and sits
// in the root. It starts hidden, and layoutButtons decides when it appears.
std::shared_ptr<ui::Button> heroCurEquip::makeThird() {
  auto b = ui::Button::create(kNormal);
  // Nine-slice drawing lets setThreeButtons change the width without stretching the picture's
  // corners.
  b->setScale9Enabled(true);
  b->setAnchorPoint(replace_ ? replace_->getAnchorPoint() : Vec2{0.5f, 0.5f});
  b->setContentSize(replace_ ? replace_->getContentSize() : Size{150, 56});
  LabelParams p;
  p.text = getLangTxt("合 成");
  p.size = kTitleSize;
  p.color = kCurWhite;
  auto lab = MyLabel::newOutline(p);
  lab->setName(kCurTitleName);
  b->addChild(lab, 3);
  centreTitle(*b);
  b->setVisible(false);
  Node* parent = replace_ && replace_->getParent() ? replace_->getParent() : root_;
  if (parent) parent->addChild(b, replace_ ? replace_->getLocalZOrder() : 1);
  return b;
}

void heroCurEquip::centreTitle(ui::Button& b) {
  if (auto* t = b.seekByNameAs<ui::Text>(kCurTitleName)) {
    t->setPosition(b.getContentSize().width / 2, b.getContentSize().height / 2);
    // The buttons were sized for two Chinese characters: a longer word
    // ("Strengthen") is drawn smaller rather than past the button's edges.
    fitToFace(*t, b);
  }
}

// Switches between the layout's own two-button arrangement and three equal cells across the
// parent. Two-button mode restores saved values instead of undoing a change, so repeated calls
// give the same result. Nothing happens if either layout button is missing.
void heroCurEquip::setThreeButtons(bool three) {
  if (!undress_ || !replace_) return;
  if (!three) {
    undress_->setPosition(undressPos_);
    undress_->setContentSize(undressSize_);
    replace_->setPosition(replacePos_);
    replace_->setContentSize(replaceSize_);
  } else {
    Node* parent = replace_->getParent();
    const float w = parent ? parent->getContentSize().width : 3 * replaceSize_.width;
    const float cell = w / 3;
    // A parent 480 wide gives cells of 160. A replace button 200 wide is cut to 150, which leaves
    // 5 free on each side; the third, with anchor 0.5, lands at 320 + 5 + 75 = 400.
    const float bw = std::min(replaceSize_.width, cell - 10);
    ui::Button* order[3] = {undress_, replace_, third_.get()};
    for (int i = 0; i < 3; ++i) {
      ui::Button* b = order[i];
      b->setContentSize({bw, replaceSize_.height});
      const float ax = b->getAnchorPoint().x;
      b->setPosition(cell * i + (cell - bw) / 2 + bw * ax, replacePos_.y);
    }
  }
  // Titles are children placed by the button's size, so they have to be centred again after it
  // changes.
  for (ui::Button* b : {undress_, replace_, third_.get()})
    if (b) centreTitle(*b);
}

// State 5 shows a highlighted compose button as the third. States 4, 6 and 7 add the third button
// only when the language is not "cn", and then it opens the list; state 4 also highlights replace.
// Any other state keeps two buttons.
void heroCurEquip::layoutButtons(int state) {
  const bool cn = config().ORVANE_LANGUAGE == "cn";
  bool three = false, thirdOn = false, thirdHigh = false, replaceHigh = false;
  std::string thirdTitle = getLangTxt("合 成");
  // Cleared on every call, because the third button's listener reads it and would otherwise follow
  // an earlier state.
  isShowRecBtn_ = false;
  if (state == 5) {
    three = thirdOn = thirdHigh = true;
  } else if (state == 4 || state == 6 || state == 7) {
    replaceHigh = state == 4;
    if (!cn) {
      three = thirdOn = true;
      thirdTitle = getLangTxt("Craft");
      isShowRecBtn_ = true;
    }
  }
  if (readOnly_) thirdOn = false;
  // Read-only mode keeps the saved two-button geometry whatever the state, as no button is shown
  // there.
  setThreeButtons(three && !readOnly_);
  if (third_) {
    third_->setVisible(thirdOn);
    third_->loadTextureNormal(thirdHigh ? kHighlighted : kNormal);
    if (auto* t = third_->seekByNameAs<ui::Text>(kCurTitleName)) t->setString(thirdTitle);
    // Centred again after the title changes, since the fit to the button depends on the text's
    // width.
    centreTitle(*third_);
  }
  if (replace_) replace_->loadTextureNormal(replaceHigh ? kHighlighted : kNormal);
  if (undress_) undress_->loadTextureNormal(kNormal);
}

// Brings the whole panel up to date after the slot or its item changed. A slot without a known
// state is treated as state 7.
void heroCurEquip::reset() {
  auto o = owner_.lock();
  if (!o) return;
  layoutButtons(o->getCurEquipState().value_or(7));
  showCurEquipInfo();
}

void heroCurEquip::setPanelVisible(bool visible) {
  if (root_) root_->setVisible(visible);
}

bool heroCurEquip::getIsVisible() const { return root_ && root_->isVisible(); }

// Refills every part from the item now worn, and also copes with none: name and level go blank,
// use level and sub kind fall back to 1, and power shows 0. Labels on one line are filled from
// left to right, because each is placed by the measured width of the one before.
void heroCurEquip::showCurEquipInfo() {
  auto o = owner_.lock();
  if (!o) return;
  const HeroEquip* item = o->getCurEquip();

  // The icon is made for one item id, so it is replaced on each refresh.
  if (icon_) icon_->removeFromParent();
  icon_.reset();
  if (item && iconFrame_) {
    icon_ = uiBaseGoodsIcon::create(item->getId());
    icon_->setLen(iconFrame_->getContentSize().width);
    icon_->setAnchorPoint({0, 0});
    icon_->setPosition(0, 0);
    iconFrame_->addChild(icon_, 1);
    if (!readOnly_) openScreenOnTap(*icon_, o->getCurHero() ? o->getCurHero()->getData().id : 0, o->getPosID());
  }

  // An item without a colour, like an empty slot, asks for the colour of -1.
  name_->setTextColor(curRgba(heroEquipProp::nameColor(item && item->getColor() ? *item->getColor() : -1)));
  name_->setString(item ? item->getName() : "");
  lvl_->setString(item && item->getLvl() > 0 ? " +" + std::to_string(item->getLvl()) : "");
  curAfter(*lvl_, *name_);
  const int useLvl = item && item->getUseLvl() > 0 ? item->getUseLvl() : 1;
  useLvl_->setString(getLangTxt("等级") + ": " + std::to_string(useLvl));
  const props::EquipRow* row = item ? item->getProp() : nullptr;
  type_->setString(heroEquipProp::equipType(row && row->SubKind ? row->SubKind : 1).value_or(""));
  const int careerId = item ? heroEquipProp::getEquipEpCareerID(item->getId()) : 0;
  auto cfg = careerId > 0 ? heroEquipProp::equipCareerConfig(careerId) : std::nullopt;
  // Hidden when the item has no career or the career has no configuration, so an earlier item's
  // text cannot linger.
  career_->setVisible(cfg.has_value());
  if (cfg) {
    career_->setString("(" + cfg->name_cn + getLangTxt("型") + ")");
    career_->setTextColor(curRgba(cfg->txt_color));
    curAfter(*career_, *type_, 4);
  }

  if (stren_ && !readOnly_) {
    stren_->setVisible(true);
    strenMark_->setVisible(false);
    const int state = o->getCurEquipState().value_or(7);
    // State 6 marks the strengthen button with the highlight and the arrow, but hides it while the
    // player is below the opening level: if that is 20, a player at 15 sees no button. Without an
    // opening level the limit is 0 and the button stays.
    if (state == 6) {
      stren_->loadTextureNormal(kHighlighted);
      strenMark_->setVisible(true);
      const int open = props::buildopenprop().openLevel(STREN_OPEN).value_or(0);
      if ((Player ? Player->getLvl() : 1) < open) stren_->setVisible(false);
    } else {
      stren_->loadTextureNormal(kNormal);
    }
  }
  showGems(item);

  const int64_t basePower = item ? item->getBasePower() : 0, power = item ? item->getPower() : 0;
  basePower_->setString(std::to_string(basePower));
  curAfter(*basePower_, *baseCaption_);
  // Only the surplus is shown: base 100 and power 130 give "100 +30", while equal values give just
  // "100".
  powerGain_->setString(power > basePower ? " +" + std::to_string(power - basePower) : "");
  curAfter(*powerGain_, *basePower_);
  showAttrs(item);
}

void heroCurEquip::openScreenOnTap(uiBaseGoodsIcon& icon, int heroId, int slot) {
  icon.setTouchEnabled(true);
  // The listener is stored in the icon itself, so a strong pointer here would make the icon keep
  // itself alive.
  std::weak_ptr<uiBaseGoodsIcon> weak = std::static_pointer_cast<uiBaseGoodsIcon>(icon.shared_from_this());
  icon.addClickEventListener([weak, heroId, slot](ui::Widget&) {
    auto me = weak.lock();
    if (!me) return;
    // The squeeze and its sound first, then the whole workshop of the slot.
    me->selectAction([heroId, slot] {
      if (MenuM) MenuM->heroEquip(nlohmann::json{{"HeroID", heroId}, {"Pos", slot}});
    });
  });
}

// Shows the item's holes and hides the unused ones, filling them from the left with its gems. With
// skins 2 and 5 in four holes, the first two show the gem pictures for 2 and 5, the next two the
// empty groove, and the fifth image is hidden.
void heroCurEquip::showGems(const HeroEquip* item) {
  // Capped at the number of hole images, so the loop cannot be asked for more than exist. No item
  // counts as no holes, which is why the item can be used freely after the early return below.
  const int holes = item ? std::clamp(item->getInlayHole(), 0, kHoleImages) : 0;
  if (inlayRow_) inlayRow_->setVisible(holes > 0);
  if (attrBlock_) {
    // Without holes the attributes take the gem row's place.
    const float rise = holes > 0 || !inlayRow_ ? 0 : inlayRow_->getContentSize().height;
    // Counted from the saved position, not the current one; otherwise the block would climb
    // further with each refresh.
    attrBlock_->setPosition(attrPos_.x, attrPos_.y + rise);
  }
  if (holes == 0) return;
  // The blink repeats forever, so an earlier one has to be stopped before a hole is filled or a
  // new blink is started on the same mark.
  for (auto& p : plus_) {
    p->stopAllActions();
    p->setVisible(false);
  }
  const std::vector<int>& skins = item->getInlayGemSkinLst();
  const int fitted = static_cast<int>(skins.size());
  bool canFit = false;
  for (int i = 0; i < kHoleImages; ++i) {
    holes_[i]->setVisible(i < holes);
    if (i >= holes) continue;
    if (i < fitted) {
      holes_[i]->loadTexture(std::string(kGemPrefix) + std::to_string(skins[i]) + ".png");
    } else {
      holes_[i]->loadTexture(kGroove);
      // Each empty hole is tested against the same bag and the same fitted skins, so either all
      // empty holes blink or none does.
      if (!readOnly_ && checkHoldHasGemCanUse(skins, *plus_[i], *item)) canFit = true;
    }
  }
  if (inlayBg_) {
    const Size s = inlayBg_->getContentSize();
    inlayBg_->setContentSize({holes * kHoleStep + 8, s.height});
  }
  // One fillable hole is enough to change the button's picture; otherwise it returns to the normal
  // one.
  if (inlay_) inlay_->loadTextureNormal(canFit ? kInlayNew : kNormal);
}

// Looks for a gem in the bag that could go into an empty hole and, if there is one, starts the
// plus mark blinking. The gem has to be in stock, fit the item's sub kind and career, and have a
// skin colour not yet fitted: with colours 2 and 5 in place, another gem of colour 2 does not
// count.
bool heroCurEquip::checkHoldHasGemCanUse(const std::vector<int>& skins, ui::ImageView& plus, const HeroEquip& item) {
  if (!BagM) return false;
  const props::EquipRow* row = item.getProp();
  const int subKind = row ? row->SubKind : 0;
  const int career = item.getEquipEpCareerID();
  bool found = false;
  for (const auto& [id, entry] : BagM->getGemsLst().entries) {
    if (entry.num <= 0) continue;
    const props::GemRow* gem = props::gemprop().getProp(id);
    if (!gem || gem->FitInlayEquipKind != subKind) continue;
    // A career of 0 on either side matches everything; only two different non-zero careers rule
    // the gem out.
    if (career != 0 && gem->EpCareerID != 0 && gem->EpCareerID != career) continue;
    if (std::find(skins.begin(), skins.end(), gem->SkinColor) == skins.end()) {
      found = true;
      break;
    }
  }
  if (!found) return false;
  plus.setVisible(true);
  // Starts invisible so that the first fade-in rises from nothing like the later ones.
  plus.setOpacity(0);
  plus.runAction(RepeatForever::create(
      Sequence::create(FadeIn::create(kBlinkIn), DelayTime::create(kBlinkHold), FadeOut::create(kBlinkOut))));
  return true;
}

// Rebuilds the list: first the item's attributes with strengthening and next growth, then one
// orange row per gem. The row records are cleared before the early returns, so they never describe
// an item that is no longer shown.
void heroCurEquip::showAttrs(const HeroEquip* item) {
  lines_.clear();
  if (!attrList_) return;
  attrList_->removeAllItems();
  if (!item) return;
  const float w = attrList_->getContentSize().width;
  auto addLine = [&](const std::string& name, Color3B nameColour, const std::string& base, Color3B baseColour,
                     const std::string& extra, std::optional<double> growth) {
    auto line = ui::Layout::create();
    line->setContentSize({w, kLineH});
    auto a = curLabel(line.get(), 18, nameColour);
    a->setString(name);
    a->setPosition(8, kLineH / 2);
    auto b = curLabel(line.get(), 18, baseColour);
    b->setString(base);
    curAfter(*b, *a);
    auto c = curLabel(line.get(), 18, kCurGreen);
    c->setString(extra);
    curAfter(*c, *b);
    // Records the row as plain text beside the widgets, for example "HP +12 +3 ^0.5" when an arrow
    // with growth 0.5 is drawn.
    Line rec{name + base + extra, false};
    if (growth && !readOnly_) {
      auto arrow = ui::ImageView::create(kUpArrow);
      arrow->setPosition(w - 80, kLineH / 2);
      line->addChild(arrow, 3);
      auto g = curLabel(line.get(), 18, kCurGreen);
      g->setString(curNumber(*growth));
      g->setPosition(w - 68, kLineH / 2);
      rec.arrow = true;
      rec.text += " ^" + curNumber(*growth);
    }
    attrList_->pushBackCustomItem(line);
    lines_.push_back(rec);
  };
  const props::AttrAmounts& growth = item->getNextStrenAttrVal();
  for (const auto& [attrId, e] : item->getAllStrenAttrVal()) {
    std::optional<double> g;
    // Growth is shown only where the next level really adds something; a missing or zero entry
    // leaves the row without an arrow.
    if (auto it = growth.find(attrId); it != growth.end() && it->second > 0) g = it->second;
    // The base value keeps up to two decimals, while the strengthening part is rounded up to a
    // whole number: 2.1 shows as "+3" and 0 shows nothing.
    addLine(e.name, kCurWhite, " +" + curNumber(e.orinValue), kCurCyan,
            e.val > 0 ? " +" + std::to_string(static_cast<int64_t>(std::ceil(e.val))) : "", g);
  }
  std::vector<std::pair<int, double>> gems;
  for (int gemId : item->getInlayGemLst()) {
    // An id of 0 is skipped, and so is a gem without a table row, so neither makes a blank line.
    if (gemId == 0) continue;
    if (const props::GemRow* g = props::gemprop().getProp(gemId)) gems.emplace_back(g->AddAttrID, g->AddAttrVal);
  }
  // Brings gems of the same attribute together, and the stable sort keeps their order within it.
  // Values are not added up: two gems for one attribute give two rows.
  std::stable_sort(gems.begin(), gems.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [attrId, val] : gems) {
    const props::AttrKindRow* kind = props::attrkindprop().getProp(attrId);
    const std::string name = kind ? kind->Desc.pick(config().ORVANE_LANGUAGE) : std::string();
    addLine(name, kCurOrange, " +" + curNumber(val), kCurOrange, "", std::nullopt);
  }
  // Called once after the last row, so the list is laid out with all of them in place.
  attrList_->refreshView();
}

}  // namespace orv::app
