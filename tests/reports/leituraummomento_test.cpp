// A report reads all its blocks at one moment: another workstation that
// commits while the report is being read (a bank return imported, a desk
// receiving, an entry in the account) reaches none of the printed rows or
// totals, and is not kept waiting by the reading. Against a Firebird server
// of the test's own, with the other workstation's connection writing in step
// with the report's statements.

#include "emitidosteste.h"
#include "fixturecaixa.h"
#include "momentoservidor.h"

#include "core/base/mensagem.h"
#include "core/database/dm.h"
#include "core/report/layout.h"
#include "reports/contacorrente.h"
#include "reports/fechamentocaixa.h"
#include "reports/recebimentos.h"

#include <gtest/gtest.h>

#include <functional>

namespace velkor::teste {
namespace {

// The cash-desk ground, with two open monthly fees of March, moved to a
// server where another workstation works too.
class UmMomentoNoServidor : public FixtureCaixa {
protected:
    void SetUp() override
    {
        FixtureCaixa::SetUp();
        FixtureRelatorios::titulo(401, 501, 1, "2026-03-10", 80, 80);
        FixtureRelatorios::titulo(402, 502, 1, "2026-03-10", 45.5, 45.5);
        QString erro;
        if (!momento.muda(dm(), banco().caminho(), &erro)) GTEST_SKIP() << qPrintable(erro);
    }

    // What the other workstation commits, in a transaction of its own.
    void gravaNaOutra(const std::function<void(TDm &)> &grava) { momento.gravaNaOutra(grava); }

