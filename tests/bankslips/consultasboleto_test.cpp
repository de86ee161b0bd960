// The slip-number look-up and the daily due list on the slip issue ground.

#include "fixtureemissao.h"

#include "bankslips/consultasboleto.h"
#include "core/base/sessao.h"

#include <functional>

#include <gtest/gtest.h>

using namespace velkor;
using namespace velkor::teste;

namespace {
class ConsultasBoleto : public FixtureEmissao {
protected:
    void SetUp() override
    {
        FixtureEmissao::SetUp();
        sql("insert into empresa (emp_codigo, emp_razao) values (1, 'VELKOR MATRIZ')");
        sql("update pessoa set emp_codigo = 1 where pes_codigo = 500");
        sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1,2");
    }
    // A numbered open title of the member, the account and the company.
    void numerado(qint64 serie, qint64 pessoa, const QDate &venc, const char *numero, int cta = 1, int emp = 1)
    {
        aberto(serie, 1, pessoa, venc, QString::fromLatin1(numero), cta);
        sql("update recpag set emp_codigo = ? where rpg_codigo = ?", {emp, serie});
    }
    QStringList series(const FiltroVencimentoDiario &f)
    {
        QStringList r;
        for (const TituloVencimentoDiario &t : BuscaVencimentosDiarios(dm(), f)) r << QString::number(t.codigo);
        return r;
    }
};
}  // namespace

TEST_F(ConsultasBoleto, NossoNumeroComoDigitadoEJuncoesAEsquerda)
{
    numerado(100, 500, kHoje, "123");
    numerado(101, 501, kHoje, "456");  // BRUNO: no collector, no company
    sql("update pessoa set pes_excluido = 1 where pes_codigo = 501");

    auto r = BuscaAssociadoNossoNumero(dm(), QStringLiteral("123"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].contrato, QStringLiteral("1500"));
    EXPECT_EQ(r[0].cobrador, QStringLiteral("PEDRO COBRADOR"));
    EXPECT_EQ(r[0].empresa, QStringLiteral("VELKOR MATRIZ"));
    EXPECT_EQ(r[0].situacao, QStringLiteral("CONTRATO ATIVO"));
    EXPECT_EQ(r[0].conta, QStringLiteral("CONTA 1"));
    EXPECT_EQ(r[0].valor.toBr(), QStringLiteral("50,00"));

    EXPECT_TRUE(BuscaAssociadoNossoNumero(dm(), QStringLiteral("00123")).isEmpty());

    r = BuscaAssociadoNossoNumero(dm(), QStringLiteral("456"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].nome, QStringLiteral("BRUNO COSTA"));
    EXPECT_TRUE(r[0].cobrador.isEmpty());
    EXPECT_TRUE(r[0].empresa.isEmpty());
    EXPECT_EQ(r[0].situacao, QStringLiteral("CONTRATO CANCELADO"));
}

