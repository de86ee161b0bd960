#include "core/base/memoria.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace velkor;

namespace {
class Reservas : public testing::Test {
protected:
    void SetUp() override { LiberaReservas(); }
    void TearDown() override { LiberaReservas(); }
};
}  // namespace

TEST_F(Reservas, BlocoDevolvidoVoltaNaTomadaSeguinteAteOLimite)
{
    void *a = TomaPaginaGrande();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % PaginaGrande, 0u);
    std::memset(a, 0x5a, PaginaGrande);
    DevolvePaginaGrande(a);
    EXPECT_EQ(PaginasGrandesReservadas(), 1u);
    void *b = TomaPaginaGrande();
    EXPECT_EQ(b, a);
    EXPECT_EQ(PaginasGrandesReservadas(), 0u);
    DevolvePaginaGrande(b);

    // Past the limit the blocks go back to the system.
    std::vector<void *> blocos;
    for (std::size_t i = 0; i < ReservaPaginasGrandes + 3; ++i) blocos.push_back(TomaPaginaGrande());
    for (void *p : blocos) DevolvePaginaGrande(p);
    EXPECT_EQ(PaginasGrandesReservadas(), ReservaPaginasGrandes);
    LiberaReservas();
    EXPECT_EQ(PaginasGrandesReservadas(), 0u);
    DevolvePaginaGrande(nullptr);
    EXPECT_EQ(PaginasGrandesReservadas(), 0u);
}

TEST_F(Reservas, TextoSoVoltaQuandoNinguemMaisOSegura)
{
    QString t = TomaTextoGrande(100);
    ASSERT_EQ(t.size(), 100);
    t.fill(u'a');
    const QChar *memoria = t.constData();
    QString parte = t;  // a line or a field still held
    DevolveTextoGrande(std::move(t));

    QString u = TomaTextoGrande(50);
    EXPECT_NE(u.constData(), memoria);
    u.fill(u'b');
    EXPECT_EQ(parte, QString(100, u'a'));
    DevolveTextoGrande(std::move(u));  // the held one leaves the reserve

    // Given back and held by no one else: taken again, for fewer characters too.
    parte = QString();
    QString v = TomaTextoGrande(80);
    ASSERT_EQ(v.size(), 80);
    const QChar *kept = v.constData();
    DevolveTextoGrande(std::move(v));
    QString w = TomaTextoGrande(60);
    EXPECT_EQ(w.constData(), kept);
    EXPECT_EQ(w.size(), 60);
    DevolveTextoGrande(std::move(w));
    EXPECT_NE(TomaTextoGrande(100000).constData(), kept);  // no room: a new one
    EXPECT_EQ(TomaTextoGrande(0).size(), 0);
}
