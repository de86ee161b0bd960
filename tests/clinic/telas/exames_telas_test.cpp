// The exam request and its finishing dialog, the certificate and the
// referral screens, and the record's tabs that list and print them again,
// offscreen.

#include "cliqueusuario.h"
#include "fixtureexames.h"
#include "telas/aoabrir.h"

#include "clinic/agendamento.h"
#include "clinic/colunasmedico.h"
#include "clinic/encaminhamentos.h"
#include "clinic/exames.h"
#include "clinic/tabelaamb.h"
#include "clinic/telas/abadocumentos.h"
#include "clinic/telas/campocid.h"
#include "clinic/telas/frmencaminhamento.h"
#include "clinic/telas/frmfinalizacaoatendimentoag.h"
#include "clinic/telas/frmfinsolexame.h"
#include "clinic/telas/frmcadmedprescricao2.h"
#include "clinic/telas/frmfinprescmedica.h"
#include "clinic/telas/frmimpatestado.h"
#include "clinic/telas/frmprescricaomed.h"
#include "clinic/telas/frmprontuario.h"
#include "clinic/telas/frmsolicitacaoexame.h"
#include "clinic/telas/saidadocumento.h"
#include "clinic/telas/telasclinica.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/data.h"
#include "core/components/znhora.h"
#include "core/components/znstg.h"
#include "core/report/destino.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Exercises the exam, certificate and referral screens and the record's tabs one at a time,
// checking what each stores, says and prints. Printed documents are caught in `emitidos` and
// messages in the base fixture's `mensagens`, so a test can look at both after a screen has
// finished. The exam request's finishing dialog is answered by a handler that reads `obsFinal`,
// `cidFinal` and `gravarFinal`, which must be set before the request is saved. The doctor at work
// comes from the session, which `usuario` changes in the middle of some tests. A separate test at
// the end covers the upper-case memo.
class TelasExames : public FixtureExames {
protected:
    // The session gets its doctor here, after the base fixture and before any screen is built,
    // because the screens take the user from the session.
    void SetUp() override
    {
        FixtureExames::SetUp();
        RegistraTelasClinica();
        usuario(DraHelena);
        sessao().InfoEmp.Emp_CidadeUF = QStringLiteral("GOIÂNIA - GO");
        // The document and its destination are copied, so they can be read after the screen that
        // made them is gone.
        relatorio::DefineDesvioImpressao([this](const relatorio::Documento &d, const relatorio::DestinoImpressao &s) {
            emitidos.push_back({d, s});
        });
        // Stands in for showing the finishing dialog. It reads the three fields at the moment of
        // the call, so with the defaults it fills in nothing and cancels, and a test that sets
        // `gravarFinal` first gets a saved and printed request.
        TFrmSolicitacaoExame::ExibeFinalizacao = [this](TFrmFinSolExame &f) {
            f.edObs->setPlainText(obsFinal);
            f.edCid->edCid->setText(cidFinal);
            if (gravarFinal)
                f.btGravarClick();
            else
                f.btCancelarClick();
        };
    }
    // Both handlers capture `this`, so they are replaced before the fixture goes away. The session
    // is emptied too, or the next test would start with this one's doctor.
    void TearDown() override
    {
        relatorio::DefineDesvioImpressao({});
        TFrmSolicitacaoExame::ExibeFinalizacao = [](TFrmFinSolExame &d) { d.exec(); };
        sessao().InfoUsuario = TInfoUsuario{};
        sessao().InfoEmp.Emp_CidadeUF.clear();
        FixtureExames::TearDown();
    }
    // Changes the session only. Any code other than DraHelena's gets the second doctor's name, and
    // both share one CRM, so a third doctor should have the code set directly.
    void usuario(qint64 medico)
    {
        sessao().InfoUsuario.Usr_Codigo = int(medico);
        sessao().InfoUsuario.Usr_nomeCompleto = medico == DraHelena ? QStringLiteral("HELENA MARTINS")
                                                                    : QStringLiteral("PAULO SOUZA");
        sessao().InfoUsuario.Usr_crm = QStringLiteral("4321");
    }
    // Looks for part of a text in all the messages since the list was last cleared, not just the
    // latest. A test that needs to know when something was said has to clear the list first.
    bool houveMensagem(const QString &texto) const
    {
        for (const auto &[t, k] : mensagens)
            if (t.contains(texto)) return true;
        return false;
    }
    // Reads column 0 of each row from top to bottom. A cell without an item gives an empty string,
    // so the list's length still equals the row count.
    QStringList codigosGrade(const TZNStg *g) const
    {
        QStringList c;
        for (int r = 0; r < g->rowCount(); ++r) c << (g->item(r, 0) ? g->item(r, 0)->text() : QString());
        return c;
    }
    // Follows the user's path: search, then Enter on the grid to take the current row. The
    // frequent filter has to be off beforehand unless the exam is marked, or the search has
    // nothing to find.
    void adiciona(TFrmSolicitacaoExame &f, const QString &busca)
    {
        f.edExame->setText(busca);
        f.Pesquisa();
        QTest::keyClick(f.stAmb, Qt::Key_Return);
    }

