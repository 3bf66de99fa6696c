#pragma once
// The full-screen layer under the game's popups. It is laid out for a
// 960-point-wide design: a 960-wide middle area centred on the screen, with
// two side panels that fill the margins. It blocks every touch to what lies
// below, darkens the screen when asked, pops its keyed child in with a short
// scale animation and shrinks it away on close. It enters in front of its
// siblings, whatever depth its caller gave it.
//
// CenterLayoutBackgroundColorCtrl keeps the open layers so that only the
// topmost one darkens the screen: a dialog opened over another does not
// double the darkness.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Layout.h"

namespace orv::app {

class CenterLayout : public engine::ui::Layout {
 public:
  static constexpr float kDesignWidth = 960;
  static constexpr uint8_t kBackdropOpacity = 180;
  static constexpr double kCloseTime = 0.2;

  explicit CenterLayout(bool blackBackdrop = false);
  static std::shared_ptr<CenterLayout> create(bool blackBackdrop = false);
  const char* typeName() const override { return "CenterLayout"; }

  // Makes the two side panels (the constructor calls it).
  void initBackground();

  struct ChildParams {
    engine::NodePtr child;
    std::string key;
    float x = 0, y = 0;  // in the coordinates of the layer's parent
    std::optional<int> ZOrder;
  };
  void addChildByParams(const ChildParams& params);
  // The child stored under `key`, or nullptr.
  engine::Node* keyed(const std::string& key) const;

  // Pops the keyed child in and makes this layer the top of the darkening stack.
  void showActionByKey(const std::string& key);
  void showActionEventByKey(const std::string& key, const std::function<void()>& callback);
  // From now on the layer takes no touches; the keyed child shrinks away in
  // 0.2 s, then the layer removes itself and leaves the stack.
  void closeActionByKey(const std::string& key);
  void closeActionEventByKey(const std::string& key, const std::function<void()>& callback);
  bool isClosing() const { return closing_; }

  void setWhite();
  void setBlack(uint8_t opacity = kBackdropOpacity);

  engine::ui::Layout* lefPan() const { return lefPan_.get(); }
  engine::ui::Layout* rigPan() const { return rigPan_.get(); }
  // Whether this layer has been on the running scene (and so can leave it).
  bool hasEntered() const { return entered_; }
  void onEnter() override;

 protected:
  // Switches touch off on the layer, its side panels and every widget on it.
  void stopTouches();

 private:
  std::shared_ptr<engine::ui::Layout> lefPan_, rigPan_;
  std::map<std::string, std::weak_ptr<engine::Node>> keyed_;
  bool closing_ = false;
  bool entered_ = false;
};

using CenterLayoutPtr = std::shared_ptr<CenterLayout>;

// The stack of shown layers, oldest first; the last one is the top and the
// only dark one. Entries are weak handles: a layer that is gone, or that left
// the screen without its close action, is skipped and dropped.
namespace CenterLayoutBackgroundColorCtrl {

// The current top turns transparent; `layer` becomes the top.
void push(const CenterLayoutPtr& layer);
// `layer` leaves the stack; when it was the top, the new top darkens again.
void pop(const CenterLayout* layer);
// The live entries, oldest first.
std::vector<CenterLayoutPtr> childs();
// Forgets every entry (tests and the return to the login screen).
void reset();

}  // namespace CenterLayoutBackgroundColorCtrl

}  // namespace orv::app
