/*
 * Turns the own-seasons reply into list rows. A reply is first read into OwnSeason entries; a
 * refused one changes nothing, while an empty one puts a picture in place of the rows. The first
 * accepted reply builds the rows, and a later one refills them only when its number of seasons
 * differs. The list and the panel belong to the screen and are held weakly, so the code that
 * touches them locks them first, and the destructor takes back whatever was added to them.
 */
#include "app/uitab/ladder/history/myHistory.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/UIControl.h"
#include "app/network/MsgID.h"
#include "app/props/ladderlvlgroupprop.h"
#include "app/props/laddersectiongradeprop.h"
#include "app/common/LangM.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/ladder/ladderText.h"
#include "app/uitab/ladder/PvpPanelOwner.h"
#include "app/uitab/ladder/history/ladderHistoryScreen.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app::ladderHistory {

using namespace engine;

namespace {

constexpr const char* kOwnWhere = "own ladder seasons reply";
constexpr Color3B kOwnGrey{170, 170, 170};
constexpr Color3B kOwnCyan{0, 247, 254};
constexpr float kOwnWordFont = 20, kOwnIdFont = 26, kOwnDescFont = 20;
constexpr float kOwnLabX = 20, kOwnDescX = 230;

}  // namespace

// An empty vector and nullopt mean different things to onReply: the first shows the no-season
// picture, the second leaves the screen as it was.
std::optional<std::vector<OwnSeason>> readOwnSeasons(const nlohmann::json& reply) {
  if (!reply.is_object()) {
    logError("myHistory: the reply is no record; the seasons stay as they are");
    return std::nullopt;
  }
  const auto lst = reply.find("MyRank");
  std::vector<OwnSeason> out;
  // A missing or null MyRank counts as a player without seasons, not as a bad reply.
  if (lst == reply.end() || lst->is_null()) return out;
  if (!lst->is_array()) {
    logError("myHistory: MyRank is no list; the seasons stay as they are");
    return std::nullopt;
  }
  // The size is checked before any entry is read, so one reply can make at most kMaxEntries rows.
  if (lst->size() > myHistory::kMaxEntries) {
    logError("myHistory: %zu seasons listed, more than %zu; the seasons stay as they are", lst->size(),
             myHistory::kMaxEntries);
    return std::nullopt;
  }
  for (const nlohmann::json& e : *lst) {
    const auto season = platform::readInt(e, "SeasonID", 1, INT32_MAX, kOwnWhere);
    if (!e.is_object() || !season.value) {
      logError("myHistory: a season entry without a season id; it is left out");
      continue;
    }
    // Only the season id is required. Another field that does not read stays empty and the entry
    // is kept, so its row still appears, with a dash if the line needs that field.
    OwnSeason s;
    s.seasonID = *season.value;
    s.lvlGroup = platform::readInt(e, "LvlGroup", 0, INT32_MAX, kOwnWhere).value;
    s.section = platform::readInt(e, "Section", 0, INT32_MAX, kOwnWhere).value;
    s.grade = platform::readInt(e, "Grade", 0, INT32_MAX, kOwnWhere).value;
    s.rank = platform::readInt(e, "Rank", 0, INT32_MAX, kOwnWhere).value;
    s.score = platform::readInt(e, "Score", 0, INT64_MAX, kOwnWhere).value;
    out.push_back(s);
  }
  return out;
}

std::string ownSeasonLine(const OwnSeason& entry) {
  // The range check comes before the cast to int, so a large id cannot wrap round to the number of
  // some other group.
  const auto* group = entry.lvlGroup && *entry.lvlGroup <= INT_MAX
                          ? props::ladderlvlgroupprop().getProp(static_cast<int>(*entry.lvlGroup))
                          : nullptr;
  // The grade's name is looked up from the score; the entry's own Section and Grade take no part
  // in the line.
  const auto* grade = entry.score ? props::laddersectiongradeprop().getDesc(*entry.score) : nullptr;
  if (!group || !grade || !entry.rank) {
    logError("myHistory: season %lld names no known group, grade or rank; its row shows none",
             static_cast<long long>(entry.seasonID));
    return "—";
  }
  return ladderStandingText(std::to_string(group->BeginLvl) + "-" + std::to_string(group->EndLvl), grade->Desc.pick(),
                            *entry.rank);
}

