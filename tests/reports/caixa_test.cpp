// The closing statement of a staff member's desks, the checking list and the
// transfers by staff member.

#include "fixturecaixa.h"

#include "core/report/layout.h"
#include "finance/financeiro.h"
#include "finance/lancamentoconta.h"
#include "reports/conferenciacaixa.h"
#include "reports/fechamentocaixa.h"
#include "reports/transferenciascolaborador.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Runs the queries behind three desk reports on the fixture's rows and compares the result with
// literal figures. A test first changes rows, by SQL or through the finance functions, then calls
// a query with a filter; some tests go on to hand the same rows to the report or spreadsheet
// builder and search what it produces. Changes must come before the query, since the rows it
// returned are what gets compared and printed. The literals assume the fixture's starting rows, so
// a change made by one test must not reach another: several edit movement 1502, whose 45,50 others
// expect untouched.
class Caixa : public FixtureCaixa {
protected:
    // Flattens a generated document to one string so that a test can look for a phrase wherever it
    // was printed. Pieces are joined by line breaks, so a phrase printed as two separate texts is
    // not found as one.
    static QString texto(const relatorio::Documento &d)
    {
        QStringList t;
        for (const auto &p : d.paginas) t << p.textos();
        return t.join(u'\n');
    }
    // The range spans both of Ana's desks, 101 and 102. Tests that need a narrower period or the
    // city column change the returned copy.
    FiltroFechamentoCaixa fechamento(int colaborador) const
    {
        FiltroFechamentoCaixa f;
        f.colaborador = colaborador;
        f.inicial = QDate(2026, 3, 2);
        f.final = QDate(2026, 3, 4);
        return f;
    }
    // Ana's cheque of 45,50 (movement 1502) taken to the bank by her desk 101.
    void chequeSaiDoCaixaParaOBanco()
    {
        // The cheque is described by hand and must agree with the row behind movement 1502: the
        // later checks look for 45,50 and for a transfer code of 1502.
        financeiro::ChequeTransferivel c;
        c.movimento = 1502;
        c.numero = QStringLiteral("000001");
        c.valor = *Money::fromBr(QStringLiteral("45,50"));
        financeiro::GravaSaidaCheque(dm(), c, ContaAna, Banco, financeiro::origem::Cheque, 101,
                                     QStringLiteral("CAIXA ANA"), QStringLiteral("BANCO DO BRASIL"));
    }
};

TEST_F(Caixa, FechamentoComOsValoresComSinalEOSaldoDoCaixa)
{
    const Linhas l = MovimentosFechamentoCaixa(dm(), fechamento(Ana));
    EXPECT_EQ(coluna(l, "CAI_CODIGO"), (QStringList{"101", "101", "101", "102", "102"}));
    EXPECT_EQ(valores(l, "VALOR"), (QStringList{"80.00", "45.50", "-30.00", "-100.00", "60.00"}));
    // Each desk's balance stored by its closing is the sum of its movements.
    for (const int caixa : {101, 102}) {
        // The stored balance comes repeated on each row of a desk, so keeping the last one read is
        // enough. Desk 101 gives 80,00 + 45,50 - 30,00 = 95,50 and desk 102 gives -100,00 + 60,00
        // = -40,00. A desk without rows would compare zero with zero and pass; the check of the
        // codes above rules that out.
        Money soma, saldo;
        for (int i = 0; i < l.tamanho(); ++i)
            if (l.valor(i, QStringLiteral("CAI_CODIGO")).toInt() == caixa) {
                soma += Money::fromVariant(l.valor(i, QStringLiteral("VALOR")));
                saldo = Money::fromVariant(l.valor(i, QStringLiteral("CAI_SALDO")));
            }
        EXPECT_EQ(soma, saldo) << caixa;
    }
    EXPECT_EQ(UsuarioFechamento(l), QStringLiteral("011 - ANA CAIXA"));
}

TEST_F(Caixa, FechamentoDeixaDeForaOQueSaiuDoCaixa)
{
    // Zero and null must act differently: the movement set to 0 leaves the statement, while the
    // one set to null stays. Only 45.50 is missing from the expected values.
    executa(QStringLiteral("update bancocaixa set bcx_caixa = 0 where bcx_codigo = ?"), {1502});
    executa(QStringLiteral("update bancocaixa set bcx_caixa = null where bcx_codigo = ?"), {1501});
    EXPECT_EQ(valores(MovimentosFechamentoCaixa(dm(), fechamento(Ana)), "VALOR"),
              (QStringList{"80.00", "-30.00", "-100.00", "60.00"}));
}

