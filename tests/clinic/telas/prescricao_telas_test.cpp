// The prescription's screens offscreen: the search, the line editor's
// presets, the lines' order and print groups, the alert shown once, the save
// that opens the finishing dialog, its "Gravar" and "Cancelar" each in a
// transaction of its own, the medicine editor, and the record's tab.

#include "fixtureprescricao.h"
#include "colavalor.h"
#include "relatorioerro.h"
#include "textoscolados.h"

#include "clinic/alertasprontuario.h"
#include "clinic/telas/abaprescricoes.h"
#include "clinic/telas/documentosclinicos.h"
#include "clinic/telas/frmcadmedicamento.h"
#include "clinic/telas/frmcadmedprescricao2.h"
#include "clinic/telas/frmfinprescmedica.h"
#include "clinic/telas/frmprescricaomed.h"
#include "clinic/telas/telasclinica.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/znstg.h"
#include "core/report/destino.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// One captured print: the document and the destination it was sent to, kept by value so that it
// can be checked after the dialog is gone.
struct Emitido {
    relatorio::Documento documento;
    relatorio::DestinoImpressao destino;
};

// Replaces the points where the prescription's form would stop for a modal dialog with callbacks
// that answer at once and keep what they saw. A test can then add lines and save in a straight
// sequence, and may install its own callback when it needs another answer.
class TelasPrescricao : public FixturePrescricao {
protected:
    void SetUp() override
    {
        FixturePrescricao::SetUp();
        RegistraTelasClinica();
        sessao().InfoUsuario.Usr_Codigo = int(DraHelena);
        sessao().InfoUsuario.Usr_nomeCompleto = QStringLiteral("HELENA MARTINS");
        // Prints are diverted into emitidos, so nothing reaches a printer and tests can count the
        // copies and read the pages.
        relatorio::DefineDesvioImpressao([this](const relatorio::Documento &d, const relatorio::DestinoImpressao &s) {
            emitidos.push_back({d, s});
        });
        // The line editor: the "1 CX" button and "Gravar".
        TFrmPrescricaoMed::ExibeLinha = [this](TFrmCadMedPrescricao2 &e) {
            ++editoresAbertos;
            e.btQuantidades[1]->click();
            e.btGravarClick();
            // The result is read from the dialog, so an editor that refuses to save counts as
            // cancelled and no line is added.
            return e.result() == QDialog::Accepted;
        };
        // Keeps the text of the notice instead of showing it. The notice must contain a
        // QPlainTextEdit, since the pointer found is used directly.
        TFrmPrescricaoMed::ExibeAviso = [this](QDialog &d) {
            avisos << d.findChild<QPlainTextEdit *>()->toPlainText();
        };
        // By default the finishing dialog is cancelled, which lets a test check the prescription's
        // own save without any printing.
        TFrmPrescricaoMed::ExibeFinalizacao = [this](TFrmFinPrescMedica &f) {
            finalizacoes << f.windowTitle();
            f.btCancelarClick();
        };
    }
    void TearDown() override
    {
        // The callbacks are static and some capture this fixture, so they have to be replaced
        // before it is destroyed; a later call would otherwise use a dead object. The dialogs get
        // their plain exec back.
        relatorio::DefineDesvioImpressao({});
        TFrmPrescricaoMed::ExibeLinha = [](TFrmCadMedPrescricao2 &d) { return d.exec() == QDialog::Accepted; };
        TFrmPrescricaoMed::ExibeAviso = [](QDialog &d) { d.exec(); };
        TFrmPrescricaoMed::ExibeFinalizacao = [](TFrmFinPrescMedica &d) { d.exec(); };
        sessao().InfoUsuario = TInfoUsuario{};
        FixturePrescricao::TearDown();
    }

    // Matches part of the text in any message gathered so far. A test that repeats an action has
    // to clear mensagens first, or an older message would satisfy the check.
    bool houveMensagem(const QString &texto) const
    {
        for (const auto &[t, k] : mensagens)
            if (t.contains(texto)) return true;
        return false;
    }