TEST_F(ConsultasBoleto, VencimentosDiariosFiltrosEDias)
{
    numerado(100, 500, kHoje, "1");
    numerado(101, 500, kHoje.addDays(5), "2");
    numerado(102, 500, kHoje.addDays(-3), "3", 2);
    numerado(103, 501, kHoje, "4", 1, 2);
    numerado(104, 500, kHoje, "5", 1, 9);  // a company the user does not see
    aberto(105, 1, 500, kHoje);            // no slip number
    numerado(106, 502, kHoje, "6");
    sql("update pessoa set pes_excluido = 1 where pes_codigo = 502");

    FiltroVencimentoDiario f;
    f.hoje = kHoje;
    const auto todos = BuscaVencimentosDiarios(dm(), f);
    ASSERT_EQ(todos.size(), 4);
    EXPECT_EQ(todos[0].codigo, 102);
    EXPECT_EQ(todos[0].diasAtraso(), 3);
    EXPECT_EQ(todos.back().codigo, 101);
    EXPECT_EQ(todos.back().dias, -5);
    EXPECT_EQ(todos.back().diasAtraso(), 0);
    for (const auto &t : todos) {
        if (t.codigo == 100) {
            EXPECT_EQ(t.dias, 0);
        }
    }

    struct Caso {
        const char *nome;
        std::function<void(FiltroVencimentoDiario &)> ajusta;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"empresa marcada", [](auto &x) { x.empresas = {2}; }, {QStringLiteral("103")}},
        {"conta marcada", [](auto &x) { x.contas = {2}; }, {QStringLiteral("102")}},
        {"associado", [](auto &x) { x.membro = 501; }, {QStringLiteral("103")}},
        {"período", [](auto &x) { x.de = kHoje; x.ate = kHoje; }, {QStringLiteral("100"), QStringLiteral("103")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        FiltroVencimentoDiario x = f;
        c.ajusta(x);
        QStringList s = series(x);
        s.sort();
        EXPECT_EQ(s, c.esperado);
    }
    sessao().InfoUsuario.Usr_EmpVisualiza.clear();
    EXPECT_TRUE(series(f).isEmpty());
}

// A supplier's receivable under a member's code is no title of hers: neither
// the slip-number look-up nor the daily due list shows it as hers.
TEST_F(ConsultasBoleto, TituloDoFornecedorDeMesmoCodigoNaoApareceComoDoAssociado)
{
    sql("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (500, 2, 'FORNECEDOR')");
    numerado(100, 500, kHoje, "123");
    numerado(200, 500, kHoje, "777");
    sql("update recpag set pes_natureza = 1 where rpg_codigo = 100");
    sql("update recpag set pes_natureza = 2 where rpg_codigo = 200");

    EXPECT_TRUE(BuscaAssociadoNossoNumero(dm(), QStringLiteral("777")).isEmpty());
    ASSERT_EQ(BuscaAssociadoNossoNumero(dm(), QStringLiteral("123")).size(), 1);

    FiltroVencimentoDiario f;
    f.hoje = kHoje;
    EXPECT_EQ(series(f), QStringList{QStringLiteral("100")});
    f.membro = 500;
    EXPECT_EQ(series(f), QStringList{QStringLiteral("100")});
}

// A code no title's slip of today gives (printed before its title changed,
// or another program's) is looked for among the titles of the numbers its
// free field holds, through the slip number's index: the account's other
// titles are not read, however many it numbered. Title 910, numbered
// 12345678 on account 1 and printed for 123,45 due 10/01/2026, was re-priced
// to 130,00 and moved to 10/02/2026; the account numbered 3,000 slips more.
TEST_F(ConsultasBoleto, CodigoDeBoletoAlteradoLeSoOsTitulosDosNumerosDoCodigo)
{
    aberto(910, 1, 500, QDate(2026, 2, 10), QStringLiteral("12345678"), 1);
    sql("update recpag set rpg_valor = 130 where rpg_codigo = 910");
    sql("execute block as declare i integer = 1; begin while (i <= 3000) do begin "
        "insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, rpg_origem, pes_codigo, "
        "rpg_dtemissao, rpg_dtvencimento, rpg_valor, rpg_vlrpago, rpg_nossonumero, cta_codigo) "
        "values (10000 + :i, 1, 1, 1, 1, 501, date '2021-01-01', date '2025-03-01', 50, 0, :i, 1); "
        "i = i + 1; end end");
    // The titles' rows read on this connection.
    const auto lidas = [this] {
        return quantos("select coalesce(sum(r.mon$record_seq_reads + r.mon$record_idx_reads), 0) "
                       "from mon$attachments a join mon$table_stats t on t.mon$stat_id = a.mon$stat_id "
                       "join mon$record_stats r on r.mon$stat_id = t.mon$record_stat_id "
                       "where a.mon$attachment_id = current_connection and t.mon$table_name = 'RECPAG'");
    };
    const int antes = lidas();
    const QList<TituloDoCodigo> r =
        TitulosDoCodigoBarras(dm(), QStringLiteral("34193132200000123451091234567800057123457000"));
    const int depois = lidas();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].nossoNumero, QStringLiteral("12345678"));
    EXPECT_EQ(r[0].conta, 1);
    EXPECT_TRUE(r[0].impressoAntes);
    EXPECT_EQ(r[0].vencimentoImpresso, QDate(2026, 1, 10));
    EXPECT_LT(depois - antes, 300) << "lidas " << depois - antes;
}
