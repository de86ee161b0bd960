// "Prontuário Médico" offscreen: the header and the attendances, the date
// stamp, the function keys after Enter in the text, the record alert, what a
// save and a reload keep, the saves after another workstation wrote and the
// record's copies, the photo, the editor's keys and formats, leaving by the
// window's close, the finish dialog's reloads, and the way from the queue to
// a finished attendance.

#include "digitacao.h"
#include "fixtureprontuario.h"

#include "admin/relogio.h"
#include "clinic/alertasprontuario.h"
#include "clinic/cabecalhoprontuario.h"
#include "clinic/filaatendimento.h"
#include "clinic/prontuario.h"
#include "clinic/telas/documentosclinicos.h"
#include "clinic/telas/frmatendimentoclinica.h"
#include "clinic/telas/frmcopiasprontuario.h"
#include "clinic/telas/frmfinalizacaoatendimentoag.h"
#include "clinic/telas/frmprontuario.h"
#include "clinic/telas/frmpreconsulta.h"
#include "clinic/telas/telasclinica.h"
#include "core/base/sessao.h"
#include "core/components/data.h"
#include "core/components/znstg.h"
#include "core/report/textorico.h"
#include "core/shell/acoesmenu.h"
#include "members/telas/frmavisoassociado.h"

#include <QAction>
#include <QBuffer>
#include <QImageReader>
#include <QFile>
#include <QMenu>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

using namespace velkor::clinica;

// Monday 14/12/2026, 09:05. SetUp feeds this to the clock, so expected texts such as "14/12/2026 -
// 09:05", "SEGUNDA-FEIRA" and the heading of the pre-consultation block come from it; change it
// and those literals must change too.
const QDateTime Agora0(QDate(2026, 12, 14), QTime(9, 5));
// The paragraph F8 is expected to write, down to its three trailing spaces. Date, weekday and time
// follow Agora0, and the name is the Usr_Nome that SetUp puts in the session, so the three must
// stay in step.
const QString Carimbo = QStringLiteral("14/12/2026 <SEG> 09:05hs  - helena -   ");

// Once the next modal window shows, `age` runs on it when it is a `Tela`;
// another one is closed so the test never hangs.
template <class Tela>
void quandoAbrir(std::function<void(Tela &)> age)
{
    // A modal dialog blocks its caller, so this has to be called before the action that opens it;
    // the zero timer then fires inside the dialog's own event loop. It fires once, so a second
    // dialog needs a second call.
    QTimer::singleShot(0, [age] {
        // With no modal window up this is null, both casts give null and nothing happens. That is
        // why the tests check variables filled by `age`: a dialog that did not open leaves them at
        // their starting values.
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *t = qobject_cast<Tela *>(modal)) {
            // `age` has to end the dialog itself, by a button or accept(); otherwise the call that
            // opened it does not return to the test.
            age(*t);
        } else if (auto *outro = qobject_cast<QDialog *>(modal)) {
            // The failure is not fatal: the dialog is rejected, the test runs on and its later
            // expectations still report.
            ADD_FAILURE() << "janela inesperada: " << outro->metaObject()->className();
            outro->reject();
        }
    });
}

// Opens the record screen as the doctor "helena" on a fixed date and time. The helpers below read
// the database apart from the editor, so a test can tell what is on the screen from what was
// really saved.
class TelaProntuarioTeste : public FixtureProntuario {
protected:
    void SetUp() override
    {
        // The base runs first here and last in TearDown, so what this class overrides is undone
        // while the base fixture is still standing.
        FixtureProntuario::SetUp();
        RegistraTelasClinica();
        sessao().InfoUsuario.Usr_Codigo = int(DraHelena);
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("helena");
        // Time and day are pinned separately: the clock gives Agora0 and TData takes Dia, which is
        // the same 14/12/2026. Pinning one alone would let the stamp and the agenda disagree about
        // today.
        DefineRelogio([] { return Agora0; });
        TData::DefineHoje(Dia);
    }
    void TearDown() override
    {
        // Runs for the four kinds whether or not the test registered them. The prescription
        // handler one test installs captures its fixture, so it must not outlive that test.
        for (DocumentoClinico d : {DocumentoClinico::Prescricao, DocumentoClinico::Exame, DocumentoClinico::Atestado,
                                   DocumentoClinico::Encaminhamento})
            RemoveDocumentoClinico(d);
        // The printing test registers a handler that refers to one of its local variables; left in
        // place, a later F6 would write to a variable that is gone.
        RemoveAcao(AcaoImprimeProntuario);
        // Empty values take the place of the fixed clock and day, so neither carries over to tests
        // that run afterwards in the same process.
        DefineRelogio({});
        TData::DefineHoje({});
        sessao().InfoUsuario.Usr_Codigo = 0;
        sessao().InfoUsuario.Usr_Nome.clear();
        FixtureProntuario::TearDown();
    }

    // Builds the window without showing it; tests that send keys call show() first. A dependente
    // of 0 is the holder and an agendamento of 0 opens the record with no appointment. "MARIA" is
    // passed for the son too, yet his header reads "PEDRO DAS DORES", so the header does not rest
    // on this argument.
    std::unique_ptr<TFrmProntuario> abre(int dependente = 0, qint64 agendamento = 0)
    {
        return std::make_unique<TFrmProntuario>(nullptr, QStringLiteral("MARIA"), agendamento, Especialidade,
                                                int(DraHelena), dependente, Associado);
    }

    // Gives the record's code without opening the screen, which lets a test put text in the record
    // before the first abre() or look at it after the window is gone.
    qint64 prontuario(int dependente = 0)
    {
        return BuscaProntuario(dm(), Associado, dependente, QStringLiteral("MARIA DAS DORES"));
    }

    // The stored text, read as the codec reads it.
    std::unique_ptr<QTextDocument> guardado(qint64 codigo)
    {
        // Returned by pointer because a QTextDocument cannot be copied. Used as a temporary, as in
        // paragrafos(*guardado(x)), it lives to the end of that expression; a QTextBlock taken
        // from it must not be kept longer.
        auto doc = std::make_unique<QTextDocument>();
        relatorio::LeTextoRico(umValor(QStringLiteral("select pro_ficha from prontuario where pro_codigo = ?"), {codigo})
                                   .toByteArray(),
                               *doc);
        return doc;
    }

