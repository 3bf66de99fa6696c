#pragma once
// The compact player card of the duel screens: the avatar in a frame with a
// level badge, the name, an ID line and a union line. The invitation dialog,
// the detail card and the battle-log rows show it; the free-duel cards derive
// from it and fill its parts in forms of their own, so the parts stay
// reachable by derived classes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

// A ranked player of the ladder's top list (init).
struct PlayerCardInfo {
  int64_t mid = 0;  // 0: no player to show
  std::string name;
  std::optional<std::string> unionName;
};

// A player of the invitation dialog and the detail card (initReady).
struct PlayerCardReady {
  int64_t id = 0;
  std::optional<int64_t> mid;  // none: "no information"
  int64_t lvl = 0;
  std::string name;  // empty: the id is shown instead
  std::optional<std::string> unionName;
};

// An opponent of a battle-log row (initRecord).
struct PlayerCardLog {
  int64_t id = 0;
  std::optional<int64_t> mid;  // none: the card is left as it was
  int64_t lvl = 0;
  std::string name;
};

class playerPanel : public engine::ui::Layout {
 public:
  static constexpr float kSide = 90;
  static constexpr float kFontSize = 20, kNoInfoFontSize = 24;
  static constexpr float kReadyScale = 0.5f;
  static constexpr float kRecordScale = 76.0f / 110.0f;
  static constexpr const char* kFrame = "res/common/texture/head/hero_icon_bg_2.png";
  static constexpr const char* kHeadDir = "res/common/texture/head/actor/";
  static constexpr const char* kBadge = "res/common/texture/head/hero_lvl_bg.png";

  playerPanel();
  static std::shared_ptr<playerPanel> create();
  const char* typeName() const override { return "playerPanel"; }

  // A ranked player; a model id of 0 shows "暂无信息" and takes no taps.
  // None changes nothing.
  void init(const std::optional<PlayerCardInfo>& record);
  // The tap callback (a completed tap on a card filled by init).
  void setCallBack(std::function<void()> fn);
  // The invitation's and the detail card's form. None changes nothing.
  void initReady(const std::optional<PlayerCardReady>& record);
  // The battle-log form; a record without a model id changes nothing.
  void initRecord(const PlayerCardLog& record);

  static std::string headPath(int64_t mid);

  engine::ui::ImageView& bg() { return *bg_; }
  engine::ui::ImageView& icon() { return *icon_; }
  engine::ui::Text& name() { return *name_; }
  engine::ui::Text& playerID() { return *playerID_; }
  engine::ui::Text& unionLab() { return *union_; }
  engine::ui::ImageView& imgLvl() { return *imgLvl_; }
  engine::ui::Text& lv() { return *lv_; }
  // The width from the card's left edge that its lines may take where the
  // card is shown (0: no limit); a longer line is drawn smaller.
  void setLineRoom(float width);
  bool hasCallBack() const { return static_cast<bool>(event_); }
  float w() const { return kSide; }
  float h() const { return kSide; }

 protected:
  void build();
  void showHead(int64_t mid, float frameScale);
  void showLevel(int64_t lvl);
  void showUnion(const std::optional<std::string>& unionName);
  void setNameLine(const std::string& text, float size, float x);
  // The card's box reaches to the end of its longest line: the lines stand
  // beside the frame, so a box of the frame's size alone would cut them.
  void holdLines();
  void onTap(engine::ui::TouchEventType type);

  std::shared_ptr<engine::ui::ImageView> bg_, icon_, imgLvl_;
  std::shared_ptr<engine::ui::Text> name_, union_;
  std::shared_ptr<engine::ui::Text> playerID_, lv_;
  std::function<void()> event_;
  float lineRoom_ = 0;
};

using playerPanelPtr = std::shared_ptr<playerPanel>;

}  // namespace orv::app
