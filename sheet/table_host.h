#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "sheet/host.h"

namespace sheet {

// The plain host: a table of 23 captions, the last portrait shown and the
// number of notices opened. It starts with the captions the main window is
// designed with, so a test can see that none of them survives the start.
//
// Scratch sheets make thousands of clicks per answer (the target planner),
// and a click reads and writes numbers only. So each caption keeps the
// number it spells beside it: a read parses a caption at most once after it
// was written as text, and a whole number written is kept as a number, its
// text made only when someone reads the caption.
class TableHost final : public Host {
public:
    using Captions = std::array<std::string, kFieldCount>;

    TableHost();

    std::string readCaption(Field field) const override;
    void writeCaption(Field field, std::string_view text) override;
    double readNumber(Field field) const override;
    void writeNumber(Field field, double value) override;
    bool captionIs(Field field, std::string_view text) const override;
    void showPortrait(CharacterClass c) override;
    void openNotice() override;

    const std::string& caption(Field field) const;
    const Captions& captions() const;
    // Absent until a portrait has been shown.
    std::optional<CharacterClass> portrait() const { return portrait_; }
    int noticeCount() const { return notices_; }

    // The caption a field's label is designed with.
    static std::string_view placeholderCaption(Field field);

private:
    // numbers_[i] is what captions_[i] spells when known_[i]; captions_[i]
    // is out of date while untold_[i], which only a known number can be.
    mutable Captions captions_;
    mutable std::array<double, kFieldCount> numbers_{};
    mutable std::array<bool, kFieldCount> known_{};
    mutable std::array<bool, kFieldCount> untold_{};
    std::optional<CharacterClass> portrait_;
    int notices_ = 0;
};

}  // namespace sheet