    // One entry per paragraph, empty ones included, so blank lines count in the comparisons. An
    // empty document still has one block and gives a list with one empty string, not an empty
    // list.
    static QStringList paragrafos(const QTextDocument &doc)
    {
        QStringList r;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) r << b.text();
        return r;
    }

    // Counts the stored copies of one record. Tests use it to see whether the record was read
    // again, since opening or reloading adds a copy.
    int copias(qint64 codigo)
    {
        return umValor(QStringLiteral("select count(*) from prontuariobkp where pro_codigo = ?"), {codigo}).toInt();
    }

    static QStringList grade(const TZNStg *g)
    {
        QStringList r;
        for (int i = 0; i < g->rowCount(); ++i) {
            QStringList c;
            // A cell without an item becomes an empty string, so the columns keep their places: a
            // row with a missing middle cell reads "a||c".
            for (int j = 0; j < g->columnCount(); ++j) c << (g->item(i, j) ? g->item(i, j)->text() : QString());
            r << c.join(u'|');
        }
        return r;
    }
};

TEST_F(TelaProntuarioTeste, CabecalhoEAtendimentosDoTitularEDoDependente)
{
    // Entered out of date order and for two patients, so the sorting and the split between holder
    // and son both show in the grids below.
    atendimento(QDate(2026, 12, 2), QStringLiteral("08:00"), 0, DraHelena);
    atendimento(Dia, QStringLiteral("08:30"), 0, DraHelena);
    atendimento(QDate(2026, 12, 5), QStringLiteral("10:30"), Filho, DrPaulo);

    const auto titular = abre();
    EXPECT_EQ(titular->lbNome->text(), QStringLiteral("MARIA DAS DORES - 42 ANOS "));
    EXPECT_EQ(titular->lbEndereco->text(), QStringLiteral("RUA DAS FLORES, 120 - CENTRO"));
    EXPECT_EQ(titular->lbCidade->text(), QStringLiteral("ASSIS - SP"));
    EXPECT_EQ(titular->lbProfissao->text(), QStringLiteral("PROFESSORA"));
    // The holder's previous visit is 02/12: the one on 14/12 is today's and the one on 05/12 is
    // the son's, though the holder's grid lists all three.
    EXPECT_EQ(titular->lbUltConsulta->text(), QStringLiteral("02/12/2026"));
    EXPECT_EQ(titular->lbDataHora->text(), QStringLiteral("14/12/2026 - 09:05"));
    EXPECT_EQ(titular->lbDiaSemana->text(), QStringLiteral("SEGUNDA-FEIRA"));
    const QStringList abas{QStringLiteral("Anamnese"), QStringLiteral("Atendimentos"), QStringLiteral("Prescrições"),
                           QStringLiteral("Exames"), QStringLiteral("Encaminhamentos")};
    for (int i = 0; i < abas.size(); ++i) EXPECT_EQ(titular->pcProntuario->tabText(i), abas.at(i));
    // Newest first, and the holder's grid takes in the son's row of 05/12; the son's own grid
    // further down holds that row alone.
    EXPECT_EQ(grade(titular->stAtendimentos),
              (QStringList{QStringLiteral("14/12/2026|08:30|DRA. HELENA|CONSULTA|CLINICO"),
                           QStringLiteral("05/12/2026|10:30|DR. PAULO|CONSULTA|CLINICO"),
                           QStringLiteral("02/12/2026|08:00|DRA. HELENA|CONSULTA|CLINICO")}));

    const auto filho = abre(Filho);
    EXPECT_EQ(filho->lbNome->text(), QStringLiteral("PEDRO DAS DORES - IDADE NÃO INFORMADA  "));
    // The son does have an attendance on 05/12, but with DrPaulo, while this window opens for
    // DraHelena; the label still treats him as a first visit.
    EXPECT_EQ(filho->lbUltConsulta->text(), PrimeiraConsulta);
    EXPECT_EQ(grade(filho->stAtendimentos), (QStringList{QStringLiteral("05/12/2026|10:30|DR. PAULO|CONSULTA|CLINICO")}));
    // Each opening reads the record and leaves one copy.
    EXPECT_EQ(copias(titular->codigoProntuario()), 1);
    EXPECT_EQ(copias(filho->codigoProntuario()), 1);
    EXPECT_NE(titular->codigoProntuario(), filho->codigoProntuario());
}

// F6 hands the printout the record and the header's lines; it is offered
// only once the printout is registered.
TEST_F(TelaProntuarioTeste, ImpressaoComOProntuarioEOCabecalho)
{
    RemoveAcao(AcaoImprimeProntuario);
    // The window is a temporary that is gone at the end of this statement. A new one is opened
    // after the registration, so the test does not depend on an open window noticing the change.
    EXPECT_FALSE(abre()->btImprimir->isEnabled());
    QVariantMap impresso;
    RegistraAcao(AcaoImprimeProntuario, [&](QWidget *, const QVariant &argumento) { impresso = argumento.toMap(); });
    const auto t = abre();
    t->show();
    ASSERT_TRUE(t->btImprimir->isEnabled());
    // The whole map is compared, so a key added or dropped in the printout's argument fails here.
    // "paciente" carries the header label as shown, age and trailing space included, not the bare
    // name.
    QTest::keyClick(t->edProntuario, Qt::Key_F6);
    EXPECT_EQ(impresso, (QVariantMap{{QStringLiteral("prontuario"), t->codigoProntuario()},
                                     {QStringLiteral("paciente"), QStringLiteral("MARIA DAS DORES - 42 ANOS ")},
                                     {QStringLiteral("endereco"), QStringLiteral("RUA DAS FLORES, 120 - CENTRO")},
                                     {QStringLiteral("cidade"), QStringLiteral("ASSIS - SP")}}));
}

