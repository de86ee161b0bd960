// The result analysis screens: opened from the menu with their defaults and
// no-rows message, the movements the type allows, the documents they preview
// and the general analysis' spreadsheet read back.

#include "emitidosteste.h"
#include "fixtureanalise.h"
#include "planilhateste.h"

#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/forms/campoconsulta.h"
#include "core/components/znedit.h"
#include "core/network/servicos.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/menuprincipal.h"
#include "reports/telas/frmrelanaliseresultado.h"
#include "reports/telas/telasrelatorios.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Drives the two result analysis screens through their own widgets and checks what comes out.
// SetUp registers the report screens and takes over the URL opener. Each test then fills in the
// filters, calls btGerarClick or Button1Click, and looks in one of three places: emitidos for
// generated documents, mensagens for messages shown to the user, and abertos for the paths of
// exported spreadsheets.
class TelasAnalise : public FixtureAnalise {
protected:
    void SetUp() override
    {
        FixtureAnalise::SetUp();
        RegistraTelasRelatorios();
        // The exported file's path is noted here instead of a program being launched, and
        // returning true reports the opening as successful.
        DefineAbridorUrl([this](const QUrl &u) {
            abertos << u.toLocalFile();
            return true;
        });
    }
    void TearDown() override
    {
        // The opener lambda captures this, so it is removed before the fixture is destroyed; a
        // later call would otherwise write to a dead abertos.
        DefineAbridorUrl({});
        FixtureAnalise::TearDown();
    }
    // Types March 2026 into the screen. Declaring this overload hides the base's marco() by name,
    // which is why the using-declaration below brings it back; the tests call both forms.
    static void marco(TFrmRelAnalisePadrao *tela)
    {
        tela->edInicial->setText(QStringLiteral("01/03/2026"));
        tela->edFinal->setText(QStringLiteral("31/03/2026"));
    }
    static QStringList itens(const QComboBox *c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        return r;
    }
    using FixtureAnalise::marco;
    DocumentosEmitidos emitidos;
    QStringList abertos;
};

