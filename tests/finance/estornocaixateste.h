#pragma once
// The reversal fixture over the cash desk: bank accounts 2 and 3; receipts
// written, movements reversed under the screen's caption, and the two sides
// of a cheque transfer as the transfer writer leaves them.

#include "caixateste.h"

#include "core/base/desfecho.h"
#include "finance/estornocaixa.h"
#include "finance/liquidacao.h"

#include <vector>

namespace velkor::teste {

class ComEstornoCaixa : public ComCaixa {
protected:
    // The caption the reversals are logged under.
    inline static const QString Tela = QStringLiteral("Velkor - Gerenciamento para planos de assistência familiar");

    void SetUp() override
    {
        ComCaixa::SetUp();
        exec("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (2, 'BANCO', 1)");
        exec("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (3, 'BANCO 2', 1)");
    }

    std::vector<qint64> recebe(financeiro::Liquidacao l)
    {
        std::vector<qint64> movs;
        const Desfecho d = GravaLiquidacao(dm(), l, nullptr, &movs);
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        return movs;
    }
    financeiro::MeioLiquidacao cartao(const Money &v) const
    {
        financeiro::MeioLiquidacao m = cheque(v);
        m.tipo = financeiro::meio::Cartao;
        return m;
    }
    Desfecho estorna(qint64 movimento, const QString &gerente = {})
    {
        return financeiro::EstornaMovimento(dm(), {movimento, Tela, gerente});
    }
    int conta(const QString &sql, const QVariantList &v = {}) { return ComFinanceiro::valor(sql, v).toInt(); }
    Money pendente(qint64 t, int p)
    {
        return Money::fromVariant(
            valor("select rpg_vlrpendente from recpag where rpg_codigo = ? and rpg_parcela = ?", {t, p}));
    }
    // One side of a cheque transfer as the transfer writer leaves it.
    qint64 lado(const char *natureza, qint64 cheque, qint64 contaLado, int caixa)
    {
        const qint64 c = valor("select gen_id(gen_bancocaixa,1) from rdb$database").toLongLong();
        dm().executa(QStringLiteral("insert into bancocaixa (bcx_codigo, bcx_codtransf, cta_codigo, bcx_origem, "
                                    "bcx_natureza, bcx_dtemissao, bcx_historico, bcx_valor, cai_codigo, bcx_situacao, "
                                    "bcx_tipo, bcx_caixa) values (?, ?, ?, 2, ?, current_date, 'T', 50, ?, 3, ?, 1)"),
                     {c, cheque, contaLado, QString::fromLatin1(natureza), caixa, *natureza == 'C' ? 5 : 6});
        return c;
    }
    // Credit and debit side, the event and the cheque moved to `destino`.
    qint64 transfere(qint64 cheque, qint64 origem, qint64 destino, int caixa)
    {
        lado("C", cheque, origem, caixa);
        const qint64 d = lado("D", cheque, origem, caixa);
        dm().executa(QStringLiteral("insert into bancocaixacheque (bcc_codigo, bcx_codigo, bcc_evento, "
                                    "bcx_origemestelcto) values (gen_id(gen_bancocaixacheque,1), ?, "
                                    "'TRANSFERÊNCIA ENTRE CONTAS', ?)"),
                     {cheque, d});
        dm().executa(QStringLiteral("update bancocaixa set bcx_caixa = 0, cta_codigo = ? where bcx_codigo = ?"),
                     {destino, cheque});
        return d;
    }
};

}  // namespace velkor::teste