TEST_F(TelaProntuarioTeste, CarimboF8EmNegritoNumProntuarioVazio)
{
    const auto t = abre();
    t->show();
    QTest::keyClick(t->edProntuario, Qt::Key_F8);
    QTest::keyClicks(t->edProntuario, QStringLiteral("queixa"));
    const QTextDocument &doc = *t->edProntuario->document();
    // F8 leaves two empty paragraphs before the stamp even in an empty record, so the stamp is
    // block 2 and the typed text block 3.
    EXPECT_EQ(paragrafos(doc), (QStringList{QString(), QString(), Carimbo, QStringLiteral("queixa")}));
    const QTextBlock carimbo = doc.findBlockByNumber(2);
    EXPECT_EQ(carimbo.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    // Typed text normally takes on the format of what stands before it, here the bold stamp; this
    // checks that writing goes back to normal weight in the record's font.
    const QTextCharFormat digitado = doc.findBlockByNumber(3).begin().fragment().charFormat();
    EXPECT_EQ(digitado.fontWeight(), QFont::Normal);
    EXPECT_EQ(digitado.fontFamilies().toStringList(), QStringList{QStringLiteral("Courier New")});
    EXPECT_EQ(t->lbPosicao->text(), QStringLiteral("Linha:   4   Col:   7"));
}

// The mended fault: after Enter in the text the function keys still act.
TEST_F(TelaProntuarioTeste, F5DepoisDeEnterNoTextoGrava)
{
    const auto t = abre();
    t->show();
    t->edProntuario->setFocus();
    QTest::keyClicks(t->edProntuario, QStringLiteral("dor de cabeca"));
    QTest::keyClick(t->edProntuario, Qt::Key_Return);
    QTest::keyClicks(t->edProntuario, QStringLiteral("febre"));
    // Only the first two paragraphs are compared, here and after the save, so whatever follows
    // them is left open.
    EXPECT_EQ(paragrafos(*t->edProntuario->document()).mid(0, 2),
              (QStringList{QStringLiteral("dor de cabeca"), QStringLiteral("febre")}));
    QTest::keyClick(t->edProntuario, Qt::Key_F5);
    EXPECT_EQ(paragrafos(*guardado(t->codigoProntuario())).mid(0, 2),
              (QStringList{QStringLiteral("dor de cabeca"), QStringLiteral("febre")}));
    EXPECT_TRUE(mensagens.empty());
    EXPECT_TRUE(t->isVisible());

    // F5 saves the text only from its own tab; F7 acts from anywhere.
    QTest::keyClicks(t->edProntuario, QStringLiteral(" alta"));
    t->pcProntuario->setCurrentWidget(t->tsAtendimentos);
    t->stAtendimentos->setFocus();
    QTest::keyClick(t->stAtendimentos, Qt::Key_F5);
    EXPECT_EQ(paragrafos(*guardado(t->codigoProntuario())).at(1), QStringLiteral("febre"));
    t->pcProntuario->setCurrentWidget(t->tsAnamnese);
    // The caret goes to the start first, otherwise it would already be at the end and F7 would
    // prove nothing. The key is sent to a button, not to the text, to show that it works from
    // there as well.
    t->edProntuario->moveCursor(QTextCursor::Start);
    QTest::keyClick(t->btData, Qt::Key_F7);
    EXPECT_TRUE(t->edProntuario->textCursor().atEnd());
}

TEST_F(TelaProntuarioTeste, BarraDoEditor)
{
    const auto t = abre();
    t->show();
    QTextEdit *ed = t->edProntuario;
    QTest::keyClicks(ed, QStringLiteral("alfa beta gama"));
    // The texts of the colours now marked in the menu. Emitting aboutToShow refreshes the marks as
    // opening the menu would, without a popup on the screen; reading the actions without it could
    // give marks from an earlier caret position.
    const auto marcada = [&] {
        emit t->pmCores->aboutToShow();
        QStringList r;
        for (QAction *a : t->pmCores->actions())
            if (a->isChecked()) r << a->text();
        return r;
    };
    ASSERT_EQ(t->pmCores->actions().size(), 17);
    // The colour goes to the selection and is the one marked there.
    QTextCursor c = ed->textCursor();
    // In "alfa beta gama" positions 5 to 9 cover "beta". Position 2, used next, lies inside
    // "alfa", which kept the default colour.
    c.setPosition(5);
    c.setPosition(9, QTextCursor::KeepAnchor);
    ed->setTextCursor(c);
    for (QAction *a : t->pmCores->actions())
        if (a->text() == QStringLiteral("Azul-marinho")) a->trigger();
    EXPECT_EQ(marcada(), QStringList{QStringLiteral("Azul-marinho")});
    c.setPosition(2);
    ed->setTextCursor(c);
    EXPECT_EQ(marcada(), QStringList{QStringLiteral("Cor do texto do sistema")});
    // Without a selection bold goes to the word at the caret.
    c.setPosition(12);
    ed->setTextCursor(c);
    t->acNegrito->trigger();
    const QTextBlock b = ed->document()->firstBlock();
    QStringList negritos;
    // A block is split into fragments where the format changes. A single bold fragment reading
    // "gama" shows that the bold covered the entire word and nothing beside it.
    for (auto it = b.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().fontWeight() == QFont::Bold) negritos << it.fragment().text();
    EXPECT_EQ(negritos, QStringList{QStringLiteral("gama")});
    EXPECT_TRUE(t->acNegrito->isChecked());
    c.setPosition(2);
    ed->setTextCursor(c);
    EXPECT_FALSE(t->acNegrito->isChecked());
    EXPECT_EQ(t->lbPosicao->text(), QStringLiteral("Linha:   1   Col:   3"));
    // Find goes on from the caret, round to the start.
    EXPECT_TRUE(t->Localiza(QStringLiteral("alfa")));
    EXPECT_EQ(ed->textCursor().selectedText(), QStringLiteral("alfa"));
    EXPECT_FALSE(t->Localiza(QStringLiteral("delta")));
    // The export is the text in the form it is stored.
    t->btGravar->click();
    const QString arquivo = banco().pasta() + QStringLiteral("/PRONTUARIO.TXT");
    ASSERT_TRUE(t->ExportaTexto(arquivo));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), umValor(QStringLiteral("select pro_ficha from prontuario where pro_codigo = ?"),
                                   {t->codigoProntuario()})
                               .toByteArray());
}

