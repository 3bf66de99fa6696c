#pragma once
// One mode's chapter pages on the chapter map: which chapters the player may
// see, the next stage to fight, one page per chapter with its picture and
// stage nodes, the dot index, the title, the arrow over the next stage and
// the previous/next buttons; pages turn on the buttons and on swipes, and
// everything follows the campaign's results and the team level.
//
// The normal and elite sides are one class told its mode; chapterNormal and
// chapterHero only name the two. A side is ready once its first page is
// built: only then are its buttons, swipes and page turns wired and the
// arrow made, and the map takes mode switches once both sides are ready.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/props/instancechapterprop.h"
#include "engine/actions/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"

namespace orv::app {

class UIChptSelectController;
class SyncLoadPanel;
class chapterArrow;
class chapterIndex;
class chapterInstView;
class chapterTitle;
class chapterView;

enum class ChapterMode { Normal = 1, Hero = 2 };

class chapterPages : public std::enable_shared_from_this<chapterPages> {
 public:
  static constexpr int kNormalStepsPerFrame = 4;
  static constexpr int kHeroStepsPerFrame = 1;
  static constexpr float kSwipeDistance = 150;
  static constexpr float kLayerWidth = 910, kLayerHeight = 480;
  static constexpr double kLevelToastSeconds = 2;
  static constexpr double kEliteToastSeconds = 2;
  static constexpr const char* kTapSound = "res/common/sounds/effect/button/panel_2_open.mp3";
  static constexpr const char* kTurnSound = "res/common/sounds/effect/button/bag_push_panel.mp3";
  static constexpr const char* kClosedNextText = "后续关卡正在探索，尚未开放";
  static constexpr const char* kEliteTapText = "挑战需要当前普通本过关";

  // The mode's widgets, found by the controller in its layout.
  struct Widgets {
    std::shared_ptr<engine::ui::Widget> panel, border, titlePlate, controls;
    std::shared_ptr<engine::ui::PageView> pageView;
    std::shared_ptr<engine::ui::Widget> nextBtn, uponBtn;
  };

  chapterPages(std::weak_ptr<UIChptSelectController> controller, ChapterMode mode, Widgets widgets);
  virtual ~chapterPages();
  // Works out the progress and builds the pages; the first one builds over
  // the next frames. Call once, right after making the object.
  void start();

  ChapterMode mode() const { return mode_; }
  bool isHero() const { return mode_ == ChapterMode::Hero; }
  const char* kind() const { return isHero() ? "hero" : "nor"; }

  // ---- what the controller calls ----
  void appear();
  void updateChapterView(int id, int sid);
  void addNewPage();
  void setBtnVisible();
  void setBtnUnVisible();
  void setArrowVisible();
  bool isNextChapterOpen(int pageIndex);
  int getCurPage() const;
  // The touch layer takes touches (without swallowing them) or none.
  void setLayerTouch(bool on);
  // An elite node's tap (the rule against the normal side's progress).
  void heroTap(int id, int sid);

  // ---- state ----
  bool prevLoadCom() const { return prevLoadCom_; }
  int progressChapter() const { return chapterNum_; }  // P
  int reachableChapters() const { return infactNum_; }  // R
  int totalNum() const { return totalNum_; }
  int firstLoadID() const { return firstLoadID_; }
  // The tutorial's name of the next stage's node.
  static constexpr const char* kGuideNextStage = "instance_next";
  int nextId() const { return nid_; }
  int nextSid() const { return nsid_; }
  bool pageFilled(int chapter) const { return views_.count(chapter) > 0; }
  int filledPages() const { return static_cast<int>(views_.size()); }
  int pageCount() const;
  chapterIndex* index() const { return index_.get(); }
  chapterTitle* title() const { return title_.get(); }
  chapterArrow* arrow() const { return arrow_.get(); }
  engine::ui::Layout* touchLayer() const { return layer_.get(); }
  const Widgets& widgets() const { return w_; }
  // Whether the normal campaign stops at the end of the released chapters
  // (its next stage is the last of a chapter whose next one is closed).
  bool cappedAtEnd() const;

 private:
  std::shared_ptr<UIChptSelectController> controller() const { return controller_.lock(); }
  int eliteAdd() const;
  int modeNumber() const { return static_cast<int>(mode_); }
  bool hasNextStage() const;
  bool stageRowExists(int id, int sid) const;
  void initProgress();
  void initPages();
  void firstLoadStep();
  void finishFirstLoad();
  void syncCallBack();
  void heroSyncNext();
  void fillPage(int chapter, std::function<void()> then = nullptr);
  void buildPage(int chapter, bool withPicture);
  void initInst(chapterView& view, int chapter, const props::ChapterNode& node);
  void onPageFilled();
  void addNewChapter(int chapter);
  void addPagesUpTo(int chapter);
  void rebuildIndex(int dots, int selected);
  void scrollTo(int pageIndex);
  void nextUponChapter();
  void turnNext(bool fromSwipe);
  void turnBack(bool fromSwipe);
  void onPageTurned();
  void onSwipe(float dx);
  chapterInstView* nodeOf(int id, int sid) const;
  void refresh(int id, int sid);
  void refreshStars(int id, int sid);
  void placeArrow();
  void aimStarBox(int pageIndex);
  void toast(const std::string& text, double seconds) const;
  void sound(const char* file) const;

  std::weak_ptr<UIChptSelectController> controller_;
  ChapterMode mode_;
  Widgets w_;
  std::shared_ptr<engine::ui::Layout> layer_;
  int totalNum_ = 1, chapterNum_ = 1, infactNum_ = 1;
  int nid_ = 1, nsid_ = 0;
  int firstLoadID_ = 1;
  std::map<int, std::shared_ptr<engine::ui::Layout>> pages_;  // noneLayout
  std::map<int, std::shared_ptr<chapterView>> views_;
  std::shared_ptr<chapterIndex> index_;
  std::shared_ptr<chapterTitle> title_;
  std::shared_ptr<chapterArrow> arrow_;
  bool prevLoadCom_ = false;
  bool initBox_ = false;
  bool touchBool_ = false;
  bool wired_ = false;
  engine::ActionHandle firstLoadAction_;
  int firstLoadAIdx_ = 0;
  std::vector<props::ChapterNode> firstList_;
  std::shared_ptr<chapterView> firstView_;
  std::shared_ptr<SyncLoadPanel> veil_;
  std::map<int, std::vector<props::ChapterNode>> lists_;  // chapter -> its nodes (normal ids)
  std::vector<int> syncQueue_;  // elite pages still to fill in the background
  std::map<int, bool> filling_;
  float swipeStartX_ = 0;
};

class chapterNormal : public chapterPages {
 public:
  chapterNormal(std::weak_ptr<UIChptSelectController> c, Widgets w)
      : chapterPages(std::move(c), ChapterMode::Normal, std::move(w)) {}
  int chapterNorNum() const { return progressChapter(); }
  int infactNorNum() const { return reachableChapters(); }
};

class chapterHero : public chapterPages {
 public:
  chapterHero(std::weak_ptr<UIChptSelectController> c, Widgets w)
      : chapterPages(std::move(c), ChapterMode::Hero, std::move(w)) {}
  int chapterHeroNum() const { return progressChapter(); }
  int infactHeroNum() const { return reachableChapters(); }
};

}  // namespace orv::app
