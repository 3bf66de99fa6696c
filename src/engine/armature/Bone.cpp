/*
 * Keeps a bone's displays as child nodes with at most the current one visible, and works out where
 * the bone is drawn. Parent bones are siblings in the node tree, so visit() multiplies their
 * transforms in by hand before the usual node drawing.
 */
#include "engine/armature/Bone.h"

#include "base/Log.h"
#include "engine/armature/Armature.h"

namespace orv::engine {

// The setup pose is only stored here; applyPose() is what moves the node.
Bone::Bone(const BoneData& data) : boneName_(data.name), setup_(data.pose) {
  setName(data.name);
  // Bone opacity and tint reach whatever the bone shows.
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
}

Armature* Bone::getArmature() const { return dynamic_cast<Armature*>(getParent()); }

void Bone::addDisplay(const NodePtr& display, int index) {
  if (!display) return;
  if (display->getParent() && display->getParent() != this) {
    logError("bone %s: a display that belongs to another node is not added", boneName_.c_str());
    return;
  }
  // A negative index appends, just like one past the end.
  bool replacing = index >= 0 && index < getDisplayCount();
  if (replacing) {
    // This shared pointer keeps the old display alive until the swap is finished.
    NodePtr old = displays_[index];
    if (old != display) {
      removeChild(old.get());
      displays_[index] = display;
    }
  } else {
    displays_.push_back(display);
    index = getDisplayCount() - 1;
  }
  if (display->getParent() != this) addChild(display);
  // Replacing the slot now shown makes the new display visible at once; an appended one starts
  // hidden, because current_ is always below the old count.
  display->setVisible(index == current_);
}

void Bone::changeDisplayWithIndex(int index, bool) {
  if (index < -1 || index >= getDisplayCount()) {
    logError("bone %s has no display %d", boneName_.c_str(), index);
    return;
  }
  current_ = index;
  // With -1 no index matches, so all displays are hidden.
  for (int i = 0; i < getDisplayCount(); ++i) displays_[i]->setVisible(i == current_);
}

Node* Bone::getDisplay(int index) const {
  return index >= 0 && index < getDisplayCount() ? displays_[index].get() : nullptr;
}

Armature* Bone::getChildArmature() const { return dynamic_cast<Armature*>(getDisplayRenderNode()); }

void Bone::applyPose(const BonePose& p) {
  setPosition(p.x, p.y);
  setRotation(p.rotation);
  setScale(p.scaleX, p.scaleY);
  setOpacity(p.opacity);
}

// Gives offset * root * ... * direct parent, without this bone's own transform. For hand -> arm ->
// body, the hand gets offset * body * arm.
AffineTransform Bone::chainToParent() const {
  AffineTransform t;
  if (Armature* a = getArmature()) {
    t.tx = a->getOffsetPoints().x;
    t.ty = a->getOffsetPoints().y;
  }
  // Ancestors from the root down; parents are sibling nodes, not our node parent.
  std::vector<const Bone*> up;
  // The limit of 1024 ends the walk even if the parent links form a loop.
  for (auto p = parentBone_.lock(); p && up.size() < 1024; p = p->parentBone_.lock()) up.push_back(p.get());
  for (auto it = up.rbegin(); it != up.rend(); ++it) t = t.concat((*it)->nodeToParentTransform());
  return t;
}

void Bone::visit(Renderer& r, const DrawState& armatureState) {
  if (!isVisible()) return;
  DrawState chained = armatureState;
  // Only the world transform changes; the rest of the state stays the armature's, so a parent
  // bone's opacity is not passed on here.
  chained.world = armatureState.world.concat(chainToParent());
  Node::visit(r, chained);
}

}  // namespace orv::engine
