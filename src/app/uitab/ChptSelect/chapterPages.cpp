/*
 * Runs one side of the chapter map, normal or elite, from first load to the opening of new
 * chapters. start works out the stage to play next (nid_, nsid_), its chapter (chapterNum_) and
 * how many chapters the player's level reaches (infactNum_), then adds an empty page for each of
 * those. The first page is built over several frames, and only when it is done are arrow, buttons
 * and swipes wired. Other pages fill when turned to on the normal side, or one after another in
 * the background on the elite side. Nodes are registered in the controller's inst() map, through
 * which updateChapterView later finds the ones to redraw.
 */
#include "app/uitab/ChptSelect/chapterPages.h"

#include <algorithm>
#include <string>

#include "app/Audio.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/guide/GuideM.h"
#include "app/models/Player.h"
#include "app/models/instance/InsM.h"
#include "app/props/chapterInstPos.h"
#include "app/props/instanceprop.h"
#include "app/uitab/ChptSelect/UIChptSelectController.h"
#include "app/uitab/ChptSelect/chapterEvent.h"
#include "app/uitab/ChptSelect/chapterInstView.h"
#include "app/uitab/ChptSelect/chapterParts.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/SyncLoadPanel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/resources/LoadOwner.h"
#include "engine/resources/TextureCache.h"

