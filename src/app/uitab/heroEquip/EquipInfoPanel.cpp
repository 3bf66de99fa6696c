/*
 * Draws the goods card: icon, power line, holes, attribute list, description, notice and buttons,
 * in one layout for equipment and another for gems. The content methods (`setData`,
 * `compareAttrInfo`, `baseAttrInfo`, `strenAttrInfo`) clear the old content, refill the labels,
 * set the holes and pass lines from `equipInfoLines` to `showLines`. `setData` also stores the row
 * that later comparisons are measured against. Positions come from `placeUpper`, which reads the
 * current label widths and `canInlay_`, so it has to run after either changes. Buttons are set
 * separately, but the inlay button follows the holes of the item shown.
 */
#include "app/uitab/heroEquip/EquipInfoPanel.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "app/common/ClientConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/config/BuildConfig.h"
#include "app/guide/GuideM.h"
#include "app/models/HeroEquip.h"
#include "app/models/Player.h"
#include "app/models/goods/Equip.h"
#include "app/models/goods/Goods.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/bag/goodsInfo/infoLayoutTop.h"
#include "app/uitab/common/equip/GemLinkButton.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/common/uiBaseSuper/NineSliceParams.h"
#include "app/uitab/heroEquip/PanelFrame.h"
#include "base/Log.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Tweens.h"

