/*
 * Builds the parts of a goods information list: touchable goods cells, rows for the places a goods
 * item comes from, and titled sections that stack such rows. A section is created for a given
 * number of rows, which fixes its height; its fill methods then add the title and place rows from
 * the top down. Source rows work out once, while being built, whether their source is open, and
 * that result picks both their look and what a tap does. Cells and rows report outward through
 * ObjNotificationM, while toasts and the battle screen use the UIControl that the section holds
 * weakly and hands to its source rows.
 */
#include "app/uitab/goodsInformation/LstViewItem.h"

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/CampaignEvents.h"
#include "app/models/BagM.h"
#include "app/models/instance/InsM.h"
#include "app/props/goodsprop.h"
#include "app/props/heroprop.h"
#include "app/uitab/battlePrepare/BattleReadyEntry.h"
#include "app/uitab/common/ActorIcon.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app::goodsInformation {

using namespace engine;

namespace {

constexpr const char* kFlower = "res/common/texture/flower.png";
constexpr float kFlowerScale = 0.8f;
constexpr Color3B kSlotOutline{35, 37, 49};

constexpr float kOtherTextX = 100, kRowMargin = 12;

NineSliceParams rowPlate() {
  NineSliceParams p;
  p.path = kRowPlate;
  p.x = 20;
  p.y = 20;
  p.width = kRowWidth;
  p.height = kRowHeight;
  return p;
}

// An open row gets the outlined label in the open colours and ignores plainColor; that argument
// matters for closed rows and their notes.
std::shared_ptr<ui::Text> rowLabel(const std::string& text, bool open, float size, Color3B plainColor = kClosedColor) {
  LabelParams p;
  p.text = text;
  p.size = size;
  if (open) {
    p.color = kOpenColor;
    p.outlineColor = LabelColor(kOpenOutline);
    return MyLabel::newOutline(p);
  }
  p.color = plainColor;
  return MyLabel::create(p);
}

void postInfoClose() {
  if (ObjNotificationM) ObjNotificationM->postEvent(BAG_GOODS_INFO_CLOSE);
}

// An id without a goods row gives an empty name, so the caller still builds its label, just with
// no text.
std::string goodsName(int64_t id) {
  const props::GoodsRow* row = props::goodsprop().rowOf(id);
  return row ? row->Name.pick() : std::string();
}

}  // namespace

// ---- item ----

item::item(int64_t goodsId) : id_(goodsId) {}

// The touch listener is stored on the cell itself, so it captures a weak pointer; a shared one
// would make the cell own itself and never be freed.
std::shared_ptr<item> item::create(int64_t goodsId, int64_t count) {
  auto cell = make<item>(goodsId);
  cell->setContentSize({kSide, kSide});
  cell->setAnchorPoint({0.5f, 0.5f});
  cell->icon_ = uiBagGoodsIcon::create(goodsId);
  cell->icon_->setLen(kSide);
  cell->icon_->setNum(count);
  cell->icon_->hiddenLvlTag();
  if (cell->icon_->canCom()) cell->icon_->canCom()->setVisible(false);
  cell->icon_->setPosition(0, 0);
  cell->addChild(cell->icon_);
  cell->setTouchEnabled(true);
  std::weak_ptr<Node> weak = cell;
  cell->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType t) {
    if (auto self = std::static_pointer_cast<item>(weak.lock())) self->onFinger(t);
  });
  return cell;
}

// Began and Moved both measure the cell again, because its place on screen can change while the
// finger is down. A cell whose world y lies outside kBandLow to kBandHigh, both ends included,
// sends isShow false, so the info goes away during the drag. The remaining phases send isShow
// false without a position.
void item::onFinger(ui::TouchEventType phase) {
  if (!ObjNotificationM) return;
  if (phase == ui::TouchEventType::Began || phase == ui::TouchEventType::Moved) {
    const Vec2 at = convertToWorldSpace({0, 0});
    const bool inBand = at.y >= kBandLow && at.y <= kBandHigh;
    ObjNotificationM->postEvent(INSTANCE_SHOW_INFO,
                                EventData{{"id", getId()}, {"isShow", inBand}, {"x", at.x}, {"y", at.y}});
  } else {
    ObjNotificationM->postEvent(INSTANCE_SHOW_INFO, EventData{{"id", getId()}, {"isShow", false}});
  }
}

// ---- drop row ----

