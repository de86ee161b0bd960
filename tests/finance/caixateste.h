/*
 * Prepares the smallest set of rows a cash-desk test needs on top of ComFinanceiro, and gives
 * tests short ways to run SQL and build settlements. SetUp writes the rows and then points the
 * session's user at the same desk and account, so both sides agree. The settlement helpers read
 * pending values but write nothing: a test fills in the means of payment and hands the result to
 * GravaLiquidacao. A derived fixture calls this SetUp before adding rows that refer to these.
 */
#pragma once
// The cash-desk fixture: user 3 "ANA" owns cash account 1, chart account 50,
// supplier record 30 and today's open desk 1; member 10 (contract 5010,
// "MARIA") owes titles 900/1 (89,90), 900/2 (99,80) and 901/1 (80,00).

#include "financeteste.h"

#include "core/base/money.h"
#include "finance/liquidacao.h"

#include <QDate>
#include <QSqlQuery>

#include <utility>
#include <vector>

namespace velkor::teste {

class ComCaixa : public ComFinanceiro {
protected:
    static constexpr int Caixa = 1;
    // Read once when the fixture is built, so the rows and the expected values keep the same day
    // even if a test runs past midnight.
    const QDate Hoje = QDate::currentDate();

    void SetUp() override
    {
        // Must come first: the updates of company 1 and staff 3 below create nothing, and would
        // silently change no row if the base had not inserted them.
        ComFinanceiro::SetUp();
        // Order matters: cost centre, chart account, cash account and supplier are inserted before
        // the updates that point to them.
        const char *sql[] = {
            "insert into centrocusto (ctc_codigo, ctc_descricao) values (7, 'SEDE')",
            "update empresa set ctc_codigo = 7 where emp_codigo = 1",
            "insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) values (50, '2.01.01.0050', "
            "'COMISSOES', 'D')",
            "insert into conta (cta_codigo, cta_descricao, cta_tipo) values (1, 'CAIXA ANA', 0)",
            "insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (30, 2, 'ANA COMISSOES')",
            "update colaborador set cta_codigo = 1, plc_codigo = 50, pes_codigo = 30, emp_codigo = 1 where col_codigo = 3",
            "insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato, emp_codigo) values (10, 1, 'MARIA', "
            "5010, 1)",
            "insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
            "rpg_valor) values (900, 1, 1, 1, 10, '2026-01-10', 89.90)",
            "insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
            "rpg_valor) values (900, 2, 1, 1, 10, '2026-02-10', 99.80)",
            "insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
            "rpg_valor) values (901, 1, 1, 2, 10, '2026-01-20', 80.00)",
        };
        for (const char *s : sql) exec(s);
        dm().executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura) "
                                    "values (?, 3, ?, '08:00')"),
                     {Caixa, Hoje});
        // A reference, so the session itself changes. Usr_CC holds the cash account's code as
        // text, Usr_CaiCodigo the desk's as a number.
        auto &u = sessao().InfoUsuario;
        u.Usr_CC = QStringLiteral("1");
        u.Usr_CaiCodigo = Caixa;
    }

    void exec(const char *sql, const QVariantList &v = {}) { dm().executa(QString::fromUtf8(sql), v); }
    // The bank account 2 numbered `numero2`, and another, 3 "BANCO Y", in
    // use, numbered `numero3` (null: no number).
    void contasBancarias(const char *numero2, const char *numero3)
    {
        exec("update conta set cta_conta = ? where cta_codigo = 2", {QString::fromLatin1(numero2)});
        // Without a number a null of string type is bound, so the column gets NULL and not an
        // empty text.
        exec("insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_conta, cta_disponiveluso) "
             "values (3, 'BANCO Y', 1, ?, 1)",
             {numero3 ? QVariant(QString::fromLatin1(numero3)) : QVariant(QMetaType(QMetaType::QString))});
    }
    // Hides the base's valor, which takes a QString; a test with a QString query has to call
    // ComFinanceiro::valor by its full name.
    QVariant valor(const char *sql, const QVariantList &v = {}) { return ComFinanceiro::valor(QString::fromUtf8(sql), v); }

    // The instalment's first and last settlement days as it keeps them,
    // "first/last" in ISO ("/" alone while it has none).
    QString diasDeBaixa(qint64 codigo, int parcela)
    {
        QSqlQuery q = dm().executa(QStringLiteral("select rpg_dtprimeirabaixa, rpg_dtbaixa from recpag "
                                                  "where rpg_codigo = ? and rpg_parcela = ?"),
                                   {codigo, parcela});
        // A missing instalment gives an empty string, which stays distinct from the "/" of one
        // that exists without settlements.
        if (!q.next()) return {};
        return q.value(0).toDate().toString(Qt::ISODate) + u'/' + q.value(1).toDate().toString(Qt::ISODate);
    }
    static QString dias(const QDate &primeira, const QDate &ultima)
    {
        return primeira.toString(Qt::ISODate) + u'/' + ultima.toString(Qt::ISODate);
    }

    // A monthly-fee receipt of the instalments, each for its whole pending value.
    financeiro::Liquidacao recebimento(const std::vector<std::pair<qint64, int>> &parcelas)
    {
        // The means of payment are left empty for the caller: for {900, 1}, pending 89,90, a test
        // adds dinheiro(mt("89,90")).
        financeiro::Liquidacao l;
        l.caixa = Caixa;
        l.conta = 1;
        l.data = Hoje;
        l.historico = QStringLiteral("5010 REF. RECIBO");
        l.situacaoCheque = 4;
        l.eventoCheque = QStringLiteral("CAD. DE CHEQUE POR REC. DE PARCELA");
        l.observacaoCheque = QStringLiteral("CONTA: CAIXA ANA");
        for (const auto &[codigo, parcela] : parcelas) {
            financeiro::ParcelaLiquidada p;
            p.codigo = codigo;
            p.parcela = parcela;
            // Read from the database at the time of the call, not from the inserted value, so an
            // earlier partial settlement is already taken off.
            p.pendenteListado = Money::fromVariant(valor(
                "select rpg_vlrpendente from recpag where rpg_codigo = ? and rpg_parcela = ?", {codigo, parcela}));
            p.valor = p.pendenteListado;
            l.parcelas.push_back(p);
        }
        return l;
    }
    static financeiro::MeioLiquidacao dinheiro(const Money &v)
    {
        // The kind is not set: cash relies on the default of MeioLiquidacao.
        financeiro::MeioLiquidacao m;
        m.valor = v;
        return m;
    }
    financeiro::MeioLiquidacao cheque(const Money &v) const
    {
        // Each cheque built here has the same bank details and number; a test that must tell
        // several apart changes the number itself.
        financeiro::MeioLiquidacao m;
        m.tipo = financeiro::meio::Cheque;
        m.valor = v;
        m.banco = QStringLiteral("001");
        m.agencia = QStringLiteral("1234");
        m.conta = QStringLiteral("99887");
        m.numero = QStringLiteral("000123");
        m.vencimento = Hoje.addDays(30);
        return m;
    }
};

}  // namespace velkor::teste
