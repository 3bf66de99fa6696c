#pragma once
// One row of the shop's fight records: attacker on the left, defender on the
// right, coloured by the attacker's result; a stock challenge note drawn at
// random; replay and share while the fight's replay exists.
//
// Which sides a row shows is worked out by shopRecordRow() before any widget
// is touched, so an entry that cannot be drawn (no attacker that reads) gets
// no row at all.
#include <cstdint>
#include <optional>
#include <string>

#include "app/models/privateShop/PriShopReplies.h"
#include "app/uitab/common/recordPanel/recordBase.h"

namespace orv {
class Random;
}

namespace orv::app::priShop {

// The two lists of the records panel.
enum class ShopLogKind { Public, Personal };

// What a row shows of an entry, as seen by the player `me` at level `myLvl`.
struct ShopRecordSides {
  RecordPlayer attacker, defender;  // left and right
  bool npcDefender = false;         // the merchant's monster guard
  std::optional<bool> attackerWon;  // none: a result this client does not know
  int64_t chlgID = 0, chlgTime = 0;
  bool hasReplay = false;  // DpsData not empty
};

// Nothing (logged) when the attacker does not read: a public entry without a
// challenger record that names the player id and nickname, or a personal
// defence without the attacker's nickname.
std::optional<ShopRecordSides> shopRecordRow(const ShopLogEntry& entry, ShopLogKind kind, int64_t me,
                                             const RecordPlayer& self);

class privateShopRecordItem : public record {
 public:
  static constexpr const char* kNpcName = "灰烬领主";
  static constexpr int64_t kNpcHead = 25;

  privateShopRecordItem();
  static std::shared_ptr<privateShopRecordItem> create() { return engine::make<privateShopRecordItem>(); }
  const char* typeName() const override { return "privateShopRecordItem"; }

  // False (logged, the row unchanged) for an entry that cannot be drawn.
  bool setData(const ShopLogEntry& entry, ShopLogKind kind);
  void winOrLose(bool attackerWon) override;

  // The notes' own sequence (never the battle's); tests reseed it.
  static Random& noteRandom();
  // The stock note shown, 1 to 62.
  int noteType() const { return noteType_; }
  const std::optional<ShopRecordSides>& sides() const { return sides_; }

 private:
  std::optional<ShopRecordSides> sides_;
  int noteType_ = 0;
};

}  // namespace orv::app::priShop
