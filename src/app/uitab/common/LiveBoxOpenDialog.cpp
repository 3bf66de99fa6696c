/*
 * Builds a modal reward dialog from a JSON reward block and sees it through to its end. doInit
 * creates the parts, then calls the createTitle and showContent hooks and zooms the panel in. The
 * confirm button goes through confirm to close, which zooms out; that path and onExit both end in
 * finish, where the owner is told. The flags built_, closing_ and closed_ make each of these
 * stages happen once.
 */
#include "app/uitab/common/LiveBoxOpenDialog.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/models/BagM.h"
#include "app/models/goods/Goods.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/KitPaths.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"
#include "engine/actions/Actions.h"
#include "platform/JsonFields.h"

namespace orv::app {

namespace {
constexpr float kInfoMargin = 16;
}  // namespace

using namespace engine;

LiveBoxOpenDialog::LiveBoxOpenDialog(nlohmann::json data, std::weak_ptr<UIControl> uiC, Size panel)
    : uiC_(std::move(uiC)), data_(std::move(data)), panelSize_(panel) {}

// For callbacks kept by the dialog's own children and actions, which would hold it alive in a
// cycle if they captured a shared pointer.
std::weak_ptr<LiveBoxOpenDialog> LiveBoxOpenDialog::weakSelf() {
  return std::static_pointer_cast<LiveBoxOpenDialog>(ptr());
}

void LiveBoxOpenDialog::playEff(const char* key) {
  // The screen may be gone by now; the sound is then requested with a null owner.
  if (Audio) Audio->playEffByKey(key, uiC_.lock().get());
}

void LiveBoxOpenDialog::doInit(Action onSure, Action onClose, int state) {
  // A second call changes nothing, and the callbacks passed to it are dropped.
  if (built_) return;
  built_ = true;
  onSure_ = std::move(onSure);
  onClose_ = std::move(onClose);
  state_ = state;
  playEff("bd_box_open");
  const float w = panelSize_.width, h = panelSize_.height;
  const Size screen = screenSize();
  setContentSize(screen);
  setTouchEnabled(true);  // modal: every touch beneath stays here
  auto backdrop = ui::Layout::create();
  backdrop->setContentSize(screen);
  backdrop->setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
  backdrop->setBackGroundColor(Color3B::black());
  backdrop->setBackGroundColorOpacity(kBackdropOpacity);
  addChild(backdrop);

  NineSliceParams p;
  p.path = kPlate;
  p.x = 20;
  p.y = 20;
  p.width = w;
  p.height = h;
  auto panel = NineEnabledImageView::create(p);
  panel->setPosition(screen.width / 2, screen.height / 2);
  addChild(panel, 1);
  mainPanel_ = panel;

  titleImg_ = ui::ImageView::create(kTitlePlate);
  // Centred on the panel's top edge, whatever width a title stretches it to.
  titleImg_->setAnchorPoint({0.5f, 0});
  titleImg_->setPosition(w / 2, h - 10);
  panel->addChild(titleImg_, 1);

  lvContent_ = ui::ListView::create();
  lvContent_->setDirection(ui::ScrollView::Direction::Vertical);
  lvContent_->setBounceEnabled(true);
  // At the default 460 by 380 the list is 420 by 230 and spans y = 85 to 315, which leaves the
  // strip below it to the confirm button.
  lvContent_->setContentSize({w - 40, h - 150});
  lvContent_->setPosition(20, 85);
  panel->addChild(lvContent_);

  auto self = weakSelf();
  NineEnabledButton::Events ev;
  ev.ended = [self](ui::Widget&, ui::TouchEventType) {
    if (auto me = self.lock()) me->confirm();
  };
  auto ok = NineEnabledButton::create(plainButtonSkin(140, 50), ev);
  ok->setName("confirm");
  ok->setOutlineTitle({getLangTxt("确  定"), 22, std::nullopt, std::nullopt});
  ok->setPosition(w / 2, 45);
  panel->addChild(ok, 1);
  sureBtn_ = ok;

  // The hooks run last, when the title image, list, panel and button all exist, so an override may
  // fill them or call showInfo and addCloseBtn.
  createTitle();
  showContent();
  panel->setScale(0.1f);
  // Grows from a tenth to 1.2 times the size, then settles at full size, 0.3 seconds in all.
  panel->runAction(Sequence::create(ScaleTo::create(kZoomIn, 1.2f), ScaleTo::create(kZoomSettle, 1.0f)));
}

ui::WidgetPtr LiveBoxOpenDialog::createContentItemByID(int64_t id, int kind, int64_t count) {
  auto row = ui::Layout::create();
  row->setContentSize({panelSize_.width - 40, kRowH});
  EncRecord rec;
  rec.ID = kind;
  rec.Param1 = count;
  // Only goods carry an id; for other kinds `kind` alone picks the icon and the line shows just
  // the count, such as "X50".
  rec.Param2 = kind == ERK_Item ? id : 0;
  auto icon = EncImg::create(rec, false, nullptr, true);
  icon->setPosition(50, kRowH / 2);
  row->addChild(icon);
  std::string text = "X" + std::to_string(count);
  if (kind == ERK_Item) {
    std::shared_ptr<Goods> g = BagM ? BagM->getObjById(id) : nullptr;
    // Goods the player doesn't hold aren't in the bag, so an object is made from the id to get the
    // name.
    if (!g) g = Bag::newObj(id);
    text = g->getName() + " " + text;
  }
  LabelParams lp;
  lp.text = text;
  lp.size = 22;
  auto label = MyLabel::newOutline(lp);
  label->setName("count");
  label->setAnchorPoint({0, 0.5f});
  label->setPosition(110, kRowH / 2);
  row->addChild(label);
  return row;
}

void LiveBoxOpenDialog::showContent() {
  auto it = data_.find("EncInfo");
  // Without an EncInfo array the list stays empty and the dialog still opens.
  if (it == data_.end() || !it->is_array()) return;
  for (const auto& rec : *it) {
    if (!rec.is_object()) continue;
    // A field that is absent or doesn't read as an integer counts as 0, so the record still gets
    // its line.
    const int kind = static_cast<int>(rec.contains("ID") ? platform::intValue(rec["ID"]).value_or(0) : 0);
    const int64_t id = rec.contains("Param2") ? platform::intValue(rec["Param2"]).value_or(0) : 0;
    const int64_t n = rec.contains("Param1") ? platform::intValue(rec["Param1"]).value_or(0) : 0;
    lvContent_->pushBackCustomItem(createContentItemByID(id, kind, n));
    upataResData_.push_back(rec);
  }
}

void LiveBoxOpenDialog::showInfo(const std::string& text) {
  if (!mainPanel_) return;
  if (sureBtn_) {
    sureBtn_->setVisible(false);
    sureBtn_->setTouchEnabled(false);
  }
  // The label is made once; later calls only replace its text.
  if (!infoText_) {
    LabelParams lp;
    lp.size = 22;
    infoText_ = MyLabel::newOutline(lp);
    infoText_->setName("info");
    infoText_->setPosition(panelSize_.width / 2, 45);
    // The notice stands where the button would: within the panel's sides.
    infoText_->setFitWidth(std::max(1.0f, panelSize_.width - 2 * kInfoMargin));
    mainPanel_->addChild(infoText_, 1);
  }
  infoText_->setString(text);
}

void LiveBoxOpenDialog::addCloseBtn() {
  if (!mainPanel_ || closeBtn_) return;
  closeBtn_ = ui::Button::create(kit::kCloseBtn, kit::kCloseBtn2);
  closeBtn_->setName("close");
  closeBtn_->setPosition(panelSize_.width - 15, panelSize_.height - 15);
  auto self = weakSelf();
  closeBtn_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended) return;
    if (auto me = self.lock()) me->close();
  });
  mainPanel_->addChild(closeBtn_, 2);
}

