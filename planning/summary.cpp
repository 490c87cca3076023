#include "planning/summary.h"

#include <optional>
#include <utility>
#include <vector>

#include "planning/comparison.h"
#include "planning/layout.h"
#include "planning/preview.h"
#include "planning/restore.h"
#include "sheet/table_host.h"

namespace planning {

namespace {

using sheet::Field;

// The window's panels, each as rows of a left and, where the window has
// one, a right column.
struct Line {
    Field left;
    std::optional<Field> right;
};
struct Group {
    std::string_view title;
    std::vector<Line> rows;
};

const std::vector<Group>& groups() {
    static const std::vector<Group> kGroups = {
        {"攻击", {{Field::物理攻击框, {}}, {Field::魔法攻击框, {}}}},
        {"防御",
         {{Field::物理防御框, Field::攻击成功率框},
          {Field::魔法防御框, Field::爆击率框},
          {Field::回避率框, Field::攻击速度框},
          {Field::移动速度框, {}}}},
        {"HP 与 MP", {{Field::HP框, Field::MP框}}},
        {"属性点",
         {{Field::力量框, Field::职业技能一框},
          {Field::敏捷框, Field::职业技能二框},
          {Field::体力框, {}},
          {Field::智慧框, {}},
          {Field::精神框, Field::剩余属性点框}}},
        {"恢复", {{Field::HP恢复框, Field::MP恢复框}}},
    };
    return kGroups;
}

// A name and a value column wide enough for the longest name (五 wide
// characters) and value ("9999 ~ 9999"), with two spaces between: in a
// monospaced font the columns line up, in a proportional one the gap still
// parts name from value.
constexpr std::size_t kNameColumns = 12;
constexpr std::size_t kValueColumns = 12;

void pad(std::string& line, std::size_t columns) {
    const std::size_t width = displayWidth(line);
    line.append(width < columns ? columns - width : 2, ' ');
}

std::string cell(std::string_view name, const std::string& value) {
    std::string text(name);
    pad(text, kNameColumns);
    return text + value;
}

// The class shown; a class still to come says whose numbers it shows.
std::string classText(const sheet::Host& host, const std::variant<Build, CodeError>& build) {
    std::string shown = host.readCaption(Field::职业框);
    if (const Build* b = std::get_if<Build>(&build); b && b->shown != b->numbers) {
        shown += "（数值为";
        shown += sheet::className(b->numbers);
        shown += "）";
    }
    return shown;
}

// The summary's last line: the build code, or why there is none.
std::string codeText(const std::variant<Build, CodeError>& build) {
    if (const Build* b = std::get_if<Build>(&build)) {
        return encode(*b);
    }
    if (std::get<CodeError>(build) == CodeError::LevelOutOfBounds) {
        return "（等级超过 " + std::to_string(kMaxLevel) + "，无法生成配点码）";
    }
    return "（没有配点码）";
}

}  // namespace

std::size_t displayWidth(std::string_view utf8) {
    std::size_t width = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0u) == 0x80u) {
            continue;  // continuation byte
        }
        // Three- and four-byte sequences here are CJK characters and
        // full-width punctuation.
        width += byte >= 0xE0u ? 2 : 1;
    }
    return width;
}

std::string summaryText(const sheet::Planner& planner, const sheet::Host& host) {
    std::string text(layout::kMainTitle);
    text += '\n';
    const auto value = [&host](Field field) { return host.readCaption(field); };

    const auto build = buildOf(planner, host);
    text += cell(paintedName(Field::职业框), classText(host, build)) + '\n';
    text += cell(paintedName(Field::等级框), value(Field::等级框)) + '\n';

    for (const Group& group : groups()) {
        text += "\n【";
        text += group.title;
        text += "】\n";
        for (const Line& row : group.rows) {
            std::string line = cell(paintedName(row.left), value(row.left));
            if (row.right) {
                pad(line, kNameColumns + kValueColumns);
                line += cell(paintedName(*row.right), value(*row.right));
            }
            text += line + '\n';
        }
    }

    text += '\n' + codeText(build) + '\n';
    return text;
}

std::string comparisonSummaryText(const sheet::Planner& planner, const sheet::Host& host,
                                  const Snapshot& baseline) {
    sheet::TableHost pinned;
    for (std::size_t f = 0; f < sheet::kFieldCount; ++f) {
        pinned.writeCaption(static_cast<Field>(f), baseline.captions[f]);
    }
    const sheet::Planner pinnedPlanner(baseline.variables);
    const auto build = buildOf(planner, host);
    const auto pinnedBuild = buildOf(pinnedPlanner, pinned);

    // Three values a row do not fit two fields a row: one field a row, each
    // panel's left column, then its right.
    const auto row = [](std::string_view name, const std::string& now, const std::string& then,
                        const std::string& difference) {
        std::string line = cell(name, now);
        pad(line, kNameColumns + kValueColumns);
        line += then;
        pad(line, kNameColumns + 2 * kValueColumns);
        line += difference;
        // No trailing blanks where the difference column is empty.
        line.erase(line.find_last_not_of(' ') + 1);
        return line + '\n';
    };
    const auto fieldRow = [&](Field field, const std::string& now, const std::string& then) {
        const std::string& a = host.readCaption(field);
        const std::string& b = pinned.caption(field);
        std::string difference;
        if (a != b) {
            difference = signedDifference(a, b).value_or("不同");
        }
        return row(paintedName(field), now, then, difference);
    };

    std::string text(layout::kMainTitle);
    text += '\n';
    text += row("", "当前", "基准", "差");
    text += fieldRow(Field::职业框, classText(host, build), classText(pinned, pinnedBuild));
    text += fieldRow(Field::等级框, host.readCaption(Field::等级框), pinned.caption(Field::等级框));
    for (const Group& group : groups()) {
        text += "\n【";
        text += group.title;
        text += "】\n";
        for (const Line& line : group.rows) {
            text += fieldRow(line.left, host.readCaption(line.left), pinned.caption(line.left));
        }
        for (const Line& line : group.rows) {
            if (line.right) {
                text += fieldRow(*line.right, host.readCaption(*line.right),
                                 pinned.caption(*line.right));
            }
        }
    }
    text += '\n' + cell("当前配点码", codeText(build)) + '\n';
    text += cell("基准配点码", codeText(pinnedBuild)) + '\n';
    return text;
}

}  // namespace planning
