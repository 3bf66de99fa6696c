/*
 * Builds the login panel for remembered accounts and the drop-down that lists them. create()
 * prepares the panel and its account text; initView() then wires the tap and builds the drop-down,
 * with initToolBox() making the list that setToolBox() fills from the account store. A tapped row
 * copies its name and password into the panel and closes the drop-down. A deleted row removes its
 * record and posts DELETE_ACCOUNT with the count left, on which the panel resizes the box. The
 * drop-down hangs on the login layer, not on the panel, so the panel has to take it away itself.
 */
#include "app/uitab/login/loginChild/loginSelectAccount.h"

#include "app/GameDataM.h"
#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/LoginEvents.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/login/LoginGlobals.h"
#include "app/uitab/login/LoginWidgets.h"
#include "app/uitab/login/UILoginController.h"
#include "engine/actions/Actions.h"
#include "platform/JsonFields.h"

namespace orv::app {

// ---- accountLayout ----

std::shared_ptr<accountLayout> accountLayout::create(const std::string& userName) {
  auto row = engine::make<accountLayout>(userName);
  // Kept out of the constructor because weak_from_this() yields a usable pointer only once a
  // shared pointer owns the row.
  row->build();
  return row;
}

void accountLayout::build() {
  setName("accountLayout");
  setContentSize({kWidth, kHeight});
  setTouchEnabled(true);
  label_ = BaseLabel::create();
  label_->setFontSize(24);
  // Limit and cut are both 11, so a name of 12 ASCII letters shows its first 11 and the dots.
  label_->setString(GetShortName(userName_, kShownWidth, kShownWidth));
  label_->setAnchorPoint({0, 0.5f});
  label_->setPosition(10, kHeight / 2);
  addChild(label_);
  del_ = engine::ui::ImageView::create("res/uitab/uiLogin/textures/del_img.png");
  del_->setPosition(225, 15);
  addChild(del_);
  // The row owns the icon through del_; a strong capture in the icon's handler would be a cycle
  // that keeps the row alive.
  std::weak_ptr<engine::Node> self = weak_from_this();
  login::onRelease(*del_, [self] {
    if (auto n = self.lock()) static_cast<accountLayout&>(*n).deleteAccount();
  });
}

size_t accountLayout::getIdNum() {
  // The accounts slot is selected before it is read; a missing store or a failed selection counts
  // as 0.
  if (!GameDataM || !GameDataM->setState(GAMEDATA_SLOT_ACCOUNTS)) return 0;
  return GameDataM->accounts().size();
}

void accountLayout::deleteAccount() {
  // Taking the row out of the list may drop its last owner, so this reference keeps it alive to
  // the end of the method.
  auto keep = ptr();
  if (GameDataM && GameDataM->setState(GAMEDATA_SLOT_ACCOUNTS)) GameDataM->delIDNode(userName_);
  // Counted after the deletion, so the event carries the number that remains.
  const size_t left = getIdNum();
  del_->setTouchEnabled(false);
  setContentSize({0, 0});
  // Rows sit in the list's inner container; the list itself is further up.
  engine::ui::ListView* list = nullptr;
  for (engine::Node* n = getParent(); n && !list; n = n->getParent()) list = dynamic_cast<engine::ui::ListView*>(n);
  std::optional<size_t> index = list ? list->getIndex(this) : std::nullopt;
  // Goes through the list when the row is one of its items; a row outside a list simply leaves its
  // parent.
  if (index) list->removeItem(*index);
  else removeFromParent();
  // Posted last, so the row has already gone when the panel's listener resizes and refreshes the
  // list.
  if (ObjNotificationM) ObjNotificationM->postEvent(DELETE_ACCOUNT, EventData{{"idNum", left}});
}

// Measures the whole text first and cuts only between characters. With both limits at 11, seven
// Chinese characters are 14 wide; the running width reaches 12 at the sixth, so six are shown with
// the dots.
std::string accountLayout::GetShortName(std::string_view text, size_t greatest, std::optional<size_t> kept) {
  // By default three columns are left for the dots: a limit of 10 keeps 7. The test stops the
  // unsigned subtraction from wrapping at limits below 3.
  const size_t keep = kept.value_or(greatest > 3 ? greatest - 3 : 0);
  struct Char {
    size_t begin, length, width;
  };
  std::vector<Char> chars;
  size_t total = 0;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    // The lead byte alone gives the length of the UTF-8 sequence; the bytes after it are not
    // checked.
    if (b >= 1 && b <= 127) length = 1;
    else if (b >= 192 && b <= 223) length = 2;
    else if (b >= 224 && b <= 239) length = 3;
    else if (b >= 240 && b <= 247) length = 4;
    if (length == 0) {  // a continuation byte, 0 or 248-255: skipped
      ++i;
      continue;
    }
    // A sequence cut off by the end of the text is clipped to the bytes there are, and its width
    // follows from the clipped length.
    length = std::min(length, text.size() - i);
    const size_t width = length == 1 ? 1 : 2;
    chars.push_back({i, length, width});
    total += width;
    i += length;
  }
  // A text that fits comes back byte for byte, including bytes the scan skipped; a shortened one
  // lacks them.
  if (total <= greatest) return std::string(text);
  std::string out;
  size_t sum = 0;
  for (const auto& c : chars) {
    out.append(text.substr(c.begin, c.length));
    sum += c.width;
    // Tested after appending, so the character that crosses the limit is kept, and at least one is
    // shown even when keep is 0.
    if (sum >= keep) break;
  }
  return out + "...";
}

