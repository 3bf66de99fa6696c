/*
 * Finds a resource kind in a fixed table of picture names and combines the row with the caller's
 * wish for a bare icon into a path and a frame flag. A kind without a row gives an empty result,
 * so callers must check it before use.
 */
#include "app/data/ResIconPictures.h"

#include <array>

#include "app/common/ClientConstants.h"

namespace orv::app {
namespace {

enum class Frame { AsAsked, Always, Never };

struct Row {
  int kind;
  const char* bare;    // under res/common/texture/
  const char* framed;  // under res/common/texture/
  // Decides the frame flag only; the file name is chosen separately, so a row that isn't AsAsked
  // names the same file in both columns.
  Frame frame;
};

constexpr std::array<Row, 15> kRows{{
    {ERK_Coin, "coin.png", "coin_2.png", Frame::AsAsked},
    {ERK_Gold, "gold.png", "gold_2.png", Frame::AsAsked},
    {ERK_Vit, "vit.png", "vit_2.png", Frame::AsAsked},
    {ERK_Exp, "EXP_2.png", "EXP_2.png", Frame::Always},
    {ERK_TqMedal, "TqMedal.png", "TqMedal_2.png", Frame::AsAsked},
    {ERK_FWMedal, "FWMedal.png", "FWMedal_2.png", Frame::AsAsked},
    {ERK_SunMoney, "SunMoney.png", "SunMoney_2.png", Frame::AsAsked},
    {ERK_MagicStone, "ladder_coin.png", "ladder_coin_2.png", Frame::AsAsked},
    {ERK_VipExp, "head/goods/65001.jpg", "head/goods/65001.jpg", Frame::Always},
    {ERK_UnionMedal, "FWMedal.png", "FWMedal_2.png", Frame::AsAsked},
    {ERK_HeroChip, "heroclip_coin.png", "heroclip_coin_2.png", Frame::AsAsked},
    {ERK_PlunderEnergy, "energy.png", "energy.png", Frame::Never},
    {ERK_BSoul, "zhanhun.png", "zhanhun_2.png", Frame::AsAsked},
    {ERK_AlCoin, "wushuang.png", "wushuang_2.png", Frame::AsAsked},
    {ERK_SkyCoin, "sky.png", "sky_2.png", Frame::AsAsked},
}};

}  // namespace

std::optional<ResIconPicture> resIconPicture(int kind, bool bare) {
  for (const Row& r : kRows) {
    if (r.kind != kind) continue;
    // ERK_Coin with bare=true gives coin.png and no frame, with bare=false coin_2.png and a frame;
    // ERK_Exp stays framed and ERK_PlunderEnergy unframed either way.
    bool framed = r.frame == Frame::Always || (r.frame == Frame::AsAsked && !bare);
    return ResIconPicture{std::string("res/common/texture/") + (bare ? r.bare : r.framed), framed};
  }
  return std::nullopt;
}

}  // namespace orv::app