    // One printed document together with where it was sent, so a test can tell a preview from
    // direct printing.
    struct Emitido {
        relatorio::Documento documento;
        relatorio::DestinoImpressao destino;
    };
    std::vector<Emitido> emitidos;
    QString obsFinal, cidFinal;
    // False answers the finishing dialog with Cancel, true with Save.
    bool gravarFinal = false;
};

TEST_F(TelasExames, AbreComOsFrequentesEDesmarcadoMostraTodos)
{
    // The mark has to be made before the screen is built, as the list is expected to be filled on
    // opening. It belongs to one doctor, which the second half of the test relies on.
    ASSERT_TRUE(AlternaFrequenteAmb(dm(), RaioX, int(DraHelena)).ok());
    TFrmSolicitacaoExame f(nullptr, prontuario, agendamento);
    EXPECT_TRUE(f.cbFrequente->isChecked());
    EXPECT_EQ(codigosGrade(f.stAmb), QStringList{QStringLiteral("103")});
    EXPECT_EQ(f.stAmb->item(0, 2)->text(), QStringLiteral("SIM"));
    // Unticking the filter takes the list from the one marked exam to all five in the table.
    f.cbFrequente->click();
    EXPECT_EQ(f.stAmb->rowCount(), 5);
    // Another doctor sees none of her marks.
    usuario(DrPaulo);
    TFrmSolicitacaoExame outro(nullptr, prontuario, agendamento);
    EXPECT_EQ(outro.stAmb->rowCount(), 0);
    // Enter on an empty grid has no current row to take, so the screen has to say so and add
    // nothing.
    QTest::keyClick(outro.stAmb, Qt::Key_Return);
    EXPECT_TRUE(houveMensagem(SemExameParaSelecionar));
}

TEST_F(TelasExames, RepetidoRecusadoGrupoRepeteExclusaoEGravacaoComCancelarNoFinal)
{
    TFrmSolicitacaoExame f(nullptr, prontuario, agendamento);
    f.cbFrequente->click();
    // The same exam is searched in small and then in capital letters. Both find code 103, so the
    // second attempt is refused as a repeat. The search box is emptied after the first one, ready
    // for the next.
    adiciona(f, QStringLiteral("torax"));
    EXPECT_TRUE(f.edExame->text().isEmpty());
    adiciona(f, QStringLiteral("TORAX"));
    EXPECT_TRUE(houveMensagem(ExameRepetido));
    // A group skips the check for repeats that a single exam goes through. Added twice, its two
    // exams follow the X-ray twice, which makes 1 + 2 + 2 = 5 rows.
    f.AdicionaGrupo(GrupoRotina);
    f.AdicionaGrupo(GrupoRotina);
    // The group's exams come by name.
    EXPECT_EQ(codigosGrade(f.stExames), (QStringList{QStringLiteral("103"), QStringLiteral("102"), QStringLiteral("101"),
                                                     QStringLiteral("102"), QStringLiteral("101")}));
    // Deleting asks for confirmation, so the answer is set before the key is pressed. Removing row
    // 0 takes out the X-ray and leaves the four group rows.
    respostaPergunta = BotaoSim;
    f.stExames->selectRow(0);
    QTest::keyClick(f.stExames, Qt::Key_Delete);
    ASSERT_EQ(f.exames().size(), 4);
    f.btImprimir->click();
    ASSERT_TRUE(f.bExameGravado);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // The block numbers the rows that were left, from 01 to 04 in grid order. The deleted exam
    // leaves no gap, and a repeated exam gets a line of its own each time.
    EXPECT_EQ(LinhasBlocoExame(dm(), f.iCodExame),
              (QStringList{QStringLiteral("01 - GLICEMIA DE JEJUM"), QStringLiteral("02 - HEMOGRAMA COMPLETO"),
                           QStringLiteral("03 - GLICEMIA DE JEJUM"), QStringLiteral("04 - HEMOGRAMA COMPLETO")}));
    // "Cancelar" at the end: the block is on the record, nothing printed.
    EXPECT_TRUE(textoProntuario().contains(QStringLiteral("01 - GLICEMIA DE JEJUM")));
    EXPECT_TRUE(emitidos.empty());
    // The note is written by the finishing dialog, so cancelling it leaves the column null
    // although the request itself is stored.
    EXPECT_TRUE(umValor(QStringLiteral("select exs_obs from exame where exs_codigo = ?"), {f.iCodExame}).isNull());
}