LstViewInsItem::LstViewInsItem(int id, int64_t goods, std::weak_ptr<UIControl> uiC)
    : TouchActionImageView(rowPlate(), nullptr), insId(id), goodsID(goods), uiC_(std::move(uiC)) {}

// Building is a separate step after make because weak_from_this gives an empty pointer inside a
// constructor, and the tap handler would then never reach the row.
std::shared_ptr<LstViewInsItem> LstViewInsItem::create(int insId, int64_t goodsID, std::weak_ptr<UIControl> uiC) {
  auto row = make<LstViewInsItem>(insId, goodsID, std::move(uiC));
  row->build();
  return row;
}

void LstViewInsItem::build() {
  // Read once: a stage that opens while the row exists still looks and acts closed until the row
  // is created again. With no InsM the row counts as closed.
  isOpen = InsM && InsM->isOpen(insId, 0);
  std::weak_ptr<Node> weak = weak_from_this();
  setEvent([weak] {
    if (auto self = std::static_pointer_cast<LstViewInsItem>(weak.lock())) self->_initGotoIns();
  });
  view_ = insView::create(insId);
  view_->setScale(0.7f);
  view_->setPosition(55, kRowHeight / 2);
  addChild(view_);
  // Without the model the names come from a bare InsObj made from the id, so the labels below can
  // be built either way.
  const InsObj rec = InsM ? InsM->getInsById(insId, 0) : InsObj(insId, 0);
  chapter_ = rowLabel(rec.getChipterName(), isOpen, 20);
  name_ = rowLabel(rec.getName(), isOpen, 20);
  chapter_->setAnchorPoint({0, 0.5f});
  name_->setAnchorPoint({0, 0.5f});
  // An open row has two lines, at 56 and 28; a closed one moves them up to 62 and 40 to leave room
  // for the note at 16.
  chapter_->setPosition(120, isOpen ? 56 : 62);
  name_->setPosition(120, isOpen ? 28 : 40);
  addChild(chapter_);
  addChild(name_);
  if (!isOpen) {
    closed_ = rowLabel(getLangTxt("未开放"), false, 18, kClosedNote);
    closed_->setAnchorPoint({0, 0.5f});
    closed_->setPosition(120, 16);
    addChild(closed_);
  }
}

// A closed stage ends in a toast and leaves the info panel open. An open one starts the battle
// preparation on the owner's layer, or with a null parent if the owner is gone, and then posts the
// close event whether or not a screen came back.
void LstViewInsItem::_initGotoIns() {
  auto owner = uiC_.lock();
  if (!isOpen) {
    showToast(" " + getLangTxt("关卡未开放"), owner.get());
    return;
  }
  auto screen = openBattleReady({insId, 0, goodsID}, owner ? owner->getLayer() : nullptr);
  if (screen)
    if (auto* w = screen->getWidget()) w->setLocalZOrder(10);
  postInfoClose();
}

// ---- other-source row ----

LstViewOtherItem::LstViewOtherItem(int kind, std::weak_ptr<UIControl> uiC)
    : TouchActionImageView(rowPlate(), nullptr), provenanceType(kind), uiC_(std::move(uiC)) {}

std::shared_ptr<LstViewOtherItem> LstViewOtherItem::create(int kind, std::weak_ptr<UIControl> uiC) {
  auto row = make<LstViewOtherItem>(kind, std::move(uiC));
  row->build();
  return row;
}

// An unknown kind leaves a bare plate: the handler is already set, but onTap returns at once when
// OtherProCon is null.
void LstViewOtherItem::build() {
  OtherProCon = provenanceKind(provenanceType);
  isOpen = OtherProCon && isProvenanceOpen(*OtherProCon);
  std::weak_ptr<Node> weak = weak_from_this();
  setEvent([weak] {
    if (auto self = std::static_pointer_cast<LstViewOtherItem>(weak.lock())) self->onTap();
  });
  if (!OtherProCon) return;
  auto icon = ui::ImageView::create(OtherProCon->img);
  const float h = icon->getContentSize().height;
  // Scales the picture to 70 high whatever its source size, so one 140 high gets 0.5. The check
  // avoids dividing by zero for an image with no height.
  if (h > 0) icon->setScale(70 / h);
  icon->setName("kindIcon");
  icon->setAnchorPoint({0.5f, 0.5f});  // centred in the plate's left end
  icon->setPosition(50, kRowHeight / 2);
  addChild(icon);
  text_ = rowLabel(OtherProCon->cn, isOpen, 20);
  text_->setAnchorPoint({0, 0.5f});
  text_->setPosition(kOtherTextX, isOpen ? kRowHeight / 2 : 56);
  // One line on the plate: a long source (the altar's soul summoning in
  // English) is drawn smaller rather than past the plate's edge.
  text_->setFitWidth(kRowWidth - kOtherTextX - kRowMargin);
  addChild(text_);
  if (!isOpen) {
    closed_ = rowLabel(provenanceClosedText(*OtherProCon), false, 18, kClosedNote);
    closed_->setAnchorPoint({0, 0.5f});
    closed_->setPosition(100, 26);
    addChild(closed_);
  }
}

