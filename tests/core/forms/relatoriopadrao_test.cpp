// The parts every report screen shares: the member status combo, the echo of
// the companies and the "Excel" export.

#include "bancoteste.h"
#include "cliqueusuario.h"
#include "planilhateste.h"

#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/zncompetencia.h"
#include "core/forms/frmrelatoriopadrao.h"
#include "core/network/servicos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace velkor;
using velkor::teste::ComBanco;

namespace {
class RelatorioPadrao : public ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1,2,3");
        // Stands in for the system's opener, so exported files are recorded and not launched;
        // returning true reports that the file was opened.
        DefineAbridorUrl([this](const QUrl &u) {
            abertos << u.toLocalFile();
            return true;
        });
    }
    void TearDown() override
    {
        // The opener captures this fixture, so it is replaced before the fixture goes away.
        DefineAbridorUrl({});
        // Exports write real files, and each recorded path is removed so that nothing piles up
        // between runs.
        for (const QString &a : abertos) QFile::remove(a);
        ComBanco::TearDown();
    }
    QStringList abertos;
};
}  // namespace

TEST_F(RelatorioPadrao, SituacaoComecaEmTodosECadaItemEhUmFiltro)
{
    TFrmRelatorioPadrao tela(nullptr);
    tela.AdicionaSituacao();
    ASSERT_TRUE(tela.cbTipo);
    EXPECT_EQ(tela.cbTipo->objectName(), QStringLiteral("cbTipo"));
    ASSERT_EQ(tela.cbTipo->count(), 5);
    EXPECT_EQ(tela.cbTipo->currentText(), QStringLiteral("TODOS"));
    EXPECT_EQ(tela.Situacao(), SituacaoFiltro::Todos);
    const char *itens[] = {"CANCELADO", "ATIVO", "BLOQUEADO", "ATIVO / BLOQUEADO", "TODOS"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tela.cbTipo->itemText(i), QString::fromLatin1(itens[i]));
        tela.cbTipo->setCurrentIndex(i);
        EXPECT_EQ(tela.Situacao(), SituacaoFiltro(i));
    }
}

TEST_F(RelatorioPadrao, EmpresasEcoamOsCodigosMarcadosOuTodas)
{
    TFrmRelatorioPadrao tela(nullptr);
    TZNCombo *cb = tela.AdicionaEmpresas();
    EXPECT_EQ(TFrmRelatorioPadrao::TextoEmpresas(cb), QStringLiteral("TODAS"));
    // The echo repeats VetSel as it is, and a blank, unset or absent combo counts as no
    // restriction and reads TODAS.
    cb->VetSel = QStringLiteral("1,3");
    EXPECT_EQ(TFrmRelatorioPadrao::TextoEmpresas(cb), QStringLiteral("1,3"));
    cb->VetSel = QStringLiteral("  ");
    EXPECT_EQ(TFrmRelatorioPadrao::TextoEmpresas(cb), QStringLiteral("TODAS"));
    EXPECT_EQ(TFrmRelatorioPadrao::TextoEmpresas(nullptr), QStringLiteral("TODAS"));
}

