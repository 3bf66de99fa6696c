/*
 * Builds one card from top to bottom and turns a tap on it into a single callback. The area code
 * gives the kind, the kind gives the look, and the picture's scaled height decides where
 * everything below it goes, so createItemPic has to run before the info box and the text are
 * placed. The row's area type then selects stars with a reward or a description. Touch goes
 * through onTouch, which the panel can switch off for a while with setCardTouch or for good with
 * clearEvent.
 */
#include "app/uitab/climbTower/tower/TowerSecretSelItem.h"

#include <algorithm>
#include <cmath>

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/uitab/climbTower/tower/TowerSecretReads.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kSecretItemGrey{191, 191, 191};
constexpr Color3B kSecretItemOrange{255, 162, 0};
constexpr Color3B kSecretItemMagenta{255, 0, 255};
constexpr Color3B kSecretItemRun{219, 2, 207};
constexpr float kSecretItemSmall = 18, kSecretItemText = 22, kSecretItemTitle = 24;

// The centre rectangle is the part of the image that stretches; the borders around it keep their
// shape at any card size.
std::shared_ptr<ui::ImageView> secretItemSlice(const char* file, Size size, Rect centre) {
  auto img = ui::ImageView::create(file);
  img->setScale9Enabled(true);
  img->setCapInsets(centre);
  img->ignoreContentAdaptWithSize(false);
  img->setContentSize(size);
  return img;
}

}  // namespace

TowerSecretSelItem::TowerSecretSelItem(Params params) : p_(std::move(params)) {
  // Read from p_, since params has already been moved from.
  data_ = p_.data;
  secretType_ = towerKindOf(data_);
}

std::shared_ptr<TowerSecretSelItem> TowerSecretSelItem::create(Params params) {
  // The UI is built here and not in the constructor because createUI calls shared_from_this, which
  // works only once a shared_ptr owns the card.
  auto card = make<TowerSecretSelItem>(std::move(params));
  card->createUI();
  return card;
}

bool TowerSecretSelItem::isClick(Vec2 begin, Vec2 end) {
  // Both axes must stay under the slop, and the limit itself is outside: a press at (100, 100)
  // released at (119, 85) is a tap, one released at (120, 100) is not.
  return std::fabs(end.x - begin.x) < kClickSlop && std::fabs(end.y - begin.y) < kClickSlop;
}

const char* TowerSecretSelItem::rewardTextKey(int t) { return towerSecretRewardKey(t); }

void TowerSecretSelItem::clearEvent() {
  cleared_ = true;
  setTouchEnabled(false);
}

void TowerSecretSelItem::setCardTouch(bool on) {
  // The panel switches its whole list at once, so this test keeps a card that is fading out from
  // being revived by a later switch-on.
  if (!cleared_) setTouchEnabled(on);
}

