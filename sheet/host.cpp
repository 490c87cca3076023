/*
 * Number access and comparison default to the virtual caption calls, so a text-only host need not
 * override them.
 */
#include "sheet/host.h"

#include "sheet/number.h"

namespace sheet {

double Host::readNumber(Field field) const {
    return toNumber(readCaption(field));
}

void Host::writeNumber(Field field, double value) {
    writeCaption(field, toText(value));
}

bool Host::captionIs(Field field, std::string_view text) const {
    return readCaption(field) == text;
}

}  // namespace sheet