TEST_F(RelatorioPadrao, ExcelExportaAsLinhasComOBotaoDesligadoEnquantoRoda)
{
    TFrmRelatorioPadrao tela(nullptr);
    // Starts true, so a false at the end proves that the callback ran and saw the button off.
    bool ligadoDurante = true;
    int chamadas = 0;
    // The callback runs inside the click, which lets it observe the button's state midway through
    // the export.
    tela.AdicionaExcel(
        [&]() -> std::optional<TabelaExportacao> {
            ++chamadas;
            ligadoDurante = tela.Button1->isEnabled();
            TabelaExportacao t;
            t.rotulos = {QStringLiteral("CONTRATO"), QStringLiteral("NOME")};
            t.linhas = {{1234, QStringLiteral("JOSÉ DA SILVA")}, {1235, QStringLiteral("MARIA")}};
            return t;
        },
        QStringLiteral("Contratos"));
    ASSERT_TRUE(tela.Button1);
    EXPECT_EQ(tela.Button1->text(), QStringLiteral("Excel"));
    tela.Button1->click();
    EXPECT_EQ(chamadas, 1);
    EXPECT_FALSE(ligadoDurante);
    EXPECT_TRUE(tela.Button1->isEnabled());
    ASSERT_EQ(abertos.size(), 1);
    // An xlsx file is a zip package whose shared texts sit in this part. The contract numbers are
    // stored as numbers elsewhere, so only the labels and names are looked for.
    const QString textos = QString::fromUtf8(teste::parteXlsx(abertos[0], "xl/sharedStrings.xml"));
    for (const char *t : {"CONTRATO", "NOME", "JOSÉ DA SILVA", "MARIA"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(RelatorioPadrao, ExcelSemLinhasNaoAbreNadaEErroEhMostrado)
{
    TFrmRelatorioPadrao tela(nullptr);
    bool falha = false;
    // falha is captured by reference, so the same callback first gives no table and then throws.
    tela.AdicionaExcel(
        [&]() -> std::optional<TabelaExportacao> {
            if (falha) throw std::runtime_error("a consulta falhou");
            return std::nullopt;
        },
        QStringLiteral("Contratos"));
    tela.Button1Click();
    // A callback that returns no table ends the export silently, unlike a table without rows,
    // which is answered with a message.
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_TRUE(mensagens.empty());
    errosEsperados = true;
    falha = true;
    tela.Button1Click();
    EXPECT_TRUE(abertos.isEmpty());
    ASSERT_EQ(mensagens.size(), 1u);
    // The exception doesn't leave Button1Click: its text becomes an error message for the user.
    EXPECT_EQ(mensagens[0], std::make_pair(QStringLiteral("a consulta falhou"), int(MsgErro)));
    // The button has to come back on after the exception too, or the screen could not export
    // again.
    EXPECT_TRUE(tela.Button1->isEnabled());
}

// The spreadsheet goes to the user's documents under the report's own name;
// an empty table says there is nothing to export, and a station without a
// spreadsheet program is told where the file is.
TEST_F(RelatorioPadrao, ExcelNosDocumentosComNomeLegivelEAvisoQuandoNaoAbre)
{
    TabelaExportacao vazia;
    vazia.rotulos = {QStringLiteral("NOME")};
    // Copied before any rows are added, so both tables share the same label and differ only in
    // having data.
    TabelaExportacao cheia = vazia;
    cheia.linhas = {{QStringLiteral("JOSÉ")}};
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);

    // With labels but no rows, no file reaches the opener.
    ExportaPlanilha(vazia, QStringLiteral("Análise de resultado"));
    EXPECT_TRUE(abertos.isEmpty());
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, SemDadosParaExportar);

    mensagens.clear();
    ExportaPlanilha(cheia, QStringLiteral("Análise de resultado"));
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(mensagens.empty());
    const QFileInfo arquivo(abertos[0]);
    EXPECT_EQ(arquivo.absolutePath(), QDir(documentos).absolutePath());
    // The report's title opens the file name with its accents and spaces intact, and more text
    // follows the dash.
    EXPECT_TRUE(arquivo.fileName().startsWith(QStringLiteral("Análise de resultado - "))) << arquivo.fileName().toStdString();

    // No program for it: the file stays and the user learns where.
    DefineAbridorUrl([](const QUrl &) { return false; });
    // This opener doesn't record paths, so TearDown won't know about the file and the test deletes
    // it itself at the end.
    ExportaPlanilha(cheia, QStringLiteral("Recebimento por Empresa"));
    ASSERT_EQ(mensagens.size(), 1u);
    // The part after the dash isn't known here, so the file is found by pattern. Exactly one match
    // is required, which means a leftover from an earlier run would also fail this.
    const QStringList gravados = QDir(documentos).entryList({QStringLiteral("Recebimento por Empresa - *.xlsx")});
    ASSERT_EQ(gravados.size(), 1);
    const QString caminho = QDir(documentos).filePath(gravados[0]);
    // The message shows the path with the platform's own separators, hence the conversion before
    // comparing.
    EXPECT_TRUE(mensagens[0].first.contains(QDir::toNativeSeparators(caminho))) << mensagens[0].first.toStdString();
    QFile::remove(caminho);
}

namespace {
// A report screen that records when its generation runs and what it reads.
class RelatorioContado : public TFrmRelatorioPadrao {
public:
    explicit RelatorioContado(QWidget *dono) : TFrmRelatorioPadrao(dono)
    {
        setObjectName(QStringLiteral("RelatorioContado"));
        AdicionaPeriodo(false);
        edMes = new TZNCompetencia(corpo);
        // Taken after the period has been added, so the month gets a new row below the fields
        // already in the grid.
        const int linha = gdFiltros->rowCount();
        auto *rotulo = new QLabel(QStringLiteral("Mês :"), corpo);
        // Ties the label to the field. A refusal calls this field "Mês", the label's text without
        // its colon.
        rotulo->setBuddy(edMes);
        gdFiltros->addWidget(rotulo, linha, 0);
        gdFiltros->addWidget(edMes, linha, 1);
        AdicionaExcel(
            [this]() -> std::optional<TabelaExportacao> {
                // Only counts the run; returning no table keeps the disk untouched.
                ++exportacoes;
                return std::nullopt;
            },
            QStringLiteral("Contado"));
    }
    TZNCompetencia *edMes;
    int geracoes = 0, exportacoes = 0;
    // Starts true so that only a run that really found btGerar off can make it false.
    bool gerarLigadoDurante = true;
    QDate inicialLida, finalLida;

protected:
    // Reads the dates at generation time, so a test sees the values the report would use and not
    // those typed.
    void GeraRelatorio() override
    {
        ++geracoes;
        gerarLigadoDurante = btGerar->isEnabled();
        inicialLida = edInicial->data();
        finalLida = edFinal->data();
    }
};
}  // namespace

// "Gerar" and "Excel" of every report screen run only once every filter the
// user typed is one its field takes: a date or month refused on leaving (and
// kept for correction) is named again and nothing runs, never read as a
// bound left empty; a date partly typed and never left runs as leaving it
// would complete it.
TEST_F(RelatorioPadrao, GerarEExcelRecusamDataOuMesQueOCampoRecusa)
{
    // Fixes today, because a partly typed date takes its missing month and year from it: day 5
    // becomes 05/12/2026.
    TData::DefineHoje(QDate(2026, 12, 16));
    // The cases separate a wrong bound from an empty one. November has 30 days, 31/02 exists in no
    // year and 13 is no month, so these are refused by field name, while blank masks run as open
    // filters.
    const struct {
        const char *nome, *inicial, *final, *mes;
        const char *recusa;  // null: runs
    } casos[] = {
        {"até impossível", "01/11/2026", "31/11/2026", "  /    ", "Data inválida em \"até\": 31/11/2026."},
        {"início impossível", "31/02/2027", "  /  /    ", "  /    ", "Data inválida em \"Período\": 31/02/2027."},
        {"mês 13", "  /  /    ", "  /  /    ", "13/2026", "Data inválida em \"Mês\": 13/2026."},
        {"período vazio", "  /  /    ", "  /  /    ", "  /    ", nullptr},
        {"dia só, completado", "5 /  /    ", "31/12/2026", "12/2026", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        auto *tela = new RelatorioContado(nullptr);
        tela->show();
        tela->edInicial->setText(QString::fromLatin1(c.inicial));
        tela->edFinal->setText(QString::fromLatin1(c.final));
        tela->edMes->setText(QString::fromLatin1(c.mes));
        // Both buttons are pressed on the same screen, Gerar first. A refused text stays in its
        // field, so the second press has to be refused again with one message of its own.
        for (const bool excel : {false, true}) {
            mensagens.clear();
            excel ? tela->Button1->click() : tela->btGerar->click();
            // Whether the press was refused or ran, both buttons end enabled.
            EXPECT_TRUE(tela->btGerar->isEnabled());
            EXPECT_TRUE(tela->Button1->isEnabled());
            if (c.recusa) {
                ASSERT_EQ(mensagens.size(), 1u);
                EXPECT_EQ(mensagens[0].first, QString::fromUtf8(c.recusa));
                EXPECT_EQ(tela->geracoes + tela->exportacoes, 0) << "nothing ran";
            }
        }
        if (!c.recusa) {
            EXPECT_EQ(tela->geracoes, 1);
            EXPECT_EQ(tela->exportacoes, 1);
            EXPECT_FALSE(tela->gerarLigadoDurante) << "Gerar is off while the generation runs";
            // The messages were cleared before the second press, so this looks at the Excel press
            // alone.
            EXPECT_TRUE(mensagens.empty() || mensagens.back().first == SemDadosParaExportar);
        }
        if (QString::fromLatin1(c.inicial).startsWith(u'5')) {
            // The completed date has to reach both the generation and the field's own text, so the
            // user sees the bound that was used.
            EXPECT_EQ(tela->inicialLida, QDate(2026, 12, 5));
            EXPECT_EQ(tela->edInicial->text(), QStringLiteral("05/12/2026"));
        }
        tela->close();
    }
    // A null date takes the fixed day away again, so that it doesn't carry over into other tests.
    TData::DefineHoje(QDate());
}

// The user's own steps: typed in "até" and a click on "Gerar" (the field's
// leave refuses it first, and the focus stays for the correction), on
// "Excel", then "Sair", which never checks a field and closes the screen.
TEST_F(RelatorioPadrao, CliqueEmGerarComADataRecusadaNaoGeraESairFecha)
{
    TData::DefineHoje(QDate(2026, 12, 16));
    // Created on the heap because the screen destroys itself once closed; the guarded pointer
    // below turns null when that happens.
    auto *tela = new RelatorioContado(nullptr);
    QPointer<RelatorioContado> viva(tela);
    // Focus is checked further on, and a widget only receives it in an active window.
    ASSERT_TRUE(teste::MostraAtiva(tela));
    tela->edFinal->setFocus();
    // Only digits are typed, and the field's mask supplies the slashes, giving 31/11/2026.
    QTest::keyClicks(tela->edFinal, QStringLiteral("31112026"));
    // The two buttons are cast to their common base so that one list can hold both.
    for (QAbstractButton *botao :
         {static_cast<QAbstractButton *>(tela->btGerar), static_cast<QAbstractButton *>(tela->Button1)}) {
        mensagens.clear();
        teste::CliqueDoUsuario(botao);
        // The leave the press sets off names it, and so does the button's own check.
        ASSERT_FALSE(mensagens.empty());
        EXPECT_LE(mensagens.size(), 2u);
        for (const auto &m : mensagens) EXPECT_EQ(m.first, QStringLiteral("Data inválida em \"até\": 31/11/2026."));
        EXPECT_EQ(tela->geracoes + tela->exportacoes, 0);
        // The click must not leave the focus on the button, or the user would have to return to
        // the field by hand.
        EXPECT_EQ(QApplication::focusWidget(), tela->edFinal);
        EXPECT_EQ(tela->edFinal->displayText(), QStringLiteral("31/11/2026")) << "kept for the correction";
    }
    mensagens.clear();
    // The refused date is still in the field at this point, so the silence shows that leaving
    // through this button skips the check.
    teste::CliqueDoUsuario(tela->btSair);
    EXPECT_TRUE(mensagens.empty());
    // Closing only posts the deletion, so the pending events are delivered before the pointer is
    // tested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viva.isNull());
    TData::DefineHoje(QDate());
}
