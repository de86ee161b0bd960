/*
 * Checks the EAN-13 check digit and the element widths of both symbologies, counted in modules,
 * then the bars scaled into a rectangle.
 */
#include "core/report/codigobarras.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace velkor::relatorio;

TEST(CodigoBarras, DigitoEan13SegueARegraGs1)
{
    // Weights 1 and 3 alternate from the left: 22 + 3 * 17 = 73, and 7 more reach the next
    // multiple of ten.
    EXPECT_EQ(digitoEan13(QStringLiteral("789100031550")), 7);  // 7891000315507
    EXPECT_EQ(digitoEan13(QStringLiteral("400638133393")), 1);  // 4006381333931
    EXPECT_FALSE(digitoEan13(QStringLiteral("98700012345A")));
    EXPECT_FALSE(digitoEan13(QStringLiteral("98700")));
}

TEST(CodigoBarras, Ean13TemNoventaECincoModulos)
{
    const auto m = modulosBarras(Simbologia::Ean13, QStringLiteral("987000123456"));
    // Guards of 3, 5 and 3 elements plus 12 digits of 4 elements make 59.
    EXPECT_EQ(m.size(), 59u);
    EXPECT_EQ(std::accumulate(m.begin(), m.end(), 0), 95);
    EXPECT_EQ(digitosCodificados(Simbologia::Ean13, QStringLiteral("9870001234565")), QStringLiteral("9870001234565"));
    // A wrong check digit is not drawn: a reader would reject the symbol anyway.
    EXPECT_TRUE(modulosBarras(Simbologia::Ean13, QStringLiteral("9870001234568")).empty());
}

TEST(CodigoBarras, Intercalado2de5ExigeQuantidadePar)
{
    const QString d = QStringLiteral("34191790010104351004791020150008291070026000");
    const auto m = modulosBarras(Simbologia::Intercalado2de5, d);
    // start 4 + 10 elements per digit + stop 3; each digit is 2 wide + 3 narrow.
    EXPECT_EQ(m.size(), size_t(4 + 10 * 44 / 2 + 3));
    // Start 4, then 44 digits of 9 modules with a wide element worth 3, then a stop of 3 + 1 + 1:
    // 405 modules.
    EXPECT_EQ(std::accumulate(m.begin(), m.end(), 0), 4 + 44 * (2 * 3 + 3) + 5);
    EXPECT_TRUE(modulosBarras(Simbologia::Intercalado2de5, d.left(43)).empty());
    const auto barras = desenhaBarras(Simbologia::Intercalado2de5, d, QRectF(10, 20, 103, 13));
    ASSERT_FALSE(barras.empty());
    EXPECT_NEAR(barras.front().left(), 10, 1e-9);
    // The bars fill the full width of the rectangle: 10 + 103.
    EXPECT_NEAR(barras.back().right(), 113, 1e-9);
}