TEST_F(TelaProntuarioTeste, AlertaAoAbrirENadaQuandoVazio)
{
    const qint64 codigo = prontuario();
    // Two lines, written before the window opens, so that a caret at the end of the text can be
    // told from one at the start.
    dm().executa(QStringLiteral("update prontuario set pro_ficha = ? where pro_codigo = ?"),
                 {QByteArray("primeira linha\nsegunda linha"), codigo});
    // The second alert is empty and adds nothing to the dialog; the first comes back in capitals.
    ASSERT_TRUE(GravaAlertas(dm(), Associado, 0, {QStringLiteral("alergia a dipirona"), QString()}).ok());
    QString visto, titulo;
    // Both strings start empty, so the comparisons after the window is shown also prove that the
    // dialog did open.
    quandoAbrir<TFrmAvisoAssociado>([&](TFrmAvisoAssociado &a) {
        visto = a.edObs->toPlainText();
        titulo = a.Label1->text();
        a.accept();
    });
    const auto t = abre();
    t->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(visto, QStringLiteral("ALERGIA A DIPIRONA"));
    EXPECT_EQ(titulo, QStringLiteral("Mensagens para MARIA DAS DORES"));
    // Then the text shows its end.
    EXPECT_TRUE(t->edProntuario->textCursor().atEnd());

    // The son has no alert: nothing shows.
    bool abriu = false;
    // quandoAbrir stays silent when no modal window is up, so it could not prove an absence; this
    // timer records whether there is one.
    QTimer::singleShot(0, [&] { abriu = QApplication::activeModalWidget() != nullptr; });
    const auto f = abre(Filho);
    f->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(abriu);
}

// One window formats and saves, then a second one reads the record from the database. What the
// second shows therefore comes from the stored text and not from the first editor's memory.
TEST_F(TelaProntuarioTeste, GravarERecarregarMantemTextoFormatosEFiguras)
{
    const QString arquivo = banco().pasta() + QStringLiteral("/figura.png");
    // The sides differ, so swapped width and height would show, and PNG keeps the pixels exact, so
    // the colour can be compared without tolerance.
    QImage figura(8, 6, QImage::Format_RGB32);
    figura.fill(Qt::red);
    ASSERT_TRUE(figura.save(arquivo));

    const auto t = abre();
    t->show();
    QTextEdit *ed = t->edProntuario;
    QTest::keyClicks(ed, QStringLiteral("pressao alta"));
    // The word at the caret turns bold and red.
    ed->moveCursor(QTextCursor::StartOfBlock);
    t->acNegrito->trigger();
    t->AplicaCor(QColor(255, 0, 0));
    ed->moveCursor(QTextCursor::EndOfBlock);
    QTest::keyClick(ed, Qt::Key_Return);
    // A paragraph centred, in italics, in another font, in a list.
    QTest::keyClicks(ed, QStringLiteral("repouso"));
    t->acCentro->trigger();
    t->acTopico->trigger();
    QTextCursor c = ed->textCursor();
    c.select(QTextCursor::BlockUnderCursor);
    QTextCharFormat arial;
    // Arial at 20 points is set on purpose to be lost: after the reload the italics must remain
    // while font and size return to Courier New 11.
    arial.setFontFamilies(QStringList{QStringLiteral("Arial")});
    arial.setFontPointSize(20);
    arial.setFontItalic(true);
    c.mergeCharFormat(arial);
    ed->moveCursor(QTextCursor::End);
    QTest::keyClick(ed, Qt::Key_Return);
    // Enter in a list item carries the list on to the new paragraph, so the action is triggered
    // again there before the picture goes in.
    t->acTopico->trigger();
    ASSERT_TRUE(t->CarregaImagem(arquivo));
    t->btGravar->click();
    EXPECT_TRUE(mensagens.empty());

    const auto r = abre();
    const QTextDocument &doc = *r->edProntuario->document();
    EXPECT_EQ(paragrafos(doc).mid(0, 2), (QStringList{QStringLiteral("pressao alta"), QStringLiteral("repouso")}));
    const QTextCharFormat pressao = doc.findBlockByNumber(0).begin().fragment().charFormat();
    EXPECT_EQ(pressao.fontWeight(), QFont::Bold);
    EXPECT_EQ(pressao.foreground().color(), QColor(255, 0, 0));
    const QTextBlock repouso = doc.findBlockByNumber(1);
    // The mask leaves just the horizontal part of the alignment, so a vertical flag could not
    // upset the comparison.
    EXPECT_EQ(repouso.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_NE(repouso.textList(), nullptr);
    const QTextCharFormat italico = repouso.begin().fragment().charFormat();
    EXPECT_TRUE(italico.fontItalic());
    // Font and size are the record's on every load.
    EXPECT_EQ(italico.fontFamilies().toStringList(), QStringList{QStringLiteral("Courier New")});
    EXPECT_EQ(italico.fontPointSize(), 11);
    // The picture came back with its pixels.
    bool achou = false;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            // A picture sits in the text as a fragment with an image format whose name is the key
            // to the document's resources; text fragments are skipped.
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat()) continue;
            const QVariant v = doc.resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name()));
            // The resource may be held as encoded bytes or as a ready image, depending on how it
            // was added to the document, so both are read.
            const QImage lida = v.typeId() == QMetaType::QByteArray ? QImage::fromData(v.toByteArray()) : v.value<QImage>();
            EXPECT_EQ(lida.size(), QSize(8, 6));
            EXPECT_EQ(lida.pixelColor(3, 3), QColor(Qt::red));
            achou = true;
        }
    // Without this the test would pass with no picture in the text, since the checks inside the
    // loop would not run.
    EXPECT_TRUE(achou);
}

