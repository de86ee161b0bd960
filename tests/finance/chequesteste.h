/*
 * Puts three received cheques on a test desk, then gives tests short helpers to list them, force a
 * situation, build a movement request and count recorded events. Setup settles one instalment per
 * cheque through GravaLiquidacao and keeps the movement codes in codigos, which identify the
 * cheques to the helpers.
 */
#pragma once
// The cheque portfolio's fixture: the company's cheque situations 1 to 4
// (pending, in transit, settled, returned); three cheques received from
// member 10 on the desk's account 1 (900/1, 900/2 and 901/1); bank account
// 2 "BANCO".

#include "caixateste.h"

#include "core/base/sessao.h"
#include "finance/carteiracheques.h"
#include "finance/liquidacao.h"

#include <vector>

namespace velkor::teste {

class ComCheques : public ComCaixa {
protected:
    static constexpr int Pendente = 1, Transito = 2, Baixado = 3, Devolvido = 4;

    void SetUp() override
    {
        ComCaixa::SetUp();
        exec("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (2, 'BANCO', 1)");
        auto &e = sessao().InfoEmp;
        e.Chs_padrao = Pendente;
        e.Chs_transito = Transito;
        e.Chs_baixado = Baixado;
        e.Chs_Devolvido = Devolvido;
        const struct {
            qint64 titulo;
            int parcela;
            const char *numero;
        } recebidos[] = {{900, 1, "000101"}, {900, 2, "000102"}, {901, 1, "000103"}};
        // One cheque for the instalment's full value replaces any means already in the settlement.
        // A failed settlement ends SetUp at the ASSERT, and the test body does not run.
        for (const auto &r : recebidos) {
            financeiro::Liquidacao l = recebimento({{r.titulo, r.parcela}});
            l.situacaoCheque = Pendente;
            l.eventoCheque.clear();
            financeiro::MeioLiquidacao m = cheque(l.parcelas[0].valor);
            m.numero = QString::fromLatin1(r.numero);
            l.meios = {m};
            std::vector<qint64> movs;
            const Desfecho d = GravaLiquidacao(dm(), l, nullptr, &movs);
            ASSERT_TRUE(d.ok()) << d.texto.toStdString();
            codigos.push_back(movs.at(0));
        }
    }
    std::vector<financeiro::ChequeCarteira> lista(const financeiro::FiltroCheques &f = {})
    {
        return financeiro::BuscaCheques(dm(), f);
    }
    // Writes the row directly, so a test can start from a situation without running the movement
    // that leads to it.
    void situacao(qint64 cheque, int s) { exec("update bancocaixa set chs_codigo = ? where bcx_codigo = ?", {s, cheque}); }
    // Destination 0 leaves the description empty; any other code is described as BANCO, whichever
    // account it is.
    financeiro::MovimentacaoCheque mov(financeiro::TipoMovCheque tipo, qint64 destino = 0)
    {
        financeiro::MovimentacaoCheque m;
        m.tipo = tipo;
        m.data = QDate(2026, 6, 5);
        m.destino = destino;
        m.destinoDescricao = destino ? QStringLiteral("BANCO") : QString();
        m.situacoes = financeiro::SituacoesCheque::daEmpresa();
        return m;
    }
    int eventos(qint64 cheque, const QString &evento)
    {
        return valor("select count(*) from bancocaixacheque where bcx_codigo = ? and bcc_evento = ?", {cheque, evento})
            .toInt();
    }
    // In order of receipt: codigos[0] is title 900/1, cheque 000101; codigos[2] is 901/1, cheque
    // 000103.
    std::vector<qint64> codigos;
};

}  // namespace velkor::teste
