/*
 * Shows the seasons as a list of buttons that unfold into level groups and reports the chosen pair
 * as an event. A touch on a closed season unfolds it, folds up the others and chooses its top
 * group; a touch on a group moves the choice within that season. Either way
 * secondButton::openEvent posts the event. Each button holds a plain reference to the one above
 * it, group to season and season to list, so a parent must outlive its children.
 */
#include "app/uitab/ladder/history/seasonButtons.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/common/events/LadderEvents.h"
#include "app/config/BuildConfig.h"
#include "app/props/ladderlvlgroupprop.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app::ladderHistory {

using namespace engine;

namespace {

// The label of both kinds of button: outlined, white.
constexpr float kSeasonFont = 22, kGroupFont = 20;
// A group slot of an open season; the groups stand under the season's own
// button, group 6 at the top.
constexpr float kGroupSlot = 46;

void seasonButtonsPlay(const char* file, const void* owner) {
  if (Audio) Audio->playSound(file, owner);
}

}  // namespace

// ---- secondButton ----

secondButton::secondButton(topButton& season) : parent_(season) {
  setAnchorPoint({0.5f, 0.5f});
  setContentSize({kWidth, kHeight});
}

std::shared_ptr<secondButton> secondButton::create(topButton& season) {
  auto b = make<secondButton>(season);
  b->build();
  return b;
}

void secondButton::build() {
  btn_ = ui::Button::create(kNormal, kPressed);
  btn_->setScale9Enabled(true);
  btn_->setContentSize({kWidth, kHeight});
  btn_->setAnchorPoint({0.5f, 0.5f});
  btn_->setPosition({kWidth / 2, kHeight / 2});
  btn_->setTitleFontSize(kGroupFont);
  btn_->setTitleColor(Color3B::white());
  btn_->addTouchEventListener([this](ui::Widget&, ui::TouchEventType type) {
    // Acts on release only, and a group that is already chosen does not post a second time.
    if (type != ui::TouchEventType::Ended || highlight_) return;
    seasonButtonsPlay(kSound, this);
    openEvent();
  });
  addChild(btn_);
}

void secondButton::setBtnTitle(int group) {
  section_ = group;
  // The band of the level-group table; the tens of the group when it has no row.
  const auto* row = props::ladderlvlgroupprop().getProp(group);
  // Without a table row, group 6 gives 10 * 6 - 9 = 51 to 60.
  const int begin = row ? row->BeginLvl : 10 * group - 9;
  const int end = row ? row->EndLvl : 10 * group;
  const std::string levels = std::to_string(begin) + "-" + std::to_string(end);
  btn_->setTitleText(config().isEnglish() ? "Lv. " + levels : levels + "组");
}

std::string secondButton::title() const { return btn_->getTitleText(); }

// Walks all six groups of the season, so it must not run before topButton::build has made them. It
// does not test highlight_: a season opened again posts for group 6 even if that group was still
// chosen.
void secondButton::openEvent() {
  for (int g = 1; g <= topButton::kGroups; ++g)
    if (secondButton& other = parent_.secBtn(g); &other != this) other.closeEvent();
  highlight_ = true;
  // The pressed picture becomes the normal one, so the button keeps its chosen look after the
  // finger is lifted.
  btn_->loadTextureNormal(kPressed);
  btn_->setTouchEnabled(false);
  // Posted last, when this group is already marked and the others are released, so a listener
  // finds the new choice in place.
  if (ObjNotificationM)
    ObjNotificationM->postEvent(LADDER_HISTORY, EventData{{"ssID", parent_.seasonID()}, {"secID", section_}});
}

void secondButton::closeEvent() {
  highlight_ = false;
  btn_->loadTextureNormal(kNormal);
  btn_->setTouchEnabled(true);
}

// ---- topButton ----

topButton::topButton(listButton& list) : list_(list) {
  setAnchorPoint({0, 0});
  setContentSize({kWidth, kClosedHeight});
}

std::shared_ptr<topButton> topButton::create(listButton& list) {
  auto b = make<topButton>(list);
  b->build();
  return b;
}