TEST_F(TelasExames, PedidoNomeiaOPacienteComoAgendadoEDigitosVaoParaAPesquisa)
{
    // The name is changed on the booking alone, before the screen opens. The screen and the
    // printed request must both follow the booking and not the member's registered name.
    dm().executa(QStringLiteral("update agmedica set agm_pessoa = 'MARIA D. SOUZA' where agm_codigo = ?"), {agendamento});
    TFrmSolicitacaoExame f(nullptr, prontuario, agendamento);
    EXPECT_EQ(f.lbPaciente->text(), QStringLiteral("MARIA D. SOUZA"));
    f.cbFrequente->click();
    // A code typed on the grid, from the main keys and the keypad alike.
    QTest::keyClick(f.stAmb, Qt::Key_1);
    EXPECT_EQ(f.edExame->text(), QStringLiteral("1"));
    // The second digit replaces the first: after 1 and then 0 typed on the grid the box holds "0",
    // not "10". Each key typed there starts a new search.
    QTest::keyClick(f.stAmb, Qt::Key_0, Qt::KeypadModifier);
    EXPECT_EQ(f.edExame->text(), QStringLiteral("0"));
    QTest::keyClick(f.stAmb, Qt::Key_T);
    EXPECT_EQ(f.edExame->text(), QStringLiteral("T"));

    // Set before `btGravar`, because the finishing dialog opens, is answered and prints inside
    // that click.
    gravarFinal = true;
    adiciona(f, QStringLiteral("TORAX"));
    f.btGravar->click();
    ASSERT_TRUE(f.bExameGravado);
    ASSERT_EQ(emitidos.size(), 1u);
    EXPECT_TRUE(emitidos[0].documento.paginas.front().contem(QStringLiteral("MARIA D. SOUZA")));
    EXPECT_FALSE(emitidos[0].documento.paginas.front().contem(QStringLiteral("SRA MARIA DAS DORES")));
}

// A new doctor whose mark column the AMB table can no longer take (its count
// of structure changes is spent): the screen says what the administrator
// must do and opens on the whole table, without marks, and the request is
// still made in his name.
TEST_F(TelasExames, MedicoAlemDoLimiteDaTabelaAmbPedeSemMarcas)
{
    // A code with no mark column of its own, so opening the screen is what tries to create one.
    constexpr int Novo = 30;
    dm().executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, col_paramentro, col_situacao) "
                                "values (?, 'DR. NOVO', '00000100', 1)"),
                 {Novo});
    // The refusals below are provoked, so the fixture must not count the database errors as
    // failures.
    errosEsperados = true;
    Desfecho limite = Desfecho::feito();
    // Spends the table's structure changes by adding a column for one made-up doctor after
    // another, stopping at the first refusal or after 300 tries. The assertion on the text proves
    // that the limit stopped the loop and not some other error, and it also fails if no refusal
    // ever came.
    for (int outro = 1000; outro < 1300 && limite.ok(); ++outro)
        limite = CriaColunasMedico(dm(), {ColunaFrequenteAmb()}, outro);
    ASSERT_EQ(limite.texto, LimiteAlteracoesTabela(QStringLiteral("amb")));
    // Emptied so that the single message counted below can come only from opening the screen.
    mensagens.clear();

    sessao().InfoUsuario.Usr_Codigo = Novo;
    TFrmSolicitacaoExame f(nullptr, prontuario, agendamento);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens.front().first, LimiteAlteracoesTabela(QStringLiteral("amb")));
    // Without a mark column there is nothing to filter or mark, so the filter is both off and
    // disabled. That is also why this test searches without unticking it first.
    EXPECT_FALSE(f.cbFrequente->isChecked());
    EXPECT_FALSE(f.cbFrequente->isEnabled());
    EXPECT_FALSE(f.btFrequente->isEnabled());
    EXPECT_EQ(f.stAmb->rowCount(), 5);
    EXPECT_EQ(f.stAmb->item(0, 2)->text(), QStringLiteral("NÃO"));

    adiciona(f, QStringLiteral("TORAX"));
    f.btGravar->click();
    ASSERT_TRUE(f.bExameGravado);
    // The missing column affects the marks alone: the request still carries the new doctor's code.
    EXPECT_EQ(umValor(QStringLiteral("select col_codigo from exame where exs_codigo = ?"), {f.iCodExame}).toInt(), Novo);
}

