// The member record on screen: its tabs bound to their lists, the actions on
// them, the side dialogs (attachments, contract download, phone capture, CPF
// lookup, contact update) and the printouts it asks for by name.

#include "figurateste.h"
#include "fixtureficha.h"
#include "servidores.h"
#include "servidorhttp.h"

#include "core/base/instalacao.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/memoformatado.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/forms/campoconsulta.h"
#include "core/network/servicos.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/menuprincipal.h"
#include "members/anexosassociado.h"
#include "members/captura.h"
#include "members/consultacpf.h"
#include "members/telas/frmatualizacaocadastro.h"
#include "members/telas/frmcadappnotificacao.h"
#include "members/telas/frmcadassociado.h"
#include "members/telas/frmconsultacpf.h"
#include "members/telas/frmdownloadcontrato.h"
#include "members/telas/frmpessoaanexo.h"
#include "members/telas/frmtethercelular.h"
#include "members/telas/telasassociado.h"

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using namespace velkor;
using velkor::teste::FichaAssociado;
using velkor::teste::PngDeTeste;
using velkor::teste::PreContratos;
using velkor::teste::ServidorHttp;

namespace {

// The member record on the fixture: every list read once, when its tab is
// first shown, with the rows and colours the office reads them by.
class TelaFicha : public FichaAssociado {
protected:
    // The base fixture comes first, then the session values and the standing answer to questions,
    // and the form last, so that whatever it reads while opening on Membro is already in place.
    void SetUp() override
    {
        FichaAssociado::SetUp();
        sessao().InfoEmp.Emp_geradorAssoc = QStringLiteral("GEN_ASSOCIADO");
        sessao().InfoCfg.Cfg_ModAppCliente = 1;
        respostaPergunta = BotaoSim;
        f = std::make_unique<TFrmCadAssociado>(nullptr);
        f->DefineModo(ModoCadastro::Alteracao, Membro);
        f->show();
    }
    // The form is destroyed before the base fixture is taken down, so it never outlives the data
    // it was opened on.
    void TearDown() override
    {
        f.reset();
        FichaAssociado::TearDown();
    }
    // The argument must be a page of pgComplementos itself; for a grid that is its parentWidget(),
    // not the grid.
    void aba(QWidget *dentro) { f->pgComplementos->setCurrentWidget(dentro); }
    // A cell without an item reads as empty text, so a wrong row or column fails the comparison
    // instead of dereferencing null.
    QString celula(TZNStg *g, int r, int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); }
    std::unique_ptr<TFrmCadAssociado> f;
};

