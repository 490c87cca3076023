/*
 * Plays clicks on a scratch sheet, then words the outcome. preview copies the captions and the
 * planner's variables, runs the operation until the count is reached or a click is refused, and
 * compares captions before and after; the host is only read. The reason for a refusal is put into
 * words there, while the scratch sheet still exists, so previewText and refusalLine need nothing
 * but the Preview.
 */
#include "planning/preview.h"

#include <cstddef>

#include "planning/layout.h"
#include "sheet/captions.h"
#include "sheet/class_rules.h"
#include "sheet/number.h"
#include "sheet/operation_table.h"
#include "sheet/table_host.h"

namespace planning {

namespace {

using sheet::Field;
using sheet::Operation;

// The rules have just refused `op` on this sheet; says which of their
// guards did, by what the sheet shows.
Refusal refusalOf(Operation op, const sheet::Host& sheet) {
    const sheet::OperationSpec& spec = sheet::operationSpec(op);
    // Asked first, because the guards below mean something only for a class that has rules.
    if (sheet::followsClass(spec) && sheet::chooseRules(sheet) == nullptr) {
        return Refusal::NoClassRules;
    }
    // Lowering the level has two guards. At level 1 the level is the reason given, even if the
    // points are short as well.
    if (op == Operation::LowerLevel) {
        return sheet::differs(sheet::readNumber(sheet, Field::等级框), 1) ? Refusal::NeedFivePoints
                                                                          : Refusal::LevelOne;
    }
    // Nothing is tested here: the answer holds only because the rules have already refused the
    // operation.
    return spec.direction == sheet::Direction::Raise ? Refusal::NoPointsLeft
                                                     : Refusal::AtStartValue;
}

std::string explain(const Preview& p, const sheet::Host& sheet) {
    // The refusal must be set, as it is read unchecked.
    switch (*p.refusal) {
        case Refusal::NoPointsLeft: return "没有剩余属性点";
        case Refusal::AtStartValue: {
            const Field field = sheet::operationSpec(p.op).field;
            return std::string(paintedName(field)) + "已是起始值 " + sheet.readCaption(field) +
                   "，不能再减";
        }
        case Refusal::LevelOne: return "已是 1 级，不能再降";
        case Refusal::NeedFivePoints: return "降级需要至少 5 点剩余属性点";
        case Refusal::NoClassRules:
            return sheet.readCaption(Field::职业框) + "尚在开发中，暂无等级和属性规则";
    }
    return {};
}

}  // namespace

std::string_view paintedName(Field field) {
    for (const layout::LabelSpec& label : layout::kLabels) {
        if (label.field == field) {
            return label.painted;
        }
    }
    return sheet::fieldName(field);
}

Preview preview(const sheet::Planner& planner, const sheet::Host& host, Operation op, int times) {
    sheet::TableHost scratch;
    for (std::size_t f = 0; f < sheet::kFieldCount; ++f) {
        const auto field = static_cast<Field>(f);
        scratch.writeCaption(field, host.readCaption(field));
    }
    // Starts from a copy of the variables, so the class steps count from the class now shown.
    sheet::Planner rules(planner.variables());
    const sheet::TableHost::Captions before = scratch.captions();

    Preview result;
    result.op = op;
    result.asked = times;
    // A count of zero or less runs nothing and leaves no changes and no refusal.
    while (result.accepted < times) {
        if (!rules.run(op, scratch)) {
            result.refusal = refusalOf(op, scratch);
            break;
        }
        ++result.accepted;
    }
    if (op == Operation::NextClass || op == Operation::PreviousClass) {
        result.nextClass = static_cast<sheet::CharacterClass>(rules.variables().职业序号);
        result.noticeOpens = scratch.noticeCount() > 0;
    }
    // The window's order is the order of the labels.
    for (const layout::LabelSpec& label : layout::kLabels) {
        if (label.field) {
            const std::size_t f = sheet::index(*label.field);
            // Only the net change of a labelled field counts, so a batch gives one entry from
            // first to last value, not one per click.
            if (before[f] != scratch.captions()[f]) {
                result.changes.push_back({*label.field, before[f], scratch.captions()[f]});
            }
        }
    }
    // The reason is told against the sheet where the refusal happened.
    if (result.refusal) {
        result.refusalText = explain(result, scratch);
    }
    return result;
}

std::string previewText(const Preview& p) {
    std::string text;
    const auto line = [&text](std::string_view s) {
        if (!text.empty()) {
            text += '\n';
        }
        text += s;
    };
    // A class step is told by its class and notice alone; changed fields and refusals are left
    // out.
    if (p.nextClass) {
        const std::string name(sheet::className(*p.nextClass));
        line((p.op == Operation::NextClass ? "下一个职业：" : "上一个职业：") + name);
        line(p.noticeOpens ? "将弹出提示：此职业开发中，数值保持不变"
                           : name + "的初始数值将替换当前配点");
        return text;
    }
    // If ten clicks are asked for and three taken, this says "连点 3 次", the changes follow, and the
    // refusal line closes the text.
    if (p.asked > 1 && p.accepted > 0) {
        // A Shift or Ctrl batch: how many of its clicks the rules take.
        line("连点 " + std::to_string(p.accepted) + " 次");
    }
    for (const FieldChange& change : p.changes) {
        line(std::string(paintedName(change.field)) + " " + change.before + " → " + change.after);
    }
    if (p.refusal) {
        line(refusalLine(p));
    }
    return text;
}

std::string refusalLine(const Preview& p) {
    if (!p.refusal) {
        return {};
    }
    // The parentheses matter: + binds tighter than ?:, so without them "无法点击：" would come without
    // its reason.
    return (p.accepted == 0 ? "无法点击：" : "之后无法再点：") + p.refusalText;
}

}  // namespace planning
