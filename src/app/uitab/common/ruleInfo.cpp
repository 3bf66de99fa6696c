/*
 * Builds the rules popup and supplies the plates, close button and list that make up a rules
 * board. create constructs the object and then runs build, which puts up the plate, starts its
 * opening action and fills the list with the sections of params_.type. Every row goes through
 * addLayout_, which adds to lst_ and rows_ together, so the two stay in step. close plays the
 * sound, starts the closing action on the same "bg" key and runs the caller's event last.
 */
#include "app/uitab/common/ruleInfo.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/common/LangM.h"
#include "app/common/ruleProp.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/text/CustomLabel.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/uiBaseSuper/NineSliceParams.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kRuleHeadColour{255, 240, 0};
constexpr Color3B kRuleTitleColour{255, 255, 255};
constexpr Color3B kRuleTextColour{255, 144, 55};

}  // namespace

std::shared_ptr<ui::ImageView> ruleInfo::slice(const char* file, Size size, float insetX, float insetY) {
  auto img = ui::ImageView::create(file);
  img->setScale9Enabled(true);
  // The insets are the picture's own borders, whatever size it is stretched to.
  img->setCapInsets(nineSliceCentre(img->getTexture().size, insetX, insetY));
  // The size is set only after the picture's own size has been switched off as the measure;
  // otherwise the image could fall back to its texture's size.
  img->ignoreContentAdaptWithSize(false);
  img->setContentSize(size);
  return img;
}

std::shared_ptr<ui::ImageView> ruleInfo::titleStrip(const std::string& caption) {
  auto plate = slice(kTitlePlate, {420, 45}, 15, 1);
  plate->setAnchorPoint({0.5f, 0.5f});
  LabelParams p;
  p.text = caption;
  p.size = 25;
  p.color = kRuleHeadColour;
  auto head = MyLabel::create(p);
  head->setPosition(210, 22.5f);
  plate->addChild(head, 1);
  // The flowers stand 130 to either side of the plate's middle at 210; the test x < 210 therefore
  // mirrors just the left one.
  for (float x : {80.0f, 340.0f}) {
    auto flower = ui::ImageView::create(kFlower);
    flower->setFlippedX(x < 210);
    flower->setPosition(x, 22.5f);
    plate->addChild(flower, 1);
  }
  return plate;
}

std::shared_ptr<ui::Button> ruleInfo::closeButton() {
  auto btn = ui::Button::create(kClose, kClosePressed);
  btn->setScale9Enabled(true);
  btn->setCapInsets(Rect(1, 1, 68, 68));
  btn->ignoreContentAdaptWithSize(false);
  btn->setContentSize({70, 70});
  btn->setAnchorPoint({0.5f, 0.5f});
  return btn;
}

std::shared_ptr<ui::ListView> ruleInfo::textList(Size size) {
  auto lst = ui::ListView::create();
  lst->setDirection(ui::ScrollView::Direction::Vertical);
  lst->setBounceEnabled(true);
  // Rows are wider than the list: they start at its left edge, so the
  // texts' first letters are never cut off.
  lst->setGravity(ui::ListView::Gravity::Left);
  lst->setContentSize(size);
  lst->setAnchorPoint({0, 0});
  return lst;
}

ruleInfo::ruleInfo(Params params) : CenterLayout(true), params_(std::move(params)) {}

// build can't be part of the constructor, because it calls shared_from_this, which needs a
// shared_ptr that already owns the object. A popup made by the constructor alone has no bg_, lst_
// or closeBtn_, and their accessors would dereference null.
std::shared_ptr<ruleInfo> ruleInfo::create(Params params) {
  auto popup = engine::make<ruleInfo>(std::move(params));
  popup->build();
  return popup;
}