// Walks through the tabs one by one. Each list is checked right after its page is shown, because
// showing the page is what loads it; nothing here asks for a load directly.
TEST_F(TelaFicha, AbasCarregamNaPrimeiraVisitaComStatusECores)
{
    // Checked before the first visit: opening the record must not have read the instalments yet.
    EXPECT_FALSE(f->abaCarregada(AbaFicha::Mensalidade));
    aba(f->dbgMensalidade->parentWidget());
    ASSERT_EQ(f->dbgMensalidade->rowCount(), 6);
    // Column 3 of the six rows is joined into one string, so a single comparison checks both
    // statuses and order. PPAANN puts the first N at index 4, the row that must come up selected.
    QString status;
    for (int r = 0; r < 6; ++r) status += celula(f->dbgMensalidade, r, 3);
    EXPECT_EQ(status, QStringLiteral("PPAANN"));
    EXPECT_EQ(f->dbgMensalidade->currentRow(), 4);  // the first pending one
    EXPECT_EQ(f->dbgMensalidade->item(0, 0)->foreground().color(), QColor(Qt::blue));
    EXPECT_EQ(f->dbgMensalidade->item(2, 0)->foreground().color(), QColor(Qt::blue));
    // due in February, shown in December: overdue
    EXPECT_EQ(f->dbgMensalidade->item(4, 0)->foreground().color(), QColor(232, 0, 0));
    // The amount is compared as displayed text, with a decimal comma.
    EXPECT_EQ(celula(f->dbgMensalidade, 4, 2), QStringLiteral("89,90"));

    aba(f->dbgRemocao->parentWidget());
    ASSERT_EQ(f->dbgRemocao->rowCount(), 1);
    EXPECT_EQ(celula(f->dbgRemocao, 0, 6), QStringLiteral("JOSE"));
    aba(f->dbgEquipamento->parentWidget());
    EXPECT_EQ(f->dbgEquipamento->rowCount(), 1);
    // PageControl1 is a page of pgComplementos with tabs of its own. Showing it loads the inner
    // tab that is current; the other inner tabs load when their index is set.
    aba(f->PageControl1);
    EXPECT_EQ(f->dbgHistorico->rowCount(), 1);
    f->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(f->dbgEvento->rowCount(), 1);
    f->PageControl1->setCurrentIndex(3);
    EXPECT_EQ(celula(f->dbHistCobranca, 0, 3), QStringLiteral("08:00"));
    aba(f->PageControl2);
    f->PageControl2->setCurrentIndex(1);
    EXPECT_EQ(celula(f->dbgRequisicoes, 0, 3), QStringLiteral("DR HOUSE"));
    f->PageControl2->setCurrentIndex(0);
    EXPECT_EQ(f->dbgConsulta->rowCount(), 1);  // only the finished booking
    aba(f->dbgAnexo->parentWidget());
    EXPECT_EQ(celula(f->dbgAnexo, 0, 2), QStringLiteral("RG"));
    aba(f->PageControl3);
    // The notifications are stored by CPF, not by member code, so the field has to be filled
    // before their tab is opened for its only load.
    f->edCpf->setText(QStringLiteral("12345678909"));
    f->PageControl3->setCurrentIndex(1);
    EXPECT_EQ(celula(f->rzNotificacaoApp, 0, 2), QStringLiteral("AVISO"));

    // a list already read is not read again by a new visit
    executa("insert into pessoahistorico (phi_codigo, pes_codigo, phi_titulo) values (900, 500, 'NOVA')");
    // Goes to another page and back so that the history is really shown a second time. The table
    // has just gained a row, and a count still at 1 proves the grid was not read again.
    aba(f->dbgAnexo->parentWidget());
    aba(f->PageControl1);
    f->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(f->dbgHistorico->rowCount(), 1);
    EXPECT_TRUE(mensagens.empty());
}

// Tries a received instalment first and then a deletable one. Row 0 has status P and is refused
// with a message; row 5 has status N and goes through.
TEST_F(TelaFicha, ExcluirMensalidadePelaTelaRecarregaNaUltima)
{
    aba(f->dbgMensalidade->parentWidget());
    f->dbgMensalidade->setCurrentCell(0, 0);
    f->SbExcluirMenClick();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens.back().first,
              QStringLiteral("Essa parcela já foi recebida, sendo assim nâo é possível mais excluí-la."));
    f->dbgMensalidade->setCurrentCell(5, 0);
    f->SbExcluirMenClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Mensalidade excluída com sucesso."));
    // Six rows become five, so the old index 5 no longer exists and the selection must fall on the
    // new last row, index 4.
    EXPECT_EQ(f->dbgMensalidade->rowCount(), 5);
    EXPECT_EQ(f->dbgMensalidade->currentRow(), 4);
    EXPECT_EQ(titulos(1, 2), 0);
    EXPECT_TRUE(f->SbExcluirMen->isEnabled());
}

