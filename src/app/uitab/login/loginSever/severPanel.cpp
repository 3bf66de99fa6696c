/*
 * Shows the zones and teams copied from the login controller when the panel is constructed.
 * build() loads the layout and creates the fixed widgets: ten reusable zone rows, their dividers
 * and one row per visible team. The page buttons come last, because adding them ends by selecting
 * a page, and that selection works on the rows made before. A tap on a page button runs
 * listBtnEvent, which switches between grid and teams and refills the grid. Choosing a zone is
 * left to the rows, which post it themselves.
 */
#include "app/uitab/login/loginSever/severPanel.h"

#include "app/common/LangM.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/login/LoginGlobals.h"
#include "app/uitab/common/ScreenVeil.h"
#include "app/uitab/login/LoginWidgets.h"
#include "app/uitab/login/UILoginController.h"
#include "app/uitab/login/loginSever/severGame.h"
#include "app/uitab/login/loginSever/severIntro.h"
#include "app/uitab/login/loginSever/severRmd.h"
#include "app/uitab/login/loginSever/zoneTexts.h"

namespace orv::app {
namespace {

// Both the zone grid and the team rows use these columns. The grid fills left to right, then down,
// so slot 3 lies in column 1 of row 1, at (370, 270).
constexpr float kColumns[2] = {10, 370};
constexpr float kRows[5] = {340, 270, 200, 130, 60};
constexpr float kDividerRows[5] = {330, 260, 190, 120, 50};

}  // namespace

// Without a login controller both lists stay empty. They are copies, so a later change in the
// controller does not reach an open panel.
severPanel::severPanel(severGame& entryPanel) : super_(entryPanel.weak_from_this()) {
  if (auto* c = loginController()) {
    grand_ = c->weak_from_this();
    allZone_ = c->allZone();
    playerLst_ = c->playerLst();
  }
}

std::shared_ptr<severPanel> severPanel::create(severGame& entryPanel) {
  // build() runs after construction because its weak_from_this() needs an object that a shared_ptr
  // already owns.
  auto p = engine::make<severPanel>(entryPanel);
  p->build();
  return p;
}

UILoginController* severPanel::grand() const { return dynamic_cast<UILoginController*>(grand_.lock().get()); }

// Either end missing means the own-teams page. In English, positions 11 to 20 give "Server 11-20",
// and a page holding only position 21 gives "Server 21".
std::string severPanel::pageLabel(std::optional<size_t> floor, std::optional<size_t> ceil) {
  if (!floor || !ceil) return getLangTxt("推 荐");
  const bool english = config().isEnglish();
  if (*floor == *ceil)
    return english ? "Server " + std::to_string(*floor) : std::to_string(*floor) + getLangTxt("区");
  if (english) return "Server " + std::to_string(*floor) + "-" + std::to_string(*ceil);
  return std::to_string(*floor) + getLangTxt("区") + "-" + std::to_string(*ceil) + getLangTxt("区");
}

std::string severPanel::pageTitle(std::optional<size_t> floor, std::optional<size_t> ceil) {
  if (!floor || !ceil) return getLangTxt("本账号拥有的战队");
  if (*floor == *ceil) return getLangTxt("服务器列表");
  if (config().isEnglish()) return "Server " + std::to_string(*floor) + " - " + std::to_string(*ceil);
  return std::to_string(*floor) + getLangTxt("区") + " - " + std::to_string(*ceil) + getLangTxt("区") +
         getLangTxt("服务器列表");
}

void severPanel::build() {
  setName("severPanel");
  engine::Size screen = screenSize();
  veilScreen(*this);
  // The listeners hold the panel weakly. A strong reference would make a cycle, since the panel
  // owns the widgets that own the listeners.
  std::weak_ptr<engine::Node> self = weak_from_this();
  auto close = [self] {
    if (auto n = self.lock()) n->removeFromParent();
  };
  login::onRelease(*this, close);

  bg_ = login::loadPanelLayout(kLayout, {720, 460});
  bg_->setAnchorPoint({0.5f, 0.5f});
  bg_->setPosition(screen.width / 2, screen.height / 2);
  bg_->setTouchEnabled(true);  // taps on the list do not reach the veil
  bg_->setSwallowTouches(true);
  addChild(bg_);
  PanelBackButton::create(this, [close](engine::ui::Widget&, engine::ui::TouchEventType) { close(); });

  login::setLayoutText(*bg_, "all_lab", "所有服务器");
  login::part<engine::ui::Text>(*bg_, "last_lab")->setString(getLangTxt("上次登录的服务器") + getLangTxt("："));
  severName_ = login::part<engine::ui::Text>(*bg_, "last_sever_lab");
  severState_ = login::part<engine::ui::Text>(*bg_, "last_state_lab");
  severNum_ = login::part<engine::ui::Text>(*bg_, "last_num_lab");
  severName_->setPosition(severName_->getPositionX() - 100, severName_->getPositionY());
  numListview_ = login::part<engine::ui::ListView>(*bg_, "num_listview");
  selectDesc_ = login::part<engine::ui::Text>(*bg_, "select_lab");
  severBg_ = login::part<engine::ui::Widget>(*bg_, "sever_panel");
  playerLv_ = login::part<engine::ui::ListView>(*bg_, "rmd_listview");
  playerBg_ = login::part<engine::ui::Widget>(*bg_, "rmd_panel");
  // The teams are the list's content, so they scroll inside it and go with
  // it when the page changes.
  if (playerBg_->getParent() != playerLv_.get()) {
    // A node has one parent at a time, so the panel is detached before the list takes it. The
    // playerBg_ reference keeps it alive in between.
    playerBg_->removeFromParent();
    playerLv_->pushBackCustomItem(playerBg_);
  }

  // initNumLv must stay last: it selects a page at once, which reads the grid rows, the dividers,
  // the team rows and the empty-teams line.
  setSever();
  initSeverView();
  initBestView();
  initNumLv();
}

void severPanel::setSever() {
  auto* c = grand();
  // With no zone chosen before, the name and state keep the texts they got from the layout.
  if (!c || !c->lastSeverInfo()) return;
  const ZoneRecord& z = *c->lastSeverInfo();
  severName_->setString(z.ZoneName);
  // A new zone reads as recommended on this line, whereas the grid rows show the plain state.
  auto st = zoneStateOrNew(z);
  severState_->setString(st.text);
  severState_->setTextColor({st.color.r, st.color.g, st.color.b, 255});
}

void severPanel::initNumLv() {
  // Full blocks come first, then the remainder. With 23 zones the pages are 1-10, 11-20 and 21-23,
  // followed by the own-teams page. With no zones only the own-teams page is made.
  const size_t n = allZone_.size();
  for (size_t block = 0; block < n / kZonesPerPage; ++block)
    initZoneBtn(block * kZonesPerPage + 1, (block + 1) * kZonesPerPage);
  if (size_t rest = n % kZonesPerPage; rest > 0) initZoneBtn(n - rest + 1, n);
  initZoneBtn(std::nullopt, std::nullopt);
  // The own-teams page was added just before, so the last index exists even without zones, and it
  // is the page shown first.
  listBtnEvent(numList_.size() - 1);
}

void severPanel::initZoneBtn(std::optional<size_t> floor, std::optional<size_t> ceil) {
  Page page{floor, ceil, engine::ui::Layout::create(), engine::ui::ImageView::create("res/uitab/uiLogin/textures/be_select.png"),
            nullptr};
  page.button->setName("page");
  page.button->setContentSize({185, 45});
  const bool own = !floor;
  page.label = MyLabel::create(login::labelAt(pageLabel(floor, ceil), 24, own ? engine::Color3B{0, 255, 0} : kPageColor, 88, 20));
  page.button->addChild(page.label, 2);
  auto divider = engine::ui::ImageView::create("res/common/texture/division_silver.png");
  divider->setScale(0.35f, 0.7f);
  divider->setPosition(88, 0);
  page.button->addChild(divider, 1);
  page.press->setPosition(88, 22);
  page.press->setVisible(false);
  page.button->addChild(page.press, 0);
  // Taken before the push_back below, so it is the place this page gets in numList_. The listener
  // keeps this number, so pages must not be reordered or removed later.
  const size_t index = numList_.size();
  page.button->setTouchEnabled(true);
  std::weak_ptr<engine::Node> self = weak_from_this();
  std::weak_ptr<engine::ui::ImageView> press = page.press;
  page.button->addTouchEventListener([self, press, index](engine::ui::Widget&, engine::ui::TouchEventType type) {
    using T = engine::ui::TouchEventType;
    auto p = press.lock();
    if (type == T::Began && p) p->setVisible(true);
    if (type == T::Canceled && p) p->setVisible(false);
    if (type == T::Ended)
      if (auto n = self.lock()) static_cast<severPanel&>(*n).listBtnEvent(index);
  });
  // Inserting at the top reverses the order on screen. With 23 zones the list reads own teams,
  // 21-23, 11-20, 1-10, so an index in numList_ is not a row in the list.
  numListview_->insertCustomItem(page.button, 0);
  numList_.push_back(std::move(page));
}

std::vector<engine::ui::Widget*> severPanel::pageButtonsFromTop() const {
  std::vector<engine::ui::Widget*> out;
  for (auto& item : numListview_->getItems()) out.push_back(item.get());
  return out;
}

void severPanel::initSeverView() {
  // The rows are made once and carry no zone yet. listBtnEvent fills them and switches off those a
  // page does not need.
  for (size_t i = 0; i < kZonesPerPage; ++i) {
    auto row = severIntro::create();
    row->setPosition(kColumns[i % 2], kRows[i / 2]);
    severBg_->addChild(row, 1);
    severView_.push_back(row);
  }
  for (float y : kDividerRows) {
    auto d = engine::ui::ImageView::create("res/common/texture/division_white.png");
    d->setScaleX(4);
    d->setPosition(185, y);
    severBg_->addChild(d);
    severDiv_.push_back(d);
  }
}

// Teams whose zone is missing from the zone list are left out of the own-teams page.
bool severPanel::checkZoneVisible(int64_t zoneId) const {
  for (const auto& z : allZone_)
    if (z.ZoneID == zoneId) return true;
  return false;
}

void severPanel::initBestView() {
  // These pointers refer into playerLst_, which must not change while this function runs.
  std::vector<const PlayerEntry*> shown;
  for (const auto& e : playerLst_)
    if (checkZoneVisible(e.ZoneID)) shown.push_back(&e);
  // Two rows a line, 100 px a line from the top: room for every line, an
  // odd last row included.
  const float height = static_cast<float>((shown.size() + 1) / 2) * 105.0f;
  playerBg_->setContentSize({565, height});
  for (size_t i = 0; i < shown.size(); ++i) {
    auto row = severRmd::create();
    row->setDetail(*shown[i], allZone_);
    // Rows are placed from the top down by their lower edge. Three teams need two lines and a
    // height of 210, so the first two rows stand at y 110 and the third at y 10.
    row->setPosition(kColumns[i % 2], height - 100.0f - 100.0f * static_cast<float>(i / 2));
    playerBg_->addChild(row);
    bestView_.push_back(row);
  }
  // The panel was already an item of the list when its height changed, so the list has to lay
  // itself out again.
  playerLv_->refreshView();
  // An account without a team yet says so where its teams would stand.
  if (auto* parent = playerLv_->getParent()) {
    const engine::Size size = playerLv_->getContentSize();
    const engine::Vec2 at = playerLv_->getPosition();
    const engine::Vec2 anchor = playerLv_->getAnchorPoint();
    emptyTeams_ = engine::ui::Text::create(getLangTxt(kNoTeamText), "", 24);
    emptyTeams_->setAnchorPoint({0.5f, 0.5f});
    // Finds the middle of the list whatever its anchor. A list 500 wide at x 100 with anchor 0
    // gives 100 + 500 * 0.5 = 350, and with anchor 0.5 its own position is already the middle.
    emptyTeams_->setPosition(at.x + size.width * (0.5f - anchor.x), at.y + size.height * (0.5f - anchor.y));
    emptyTeams_->setFitWidth(size.width - 40);
    emptyTeams_->setVisible(false);
    parent->addChild(emptyTeams_, 5);
  }
}

void severPanel::listBtnEvent(size_t index) {
  if (index >= numList_.size()) return;
  for (size_t i = 0; i < numList_.size(); ++i) {
    numList_[i].press->setVisible(i == index);
    // The selected button keeps its highlight and takes no touches until another page is chosen.
    numList_[i].button->setTouchEnabled(i != index);
  }
  const Page& page = numList_[index];
  selectDesc_->setString(pageTitle(page.floor, page.ceil));
  const bool own = !page.floor;
  severBg_->setEnabled(!own);
  playerLv_->setEnabled(own);
  // The line is absent when the team list had no parent to hold it.
  if (emptyTeams_) emptyTeams_->setVisible(own && bestView_.empty());
  if (own) return;
  const size_t floor = *page.floor, ceil = *page.ceil;
  // Zones are shown from the highest position down. Page 21-23 uses three slots: slot 0 shows
  // position 23, which is allZone_[22], slot 2 shows position 21, and slots 3 to 9 are switched
  // off.
  const size_t used = ceil - floor + 1;
  for (size_t slot = 0; slot < severView_.size(); ++slot) {
    // The slot is compared with the page size first, so the unsigned subtraction cannot wrap below
    // zero. The last test keeps the index inside allZone_.
    const bool on = slot < used && ceil - slot >= 1 && ceil - slot <= allZone_.size();
    severView_[slot]->setEnabled(on);
    if (on) severView_[slot]->setIntro(allZone_[ceil - slot - 1]);
  }
  // A one-position page has one row; a range page draws every divider.
  for (size_t d = 0; d < severDiv_.size(); ++d) severDiv_[d]->setEnabled(floor != ceil || d == 0);
}

}  // namespace orv::app