namespace orv::app {

using namespace engine;

namespace {

int playerLevel() { return Player ? Player->getLvl() : 1; }

// A chapter without a row counts as open from level 1.
int openLvlOf(int chapter) {
  const auto* row = props::instancechapterprop().getProp(chapter);
  return row ? row->OpenLvl : 1;
}

bool chapterExists(int chapter) { return props::instancechapterprop().getProp(chapter) != nullptr; }

}  // namespace

chapterPages::chapterPages(std::weak_ptr<UIChptSelectController> controller, ChapterMode mode, Widgets widgets)
    : controller_(std::move(controller)), mode_(mode), w_(std::move(widgets)) {}

chapterPages::~chapterPages() {
  // A map closed during the first load does not reach finishFirstLoad, so the veil is taken down
  // here.
  if (veil_) veil_->remove();
}

int chapterPages::eliteAdd() const { return isHero() ? ELITE_BASE_ID : 0; }

bool chapterPages::stageRowExists(int id, int sid) const { return props::instanceprop().getProp(id, sid) != nullptr; }

bool chapterPages::hasNextStage() const {
  if (!InsM) return false;
  auto next = isHero() ? InsM->getNextEliteIns() : InsM->getNextNormalIns();
  // An entry without an id counts as no next stage; updateChapterView relies on this test before
  // it dereferences the id.
  return next && next->id.has_value();
}

int chapterPages::pageCount() const { return w_.pageView ? static_cast<int>(w_.pageView->getPageCount()) : 0; }

int chapterPages::getCurPage() const {
  return w_.pageView ? static_cast<int>(w_.pageView->getCurrentPageIndex()) : 0;
}

void chapterPages::start() {
  // The lists and the layer must exist before initPages, which reads the lists and runs the
  // loading action on the layer.
  lists_ = props::getChapter2InstLevel();
  layer_ = ui::Layout::create();
  layer_->setContentSize({kLayerWidth, kLayerHeight});
  layer_->setTouchEnabled(true);
  layer_->setSwallowTouches(false);
  if (w_.panel) w_.panel->addChild(layer_, 100);
  initProgress();
  initPages();
}

// The progress chapter, the next stage and the reachable chapters.
void chapterPages::initProgress() {
  const auto& chapters = props::instancechapterprop();
  int chapter = 1;
  if (!isHero()) {
    auto next = InsM ? InsM->getNextNormalIns() : std::nullopt;
    if (next && next->id) {
      nid_ = *next->id;
      nsid_ = next->subStage;
      chapter = chapters.getChapterID(nid_);
    } else {
      const int last = InsM ? InsM->getNormalInsNum() : 0;
      chapter = chapters.getChapterID(last);
      // Points one past the last stage: after stage 60 the target is 61, and with no row for it
      // the arrow stays hidden.
      nid_ = last + 1;
      nsid_ = InsM ? InsM->getNormalSid() : 0;
    }
  } else {
    const int k = InsM ? InsM->getEliteInsNum() : 0;
    auto next = InsM ? InsM->getNextEliteIns() : std::nullopt;
    if (next && next->id) {
      nid_ = *next->id;
      const auto* row = props::instanceprop().getProp(nid_, 0);
      chapter = row ? row->ChapterID : 1;
    } else {
      const auto* row = props::instanceprop().getProp(k + ELITE_BASE_ID, 0);
      chapter = row ? row->ChapterID : 1;
      nid_ = k + ELITE_BASE_ID + 1;
    }
    nsid_ = 0;
  }
  chapter = std::max(chapter, 1);
  // Capped: the chapter found is not released yet; show the last released
  // one with its last stage as the one to point at.
  if (chapter > 1 && !chapters.getIsOpen(chapter, modeNumber())) {
    --chapter;
    // The target is now the chapter's last stage, which is the equality cappedAtEnd and
    // setBtnVisible test for.
    nid_ = chapters.endID(chapter) + eliteAdd();
    nsid_ = 0;
  }
  totalNum_ = chapter;
  chapterNum_ = chapter;
  infactNum_ = 1;
  // Takes the highest chapter whose level is met. With opening levels 1, 10, 20, 30, progress in
  // chapter 4 and a player of level 22, infactNum_ is 3 while chapterNum_ stays 4. It is at least
  // 1, so there is a page to show.
  for (int c = 1; c <= chapterNum_; ++c)
    if (playerLevel() >= openLvlOf(c)) infactNum_ = c;
  firstLoadID_ = infactNum_;
  auto ctrl = controller();
  // Only the side the map opens on follows the requested chapter; the other starts at its last
  // reachable one.
  if (ctrl && ctrl->openingMode() == mode_ && ctrl->turnToChapID()) {
    // A chapter asked beyond the reachable ones opens the last reachable one.
    firstLoadID_ = std::clamp(*ctrl->turnToChapID(), 1, infactNum_);
  }
}

void chapterPages::initPages() {
  // Pages are added empty and in order, so chapter c sits at index c - 1 whether or not it has
  // been filled.
  for (int c = 1; c <= infactNum_; ++c) {
    auto page = ui::Layout::create();
    page->setContentSize({chapterView::kWidth, chapterView::kHeight});
    pages_[c] = page;
    if (w_.pageView) w_.pageView->addPage(page);
  }
  index_ = chapterIndex::create();
  rebuildIndex(infactNum_, firstLoadID_);
  if (w_.panel) w_.panel->addChild(index_, 50);
  title_ = chapterTitle::create();
  title_->setTitle(firstLoadID_);
  if (w_.titlePlate) {
    const auto size = w_.titlePlate->getContentSize();
    const auto anchor = w_.titlePlate->getAnchorPoint();
    title_->setPosition({size.width * anchor.x - 50, size.height * anchor.y});
    w_.titlePlate->addChild(title_);
  }
  if (w_.pageView) w_.pageView->setCurrentPageIndex(static_cast<size_t>(firstLoadID_ - 1));

  // The first page builds a few nodes a frame.
  auto it = lists_.find(firstLoadID_);
  // A chapter without a list still loads: the background step runs and the load ends there.
  firstList_ = it == lists_.end() ? std::vector<props::ChapterNode>{} : it->second;
  firstLoadAIdx_ = 0;
  if (!isHero()) {
    veil_ = SyncLoadPanel::create();
    // One tick for the background and one for each node, matching the onSync calls in
    // firstLoadStep.
    veil_->show(1 + static_cast<int>(firstList_.size()));
  }
  std::weak_ptr<chapterPages> weak = weak_from_this();
  firstLoadAction_ = layer_->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0), CallFunc::create([weak] {
    if (auto me = weak.lock()) me->firstLoadStep();
  }))));
  if (!isHero()) appear();
}