TEST_F(TelasExames, SemExamesNaoGrava)
{
    TFrmSolicitacaoExame f(nullptr, prontuario, agendamento);
    // The check comes before anything is written, so a refused request leaves neither a row nor
    // the `bExameGravado` flag that callers look at.
    f.btGravar->click();
    EXPECT_FALSE(f.bExameGravado);
    EXPECT_TRUE(houveMensagem(SemExames));
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from exame")).toInt(), 0);
}

TEST_F(TelasExames, GravarNoFinalGuardaImprimeEFalhaFicaAberto)
{
    qint64 codigo = 0;
    // The request is stored directly, without its screen, because the finishing dialog works on
    // one that already exists and only needs its key.
    ASSERT_TRUE(GravaSolicitacaoExame(dm(), agendamento, int(DraHelena), {{Hemograma, QString(), 0}}, codigo).ok());
    TFrmFinSolExame f(nullptr, QStringLiteral("MARIA DAS DORES"), prontuario, codigo);
    // The text is put in capitals as it is set, before saving, so what the doctor sees is what
    // will be stored and printed.
    f.edObs->setPlainText(QStringLiteral("diabetes"));
    EXPECT_EQ(f.edObs->toPlainText(), QStringLiteral("DIABETES"));
    f.edCid->edCid->setText(QStringLiteral("J11"));
    // Setting the code from a program does not look it up, so the lookup is called as leaving the
    // field would do.
    f.edCid->MostraDescricao();
    EXPECT_EQ(f.edCid->edCidDesc->text(), QStringLiteral("INFLUENZA"));
    f.btGravarClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    ASSERT_EQ(emitidos.size(), 1u);
    EXPECT_TRUE(emitidos[0].documento.paginas.front().contem(QStringLiteral("CID:  J11 - INFLUENZA")));
    EXPECT_TRUE(emitidos[0].documento.paginas.front().contem(QStringLiteral("HELENA MARTINS")));
    // The request goes straight to the printer, unlike the referral reprinted from the record's
    // tab, which opens a preview.
    EXPECT_FALSE(emitidos[0].destino.visualizar);

    // An unknown code is reported in the description field itself, not in a message or as an
    // error.
    f.edCid->edCid->setText(QStringLiteral("Q00"));
    f.edCid->MostraDescricao();
    EXPECT_EQ(f.edCid->edCidDesc->text(), QStringLiteral("CID não encontrado."));

    // A record no longer there: undone, shown, the dialog stays.
    errosEsperados = true;
    // The request's key is valid but the record's is not, so the note can be written and the
    // record cannot. Both belong to one transaction: the note must still be DIABETES afterwards
    // and not OUTRA, and nothing more is printed.
    TFrmFinSolExame falha(nullptr, QStringLiteral("MARIA DAS DORES"), prontuario + 999, codigo);
    falha.edObs->setPlainText(QStringLiteral("OUTRA"));
    falha.btGravarClick();
    EXPECT_NE(falha.result(), QDialog::Accepted);
    EXPECT_TRUE(houveMensagem(ErroGravacaoExame));
    EXPECT_EQ(umValor(QStringLiteral("select exs_obs from exame where exs_codigo = ?"), {codigo}).toString(),
              QStringLiteral("DIABETES"));
    EXPECT_EQ(emitidos.size(), 1u);
}