    // Typing the search refills the list, and Enter on the list adds the medicine through
    // ExibeLinha. The text needs at least two characters and should match a single medicine,
    // otherwise it is not plain which line goes in.
    void adiciona(TFrmPrescricaoMed &f, const QString &pesquisa)
    {
        f.edPesquisa->setText(pesquisa);
        QTest::keyClick(f.lbMedicamentos, Qt::Key_Return);
    }

    // editoresAbertos grows only in the callback installed by SetUp; a test that puts in its own
    // ExibeLinha does not move it.
    std::vector<Emitido> emitidos;
    QStringList avisos, finalizacoes;
    int editoresAbertos = 0;
};

TEST_F(TelasPrescricao, PesquisaAPartirDeDoisCaracteresEMedicamentoRepetidoRecusado)
{
    TFrmPrescricaoMed f(nullptr, prontuario, agendamento);
    f.show();
    EXPECT_EQ(f.lbPaciente->text(), QStringLiteral("SR. MARIA DAS DORES - IDADE NÃO INFORMADA"));
    EXPECT_EQ(f.lbMedico->text(), QStringLiteral("HELENA MARTINS"));
    // One character is below the minimum, so the list stays empty and the Enter that follows finds
    // nothing to open.
    f.edPesquisa->setText(QStringLiteral("a"));
    EXPECT_EQ(f.lbMedicamentos->count(), 0);
    QTest::keyClick(f.lbMedicamentos, Qt::Key_Return);  // nothing to add
    EXPECT_EQ(editoresAbertos, 0);
    // Two characters are enough, and lower case finds the upper-case name.
    f.edPesquisa->setText(QStringLiteral("am"));
    ASSERT_EQ(f.lbMedicamentos->count(), 1);
    EXPECT_EQ(f.lbMedicamentos->item(0)->text(), QStringLiteral("AMOXICILINA 500MG"));
    QTest::keyClick(f.lbMedicamentos, Qt::Key_Return);
    ASSERT_EQ(f.linhas().size(), 1);
    // The callback pressed the second quantity button, which fills in 01 CAIXA.
    EXPECT_EQ(f.linhas()[0].apresentacao, QStringLiteral("01 CAIXA"));
    EXPECT_EQ(f.linhas()[0].via, ViaOral);
    EXPECT_EQ(f.stPrescricao->item(0, 3)->text(), QStringLiteral("VIA ORAL"));
    adiciona(f, QStringLiteral("AM"));
    EXPECT_TRUE(houveMensagem(MedicamentoRepetido));
    EXPECT_EQ(f.linhas().size(), 1);
    // Still one editor: the repeated medicine is refused before the line editor opens, so the
    // doctor does not fill in a line that would be thrown away.
    EXPECT_EQ(editoresAbertos, 1);
    // A letter typed on the list goes to the search.
    f.lbMedicamentos->setFocus();
    QTest::keyClick(f.lbMedicamentos, Qt::Key_D);
    // The field holds just the D, not AMD: the earlier search is not kept in front of the new
    // letter.
    EXPECT_EQ(f.edPesquisa->text(), QStringLiteral("D"));
}