// Step 0 makes the view with its background and step n makes node n, so a list of 12 nodes takes
// 13 steps. The return after finishing keeps the rest of this frame's steps from running past the
// list.
void chapterPages::firstLoadStep() {
  const int steps = isHero() ? kHeroStepsPerFrame : kNormalStepsPerFrame;
  for (int s = 0; s < steps; ++s) {
    if (firstLoadAIdx_ == 0) {
      firstView_ = chapterView::create();
      firstView_->setBg(firstLoadID_);
      if (auto p = pages_[firstLoadID_]) p->addChild(firstView_);
    } else if (firstLoadAIdx_ <= static_cast<int>(firstList_.size())) {
      initInst(*firstView_, firstLoadID_, firstList_[static_cast<size_t>(firstLoadAIdx_ - 1)]);
    }
    ++firstLoadAIdx_;
    if (veil_) veil_->onSync();
    if (firstLoadAIdx_ > static_cast<int>(firstList_.size())) {
      finishFirstLoad();
      return;
    }
  }
}

void chapterPages::finishFirstLoad() {
  // The action repeats for ever; left running, it would finish again on the next frame and make
  // another arrow.
  layer_->stopAction(firstLoadAction_);
  views_[firstLoadID_] = firstView_;
  if (veil_) {
    veil_->remove();
    veil_.reset();
  }
  // Both sides become ready with their first page, whichever chapter it
  // shows, so the map never stays half wired; the arrow follows when the
  // next stage's page fills.
  auto ctrl = controller();
  const bool finger = ctrl && ctrl->haveFinger() && ctrl->openingMode() == mode_;
  if (!isHero()) {
    syncCallBack();
    if (finger) ctrl->addfinger(ctrl->turnToID(), ctrl->turnToSID());
  } else {
    if (finger) ctrl->addfinger(ctrl->turnToID(), ctrl->turnToSID());
    syncCallBack();
    for (int c = 1; c <= infactNum_; ++c)
      if (c != firstLoadID_) syncQueue_.push_back(c);
    heroSyncNext();
  }
  setBtnVisible();
}

// The elite side fills its other pages in the background, one after another.
void chapterPages::heroSyncNext() {
  if (syncQueue_.empty()) return;
  const int chapter = syncQueue_.front();
  // Taken off before fillPage, which may call back at once for a page already filled; left in the
  // queue, the same chapter would come up again without end.
  syncQueue_.erase(syncQueue_.begin());
  std::weak_ptr<chapterPages> weak = weak_from_this();
  fillPage(chapter, [weak] {
    if (auto me = weak.lock()) me->heroSyncNext();
  });
}

void chapterPages::fillPage(int chapter, std::function<void()> then) {
  // then is called here too, so the elite queue moves on past a page that is filled, is being
  // filled or does not exist.
  if (pageFilled(chapter) || filling_[chapter] || !pages_.count(chapter)) {
    if (then) then();
    return;
  }
  filling_[chapter] = true;
  const std::string file = chapterView::bgFile(chapter);
  // Kept to tell in the callback whether the same map is still open.
  const int64_t started = UIChptSelectController_objID();
  std::weak_ptr<chapterPages> weak = weak_from_this();
  auto* d = Director::current();
  if (!d) return;
  d->textureCache().addImageAsync(file, LoadOwner{weak}, [weak, chapter, started, file, then](TexturePtr tex) {
    auto me = weak.lock();
    // A load started by a map that has closed since reaches nothing.
    if (!me || started == 0 || started != UIChptSelectController_objID()) return;
    me->filling_[chapter] = false;
    auto* dir = Director::current();
    const bool missing = !tex || (dir && dir->textureCache().isMissing(file));
    if (missing) logError("chapter map: the picture of chapter %d did not load; its page shows without it", chapter);
    // A missing picture still gives a page with its nodes, and then still runs, so one bad file
    // does not stop the queue.
    me->buildPage(chapter, !missing);
    if (then) then();
  });
}