TEST_F(TelasExames, EncaminhamentoDoMedicoDoAgendamentoEFalhaMantemATela)
{
    // The session user is deliberately not the booking's doctor. The referral must be stored under
    // DraHelena, which shows that its author comes from the booking and not from who is logged in.
    usuario(DrPaulo);
    TFrmEncaminhamento f(nullptr, QStringLiteral("MARIA DAS DORES"), agendamento);
    f.edPara->setText(QStringLiteral("cardiologista"));
    f.btGravar->click();
    EXPECT_TRUE(f.bEncaminhamentoGravado);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    const QVariantMap e = umaLinha(QStringLiteral("select col_codigo, enc_obs from encaminhamento"));
    EXPECT_EQ(e.value(QStringLiteral("COL_CODIGO")).toInt(), int(DraHelena));
    // A reason left blank is stored as null and not as an empty string.
    EXPECT_TRUE(e.value(QStringLiteral("ENC_OBS")).isNull());
    ASSERT_EQ(emitidos.size(), 1u);
    const relatorio::Pagina &p = emitidos[0].documento.paginas.front();
    EXPECT_TRUE(p.contem(QStringLiteral("CARDIOLOGISTA")));
    EXPECT_TRUE(p.contem(QStringLiteral("MARIA DAS DORES")));

    errosEsperados = true;
    // A booking that does not exist makes the save fail. The screen must then keep what was typed,
    // already in capitals, so the user can try again without writing it twice.
    TFrmEncaminhamento falha(nullptr, QStringLiteral("MARIA DAS DORES"), agendamento + 999);
    falha.edPara->setText(QStringLiteral("ORTOPEDISTA"));
    falha.edMotivo->setPlainText(QStringLiteral("dor no joelho"));
    falha.btGravar->click();
    EXPECT_FALSE(falha.bEncaminhamentoGravado);
    EXPECT_NE(falha.result(), QDialog::Accepted);
    EXPECT_EQ(falha.edMotivo->toPlainText(), QStringLiteral("DOR NO JOELHO"));
    EXPECT_EQ(falha.edPara->text(), QStringLiteral("ORTOPEDISTA"));
    EXPECT_EQ(emitidos.size(), 1u);
}

