// Tablet closings: the filter, instalments found or not in the system, back
// to pending, deposit lines deleted and logged. Closing e-mail to a local
// SMTP sink: one PDF per desk, a refused address reported by name.

#include "caixateste.h"
#include "servidores.h"

#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znstg.h"
#include "core/shell/acoesmenu.h"
#include "finance/caixatablet.h"
#include "finance/telas/frmcaixatablet.h"
#include "finance/telas/telasfinanceiro.h"

#include <QPushButton>

#include <QtTest/QTest>

#include <QFile>
#include <QSqlQuery>

using namespace velkor;
using namespace velkor::financeiro;
using velkor::teste::mt;
using velkor::teste::ServidorSmtp;

namespace {

const QString TelaTablet = QStringLiteral("Caixas enviados pelo tablet");

class CaixaTablet : public teste::ComCaixa {
protected:
    void SetUp() override
    {
        ComCaixa::SetUp();
        exec("insert into colaborador (col_codigo, col_nome, col_usuario, emp_codigo) values (4, 'BIA', 'BIA', 2)");
        exec("insert into tfechamentocaixa (cai_codigo, col_codigo, tfc_data, tfc_hora, tfc_credito, tfc_situacao) "
             "values (501, 3, '2026-03-02', '18:00', 179.80, 1)");
        exec("insert into tfechamentocaixa (cai_codigo, col_codigo, tfc_data, tfc_hora, tfc_credito, tfc_situacao) "
             "values (502, 4, '2026-03-03', '17:30', 50.00, 4)");
        exec("insert into tfechamentocaixa (cai_codigo, col_codigo, tfc_data, tfc_hora, tfc_credito, tfc_situacao) "
             "values (503, 3, '2026-03-03', '19:00', 10.00, 0)");
        // 900/1 exists in the system; 999/1 was deleted there after the tablet synchronised.
        exec("insert into tmensalidade (rpg_codigo, rpg_parcela, cai_codigo, col_codigo, pes_codigo, pes_nome, "
             "rpg_valorbaixado, rpg_dthrinclusao) values (900, 1, 501, 3, 5010, 'MARIA', 89.90, '2026-03-02 10:00')");
        exec("insert into tmensalidade (rpg_codigo, rpg_parcela, cai_codigo, col_codigo, pes_codigo, pes_nome, "
             "rpg_valorbaixado, rpg_dthrinclusao) values (999, 1, 501, 3, 5010, 'MARIA', 89.90, '2026-03-02 11:00')");
        exec("insert into tconta (tca_codigo, cai_codigo, cta_codigo, tca_valor, tca_nautenticacao) values "
             "(1, 501, 1, 100.00, 'AUT1')");
        exec("insert into tconta (tca_codigo, cai_codigo, cta_codigo, tca_valor, tca_nautenticacao) values "
             "(2, 501, 1, 79.80, 'AUT2')");
    }
    std::vector<int> caixas(const FiltroTablet &f)
    {
        std::vector<int> r;
        for (const auto &t : FechamentosTablet(dm(), f)) r.push_back(t.caixa);
        return r;
    }
};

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
    dia.de = dia.ate = QDate(2026, 3, 3);
    FiltroTablet ana;
    ana.colaborador = 3;
    FiltroTablet empresa2;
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

TEST_F(CaixaTablet, MensalidadesEncontradasOuNao)
{
    Liquidacao l = recebimento({{900, 1}});
    l.meios = {dinheiro(mt("89,90"))};
    ASSERT_TRUE(GravaLiquidacao(dm(), l).ok());
    const auto m = MensalidadesTablet(dm(), 501);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_TRUE(m[0].encontrada);
    EXPECT_EQ(m[0].pagoSistema, mt("89,90"));
    EXPECT_EQ(m[0].caixaBaixa, Caixa);
    EXPECT_FALSE(m[1].encontrada);
    EXPECT_EQ(m[1].contrato, QStringLiteral("5010"));
}

TEST_F(CaixaTablet, VoltaParaPendenteEExcluiDepositoRegistrados)
{
    ASSERT_TRUE(VoltaTabletParaPendente(dm(), 502, TelaTablet).ok());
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
    EXPECT_EQ(ComFinanceiro::valor(QStringLiteral("select count(*) from logsql where log_tela = ? and log_acao = 'D' "
                                                  "and log_sql containing 'tconta'"),
                                   {TelaTablet})
                  .toInt(),
              1);
    EXPECT_EQ(ExcluiDepositoTablet(dm(), 1, TelaTablet).texto, ErroExcluirDeposito);
}

class EmailCaixa : public teste::ComCaixa {
protected:
    void SetUp() override
    {
        ComCaixa::SetUp();
        exec("update colaborador set col_email = 'Ana@Exemplo.com' where col_codigo = 3");
        exec("insert into colaborador (col_codigo, col_nome, col_usuario, col_email) values (4, 'BIA', 'BIA', "
             "'recusado@exemplo.com')");
        exec("insert into colaborador (col_codigo, col_nome, col_usuario, col_email) values (5, 'CAIO', 'CAIO', '')");
        for (int c : {4, 5})
            dm().executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura) "
                                        "values (?, ?, ?, '08:00')"),
                         {c - 2, c, Hoje});
        Liquidacao l = recebimento({{900, 1}});
        l.meios = {dinheiro(mt("89,90"))};
        EXPECT_TRUE(GravaLiquidacao(dm(), l).ok());
        exec("update caixa set cai_status = 1, cai_dtfechamento = cai_dtabertura");
    }
    ContaEmail conta(int porta)
    {
        ContaEmail c;
        c.host = QStringLiteral("127.0.0.1");
        c.porta = porta;
        c.remetente = QStringLiteral("empresa@exemplo.com");
        return c;
    }
};

