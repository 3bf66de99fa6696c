// The soul-stone break-down over a bag of 200 soul-stone kinds, drawn by the
// software renderer: from opening the view to its first drawn frame, the
// grid's first page built (target: at most 8 ms).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <vector>

#include "ClientModelsRig.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableSet.h"
#include "app/props/goodsprop.h"
#include "app/uitab/bag/bagListView/listViewBaseDelegate.h"
#include "app/uitab/privateShop/breakDown/uiBreak.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "platform/FileSystem.h"

using namespace orv;
using namespace orv::app;

namespace {

// Ids run from 30001 to 30200; kFirstStone + kKinds is one past the last, so range tests use < and
// the last stone is kFirstStone + kKinds - 1.
constexpr int kKinds = 200, kFirstStone = 30001;
// Any layout serves as the shop screen under the view.
constexpr const char* kOwnerLayout = "res/uitab/uiBlackLst/uiBlackLst.json";

class BreakBenchOwner : public UIController {
 public:
  const char* className() const override { return "BreakBenchOwner"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

// The shipped goods with 200 soul stones, each a copy of the first one's row.
std::optional<props::GoodsProp> twoHundredStones() {
  auto text = fs::readResource(props::tableFileName("goodsprop"));
  if (!text) return std::nullopt;
  nlohmann::json doc = nlohmann::json::parse(*text);
  nlohmann::json stone;
  auto& rows = doc["rows"];
  // Walks from the last row to the first, so that erasing row i shifts only rows already visited.
  // The test compares before it decrements, so the unsigned index ends cleanly at 0 and an empty
  // table skips the loop.
  for (size_t i = rows.size(); i-- > 0;) {
    const int id = rows[i][0].get<int>();
    // The copy must come before the erase below, since row 30001 lies in the erased range itself.
    // Clearing the whole range first keeps ids unique once the 200 copies are appended.
    if (id == kFirstStone) stone = rows[i];
    if (id >= kFirstStone && id < kFirstStone + kKinds) rows.erase(i);
  }
  if (stone.is_null()) return std::nullopt;
  for (int k = 0; k < kKinds; ++k) {
    // Column 0 holds the id. push_back stores a copy, so the same template row can be renumbered
    // for the next stone.
    stone[0] = kFirstStone + k;
    rows.push_back(stone);
  }
  return std::move(props::GoodsProp::load(doc.dump(), "bench goodsprop").table);
}

struct BreakRig : orv::bench::ClientModelsRig {
  explicit BreakRig(const props::GoodsProp& goods)
      : ClientModelsRig("orvane-bench-private-shop-break", engine::HeadlessOptions{true, 1136, 640}), goodsIn(goods) {
    TimeEventM->syncSevTime(1767225600);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"HeroChip", 500}});
    nlohmann::json list = nlohmann::json::array();
    // Counts cycle from 1 to 37 (k = 36 gives 37, k = 37 gives 1 again), so no kind enters the bag
    // with a count of zero.
    for (int k = 0; k < kKinds; ++k) list.push_back({{"ID", kFirstStone + k}, {"Num", 1 + k % 37}});
    BagM->init({{"Num", list.size()}, {"GoodsLst", list}});
    owner = ScenesM->addCCSUI(std::make_shared<BreakBenchOwner>(), kOwnerLayout, "breakBenchOwner");
    // Draws the owner's screen once during setup, which keeps its own first frame out of the
    // measured time.
    director.stepFrame(1.0 / 60);
  }
  ~BreakRig() {
    if (owner) ScenesM->destroyCCSUI(owner->getRealName());
  }
  // As a member it is set up before the constructor's body fills the bag, and it is released only
  // after the destructor's body has destroyed the owner's screen.
  props::ScopedTableStandIn<props::GoodsProp> goodsIn;
  UIControlPtr owner;
};

}  // namespace

static void BM_BreakDownOpensOn200StoneKinds(benchmark::State& state) {
  auto goods = twoHundredStones();
  if (!goods) {
    state.SkipWithError("the shipped goods table cannot be read");
    return;
  }
  BreakRig r(*goods);
  if (BagM->getNumById(kFirstStone + kKinds - 1) == 0) {
    state.SkipWithError("the bag holds no 200 soul-stone kinds");
    return;
  }
  for (auto _ : state) {
    auto view = priShop::uiBreak::create(r.owner);
    r.director.stepFrame(1.0 / 60);
    state.PauseTiming();
    // A missing view or list becomes an empty vector, whose size fails the test below before view
    // or listed.front() is touched.
    const auto listed = view && view->bagList() ? view->bagList()->listedIds() : std::vector<int64_t>{};
    if (listed.size() != kKinds || !view->iconOf(listed.front())) {
      state.SkipWithError("the break-down listed no first page of 200 kinds");
      break;
    }
    view->leave();
    view->removeFromParent();
    view.reset();
    // Steps a frame while the clock is stopped, so that work left over from the removal is not
    // charged to the next opening.
    r.director.stepFrame(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BreakDownOpensOn200StoneKinds)->Unit(benchmark::kMillisecond);
