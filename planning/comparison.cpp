#include "planning/comparison.h"

#include <cmath>
#include <vector>

#include "planning/skin.h"
#include "sheet/number.h"

namespace planning {

namespace {

constexpr std::string_view kRangeMark = " ~ ";

// The whole text as a number, nothing else around it; the rules write
// numbers as toText does, so anything else is a name or a placeholder.
std::optional<double> numberOf(std::string_view text) {
    const sheet::NumberPrefix read = sheet::leadingNumber(text);
    if (text.empty() || read.error != std::errc() || read.length != text.size() ||
        !std::isfinite(read.value)) {
        return std::nullopt;
    }
    return read.value;
}

// A number has one bound, a range two.
std::optional<std::vector<double>> boundsOf(std::string_view text) {
    const std::size_t mark = text.find(kRangeMark);
    if (mark == std::string_view::npos) {
        if (const auto n = numberOf(text)) {
            return std::vector<double>{*n};
        }
        return std::nullopt;
    }
    const auto lower = numberOf(text.substr(0, mark));
    const auto upper = numberOf(text.substr(mark + kRangeMark.size()));
    if (!lower || !upper) {
        return std::nullopt;
    }
    return std::vector<double>{*lower, *upper};
}

// Each bound's difference, when the two texts have the same shape.
std::optional<std::vector<double>> differences(std::string_view current,
                                               std::string_view baseline) {
    auto now = boundsOf(current);
    const auto then = boundsOf(baseline);
    if (!now || !then || now->size() != then->size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < now->size(); ++i) {
        (*now)[i] -= (*then)[i];
    }
    return now;
}

std::string signedText(double difference) {
    // -0 is written "0", and reads as no change: "+0".
    // Appended rather than added to a literal: GCC 12 warns falsely of
    // overlapping copies in operator+(const char*, std::string&&).
    std::string text = difference >= 0 ? "+" : "";
    text += sheet::toText(difference);
    return text;
}

}  // namespace

Standing standingOf(std::string_view current, std::string_view baseline) {
    if (current == baseline) {
        return Standing::Equal;
    }
    const auto d = differences(current, baseline);
    if (!d) {
        return Standing::Differs;
    }
    double sum = 0;
    for (const double bound : *d) {
        sum += bound;
    }
    return sum > 0 ? Standing::Higher : sum < 0 ? Standing::Lower : Standing::Differs;
}

std::optional<std::string> signedDifference(std::string_view current, std::string_view baseline) {
    const auto d = differences(current, baseline);
    if (!d) {
        return std::nullopt;
    }
    std::string text = signedText(d->front());
    if (d->size() > 1) {
        text += kRangeMark;
        text += signedText(d->back());
    }
    return text;
}

std::string comparisonDescription(std::string_view current, std::string_view baseline) {
    std::string text = "对比基准 " + std::string(baseline);
    if (const auto d = signedDifference(current, baseline)) {
        text += "，差 " + *d;
    }
    return text;
}

layout::Rgb standingColour(Standing standing, layout::Rgb designed) {
    switch (standing) {
        case Standing::Equal: return designed;
        case Standing::Higher: return skin::kCompare.higher;
        case Standing::Lower: return skin::kCompare.lower;
        case Standing::Differs: return skin::kCompare.differs;
    }
    return designed;
}

std::string differenceLines(const Preview& preview, const Snapshot& baseline) {
    std::string text;
    for (const FieldChange& change : preview.changes) {
        // A change always leaves one side apart from the baseline.
        const std::string& then = baseline.captions[sheet::index(change.field)];
        const auto before = signedDifference(change.before, then);
        const auto after = signedDifference(change.after, then);
        if (!before || !after) {
            continue;
        }
        if (!text.empty()) {
            text += '\n';
        }
        text += std::string(paintedName(change.field)) + " 差 " + *before + " → " + *after;
    }
    return text;
}

}  // namespace planning
