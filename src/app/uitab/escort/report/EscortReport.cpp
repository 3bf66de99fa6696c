/*
 * Takes the robbery log from its request to the rows of the panel. build looks up the layout's
 * nodes and lays a vertical list over the list area; show plays the opening animation, whose last
 * step sends the request, and the reply goes to applyLog. There reportEntries picks and sorts the
 * raw entries, and the rows are reused, added or removed until they match. The animation and
 * network callbacks are tied to alive_, and without a panel show and hide do nothing.
 */
#include "app/uitab/escort/report/EscortReport.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/common/LangM.h"
#include "app/models/ServerFields.h"
#include "app/models/escort/EscortNetWork.h"
#include "app/uitab/common/LayoutParts.h"
#include "app/uitab/common/recordPanel/escortRecord.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/escort/UIEscortController.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/ListView.h"
#include "platform/JsonFields.h"

namespace orv::app::escortUi {

namespace {

constexpr const char* kReportList = "Panel_report_lv";
constexpr const char* kReportTitle = "Image_report_title";
constexpr const char* kReportWhere = "escort report";
// More entries than any day's log holds are cut here before any work.
constexpr size_t kReportMaxEntries = 200;

// The reply's entries that carry a robbery, newest first; rows are made for
// the shorter of Num and LogLst.
std::vector<nlohmann::json> reportEntries(const nlohmann::json& reply) {
  ServerFieldReader r(kReportWhere);
  std::vector<std::pair<int64_t, nlohmann::json>> kept;
  const auto found = reply.is_object() ? reply.find("LogLst") : reply.end();
  // A missing or null LogLst counts as an empty log and is no fault; another type that is not an
  // array is recorded as one. In both cases n is 0, so the loop below never touches the null lst.
  const nlohmann::json* lst = found != reply.end() && found->is_array() ? &*found : nullptr;
  if (!lst && found != reply.end() && !found->is_null()) r.fault("LogLst", "not a list");
  size_t n = lst ? lst->size() : 0;
  if (n > kReportMaxEntries) {
    r.fault("LogLst",
            std::to_string(n) + " entries; only the first " + std::to_string(kReportMaxEntries) + " are read");
    n = kReportMaxEntries;
  }
  // Num can only lower the count, and it cuts before the sorting: with Num 2 and five entries, the
  // first two in the reply's order are read, whatever their times.
  if (reply.is_object())
    if (auto num = r.whole(reply, "Num", 0, INT32_MAX); num.present())
      n = std::min<size_t>(n, static_cast<size_t>(*num.value));
  size_t skipped = 0;
  for (size_t i = 0; i < n; ++i) {
    const nlohmann::json& entry = (*lst)[i];
    const auto log = entry.is_object() ? entry.find("LogIf") : entry.end();
    // A skipped entry still uses up its place in n: with Num 3 and one entry lacking LogIf, two
    // rows come out.
    if (!entry.is_object() || log == entry.end() || !log->is_object()) {
      ++skipped;
      continue;
    }
    // Without a readable time the entry counts as 0 and sinks to the end of the list instead of
    // being dropped.
    const int64_t when = platform::readInt(*log, "ChlgTime", 0, INT64_MAX, kReportWhere).valueOr(0);
    kept.emplace_back(when, entry);
  }
  if (skipped) r.fault("LogLst", std::to_string(skipped) + " entries without LogIf get no row");
  r.logFaults();
  // Entries with equal times keep the reply's order, so the same reply gives the same rows each
  // time.
  std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<nlohmann::json> out;
  out.reserve(kept.size());
  for (auto& [when, entry] : kept) out.push_back(std::move(entry));
  return out;
}

}  // namespace

EscortReport::EscortReport(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {}
EscortReport::~EscortReport() = default;

std::shared_ptr<EscortReport> EscortReport::create(std::weak_ptr<UIControl> uiC) {
  auto report = std::make_shared<EscortReport>(std::move(uiC));
  report->build();
  return report;
}

void EscortReport::build() {
  auto screen = escortScreenOf(uiC_);
  engine::ui::Widget* root = screen ? screen->layoutRoot() : nullptr;
  if (!root) {
    logError("EscortReport: no escort layout; the report is left out");
    return;
  }
  LayoutParts parts(*root);
  panel_ = parts.find(kPanel);
  engine::ui::Widget* area = parts.find(kReportList);
  engine::ui::Widget* title = parts.find(kReportTitle);
  parts.report("EscortReport");
  // From here on list_ may stay null, here or when the area is lacking, so applyLog tests it
  // before each use.
  if (!panel_) return;
  panel_->setVisible(false);
  if (title) {
    auto lab = BaseLabel::create();
    lab->setType(LABEL_TYPE_3);
    lab->setFontSize(30);
    lab->setString(getLangTxt("护送战讯"));
    lab->setOutline();
    lab->setAnchorPoint({0.5f, 0.5f});
    lab->setPosition(title->getContentSize().width / 2, title->getContentSize().height / 2);
    title->addChild(lab, 1);
  }
  if (area && area->getParent()) {
    list_ = engine::ui::ListView::create();
    list_->setName("escort_report_list");
    list_->setDirection(engine::ui::ScrollView::Direction::Vertical);
    list_->setBounceEnabled(true);
    // The list becomes a sibling of the area, so the copied size, anchor and position mean the
    // same in their common parent.
    list_->setContentSize(area->getContentSize());
    list_->setAnchorPoint(area->getAnchorPoint());
    list_->setPosition(area->getPosition());
    area->getParent()->addChild(list_, area->getLocalZOrder() + 1);
  }
}

void EscortReport::show() {
  if (!panel_) return;
  shown_ = true;
  // Drops a closing animation still under way; its last step would otherwise hide the panel that
  // is being opened.
  panel_->stopAllActions();
  panel_->setVisible(true);
  panel_->setScale(0);
  // The log is asked once the panel stands; a screen gone by then asks nothing.
  panel_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2, 1.2f), engine::ScaleTo::create(0.1, 1.0f),
                                             engine::CallFunc::create(guarded(alive_, [this] { askLog(); }))));
}