    MomentoNoServidor momento;
};

void insere(TDm &dm, const char *sql, const QVariantList &valores) { dm.executa(QString::fromLatin1(sql), valores); }

// A settlement as a bank return's import writes it (no desk).
void baixaDoRetorno(TDm &dm, int codigo, int titulo, const char *valor)
{
    insere(dm,
           "insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, bxa_valor, bxa_dtbaixa) values (?, ?, 1, ?, ?)",
           {codigo, titulo, QString::fromLatin1(valor), QDate(2026, 3, 5)});
}

// A fee received at Ana's desk 101 on the 2nd: title, settlement, credit.
void recebidoNaMesa(TDm &dm)
{
    insere(dm,
           "insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, plc_codigo, rpg_historico, "
           "rpg_valor, rpg_dtvencimento) values (311, 1, 1, 1, 1, 'MENSALIDADE 311', 70, ?)",
           {QDate(2026, 3, 1)});
    insere(dm,
           "insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_dtbaixa) "
           "values (511, 311, 1, 101, 70, ?)",
           {QDate(2026, 3, 2)});
    insere(dm,
           "insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bxa_codigo, bcx_natureza, bcx_tipo, "
           "bcx_dtemissao, bcx_dtvencimento, bcx_valor, bcx_historico, bcx_documento) "
           "values (1511, 1, 101, 511, 'C', 1, ?, ?, 70, 'MENSALIDADE 311', 'DOC1511')",
           {QDate(2026, 3, 2), QDate(2026, 3, 2)});
}

// A deposit in the bank dated before the report's period: the previous balance.
void depositoAntigo(TDm &dm)
{
    insere(dm,
           "insert into bancocaixa (bcx_codigo, cta_codigo, bcx_natureza, bcx_tipo, bcx_dtemissao, bcx_dtvencimento, "
           "bcx_valor, bcx_historico, bcx_documento) values (1099, 10, 'C', 1, ?, ?, 25, 'DEPOSITO ANTIGO', 'DOC1099')",
           {QDate(2026, 2, 28), QDate(2026, 2, 28)});
}

QString recebimentosPendentes(TDm &dm)
{
    FiltroRecebimentos f;
    f.inicial = QDate(2026, 3, 1);
    f.final = QDate(2026, 3, 31);
    f.pendentes = true;
    return TextoDocumento(
        RelatorioRecebimentosPeriodo(RecebimentosPeriodo(dm, f), f, QStringLiteral("01/03/2026 ATÉ 31/03/2026"))
            ->gera());
}

QString fechamentoDeCaixa(TDm &dm)
{
    FiltroFechamentoCaixa f;
    f.colaborador = 11;
    f.inicial = QDate(2026, 3, 2);
    f.final = QDate(2026, 3, 4);
    const Linhas movimentos = MovimentosFechamentoCaixa(dm, f);
    const Linhas desmembramento = DesmembramentoParcelas(dm, f);
    return TextoDocumento(RelatorioFechamentoCaixa(movimentos, desmembramento, f)->gera());
}

QString contaCorrente(TDm &dm)
{
    FiltroContaCorrente f;
    f.conta = 10;
    f.inicial = QDate(2026, 3, 2);
    f.final = QDate(2026, 3, 4);
    return TextoDocumento(
        RelatorioContaCorrente(LeContaCorrente(dm, f), f, QStringLiteral("BANCO DO BRASIL"))->gera());
}

// Each report is read at one moment while the other workstation commits
// before one of its statements (0: before the first, as the snapshot has
// just begun; 1: between the first block and the second): the printed rows
// and totals are all of the moment the reading began, the commit is never
// kept waiting, and the next reading prints it.
TEST_F(UmMomentoNoServidor, BlocosDoRelatorioDoMesmoMomentoComOutraEstacaoGravando)
{
    struct Caso {
        const char *relatorio;
        std::function<QString(TDm &)> le;
        int passo;
        std::function<void(TDm &)> grava;
        const char *novo;  // a text only the committed change prints
    };
    const Caso casos[] = {
        // The import settles 30,00 of ANA LIMA's 80,00 while PENDENTES is read.
        {"Recebimentos por período (PENDENTES)", recebimentosPendentes, 0,
         [](TDm &dm) { baixaDoRetorno(dm, 601, 401, "30.00"); }, "50,00"},
        // A fee received at the desk between its movements and the split of
        // the titles it settled.
        {"Relatório de fechamento de caixa", fechamentoDeCaixa, 1, recebidoNaMesa, "70,00"},
        // A deposit dated before the period between the movements and the
        // previous balance.
        {"Conta corrente", contaCorrente, 1, depositoAntigo, "125,00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.relatorio);
        const QString antes = c.le(dm());
        ASSERT_FALSE(antes.contains(QString::fromLatin1(c.novo))) << antes.toStdString();
        QList<int> passos;
        bool gravou = false;
        LeituraDeUmMomento::DefinePasso([&](int passo) {
            passos << passo;
            if (passo != c.passo) return;
            gravaNaOutra(c.grava);
            gravou = true;
        });
        QString lido;
        {
            LeituraDeUmMomento momento(dm());
            lido = c.le(dm());
            EXPECT_TRUE(dm().emLeituraDeUmMomento());
        }
        LeituraDeUmMomento::DefinePasso({});
        EXPECT_FALSE(dm().emLeituraDeUmMomento());
        ASSERT_TRUE(gravou);
        EXPECT_EQ(passos.first(), 0);
        EXPECT_EQ(lido, antes);
        const QString depois = c.le(dm());
        EXPECT_TRUE(depois.contains(QString::fromLatin1(c.novo))) << depois.toStdString();
    }
}

// The snapshot ends as soon as the reading turns to anything else: a write
// of the same connection, a box for the user, a transaction of the
// program's; a read after it begins a new one, which sees what was
// committed meanwhile.
TEST_F(UmMomentoNoServidor, MomentoTerminaAntesDeEscreverOuFalarComOUsuario)
{
    const auto pendente = [&] {
        return umValor(QStringLiteral("select rpg_vlrpendente from recpag where rpg_codigo = 401")).toString();
    };
    struct Caso {
        const char *nome;
        std::function<void()> interrompe;
    };
    int baixa = 610;
    const Caso casos[] = {
        {"escrita", [&] { dm().executa(QStringLiteral("update pessoa set pes_fone = pes_fone where pes_codigo = 501")); }},
        {"mensagem", [] { Mensagem(QStringLiteral("Não foram encontrados registros com esse filtro."), MsgInformacao); }},
        {"transação", [&] {
             Transacao t(dm());
             t.confirma();
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        LeituraDeUmMomento momento(dm());
        const QString primeiro = pendente();
        EXPECT_TRUE(dm().emLeituraDeUmMomento());
        gravaNaOutra([&](TDm &o) { baixaDoRetorno(o, baixa++, 401, "1.00"); });
        EXPECT_EQ(pendente(), primeiro);
        c.interrompe();
        EXPECT_FALSE(dm().emLeituraDeUmMomento());
        EXPECT_NE(pendente(), primeiro);
        EXPECT_TRUE(dm().emLeituraDeUmMomento());
    }
    mensagens.clear();
}

}  // namespace
}  // namespace velkor::teste
