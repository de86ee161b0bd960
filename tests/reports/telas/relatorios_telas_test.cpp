// The member and contract report screens: opened from the menu, their empty
// messages and the documents they send to the preview.

#include "emitidosteste.h"
#include "fixturerelatorios.h"

#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/acoesmenu.h"
#include "reports/telas/frmrelaniversariante.h"
#include "reports/telas/frmrelassocsel.h"
#include "reports/telas/frmrelcontratosporcobrador.h"
#include "reports/telas/telasrelatorios.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Opens the report screens, through their menu action or by building the form directly, fills in
// filters, presses the generate handler and checks the outcome. A run ends in a message, read from
// the fixture's `mensagens`, or in a document, which arrives in `emitidos` and is read back as
// text. A menu action blocks in a modal screen, so those tests first queue a zero-delay timer that
// fires inside the screen's event loop, does the checks and closes it. SetUp registers the screens
// once the base fixture is ready, before a test can execute an action.
class TelasRelatorios : public FixtureRelatorios {
protected:
    void SetUp() override
    {
        FixtureRelatorios::SetUp();
        RegistraTelasRelatorios();
    }
    // Needs at least one emitted document, since back() on an empty container is undefined;
    // callers assert the count first.
    QString ultimoEmitido() const { return TextoDocumento(emitidos.back()); }
    DocumentosEmitidos emitidos;
};

TEST_F(TelasRelatorios, AniversariantesPeloMenuSemLinhasAvisa)
{
    bool viu = false;
    // Queued before the action because ExecutaAcao returns only after the modal screen closes.
    // `viu` proves the body ran: with another active widget the lambda returns early and none of
    // its expectations would report it.
    QTimer::singleShot(0, [&] {
        auto *tela = qobject_cast<TFrmRelAniversariante *>(QApplication::activeModalWidget());
        if (!tela) return;
        viu = true;
        EXPECT_EQ(tela->windowTitle(), QStringLiteral("Relatório de aniversariantes"));
        EXPECT_EQ(tela->cbMes->currentText(), QStringLiteral("JANEIRO"));
        // Index 2 is MARÇO, so the combo's index is the month number minus one.
        EXPECT_EQ(tela->cbMes->itemText(2), QStringLiteral("MARÇO"));
        tela->btGerarClick();
        EXPECT_EQ(mensagens.back().first, QStringLiteral("Não foram encontrados aniversariantes com esse filtro."));
        EXPECT_TRUE(tela->btGerar->isEnabled());
        // Closing ends the modal loop and lets ExecutaAcao return below.
        tela->close();
    });
    EXPECT_TRUE(ExecutaAcao(QStringLiteral("TFrmRelAniversariante"), nullptr));
    EXPECT_TRUE(viu);
    EXPECT_TRUE(emitidos.empty());
}

TEST_F(TelasRelatorios, AniversariantesDoMesComCobrador)
{
    auto *tela = new TFrmRelAniversariante(nullptr);
    // Shown without a modal loop, so the steps run straight on and no timer is needed.
    tela->show();
    tela->cbMes->setCurrentIndex(2);
    tela->edCobrador->edCodigo->setText(QStringLiteral("9"));
    // setText does not emit editingFinished, so the lookup of code 9 is called by hand.
    tela->edCobrador->busca();
    tela->btGerarClick();
    ASSERT_EQ(emitidos.size(), 1u);
    const QString t = ultimoEmitido();
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório de aniversariantes")));
    EXPECT_TRUE(t.contains(QStringLiteral("CARLOS COBRADOR")));
    EXPECT_TRUE(t.contains(QStringLiteral("ANA LIMA")));
    EXPECT_TRUE(t.contains(QStringLiteral("DORA LIMA")));
    // An absent name shows that the filter drops rows, which the names found above cannot prove.
    EXPECT_FALSE(t.contains(QStringLiteral("CARLA DIAS")));
    tela->close();
}