// A refused referral puts the focus on the field its message names,
// wherever the user was: the reason holding a character the database cannot
// keep, the destination left blank. Nothing is written.
TEST_F(TelasExames, EncaminhamentoRecusadoLevaOFocoAoCampoNomeado)
{
    errosEsperados = true;
    // Each case gives the two texts, a part of the message expected and the object name of the
    // field that must end up with the focus.
    const struct {
        const char *caso;
        QString para, motivo, mensagem;
        const char *focado;
    } casos[] = {
        {"motivo", QStringLiteral("cardiologista"), QStringLiteral("dor ≥ 3 dias"),
         QStringLiteral("no campo \"Motivo do encaminhamento\": o caractere \"≥\" (U+2265)"), "edMotivo"},
        {"para vazio", {}, QStringLiteral("dor no joelho"), QStringLiteral("Para"), "edPara"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        mensagens.clear();
        // A new form for each case, so neither text nor focus carries over from the one before.
        TFrmEncaminhamento f(nullptr, QStringLiteral("MARIA DAS DORES"), agendamento);
        // Focus belongs to the active window, so the form has to be shown and active before focus
        // can be set or checked.
        ASSERT_TRUE(teste::MostraAtiva(&f));
        f.edPara->setText(c.para);
        f.edMotivo->setPlainText(c.motivo);
        (c.para.isEmpty() ? static_cast<QWidget *>(f.edMotivo) : f.edPara)->setFocus();
        teste::CliqueDoUsuario(f.btGravar);
        EXPECT_FALSE(f.bEncaminhamentoGravado);
        ASSERT_FALSE(mensagens.empty());
        EXPECT_TRUE(mensagens.back().first.contains(c.mensagem)) << mensagens.back().first.toStdString();
        // No focused widget gives a null pointer, so this stops the test before the name is read.
        ASSERT_TRUE(f.focusWidget());
        EXPECT_EQ(f.focusWidget()->objectName(), QString::fromLatin1(c.focado));
    }
    // Counted once after both cases, which proves that neither refusal left a row behind.
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from encaminhamento")).toInt(), 0);
}

TEST_F(TelasExames, AtestadoPorTipoComConsentimentoSoComCidAchado)
{
    TFrmImpAtestado f(nullptr, QStringLiteral("MARIA DAS DORES"));
    // The type decides which fields can be filled: the type selected on opening takes days and no
    // hours, while the companion's takes a name and no CID.
    EXPECT_TRUE(f.edTQtdeDias->isEnabled());
    EXPECT_FALSE(f.edHrInicial->isEnabled());
    f.cbTipo->setCurrentIndex(int(TipoAtestado::Acompanhante));
    EXPECT_FALSE(f.edTCid->isEnabled());
    EXPECT_TRUE(f.edAcompanhante->isEnabled());
    f.cbTipo->setCurrentIndex(int(TipoAtestado::Trabalhista));
    f.edTQtdeDias->setValue(2);
    f.edTCid->edCid->setText(QStringLiteral("J11"));
    ASSERT_TRUE(f.btGravarClick());
    // Saving does not close or clear the screen, so a second save prints the same certificate
    // again. The two texts are compared below.
    ASSERT_TRUE(f.btGravarClick());
    ASSERT_EQ(emitidos.size(), 2u);
    // Refers to a page held inside `emitidos`. The third certificate makes that vector grow and
    // may move its elements, so the reference must not be used after it.
    const relatorio::Pagina &p = emitidos[0].documento.paginas.front();
    EXPECT_TRUE(p.contem(QStringLiteral("durante 2 dias")));
    EXPECT_TRUE(p.contem(QStringLiteral("CID : J11")));
    EXPECT_TRUE(p.contem(QStringLiteral("GOIÂNIA - GO,")));
    EXPECT_EQ(emitidos[1].documento.paginas.front().textos(), p.textos());
    // A CID that is not found does not stop the certificate. It is printed without the patient's
    // signature line, as there is no diagnosis for the patient to consent to disclosing.
    f.edTCid->edCid->setText(QStringLiteral("Q00"));
    ASSERT_TRUE(f.btGravarClick());
    EXPECT_FALSE(emitidos[2].documento.paginas.front().contem(QStringLiteral("Assinatura do Paciente")));
}

// The presence certificate's hours are the program's hour edits: 25:70 is
// refused naming "Hora Inicial", an end before the start names "até", and
// nothing is printed until both are times of the day in order.
TEST_F(TelasExames, AtestadoDePresencaSoComHorasDoDia)
{
    TFrmImpAtestado f(nullptr, QStringLiteral("MARIA DAS DORES"));
    // The focus checks below need the form to be the active window.
    ASSERT_TRUE(teste::MostraAtiva(&f));
    f.cbTipo->setCurrentIndex(int(TipoAtestado::Presenca));
    // The digits are typed without the colon, which the hour edit supplies. In the first case the
    // end, 09:30, is a valid hour, so the refusal can only concern the start. A null message
    // stands for both fields left blank, where the text listing the required fields is expected.
    const struct {
        const char *inicio, *fim, *mensagem;
        QLineEdit *foco;
    } casos[] = {
        {"2570", "0930", "Hora inválida em \"Hora Inicial\": 25:70.", f.edHrInicial},
        {"1400", "1300", "A hora em \"até\" (13:00) é anterior à \"Hora Inicial\" (14:00): verifique os horários.",
         f.edHrFinal},
        {"", "", nullptr, f.edHrInicial},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.inicio);
        mensagens.clear();
        // The hours are typed key by key into the focused field, so they pass through the edit's
        // own handling as a user's would. Clearing first removes what the previous case left,
        // since the form is shared by all the cases.
        for (auto [campo, texto] : {std::pair{f.edHrInicial, c.inicio}, std::pair{f.edHrFinal, c.fim}}) {
            campo->clear();
            campo->setFocus();
            QTest::keyClicks(campo, QString::fromLatin1(texto));
        }
        f.cbTipo->setFocus();  // leaves "até" as the user does
        // Leaving a field may already complain about its hour. Those messages are dropped, so what
        // is checked is the refusal by the save itself.
        mensagens.clear();
        EXPECT_FALSE(f.btGravarClick());
        ASSERT_FALSE(mensagens.empty());
        const QString esperada = c.mensagem ? QString::fromUtf8(c.mensagem)
                                            : TextoObrigatorios({QStringLiteral("[Hora Inicial]"), QStringLiteral("[até]")});
        EXPECT_EQ(mensagens.back().first, esperada);
        // The focus was on the type combo before saving, so finding it on an hour field proves
        // that the refusal moved it there. With 14:00 to 13:00 it goes to the end, the field the
        // message calls earlier.
        EXPECT_EQ(QApplication::focusWidget(), c.foco);
        EXPECT_TRUE(emitidos.empty());
    }
    // The same form is then given good hours, which shows that earlier refusals do not block a
    // later save.
    f.edHrInicial->setText(QStringLiteral("08:00"));
    f.edHrFinal->setText(QStringLiteral("09:30"));
    ASSERT_TRUE(f.btGravarClick());
    ASSERT_EQ(emitidos.size(), 1u);
    EXPECT_TRUE(emitidos[0].documento.paginas.front().contem(QStringLiteral("entre 08:00 e 09:30.")));
}