// An open source with nowhere to go ignores the tap silently. Otherwise the close event goes out
// before the jump; the handler's locked pointer keeps this row alive meanwhile, so provenanceType
// can still be read even if the panel drops its rows.
void LstViewOtherItem::onTap() {
  if (!OtherProCon) return;
  if (isOpen) {
    if (!OtherProCon->hasGoEvent) return;
    postInfoClose();
    goProvenance(provenanceType);
    return;
  }
  auto owner = uiC_.lock();
  showToast(getLangTxt(OtherProCon->merchant ? "神秘商人未到访" : "功能未开放"), owner.get());
}

// ---- section ----

LstViewItem::LstViewItem(int rows, std::weak_ptr<UIControl> uiC) : rows_(rows < 0 ? 0 : rows), uiC_(std::move(uiC)) {}

// The height must be set before any title or row is added, since both are placed down from the
// section's top. A negative row count is treated as zero.
std::shared_ptr<LstViewItem> LstViewItem::create(int rows, std::weak_ptr<UIControl> uiC) {
  auto s = make<LstViewItem>(rows, std::move(uiC));
  s->setContentSize({kWidth, kTitleHeight + kRowStep * static_cast<float>(s->rows_)});
  return s;
}

// The first title wins and later calls return at once, which lets the fill methods be called
// repeatedly on one section: two isSource calls give one heading with two rows.
void LstViewItem::addTitle(const std::string& text, bool ornaments) {
  if (isAddTitle) return;
  isAddTitle = true;
  title_ = text;
  const float top = getContentSize().height;
  LabelParams p;
  p.text = text;
  p.size = 20;
  p.color = kTitleColor;
  auto lab = MyLabel::newOutline(p);
  lab->setName("title");
  lab->setPosition(kWidth / 2, top - 20);
  addChild(lab);
  if (!ornaments) return;
  // Flowers sit 40 beyond the text's ends, so a title 100 wide puts them 90 either side of the
  // centre.
  const float half = lab->getContentSize().width / 2 + 40;
  auto left = ui::ImageView::create(kFlower), right = ui::ImageView::create(kFlower);
  left->setScale(kFlowerScale);
  // Mirrors the left flower. This has to follow setScale, which sets both axes and would undo the
  // flip.
  left->setScaleX(-kFlowerScale);
  right->setScale(kFlowerScale);
  left->setPosition(kWidth / 2 - half, top - 20);
  right->setPosition(kWidth / 2 + half, top - 20);
  addChild(left);
  addChild(right);
}

// cNum is raised first, so the first row lies kFirstRowDrop below the top and the third lies
// kFirstRowDrop plus two kRowStep below it. bg_ keeps the row placed last, which isSourceMore
// relies on.
void LstViewItem::placeRow(const NodePtr& row) {
  ++cNum;
  row->setAnchorPoint({0.5f, 0.5f});
  row->setPosition(260, getContentSize().height - (kFirstRowDrop + kRowStep * static_cast<float>(cNum - 1)));
  addChild(row);
  bg_ = row;
}

NodePtr LstViewItem::plainRow() {
  auto row = NineEnabledImageView::create(rowPlate());
  placeRow(row);
  return row;
}

void LstViewItem::isSource(int insId, int64_t goodsId) {
  addTitle(getLangTxt("获得途径"));
  placeRow(LstViewInsItem::create(insId, goodsId, uiC_));
}

void LstViewItem::isOtherProvenace(int kind, int64_t) {
  addTitle(getLangTxt("其他出处"));
  placeRow(LstViewOtherItem::create(kind, uiC_));
}

