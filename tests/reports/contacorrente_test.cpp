// The account statement: previous balance, running balance, position and the
// period's end.

#include "fixturecaixa.h"

#include "core/report/layout.h"
#include "reports/contacorrente.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Checks the bank account statement from the query up to the printed page and the spreadsheet.
// Each test starts from the same account and a period of 2 to 4 March 2026, changes the fields it
// is about, then reads either the whole statement or just its movements. The balances form a
// chain: the previous balance is the start that each movement's running balance builds on, so a
// change to the fixture's movements shifts several expected figures at once.
class ContaCorrenteTeste : public FixtureCaixa {
protected:
    FiltroContaCorrente filtro() const
    {
        FiltroContaCorrente f;
        f.conta = Banco;
        f.inicial = QDate(2026, 3, 2);
        f.final = QDate(2026, 3, 4);
        return f;
    }
};

// Dereferences the parse result without a test, so pass it only literals in SQL form, with a point
// as the decimal mark.
Money m(const char *v) { return *Money::fromSql(QString::fromLatin1(v)); }

TEST_F(ContaCorrenteTeste, SaldoAnteriorSaldoCorrenteEPosicao)
{
    const relatorios::ContaCorrente c = LeContaCorrente(dm(), filtro());
    EXPECT_EQ(c.saldoAnterior, m("100.00"));
    EXPECT_EQ(coluna(c.movimentos, "BCX_HISTORICO"), (QStringList{"DEPOSITO", "CUSTO DE OPERAÇÃO"}));
    // Stops the test here if the count differs, because the lines below index rows 0 and 1.
    ASSERT_EQ(c.movimentos.tamanho(), 2);
    // The running balance starts from the previous one: 100.00 + 50.00 = 150.00, then 150.00 -
    // 200.00 = -50.00. Debits keep their minus sign in their own column.
    EXPECT_EQ(Money::fromVariant(c.movimentos.valor(0, QStringLiteral("SALDO"))), m("150.00"));
    EXPECT_EQ(Money::fromVariant(c.movimentos.valor(1, QStringLiteral("SALDO"))), m("-50.00"));
    EXPECT_EQ(Money::fromVariant(c.movimentos.valor(1, QStringLiteral("DEBITO"))), m("-200.00"));
    EXPECT_EQ(Money::fromVariant(c.movimentos.valor(1, QStringLiteral("CREDITO"))), Money());
    // The bill is not reconciled: future, not available.
    EXPECT_EQ(c.posicao.conciliado, m("50.00"));
    EXPECT_EQ(c.posicao.futuro, m("-200.00"));
    // The managerial balance adds the two parts above: 50.00 + (-200.00) = -150.00.
    EXPECT_EQ(c.posicao.gerencial(), m("-150.00"));
}

TEST_F(ContaCorrenteTeste, SaldoEmVermelhoQuandoNegativoEmAzulNosOutros)
{
    const FiltroContaCorrente f = filtro();
    const auto r = RelatorioContaCorrente(LeContaCorrente(dm(), f), f, QStringLiteral("BANCO DO BRASIL"));
    const relatorio::Documento d = r->gera();
    ASSERT_EQ(d.paginas.size(), 1u);
    // Keyed by the printed text, so if two items print the same text the later one's colour wins.
    // A text that was not printed yields an invalid colour, which fails the comparisons too.
    QHash<QString, QColor> cores;
    for (const auto &item : d.paginas[0].itens)
        if (const auto *t = std::get_if<relatorio::TextoPagina>(&item)) cores.insert(t->texto, t->cor);
    EXPECT_EQ(cores.value(QStringLiteral("150,00")), QColor(Qt::blue));
    EXPECT_EQ(cores.value(QStringLiteral("-50,00")), QColor(Qt::red));
    const QString texto = d.paginas[0].textos().join(u'\n');
    for (const char *esperado : {"CONTA : ", "BANCO DO BRASIL", "02/03/2026 a 04/03/2026", "SALDO ANTERIOR",
                                 "FUTUROS : ", "-200,00", "(=) SALDO GERENCIAL : ", "-150,00",
                                 "(=) SALDO DISPONIVEL : ", "Emissão", "LANCAMENTO"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
}

TEST_F(ContaCorrenteTeste, FinalVazioEHoje)
{
    // A movement of today is listed when the end is empty.
    movimento(1003, Banco, 0, 0, "C", 1, "2026-03-05", "10.00", "HOJE");
    // Moves the row to the database's own current date, so the expectation does not hang on the
    // fixed date it was inserted with.
    executa(QStringLiteral("update bancocaixa set bcx_dtemissao = current_date where bcx_codigo = ?"), {1003});
    FiltroContaCorrente f = filtro();
    f.final = QDate();
    const Linhas l = MovimentosContaCorrente(dm(), f);
    EXPECT_EQ(coluna(l, "BCX_HISTORICO"), (QStringList{"DEPOSITO", "CUSTO DE OPERAÇÃO", "HOJE"}));
}

TEST_F(ContaCorrenteTeste, DataESituacaoValemTambemParaOSaldoAnterior)
{
    // The debit case expects a previous balance of 0.00 because the 100.00 before the period is a
    // credit, which the same filter removes.
    const struct {
        DataContaCorrente data;
        SituacaoContaCorrente situacao;
        const char *anterior;
        QStringList historicos;
    } casos[] = {
        {DataContaCorrente::Emissao, SituacaoContaCorrente::Credito, "100.00", {"DEPOSITO"}},
        {DataContaCorrente::Emissao, SituacaoContaCorrente::Debito, "0.00", {"CUSTO DE OPERAÇÃO"}},
        // Reconciled before the 2nd: only the first credit; the bill has no reconciliation date.
        {DataContaCorrente::Conciliacao, SituacaoContaCorrente::Qualquer, "100.00", {"DEPOSITO"}},
        {DataContaCorrente::Vencimento, SituacaoContaCorrente::Qualquer, "100.00", {"DEPOSITO", "CUSTO DE OPERAÇÃO"}},
    };
    for (const auto &c : casos) {
        FiltroContaCorrente f = filtro();
        f.data = c.data;
        f.situacao = c.situacao;
        const relatorios::ContaCorrente cc = LeContaCorrente(dm(), f);
        EXPECT_EQ(cc.saldoAnterior, m(c.anterior)) << int(c.data) << int(c.situacao);
        EXPECT_EQ(coluna(cc.movimentos, "BCX_HISTORICO"), c.historicos) << int(c.data) << int(c.situacao);
    }
}

TEST_F(ContaCorrenteTeste, SemMovimentoNaoLeSaldo)
{
    FiltroContaCorrente f = filtro();
    f.conta = ContaBruno;
    // A period of a single day, with both ends equal.
    f.inicial = f.final = QDate(2026, 3, 3);
    EXPECT_TRUE(LeContaCorrente(dm(), f).movimentos.vazio());
}

TEST_F(ContaCorrenteTeste, PlanilhaComOsTitulosDasColunas)
{
    const TabelaExportacao t = PlanilhaContaCorrente(MovimentosContaCorrente(dm(), filtro()));
    EXPECT_EQ(t.rotulos.first(), QStringLiteral("Documento"));
    // Guards the access to the first row below, whose first cell must match the first heading.
    ASSERT_EQ(t.linhas.size(), 2);
    EXPECT_EQ(t.linhas[0][0].toString(), QStringLiteral("DOC1002"));
}

}  // namespace
}  // namespace velkor::teste