TEST_F(TelasAnalise, CadaTelaDoMenuComSeusPadroesESemLancamentos)
{
    const QDate hoje = TData::Hoje();
    const struct {
        const char *alvo;
        int tag;  // the permission line that enables the menu item
        const char *titulo, *movimento, *tipo;
    } casos[] = {
        {"TFrmRelAnaliseResultado", 23, "Análise de resultado por centro de custo", "BAIXA", "BAIXADOS"},
        {"TFrmRelAnaliseResultaGeral", 141, "Análise de resultados geral ", "EMISSAO", "TODOS"},
    };
    for (const auto &c : casos) {
        // Ties the menu target to its permission line, so renumbering either one breaks the test.
        EXPECT_EQ(TagDoAlvo(QString::fromLatin1(c.alvo)), c.tag);
        bool viu = false;
        mensagens.clear();
        // ExecutaAcao runs the screen modally and returns after it closes, so the checks are
        // queued beforehand and run inside the dialog's event loop. The lambda must end with
        // close(), and viu proves that it reached a screen at all.
        QTimer::singleShot(0, [&] {
            auto *tela = qobject_cast<TFrmRelAnalisePadrao *>(QApplication::activeModalWidget());
            if (!tela) return;
            viu = true;
            // The comparison is exact, so the space at the end of the general screen's title
            // counts.
            EXPECT_EQ(tela->windowTitle(), QString::fromUtf8(c.titulo));
            EXPECT_EQ(tela->cbMovimento->currentText(), QString::fromLatin1(c.movimento)) << c.alvo;
            EXPECT_EQ(tela->cbTipoTitulo->currentText(), QString::fromLatin1(c.tipo)) << c.alvo;
            EXPECT_EQ(tela->edInicial->data(), QDate(hoje.year(), hoje.month(), 1));
            // The default period is the whole current month: on any day of February 2026 it would
            // run from 01/02 to 28/02.
            EXPECT_EQ(tela->edFinal->data(), QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
            tela->btGerarClick();
            ASSERT_EQ(mensagens.size(), 1u) << c.alvo;
            EXPECT_EQ(mensagens.back().first, QStringLiteral("Não foram encontrados lançamentos com esse filtro."));
            EXPECT_TRUE(tela->btGerar->isEnabled());
            tela->close();
        });
        EXPECT_TRUE(ExecutaAcao(QString::fromLatin1(c.alvo), nullptr)) << c.alvo;
        EXPECT_TRUE(viu) << c.alvo;
    }
    EXPECT_TRUE(emitidos.empty());
}

// The title type decides which movements are offered: BAIXA exists only for BAIXADOS, and each
// change of type puts the selection back on the first movement.
TEST_F(TelasAnalise, GeralTrocaOsMovimentosPeloTipoEHistoricoSoNoAnalitico)
{
    auto *tela = new TFrmRelAnaliseResultaGeral(nullptr);
    tela->show();
    EXPECT_EQ(itens(tela->cbMovimento), (QStringList{"EMISSAO", "VENCIMENTO"}));
    EXPECT_EQ(tela->cbModelo->currentText(), QStringLiteral("SINTÉTICO"));
    EXPECT_FALSE(tela->cbHistorico->isEnabled());
    // VENCIMENTO is in both lists, so finding EMISSAO after the change of type shows a real reset
    // and not just the loss of a missing item.
    tela->cbMovimento->setCurrentIndex(1);
    tela->cbTipoTitulo->setCurrentText(QStringLiteral("BAIXADOS"));
    EXPECT_EQ(itens(tela->cbMovimento), (QStringList{"EMISSAO", "VENCIMENTO", "BAIXA"}));
    EXPECT_EQ(tela->cbMovimento->currentText(), QStringLiteral("EMISSAO"));
    tela->cbMovimento->setCurrentIndex(2);
    tela->cbTipoTitulo->setCurrentText(QStringLiteral("TODOS"));
    EXPECT_EQ(itens(tela->cbMovimento), (QStringList{"EMISSAO", "VENCIMENTO"}));
    EXPECT_EQ(tela->cbMovimento->currentText(), QStringLiteral("EMISSAO"));
    tela->cbModelo->setCurrentIndex(1);
    EXPECT_TRUE(tela->cbHistorico->isEnabled());
    tela->cbHistorico->setChecked(true);
    // Going back to SINTÉTICO must also clear the tick, not only disable the box, or a choice the
    // user can no longer change would stay on.
    tela->cbModelo->setCurrentIndex(0);
    EXPECT_FALSE(tela->cbHistorico->isEnabled());
    EXPECT_FALSE(tela->cbHistorico->isChecked());
    tela->close();
}

TEST_F(TelasAnalise, GeralComFaixaDeContasEPlanilhaLidaDeVolta)
{
    auto *tela = new TFrmRelAnaliseResultaGeral(nullptr);
    tela->show();
    marco(tela);
    // Without rows "Excel" writes nothing and says so.
    mensagens.clear();
    tela->Button1Click();
    EXPECT_TRUE(abertos.isEmpty());
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens.front().first, SemDadosParaExportar);
    marco();

    // From level 2 "1.01" on: the refund and the bill stay in, the revenues of 1.01 too.
    tela->edPlcInicial->edCodigo->setText(QStringLiteral("8"));
    // busca() turns the typed code into the account's description. Code 8 gives 1.02, which
    // becomes the lower bound of the range.
    tela->edPlcInicial->busca();
    ASSERT_EQ(tela->edPlcInicial->edDescricao->text(), QStringLiteral("1.02.  . - DEDUCOES"));
    // An unknown account bounds nothing.
    tela->edPlcFinal->edCodigo->setText(QStringLiteral("999"));
    tela->edPlcFinal->busca();
    // The description stays empty, and the range stays open at the top: 2.01.01.0001 is still
    // expected in the document.
    EXPECT_TRUE(tela->edPlcFinal->edDescricao->text().isEmpty());
    mensagens.clear();
    tela->btGerarClick();
    ASSERT_EQ(emitidos.size(), 1u);
    const QString t = TextoDocumento(emitidos.back());
    // The result is the sum of the two remaining accounts: -40,00 and -25,50 make -65,50.
    for (const char *e : {"Análise de resultados geral", "P.Contas Incial :", "1.02.  . - DEDUCOES",
                          "01/03/2026 ATE 31/03/2026", "EMISSAO", "TODOS", "1.02.01.0001", "2.01.01.0001",
                          "RESULTADO : -65,50"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    // 1.01.01.0001 comes before the lower bound 1.02, so it drops out.
    EXPECT_FALSE(t.contains(QStringLiteral("1.01.01.0001")));

    tela->Button1Click();
    ASSERT_EQ(abertos.size(), 1);
    // An xlsx file normally keeps texts in sharedStrings.xml and lets the cells refer to them by
    // index, so texts are looked up in one part and numbers in the other.
    const QByteArray folha = parteXlsx(abertos.back(), "xl/worksheets/sheet1.xml");
    const QByteArray textos = parteXlsx(abertos.back(), "xl/sharedStrings.xml");
    for (const char *e : {"<t>NIVEL1</t>", "<t>NV3DESC</t>", "<t>RPG_VALOR</t>", "<t>1.02.01.   DEVOLUCOES</t>",
                          "<t>ENERGIA ELETRICA</t>"})
        EXPECT_TRUE(textos.contains(e)) << e << "\n" << textos.constData();
    // Two rows under the headings, the signed values as numbers in column I.
    EXPECT_TRUE(folha.contains("<c r=\"I2\"><v>-40</v></c>")) << folha.constData();
    EXPECT_TRUE(folha.contains("<c r=\"I3\"><v>-25.5</v></c>")) << folha.constData();
    // The headings take row 1 and the data rows 2 and 3, so a cell A4 would mean an extra row.
    EXPECT_FALSE(folha.contains("r=\"A4\""));
    EXPECT_TRUE(tela->Button1->isEnabled());
    tela->close();
}

// Amounts are split among cost centres: the parts 60,00 and 40,00 make 100,00, and the -40,00
// brings the general result to 60,00.
TEST_F(TelasAnalise, CentroCustoComAParteDeCadaCentro)
{
    marco();
    auto *tela = new TFrmRelAnaliseResultado(nullptr);
    tela->show();
    marco(tela);
    tela->btGerarClick();
    ASSERT_EQ(emitidos.size(), 1u);
    const QString t = TextoDocumento(emitidos.back());
    for (const char *e : {"Análise de resultado por centro de custo", "P.CONTAS INCIAL :", "MOVIMENTO :", "BAIXA",
                          "BAIXADOS", "C.Custo", "SEDE", "FILIAL NORTE", "60,00", "40,00", "-40,00",
                          "RESULTADO GERAL: 60,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    // The undivided 100,00 must not be printed anywhere; seeing it would mean that the split was
    // skipped.
    EXPECT_FALSE(t.contains(QStringLiteral("100,00")));
    tela->close();
}

}  // namespace
}  // namespace velkor::teste