void EscortReport::askLog() {
  auto screen = escortScreenOf(uiC_);
  EscortNetWork* net = screen ? screen->network() : nullptr;
  if (!net) {
    logError("EscortReport: no escort messages; the log is not asked");
    return;
  }
  net->sendReqGetEscortLog(
      {nlohmann::json::object(), guarded(alive_, [this](const nlohmann::json& reply) { applyLog(reply); })});
}

void EscortReport::hide() {
  if (!panel_) return;
  // isShown answers false at once, although the panel stays visible until it has shrunk.
  shown_ = false;
  // An opening cut short here never reaches its last step, so no log is asked for a panel that is
  // closing.
  panel_->stopAllActions();
  std::weak_ptr<UIControl> uiC = uiC_;
  panel_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2, 0.0f),
                                             engine::CallFunc::create(guarded(alive_, [this, uiC] {
                                               if (panel_) panel_->setVisible(false);
                                               if (auto screen = escortScreenOf(uiC)) screen->setAlphaBgVisible(false);
                                             }))));
}

void EscortReport::onExit() {}

void EscortReport::applyLog(const nlohmann::json& reply) {
  const std::vector<nlohmann::json> entries = reportEntries(reply);
  for (size_t i = 0; i < entries.size(); ++i) {
    // Rows are matched to entries by index: with three rows and five entries, three are filled
    // anew and two are created.
    if (i == rows_.size()) {
      auto row = escortRecord::create();
      rows_.push_back(row);
      if (list_) list_->pushBackCustomItem(row);
    }
    rows_[i]->setData(entries[i]);
  }
  // The list shows this reply alone: rows beyond it go.
  while (rows_.size() > entries.size()) {
    // The row leaves its parent first, while rows_ still holds it; after pop_back there would be
    // no pointer left to find it by.
    if (list_) {
      if (auto index = list_->getIndex(rows_.back().get())) list_->removeItem(*index);
    } else {
      rows_.back()->removeFromParent();
    }
    rows_.pop_back();
  }
  if (list_) {
    list_->refreshView();
    // A log with no robbery in it says so rather than showing a bare panel.
    empty_.setText(getLangTxt("暂无护送战讯"));
    empty_.update(*list_);
  }
}

}  // namespace orv::app::escortUi