// The list follows the search as it is typed: whatever the office pastes
// into it (a chat message, a page, a line break) lists nothing, with no box
// and no error report; what it names is listed again.
TEST_F(TelasPrescricao, TextoColadoNaPesquisaNaoListaNadaSemRelatorioDeErro)
{
    TFrmPrescricaoMed f(nullptr, prontuario, agendamento);
    f.show();
    RelatoriosDeErro relatorios;
    for (const TextoColado &c : TextosColados()) {
        SCOPED_TRACE(c.nome);
        ColaComCtrlV(f.edPesquisa, c.texto);
        // Lets work queued by the paste run before the list is counted.
        QCoreApplication::processEvents();
        // Proves that the paste reached the field; without this, an empty list could merely mean
        // that nothing was pasted.
        EXPECT_FALSE(f.edPesquisa->text().isEmpty());
        EXPECT_EQ(f.lbMedicamentos->count(), 0);
    }
    // On failure only the last 300 characters of the reports are printed, to keep the output
    // short.
    EXPECT_TRUE(relatorios.textos.isEmpty()) << relatorios.textos.join(u'\n').right(300).toStdString();
    EXPECT_TRUE(mensagens.empty());
    // The same field is used again, so this also shows that the pasted texts left the search
    // working.
    ColaComCtrlV(f.edPesquisa, QStringLiteral("amoxi"));
    ASSERT_EQ(f.lbMedicamentos->count(), 1);
    EXPECT_EQ(f.lbMedicamentos->item(0)->text(), QStringLiteral("AMOXICILINA 500MG"));
}

TEST_F(TelasPrescricao, PosologiasDoMedicoLogadoNoEditorDaLinha)
{
    // Both doctors save a first preset for the same medicine. The second save reads the medicine
    // again as Helena, so it starts from her presets and not from Paulo's.
    Medicamento m = *LeMedicamento(dm(), Dipirona, DrPaulo);
    m.posologias[0] = QStringLiteral("DO DR PAULO");
    ASSERT_TRUE(GravaMedicamento(dm(), ModoCadastro::Alteracao, m, DrPaulo, QStringLiteral("t")).ok());
    m = *LeMedicamento(dm(), Dipirona, DraHelena);
    m.posologias[0] = QStringLiteral("DA DRA HELENA");
    ASSERT_TRUE(GravaMedicamento(dm(), ModoCadastro::Alteracao, m, DraHelena, QStringLiteral("t")).ok());
    TFrmCadMedPrescricao2 e(nullptr, Omeprazol);
    EXPECT_EQ(e.cbVia->currentText(), QStringLiteral("INTERNO"));
    // The editor is not told which doctor to use: it takes the one in the session, Helena since
    // SetUp, and so shows her preset although Paulo also has one.
    TFrmCadMedPrescricao2 d(nullptr, Dipirona);
    EXPECT_EQ(d.edMedicamento->text(), QStringLiteral("DIPIRONA 500MG"));
    EXPECT_EQ(d.edPosologia[0]->text(), QStringLiteral("DA DRA HELENA"));
    // Stops here if the number of buttons changes, because the next line indexes into them.
    ASSERT_EQ(d.btQuantidades.size(), 8);
    d.btQuantidades[5]->click();
    EXPECT_EQ(d.edQtde->text(), QStringLiteral("ATÉ O RETORNO"));
    EXPECT_EQ(d.btQuantidades[5]->toolTip(), QStringLiteral("Colocar quantidade como até o retorno."));
}

