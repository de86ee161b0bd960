/*
 * Fills the test database with a fixed chart of accounts, cost centres and suppliers before each
 * test, then offers helpers that insert financial titles, their settlements and their cost-centre
 * shares. Rows refer to one another by plain integer codes, so a title has to use an account
 * created in SetUp, and a settlement or share has to use the code of a title already inserted. A
 * test either builds its own titles or calls the ready-made March set, and passes the matching
 * filter to the analysis.
 */
#pragma once
// The ground of the result analysis: a chart of accounts of three grouping
// levels (revenue under 1, expenses under 2), two cost centres and two
// suppliers, one of them without a legal name. Each test adds the titles it
// needs.

#include "fixturerelatorios.h"

#include "reports/analiseresultado.h"

namespace velkor::teste {

class FixtureAnalise : public FixtureRelatorios {
protected:
    // Posting accounts.
    static constexpr int Mensalidade = 4, Adesao = 5, Funeral = 7, Devolucao = 9, Energia = 12;
    // These codes are repeated as literals in SetUp's centrocusto inserts, so change both
    // together.
    static constexpr int Sede = 1, Filial = 2;
    static constexpr int Fornecedor = 801, SemRazao = 802;

    void SetUp() override
    {
        // This override replaces the base version, which therefore runs only because it is called
        // here, ahead of the first insert.
        FixtureRelatorios::SetUp();
        // Grouping accounts keep blanks in the levels they don't use, giving 8 characters, against
        // 12 for a posting account such as 1.01.01.0001.
        plano(1, "1.  .  .", "RECEITAS", "");
        plano(2, "1.01.  .", "RECEITAS OPERACIONAIS", "");
        plano(3, "1.01.01.", "MENSALIDADES", "");
        plano(Mensalidade, "1.01.01.0001", "MENSALIDADE DO PLANO", "C");
        plano(Adesao, "1.01.01.0002", "TAXA DE ADESAO", "C");
        plano(6, "1.01.02.", "SERVICOS", "");
        plano(Funeral, "1.01.02.0001", "FUNERAIS", "C");
        plano(8, "1.02.  .", "DEDUCOES", "");
        plano(10, "1.02.01.", "DEVOLUCOES", "");
        // A debit account inside the revenue branch: its place comes from the 1.02.01 prefix, not
        // from its nature or its numeric code.
        plano(Devolucao, "1.02.01.0001", "DEVOLUCAO DE MENSALIDADE", "D");
        plano(11, "2.  .  .", "DESPESAS", "");
        plano(13, "2.01.  .", "ADMINISTRATIVAS", "");
        plano(14, "2.01.01.", "CONSUMO", "");
        plano(Energia, "2.01.01.0001", "ENERGIA ELETRICA", "D");
        // Update or insert matches on the primary key, so a cost centre already stored under this
        // code is overwritten instead of raising a duplicate error.
        executa("update or insert into centrocusto (ctc_codigo, ctc_descricao) values (1, 'SEDE')");
        executa("update or insert into centrocusto (ctc_codigo, ctc_descricao) values (2, 'FILIAL NORTE')");
        // Short and legal names differ, so a test can tell which of the two was printed.
        executa("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_razao, emp_codigo) "
                "values (801, 2, 'LUZ', 'COMPANHIA DE LUZ S.A.', 1)");
        executa("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_razao, emp_codigo) "
                "values (802, 2, 'SEM NOME', '', 1)");
    }

    // An empty `natureza` marks a grouping account and is stored as NULL, through a typed null
    // QVariant, rather than as an empty string.
    void plano(int codigo, const char *conta, const char *descricao, const char *natureza)
    {
        executa(QStringLiteral("insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) "
                               "values (?, ?, ?, ?)"),
                {codigo, QString::fromLatin1(conta), QString::fromUtf8(descricao),
                 *natureza ? QVariant(QString::fromLatin1(natureza)) : QVariant(QMetaType(QMetaType::QString))});
    }
    // A title of that kind (1 receivable, 0 payable) issued and due on `dia`
    // (yyyy-mm-dd) for the person of that code, instalment 1.
    void lancamento(int codigo, int tipo, int conta, const char *valor, const char *dia, int pessoa, int empresa = 1,
                    const char *historico = "")
    {
        const QDate d = QDate::fromString(QString::fromLatin1(dia), Qt::ISODate);
        // The amount is bound as text, so "25.50" never passes through binary floating point.
        executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, plc_codigo, "
                               "pes_codigo, emp_codigo, rpg_dtemissao, rpg_dtvencimento, rpg_valor, rpg_historico, "
                               "rpg_documento, rpg_pcldesc) values (?, 1, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, '01/01')"),
                {codigo, tipo, conta, pessoa, empresa, d, d, QString::fromLatin1(valor), QString::fromUtf8(historico),
                 QStringLiteral("DOC%1").arg(codigo)});
    }
    // Settles instalment 1, the only one lancamento creates. The day comes before the amount here,
    // the reverse of lancamento, and the compiler can't catch a swap since both are strings.
    void baixaDe(int bxa, int titulo, const char *dia, const char *valor)
    {
        executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, "
                               "bxa_dtbaixa) values (?, ?, 1, -1, ?, ?)"),
                {bxa, titulo, QString::fromLatin1(valor), QDate::fromString(QString::fromLatin1(dia), Qt::ISODate)});
    }
    // Nothing here checks that a title's shares add up to its value; the caller keeps them equal,
    // as with 60.00 + 40.00 for title 1.
    void rateio(int titulo, int centro, const char *valor)
    {
        executa(QStringLiteral("insert into rpgctcusto (rpg_codigo, rpg_parcela, ctc_codigo, rpc_valor) "
                               "values (?, 1, ?, ?)"),
                {titulo, centro, QString::fromLatin1(valor)});
    }

    // March 2026's titles: two revenues of level 1.01.01, a funeral with no
    // cost centre, a refund ('D') under the same level 1 and an electricity bill.
    void marco()
    {
        // Issued in March: receivables 100.00 + 50.00 + 30.00 = 180.00, payables 40.00 + 25.50 =
        // 65.50.
        lancamento(1, 1, Mensalidade, "100.00", "2026-03-02", 501, 1, "MENSALIDADE MARCO");
        rateio(1, Sede, "60.00");
        rateio(1, Filial, "40.00");
        baixaDe(1, 1, "2026-03-10", "100.00");
        lancamento(2, 1, Adesao, "50.00", "2026-03-05", 502, 1);
        rateio(2, Sede, "50.00");
        lancamento(3, 1, Funeral, "30.00", "2026-03-06", 503, 2);
        // Issued in March but settled in April, so the choice of date decides whether it falls in
        // the month. Settlements dated in March are just 100.00 received and 40.00 paid.
        baixaDe(3, 3, "2026-04-01", "30.00");
        lancamento(4, 0, Devolucao, "40.00", "2026-03-09", Fornecedor, 1, "DEVOLUCAO");
        rateio(4, Filial, "40.00");
        baixaDe(4, 4, "2026-03-15", "40.00");
        lancamento(5, 0, Energia, "25.50", "2026-03-20", SemRazao, 1);
        rateio(5, Sede, "25.50");
    }
    // March on the issue date, every type.
    static FiltroAnalise filtroMarco(TipoAnalise tipo = TipoAnalise::Todos,
                                     MovimentoAnalise movimento = MovimentoAnalise::Emissao)
    {
        FiltroAnalise f;
        f.inicial = QDate(2026, 3, 1);
        f.final = QDate(2026, 3, 31);
        f.tipo = tipo;
        f.movimento = movimento;
        return f;
    }

};

}  // namespace velkor::teste
