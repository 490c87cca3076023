#pragma once

#include <string>
#include <string_view>

#include "character_class.h"
#include "field.h"

namespace sheet {

// What the rules need from whatever shows the sheet: the main window is one
// host, a plain table of texts (TableHost) is another. Texts are UTF-8.
class Host {
public:
    virtual ~Host() = default;

    // The caption of the field's label; empty when the label has none.
    virtual std::string readCaption(Field field) const = 0;
    // The label shows the text at once.
    virtual void writeCaption(Field field, std::string_view text) = 0;
    // The number the caption spells, as toNumber reads it. A host that keeps
    // each number beside its text spares the rules a parse on every read.
    virtual double readNumber(Field field) const;
    // Shows the number's decimal text, as toText writes it.
    virtual void writeNumber(Field field, double value);
    // Whether the caption is exactly this text, byte for byte; the rules
    // ask it of 职业框 on every click, and need no copy of the caption.
    virtual bool captionIs(Field field, std::string_view text) const;
    // The portrait box shows the class's portrait.
    virtual void showPortrait(CharacterClass c) = 0;
    // Shows the notice as a modal dialog; returns once it has been closed.
    virtual void openNotice() = 0;
};

}  // namespace sheet