// ---- loginSelectAccount ----

std::shared_ptr<loginSelectAccount> loginSelectAccount::create(UILoginController& loginScreen) {
  auto p = engine::make<loginSelectAccount>(loginScreen);
  p->initCCS();
  p->resMsg();
  p->passwordBg().setEnabled(false);
  p->password_->setTouchEnabled(false);
  p->account_->setTouchEnabled(false);
  // The hidden box stays in use: its position and size place the frame, the hint and the
  // drop-down, and setAccount() reads its text.
  p->account_->setVisible(false);
  p->accountBg().setTouchEnabled(true);
  p->createAccountTxt();
  return p;
}

void loginSelectAccount::createAccountTxt() {
  auto frame = engine::ui::ImageView::create("res/uitab/uiLogin/textures/input_bg.png");
  frame->setScale9Enabled(true);
  frame->setCapInsets(engine::Rect(50, 10, 61, 11));
  frame->setContentSize({256, 46});
  frame->setAnchorPoint({0, 0});
  frame->setPosition(account_->getPosition());
  accountBg().addChild(frame);
  myAccountLab_ = BaseLabel::create();
  myAccountLab_->setFontSize(25);
  myAccountLab_->setAnchorPoint({0, 0.5f});
  myAccountLab_->setPosition(5, 23);
  frame->addChild(myAccountLab_);
}

void loginSelectAccount::setAccount(const std::string& value) {
  loginMainPanel::setAccount(value);
  // The label copies what the box holds after the base class has set it. Before createAccountTxt()
  // there is no label, and only the base class is updated.
  if (myAccountLab_) myAccountLab_->setString(account_->getText());
}

void loginSelectAccount::initView() {
  std::weak_ptr<engine::Node> self = weak_from_this();
  login::onRelease(accountBg(), [self] {
    if (auto n = self.lock()) {
      auto& p = static_cast<loginSelectAccount&>(*n);
      p.setDropDownOpen(!p.dropDownOpen());
    }
  });
  auto hint = engine::ui::Text::create(getLangTxt("点击账号可以选择其他账号"), config().FONT_NAME, 20);
  hint->setTextColor({195, 195, 195, 255});
  // Kept within the account box: wraps where a language's text is longer.
  hint->setMaxLineWidth(account_->getContentSize().width);
  hint->setTextHorizontalAlignment(engine::ui::TextHAlignment::Center);
  hint->setPosition(account_->getPositionX() + account_->getContentSize().width / 2, account_->getPositionY() - 20);
  accountBg().addChild(hint);
  initToolBox();
  setToolBox();
}

