// The staff editor's printer combos over the record's printers.

#include "fixturecolaborador.h"

#include "admin/colaborador.h"
#include "admin/telas/impressorascolaborador.h"
#include "core/base/sessao.h"

#include <QComboBox>

using namespace velkor;
using velkor::teste::ColaboradorNoBanco;

// Keeps two people apart: ANA is the session user while BRUNO is the record being edited, so
// printers taken from the session by mistake would show up as "IMP ANA".
TEST_F(ColaboradorNoBanco, ImpressorasDoRegistroEditadoNaoDaSessao)
{
    DadosColaborador a = novo(QStringLiteral("ANA"));
    a.impressoras.contrato = QStringLiteral("IMP ANA");
    const int codA = cria(a);
    DadosColaborador b = novo(QStringLiteral("BRUNO"));
    // Filled by position: the first name is the contract printer and the third the booklet one
    // (carne). Of the four flags 1, 0, 1, 0 the first is the contract preview, checked below as 1.
    b.impressoras = {QStringLiteral("IMP B1"), QStringLiteral("IMP B2"), QStringLiteral("IMP B3"),
                     QStringLiteral("IMP B4"), 1, 0, 1, 0};
    const int codB = cria(b);

    auto &u = sessao().InfoUsuario;
    u.Usr_Codigo = codA;
    u.Usr_ImpContrato = QStringLiteral("IMP ANA");

    // The editor's combos show B's printers, and saving B keeps them and the session.
    QComboBox c1, c2, c3, c4;
    const CombosImpressora combos{&c1, &c2, &c3, &c4};
    auto lidoB = CarregaColaborador(dm(), codB);
    CarregaImpressorasColaborador(combos, lidoB->impressoras);
    EXPECT_EQ(c1.currentText(), QStringLiteral("IMP B1"));
    EXPECT_EQ(c4.currentText(), QStringLiteral("IMP B4"));
    // Copies the combos back into the record before saving, so the columns checked next hold what
    // went through the combos.
    LeImpressorasColaborador(combos, lidoB->impressoras);
    ASSERT_TRUE(GravaColaborador(dm(), ModoCadastro::Alteracao, *lidoB, {}, teste::TelaColaborador).ok());
    EXPECT_EQ(campo(QStringLiteral("col_impcontrato"), codB).toString(), QStringLiteral("IMP B1"));
    EXPECT_EQ(campo(QStringLiteral("col_impcarne"), codB).toString(), QStringLiteral("IMP B3"));
    EXPECT_EQ(campo(QStringLiteral("col_previewcontrato"), codB).toInt(), 1);
    EXPECT_EQ(u.Usr_ImpContrato, QStringLiteral("IMP ANA"));

    // A record without printers selects none and keeps none.
    auto lidoA = CarregaColaborador(dm(), codA);
    // c3 still shows "IMP B3" from the previous record, so index -1 proves that loading an empty
    // name clears the old choice.
    lidoA->impressoras.carne.clear();
    CarregaImpressorasColaborador(combos, lidoA->impressoras);
    EXPECT_EQ(c3.currentIndex(), -1);

    // Editing oneself moves the session along.
    lidoA->impressoras.contrato = QStringLiteral("IMP NOVA");
    ASSERT_TRUE(GravaColaborador(dm(), ModoCadastro::Alteracao, *lidoA, {}, teste::TelaColaborador).ok());
    EXPECT_EQ(u.Usr_ImpContrato, QStringLiteral("IMP NOVA"));
}
