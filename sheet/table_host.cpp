/*
 * Each field holds current text, text with its number beside it, or a number whose text is still
 * pending. Writing text drops the number, reading a number parses once and keeps the result, and
 * writing a whole number defers its text until caption() makes it. Const readers fill these caches
 * too.
 */
#include "sheet/table_host.h"

#include <cmath>

#include "sheet/number.h"

namespace sheet {

TableHost::TableHost() {
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        captions_[i] = placeholderCaption(static_cast<Field>(i));
    }
}

std::string TableHost::readCaption(Field field) const {
    return caption(field);
}

void TableHost::writeCaption(Field field, std::string_view text) {
    const std::size_t i = index(field);
    captions_[i].assign(text);
    known_[i] = false;
    // A mark left here would make the next caption() overwrite this text with the old number.
    untold_[i] = false;
}

double TableHost::readNumber(Field field) const {
    const std::size_t i = index(field);
    if (!known_[i]) {
        // The text is current here: a pending one implies a known number.
        numbers_[i] = toNumber(captions_[i]);
        known_[i] = true;
    }
    return numbers_[i];
}

void TableHost::writeNumber(Field field, double value) {
    const std::size_t i = index(field);
    // A whole number below 2^53 reads back from its text as itself (-0 as
    // 0); anything else is written at once and left to the parse, whatever
    // its text spells.
    constexpr double kTwoTo53 = 9007199254740992.0;
    if (std::trunc(value) == value && std::fabs(value) < kTwoTo53) {
        // -0.0 + 0.0 gives +0.0, matching the text "0".
        numbers_[i] = value + 0.0;
        known_[i] = true;
        untold_[i] = true;
    } else {
        writeCaption(field, toText(value));
    }
}

bool TableHost::captionIs(Field field, std::string_view text) const {
    return caption(field) == text;
}

const std::string& TableHost::caption(Field field) const {
    const std::size_t i = index(field);
    if (untold_[i]) {
        captions_[i] = toText(numbers_[i]);
        untold_[i] = false;
    }
    return captions_[i];
}

// Makes all pending texts first; after a later writeNumber the returned table can lag until that
// caption is read again.
const TableHost::Captions& TableHost::captions() const {
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        caption(static_cast<Field>(i));
    }
    return captions_;
}

void TableHost::showPortrait(CharacterClass c) {
    portrait_ = c;
}

void TableHost::openNotice() {
    ++notices_;
}

std::string_view TableHost::placeholderCaption(Field field) {
    switch (field) {
        case Field::等级框: return "999";
        case Field::职业框: return "狂战士";
        case Field::物理攻击框:
        case Field::魔法攻击框: return "999 ~ 999";
        default: return "9999";
    }
}

}  // namespace sheet
