/*
 * The Chinese wording for the outcome of copying, pasting, pinning, undoing and the like, and for
 * the keys of the pad, is kept here. Each text depends on its arguments alone. Notices are
 * returned as owned strings, since several are assembled from parts, while the pad's texts are
 * views of literals and stay valid for the whole run.
 */
#include "planning/messages.h"

namespace planning::messages {

std::string copied() {
    return "已复制配点摘要和配点码";
}

std::string copiedWithoutCode() {
    return "已复制配点摘要（等级超过 " + std::to_string(kMaxLevel) + "，无法生成配点码）";
}

std::string copyFailed() {
    return "无法复制：剪贴板暂时无法使用";
}

std::string pasteFailed(CodeError error) {
    // The view is copied into a string because a literal and a string_view cannot be joined with
    // +.
    return "无法粘贴：" + std::string(reasonText(error));
}

std::string pasted(const Build& build) {
    return "已粘贴配点：" + std::string(sheet::className(build.shown)) + " " +
           std::to_string(build.level) + " 级";
}

// The level comes as text here, not as a number as in pasted(), and is shown unchanged: "狂战士" and
// "26" end in "狂战士 26 级".
std::string pinned(std::string_view className, std::string_view level) {
    return "已设为对比基准：" + std::string(className) + " " + std::string(level) + " 级";
}

std::string unpinned() {
    return "已取消对比";
}

std::string swapped() {
    return "已交换当前与基准";
}

std::string linkCopied() {
    return "已复制链接，可发给好友";
}

namespace {

// The colon is added only when an outcome follows, so an empty one leaves "已撤销" alone with nothing
// dangling.
std::string told(std::string_view what, std::string_view outcome) {
    std::string text(what);
    if (!outcome.empty()) {
        text += "：";
        text += outcome;
    }
    return text;
}

}  // namespace

std::string undone(std::string_view outcome) {
    return told("已撤销", outcome);
}

std::string redone(std::string_view outcome) {
    return told("已重做", outcome);
}

std::string nothingToUndo() {
    return "没有可撤销的步骤";
}

std::string nothingToRedo() {
    return "没有可重做的步骤";
}

std::string differencesShown(bool shown) {
    return shown ? "已显示与对比基准的差值" : "已显示数值";
}

std::string targetsApplied(std::string_view outcome) {
    return told("已按目标配点", outcome);
}

std::string padTitle() {
    return "配点键盘";
}

// The pinned flag matters to the Pin key alone, whose caption names what the next press will do.
std::string_view padKeyText(layout::PadKey key, bool pinned) {
    using layout::PadKey;
    switch (key) {
        case PadKey::Level: return "等级";
        case PadKey::Class: return "职业";
        case PadKey::Strength: return "力量";
        case PadKey::Agility: return "敏捷";
        case PadKey::Stamina: return "体力";
        case PadKey::Wisdom: return "智慧";
        case PadKey::Spirit: return "精神";
        case PadKey::SkillOne: return "技能一";
        case PadKey::SkillTwo: return "技能二";
        case PadKey::Tens: return "×10";
        case PadKey::All: return "全部";
        // This is the minus sign, a different character from the hyphen in the button names, so
        // the two do not compare equal.
        case PadKey::Lower: return "−";
        case PadKey::Raise: return "+";
        case PadKey::Undo: return "撤销";
        case PadKey::Redo: return "重做";
        case PadKey::ShareLink: return "复制链接";
        case PadKey::Paste: return "粘贴";
        case PadKey::Targets: return "配点目标";
        case PadKey::Pin: return pinned ? "取消对比" : "设为对比基准";
        case PadKey::Swap: return "交换";
        case PadKey::Differences: return "显示差值";
    }
    return {};
}

std::string_view padKeyName(layout::PadKey key) {
    using layout::PadKey;
    switch (key) {
        case PadKey::SkillOne: return "职业技能一";
        case PadKey::SkillTwo: return "职业技能二";
        case PadKey::Tens: return "×10 连点十次";
        case PadKey::All: return "全部 连点到底";
        // The other keys, Lower and Raise included, get an empty view, so a caller needs another
        // text for them.
        default: return {};
    }
}

std::string copyByHand() {
    return "浏览器不让网页直接复制：请复制下面已选中的文字";
}

std::string pasteByHand() {
    return "浏览器不让网页读取剪贴板：请把配点码粘贴到下面，再按确定";
}

}  // namespace planning::messages
