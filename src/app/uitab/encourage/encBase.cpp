/*
 * Builds the reward dialog: an outer and an inner plate, title, close button and OK button, with a
 * text list and an attachment list added on demand. The constructor lays out the fixed frame, and
 * the variants at the end choose which init methods run. The attachment list needs initInfoBg
 * before initSecondListView, and setEncourage does nothing until that list exists. OK and the
 * close button both end in onExitPopup, which fires exitEvent_; btnEvent_ belongs to OK and
 * exitXEvent_ to the close button.
 */
#include "app/uitab/encourage/encBase.h"

#include "app/Audio.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/BagM.h"
#include "app/models/goods/Goods.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "engine/ui/Button.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kWidened = 100;
constexpr float kRowHeight = 80;
constexpr float kIconWidth = 70;
// Names begin at x 85: 5 to the icon, 70 of icon, 10 of gap.
constexpr float kNameX = 5 + kIconWidth + 10;

std::shared_ptr<ui::ImageView> plate(const char* path, float w, float h) {
  auto p = ui::ImageView::create(path);
  p->setScale9Enabled(true);
  p->setContentSize({w, h});
  return p;
}

std::shared_ptr<ui::Text> encLabel(const std::string& text, float size) {
  LabelParams p;
  p.text = text;
  p.size = size;
  auto label = MyLabel::create(p);
  label->setAnchorPoint({0, 0.5f});
  return label;
}

}  // namespace

// The length is in bytes, not characters. A Chinese character usually takes three in UTF-8, so 10
// of them (30) keep full size, 11 (33) get 0.9 and 12 (36) get 0.8.
float encBase::titleScale(size_t bytes) {
  if (bytes >= 36) return 0.8f;
  if (bytes >= 32) return 0.9f;
  return 1.0f;
}

std::string encBase::lineBreaks(std::string text) {
  // The search resumes just behind the newline put in: "a{n}b" is replaced at 1 and searched again
  // from 2.
  for (size_t at = text.find("{n}"); at != std::string::npos; at = text.find("{n}", at + 1)) text.replace(at, 3, "\n");
  return text;
}

encBase::encBase() : encBase(Sizes{}, 160) {}

encBase::encBase(Sizes sizes, float infoLstMinHeight)
    : CenterLayout(true), width_(sizes.innerW + kWidened), height_(sizes.innerH), infoLstMinHeight_(infoLstMinHeight) {
  setBlack(kBackdropOpacity);
  // The plate's place is given in screen coordinates.
  const Size screen = screenSize();
  outer_ = plate("res/common/texture/background/bg_2.png", sizes.outerW + kWidened, sizes.outerH);
  outer_->setAnchorPoint({0.5f, 0.5f});
  addChildByParams({outer_, BG_KEY, screen.width / 2, screen.height / 2, std::nullopt});
  const Size outer = outer_->getContentSize();
  inner_ = plate("res/common/texture/background/bg_37.png", width_, height_);
  inner_->setAnchorPoint({0.5f, 0.5f});
  inner_->setPosition(outer.width / 2, outer.height / 2);
  outer_->addChild(inner_);

  close_ = ui::Button::create("res/common/texture/button/close_btn.png", "res/common/texture/button/close_btn_2.png");
  close_->setScale9Enabled(true);
  close_->setAnchorPoint({0.5f, 0.5f});  // centred 10 in from the plate's top-right corner
  close_->setPosition(outer.width - 10, outer.height - 10);
  close_->addClickEventListener([this](ui::Widget&) { tapClose(); });
  outer_->addChild(close_, 10);

  titleBar_ = plate("res/common/texture/background/bg_38.png", width_, 40);
  titleBar_->setAnchorPoint({0.5f, 1});
  // The bar covers 8 to 48 below the inner plate's top; the text list is placed from 58, which
  // leaves 10 between them.
  titleBar_->setPosition(width_ / 2, height_ - 8);
  inner_->addChild(titleBar_);
  LabelParams tp;
  tp.size = 22;
  title_ = MyLabel::newOutline(tp);
  title_->setPosition(width_ / 2, 20);
  titleBar_->addChild(title_);

  btn_ = okBtn::create([this] { tapOk(); });
  btn_->setPosition(width_ / 2, 40);
  inner_->addChild(btn_, 2);
}

void encBase::onEnter() {
  CenterLayout::onEnter();
  // The opening action runs once in the dialog's life, even if the node enters the scene again.
  if (shown_) return;
  shown_ = true;
  showActionByKey(BG_KEY);
}

