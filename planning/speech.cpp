#include "planning/speech.h"

#include "planning/layout.h"
#include "planning/pad.h"
#include "planning/preview.h"

namespace planning {

sheet::Field fieldOf(sheet::Operation op) {
    for (const Row& row : kPadRows) {
        if (row.raise == op || row.lower == op) {
            return row.field;
        }
    }
    return sheet::Field::等级框;
}

std::string outcomeSentence(const Captions& before, const Captions& after,
                            std::optional<sheet::Field> first) {
    const auto changed = [&](sheet::Field field) {
        return before[sheet::index(field)] != after[sheet::index(field)];
    };
    std::string text;
    const auto say = [&](sheet::Field field) {
        if (!text.empty()) {
            text += "，";
        }
        text += paintedName(field);
        text += ' ';
        text += after[sheet::index(field)];
    };
    const sheet::Field classField = sheet::Field::职业框;
    if (changed(classField)) {
        // Another class rewrites nearly every field. A class step brings its
        // start values (a class still to come keeps the values and changes
        // its name only); anything else (an undo, a plan) brings a build,
        // told by its class and level.
        say(classField);
        if (first == classField) {
            for (const layout::LabelSpec& label : layout::kLabels) {
                if (label.field && *label.field != classField && changed(*label.field)) {
                    text += "，已换上" + after[sheet::index(classField)] + "的初始数值";
                    break;
                }
            }
        } else {
            say(sheet::Field::等级框);
        }
        return text;
    }
    // The row's value, then the points left to spend, which every step
    // moves and a player plans by, then the values that follow.
    const sheet::Field points = sheet::Field::剩余属性点框;
    // With no row (an undo, a plan), the window's order.
    const std::optional<sheet::Field> second = first ? std::optional(points) : std::nullopt;
    for (const std::optional<sheet::Field> field : {first, second}) {
        if (field && changed(*field)) {
            say(*field);
        }
    }
    for (const layout::LabelSpec& label : layout::kLabels) {
        if (label.field && label.field != first && label.field != second && changed(*label.field)) {
            say(*label.field);
        }
    }
    return text;
}

}  // namespace planning
