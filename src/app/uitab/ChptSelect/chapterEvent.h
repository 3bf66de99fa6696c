#pragma once
// The chapter map's mode check boxes and back button: their labels and
// markers, the opening mode, the elite lock's refusal and the cross-fade
// from one mode's panel to the other's. During a switch the chosen box is
// untouchable at once and the other one for 0.7 s, so a second switch
// cannot start before the first one's panel change is done.
#include <memory>
#include <string>

#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace orv::app {

class PanelBackButton;
class UIChptSelectController;

class chapterEvent : public std::enable_shared_from_this<chapterEvent> {
 public:
  static constexpr int NORMAL_MODEL = 1, HERO_MODEL = 2, TEAM_MODEL = 3;
  static constexpr double kSwitchLock = 0.7;
  static constexpr double kFadeOut = 0.7, kFadeIn = 0.5;
  static constexpr double kRefuseHold = 1.0;
  static constexpr float kEnglishWiden = 20;
  static constexpr float kLabelSize = 25;
  static constexpr float kMarkerScale = 0.7f;
  static constexpr engine::Color3B kGold{220, 210, 27};
  static constexpr engine::Color3B kWhite{255, 255, 255};
  static constexpr const char* kSound = "res/common/sounds/effect/button/panel_2_open.mp3";
  static constexpr const char* kMarker = "res/common/texture/decorate/marker_2.png";
  static constexpr const char* kMarkerName = "chapterModeMarker";
  static constexpr const char* kBackGuideName = "instance_back_btn";
  static constexpr const char* kHeroGuideName = "instance_heroBtn_click";
  static constexpr const char* kEliteLockedText = "普通本通关第一章节后开放";
  static constexpr const char* kTeamText = "团队副本暂未开放";

  explicit chapterEvent(std::weak_ptr<UIChptSelectController> controller);
  // Builds the controls and hands itself to the controller's bridge.
  void init();

  void _initDefaultModel(int tag);
  void modelBtnEvent();
  // "hero": the elite box's marker by the elite boxes, the normal one's
  // hidden; anything else the reverse.
  void addMarker(const std::string& kind);
  // Asks for the elite mode; without a box and label only the toast shows
  // on a refusal.
  void gotoHero(engine::ui::CheckBox* checkBox, engine::ui::Text* label);
  void gotoHero() { gotoHero(nullptr, nullptr); }
  void norModel();
  void heroModel();
  void teamModel();
  void switchModel(engine::ui::Widget* showPanel, engine::ui::Widget* hidePanel, int ctype);
  void setDelayForBtn(engine::ui::CheckBox* selected, engine::ui::CheckBox* other, engine::ui::CheckBox* third);
  // Kind 1: every descendant fades out over 0.7 s; else fades in over 0.5 s.
  static void childrenRunAction(engine::Node* node, int kind);
  // Endless fade in then out, 1 s each when either time is missing.
  static void fadeEffect(engine::Node* node, double inTime = 0, double outTime = 0);
  void showMes(const std::string& toast) const;
  void backEvent();

  engine::ui::CheckBox* norBtn() const { return norBtn_.get(); }
  engine::ui::CheckBox* heroBtn() const { return heroBtn_.get(); }
  engine::ui::CheckBox* teamBtn() const { return teamBtn_.get(); }
  engine::ui::Text* norLab() const { return norLab_.get(); }
  engine::ui::Text* heroLab() const { return heroLab_.get(); }
  PanelBackButton* backBtn() const { return backBtn_.get(); }
  std::weak_ptr<UIChptSelectController> parentNode() const { return controller_; }
  // The marker on a check box, when one was made.
  static engine::Node* markerOf(engine::ui::Widget* box);

 private:
  void _initControls();
  std::shared_ptr<engine::ui::Text> labelFor(engine::ui::CheckBox* box, const std::string& text);
  void showMarker(engine::ui::CheckBox* box, bool on);
  void refuseLater(engine::ui::CheckBox* box, engine::ui::Text* label);
  std::shared_ptr<UIChptSelectController> controller() const { return controller_.lock(); }

  std::weak_ptr<UIChptSelectController> controller_;
  std::shared_ptr<PanelBackButton> backBtn_;
  std::shared_ptr<engine::ui::CheckBox> norBtn_, heroBtn_, teamBtn_;
  std::shared_ptr<engine::ui::Text> norLab_, heroLab_, teamLab_;
};

// The bridge from a tapped stage node to the battle preparation: freezes the
// map's controls, records the stage and opens the preparation on the map's
// layer; the preparation's close thaws them. Inert until setObj.
class chpaterToBattleReady {
 public:
  static constexpr const char* kModule = "chapterToBattleReady";

  chpaterToBattleReady() = default;
  void setObj(std::weak_ptr<chapterEvent> chapEvent) { chapEvent_ = std::move(chapEvent); }
  void insPanel(int id, int sid);
  void hideUi();
  void showUI();
  bool frozen() const { return frozen_; }

 private:
  std::weak_ptr<chapterEvent> chapEvent_;
  bool frozen_ = false;
};

}  // namespace orv::app
