/*
 * Builds the popup for one goods id and keeps it wired to two notifications. create constructs the
 * object and then runs build, which lays out the list, the title and the sections, and lastly the
 * tooltip and the listeners. The init methods turn goods data into LstViewItem rows and hand each
 * finished section to push, which clears isEmpty_; the fallback texts depend on that flag. Closing
 * runs from BAG_GOODS_INFO_CLOSE to onClose, while onExit and the destructor clean up when the
 * popup leaves without it.
 */
#include "app/uitab/goodsInformation/UIGoodsInfo.h"

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/CampaignEvents.h"
#include "app/models/BagM.h"
#include "app/models/HeroM.h"
#include "app/models/goods/Goods.h"
#include "app/props/goodsprop.h"
#include "app/props/herocolorprop.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/goodsSource/ProvenanceActions.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;
using goodsInformation::LstViewItem;

namespace {

constexpr const char* kPlate = "res/common/texture/background/bg_1.png";
constexpr const char* kListFrame = "res/common/texture/background/bg_12.png";
constexpr float kTitleY = 370;

// Two slots share a row, so the count rounds up: 3 entries give (3 + 1) / 2 = 2 rows, 4 also give
// 2, and 0 gives 0.
int rowsFor(size_t n) { return static_cast<int>((n + 1) / 2); }

// Prefers the object held in the bag and otherwise builds one from the id, so an item the player
// doesn't own still gets its sections.
std::shared_ptr<Goods> goodsObjOf(int64_t id) {
  if (BagM)
    if (auto held = BagM->getObjById(id)) return held;
  return Bag::newObj(id);
}

}  // namespace

UIGoodsInfo::UIGoodsInfo(int64_t propId, std::weak_ptr<UIControl> uiC, std::string soundName)
    : baseTowLvlUI(std::move(soundName)), propId_(propId), uiC_(std::move(uiC)) {}

UIGoodsInfo::~UIGoodsInfo() {
  // A tooltip on the owner's layer isn't a child of this popup and would outlive it. After onExit
  // has detached it the parent is null and nothing is left to do here.
  if (tip_ && tip_->getParent() && tip_->getParent() != this) tip_->removeFromParent();
}

std::shared_ptr<UIGoodsInfo> UIGoodsInfo::create(int64_t propId, UIControl* uiC, std::string soundName) {
  std::weak_ptr<UIControl> owner;
  // The popup keeps only a weak reference, so it doesn't hold the screen alive. With a null uiC
  // the reference stays empty and the tooltip lands on the popup itself.
  if (uiC) owner = std::static_pointer_cast<UIControl>(uiC->shared_from_this());
  auto popup = make<UIGoodsInfo>(propId, owner, std::move(soundName));
  // build calls weak_from_this, which yields nothing inside a constructor, so it has to run after
  // make has returned.
  popup->build();
  return popup;
}

void UIGoodsInfo::build() {
  std::weak_ptr<Node> weak = weak_from_this();
  CloseParams close;
  // The button only posts the event; the popup's own listener does the closing, so every poster of
  // the event shares one path.
  close.event = [] {
    if (ObjNotificationM) ObjNotificationM->postEvent(BAG_GOODS_INFO_CLOSE);
  };
  initBgImgAndCBtn({kPlate, 100, 100, kWidth, kHeight}, close);

  NineSliceParams frame;
  frame.path = kListFrame;
  frame.x = 12;
  frame.y = 12;
  frame.width = kListWidth;
  frame.height = kListHeight + 2;
  auto listFrame = NineEnabledImageView::create(frame);
  listFrame->setPosition(kWidth / 2, 30 + (kListHeight + 2) / 2);
  bg()->addChild(listFrame);
  lst_ = ui::ListView::create();
  lst_->setDirection(ui::ScrollView::Direction::Vertical);
  lst_->setBounceEnabled(true);
  lst_->setContentSize({kListWidth, kListHeight});
  lst_->setAnchorPoint({0, 0});
  // The frame is 2 taller than the list (280 against 278), so y = 1 leaves one unit free above and
  // below.
  lst_->setPosition(0, 1);
  listFrame->addChild(lst_);

  _initTitle();
  _initLstItemByPropId();

  tip_ = itemInfo::create();
  tip_->setVisible(false);
  auto owner = uiC_.lock();
  NodePtr layer = owner ? NodePtr(owner->getLayer()) : nullptr;
  if (layer) layer->addChild(tip_, kTooltipDepth);
  else addChild(tip_, kTooltipDepth);

  if (ObjNotificationM) {
    listening_ = true;
    ObjNotificationM->addEventListener(
        INSTANCE_SHOW_INFO,
        [weak](EventData* p) {
          // The listeners capture a weak pointer, so being registered doesn't keep the popup
          // alive.
          auto self = std::static_pointer_cast<UIGoodsInfo>(weak.lock());
          if (!self || !self->tip_ || !p || !p->is_object()) return;
          ItemTouchData d;
          d.id = p->value("id", int64_t{0});
          d.isShow = p->value("isShow", false);
          d.x = p->value("x", 0.0f);
          d.y = p->value("y", 0.0f);
          self->tip_->setData(d);
        },
        ListenerKey(kListenerKey), this);
    ObjNotificationM->addEventListener(
        BAG_GOODS_INFO_CLOSE,
        [weak] {
          // The locked pointer keeps the popup alive until onClose returns.
          if (auto self = std::static_pointer_cast<UIGoodsInfo>(weak.lock())) self->onClose();
        },
        ListenerKey(kListenerKey), this);
  }
}

