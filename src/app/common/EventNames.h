#pragma once
// Names of the events of the in-process bus. The bus compares names without
// regard to letter case.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::app {

// Names with fixed values.
inline constexpr std::string_view PASS_TODAY_EVENT = "pass_today_event";
inline constexpr std::string_view BATTLE_SUCCESS = "b0";
inline constexpr std::string_view BATTLE_FAILURE = "b1";
inline constexpr std::string_view INSTANCE_CHAP_FULLMARK = "INSTANCE_CHAP_FULLMARK";
inline constexpr std::string_view INSTANCE_NEW = "INSTANCE_NEW";
inline constexpr std::string_view PLAYER_DATA_UPDATE = "p0";
inline constexpr std::string_view PLAYER_UPDATA_VIT = "p1";
inline constexpr std::string_view PLAYER_UPDATA_GOLD = "p2";
inline constexpr std::string_view PLAYER_UPDATA_COIN = "p3";
inline constexpr std::string_view PLAYER_UPDATA_VIPLVL = "p4";
inline constexpr std::string_view PLAYER_UPDATA_NICKNAME = "p5";
inline constexpr std::string_view PLAYER_SET_NICKNAME = "p6";
inline constexpr std::string_view PLAYER_ADD_ENC = "PLAYER_ADD_ENC";
inline constexpr std::string_view PLAYER_SET_RANDOM_NIACKNAME = "psrn";
inline constexpr std::string_view HEAD_ATTR_EXIT = "hae";
inline constexpr std::string_view PLAYER_SET_NICKNAME_WAIT_NETWORK = "psnwn";
inline constexpr std::string_view PLAYER_LEVEL_UP = "p7";
inline constexpr std::string_view ON_VIT_REFRESH_CHANGE = "on_vit_refresh_change";
inline constexpr std::string_view SEND_OR_ACCEPT = "send_or_accept";
inline constexpr std::string_view FRIEND_SEND_VIT_SUCCESS = "friend_send_vit_success";
inline constexpr std::string_view FRIEND_ADD_SUCCESS = "friend_add_ss";
inline constexpr std::string_view FRIEND_CLOSE_CONTROLLER = "friend_close_ctrl";
inline constexpr std::string_view FRIEND_INC_OR_CUT = "friend_inc_or_cut";
inline constexpr std::string_view FRIEND_NEW_WAIT = "friend_new_wait";
inline constexpr std::string_view FRIEND_MARKER_SHOW = "friend_marker_show";
inline constexpr std::string_view FRIEND_DETAIL_UPDATA = "friend_detail_updata";
inline constexpr std::string_view INSTANCE_DISTORY_UI = "i0";
inline constexpr std::string_view INSTANCE_DISTORY_UI_BY_NAME = "i01";
inline constexpr std::string_view INSTANCE_SHOW_UI = "i1";
inline constexpr std::string_view INSTANCE_UPDATA = "i2";
inline constexpr std::string_view INSTANCE_SWEEP_BY_GOLD = "i3";
inline constexpr std::string_view INSTANCE_REMOVE_SWEEP_HANDLE = "i4";
inline constexpr std::string_view INSTANCE_RED_SHOW = "instance_red_show";
inline constexpr std::string_view INSTANCE_SHOW_INFO = "instancesi";
inline constexpr std::string_view SWEEP_SUCCESS = "sweep_s";
inline constexpr std::string_view INSTANCE_BUY_HERO = "instancebh";
inline constexpr std::string_view INSTANCE_SWITCH_MODEL = "instance_switch_model";
inline constexpr std::string_view INSTANCE_ADD_PAGE = "instance_add_page";
inline constexpr std::string_view OTHER_PANEL_CLOSE_SWEEP_PANEL = "other_panel_close_sweep_panel";
inline constexpr std::string_view SPEINE_ITEM_EVENT = "speine_item_touch";
inline constexpr std::string_view SPEINE_CARD_OPEN = "speine_card_open";
inline constexpr std::string_view LINEUP_CHECKBOX_HERO_SELECT = "lineup1";
inline constexpr std::string_view LINEUP_FMT_INIT = "lineup2";
inline constexpr std::string_view LINEUP_SELECT_HERO = "lineup3";
inline constexpr std::string_view LINEUP_SELECT_HERO_RMV = "lineup4";
inline constexpr std::string_view LINEUP_SHOW_MES = "lineup5";
inline constexpr std::string_view LINEUP_WARING_STR = "lineup6";
inline constexpr std::string_view LINE_UP_HERO_SUS_SOUND = "line_up_hero_sus_sound";
inline constexpr std::string_view LINE_UP_MOVE_ICON_END = "line_up_move_icon_end";
inline constexpr std::string_view LINE_UP_CLOSE_PANEL = "line_up_close_panel";
inline constexpr std::string_view LINEUP_LOADCOMPLETEEVENT = "LineUp_LoadCompleteEvent";
inline constexpr std::string_view LOGIN_OTHER_ACCOUNT = "loginotheraccount";
inline constexpr std::string_view LOGIN_SEL_ZONE = "loginselzone";
inline constexpr std::string_view UPDATE_VERSION_COMPARE = "updateversioncompare";
inline constexpr std::string_view UPDATE_THE_GAME = "updatethegame";
inline constexpr std::string_view DELETE_ACCOUNT = "deleteaccount";
inline constexpr std::string_view SIGN_IN_PLAY_MUSIC = "sign_in_play_music";
inline constexpr std::string_view ALTAR_CAN_CALL = "altar_can_call";
inline constexpr std::string_view ALTAR_CLOSE = "altar_close";
inline constexpr std::string_view ALTAR_TIME_DOWN = "altar_time_down";
// Posted when the application comes back from the background, with {backUseTime}.
inline constexpr std::string_view APP_ENTER_FOREGROUND_EVENT = "app_enter_foreground_event";
inline constexpr std::string_view CALL_IS_HERO = "call_is_hero";
inline constexpr std::string_view ALTAR_PASSTODAY_UPDATE = "altar_passtoday_update";
inline constexpr std::string_view LADDER_LOADING = "ll100";
inline constexpr std::string_view LADDER_HISTORY = "ladderhistory";
inline constexpr std::string_view LADDER_BATTLE_SETTLE = "ladder_battle_settle";
inline constexpr std::string_view LEAVE_OUT_FREEPK = "leave_out_pk";
inline constexpr std::string_view INVITE_ENEMY_FIGHT = "invite_enemy_fight";
inline constexpr std::string_view PLAYER_PK_DETAIL = "pk_detail_show";
inline constexpr std::string_view FREEPK_BATTLE = "free_pk_battle";
inline constexpr std::string_view ARENA_CHALLENGER = "arena_chalger";
inline constexpr std::string_view ARENA_FMT_CHANGE = "arena_fmt_change";
inline constexpr std::string_view ARENA_BATTLE_SETTLE = "arena_battle_settle";
inline constexpr std::string_view ARENA_BATTLE_EXIT_BYSELF = "arena_battle_exit_byself";
inline constexpr std::string_view ARENA_HTRANK_CHANGE = "arena_htrank_change";
inline constexpr std::string_view TALENT_UP_SKILL = "talentup1";
inline constexpr std::string_view TALENT_CHANGE = "talentchange";
inline constexpr std::string_view SKY_LOG_PUSH = "sky_log_push";