TEST_F(EmailCaixa, UmPdfPorCaixaEFalhaInformada)
{
    const auto lista = CaixasParaEmail(dm(), Hoje, {});
    ASSERT_EQ(lista.size(), 2u);  // CAIO has no address
    EXPECT_EQ(lista[0].nome, QStringLiteral("ANA"));
    EXPECT_EQ(CaixasParaEmail(dm(), Hoje, {4, 5}).size(), 1u);
    EXPECT_TRUE(CaixasParaEmail(dm(), Hoje.addDays(-1), {}).empty());

    ServidorSmtp servidor;
    std::vector<std::pair<int, int>> passos;
    const auto envios = EnviaCaixasPorEmail(dm(), conta(servidor.porta()), Hoje, lista, QStringLiteral("ANA"),
                                            [&](int i, int n) { passos.emplace_back(i, n); });
    EXPECT_EQ(passos, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    ASSERT_EQ(envios.size(), 2u);
    EXPECT_TRUE(envios[0].enviado) << envios[0].erro.toStdString();
    EXPECT_FALSE(envios[1].enviado);
    const auto recebidos = servidor.recebidos();
    ASSERT_EQ(recebidos.size(), 1);
    EXPECT_EQ(recebidos[0].para, QStringList{QStringLiteral("ana@exemplo.com")});
    const QByteArray &c = recebidos[0].conteudo;
    EXPECT_EQ(c.count("Content-Disposition: attachment"), 1) << c.left(1500).toStdString();
    EXPECT_TRUE(c.contains("caixa.pdf"));
    EXPECT_TRUE(c.contains("Envio de fechamento de caixa do dia"));

    const QString resumo = ResumoEnvio(envios);
    EXPECT_NE(resumo, CaixasEnviados);
    EXPECT_TRUE(resumo.contains(QStringLiteral("Caixas enviados:\n1 - ANA")));
    EXPECT_TRUE(resumo.contains(QStringLiteral("Caixas não enviados:\n2 - BIA (recusado@exemplo.com)")));
    EXPECT_EQ(ResumoEnvio({envios[0]}), CaixasEnviados);
    // Nothing left in the program's folder.
    EXPECT_FALSE(QFile::exists(QStringLiteral("caixa.pdf")));
}

TEST_F(EmailCaixa, PdfDoCaixa)
{
    const QString arquivo = banco().pasta() + QStringLiteral("/caixa.pdf");
    GravaPdfCaixa(dm(), CaixasParaEmail(dm(), Hoje, {3})[0], Hoje, arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    EXPECT_EQ(PeriodoPorExtenso(QDate(2026, 12, 14)), QStringLiteral("14 DE DEZEMBRO DE 2026"));
}

TEST_F(CaixaTablet, TelaListaDetalhesEExcluiDeposito)
{
    RegistraTelasFinanceiro();
    for (const char *alvo : {"TfrmCaixaEnviadoTablet", "TFrmMalaDiretaCobradorCaixa"})
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(alvo))) << alvo;
    TfrmCaixaEnviadoTablet tela(nullptr);
    tela.btBuscarClick();
    ASSERT_EQ(tela.stCaixas->rowCount(), 3);
    tela.stCaixas->setCurrentCell(2, 0);  // 501, the oldest
    ASSERT_EQ(tela.stMensalidades->rowCount(), 2);
    EXPECT_EQ(tela.stMensalidades->item(0, 6)->text(), QStringLiteral("S"));
    EXPECT_EQ(tela.stMensalidades->item(1, 6)->text(), QStringLiteral("N"));
    ASSERT_EQ(tela.stContas->rowCount(), 2);
    tela.stContas->setCurrentCell(0, 0);
    tela.stContas->setFocus();
    QTest::keyClick(tela.stContas, Qt::Key_Delete);
    EXPECT_EQ(mensagens.back().first, DepositoExcluido);
    EXPECT_EQ(tela.stContas->rowCount(), 1);

    tela.stCaixas->setCurrentCell(2, 0);
    tela.VoltaParaPendente();
    EXPECT_EQ(ComFinanceiro::valor(QStringLiteral("select tfc_situacao from tfechamentocaixa where cai_codigo = 501"))
                  .toInt(),
              0);
}

TEST_F(EmailCaixa, TelaInformaQuemFalhou)
{
    ServidorSmtp servidor;
    sessao().InfoMailCliente.Mail_host = QStringLiteral("127.0.0.1");
    sessao().InfoMailCliente.Mail_Port = servidor.porta();
    sessao().InfoMailCliente.Mail_userName = QStringLiteral("empresa@exemplo.com");
    TFrmMalaDiretaCobradorCaixa tela(nullptr);
    tela.show();
    errosEsperados = true;
    tela.btEnviarClick();  // the day is mandatory
    ASSERT_FALSE(mensagens.empty());
    EXPECT_TRUE(mensagens.back().first.contains(QStringLiteral("Período")));
    EXPECT_EQ(servidor.recebidos().size(), 0);
    tela.edPeriodo->setText(Hoje.toString(QStringLiteral("dd/MM/yyyy")));
    ASSERT_EQ(tela.edPeriodo->data(), Hoje);
    tela.btEnviarClick();
    EXPECT_EQ(servidor.recebidos().size(), 1);
    EXPECT_TRUE(mensagens.back().first.contains(QStringLiteral("Caixas não enviados:\n2 - BIA")))
        << mensagens.back().first.toStdString();
}

}  // namespace