TEST_F(TelasRelatorios, CadaTelaDoMenuSemLinhasDizOQueNaoAchou)
{
    // With dependants and people gone, none of the nine screens below has a row to report.
    executa("delete from dependente");
    executa("delete from pessoa");
    const struct {
        const char *alvo, *titulo, *mensagem;
    } casos[] = {
        {"TFrmRelAssocSel", "Associados selecionados", "Não foram encontrados associados com esse filtro."},
        {"TFrmRelAssociadoEmpresa", "Associados por empresa", "Não foram encontrados associados para esse filtro."},
        {"TFrmRelDependentePorAssociado", "Dependentes por associado",
         "Não foram encontrados resultados com esse filtro."},
        {"TFrmRelAssociadoSemMenGerada", "Associado sem mensalidade gerada",
         "Não foram encontrados associados com esse filtro."},
        {"TFrmRelContratoCidade", "Contratos por cidade", "Não foram encontrados contratos com esse filtro."},
        {"TFrmRelContratoPorPlano", "Contratos por plano", "Não foram encontrados contratos com esse filtro."},
        {"TFrmRelContratosporCobrador", "Contratos por cobrador / vendedor ( Data de cadastro )",
         "Não foram encontrados dados com esse filtro."},
        {"TFrmRelContratosPorCobrador1Men", "Contratos por cobrador ( 1º mensalidade )",
         "Não foram encontrados dados com esse filtro."},
        {"TFrmRelProdutividadeCadastro", "Produtividade de cadastro", "Não foram encontrados dados com esse filtro."},
    };
    for (const auto &c : casos) {
        bool viu = false;
        // Emptied on each pass, so the previous screen's message cannot satisfy this one's check;
        // several screens share the same wording.
        mensagens.clear();
        QTimer::singleShot(0, [&] {
            // The cast is to the common base form, which gives one lambda the title, period and
            // generate button of every screen in the table.
            auto *tela = qobject_cast<TFrmRelatorioPadrao *>(QApplication::activeModalWidget());
            if (!tela) return;
            viu = true;
            EXPECT_EQ(tela->windowTitle(), QString::fromUtf8(c.titulo));
            // Null on screens that have no period; edFinal is filled under the same test, so the
            // two fields must exist together.
            if (tela->edInicial) {
                tela->edInicial->setText(QStringLiteral("01/01/2026"));
                tela->edFinal->setText(QStringLiteral("31/01/2026"));
            }
            tela->btGerarClick();
            // A screen that says nothing yields an empty string and a failed comparison, instead
            // of back() on an empty list.
            EXPECT_EQ(mensagens.empty() ? QString() : mensagens.back().first, QString::fromUtf8(c.mensagem)) << c.alvo;
            EXPECT_TRUE(tela->btGerar->isEnabled());
            tela->close();
        });
        EXPECT_TRUE(ExecutaAcao(QString::fromLatin1(c.alvo), nullptr)) << c.alvo;
        EXPECT_TRUE(viu) << c.alvo;
    }
    EXPECT_TRUE(emitidos.empty());
}

TEST_F(TelasRelatorios, SelecionadosPedemOPeriodo)
{
    auto *tela = new TFrmRelAssocSel(nullptr);
    tela->show();
    EXPECT_EQ(tela->cbEmpresa->currentText(), QStringLiteral("FILIAL"));
    // Generating with the period still blank must be refused with a message naming the field, and
    // nothing may reach the preview.
    tela->btGerarClick();
    ASSERT_FALSE(mensagens.empty());
    EXPECT_TRUE(mensagens.back().first.contains(QStringLiteral("Período"))) << mensagens.back().first.toStdString();
    EXPECT_TRUE(emitidos.empty());
    tela->edInicial->setText(QStringLiteral("01/01/2026"));
    tela->edFinal->setText(QStringLiteral("31/01/2026"));
    tela->cbEmpresa->setCurrentIndex(tela->cbEmpresa->findText(QStringLiteral("MATRIZ")));
    // Same screen, now with a period: the earlier refusal must leave it usable.
    tela->btGerarClick();
    ASSERT_EQ(emitidos.size(), 1u);
    EXPECT_TRUE(ultimoEmitido().startsWith(QStringLiteral("Associados\nMês de referência")));
    // This report has its own heading and no page counter, which is why its screen is not among
    // the targets of the common header test.
    EXPECT_FALSE(ultimoEmitido().contains(QStringLiteral("Pagina.:")));
    tela->close();
}

