#pragma once
// The star box of the chapter on the chapter map: which box shows (the
// chapter in normal or elite mode), its stars, whether it can be claimed,
// its reward dialog and the claim (1109 -> 1110). Made once by the map with
// its control panel as container; the map calls onExit when it exits.
//
// The claim's answer is handled under the map's screen, which drops the
// handler when it exits; the handler and the star listener reach the
// controller through a weak handle only.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "app/UIControl.h"
#include "app/uitab/ChptSelect/StarBoxOpenDialog.h"
#include "app/uitab/ChptSelect/uiStarBox.h"
#include "engine/ui/Widget.h"

namespace orv::app {

class uiStarBoxController : public std::enable_shared_from_this<uiStarBoxController> {
  struct Key {};

 public:
  // Box states of the chapter shown.
  static constexpr int kClaimable = 1, kNotYet = 2, kClaimed = 3;
  static constexpr int kDialogZ = 10000;
  static constexpr std::string_view kNormal = "nor", kHero = "hero";

  uiStarBoxController(Key, std::weak_ptr<UIControl> screen, std::weak_ptr<engine::ui::Widget> container);
  ~uiStarBoxController();
  // `screen`: the chapter map's screen (its layer takes the dialog, and it
  // owns the claim's answer); `container`: the panel the box stands in.
  // Registers the star listener and the answer's handler at once.
  static std::shared_ptr<uiStarBoxController> create(std::weak_ptr<UIControl> screen,
                                                     std::weak_ptr<engine::ui::Widget> container);

  // Shows the box of the chapter in mode `kind` ("nor" or "hero") in place
  // of the one before. A chapter the chapter table lacks shows no box.
  void gotoChapter(int chapter, std::string_view kind);
  // Whether the chapter before (after) the shown one has a box to claim in
  // the shown mode; never past the chapter table's ends.
  bool checkIfPreChapterBox() const;
  bool checkIfNxtChapterBox() const;
  // The box's touch: its reward dialog on the screen's layer, with the
  // claim behind the confirm button while the box can be claimed.
  void openBox();
  // The claim request for the shown box (only while it can be claimed).
  void sendMes();
  // Clears the effect and stops listening.
  void onExit();

  int chapter() const { return chapter_; }
  const std::string& kind() const { return kind_; }
  int boxId() const { return boxId_; }
  int state() const { return state_; }
  uiStarBox* box() const { return box_.get(); }
  StarBoxOpenDialog* dialog() const { return dialog_.lock().get(); }
  // "score/total", with a blank on each side of the slash in English.
  static std::string starText(int64_t score, int64_t total);

 private:
  void listen();
  void onStars(const nlohmann::json* payload);
  void onClaimed(const nlohmann::json& reply);
  bool claimable(int chapter) const;

  std::weak_ptr<UIControl> screen_;
  std::weak_ptr<engine::ui::Widget> container_;
  std::string listenerKey_;
  bool listening_ = false;
  int chapter_ = 0;
  std::string kind_{kNormal};
  int boxId_ = 0;
  int state_ = kNotYet;
  std::shared_ptr<uiStarBox> box_;
  std::weak_ptr<StarBoxOpenDialog> dialog_;
};

}  // namespace orv::app
