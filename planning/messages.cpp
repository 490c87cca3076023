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
    return "无法粘贴：" + std::string(reasonText(error));
}

std::string pasted(const Build& build) {
    return "已粘贴配点：" + std::string(sheet::className(build.shown)) + " " +
           std::to_string(build.level) + " 级";
}

std::string pinned(std::string_view className, std::string_view level) {
    return "已设为对比基准：" + std::string(className) + " " + std::string(level) + " 级";
}

std::string unpinned() {
    return "已取消对比";
}

std::string swapped() {
    return "已交换当前与基准";
}

std::string copyByHand() {
    return "浏览器不让网页直接复制：请复制下面已选中的文字";
}

std::string pasteByHand() {
    return "浏览器不让网页读取剪贴板：请把配点码粘贴到下面，再按确定";
}

}  // namespace planning::messages