void chapterPages::buildPage(int chapter, bool withPicture) {
  auto page = pages_.count(chapter) ? pages_[chapter] : nullptr;
  // A page may have been built directly while its picture was loading; the late callback stops
  // here instead of adding the nodes twice.
  if (!page || pageFilled(chapter)) return;
  auto view = chapterView::create();
  if (withPicture) view->setBg(chapter);
  page->addChild(view);
  if (auto it = lists_.find(chapter); it != lists_.end())
    for (const auto& n : it->second) initInst(*view, chapter, n);
  views_[chapter] = view;
  onPageFilled();
}

void chapterPages::onPageFilled() {
  // There is no arrow until syncCallBack. After that, a newly filled page may hold the next
  // stage's node, so placing is tried again.
  if (!arrow_) return;
  if (arrow_->target() != std::pair<int, int>{nid_, nsid_}) placeArrow();
  setArrowVisible();
}

void chapterPages::initInst(chapterView& view, int chapter, const props::ChapterNode& n) {
  // Positions are kept under the normal id, so both sides share them: n.ID 7 on the elite side
  // becomes stage ELITE_BASE_ID + 7 at the place of stage 7.
  const auto* pos = props::chapterInstPos().getProp(n.ID, n.SID);
  const int id = n.ID + eliteAdd();
  const int sid = n.SID;
  // Elite pages draw the sub-stage markers as decoration: the main stage's row is what counts.
  if (!pos || !stageRowExists(id, isHero() ? 0 : sid)) {
    logError("chapter map: stage (%d, %d) of chapter %d has no %s; it is left off the page", id, sid, chapter,
             pos ? "stage row" : "position");
    return;
  }
  auto node = chapterInstView::create(id, sid);
  node->setPosition({static_cast<float>(pos->X), static_cast<float>(pos->Y)});
  // A smaller Y gives a higher order: a node at Y 200 gets 800 and one at Y 600 gets 400, so the
  // lower one is drawn in front.
  view.addChild(node, 1000 - pos->Y);
  // Keyed with the elite band added, so both sides can share the map without overwriting each
  // other's nodes.
  if (auto ctrl = controller()) ctrl->inst()[id][sid] = node;
  std::weak_ptr<chapterPages> weak = weak_from_this();
  if (!isHero()) {
    auto handler = node->addTouchCallBack([weak, id, sid] {
      auto me = weak.lock();
      if (!me) return;
      me->sound(kTapSound);
      if (auto ctrl = me->controller())
        if (auto* bridge = ctrl->chapterToBattle()) bridge->insPanel(id, sid);
      // With the layer's touch off, a swipe cannot turn the page while the preparation is up.
      me->setLayerTouch(false);
    });
    if (GuideM && handler) {
      std::weak_ptr<chapterInstView> wn = node;
      // Passes the guide's touch through the node's own handler, so it acts like a finger on the
      // picture. It reports true only for the release on a node that still exists.
      auto forward = [wn, handler](Node&, ui::TouchEventType phase, int) {
        auto n = wn.lock();
        if (!n || !n->inst()) return false;
        handler(*n->inst(), phase);
        return phase == ui::TouchEventType::Ended;
      };
      GuideM->regGuidNodeClickEvent(node, "instance_" + std::to_string(id) + "_" + std::to_string(sid), forward);
      // The stage to fight next, whichever it is: a guide resumed after the
      // player went on points at the stage he is on, not one he cleared.
      if (id == nid_ && sid == nsid_) GuideM->regGuidNodeClickEvent(node, kGuideNextStage, forward);
    }
    // Must come after addTouchCallBack, which turns touch on: this turns it off again for stages
    // ahead and for won markers.
    node->setState();
  } else {
    node->addTouchCallBack([weak, id, sid] {
      if (auto me = weak.lock()) me->heroTap(id, sid);
    });
    node->setHeroState();
  }
}