TEST_F(TelaFicha, AnexoAbertoDaPastaDoUsuarioEExecutavelPerguntaAntes)
{
    QTemporaryDir pasta;
    // Attachments are written below a temporary folder, and the opener is replaced by one that
    // only records the address, so the test launches no program.
    DefinePastaAnexos(pasta.filePath(QStringLiteral("anexos")));
    QList<QUrl> abertos;
    // The lambda holds abertos by reference, so it must be unset before this test returns.
    DefineAbridorUrl([&](const QUrl &u) {
        abertos << u;
        return true;
    });
    // Dated 2020 so that it sorts below the fixture's attachment: the list is newest first, which
    // puts the .exe at row 1.
    executa("insert into pessoaanexo (pes_codigo, pan_codigo, pan_titulo, pan_documento, pan_data, pan_ext) "
            "values (500, 90, 'PROGRAMA', 'MZ', '2020-01-01', '.exe')");
    aba(f->dbgAnexo->parentWidget());
    ASSERT_EQ(f->dbgAnexo->rowCount(), 2);
    f->dbgAnexo->setCurrentCell(0, 0);  // the newest: the fixture's RG
    f->dbgAnexoDblClick();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos.first().toLocalFile().startsWith(PastaAnexos()));
    // From here questions are answered with No, which makes the executable stop at its warning.
    respostaPergunta = BotaoNao;
    f->dbgAnexo->setCurrentCell(1, 0);
    f->dbgAnexoDblClick();
    EXPECT_EQ(abertos.size(), 1);  // refused at the warning
    // The file is written even though opening it was refused. Its name is pan_codigo followed by
    // pan_ext: 90 and .exe give 90.exe.
    EXPECT_TRUE(QFile::exists(QDir(PastaAnexos()).filePath(QStringLiteral("90.exe"))));
    // Both overrides are global to the process, so they are put back for the tests that follow.
    DefineAbridorUrl({});
    DefinePastaAnexos({});
}

TEST_F(TelaFicha, TelasRegistradasPorNome)
{
    // Registration has to come first: a form can be asked for by name only once it is in the
    // action table, and the loop checks each of the four names there.
    RegistraTelasAssociado();
    for (const char *t : {"TFrmPessoaAnexo", "TFrmAtualizacaoCadastro", "TFrmDownloadContrato", "TFrmTetherCelular"})
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(t))) << t;
    TFrmPessoaAnexo anexos(nullptr, QStringLiteral("JOSE DA SILVA"), Membro);
    EXPECT_EQ(anexos.anexos().tamanho(), 1);
    // With the title left empty the dialog must name the missing field in its message.
    anexos.btIncluirAnexoClick();  // nothing typed
    EXPECT_TRUE(mensagens.back().first.contains(QStringLiteral("[Título]")));
}

// Follows the two buttons through a failed download, a good one and the import. Connect and save
// are never enabled together: save opens only once there are rows to import, and connect comes
// back after the import.
TEST_F(PreContratos, TelaDeDownloadImportaEVoltaAoInicio)
{
    velkor::teste::ServidorHttps servidor;
    // The address and the certificate are both needed, since the test server speaks HTTPS with a
    // certificate of its own.
    Instalacao::defineValor(QStringLiteral("servicos/appvenda"), servidor.url());
    Instalacao::defineValor(QStringLiteral("servicos/appvendaca"), servidor.certificado());
    sessao().InfoCfg.Cfg_CodCLiente = QStringLiteral("77");
    respostaPergunta = BotaoSim;
    TFrmDownloadContrato t(nullptr);
    // A failed download must leave the dialog as it was, with connect enabled for another try and
    // save still closed, and the message must carry the HTTP status.
    servidor.responde(QStringLiteral("getanexo.php"), 500, QStringLiteral("falhou"));
    t.btConectarClick();
    EXPECT_TRUE(t.btConectar->isEnabled());
    EXPECT_FALSE(t.btGravar->isEnabled());
    EXPECT_TRUE(mensagens.back().first.contains(QStringLiteral("HTTP 500")));
    servidor.responde(QStringLiteral("getanexo.php"), 200,
                      QStringLiteral(R"([{"pes_codigo":"A1","pes_nome":"ANA","pes_vendedornome":"PEDRO"}])"));
    t.btConectarClick();
    // The client code set in the session, 77, is part of the request path.
    EXPECT_EQ(servidor.pedidos().last().alvo, QByteArray("/ws/appvenda/77/getanexo.php"));
    ASSERT_EQ(t.dbgContratos->rowCount(), 1);
    EXPECT_TRUE(t.btGravar->isEnabled());
    EXPECT_FALSE(t.btConectar->isEnabled());
    t.btGravarClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Pré-Contratos importados com sucesso."));
    EXPECT_EQ(preContratos(), 1);
    EXPECT_TRUE(t.btConectar->isEnabled());
    EXPECT_FALSE(t.btGravar->isEnabled());
    // Removed so that later tests do not find the address of a server that is gone.
    Instalacao::removeValor(QStringLiteral("servicos/appvenda"));
    Instalacao::removeValor(QStringLiteral("servicos/appvendaca"));
}