// running_ and the disabled button keep a second tap out while btnEvent_ runs, so a claim is not
// sent twice from one dialog. The event comes before the closing, so it still finds the dialog
// open.
void encBase::tapOk() {
  if (running_ || isClosing()) return;
  running_ = true;
  btn_->setTouchEnabled(false);
  if (btnEvent_) {
    btnEvent_();
    if (Audio) Audio->playSound(kOkSound, this);
  }
  onExitPopup();
  btn_->setTouchEnabled(true);
  running_ = false;
}

// The general exitEvent_ fires inside onExitPopup, before the close button's own exitXEvent_.
void encBase::tapClose() {
  if (isClosing()) return;
  onExitPopup();
  if (exitXEvent_) exitXEvent_();
}

// The isClosing check lets a repeated call during the closing pass without firing exitEvent_
// again.
void encBase::onExitPopup() {
  if (isClosing()) return;
  closeActionByKey(BG_KEY);
  // With nothing registered under BG_KEY after the close call, the dialog takes itself off its
  // parent here.
  if (!keyed(BG_KEY)) removeFromParent();
  if (exitEvent_) exitEvent_();
}

void encBase::setTitle(const std::string& text) {
  title_->setString(text);
  title_->setScale(titleScale(text.size()));
}

// A type other than kClaim and kBack gets the "前 往" caption. kClaim also lights the button's
// effect, and kBack gives the text list the room that attachments would need.
void encBase::setBtnType(int type) {
  const char* text = type == kClaim ? "领 取" : type == kBack ? "返 回" : "前 往";
  NineEnabledButton::TitleParams p;
  p.text = getLangTxt(text);
  p.size = 23;
  p.color = Color3B{255, 255, 255};
  p.outlineColor = LabelColor(Color3B{0, 0, 0});
  btn_->setOutlineTitle(p);
  if (type == kClaim) showBtnEff();
  if (type == kBack) setIsStrOnly();
}

void encBase::setIsStrOnly() {
  // The height is stored first so that a list made later takes it; a list already there is
  // resized. Its y falls by as much as the height grows, so y plus height stays at height_ - 58.
  strLstHeight_ = kStrLstMaxHeight + kStrOnlyExtra;
  if (lst1_) {
    lst1_->setContentSize({width_ - 30, strLstHeight_});
    lst1_->setPosition(15, height_ - 58 - strLstHeight_);
  }
}

void encBase::showBtnEff() {
  btn_->initEff();
  btn_->showEff();
}

// Creates the text list on first need and returns at once after that, which lets setStr, setSender
// and setTime be called in any order.
void encBase::initFirstListView() {
  if (lst1_) return;
  lst1_ = strListView::create(width_ - 30, strLstHeight_);
  lst1_->setPosition(15, height_ - 58 - strLstHeight_);
  inner_->addChild(lst1_, 1);
}

void encBase::initInfoBg() {
  if (infoBg_) return;
  infoBg_ = plate("res/common/texture/background/bg_36.png", width_ - 10, infoLstMinHeight_);
  infoBg_->setAnchorPoint({0.5f, 0});
  // The attachment plate starts at 75, above the OK button, which is centred at 40.
  infoBg_->setPosition(width_ / 2, 75);
  inner_->addChild(infoBg_, 1);
  infoTitle_ = encLabel(getLangTxt("附件") + langMarks("："), 18);
  infoTitle_->setAnchorPoint({0, 1});
  infoTitle_->setPosition(10, infoLstMinHeight_ - 5);
  infoBg_->addChild(infoTitle_);
}

void encBase::initSecondListView() {
  if (lst2_ || !infoBg_) return;
  // The 30 taken off the height leave room for the caption at the plate's top: 160 gives a list of
  // 130, and 195 one of 165.
  lst2_ = infoListView::create(width_ - 30, infoLstMinHeight_ - 30);
  lst2_->setPosition(10, 3);
  infoBg_->addChild(lst2_);
}

void encBase::setStr(const std::string& text) {
  initFirstListView();
  lst1_->setStr(lineBreaks(text));
}

void encBase::setSender(const std::string& name, bool mailSender) {
  initFirstListView();
  lst1_->setSender(name, mailSender);
}

