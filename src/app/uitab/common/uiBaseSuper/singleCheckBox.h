#pragma once
// Radio groups: exactly one box of a group is selected. The group
// (`singleChexDelegate`) knows its boxes by key, unselects the old box,
// selects the new one and runs its event. A box (`singleChex`) is built from
// two caller-made looks; `singleTitleChex` adds a caption whose colour
// follows the state. The selected box takes no touch: a group cannot be
// emptied by tapping, and the open tab is no door.
//
// The group and its boxes know each other by weak handles, so either may go
// first.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/guide/GuideM.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

// What the group needs of a box.
class ChexBox {
 public:
  virtual ~ChexBox() = default;
  virtual void setSelected(bool selected) = 0;
  virtual void execute() = 0;
};

class singleChexDelegate : public std::enable_shared_from_this<singleChexDelegate> {
 public:
  static std::shared_ptr<singleChexDelegate> create() { return std::make_shared<singleChexDelegate>(); }

  void setObjectForKey(const std::shared_ptr<ChexBox>& box, const std::string& key);
  // Selects the key's box and runs its event. For the key already selected:
  // only a log line, unless `force` selects and runs it again. A key without
  // a box is logged and ignored.
  void postEvent(const std::string& key, bool force = false);
  const std::optional<std::string>& lastKey() const { return lastKey_; }

 private:
  std::map<std::string, std::weak_ptr<ChexBox>> map_;
  std::optional<std::string> lastKey_;
};

class singleChex : public engine::ui::Layout, public ChexBox {
 public:
  struct LookParams {
    engine::NodePtr ui;
    float x = 0, y = 0;
  };

  singleChex();
  static std::shared_ptr<singleChex> create() { return engine::make<singleChex>(); }
  const char* typeName() const override { return "singleChex"; }

  // The selected look, hidden.
  void setSelectUi(const LookParams& params);
  // The unselected look (shown) and the hidden press area of its size at
  // the box's origin; the box takes that size for its touches.
  void setUnSelectUi(const LookParams& params);
  void setDelegate(const std::shared_ptr<singleChexDelegate>& delegate, const std::string& key);
  void setSelected(bool selected) override;
  bool getSelected() const { return isSelect_; }
  // Installs the box's handler (kept as clickCB for the tutorial); touch is
  // on while the box is not selected.
  void initTouchListen();
  // Registers the box with the tutorial as `prefix` followed by its key;
  // without a prefix, nothing.
  void addGuide(const std::optional<std::string>& prefix);
  void execute() override;
  void setEvent(std::function<void()> fn) { event_ = std::move(fn); }

  engine::Node* look(const std::string& name) const;
  const std::string& myKey() const { return myKey_; }
  const GuideClickCB& clickCB() const { return clickCB_; }

 protected:
  // The handler: shows the press area on a press of an unselected box, hides
  // it on a release or cancel, and selects the box on a release. True on a
  // release (the tutorial's guided tap is then done).
  static bool onTouch(engine::Node& box, engine::ui::TouchEventType phase);
  void setLook(const std::string& name, engine::NodePtr look);

  std::map<std::string, engine::NodePtr> uiMap_;
  bool isSelect_ = false;
  std::weak_ptr<singleChexDelegate> delegate_;
  std::string myKey_;
  std::function<void()> event_;
  GuideClickCB clickCB_;
};

class singleTitleChex : public singleChex {
 public:
  struct TitleParams {
    float x = 0, y = 0;
    std::string text;
    float size = 25;
    engine::Color3B selectColor = engine::Color3B::white();
    engine::Color3B unSelectColor = engine::Color3B::white();
  };
  static constexpr float kTitleBaseSize = 25;

  static std::shared_ptr<singleTitleChex> create() { return engine::make<singleTitleChex>(); }
  const char* typeName() const override { return "singleTitleChex"; }

  // An outlined caption of `size` in the unselected colour, centred at (x, y).
  void setTitleUi(const TitleParams& params);
  // With `size`, the caption is scaled by size / 25, whatever size it was made with.
  void setTitleText(const std::string& text, std::optional<float> size = std::nullopt);
  void setSelected(bool selected) override;
  void setTitleBySelectState(bool selected);
  engine::ui::Text* title() const { return title_.get(); }

 private:
  std::shared_ptr<engine::ui::Text> title_;
  std::map<std::string, engine::Color3B> colorMap_;
};

}  // namespace orv::app
