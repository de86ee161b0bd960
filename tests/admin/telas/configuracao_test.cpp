// The configuration screen over the configuration row.

#include "fixtureconfiguracao.h"
#include "cliqueusuario.h"

#include "admin/configuracao.h"
#include "admin/telas/frmconfiguracao.h"
#include "admin/telas/telasconfiguracao.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/dialogopadrao.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace velkor;
using velkor::teste::ConfiguracaoBanco;
using velkor::teste::figura;

TEST_F(ConfiguracaoBanco, SuporteVeTresAbasOsDemaisDuas)
{
    // Only the support session sees them; code 0 alone (nobody logged in) does not.
    for (const auto &[usuario, suporte] : {std::pair{0, true}, std::pair{7, false}, std::pair{0, false}}) {
        sessao().InfoUsuario.Usr_Codigo = usuario;
        sessao().SessaoSuporte = suporte;
        // Built anew in each round, after the session is set, so each case gets a screen made
        // under its own session.
        TFrmConfiguracao tela(nullptr, dm());
        EXPECT_TRUE(tela.pcItens->isTabVisible(0));
        EXPECT_TRUE(tela.pcItens->isTabVisible(1));
        EXPECT_EQ(tela.pcItens->isTabVisible(2), suporte) << "usuário " << usuario;
        EXPECT_EQ(tela.pcItens->tabText(2), QStringLiteral("&3 - Parametros"));
    }
}

// On a small screen (1024 x 600, a panel below) the support session's tabs
// scroll: the window is placed whole on it, its buttons within reach.
TEST_F(ConfiguracaoBanco, CabeNaTelaPequenaComOsBotoes)
{
    sessao().SessaoSuporte = true;
    TFrmConfiguracao tela(nullptr, dm());
    tela.show();
    QApplication::processEvents();
    // The 1024 x 600 screen less 30 pixels for the panel leaves a height of 570.
    const QRect area(0, 0, 1024, 570);
    for (int aba = 0; aba < tela.pcItens->count(); ++aba) {
        tela.pcItens->setCurrentIndex(aba);
        // Repeated for each tab, as the fit has to hold whichever tab is showing.
        CabeNaTela(&tela, area);
        // Lets pending resize and layout events run, so the geometry read next is the settled one.
        QApplication::processEvents();
        EXPECT_TRUE(area.contains(tela.frameGeometry())) << aba << ": " << tela.frameGeometry().height();
        // mapTo gives the button's place inside the window; adding the window's top left turns it
        // into screen coordinates like those of area. For example, a button at (800, 500) in a
        // window at (10, 30) lies at (810, 530).
        const QRect gravar(tela.btGravar->mapTo(&tela, QPoint(0, 0)) + tela.geometry().topLeft(), tela.btGravar->size());
        EXPECT_TRUE(area.contains(gravar)) << aba;
    }
    // The session is shared, so the flag is put back. The checks above are EXPECT and do not leave
    // the test, so this line runs even after one fails.
    sessao().SessaoSuporte = false;
}

// An ordinary user changes one account and saves. The rest of the configuration, including what
// sits on tabs this user cannot see, must come back unchanged.
TEST_F(ConfiguracaoBanco, AbaEscondidaVoltaComoFoiLida)
{
    Configuracao guardada;
    guardada.idadeLimite = 65;
    guardada.modAgenda = true;
    guardada.horaMon = QStringLiteral("08:30:00");
    guardada.webSms = QStringLiteral("http://sms/x");
    guardada.tpOrdemCarne = 1;
    GravaConfiguracao(dm(), guardada);
    // The account must exist, or the search for code 31 would refuse it.
    dm().executa(QStringLiteral("insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) "
                                "values (31, '1.01.01.0001', 'MENSALIDADES', 'C')"));

    sessao().InfoUsuario.Usr_Codigo = 7;
    TFrmConfiguracao tela(nullptr, dm());
    tela.show();
    EXPECT_EQ(tela.edWebSms->text(), QStringLiteral("http://sms/x"));
    EXPECT_EQ(tela.edHoraMon->text(), QStringLiteral("08:30:00"));
    // Key events and focus changes need an active window. Return then runs the search, which fills
    // the description with the account number, " - " and the name.
    QApplication::setActiveWindow(&tela);
    tela.edPlcMen->edCodigo->setFocus();
    QTest::keyClicks(tela.edPlcMen->edCodigo, QStringLiteral("31"));
    QTest::keyClick(tela.edPlcMen->edCodigo, Qt::Key_Return);
    EXPECT_EQ(tela.edPlcMen->edDescricao->text(), QStringLiteral("1.01.01.0001 - MENSALIDADES"));
    QTest::mouseClick(tela.btGravar, Qt::LeftButton);
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Configuração realizada com sucesso."));

    EXPECT_EQ(tela.result(), QDialog::Accepted);
    // The whole structure is compared, with plcMensalidade as the one expected difference, so a
    // field lost between loading and saving makes the test fail.
    Configuracao esperada = guardada;
    esperada.plcMensalidade = 31;
    EXPECT_EQ(CarregaConfiguracao(dm()), esperada);
}