TEST_F(TelasPrescricao, LinhasSobemDescemSeparamEGravamComAFinalizacao)
{
    TFrmPrescricaoMed f(nullptr, prontuario, agendamento);
    f.show();
    adiciona(f, QStringLiteral("DI"));
    adiciona(f, QStringLiteral("OM"));
    adiciona(f, QStringLiteral("AM"));
    ASSERT_EQ(f.linhas().size(), 3);
    // The lines went in as dipirona, omeprazol, amoxicilina. Moving row 2 up swaps the last two,
    // and the selection follows the moved line to row 1, so a second press would keep moving the
    // same medicine.
    f.stPrescricao->selectRow(2);
    f.btAcima->click();
    EXPECT_EQ(f.linhas()[1].medicamento, Amoxicilina);
    EXPECT_EQ(f.stPrescricao->currentRow(), 1);
    // The right button on the second line puts it in a print group of its own.
    const QRect celula = f.stPrescricao->visualItemRect(f.stPrescricao->item(1, 0));
    // The click is sent to the viewport because the item's rectangle is in viewport coordinates;
    // sent to the table itself, it would be off by the headers.
    QTest::mouseClick(f.stPrescricao->viewport(), Qt::RightButton, {}, celula.center());
    EXPECT_TRUE(f.linhas()[1].separada);
    EXPECT_FALSE(f.linhas()[0].separada);
    // Delete asks first.
    respostaPergunta = BotaoNao;
    f.stPrescricao->setFocus();
    QTest::keyClick(f.stPrescricao, Qt::Key_Delete);
    // The answer was no, so all three lines remain.
    EXPECT_EQ(f.linhas().size(), 3);

    // The finishing dialog is cancelled by the callback, yet the prescription counts as saved and
    // the form is accepted: the save does not depend on how the finishing ends.
    f.btGravar->click();
    EXPECT_TRUE(f.bPrescricaoGravada);
    EXPECT_EQ(finalizacoes.size(), 1);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Items come back in the order they were inserted, which must be the order on the screen:
    // dipirona 901, then amoxicilina 902 after its move, then omeprazol 903. Only 902 carries the
    // 1 of the separate print group.
    EXPECT_EQ(umValor(QStringLiteral("select list(mto_codigo || ':' || pit_imprimejunto, ',') from "
                                     "(select mto_codigo, pit_imprimejunto from prescricaoitem where pre_codigo = ? "
                                     "order by pit_codigo)"),
                      {f.iCodPresc})
                  .toString(),
              QStringLiteral("901:0,902:1,903:0"));
}

