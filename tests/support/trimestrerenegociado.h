#pragma once
// A member's year of monthly fees (series given, 12 × 89,90 due on the 10th
// of each month of 2027) paid up to September, and October to December
// renegotiated with 20,00 off into three instalments of 83,23, 83,23 and
// 83,24 from 20/10/2027: the months a renegotiation absorbed, which no
// booklet may bill again. Header only: for the tests that link the members'
// rules.

#include "core/base/money.h"
#include "core/database/dm.h"
#include "members/renegociacao.h"

#include <QDate>

#include <gtest/gtest.h>

namespace velkor::teste {

inline constexpr int UltimoMesPago = 9;

// The renegotiation's series code (0 when it failed, with the test failed).
inline qint64 TrimestreRenegociado(TDm &dm, qint64 membro, qint64 serie)
{
    for (int mes = 1; mes <= 12; ++mes) {
        dm.executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, rpg_origem, "
                                  "pes_codigo, emp_codigo, rpg_dtvencimento, rpg_dtcobranca, rpg_valor) "
                                  "values (?, ?, 1, 1, 1, ?, 1, ?, ?, 89.90)"),
                   {serie, mes, membro, QDate(2027, mes, 10), QDate(2027, mes, 10)});
        if (mes <= UltimoMesPago)
            dm.executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, "
                                      "bxa_dtbaixa) values (gen_id(gen_Baixa,1), ?, ?, -1, 89.90, ?)"),
                       {serie, mes, QDate(2027, mes, 10)});
    }
    PedidoRenegociacao p;
    p.membro = membro;
    for (int mes = UltimoMesPago + 1; mes <= 12; ++mes) p.titulos.append({serie, mes});
    p.totalSelecionado = *Money::fromBr(u"269,70");
    p.desconto = *Money::fromBr(u"20,00");
    p.parcelas = 3;
    p.primeiro = QDate(2027, 10, 20);
    p.previa = MontaPrevia(p.totalSelecionado - *p.desconto, p.parcelas, p.primeiro);
    qint64 renegociacao = 0;
    const Desfecho d = GravaRenegociacao(dm, p, QStringLiteral("FrmRenegociacaoTitulos"), &renegociacao);
    EXPECT_TRUE(d.ok()) << d.texto.toStdString();
    return renegociacao;
}

}  // namespace velkor::teste
