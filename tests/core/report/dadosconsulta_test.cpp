#include "bancoteste.h"

#include "core/report/layout.h"

#include <QSqlQuery>

using namespace velkor;
using namespace velkor::relatorio;
using velkor::teste::ComBanco;

class RelatorioDeConsulta : public ComBanco {};

TEST_F(RelatorioDeConsulta, DetalheESomaVemDaConsulta)
{
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, 'SP')"),
                 {901, QStringLiteral("ARARAQUARA")});
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, 'SP')"),
                 {902, QStringLiteral("SÃO CARLOS")});
    QSqlQuery q = dm().executa(QStringLiteral("select cid_codigo, cid_descricao from cidade where cid_codigo >= ? "
                                              "order by cid_codigo"),
                               {901});
    // The screen steps onto the first row to know the query is not empty.
    ASSERT_TRUE(q.next());

    Relatorio r;
    r.detalhe.altura = 5;
    r.detalhe.campo(0, 0, 20, 5, QStringLiteral("cid_codigo"));
    r.detalhe.campo(30, 0, 80, 5, QStringLiteral("CID_DESCRICAO"));
    r.resumo.altura = 5;
    r.resumo.soma(0, 0, 20, 5, QStringLiteral("CID_CODIGO"), QStringLiteral("0"));
    r.dados = std::make_shared<DadosConsulta>(q);
    const Documento d = r.gera();
    ASSERT_EQ(d.quantidadePaginas(), 1);
    EXPECT_EQ(d.paginas[0].textos(), (QStringList{QStringLiteral("901"), QStringLiteral("ARARAQUARA"), QStringLiteral("902"),
                                                  QStringLiteral("SÃO CARLOS"), QStringLiteral("1803")}));
    // A second generation reads the query again.
    EXPECT_EQ(r.gera().paginas[0].textos().size(), 5);
}