TEST(CapturaCelular, CodigoSemNoveEPrimeiroPedidoNoQuartoTique)
{
    // Two hundred codes of six digits give 1200 digits to check, enough for a stray 9 to show up
    // even if the codes are drawn at random.
    for (int i = 0; i < 200; ++i) {
        const QString c = CodigoCaptura();
        ASSERT_EQ(c.size(), 6);
        for (QChar d : c) ASSERT_TRUE(d >= u'0' && d <= u'8') << c.toStdString();
    }
    const QByteArray png = PngDeTeste(4, 4);
    EXPECT_EQ(ImagemDaCaptura(R"({"sic_imgbase64":")" + png.toBase64() + R"("})"), png);
    // Valid JSON without the image key and text that is not JSON both give an empty result, so a
    // caller has one case to test.
    EXPECT_TRUE(ImagemDaCaptura(R"({"outra":"x"})").isEmpty());
    EXPECT_TRUE(ImagemDaCaptura("nao e json").isEmpty());

    ServidorHttp servidor;
    QTemporaryDir pasta;
    // The settings file is redirected before the address is stored, so the value lands in the
    // temporary folder.
    Instalacao::defineArquivo(pasta.filePath(QStringLiteral("instalacao.ini")));
    Instalacao::defineValor(QStringLiteral("servicos/captura"), servidor.base());
    DefineArquivoCaptura(pasta.filePath(QStringLiteral("foto.jpg")));
    // The key is in capitals here and in lower case above; both spellings must be read.
    servidor.defineResposta(200, R"({"SIC_IMGBASE64":")" + png.toBase64() + R"("})");
    TFrmTetherCelular t(nullptr);
    // The real timer is stopped so that only the calls below count as ticks: three pass without a
    // request and the fourth sends it.
    t.Timer1->stop();
    for (int i = 0; i < 3; ++i) t.Timer1Timer();
    EXPECT_TRUE(servidor.pedidos().isEmpty());
    t.Timer1Timer();
    ASSERT_EQ(servidor.pedidos().size(), 1);
    EXPECT_EQ(servidor.pedidos().first().alvo,
              QByteArray("/ws/dornixMobile/getimgdornixcapture.php?SIC_CODIGO=") + t.codigo().toLatin1());
    // The decoded bytes must equal the original PNG exactly. They are also saved as they are
    // further down, so the .jpg in the file name does not mean a conversion.
    EXPECT_EQ(t.imagem(), png);
    EXPECT_FALSE(t.Timer1->isActive());
    t.btGerarClick();
    QFile f(ArquivoCaptura());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), png);
    // Empty values undo the two redirections before the temporary folder disappears.
    DefineArquivoCaptura({});
    Instalacao::defineArquivo({});
}

