/*
 * Builds a tree of bone nodes from shared armature data and drives its animation from a timer on
 * the node. init() clears the old skeleton, looks the data up by name, creates the bones in data
 * order and sizes the node from their setup pose. Once the node enters a scene, the timer calls
 * step(), which passes the time to the animation; that poses the same bones by their index in
 * bones_.
 */
#include "engine/armature/Armature.h"

#include "base/Log.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/nodes/Sprite.h"
#include "engine/probe/MissingResources.h"

namespace orv::engine {
namespace {
const char* const kStepKey = "armature.step";
}

Armature::Armature() : animation_(*this) {
  // Fading or tinting the armature fades or tints the whole skeleton.
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
}

Armature::~Armature() = default;

std::shared_ptr<Armature> Armature::create() { return make<Armature>(); }

std::shared_ptr<Armature> Armature::create(const std::string& name) {
  auto a = make<Armature>();
  a->init(name);
  return a;
}

bool Armature::init(const std::string& name) {
  for (auto& b : bones_) removeChild(b.get());
  bones_.clear();
  boneByName_.clear();
  offset_ = {};
  setContentSize({});
  setAnchorPoint({});
  armatureName_ = name;
  data_ = ArmatureDataManager::getInstance().getArmatureData(name);
  // Must come after data_ is set, since reset() copies that pointer from the owner.
  animation_.reset();
  if (!data_) {
    logError("armature not loaded, showing an empty one: %s", name.c_str());
    reportMissingResource(ResourceKind::Animation, name);
    return false;
  }

  for (const BoneData& bd : data_->bones) {
    auto bone = make<Bone>(bd);
    // Works because parents precede children in the data, so the parent's entry in bones_ is
    // already filled.
    if (bd.parentIndex >= 0) bone->parentBone_ = bones_[bd.parentIndex];
    for (const auto& frame : bd.displays) {
      auto sprite = Sprite::createWithSpriteFrameName(frame);
      sprite->setAnchorPoint({0.5f, 0.5f});
      bone->addDisplay(sprite, bone->getDisplayCount());
    }
    bone->changeDisplayWithIndex(bd.display);
    bone->applyPose(bd.pose);
    boneByName_[bd.name] = bone.get();
    bones_.push_back(bone);
    addChild(bone, bd.z);
  }

  Rect box = bonesBox(false);
  if (box.size.width > 0 && box.size.height > 0) {
    // A box from (-30, -10) sized 100 x 50 gives the offset (30, 10) and the anchor (0.3, 0.2).
    offset_ = Vec2(-box.origin.x, -box.origin.y);
    setContentSize(box.size);
    setAnchorPoint({offset_.x / box.size.width, offset_.y / box.size.height});
  }
  return true;
}

Bone* Armature::getBone(const std::string& name) const {
  auto it = boneByName_.find(name);
  return it == boneByName_.end() ? nullptr : it->second;
}

Rect Armature::bonesBox(bool withOffset) const {
  bool any = false;
  Rect box;
  for (const auto& bone : bones_) {
    Node* shown = bone->getDisplayRenderNode();
    if (!shown || !bone->isVisible()) continue;
    AffineTransform t = bone->armatureTransform();
    if (!withOffset) {
      t.tx -= offset_.x;
      t.ty -= offset_.y;
    }
    Rect r = t.applyRect(shown->getBoundingBox());
    // The first shown bone sets the box outright, so the default Rect is not joined in.
    box = any ? box.unionWith(r) : r;
    any = true;
  }
  return box;
}

Rect Armature::getBonesBoundingBox() const { return bonesBox(true); }

void Armature::onEnter() {
  // The key check keeps a second entry into the scene from adding another timer.
  if (!isScheduled(kStepKey)) {
    std::weak_ptr<Node> weak = weak_from_this();
    schedule(
        [weak](float dt) {
          if (auto self = weak.lock()) static_cast<Armature*>(self.get())->step(dt);
        },
        0, kStepKey);
  }
  Node::onEnter();
}

void Armature::step(float dt) { animation_.update(dt); }

}  // namespace orv::engine
