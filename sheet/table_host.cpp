#include "sheet/table_host.h"

namespace sheet {

TableHost::TableHost() {
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        captions_[i] = placeholderCaption(static_cast<Field>(i));
    }
}

std::string TableHost::readCaption(Field field) const {
    return captions_[index(field)];
}

void TableHost::writeCaption(Field field, std::string_view text) {
    captions_[index(field)].assign(text);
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
