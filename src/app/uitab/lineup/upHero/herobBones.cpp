/*
 * Gets a hero's animation data, builds the armature with its overlay and reports when it is done.
 * doInit either calls build() directly or starts a load whose completion calls it, and build()
 * ends with the callback whether or not the data was there. asyncLoad_ is nonzero while a load is
 * under way; the screen's close, the node's exit and a new background doInit all drop it through
 * cancelLoad.
 */
#include "app/uitab/lineup/upHero/herobBones.h"

#include <algorithm>
#include <string>

#include "app/ObjNotificationM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/common/events/LineUpEvents.h"
#include "app/props/heroprop.h"
#include "app/uitab/common/PortraitSkin.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app {

std::shared_ptr<herobBones> herobBones::newBones() {
  auto bones = engine::make<herobBones>();
  if (ObjNotificationM) {
    // The listener must not keep the figure alive, so it holds a weak pointer and does nothing
    // once the figure is gone.
    std::weak_ptr<engine::Node> weak = bones;
    ObjNotificationM->addEventListener(
        LINE_UP_CLOSE_PANEL,
        [weak] {
          auto self = std::static_pointer_cast<herobBones>(weak.lock());
          if (!self) return;
          // The listener serves one close: it takes itself off before the load is dropped.
          if (ObjNotificationM)
            ObjNotificationM->removeEventListener(LINE_UP_CLOSE_PANEL, ListenerKey::object(self.get()));
          self->cancelLoad();
        },
        ListenerKey::object(bones.get()), bones.get());
  }
  return bones;
}

void herobBones::doInit(HeroLook hero, bool immediate) {
  hero_ = hero;
  setSpeed(kDefaultSpeed);
  setVisible(false);
  // The three files share this stem: hero 12 uses act_12.png, act_12.plist and act_12.xml.
  const std::string base = std::string(kHeroDir) + "act_" + std::to_string(hero.id);
  // Here the build callback runs before doInit returns, so it must have been set beforehand.
  if (immediate) {
    build();
    return;
  }
  // An earlier load left running could finish first and build the new hero before its own data has
  // arrived.
  cancelLoad();
  std::weak_ptr<engine::Node> weak = weak_from_this();
  asyncLoad_ = engine::ArmatureDataManager::getInstance().addArmatureFileInfoAsync(
      base + ".png", base + ".plist", base + ".xml", engine::LoadOwner{weak}, [weak](bool) {
        // A failed load leaves the data unregistered: build() then shows
        // the placeholder.
        auto self = std::static_pointer_cast<herobBones>(weak.lock());
        if (!self) return;
        // Cleared before build(), so that the callback already sees loading() as false and a later
        // cancelLoad does not touch a finished load.
        self->asyncLoad_ = 0;
        self->build();
      });
}

void herobBones::build() {
  MyArm::create("act_" + std::to_string(hero_.id), kHeroDir, true);
  if (isPlaceholder()) showStandIn();
  setAwakenArm(hero_.star);
  built_ = true;
  if (initBackEvent_) {
    auto fn = initBackEvent_;  // the callback may replace itself
    fn(*this);
  }
}

void herobBones::showStandIn() {
  logError("herobBones: hero %d has no animation data; it stands as a placeholder", hero_.id);
  // A repeated build keeps the plate that already stands.
  if (standIn_) return;
  const props::HeroRow* row = props::heroprop().getProp(hero_.id);
  standIn_ = engine::ui::Layout::create();
  standIn_->setContentSize({kStandInWidth, kStandInHeight});
  standIn_->setAnchorPoint({0.5f, 0});
  standIn_->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::Solid);
  // A hero without a row gets the colour of career 0 and, below, no name.
  standIn_->setBackGroundColor(portraitColour(row ? row->CareerID : 0));
  standIn_->setBackGroundColorOpacity(170);
  if (row) {
    LabelParams p;
    p.text = row->Name.pick();
    p.size = 18;
    p.color = engine::Color3B{255, 255, 255};
    auto label = MyLabel::create(p);
    label->setPosition(kStandInWidth / 2, kStandInHeight / 2);
    standIn_->addChild(label, 1);
  }
  addChild(standIn_);
}

void herobBones::up() {
  // A placeholder is shown too; it just has no movement to play.
  setVisible(true);
  // -1: the movement loops as its animation data says.
  if (!isPlaceholder()) play(std::string(kIdle), kLoopAsStored);
}

void herobBones::setAwakenArm(int star) {
  if (star <= 5) return;
  // Star 7 gives step 2 and plays "awaken_2"; a star above 10 is held at step 5.
  const int step = std::min(star, 10) - 5;
  if (isPlaceholder()) return;  // no bones to carry the overlay
  auto& manager = engine::ArmatureDataManager::getInstance();
  const std::string base = std::string(kAwakenDir) + kAwaken;
  // The overlay's files are the same for every hero, so they are loaded, at once, only if no
  // figure has brought them in yet.
  if (!manager.isFileReady(base + ".xml")) manager.addArmatureFileInfo(base + ".png", base + ".plist", base + ".xml");
  const char* bones[] = {"awaken", "awaken2"};
  std::shared_ptr<MyArm>* arms[] = {&armAwaken1_, &armAwaken2_};
  for (int i = 0; i < 2; ++i) {
    engine::Bone* bone = getBone(bones[i]);
    std::shared_ptr<MyArm>& arm = *arms[i];
    // A later call reuses the overlay already on the bone and only changes its movement. A
    // skeleton that lacks one of the two bones goes without that overlay.
    if (!arm && bone) {
      arm = MyArm::newArm(std::string(kAwaken), std::string(kAwakenDir));
      arm->setSpeed(kAwakenSpeed);
      bone->addDisplay(arm, 1);
      arm->setVisible(true);
      arm->setLocalZOrder(MAXPRIORITY);
    }
    if (!arm || !bone) continue;
    arm->play(std::string(kAwaken) + "_" + std::to_string(step), MaxLoopNum);
    // Index 1 is the place the overlay was added at; the bone shows it from here on.
    bone->changeDisplayWithIndex(1);
  }
  awakenStep_ = step;
}

void herobBones::cancelLoad() {
  // Zero means no load is pending, so the close event and onExit may both come, in either order.
  if (asyncLoad_ == 0) return;
  engine::ArmatureDataManager::getInstance().cancelAsync(asyncLoad_);
  asyncLoad_ = 0;
}

void herobBones::onExit() {
  cancelLoad();
  MyArm::onExit();
}

}  // namespace orv::app