// "Hora do monitor" is the program's hour edit with seconds: 25:70 typed is
// refused on leaving and at "Gravar", and nothing is stored.
TEST_F(ConfiguracaoBanco, HoraDoMonitorRecusadaNaTela)
{
    sessao().InfoUsuario.Usr_Codigo = 7;
    TFrmConfiguracao tela(nullptr, dm());
    ASSERT_TRUE(teste::MostraAtiva(&tela));
    // A control on a tab that is not showing cannot take the focus, so the field is brought into
    // view first.
    MostraControle(tela.edHoraMon);
    tela.edHoraMon->selectAll();
    // Only digits are typed; the message shows 25:70, so the edit itself puts in the colon.
    QTest::keyClicks(tela.edHoraMon, QStringLiteral("2570"));
    QTest::keyClick(tela.edHoraMon, Qt::Key_Tab);
    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Hora inválida em \"Hora do monitor\": 25:70."));
    EXPECT_EQ(QApplication::focusWidget(), tela.edHoraMon);
    // Cleared so that the next message can only come from the click on Gravar and not from leaving
    // the field.
    mensagens.clear();
    teste::CliqueDoUsuario(tela.btGravar);
    ASSERT_FALSE(mensagens.empty());
    EXPECT_TRUE(mensagens.back().first.startsWith(QStringLiteral("Hora inválida em \"Hora do monitor\"")));
    EXPECT_NE(tela.result(), QDialog::Accepted);
    EXPECT_TRUE(CarregaConfiguracao(dm())->horaMon.isEmpty());
    // Typed whole, the hour goes with its seconds completed.
    tela.edHoraMon->setFocus();
    tela.edHoraMon->selectAll();
    // Four digits are enough: 2315 is stored as 23:15:00. The refused text is selected first, so
    // the typing replaces it.
    QTest::keyClicks(tela.edHoraMon, QStringLiteral("2315"));
    mensagens.clear();
    teste::CliqueDoUsuario(tela.btGravar);
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Configuração realizada com sucesso."));
    EXPECT_EQ(CarregaConfiguracao(dm())->horaMon, QStringLiteral("23:15:00"));
}

TEST_F(ConfiguracaoBanco, GravadaValeNaHoraParaASessaoQueGravou)
{
    sessao().InfoUsuario.Usr_Codigo = 7;
    // Starts both values at 0, so the 15 and the 70 below can only come from the save. The session
    // must follow at once, without a new login.
    sessao().InfoCfg.Cfg_QtdePclImpCarne = 0;
    sessao().InfoCfg.Cfg_idadeLimite = 0;
    TFrmConfiguracao tela(nullptr, dm());
    tela.show();
    tela.edQtdePclImpCarne->setText(QStringLiteral("15"));
    tela.edIdadeLimite->setText(QStringLiteral("70"));
    tela.btGravar->click();
    ASSERT_EQ(tela.result(), QDialog::Accepted) << (mensagens.empty() ? "" : mensagens.back().first.toStdString());
    EXPECT_EQ(sessao().InfoCfg.Cfg_QtdePclImpCarne, 15);
    EXPECT_EQ(sessao().InfoCfg.Cfg_idadeLimite, 70);
}

