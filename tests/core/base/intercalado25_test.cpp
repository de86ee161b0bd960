#include "core/base/intercalado25.h"

#include <gtest/gtest.h>

using namespace velkor;

TEST(Intercalado25, ElementosDosPares)
{
    // "12": bars of 1 (10001) between spaces of 2 (01001).
    EXPECT_EQ(ElementosIntercalado25(u"12"), QStringLiteral("0000") + QStringLiteral("1001000011") + QStringLiteral("100"));
    EXPECT_EQ(ElementosIntercalado25(u"2"), ElementosIntercalado25(u"02"));
    const QString slip = ElementosIntercalado25(u"34191790010104351004791020150008291070026000");
    EXPECT_EQ(slip.size(), 227);
    EXPECT_EQ(slip.count(u'1'), 44 * 2 + 1);  // two wide elements a digit, and the stop's
    EXPECT_TRUE(ElementosIntercalado25(u"").isEmpty());
    EXPECT_TRUE(ElementosIntercalado25(u"12a4").isEmpty());
}
