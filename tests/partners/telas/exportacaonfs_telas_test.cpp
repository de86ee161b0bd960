// The service-invoice screens offscreen: the export with its same-month
// warning, the export log and the batch list with its "Valores" page.

#include "fixturenfs.h"

#include "core/base/mensagem.h"
#include "core/components/zncombo.h"
#include "core/components/znstg.h"
#include "core/forms/frmregistros.h"
#include "core/shell/acoesmenu.h"
#include "partners/telas/frmexportarzn4nfs.h"
#include "partners/telas/frmlotenfs.h"
#include "partners/telas/frmmonitorexportacao.h"
#include "partners/telas/telasparceiros.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Drives the invoice screens as a user would: a test picks a company or batch, clicks a button,
// then reads the grid, the labels, the message list or the log table. The messages raised pile up
// in mensagens, and textos() reduces them to their texts in order, so a test that compares the
// whole list has to clear it between steps. SetUp registers the screens once the base fixture is
// ready, because the menu check and the batch list look them up by name.
class TelasNfs : public FixtureNfs {
protected:
    void SetUp() override
    {
        FixtureNfs::SetUp();
        RegistraTelasParceiros();
    }
    QStringList textos() const
    {
        QStringList r;
        for (const auto &[t, tipo] : mensagens) r << t;
        return r;
    }
};

}  // namespace

TEST_F(TelasNfs, MenuAlcancaAsTelas)
{
    for (const char *alvo : {"TfrmExportarZn4Nfs", "TFrmMonitorExportacao", "TFrmLoteNfs"})
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(alvo))) << alvo;
}

TEST_F(TelasNfs, ExportaDuasVezesNoMesComAviso)
{
    TfrmExportarZn4Nfs f(nullptr);
    // The folder question is answered with the fixture's directory, so an export runs through
    // without anyone at a dialog.
    f.escolhePasta = [this](QWidget *, const QString &) { return destino.path(); };
    // Saving with no company chosen. Comparing the whole list also shows that no success message
    // followed the refusal.
    f.btGravar->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Para exportar é necessário primeiro escolher a empresa.")});
    mensagens.clear();
    f.cbEmpresa->setCurrentIndex(f.cbEmpresa->findText(QStringLiteral("UM")));
    // Choosing the company is enough to get its batch selected. The test stops here if it is not,
    // since the load below depends on it.
    ASSERT_EQ(f.cbLote->currentText(), QStringLiteral("LOTE JANEIRO"));
    f.btCarregar->click();
    EXPECT_EQ(f.grdAssociados->rowCount(), 2);
    EXPECT_EQ(f.lbContratos->text(), QStringLiteral("Contratos selecionados : 2"));
    // The amount is in Brazilian format, a dot for thousands and a comma for decimals: 1.384,56 is
    // 1384.56.
    EXPECT_EQ(f.lbValorTotal->text(), QStringLiteral("Valor total de contratos : 1.384,56"));
    f.btGravar->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Exportação concluída com sucesso.")});
    mensagens.clear();
    // The same company, batch and month again. The warning comes first and does not stop the
    // export, so two messages are expected in that order.
    f.btGravar->click();
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Você já gerou uma exportação para esse mês, essa empresa e esse lote."),
                                     QStringLiteral("Exportação concluída com sucesso.")}));
    // The repeated export adds its own log row instead of replacing the first: 1 + 1 = 2.
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from logexportacaonfs")).toInt(), 2);
}

