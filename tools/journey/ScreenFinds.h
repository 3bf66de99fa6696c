#pragma once
// What the journey looks for on the client's screens: the open screen of a
// controller class, a node of a type, the campaign stage a name or the
// model names. Reading only: nothing here changes the client.
#include <memory>
#include <optional>
#include <string>

#include "app/ScenesM.h"
#include "app/UIControl.h"
#include "engine/core/Node.h"

namespace orv::journey {

// The open screen whose controller is a T, or none.
template <class T>
std::shared_ptr<T> openController() {
  if (!app::ScenesM) return nullptr;
  for (const auto& name : app::ScenesM->openScreens())
    if (auto ui = app::ScenesM->screenOf(name))
      if (auto c = std::dynamic_pointer_cast<T>(ui->controllerPtr())) return c;
  return nullptr;
}

// The first visible node of type T at or under `n`.
template <class T>
T* findNode(engine::Node& n) {
  if (!n.isVisible()) return nullptr;
  if (auto* t = dynamic_cast<T*>(&n)) return t;
  for (const auto& c : n.getChildren())
    if (auto* t = findNode<T>(*c)) return t;
  return nullptr;
}

// A campaign stage: its main stage and sub-stage.
struct Stage {
  int id = 0;
  int sid = 0;
  // "2-1", as the journey's report names it.
  std::string text() const { return std::to_string(id) + "-" + std::to_string(sid); }
  // The name its node on the chapter map is registered under for the guides.
  std::string node() const { return "instance_" + std::to_string(id) + "_" + std::to_string(sid); }
  // Its title in `language`.
  std::string name(const std::string& language) const;
  // The stamina a fight costs.
  int cost() const;
  bool operator==(const Stage&) const = default;
};

// The campaign's next normal stage as the client's campaign model holds it.
std::optional<Stage> nextNormalStage();

}  // namespace orv::journey
