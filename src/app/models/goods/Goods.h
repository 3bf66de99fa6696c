#pragma once
// One goods item as the widgets see it: its id, quality colour, use level
// and the pictures it is drawn with. Worn equipment (HeroEquip) is a goods
// item too; equipment and scroll shards are Chips, which also know how many
// of them compose their item. An id the catalogue lacks is still an item
// (no colour, use level 0), so icons of unknown goods draw placeholders
// instead of failing.
#include <cstdint>
#include <optional>
#include <string>

namespace orv::app {

class Goods {
 public:
  explicit Goods(int64_t goodsId);
  virtual ~Goods();
  Goods(const Goods&) = delete;
  Goods& operator=(const Goods&) = delete;

  int64_t getId() const { return id_; }
  // The quality colour; nothing for an id the catalogue lacks.
  std::optional<int> getColor() const { return color_; }
  int getUseLvl() const { return useLvl_; }
  // Hero shards: the hero's portrait; other shards: the picture of the item
  // they compose into; anything else: the picture of its show id. Worked out
  // on first use and kept.
  const std::string& getIconPath() const;
  // The colour frame ("0.png" without a colour).
  std::string getFrameIconPath() const;

 private:
  int64_t id_;
  std::optional<int> color_;
  int useLvl_ = 0;
  mutable std::optional<std::string> iconPath_;
};

// An equipment or scroll shard.
class Chip : public Goods {
 public:
  explicit Chip(int64_t shardId);
  // Shards needed to compose the item; nothing without a compose row.
  std::optional<int> getNeedNum() const;
};

}  // namespace orv::app