// ---- eachSeason ----

eachSeason::eachSeason() {
  setAnchorPoint({0, 0});
  setContentSize({kWidth, kHeight});
}

std::shared_ptr<eachSeason> eachSeason::create() {
  auto row = make<eachSeason>();
  row->init();
  return row;
}

void eachSeason::init() {
  // A second call returns here, so the children are added once.
  if (bg_) return;
  bg_ = ui::ImageView::create(kShade);
  bg_->setScale9Enabled(true);
  bg_->setContentSize({kWidth, kHeight});
  bg_->setAnchorPoint({0, 0});
  // The shade stays hidden until setEachData knows whether the season's number is odd.
  bg_->setVisible(false);
  addChild(bg_, 0);

  const float sizes[3] = {kOwnWordFont, kOwnIdFont, kOwnWordFont};
  const Color3B colors[3] = {kOwnGrey, Color3B::white(), kOwnGrey};
  // The season's number goes where the text table's form puts it.
  const std::string form = getLangTxt("第%s届战役");
  const size_t at = form.find("%s");
  // "第%s届战役" splits into "第" and "届战役", with the middle label left empty for the number. A form
  // without "%s" goes whole into the first label, and the last one stays empty.
  const std::string words[3] = {form.substr(0, at), "", at == std::string::npos ? "" : form.substr(at + 2)};
  for (size_t i = 0; i < lab_.size(); ++i) {
    lab_[i] = MyLabel::create(words[i], sizes[i], colors[i]);
    lab_[i]->setAnchorPoint({0, 0.5f});
    lab_[i]->setPosition({kOwnLabX, kHeight / 2});
    addChild(lab_[i], 1);
  }
  desc_ = MyLabel::create("", kOwnDescFont, kOwnCyan);
  desc_->setAnchorPoint({0, 0.5f});
  desc_->setPosition({kOwnDescX, kHeight / 2});
  addChild(desc_, 1);
}

// Needs init to have run, since it writes straight into the children; create sees to that. It can
// be called again to give the row another season.
void eachSeason::setEachData(const OwnSeason& entry) {
  seasonID_ = entry.seasonID;
  bg_->setVisible(entry.seasonID % 2 == 1);
  // The number is set before the loop below measures the labels, because its width decides where
  // the last part starts.
  lab_[1]->setString(std::to_string(entry.seasonID));
  // The three parts stand on one line, each after the one before.
  float x = kOwnLabX;
  for (auto& lab : lab_) {
    lab->setPosition({x, kHeight / 2});
    x += lab->getContentSize().width;
  }
  desc_->setString(ownSeasonLine(entry));
}

std::string eachSeason::seasonText() const {
  return lab_[0]->getString() + lab_[1]->getString() + lab_[2]->getString();
}

// ---- myHistory ----

myHistory::myHistory() = default;

myHistory::~myHistory() {
  // The wrapper pointer given here is the one init registered with, so the two must stay the same.
  if (auto ui = uiC_.lock(); ui && NetworkM) NetworkM->unregisterMsg(MsgID::msgid_P_MYRANK_ACK, ui.get());
  if (noSeason_) noSeason_->removeFromParent();
  // The list may already be gone, and then there is nothing to take out. Each row's index is
  // looked up afresh, because every removal shifts the rows below it.
  auto lst = lst_.lock();
  for (auto& row : eachSeason_)
    if (auto idx = lst ? lst->getIndex(row.get()) : std::nullopt) lst->removeItem(*idx);
}

// The screen must have found its list and panel before this runs, since both are taken here once
// and not looked for again.
void myHistory::init(ladderHistoryScreen& parent) {
  parent_ = &parent;
  if (parent.mineLv()) lst_ = std::static_pointer_cast<ui::ListView>(parent.mineLv()->ptr());
  if (parent.minePanel()) panel_ = std::static_pointer_cast<ui::Widget>(parent.minePanel()->ptr());
  auto ui = parent.owner() ? parent.owner()->panelUiC() : nullptr;
  uiC_ = ui;
  if (ui && NetworkM)
    NetworkM->registerMsg(MsgID::msgid_P_MYRANK_ACK,
                          guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& reply) { onReply(reply); }),
                          ui.get());
}