void TowerSecretSelItem::createUI() {
  const float w = p_.showWidth, h = p_.showHeight;
  setContentSize({w, h});
  const TowerSecretCardLook look = towerSecretCardLook(secretType_);
  areaType_ = look.areaType;

  auto bg = secretItemSlice(kCardBg, {w, h}, Rect(50, 50, 286, 286));
  bg->setAnchorPoint({0, 0});
  bg->setPosition(0, 0);
  addChild(bg, 0);

  auto bar = secretItemSlice(kTitleBar, {kTitleBarWidth, kTitleBarHeight}, Rect(40, 40, 48, 15));
  bar->setAnchorPoint({0, 1});
  bar->setPosition(kInset, h - kInset);
  addChild(bar, 1);

  LabelParams tp;
  tp.text = look.name;
  tp.size = kSecretItemTitle;
  tp.color = look.titleColor;
  title_ = MyLabel::newShadow(tp);
  title_->setAnchorPoint({0.5f, 0.5f});
  title_->setPosition(kInset + kTitleBarWidth / 2, h - kInset - kTitleBarHeight / 2);
  addChild(title_, 2);

  // Sets picBottom_, which the info box and the text below are placed from. With a height of 400
  // the picture's top is 400 - 17 - 50 - 5 = 328.
  createItemPic(h - kInset - kTitleBarHeight - kGap);

  auto info = secretItemSlice(kInfoBg, {kTitleBarWidth, kInfoHeight}, Rect(10, 10, 196, 80));
  info->setAnchorPoint({0.5f, 1});
  info->setPosition(w / 2, picBottom_ + kGap);
  addChild(info, 1);

  const float y = picBottom_ - kGap;
  // Types up to 5 double as the star count; a higher type has no difficulty and shows its
  // description instead.
  if (areaType_ && *areaType_ <= 5) createItemInfo(*areaType_, kPicWidth, y);
  else if (areaType_) createLabInfo(y);
  else
    logError("TowerSecretSelItem: no row for area kind %d (code %d); the card shows its picture only", secretType_,
             data_);

  setTouchEnabled(true);
  // The listener is stored in the card itself, so a strong pointer here would form a cycle and the
  // card would never be freed.
  std::weak_ptr<TowerSecretSelItem> weak = std::static_pointer_cast<TowerSecretSelItem>(shared_from_this());
  addTouchEventListener([weak](ui::Widget& wdg, ui::TouchEventType t) {
    if (auto me = weak.lock()) me->onTouch(wdg, t);
  });
}

void TowerSecretSelItem::createItemPic(float top) {
  const TowerSecretCardLook look = towerSecretCardLook(secretType_);
  pic_ = ui::ImageView::create(std::string(kImgPath) + look.imgName);
  const Size ps = pic_->getContentSize();
  // Fits the picture to the column width and keeps its proportions. A 270 x 300 picture gets s =
  // 216 / 270 = 0.8 and is 240 high; from a top of 328, picBottom_ becomes 88. A picture of width
  // 0 keeps scale 1 instead of dividing by zero.
  const float s = ps.width > 0 ? kPicWidth / ps.width : 1.0f;
  auto box = ui::Layout::create();
  box->setContentSize({ps.width * s, ps.height * s});
  box->setAnchorPoint({0, 1});
  box->setPosition(kInset, top);
  addChild(box, 1);
  // The window goes in first, so the picture's frame is drawn over it.
  if (checkIsMonster(secretType_)) createBattleBg(*box, s, ps.height);
  pic_->setAnchorPoint({0, 0});
  pic_->setPosition(0, 0);
  pic_->setScale(s);
  box->addChild(pic_, 1);
  picBottom_ = top - ps.height * s;
}

void TowerSecretSelItem::createBattleBg(Node& box, float s, float picHeight) {
  const int floor = ClimbTowerM ? ClimbTowerM->getLstChlgLyr() : 1;
  const std::optional<int> bgNo = towerSecretBattleBg(floor, data_);
  if (!bgNo) {
    logInfo("TowerSecretSelItem: no battle background for area %d on floor %d", data_, floor);
    // battleBg_ stays null here and the card shows its picture without a window.
    return;
  }
  auto window = ui::Layout::create();
  window->setContentSize({184 * s, 150 * s});
  window->setAnchorPoint({0, 0});
  // Offsets are in the picture's own pixels, then scaled. The window's top edge lies 185 - 150 =
  // 35 pixels below the picture's top, whatever the picture's height.
  window->setPosition(45 * s, (picHeight - 185) * s);
  window->setClippingEnabled(true);
  battleBg_ = ui::ImageView::create(std::string(kBattleBgPath) + std::to_string(*bgNo) + ".png");
  // Hung from the window's top left corner without scaling, so what reaches past the right or
  // bottom edge is clipped.
  battleBg_->setAnchorPoint({0, 1});
  battleBg_->setPosition(0, 150 * s);
  window->addChild(battleBg_);
  box.addChild(window, 0);
}