// True when the target is its chapter's last stage and the next chapter is in the table but not
// open. A target without a chapter, or a last chapter with none after it, gives false.
bool chapterPages::cappedAtEnd() const {
  const auto& chapters = props::instancechapterprop();
  const int c = isHero() ? [&] {
    const auto* row = props::instanceprop().getProp(nid_, 0);
    return row ? row->ChapterID : 0;
  }()
                         : chapters.getChapterID(nid_);
  return c > 0 && nid_ == chapters.endID(c) + eliteAdd() && chapterExists(c + 1) &&
         !chapters.getIsOpen(c + 1, modeNumber());
}

void chapterPages::heroTap(int id, int sid) {
  auto ctrl = controller();
  auto* normal = ctrl ? ctrl->normal() : nullptr;
  if (!normal) return;
  const int n = normal->nextId() + ELITE_BASE_ID, ns = normal->nextSid();
  // An elite stage opens once its normal twin is won. With (12, 0) next on the normal side, twin
  // 11 passes and 12 does not; with (12, 2) next, main stage 12 is already won and its twin
  // passes.
  const bool cleared = id < n || (id == n && ns > 0);
  // When the next chapter is closed the normal target stays on a won last stage, and the
  // comparison alone would refuse its elite twin.
  if (cleared || normal->cappedAtEnd()) {
    sound(kTapSound);
    if (auto* bridge = ctrl->chapterToBattle()) bridge->insPanel(id, sid);
    setLayerTouch(false);
    return;
  }
  toast(getLangTxt(kEliteTapText), kEliteToastSeconds);
}

void chapterPages::syncCallBack() {
  arrow_ = chapterArrow::create();
  arrow_->setVisible(false);
  if (w_.panel) w_.panel->addChild(arrow_, 10000);
  // If the player's level is too low for the progress chapter, it has no page and so no node to
  // point at.
  if (stageRowExists(nid_, nsid_) && infactNum_ >= chapterNum_) placeArrow();
  setArrowVisible();
  nextUponChapter();
  prevLoadCom_ = true;
}

void chapterPages::placeArrow() {
  if (!arrow_) return;
  // With the node not built yet the arrow keeps its old target, which setArrowVisible takes as not
  // placed and hides.
  if (auto* node = nodeOf(nid_, nsid_)) arrow_->setPos(node);
}

void chapterPages::setArrowVisible() {
  if (!arrow_) return;
  const bool placed = arrow_->target() == std::pair<int, int>{nid_, nsid_};
  const bool panelOn = !w_.panel || w_.panel->isEnabled();
  // The page shown must be the progress chapter's: for chapter 4 that is page index 3.
  arrow_->setVisible(stageRowExists(nid_, nsid_) && placed && panelOn && getCurPage() + 1 == chapterNum_);
}

void chapterPages::setBtnUnVisible() {
  if (w_.nextBtn) w_.nextBtn->setEnabled(false);
  if (w_.uponBtn) w_.uponBtn->setEnabled(false);
}

void chapterPages::setBtnVisible() {
  // Both buttons are switched on first, and the cases below then switch off the one that leads
  // nowhere.
  auto* next = w_.nextBtn.get();
  auto* upon = w_.uponBtn.get();
  if (!next || !upon) return;
  const int c = getCurPage() + 1;
  next->setEnabled(true);
  upon->setEnabled(true);
  if (chapterNum_ == 1) {
    next->setEnabled(false);
    upon->setEnabled(false);
    return;
  }
  if (c == 1) upon->setEnabled(false);
  // Compared with chapterNum_, not the page count. With three pages and progress in chapter 4, the
  // next button stays on at page 3, where a tap tells the level needed.
  if (c == chapterNum_) {
    const auto& chapters = props::instancechapterprop();
    const bool exists = isHero() ? stageRowExists(nid_ + 1, 0) : chapterExists(c + 1);
    const bool capped = exists && nid_ == chapters.endID(c) + eliteAdd() && !chapters.getIsOpen(c + 1, modeNumber());
    // Kept on when the next chapter exists but is closed, so a tap can show the notice from
    // isNextChapterOpen.
    if (!capped) next->setEnabled(false);
  }
}