void ruleInfo::build() {
  if (Audio) Audio->playSound(kOpenSound, soundOwnerOf(maincityOwner()));
  const Size screen = screenSize();
  bg_ = slice(kPlate, {kPlateWidth, kPlateHeight}, 25, 25);
  bg_->setAnchorPoint({0.5f, 0.5f});
  addChildByParams({bg_, "bg", screen.width / 2, screen.height / 2, std::nullopt});

  closeBtn_ = closeButton();
  closeBtn_->setPosition(kPlateWidth - 5, kPlateHeight - 10);
  // The popup holds the plate, the plate the button and the button this listener. A strong pointer
  // here would close that ring and keep the popup alive after its removal.
  std::weak_ptr<ruleInfo> self = std::static_pointer_cast<ruleInfo>(shared_from_this());
  closeBtn_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    if (auto me = self.lock()) me->close();
  });
  bg_->addChild(closeBtn_, 99);
  showActionByKey("bg");

  auto plate = titleStrip(getLangTxt("规则说明"));
  plate->setPosition(kPlateWidth / 2, kPlateHeight - 35);
  bg_->addChild(plate, 1);

  lst_ = textList({kListWidth, kListHeight});
  lst_->setPosition(kListX, kListY);
  bg_->addChild(lst_, 1);

  const auto& sections = ruleSectionsOfType(params_.type);
  for (size_t s = 0; s < sections.size(); ++s) {
    addTitle(sections[s].title);
    // The count restarts in each section, so lines A and B become "1.A" and "2.B". The gap is
    // added only between sections: three sections get two gaps and the list doesn't end on an
    // empty row.
    int n = 0;
    for (const std::string& line : sections[s].textVector) addText(std::to_string(++n) + "." + line);
    if (s + 1 < sections.size()) addLayout_(kSectionGap);
  }
}

// Rows are 550 wide in a list of 540, but texts wrap at 540 and so stay within the visible part.
// The row is recorded as a Gap; addTitle and addText overwrite that last record with their own
// kind, so nothing may be added between the two steps.
std::shared_ptr<ui::Layout> ruleInfo::addLayout_(float height) {
  auto panel = ui::Layout::create();
  panel->setContentSize({kRowWidth, height});
  lst_->pushBackCustomItem(panel);
  rows_.push_back({Row::Kind::Gap, "", height});
  return panel;
}

void ruleInfo::addTitle(const std::string& text) {
  auto panel = addLayout_(kTitleRowHeight);
  LabelParams p;
  p.text = text;
  p.size = 25;
  p.color = kRuleTitleColour;
  auto label = MyLabel::create(p);
  label->setAnchorPoint({0, 0});
  label->setPosition(0, 0);
  panel->addChild(label);
  rows_.back() = {Row::Kind::Title, text, kTitleRowHeight};
}

// The label is made before its row because the row's height depends on how many lines the text
// wraps to. The wrap width must therefore be set before getHeight is asked: by setMaxLineWidth in
// English, by p.fix otherwise. A label 48 high gives a row of 53, with the 5 of padding below the
// text.
void ruleInfo::addText(const std::string& text) {
  NodePtr label;
  float height = 0;
  if (config().isEnglish()) {
    // English breaks between words.
    LabelParams p;
    p.text = text;
    p.size = 20;
    p.color = kRuleTextColour;
    auto l = specialLabel::create(p);
    l->setMaxLineWidth(kWrapWidth);
    l->setAnchorPoint({0, 0});
    height = l->getHeight();
    label = l;
  } else {
    LabelParams p;
    p.text = text;
    p.size = 20;
    p.color = kRuleTextColour;
    p.fix = kWrapWidth;
    auto l = MyLabel::newCustom(p);
    l->setAnchorPoints({0, 0});
    height = l->getHeight();
    label = l;
  }
  auto panel = addLayout_(height + kTextPadding);
  label->setPosition(0, kTextPadding);
  panel->addChild(label);
  rows_.back() = {Row::Kind::Text, text, height + kTextPadding};
}

void ruleInfo::close() {
  // A second tap while the plate is still shrinking ends here, so the sound and the close event
  // don't run twice.
  if (isClosing()) return;
  auto keep = shared_from_this();  // the close event may drop the opener's handle
  if (Audio) Audio->playEffByKey("bd_box_close", soundOwnerOf(maincityOwner()));
  closeActionByKey("bg");
  setWhite();
  // Runs last and from a local copy, so whatever the caller does to the popup comes after the
  // closing has started.
  if (auto fn = params_.closeEvent) fn();
}

}  // namespace orv::app
