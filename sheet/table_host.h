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
class TableHost final : public Host {
public:
    using Captions = std::array<std::string, kFieldCount>;

    TableHost();

    std::string readCaption(Field field) const override;
    void writeCaption(Field field, std::string_view text) override;
    void showPortrait(CharacterClass c) override;
    void openNotice() override;

    const std::string& caption(Field field) const { return captions_[index(field)]; }
    const Captions& captions() const { return captions_; }
    // Absent until a portrait has been shown.
    std::optional<CharacterClass> portrait() const { return portrait_; }
    int noticeCount() const { return notices_; }

    // The caption a field's label is designed with.
    static std::string_view placeholderCaption(Field field);

private:
    Captions captions_;
    std::optional<CharacterClass> portrait_;
    int notices_ = 0;
};

}  // namespace sheet
