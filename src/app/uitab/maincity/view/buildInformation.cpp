#include "app/uitab/maincity/view/buildInformation.h"

#include <memory>

#include "app/common/ClientConstants.h"
#include "app/props/buildopenprop.h"
#include "base/Log.h"

namespace orv::app {
namespace {

struct Row {
  const char* name;
  const char* label;
  int buildId;
  float x, y, scale;
  int frameRateConv;
  std::optional<float> labScale, labXDis, labYDis;
};

// In creation order; the last four but one stand in holder panels of their
// own, so their places are relative to those.
const Row kRows[] = {
    {"ladder", "神石护送", ESCORT_OPEN, 1635, 325, 1, 120, {}, {}, {}},
    {"instance", "战役", INST_OPEN, 160, 355, 0.9f, 120, {}, {}, {}},
    {"mailbox", "邮箱", EMAIL_OPEN, 282, 136, 0.9f, 120, {}, {}, {}},
    {"shop", "商店", SHOP_OPEN, 430, 360, 0.8f, 120, {}, {}, {}},
    // The altar's caption stands higher than the others': at the foot of its
    // building it lay under the task corner of the city's resting view.
    {"callingboard", "召唤祭坛", ALART_OPEN, 605, 176, 1, 120, {}, {}, 30.0f},
    {"arena", "竞技场", ARENA_OPEN, 802, 300, 0.8f, 60, {}, {}, {}},
    // The relic tower stands at the view's right edge, under the menu's
    // column of buttons: its caption stands at its foot on the side that
    // faces the city, between the monument's caption and the arena's.
    {"tower", "遗迹秘境", OSTREL_OPEN, 1094, 426, 0.8f, 120, {}, -179.0f, -64.0f},
    {"quartermaster", "天赋研究院", TALENT_OPEN, 1450, 445, 1, 40, {}, {}, {}},
    {"privateShop", "神秘商店", SECRECT_OPEN, -60, 230, 1, 60, {}, {}, {}},
    {"lifestream", "试炼之地", SPEINS_OPEN, 1900, 360, 0.65f, 60, {}, {}, {}},
    {"achievement", "丰碑", ACHIEVE_OPEN, 0, 72, 1, 60, 0.8f, {}, -20.0f},
    // The boss's name stands just under his clock, not under its lower edge.
    {"speinsmid", "神陨封印", WORLD_BOSS_OPEN, 0, 120, 1, 60, 0.7f, {}, -26.0f},
    {"union", "公会", SHOP_UNION_OPEN, 0, 0, 1, 60, 0.85f, -30.0f, -90.0f},
    // The leaderboard's caption stands on its tower's foot: lower, it met the
    // shop's caption and the boss's clock in front of it.
    {"top", "排行榜", kTopBuildID, 0, 0, 1, 60, 0.85f, -30.0f, -35.0f},
    {"dixiakuangxue", "地下矿穴", MINE_OPEN, 1302, 412, 0.33f, 60, {}, -100.0f, 200.0f},
};

std::unique_ptr<std::vector<BuildInfo>>& builtList() {
  static std::unique_ptr<std::vector<BuildInfo>> list;
  return list;
}

std::vector<BuildInfo> makeList() {
  std::vector<BuildInfo> list;
  list.reserve(std::size(kRows));
  for (const Row& r : kRows) {
    BuildInfo info;
    info.name = r.name;
    info.labelCN = r.label;
    info.BuildID = r.buildId;
    if (r.buildId != kTopBuildID) {
      if (auto level = props::buildopenprop().openLevel(r.buildId)) {
        info.openLvl = *level;
      } else {
        // Without a row the building counts as open from the start rather
        // than locked for good.
        logError("buildInformation: the unlock table has no row %d for \"%s\"; it counts as open", r.buildId, r.name);
      }
    }
    info.pos = {r.x, r.y};
    info.scale = r.scale;
    info.frameRateConv = r.frameRateConv;
    info.labScale = r.labScale;
    info.labXDis = r.labXDis;
    info.labYDis = r.labYDis;
    list.push_back(std::move(info));
  }
  return list;
}

}  // namespace

const std::vector<BuildInfo>& buildInformation() {
  auto& list = builtList();
  if (!list) list = std::make_unique<std::vector<BuildInfo>>(makeList());
  return *list;
}

const BuildInfo* findBuildInfo(std::string_view name) {
  for (const BuildInfo& info : buildInformation())
    if (info.name == name) return &info;
  return nullptr;
}

void resetBuildInformation() { builtList().reset(); }

}  // namespace orv::app
