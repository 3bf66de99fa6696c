#pragma once
// The chosen stones of the break-down, in the order each kind was first
// chosen, three to a row, each the reward icon of its stone with the count
// chosen. Tapping an entry cancels that kind: TALENT_BAG_DONATE_NUM_SURE
// {id, num 0, subNum -count, remove, obj, isNumSelect}, and a copy of the
// icon flies to the screen centre and fades out. Hidden while empty.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "app/models/goods/Goods.h"
#include "app/uitab/common/EncImg.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace orv::app::priShop {

struct DonateEntry {
  int addIdx = 0;  // order of first choice, from 1
  int64_t id = 0;
  std::shared_ptr<Goods> goods;
  int64_t num = 0;
};

class DonateGoodsPanel : public engine::ui::Layout {
 public:
  static constexpr int kColumns = 3;
  static constexpr float kIconScale = 0.9f, kCell = 90, kRowGap = 8;
  static constexpr double kRemoveFlight = 0.3;

  DonateGoodsPanel();
  // A panel of that size; the removal flights stand on `flightHost`.
  static std::shared_ptr<DonateGoodsPanel> create(engine::Size size, std::weak_ptr<engine::Node> flightHost);
  const char* typeName() const override { return "DonateGoodsPanel"; }

  // A known id adds n (and goes at 0 or below); a new id with n > 0 enters last.
  void addDonateGoods(int64_t id, int64_t n, std::shared_ptr<Goods> goods);
  // Empties the list; the order restarts at 1.
  void setNullDonateGoods();
  void showGoodsPanel(bool flag);
  // Cancels that entry's kind (the tap on it).
  void doRemoveOneGoods(const DonateEntry& entry);

  // Entries by order of first choice.
  std::vector<DonateEntry> entries() const;
  const DonateEntry* entryOf(int64_t id) const;
  EncImg* iconOf(int64_t id) const;
  size_t rows() const { return list_ ? list_->getItems().size() : 0; }
  int flightsInAir() const { return flights_; }

 private:
  void rebuild();

  std::map<int64_t, DonateEntry> entries_;
  int nextIdx_ = 1;
  std::shared_ptr<engine::ui::ListView> list_;
  std::map<int64_t, std::weak_ptr<EncImg>> icons_;
  std::weak_ptr<engine::Node> flightHost_;
  int flights_ = 0;
};

}  // namespace orv::app::priShop