namespace orv::app {

using namespace engine;
using namespace equipInfoColours;

namespace {

// Heights of the card's lines (equipment card with holes; without holes the
// power line, the list and the description rise by kNoHoleRise). The header
// stands kHeaderMargin under the card's top, so that its last line (the
// career of equipment) ends above the holes' tray and the fitting button
// beside it.
constexpr float kHeaderMargin = 7;
constexpr float kHolesY = 390, kPowerY = 357, kSeparatorY = 338, kListTop = 330, kListH = 125, kGemListH = 34;
// `kRightColumnX` is measured on the card, while rows start at the list's left edge, x 20. Inside
// a row the growth column therefore starts at 235 - 20 = 215.
constexpr float kWarningY = 95, kButtonY = 40, kRowH = 28, kRightColumnX = 235;
constexpr float kWarningMargin = 12, kDescGap = 4;
constexpr const char* kDisabledSkin = "res/common/texture/button/btn_0.png";

// The label starts out empty, so `cardRightOf` gives a useful edge only after its text is set.
// Code that places one label behind another has to fill the first one before it.
std::shared_ptr<ui::Text> cardText(Node& parent, float size, Color3B colour, Vec2 at, Vec2 anchor = {0, 0.5f}) {
  auto t = MyLabel::create("", size, colour);
  t->setAnchorPoint(anchor);
  t->setPosition(at);
  parent.addChild(t, 2);
  return t;
}

void cardPaint(ui::Text& t, Color3B c) { t.setTextColor({c.r, c.g, c.b, 255}); }

// The right edge in the parent's coordinates, whatever the anchor: at x 20 with a width of 100,
// anchor 0 gives 120 and anchor 1 gives 20.
float cardRightOf(const Node& n) {
  return n.getPositionX() + n.getContentSize().width * n.getScaleX() * (1 - n.getAnchorPoint().x);
}

void cardSetY(Node& n, float y) { n.setPosition(n.getPositionX(), y); }

// Without a player the level counts as 1, so features that open later are locked.
int playerLevel() { return Player ? Player->getLvl() : 1; }

// A feature without an open level falls back to 0 and counts as open.
bool locked(int feature) { return playerLevel() < props::buildopenprop().openLevel(feature).value_or(0); }

// Hangs the up or down mark just right of a label, at height y.
std::shared_ptr<ui::ImageView> superscript(Node& label, float x, const char* image, float y) {
  // The mark is added beside the label, not under it, so x and y are in the coordinates of the
  // label's parent. Moving or removing the label leaves the mark behind; whoever does so must
  // handle the mark too.
  auto mark = ui::ImageView::create(image);
  mark->setAnchorPoint({0, 0.5f});
  mark->setPosition(x, y);
  mark->setName("mark");
  if (label.getParent()) label.getParent()->addChild(mark, 3);
  return mark;
}

// One line of the card's list: the value, its gain, the growth and its mark.
struct CardRow {
  // `gain`, `right` and `mark` are null where the line has no such part; a mark comes only with a
  // `right`.
  std::shared_ptr<ui::Text> left, gain, right;
  std::shared_ptr<ui::ImageView> mark;
};

// Two passes: the first measures all rows, the second moves the growth labels to one shared column
// and shrinks the values that still reach into it. Rows without a growth label count in the
// measuring but are left as they are.
void placeColumns(std::vector<CardRow>& rows, float w) {
  // The growth column stands clear of the longest value and its gain: it
  // moves right as far as its own widest line lets it, and the values are
  // drawn smaller when that is not enough ("Physical Armor+14.9 +10.6").
  constexpr float kGap = 10;
  float leftEnd = 0, rightW = 0;
  for (const auto& r : rows) {
    leftEnd = std::max(leftEnd, cardRightOf(r.gain ? *r.gain : *r.left));
    // The width of the growth part runs from the label's start to the end of its mark, so the mark
    // too stays inside the row.
    if (r.right) rightW = std::max(rightW, (r.mark ? cardRightOf(*r.mark) : cardRightOf(*r.right)) - r.right->getPositionX());
  }
  // The column starts at 215 or further right: values ending at 190 leave it at 215, values ending
  // at 230 push it to 240 if the widest growth text still fits. The inner max keeps the upper
  // bound from falling below the lower one, for which `std::clamp` is undefined.
  const float column = std::clamp(leftEnd + kGap, kRightColumnX - 20, std::max(kRightColumnX - 20, w - rightW));
  for (auto& r : rows) {
    if (!r.right) continue;
    const float by = column - r.right->getPositionX();
    r.right->setPosition(column, r.right->getPositionY());
    // The mark moves by the same distance as its label, which keeps the space between them.
    if (r.mark) r.mark->setPosition(r.mark->getPositionX() + by, r.mark->getPositionY());
    const float room = column - kGap - r.left->getPositionX();
    const float gainW = r.gain ? r.gain->getContentSize().width + 4 : 0;
    if (cardRightOf(r.gain ? *r.gain : *r.left) <= column - kGap) continue;
    // The value gives way to its gain but keeps at least half the room. With room 200 and a gain
    // part of 60 the value gets 140; with 150 it gets 100 instead of 50, and the gain is then
    // fitted into what remains.
    r.left->setFitWidth(std::max(room - gainW, room / 2));
    if (r.gain) {
      r.gain->setFitWidth(std::max(room - (cardRightOf(*r.left) - r.left->getPositionX()) - 4, 1.0f));
      r.gain->setPosition(cardRightOf(*r.left) + 4, r.gain->getPositionY());
    }
  }
}

}  // namespace

EquipInfoPanel::EquipInfoPanel(std::optional<int> kind, std::string countFlag)
    : type_(kind), countFlag_(std::move(countFlag)) {
  setContentSize({kWidth, kHeight});
}

// Construction takes two steps: `build` attaches the children once the shared pointer exists. The
// other methods use those children without checking most of them, so a card has to be made here.
std::shared_ptr<EquipInfoPanel> EquipInfoPanel::create(std::optional<int> kind, std::string countFlag) {
  auto p = make<EquipInfoPanel>(kind, std::move(countFlag));
  p->build();
  return p;
}

void EquipInfoPanel::build() {
  addPanelFrame(*this, kBackground, kWidth, kHeight);
  // Row 1 is the baseline for a comparison made before the first `setData`.
  if (const props::EquipRow* first = props::equipprop().getProp(1)) attrEquip_ = *first;

  // The name line of its own: filled, never shown.
  nameLine_ = ui::Layout::create();
  nameLine_->setVisible(false);
  nameLine_->setEnabled(false);
  addChild(nameLine_);
  nameLab_ = cardText(*nameLine_, 22, Color3B::white(), {0, 0});
  subKind_ = cardText(*nameLine_, 20, kYellow, {0, 0});
  if (!countFlag_.empty()) countLab_ = cardText(*nameLine_, 20, Color3B::white(), {0, 0});

  const std::string powerCaption = getLangTxt("基础战力") + (isGemCard() ? ":" : ": ");
  power_ = cardText(*this, 20, kDark, {20, kPowerY});
  power_->setString(powerCaption);
  powerVal_ = cardText(*this, 20, kGold, {cardRightOf(*power_), kPowerY});
  // The two kinds of card create different labels and leave the others null. Shared methods
  // therefore test the pointer first, while the equipment-only methods return early on a gem card
  // and use theirs directly.
  if (isGemCard()) {
    auto caption = cardText(*this, 20, kDark, {20, kHolesY});
    caption->setString(getLangTxt("可镶嵌装备类型") + ": ");
    inlay_ = cardText(*this, 20, kYellow, {cardRightOf(*caption), kHolesY});
    gemSame_ = cardText(*this, 20, kCyan, {cardRightOf(*powerVal_), kPowerY});
    gemSame_->setString(getLangTxt("  当前镶嵌的宝石"));
    gemSame_->setVisible(false);
  } else {
    holesLab_ = cardText(*this, 20, kDark, {20, kHolesY});
    holesLab_->setString(config().isEnglish() ? "Gems: " : "镶嵌: ");
    gain_ = cardText(*this, 20, kGreen, {0, kPowerY});
    diff_ = cardText(*this, 20, kCyan, {0, kPowerY}, {1, 0.5f});
    same_ = cardText(*this, 20, kCyan, {0, kPowerY}, {1, 0.5f});
    same_->setString(getLangTxt("当前相同装备"));
    same_->setVisible(false);
    growthTitle_ = cardText(*this, 18, kCyan, {kWidth - 14, kListTop + 4}, {1, 0});
    growthTitle_->setString(getLangTxt("强化成长"));
    growthTitle_->setVisible(false);
  }
  separator_ = ui::ImageView::create(kSeparator);
  separator_->setScale9Enabled(true);
  separator_->ignoreContentAdaptWithSize(false);
  separator_->setContentSize({kWidth - 40, 4});
  separator_->setAnchorPoint({0.5f, 0.5f});
  separator_->setPosition(kWidth / 2, kSeparatorY);
  addChild(separator_, 1);
  listBg_ = ui::ImageView::create(kListBackground);
  listBg_->setScale9Enabled(true);
  listBg_->ignoreContentAdaptWithSize(false);
  listBg_->setAnchorPoint({0, 1});
  addChild(listBg_, 1);
  list_ = ui::ListView::create();
  list_->setDirection(ui::ScrollView::Direction::Vertical);
  list_->setAnchorPoint({0, 1});
  addChild(list_, 2);
  warning_ = cardText(*this, 18, kDark, {kWidth / 2, kWarningY}, {0.5f, 0.5f});
  // The notice stays within the card's sides, drawn smaller when longer.
  warning_->setFitWidth(kWidth - 2 * kWarningMargin);

  // The white sheet for the flash lies above everything, buttons included, so it must not take
  // touches. It stays in place at opacity 0 between flashes.
  flash_ = ui::Layout::create();
  flash_->setContentSize({kWidth, kHeight});
  flash_->setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
  flash_->setBackGroundColor(Color3B::white());
  flash_->setOpacity(0);
  flash_->setTouchEnabled(false);
  addChild(flash_, 100);
  // Has to come last: it runs the first layout, which uses the power labels, the list, its
  // background and the notice. On an equipment card it also creates the first `mosaicker_`.
  setInlayVisible(0, {});
}

// ---- content ----

void EquipInfoPanel::beginContent(bool hideSame) {
  // The strengthening view passes false and so leaves the same-item label as it was. The growth
  // title is hidden in either case, and `strenAttrInfo` turns it on again when there is growth to
  // show.
  if (hideSame && same_) same_->setVisible(false);
  if (growthTitle_) growthTitle_->setVisible(false);
  list_->removeAllItems();
  lines_.clear();
  flash();
}

void EquipInfoPanel::flash() {
  // The running fade is stopped and the opacity reset first, so that quick changes of content
  // restart the flash instead of running two fades on one sheet.
  flash_->stopAllActions();
  flash_->setOpacity(0);
  flash_->runAction(Sequence::create(FadeTo::create(kFlashIn, kFlashPeak), FadeTo::create(kFlashOut, 0)));
}

void EquipInfoPanel::setIcon(int64_t id) {
  if (top_) top_->removeFromParent();
  top_ = infoLayoutTop::create(id);
  top_->setPosition((kWidth - infoLayoutTop::kWidth) / 2, kHeight - infoLayoutTop::kHeight - kHeaderMargin);
  addChild(top_, 2);
  // The top part is rebuilt for each icon, so the count remembered by `setHaveNum` has to be
  // written into its new label.
  if (haveNum_ && top_->labNum()) top_->labNum()->setString(std::to_string(*haveNum_));
  nameLab_->setString(top_->goods() ? top_->goods()->getName() : std::string());
}

void EquipInfoPanel::setDesc(int64_t id) {
  if (desc_) desc_->removeFromParent();
  desc_ = infoDesc::create(id, kDescWrap - infoDesc::kWrap);
  desc_->setAnchorPoint({0, 1});
  addChild(desc_, 2);
  // A new description has neither a place nor a height limit until the layout gives it both.
  placeUpper();
}

void EquipInfoPanel::setBasePower(int64_t base, std::optional<int64_t> gain) {
  powerVal_->setString(std::to_string(base));
  // A gem card has no gain label and leaves before the layout; `setData` reaches `placeUpper`
  // through `setDesc` and `setInlayVisible` as well.
  if (!gain_) return;
  gain_->setString(gain && *gain > 0 ? "+" + std::to_string(*gain) : "");
  gain_->setVisible(gain && *gain > 0);
  placeUpper();
}

void EquipInfoPanel::removePowerDiff() {
  // The text is emptied, not just hidden, because `placeUpper` takes an empty difference as the
  // sign that the same-item label may move to the right edge. The mark is a node of its own and is
  // removed separately.
  if (diff_) diff_->setString("");
  if (diffMark_) diffMark_->removeFromParent();
  diffMark_.reset();
}

// Shows a goods id from the tables and, on an equipment card, makes it the baseline of later
// comparisons. `currentIsAbsent` is kept for those: when it is set, the same-item label stays
// hidden even if the ids match.
void EquipInfoPanel::setData(int64_t id, bool currentIsAbsent) {
  beginContent(true);
  id_ = id;
  oldEquipIsNil_ = currentIsAbsent;
  removePowerDiff();
  setIcon(id);
  if (isGemCard()) {
    const props::GemRow* row = props::gemprop().getProp(static_cast<int>(id));
    attrGem_ = row ? std::optional(*row) : std::nullopt;
    setBasePower(Gemstone(id).getPower(), std::nullopt);
    setDesc(id);
    setInlayVisible(0, {});
    if (row) showLines(equipInfoLines::gem(*row));
    else logInfo("EquipInfoPanel: goods %lld has no gem row; the card lists no attribute", static_cast<long long>(id));
    return;
  }
  const props::EquipRow* row = props::equipprop().getProp(static_cast<int>(id));
  // An id without a row clears the baseline, and a later comparison then counts the current power
  // as 0.
  attrEquip_ = row ? std::optional(*row) : std::nullopt;
  Equip item(id);
  setBasePower(item.getBasePower(), std::nullopt);
  setDesc(id);
  setInlayVisible(item.getInlayHole(), {});
  if (row) showLines(equipInfoLines::plain(*row));
  else logInfo("EquipInfoPanel: goods %lld has no equipment row; the card lists no attribute", static_cast<long long>(id));
}

// Shows a candidate against the row kept in `attrEquip_`. That baseline is not replaced, so
// several candidates can be compared in turn with the same item.
void EquipInfoPanel::compareAttrInfo(int64_t id) {
  if (isGemCard()) {
    logInfo("EquipInfoPanel: a gem card compares nothing (goods %lld)", static_cast<long long>(id));
    return;
  }
  beginContent(true);
  id_ = id;
  removePowerDiff();
  setIcon(id);
  const props::EquipRow* row = props::equipprop().getProp(static_cast<int>(id));
  compareData_ = row ? std::optional(*row) : std::nullopt;
  Equip candidate(id);
  setDesc(id);
  setBasePower(candidate.getBasePower(), std::nullopt);
  const int64_t current = attrEquip_ ? Equip(attrEquip_->ID).getBasePower() : 0;
  const int64_t delta = candidate.getBasePower() - current;
  if (delta != 0) {
    // The number is shown without a sign and the mark tells the direction: candidate 120 against
    // 150 reads "30" with the down mark. Equal powers show neither.
    diff_->setString(std::to_string(std::llabs(delta)));
    // The layout runs before the mark is made, because the mark's x is taken from the label's
    // place. The layout started by `setInlayVisible` below then shifts both to leave room for the
    // mark.
    placeUpper();
    diffMark_ = superscript(*diff_, cardRightOf(*diff_) + 2, delta > 0 ? kUpMark : kDownMark, diff_->getPositionY());
  }
  showLines(equipInfoLines::compare(row ? *row : props::EquipRow{}, attrEquip_ ? *attrEquip_ : props::EquipRow{}));
  same_->setVisible(attrEquip_ && attrEquip_->ID == id && !oldEquipIsNil_);
  setInlayVisible(candidate.getInlayHole(), {});
}

// The part shared by the two views of a worn item. `attrEquip_` is not touched here, so the
// baseline for comparisons stays the one from `setData`.
void EquipInfoPanel::beginWornContent(const HeroEquip& item, bool hideSame) {
  beginContent(hideSame);
  id_ = item.getId();
  removePowerDiff();
  setIcon(item.getId());
  setDesc(item.getId());
  // The gain is what the item has above its base power: base 100 and power 130 read "100" and
  // "+30".
  setBasePower(item.getBasePower(), item.getPower() - item.getBasePower());
  setInlayVisible(item.getInlayHole(), item.getInlayGemSkinLst());
}

void EquipInfoPanel::baseAttrInfo(const HeroEquip& item) {
  if (isGemCard()) return;
  beginWornContent(item, true);
  showLines(equipInfoLines::worn(item));
}

void EquipInfoPanel::strenAttrInfo(const HeroEquip& item, const std::string& fromPanel) {
  if (isGemCard()) return;
  beginWornContent(item, false);
  // There is no growth column when the caller passes "inlay", nor when the item is at its highest
  // level; the base attributes and gems are listed all the same.
  const bool growth = fromPanel != "inlay" && !item.checkStrenIsGetMax(item.getLvl());
  showLines(equipInfoLines::stren(item, !growth));
  growthTitle_->setVisible(growth);
  placeUpper();
}

// Replaces the list's rows. Each label is filled before the next is placed, since the gain starts
// at the value's right edge and the mark at the growth's.
void EquipInfoPanel::showLines(std::vector<EquipInfoLine> lines) {
  list_->removeAllItems();
  const float w = kWidth - 40;
  std::vector<CardRow> rows;
  for (const EquipInfoLine& l : lines) {
    auto row = ui::Layout::create();
    row->setContentSize({w, kRowH});
    CardRow r;
    r.left = cardText(*row, 20, l.leftColour, {8, kRowH / 2});
    r.left->setName("left");
    r.left->setString(l.left);
    if (!l.gain.empty()) {
      r.gain = cardText(*row, 20, kGreen, {cardRightOf(*r.left) + 4, kRowH / 2});
      r.gain->setName("gain");
      r.gain->setString(l.gain);
    }
    if (!l.right.empty()) {
      r.right = cardText(*row, 20, l.rightColour, {kRightColumnX - 20, kRowH / 2});
      r.right->setName("right");
      r.right->setString(l.right);
      if (l.mark != EquipInfoMark::None)
        r.mark = superscript(*r.right, cardRightOf(*r.right) + 2, l.mark == EquipInfoMark::Up ? kUpMark : kDownMark,
                             kRowH / 2);
    }
    list_->pushBackCustomItem(row);
    rows.push_back(std::move(r));
  }
  // Runs after the last row is built, because the shared column depends on the widest of them all.
  placeColumns(rows, w);
  lines_ = std::move(lines);
}

// ---- holes and places ----

void EquipInfoPanel::setMosaicker(int holes, const std::vector<int>& gemColours) {
  if (mosaicker_) mosaicker_->removeFromParent();
  mosaicker_ = Mosaicker::create(holes, true);
  mosaicker_->setGem(gemColours);
  mosaicker_->setAnchorPoint({0, 0.5f});
  mosaicker_->setPosition(cardRightOf(*holesLab_) + 4, kHolesY);
  addChild(mosaicker_, 2);
}

void EquipInfoPanel::setInlayVisible(int holes, const std::vector<int>& gemColours) {
  if (isGemCard()) {
    separator_->setVisible(true);
    placeUpper();
    return;
  }
  // A negative hole count is treated as none. The holes' strip is created even for 0 and then
  // hidden, so `mosaicker_` is never null after this on an equipment card.
  holes = std::max(0, holes);
  setMosaicker(holes, gemColours);
  // Has to be set before `placeUpper`, which lifts the power line and the list when there are no
  // holes.
  canInlay_ = holes > 0;
  holesLab_->setVisible(canInlay_);
  mosaicker_->setVisible(canInlay_);
  separator_->setVisible(canInlay_);
  if (inlayBtn_) {
    // Two conditions meet here: the item has holes, and the feature was open when the buttons were
    // last set.
    inlayBtn_->setVisible(canInlay_ && !inlayNoOpen_);
    inlayBtn_->setEnabled(canInlay_ && !inlayNoOpen_);
  }
  placeUpper();
}

// Lays out everything from the power line down to the description. It works from the present texts
// and flags and adds up nothing between calls, so it may be called repeatedly; labels go left to
// right, each starting from the edge of the one before.
void EquipInfoPanel::placeUpper() {
  const float rise = isGemCard() || canInlay_ ? 0 : kNoHoleRise;
  const float powerY = kPowerY + rise;
  for (auto* n : {power_.get(), powerVal_.get()}) cardSetY(*n, powerY);
  powerVal_->setPosition(cardRightOf(*power_), powerY);
  if (gain_) gain_->setPosition(cardRightOf(*powerVal_) + 4, powerY);
  if (gemSame_) gemSame_->setPosition(cardRightOf(*powerVal_), powerY);
  // The comparison's difference and the same-item label close the power line.
  if (diff_) {
    // The difference is anchored at its right edge, so the mark's width is kept free beside it. A
    // mark 16 wide puts the number's end at kWidth - 38, and the mark then fills kWidth - 36 to
    // kWidth - 20.
    const float markW = diffMark_ ? diffMark_->getContentSize().width + 2 : 0;
    diff_->setPosition(kWidth - 20 - markW, powerY);
    if (diffMark_) diffMark_->setPosition(cardRightOf(*diff_) + 2, powerY);
  }
  // With a difference shown, the same-item label ends 30 to the left of it; otherwise it takes the
  // right edge itself.
  if (same_) same_->setPosition(diff_ && !diff_->getString().empty() ? diff_->getPositionX() - diff_->getContentSize().width - 30
                                                                     : kWidth - 20,
                                powerY);
  const float top = kListTop + rise, height = isGemCard() ? kGemListH : kListH;
  listBg_->setContentSize({kWidth - 30, height + 6});
  listBg_->setPosition(15, top + 3);
  list_->setContentSize({kWidth - 40, height});
  list_->setPosition(20, top);
  if (growthTitle_) {
    // Over the growth column, closing the power line at the card's right
    // edge: drawn smaller where a long power line leaves it less room.
    constexpr float kEdge = 14, kGap = 12;
    float lineEnd = cardRightOf(*powerVal_);
    for (auto* n : {gain_.get(), gemSame_.get()})
      if (n && n->isVisible()) lineEnd = std::max(lineEnd, cardRightOf(*n));
    growthTitle_->setPosition(kWidth - kEdge, top + 4);
    // The max keeps the fitting width positive when the power line leaves no room at all.
    growthTitle_->setFitWidth(std::max(kWidth - kEdge - lineEnd - kGap, 1.0f));
  }
  if (desc_) {
    // The description hangs under the list down to the notice's line at
    // most: a longer one scrolls in its plate instead of running over the
    // notice and the buttons.
    const float descTop = top - height - 10;
    desc_->setPosition(10, descTop);
    desc_->fitHeight(descTop - (kWarningY + warning_->getLineHeight() / 2 + kDescGap));
  }
}

// ---- buttons ----

std::shared_ptr<NineEnabledButton> EquipInfoPanel::makeButton(const EquipCardButton& entry, float w, float h) {
  NineSliceParams skin = plainButtonSkin(w, h);
  skin.disabled = kDisabledSkin;
  NineEnabledButton::Events ev;
  // The callback is copied into the handler, because the button outlives the entry it was made
  // from.
  auto cb = entry.callBack;
  ev.ended = [cb](ui::Widget&, ui::TouchEventType) {
    if (cb) cb();
  };
  auto b = NineEnabledButton::create(skin, ev);
  b->setOutlineTitle({entry.title, kTitleSize, std::nullopt, std::nullopt});
  if (!entry.canUse) {
    b->setBright(false);
    b->setTouchEnabled(false);
  }
  return b;
}

void EquipInfoPanel::clearButtons() {
  for (auto& b : ownButtons_) b->removeFromParent();
  ownButtons_.clear();
  // The inlay button is not in `ownButtons_` and needs its own removal; `btnLst_` and `btn_` only
  // refer to buttons taken off here.
  if (inlayBtn_) inlayBtn_->removeFromParent();
  inlayBtn_.reset();
  btnLst_.clear();
  btn_.reset();
}

// The number of entries chooses the layout. One entry becomes the large centred button `btn_`;
// with two or more, the last becomes the inlay button beside the holes and the others form the
// bottom row. An empty list just clears the buttons and sets the notice.
void EquipInfoPanel::setButtonInfo(const std::vector<EquipCardButton>& buttons, const std::string& warning) {
  clearButtons();
  setWarn(warning, false);
  bright_ = true;
  if (buttons.empty()) return;
  if (buttons.size() == 1) {
    const EquipCardButton& entry = buttons.front();
    btn_ = makeButton(entry, kButtonW, kButtonH);
    btn_->setPosition(kWidth / 2, kButtonY);
    addChild(btn_, 3);
    ownButtons_.push_back(btn_);
    if (entry.title == getLangTxt("穿戴") && GuideM) {
      auto cb = entry.callBack;
      // The guide gets the same callback as the button. It answers true only for the end of a
      // touch, the one phase in which the callback runs.
      GuideM->regGuidNodeClickEvent(btn_, kGuideDress, [cb](Node&, ui::TouchEventType phase, int) {
        if (phase != ui::TouchEventType::Ended) return false;
        if (cb) cb();
        return true;
      });
    }
    if (glowWanted_) setBtnEffect(true);
    return;
  }
  std::vector<std::shared_ptr<NineEnabledButton>> row;
  for (size_t i = 0; i + 1 < buttons.size(); ++i) row.push_back(makeButton(buttons[i], kRowButtonW, kRowButtonH));
  std::vector<NineEnabledButton*> placed;
  for (size_t i = 0; i < row.size(); ++i) {
    addChild(row[i], 3);
    ownButtons_.push_back(row[i]);
    // The second entry is tied to the strengthening feature by its position, so the order of the
    // entries matters. While locked, its button is hidden but stays in `row`, which keeps the
    // indices of `btnLst_` unchanged; only the spacing leaves it out.
    if (i == 1 && locked(STREN_OPEN)) {
      row[i]->setVisible(false);
      row[i]->setEnabled(false);
      continue;
    }
    placed.push_back(row[i].get());
  }
  // Equal gaps between the visible buttons and at both sides. On a width of 400, say, two buttons
  // of 100 get gaps of about 66.7 and centres near 116.7 and 283.3, while a single one stands at
  // 200.
  const float gap = (kWidth - kRowButtonW * static_cast<float>(placed.size())) / static_cast<float>(placed.size() + 1);
  for (size_t i = 0; i < placed.size(); ++i)
    placed[i]->setPosition(gap * static_cast<float>(i + 1) + kRowButtonW * (static_cast<float>(i) + 0.5f), kButtonY);
  // The lock is read here and remembered; `setInlayVisible` uses the stored answer when the item
  // changes.
  inlayNoOpen_ = locked(INLAY_OPEN);
  inlayBtn_ = makeButton(buttons.back(), kInlayButtonW, kInlayButtonH);
  inlayBtn_->setPosition(kWidth - 20 - kInlayButtonW / 2, kHolesY);
  addChild(inlayBtn_, 3);
  btnLst_ = row;
  btnLst_.push_back(inlayBtn_);
  // Shown with the holes line of the item on the card.
  inlayBtn_->setVisible(canInlay_ && !inlayNoOpen_);
  inlayBtn_->setEnabled(canInlay_ && !inlayNoOpen_);
}

void EquipInfoPanel::setButtonBright(bool bright) {
  // Only the single-button layout has a `btn_`; with a row of buttons the call does nothing.
  if (!btn_) return;
  bright_ = bright;
  btn_->setBright(bright);
  btn_->setTouchEnabled(bright);
}

void EquipInfoPanel::setWarn(const std::string& text, bool red) {
  warning_->setString(text);
  cardPaint(*warning_, red ? kRed : kDark);
}

// Turning the glow on only starts a timer, and `addEffect` does the drawing after `kGlowDelay`.
// Turning it off has to cancel the timer as well as remove the two animations, or a pending start
// would remain.
void EquipInfoPanel::setBtnEffect(bool on) {
  if (!on) {
    glowWanted_ = false;
    unschedule("glowStart");
    for (auto* g : {&glowUnder_, &glowOver_})
      if (*g) {
        (*g)->removeFromParent();
        g->reset();
      }
    return;
  }
  glowWanted_ = true;
  // A glow already shown or already waiting is left alone, so repeated calls neither stack
  // animations nor restart the delay.
  if (glowUnder_ || isScheduled("glowStart")) return;
  std::weak_ptr<EquipInfoPanel> self = std::static_pointer_cast<EquipInfoPanel>(ptr());
  scheduleOnce(
      [self](float) {
        // The timer holds the card weakly and checks again when it fires, as the card may be gone
        // or the glow no longer wanted by then.
        if (auto me = self.lock(); me && me->glowWanted_ && !me->glowUnder_) me->addEffect();
      },
      kGlowDelay, "glowStart");
}

// The two animations enclose the button, which has depth 3: one is drawn below it at 2, the other
// above it at 4. Without a single button they take the place where it would stand.
void EquipInfoPanel::addEffect() {
  const Vec2 at = btn_ ? btn_->getPosition() : Vec2{kWidth / 2, kButtonY};
  glowUnder_ = MyArm::newArm(kGlowFile, kGlowDir);
  glowOver_ = MyArm::newArm(kGlowFile, kGlowDir);
  for (auto& g : {glowUnder_, glowOver_}) {
    g->setPosition(at);
    g->setSpeed(24.0f / AniFPS);
  }
  addChild(glowUnder_, 2);
  addChild(glowOver_, 4);
  glowUnder_->play(std::string(kGlowFile) + "_1", 1);
  glowOver_->play(std::string(kGlowFile) + "_2", 1);
}

// ---- texts ----

void EquipInfoPanel::setInlayType(const std::string& text) {
  if (inlay_) inlay_->setString(text);
}

void EquipInfoPanel::setHaveNum(int64_t count) {
  // Kept as well as shown, because the label in the top part is lost whenever `setIcon` rebuilds
  // it. Calling this before the first content is therefore fine.
  haveNum_ = count;
  if (top_ && top_->labNum()) top_->labNum()->setString(std::to_string(count));
  if (countLab_) countLab_->setString(std::to_string(count));
}

void EquipInfoPanel::setSubKindType(const std::string& text) { subKind_->setString(captionOf("类型") + text); }

void EquipInfoPanel::showGemSameLab(bool on) {
  if (gemSame_) gemSame_->setVisible(on);
}

}  // namespace orv::app
