#pragma once
// The ground of the receipt and instalment reports, over the member ground:
// a closed desk with an instalment paid half in cash and half by card and
// another in cash, an open desk, open amounts, membership fees open and paid,
// a renegotiation that absorbed three titles and waived monthly fees.

#include "fixturerelatorios.h"

#include "core/base/money.h"

namespace velkor::teste {

class FixtureRecebimentos : public FixtureRelatorios {
protected:
    void SetUp() override
    {
        FixtureRelatorios::SetUp();
        executa("update colaborador set col_usuario = 'CARLOS' where col_codigo = 9");
        executa("update colaborador set col_usuario = 'BRUNO' where col_codigo = 7");
        executa("update pessoa set emp_codigo = 2 where pes_codigo = 502");
        executa("insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) "
                "values (1, '1.01.01.0001', 'MENSALIDADES', 'C')");
        executa("insert into conta (cta_codigo, cta_descricao) values (1, 'CAIXA')");
        executa("insert into conta (cta_codigo, cta_descricao) values (2, 'CARTAO')");
        executa("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_status, cai_dtfechamento) "
                "values (1, 9, '2026-02-10', 1, '2026-02-10')");
        executa("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_status) values (2, 7, '2026-02-10', 0)");
        // Paid half in cash, half by card: one settlement, two credit movements.
        titulo(701, 1, 501, 1, "2026-02-05", 100, "M-701");
        baixa(11, 701, 1, 1, 100, "2026-02-10");
        movimento(1, 1, 1, 11, 60);
        movimento(2, 1, 2, 11, 40);
        titulo(702, 1, 502, 1, "2026-02-05", 80.5, "M-702");
        baixa(12, 702, 1, 1, 80.5, "2026-02-10");
        movimento(3, 1, 1, 12, 80.5);
        // Received in a desk still open.
        titulo(703, 1, 503, 1, "2026-02-05", 50, "M-703");
        baixa(13, 703, 1, 2, 50, "2026-02-10");
        movimento(4, 2, 1, 13, 50);
        // The balance its closing stored: what moved on the owner's own
        // account, 60,00 + 80,50 in cash; the 40,00 by card went to the card account.
        executa("update caixa set cai_dinheiro = 140.50, cai_cartao = 40, cai_saldofechamento = 140.50 "
                "where cai_codigo = 1");
        // Open amounts due in February.
        titulo(801, 1, 504, 1, "2026-02-05", 30, "M-801");
        titulo(802, 1, 504, 2, "2026-02-06", 20, "R-802");
        // Membership fees: one open, one paid.
        titulo(601, 1, 501, 3, "2026-02-01", 35, "TX-601");
        titulo(602, 1, 502, 3, "2026-01-15", 25, "TX-602");
        baixa(14, 602, 1, 0, 25, "2026-02-03");
        // A renegotiation (two instalments) that absorbed three titles.
        titulo(950, 1, 501, 8, "2026-01-10", 75, "RN-1", "2025-12-20");
        titulo(950, 2, 501, 8, "2026-02-10", 75, "RN-1", "2025-12-20");
        titulo(901, 1, 501, 1, "2025-11-10", 50, "A1", "2025-10-15");
        titulo(902, 1, 501, 1, "2025-11-30", 50, "A2", "2025-11-10");
        titulo(903, 1, 501, 1, "2025-12-10", 50, "A3", "2025-12-05");
        executa("update recpag set rpg_agrupamento = 950 where rpg_codigo in (901, 902, 903)");
        // Waived whole by staff member 9, and waived in part.
        titulo(603, 1, 501, 1, "2026-02-01", 50, "M-603");
        baixa(15, 603, 1, 0, 50, "2026-02-02", 50);
        executa("update recpag set rpg_microlog = '9 - CARLOS' where rpg_codigo = 603");
        titulo(604, 1, 502, 1, "2026-02-01", 60, "M-604");
        baixa(16, 604, 1, 0, 60, "2026-02-02", 20);
    }

    // A field of a row as shown: amounts with two decimals.
    static QString mostrado(const Linhas &l, int linha, const char *campo)
    {
        const QVariant v = l.valor(linha, QString::fromLatin1(campo));
        return v.typeId() == QMetaType::Double ? Money::fromVariant(v).toBr() : v.toString();
    }
    // "a=b" of two fields of every row.
    static QStringList mostrados(const Linhas &l, const char *a, const char *b)
    {
        QStringList r;
        for (int i = 0; i < l.tamanho(); ++i) r << mostrado(l, i, a) + u'=' + mostrado(l, i, b);
        return r;
    }

    // An open receivable of the member, in his company, on the fees' account.
    void titulo(int codigo, int parcela, int membro, int natureza, const char *vencimento, double valor,
                const char *documento, const char *emissao = "2026-01-02")
    {
        executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                               "pes_natureza, emp_codigo, plc_codigo, rpg_dtemissao, rpg_dtvencimento, rpg_valor, "
                               "rpg_documento, rpg_historico) select ?, ?, 1, ?, pes_codigo, 1, emp_codigo, 1, ?, ?, ?, ?, "
                               "'PARCELA' from pessoa where pes_codigo = ? and pes_natureza = 1"),
                {codigo, parcela, natureza, QDate::fromString(QString::fromLatin1(emissao), Qt::ISODate),
                 QDate::fromString(QString::fromLatin1(vencimento), Qt::ISODate), valor, QString::fromLatin1(documento),
                 membro});
    }
    // A settlement of `valor` with `desconto` given up (caixa 0: none).
    void baixa(int codigo, int titulo, int parcela, int caixa, double valor, const char *data, double desconto = 0)
    {
        executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, "
                               "bxa_desconto, bxa_dtbaixa) values (?, ?, ?, ?, ?, ?, ?)"),
                {codigo, titulo, parcela, caixa > 0 ? QVariant(caixa) : QVariant(), valor, desconto,
                 QDate::fromString(QString::fromLatin1(data), Qt::ISODate)});
    }
    // A credit movement of the desk on account `conta` for settlement `bxa`.
    void movimento(int codigo, int caixa, int conta, int bxa, double valor)
    {
        executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cai_codigo, cta_codigo, bxa_codigo, bcx_natureza, "
                               "bcx_valor) values (?, ?, ?, ?, 'C', ?)"),
                {codigo, caixa, conta, bxa, valor});
    }
};

}  // namespace velkor::teste
