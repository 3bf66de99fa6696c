#pragma once
// The hero screens' confirmations.
// `HeroColorUpDB`: raising a hero's quality for coins. OK proceeds only when
// the player has the coins, else opens the coins not-enough dialog; the OK
// button is the tutorial's "HeroColorUpSureButton".
// `HeroArtifactNoMagicStoneDB`: the magic-stone shards are short; OK ("前 往")
// goes to the escort, which earns them.
#include <cstdint>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

class HeroColorUpDB : public ConfirmDB {
 public:
  static constexpr const char* kGuideName = "HeroColorUpSureButton";
  HeroColorUpDB(int64_t coins, std::function<void()> openFn, std::function<void()> closeFn,
                std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<HeroColorUpDB> create(int64_t coins, std::function<void()> openFn,
                                               std::function<void()> closeFn, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "HeroColorUpDB"; }
  int64_t coinNum() const { return coinNum_; }
  // The coins not-enough dialog on the opening screen's layer.
  void showNotEnough();

 protected:
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;

 private:
  bool enoughCoins() const;
  // A guide step's tap on OK: closes at once without the sound or the close
  // callback; true when it went on with the quality-up.
  bool guideTap(engine::ui::TouchEventType phase);
  int64_t coinNum_;
  bool guideClosed_ = false;
};

class HeroArtifactNoMagicStoneDB : public ConfirmDB {
 public:
  using ConfirmDB::ConfirmDB;
  static std::shared_ptr<HeroArtifactNoMagicStoneDB> create(std::function<void()> openFn,
                                                            std::function<void()> closeFn,
                                                            std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "HeroArtifactNoMagicStoneDB"; }

 protected:
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;
};

}  // namespace orv::app
