/*
 * Builds two kinds of confirm dialog: one with a fixed plate and a framed text area, and an older
 * one whose plate is sized from its content. In both, init() adds the plate under the key "bg",
 * starts the show action by that key and wires the buttons; a release runs the caller's handler
 * and then closes by the same key. The button callbacks hold the dialog weakly, because the dialog
 * owns the buttons and a strong pointer would keep it alive through itself. For the same reason
 * init() needs a dialog already owned by a shared pointer.
 */
#include "app/uitab/common/uiBaseSuper/dialogBox.h"

#include "app/common/LangM.h"
#include "app/uitab/common/KitPaths.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/button/ButtonStyles.h"
#include "app/uitab/common/text/DownwardContent.h"

namespace orv::app {

float dialogContentHeight(const engine::Node& content) {
  // DownwardContent reports its height through getHeight(), so it is asked first; other nodes
  // answer with their content size.
  if (auto* d = dynamic_cast<const DownwardContent*>(&content)) return d->getHeight();
  return content.getContentSize().height;
}

std::shared_ptr<NineEnabledButton> makeDialogButton(float width, float height, const std::string& title) {
  return NineEnabledButton::create(kit::kDialogButton.withSize({width, height}), title);
}

dialogBoxNew::dialogBoxNew() : CenterLayout(true) {}

std::shared_ptr<dialogBoxNew> dialogBoxNew::create() { return engine::make<dialogBoxNew>(); }

void dialogBoxNew::thenClose(const std::function<void()>& handler) {
  std::weak_ptr<engine::Node> self = weak_from_this();
  if (handler) handler();
  // Locked only after the handler, which may have released the last owner. From here `keep` holds
  // the dialog until the close call returns.
  auto keep = self.lock();
  if (!keep || !keep->getParent()) return;  // the handler took the dialog away
  closeActionByKey("bg");
}

void dialogBoxNew::init(DialogParams params) {
  engine::Size screen = screenSize();
  NineSliceParams plate;
  plate.path = kit::kBg1;
  plate.x = 40;
  plate.y = 40;
  plate.width = kPlateWidth;
  plate.height = kPlateHeight;
  bg_ = NineEnabledImageView::create(plate);
  addChildByParams({bg_, "bg", screen.width / 2, screen.height / 2, std::nullopt});

  NineSliceParams area;
  area.path = kit::kBg51;
  area.x = 10;
  area.y = 10;
  area.width = kAreaWidth;
  area.height = kAreaHeight;
  txtBg_ = NineEnabledImageView::create(area);
  txtBg_->setAnchorPoint({0.5f, 1.0f});
  txtBg_->setPosition(235, 233);
  bg_->addChild(txtBg_);
  auto division = engine::ui::ImageView::create(kit::kDivision);
  division->setAnchorPoint({0.5f, 0.0f});
  division->setPosition(kPlateWidth / 2, 78);
  bg_->addChild(division);

  if (params.ui) {
    const float h = dialogContentHeight(*params.ui);
    // A body taller than its area (a longer translation) is drawn smaller to
    // fit it: centred as it was, it ran down over the buttons.
    const float scale = h > kAreaHeight ? kAreaHeight / h : 1;
    if (scale < 1) params.ui->setScale(scale);
    // The y given is the body's top edge, since the body draws downward. With w 380 and h 100 the
    // body stands at x 10, y 120, which leaves 20 above and below; with h 280 the scale is 0.5 and
    // it stands at x 105, y 140, filling the area's height.
    params.ui->setPosition((kAreaWidth - params.w * scale) / 2, kAreaHeight - (kAreaHeight - h * scale) / 2);
    txtBg_->addChild(params.ui);
  }
  showActionByKey("bg");

  std::weak_ptr<engine::Node> self = weak_from_this();
  // Shared by the cancel and close buttons, so both end in the same cEvent.
  auto cancel = [self, cEvent = params.cEvent](engine::ui::Widget&, engine::ui::TouchEventType) {
    if (auto d = std::static_pointer_cast<dialogBoxNew>(self.lock())) d->thenClose(cEvent);
  };
  sBtn_ = makeDialogButton(150, 55, getLangTxt("确 定"));
  // Positions are button centres: confirm covers x 260 to 410 and cancel 60 to 210, so each is 60
  // from its side of the 470 plate.
  sBtn_->setPosition(410 - 75, 16 + 27.5f);
  sBtn_->setEvent({nullptr, nullptr, [self, sEvent = params.sEvent](engine::ui::Widget& sender,
                                                                    engine::ui::TouchEventType phase) {
                     auto d = std::static_pointer_cast<dialogBoxNew>(self.lock());
                     if (!d) return;
                     // Wraps the two-argument handler for thenClose(). Capturing by reference
                     // works because thenClose() calls it before returning and does not store it.
                     d->thenClose([&] {
                       if (sEvent) sEvent(sender, phase);
                     });
                   }});
  bg_->addChild(sBtn_);
  cBtn_ = makeDialogButton(150, 55, getLangTxt("取 消"));
  cBtn_->setPosition(60 + 75, 16 + 27.5f);
  cBtn_->setEvent({nullptr, nullptr, cancel});
  bg_->addChild(cBtn_);

  closeBtn_ = makeButton(kit::kCloseButton);
  closeBtn_->setPosition(455, 245);
  closeBtn_->addTouchEventListener([cancel](engine::ui::Widget& w, engine::ui::TouchEventType type) {
    // This button has a plain listener that receives the other phases too, so the release is
    // picked out here.
    if (type == engine::ui::TouchEventType::Ended) cancel(w, type);
  });
  bg_->addChild(closeBtn_);
}

void dialogBoxNew::growArea(float dy) {
  if (dy <= 0 || !bg_ || !txtBg_) return;
  const engine::Size plate = bg_->getContentSize(), area = txtBg_->getContentSize();
  bg_->setContentSize({plate.width, plate.height + dy});
  txtBg_->setContentSize({area.width, area.height + dy});
  // The area hangs from its top edge (anchor y 1), so raising it by the amount it grew leaves its
  // bottom in place. With dy 40 the top goes from 233 to 273 and the bottom stays at 93.
  txtBg_->setPosition(txtBg_->getPositionX(), txtBg_->getPositionY() + dy);
  if (closeBtn_) closeBtn_->setPosition(closeBtn_->getPositionX(), closeBtn_->getPositionY() + dy);
}

uiCDialogBox::uiCDialogBox(std::optional<ScreenRef> uiC) : uiC_(std::move(uiC)) {}

std::shared_ptr<uiCDialogBox> uiCDialogBox::create(std::optional<ScreenRef> uiC) {
  return engine::make<uiCDialogBox>(std::move(uiC));
}

dialogBox::dialogBox() : CenterLayout(true) {}

std::shared_ptr<dialogBox> dialogBox::create() { return engine::make<dialogBox>(); }

void dialogBox::init(engine::NodePtr ui, float w, std::function<void()> sEvent, std::function<void()> cEvent) {
  engine::Size screen = screenSize();
  float h = ui ? dialogContentHeight(*ui) : 0;
  NineSliceParams plate;
  plate.path = kit::kBg1;
  plate.x = 40;
  plate.y = 40;
  plate.width = w + 50;
  // The extra 140 is 30 above the content and 110 below it for the buttons. Content 300 wide and
  // 100 high gives a 350 x 240 plate, with the content from y 210 down to 110 and the buttons
  // between 20 and 70. Without content the height is 140.
  plate.height = h + 140;
  bg_ = NineEnabledImageView::create(plate);
  addChildByParams({bg_, "bg", screen.width / 2, screen.height / 2, std::nullopt});
  if (ui) {
    ui->setPosition(30, *plate.height - 30);
    bg_->addChild(ui);
  }
  showActionByKey("bg");

  std::weak_ptr<engine::Node> self = weak_from_this();
  auto closing = [self](const std::function<void()>& handler) {
    return [self, handler](engine::ui::Widget&, engine::ui::TouchEventType) {
      if (handler) handler();
      // Looked up after the handler, so a dialog that the handler released or took off its parent
      // is not closed again.
      auto d = std::static_pointer_cast<dialogBox>(self.lock());
      if (d && d->getParent()) d->closeActionByKey("bg");
    };
  };
  // 290 is two buttons of 120 and a gap of 50, centred as one row. On a plate 430 wide `left` is
  // 70, so the button centres fall at x 130 and x 300.
  float left = (*plate.width - 290) / 2;
  cBtn_ = makeDialogButton(120, 50, getLangTxt("取 消"));
  cBtn_->setPosition(left + 60, 20 + 25);
  cBtn_->setEvent({nullptr, nullptr, closing(cEvent)});
  bg_->addChild(cBtn_);
  sBtn_ = makeDialogButton(120, 50, getLangTxt("确 定"));
  sBtn_->setPosition(left + 120 + 50 + 60, 20 + 25);
  sBtn_->setEvent({nullptr, nullptr, closing(sEvent)});
  bg_->addChild(sBtn_);
}

}  // namespace orv::app
