/*
 * Turns the activity and escort time into what the panel shows, and reads a line back by walking
 * its paragraph's children. Results are not cached, so each call sees the current state.
 */
#include "app/uitab/escort/sel/EscortSelTexts.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/escort/EscortModel.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "base/Log.h"
#include "base/OwnRandom.h"
#include "engine/ui/ImageView.h"

namespace orv::app::escortUi {

namespace {
constexpr float kLineWidth = 600;
}

bool escortDoubleRuns() { return ActivityM && ActivityM->checkEscortDoubleIsActive().first; }

// Pass the single reward, since the doubling happens here: 1500 reads "3000 （双倍）" while the
// activity runs and "1500" otherwise.
std::string escortRewardText(int64_t reward) {
  if (!escortDoubleRuns()) return std::to_string(reward);
  return std::to_string(reward * 2) + langMarks(" （") + getLangTxt("双倍") + langMarks("）");
}

int64_t escortMinutes() {
  const std::optional<int64_t> secs = EscortM ? EscortM->getEscortTime() : std::nullopt;
  if (!secs) {
    logError("escort grade choice: no escort time at the player's VIP level; shown as 0");
    return 0;
  }
  // Whole minutes, rounded down: 3599 seconds give 59, and a negative time is raised to 0 before
  // the division.
  return std::max<int64_t>(0, *secs) / 60;
}

std::shared_ptr<CustomListLabel> escortLine() { return CustomListLabel::create(kLineWidth); }

std::string escortLineText(const CustomListLabel& line) {
  std::string out;
  for (const auto& placed : line.childs())
    if (auto* piece = dynamic_cast<const BaseLabel*>(placed.node.get())) out += piece->getString();
  return out;
}

bool escortLineHasPicture(const CustomListLabel& line, const std::string& path) {
  for (const auto& placed : line.childs())
    if (auto* image = dynamic_cast<const engine::ui::ImageView*>(placed.node.get()))
      if (image->getTexture().name == path) return true;
  return false;
}

Random& escortSelRandom() {
  // Built on the first call and kept, so later calls continue one sequence instead of starting it
  // again.
  static OwnRandom r("escortSelection");
  return r.get();
}

}  // namespace orv::app::escortUi
