/*
 * Does arithmetic on what the labels show: a change reads the caption through the host, adds to it
 * and writes the sum back.
 */
#include "sheet/captions.h"

#include "sheet/number.h"

namespace sheet {

double readNumber(const Host& host, Field field) {
    return host.readNumber(field);
}

double writeNumber(Host& host, Field field, double value) {
    host.writeNumber(field, value);
    // Returns the value passed in, not one read back.
    return value;
}

double adjust(Host& host, Field field, double delta) {
    return writeNumber(host, field, readNumber(host, field) + delta);
}

bool classTest(const Host& host, std::string_view name) {
    return host.captionIs(Field::职业框, name);
}

void boundStep(std::optional<std::string>& bound, int step) {
    bound = toText(toNumber(textOf(bound)) + step);
}

}  // namespace sheet
