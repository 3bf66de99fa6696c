/*
 * Turns gem entry lists into three pages of rows, making a page's first row at once and queueing
 * the rest. buildPage fills a page a single time until redraw clears it; setState shows a page and
 * starts syncLoad, whose loadStep makes one row per delay and then calls itself. One run serves
 * whichever page loadType_ names. makeRow appends to rows and records together, so the index a row
 * captures leads pick to its record.
 */
#include "app/uitab/heroEquip/GemListPanel.h"

#include <algorithm>

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/EquipEvents.h"
#include "app/guide/GuideM.h"
#include "app/models/BagM.h"
#include "app/models/goods/Goods.h"
#include "app/uitab/common/equip/EquipUI.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

namespace {
constexpr int kGlpRedZ = 30;
constexpr int kGlpLoaderTag = 0x6e8;
constexpr const char* kGlpRedName = "GemRowRedMark";
constexpr const char* kGlpPageKeys[3] = {"all", "canUse", "com"};

// Gives rows() something that outlives the call to return by reference for a page number out of
// range.
const std::vector<std::shared_ptr<EquipUI>>& noGemRows() {
  static const std::vector<std::shared_ptr<EquipUI>> none;
  return none;
}
}  // namespace

std::shared_ptr<GemListPanel> GemListPanel::create(std::shared_ptr<GemSelectorVO> vo) {
  auto p = make<GemListPanel>();
  p->data_ = std::move(vo);
  p->init();
  return p;
}

void GemListPanel::init() {
  build();
  setTouchEnabled(true);
  // Narrower lists over a margin; the entrance shortens page 3 too.
  ListFrame frame;
  frame.x = 10;
  frame.bottom = kListY;
  frame.width = WIDTH - 20;
  frame.height = kListH;
  frame.shortHeight = kShortListH;
  frame.stripLists = 3;
  setListFrame(frame);
}

const std::vector<std::shared_ptr<EquipUI>>& GemListPanel::rows(int p) const {
  return p >= 1 && p <= 3 ? page(p).rows : noGemRows();
}

size_t GemListPanel::pendingCount(int p) const { return p >= 1 && p <= 3 ? page(p).pending.size() : 0; }
bool GemListPanel::built(int p) const { return p >= 1 && p <= 3 && page(p).built; }
bool GemListPanel::finished(int p) const { return p >= 1 && p <= 3 && page(p).finished; }

bool GemListPanel::redMarked(const EquipUI& row) {
  const Node* mark = row.getChildByName(kGlpRedName);
  return mark && mark->isVisible();
}

// ---- pages ----

void GemListPanel::showAll(const GemSelectorVO::EntryList& list) { buildPage(kAll, list); }
void GemListPanel::showCanUse(const GemSelectorVO::EntryList& list) { buildPage(kCanUse, list); }
void GemListPanel::showCanComp(const GemSelectorVO::EntryList& list) { buildPage(kComp, list); }

bool GemListPanel::cannotTake(const GemRowRecord& r, int subKind, int career) {
  if (r.Kind != subKind) return true;
  // Zero on either side matches everything: for career 2, gems of career 0 or 2 pass and one of
  // career 1 does not.
  return career != 0 && r.EpCareerID != career && r.EpCareerID != 0;
}

