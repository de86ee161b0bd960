/*
 * Checks how CarregaEmpresas and CarregaEmpresasAtivas fill a combo from the empresa table. The
 * fixture inserts four companies before each test, and the tests compare the item texts with
 * Vetor, whose codes run parallel to the items by index.
 */
#include "bancoteste.h"

#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/base/sessao.h"

using namespace velkor;
using velkor::teste::ComBanco;

class EmpresasCombo : public ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        struct {
            int codigo;
            const char *fantasia;
            QVariant situacao;
        } empresas[] = {{1, "MATRIZ", QVariant()}, {2, "FILIAL SUL", 0}, {3, "AGENCIA", 1}, {10, "DEZ", 1}};
        for (const auto &e : empresas)
            dm().executa(QStringLiteral("insert into empresa (emp_codigo, emp_fantasia, emp_situacao) values (?, ?, ?)"),
                         {e.codigo, QString::fromLatin1(e.fantasia), e.situacao});
    }
};

TEST_F(EmpresasCombo, CarregaEmpresasDoUsuario)
{
    sessao().InfoUsuario.Usr_Codigo = 3;
    sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1,3");
    TZNCombo c;
    c.addItem(QStringLiteral("TODAS"));  // not cleared first
    c.Vetor << QStringLiteral("0");
    CarregaEmpresas(&c);
    EXPECT_EQ(c.count(), 3);
    EXPECT_EQ(c.itemText(1), QStringLiteral("AGENCIA"));
    EXPECT_EQ(c.itemText(2), QStringLiteral("MATRIZ"));
    // The order is by name, not by code or by the "1,3" list: AGENCIA (3) precedes MATRIZ (1). The
    // "0" stays first, so each code still matches its item.
    EXPECT_EQ(c.Vetor, (QStringList{QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("1")}));
    EXPECT_EQ(c.currentIndex(), 0);
}

TEST_F(EmpresasCombo, CarregaEmpresasAtivas)
{
    TZNCombo todas, ativas;
    CarregaEmpresasAtivas(&todas, false);
    CarregaEmpresasAtivas(&ativas, true);
    EXPECT_EQ(todas.Vetor, (QStringList{QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("1")}));
    // Only company 2, with situacao 0, drops out. Company 1 has a null situacao and still counts
    // as active.
    EXPECT_EQ(ativas.Vetor, (QStringList{QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("1")}));
}