void TowerSecretSelItem::createItemInfo(int t, float width, float y) {
  (void)width;
  auto diff = MyLabel::create(getLangTxt("挑战难度") + ": ", kSecretItemSmall, kSecretItemGrey);
  const float lh = diff->getContentSize().height;
  diff->setAnchorPoint({0, 0});
  diff->setPosition(kInfoX0, y - lh);
  addChild(diff, 2);
  float x = kInfoX0 + diff->getContentSize().width;
  stars_ = std::clamp(t, 0, 5);
  for (int i = 0; i < stars_; ++i) {
    auto star = ui::ImageView::create(kStar);
    const Size ss = star->getContentSize();
    // Stars are scaled to the height of the text line: a 40 point star beside a 20 point line gets
    // scale 0.5, and x then advances by the scaled width.
    star->setScale(ss.height > 0 ? lh / ss.height : 1.0f);
    star->setAnchorPoint({0, 0});
    star->setPosition(x, y - lh);
    addChild(star, 2);
    x += ss.width * star->getScale();
  }
  // `line` is the bottom of the last text placed. From y = 83 with a 20 point first line it is 63;
  // a 20 point caption moves it to 38 and a 26 point reward to 7, each step including the gap of
  // 5.
  float line = y - lh;
  auto extra = MyLabel::create(getLangTxt("额外奖励") + langMarks("："), kSecretItemSmall, kSecretItemOrange);
  line -= extra->getContentSize().height + kGap;
  extra->setAnchorPoint({0, 0});
  extra->setPosition(kInfoX0, line);
  addChild(extra, 2);
  reward_ = MyLabel::create(getLangTxt(rewardTextKey(t)), kSecretItemText, kSecretItemMagenta);
  line -= reward_->getContentSize().height + kGap;
  reward_->setAnchorPoint({0.5f, 0});
  reward_->setPosition(p_.showWidth / 2, line);
  addChild(reward_, 2);
}

void TowerSecretSelItem::createLabInfo(float y) {
  const nlohmann::json desc = towerSecretCardLook(secretType_).desc;
  if (desc.is_array()) {
    auto list = CustomListLabel::create(kPicWidth);
    for (const nlohmann::json& run : desc) {
      // A malformed run is skipped, so the rest of the description still shows.
      if (!run.is_object() || !run.contains("txt") || !run["txt"].is_string()) continue;
      RunAttr a;
      a.fontSize = kSecretItemText;
      // Only the number 1 means white; a missing, non-numeric or other colour gets the run colour.
      const bool white = run.contains("color") && run["color"].is_number() && run["color"].get<double>() == 1;
      a.color = white ? Color3B::white() : kSecretItemRun;
      list->addHorizontalItem(a, 0.0f, run["txt"].get<std::string>());
    }
    list->setAnchorPoint({0, 1});
    list->setPosition(kListX, y);
    addChild(list, 2);
    desc_ = list;
    return;
  }
  LabelParams p;
  // A null desc, as left by a kind without a row, becomes an empty text.
  p.text = desc.is_string() ? desc.get<std::string>() : std::string();
  p.size = kSecretItemText;
  p.color = Color3B::white();
  auto label = specialLabel::create(p);
  label->setMaxLineWidth(kPicWidth);
  label->setAnchorPoint({0.5f, 1});
  label->setPosition(p_.showWidth / 2, y);
  addChild(label, 2);
  desc_ = label;
}

void TowerSecretSelItem::onTouch(ui::Widget& w, ui::TouchEventType type) {
  if (type != ui::TouchEventType::Ended) return;
  // A drag that ends on the card is no choice.
  if (!isClick(w.getTouchBeganPosition(), w.getTouchEndPosition())) return;
  // The shop must know it was opened from the tower, even if the choice then fails.
  if (secretType_ == kTowerKindMerchant && priShopM) priShopM->isClimbFlag = true;
  // The handler gets the card by reference and must take its own shared_ptr if it wants to keep
  // it.
  if (p_.callBack) p_.callBack(*this);
}

}  // namespace orv::app