// Two outcomes of a save after the stored text changed underneath: an added block is merged into
// this text, while a full rewrite is replaced by this text and goes to the copies.
TEST_F(TelaProntuarioTeste, OutraEstacaoAcrescentouOuAlterouAntesDeGravar)
{
    // A second database connection stands for the other workstation, so the open window learns of
    // its changes only when it saves.
    auto outra = banco().outraConexao();
    const auto t = abre();
    t->show();
    QTest::keyClicks(t->edProntuario, QStringLiteral("exame normal"));
    // A pre-consultation recorded at the desk meanwhile: added to the text,
    // before what the doctor saved after it.
    ASSERT_TRUE(AcrescentaBlocoProntuario(*outra, t->codigoProntuario(),
                                          {QStringLiteral("PRE CONSULTA"), {QStringLiteral("PESO....: 70")}, true},
                                          Agora0)
                    .ok());
    QTest::keyClick(t->edProntuario, Qt::Key_F5);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens.front().first, AvisoGravacao(CasoGravacao::ComAcrescimos));
    // The block comes before "exame normal" although the doctor had typed that first. The same
    // list is expected in the editor and in the database, so the merge has to reach the screen
    // too.
    const QStringList esperado{QString(), QString(), QStringLiteral("*** PRE CONSULTA EM 14/12/2026 AS 09:05"),
                               QStringLiteral("PESO....: 70"), QStringLiteral("exame normal")};
    EXPECT_EQ(paragrafos(*t->edProntuario->document()), esperado);
    EXPECT_EQ(paragrafos(*guardado(t->codigoProntuario())), esperado);

    // Rewritten elsewhere: this text is saved, the other one kept in the copies.
    mensagens.clear();
    const int antes = copias(t->codigoProntuario());
    // Nothing is typed after the merge, so the editor still holds `esperado`; that is what the
    // next F5 must leave stored.
    outra->executa(QStringLiteral("update prontuario set pro_ficha = ? where pro_codigo = ?"),
                   {QByteArray("texto de outra estacao"), t->codigoProntuario()});
    QTest::keyClick(t->edProntuario, Qt::Key_F5);
    ASSERT_EQ(mensagens.size(), 1u);
    // The message tells when the other version was copied.
    const QVariantMap copia = umaLinha(QStringLiteral("select first 1 pro_data, pro_hora from prontuariobkp "
                                                      "where pro_codigo = ? order by pbk_codigo desc"),
                                       {t->codigoProntuario()});
    const QDateTime quando(copia[QStringLiteral("PRO_DATA")].toDate(),
                           QTime::fromString(copia[QStringLiteral("PRO_HORA")].toString(), QStringLiteral("HH:mm")));
    // ...and offers to show that version beside his (answered no here).
    EXPECT_EQ(mensagens.front().first, AvisoGravacao(CasoGravacao::Substituida, quando) +
                                           QStringLiteral(" Deseja ver agora a versão da outra estação ?"));
    EXPECT_EQ(mensagens.front().second, MsgPergunta);
    // Checks the wording apart from the comparison above, which uses the same function on both
    // sides and would accept whatever it returned. The text has to end with the copy's date and
    // its hour, as in " em dd/MM/yyyy às HH:mm.".
    EXPECT_TRUE(AvisoGravacao(CasoGravacao::Substituida, quando)
                    .endsWith(QStringLiteral(" em ") + quando.toString(QStringLiteral("dd/MM/yyyy")) +
                              QStringLiteral(" às ") + copia[QStringLiteral("PRO_HORA")].toString() + u'.'));
    EXPECT_EQ(paragrafos(*guardado(t->codigoProntuario())), esperado);
    EXPECT_EQ(copias(t->codigoProntuario()), antes + 1);
    EXPECT_EQ(umValor(QStringLiteral("select first 1 pro_ficha from prontuariobkp where pro_codigo = ? "
                                     "order by pbk_codigo desc"),
                      {t->codigoProntuario()})
                  .toByteArray(),
              QByteArray("texto de outra estacao"));
}

// The mended fault: the other doctor's text lived only in `prontuariobkp`,
// which no screen showed. The later saver sees it beside his own, and any
// copy can be put back from the record (the text it replaces kept too).
TEST_F(TelaProntuarioTeste, VersaoDaOutraEstacaoVistaERestauradaDasCopias)
{
    auto outra = banco().outraConexao();
    const auto t = abre();
    t->show();
    const qint64 codigo = t->codigoProntuario();
    QTest::keyClicks(t->edProntuario, QStringLiteral("texto da dra helena"));
    outra->executa(QStringLiteral("update prontuario set pro_ficha = ? where pro_codigo = ?"),
                   {QByteArray("{\\rtf1 texto do dr paulo}"), codigo});
    // Answering yes makes the save's question open the copies window; the handler for it is queued
    // before F5, because the key press does not return until that window closes.
    respostaPergunta = BotaoSim;
    QString mostrada, motivo;
    quandoAbrir<TFrmCopiasProntuario>([&](TFrmCopiasProntuario &c) {
        mostrada = c.edCopia->toPlainText();
        // Column 3 holds the reason for the copy. Reading it from the current row shows that the
        // window opens already placed on the other workstation's version.
        motivo = c.stCopias->item(c.stCopias->currentRow(), 3)->text();
        c.btCancelar->click();
    });
    QTest::keyClick(t->edProntuario, Qt::Key_F5);
    EXPECT_EQ(mostrada, QStringLiteral("texto do dr paulo"));
    EXPECT_EQ(motivo, QStringLiteral("ALTERADO EM OUTRA ESTAÇÃO"));
    // The copies window was cancelled, so looking at the other version changed nothing: the stored
    // text is still hers.
    EXPECT_EQ(paragrafos(*guardado(codigo)), QStringList{QStringLiteral("texto da dra helena")});

    // From the record: his version put back, hers kept among the copies.
    mensagens.clear();
    int linhas = 0;
    // The row is picked by its reason and not by its position, so the order of the list does not
    // matter here. The row count is taken before the restore adds copies of its own.
    quandoAbrir<TFrmCopiasProntuario>([&](TFrmCopiasProntuario &c) {
        linhas = c.stCopias->rowCount();
        for (int r = 0; r < c.stCopias->rowCount(); ++r)
            if (c.stCopias->item(r, 3)->text() == QStringLiteral("ALTERADO EM OUTRA ESTAÇÃO")) c.stCopias->setCurrentCell(r, 0);
        c.btGravar->click();
    });
    t->acCopias->trigger();
    EXPECT_EQ(linhas, copias(codigo) - 2);  // the restore and the reload add theirs after the list was read
    EXPECT_EQ(paragrafos(*guardado(codigo)), QStringList{QStringLiteral("texto do dr paulo")});
    EXPECT_EQ(paragrafos(*t->edProntuario->document()), QStringList{QStringLiteral("texto do dr paulo")});
    QTextDocument antes;
    // The text replaced by the restore is found by its reason, CopiaRestaurada, and not as the
    // newest copy, because the reload that follows adds one as well.
    relatorio::LeTextoRico(umValor(QStringLiteral("select pro_ficha from prontuariobkp where pro_codigo = ? and "
                                                  "pbk_motivo = ?"),
                                   {codigo, int(CopiaRestaurada)})
                               .toByteArray(),
                           antes);
    EXPECT_EQ(paragrafos(antes), QStringList{QStringLiteral("texto da dra helena")});
    ASSERT_EQ(mensagens.size(), 1u);  // the restore's question
    // A copy of another record is refused, and nothing changes.
    EXPECT_TRUE(RestauraCopiaProntuario(dm(), prontuario(Filho), umValor(QStringLiteral("select max(pbk_codigo) from prontuariobkp")).toLongLong())
                    .recusou());
}