void UIGoodsInfo::_initTitle() {
  auto icon = uiBaseGoodsIcon::create(propId_);
  icon->setLen(60);
  const props::GoodsRow* row = props::goodsprop().rowOf(propId_);
  LabelParams p;
  p.text = row ? row->Name.pick() : std::string();
  p.size = 20;
  title_ = MyLabel::newOutline(p);
  title_->setAnchorPoint({0, 0.5f});
  // Icon, gap and title are centred as one block, so the title must exist before it can be
  // measured. A title 130 wide gives total 200 and x0 = 200: the icon starts at 200 and the title
  // at 270.
  const float gap = 10, total = 60 + gap + title_->getContentSize().width;
  const float x0 = (kWidth - total) / 2;
  icon->setAnchorPoint({0, 0.5f});
  icon->setPosition(x0, kTitleY);
  title_->setPosition(x0 + 60 + gap, kTitleY);
  bg()->addChild(icon);
  bg()->addChild(title_);
}

// Sections must go through here: one added straight to the list would leave isEmpty_ true and
// bring up a fallback text as well.
void UIGoodsInfo::push(const std::shared_ptr<LstViewItem>& section) {
  isEmpty_ = false;
  lst_->pushBackCustomItem(section);
}

// The order of the calls is the order of the sections on screen.
void UIGoodsInfo::_initLstItemByPropId() {
  if (propId_ == SWEEP_CARD_ID) {
    auto s = LstViewItem::create(1, uiC_);
    s->isSourceMore("各类关卡都可能掉落");
    push(s);
    return;
  }
  auto obj = goodsObjOf(propId_);
  if (idInRange(propId_, EQUIP_MIN_ID, EQUIP_MAX_ID)) {
    initEquipData(*obj);
    initComData(*obj);
    initChipCom(*obj);
  } else if (idInRange(propId_, MATE_MIN_TAG_ID, MATE_MAX_TAG_ID)) {
    initMateData();
  } else if (idInRange(propId_, SCROLL_MIN_ID, SCROLL_MAX_ID)) {
    initChipCom(*obj);
  }
  const Goods drops(propId_);
  const std::vector<int> ins = drops.getScore();
  if (!ins.empty()) {
    // Sources take a whole row each, so the row count is the plain size here, without rowsFor.
    auto s = LstViewItem::create(static_cast<int>(ins.size()), uiC_);
    for (int id : ins) s->isSource(id, propId_);
    push(s);
  }
  const std::vector<int> kinds = provenanceRowCodes(propId_, drops.getProvenance());
  if (!kinds.empty()) {
    auto s = LstViewItem::create(static_cast<int>(kinds.size()), uiC_);
    for (int k : kinds) s->isOtherProvenace(k, propId_);
    push(s);
  }
  // Still true only when nothing above pushed a section; exactly one fallback section then
  // follows, its text chosen by the id's range.
  if (!isEmpty_) return;
  if (idInRange(propId_, COINITEM_MIN_ID, COINITEM_MAX_ID)) {
    auto s = LstViewItem::create(1, uiC_);
    s->isSourceMore("贵重的东西,不轻易掉落");
    push(s);
  } else if (idInRange(propId_, ACIVIVITY_GOODS_MIN_ID, ACIVIVITY_GOODS_MAX_ID)) {
    auto s = LstViewItem::create(1, uiC_);
    s->isSourceMore("活动副本掉落");
    push(s);
  } else {
    initEmptyData();
  }
}