void GemListPanel::buildPage(int p, const GemSelectorVO::EntryList& list) {
  line2_->setVisible(false);
  Page& pg = page(p);
  // A built page ignores the new list, so a caller with changed data has to go through redraw
  // first.
  if (pg.built) return;
  pg.rows.clear();
  pg.records.clear();
  pg.pending.clear();

  std::vector<GemRowRecord> records;
  records.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    const GemEntry& e = list[i];
    // A skipped entry leaves no gap, because places are worked out from the records that remain.
    if (!e.obj || !e.obj->getProp()) {
      logError("GemListPanel: entry %zu of the %s page is no gem with a gemprop row; skipped", i + 1,
               kGlpPageKeys[p - 1]);
      continue;
    }
    GemRowRecord r;
    r.gemObj = e.obj;
    r.ID = e.obj->getId();
    // The count comes from the bag at this moment and is 0 when there is no bag model.
    r.Num = BagM ? BagM->getNumById(static_cast<int>(r.ID)) : 0;
    r.Kind = e.obj->getFitInlayEquipKind();
    r.EpCareerID = e.obj->getEpCareerID();
    r.AddAttrID = e.obj->getAddAttrID();
    r.AddAttrVal = e.obj->getAddAttrVal();
    records.push_back(std::move(r));
  }
  // Every place is fixed now, made or pending, so the page keeps its height.
  const size_t lines = (records.size() + kPerLine - 1) / kPerLine;
  // The line count rounds up: if a line held 4, then 9 records would need 3 lines.
  const float height = static_cast<float>(lines) * kLineStep;
  auto container = ui::Layout::create();
  container->setContentSize({WIDTH - 20, height});
  for (size_t i = 0; i < records.size(); ++i) {
    const Vec2 at{kLeft + static_cast<float>(i % kPerLine) * kColumnStep,
                  height - static_cast<float>(i / kPerLine + 1) * kLineStep + (kLineStep - kRowSide) / 2};
    Pending entry{std::move(records[i]), p, container, at};
    if (i == 0) {
      // Made without waiting, so that the guide below has a row to attach to and the page is not
      // blank when shown.
      makeRow(entry);
      if (p == kCanUse && GuideM) {
        std::weak_ptr<EquipUI> row = pg.rows.front();
        GuideM->regGuidNodeClickEvent(pg.rows.front(), "GemItem_select", [row](Node&, ui::TouchEventType t, int) {
          if (auto r = row.lock(); r && t == ui::TouchEventType::Ended) r->touch(true);
          return true;
        });
      }
    } else {
      pg.pending.push_back(std::move(entry));
    }
  }
  auto holder = ui::Layout::create();
  holder->setContentSize({WIDTH - 20, height + kHolderPad});
  container->setPosition(0, kHolderPad);
  holder->addChild(container);
  ui::ListView& lv = *BaseListPanel::list(p);
  lv.removeAllItems();
  // The whole page goes in as one list item, so the list scrolls it as a block.
  lv.pushBackCustomItem(holder);
  pg.built = true;
  // A new queue: the page loads again when it is shown. A run serving
  // another page goes on with that page's queue.
  pg.finished = pg.pending.empty();
}

void GemListPanel::makeRow(const Pending& entry) {
  auto par = entry.par.lock();
  if (!par) return;  // the page was redrawn meanwhile
  Page& pg = page(entry.page);
  // Taken before the row is appended, so it is the row's own index; rows are appended until the
  // page is cleared as a whole.
  const size_t index = pg.rows.size();
  std::weak_ptr<GemListPanel> self = std::static_pointer_cast<GemListPanel>(shared_from_this());
  const int p = entry.page;
  EquipUIData d;
  d.ID = entry.record.ID;
  d.Num = entry.record.Num;
  d.callBack = [self, p, index](const EquipUIEvent& e) {
    if (auto me = self.lock()) me->pick(p, index, e.isClicked.value_or(false));
  };
  auto row = EquipUI::create(std::move(d));
  row->setAnchorPoint({0, 0});
  row->setPosition(entry.at);
  row->setCountVisible(true);
  row->setLvlVisible(true);
  // The compose page carries no red marks, since its gems are not being offered for this hole.
  if (p != kComp && cannotTake(entry.record, data_ ? data_->getSubKind() : 0, data_ ? data_->getEpCareerID() : 0)) {
    auto red = ui::ImageView::create(kRedMarker);
    red->setName(kGlpRedName);
    red->setAnchorPoint({0.5f, 0.5f});
    red->setPosition(kRowSide / 2, kRowSide / 2);
    row->addChild(red, kGlpRedZ);
  }
  par->addChild(row, 1);
  pg.rows.push_back(row);
  pg.records.push_back(entry.record);
}

