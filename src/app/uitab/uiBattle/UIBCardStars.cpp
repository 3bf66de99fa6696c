/*
 * Works out which star images a count shows, then applies that to the card. Drawing takes two
 * passes: the first puts the five images back to the plain look, the second turns the awakened
 * ones, so a card can be redrawn for another count.
 */
#include "app/uitab/uiBattle/UIBCardStars.h"

#include <algorithm>
#include <string>

#include "app/uitab/common/effect/AwakenStarEffect.h"
#include "engine/core/Node.h"
#include "engine/ui/ImageView.h"

namespace orv::app::bcard {

namespace {
constexpr std::string_view kCardStarSparkle = "CardStarSparkle";

engine::ui::ImageView* cardStarImage(engine::Node& card, std::string_view name) {
  return dynamic_cast<engine::ui::ImageView*>(card.seekByName(std::string(name)));
}
}  // namespace

StarRange shownStars(int stars) {
  const int s = std::max(1, stars);
  StarRange r;
  r.count = std::min(s, kShownStarsMax);
  // An even count skips the middle image: 4 shows images 2 to 5, 3 shows 1 to 3.
  r.first = (r.count == 2 || r.count == 4) ? 2 : 1;
  // 7 stars give count 5 and awakened 2; the list's length caps the rest.
  r.awakened = std::min(std::max(0, s - kShownStarsMax), static_cast<int>(BImageStarLst.size()));
  return r;
}

void showCardStars(engine::Node& card, int stars) {
  const StarRange r = shownStars(stars);
  for (int i = 1; i <= kShownStarsMax; ++i) {
    engine::ui::ImageView* star = cardStarImage(card, std::string(kStarPrefix) + std::to_string(i));
    if (!star) continue;
    star->loadTexture(kStarPic);
    if (engine::Node* sparkle = star->getChildByName(std::string(kCardStarSparkle))) sparkle->setVisible(false);
    star->setVisible(i >= r.first && i < r.first + r.count);
  }
  for (int k = 0; k < r.awakened; ++k) {
    engine::ui::ImageView* star = cardStarImage(card, BImageStarLst[static_cast<std::size_t>(k)]);
    if (!star) continue;
    star->loadTexture(kAwakenStarPic);
    engine::Node* sparkle = star->getChildByName(std::string(kCardStarSparkle));
    // A sparkle from an earlier call is found by its name and reused, so redrawing doesn't stack
    // effects.
    if (!sparkle) {
      auto layer = AwakenStarEffect::addEffect(*star);
      layer->setName(std::string(kCardStarSparkle));
      sparkle = layer.get();
    }
    sparkle->setVisible(true);
    star->setVisible(true);
  }
}

}  // namespace orv::app::bcard
