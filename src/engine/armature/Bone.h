#pragma once
// One bone of an armature. Bones are direct children of their armature in the
// node tree (so they draw in one z order across the whole skeleton), while
// their transforms chain through their parent bones when drawn. A bone shows
// at most one of its displays: atlas sprites from the description, or nodes
// added at run time (an armature added as a display plays by itself).
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"
#include "engine/core/Node.h"

namespace orv::engine {

class Armature;

class Bone : public Node {
 public:
  explicit Bone(const BoneData& data);
  const char* typeName() const override { return "Bone"; }

  const std::string& getBoneName() const { return boneName_; }
  Bone* getParentBone() const { return parentBone_.lock().get(); }
  // The armature this bone belongs to (nothing once it was taken out of it).
  Armature* getArmature() const;
  const BonePose& getSetupPose() const { return setup_; }

  // Puts `display` at `index`, replacing what was there; an index at or past
  // the end appends. The display is not shown until chosen.
  void addDisplay(const NodePtr& display, int index);
  // Shows display `index`; -1 shows none. An index that does not exist is
  // logged and ignored. `force` is accepted for callers' sake; switching to
  // the display already shown is always allowed.
  void changeDisplayWithIndex(int index, bool force = false);
  int getDisplayCount() const { return static_cast<int>(displays_.size()); }
  int getCurrentDisplayIndex() const { return current_; }
  Node* getDisplay(int index) const;
  Node* getDisplayRenderNode() const { return getDisplay(current_); }
  // The armature shown as the current display, if it is one.
  Armature* getChildArmature() const;

  void applyPose(const BonePose& pose);
  // The node-tree transforms of a bone (convertToWorldSpace and the like)
  // leave its parent bones out; these put it in its armature's space.
  AffineTransform chainToParent() const;  // parent bone's space -> armature's
  AffineTransform armatureTransform() const { return chainToParent().concat(nodeToParentTransform()); }

  void visit(Renderer& r, const DrawState& armatureState) override;

 private:
  friend class Armature;
  std::string boneName_;
  std::weak_ptr<Bone> parentBone_;
  BonePose setup_;
  std::vector<NodePtr> displays_;
  int current_ = -1;
};

using BonePtr = std::shared_ptr<Bone>;

}  // namespace orv::engine