TEST_F(ConfiguracaoBanco, ContaAgrupadoraOuSemNaturezaERecusadaNaSaida)
{
    dm().executa(QStringLiteral("insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) "
                                "values (1, '1.01', 'RECEITAS', 'C')"));
    dm().executa(QStringLiteral("insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) "
                                "values (2, '1.01.01.0002', 'SEM NATUREZA', null)"));
    TFrmConfiguracao tela(nullptr, dm());
    tela.show();
    // Each account breaks one rule. Code 1 has a nature but the short number 1.01, which groups
    // others; code 2 has a full number but a null nature; code 99 is not in the table.
    const std::pair<const char *, const char *> casos[] = {
        {"1", "Não é permitido utilizar um plano de contas agrupador, por favor verifique."},
        {"2", "Esse plano de contas está sem a natureza ex. C ou D."},
        {"99", "Plano de contas não encontrado."},
    };
    for (const auto &[codigo, mensagem] : casos) {
        SCOPED_TRACE(codigo);
        // Cleared in each round, so a count of 1 means that the account gave exactly one message.
        mensagens.clear();
        tela.edPlcAbona->edCodigo->setText(QString::fromLatin1(codigo));
        // setText alone does not search, so the search is called directly. A refused account must
        // leave the description empty.
        tela.edPlcAbona->busca();
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_EQ(mensagens[0].first, QString::fromUtf8(mensagem));
        EXPECT_TRUE(tela.edPlcAbona->edDescricao->text().isEmpty());
    }
}

// The code is set without a search, so Gravar has to look it up itself. It must give one message,
// stay open and leave the stored account at 0.
TEST_F(ConfiguracaoBanco, ContaDesconhecidaNaoEGravada)
{
    TFrmConfiguracao tela(nullptr, dm());
    tela.show();
    tela.edPlcFun->edCodigo->setText(QStringLiteral("77"));
    tela.btGravar->click();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Plano de contas não encontrado."));
    EXPECT_NE(tela.result(), QDialog::Accepted);
    EXPECT_EQ(CarregaConfiguracao(dm())->plcFuneral, 0);
}

TEST_F(ConfiguracaoBanco, TelaLocalizaEDesvinculaFiguras)
{
    Configuracao cfg;
    // Stored beforehand so that the screen opens with a logo that can be unlinked.
    cfg.logo = figura("JPG", Qt::red);
    GravaConfiguracao(dm(), cfg);
    const QByteArray bmp = figura("BMP", Qt::yellow);
    const QString arquivo = banco().pasta() + QStringLiteral("/req.bmp");
    {
        // The inner block closes the file, which flushes its bytes before the screen reads them.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bmp);
    }
    const QString naoFigura = banco().pasta() + QStringLiteral("/texto.jpg");
    {
        QFile f(naoFigura);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Named .jpg but holding plain text: the content decides whether a file is accepted, not
        // its extension.
        f.write("isto não é figura");
    }

    TFrmConfiguracao tela(nullptr, dm());
    tela.show();
    EXPECT_FALSE(tela.imagens[TFrmConfiguracao::ImLogo]->pixmap().isNull());
    EXPECT_TRUE(tela.carregaImagem(TFrmConfiguracao::ImReqMedica, arquivo));
    EXPECT_FALSE(tela.carregaImagem(TFrmConfiguracao::ImAux, naoFigura));
    // Of the two loads only the refused one gives a message.
    EXPECT_EQ(mensagens.size(), 1u);
    QTest::mouseClick(tela.btDesvincular[TFrmConfiguracao::ImLogo], Qt::LeftButton);
    EXPECT_TRUE(tela.imagens[TFrmConfiguracao::ImLogo]->pixmap().isNull());
    // F5 saves, as Gravar does. Until then the unlinked logo and the new picture exist only on the
    // screen.
    QTest::keyClick(&tela, Qt::Key_F5);

    EXPECT_TRUE(coluna(QStringLiteral("cfg_logo")).isNull());
    EXPECT_TRUE(coluna(QStringLiteral("cfg_imaux")).isNull());
    // The stored bytes equal the file's, so the picture is not encoded again on its way to the
    // database.
    EXPECT_EQ(coluna(QStringLiteral("cfg_imreqmedica")).toByteArray(), bmp);
}