// The header's photo box shows the registry's photo and opens it larger; a
// patient without one shows "SEM FOTO".
TEST_F(TelaProntuarioTeste, FotoDoPacienteNoCabecalho)
{
    QImage foto(120, 160, QImage::Format_RGB32);
    foto.fill(QColor(0, 90, 160));
    QByteArray png;
    // The buffer writes the encoded PNG into `png`, which then goes into the photo column as it
    // is. This happens before the window opens, since the header takes the photo from there.
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    ASSERT_TRUE(foto.save(&b, "PNG"));
    dm().executa(QStringLiteral("update pessoa set pes_foto = ? where pes_codigo = ?"), {png, Associado});
    const auto t = abre();
    t->show();
    EXPECT_EQ(t->imFoto->toolTip(), QStringLiteral("Clique para abrir a foto maior."));
    ASSERT_FALSE(t->imFoto->pixmap().isNull());
    // A default QSize is invalid, so a dialog that did not open, or has no label by that name,
    // fails the comparison. The expected 120 by 160 is the stored photo's full size.
    QSize vista;
    quandoAbrir<QDialog>([&](QDialog &d) {
        if (auto *l = d.findChild<QLabel *>(QStringLiteral("imFotoMaior"))) vista = l->pixmap().size();
        d.accept();
    });
    QTest::mouseClick(t->imFoto, Qt::LeftButton);
    EXPECT_EQ(vista, QSize(120, 160));
    const auto filho = abre(Filho);
    EXPECT_TRUE(filho->imFoto->pixmap().isNull());
    EXPECT_EQ(filho->imFoto->text(), QStringLiteral("SEM FOTO"));
}

// Ctrl+A does nothing in the text; the picture dialog offers only what loads.
TEST_F(TelaProntuarioTeste, CtrlANaoSelecionaEFigurasSoDoQueAbre)
{
    const auto t = abre();
    t->show();
    QTest::keyClicks(t->edProntuario, QStringLiteral("abc"));
    QTest::keyClick(t->edProntuario, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(t->edProntuario->textCursor().hasSelection());
    // Had Ctrl+A selected the text, this letter would have replaced it and left "x" instead of
    // "abcx".
    QTest::keyClicks(t->edProntuario, QStringLiteral("x"));
    EXPECT_EQ(t->edProntuario->toPlainText(), QStringLiteral("abcx"));

    const QString filtro = FiltroImagensProntuario();
    const QList<QByteArray> legiveis = QImageReader::supportedImageFormats();
    // Takes what follows the first bracket and drops the closing one: a filter like "Nome (*.png
    // *.jpg)" becomes "*.png *.jpg".
    const QString padroes = filtro.section(u'(', 1).chopped(1);
    ASSERT_FALSE(padroes.isEmpty());
    // mid(2) cuts the "*." so that "*.png" is looked up as "png". The list of readable formats
    // comes from Qt at run time and depends on the image plugins installed.
    for (const QString &padrao : padroes.split(u' '))
        EXPECT_TRUE(legiveis.contains(padrao.mid(2).toLatin1())) << padrao.toStdString();
    EXPECT_TRUE(padroes.contains(QStringLiteral("*.jpg")));
    EXPECT_FALSE(filtro.contains(QStringLiteral("wmf")));
    EXPECT_FALSE(filtro.contains(QStringLiteral("emf")));
}

// The mended fault: bold (italic, underline) pressed with nothing selected
// did not reach what is typed next.
TEST_F(TelaProntuarioTeste, FormatoSemSelecaoValeParaOQueSeDigitaDepois)
{
    // One case for each place the caret can be in and each button. The button is a pointer to
    // member because the action itself exists only once that case's window has been built.
    struct Caso {
        const char *nome;
        const char *antes;  // typed before the button, the caret at its end
        QAction *TFrmProntuario::*botao;
        // Tells whether a fragment carries the format the button sets, so the same loop serves
        // bold, italics and underline.
        std::function<bool(const QTextCharFormat &)> ligado;
    };
    const Caso casos[] = {
        {"negrito num texto vazio", "", &TFrmProntuario::acNegrito, [](const QTextCharFormat &f) { return f.fontWeight() == QFont::Bold; }},
        {"negrito depois de um espaco", "queixa ", &TFrmProntuario::acNegrito, [](const QTextCharFormat &f) { return f.fontWeight() == QFont::Bold; }},
        {"negrito no fim de uma palavra", "queixa", &TFrmProntuario::acNegrito, [](const QTextCharFormat &f) { return f.fontWeight() == QFont::Bold; }},
        {"italico depois de um espaco", "queixa ", &TFrmProntuario::acItalico, [](const QTextCharFormat &f) { return f.fontItalic(); }},
        {"sublinhado depois de um espaco", "queixa ", &TFrmProntuario::acSublinhado, [](const QTextCharFormat &f) { return f.fontUnderline(); }},
    };
    // A new window for each case, and none is saved, so the text starts empty each time; the exact
    // comparison at the end depends on that.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const auto t = abre();
        t->show();
        QTextEdit *ed = t->edProntuario;
        QTest::keyClicks(ed, QString::fromLatin1(caso.antes));
        (t.get()->*caso.botao)->trigger();
        QTest::keyClicks(ed, QStringLiteral("DOR"));
        (t.get()->*caso.botao)->trigger();
        QTest::keyClicks(ed, QStringLiteral("fim"));
        // Every fragment goes to one side or the other by its format. "DOR" must be among the
        // marked ones and "fim" must end the others, which shows that the second press turns the
        // format off.
        QString ligados, desligados;
        const QTextBlock b = ed->document()->firstBlock();
        for (auto it = b.begin(); !it.atEnd(); ++it)
            (caso.ligado(it.fragment().charFormat()) ? ligados : desligados) += it.fragment().text();
        // Contains and not equals: at the end of a word the button may also mark that word, so
        // "queixa" is allowed on this side.
        EXPECT_TRUE(ligados.contains(QStringLiteral("DOR"))) << ligados.toStdString();
        EXPECT_TRUE(desligados.endsWith(QStringLiteral("fim"))) << desligados.toStdString();
        EXPECT_EQ(ed->toPlainText(), QString::fromLatin1(caso.antes) + QStringLiteral("DORfim"));
    }
}

