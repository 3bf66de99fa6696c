/*
 * Assembles the formation half of the line-up screen from a layout file plus nodes made in code.
 * The count and the rules button hang on the title bar, the power label on its plate, and the grid
 * and talent icons directly on the view. The view holds no line-up itself: setPower reads the
 * model, while addHero and rmvHero only pass figures on to the grid. Parts that could not be built
 * stay null, and the setters test for that.
 */
#include "app/uitab/lineup/ui/heroFmtView.h"

#include <cmath>

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/talentM.h"
#include "app/props/instanceprop.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/ruleInfo.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/lineup/LineupDef.h"
#include "app/uitab/lineup/fmt/inSideLineup.h"
#include "app/uitab/lineup/upHero/styleBox.h"
#include "base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

namespace orv::app {

namespace ui = engine::ui;
using TouchEventType = ui::TouchEventType;

namespace {
constexpr engine::Color3B kCountTitle{0, 0, 0};
constexpr engine::Color3B kCountValue{220, 220, 220};
constexpr engine::Color3B kPowerYellow{255, 222, 0};
constexpr float kCountSize = 20, kPowerSize = 30;
}  // namespace

std::shared_ptr<heroFmtView> heroFmtView::create(std::weak_ptr<UIControl> screen) {
  auto v = engine::make<heroFmtView>();
  // Has to come before build(), because buildRules copies screen_ into the button's listener.
  v->screen_ = std::move(screen);
  if (!v->build()) logError("heroFmtView: %s does not load; the formation shows only its grid", kLayout);
  return v;
}

// Without the layout the grid and talents are still added, while the title, count, power and rules
// are left out. The result only says whether the layout loaded.
bool heroFmtView::build() {
  layout_ = ui::loadLayout(kLayout);
  if (layout_) {
    setContentSize(layout_->getContentSize());
    addChild(layout_);
    if (auto* bg = layout_->seekByNameAs<ui::ImageView>("Image_bg"))
      background_ = std::static_pointer_cast<ui::ImageView>(bg->ptr());
    if (auto* title = layout_->seekByNameAs<ui::ImageView>("Image_8"))
      title_ = std::static_pointer_cast<ui::ImageView>(title->ptr());
  }
  grid_ = styleBox::create();
  grid_->setPosition(kGridX, kGridY);
  addChild(grid_, 10);

  if (auto* plate = layout_ ? layout_->seekByName("Image_fight_bg") : nullptr) {
    const engine::Size s = plate->getContentSize();
    // The label sits 12 right of the plate's centre: on a plate of 200 by 40 it is at (112, 20).
    power_ = MyLabel::newOutlineOn(plate, kPowerSize, kPowerYellow, {0.5f, 0.5f}, {s.width / 2 + 12, s.height / 2});
  }
  if (auto* bar = layout_ ? layout_->seekByName("Image_title") : nullptr) {
    buildCount(*bar);
    buildRules(*bar);
  }
  buildTalents();
  setPower();
  return layout_ != nullptr;
}

void heroFmtView::buildCount(engine::Node& bar) {
  const engine::Size s = bar.getContentSize();
  // The English title starts further left to make room: on a bar 400 wide at 270 instead of 300.
  const float fromRight = config().isEnglish() ? 130 : 100;
  auto title = MyLabel::create(getLangTxt("人数") + ":", kCountSize, kCountTitle);
  title->setAnchorPoint({0, 0.5f});
  title->setPosition(s.width - fromRight, s.height / 2);
  bar.addChild(title, 2);
  LabelParams p;
  // Placeholder until lineupController::checkLineUpFull writes the real count.
  p.text = "5/5";
  p.size = kCountSize;
  p.color = kCountValue;
  count_ = MyLabel::newShadow(p);
  count_->setAnchorPoint({0, 0.5f});
  // The title is anchored at its left edge, so its position plus its width is where the value
  // begins.
  count_->setPosition(title->getPositionX() + title->getContentSize().width, s.height / 2);
  bar.addChild(count_, 2);
}

void heroFmtView::buildRules(engine::Node& bar) {
  auto button = ui::Button::create(kRulesPlate);
  const float w = button->getContentSize().width;
  // A plate picture 80 wide is scaled by 0.625 to become 50. A width of 0 is left unscaled to
  // avoid dividing by it. The mark is a child and shrinks along.
  if (w > 0) button->setScale(kRulesWidth / w);
  auto mark = ui::ImageView::create(kRulesMark);
  mark->setAnchorPoint({0.5f, 0.5f});
  mark->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
  button->addChild(mark);
  button->setAnchorPoint({0.5f, 0.5f});
  button->setPosition({kRulesWidth / 2, bar.getContentSize().height / 2});
  // Held weakly so that the listener does not keep the screen alive.
  std::weak_ptr<UIControl> screen = screen_;
  button->addTouchEventListener([screen](ui::Widget&, TouchEventType t) {
    if (t != TouchEventType::Ended) return;
    auto s = screen.lock();
    auto layer = s ? s->getLayer() : nullptr;
    if (!layer) return;
    ruleInfo::Params p;
    p.uiC = screenRefOf(s.get());
    p.type = kRulesType;
    layer->addChild(ruleInfo::create(std::move(p)), 9999);
  });
  bar.addChild(button, 3);
}

void heroFmtView::buildTalents() {
  if (!talentM) return;
  const std::vector<int>& selected = talentM->getSeltal();
  if (selected.empty()) return;
  popup_ = TalentTipPopup::create();
  popup_->setVisible(false);
  addChild(popup_, kPopupZ);
  float x = kTalentX;
  for (int id : selected) {
    // An empty choice is skipped before x moves on, so it leaves no gap in the row.
    if (id == 0) continue;
    auto icon = TalentIconSmall::create(id);
    icon->setScale(kTalentScale);
    icon->label().setVisible(false);
    icon->bg().setVisible(false);
    icon->setAnchorPoint({0, 0.5f});
    icon->setPosition(x, kTalentY);
    std::weak_ptr<TalentTipPopup> popup = popup_;
    TalentIconSmall* raw = icon.get();
    // The listener belongs to the icon and must not own it, so it uses the raw pointer and asks
    // this weak one whether the icon still exists.
    std::weak_ptr<ui::Widget> alive = icon;
    icon->setTouchable([popup, raw, alive](ui::Widget&, TouchEventType t) {
      auto p = popup.lock();
      if (!p || alive.expired()) return;
      if (t == TouchEventType::Began) {
        p->fill(raw->id());
        p->showBelow(*raw);
      } else if (t == TouchEventType::Ended || t == TouchEventType::Canceled) {
        p->hide();
      }
    });
    addChild(icon, 5);
    // getContentSize is the unscaled size: an icon 80 wide takes 80 * 0.75 + 8 = 68, so the second
    // one stands at 108.
    x += icon->getContentSize().width * kTalentScale + kTalentGap;
    talents_.push_back(std::move(icon));
  }
}

void heroFmtView::setBG(int insId, int sid) {
  auto bg = background_.lock();
  if (!bg) return;
  const props::InstanceRow* row = props::instanceprop().getProp(insId, sid);
  if (!row || row->BG.empty()) {
    logInfo("heroFmtView: stage %d (%d) has no background; the plain backdrop stays", insId, sid);
    return;
  }
  // Only the first entry of the row's BG list is used.
  bg->loadTexture(std::string(kBackgroundDir) + std::to_string(row->BG.front()) + ".png");
  bg->setPosition(0, -30);
}

void heroFmtView::setPower() {
  if (!power_) return;
  inSideLineup* model = lineupModel();
  const double power = model ? model->getPower() : 0;
  // 1234.2 is shown as 1235. The cast to a whole number keeps std::to_string from printing
  // decimals.
  power_->setString(std::to_string(static_cast<int64_t>(std::ceil(power))));
}

// Changes the figure only; the caller has to update the model, as lineupController does with
// def_.FMT.
void heroFmtView::addHero(int slot, const FmtSlot& value) {
  if (grid_) grid_->addHero(slot, value);
}

void heroFmtView::rmvHero(int slot) {
  if (grid_) grid_->rmvHero(slot);
}

}  // namespace orv::app