TEST_F(TelaFicha, ConsultaCpfDesligadaSemEnderecoELigadaContraOServico)
{
    // Without an address the lookup counts as off, and the record opened in SetUp has its button
    // disabled.
    EXPECT_FALSE(ConsultaCpfLigada());
    EXPECT_FALSE(f->btVerificaCpf->isEnabled());

    ServidorHttp servidor;
    Instalacao::defineValor(QStringLiteral("servicos/consultacpf"), servidor.base());
    EXPECT_TRUE(ConsultaCpfLigada());
    const QByteArray png = PngDeTeste(40, 12);
    servidor.defineResposta(200, png);
    // The dialog writes its result into this field through the pointer it is given, so the field
    // is declared first and outlives the dialog.
    QLineEdit nome;
    TFrmConsultaCPF c(nullptr, &nome, QStringLiteral("01/02/1980"), QStringLiteral("123.456.789-09"));
    // The captcha request needs a running event loop, which a test body does not have. This one
    // runs for 300 ms and then quits.
    QEventLoop espera;
    QTimer::singleShot(300, &espera, &QEventLoop::quit);
    espera.exec();  // the captcha is fetched once the dialog is up
    ASSERT_EQ(servidor.pedidos().size(), 1);
    EXPECT_EQ(servidor.pedidos().first().alvo, QByteArray("/captcha"));
    EXPECT_FALSE(c.Image1->pixmap().isNull());
    // A good answer is ready before the first click, so the name can stay out only because the
    // captcha is empty.
    servidor.defineResposta(200, R"({"nome":"jose da silva"})");
    c.btConsultarClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("É necessário digitar o captcha."));
    c.EditCaptcha->setText(QStringLiteral("AB12"));
    c.btConsultarClick();
    // The service answers in lower case and the field receives the name in capitals.
    EXPECT_EQ(nome.text(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(servidor.pedidos().last().alvo, QByteArray("/consulta"));
    EXPECT_TRUE(servidor.pedidos().last().corpo.contains("\"captcha\":\"AB12\""));
    servidor.defineResposta(200, R"({"erro":"Captcha incorreto"})");
    // Cleared first, so that a name left by the good lookup cannot be taken for the result of this
    // one.
    nome.clear();
    c.btConsultarClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Captcha incorreto"));
    EXPECT_TRUE(nome.text().isEmpty());
    Instalacao::removeValor(QStringLiteral("servicos/consultacpf"));
}

TEST_F(TelaFicha, ImpressoesPedidasATelaDeImpressaoPeloNome)
{
    QList<QVariantMap> pedidos;
    // This action takes the place of the print form and only records the map it receives, so the
    // test checks what is asked for, not what is printed. It refers to pedidos, hence its removal
    // at the end.
    RegistraAcao(QStringLiteral("TFrmImpAssociado"),
                 [&](QWidget *, const QVariant &a) { pedidos << a.toMap(); });
    f->DefineModo(ModoCadastro::Alteracao, Membro);  // the actions follow what is registered
    aba(f->dbgMensalidade->parentWidget());
    // Row 4 is the first pending instalment. Its receipt must be refused without a print request,
    // which the count of 1 after the next click confirms.
    f->dbgMensalidade->setCurrentCell(4, 0);
    f->ReImprimirrecibo1Click();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Não é possível imprimir recibo de um título pendente."));
    f->dbgMensalidade->setCurrentCell(0, 0);
    f->ReImprimirrecibo1Click();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos.last().value(QStringLiteral("documento")).toInt(), 8);
    // The key sent is the code of the payment, bxa_codigo, and not that of the title; it is looked
    // up here for title 2, instalment 1.
    EXPECT_EQ(pedidos.last().value(QStringLiteral("chave")).toLongLong(),
              campo(QStringLiteral("select bxa_codigo from baixa where rpg_codigo = 2 and rpg_parcela = 1")).toLongLong());
    aba(f->dbgRemocao->parentWidget());
    f->dbgRemocao->setCurrentCell(0, 0);
    f->btImpRemClick();
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos.last().value(QStringLiteral("documento")).toInt(), 4);
    EXPECT_EQ(pedidos.last().value(QStringLiteral("chave")).toLongLong(), 9);
    aba(f->dbgDependente->parentWidget());
    // The letter is about the selected dependant, so a row must be current before the call; its
    // dep_codigo travels in the map.
    f->dbgDependente->setCurrentCell(0, 1);
    f->CartaDependente(10);
    ASSERT_EQ(pedidos.size(), 3);
    EXPECT_EQ(pedidos.last().value(QStringLiteral("dep_codigo")).toInt(), 1);
    RemoveAcao(QStringLiteral("TFrmImpAssociado"));
}

