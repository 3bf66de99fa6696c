#pragma once
// The panels the global notices and the player record show, in their least
// form until the UI kit brings the real ones: each keeps what it was given,
// names itself after its class, and its buttons are plain calls. They live
// in a namespace of their own so that the kit's panels can arrive beside
// them and replace them one at a time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Layout.h"

namespace orv::app::standin {

// Adds a panel to the running scene at `zOrder`; false (logged) when no
// scene runs.
bool addToRunningScene(const engine::NodePtr& node, int zOrder);

// The feature-unlocked pop-up: made hidden, shown by actionScale(); close()
// is its close button, which runs the callback (the owner removes it).
class openFuncPanel : public engine::ui::Layout {
 public:
  static constexpr uint8_t kDimOpacity = 180;
  struct Desc {
    std::string title;
    std::string desc;
    int ID = 0;  // the icon
    int BuildID = 0;
  };
  openFuncPanel();
  static std::shared_ptr<openFuncPanel> create();
  const char* typeName() const override { return "openFuncPanel"; }
  void setDesc(Desc desc) { desc_ = std::move(desc); }
  const Desc& desc() const { return desc_; }
  void actionScale();
  void setCallBack(std::function<void()> fn) { callBack_ = std::move(fn); }
  void close();
  bool isShown() const { return isVisible(); }

 private:
  Desc desc_;
  std::function<void()> callBack_;
};

// The mystery-shop guard-change dialog (kinds 1, 2, 4 and 5).
class showWatchChange : public engine::ui::Layout {
 public:
  showWatchChange(std::function<void()> okFn, std::function<void()> cancelFn, int kind, std::string nickname);
  static std::shared_ptr<showWatchChange> create(std::function<void()> okFn, std::function<void()> cancelFn,
                                                 int kind, std::string nickname);
  const char* typeName() const override { return "showWatchChange"; }
  int kind() const { return kind_; }
  const std::string& nickname() const { return nickname_; }
  void ok();
  void cancel();

 private:
  std::function<void()> ok_, cancel_;
  int kind_;
  std::string nickname_;
};

}  // namespace orv::app::standin