// The log names the company and batch of the members exported, not the
// ones the combos show after "Carregar".
TEST_F(TelasNfs, LogComAEmpresaEOLoteCarregados)
{
    TfrmExportarZn4Nfs f(nullptr);
    f.escolhePasta = [this](QWidget *, const QString &) { return destino.path(); };
    f.cbEmpresa->setCurrentIndex(f.cbEmpresa->findText(QStringLiteral("UM")));
    f.btCarregar->click();
    ASSERT_EQ(f.grdAssociados->rowCount(), 2);
    // Vetor holds the codes in the same order as the combo's items. The batch code is read before
    // the company changes, because that change may move the batch selection too.
    const qint64 lote = f.cbLote->Vetor.value(f.cbLote->currentIndex()).toLongLong();
    // From here the combo says DOIS while the grid still holds the two members loaded for UM; the
    // log must follow the grid and name company 1.
    f.cbEmpresa->setCurrentIndex(f.cbEmpresa->findText(QStringLiteral("DOIS")));
    f.btGravar->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Exportação concluída com sucesso.")});
    const QVariantMap log = umaLinha(QStringLiteral("select emp_codigo, lnf_codigo, lee_qtde from logexportacaonfs"));
    // The map's keys are upper case although the select is written in lower case; a key in the
    // wrong case would yield an empty value, read as 0.
    EXPECT_EQ(log.value("EMP_CODIGO").toInt(), 1);
    EXPECT_EQ(log.value("LNF_CODIGO").toLongLong(), lote);
    EXPECT_EQ(log.value("LEE_QTDE").toInt(), 2);
}

TEST_F(TelasNfs, EmpresaDoCobradorELoteSemAssociados)
{
    // Inserted before the screen is built, so the batch is there whenever the combo is filled.
    sql("insert into lotensf (lnf_codigo, lnf_descricao) values (?, ?)", {4, QStringLiteral("VAZIO")});
    TfrmExportarZn4Nfs f(nullptr);
    // Member 43 is of company 1 but collected by company 2's collector.
    f.cbEmpresa->setCurrentIndex(f.cbEmpresa->findText(QStringLiteral("DOIS")));
    f.btCarregar->click();
    ASSERT_EQ(f.grdAssociados->rowCount(), 1);
    EXPECT_EQ(f.grdAssociados->item(0, 0)->text(), QStringLiteral("9043"));
    // Loading the empty batch must also clear the member 9043 of the previous load, not just give
    // the message.
    f.cbLote->setCurrentIndex(f.cbLote->findText(QStringLiteral("VAZIO")));
    f.btCarregar->click();
    EXPECT_EQ(f.grdAssociados->rowCount(), 0);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Não foram encontrados associados para esse filtro.")});
}

TEST_F(TelasNfs, MonitorListaAsExportacoes)
{
    TFrmMonitorExportacao f(nullptr);
    f.btCarregar->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Não foram encontradas exportações.")});
    // Logged oldest first, so finding 02/2026 in row 0 proves that the screen puts the newest
    // export on top.
    logEm(QStringLiteral("2026-01-10T08:00:00"), QStringLiteral("01/2026"));
    logEm(QStringLiteral("2026-02-03T09:00:00"), QStringLiteral("02/2026"));
    f.btCarregar->click();
    ASSERT_EQ(f.grdExportacoes->rowCount(), 2);
    EXPECT_EQ(f.grdExportacoes->item(0, 1)->text(), QStringLiteral("02/2026"));
    EXPECT_EQ(f.grdExportacoes->item(0, 0)->text(), QStringLiteral("03/02/2026 09:00:00"));
    f.edReferente->setText(QStringLiteral("01/2026"));
    f.btCarregar->click();
    ASSERT_EQ(f.grdExportacoes->rowCount(), 1);
    EXPECT_EQ(f.grdExportacoes->item(0, 6)->text(), QStringLiteral("ASSISTENCIA UM LTDA"));
}

TEST_F(TelasNfs, ListaDeLotesComValores)
{
    TFrmListaRegistro *lista = CriaListaRegistro(QStringLiteral("LoteNfs"), nullptr);
    // The factory returns the base type; the cast gives null if the name "LoteNfs" were bound to
    // some other screen.
    auto *lotes = qobject_cast<TFrmLoteNfs *>(lista);
    ASSERT_NE(lotes, nullptr);
    lotes->show();
    lotes->ExecutaPesquisa();
    // The detail button works on the list's current row, so one is chosen before the click.
    lotes->dbResultado->setCurrentIndex(lotes->dbResultado->model()->index(0, 0));
    lotes->btDetalhe->click();
    ASSERT_EQ(lotes->grdValores->rowCount(), 1);
    EXPECT_EQ(lotes->grdValores->item(0, 2)->text(), QStringLiteral("5"));
    // Created with a null parent, so no other widget owns the list and the test deletes it.
    delete lista;
}

}  // namespace velkor::teste
