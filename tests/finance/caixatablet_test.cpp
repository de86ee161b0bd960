// Tablet closings: the filter, instalments found or not in the system, back
// to pending, deposit lines deleted and logged. Closing e-mail to a local
// SMTP sink: one PDF per desk, a refused address reported by name.

#include "caixatabletteste.h"
#include "servidores.h"

#include "finance/caixatablet.h"

#include <QFile>
#include <QSqlQuery>

using namespace velkor;
using namespace velkor::financeiro;
using velkor::teste::mt;
using velkor::teste::ServidorSmtp;

namespace {

// Screen name handed to the calls that change data; the deletion's log row is later looked up by
// this exact text in log_tela.
const QString TelaTablet = QStringLiteral("Caixas enviados pelo tablet");

class CaixaTablet : public teste::ComCaixaTablet {};
class EmailCaixa : public teste::ComEmailCaixa {};

// Runs each filter alone against the three closings and compares whole vectors, so the order is
// checked too: 503 and 502 of 3 March come before 501 of 2 March.
TEST_F(CaixaTablet, FiltroPorSituacaoDataColaboradorEmpresa)
{
    using V = std::vector<int>;
    struct Caso {
        const char *nome;
        FiltroTablet f;
        V esperado;
    };
    FiltroTablet erro;
    erro.situacao = SituacaoTablet::ComErro;
    FiltroTablet pendente;
    pendente.situacao = SituacaoTablet::Pendente;
    FiltroTablet baixado;
    baixado.situacao = SituacaoTablet::Baixado;
    FiltroTablet dia;
    // Both ends on the same day: the range includes its limits, so 502 and 503 of 3 March stay and
    // 501 of the day before drops out.
    dia.de = dia.ate = QDate(2026, 3, 3);
    FiltroTablet ana;
    ana.colaborador = 3;
    FiltroTablet empresa2;
    // The closings are inserted without a company; 502 is found through BIA, whose staff record
    // has company 2.
    empresa2.empresas = {2};
    const Caso casos[] = {{"qualquer", {}, V{503, 502, 501}}, {"com erro", erro, V{502}},
                          {"pendente", pendente, V{503}},     {"baixado", baixado, V{501}},
                          {"dia", dia, V{503, 502}},          {"colaborador", ana, V{503, 501}},
                          {"empresa", empresa2, V{502}}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(caixas(c.f), c.esperado);
    }
}

// Each column of a closing in its member; a closing without a situation is pending.
TEST_F(CaixaTablet, ColunasDoFechamento)
{
    // Only 503 gets a launch time and a version. 502 stays as inserted, so its lancado, checked
    // further down, must come out invalid.
    exec("update tfechamentocaixa set tfc_situacao = null, tfc_lancadosistema = '2026-03-04 09:10:11', "
         "tfc_versaomonitor = 'V2' where cai_codigo = 503");
    const auto r = FechamentosTablet(dm(), {});
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].caixa, 503);
    EXPECT_EQ(r[0].situacao, 0);
    EXPECT_EQ(r[0].lancado, QDateTime(QDate(2026, 3, 4), QTime(9, 10, 11)));
    EXPECT_EQ(r[0].versao, QStringLiteral("V2"));
    const FechamentoTablet &b = r[1];
    EXPECT_EQ(b.caixa, 502);
    EXPECT_EQ(b.data, QDate(2026, 3, 3));
    EXPECT_EQ(b.hora, QStringLiteral("17:30"));
    EXPECT_EQ(b.colaborador, 4);
    EXPECT_EQ(b.nome, QStringLiteral("BIA"));
    EXPECT_EQ(b.total, mt("50,00"));
    EXPECT_EQ(b.situacao, 4);
    EXPECT_FALSE(b.lancado.isValid());
    const auto depositos = DepositosTablet(dm(), 501);
    ASSERT_EQ(depositos.size(), 2u);
    EXPECT_EQ(depositos[0].codigo, 1);
    // The tablet's deposit row is inserted with account code 1 alone; the description is that of
    // the account ComCaixa created.
    EXPECT_EQ(depositos[0].conta, QStringLiteral("CAIXA ANA"));
    EXPECT_EQ(depositos[0].valor, mt("100,00"));
}

TEST_F(CaixaTablet, MensalidadesEncontradasOuNao)
{
    // The settlement has to be recorded before the listing is read: the title alone makes 900/1
    // found, but the paid value, desk and user checked below need a settlement.
    Liquidacao l = recebimento({{900, 1}});
    l.meios = {dinheiro(mt("89,90"))};
    ASSERT_TRUE(GravaLiquidacao(dm(), l).ok());
    const auto m = MensalidadesTablet(dm(), 501);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_TRUE(m[0].encontrada);
    EXPECT_EQ(m[0].pagoSistema, mt("89,90"));
    EXPECT_EQ(m[0].caixaBaixa, Caixa);
    EXPECT_FALSE(m[1].encontrada);
    // The contract is the tablet row's own pes_codigo, 5010, since there is no title 999/1 to lead
    // to a member.
    EXPECT_EQ(m[1].contrato, QStringLiteral("5010"));
    // The tablet's own columns, and nothing of the system's for the row it lacks.
    EXPECT_EQ(m[0].associado, QStringLiteral("MARIA"));
    EXPECT_EQ(m[0].pagoTablet, mt("89,90"));
    EXPECT_FALSE(m[0].quemBaixou.isEmpty());
    EXPECT_EQ(m[1].pagoSistema, Money{});
    EXPECT_EQ(m[1].caixaBaixa, 0);
    EXPECT_TRUE(m[1].quemBaixou.isEmpty());
}