TEST_F(TelasExames, AbasListamEImprimemSoParaOMedicoQueEscreveu)
{
    qint64 exame = 0, encaminhamento = 0;
    // Both documents are stored through the functions the screens use, with DraHelena as the
    // author: the exam by the code passed, the referral through its booking.
    ASSERT_TRUE(GravaSolicitacaoExame(dm(), agendamento, int(DraHelena), {{Glicemia, QString(), 0}}, exame).ok());
    ASSERT_TRUE(GravaEncaminhamento(dm(), agendamento, QStringLiteral("NUTRICIONISTA"), QStringLiteral("DIETA"),
                                    encaminhamento)
                    .ok());
    TAbaExames exames;
    exames.Recarrega(Associado, 0, QStringLiteral("MARIA DAS DORES"));
    ASSERT_EQ(exames.grExames->rowCount(), 1);
    EXPECT_EQ(exames.grExames->item(0, 2)->text(), QStringLiteral("GLICEMIA DE JEJUM"));
    TAbaEncaminhamentos encaminhamentos;
    encaminhamentos.Recarrega(Associado, 0, QStringLiteral("MARIA DAS DORES"));
    ASSERT_EQ(encaminhamentos.grEncaminhamentos->rowCount(), 1);
    EXPECT_EQ(encaminhamentos.grEncaminhamentos->item(0, 3)->text(), QStringLiteral("NUTRICIONISTA"));
    // The label shows the reason of the current row, so loading the tab has to select the first
    // referral on its own.
    EXPECT_EQ(encaminhamentos.lbObservacao->text(), QStringLiteral("DIETA"));

    // The user changes while the tabs stay loaded. The lists remain visible, and the author is
    // compared with the session at the click, not when the tab was filled.
    usuario(DrPaulo);
    exames.btImprimir->click();
    encaminhamentos.btImprimir->click();
    EXPECT_TRUE(houveMensagem(ExameDeOutroMedico));
    EXPECT_TRUE(houveMensagem(EncaminhamentoDeOutroMedico));
    EXPECT_TRUE(emitidos.empty());

    usuario(DraHelena);
    exames.btImprimir->click();
    encaminhamentos.btImprimir->click();
    ASSERT_EQ(emitidos.size(), 2u);
    // The two tabs reprint in different ways: the exam request asks which printer to use, the
    // referral opens a preview first.
    EXPECT_TRUE(emitidos[0].destino.escolherImpressora);
    EXPECT_TRUE(emitidos[1].destino.visualizar);
    EXPECT_TRUE(emitidos[1].documento.paginas.front().contem(QStringLiteral("DIETA")));
}