TEST(ConfiguracaoFiltros, CadaFiguraComSeuFiltro)
{
    // Each search builds its own filter, whatever was searched before.
    EXPECT_TRUE(TFrmConfiguracao::filtroImagem(TFrmConfiguracao::ImLogo).startsWith(QStringLiteral("Arquivo Jpg")));
    EXPECT_TRUE(TFrmConfiguracao::filtroImagem(TFrmConfiguracao::ImReqMedica).startsWith(QStringLiteral("Arquivo Bmp")));
    // Asked again after the Bmp search, to show that the previous filter does not stick.
    EXPECT_TRUE(TFrmConfiguracao::filtroImagem(TFrmConfiguracao::ImAux).startsWith(QStringLiteral("Arquivo Jpg")));
}

TEST(ConfiguracaoMenu, TelaAlcancavelPeloNomeDoMenu)
{
    // One call registers both screens, the configuration and the company one.
    RegistraTelasConfiguracao();
    EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmConfiguracao")));
    EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmEmpresa")));
    // The actions are kept outside the test, so both are removed to leave later tests without
    // them.
    RemoveAcao(QStringLiteral("TFrmConfiguracao"));
    RemoveAcao(QStringLiteral("TFrmEmpresa"));
}

// No Return or Tab follows the code, so it has not been searched yet when the click comes. That
// one click must both settle the account and save; a second click must not be needed.
TEST_F(ConfiguracaoBanco, GravarAtendeOPrimeiroCliqueAposCodigoDigitado)
{
    dm().executa(QStringLiteral("insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) "
                                "values (31, '1.01.01.0001', 'MENSALIDADES', 'C')"));
    TFrmConfiguracao tela(nullptr, dm());
    tela.show();
    QApplication::setActiveWindow(&tela);
    tela.edPlcMen->edCodigo->setFocus();
    QTest::keyClicks(tela.edPlcMen->edCodigo, QStringLiteral("31"));
    teste::CliqueDoUsuario(tela.btGravar);
    EXPECT_EQ(tela.result(), QDialog::Accepted);
    EXPECT_EQ(CarregaConfiguracao(dm())->plcMensalidade, 31);
}

// A whole-number setting takes no sign: "-3" pasted into "Qtde de dias
// retroativo" (which would turn the back-dating limit off for everyone) is
// refused, naming the field, and nothing is written; a negative stored
// before is shown as it stands and kept while nobody edits it.
TEST_F(ConfiguracaoBanco, NumeroInteiroColadoComSinalERecusado)
{
    sessao().InfoUsuario.Usr_Codigo = 7;
    // Written straight to the table because the screen would refuse a negative. The 5 is the value
    // that must survive the refused save.
    dm().executa(QStringLiteral("update config set cfg_permlctoretroativo = 5, cfg_idadelimite = -2"));
    TFrmConfiguracao tela(nullptr, dm());
    tela.show();
    QApplication::setActiveWindow(&tela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    EXPECT_EQ(tela.edIdadeLimite->text(), QStringLiteral("-2")) << "shown as stored";
    MostraControle(tela.edPermLctoRetroativo);
    tela.edPermLctoRetroativo->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("-3"));
    QTest::keyClick(tela.edPermLctoRetroativo, Qt::Key_V, Qt::ControlModifier);
    // Confirms that the pasted sign reached the field; otherwise the refusal below would prove
    // nothing.
    ASSERT_EQ(tela.edPermLctoRetroativo->text(), QStringLiteral("-3"));
    QTest::keyClick(tela.edPermLctoRetroativo, Qt::Key_F5);
    // Exactly one message: the stored -2 in the age limit, which nobody touched, gives none.
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].first.startsWith(
        QStringLiteral("\"-3\" em \"Qtde de dias retroativo\" não é um valor válido.")))
        << mensagens[0].first.toStdString();
    EXPECT_NE(tela.result(), QDialog::Accepted);
    EXPECT_EQ(CarregaConfiguracao(dm())->permLctoRetroativo, 5);

    mensagens.clear();
    // Selects the refused "-3" so that the typed 3 replaces it instead of being added to it.
    tela.edPermLctoRetroativo->selectAll();
    QTest::keyClicks(tela.edPermLctoRetroativo, QStringLiteral("3"));
    teste::CliqueDoUsuario(tela.btGravar);
    EXPECT_EQ(tela.result(), QDialog::Accepted) << (mensagens.empty() ? "" : mensagens.back().first.toStdString());
    EXPECT_EQ(CarregaConfiguracao(dm())->permLctoRetroativo, 3);
    EXPECT_EQ(CarregaConfiguracao(dm())->idadeLimite, -2) << "the stored negative nobody edited";
}

