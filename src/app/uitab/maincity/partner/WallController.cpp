/*
 * Runs the figures of the city wall: creates them, walks them over the mask frame by frame and
 * answers taps with a hint or a player card. step, scheduled on enter, takes a figure from waiting
 * through the entry walk to walking, with rests and show acts in between. Slot 0 of figures_ is
 * the player's own figure and friendLst_[i] describes figures_[i + 1], so onReply replaces both
 * lists together. The player list is requested once at creation and then by a repeating timer that
 * lives from enter to exit.
 */
#include "app/uitab/maincity/partner/WallController.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "app/common/events/HeroEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/PanelShowPlayerInfo.h"
#include "base/Log.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "platform/JsonFields.h"

namespace orv::app {

namespace {

// Degrees of a sector, its vertical sign and whether it faces right.
struct WallSector {
  int lo, hi, sign;
  bool right;
};
// Four of the six sectors lower y and two raise it. No sector covers 225 to 305 degrees, so a
// climb is at most 55 degrees steep, while a descent may be vertical.
constexpr WallSector kWallSectors[] = {{0, 45, -1, true},     {45, 90, -1, true},   {90, 135, -1, false},
                                       {135, 180, -1, false}, {180, 225, 1, false}, {305, 360, 1, true}};

// Slack for the rounding that builds up when the speed is added frame after frame; without it a
// figure could miss its target by a hair and walk one step more.
constexpr double kWallReached = 1e-9;

float wallScreenHeight() {
  auto* d = engine::Director::current();
  return d ? d->getDesignSize().height : 640.0f;
}

}  // namespace

std::shared_ptr<WallController> WallController::create(const std::shared_ptr<engine::Node>& container,
                                                       std::weak_ptr<UIControl> screen, WallHooks hooks, uint32_t seed,
                                                       IrregularArea mask) {
  auto wall = engine::make<WallController>();
  wall->container_ = container;
  wall->screen_ = std::move(screen);
  wall->hooks_ = std::move(hooks);
  wall->random_ = std::make_shared<Random>(seed);
  wall->mask_ = std::move(mask);

  const std::string face = std::string(PartnerView::kFaceDir) + PartnerView::kFace;
  engine::ArmatureDataManager::getInstance().addArmatureFileInfo(face + ".png", face + ".plist", face + ".xml");
  if (auto* widget = dynamic_cast<engine::ui::Widget*>(container.get())) widget->setTouchEnabled(false);

  int mid = 0;
  std::string nickname;
  int64_t ownId = 0;
  if (Player) {
    ownId = Player->getID();
    nickname = Player->getNickname();
    if (const PlayerData* d = Player->getData(); d && d->mid && *d->mid > 0 && *d->mid <= 2147483647)
      mid = static_cast<int>(*d->mid);
  }
  // figures_ is still empty here, which is how makeFigure recognises the own figure; it has to be
  // stored before any other is made.
  Figure own = wall->makeFigure(nickname, mid, ownId, wall->ownStar(mid));
  wall->figures_.push_back(own);
  wall->hitted_.assign(1, false);
  if (container) container->addChild(own.view);

  if (auto city = wall->screen_.lock(); city && NetworkM)
    NetworkM->registerMsg(MsgID::msgid_P_GET_CITY_PLAYERIF_ACK,
                          guarded(wall->life_,
                                  [w = std::weak_ptr<engine::Node>(wall)](int32_t, uint32_t, int32_t, MsgData& reply) {
                                    if (auto self = std::static_pointer_cast<WallController>(w.lock()))
                                      self->onReply(reply);
                                  }),
                          city.get());
  // Sent after the handler is registered, so that the reply finds it.
  wall->request(0);
  return wall;
}

WallController::~WallController() { stopListening(); }

void WallController::onEnter() {
  engine::Node::onEnter();
  std::weak_ptr<engine::Node> weak = weak_from_this();
  schedule(
      [weak](float) {
        if (auto self = std::static_pointer_cast<WallController>(weak.lock())) self->step();
      },
      0, "wall.step");
  // Entering again without an exit must not register the listeners twice.
  if (listening_) return;
  listening_ = true;
  if (ObjNotificationM) {
    playerListener_ = ObjNotificationM->addEventListener(
        PLAYER_DATA_UPDATE, guarded(life_, [this](EventData* payload) { onPlayerUpdate(payload); }),
        ListenerKey(kListenerKey));
    auto city = screen_.lock();
    starListener_ =
        ObjNotificationM->addEventListener(HERO_UP_STAR_COLOR, guarded(life_, [this](EventData*) { onHeroStar(); }),
                                           ListenerKey::object(this), city.get());
  }
  if (TimeEventM && !refreshTimer_)
    refreshTimer_ =
        TimeEventM->addForeverDealyEvent(kRefreshSecs, guarded(life_, [this] { request(1); }), weak_from_this());
}

void WallController::onExit() {
  unschedule("wall.step");
  stopListening();
  engine::Node::onExit();
}

// Runs from onExit and again from the destructor; the emptied timer and the cleared listening_
// leave nothing for a second call to do. The keys must match those used in onEnter, or the
// listeners would stay registered.
void WallController::stopListening() {
  if (refreshTimer_ && TimeEventM) TimeEventM->delEvent(*refreshTimer_);
  refreshTimer_.reset();
  if (listening_ && ObjNotificationM) {
    ObjNotificationM->removeEventListener(PLAYER_DATA_UPDATE, ListenerKey(kListenerKey));
    ObjNotificationM->removeEventListener(HERO_UP_STAR_COLOR, ListenerKey::object(this));
  }
  listening_ = false;
}

void WallController::request(int type) {
  if (!NetworkM) return;
  const int64_t own = Player ? Player->getID() : 0;
  NetworkM->sendMsg(MsgID::msgid_P_GET_CITY_PLAYERIF_REQ, MsgData{{"PlayerID", own}, {"Type", type}}, false);
}

int WallController::ownStar(int mid) const {
  if (!HeroM || mid <= 0) return 0;
  const Hero* hero = HeroM->getHeroById(mid);
  return hero ? hero->getData().star : 0;
}

WallController::Figure WallController::makeFigure(const std::string& nickname, int mid, int64_t ownerId, int star) {
  Figure f;
  f.actor = std::make_shared<WallActorVO>();
  PartnerBubble bubble = hooks_.makeBubble ? hooks_.makeBubble() : PartnerBubble{};
  f.view = PartnerView::create({mid, star}, std::move(bubble), random_);
  // Bound before the nickname is set, so that the name reaches the label through the listener.
  f.view->bind(f.actor);
  f.actor->setNickname(nickname);
  f.actor->id = ownerId;
  f.actor->speed = WallActorVO::kSpeed;
  f.actor->state = ActorState::ReadyToGo;
  // The first figure enters rightwards from its fixed start to a fixed target. Later ones enter
  // leftwards to a target drawn on the mask.
  if (figures_.empty()) {
    f.actor->readyToGo = delayAddShowNum_;
    f.actor->initGetX = kOwnTargetX;
    f.actor->initMoveDir = 1;
    f.view->setFacingRight(true);
    place(f, kOwnStartX, kOwnStartY);
  } else {
    f.actor->initGetX = drawEntryX();
    // The random part and the growing delayAddShowNum_ spread out the entries of figures that are
    // made in one reply.
    f.actor->readyToGo = static_cast<int>(between(1, 100)) + delayAddShowNum_;
    f.actor->initMoveDir = -1;
    f.view->setFacingRight(false);
    place(f, kOtherStartX, kOtherStartY);
  }
  delayAddShowNum_ += kDelayAddShowStep;
  wireFigure(f);
  return f;
}

// The sinks capture the actor weakly and no Figure address or slot, because onReply copies figures
// into new lists and changes their slots. A figure handed to another player keeps its sinks, and a
// tap then reads the actor's new id.
void WallController::wireFigure(Figure& f) {
  std::weak_ptr<engine::Node> weak = weak_from_this();
  std::weak_ptr<WallActorVO> actor = f.actor;
  f.view->setTouchSinks(
      [weak](const CityTouch& t) {
        auto self = std::static_pointer_cast<WallController>(weak.lock());
        if (self && self->hooks_.onPartnerTouch) self->hooks_.onPartnerTouch(t);
      },
      [weak, actor] {
        auto self = std::static_pointer_cast<WallController>(weak.lock());
        auto a = actor.lock();
        if (self && a) self->changeState(*a);
      });
}

double WallController::drawEntryX() {
  // A mask without a walkable target must not hold the frame.
  for (int i = 0; i < kEntryDraws; ++i) {
    const int64_t x = between(kOtherMinX, kOtherMaxX);
    if (mask_.entryWalkable(x)) return static_cast<double>(x);
  }
  logError("WallController: no walkable entry target in %d draws; the figure walks to x %.0f", kEntryDraws,
           kEntryFallbackX);
  return kEntryFallbackX;
}

void WallController::place(Figure& f, double x, double y) {
  f.x = x;
  f.y = y;
  f.view->setPosition(static_cast<float>(x), static_cast<float>(y));
  // A smaller y means nearer to the viewer and is drawn later: at a height of 640, y 100 gets
  // order 540 and y 200 gets 440.
  f.view->setLocalZOrder(static_cast<int>(std::lround(wallScreenHeight() - y)));
  // Nearer figures are larger: y 0 gives 0.9, y 180 gives 0.65 and y 360 gives 0.4.
  f.view->setScale(static_cast<float>((360 - y) / 360 * 0.5 + 0.4));
}

void WallController::moveFigure(std::size_t slot, double x, double y) {
  if (slot < figures_.size()) place(figures_[slot], x, y);
}

// Tells whether a figure may stop here without its name crossing a caption or another name. A
// figure without a shown name has nothing to cross and is clear. Boxes are compared in world
// space, since each name sits under a view with its own position and scale.
bool WallController::nameClear(std::size_t slot) const {
  if (slot >= figures_.size()) return true;
  auto boxOf = [this](std::size_t k) -> std::optional<engine::Rect> {
    const engine::ui::Text* name = figures_[k].view ? figures_[k].view->nameLabel() : nullptr;
    // A name standing aside for a caption still stands there: the figure
    // is not to rest with it hidden.
    if (!name || (!name->isVisible() && !figures_[k].view->nameAway()) || name->getString().empty())
      return std::nullopt;
    const engine::Size size = name->getContentSize();
    return name->nodeToWorldTransform().applyRect(engine::Rect(0, 0, size.width, size.height));
  };
  const std::optional<engine::Rect> own = boxOf(slot);
  if (!own) return true;
  if (hooks_.meetsCaption && hooks_.meetsCaption(*own)) return false;
  // Nor on another figure's name: two figures at rest would leave their
  // names crossed as long as they stand.
  constexpr float kSlack = 3;
  for (std::size_t k = 0; k < figures_.size(); ++k) {
    if (k == slot) continue;
    const std::optional<engine::Rect> other = boxOf(k);
    if (!other) continue;
    const engine::Rect x = own->intersection(*other);
    // Both sides must exceed the slack: an overlap 40 wide and 2 high still counts as clear.
    if (x.size.width > kSlack && x.size.height > kSlack) return false;
  }
  return true;
}

void WallController::pickDirection(Figure& f) {
  const WallSector& s = kWallSectors[random_->below(6)];
  const double t = static_cast<double>(between(s.lo, s.hi)) * std::numbers::pi / 180.0;
  f.actor->vX = WallActorVO::kSpeed * std::cos(t);
  // The sector's sign decides up or down, not the sine. At 200 degrees vX is 2.8 * -0.94 = -2.63
  // and vY is 2.8 * 0.34 * 1 = 0.96, so the figure goes left and up.
  f.actor->vY = WallActorVO::kSpeed * std::fabs(std::sin(t)) * s.sign;
  f.view->setFacingRight(s.right);
}

// Takes one step, or turns without moving when the next point is off the mask or left of the
// bound. The new direction is tried on the next frame, so a figure at an edge may stand for a few
// frames until a draw leads away from it. To the right only the mask limits the walk.
void WallController::walk(Figure& f) {
  const double nx = f.x + f.actor->vX, ny = f.y + f.actor->vY;
  if (nx >= kLeftBound && mask_.walkable(nx, ny)) {
    place(f, nx, ny);
    return;
  }
  pickDirection(f);
}

void WallController::step() {
  // The marks hold for one frame: contact sets them for later slots during this same pass.
  hitted_.assign(figures_.size(), false);
  // Counts down without a lower limit, so a figure made long after the others may get a wait of
  // zero or less, which the ReadyToGo case treats as over on its first frame.
  --delayAddShowNum_;
  for (std::size_t slot = 0; slot < figures_.size(); ++slot) {
    Figure& f = figures_[slot];
    WallActorVO& a = *f.actor;
    switch (a.state) {
      case ActorState::ShowAct:
        // A caption that comes over the name while the figure shows off (the
        // city turns to a building) ends the act as it ends a rest.
        if (!nameClear(slot)) {
          a.say("");
          // The view cancels the running act when it hears this.
          a.run();
        }
        break;
      case ActorState::ReadyToGo:
        if (--a.readyToGo <= 0) a.state = ActorState::Init;
        break;
      case ActorState::Init: {
        const double nx = f.x + a.speed * a.initMoveDir;
        place(f, nx, f.y);
        // Multiplying by the direction makes one test serve both ways. Walking left to 300, x 301
        // gives -1 and goes on, x 299 gives 1 and has arrived.
        if ((nx - a.initGetX) * a.initMoveDir >= -kWallReached) {
          // The velocity is still 0 during the entry walk, so it must be drawn before the Run
          // state starts using it.
          pickDirection(f);
          a.run();
        }
        break;
      }
      case ActorState::Run:
      case ActorState::Stand: {
        if (a.state == ActorState::Run) {
          walk(f);
          // A rest under a caption would leave the two texts crossed for
          // seconds; the figure walks on and may stop a little later.
          if (random_->below(kStopChance) == 0 && nameClear(slot)) {
            a.stand(*random_);
            // The count does not run during a show act, so after an act that ends by itself the
            // figure still rests for this long.
            a.restTime = kStopRest;
          }
        } else if (--a.restTime == 0 || (!a.restAsked && !nameClear(slot))) {
          // A caption that comes over a resting name (the player scrolls a
          // back layer across it) sends the figure on as well.
          a.say("");
          a.restAsked = false;
          a.run();
        }
        // Ends one pass after the count reaches 0: an expressTime of 2 goes to 1, 0 and -1 and
        // clears on the third.
        if (a.expressing && --a.expressTime < 0) a.clearExpress();
        contact(slot);
        break;
      }
    }
    // A figure still walking in ignores taps (changeState): it takes no
    // finger either, so a press there drags the city rather than doing nothing.
    if (f.view && f.view->touchPanel())
      f.view->touchPanel()->setTouchEnabled(a.state != ActorState::Init && a.state != ActorState::ReadyToGo);
  }
}

// A figure not yet marked marks those whose foot point lies in the box from its own foot to its
// width and height, then is done. A marked one marks nobody but may show an emote. Slots run in
// order, so slot 0 can make slot 3 emote in the same frame, while a mark that slot 3 puts on slot
// 0 is wiped before slot 0 is asked again.
void WallController::contact(std::size_t slot) {
  Figure& f = figures_[slot];
  if (!hitted_[slot]) {
    const double w = f.view->bodyWidth(), h = f.view->modelHeight();
    for (std::size_t o = 0; o < figures_.size(); ++o) {
      if (o == slot || hitted_[o]) continue;
      const Figure& g = figures_[o];
      if (g.x >= f.x && g.x <= f.x + w && g.y >= f.y && g.y <= f.y + h) hitted_[o] = true;
    }
    return;
  }
  if (random_->below(kEmoteChance) == 0 && !f.actor->expressing) {
    f.actor->express();
    f.actor->expressTime = kEmoteFrames;
  }
}

WallController::Figure* WallController::figureOf(const WallActorVO& actor) {
  for (auto& f : figures_)
    if (f.actor.get() == &actor) return &f;
  return nullptr;
}

void WallController::changeState(WallActorVO& actor) {
  if (actor.state == ActorState::Init || actor.state == ActorState::ReadyToGo) return;
  // A figure already resting keeps what is left of its rest; one that walks or shows off starts a
  // new stand with the tap's length.
  if (actor.state != ActorState::Stand) {
    actor.stand(*random_);
    actor.restTime = kTapRest;
  }
  actor.restAsked = true;
  if (!figures_.empty() && figures_.front().actor.get() == &actor) {
    if (hooks_.randomHint) actor.say(hooks_.randomHint());
    return;
  }
  PlayerInfoParams params(actor.id, kCardAlpha);
  // The handler goes into the parameters before the card exists, so both share this holder, which
  // is filled once the card is open. It is weak so that the handler does not keep the card alive.
  auto card = std::make_shared<std::weak_ptr<engine::Node>>();
  // Once the player is blacklisted from the card, the card closes at once.
  params.moveToBlackFunc = [card](const nlohmann::json&) {
    if (auto node = card->lock()) node->removeFromParent();
  };
  *card = hooks_.openPlayerInfo ? hooks_.openPlayerInfo(params) : PanelShowPlayerInfo::openCard(params);
}

// Matches the reply to the figures on the wall, so that as few as possible are built anew. With A,
// B, C shown and a reply of B, D, A, the figures of A and B stay, D takes over C's, and the new
// order is A, B, D: the old order first, then newcomers. The own figure always leads, which relies
// on create storing it before the handler is registered.
void WallController::onReply(const nlohmann::json& reply) {
  const int64_t ownId = Player ? Player->getID() : (figures_.empty() ? 0 : figures_.front().actor->id);
  const std::vector<CityPlayer> entries = readCityPlayers(reply, ownId);
  auto container = container_.lock();

  // 1. Figures whose player stays take the new entry; the others step aside.
  std::vector<Figure> kept{figures_.front()};
  std::vector<CityPlayer> keptLst;
  // The former entry travels with the figure, so its model can be compared with the newcomer's.
  std::vector<std::pair<Figure, CityPlayer>> aside;
  std::vector<bool> placed(entries.size(), false);
  for (std::size_t i = 0; i < friendLst_.size(); ++i) {
    Figure f = figures_[i + 1];
    const CityPlayer& old = friendLst_[i];
    std::size_t found = entries.size();
    for (std::size_t e = 0; e < entries.size(); ++e)
      if (!placed[e] && entries[e].PlayerID == old.PlayerID) found = e;
    // An index equal to the size means that the player is not in the reply.
    if (found == entries.size()) {
      aside.emplace_back(f, old);
      continue;
    }
    const CityPlayer& now = entries[found];
    placed[found] = true;
    if (now.MID != old.MID) {
      f.view->rebuild({now.MID, now.MStar});
      // The rebuild dropped any show act together with its end handler, so the figure is set
      // running. One that still waits or walks in keeps its entry.
      if (f.actor->state != ActorState::Init && f.actor->state != ActorState::ReadyToGo) f.actor->run();
    }
    if (now.Nickname != old.Nickname) f.actor->setNickname(now.Nickname);
    kept.push_back(f);
    keptLst.push_back(now);
  }
  // 2. Newcomers take a figure that stepped aside where it stands, else a new one.
  std::size_t nextAside = 0;
  for (std::size_t e = 0; e < entries.size(); ++e) {
    if (placed[e]) continue;
    const CityPlayer& now = entries[e];
    if (nextAside < aside.size()) {
      auto& [f, former] = aside[nextAside++];
      f.actor->setNickname(now.Nickname);
      // Position, velocity and state stay as they are; only the identity changes, and a tap now
      // opens the new player's card.
      f.actor->id = now.PlayerID;
      f.actor->speed = WallActorVO::kSpeed;
      if (now.MID != former.MID) {
        f.view->rebuild({now.MID, now.MStar});
        if (f.actor->state != ActorState::Init && f.actor->state != ActorState::ReadyToGo) f.actor->run();
      }
      kept.push_back(f);
    } else {
      // figures_ still holds the old list with the own figure, so makeFigure treats this one as
      // another player's.
      Figure f = makeFigure(now.Nickname, now.MID, now.PlayerID, now.MStar);
      if (container) container->addChild(f.view);
      kept.push_back(f);
    }
    keptLst.push_back(now);
  }
  // 3. Figures nobody took leave the city.
  for (std::size_t i = nextAside; i < aside.size(); ++i) aside[i].first.view->removeFromParent();
  // Replaced only now, because the steps above read the old lists. hitted_ gets the new size at
  // once, as contact indexes it by slot.
  figures_ = std::move(kept);
  friendLst_ = std::move(keptLst);
  hitted_.assign(figures_.size(), false);
}

void WallController::onPlayerUpdate(const nlohmann::json* payload) {
  if (!payload || !payload->is_object() || figures_.empty()) return;
  Figure& own = figures_.front();
  // The two keys are read independently; one that is absent or unusable leaves its part of the
  // figure as it was.
  if (auto it = payload->find("mid"); it != payload->end()) {
    if (auto mid = platform::intValue(*it, 0, 2147483647)) {
      const int m = static_cast<int>(*mid);
      own.view->rebuild({m, ownStar(m)});
      if (own.actor->state != ActorState::Init && own.actor->state != ActorState::ReadyToGo) own.actor->run();
    }
  }
  if (auto it = payload->find("nickname"); it != payload->end() && it->is_string())
    own.actor->setNickname(it->get<std::string>());
}

// Looks up the star of the hero the own figure shows, whichever hero the event was about. The body
// stays the same, so a walk or an act goes on.
void WallController::onHeroStar() {
  if (figures_.empty()) return;
  Figure& own = figures_.front();
  const int star = ownStar(own.view->look().mid);
  own.view->applyStar(star);
}

}  // namespace orv::app