void GemListPanel::pick(int p, size_t index, bool tapped) {
  Page& pg = page(p);
  // A press from a row of an earlier build may carry an index past the present rows.
  if (index >= pg.rows.size()) return;
  std::shared_ptr<EquipUI> row = pg.rows[index];  // the host may redraw the list
  GemRowRecord record = pg.records[index];
  select(row.get());
  selectID_ = record.ID;
  // Reselection by rePick passes false and so does not count as a touch.
  if (tapped)
    if (ObjNotification* bus = ObjNotificationM.tryGet()) bus->postEvent(EQUIP_UI_TOUCH_END);
  record.isMarker = false;
  // The record and the function are copies, because the host may redraw the list inside this call.
  if (auto cb = callBack_) cb(record);
}

void GemListPanel::rePick(int p) {
  if (p == kComp || !selectID_) return;
  const Page& pg = page(p);
  for (size_t i = 0; i < pg.records.size(); ++i)
    if (pg.records[i].ID == *selectID_) {
      pick(p, i, false);
      // Leaves at once, since the callback may have cleared the records being looped over.
      return;
    }
}

void GemListPanel::showPage(int p) {
  line2_->setVisible(false);
  rePick(p);
  if (!page(p).finished) syncLoad(p);
}

std::string GemListPanel::remindText(int p) const {
  return getLangTxt(p == kCanUse ? "还没有能镶嵌在这里的宝石" : "背包里还没有宝石");
}

void GemListPanel::setState(int p) {
  if (p < 1 || p > 3) {
    logError("GemListPanel: there is no page %d", p);
    return;
  }
  // The page is selected first, then shown; showPage may call the host through rePick before the
  // reminder is settled.
  setSelectedPageID(p);
  showPage(p);
  if (p == kComp) setRemindVisible(false);
  else setRemindVisible(page(p).rows.empty() && page(p).pending.empty());
}

void GemListPanel::rebuildFromData() {
  // Clears the built flags, without which the two calls below would return early. The compose page
  // stays empty until showCanComp is called.
  redraw();
  if (!data_) return;
  showAll(data_->getAllGemLst());
  showCanUse(data_->getSubKindAllGemLst());
}

void GemListPanel::redraw() {
  stopAllActionsByTag(kGlpLoaderTag);
  // Must go with the stopped action: left true, it would make syncLoad wait for a run that no
  // longer exists.
  loading_ = false;
  loadType_.reset();
  for (int p = 1; p <= 3; ++p) {
    // Drops rows, queue and flags together. selectID_ is kept, so rePick can find the same gem
    // after a rebuild.
    page(p) = Page{};
    list(p)->removeAllItems();
    list(p)->jumpToTop();
  }
  selectTarget_.reset();
}

// ---- the row loader ----

void GemListPanel::syncLoad(int p) {
  // An unbuilt page has nothing to load; it is not finished either.
  if (!page(p).built) return;
  // Set before the check below, so a running loader turns to this page at its next step. The page
  // left behind keeps its queue and resumes when shown again.
  loadType_ = p;
  if (loading_) return;  // the run goes on with this page's queue
  loading_ = true;
  loadStep();
}

void GemListPanel::loadStep() {
  if (!loadType_) return;
  Page& pg = page(*loadType_);
  if (!pg.pending.empty()) {
    // Taken off the queue before the delay, so pendingCount leaves out the row under way. The
    // entry carries its own page number and still lands there if loadType_ changes meanwhile.
    Pending entry = std::move(pg.pending.front());
    pg.pending.pop_front();
    std::weak_ptr<GemListPanel> self = std::static_pointer_cast<GemListPanel>(shared_from_this());
    auto step = Sequence::create(DelayTime::create(kRowStep), CallFunc::create([self, entry] {
                                   auto me = self.lock();
                                   if (!me) return;
                                   me->makeRow(entry);
                                   me->loadStep();
                                 }));
    step->setTag(kGlpLoaderTag);
    runAction(std::move(step));
    return;
  }
  // The run ends; a page built or shown later starts a new one.
  pg.finished = true;
  loading_ = false;
}

// Takes one row ahead of the delayed loader. A row already under way may then be appended later
// than this one, but both keep the places fixed in buildPage.
void GemListPanel::loadNextRowNow() {
  if (!loadType_) return;
  Page& pg = page(*loadType_);
  if (pg.pending.empty()) return;
  Pending entry = std::move(pg.pending.front());
  pg.pending.pop_front();
  makeRow(entry);
}

}  // namespace orv::app
