#pragma once
// The names a tutorial script may point at: the guide node names that the
// screens register their controls under, and the screen controller classes
// in which a guide's in-screen steps may run. The script table is checked
// against both when it loads, so a step can never wait for a name that no
// screen registers.
#include <span>
#include <string_view>

namespace orv::app::props {

// True for a fixed name of a screen control ("Fendohero", "instance_fight_btn"),
// and for the numbered families: "instance_<id>_<sid>" (a normal stage node),
// "HeroBase_<n>", "BattleHeroHead_<n>", "BattleMyArm_<n>" and
// "BattleEnemyArm_<n>" (n from 1), "EquipSlot_1" to "_6", "skillUpBtn_1" to
// "_4", "lineupSelHeroPos_1" and "_2", and "Escort_" with a button of the
// escort bar or its selection. Numbers are plain decimals without a leading 0.
bool isGuideNodeName(std::string_view name);

// The controller class names (`className()`) that a guide's `InnerTab` may
// name. The app tests hold each against its controller.
std::span<const std::string_view> guideScreenClasses();
bool isGuideScreenClass(std::string_view name);

}  // namespace orv::app::props
