/*
 * Builds a confirmation sheet from a loaded layout: titles, a grid of materials, a coin amount,
 * two choice buttons and a rule button. create plays the opening sound and runs build, which looks
 * up each named widget and fills those it finds, with buildList laying out the grid. Touch
 * listeners hold the sheet weakly and call the functions given by the host. Opening the rule panel
 * hides the sheet through hideWithHolder and hands the panel a function that brings it back. The
 * replace sheet reuses all of this, with another empty text, a preview caption and its own rule
 * panel.
 */
#include "app/uitab/common/equip/EquipMaterialMsg.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/common/ClientConstants.h"
#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/OneKeyReplaceRuleInfo.h"
#include "app/uitab/common/ruleInfo.h"
#include "base/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/WidgetHelper.h"

namespace orv::app {

using namespace engine;
using engine::ui::TouchEventType;

namespace {

constexpr const char* kOpen = "res/common/sounds/effect/button/panel_2_open.mp3";
constexpr const char* kClose = "res/common/sounds/effect/button/panel_2_close.mp3";

std::shared_ptr<ui::Text> materialLabel(const std::string& text, float size, Color3B colour, bool outline = false) {
  LabelParams p;
  p.text = text;
  p.size = size;
  p.color = colour;
  return outline ? MyLabel::newOutline(p) : MyLabel::create(p);
}

bool isGem(int64_t id) { return idInRange(id, GEM_MIN_ID, GEM_MAX_ID); }

}  // namespace

EquipMaterialMsg::EquipMaterialMsg(MaterialTexts texts, std::map<int64_t, int64_t> materials,
                                   std::vector<MaterialButton> buttons, std::function<void()> closeFunc,
                                   std::optional<ScreenRef> uiC)
    : obj_(std::move(texts)),
      uiC_(std::move(uiC)),
      materials_(std::move(materials)),
      buttons_(std::move(buttons)),
      closeFunc_(std::move(closeFunc)) {}

EquipMaterialMsg::~EquipMaterialMsg() = default;

std::shared_ptr<EquipMaterialMsg> EquipMaterialMsg::create(MaterialTexts texts, std::map<int64_t, int64_t> materials,
                                                           std::vector<MaterialButton> buttons,
                                                           std::function<void()> closeFunc,
                                                           std::optional<ScreenRef> uiC) {
  auto sheet = std::make_shared<EquipMaterialMsg>(std::move(texts), std::move(materials), std::move(buttons),
                                                  std::move(closeFunc), std::move(uiC));
  sheet->playSound(kOpen);
  // Has to wait until the shared handle exists, since build gives weak_from_this to its listeners.
  sheet->build();
  return sheet;
}

void EquipMaterialMsg::playSound(const char* file) const {
  if (Audio) Audio->playSound(file, soundOwnerOf(uiC_), false);
}

void EquipMaterialMsg::build() {
  root_ = ui::loadLayout(kLayout);
  if (!root_) {
    logError("EquipMaterialMsg: the sheet's layout %s did not load; an empty sheet", kLayout);
    // Keeps root_ non-null, so the sheet can still be added and hidden; the parts below are
    // skipped where their widget is not found.
    root_ = ui::Layout::create();
  }
  mainW_ = root_->getContentSize().width;
  mainH_ = root_->getContentSize().height;
  auto find = [this](const char* name) { return ui::seekWidgetByName(root_.get(), name); };
  std::weak_ptr<EquipMaterialMsg> self = weak_from_this();

  if (auto* close = dynamic_cast<ui::Button*>(find("Button_pbi_close")))
    close->addTouchEventListener([self](ui::Widget&, TouchEventType t) {
      auto s = self.lock();
      if (!s || t != TouchEventType::Ended || !s->closeFunc_) return;
      // The locked handle keeps the sheet alive while the host's function runs, even if that
      // function drops the host's own handle. Here the sound comes before the call.
      auto fn = s->closeFunc_;
      s->playSound(kClose);
      fn();
    });

  // The first title is either a plain string or a list of pieces; of a list only the first piece's
  // text is used, and an empty list gives an empty title.
  const std::string titleText = std::holds_alternative<std::string>(obj_.title_1)
                                    ? std::get<std::string>(obj_.title_1)
                                    : (std::get<1>(obj_.title_1).empty() ? "" : std::get<1>(obj_.title_1)[0].text);
  if (auto* panel = find("Panel_pbi_title")) {
    title_ = materialLabel(titleText, 25, {255, 255, 255});
    title_->setAnchorPoint({0.5f, 0.5f});
    title_->setPosition(panel->getContentSize().width / 2, panel->getContentSize().height / 2);
    panel->addChild(title_);
  }
  if (auto* panel = find("Panel_pbi_backmaterial_title")) {
    auto t = materialLabel(obj_.title_2, 18, {195, 195, 195});
    t->setAnchorPoint({0, 0});
    panel->addChild(t);
  }
  // Set before buildList runs, because the text of an empty grid is centred on this list's width.
  lv_ = dynamic_cast<ui::ListView*>(find("ListView_bpi_list"));
  grid_ = buildList(materials_);
  emptyLab_ = grid_.empty;
  if (lv_) {
    auto holder = ui::Layout::create();
    // The grid grows downwards from zero, so its height is negative and the holder takes the
    // opposite sign. With a grid height of -180 the holder is 180 high and the grid's origin sits
    // at 180, its top edge.
    const float h = -grid_.height;
    holder->setContentSize({grid_.width, h});
    grid_.node->setPosition(0, h);  // the grid hangs from the holder's top
    holder->addChild(grid_.node);
    lv_->pushBackCustomItem(holder);
  }
  if (auto* panel = find("Panel_pbi_backmoney_title")) {
    auto t = materialLabel(obj_.title_3, 18, {195, 195, 195});
    t->setAnchorPoint({1, 0});
    t->setPosition(panel->getContentSize().width, 0);
    panel->addChild(t);
  }
  if (auto* panel = find("Panel_pbi_backmoney_money")) {
    costCoinLab_ = materialLabel("0", 22, {255, 255, 0});
    costCoinLab_->setAnchorPoint({0, 0});
    panel->addChild(costCoinLab_);
  }
  // The order here is the order of buttons_: entry 0 belongs to cancel, entry 1 to confirm.
  const std::pair<const char*, const char*> choices[] = {{"Button_pbi_cancel", "取消"}, {"Button_pbi_confirm", "确定"}};
  for (size_t i = 0; i < 2; ++i) {
    auto* button = dynamic_cast<ui::Button*>(find(choices[i].first));
    if (!button) continue;
    auto t = materialLabel(getLangTxt(choices[i].second), 24, {255, 255, 255}, true);
    t->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    button->addChild(t, 1);
    button->addTouchEventListener([self, i](ui::Widget&, TouchEventType type) {
      auto s = self.lock();
      // A sheet given fewer buttons, or one without a function, ignores the press and plays no
      // sound.
      if (!s || type != TouchEventType::Ended || i >= s->buttons_.size() || !s->buttons_[i].func) return;
      auto fn = s->buttons_[i].func;
      // The action runs first and the sound after it, with the owner copied before the action can
      // change anything.
      auto owner = s->uiC_;
      fn();
      if (Audio) Audio->playEffByKey("bd_box_close", soundOwnerOf(owner));
    });
  }
  infoBtn_ = dynamic_cast<ui::Button*>(find("Button_pbi_info"));
  infoImg_ = find("Image_pbi_info");
  if (infoBtn_) {
    infoBtn_->addTouchEventListener([self](ui::Widget&, TouchEventType t) {
      auto s = self.lock();
      if (!s || t != TouchEventType::Ended) return;
      s->onRuleBtnClick();
      s->playSound(kOpen);
    });
    // The rule panel is added to the screen's layer, so without a screen the button has nothing to
    // open and is hidden.
    infoBtn_->setVisible(uiC_.has_value());
  }
}

EquipMaterialMsg::Grid EquipMaterialMsg::buildList(const std::map<int64_t, int64_t>& materials) const {
  Grid g;
  for (const auto& [id, count] : materials) g.order.push_back(id);
  // Plain goods come before gems, each group by rising id: if 5 is a gem, then 5, 7, 9 become 7,
  // 9, 5.
  std::stable_sort(g.order.begin(), g.order.end(), [](int64_t a, int64_t b) {
    if (isGem(a) != isGem(b)) return !isGem(a);
    return a < b;
  });
  auto node = ui::Layout::create();
  g.node = node;
  float lastY = 0;
  for (size_t k = 0; k < g.order.size(); ++k) {
    EncRecord enc;
    enc.UseIconType = 1;
    enc.ID = ERK_Item;
    enc.Param1 = materials.at(g.order[k]);
    enc.Param2 = g.order[k];
    auto icon = EncImg::create(enc, true, nullptr, true, true);
    const float w = icon->getContentSize().width;
    // Scales the icon to a width of kIcon; the check avoids dividing by zero for an icon without a
    // size.
    const float s = w > 0 ? kIcon / w : 1;
    icon->setScale(s);
    icon->setAnchorPoint({0, 0});
    const int c = static_cast<int>(k % kPerRow), r = static_cast<int>(k / kPerRow);
    const float ih = icon->getContentSize().height * s;
    // The bottom edge of row r, as icons are anchored at their lower left. With icons 80 high and
    // a gap of 10, row 0 sits at -80 and row 1 at -10 - 160 = -170.
    lastY = -r * kGap - (r + 1) * ih;
    icon->setPosition(c * (kGap + kIcon) + kGap, lastY);
    node->addChild(icon);
  }
  if (!g.order.empty()) {
    g.width = (kIcon + kGap) * kPerRow + kGap;
    // lastY is the bottom of the last row, so one more gap closes the grid: -170 becomes -180.
    g.height = lastY - kGap;
  } else {
    const float lvw = lv_ ? lv_->getContentSize().width : 0;
    // The sheet's own text wins over title_4, and the built-in text is used when neither is set.
    const std::string text = noUseGoodsTitle ? *noUseGoodsTitle : obj_.title_4 ? *obj_.title_4 : "无消耗";
    auto empty = materialLabel(getLangTxt(text), 22, {164, 164, 164});
    empty->setAnchorPoint({0.5f, 1});
    empty->setPosition(lvw / 2, -50);
    node->addChild(empty);
    g.empty = empty;
  }
  return g;
}

void EquipMaterialMsg::setCostValue(int64_t value) {
  // Remembered even when the layout has no place for the label.
  costValue_ = value;
  if (costCoinLab_) costCoinLab_->setString(std::to_string(value));
}

std::function<void()> EquipMaterialMsg::hideWithHolder() {
  // Weak handles let the returned function outlive the sheet: whatever is gone by then is skipped.
  // The parent is looked up now, so the sheet must already be attached for its holder to be hidden
  // too.
  std::weak_ptr<ui::Widget> sheet = root_;
  std::weak_ptr<Node> holder = root_->getParent() ? root_->getParent()->shared_from_this() : nullptr;
  root_->setVisible(false);
  if (auto h = holder.lock()) h->setVisible(false);
  return [sheet, holder] {
    if (auto s = sheet.lock()) s->setVisible(true);
    if (auto h = holder.lock()) h->setVisible(true);
  };
}

void EquipMaterialMsg::turnInfoIntoPreview() {
  auto* b = Button_pbi_info();
  if (!b) return;
  const Size s = b->getContentSize();
  b->ignoreContentAdaptWithSize(false);
  b->setContentSize({s.width + 70, s.height});
  // The button grows by 70, which is 35 on each side of a centred anchor. Moving it right by 35
  // times its scale keeps the left edge in place: at scale 0.8 the shift is 28.
  b->setPosition(b->getPosition().x + 35 * b->getScaleX(), b->getPosition().y);
  LabelParams p;
  p.text = getLangTxt("预览");
  p.size = 22;
  p.color = Color3B{255, 255, 255};
  preview_ = MyLabel::newOutline(p);
  // The caption is the button's title: it rides on the button.
  preview_->setPosition(b->getContentSize().width / 2, b->getContentSize().height / 2);
  b->addChild(preview_, 20);
  if (auto* img = Image_pbi_info()) img->setVisible(false);
}

void EquipMaterialMsg::onRuleBtnClick() {
  auto layer = uiC_ ? uiC_->uiLayer.lock() : nullptr;
  // Checked before hiding: with no layer there would be no panel to bring the sheet back.
  if (!layer) return;
  auto show = hideWithHolder();
  layer->addChild(ruleInfo::create({uiC_, 5, show}), 10);
}

EquipMaterialMsgReplace::EquipMaterialMsgReplace(MaterialTexts texts, std::map<int64_t, int64_t> materials,
                                                 std::vector<MaterialButton> buttons,
                                                 std::function<void()> closeFunc, std::optional<ScreenRef> uiC,
                                                 const Hero* heroObj)
    : EquipMaterialMsg(std::move(texts), std::move(materials), std::move(buttons), std::move(closeFunc),
                       std::move(uiC)),
      heroObj_(heroObj) {
  // Set in the constructor because buildList reads it during build; it takes precedence over
  // title_4.
  noUseGoodsTitle = "无需返还";
}

std::shared_ptr<EquipMaterialMsgReplace> EquipMaterialMsgReplace::create(
    MaterialTexts texts, std::map<int64_t, int64_t> materials, std::vector<MaterialButton> buttons,
    std::function<void()> closeFunc, std::optional<ScreenRef> uiC, const Hero* heroObj) {
  auto sheet = std::make_shared<EquipMaterialMsgReplace>(std::move(texts), std::move(materials), std::move(buttons),
                                                         std::move(closeFunc), std::move(uiC), heroObj);
  sheet->playSound(kOpen);
  sheet->build();
  // Comes after build, which finds the info button that this widens and captions.
  sheet->turnInfoIntoPreview();
  return sheet;
}

void EquipMaterialMsgReplace::onRuleBtnClick() {
  auto layer = uiC_ ? uiC_->uiLayer.lock() : nullptr;
  if (!layer) return;
  auto show = hideWithHolder();
  std::weak_ptr<EquipMaterialMsg> self = weak_from_this();
  // On closing, the panel first brings the sheet and its holder back, then plays the closing sound
  // if the sheet still exists.
  layer->addChild(OneKeyReplaceRuleInfo::create({uiC_, obj_.dressEquipData,
                                                 [show, self] {
                                                   show();
                                                   if (auto s = self.lock()) s->playSound(kClose);
                                                 },
                                                 heroObj_}),
                  10);
}

}  // namespace orv::app