// The mended fault: Alt+F4 (the window manager's close) left the record
// without saving or asking. Every close goes the way Esc goes: the text is
// saved, then the finish dialog asks; back to the record keeps it open.
TEST_F(TelaProntuarioTeste, FecharAJanelaGravaEPassaPelaFinalizacao)
{
    const qint64 agendamento = atendimento(Dia, QStringLiteral("09:00"), 0, DraHelena, situacaoagenda::Aguardando);
    const auto t = abre(0, agendamento);
    t->show();
    QTest::keyClicks(t->edProntuario, QStringLiteral("hipertensa, sem queixas"));
    QStringList gravadoAoPerguntar;
    // The database is read while the dialog is still open, which proves that the text was saved
    // before the question and not after the answer.
    quandoAbrir<TFrmFinalizacaoAtendimentoAg>([&](TFrmFinalizacaoAtendimentoAg &f) {
        gravadoAoPerguntar = paragrafos(*guardado(t->codigoProntuario()));
        f.btRetornar->click();
    });
    // close() gives false when the window refuses the close event, which is what going back to the
    // record must cause.
    EXPECT_FALSE(t->close());
    EXPECT_EQ(gravadoAoPerguntar, QStringList{QStringLiteral("hipertensa, sem queixas")});
    EXPECT_TRUE(t->isVisible());

    // Leaving from the dialog closes the record.
    QTest::keyClicks(t->edProntuario, QStringLiteral(" retorno"));
    quandoAbrir<TFrmFinalizacaoAtendimentoAg>([](TFrmFinalizacaoAtendimentoAg &f) { f.btSair->click(); });
    EXPECT_TRUE(t->close());
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(paragrafos(*guardado(t->codigoProntuario())), QStringList{QStringLiteral("hipertensa, sem queixas retorno")});
    EXPECT_TRUE(mensagens.empty());
}

// The answers of the pre-consultation are typed into their cells: the last
// one, still open when F5 saves, goes into the record with the one Enter
// confirmed; a question is not typed over.
TEST_F(TelaProntuarioTeste, PreConsultaGravaARespostaAindaNaCelula)
{
    // The questions are one per line and become the rows of the grid, with the question in column
    // 0 and the answer in column 1.
    sessao().InfoCfg.Cfg_PreConsulta = QStringLiteral("PESO\r\nPRESSAO");
    const qint64 agendamento = atendimento(Dia, QStringLiteral("09:00"), 0, DraHelena, situacaoagenda::Aguardando);
    const qint64 codigo = prontuario();
    TFrmPreConsulta tela(nullptr, agendamento);
    tela.show();
    tela.activateWindow();
    // Keys are sent to the widget that has the focus, and there is none to rely on until the
    // window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    const QRect pergunta = tela.stPreConsulta->visualItemRect(tela.stPreConsulta->item(0, 0));
    QTest::mouseDClick(tela.stPreConsulta->viewport(), Qt::LeftButton, {}, pergunta.center());
    EXPECT_EQ(QApplication::focusWidget(), tela.stPreConsulta) << "no editor over the question";
    tela.stPreConsulta->setCurrentCell(0, 1);
    DigitaNoFoco(QStringLiteral("70"));
    // Sent to the open cell editor, not to the grid. Enter confirms "70" and moves on to the next
    // answer, which is why no cell is chosen before "12X8" is typed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    DigitaNoFoco(QStringLiteral("12X8"));
    ASSERT_NE(QApplication::focusWidget(), tela.stPreConsulta) << "the second answer is still being typed";
    // F5 goes to the editor of the second answer, still open, so the save has to take in text the
    // grid does not hold yet.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_EQ(tela.result(), QDialog::Accepted);
    const QStringList texto = paragrafos(*guardado(codigo));
    // The questions are filled with dots to one width of eight characters: "PESO" takes four and
    // "PRESSAO" one.
    EXPECT_TRUE(texto.contains(QStringLiteral("PESO....: 70"))) << texto.join(u'|').toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("PRESSAO.: 12X8"))) << texto.join(u'|').toStdString();
    // Reset here because TearDown clears the session's user but not this setting.
    sessao().InfoCfg.Cfg_PreConsulta.clear();
}