// Makes a screen-sized touch layer with the box on it, so a tap beside the box closes the
// drop-down. The box's place is computed once, from where the panel stands at this moment; later
// moves of the panel are not followed.
void loginSelectAccount::initToolBox() {
  toolBoxLay_ = engine::ui::Layout::create();
  toolBoxLay_->setName("account_drop_down");
  toolBoxLay_->setContentSize(screenSize());
  toolBoxLay_->setTouchEnabled(true);
  std::weak_ptr<engine::Node> self = weak_from_this();
  login::onRelease(*toolBoxLay_, [self] {
    if (auto n = self.lock()) static_cast<loginSelectAccount&>(*n).setDropDownOpen(false);
  });
  tb_ = engine::ui::ImageView::create("res/common/texture/background/bg_18.png");
  tb_->setScale9Enabled(true);
  tb_->setCapInsets(engine::Rect(35, 35, 31, 31));
  tb_->setAnchorPoint({0, 1});
  // In screen space: 105 px right of the panel's left edge, at the account box's height.
  auto corner = accountBg().convertToWorldSpace(account_->getPosition());
  auto left = convertToWorldSpace({0, 0});
  tb_->setPosition(left.x + 105, corner.y);
  tb_->setTouchEnabled(true);  // a tap on the frame is no tap beside the rows
  toolBoxLay_->addChild(tb_);
  tbLv_ = engine::ui::ListView::create();
  tbLv_->setClippingEnabled(true);
  tbLv_->setAnchorPoint({0, 1});
  tb_->addChild(tbLv_);
  otherAccount_ = engine::ui::Layout::create();
  otherAccount_->setContentSize({226, 30});
  otherAccount_->setPosition(15, 5);
  tb_->addChild(otherAccount_, 10);
  login::putLabel(*otherAccount_, "其他账号", 22, {113, 15});
  login::onRelease(*otherAccount_, [self] {
    auto n = self.lock();
    if (!n) return;
    auto& p = static_cast<loginSelectAccount&>(*n);
    // The drop-down goes and the listener is dropped before the event is posted, so handlers of
    // LOGIN_OTHER_ACCOUNT run with both gone. The key has to name the same object as at
    // registration.
    if (p.toolBoxLay_) p.toolBoxLay_->removeFromParent();
    if (ObjNotificationM) {
      ObjNotificationM->removeEventListener(DELETE_ACCOUNT, ListenerKey::object(&p));
      ObjNotificationM->postEvent(LOGIN_OTHER_ACCOUNT);
    }
  });
  if (ObjNotificationM)
    ObjNotificationM->addEventListener(
        DELETE_ACCOUNT,
        [self](EventData* payload) {
          auto n = self.lock();
          if (!n || !payload) return;
          auto count = platform::readInt(*payload, "idNum", 0, 1000, "account deletion");
          // Without a usable count from 0 to 1000 the box keeps its height.
          if (count.present()) static_cast<loginSelectAccount&>(*n).setBoxHeight(static_cast<size_t>(*count.value));
        },
        ListenerKey::object(this));
  // Closed before it joins the layer, so it does not appear open.
  setDropDownOpen(false);
  if (engine::Node* layer = loginLayer()) layer->addChild(toolBoxLay_, kDropDepth);
}

void loginSelectAccount::setToolBox() {
  size_t count = 0;
  if (GameDataM && GameDataM->setState(GAMEDATA_SLOT_ACCOUNTS)) {
    std::weak_ptr<engine::Node> self = weak_from_this();
    for (const auto& record : GameDataM->accounts()) {
      auto row = accountLayout::create(record.userName);
      // Name and password are copied into the handler, which outlives the loop's record.
      login::onRelease(*row, [self, name = record.userName, pw = record.password] {
        auto n = self.lock();
        if (!n) return;
        auto& p = static_cast<loginSelectAccount&>(*n);
        p.setAccount(name);
        p.setPassword(pw);
        p.setDropDownOpen(false);
      });
      tbLv_->pushBackCustomItem(row);
      ++count;
    }
  }
  // Also runs with no accounts, which leaves a box one row high for the other-account row.
  setBoxHeight(count);
}

// One row is added for the other-account entry: 0 accounts give 40, 2 give 120, and 3 reach 160,
// where the height stays for larger counts.
float loginSelectAccount::boxHeightFor(size_t count) {
  return count > 3 ? kMaxHeight : kRowHeight * static_cast<float>(count) + kRowHeight;
}

void loginSelectAccount::setBoxHeight(size_t count) {
  const float h = boxHeightFor(count);
  tb_->setContentSize({kDropWidth, h});
  // The list leaves the bottom row free. For 2 accounts the box is 120 high and the list 80, its
  // top edge at 115.
  tbLv_->setContentSize({kDropWidth - 10, h - kRowHeight});
  tbLv_->setPosition(5, h - 5);
  tbLv_->refreshView();
}

bool loginSelectAccount::dropDownOpen() const { return toolBoxLay_ && toolBoxLay_->isEnabled(); }

void loginSelectAccount::setDropDownOpen(bool open) {
  if (!toolBoxLay_) return;
  // The enabled flag is what dropDownOpen() reads, so it has to change together with the
  // visibility.
  toolBoxLay_->setEnabled(open);
  toolBoxLay_->setVisible(open);
}

void loginSelectAccount::removeSelf() {
  // As a child of the login layer, the drop-down would otherwise stay on the screen after the
  // panel has gone.
  if (toolBoxLay_) toolBoxLay_->removeFromParent();
  loginMainPanel::removeSelf();
}

}  // namespace orv::app
