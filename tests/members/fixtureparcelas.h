/*
 * Prepares the session and the rows that instalment code reads, and offers helpers that write
 * titles, funerals and settlements straight into the tables. Writing them directly lets a test
 * choose the exact state it starts from without going through the code under test. SetUp must
 * finish before any helper is used, as they rely on company 1, plan 1, collector 20 and cost
 * centre 7. A title comes before its settlement, because paga copies the amount from it. The query
 * helpers at the end read the outcome back.
 */
#pragma once
// A company with its cost centre, a plan, a city, a collector who wants
// tasks, the task staff member and one member with a booklet of 12: the
// ground every instalment test stands on.

#include "bancoteste.h"

#include "core/base/sessao.h"
#include "core/database/dm.h"

#include <QDate>
#include <QList>
#include <QSqlQuery>

namespace velkor::teste {

class FixtureParcelas : public ComBanco {
protected:
    static constexpr qint64 Membro = 500;

    void SetUp() override
    {
        ComBanco::SetUp();
        auto &s = sessao();
        s.InfoUsuario.Usr_Codigo = 3;
        s.InfoUsuario.Usr_Nome = QStringLiteral("CAIXA");
        s.InfoUsuario.Usr_EmpCodigo = 1;
        // The four account codes set here, 11 to 14, are the ones inserted into planoconta below;
        // change both together.
        s.InfoCfg.Cfg_PclRecebimento = 11;
        s.InfoCfg.Cfg_PclTxAdesao = 12;
        s.InfoCfg.Cfg_PlcRenegociacao = 13;
        s.InfoCfg.Cfg_plcAbonoPcl = 14;
        s.InfoCfg.Cfg_QtdePclAut = 2;
        s.InfoCfg.Cfg_PrtFilho = QStringLiteral("1,2");
        s.InfoEmp.Emp_VlrTxAdesao = Money::fromInt(25);
        executa("insert into centrocusto (ctc_codigo, ctc_descricao) values (7, 'SEDE')");
        for (int plc : {11, 12, 13, 14})
            dm().executa(QStringLiteral("insert into planoconta (plc_codigo, plc_descricao, plc_natureza) "
                                        "values (?, 'CONTA', 'C')"),
                         {plc});
        // insereMembro gives its members collector 20, who has the task flag set. Staff member 21
        // has it off and is the one named in the company's emp_coltarefa.
        executa("insert into colaborador (col_codigo, col_nome, col_geratarefa) values (20, 'COBRADOR', 1)");
        executa("insert into colaborador (col_codigo, col_nome, col_geratarefa) values (21, 'TAREFAS', 0)");
        // Refers to cost centre 7 and staff member 21, so both are written before it.
        executa("insert into empresa (emp_codigo, emp_fantasia, ctc_codigo, emp_coltarefa) values (1, 'MATRIZ', 7, 21)");
        executa("insert into plano (pla_codigo, pla_descricao, pla_valor, pla_taxa) values (1, 'FAMILIA', 89.90, 5.5)");
        executa("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'MARINGA', 'PR')");
        insereMembro(Membro, QStringLiteral("JOSE DA SILVA"));
    }

    // Decodes as UTF-8 because some statements carry accented text, such as 'INCLUSÃO DE
    // CONTRATO'.
    void executa(const char *sql) { dm().executa(QString::fromUtf8(sql)); }