// The mended fault: the record is read again only when a prescription or an
// exam request was saved during that very dialog.
TEST_F(TelaProntuarioTeste, FinalizacaoRecarregaSoPeloQueGravou)
{
    // Stands in for the prescription screen: it appends a block straight to the stored record and
    // answers whether that worked. The open editor does not have this block until it is read
    // again.
    RegistraDocumentoClinico(DocumentoClinico::Prescricao, [this](QWidget *, const AtendimentoAberto &a) {
        EXPECT_EQ(a.paciente, QStringLiteral("MARIA DAS DORES"));
        EXPECT_EQ(a.associado, Associado);
        return AcrescentaBlocoProntuario(dm(), a.prontuario,
                                         {QStringLiteral("PRESCRIÇÃO DE MEDICAMENTOS"), {QStringLiteral("DIPIRONA")}, false},
                                         Agora0)
            .ok();
    });
    // Answers true as well, so the checks below show that the kind of document counts too: a
    // certificate that was issued does not cause a reload.
    RegistraDocumentoClinico(DocumentoClinico::Atestado, [](QWidget *, const AtendimentoAberto &) { return true; });
    const qint64 agendamento = atendimento(Dia, QStringLiteral("09:00"), 0, DraHelena, situacaoagenda::Aguardando);
    const auto t = abre(0, agendamento);
    t->show();
    QTest::keyClicks(t->edProntuario, QStringLiteral("consulta de rotina"));
    const qint64 codigo = t->codigoProntuario();
    EXPECT_EQ(copias(codigo), 1);

    // Leaves by Esc, clicks the given document button in the finish dialog, if there is one, and
    // goes back to the record. The button is a pointer to member because the dialog does not exist
    // yet; nullptr means going back at once.
    const auto volta = [&](QPushButton *TFrmFinalizacaoAtendimentoAg::*documento) {
        quandoAbrir<TFrmFinalizacaoAtendimentoAg>([documento](TFrmFinalizacaoAtendimentoAg &f) {
            if (documento) (f.*documento)->click();
            f.btRetornar->click();
        });
        QTest::keyClick(t->edProntuario, Qt::Key_Escape);
    };
    // A prescription: saved first, appended to, read again.
    volta(&TFrmFinalizacaoAtendimentoAg::btPrescricao);
    EXPECT_TRUE(t->isVisible());
    // One copy from the opening and one from reading the record again after the prescription. A
    // needless reload later on would make it three.
    EXPECT_EQ(copias(codigo), 2);
    EXPECT_TRUE(paragrafos(*t->edProntuario->document()).contains(QStringLiteral("DIPIRONA")));
    // The typed text comes before the appended block, so it was saved before the prescription
    // wrote to the record and the reload lost nothing.
    EXPECT_EQ(paragrafos(*t->edProntuario->document()).first(), QStringLiteral("consulta de rotina"));
    // A certificate, or nothing: the text stays as it is, no new copy.
    EXPECT_EQ(t->edProntuario->textCursor().position(), 0);
    // The reload left the caret at position 0; without F7 the " ok" would go in front of the text
    // and the endsWith check below would fail.
    QTest::keyClick(t->edProntuario, Qt::Key_F7);
    QTest::keyClicks(t->edProntuario, QStringLiteral(" ok"));
    volta(&TFrmFinalizacaoAtendimentoAg::btAtestados);
    volta(nullptr);
    EXPECT_EQ(copias(codigo), 2);
    EXPECT_TRUE(t->edProntuario->toPlainText().endsWith(QStringLiteral(" ok")));
    EXPECT_TRUE(mensagens.empty());

    // Finishing closes the record too.
    quandoAbrir<TFrmFinalizacaoAtendimentoAg>([](TFrmFinalizacaoAtendimentoAg &f) { f.btFinalizar->click(); });
    t->btEncerrar->click();
    EXPECT_EQ(t->result(), QDialog::Accepted);
    // The button has to change the appointment itself, not just close the windows, so its status
    // is read from the database.
    EXPECT_EQ(umValor(QStringLiteral("select agm_status from agmedica where agm_codigo = ?"), {agendamento}).toInt(),
              situacaoagenda::Finalizado);
}

// A doctor takes the waiting patient from the queue, writes and finishes.
TEST_F(TelaProntuarioTeste, DaFilaAoAtendimentoFinalizado)
{
    const qint64 agendamento = atendimento(Dia, QStringLiteral("09:00"), 0, DraHelena, situacaoagenda::Aguardando);
    dm().executa(QStringLiteral("update agmedica set agm_hrchegada = '08:50' where agm_codigo = ?"), {agendamento});
    // Dra. Helena sees her own agenda only.
    dm().executa(QStringLiteral("update colaborador set col_situacao = 1 where col_codigo = ?"), {DraHelena});
    TFrmAtendimentoClinica fila(nullptr);
    // Clicking a disabled button does nothing, so without this check a patient missing from the
    // queue would show up below only as a window that did not open.
    ASSERT_TRUE(fila.btGravar->isEnabled());
    bool abriu = false;
    // The whole attendance runs inside this handler, while the click on the queue's button is
    // still waiting for the record window to close.
    quandoAbrir<TFrmProntuario>([&](TFrmProntuario &t) {
        abriu = true;
        EXPECT_EQ(t.lbNome->text(), QStringLiteral("MARIA DAS DORES - 42 ANOS "));
        QTest::keyClick(t.edProntuario, Qt::Key_F8);
        QTest::keyClicks(t.edProntuario, QStringLiteral("sem queixas"));
        QTest::keyClick(t.edProntuario, Qt::Key_Return);
        QTest::keyClicks(t.edProntuario, QStringLiteral("retorno em 30 dias"));
        // Queued from within the outer handler, right before the Esc that opens the finish dialog.
        // Finishing closes that dialog and then the record, which lets the queue's click return.
        quandoAbrir<TFrmFinalizacaoAtendimentoAg>([](TFrmFinalizacaoAtendimentoAg &f) { f.btFinalizar->click(); });
        QTest::keyClick(t.edProntuario, Qt::Key_Escape);
    });
    fila.btGravar->click();
    // Shows that the handler ran; the expectations inside it would otherwise be skipped without a
    // trace.
    EXPECT_TRUE(abriu);
    EXPECT_EQ(paragrafos(*guardado(prontuario())),
              (QStringList{QString(), QString(), Carimbo, QStringLiteral("sem queixas"), QStringLiteral("retorno em 30 dias")}));
    // Column 6 shows the status. It is read without any refresh by the test, so the queue has to
    // update its list by itself when the record closes.
    EXPECT_EQ(fila.stLista->item(0, 6)->text(), QStringLiteral("FINALIZADO"));
}

}  // namespace
}  // namespace velkor::teste