void UIGoodsInfo::initEquipData(const Goods& obj) {
  const auto* own = dynamic_cast<const ownChipGoods*>(&obj);
  // Goods of another class, or with nothing to compose into, add no section. The same cast guards
  // initComData and initChipCom.
  if (!own || own->getComTagerLst().empty()) return;
  const auto& targets = own->getComTagerLst();
  auto s = LstViewItem::create(rowsFor(targets.size()), uiC_);
  // With 5 targets the section has 3 rows and i runs 0, 2, 4; the last call passes nullopt as its
  // second slot.
  for (size_t i = 0; i < targets.size(); i += 2)
    s->isComEquip(targets[i], i + 1 < targets.size() ? std::optional<int64_t>(targets[i + 1]) : std::nullopt);
  push(s);
}

void UIGoodsInfo::initComData(const Goods& obj) {
  const auto* own = dynamic_cast<const ownChipGoods*>(&obj);
  if (!own || own->getComChildLst().empty()) return;
  std::vector<LstViewItem::Slot> mats;
  for (const auto& [id, num] : own->getComChildLst()) mats.push_back({id, num, 0});
  auto s = LstViewItem::create(rowsFor(mats.size()), uiC_);
  for (size_t i = 0; i < mats.size(); i += 2)
    s->isEquipComChild(mats[i], i + 1 < mats.size() ? std::optional(mats[i + 1]) : std::nullopt);
  push(s);
}

void UIGoodsInfo::initChipCom(const Goods& obj) {
  const auto* own = dynamic_cast<const ownChipGoods*>(&obj);
  // A shard id of 0 counts as having no shard.
  if (!own || own->getChips() == 0) return;
  auto s = LstViewItem::create(1, uiC_);
  s->IsChipCom(own->getChips(), own->getChipNeedNum());
  push(s);
}

void UIGoodsInfo::initMateData() {
  std::vector<LstViewItem::Slot> owned, notOwned;
  for (const auto& [heroId, code] : props::herocolorprop().getEmblemID2HeroIDLst(static_cast<int>(propId_))) {
    if (HeroM && HeroM->isOwnHeroByID(heroId)) {
      const Hero* hero = HeroM->getHeroById(heroId);
      // An owned hero is listed only while its colour is below the code. With code 3, a hero at
      // colour 2 is listed and one at 3 is left out; heroes not owned are listed whatever the
      // code.
      if (hero && hero->getData().color < code) owned.push_back({heroId, 1, code});
    } else {
      notOwned.push_back({heroId, 1, code});
    }
  }
  // Owned heroes come first. An empty group adds no section, so an item that no hero needs leaves
  // isEmpty_ untouched.
  for (auto* group : {&owned, &notOwned}) {
    if (group->empty()) continue;
    auto s = LstViewItem::create(rowsFor(group->size()), uiC_);
    for (size_t i = 0; i < group->size(); i += 2) {
      auto second = i + 1 < group->size() ? std::optional((*group)[i + 1]) : std::nullopt;
      if (group == &owned) s->isHeroUpOwn((*group)[i], second);
      else s->isHeroUpNotOwn((*group)[i], second);
    }
    push(s);
  }
}

void UIGoodsInfo::initEmptyData() {
  auto s = LstViewItem::create(1, uiC_);
  // This section passes through push too, so isEmpty() reports false even for an item without any
  // source.
  s->isEmpty();
  push(s);
}

// The pointers are borrowed from the list and hold only as long as it keeps the sections.
std::vector<LstViewItem*> UIGoodsInfo::sections() const {
  std::vector<LstViewItem*> out;
  for (const auto& w : lst_->getItems())
    if (auto* s = dynamic_cast<LstViewItem*>(w.get())) out.push_back(s);
  return out;
}

void UIGoodsInfo::dropListeners() {
  // The flag makes a second call do nothing, which matters because onClose and onExit both come
  // here.
  if (!listening_ || !ObjNotificationM) return;
  listening_ = false;
  ObjNotificationM->removeEventListener(INSTANCE_SHOW_INFO, ListenerKey(kListenerKey));
  ObjNotificationM->removeEventListener(BAG_GOODS_INFO_CLOSE, ListenerKey(kListenerKey));
}

void UIGoodsInfo::onClose() {
  // Listeners go first, so another close event can't start the closing again. The tooltip is
  // hidden by hand because it may sit on the owner's layer, outside the popup.
  dropListeners();
  if (tip_) tip_->setVisible(false);
  closeActionByKey("bg");
}

void UIGoodsInfo::onExit() {
  dropListeners();
  // The tooltip lives on the owner's layer; it goes with the popup.
  if (tip_ && tip_->getParent() != this) tip_->removeFromParent();
  baseTowLvlUI::onExit();
}

}  // namespace orv::app