// The installation's own settings have their tab, for the support session
// only: saved, they are the session's at once; a kinship list that is no list
// of codes is refused and nothing is written.
TEST_F(ConfiguracaoBanco, AbaInstalacaoDoSuporteGravaOQueAInstalacaoLe)
{
    // Ends with true, and the screen used further down relies on that: it is built as the support
    // session's.
    for (const bool suporte : {false, true}) {
        sessao().SessaoSuporte = suporte;
        TFrmConfiguracao tela(nullptr, dm());
        EXPECT_EQ(tela.pcItens->tabText(3), QStringLiteral("&4 - Instalação"));
        EXPECT_EQ(tela.pcItens->isTabVisible(3), suporte);
    }
    sessao().InfoUsuario.Usr_Codigo = 0;
    dm().executa(QStringLiteral("insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) "
                                "values (41, '1.01.01.0041', 'RENEGOCIACOES', 'C')"));
    TFrmConfiguracao tela(nullptr, dm());
    tela.show();
    // The x makes it no list of codes, so the save stops; the null column below shows that nothing
    // was written.
    tela.edPrtFilho->setText(QStringLiteral("3,x"));
    tela.btGravar->click();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].first.contains(QStringLiteral("Parentescos de filho")));
    EXPECT_TRUE(coluna(QStringLiteral("cfg_prtfilho")).isNull());

    mensagens.clear();
    tela.ckHrExpediente->setChecked(true);
    tela.edPlcReneg->edCodigo->setText(QStringLiteral("41"));
    // Runs the search that setText does not, so the account is resolved before saving.
    tela.edPlcReneg->busca();
    tela.edPrtFilho->setText(QStringLiteral("3,4"));
    tela.ckAppCliente->setChecked(true);
    tela.edCodCliente->setText(QStringLiteral("CLI-0042"));
    tela.ckDtVctoDiaMovCc->setChecked(true);
    tela.edPreConsulta->setPlainText(QStringLiteral("PESO\nALTURA\nPRESSAO"));
    tela.btGravar->click();
    ASSERT_EQ(tela.result(), QDialog::Accepted) << (mensagens.empty() ? "" : mensagens.back().first.toStdString());

    // Refers to the live session, which the save has to update by itself; nothing is reloaded
    // here. Checked boxes arrive as 1.
    const TInfoCfg &c = sessao().InfoCfg;
    EXPECT_EQ(c.Cfg_HrExpediente, 1);
    EXPECT_EQ(c.Cfg_PlcRenegociacao, 41);
    EXPECT_EQ(c.Cfg_PrtFilho, QStringLiteral("3,4"));
    EXPECT_EQ(c.Cfg_ModAppCliente, 1);
    EXPECT_EQ(c.Cfg_CodCLiente, QStringLiteral("CLI-0042"));
    EXPECT_EQ(c.Cfg_DtVctoDiaMovCc, 1);
    EXPECT_EQ(c.Cfg_PreConsulta, QStringLiteral("PESO\nALTURA\nPRESSAO"));

    // Read back as they were saved.
    TFrmConfiguracao outra(nullptr, dm());
    outra.show();
    // The second screen is filled from the database alone. Reading its controls back must give the
    // stored configuration, so loading and collecting the fields loses nothing.
    EXPECT_EQ(outra.configuracaoDaTela(), *CarregaConfiguracao(dm()));
    // The line breaks must survive the trip through the database as well, since the text has one
    // item per line.
    EXPECT_EQ(outra.edPreConsulta->toPlainText(), QStringLiteral("PESO\nALTURA\nPRESSAO"));
}