// Re-pricing one instalment from the record is the instalment adjustments'
// work: it follows their right (the line of the menu item that opens them).
TEST_F(TelaFicha, AlterarValorDeParcelaSegueODireitoDoReajuste)
{
    // An empty action is enough to make the form available, which leaves the right as the only
    // thing that can switch the menu item.
    RegistraAcao(QStringLiteral("TFrmTrocaValorMensalidade"), [](QWidget *, const QVariant &) {});
    const int linha = TagDoAlvo(QStringLiteral("TFrmAtVlrMensalidade")) % 1000;
    ASSERT_GT(linha, 0);
    // Support mode is turned off so that the permission table decides.
    sessao().SessaoSuporte = false;
    for (const bool permitido : {false, true}) {
        // Each line of the table is 30 characters, one flag followed by 29 ones. Only the first
        // flag differs between the two passes, so the menu item must depend on that one.
        sessao().TabelaPermissao[linha] = (permitido ? QStringLiteral("1") : QStringLiteral("0")) + QString(29, u'1');
        // A new record is opened in each pass, after the table has changed, so that its actions
        // are worked out from the current flag.
        TFrmCadAssociado ficha(nullptr);
        ficha.DefineModo(ModoCadastro::Alteracao, Membro);
        ficha.show();
        EXPECT_EQ(ficha.Alterarvalordeparcela1->isEnabled(), permitido) << permitido;
    }
    RemoveAcao(QStringLiteral("TFrmTrocaValorMensalidade"));
}

TEST_F(TelaFicha, InclusaoListasVaziasENotificacaoRecusada)
{
    TFrmCadAssociado novo(nullptr);
    // Inclusion with key 0 means there is no stored member to read lists for.
    novo.DefineModo(ModoCadastro::Inclusao, 0);
    novo.show();
    novo.pgComplementos->setCurrentWidget(novo.dbgMensalidade->parentWidget());
    // The visit still marks the tab as loaded, with an empty grid and not an error.
    EXPECT_TRUE(novo.abaCarregada(AbaFicha::Mensalidade));
    EXPECT_EQ(novo.dbgMensalidade->rowCount(), 0);
    // CPF and name are filled in, so the refusal can come only from the member not being stored
    // yet.
    novo.edCpf->setText(QStringLiteral("12345678909"));
    novo.edNome->setText(QStringLiteral("ANA"));
    novo.btIncluinotClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Para enviar notificação a pessoa tem que obrigatóriamente ser um "
                                                     "associado já cadastrado, e possuir cpf."));
    novo.SpeedButton1Click();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Só é possível lançar históricos após o cadastro ter sido feito."));
}

