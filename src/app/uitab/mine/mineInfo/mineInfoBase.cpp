/*
 * Gives a mine page its frame: a copy of the details panel, the slots on their bases, the
 * background and the chest. Player views and boards both go in through placeSlot(), which first
 * takes out the old widget, so a position holds one at a time. A page supplies its record through
 * slotRecord() and its own clean-up through endPage(). onExit() ends the page once and cuts off
 * the callbacks guarded by life_.
 */
#include "app/uitab/mine/mineInfo/mineInfoBase.h"

#include <utility>

#include "app/UIControl.h"
#include "app/uitab/mine/UIMineController.h"
#include "app/uitab/mine/mineInfo/mineAward.h"
#include "app/uitab/mine/mineInfo/mineSlotViews.h"
#include "base/Log.h"
#include "engine/ui/PageView.h"

namespace orv::app::mineUi {

using namespace engine;

namespace {

// The page view's page size when the page is made off the screen.
constexpr Size kDefaultPageSize{960, 440};

}  // namespace

mineInfoBase::mineInfoBase(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {}

mineInfoBase::~mineInfoBase() = default;

void mineInfoBase::buildBase() {
  Size size = kDefaultPageSize;
  if (auto screen = mineScreenOf(uiC_))
    if (auto* view = screen->pageView()) size = view->getContentSize();
  setContentSize(size);
  setClippingEnabled(true);

  auto wrapper = uiC_.lock();
  ui::Widget* root = wrapper ? wrapper->getWidget() : nullptr;
  // The page works on its own clone, so texts and visibility set on it do not touch the screen's
  // template or another page.
  auto* tpl = root ? root->seekByNameAs<ui::Widget>(UIMineController::kDetailsLayer) : nullptr;
  if (tpl) panel_ = std::dynamic_pointer_cast<ui::Widget>(tpl->clone());
  // An empty panel stands in, so the slots still have a parent while part() finds nothing in it.
  if (!panel_) {
    logError("mine page: the screen's layout lacks %s; the page shows its slots only", UIMineController::kDetailsLayer);
    panel_ = ui::Layout::create();
    panel_->setContentSize(size);
  }
  panel_->setVisible(true);
  panel_->setAnchorPoint({0, 0});
  panel_->setPosition(0, 0);
  addChild(panel_, 0);
  for (int pos = 0; pos < kSlots; ++pos) {
    // Positions count from 0 and the layout's names from 1, so position 0 is player_base_1. A base
    // stays hidden until its slot is filled.
    bases_[pos] = panel_->seekByNameAs<ui::Widget>("player_base_" + std::to_string(pos + 1));
    if (bases_[pos]) bases_[pos]->setVisible(false);
  }
}

// For a page without a shared record. The object is static because a reference to it is returned.
const nlohmann::json& mineInfoBase::slotRecord() const {
  static const nlohmann::json kNone = nlohmann::json::object();
  return kNone;
}

Node* mineInfoBase::part(const std::string& name) const { return panel_ ? panel_->seekByName(name) : nullptr; }

void mineInfoBase::placeSlot(int pos, ui::WidgetPtr widget, int kind) {
  if (pos < 0 || pos >= kSlots || !widget) return;
  removeSlot(pos);
  Slot& s = slots_[pos];
  s.widget = std::move(widget);
  s.kind = kind;
  // Without a base the slots are spread evenly: three on a width of 960 stand at 240, 480 and 720.
  Vec2 at{getContentSize().width * (pos + 1) / (kSlots + 1), 100};
  if (ui::Widget* base = bases_[pos]) {
    base->setVisible(true);
    at = base->getPosition();
  }
  // The flag's foot on the middle of its base: raised above it, the name
  // over the flag reached the income block and the rob panel in the page's
  // top-left corner, over their lines.
  s.widget->setPosition(at.x, at.y);
  if (panel_) panel_->addChild(s.widget, 2);
  else addChild(s.widget, 2);
}

// Does not check pos; placeSlot() has done so. The widget gets its exit call before it leaves its
// parent, and the fresh Slot also drops the stored cooldown times.
void mineInfoBase::removeSlot(int pos) {
  Slot& s = slots_[pos];
  if (s.widget) {
    exitSlotWidget(*s.widget);
    s.widget->removeFromParent();
  }
  s = Slot{};
}

void mineInfoBase::addPlayerInfo(minePage* page, int pos, const nlohmann::json& playerIf) {
  if (pos < 0 || pos >= kSlots) return;
  placeSlot(pos, makeSlotPlayerView(page, pos, playerIf, slotRecord()), kPlayerView);
}

void mineInfoBase::addBoardInfo(minePage* page, int pos, const nlohmann::json& playerIf, int kind) {
  if (pos < 0 || pos >= kSlots) return;
  placeSlot(pos, makeSlotBoard(page, pos, playerIf, kind, slotRecord()), kind);
}

// Keeps the time in the slot for boardColdTime() and hands it to the widget. Type 1 is the union's
// and any other value the friends'; a slot without an invitation board is ignored.
void mineInfoBase::setBoardCold(int pos, int type, int64_t lastInviteTime) {
  if (pos < 0 || pos >= kSlots) return;
  Slot& s = slots_[pos];
  if (!s.widget || s.kind != kInviteBoard) return;
  (type == 1 ? s.coldUnion : s.coldFriend) = lastInviteTime;
  setSlotBoardCold(*s.widget, type, lastInviteTime);
}

int64_t mineInfoBase::boardColdSeconds(int pos, int type) const {
  if (pos < 0 || pos >= kSlots || !slots_[pos].widget) return 0;
  return slotBoardColdSeconds(*slots_[pos].widget, type);
}

std::optional<int64_t> mineInfoBase::boardColdTime(int pos, int type) const {
  if (pos < 0 || pos >= kSlots) return std::nullopt;
  return type == 1 ? slots_[pos].coldUnion : slots_[pos].coldFriend;
}

// The widgets stay in their slots, so slotKind() and boardColdTime() still answer afterwards.
void mineInfoBase::hideSlots() {
  for (int pos = 0; pos < kSlots; ++pos) {
    if (slots_[pos].widget) slots_[pos].widget->setVisible(false);
    if (bases_[pos]) bases_[pos]->setVisible(false);
  }
}

// A type that is neither mine keeps the current picture.
void mineInfoBase::setBg(int type) {
  if (type != kGoldMine && type != kReputationMine) return;
  bgPicture_ = "res/uitab/uiMine/textures/bg_" + std::to_string(type) + ".png";
  if (auto* bg = dynamic_cast<ui::ImageView*>(part("mine_bg"))) bg->loadTexture(bgPicture_);
}

// A second call replaces the earlier chest, and an ended page gets none.
void mineInfoBase::showAward(const nlohmann::json& data) {
  if (ended_) return;
  if (award_) award_->removeFromParent();
  auto wrapper = uiC_.lock();
  award_ = mineAward::create(wrapper ? wrapper->getWidget() : nullptr, data, uiC_);
  award_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
  addChild(award_, 5);
}

std::optional<int> mineInfoBase::slotKind(int pos) const {
  if (pos < 0 || pos >= kSlots) return std::nullopt;
  return slots_[pos].kind;
}

ui::Widget* mineInfoBase::slotWidget(int pos) const {
  if (pos < 0 || pos >= kSlots) return nullptr;
  return slots_[pos].widget.get();
}

bool mineInfoBase::slotBaseShown(int pos) const {
  if (pos < 0 || pos >= kSlots || !bases_[pos]) return false;
  return bases_[pos]->isVisible();
}

void mineInfoBase::onExit() {
  // The screen's call and the scene's (the page leaving the view) end the
  // page alike; the second finds nothing left to do.
  if (!ended_) {
    // Set before endPage(), so that a call back into onExit() or showAward() during the clean-up
    // does not start over.
    ended_ = true;
    endPage();
    for (int pos = 0; pos < kSlots; ++pos)
      if (slots_[pos].widget) exitSlotWidget(*slots_[pos].widget);
    life_.reset();
  }
  if (isRunning()) Layout::onExit();
}

}  // namespace orv::app::mineUi
