#pragma once
// The chapter map: the campaign's chapters in a normal and an elite mode,
// one page per chapter with its stage nodes, around them the title, the dot
// index, the page buttons, the arrow over the next stage, the mode boxes and
// the back button, with the resource, menu and chat bars on the map's layer.
// It routes the campaign's events to the mode they concern, fades titles,
// arrows and borders on a mode switch, and after a won battle shows the
// feature-unlock pop-ups that the stage just won for the first time opens.
//
// Opened only through the router's clickInstance with an optional parameter
// table: {ID, SID} a stage (the finger points at it), {chapID} a chapter
// (10000 and up: elite), {isHero} a mode at its progress chapter, and
// independently {isTask} and {goodsID}.
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "app/uitab/ChptSelect/chapterPages.h"
#include "app/uitab/instance/ChapterMapEvents.h"
#include "engine/armature/Armature.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class chapterEvent;
class chapterInstView;
class chpaterToBattleReady;
class openFuncPanel;
class uiStarBoxController;

// The identity of the live chapter map, 0 when none: background work
// started by a map compares it when it completes.
int64_t& UIChptSelectController_objID();

class UIChptSelectController : public UIController, public ChapterMapEvents {
 public:
  static constexpr const char* kClassName = "UIChptSelectController";
  static constexpr const char* kScreenName = "uiChptSelect";
  static constexpr const char* kLayout = screen_layout::ChapterMap;
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_2_open.mp3";
  static constexpr const char* kMarker = "res/common/texture/decorate/marker_2.png";
  static constexpr const char* kMarkerName = "chapterBoxMarker";
  static constexpr const char* kBoxHolderName = "chapterBoxHolder";
  static constexpr const char* kFingerDir = "res/common/animations/effect/finger_jump/";
  static constexpr const char* kFingerName = "tab_4";
  static constexpr const char* kEliteClosedText = "英雄本未开放";
  static constexpr float kFingerDx = 15, kFingerDy = 50;
  static constexpr int kNoPopupFirst = 39, kNoPopupLast = 42;  // announced by the battle-speed notices

  using Registry = std::map<int, std::map<int, std::shared_ptr<chapterInstView>>>;

  explicit UIChptSelectController(const nlohmann::json& params = nullptr);
  ~UIChptSelectController() override;
  const char* className() const override { return kClassName; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}

  // ChapterMapEvents: the unlock pop-up's go for the elite campaign.
  void gotoHero() override;

  void gotoChapter(int chapter, const std::string& kind);
  bool checkSyncCom() const;
  void addfinger(int id, int sid);
  void hideTaskAndStone();
  void setTaskEnabled(bool flag);
  void scorllToChapter(int fullChapterID);
  // Raises the star box above the chat bar where the two would overlap.
  void liftStarBoxOverChat();

  // ---- what the parts reach ----
  ChapterMode openingMode() const { return tag_ == 2 ? ChapterMode::Hero : ChapterMode::Normal; }
  std::optional<int> turnToChapID() const { return turnToChapID_; }
  bool haveFinger() const { return haveFinger_; }
  int turnToID() const { return turnToID_; }
  int turnToSID() const { return turnToSID_; }
  int64_t itemID() const { return itemID_; }
  bool isFromTask() const { return isFromTask_; }
  std::optional<int> nowClickID() const { return nowClickID_; }
  int chapterID() const { return chapterID_; }
  int64_t objID() const { return objID_; }
  Registry& inst() { return inst_; }
  chapterPages* normal() const { return normal_.get(); }
  chapterPages* hero() const { return hero_.get(); }
  chapterPages* pagesOf(ChapterMode m) const { return m == ChapterMode::Hero ? hero() : normal(); }
  chapterEvent* event() const { return event_.get(); }
  chpaterToBattleReady* chapterToBattle() const { return chapterToBattle_.get(); }
  uiStarBoxController* starBox() const { return uiStarBoxController_.get(); }
  engine::ui::Widget* widget(const char* name) const;
  // The chapter and mode the star box was last aimed at.
  std::pair<int, std::string> aimedBox() const { return aimed_; }
  // The finger pointer: shown only while its mode's page of its chapter is current.
  engine::Node* finger() const { return finger_.get(); }
  void showFingerFor(ChapterMode mode, int pageIndex);
  // The unlock pop-ups of the last BATTLE_SUCCESS still open or waiting.
  size_t popupsLeft() const;

 private:
  std::weak_ptr<UIChptSelectController> self() const;
  void readParams(const nlohmann::json& params);
  void initChptCtrls();
  void registerListeners();
  void removeListeners();
  void onUpdata(const nlohmann::json* payload);
  void onSwitchModel(const nlohmann::json* payload);
  void onBattleSuccess();
  void showUnlockPopups();
  void markButton(engine::ui::Widget* button, bool on);
  std::string listenerKey() const;

  int tag_ = 1;
  std::optional<int> turnToChapID_;
  bool haveFinger_ = false;
  int turnToID_ = 0, turnToSID_ = 0;
  int64_t itemID_ = 0;
  bool isFromTask_ = false;
  std::optional<int> nowClickID_;
  Registry inst_;
  std::shared_ptr<chapterPages> normal_, hero_;
  std::shared_ptr<chapterEvent> event_;
  std::shared_ptr<chpaterToBattleReady> chapterToBattle_;
  std::shared_ptr<uiStarBoxController> uiStarBoxController_;
  std::shared_ptr<engine::ui::Layout> boxHolder_;  // the star box's corner in the control panel
  int chapterID_ = 1;
  std::shared_ptr<engine::Armature> finger_;
  int fingerTag_ = 0, fingerNum_ = 0;
  int64_t objID_;
  bool listening_ = false;
  std::pair<int, std::string> aimed_{0, ""};
  std::vector<std::weak_ptr<openFuncPanel>> popups_;
};

}  // namespace orv::app