void LstViewItem::IsChipCom(int64_t chipId, int64_t needNum) {
  addTitle(getLangTxt("碎片合成"));
  auto row = plainRow();
  auto icon = item::create(chipId, needNum);
  icon->setPosition(50, kRowHeight / 2);
  row->addChild(icon);
  const std::string name = goodsName(chipId);
  LabelParams p;
  p.text = name;
  // size() counts bytes, not characters: in UTF-8 three Chinese characters make 9 and keep size
  // 18, while four make 12 and drop to 16.
  p.size = name.size() > 10 ? 16.0f : 18.0f;
  auto lab = MyLabel::newOutline(p);
  lab->setName("chipName");
  lab->setAnchorPoint({0, 0.5f});
  lab->setPosition(90, kRowHeight / 2);
  row->addChild(lab);
}

// The two slots have fixed places, with icons at 45 and 280 and names starting 40 further right,
// at 85 and 320. A missing partner therefore leaves its half empty and does not shift the other.
void LstViewItem::itemSlot(Node& row, const Slot& s, bool left) {
  const float x0 = left ? 45.0f : 280.0f;
  auto icon = item::create(s.id, s.num);
  icon->setPosition(x0, kRowHeight / 2);
  row.addChild(icon);
  LabelParams p;
  p.text = goodsName(s.id);
  p.size = 18;
  auto name = specialLabel::create(p);
  name->enableOutline(Color4B{kSlotOutline.r, kSlotOutline.g, kSlotOutline.b, 255}, 2);
  name->setIcon(s.id);
  name->setAnchorPoint({0, 0.5f});
  name->setPosition(x0 + 40, kRowHeight / 2);
  row.addChild(name);
}

void LstViewItem::heroSlot(Node& row, const Slot& s, bool left) {
  const float x0 = left ? 45.0f : 280.0f;
  HeroIconParams hp;
  hp.id = s.id;
  hp.color = s.color;
  auto icon = ActorIcon::create(hp, false);
  icon->setScale(8.0f / 11.0f);
  icon->setPosition(x0, kRowHeight / 2);
  row.addChild(icon);
  // An id with no hero row still gets its icon, beside an empty name.
  const props::HeroRow* hero = props::heroprop().getProp(static_cast<int>(s.id));
  LabelParams p;
  p.text = hero ? hero->Name.pick() : std::string();
  p.size = 16;
  auto name = MyLabel::newOutline(p);
  name->setAnchorPoint({0, 0.5f});
  name->setPosition(x0 + 45, kRowHeight / 2);
  row.addChild(name);
}

void LstViewItem::isEquipComChild(std::optional<Slot> a, std::optional<Slot> b) {
  addTitle(getLangTxt("合成材料"));
  auto row = plainRow();
  if (a) itemSlot(*row, *a, true);
  if (b) itemSlot(*row, *b, false);
}

void LstViewItem::isComEquip(std::optional<int64_t> a, std::optional<int64_t> b) {
  addTitle(getLangTxt("可合成装备"));
  auto row = plainRow();
  if (a) itemSlot(*row, Slot{*a, 1, 0}, true);
  if (b) itemSlot(*row, Slot{*b, 1, 0}, false);
}

// The title joins the heading with the translated word in brackets, passed through langMarks, and
// goes without flowers. The plate is drawn even when both slots are absent.
void LstViewItem::heroSection(const std::string& word, std::optional<Slot> a, std::optional<Slot> b) {
  addTitle(getLangTxt("可进阶英雄") + langMarks("（") + getLangTxt(word) + langMarks("）"), false);
  auto row = plainRow();
  if (a) heroSlot(*row, *a, true);
  if (b) heroSlot(*row, *b, false);
}

void LstViewItem::isHeroUpOwn(std::optional<Slot> a, std::optional<Slot> b) { heroSection("已获得", a, b); }
void LstViewItem::isHeroUpNotOwn(std::optional<Slot> a, std::optional<Slot> b) { heroSection("未获得", a, b); }

void LstViewItem::isEmpty() {
  addTitle(getLangTxt("获得途径"));
  plainRow();
}

// isEmpty has to run first: it places the blank plate and so sets bg_, to which the text is then
// added.
void LstViewItem::isSourceMore(const std::string& text) {
  isEmpty();
  LabelParams p;
  p.text = getLangTxt(text);
  p.size = 20;
  auto lab = MyLabel::newOutline(p);
  lab->setName("more");
  lab->setPosition(kRowWidth / 2, kRowHeight / 2);
  bg_->addChild(lab);
}

}  // namespace orv::app::goodsInformation