bool chapterPages::isNextChapterOpen(int pageIndex) {
  // The index counts from 0 and the chapter after it is wanted: index 2 shows chapter 3, so
  // chapter 4 is tested. A chapter not in the table returns true, and turnNext's page count check
  // handles it.
  const int c = pageIndex + 2;
  if (chapterExists(c) && !props::instancechapterprop().getIsOpen(c, modeNumber())) {
    toast(getLangTxt(kClosedNextText), kToastSeconds);
    return false;
  }
  return true;
}

void chapterPages::setLayerTouch(bool on) {
  if (!layer_) return;
  layer_->setTouchEnabled(on);
  layer_->setSwallowTouches(false);
}

// ---- page turning ----

void chapterPages::nextUponChapter() {
  // wired_ keeps a second call from adding the listeners and the button fades twice.
  if (wired_) return;
  wired_ = true;
  std::weak_ptr<chapterPages> weak = weak_from_this();
  for (auto* b : {w_.nextBtn.get(), w_.uponBtn.get()})
    if (b) chapterEvent::fadeEffect(b, 1, 1);
  auto wire = [&](ui::Widget* b, bool next) {
    if (!b) return;
    b->setTouchEnabled(true);
    b->addTouchEventListener([weak, next](ui::Widget&, ui::TouchEventType t) {
      if (t != ui::TouchEventType::Ended) return;
      if (auto me = weak.lock()) next ? me->turnNext(false) : me->turnBack(false);
    });
  };
  wire(w_.nextBtn.get(), true);
  wire(w_.uponBtn.get(), false);
  layer_->addTouchEventListener([weak](ui::Widget& w, ui::TouchEventType t) {
    auto me = weak.lock();
    if (!me) return;
    if (t == ui::TouchEventType::Began) me->swipeStartX_ = w.getTouchBeganPosition().x;
    // A cancelled touch is measured like a finished one, so it can turn the page too.
    if (t == ui::TouchEventType::Ended || t == ui::TouchEventType::Canceled)
      me->onSwipe(w.getTouchEndPosition().x - me->swipeStartX_);
  });
  if (w_.pageView)
    w_.pageView->addEventListener([weak](ui::PageView&, ui::PageView::EventType) {
      if (auto me = weak.lock()) me->onPageTurned();
    });
}

void chapterPages::turnNext(bool fromSwipe) {
  const int cur = getCurPage();
  // From here on the player has turned pages himself, which lets onPageTurned animate the title.
  touchBool_ = true;
  if (arrow_) arrow_->setVisible(false);
  if (!fromSwipe) sound(kTurnSound);
  if (!isNextChapterOpen(cur)) {
    setArrowVisible();
    return;
  }
  if (cur + 1 >= pageCount()) {
    // Fewer pages than chapterNum_ means the level holds the progress chapter back, so the level
    // it needs is shown. With equal numbers there is nothing further to announce.
    if (pageCount() != chapterNum_) {
      const int lvl = openLvlOf(chapterNum_);
      const std::string text =
          config().isEnglish()
              ? "Squad Level reach " + std::to_string(lvl) + " chapter " + std::to_string(chapterNum_) + " to unlock"
              : "战队等级到达" + std::to_string(lvl) + "解锁第" + std::to_string(chapterNum_) + "章";
      toast(text, kLevelToastSeconds);
    }
    if (fromSwipe) setArrowVisible();
    aimStarBox(cur);
    return;
  }
  // The button sounded on the tap; a swipe sounds only once the page really turns.
  if (fromSwipe) sound(kTurnSound);
  scrollTo(cur + 1);
  aimStarBox(cur + 1);
}

