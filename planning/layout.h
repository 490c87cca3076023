#pragma once

// The control table of the main window and of the notice window: where each
// label, picture box and picture button lies on the artwork, and what it is.
// Plain data with no Qt header, so that the artwork generator paints the
// boxes under exactly the rectangles the window puts its labels on.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "sheet/field.h"
#include "sheet/operation.h"

namespace layout {

struct Rect {
    int x, y, width, height;
};

struct Rgb {
    std::uint8_t r, g, b;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kHpRed{255, 0, 0};

// The main window and its background picture.
inline constexpr int kMainWidth = 377;
inline constexpr int kMainHeight = 540;
inline constexpr int kMainPictureWidth = 374;
inline constexpr int kMainPictureHeight = 536;
// Legs of the pure-white corner triangles cut from the main picture.
inline constexpr int kMainTopCornerLeg = 8;
inline constexpr int kMainBottomCornerLeg = 6;

inline constexpr std::string_view kMainTitle = "KAT虚拟配点程序 VER.1.5.";

struct LabelSpec {
    std::string_view name;              // object name, as the designer named it
    std::optional<sheet::Field> field;  // the sheet field it shows, if any
    Rect rect;
    Rgb color;
    std::string_view placeholder;  // the caption the window is designed with
    std::string_view painted;      // the caption the artwork paints beside it
};

// 标签2's web address: static, never written.
inline constexpr std::string_view kWebAddress = "kat.example.org";  // fits the 100-pixel box

inline constexpr std::array<LabelSpec, 29> kLabels = {{
    {"等级框", sheet::Field::等级框, {72, 33, 32, 14}, kWhite, "999", "等级"},
    {"标签2", std::nullopt, {123, 33, 100, 14}, kWhite, kWebAddress, ""},
    {"职业框", sheet::Field::职业框, {123, 54, 47, 14}, kWhite, "狂战士", "职业"},
    {"物理攻击框", sheet::Field::物理攻击框, {120, 106, 88, 14}, kWhite, "999 ~ 999", "物理攻击力"},
    {"魔法攻击框", sheet::Field::魔法攻击框, {120, 128, 88, 14}, kWhite, "999 ~ 999", "魔法攻击力"},
    {"物理防御框", sheet::Field::物理防御框, {109, 162, 88, 14}, kWhite, "9999", "物理防御力"},
    {"魔法防御框", sheet::Field::魔法防御框, {109, 183, 88, 14}, kWhite, "9999", "魔法防御力"},
    {"攻击成功率框", sheet::Field::攻击成功率框, {288, 162, 43, 14}, kWhite, "9999", "攻击成功率"},
    {"爆击率框", sheet::Field::爆击率框, {288, 183, 43, 14}, kWhite, "9999", "爆击率"},
    {"回避率框", sheet::Field::回避率框, {105, 204, 43, 14}, kWhite, "9999", "回避率"},
    {"攻击速度框", sheet::Field::攻击速度框, {288, 204, 43, 14}, kWhite, "9999", "攻击速度"},
    {"移动速度框", sheet::Field::移动速度框, {105, 225, 43, 14}, kWhite, "9999", "移动速度"},
    {"HP框", sheet::Field::HP框, {93, 256, 43, 14}, kHpRed, "9999", "HP值"},
    {"MP框", sheet::Field::MP框, {260, 257, 43, 14}, {0, 96, 192}, "9999", "MP值"},
    {"力量框", sheet::Field::力量框, {95, 289, 43, 14}, kWhite, "9999", "力量"},
    {"敏捷框", sheet::Field::敏捷框, {95, 310, 43, 14}, kWhite, "9999", "敏捷"},
    {"体力框", sheet::Field::体力框, {95, 331, 43, 14}, kWhite, "9999", "体力"},
    {"智慧框", sheet::Field::智慧框, {95, 352, 43, 14}, kWhite, "9999", "智慧"},
    {"精神框", sheet::Field::精神框, {95, 374, 43, 14}, kWhite, "9999", "精神"},
    {"职业技能一框", sheet::Field::职业技能一框, {264, 297, 43, 14}, kWhite, "9999", "职业技能一"},
    {"职业技能二框", sheet::Field::职业技能二框, {264, 323, 43, 14}, kWhite, "9999", "职业技能二"},
    {"剩余属性点框", sheet::Field::剩余属性点框, {295, 374, 43, 14}, kWhite, "9999", "剩余属性点"},
    {"HP恢复框", sheet::Field::HP恢复框, {95, 405, 43, 14}, kHpRed, "9999", "HP恢复值"},
    {"MP恢复框", sheet::Field::MP恢复框, {267, 405, 43, 14}, {0, 136, 255}, "9999", "MP恢复值"},
    {"标签24", std::nullopt, {47, 435, 28, 14}, kWhite, "MAX", ""},
    {"标签21", std::nullopt, {113, 435, 28, 14}, kWhite, "MAX", ""},
    {"标签25", std::nullopt, {180, 435, 28, 14}, kWhite, "MAX", ""},
    {"标签26", std::nullopt, {249, 435, 28, 14}, kWhite, "MAX", ""},
    {"标签27", std::nullopt, {315, 435, 28, 14}, kWhite, "MAX", ""},
}};

// Label font: Tahoma bold, 11-pixel character height, on black.
inline constexpr int kLabelPixelSize = 11;

inline constexpr std::string_view kPortraitBoxName = "图片框1";
inline constexpr Rect kPortraitBox{274, 30, 72, 60};

enum class Face : std::uint8_t { Plus, Minus, Cross };

// What a click on a main-window button does: a rule, or closing the window.
struct ButtonSpec {
    std::string_view name;
    Rect rect;
    Face face;
    std::optional<sheet::Operation> operation;  // none: close the window
    std::string_view accessibleName;
};

// What a window's cross is called, to a screen reader.
inline constexpr std::string_view kCloseName = "关闭";

inline constexpr int kButtonSize = 16;
inline constexpr int kCrossHeight = 15;

// Order is stacking order: a later button lies on top of an earlier one
// where they overlap (超级按钮19 over 18, 17 over 16), and the Tab order.
inline constexpr std::array<ButtonSpec, 19> kButtons = {{
    {"超级按钮18", {234, 32, 16, 16}, Face::Plus, sheet::Operation::RaiseLevel, "等级 +"},
    {"超级按钮19", {248, 32, 16, 16}, Face::Minus, sheet::Operation::LowerLevel, "等级 -"},
    {"超级按钮16", {234, 53, 16, 16}, Face::Plus, sheet::Operation::NextClass, "职业 +"},
    {"超级按钮17", {249, 53, 16, 16}, Face::Minus, sheet::Operation::PreviousClass, "职业 -"},
    {"超级按钮1", {145, 288, 16, 16}, Face::Plus, sheet::Operation::RaiseStrength, "力量 +"},
    {"超级按钮8", {161, 288, 16, 16}, Face::Minus, sheet::Operation::LowerStrength, "力量 -"},
    {"超级按钮2", {145, 309, 16, 16}, Face::Plus, sheet::Operation::RaiseAgility, "敏捷 +"},
    {"超级按钮9", {161, 309, 16, 16}, Face::Minus, sheet::Operation::LowerAgility, "敏捷 -"},
    {"超级按钮3", {145, 330, 16, 16}, Face::Plus, sheet::Operation::RaiseStamina, "体力 +"},
    {"超级按钮10", {161, 330, 16, 16}, Face::Minus, sheet::Operation::LowerStamina, "体力 -"},
    {"超级按钮4", {145, 351, 16, 16}, Face::Plus, sheet::Operation::RaiseWisdom, "智慧 +"},
    {"超级按钮11", {161, 351, 16, 16}, Face::Minus, sheet::Operation::LowerWisdom, "智慧 -"},
    {"超级按钮5", {145, 373, 16, 16}, Face::Plus, sheet::Operation::RaiseSpirit, "精神 +"},
    {"超级按钮12", {161, 373, 16, 16}, Face::Minus, sheet::Operation::LowerSpirit, "精神 -"},
    {"超级按钮6", {314, 296, 16, 16}, Face::Plus, sheet::Operation::RaiseSkillOne, "职业技能一 +"},
    {"超级按钮13",
     {330, 296, 16, 16},
     Face::Minus,
     sheet::Operation::LowerSkillOne,
     "职业技能一 -"},
    {"超级按钮7", {314, 322, 16, 16}, Face::Plus, sheet::Operation::RaiseSkillTwo, "职业技能二 +"},
    {"超级按钮14",
     {330, 322, 16, 16},
     Face::Minus,
     sheet::Operation::LowerSkillTwo,
     "职业技能二 -"},
    {"超级按钮15", {347, 3, 16, 15}, Face::Cross, std::nullopt, kCloseName},
}};

// The notice window and its background picture.
inline constexpr int kNoticeWidth = 327;
inline constexpr int kNoticeHeight = 203;
inline constexpr int kNoticePictureWidth = 320;
inline constexpr int kNoticePictureHeight = 200;
inline constexpr int kNoticeLeftCornerLeg = 8;
inline constexpr int kNoticeRightCornerLeg = 9;
inline constexpr std::string_view kNoticeTitle = "提 示";
inline constexpr std::string_view kNoticeMessage = "此功能开发中..请关注更新..";
inline constexpr std::string_view kOkName = "超级按钮1";
inline constexpr std::string_view kOkText = "确 定";
inline constexpr Rect kOkButton{121, 159, 91, 24};
inline constexpr Rect kOkHotFace{120, 158, 93, 26};

// Painted text colour of both pictures.
inline constexpr Rgb kCream{214, 206, 173};

}  // namespace layout