    // The contract is the code plus 1000, so member 500 has contract 1500. The city is a QVariant
    // so that a test can pass null or a code without a row.
    void insereMembro(qint64 codigo, const QString &nome, int qtde = 12, QVariant cidade = 1)
    {
        dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, emp_codigo, pla_codigo, "
                                    "cid_codigo, col_codcobrador, pes_qtdepcl, pes_dtvencimento, pes_dtcadastro, "
                                    "pes_contrato) values (?, 1, ?, 1, 1, ?, 20, ?, ?, ?, ?)"),
                     {codigo, nome, cidade, qtde, QDate(2026, 1, 10), QDate(2025, 12, 5), codigo + 1000});
    }

    // A receivable title written directly: series, instalment, nature, origin, due date, value.
    void titulo(qint64 serie, int parcela, int natureza, int origem, const QDate &venc, double valor = 89.90,
                qint64 membro = Membro)
    {
        // The due date also serves as the collection date. The person's nature is not written, so
        // a test that depends on it updates the title afterwards.
        dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, rpg_origem, "
                                    "pes_codigo, rpg_dtvencimento, rpg_dtcobranca, rpg_valor, emp_codigo) "
                                    "values (?, ?, 1, ?, ?, ?, ?, ?, ?, 1)"),
                     {serie, parcela, natureza, origem, membro, venc, venc, valor});
        // The title's whole value goes to cost centre 7, so the shares add up to the title.
        dm().executa(QStringLiteral("insert into rpgctcusto (ctc_codigo, rpg_codigo, rpg_parcela, rpc_valor) "
                                    "values (7, ?, ?, ?)"),
                     {serie, parcela, valor});
    }
    // A funeral (`funeral`) of the member billed by series `serie`, an
    // instalment of each value a month apart from `primeira`, as the funeral
    // writes them (nature 7, origin 4, "01/02" style labels).
    void funeralDoMembro(qint64 serie, qint64 funeral, const QDate &primeira, const QList<double> &valores)
    {
        double total = 0;
        // Pads to two digits: 3 becomes "03".
        const auto doisDigitos = [](qsizetype n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
        for (int i = 0; i < valores.size(); ++i) {
            // Each date is counted from the first, not from the previous one, so a short month
            // does not shift the rest: from 31/01/2026 come 28/02 and then 31/03.
            titulo(serie, i + 1, 7, 4, primeira.addMonths(i), valores[i]);
            // Two values give the labels "01/02" and "02/02".
            dm().executa(QStringLiteral("update recpag set rpg_pcldesc = ?, rpg_documento = 'FUNERAL' "
                                        "where rpg_codigo = ? and rpg_parcela = ?"),
                         {doisDigitos(i + 1) + u'/' + doisDigitos(valores.size()), serie, i + 1});
            total += valores[i];
        }
        // Written last because the total is summed in the loop; {100, 50} stores 150. Without
        // values the funeral is still written, with total 0 and no title.
        dm().executa(QStringLiteral("insert into funeral (ful_codigo, pes_codigo, rpg_codigo, ful_total) values (?, ?, ?, ?)"),
                     {funeral, Membro, serie, total});
    }
    // A settlement of the whole title at the cash desk.
    void paga(qint64 serie, int parcela)
    {
        // Takes the value from the title itself. A title that does not exist settles nothing and
        // raises no error, so check the numbers when a test sees no payment.
        dm().executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, "
                                    "bxa_dtbaixa) select gen_id(gen_Baixa,1), rpg_codigo, rpg_parcela, -1, rpg_valor, "
                                    "current_date from recpag where rpg_codigo = ? and rpg_parcela = ?"),
                     {serie, parcela});
    }

    // A settlement of part of the title at the cash desk, on any connection.
    static void pagaParte(TDm &conexao, qint64 serie, int parcela, double valor)
    {
        // Static and given its connection, so a test can settle from a second connection while its
        // own is in use.
        conexao.executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, "
                                       "bxa_dtbaixa) values (gen_id(gen_Baixa,1), ?, ?, -1, ?, current_date)"),
                        {serie, parcela, valor});
    }

    // First column of the first row, or an invalid QVariant when there is none. conta turns that
    // into 0, so it cannot tell a missing row from a zero.
    QVariant campo(const QString &sql, const QVariantList &v = {})
    {
        QSqlQuery q = dm().executa(sql, v);
        return q.next() ? q.value(0) : QVariant();
    }
    int conta(const QString &sql, const QVariantList &v = {}) { return campo(sql, v).toInt(); }
    QString ultimoEvento(const QString &evento)
    {
        // The highest code comes first, so the row read is the latest event with that title.
        const QVariant v = campo(QStringLiteral("select pev_texto from pessoaevento where pev_evento = ? "
                                                "order by pev_codigo desc"),
                                 {evento});
        // The text may arrive as raw bytes, which are decoded as UTF-8 to keep the accents.
        // Without such an event the result is empty.
        return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
    }
};

}  // namespace velkor::teste