TEST_F(Caixa, FechamentoComCidadeEDesmembramento)
{
    // Only title 301 is given member 501, so one row shows a city. The other rows keep the bare
    // separator, which is what an empty city and state leave.
    executa(QStringLiteral("update recpag set pes_codigo = ? where rpg_codigo = ?"), {501, 301});
    FiltroFechamentoCaixa f = fechamento(Ana);
    f.cidade = true;
    const Linhas l = MovimentosFechamentoCaixa(dm(), f);
    EXPECT_EQ(coluna(l, "CIDADE"), (QStringList{"MARINGA - PR", " - ", " - ", " - ", " - "}));
    const Linhas d = DesmembramentoParcelas(dm(), f);
    // The split holds the receipts alone, in ascending value and not in the order of the
    // movements; the debits of 30,00 and 100,00 have no part in it.
    EXPECT_EQ(valores(d, "VALOR"), (QStringList{"45.50", "60.00", "80.00"}));
    EXPECT_EQ(coluna(d, "QTDE"), (QStringList{"1", "1", "1"}));

    const QString t = texto(RelatorioFechamentoCaixa(l, d, f)->gera());
    // The 95,50 is the total of desk 101, 80,00 + 45,50 - 30,00, and appears in no single row. The
    // month is expected without its cedilla.
    for (const char *e : {"PERIODO :", "02/03/2026 ATE 04/03/2026", "011 - ANA CAIXA", "DATA:", "02/03/2026",
                          "TOTAL:", "95,50", "-30,00", "-100,00", "MARINGA - PR", "02 DE MARCO DE 2026",
                          "DESMEMBRAMENTO DAS PARCELAS", "QTDE", "45,50"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    // Without the split the report ends with the desks.
    EXPECT_FALSE(texto(RelatorioFechamentoCaixa(l, Linhas(), f)->gera())
                     .contains(QStringLiteral("DESMEMBRAMENTO DAS PARCELAS")));
}

// A cheque that left through the desk is printed by the credit side of its
// transfer: that line shows the city of the member who paid with it.
TEST_F(Caixa, FechamentoComCidadeDoChequeQueSaiuDoCaixa)
{
    executa(QStringLiteral("update recpag set pes_codigo = ? where rpg_codigo = ?"), {501, 302});
    chequeSaiDoCaixaParaOBanco();
    FiltroFechamentoCaixa f = fechamento(Ana);
    f.cidade = true;
    const Linhas l = MovimentosFechamentoCaixa(dm(), f);
    QStringList cidades;
    // Nature and value together pick out the cheque's credit. Collecting the matches in a list
    // also proves that it is printed once: a second credit of 45,50 would add another entry and
    // fail the comparison.
    for (int i = 0; i < l.tamanho(); ++i)
        if (l.valor(i, QStringLiteral("BCX_NATUREZA")).toString() == QStringLiteral("C") &&
            Money::fromVariant(l.valor(i, QStringLiteral("VALOR"))) == *Money::fromBr(QStringLiteral("45,50")))
            cidades << l.valor(i, QStringLiteral("CIDADE")).toString();
    EXPECT_EQ(cidades, QStringList{QStringLiteral("MARINGA - PR")});
}

// Two titles of 89,90 received together, 100,00 in cash and 79,80 by
// cheque: one settlement code, two credits; each title counts once.
TEST_F(Caixa, DesmembramentoContaCadaTituloUmaVez)
{
    titulo(309, 1, 1, "MENSALIDADE 309", "89.90");
    titulo(310, 1, 1, "MENSALIDADE 310", "89.90");
    // Both settlements share code 509, as do the two credits below, and 100,00 + 79,80 = 2 x
    // 89,90. Matching titles to credits by that code alone would pair them four times, and
    // counting codes would give one; the expected quantity is 2.
    baixa(509, 309, 101, "2026-03-02", "89.90");
    baixa(509, 310, 101, "2026-03-02", "89.90");
    movimento(1509, ContaAna, 101, 509, "C", 1, "2026-03-02", "100.00", "MENSALIDADES");
    movimento(1510, ContaAna, 101, 509, "C", 2, "2026-03-02", "79.80", "MENSALIDADES");
    const Linhas d = DesmembramentoParcelas(dm(), fechamento(Ana));
    EXPECT_EQ(valores(d, "VALOR"), (QStringList{"45.50", "60.00", "80.00", "89.90"}));
    EXPECT_EQ(coluna(d, "QTDE"), (QStringList{"1", "1", "1", "2"}));
}

TEST_F(Caixa, FechamentoSemCaixaFechadoNoPeriodo)
{
    FiltroFechamentoCaixa f = fechamento(Bruno);
    // The third falls between the closing dates of Bruno's desks, the 2nd and the 4th, as the
    // checking list below shows them.
    f.inicial = f.final = QDate(2026, 3, 3);
    EXPECT_TRUE(MovimentosFechamentoCaixa(dm(), f).vazio());
}

TEST_F(Caixa, ConferenciaPorEstadoEColaborador)
{
    executa(QStringLiteral("update caixa set cai_conferido = 1, cai_dtconferencia = ?, "
                           "cai_conferenciamicrolog = 'GERENTE' where cai_codigo = ?"),
            {QDate(2026, 3, 5), 101});
    // A null mark has to count as not checked, just as a zero does.
    executa(QStringLiteral("update caixa set cai_conferido = null where cai_codigo = ?"), {202});
    // Collaborator 0 sets no limit by staff member, and the dates are left unset here, which sets
    // none by day. The order matters and is not by date: 3 March comes before Bruno's 2 and 4
    // March.
    const struct {
        EstadoConferencia estado;
        int colaborador;
        QStringList datas;
    } casos[] = {
        {EstadoConferencia::NaoConferido, 0, {"2026-03-03", "2026-03-02", "2026-03-04"}},
        {EstadoConferencia::Conferido, 0, {"2026-03-02"}},
        {EstadoConferencia::Todos, Bruno, {"2026-03-02", "2026-03-04"}},
    };
    for (const auto &c : casos) {
        FiltroConferenciaCaixa f;
        f.estado = c.estado;
        f.colaborador = c.colaborador;
        QStringList datas;
        const Linhas l = ConferenciaCaixa(dm(), f);
        for (int i = 0; i < l.tamanho(); ++i)
            datas << l.valor(i, QStringLiteral("CAI_DTFECHAMENTO")).toDate().toString(Qt::ISODate);
        EXPECT_EQ(datas, c.datas) << int(c.estado);
    }
    FiltroConferenciaCaixa f;
    f.estado = EstadoConferencia::Todos;
    // Equal ends select that single day, so both limits are inclusive: the desks closed on the 3rd
    // and 4th drop out and two remain, which the printed count shows padded to four digits.
    f.inicial = QDate(2026, 3, 2);
    f.final = QDate(2026, 3, 2);
    const Linhas l = ConferenciaCaixa(dm(), f);
    EXPECT_EQ(coluna(l, "CAI_CONFERIDO"), (QStringList{"CONFERIDO", "NÃO CONFERIDO"}));
    const QString t = texto(RelatorioConferenciaCaixa(l, QStringLiteral("02/03/2026 até 02/03/2026"),
                                                      QStringLiteral("TODOS"))
                                ->gera());
    EXPECT_TRUE(t.contains(QStringLiteral("Caixas listados : 0002"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("GERENTE")));
}

TEST_F(Caixa, TransferenciasConciliadasOuNao)
{
    // One filter is carried through the whole test, and what a step sets stays in force for the
    // later ones unless it is reset. Reordering the steps changes what they prove.
    FiltroTransferencias f;
    f.conta = Poupanca;
    Linhas l = TransferenciasColaborador(dm(), f);
    ASSERT_EQ(l.tamanho(), 1);
    EXPECT_TRUE(l.valor(0, QStringLiteral("BCX_DIF")).isNull());
    EXPECT_EQ(l.valor(0, QStringLiteral("COL_NOME")).toString(), QStringLiteral("ANA CAIXA"));
    f.natureza = NaturezaTransferencia::Conciliados;
    EXPECT_TRUE(TransferenciasColaborador(dm(), f).vazio());

    executa(QStringLiteral("update bancocaixa set bcx_dtconciliacao = ? where bcx_codigo = ?"), {QDate(2026, 3, 6), 2201});
    l = TransferenciasColaborador(dm(), f);
    ASSERT_EQ(l.tamanho(), 1);
    // Days from the movement to its reconciliation, 6 March less 3 March. Before the
    // reconciliation the column is null, not zero.
    EXPECT_EQ(l.valor(0, QStringLiteral("BCX_DIF")).toInt(), 3);
    f.natureza = NaturezaTransferencia::Todos;
    // One day short of the reconciliation on the 6th, so the row must vanish; the null date set
    // afterwards lifts the limit again.
    f.conciliacaoFinal = QDate(2026, 3, 5);
    EXPECT_TRUE(TransferenciasColaborador(dm(), f).vazio());
    f.conciliacaoFinal = QDate();
    f.colaborador = Bruno;
    EXPECT_TRUE(TransferenciasColaborador(dm(), f).vazio());
    f.colaborador = Ana;
    f.caixaInicial = QDate(2026, 3, 3);
    f.caixaFinal = QDate(2026, 3, 3);
    EXPECT_EQ(TransferenciasColaborador(dm(), f).tamanho(), 1);
    // Staff member and desk dates still match here, so the account alone empties the list.
    f.conta = Banco;
    EXPECT_TRUE(TransferenciasColaborador(dm(), f).vazio());
}

// A cheque the desk took to the bank: the bank's line is the credit that
// reached it (the cheque's own row stays on the desk's account), listed
// under the bank and reconciled when that line is.
TEST_F(Caixa, TransferenciaDeChequeDoCaixaPelaLinhaDoBanco)
{
    chequeSaiDoCaixaParaOBanco();
    FiltroTransferencias f;
    f.conta = Banco;
    const int linhas = TransferenciasColaborador(dm(), f).tamanho();
    EXPECT_EQ(linhas, 2);  // its credit and its debit in the desk
    f.natureza = NaturezaTransferencia::Conciliados;
    EXPECT_TRUE(TransferenciasColaborador(dm(), f).vazio());
    // The bank's row is found through the transfer code, which holds the cheque's movement. Only
    // this row gets a date, yet both rows must then be listed as reconciled, so the debit follows
    // the bank's line.
    executa(QStringLiteral("update bancocaixa set bcx_dtconciliacao = ? where cta_codigo = ? and bcx_codtransf = ?"),
            {QDate(2026, 3, 6), Banco, 1502});
    const Linhas l = TransferenciasColaborador(dm(), f);
    ASSERT_EQ(l.tamanho(), linhas);
    // Counted from 2 March, the day of desk 101, to 6 March.
    EXPECT_EQ(l.valor(0, QStringLiteral("BCX_DIF")).toInt(), 4);
    f.natureza = NaturezaTransferencia::Todos;
    // The same transfer asked for under the desk's own account must give nothing, or it would be
    // listed twice.
    f.conta = ContaAna;
    EXPECT_TRUE(TransferenciasColaborador(dm(), f).vazio());
}

TEST_F(Caixa, TransferenciasImpressasEParaPlanilha)
{
    FiltroTransferencias f;
    f.conta = Poupanca;
    f.natureza = NaturezaTransferencia::Todos;
    const Linhas l = TransferenciasColaborador(dm(), f);
    const QString t = texto(RelatorioTransferencias(l, {{QStringLiteral("Conta :"), QStringLiteral("CAIXA ECONOMICA")}})
                                ->gera());
    for (const char *e : {"Conta :", "CAIXA ECONOMICA", "Int.Depósito", "TRANSFERENCIA PARA POUPANCA", "Total : 100,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    const TabelaExportacao p = PlanilhaTransferencias(l);
    EXPECT_EQ(p.rotulos.first(), QStringLiteral("Dt.Conciliação"));
    // Stops the test before the row is indexed below; the fourth cell is the movement's
    // description.
    ASSERT_EQ(p.linhas.size(), 1);
    EXPECT_EQ(p.linhas[0][3].toString(), QStringLiteral("TRANSFERENCIA PARA POUPANCA"));
}

}  // namespace
}  // namespace velkor::teste
