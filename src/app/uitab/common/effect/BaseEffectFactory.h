#pragma once
// Registers one skeletal-animation file set and builds animation nodes of one
// of its armatures. Callers add a node, set its speed scale to 24 / AniFPS and
// play a movement by name.
#include <memory>
#include <optional>
#include <string>

#include "engine/armature/Armature.h"

namespace orv::app {

class BaseEffectFactory {
 public:
  struct Params {
    std::optional<std::string> png, plist, xml, name;
  };
  // Each missing parameter is logged; the rest goes on.
  explicit BaseEffectFactory(const Params& params);
  // A new animation node, not yet playing.
  std::shared_ptr<engine::Armature> build() const;
  const std::optional<std::string>& name() const { return name_; }

 private:
  std::optional<std::string> name_;
};

}  // namespace orv::app
