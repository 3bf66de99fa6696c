#pragma once
// The client's own enumerations: kick-out kinds, building (feature) ids and
// their unlock keys, VIP functions, resource kinds, battle kinds, attributes.
#include <optional>
#include <string_view>

namespace orv::app {

// KickOutType of the kick-out notice.
inline constexpr int SAME_ACCOUNT_LOGIN = 1;  // the account logged in elsewhere
inline constexpr int SERVER_KICK = 2;         // the server locked the account

// Building (feature) ids: the BuildID of the feature-unlock table.
inline constexpr int EBK_Item = 1;
inline constexpr int EBK_Fmt = 2;
inline constexpr int EBK_Instance = 3;
inline constexpr int EBK_EliteInstance = 4;
inline constexpr int EBK_CommCost = 5;
inline constexpr int EBK_HEquip = 6;
inline constexpr int EBK_Talent = 7;
inline constexpr int EBK_Arena = 8;
inline constexpr int EBK_Mail = 9;
inline constexpr int EBK_Altar = 10;
inline constexpr int EBK_Shop = 11;
inline constexpr int EBK_Ladder = 12;
inline constexpr int EBK_Task = 13;
inline constexpr int EBK_Chat = 14;
inline constexpr int EBK_MysteryShop = 15;
inline constexpr int EBK_BuyCoin = 16;
inline constexpr int EBK_HEquipStrengthen = 17;
inline constexpr int EBK_HEquipGemInlay = 18;
inline constexpr int EBK_ChatSendMsg = 19;
inline constexpr int EBK_Vip = 20;
inline constexpr int EBK_Tower = 21;
inline constexpr int EBK_Fmt3Hero = 22;
inline constexpr int EBK_Fmt4Hero = 23;
inline constexpr int EBK_Fmt5Hero = 24;
inline constexpr int EBK_Sign = 25;
inline constexpr int EBK_Escort = 26;
inline constexpr int EBK_Artifact = 27;
inline constexpr int EBK_Friend = 28;
inline constexpr int EBK_Achieve = 29;
inline constexpr int EBK_Trial = 30;
inline constexpr int EBK_Activity = 31;
inline constexpr int EBK_Chlg = 32;
inline constexpr int EBK_Union = 33;
inline constexpr int EBK_Operation = 34;
inline constexpr int EBK_HeroChipShop = 35;
inline constexpr int EBK_BlackShop = 36;
inline constexpr int EBK_Power = 37;
inline constexpr int EBK_Evil = 38;
inline constexpr int EBK_BAuto = 39;
inline constexpr int EBK_BSpeedUp1 = 40;
inline constexpr int EBK_BSpeedUp2 = 41;
inline constexpr int EBK_BSpeedUp3 = 42;
inline constexpr int EBK_ClipCallHero = 43;
inline constexpr int EBK_HoldSteryShop = 44;
inline constexpr int EBK_Mine = 45;
inline constexpr int EBK_WorldBoss = 46;
inline constexpr int EBK_Awaken = 47;
inline constexpr int EBK_AlArena = 48;
inline constexpr int EBK_SkyArena = 49;

// Unlock keys: the row of a feature in the feature-unlock table.
inline constexpr int INST_OPEN = EBK_Instance;
inline constexpr int HEROINST_OPEN = EBK_EliteInstance;
inline constexpr int COMMON_OPEN = EBK_CommCost;
inline constexpr int EMAIL_OPEN = EBK_Mail;
inline constexpr int TALENT_OPEN = EBK_Talent;
inline constexpr int ARENA_OPEN = EBK_Arena;
inline constexpr int ALART_OPEN = EBK_Altar;
inline constexpr int SHOP_OPEN = EBK_Shop;
inline constexpr int LADDER_OPEN = EBK_Ladder;
inline constexpr int SECRECT_OPEN = EBK_MysteryShop;  // the mystery merchant
inline constexpr int STREN_OPEN = EBK_HEquipStrengthen;
inline constexpr int INLAY_OPEN = EBK_HEquipGemInlay;
inline constexpr int VIP_OPEN = EBK_Vip;
inline constexpr int OSTREL_OPEN = EBK_Tower;  // the climb tower
inline constexpr int FMT3_OPEN = EBK_Fmt3Hero;
inline constexpr int FMT4_OPEN = EBK_Fmt4Hero;
inline constexpr int FMT5_OPEN = EBK_Fmt5Hero;
inline constexpr int SIGN_OPEN = EBK_Sign;
inline constexpr int ESCORT_OPEN = EBK_Escort;
inline constexpr int ARTIFACT_OPEN = EBK_Artifact;
inline constexpr int ACHIEVE_OPEN = EBK_Achieve;
inline constexpr int SPEINS_OPEN = EBK_Trial;     // the trial ground
inline constexpr int MID_SPEINS_OPEN = EBK_Chlg;  // the challenge realm
inline constexpr int SHOP_UNION_OPEN = EBK_Union;
inline constexpr int SHOP_HEROCHIP_OPEN = EBK_HeroChipShop;
inline constexpr int SHOP_BLACK_OPEN = EBK_BlackShop;
inline constexpr int MINE_OPEN = EBK_Mine;
inline constexpr int WORLD_BOSS_OPEN = EBK_WorldBoss;
inline constexpr int TOUCHGOLD_OPEN = EBK_BuyCoin;      // the coin purchase
inline constexpr int CHATWORLD_OPEN = EBK_ChatSendMsg;  // sending to the world channel

// VIP functions: the FuncKind of the VIP tables (29, 30, 33 and 34 unused).
inline constexpr int EVF_EliteReset = 1;
inline constexpr int EVF_Gold2Coin = 2;
inline constexpr int EVF_BuyVit = 3;
inline constexpr int EVF_OnhookByGold = 4;
inline constexpr int EVF_OnhookMore = 5;
inline constexpr int EVF_BuySkillP = 6;
inline constexpr int EVF_TowerReset = 7;
inline constexpr int EVF_BuyArenaChlg = 8;
inline constexpr int EVF_FreeGetSweepCard = 9;
inline constexpr int EVF_SkillPTo20 = 10;
inline constexpr int EVF_InstAutoBattle = 11;
inline constexpr int EVF_DonateExtraGetRept = 12;
inline constexpr int EVF_MysteryBoxExtraEnc = 13;
inline constexpr int EVF_MysteryCanChlgTwice = 14;
inline constexpr int EVF_InstSweepExtraBurst = 15;
inline constexpr int EVF_SignItemEnc = 16;
inline constexpr int EVF_FriendNum = 17;
inline constexpr int EVF_EscortNum = 18;
inline constexpr int EVF_EscortRobNum = 19;
inline constexpr int EVF_EscortTime = 20;
inline constexpr int EVF_SpeInsHookCostGold = 21;
inline constexpr int EVF_SpeedUp1 = 22;
inline constexpr int EVF_SpeedUp2 = 23;
inline constexpr int EVF_SpeedUp3 = 24;
inline constexpr int EVF_BuyENum = 25;
inline constexpr int EVF_BuyRobNum = 26;
inline constexpr int EVF_HelpBattleNum = 27;
inline constexpr int EVF_ArenaCDReset = 28;
inline constexpr int EVF_TowerHookCostGold = 31;
inline constexpr int EVF_MTreeRockNum = 32;
inline constexpr int EVF_BuySkyArenaChlg = 35;
inline constexpr int EVF_SkyArenaCDReset = 36;

// The VIP function of a server cost kind of daily purchases; nothing for a
// kind without one.
std::optional<int> costType2VipFunc(int costType);

// Resource kinds: the ID of a reward record.
inline constexpr int ERK_Coin = 1;
inline constexpr int ERK_Gold = 2;  // diamonds, the premium currency
inline constexpr int ERK_Vit = 3;
inline constexpr int ERK_Item = 4;
inline constexpr int ERK_Exp = 5;
inline constexpr int ERK_SkillP = 6;
inline constexpr int ERK_TqMedal = 7;
inline constexpr int ERK_FWMedal = 8;
inline constexpr int ERK_SunMoney = 9;
inline constexpr int ERK_MagicStone = 10;
inline constexpr int ERK_VipExp = 11;
inline constexpr int ERK_Hero = 12;
inline constexpr int ERK_UnionMedal = 13;
inline constexpr int ERK_HeroChip = 14;
inline constexpr int ERK_PlunderEnergy = 15;
inline constexpr int ERK_BSoul = 16;
inline constexpr int ERK_AlCoin = 17;
inline constexpr int ERK_SkyCoin = 18;

// Chinese display name of a resource kind, shown with an amount (through the
// text lookup); nothing for ERK_Hero and for unknown kinds.
std::optional<std::string_view> ERK_CN_NAME(int kind);

// Battle kinds (the battle's PvpType).
inline constexpr int EPVP_PVEData = -1;
inline constexpr int EPVP_PVEIns = 0;  // campaign
inline constexpr int EPVP_Ladder = 1;  // real-time duels: the engine runs on the server
inline constexpr int EPVP_Arean = 2;
inline constexpr int EPVP_Mshop = 3;
inline constexpr int EPVP_Escort = 4;
inline constexpr int EPVP_DevilInvade = 5;
inline constexpr int EPVP_UnionIns = 6;
inline constexpr int EPVP_Study = 7;
inline constexpr int EPVP_MineRob = 8;
inline constexpr int EPVP_Boss = 9;
inline constexpr int EPVP_AreanOnly = 10;
inline constexpr int EPVP_Sky = 11;

// Attribute ids: primary.
inline constexpr int Attr_Forza = 1;
inline constexpr int Attr_Wit = 2;
inline constexpr int Attr_Agility = 3;
// Secondary.
inline constexpr int Attr_HP = 11;
inline constexpr int Attr_PAttack = 12;
inline constexpr int Attr_MAttack = 13;
inline constexpr int Attr_PArmor = 14;
inline constexpr int Attr_MArmor = 15;
inline constexpr int Attr_MvSpeed = 16;
inline constexpr int Attr_AtkSpeed = 17;
// Tertiary.
inline constexpr int Attr_PCrit = 51;
inline constexpr int Attr_MCrit = 52;
inline constexpr int Attr_PDeCrit = 53;
inline constexpr int Attr_MDeCrit = 54;
inline constexpr int Attr_PDeArmor = 55;
inline constexpr int Attr_MDeArmor = 56;
inline constexpr int Attr_VampireLvl = 57;
inline constexpr int Attr_CureE = 58;
inline constexpr int Attr_BeCureE = 59;
inline constexpr int Attr_KillHPRegen = 60;
inline constexpr int Attr_HPRef = 61;
inline constexpr int Attr_KillExtEnergyReCover = 62;
inline constexpr int Attr_AtkExtEnergyReCover = 63;
inline constexpr int Attr_DecMP = 64;
inline constexpr int Attr_BeAtkEnergyReCover = 65;
inline constexpr int Attr_Hit = 66;
inline constexpr int Attr_Dodge = 67;
inline constexpr int Attr_CritV = 68;
inline constexpr int Attr_Thump = 69;
inline constexpr int Attr_DecHurt = 70;
inline constexpr int Attr_DecCritHurt = 71;
inline constexpr int Attr_AddHurt = 72;
inline constexpr int Attr_DecNBuff = 73;
inline constexpr int Attr_ActionVReCover = 74;
inline constexpr int Attr_ForMonsterHurt = 75;
inline constexpr int Attr_ExtRtAck = 76;

// Mail types the client fixes (the others, 15 to 35, are the server's shared
// constants). Notice, announcement, activity reward and the ladder season
// notice are the ids this client and the development server agree on.
inline constexpr int MAIL_NOTICE_TYPE = 1;
inline constexpr int MAIL_INFORM_TYPE = 2;
inline constexpr int MAIL_COMPENSATION_ENC_TYPE = 3;
inline constexpr int MAIL_ACTION_ENC_TYPE = 4;
inline constexpr int MAIL_ARENA_RANK_ENC_TYPE = 5;
inline constexpr int MAIL_ARENA_BREAK_ENC_TYPE = 6;
inline constexpr int MAIL_LADDER_SEASON_INFORM_TYPE = 7;
inline constexpr int MAIL_LADDER_LEIJI_ENC_TYPE = 8;
inline constexpr int MAIL_LADDER_BREAK_ENC_TYPE = 9;
inline constexpr int MAIL_MSHOP_GUARD_ENC_TYPE = 10;
inline constexpr int MAIL_MSHOP_RE_ENC_TYPE = 11;
inline constexpr int MAIL_MSHOP_GUARD_HALF_ENC_TYPE = 12;
inline constexpr int MAIL_ESCORT_ENC_TYPE = 13;
inline constexpr int MAIL_MSHOP_BE_RE_TYPE = 14;

}  // namespace orv::app