// Further names; each value is a distinct short text. BATTLE_PAUSE_EVENT
// keeps its own name as value because the global notices post that text.
inline constexpr std::string_view ACHIEVE_UPDATA_SUCCESS = "achieve_updata_success";
inline constexpr std::string_view ACTIVITY_EXCHANGE_COUNT = "activity_exchange_count";
inline constexpr std::string_view ACTIVITY_MARKER_UPDATE = "activity_marker_update";
inline constexpr std::string_view ACTIVITY_VIPONEKEY_BACK = "activity_viponekey_back";
inline constexpr std::string_view ACTIVITY_VIP_REQBACK = "activity_vip_reqback";
inline constexpr std::string_view ARTIFACT_LEVEL_UP = "artifact_level_up";
inline constexpr std::string_view BAG_ADD_GOODS = "bag_add_goods";
inline constexpr std::string_view BAG_COM_EXIT = "bag_com_exit";
inline constexpr std::string_view BAG_COM_GOODS = "bag_com_goods";
inline constexpr std::string_view BAG_EXIT = "bag_exit";
inline constexpr std::string_view BAG_GOODS_ICON_CLICK = "bag_goods_icon_click";
inline constexpr std::string_view BAG_GOODS_INFO_CLOSE = "bag_goods_info_close";
inline constexpr std::string_view BAG_NUM_UPDATE = "bag_num_update";
inline constexpr std::string_view BAG_SELL = "bag_sell";
inline constexpr std::string_view BAG_TOP_CHECKBOX = "bag_top_checkbox";
inline constexpr std::string_view BAG_USE_GOODS_CLOSE = "bag_use_goods_close";
inline constexpr std::string_view BATTLE_PAUSE_EVENT = "BATTLE_PAUSE_EVENT";
inline constexpr std::string_view BLACK_SHOP_MEET_SHOW = "black_shop_meet_show";
inline constexpr std::string_view BOX_MARKER_SHOW = "box_marker_show";
inline constexpr std::string_view BUILD_FUNC_OPEN = "build_func_open";
inline constexpr std::string_view Battle_BLog_Start_Event = "battle_blog_start_event";
inline constexpr std::string_view Battle_Exit_Event = "battle_exit_event";
inline constexpr std::string_view Battle_ManulExit_Event = "battle_manulexit_event";
inline constexpr std::string_view Battle_Pause_Event = "battle_pause_evt";
inline constexpr std::string_view Battle_Resume_Event = "battle_resume_event";
inline constexpr std::string_view Battle_Save_BLog_Event = "battle_save_blog_event";
inline constexpr std::string_view Battle_Terminal_Exern_Event = "battle_terminal_exern_event";
inline constexpr std::string_view CHECK_AWAKEN_ENABLED = "check_awaken_enabled";
inline constexpr std::string_view CHIP_TO_SUMMON_HERO = "chip_to_summon_hero";
inline constexpr std::string_view EQUIP_COMP_SUCCESS = "equip_comp_success";
inline constexpr std::string_view EQUIP_DRESS_SUCCESS = "equip_dress_success";
inline constexpr std::string_view EQUIP_ENTER = "equip_enter";
inline constexpr std::string_view EQUIP_INLAY = "equip_inlay";
inline constexpr std::string_view EQUIP_INLAY_SUCCESS = "equip_inlay_success";
inline constexpr std::string_view EQUIP_NETWORK_RETURN = "equip_network_return";
inline constexpr std::string_view EQUIP_OFFLOAD = "equip_offload";
inline constexpr std::string_view EQUIP_OFFLOAD_SUCCESS = "equip_offload_success";
inline constexpr std::string_view EQUIP_ONE_KEY_INLAY = "equip_one_key_inlay";
inline constexpr std::string_view EQUIP_ONE_KEY_LOAD = "equip_one_key_load";
inline constexpr std::string_view EQUIP_STREN = "equip_stren";
inline constexpr std::string_view EQUIP_STREN_FAIL = "equip_stren_fail";
inline constexpr std::string_view EQUIP_STREN_SUCCESS = "equip_stren_success";
inline constexpr std::string_view EQUIP_UI_TOUCH_END = "equip_ui_touch_end";
inline constexpr std::string_view ESCORT_BATTLE_RESULT = "escort_battle_result";
inline constexpr std::string_view ESCORT_MAX_ESCORT_NUM_CHANGE = "escort_max_escort_num_change";
inline constexpr std::string_view ESCORT_MAX_ROB_NUM_CHANGE = "escort_max_rob_num_change";
inline constexpr std::string_view EVIL_Add = "evil_add";
inline constexpr std::string_view EVIL_BATTLE_SUCCESS = "evil_battle_success";
inline constexpr std::string_view EVIL_FINISH = "evil_finish";
inline constexpr std::string_view EVIL_ICON_SHOW = "evil_icon_show";
inline constexpr std::string_view EVIL_INSTANCE_UPDATA = "evil_instance_updata";
inline constexpr std::string_view EVIL_MAXHB_NUM_CHANGE = "evil_maxhb_num_change";
inline constexpr std::string_view EVIL_PROP_SHOW = "evil_prop_show";
inline constexpr std::string_view EVIL_REENTEGS_RECONNECT = "evil_reentegs_reconnect";
inline constexpr std::string_view EVIL_REFRESH = "evil_refresh";
inline constexpr std::string_view EVIL_REMOVE = "evil_remove";
inline constexpr std::string_view EVIL_STATUS = "evil_status";
inline constexpr std::string_view EVIL_TIME_OUT = "evil_time_out";
inline constexpr std::string_view EVIL_TIME_UPDATA = "evil_time_updata";
inline constexpr std::string_view EXTRACT_HEROCARD = "extract_herocard";
inline constexpr std::string_view GOODS_ADD_HERO_CHIP = "goods_add_hero_chip";
inline constexpr std::string_view GOODS_SOURCE_CLOSE = "goods_source_close";
inline constexpr std::string_view GOODS_SOURCE_INS_CHANGE = "goods_source_ins_change";
inline constexpr std::string_view GUIDE_FOR_BAG = "guide_for_bag";
inline constexpr std::string_view HERO_ANI_PLAYWIN = "hero_ani_playwin";
inline constexpr std::string_view HERO_ATTR_CLOSE = "hero_attr_close";
inline constexpr std::string_view HERO_AWKEN = "hero_awken";
inline constexpr std::string_view HERO_CARD_OPEN = "hero_card_open";
inline constexpr std::string_view HERO_GET_NEWHERO = "hero_get_newhero";
inline constexpr std::string_view HERO_HAVE_ADD_SUMMON = "hero_have_add_summon";
inline constexpr std::string_view HERO_HIDE_VIEW = "hero_hide_view";
inline constexpr std::string_view HERO_PANEL_EXIT = "hero_panel_exit";
inline constexpr std::string_view HERO_PANEL_PRESTRAIN = "hero_panel_prestrain";
inline constexpr std::string_view HERO_UPDATE_POWER = "hero_update_power";
inline constexpr std::string_view HERO_UP_COLOR = "hero_up_color";
inline constexpr std::string_view HERO_UP_LVL = "hero_up_lvl";
inline constexpr std::string_view HERO_UP_SKILL = "hero_up_skill";
inline constexpr std::string_view HERO_UP_STAR_COLOR = "hero_up_star_color";
inline constexpr std::string_view HERO_ZORDER = "hero_zorder";
inline constexpr std::string_view MAIL_ADD_NEW_LETTER = "mail_add_new_letter";
inline constexpr std::string_view MAIL_DEL_LETTER = "mail_del_letter";
inline constexpr std::string_view MAIL_UNREAD_CHANGE = "mail_unread_change";
inline constexpr std::string_view MINE_ASSIST_CLOSE = "mine_assist_close";
inline constexpr std::string_view MINE_ASSIST_COLD = "mine_assist_cold";
inline constexpr std::string_view MINE_ASSIST_NTF = "mine_assist_ntf";
inline constexpr std::string_view MINE_ASSIST_TIME_OUT = "mine_assist_time_out";
// An invitation of the assistance list ran out: {PlayerID, Idx, StartMineT}.
inline constexpr std::string_view MINE_DEL_ASSIST_ITEM = "del_assisItem";
inline constexpr std::string_view MINE_BUY_ENERGY = "mine_buy_energy";
inline constexpr std::string_view MINE_CLEAR_ASSIST = "mine_clear_assist";
inline constexpr std::string_view MINE_CLOSE_FMT = "mine_close_fmt";
inline constexpr std::string_view MINE_CLOSE_LINEUP = "mine_close_lineup";
inline constexpr std::string_view MINE_DEF_RECORD = "mine_def_record";
inline constexpr std::string_view MINE_ENC_ACK = "mine_enc_ack";
inline constexpr std::string_view MINE_ENERGY_UPDATE = "mine_energy_update";
inline constexpr std::string_view MINE_FINISH = "mine_finish";
inline constexpr std::string_view MINE_GET_ENERGY = "mine_get_energy";
inline constexpr std::string_view MINE_INFO = "mine_info";
inline constexpr std::string_view MINE_LIST_UPDATE = "mine_list_update";
inline constexpr std::string_view MINE_MARKER_CHECK = "mine_marker_check";
inline constexpr std::string_view MINE_OPEN_ASSIST = "mine_open_assist";
inline constexpr std::string_view MINE_OPEN_REWARD = "mine_open_reward";
inline constexpr std::string_view MINE_OPEN_ROB = "mine_open_rob";
inline constexpr std::string_view MINE_PLUNDER_ENC = "mine_plunder_enc";
inline constexpr std::string_view MINE_PLUNDER_PLAYER = "mine_plunder_player";
inline constexpr std::string_view MINE_PLUNDER_TIME_OUT = "mine_plunder_time_out";
inline constexpr std::string_view MINE_RECOMMEND_HERO = "mine_recommend_hero";
inline constexpr std::string_view MINE_RESUME_COMPARE = "mine_resume_compare";
inline constexpr std::string_view MINE_SHOW_INFO = "mine_show_info";
// The rob was given up or has ended: the mine screen drops its rob page.
inline constexpr std::string_view MTREE_MARKER = "mtree_marker";
inline constexpr std::string_view MTREE_SHARK_NOTICE = "mtree_shark_notice";
inline constexpr std::string_view MTREE_TIME_OUT = "mtree_time_out";
inline constexpr std::string_view NEXT_FUNC_CHOP = "next_func_chop";
inline constexpr std::string_view NEXT_FUNC_OPEN = "next_func_open";
inline constexpr std::string_view NOTICE_VISIBLE = "notice_visible";
inline constexpr std::string_view ONLINEBAG_REENTEGS_RECONNECT = "onlinebag_reentegs_reconnect";
inline constexpr std::string_view ONLINE_BAG_RECONNECT = "online_bag_reconnect";
inline constexpr std::string_view ONLINE_BAG_SHOW = "online_bag_show";
inline constexpr std::string_view ONLINE_DRAW_CHANGE = "online_draw_change";
inline constexpr std::string_view PLAYER_SET_ICON = "player_set_icon";
inline constexpr std::string_view PRIVATE_CLOSE_FMT_INFO = "private_close_fmt_info";
inline constexpr std::string_view PRIVATE_SHOP_AVG_REFRE = "private_shop_avg_refre";
inline constexpr std::string_view PRIVATE_SHOP_CLGGOLD_CHANGE = "private_shop_clggold_change";
inline constexpr std::string_view PRIVATE_SHOP_CWATCH = "private_shop_cwatch";
inline constexpr std::string_view PRIVATE_SHOP_EXIT = "private_shop_exit";
inline constexpr std::string_view PRIVATE_SHOP_GDPLAER_GDTIME = "private_shop_gdplaer_gdtime";
inline constexpr std::string_view PRIVATE_SHOP_GD_UNIONINFO = "private_shop_gd_unioninfo";
inline constexpr std::string_view PRIVATE_SHOP_LEFT = "private_shop_left";
inline constexpr std::string_view PRIVATE_SHOP_MSG = "private_shop_msg";
inline constexpr std::string_view PRIVATE_SHOP_MSHOPBTOVER_NTF = "private_shop_mshopbtover_ntf";
inline constexpr std::string_view PRIVATE_SHOP_SET_ENC = "private_shop_set_enc";
inline constexpr std::string_view PRIVATE_SHOP_SET_FMT = "private_shop_set_fmt";
inline constexpr std::string_view PRIVATE_SHOP_SHOW = "private_shop_show";
inline constexpr std::string_view REMOVE_PLUNDER_MINE = "remove_plunder_mine";
inline constexpr std::string_view RESONATE_UPDATE = "resonate_update";
inline constexpr std::string_view SHOP_BUY = "shop_buy";
inline constexpr std::string_view SHOW_ADD_GOODS = "show_add_goods";
inline constexpr std::string_view SKY_BATTLE_END = "sky_battle_end";
inline constexpr std::string_view SKY_BECHL_END = "sky_bechl_end";
inline constexpr std::string_view SKY_BECHL_START = "sky_bechl_start";
inline constexpr std::string_view SKY_SCORE_COUNT_NTF = "sky_score_count_ntf";
inline constexpr std::string_view SOUND_EFF = "sound_eff";
inline constexpr std::string_view TALENT_BAG_DONATE_BAG_UPDATE = "talent_bag_donate_bag_update";
inline constexpr std::string_view TALENT_BAG_DONATE_BTN = "talent_bag_donate_btn";
inline constexpr std::string_view TALENT_BAG_DONATE_LIGHT = "talent_bag_donate_light";
inline constexpr std::string_view TALENT_BAG_DONATE_NULL_GOODS = "talent_bag_donate_null_goods";
inline constexpr std::string_view TALENT_BAG_DONATE_NUM_SEL_SHOW = "talent_bag_donate_num_sel_show";
inline constexpr std::string_view TALENT_BAG_DONATE_NUM_SURE = "talent_bag_donate_num_sure";
inline constexpr std::string_view TALENT_BAG_DONATE_SELECT_UI = "talent_bag_donate_select_ui";
inline constexpr std::string_view TALENT_BAG_DONATE_SKILL_INFO = "talent_bag_donate_skill_info";
inline constexpr std::string_view TALENT_BAG_DONATE_UPDATE = "talent_bag_donate_update";
inline constexpr std::string_view TALENT_BAG_SHOW_RULE = "talent_bag_show_rule";
inline constexpr std::string_view TALENT_DONATE_MAX = "talent_donate_max";
inline constexpr std::string_view TALENT_GOODS_ICON_CLICK = "talent_goods_icon_click";
inline constexpr std::string_view TASK_EFF = "task_eff";
inline constexpr std::string_view TASK_EXIT = "task_exit";
inline constexpr std::string_view TASK_LIVE_BOX_OPEN = "task_live_box_open";
inline constexpr std::string_view TASK_LIVE_REFRESH = "task_live_refresh";
inline constexpr std::string_view TASK_PASSTODAY_UPDATE = "task_passtoday_update";
inline constexpr std::string_view TASK_RED_LIGHT = "task_red_light";
inline constexpr std::string_view TASK_RMV_ITEM = "task_rmv_item";
inline constexpr std::string_view TASK_UPDATA = "task_updata";
inline constexpr std::string_view TOWER_BATTLE_RESULT = "tower_battle_result";
inline constexpr std::string_view TOWER_HBOXNUM_UPDATE = "tower_hboxnum_update";
inline constexpr std::string_view TOWER_PRISHOP_RESET_TIME = "tower_prishop_reset_time";
inline constexpr std::string_view TOWER_SHOW_EMENY_INFO = "tower_show_emeny_info";
inline constexpr std::string_view TOWER_STARTBATTLE = "tower_startbattle";
inline constexpr std::string_view UNION_CHECK_MARKER = "union_check_marker";
inline constexpr std::string_view UNION_GOOD_CHANGE = "union_good_change";
inline constexpr std::string_view UNION_INS_INFO_UPDATE = "union_ins_info_update";
inline constexpr std::string_view UNION_INS_RECLST_UPDATE = "union_ins_reclst_update";
inline constexpr std::string_view UNION_RPFLAG_MARKER = "union_rpflag_marker";
inline constexpr std::string_view VIP_RECHARGE_SUCCESS = "vip_recharge_success";
inline constexpr std::string_view WASH_SAVE = "wash_save";
inline constexpr std::string_view WORLD_BOSS_BATTLE = "world_boss_battle";
inline constexpr std::string_view WORLD_BOSS_CDTIME = "world_boss_cdtime";
inline constexpr std::string_view WORLD_BOSS_TIME_OUT = "world_boss_time_out";
inline constexpr std::string_view WORLD_BOSS_TOUCH = "world_boss_touch";
inline constexpr std::string_view WORLD_BOSS_UPDATE = "world_boss_update";
inline constexpr std::string_view WS_BATTLE_END = "ws_battle_end";
inline constexpr std::string_view WS_BECHL_END = "ws_bechl_end";
inline constexpr std::string_view WS_BECHL_START = "ws_bechl_start";
inline constexpr std::string_view WS_SCORE_COUNT_NTF = "ws_score_count_ntf";

// Events of this client's own, outside the shared table: a hero's power rose
// by {gain} (a whole number above 0), which the kit shows as its pop-up.
inline constexpr std::string_view HERO_POWER_GAIN = "hero_power_gain";
// The menu bar's box state {markerForBox}: whether the consumables hold a box.
inline constexpr std::string_view ON_BAG_BOX_STATE_CHANGE = "ON_BAG_BOX_STATE_CHANGE";

// The bus key of an event name: the name in upper case (ASCII letters).
std::string eventKey(std::string_view name);

// The value of an event-name constant given by its constant name (data that
// names an event); nothing, and a log line, for a name that is not one.
std::optional<std::string_view> eventNameOf(std::string_view constantName);

// Every event-name constant with its value.
const std::vector<std::pair<std::string_view, std::string_view>>& allEventNames();

}  // namespace orv::app