TEST_F(TelasRelatorios, CadaTelaDoMenuVisualizaComOCabecalhoComum)
{
    const char *alvos[] = {"TFrmRelAssociadoEmpresa", "TFrmRelDependentePorAssociado", "TFrmRelAssociadoSemMenGerada",
                           "TFrmRelContratoCidade",   "TFrmRelContratoPorPlano",       "TFrmRelContratosporCobrador",
                           "TFrmRelContratosPorCobrador1Men", "TFrmRelProdutividadeCadastro"};
    executa("update pessoa set col_cadastrou = 9");
    for (const char *alvo : alvos) {
        QString titulo;
        QTimer::singleShot(0, [&] {
            auto *tela = qobject_cast<TFrmRelatorioPadrao *>(QApplication::activeModalWidget());
            if (!tela) return;
            // Taken while the screen is open, to be compared with the heading of the document
            // after the action returns.
            titulo = tela->windowTitle();
            if (tela->edInicial) {
                tela->edInicial->setText(QStringLiteral("01/01/2026"));
                tela->edFinal->setText(QStringLiteral("31/01/2026"));
            }
            tela->btGerarClick();
            tela->close();
        });
        // Documents pile up over the passes, so each screen must add exactly one to the count
        // before it; otherwise ultimoEmitido() would read the previous screen's document.
        const size_t antes = emitidos.size();
        EXPECT_TRUE(ExecutaAcao(QString::fromLatin1(alvo), nullptr)) << alvo;
        ASSERT_EQ(emitidos.size(), antes + 1) << alvo;
        const QString t = ultimoEmitido();
        EXPECT_TRUE(t.contains(titulo + QStringLiteral("\nZN4 - Velkor"))) << alvo << "\n" << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Pagina.: 1 de 1"))) << alvo;
    }
}

TEST_F(TelasRelatorios, PorEModeloDosContratosPorCobrador)
{
    auto *tela = new TFrmRelContratosporCobrador(nullptr);
    tela->show();
    EXPECT_EQ(tela->lbColaborador->text(), QStringLiteral("Cobrador :"));
    EXPECT_FALSE(tela->cbEquipe->isEnabled());
    // The city is filled in first so that the change of model has something to clear.
    tela->edCidade->edCodigo->setText(QStringLiteral("1"));
    tela->edCidade->busca();
    tela->cbModelo->setCurrentIndex(3);  // the sales team
    // Model 3 forces "Por" to the seller and locks it, empties and disables the city, and opens
    // the team.
    EXPECT_EQ(tela->cbPor->currentIndex(), 1);
    EXPECT_FALSE(tela->cbPor->isEnabled());
    EXPECT_FALSE(tela->edCidade->isEnabled());
    EXPECT_TRUE(tela->edCidade->edCodigo->text().isEmpty());
    EXPECT_TRUE(tela->edCidade->edDescricao->text().isEmpty());
    EXPECT_TRUE(tela->cbEquipe->isEnabled());
    EXPECT_EQ(tela->lbColaborador->text(), QStringLiteral("Vendedor :"));
    // Back to the synthetic model: "Por" stays on the seller.
    tela->cbModelo->setCurrentIndex(0);
    EXPECT_EQ(tela->cbPor->currentIndex(), 1);
    EXPECT_TRUE(tela->cbPor->isEnabled());
    EXPECT_TRUE(tela->edCidade->isEnabled());
    tela->cbPor->setCurrentIndex(0);
    // Returning "Por" to the collector closes the team again, even though the model did not
    // change.
    EXPECT_FALSE(tela->cbEquipe->isEnabled());
    tela->close();
}

TEST_F(TelasRelatorios, ContratosPorVendedorNoPreview)
{
    auto *tela = new TFrmRelContratosporCobrador(nullptr);
    tela->show();
    tela->edInicial->setText(QStringLiteral("01/01/2026"));
    tela->edFinal->setText(QStringLiteral("31/01/2026"));
    // The seller is chosen before the code is typed and looked up; code 8 then appears in the
    // heading as "Vendedor : 8 - VERA VENDEDORA".
    tela->cbPor->setCurrentIndex(1);
    tela->edColaborador()->edCodigo->setText(QStringLiteral("8"));
    tela->edColaborador()->busca();
    tela->cbModelo->setCurrentIndex(2);
    tela->btGerarClick();
    // A refusal would leave `emitidos` empty, so its messages are reported before the assertion
    // below stops the test.
    for (const auto &m : mensagens) ADD_FAILURE() << m.first.toStdString();
    ASSERT_EQ(emitidos.size(), 1u);
    const QString t = ultimoEmitido();
    EXPECT_TRUE(t.contains(QStringLiteral("Vendedor : 8 - VERA VENDEDORA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("01/01/2026 ATÉ 31/01/2026")));
    EXPECT_TRUE(t.contains(QStringLiteral("ANA LIMA")));
    EXPECT_FALSE(t.contains(QStringLiteral("BETO SOUZA")));
    tela->close();
}

}  // namespace
}  // namespace velkor::teste
