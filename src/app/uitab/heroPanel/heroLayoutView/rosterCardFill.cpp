/*
 * Switches one reusable card between two looks: the card's own children for an owned hero, and a
 * separately named face for a hero that is not owned. The roster is asked first, then the hero
 * table. Neither look touches the pressed veil, which is made on first use and afterwards only
 * shown or hidden.
 */
#include "app/uitab/heroPanel/heroLayoutView/rosterCardFill.h"

#include <string>

#include "app/effects/MyShaderM.h"
#include "app/models/BagM.h"
#include "app/models/HeroM.h"
#include "app/models/heroData.h"
#include "app/props/heroprop.h"
#include "app/uitab/common/HeroImg.h"
#include "app/uitab/common/nodeGray.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr const char* kRosterShardFace = "rosterShardFace";
constexpr const char* kRosterPressedVeil = "rosterPressedVeil";
constexpr uint8_t kRosterVeilOpacity = 90;

// The owned look is the card's own children; the shard look is one child of
// ours drawn above them while they are hidden.
void showRosterOwnedLook(HeroImg& card, bool on) {
  // The veil is skipped because its visibility belongs to pressRosterCard(); a change of look must
  // not show or hide it.
  for (const NodePtr& child : card.getChildren())
    if (child->getName() != kRosterShardFace && child->getName() != kRosterPressedVeil) child->setVisible(on);
}

void dropRosterShardFace(HeroImg& card) {
  if (Node* face = card.getChildByName(kRosterShardFace)) face->removeFromParent();
}

void showRosterShardFace(HeroImg& card, const props::HeroRow& row) {
  // The old face goes first, so a card refilled for another hero carries one face, with that
  // hero's picture and count.
  dropRosterShardFace(card);
  showRosterOwnedLook(card, false);
  auto face = ui::Layout::create();
  face->setName(kRosterShardFace);
  face->setAnchorPoint({0, 0});
  face->setContentSize({HeroImg::kWidth, HeroImg::kHeight});
  auto picture = ui::ImageView::create("res/common/icons/hero/" + std::to_string(row.ID) + ".png");
  picture->setPosition(HeroImg::kWidth / 2, HeroImg::kHeight / 2 + 10);
  face->addChild(picture, 0);
  nodeGray::setGray(picture.get(), SHADERE_GRAY);
  LabelParams np;
  np.text = row.Name.pick();
  np.size = 22;
  np.color = Color3B{200, 200, 200};
  auto name = MyLabel::newOutline(np);
  name->setAnchorPoint({0.5f, 1});
  name->setPosition(HeroImg::kWidth / 2, HeroImg::kHeight - 8);
  face->addChild(name, 2);
  const int64_t held = BagM ? BagM->getNumById(row.ClipItemID) : 0;
  LabelParams sp;
  // Both numbers are those of this fill: 12 held of 30 needed reads "12/30", and the label does
  // not follow later changes by itself.
  sp.text = std::to_string(held) + "/" + std::to_string(heroData::summonCost(row));
  sp.size = 20;
  auto shards = MyLabel::newShadow(sp);
  shards->setAnchorPoint({0.5f, 0});
  shards->setPosition(HeroImg::kWidth / 2, 12);
  face->addChild(shards, 2);
  // Order 5 lies under the veil's 10, so a card with this face darkens on a press too.
  card.addChild(face, 5);
}

}  // namespace

void fillRosterCard(HeroImg& card, int heroId) {
  if (const Hero* hero = HeroM ? HeroM->getHeroById(heroId) : nullptr) {
    // The card may have shown a hero not owned until now: its face must go and the hidden children
    // must come back, or the new data would stay unseen.
    dropRosterShardFace(card);
    card.setHeroData(*hero);
    showRosterOwnedLook(card, true);
    return;
  }
  const props::HeroRow* row = props::heroprop().getProp(heroId);
  if (!row) {
    logError("roster card: hero %d is neither owned nor in the hero table; card kept", heroId);
    return;
  }
  showRosterShardFace(card, *row);
}

void pressRosterCard(HeroImg& card, bool pressed) {
  Node* veil = card.getChildByName(kRosterPressedVeil);
  // Found again by name, so a card gets one veil however often it is pressed. A first call with
  // `pressed` false makes it too, but hidden.
  if (!veil) {
    auto v = ui::Layout::create();
    v->setName(kRosterPressedVeil);
    v->setAnchorPoint({0, 0});
    v->setContentSize({HeroImg::kWidth, HeroImg::kHeight});
    v->setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
    v->setBackGroundColor(Color3B{0, 0, 0});
    v->setBackGroundColorOpacity(kRosterVeilOpacity);
    // The veil covers the whole card, so it must not take touches meant for what lies below.
    v->setTouchEnabled(false);
    card.addChild(v, 10);
    veil = v.get();
  }
  veil->setVisible(pressed);
}

int rosterCardTodo(const HeroImg&) { return 0; }

}  // namespace orv::app