TEST_F(TelasPrescricao, DuploCliqueAlteraALinhaEMantemOGrupo)
{
    TFrmPrescricaoMed f(nullptr, prontuario, agendamento);
    f.show();
    adiciona(f, QStringLiteral("DI"));
    // The group is set before the edit, because the editor does not deal with it and the form has
    // to carry it over to the altered line.
    f.AlternaGrupo(0);
    // Stands in for the callback from SetUp for this test only; TearDown puts the dialog back. It
    // also checks that the editor opens with the line's current quantity.
    TFrmPrescricaoMed::ExibeLinha = [](TFrmCadMedPrescricao2 &e) {
        EXPECT_EQ(e.edQtde->text(), QStringLiteral("01 CAIXA"));
        e.btQuantidades[4]->click();
        e.cbVia->setCurrentIndex(5);
        e.btGravarClick();
        return true;
    };
    const QRect celula = f.stPrescricao->visualItemRect(f.stPrescricao->item(0, 0));
    // A double click as the platform delivers it: a click, then the second press.
    QTest::mouseClick(f.stPrescricao->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(f.stPrescricao->viewport(), Qt::LeftButton, {}, celula.center());
    // The edit replaces the line in place; a size of 2 would mean it had been added as a new one.
    ASSERT_EQ(f.linhas().size(), 1);
    EXPECT_EQ(f.linhas()[0].apresentacao, QStringLiteral("60 CP"));
    EXPECT_EQ(f.linhas()[0].via, 5);
    EXPECT_EQ(f.linhas()[0].medicamento, Dipirona);
    EXPECT_TRUE(f.linhas()[0].separada);
    EXPECT_EQ(f.stPrescricao->item(0, 1)->text(), QStringLiteral("60 CP"));
}

// With no lines, printing and saving are refused with different messages, and the empty table
// shows that no prescription header is left behind without items.
TEST_F(TelasPrescricao, SemLinhaNaoGravaNemImprime)
{
    TFrmPrescricaoMed f(nullptr, prontuario, agendamento);
    f.show();
    f.btImprimir->click();
    EXPECT_TRUE(houveMensagem(QStringLiteral("Não existem medicamentos selecionados na prescrição, por favor verifique.")));
    f.btGravar->click();
    EXPECT_TRUE(houveMensagem(SemMedicamentos));
    EXPECT_FALSE(f.bPrescricaoGravada);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from prescricao")).toInt(), 0);
}

TEST_F(TelasPrescricao, AlertaDePrescricaoUmaVezPorAbertura)
{
    // The second text is the one shown on the prescription; the first is left empty.
    ASSERT_TRUE(GravaAlertas(dm(), Associado, 0, {QString(), QStringLiteral("ALERGICO A DIPIRONA")}).ok());
    TFrmPrescricaoMed f(nullptr, prontuario, agendamento);
    f.show();
    // Events are processed before looking at avisos, so an alert raised after the form is shown is
    // counted too.
    QCoreApplication::processEvents();
    EXPECT_EQ(avisos, QStringList{QStringLiteral("ALERGICO A DIPIRONA")});
    f.hide();
    f.show();
    QCoreApplication::processEvents();
    // Hiding and showing the form again does not raise the alert a second time; the count belongs
    // to this form, so a new one would start from zero.
    EXPECT_EQ(f.alertasMostrados, 1);
}

// Works on the finishing dialog alone, over a prescription already stored with one line, so its
// save and cancel are tested without going through the prescription's form.
class FinalizacaoTela : public TelasPrescricao {
protected:
    qint64 receita() { return prescricao({linha(Dipirona, QStringLiteral("DIPIRONA 500MG"), QStringLiteral("01 CAIXA"))}); }
    QString textoProntuario()
    {
        return umValor(QStringLiteral("select pro_ficha from prontuario where pro_codigo = ?"), {prontuario}).toString();
    }
};

TEST_F(FinalizacaoTela, GravarComRetornoImprimeNaImpressoraComAsCopias)
{
    const qint64 codigo = receita();
    TFrmFinPrescMedica f(nullptr, QStringLiteral("SRA MARIA DAS DORES"), prontuario, codigo);
    f.show();
    // The starting values matter to the tests below: one copy, no return and output to the
    // printer.
    EXPECT_EQ(f.edCopias->value(), 1);
    EXPECT_EQ(f.edRetornar->text(), QStringLiteral("0"));
    EXPECT_EQ(f.cbGerar->currentText(), QStringLiteral("IMPRESSORA"));
    f.edRetornar->setText(QStringLiteral("30"));
    f.edObs->setPlainText(QStringLiteral("repouso"));
    f.edCopias->setValue(2);
    // The first printer of the list is a printer like any other.
    f.cbImpressora->clear();
    // The list is filled by hand so that the result does not depend on the printers installed on
    // the machine. Index 0 is chosen on purpose: it must not be taken for "none chosen".
    f.cbImpressora->addItems({QStringLiteral("LASER SALA 1"), QStringLiteral("LASER SALA 2")});
    f.cbImpressora->setCurrentIndex(0);
    f.btGravar->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // The note is stored in upper case, followed by a blank line and the return sentence:
    // "repouso" with 30 days becomes REPOUSO, an empty line and FAVOR RETORNAR EM 30 DIAS.
    EXPECT_EQ(umValor(QStringLiteral("select pre_obs from prescricao where pre_codigo = ?"), {codigo}).toString(),
              QStringLiteral("REPOUSO\n\nFAVOR RETORNAR EM 30 DIAS"));
    ASSERT_EQ(emitidos.size(), 1u);
    EXPECT_EQ(emitidos[0].destino.impressora, QStringLiteral("LASER SALA 1"));
    EXPECT_EQ(emitidos[0].destino.copias, 2);
    EXPECT_FALSE(emitidos[0].destino.visualizar);
    EXPECT_FALSE(emitidos[0].destino.escolherImpressora);
    EXPECT_TRUE(emitidos[0].documento.paginas.front().contem(QStringLiteral("SRA MARIA DAS DORES")));
    EXPECT_TRUE(emitidos[0].documento.paginas.front().contem(QStringLiteral("FAVOR RETORNAR EM 30 DIAS")));
    // Saving also writes the numbered medicines into the patient's record, besides printing.
    EXPECT_TRUE(textoProntuario().contains(QStringLiteral("01 - DIPIRONA 500MG")));
}

TEST_F(FinalizacaoTela, SemImpressoraEscolhidaODialogoDeImpressaoETelaVisualiza)
{
    const qint64 codigo = receita();
    TFrmFinPrescMedica f(nullptr, QStringLiteral("SRA MARIA DAS DORES"), prontuario, codigo);
    // An empty list leaves no printer chosen. The destination then has no name and asks for the
    // print dialog instead of failing.
    f.cbImpressora->clear();
    f.btGravar->click();
    ASSERT_EQ(emitidos.size(), 1u);
    EXPECT_TRUE(emitidos[0].destino.escolherImpressora);
    EXPECT_TRUE(emitidos[0].destino.impressora.isEmpty());
    TFrmFinPrescMedica t(nullptr, QStringLiteral("SRA MARIA DAS DORES"), prontuario, codigo);
    // The first output option shows the document on the screen. The prints add up in emitidos, so
    // this second one is at index 1.
    t.cbGerar->setCurrentIndex(0);
    t.btGravar->click();
    ASSERT_EQ(emitidos.size(), 2u);
    EXPECT_TRUE(emitidos[1].destino.visualizar);
}

TEST_F(FinalizacaoTela, CancelarAcrescentaOBlocoENaoImprime)
{
    const qint64 codigo = receita();
    TFrmFinPrescMedica f(nullptr, QStringLiteral("SRA MARIA DAS DORES"), prontuario, codigo);
    f.show();
    f.edObs->setPlainText(QStringLiteral("NAO VAI"));
    f.btCancelar->click();
    // Cancelling gives up the note and the print but not the record: pre_obs stays null while the
    // medicines are still written to the patient's record, since the prescription itself was
    // already saved.
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_TRUE(emitidos.empty());
    EXPECT_TRUE(umValor(QStringLiteral("select pre_obs from prescricao where pre_codigo = ?"), {codigo}).isNull());
    EXPECT_TRUE(textoProntuario().contains(QStringLiteral("01 - DIPIRONA 500MG")));
}

TEST_F(FinalizacaoTela, FalhaDesfeitaComMensagemEODialogoFicaAberto)
{
    const qint64 codigo = receita();
    errosEsperados = true;
    // The record number points to a row that does not exist, so the write to the record fails for
    // both buttons. Each pass uses a new dialog over the same prescription.
    for (bool gravar : {true, false}) {
        TFrmFinPrescMedica f(nullptr, QStringLiteral("SRA MARIA DAS DORES"), prontuario + 999, codigo);
        f.show();
        // Without this, the message from the first pass would satisfy the check in the second.
        mensagens.clear();
        f.edObs->setPlainText(QStringLiteral("OBS"));
        f.edRetornar->setText(QStringLiteral("30"));
        (gravar ? f.btGravar : f.btCancelar)->click();
        EXPECT_TRUE(houveMensagem(ErroGravacaoPrescricao)) << gravar;
        // The dialog stays open so that the user can try again with what was typed.
        EXPECT_TRUE(f.isVisible()) << gravar;
        EXPECT_EQ(f.edObs->toPlainText(), QStringLiteral("OBS"));  // tried again, the note goes in once
        EXPECT_TRUE(emitidos.empty());
        // In the "Gravar" pass the note must not remain when the record fails: both writes stand
        // or fall together.
        EXPECT_TRUE(umValor(QStringLiteral("select pre_obs from prescricao where pre_codigo = ?"), {codigo}).isNull());
    }
}

TEST_F(TelasPrescricao, CadastroDeMedicamentoComOTextoDaPesquisaEPosologiasDoMedico)
{
    TFrmCadMedicamento c(nullptr, QStringLiteral("DIPI"));
    // The mode is set before the form is shown; for an inclusion the code is 0 and the description
    // comes from the search text given to the constructor.
    c.DefineModo(ModoCadastro::Inclusao, 0);
    c.show();
    EXPECT_EQ(c.edDescricao->text(), QStringLiteral("DIPI"));
    EXPECT_EQ(c.cbVia->currentText(), QStringLiteral("VIA ORAL"));
    c.edPosologia[0]->setText(QStringLiteral("UMA AO DIA"));
    c.btGravarClick();
    ASSERT_TRUE(c.bConfirmou);
    // The preset typed by Helena is read straight from the medicine's row.
    EXPECT_EQ(umValor(QStringLiteral("select med_pos121 from medicamento where mto_nome = 'DIPI'")).toString(),
              QStringLiteral("UMA AO DIA"));
    // Another doctor sees his own, empty, presets.
    sessao().InfoUsuario.Usr_Codigo = int(DrPaulo);
    TFrmCadMedicamento a(nullptr);
    // Uses the code the first form obtained on saving, so the same medicine is opened again. The
    // description is shared between doctors, while the presets belong to each one.
    a.DefineModo(ModoCadastro::Alteracao, c.codigo());
    a.show();
    EXPECT_EQ(a.edDescricao->text(), QStringLiteral("DIPI"));
    EXPECT_TRUE(a.edPosologia[0]->text().isEmpty());
}

TEST_F(TelasPrescricao, CadastroEAlteracaoDeMedicamentoPelaPrescricao)
{
    TFrmPrescricaoMed f(nullptr, prontuario, agendamento);
    f.show();
    // A single character lists nothing, so there is no medicine selected and the button only gives
    // its message.
    f.edPesquisa->setText(QStringLiteral("X"));
    f.btAltMedicamento->click();
    EXPECT_TRUE(houveMensagem(QStringLiteral("Selecione um medicamento para alterar.")));
    f.edPesquisa->setText(QStringLiteral("DIPI"));
    QString descricao, via;
    // The medicine editor is modal and has no callback here, so the timer drives it from inside
    // its event loop. It has to be queued before the click that opens it.
    QTimer::singleShot(0, [&] {
        auto *cad = qobject_cast<TFrmCadMedicamento *>(QApplication::activeModalWidget());
        if (!cad) return;
        descricao = cad->edDescricao->text();
        via = cad->cbVia->currentText();
        cad->btGravarClick();
    });
    f.btCadMedicamento->click();
    // The text of the search is carried into the new medicine's description.
    EXPECT_EQ(descricao, QStringLiteral("DIPI"));
    EXPECT_EQ(via, QStringLiteral("VIA ORAL"));
    // The search ran again: the new medicine is listed.
    ASSERT_EQ(f.lbMedicamentos->count(), 2);
    EXPECT_EQ(f.lbMedicamentos->item(0)->text(), QStringLiteral("DIPI"));
    // Altered from the list, it stays selected after the search runs again.
    f.lbMedicamentos->setCurrentRow(1);
    QTimer::singleShot(0, [] {
        auto *cad = qobject_cast<TFrmCadMedicamento *>(QApplication::activeModalWidget());
        if (!cad) return;
        // The new name still begins with DIPI. The search is repeated after the save, and a name
        // that did not match it would leave the list.
        cad->edDescricao->setText(QStringLiteral("DIPIRONA 1G"));
        cad->btGravarClick();
    });
    f.btAltMedicamento->click();
    // Checked for null before its text is read, since a list that lost its selection has no
    // current item.
    ASSERT_NE(f.lbMedicamentos->currentItem(), nullptr);
    EXPECT_EQ(f.lbMedicamentos->currentItem()->text(), QStringLiteral("DIPIRONA 1G"));
}

TEST_F(TelasPrescricao, AbaDaFichaComAViaOralEImpressaoSoDoMedicoQueFez)
{
    LinhaPrescricao l = linha(Dipirona, QStringLiteral("DIPIRONA 500MG"), QStringLiteral("01 CAIXA"));
    // This note belongs to the line, not to the prescription, and the tab shows it in
    // lbObservacao.
    l.obs = QStringLiteral("SE DOR");
    const qint64 codigo = prescricao({l});
    TAbaPrescricoes aba;
    aba.Recarrega(Associado, 0, QStringLiteral("SR. MARIA DAS DORES"));
    ASSERT_EQ(aba.grPrescricoes->rowCount(), 1);
    EXPECT_EQ(aba.grPrescricoes->item(0, 2)->text(), QStringLiteral("DRA. HELENA"));
    EXPECT_EQ(aba.grPrescricoes->item(0, 6)->text(), QStringLiteral("VIA ORAL"));
    EXPECT_EQ(aba.lbObservacao->text(), QStringLiteral("SE DOR"));

    // Only the logged doctor changes; the tab is not reloaded. The refusal therefore depends on
    // the session at the moment of the click, and Helena can print from the same tab right after.
    sessao().InfoUsuario.Usr_Codigo = int(DrPaulo);
    aba.btImprimir->click();
    EXPECT_TRUE(houveMensagem(ReceitaDeOutroMedico));
    EXPECT_TRUE(emitidos.empty());
    sessao().InfoUsuario.Usr_Codigo = int(DraHelena);
    aba.btImprimir->click();
    ASSERT_EQ(emitidos.size(), 1u);
    // Printing from the tab asks for the printer and uses one copy, unlike the finishing dialog,
    // which has its own choices.
    EXPECT_TRUE(emitidos[0].destino.escolherImpressora);
    EXPECT_EQ(emitidos[0].destino.copias, 1);
    EXPECT_TRUE(emitidos[0].documento.paginas.front().contem(QStringLiteral("DIPIRONA 500MG")));
    EXPECT_GT(codigo, 0);
}

// Follows the whole path in one go: the document is opened for the attendance, a line is added,
// the form saves, the finishing dialog prints and the record receives the medicines.
TEST_F(TelasPrescricao, DaFinalizacaoDoAtendimentoAReceitaImpressaENoProntuario)
{
    ASSERT_TRUE(DocumentoDisponivel(DocumentoClinico::Prescricao));
    // This time the finishing dialog saves instead of cancelling, with a printer name of its own.
    // The line editor still uses the callback from SetUp.
    TFrmPrescricaoMed::ExibeFinalizacao = [](TFrmFinPrescMedica &f) {
        f.cbImpressora->clear();
        f.cbImpressora->addItem(QStringLiteral("LASER SALA 1"));
        f.edCopias->setValue(2);
        f.btGravarClick();
    };
    // AbreDocumento does not return while the prescription's form is open, so the line is added
    // and saved from this timer, queued beforehand.
    QTimer::singleShot(0, [this] {
        auto *f = qobject_cast<TFrmPrescricaoMed *>(QApplication::activeModalWidget());
        if (!f) return;
        adiciona(*f, QStringLiteral("DI"));
        f->btGravar->click();
    });
    AtendimentoAberto a;
    a.paciente = QStringLiteral("MARIA DAS DORES");
    a.agendamento = agendamento;
    a.prontuario = prontuario;
    a.associado = Associado;
    // True tells the caller that something was saved and the record has to be read again.
    EXPECT_TRUE(AbreDocumento(DocumentoClinico::Prescricao, nullptr, a));
    ASSERT_EQ(emitidos.size(), 1u);
    EXPECT_EQ(emitidos[0].destino.impressora, QStringLiteral("LASER SALA 1"));
    EXPECT_EQ(emitidos[0].destino.copias, 2);
    EXPECT_TRUE(emitidos[0].documento.paginas.front().contem(QStringLiteral("SR. MARIA DAS DORES")));
    EXPECT_TRUE(umValor(QStringLiteral("select pro_ficha from prontuario where pro_codigo = ?"), {prontuario})
                    .toString()
                    .contains(QStringLiteral("01 - DIPIRONA 500MG")));
    // Left without saving: nothing for the record to reload.
    QTimer::singleShot(0, [] {
        if (auto *f = qobject_cast<TFrmPrescricaoMed *>(QApplication::activeModalWidget())) f->reject();
    });
    EXPECT_FALSE(AbreDocumento(DocumentoClinico::Prescricao, nullptr, a));
}

}  // namespace
}  // namespace velkor::teste