// Opens the dialog twice, once to cancel and once to save. Cancelling leaves an event but no
// update date; saving writes just the field that was changed.
TEST_F(FichaAssociado, DialogoDeAtualizacaoCadastral)
{
    // The district is created first because the person row refers to it by code 3, while the event
    // text shows its name.
    executa("insert into bairro (bai_codigo, bai_descricao) values (3, 'CENTRO')");
    executa("update pessoa set pes_cep = '87.020-000', pes_endereco = 'RUA A', pes_numero = '5', bai_codigo = 3, "
            "pes_fone = '(44) 3333-4444' where pes_codigo = 500");
    respostaPergunta = BotaoSim;
    {
        // The first dialog lives in its own block, so it is gone before the second one reads the
        // member.
        TFrmAtualizacaoCadastro a(nullptr, QStringLiteral("JOSE DA SILVA"), Membro);
        EXPECT_EQ(a.edEndereco->text(), QStringLiteral("RUA A"));
        EXPECT_EQ(a.edBairro->codigo(), 3);
        a.btCancelarClick();
        EXPECT_FALSE(ultimoEvento(QStringLiteral("CANCELAMENTO DE ATUALIZAÇÃO")).isEmpty());
        EXPECT_TRUE(campo(QStringLiteral("select pes_dtultatcad from pessoa where pes_codigo = 500")).isNull());
    }
    TFrmAtualizacaoCadastro a(nullptr, QStringLiteral("JOSE DA SILVA"), Membro);
    a.edNumero->setText(QStringLiteral("77"));
    // Another desk's new phone while the dialog is open: the save writes only the number.
    executa("update pessoa set pes_fone = '(44) 3131-3131' where pes_codigo = 500");
    a.btGravarClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Cadastro atualizado com sucesso."));
    EXPECT_EQ(campo(QStringLiteral("select pes_numero from pessoa where pes_codigo = 500")).toString(),
              QStringLiteral("77"));
    // The dialog was opened with 3333-4444 on screen. Finding 3131-3131 after the save shows that
    // unchanged fields are not written back over newer data.
    EXPECT_EQ(campo(QStringLiteral("select pes_fone from pessoa where pes_codigo = 500")).toString(),
              QStringLiteral("(44) 3131-3131"));
    // The district was not edited, yet the event lists it, by name.
    EXPECT_TRUE(ultimoEvento(QStringLiteral("ATUALIZAÇÃO CADASTRAL")).contains(QStringLiteral("BAIRRO : CENTRO")));
}

TEST_F(FichaAssociado, NotificacaoNaoAceitaDizOMotivoEFicaSemDataDeEnvio)
{
    velkor::teste::ServidorHttps servidor;
    sessao().InfoCfg.Cfg_CodCLiente = QStringLiteral("0042");
    Instalacao::defineValor(QStringLiteral("servicos/appcliente"), servidor.url());
    Instalacao::defineValor(QStringLiteral("servicos/appclientechave"), QStringLiteral("abc"));
    Instalacao::defineValor(QStringLiteral("servicos/appclienteca"), servidor.certificado());
    // The status is 200 but the body is a refusal, so success has to be judged by the text and not
    // by the HTTP status alone.
    servidor.responde(QStringLiteral("setnotificaapp.php"), 200, QStringLiteral("cpf sem cadastro no app"));
    TFrmCadAppNotificacao n(nullptr, QStringLiteral("JOSE DA SILVA"), QStringLiteral("987.654.321-00"));
    n.show();
    n.edTitulo->setText(QStringLiteral("Aviso"));
    n.edDescricao->setPlainText(QStringLiteral("Linha 1\nLinha 2"));
    n.btGravarClick();
    // Storing and sending are separate results: the dialog confirms because the row was saved,
    // even though the app did not take it.
    EXPECT_TRUE(n.bConfirmou) << "stored: the record's list is refreshed";
    EXPECT_EQ(mensagens.back().first,
              QStringLiteral("Notificação gravada, mas não aceita pelo aplicativo: cpf sem cadastro no app"));
    EXPECT_EQ(mensagens.back().second, MsgAlerta);
    // The send date must stay null, which keeps a refused notification distinct from a delivered
    // one. The CPF is matched with its punctuation, as it was given to the dialog.
    EXPECT_TRUE(campo(QStringLiteral("select pap_dthrenvioweb from pessoappnotificacao where pes_cpf = ?"),
                      {QStringLiteral("987.654.321-00")})
                    .isNull());
    // Exactly one request: a refusal is not retried.
    EXPECT_EQ(servidor.pedidos().size(), 1);
}

}  // namespace