void myHistory::sendMsg() {
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_MYRANK_REQ, MsgData{{"Ext", 0}});
}

void myHistory::onReply(const nlohmann::json& reply) {
  // A refused reply returns before count_ moves, so the next good one is still treated as the
  // first.
  auto seasons = readOwnSeasons(reply);
  if (!seasons) return;
  // A count above the entries read means the entries.
  const auto held = static_cast<int64_t>(seasons->size());
  // With three entries read, a Num of 5 gives 3 and a Num of 2 keeps the first two; without a
  // usable Num all three stay. So the resize below can only shrink the list and never adds blank
  // seasons.
  const int64_t n = std::min(platform::readInt(reply, "Num", 0, INT32_MAX, kOwnWhere).valueOr(held), held);
  seasons->resize(static_cast<size_t>(n));
  // count_ starts at 1, so this holds for the first accepted reply alone.
  const bool first = count_ < 2;
  ++count_;
  if (first) {
    num_ = n;
    initEachSeason(*seasons);
  } else if (n != num_) {
    num_ = n;
    initData(*seasons);
  }
}

void myHistory::initEachSeason(const std::vector<OwnSeason>& seasons) {
  auto lst = lst_.lock();
  if (!lst) return;
  // Also called with false, which hides a picture left from before.
  showNoSeason(seasons.empty());
  for (const OwnSeason& s : seasons) {
    auto row = eachSeason::create();
    row->setEachData(s);
    // Each goes on top, so the last entry of the reply ends there.
    lst->insertCustomItem(row, 0);
    // eachSeason_ mirrors the list from top to bottom: entries for seasons 3, 4 and 5 end as rows
    // 5, 4, 3. initData and rows() rely on that order.
    eachSeason_.insert(eachSeason_.begin(), row);
  }
  lst->refreshView();
}

void myHistory::initData(const std::vector<OwnSeason>& seasons) {
  // Another count: the list follows it, keeping the rows it has.
  auto lst = lst_.lock();
  if (!lst) return;
  // Which rows go does not matter, as all that remain are rewritten below. With five rows and
  // three seasons, the top two are removed.
  while (eachSeason_.size() > seasons.size()) {
    if (auto idx = lst->getIndex(eachSeason_.front().get())) lst->removeItem(*idx);
    eachSeason_.erase(eachSeason_.begin());
  }
  while (eachSeason_.size() < seasons.size()) {
    auto row = eachSeason::create();
    // A new row is still blank here; the loop below fills it together with the old ones.
    lst->insertCustomItem(row, 0);
    eachSeason_.insert(eachSeason_.begin(), row);
  }
  // Entry i into the i-th row from the bottom: the last entry on top.
  for (size_t i = 0; i < seasons.size(); ++i) eachSeason_[seasons.size() - 1 - i]->setEachData(seasons[i]);
  showNoSeason(seasons.empty());
  lst->refreshView();
}

void myHistory::showNoSeason(bool on) {
  if (!on) {
    if (noSeason_) noSeason_->setVisible(false);
    return;
  }
  // The picture is made the first time it is needed and then only shown or hidden. If the panel is
  // gone, none is made.
  if (!noSeason_) {
    auto panel = panel_.lock();
    if (!panel) return;
    noSeason_ = ui::ImageView::create(kNoSeason);
    noSeason_->setAnchorPoint({0.5f, 0.5f});
    const Size s = panel->getContentSize();
    noSeason_->setPosition({s.width / 2, s.height / 2});
    panel->addChild(noSeason_, 5);
  }
  noSeason_->setVisible(true);
}

// The pointers are borrowed from eachSeason_, so a later reply that removes rows can leave them
// dangling.
std::vector<eachSeason*> myHistory::rows() const {
  std::vector<eachSeason*> out;
  for (const auto& r : eachSeason_) out.push_back(r.get());
  return out;
}

}  // namespace orv::app::ladderHistory