void topButton::build() {
  btn_ = ui::Button::create(kBtn);
  btn_->setScale9Enabled(true);
  btn_->setContentSize({kBtnW, kBtnH});
  // Anchored at its top edge, so layOut can hang it from the top of the season whether that is
  // open or closed.
  btn_->setAnchorPoint({0.5f, 1.0f});
  btn_->setTitleFontSize(kSeasonFont);
  btn_->setTitleColor(Color3B::white());
  btn_->addTouchEventListener([this](ui::Widget&, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended) return;
    if (highlight_) {
      seasonButtonsPlay(kCloseSound, this);
      closeBtn();
    } else {
      seasonButtonsPlay(kOpenSound, this);
      openBtn();
    }
  });
  addChild(btn_, 2);

  overlay_ = ui::ImageView::create(kOpenOverlay);
  overlay_->setScale9Enabled(true);
  overlay_->setContentSize({kBtnW, kBtnH});
  overlay_->setAnchorPoint({0.5f, 0.5f});
  overlay_->setPosition({kBtnW / 2, kBtnH / 2});
  overlay_->setTouchEnabled(false);
  overlay_->setVisible(false);
  btn_->addChild(overlay_, 1);

  for (int g = 1; g <= kGroups; ++g) {
    auto group = secondButton::create(*this);
    group->setBtnTitle(g);
    // The groups exist from the start, but they are hidden and disabled while the season is
    // closed; openBtn and closeBtn switch both together.
    group->setVisible(false);
    group->setEnabled(false);
    secBtn_[static_cast<size_t>(g - 1)] = group;
    addChild(group, 1);
  }
  // Comes after the loop because layOut places all six groups.
  layOut();
}

void topButton::setBtnTitle(int64_t seasonID, int64_t maxID) {
  seasonID_ = seasonID;
  maxID_ = maxID;
  btn_->setTitleText(title());
}

std::string topButton::title() const {
  const std::string n = std::to_string(seasonID_);
  return config().isEnglish() ? "Season " + n : "第" + n + "届";
}

// Reads the current height, so the content size must be set first. Open, the height is 330 and the
// season's button fills 279 to 330. Group 6 is centred at 46 * 5.5 = 253 and reaches up to 274,
// just below it.
void topButton::layOut() {
  const float h = getContentSize().height;
  btn_->setPosition({kWidth / 2, h});
  for (int g = 1; g <= kGroups; ++g)
    secBtn_[static_cast<size_t>(g - 1)]->setPosition({kWidth / 2, kGroupSlot * (static_cast<float>(g) - 0.5f)});
}

void topButton::openBtn() {
  highlight_ = true;
  overlay_->setVisible(true);
  setContentSize({kWidth, kOpenHeight});
  layOut();
  for (auto& g : secBtn_) {
    g->setEnabled(true);
    g->setVisible(true);
  }
  // highlight_ is already set here, but this season is passed as the one to keep and so stays
  // open.
  list_.closeOthers(*this);
  // Choosing posts the request, so the season is laid open before it.
  secBtn(kGroups).openEvent();
}

void topButton::closeBtn() {
  highlight_ = false;
  overlay_->setVisible(false);
  setContentSize({kWidth, kClosedHeight});
  layOut();
  for (auto& g : secBtn_) {
    g->setVisible(false);
    g->setEnabled(false);
  }
  // The season has shrunk from 330 to 55, so the list has to move the ones below it up.
  list_.relayout();
}

// ---- listButton ----

listButton::listButton() {
  setAnchorPoint({0, 0});
  setContentSize({kWidth, kHeight});
  setDirection(ui::ScrollView::Direction::Vertical);
  setBounceEnabled(true);
  setGravity(ui::ListView::Gravity::CenterHorizontal);
}

std::shared_ptr<listButton> listButton::create() { return make<listButton>(); }

void listButton::init(int64_t maxSID) {
  // Building again would add a second set of buttons to the list, so a later call is refused, even
  // with a newer season id.
  if (!topBtn_.empty()) {
    logError("listButton: built once; the seasons stay as they are");
    return;
  }
  maxSID_ = std::max<int64_t>(maxSID, 1);
  // A maxSID_ of 250 gives 250 - 200 + 1 = 51, so seasons 250 to 51 are listed; a maxSID_ of 5
  // would give -194 and is raised to 1.
  const int64_t oldest = std::max<int64_t>(1, maxSID_ - kMaxSeasons + 1);
  // Counts down because each button is appended, which leaves the newest at the top.
  for (int64_t id = maxSID_; id >= oldest; --id) {
    auto b = topButton::create(*this);
    b->setBtnTitle(id, maxSID_);
    pushBackCustomItem(b);
    topBtn_.emplace(id, std::move(b));
  }
  refreshView();
}

topButton* listButton::topBtn(int64_t seasonID) const {
  auto it = topBtn_.find(seasonID);
  return it == topBtn_.end() ? nullptr : it->second.get();
}

topButton* listButton::openSeason() const {
  for (const auto& [id, b] : topBtn_)
    if (b->highlight()) return b.get();
  return nullptr;
}

// closeBtn changes the buttons but not the map, so closing them inside this loop is sound. The
// final relayout is needed even when nothing was closed, because the kept season has just grown.
void listButton::closeOthers(const topButton& keep) {
  for (const auto& [id, b] : topBtn_)
    if (b.get() != &keep && b->highlight()) b->closeBtn();
  relayout();
}

void listButton::relayout() { refreshView(); }

}  // namespace orv::app::ladderHistory
