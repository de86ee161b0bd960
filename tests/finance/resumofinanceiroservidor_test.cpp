// The financial summary against a Firebird server whose clock shows another
// day than this workstation's: the titles are cut at the server's today.

#include "servidorfirebird.h"

#include "core/database/dm.h"
#include "finance/financeiro.h"
#include "finance/resumofinanceiro.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

using namespace velkor;

namespace {

TEST(ResumoFinanceiroServidor, CortaOsVencimentosNoDiaDoServidor)
{
    // A server 14 hours ahead of UTC or 12 behind: one of the two is on
    // another day than this workstation, whatever the hour.
    const QDate estacao = QDate::currentDate();
    const bool adiante = QDateTime::currentDateTimeUtc().addSecs(14 * 3600).date() != estacao;
    teste::ServidorFirebird servidor;
    servidor.defineFusoHorario(adiante ? QStringLiteral("UTC-14") : QStringLiteral("UTC+12"));
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
    const QString banco = servidor.copiaModelo();
    ASSERT_FALSE(banco.isEmpty());
    TDm dm(QStringLiteral("resumo"));
    dm.ConectaBanco(banco, QStringLiteral("SYSDBA"), servidor.senha());
    const QDate dia = financeiro::DataDoServidor(dm);
    ASSERT_NE(dia, estacao) << "the server's clock should show another day";

    dm.executa(QStringLiteral("insert into empresa (emp_codigo, emp_razao, emp_fantasia) values (1, 'EMPRESA', 'LOJA')"));
    dm.executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, emp_codigo) values (10, 1, "
                              "'MARIA', 1)"));
    const auto titulo = [&dm](int codigo, const char *valor, const QDate &vencimento) {
        dm.executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                                  "rpg_valor, rpg_dtvencimento, emp_codigo) values (?, 1, 1, 7, 10, ?, ?, 1)"),
                   {codigo, Money::fromBr(QString::fromLatin1(valor))->toVariant(), vencimento});
    };
    titulo(1, "10,00", dia);      // due on the server's today
    titulo(2, "20,00", estacao);  // due on the workstation's today

    const ResumoFinanceiro r = CarregaResumoFinanceiro(dm, 1);
    EXPECT_EQ(r.dia, dia);
    EXPECT_EQ(r.totalReceber.dia, *Money::fromBr(u"10,00"));
    if (estacao < dia) {
        // The workstation's day is already past on the server: overdue.
        ASSERT_EQ(r.receber.size(), 2u);
        EXPECT_EQ(r.totalReceber.atraso, *Money::fromBr(u"20,00"));
    } else {
        // The workstation's day has not come yet on the server.
        ASSERT_EQ(r.receber.size(), 1u);
        EXPECT_EQ(r.totalReceber.atraso, Money());
    }
    EXPECT_EQ(r.receber.front().vencimento, dia);
    EXPECT_FALSE(r.receber.front().atrasado);
}

}  // namespace
