#pragma once
// A skeletal-animation node: the bones of a loaded armature (see
// ArmatureDataManager) with their atlas sprites, played by its animation.
//
// Like the exporting tool's runtime, the node's position is the skeleton's
// origin: the content size is the bones' box in the setup pose and the anchor
// point is set to where the origin lies in that box. An armature whose data
// is not loaded is an empty node that logs once and ignores play requests.
// The animation steps from a node timer, so it pauses with the node.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/Bone.h"
#include "engine/core/Node.h"

namespace orv::engine {

class Armature : public Node {
 public:
  Armature();
  ~Armature() override;
  // An empty armature, to be given its data by init().
  static std::shared_ptr<Armature> create();
  static std::shared_ptr<Armature> create(const std::string& name);
  const char* typeName() const override { return "Armature"; }

  // Builds the bones of the named armature, replacing any it had. False (and
  // an empty armature) when no such armature is loaded.
  bool init(const std::string& name);
  const std::string& getArmatureName() const { return armatureName_; }
  bool isPlaceholder() const { return !data_; }
  const ArmatureDataPtr& getArmatureData() const { return data_; }

  ArmatureAnimation& getAnimation() { return animation_; }
  Bone* getBone(const std::string& name) const;
  // Bones in description order (parents before children).
  const std::vector<BonePtr>& getBones() const { return bones_; }
  // The origin's place inside the content box.
  Vec2 getOffsetPoints() const { return offset_; }
  // The box of the shown displays in the current pose, in node space.
  Rect getBonesBoundingBox() const;

  void onEnter() override;

 private:
  friend class Bone;
  void step(float dt);
  Rect bonesBox(bool withOffset) const;

  std::string armatureName_;
  ArmatureDataPtr data_;
  std::vector<BonePtr> bones_;
  std::map<std::string, Bone*, std::less<>> boneByName_;
  Vec2 offset_;
  ArmatureAnimation animation_;
};

using ArmaturePtr = std::shared_ptr<Armature>;

}  // namespace orv::engine