void LiveBoxOpenDialog::confirm() {
  if (closing_ || closed_) return;
  // The callback is moved to a local first, so it stays valid while it runs even if it brings the
  // dialog down. In that case onExit has set closed_ and the close() below returns at once.
  if (auto sure = std::move(onSure_)) sure();
  close();
}

void LiveBoxOpenDialog::close() {
  if (closing_ || closed_) return;
  // Blocks further taps during the 0.2 seconds of zooming out, when closed_ is not yet set.
  closing_ = true;
  playEff("bd_box_close");
  auto self = weakSelf();
  auto done = CallFunc::create([self] {
    if (auto me = self.lock()) {
      // Comes before the removal, so onClosed and onClose find the dialog still on its parent; the
      // onExit that follows then has nothing left to do.
      me->finish();
      me->removeFromParent();
    }
  });
  if (mainPanel_) {
    mainPanel_->runAction(
        Sequence::create(Spawn::create(ScaleTo::create(kZoomOut, 0.0f), FadeOut::create(kZoomOut)), std::move(done)));
  } else {
    // No panel before doInit has run, so there is nothing to zoom and the dialog ends at once.
    finish();
    removeFromParent();
  }
}

void LiveBoxOpenDialog::finish() {
  if (closed_) return;
  // Set before the callbacks, so that one which removes the dialog and comes back here through
  // onExit doesn't run them twice.
  closed_ = true;
  // Releases what the unused confirm callback captured.
  onSure_ = nullptr;
  onClosed();
  if (auto cb = std::move(onClose_)) cb();
}

void LiveBoxOpenDialog::onExit() {
  // Also covers a layer that goes during the zoom-out, whose final action would then not run. Any
  // exit is final: adding the dialog again doesn't bring its callbacks back.
  finish();  // gone with its layer: the owner still hears of it
  ui::Layout::onExit();
}

}  // namespace orv::app
