// The member lists' printouts: the list as found, the registration sheet
// and the dependants of a member.

#include "fixturelistaassociado.h"

#include "members/relatoriosassociado.h"

using namespace velkor;

namespace {

class ListaAssociado : public velkor::teste::MembrosDaLista {};

}  // namespace

TEST_F(ListaAssociado, RelatoriosDaLista)
{
    dm().executa(QStringLiteral("insert into parentesco (prt_codigo, prt_descricao) values (1, 'FILHO')"));
    dm().executa(QStringLiteral("update dependente set prt_codigo = 1 where pes_codigo = 11"));
    const auto lista = RelatorioListagemAssociados(2, [](int i, const QString &c) { return c + QString::number(i); });
    const auto doc = lista->gera();
    EXPECT_EQ(doc.paginas.size(), 1u);
    EXPECT_EQ(doc.paginaCom(QStringLiteral("PES_NOME1")), 1);
    EXPECT_EQ(RelatorioFichaAssociado(dm(), 10)->gera().paginas.size(), 1u);
    EXPECT_EQ(RelatorioDependentesAssociado(dm(), 11)->gera().paginas.size(), 1u);
}
