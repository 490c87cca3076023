// The plain host's numbers: whatever was written, a read gives what the
// caption spells, exactly as parsing the caption would.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "sheet/number.h"
#include "sheet/table_host.h"

namespace sheet {
namespace {

// Reads the field both ways, so the expected value comes from the caption the host holds and not
// from the number the test wrote. A NaN on either side fails, since NaN equals nothing.
void expectSpelled(const TableHost& host, Field field) {
    const double parsed = toNumber(host.caption(field));
    const double read = host.readNumber(field);
    EXPECT_EQ(read, parsed);
    // Needed because 0.0 == -0.0 holds, so the equality check alone would let a lost minus sign
    // through.
    EXPECT_EQ(std::signbit(read), std::signbit(parsed));
}

TEST(TableHost, ANumberWrittenReadsBackAsItsCaptionSpellsIt) {
    const double inf = std::numeric_limits<double>::infinity();
    // From 9007199254740992 (2 to the power 53) upwards, neighbouring doubles lie 2 apart, so
    // 9007199254740994 is the very next one.
    const double cases[] = {
        0,
        -0.0,
        232,
        -1,
        2.5,
        1e15,
        9007199254740992.0,
        9007199254740994.0,
        -9007199254740994.0,
        1e300,
        inf,
        -inf,
        std::numeric_limits<double>::quiet_NaN(),
    };
    for (const double value : cases) {
        SCOPED_TRACE(value);
        TableHost host;
        host.readNumber(Field::HP框);  // a number known before the write must not survive it
        host.writeNumber(Field::HP框, value);
        EXPECT_EQ(host.caption(Field::HP框), toText(value));
        expectSpelled(host, Field::HP框);
    }
}

TEST(TableHost, ACaptionWrittenAsTextReadsAsItsNumber) {
    for (const char* text : {"", "7", "-", "12abc", "3 ~ 8", "1e400", "-0"}) {
        SCOPED_TRACE(text);
        TableHost host;
        // None of the texts spells 5, so a number left over from this write would show up in the
        // comparison.
        host.writeNumber(Field::HP框, 5);
        host.writeCaption(Field::HP框, text);
        expectSpelled(host, Field::HP框);
    }
}

TEST(TableHost, StartsWithNumbersOfItsDesignedCaptions) {
    const TableHost host;
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        SCOPED_TRACE(f);
        expectSpelled(host, static_cast<Field>(f));
    }
}

}  // namespace
}  // namespace sheet
