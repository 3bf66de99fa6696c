#pragma once
// The union warehouse: the goods the union instances drop, each with its
// count and the members who applied for it (free or by liveness), in goods
// level order, and the good the player has applied for. Nothing is kept
// before the warehouse was set up (its section came, or a list was set).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/SectionModel.h"
#include "base/ServiceRef.h"

namespace orv::app {

// One good of the warehouse.
class UnionGood {
 public:
  // One applicant as the warehouse screen lists them.
  struct Applicant {
    int64_t playerID = 0, mid = 0, lvl = 0;
    std::string name;
    int rank = 0;       // 1-based position in the server's list
    int applyType = 0;  // 1 free, 2 by liveness, 0 neither
  };
  // Fills the good from the goods table (count 0, no applicants).
  explicit UnionGood(int64_t id);

  int64_t ID = 0;
  int64_t num = 0;
  std::string name;
  int color = 0, lvl = 0, UnionAppLvl = 0, needLiveness = 0, goodsKind = 0;
  std::vector<int64_t> freePlst, livePlst;
  bool isFreeApply = false, isLiveApply = false;
  // Rare goods (colour 4 and up, or an application level of 50 and up) take liveness.
  bool canFreeApply = false;

  // Each true when something changed (the warehouse posts UNION_GOOD_CHANGE).
  bool setNum(int64_t n);
  bool setFreePlst(std::vector<int64_t> list);
  bool setLivePLst(std::vector<int64_t> list);
  static bool checkIfApply(const std::vector<int64_t>& list);
  int getPlayerAppType(int64_t playerId) const;
  // The applicants' display list, shared by all goods: the last good asked keeps it.
  void setAppPlayerLst(const nlohmann::json& list) const;
  static const std::vector<Applicant>& getAppPlayerLst();
};

class UnionGoodModel : public SectionModel {
 public:
  static constexpr size_t kMaxGoods = 500;
  static constexpr size_t kMaxApplicants = 200;
  UnionGoodModel() : SectionModel("UnionGoodM") {}

  // Replaces the whole warehouse by a list of {GoodsIf {ID, Num}, FreePlst, LivePLst}.
  void setGoodLst(const nlohmann::json& list);
  // The warehouse screen's reply: the goods the chapters drop, then the
  // reply's GoodsLst.
  void init(const nlohmann::json& reply, const std::vector<int64_t>& chapterGoods);
  // Updates the listed goods by their GoodsIf.ID; ignored before the
  // warehouse is set up. An entry that cannot be read is skipped and logged.
  void updateGoodLst(const nlohmann::json& list);
  bool isSetUp() const { return section().has_value() || setUp_; }
  // The entries as received, by goods id.
  const std::map<int64_t, nlohmann::json>& goods() const { return goods_; }
  int updates() const { return updates_; }

  // The goods in ascending goods level.
  std::vector<const UnionGood*> getGoodLst() const;
  const UnionGood* getGoodByID(int64_t id) const;
  std::vector<const UnionGood*> getLstByKindID(int kind) const;
  std::vector<const UnionGood*> getLstByExtraKindID(const std::vector<int>& kinds) const;
  const UnionGood* applyGood() const { return getGoodByID(applyGood_.value_or(0)); }
  // Every good posts UNION_GOOD_CHANGE (the player's liveness changed).
  void updataLiveNess();

 protected:
  void onClear() override {
    goods_.clear();
    typed_.clear();
    order_.clear();
    applyGood_.reset();
    setUp_ = false;
  }

 private:
  void merge(const nlohmann::json& list);
  UnionGood& goodOf(int64_t id);
  void changed(const UnionGood& g);
  std::map<int64_t, nlohmann::json> goods_;
  std::map<int64_t, std::unique_ptr<UnionGood>> typed_;
  std::vector<int64_t> order_;  // ascending goods level, stable
  std::optional<int64_t> applyGood_;
  bool setUp_ = false;
  int updates_ = 0;
};

inline ServiceRef<UnionGoodModel> UnionGoodM{"UnionGoodM"};

}  // namespace orv::app