TEST_F(CaixaTablet, VoltaParaPendenteEExcluiDepositoRegistrados)
{
    ASSERT_TRUE(VoltaTabletParaPendente(dm(), 502, TelaTablet).ok());
    // All the closings are read, not just 502, to show that one row goes from 4 to 0 and that its
    // credit and staff code stay.
    QSqlQuery q = dm().executa(QStringLiteral("select cai_codigo, tfc_situacao, tfc_credito, col_codigo from "
                                              "tfechamentocaixa order by cai_codigo"));
    std::vector<QString> linhas;
    while (q.next())
        linhas.push_back(QStringLiteral("%1 %2 %3 %4").arg(q.value(0).toInt()).arg(q.value(1).toInt())
                             .arg(Money::fromVariant(q.value(2)).toBr()).arg(q.value(3).toInt()));
    EXPECT_EQ(linhas, (std::vector<QString>{QStringLiteral("501 1 179,80 3"), QStringLiteral("502 0 50,00 4"),
                                            QStringLiteral("503 0 10,00 3")}));

    const Desfecho d = ExcluiDepositoTablet(dm(), 1, TelaTablet);
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d.texto, DepositoExcluido);
    const auto depositos = DepositosTablet(dm(), 501);
    ASSERT_EQ(depositos.size(), 1u);
    EXPECT_EQ(depositos[0].autenticacao, QStringLiteral("AUT2"));
    // ComCaixa's valor takes a const char* and hides the base's, so the QString version needs the
    // qualified name. Both operations were given the same screen name; action 'D' and the table
    // name narrow the count to the deletion.
    EXPECT_EQ(ComFinanceiro::valor(QStringLiteral("select count(*) from logsql where log_tela = ? and log_acao = 'D' "
                                                  "and log_sql containing 'tconta'"),
                                   {TelaTablet})
                  .toInt(),
              1);
    // Deposit 1 is already gone, so repeating the deletion answers with the error text instead of
    // reporting success again.
    EXPECT_EQ(ExcluiDepositoTablet(dm(), 1, TelaTablet).texto, ErroExcluirDeposito);
}

TEST_F(EmailCaixa, UmPdfPorCaixaEFalhaInformada)
{
    const auto lista = CaixasParaEmail(dm(), Hoje, {});
    ASSERT_EQ(lista.size(), 2u);  // CAIO has no address
    EXPECT_EQ(lista[0].nome, QStringLiteral("ANA"));
    EXPECT_EQ(lista[0].caixa, Caixa);
    EXPECT_EQ(lista[0].colaborador, 3);
    EXPECT_EQ(lista[0].email, QStringLiteral("Ana@Exemplo.com"));
    // Of staff 4 and 5 only BIA remains: asking for CAIO by code doesn't bring him in without an
    // address.
    EXPECT_EQ(CaixasParaEmail(dm(), Hoje, {4, 5}).size(), 1u);
    EXPECT_TRUE(CaixasParaEmail(dm(), Hoje.addDays(-1), {}).empty());

    ServidorSmtp servidor;
    std::vector<std::pair<int, int>> passos;
    // The callback gets a position counted from 1 and the total. It is called for the refused desk
    // too, hence {1, 2} and {2, 2}.
    const auto envios = EnviaCaixasPorEmail(dm(), conta(servidor.porta()), Hoje, lista, QStringLiteral("ANA"),
                                            [&](int i, int n) { passos.emplace_back(i, n); });
    EXPECT_EQ(passos, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    ASSERT_EQ(envios.size(), 2u);
    EXPECT_TRUE(envios[0].enviado) << envios[0].erro.toStdString();
    EXPECT_FALSE(envios[1].enviado);
    const auto recebidos = servidor.recebidos();
    ASSERT_EQ(recebidos.size(), 1);
    EXPECT_EQ(recebidos[0].para, QStringList{QStringLiteral("ana@exemplo.com")});
    // A reference into the local list recebidos, which must stay alive for the checks below. The
    // content is the raw message, so the PDF is recognised by its part header and file name.
    const QByteArray &c = recebidos[0].conteudo;
    EXPECT_EQ(c.count("Content-Disposition: attachment"), 1) << c.left(1500).toStdString();
    EXPECT_TRUE(c.contains("caixa.pdf"));
    EXPECT_TRUE(c.contains("Envio de fechamento de caixa do dia"));

    const QString resumo = ResumoEnvio(envios);
    EXPECT_NE(resumo, CaixasEnviados);
    EXPECT_TRUE(resumo.contains(QStringLiteral("Caixas enviados:\n1 - ANA")));
    EXPECT_TRUE(resumo.contains(QStringLiteral("Caixas não enviados:\n2 - BIA (recusado@exemplo.com)")));
    // With the sent entry alone the summary is just the fixed success text; a single failure is
    // enough to get the two lists above.
    EXPECT_EQ(ResumoEnvio({envios[0]}), CaixasEnviados);
    // Nothing left in the program's folder.
    EXPECT_FALSE(QFile::exists(QStringLiteral("caixa.pdf")));
}

TEST_F(EmailCaixa, PdfDoCaixa)
{
    const QString arquivo = banco().pasta() + QStringLiteral("/caixa.pdf");
    // Index 0 relies on the fixture: staff 3 is ANA, who has an address and a desk closed today.
    GravaPdfCaixa(dm(), CaixasParaEmail(dm(), Hoje, {3})[0], Hoje, arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    EXPECT_EQ(PeriodoPorExtenso(QDate(2026, 12, 14)), QStringLiteral("14 DE DEZEMBRO DE 2026"));
}

}  // namespace
