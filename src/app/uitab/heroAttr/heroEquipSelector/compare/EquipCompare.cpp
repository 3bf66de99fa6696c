/*
 * Loads the popup's layout once, keeps raw pointers to its named widgets and refills them for each
 * press. build() clones a hidden template into the two sides; setData() fills both, places the
 * panels beside the anchor and shows the popup. It also clears the side panel, so
 * setEquipCompareCost() has to be called after it. The widget pointers can be null when the layout
 * has gaps, and the methods then skip that piece; root_ keeps the widget tree alive for them.
 */
#include "app/uitab/heroAttr/heroEquipSelector/compare/EquipCompare.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/Audio.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/uitab/common/CacheM.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/LayoutParts.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/ui/LayoutLoader.h"

namespace orv::app {

using namespace engine;

namespace {

void ecSetX(Node& n, float x) { n.setPosition(x, n.getPositionY()); }
void ecSetY(Node& n, float y) { n.setPosition(n.getPositionX(), y); }

// Pairs a kind name with its arrow texture. setEquipCompareState() hides the arrow for a name that
// is not in this table, so a new kind needs a row here.
constexpr const char* kEquipCompareArrows[][2] = {{"com", "res/common/texture/up_yellow.png"},
                                                  {"replace_up", "res/common/texture/up_green.png"},
                                                  {"replace_down", "res/common/texture/up_red.png"},
                                                  {"stren", "res/common/texture/up_blue.png"}};

// Accepts null so that lookup results can be passed unchecked, and switches a widget's enabled
// flag together with its visibility.
void ecShown(Node* n, bool on) {
  if (!n) return;
  n->setVisible(on);
  if (auto* w = dynamic_cast<ui::Widget*>(n)) w->setEnabled(on);
}

// Returns null when the place is missing, which is why the label members are tested before each
// use. In a place 40 high the label starts at (20, 20).
std::shared_ptr<ui::Text> ecPlaceLabel(ui::Widget* place, float size, Color3B colour) {
  if (!place) return nullptr;
  auto t = MyLabel::create("", size, colour);
  t->setAnchorPoint({0, 0.5f});
  t->setPosition(EquipCompare::kIconFirstX, place->getContentSize().height / 2);
  place->addChild(t, 2);
  return t;
}

// The node's left edge, right edge and centre in screen space.
struct EcSpan {
  float left, right, centre;
};
EcSpan ecScreenSpan(const Node& n) {
  // Both edges pass through the node's whole transform, so scaling is counted; min and max keep
  // left at or below right even if the node is mirrored.
  const Size s = n.getContentSize();
  const float a = n.convertToWorldSpace({0, s.height / 2}).x, b = n.convertToWorldSpace({s.width, s.height / 2}).x;
  return {std::min(a, b), std::max(a, b), n.convertToWorldSpace({s.width / 2, s.height / 2}).x};
}

// Moves `n` sideways so that its left edge stands at screen x `left`.
void ecPlaceLeftEdgeAt(Node& n, float left) {
  const EcSpan now = ecScreenSpan(n);
  Node* parent = n.getParent();
  if (!parent) return;
  // Positions are in the parent's units, so both screen points are converted and only their
  // difference is applied. Under a parent scaled to 0.5, a move of 100 on screen becomes 200 here.
  // Using the difference also makes the node's anchor point irrelevant.
  const Vec2 from = parent->convertToNodeSpace({now.left, 0}), to = parent->convertToNodeSpace({left, 0});
  ecSetX(n, n.getPositionX() + (to.x - from.x));
}

}  // namespace

EquipCompare::EquipCompare(std::optional<ScreenRef> uiC) : uiC_(std::move(uiC)) {}

std::shared_ptr<EquipCompare> EquipCompare::create(std::optional<ScreenRef> uiC) {
  auto c = make<EquipCompare>(std::move(uiC));
  c->build();
  return c;
}

void EquipCompare::build() {
  setVisible(false);
  setContentSize(screenSize());
  root_ = CacheM ? CacheM->getUIWidget(kLayoutName, kLayoutFile) : ui::loadLayout(kLayoutFile);
  // After this return every widget pointer and both sides stay null, and later calls find nothing
  // to fill.
  if (!root_) {
    logError("EquipCompare: no layout %s; the popup stays empty", kLayoutFile);
    return;
  }
  addChild(root_);
  LayoutParts parts(*root_);
  main_ = parts.find("Panel_equip_compare");
  template_ = parts.find("Panel_equip_compare_item");
  curPlace_ = parts.find("Panel_ec_cur_use");
  selPlace_ = parts.find("Panel_ec_sel");
  arrow_ = parts.find<ui::ImageView>("Image_ec_arrow");
  pointer_ = parts.find("Image_ec_arrow2");
  change_ = parts.find("Panel_change_info");
  cost_ = parts.find("Panel_info_cost");
  costTitle_ = parts.find("Panel_info_cost_title");
  costCoin_ = parts.find("Panel_info_cost_cost");
  costGoods_ = parts.find("Panel_info_cost_goods");
  goods_ = parts.find("Panel_info_goods");
  goodsTitle_ = parts.find("Panel_info_goods_title");
  goodsGoods_ = parts.find("Panel_info_goods_goods");
  if (template_) {
    // The side's own widgets are looked up in the template once, so a gap
    // is logged here and not at every press.
    for (const char* name : {"Panel_ec_no_equip", "Panel_ec_item_icon", "Panel_ec_item_icon_icon",
                             "Panel_equip_compare_inlay", "Image_ec_inlay_bg", "Panel_ec_attr_title",
                             "Image_ec_attr_bg", "ListView_ec_attr", "Panel_ec_stren_title", "Image_ec_stren_bg",
                             "ListView_ec_stren", "Image_line1", "Image_line2", "Image_has_dress"})
      parts.require(name);
  }
  parts.report(std::string("EquipCompare: ") + kLayoutFile);

  // The template serves only as a pattern and stays hidden; each clone is shown on its own in
  // side().
  ecShown(template_, false);
  // Has to be read before setEquipCompareCost() first moves the gem list, as this is the height it
  // goes back to.
  if (goods_) goodsOwnY_ = goods_->getPositionY();
  costTitleLab_ = ecPlaceLabel(costTitle_, 22, {255, 255, 0});
  costCoinLab_ = ecPlaceLabel(costCoin_, 20, {255, 255, 255});
  goodsTitleLab_ = ecPlaceLabel(goodsTitle_, 22, {255, 255, 0});
  // Builds one side, or gives null when its place or the template is missing; setData() checks for
  // that. Position and anchor are reset so that the clone fills its place from the lower left
  // corner and not from where the template stood.
  auto side = [&](ui::Widget* place, const char* type) -> std::unique_ptr<EquipCompareItem> {
    auto panel = getCompareItemPanel();
    if (!place || !panel) return nullptr;
    panel->setPosition(0, 0);
    panel->setAnchorPoint({0, 0});
    ecShown(panel.get(), true);
    place->addChild(panel);
    return std::make_unique<EquipCompareItem>(panel, type);
  };
  curUseItem_ = side(curPlace_, EquipCompareItem::kCurrent);
  selItem_ = side(selPlace_, EquipCompareItem::kSelect);
  setCostPanelDisable();
  ecShown(pointer_, false);
}

std::shared_ptr<ui::Widget> EquipCompare::getCompareItemPanel() const {
  if (!template_) return nullptr;
  return std::dynamic_pointer_cast<ui::Widget>(template_->clone());
}

void EquipCompare::setData(const Equip* current, const Equip* other, int heroLevel, const Hero* hero, Node* anchor,
                           bool showRequirement) {
  if (Audio) {
    // The sound belongs to the main city's owner when there is one, otherwise to the screen given
    // at creation.
    const auto city = maincityOwner();
    Audio->playSound(kOpenSound, soundOwnerOf(city ? city : uiC_), false);
  }
  if (curUseItem_) curUseItem_->setData(current, heroLevel, hero, showRequirement);
  if (selItem_) selItem_->setData(other, heroLevel, hero, showRequirement);
  if (anchor) resetPosition(anchor);
  // Drops the costs and gems of the previous press. The arrow and the pointer are not touched here
  // and keep their state until their own setters run.
  setCostPanelDisable();
  setVisible(true);
}

void EquipCompare::resetPosition(Node* anchor) {
  if (!anchor) return;
  const EcSpan a = ecScreenSpan(*anchor);
  const float screenW = screenSize().width;
  // The main panel goes to the side of the anchor that has more room, held at the screen's edge.
  // On a screen 960 wide with a panel of 500, an anchor spanning 100 to 180 gives min(190, 460) =
  // 190; one spanning 700 to 780 gives max(0, 190) = 190.
  if (main_) {
    const EcSpan m = ecScreenSpan(*main_);
    const float width = m.right - m.left;
    if (a.centre < screenW / 2)
      ecPlaceLeftEdgeAt(*main_, std::min(a.right + kEdgeGap, screenW - width));
    else
      ecPlaceLeftEdgeAt(*main_, std::max(0.0f, a.left - kEdgeGap - width));
  }
  // The side panel takes the opposite side of the anchor, so the two panels do not cover each
  // other. With a width of 60 and an anchor spanning 100 to 180 its left edge lands at 30.
  if (change_) {
    const EcSpan c = ecScreenSpan(*change_);
    const float width = c.right - c.left;
    ecPlaceLeftEdgeAt(*change_, a.centre < screenW / 2 ? a.left - kEdgeGap - width : a.right + kEdgeGap);
  }
}

void EquipCompare::setArrowPositionTarget(Node* node) {
  if (!pointer_) return;
  if (!node || !main_) {
    ecShown(pointer_, false);
    return;
  }
  const Size s = node->getContentSize();
  // The node's centre goes through world space because it may sit in a different branch of the
  // tree. The height is then held between 75 and 470: 500 becomes 470 and 40 becomes 75.
  const float y = main_->convertToNodeSpace(node->convertToWorldSpace({s.width / 2, s.height / 2})).y;
  ecSetY(*pointer_, std::clamp(y, kPointerLow, kPointerHigh));
  ecShown(pointer_, true);
}

// Lays the icons out from the top left in ascending id order. With icons 100 wide and high, drawn
// at 75, a row stands at x 20, 110 and 200, and the fourth icon starts again at x 20, 90 lower.
std::vector<std::shared_ptr<EncImg>> EquipCompare::fillIcons(ui::Widget& place,
                                                             const std::map<int64_t, int64_t>& goods) {
  std::vector<std::shared_ptr<EncImg>> out;
  float x = kIconFirstX, top = place.getContentSize().height;
  float rowHeight = 0;
  int inRow = 0;
  for (const auto& [id, count] : goods) {
    auto icon = EncImg::create(EncRecord{ERK_Item, count, id, std::nullopt}, true, nullptr, true);
    icon->setScale(kIconScale);
    icon->setAnchorPoint({0, 1});
    const Size s = icon->getContentSize();
    // The wrap is done just before an icon is placed, so rowHeight already holds the tallest icon
    // of the full row, and an exact multiple of three opens no empty row.
    if (inRow == kIconsPerRow) {
      x = kIconFirstX;
      top -= rowHeight + kIconGap;
      rowHeight = 0;
      inRow = 0;
    }
    icon->setPosition(x, top);
    place.addChild(icon, 2);
    x += s.width * kIconScale + kIconGap;
    rowHeight = std::max(rowHeight, s.height * kIconScale);
    ++inRow;
    out.push_back(std::move(icon));
  }
  return out;
}

void EquipCompare::setEquipCompareCost(const std::optional<EquipCompareCost>& cost,
                                       const std::map<int64_t, int64_t>& returnedGems) {
  // Clearing first keeps icons of an earlier call from piling up and leaves everything hidden if
  // there is nothing to show.
  setCostPanelDisable();
  const bool costShown = cost && !cost->empty() && cost_;
  if (costShown) {
    if (costTitleLab_) costTitleLab_->setString(cost->title);
    if (costCoinLab_) costCoinLab_->setString(std::to_string(cost->coin));
    if (costGoods_) costIcons_ = fillIcons(*costGoods_, cost->goods);
    ecShown(cost_, true);
  }
  const bool gemsShown = !returnedGems.empty() && goods_;
  if (gemsShown) {
    // When no cost is shown, the gem list moves up into the cost list's place; otherwise it
    // returns to its own height from the layout.
    ecSetY(*goods_, costShown || !cost_ ? goodsOwnY_ : cost_->getPositionY());
    if (goodsTitleLab_) goodsTitleLab_->setString(getLangTxt("替换返还宝石"));
    if (goodsGoods_) gemIcons_ = fillIcons(*goodsGoods_, returnedGems);
    ecShown(goods_, true);
  }
  ecShown(change_, costShown || gemsShown);
}

void EquipCompare::setCostPanelDisable() {
  for (auto* list : {&costIcons_, &gemIcons_}) {
    // The vectors share ownership of the icons, so each one outlives its removal from the parent
    // until clear() lets it go.
    for (auto& icon : *list) icon->removeFromParent();
    list->clear();
  }
  ecShown(cost_, false);
  ecShown(goods_, false);
  ecShown(change_, false);
}

void EquipCompare::setEquipCompareState(const std::string& kind) {
  // The kind is stored before the arrow check, so state() reports it even when the layout has no
  // arrow.
  state_ = kind;
  if (!arrow_) return;
  for (const auto& [name, file] : kEquipCompareArrows)
    if (kind == name) {
      arrow_->loadTexture(file);
      ecShown(arrow_, true);
      return;
    }
  ecShown(arrow_, false);
}

void EquipCompare::hideCompare() {
  setVisible(false);
  endPress();
}

void installEquipCompare() {
  // Registers a factory and not an instance: each call of the maker builds a new popup for the
  // screen it is given.
  setEquipCompareMaker([](std::optional<ScreenRef> uiC) -> std::shared_ptr<EquipComparePopup> {
    return EquipCompare::create(std::move(uiC));
  });
}

}  // namespace orv::app