void chapterPages::turnBack(bool fromSwipe) {
  const int cur = getCurPage();
  touchBool_ = true;
  if (arrow_) arrow_->setVisible(false);
  if (cur <= 0) {
    if (!fromSwipe) sound(kTurnSound);
    else setArrowVisible();
    return;
  }
  sound(kTurnSound);
  scrollTo(cur - 1);
  aimStarBox(cur - 1);
}

void chapterPages::onSwipe(float dx) {
  // A finger moving right goes back and one moving left goes on; anything shorter than
  // kSwipeDistance is no turn, so a tap on a stage leaves the page where it is.
  if (dx >= kSwipeDistance) turnBack(true);
  else if (dx <= -kSwipeDistance) turnNext(true);
}

void chapterPages::scrollTo(int pageIndex) {
  if (!w_.pageView || pageIndex < 0 || pageIndex >= pageCount()) return;
  // Normal pages fill the first time they are shown.
  const int chapter = pageIndex + 1;
  // Elite pages are left out because finishFirstLoad has queued them already. The fill starts
  // before the scroll, so the picture loads while the page moves.
  if (!isHero() && chapter <= totalNum_) fillPage(chapter);
  w_.pageView->scrollToPage(static_cast<size_t>(pageIndex));
}

void chapterPages::onPageTurned() {
  const int cur = getCurPage();
  if (index_) index_->setSelIndex(cur + 1);
  if (title_) {
    title_->setTitle(cur + 1);
    if (touchBool_) title_->aciton();
  }
  setBtnVisible();
  setArrowVisible();
  if (auto ctrl = controller()) ctrl->showFingerFor(mode_, cur);
}

void chapterPages::aimStarBox(int pageIndex) {
  // The page being turned to counts as shown.
  if (auto ctrl = controller()) ctrl->gotoChapter(pageIndex + 1, kind());
}

void chapterPages::appear() {
  auto ctrl = controller();
  if (!ctrl) return;
  // The first time the star box aims at the progress chapter, even if another was asked for; after
  // that it follows the page shown.
  if (!initBox_) {
    initBox_ = true;
    ctrl->gotoChapter(chapterNum_, kind());
  } else {
    ctrl->gotoChapter(getCurPage() + 1, kind());
  }
}

// ---- following the campaign ----

chapterInstView* chapterPages::nodeOf(int id, int sid) const {
  auto ctrl = controller();
  if (!ctrl) return nullptr;
  auto& reg = ctrl->inst();
  // Looked up with find, since indexing would leave empty entries in the shared map.
  auto it = reg.find(id);
  if (it == reg.end()) return nullptr;
  auto jt = it->second.find(sid);
  return jt == it->second.end() ? nullptr : jt->second.get();
}

void chapterPages::refresh(int id, int sid) {
  if (auto* n = nodeOf(id, sid)) isHero() ? n->setHeroState() : n->setState();
}

void chapterPages::refreshStars(int id, int sid) {
  if (auto* n = nodeOf(id, sid)) n->setStar();
}