void encBase::setEncourage(const std::vector<Mailbox::RewardEntry>& list) {
  // A dialog built without attachments has no second list, so rewards given to it are ignored.
  if (!lst2_) return;
  lst2_->removeAllItems();  // a list given again replaces the one shown
  const float rowW = lst2_->getContentSize().width - 10;
  // Adds one row of icon, name and count. The child names "name" and "count" set here are what
  // encourageRows looks up, so they must change together.
  auto addRow = [&](int kind, int64_t id, const std::string& name, int64_t count) {
    auto row = ui::Layout::create();
    row->setContentSize({rowW, kRowHeight});
    EncRecord record;
    record.ID = kind;
    record.Param1 = count;
    record.Param2 = id;
    auto icon = EncImg::create(record, false, nullptr, true);
    const float w = icon->getContentSize().width;
    // Scales the icon to a shown width of 70, so one of 100 gets 0.7. A width of 0 keeps scale 1
    // and avoids the division.
    icon->setScale(w > 0 ? kIconWidth / w : 1);
    icon->setAnchorPoint({0, 0.5f});
    icon->setPosition(5, kRowHeight / 2);
    row->addChild(icon);
    LabelParams np;
    np.text = name + "x";
    np.size = 18;
    auto nameLabel = specialLabel::create(np);
    nameLabel->setName("name");
    nameLabel->setAnchorPoint({0, 0.5f});
    nameLabel->setPosition(kNameX, kRowHeight / 2);
    if (kind == ERK_Item) {
      // An item of a kind with a badge shows it before its name, which loses
      // its bracketed part.
      nameLabel->setString(name);
      nameLabel->setIcon(id);
      if (auto* badge = nameLabel->icon()) {
        // The text is read back from the label, not taken from name, because setIcon may have
        // shortened it.
        nameLabel->setString(nameLabel->getString() + " x");
        // The label's own refreshes shift it for the badge; it stands where
        // the row wants it: half the badge's shown width and 5 to the right.
        const float after = specialLabel::kIconScale * badge->getContentSize().width / 2 + 5;
        nameLabel->setPosition(kNameX + after, kRowHeight / 2);
      } else {
        nameLabel->setString(name + "x");
      }
    }
    row->addChild(nameLabel);
    auto countLabel = encLabel(std::to_string(count), 20);
    countLabel->setName("count");
    // The count starts where the name label ends, so this has to come after the label's last
    // change of text and position.
    countLabel->setPosition(nameLabel->getPositionX() + nameLabel->getWidth(), kRowHeight / 2);
    row->addChild(countLabel);
    lst2_->pushBackCustomItem(row);
  };
  for (const auto& entry : list) {
    if (entry.key == ERK_Item) {
      for (const auto& item : entry.items) {
        // The player's own bag is asked first; an item not found there gets a fresh object, just
        // to learn its name. If that fails too, the row shows no name, just the "x" and the count.
        std::shared_ptr<Goods> goods = BagM ? BagM->getObjById(item.id) : nullptr;
        if (!goods) goods = Bag::newObj(item.id);
        addRow(ERK_Item, item.id, goods ? goods->getName() : std::string(), item.num);
      }
      continue;
    }
    // Entries other than items are dropped at 0 or less; item rows are added whatever their
    // number.
    if (entry.value <= 0) continue;
    // Team experience is the one kind here given a name; the others show their icon, an "x" and
    // the count.
    addRow(entry.key, entry.id, entry.key == ERK_Exp ? getLangTxt("战队经验") : std::string(), entry.value);
  }
}

// Reads the shown rows back as pairs of name and count text, such as "战队经验x" and "120". A child
// that is missing or of another type gives an empty string.
std::vector<std::pair<std::string, std::string>> encBase::encourageRows() const {
  std::vector<std::pair<std::string, std::string>> out;
  if (!lst2_) return out;
  for (const auto& row : lst2_->getItems()) {
    auto* name = dynamic_cast<specialLabel*>(row->getChildByName("name"));
    auto* count = dynamic_cast<ui::Text*>(row->getChildByName("count"));
    out.emplace_back(name ? name->getString() : "", count ? count->getString() : "");
  }
  return out;
}

// ---- variants ----

encEmail::encEmail(bool withoutAttachments) : encBase() {
  // The text list is made first, so kBack finds it and enlarges it. With attachments it keeps its
  // normal height and the plate goes below it.
  initFirstListView();
  if (withoutAttachments) {
    setBtnType(kBack);
  } else {
    initInfoBg();
    initSecondListView();
    setBtnType(kClaim);
  }
}

std::shared_ptr<encEmail> encEmail::create(bool withoutAttachments) { return make<encEmail>(withoutAttachments); }

void encEmail::setStr(const std::string& text) {
  encBase::setStr(text);
  lst1_->getBackCustomItemByLayout(15);
}

void encEmail::setTime(int year, int month, int day) {
  initFirstListView();
  lst1_->setTime(year, month, day);
}

// This variant never makes the text list, so its attachment plate is taller, 195 instead of 160.
// It sets its own caption without setBtnType and therefore has to start the button effect itself.
encAll::encAll() : encBase({350, 350, 320, 325}, 195) {
  setTitle(getLangTxt("获得统计"));
  initInfoBg();
  initSecondListView();
  NineEnabledButton::TitleParams p;
  p.text = getLangTxt("一键领取");
  p.size = 23;
  btn_->setOutlineTitle(p);
  showBtnEff();
}

std::shared_ptr<encAll> encAll::create() { return make<encAll>(); }

}  // namespace orv::app