// The doctor writes, prescribes, requests exams, issues a certificate and a referral
// from the finish dialog and finishes: the record holds the block, its tabs
// the documents.
TEST_F(TelasExames, DoProntuarioAosDocumentosEAoFim)
{
    // Puts the booking in the state an arrival leaves it in, as this test starts at the record and
    // skips the desk.
    dm().executa(QStringLiteral("update agmedica set agm_status = ?, agm_hrchegada = '08:50' where agm_codigo = ?"),
                 {situacaoagenda::Aguardando, agendamento});
    TFrmProntuario t(nullptr, QStringLiteral("MARIA DAS DORES"), agendamento, Especialidade, int(DraHelena), 0,
                     Associado);
    t.show();
    QTest::keyClicks(t.edProntuario, QStringLiteral("queixa de cansaco"));
    // The exam request's finishing dialog is saved here, so it prints, while the prescription's is
    // cancelled below and prints nothing. This is why three documents are expected at the end.
    gravarFinal = true;
    TFrmPrescricaoMed::ExibeLinha = [](TFrmCadMedPrescricao2 &e) {
        e.btQuantidades[1]->click();
        e.btGravarClick();
        return e.result() == QDialog::Accepted;
    };
    TFrmPrescricaoMed::ExibeFinalizacao = [](TFrmFinPrescMedica &f) { f.btCancelarClick(); };
    aoAbrir<TFrmFinalizacaoAtendimentoAg>([](TFrmFinalizacaoAtendimentoAg &f) {
        aoAbrir<TFrmPrescricaoMed>([](TFrmPrescricaoMed &p) {
            p.edPesquisa->setText(QStringLiteral("DIPIRONA"));
            QTest::keyClick(p.lbMedicamentos, Qt::Key_Return);
            p.btGravar->click();
        });
        f.btPrescricao->click();
        aoAbrir<TFrmSolicitacaoExame>([](TFrmSolicitacaoExame &e) {
            // DraHelena has no marked exams in this test, so the frequent filter would hide the
            // one searched for.
            e.cbFrequente->click();
            e.edExame->setText(QStringLiteral("HEMOGRAMA"));
            e.Pesquisa();
            QTest::keyClick(e.stAmb, Qt::Key_Return);
            e.btGravar->click();
        });
        f.btExames->click();
        aoAbrir<TFrmImpAtestado>([](TFrmImpAtestado &a) {
            a.btGravar->click();
            // The certificate's screen stays open after saving, so it is closed here to give
            // control back to the finish dialog.
            a.reject();
        });
        f.btAtestados->click();
        aoAbrir<TFrmEncaminhamento>([](TFrmEncaminhamento &e) {
            e.edPara->setText(QStringLiteral("ENDOCRINOLOGISTA"));
            e.btGravar->click();
        });
        f.btEncaminhar->click();
        f.btFinalizar->click();
    });
    // Runs everything above: Escape opens the finish dialog, whose handler opens the four document
    // screens in turn and then finishes the attendance.
    QTest::keyClick(t.edProntuario, Qt::Key_Escape);
    // The prescription's handlers are put back here because this fixture's TearDown restores the
    // exam request's handler but not these two. No fatal assertion may come before these lines, as
    // it would return early and leave them set for later tests.
    TFrmPrescricaoMed::ExibeLinha = [](TFrmCadMedPrescricao2 &d) { return d.exec() == QDialog::Accepted; };
    TFrmPrescricaoMed::ExibeFinalizacao = [](TFrmFinPrescMedica &d) { d.exec(); };
    EXPECT_EQ(umValor(QStringLiteral("select agm_status from agmedica where agm_codigo = ?"), {agendamento}).toInt(),
              situacaoagenda::Finalizado);
    const QString ficha = textoProntuario();
    // A block that is missing gives -1 and fails its comparison, so these checks cover presence as
    // well as order.
    const qsizetype escrito = ficha.indexOf(QStringLiteral("queixa de cansaco"));
    const qsizetype receita = ficha.indexOf(QStringLiteral("01 - DIPIRONA 500MG"));
    const qsizetype bloco = ficha.indexOf(QStringLiteral("01 - HEMOGRAMA COMPLETO"));
    // The blocks in the order they were written.
    EXPECT_GE(escrito, 0);
    EXPECT_GT(receita, escrito);
    EXPECT_GT(bloco, receita);
    EXPECT_EQ(t.tsExames->grExames->rowCount(), 1);
    EXPECT_EQ(t.tsEncaminhamentos->grEncaminhamentos->rowCount(), 1);
    // The exam request, the certificate and the referral letter.
    EXPECT_EQ(emitidos.size(), 3u);
    // One copy of the text per load: the opening, and the reload after the exams.
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from prontuariobkp where pro_codigo = ?"), {t.codigoProntuario()})
                  .toInt(),
              2);
}

// Typing goes on where the cursor was when a pasted accent is composed with
// its letter or a ligature becomes two letters.
TEST(MemoMaiusculo, CursorFicaOndeEstavaQuandoOTextoMudaDeTamanho)
{
    QPlainTextEdit memo;
    // Attached once, it has to handle every later change, including the second round of the loop.
    MemoMaiusculo(&memo);
    // The first text shrinks, two characters (a letter and a combining tilde) becoming one. The
    // second grows, one ligature becoming two letters. Both directions matter, since a cursor kept
    // at its old number goes wrong differently in each.
    for (const auto &[colado, esperado] : {std::pair{QStringLiteral("a\u0303"), QStringLiteral("DOR \u00C3X")},
                                           std::pair{QStringLiteral("\uFB01"), QStringLiteral("DOR FIX")}}) {
        memo.setPlainText(QStringLiteral("dor "));
        QTextCursor c = memo.textCursor();
        // Setting the text leaves the cursor at the start, so it is moved behind "dor " for the
        // paste to land there.
        c.movePosition(QTextCursor::End);
        memo.setTextCursor(c);
        memo.insertPlainText(colado);
        memo.insertPlainText(QStringLiteral("x"));
        EXPECT_EQ(memo.toPlainText(), esperado) << colado.toStdString();
    }
}

}  // namespace
}  // namespace velkor::teste