void chapterPages::updateChapterView(int id, int sid) {
  if (!InsM) return;
  const int pid = nid_, psid = nsid_;
  const bool main = sid == 0;
  // A main stage already behind the target was replayed, so only its stars can change. With (12,
  // 0) next that means ids below 12; with (12, 2) next, main stage 12 counts too.
  if ((psid == 0 && main && id < pid) || (psid > 0 && main && id <= pid)) {
    refreshStars(id, 0);
    return;
  }
  if (!hasNextStage()) {
    if (!isHero() || stageRowExists(pid, psid)) refresh(pid, psid);
    if (arrow_) arrow_->setVisible(false);
    return;
  }
  int nextId = 0, nextSid = 0;
  if (isHero()) {
    nextId = *InsM->getNextEliteIns()->id;
  } else {
    auto n = InsM->getNextNormalIns();
    nextId = *n->id;
    nextSid = n->subStage;
  }
  const auto* row = props::instanceprop().getProp(nextId, nextSid);
  // The stage row's chapter is preferred; without a usable one the chapter table is asked.
  const int newChapter = row && row->ChapterID > 0 ? row->ChapterID
                                                   : props::instancechapterprop().getChapters(nextId, nextSid);
  if (newChapter == chapterNum_) {
    // Two nodes change here: the old target, now behind, and the new one, now next.
    refresh(pid, psid);
    nid_ = nextId;
    nsid_ = nextSid;
    refresh(nid_, nsid_);
  } else if (newChapter > chapterNum_) {
    if (!props::instancechapterprop().getIsOpen(newChapter, modeNumber())) {
      // nid_ stays on the stage just passed, which is how setBtnVisible and cappedAtEnd recognise
      // the closed chapter.
      refresh(pid, psid);
      if (arrow_) arrow_->setVisible(false);
      setBtnVisible();
      return;
    }
    refresh(pid, psid);
    nid_ = nextId;
    nsid_ = nextSid;
    if (playerLevel() >= openLvlOf(newChapter)) {
      addNewChapter(newChapter);
      chapterNum_ = newChapter;
      aimStarBox(newChapter - 1);
    } else {
      // Without the level no page is made, so chapterNum_ runs ahead of infactNum_ until
      // addNewPage catches up.
      chapterNum_ = newChapter;
    }
  } else {
    nid_ = nextId;
    nsid_ = nextSid;
  }
  placeArrow();
  setArrowVisible();
  setBtnVisible();
}

void chapterPages::addPagesUpTo(int chapter) {
  // Chapters passed over get pages too, since a gap would break the match between chapter c and
  // index c - 1.
  for (int c = infactNum_ + 1; c <= chapter; ++c) {
    auto page = ui::Layout::create();
    page->setContentSize({chapterView::kWidth, chapterView::kHeight});
    pages_[c] = page;
    if (w_.pageView) w_.pageView->addPage(page);
  }
  infactNum_ = std::max(infactNum_, chapter);
}

void chapterPages::addNewChapter(int chapter) {
  addPagesUpTo(chapter);
  // A new chapter's page is filled at once.
  buildPage(chapter, true);
  rebuildIndex(infactNum_, chapter);
  if (w_.pageView) w_.pageView->scrollToPage(static_cast<size_t>(chapter - 1));
}

void chapterPages::rebuildIndex(int dots, int selected) {
  if (!index_) return;
  index_->initIndex(dots);
  index_->setSelIndex(selected);
}

void chapterPages::addNewPage() {
  // Goes on only if the level is now enough and the progress chapter has no page. With 3 pages and
  // progress in chapter 4, reaching its level adds page 4; a second call then stops here.
  if (playerLevel() < openLvlOf(chapterNum_) || pageFilled(chapterNum_) || chapterNum_ <= infactNum_) return;
  const int chapter = infactNum_ + 1;
  addPagesUpTo(chapter);
  buildPage(chapter, true);
  rebuildIndex(infactNum_, chapter);
  if (w_.pageView) w_.pageView->scrollToPage(static_cast<size_t>(chapter - 1));
  if (!isHero())
    if (auto ctrl = controller()) ctrl->gotoChapter(chapter, kind());
  placeArrow();
  setArrowVisible();
  setBtnVisible();
}

void chapterPages::toast(const std::string& text, double seconds) const {
  // With the controller gone, the toast is shown with a null owner.
  auto ctrl = controller();
  showToast(text, ctrl ? ctrl->uiC() : nullptr, seconds);
}

void chapterPages::sound(const char* file) const {
  auto ctrl = controller();
  if (Audio) Audio->playSound(file, ctrl ? ctrl->uiC() : nullptr);
}

}  // namespace orv::app
