// The member printouts reached by name, as the member list, the member
// record and the cash desk ask for them.

#include "fixtureimpressos.h"

#include "core/shell/acoesmenu.h"
#include "members/telas/telasimpressos.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

TEST_F(ImpressoAssociado, AbertoPeloNomeComOMapaDaListaEDoCadastro)
{
    mensalidades(2);
    RegistraImpressosAssociado();
    ASSERT_TRUE(AcaoDisponivel(QStringLiteral("TFrmImpAssociado")));
    EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmImpCarterinha")));
    ExecutaAcao(QStringLiteral("TFrmImpAssociado"), nullptr,
                QVariantMap{{QStringLiteral("pes_codigo"), Membro}, {QStringLiteral("documento"), 2}});
    ExecutaAcao(QStringLiteral("TFrmImpAssociado"), nullptr,
                QVariantMap{{QStringLiteral("pes_codigo"), Membro},
                            {QStringLiteral("documento"), 12},
                            {QStringLiteral("motivo"), QStringLiteral("DESEMPREGO")}});
    // the cash desk's receipt passes the constructor's values as a list
    ExecutaAcao(QStringLiteral("TFrmImpAssociado"), nullptr, QVariantList{Membro, 2, 0, QString()});
    // the member record: its key for the removal voucher, the dependant's code for a letter
    insereMembro(600, QStringLiteral("OUTRO"));
    executa("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_valor, rem_codigo, "
            "rpg_removido) values (70, 1, 1, 2, 600, 150, 9, 'ANA REMOVIDA')");
    executa("insert into dependente (pes_codigo, dep_codigo, dep_nome) values (500, 4, 'DEPENDENTE QUATRO')");
    ExecutaAcao(QStringLiteral("TFrmImpAssociado"), nullptr,
                QVariantMap{{QStringLiteral("pes_codigo"), 600}, {QStringLiteral("documento"), 4},
                            {QStringLiteral("chave"), 9}});
    ExecutaAcao(QStringLiteral("TFrmImpAssociado"), nullptr,
                QVariantMap{{QStringLiteral("pes_codigo"), Membro}, {QStringLiteral("documento"), 9},
                            {QStringLiteral("chave"), 4}, {QStringLiteral("dep_codigo"), 4}});
    RemoveAcao(QStringLiteral("TFrmImpAssociado"));
    RemoveAcao(QStringLiteral("TFrmImpCarterinha"));
    ASSERT_EQ(emitidos.size(), 5u);
    EXPECT_EQ(barras(emitidos[2].doc), 2);
    EXPECT_GT(emitidos[3].doc.paginaCom(QStringLiteral("ANA REMOVIDA")), 0);
    EXPECT_GT(emitidos[4].doc.paginaCom(QStringLiteral("DEPENDENTE QUATRO")), 0);
    EXPECT_EQ(barras(emitidos[0].doc), 2);
    EXPECT_GT(emitidos[1].doc.paginaCom(QStringLiteral("DESEMPREGO")), 0);
}
}  // namespace
}  // namespace velkor::teste
