/*
 * Builds the bag's item panel from two blocks: a body drawn once for one item and thrown away at a
 * change, and a bottom block that stays and is retargeted. Bus events and outside callers meet in
 * goodsInfo::update, which asks the bag how many are held and then slides the panel out, slides it
 * in, or swaps the body. The bottom block turns an item's id into an action and opens the matching
 * dialog on the screen's layer. The create functions have to be used rather than the constructors,
 * since they build the children and register the listeners.
 */
#include "app/uitab/bag/goodsInfo/goodsInfo.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/BattleEvents.h"
#include "app/config/BuildConfig.h"
#include "app/models/BagM.h"
#include "app/models/goods/Equip.h"
#include "app/models/goods/Goods.h"
#include "app/props/compsubitemprop.h"
#include "app/props/goodskindprop.h"
#include "app/uitab/bag/goodsInfo/bagGoodsSell.h"
#include "app/uitab/bag/goodsInfo/infoLayoutTop.h"
#include "app/uitab/common/equip/GemLinkButton.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/ImageView.h"
#include "platform/JsonFields.h"

namespace orv::app {

using namespace engine;

// ---- fades ----

namespace {

// Covers the direct children, and goes deeper only under a child named "fadeChilds"; other
// grandchildren get no action of their own. The node passed in is left to the caller.
void fadeWalk(Node& node, double t, bool in) {
  for (const auto& child : node.getChildren()) {
    if (!child) continue;
    if (child->getName() == "fadeChilds") fadeWalk(*child, t, in);
    // A fade-in has to start from zero, or the child would show at its old opacity before the
    // action's first step.
    if (in) child->setOpacity(0);
    child->runAction(in ? ActionPtr(FadeIn::create(t)) : ActionPtr(FadeOut::create(t)));
  }
}

}  // namespace

void fadeByChildArray::outAction(Node& node, double seconds) {
  fadeWalk(node, seconds, false);
  node.runAction(FadeOut::create(seconds));
}

void fadeByChildArray::inAction(Node& node, double seconds) {
  fadeWalk(node, seconds, true);
  node.setOpacity(0);
  node.runAction(FadeIn::create(seconds));
}

// ---- the body ----

namespace {

// Anchored at the left middle, so that a caption and its value can share one y and the value can
// start exactly at the caption's width.
std::shared_ptr<ui::Text> infoCaption(const std::string& text) {
  LabelParams p;
  p.text = text;
  p.size = 20;
  p.color = infoLayoutTop::kCaption;
  auto l = MyLabel::create(p);
  l->setAnchorPoint({0, 0.5f});
  return l;
}

std::shared_ptr<ui::Text> infoValue(const std::string& text) {
  LabelParams p;
  p.text = text;
  p.size = 20;
  p.color = infoLayoutTop::kValue;
  auto l = MyLabel::newShadow(p);
  l->setAnchorPoint({0, 0.5f});
  return l;
}

// Returns a lookup key for getLangTxt, not text to show; null for an unknown kind, which the body
// shows as "-".
const char* fitKindName(int kind) {
  switch (kind) {
    case 1: return "饰品";
    case 2: return "武器";
    case 3: return "防具";
    default: return nullptr;
  }
}

}  // namespace

infoLayout::infoLayout(std::shared_ptr<Goods> goods) : goods_(std::move(goods)) {
  setContentSize({kWidth, kHeight});
}

std::shared_ptr<infoLayout> infoLayout::create(std::shared_ptr<Goods> goods) {
  auto body = make<infoLayout>(std::move(goods));
  body->build();
  return body;
}

// The ranges are tried from top to bottom and the first match wins. In build, 0 stops after the
// top block, 1 and 2 add lines of their own, and 3, 4 and 5 go straight to the divider and the
// description.
int infoLayout::bodyKindOf(int64_t id) {
  if (idInRange(id, EQUIP_MIN_ID, EQUIP_MAX_ID)) return 1;
  if (idInRange(id, GEM_MIN_ID, GEM_MAX_ID)) return 2;
  if (idInRange(id, COST_MIN_ID, COST_MAX_ID) || idInRange(id, SHENYUAN_MIN_ID, SHENYUAN_MAX_ID)) return 3;
  if (idInRange(id, MATERIAL_MIN_ID, MATERIAL_MAX_ID)) return 4;
  if (idInRange(id, CHIP_MIN_ID, CHIP_MAX_ID)) return 5;
  return 0;
}

// Lays out from the top down: y starts at kHeight, and each part lowers it by its own room before
// being placed. A body without an item stays empty.
void infoLayout::build() {
  if (!goods_) return;
  const int64_t id = goods_->getId();
  float y = kHeight;
  top_ = infoLayoutTop::create(id);
  y -= infoLayoutTop::kHeight;
  top_->setPosition(12, y);
  addChild(top_);
  const int kind = bodyKindOf(id);
  if (kind == 0) return;

  // Adds one caption and value row 30 below the last; `keep`, when given, receives the value label
  // so that it can be reached later through the getters.
  auto line = [this, &y](const std::string& caption, const std::string& value, std::shared_ptr<ui::Text>* keep) {
    y -= 30;
    auto cap = infoCaption(caption);
    cap->setPosition(20, y);
    addChild(cap);
    auto val = infoValue(value);
    val->setPosition(20 + cap->getContentSize().width, y);
    addChild(val);
    if (keep) *keep = val;
  };
  if (kind == 1) {
    // The id picks the branch but the object's class supplies the numbers: an item of another
    // class gets no rows here, yet still its divider and description.
    if (auto* eq = dynamic_cast<const Equip*>(goods_.get())) {
      if (const int holes = eq->getInlayHole(); holes > 0) {
        y -= 34;
        auto cap = infoCaption(config().isEnglish() ? "Gems: " : "镶嵌: ");
        cap->setPosition(20, y);
        addChild(cap);
        auto row = Mosaicker::create(holes, true);
        // The captions are anchored at their middle, so the row is lowered by half its height to
        // centre on the same line.
        row->setPosition(20 + cap->getContentSize().width, y - row->getHeight() / 2);
        addChild(row);
        gemRow_ = row;
      }
      line(captionOf("基础战力"), std::to_string(eq->getPower()), &power_);
    }
  } else if (kind == 2) {
    if (auto* gem = dynamic_cast<const Gemstone*>(goods_.get())) {
      const char* fit = fitKindName(gem->getFitInlayEquipKind());
      line(captionOf("镶嵌类型"), fit ? getLangTxt(fit) : std::string("-"), &fit_);
      line(captionOf("基础战力"), std::to_string(gem->getPower()), &power_);
    }
  }
  y -= 16;
  auto divider = ui::ImageView::create(kDivider);
  divider->setAnchorPoint({0.5f, 0.5f});
  divider->setPosition(kWidth / 2, y);
  addChild(divider);
  if (kind == 2) {
    y -= 26;
    auto cap = infoCaption(captionOf("属性"));
    cap->setPosition(20, y);
    addChild(cap);
  }
  desc_ = infoDesc::create(id, 23);
  // The description's height depends on its wrapped text, so it is created first and y lowered by
  // the result.
  y -= desc_->getContentSize().height + 8;
  desc_->setPosition(12, y);
  addChild(desc_);
}

// ---- the bottom block ----

infoLayoutBot::infoLayoutBot(std::shared_ptr<Goods> goods, std::weak_ptr<UIControl> uiC)
    : goods_(std::move(goods)), uiC_(std::move(uiC)) {
  setContentSize({303, 100});
}

std::shared_ptr<infoLayoutBot> infoLayoutBot::create(std::shared_ptr<Goods> goods, std::weak_ptr<UIControl> uiC) {
  auto bot = make<infoLayoutBot>(std::move(goods), std::move(uiC));
  bot->build();
  // Has to follow build, because it writes to the right button and the price label made there.
  bot->setBtnBuyType();
  return bot;
}

// The order of the tests is part of the rule: the first match wins, so narrow kinds and single ids
// stand before the wide ranges that might also hold them.
infoLayoutBot::Action infoLayoutBot::actionOf(const Goods& g) {
  const int64_t id = g.getId();
  const auto& kinds = props::goodskindprop();
  const props::GoodsRow* row = g.getGoodsProp();
  if (idInRange(id, EQUIP_MIN_ID, EQUIP_MAX_ID)) return Action::Info;
  if (idInRange(id, GEM_MIN_ID, GEM_MAX_ID)) {
    auto* gem = dynamic_cast<const Gemstone*>(&g);
    // A gem can be composed only while it has a result: a DestID of 0 leaves just its details.
    return gem && gem->getComLst().DestID != 0 ? Action::Compose : Action::Info;
  }
  if (kinds.inKind(BOX_KIND_ID, id)) return Action::OpenBox;
  if (kinds.inKind(VIT_KIND_ID, id)) return Action::UseVit;
  if (id == SWEEP_CARD_ID) return Action::Info;
  // Tested before the COST range, so an id lying in both is used as a book instead of only showing
  // details.
  if (idInRange(id, EXPBOOK_MIN_ID, EXPBOOK_MAX_ID)) return Action::UseExp;
  if (idInRange(id, COST_MIN_ID, COST_MAX_ID)) return Action::Info;
  if (kinds.inKind(MATE_SCROLL_KIND_ID, id)) return Action::Forge;
  // One span from the MATERIAL minimum to the STRAN maximum. Color 4 gives details; any other
  // colour, and also an item without a property row, gives compose.
  if (idInRange(id, MATERIAL_MIN_ID, STRAN_MAX_ID)) return row && row->Color == 4 ? Action::Info : Action::Compose;
  if (idInRange(id, HERO_CHIP_MIN_ID, HERO_CHIP_MAX_ID)) return Action::Info;
  if (idInRange(id, EQUIP_CHIP_MIN_ID, CHIP_MAX_ID)) return Action::Compose;
  if (id == 38001 || id == 38011) return Action::Info;
  if (idInRange(id, SHENYUAN_MIN_ID, SHENYUAN_MAX_ID)) return Action::Compose;
  return Action::Info;
}

const char* infoLayoutBot::titleOf(Action a) {
  switch (a) {
    case Action::Info: return "详细";
    case Action::Compose: return "合成";
    case Action::OpenBox: return "开启";
    case Action::UseVit:
    case Action::UseExp: return "使用";
    case Action::Forge: return "锻造";
  }
  // Reached only by a value outside the enum, as the switch covers each action.
  return "详细";
}

void infoLayoutBot::build() {
  NineSliceParams plateP;
  plateP.path = "res/common/texture/background/bg_30.png";
  plateP.x = 10;
  plateP.y = 10;
  plateP.width = 303;
  plateP.height = 40;
  auto plate = NineEnabledImageView::create(plateP);
  plate->setPosition(303.0f / 2, 80);
  addChild(plate);
  priceCap_ = infoCaption(captionOf("出售价格"));
  priceCap_->setPosition(20, 80);
  addChild(priceCap_);
  // The coin starts where the caption ends, whatever the caption's length,
  // and the amount where the coin ends.
  priceCoin_ = ui::ImageView::create("res/common/texture/coin.png");
  priceCoin_->setScale(0.6f);
  priceCoin_->setAnchorPoint({0, 0.5f});
  const float coinX = 20 + priceCap_->getContentSize().width + kPriceGap;
  priceCoin_->setPosition(coinX, 80);
  addChild(priceCoin_);
  price_ = infoValue("0");
  // The content size ignores scaling, so the coin's drawn width is its width times the scale. A
  // later price only changes the string; being anchored at the left, it grows to the right.
  price_->setPosition(coinX + priceCoin_->getContentSize().width * priceCoin_->getScaleX() + kPriceGap, 80);
  addChild(price_);

  // The block owns its buttons and they own these handlers, so a strong pointer here would form a
  // cycle and keep the block alive.
  std::weak_ptr<infoLayoutBot> self = std::static_pointer_cast<infoLayoutBot>(ptr());
  auto button = [](float x) {
    NineSliceParams p = plainButtonSkin(kButtonW, kButtonH);
    auto b = NineEnabledButton::create(p);
    b->setPosition(x, 25);
    return b;
  };
  // With a width of 100, the left button spans 6 to 106 and the right one 114 to 214, which leaves
  // 8 between them.
  left_ = button(kLeftButtonX);
  left_->setOutlineTitle({getLangTxt("出售"), 22, std::nullopt, std::nullopt});
  left_->setEvent({nullptr, nullptr, [self](ui::Widget&, ui::TouchEventType) {
                     if (auto me = self.lock()) me->sell();
                   }});
  addChild(left_);
  right_ = button(kRightButtonX);
  right_->setEvent({nullptr, nullptr, [self](ui::Widget&, ui::TouchEventType) {
                      if (auto me = self.lock()) me->runAction_();
                    }});
  addChild(right_);
}

// Without an argument it refreshes the current item. With no item at all it returns early, leaving
// the right button untitled and the price at "0".
void infoLayoutBot::setBtnBuyType(std::shared_ptr<Goods> goods) {
  if (goods) goods_ = std::move(goods);
  if (!goods_) return;
  action_ = actionOf(*goods_);
  right_->setOutlineTitle({getLangTxt(titleOf(action_)), 22, std::nullopt, std::nullopt});
  price_->setString(std::to_string(goods_->getShellCoin()));
}

// If the screen or its layer is gone, nothing is added and the dialog ends with the caller's
// pointer.
void infoLayoutBot::openDialog(const NodePtr& dialog, int z) {
  auto ui = uiC_.lock();
  auto layer = ui ? ui->getLayer() : nullptr;
  if (!dialog || !layer) return;
  layer->addChild(dialog, z);
}

void infoLayoutBot::sell() {
  if (!goods_) return;
  openDialog(bagGoodsSell::create(goods_, 1, uiC_), kDialogZ);
}

// Runs the action stored by the last setBtnBuyType, so action_ and goods_ have to change together,
// as they do there.
void infoLayoutBot::runAction_() {
  if (!goods_) return;
  const nlohmann::json args = nlohmann::json::array({goods_->getId()});
  UIControl* parent = uiC_.lock().get();
  switch (action_) {
    case Action::OpenBox: openDialog(bagGoodsSell::create(goods_, 3, uiC_), kDialogZ); return;
    case Action::UseVit: openDialog(bagGoodsSell::create(goods_, 4, uiC_), kDialogZ); return;
    case Action::Info:
      if (MenuM) openDialog(MenuM->makePopup(menu_entry::GoodsInfo, parent, args), kDialogZ);
      return;
    case Action::Compose:
      if (MenuM) openDialog(MenuM->makePopup(menu_entry::GoodsCompose, parent, args), kDialogZ);
      return;
    case Action::UseExp:
      if (MenuM) openDialog(MenuM->makePopup(menu_entry::UseGoods, parent, args), kDialogZ);
      return;
    case Action::Forge: {
      const auto& products = props::compsubitemprop().getCanCompDestIDLst(goods_->getId());
      if (products.empty() || !MenuM) return;  // a scroll that makes nothing
      doRemoveEquipComPanel();
      // The page receives the id of the scroll's first product, not the scroll's own id. Any page
      // opened earlier is closed first, so that equipCom_ can follow the new one.
      auto page = MenuM->makePopup(menu_entry::EquipCompose, parent, nlohmann::json::array({products.front()}));
      openDialog(page, kForgeZ);
      equipCom_ = page;
      return;
    }
  }
}

// The page is held weakly: if it has already gone, the lock fails and only the pointer is reset.
void infoLayoutBot::doRemoveEquipComPanel() {
  if (auto page = equipCom_.lock()) page->removeFromParent();
  equipCom_.reset();
}

// ---- the panel ----

goodsInfo::goodsInfo(std::shared_ptr<Goods> goods, std::weak_ptr<UIControl> uiC)
    : NineEnabledImageView([] {
        NineSliceParams p;
        p.path = kBackground;
        p.x = 20;
        p.y = 20;
        p.width = kWidth;
        p.height = kHeight;
        return p;
      }()),
      goods_(std::move(goods)),
      uiC_(std::move(uiC)) {}

std::shared_ptr<goodsInfo> goodsInfo::create(std::shared_ptr<Goods> goods, std::weak_ptr<UIControl> uiC) {
  // Both arguments are copied, not moved, because the two blocks below need them too.
  auto panel = make<goodsInfo>(goods, uiC);
  panel->child_ = infoLayout::create(goods);
  panel->child_->setPosition(6, 10);
  panel->addChild(panel->child_);
  panel->bot_ = infoLayoutBot::create(goods, uiC);
  panel->bot_->setPosition((kWidth - 303) / 2, 10);
  // The higher z keeps the buttons above the body, including bodies added later by replaceBody.
  panel->addChild(panel->bot_, 2);
  panel->listen();
  return panel;
}

// The same key serves for adding and removing, so a panel takes off only its own listeners.
std::string goodsInfo::key() const { return ListenerKey::object(this).text(); }

void goodsInfo::listen() {
  if (!ObjNotificationM) return;
  std::weak_ptr<goodsInfo> self = std::static_pointer_cast<goodsInfo>(ptr());
  // Ignores a payload without an integer "obj"; otherwise the panel turns to that item.
  auto withObj = [self](EventData* p) {
    auto me = self.lock();
    if (!me || !p || !p->is_object() || !p->contains("obj")) return;
    auto id = platform::intValue((*p)["obj"]);
    if (!id) return;
    std::shared_ptr<Goods> g = BagM ? BagM->getObjById(*id) : nullptr;
    // An item that has run out may no longer be in the bag; a fresh object with its id still lets
    // update count zero and slide the panel out.
    me->update(g ? g : Bag::newObj(*id));
  };
  // goods_ survives sliding out, so gaining the same item again brings the panel back.
  auto current = [self](EventData*) {
    if (auto me = self.lock()) me->update(me->goods_);
  };
  ObjNotificationM->addEventListener(BAG_SELL, withObj, ListenerKey(key()));
  ObjNotificationM->addEventListener(BAG_COM_GOODS, withObj, ListenerKey(key()));
  ObjNotificationM->addEventListener(BATTLE_SUCCESS, current, ListenerKey(key()));
  ObjNotificationM->addEventListener(BAG_ADD_GOODS, current, ListenerKey(key()));
  ObjNotificationM->addEventListener(
      BAG_EXIT,
      [self](EventData*) {
        if (auto me = self.lock()) me->removeObjNotificationListener();
      },
      ListenerKey(key()));
  listening_ = true;
}

// May be called repeatedly, as BAG_EXIT and onExit both lead here; the flag makes later calls do
// nothing. The names have to match those in listen, which only create calls, so a panel that left
// the scene does not start listening again.
void goodsInfo::removeObjNotificationListener() {
  if (!listening_) return;
  // tryGet allows for a bus that is already gone when the panel leaves.
  if (ObjNotification* bus = ObjNotificationM.tryGet())
    for (auto name : {BAG_SELL, BAG_COM_GOODS, BATTLE_SUCCESS, BAG_ADD_GOODS, BAG_EXIT})
      bus->removeEventListener(name, ListenerKey(key()));
  listening_ = false;
}

void goodsInfo::onExit() {
  removeObjNotificationListener();
  NineEnabledImageView::onExit();
}

void goodsInfo::postMoveSound() const {
  if (ObjNotificationM) ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", kMoveSound}, {"name", "bag"}});
}

// The new body starts at full opacity, whatever fade the old one was in. Its position has to equal
// the one set in create.
void goodsInfo::replaceBody(const std::shared_ptr<Goods>& goods) {
  if (child_) child_->removeFromParent();
  goods_ = goods;
  child_ = infoLayout::create(goods);
  child_->setPosition(6, 10);
  addChild(child_);
}

// The count comes from the bag, not from the object passed in, so an outdated object does no harm.
// A null item changes nothing.
void goodsInfo::update(const std::shared_ptr<Goods>& goods) {
  if (!goods) return;
  auto* parent = getParent();
  const float parentW = parent ? parent->getContentSize().width : kHiddenX + kWidth;
  const int64_t held = BagM ? BagM->getNumById(static_cast<int>(goods->getId())) : 0;
  if (held == 0) {
    runAction(MoveTo::create(kSlideSecs, {kHiddenX, getPositionY()}));
    show_ = false;
    postMoveSound();
    return;
  }
  if (!show_) {
    replaceBody(goods);
    // In a parent 960 wide the panel stops at 960 - 360 - 8 = 592.
    runAction(MoveTo::create(kSlideSecs, {parentW - kWidth - kEdgeGap, getPositionY()}));
    show_ = true;
    postMoveSound();
    if (bot_) bot_->setBtnBuyType(goods);
    return;
  }
  // The buttons and price change at once, while the old body is still fading, so a press in that
  // moment already acts on the new item.
  if (bot_) bot_->setBtnBuyType(goods);
  if (child_) fadeByChildArray::outAction(*child_, kFadeSecs);
  std::weak_ptr<goodsInfo> self = std::static_pointer_cast<goodsInfo>(ptr());
  // The swap comes after 0.15 s of a 0.3 s fade, so the old body leaves about half faded. The item
  // is captured by value, as goods_ changes only in replaceBody.
  runAction(Sequence::create(DelayTime::create(kSwapSecs), CallFunc::create([self, goods] {
                               if (auto me = self.lock()) me->replaceBody(goods);
                             })));
}

}  // namespace orv::app
