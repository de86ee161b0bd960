// The receipt and instalment report screens: opened from the menu, their
// no-rows messages, the documents they preview, the rules between their
// combos and the spreadsheet of the receipts by company.

#include "emitidosteste.h"
#include "fixturerecebimentos.h"
#include "planilhateste.h"

#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/database/dm.h"
#include "core/network/servicos.h"
#include "core/shell/acoesmenu.h"
#include "reports/telas/frmrelprimeirasparcelasemaberto.h"
#include "reports/telas/frmrelrecebimentoperiodo.h"
#include "reports/telas/frmrelrecempresa.h"
#include "reports/telas/telasrelatorios.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

struct AlvoMenu {
    const char *alvo, *argumento, *titulo, *mensagem;
};
const AlvoMenu Alvos[] = {
    {"TFrmRelRecebimentoPeriodo", "", "Recebimentos por período", "Não foram encontrados recebimentos para esse período."},
    {"TFrmRelRecEmpresa", "", "Recebimento por empresa (Caixa)",
     "Não foram encontrados caixas fechados com essa data. por favor verifique."},
    {"TFrmRelTxAdesao", "", "Taxa de adesão",
     "Não foram encontrados taxas de adesão fechados com essa data. por favor verifique."},
    {"TFrmRelRenegociacoes", "", "Renegociações", "Não foram encontradas negociações com esse filtro."},
    {"TFrmRelParcelasAbonadasPeriodo", "", "Parcelas abonadas por período",
     "Não foram encontrados registros com esse filtro."},
    {"TFrmRelComissaoPorVendedor", "", "Comissões por vendedor", "Não foram encontradas baixas com esse período."},
    {"TFrmRelPRecebidasVendedor", "", "Primeiras parcelas recebidas por vendedor",
     "Não foram encontrados parcelas com esse filtro."},
    {"TFrmRelPrimeirasParcelasEmAberto", "1", "Primeiras parcelas em aberto",
     "Não foram encontrados parcelas com esse filtro."},
    {"TFrmRelPrimeirasParcelasEmAberto", "2", "Primeiras parcelas em aberto",
     "Não foram encontrados parcelas com esse filtro."},
};

class TelasFinanceiras : public FixtureRecebimentos {
protected:
    void SetUp() override
    {
        FixtureRecebimentos::SetUp();
        RegistraTelasRelatorios();
        TData::DefineHoje(QDate(2026, 2, 5));
    }
    void TearDown() override
    {
        TData::DefineHoje(QDate());
        FixtureRecebimentos::TearDown();
    }
    // Opens the menu item, fills February when the screen has a period, runs
    // Gerar; the screen's title.
    QString gera(const AlvoMenu &a)
    {
        QString titulo;
        QTimer::singleShot(0, [&] {
            auto *tela = qobject_cast<TFrmRelatorioPadrao *>(QApplication::activeModalWidget());
            if (!tela) return;
            titulo = tela->windowTitle();
            if (tela->edInicial) {
                tela->edInicial->setText(QStringLiteral("01/02/2026"));
                tela->edFinal->setText(QStringLiteral("28/02/2026"));
            }
            tela->btGerarClick();
            EXPECT_TRUE(tela->btGerar->isEnabled()) << a.alvo;
            tela->close();
        });
        const QString arg = QString::fromLatin1(a.argumento);
        EXPECT_TRUE(ExecutaAcao(QString::fromLatin1(a.alvo), nullptr, arg.isEmpty() ? QVariant() : QVariant(arg))) << a.alvo;
        return titulo;
    }
    QString ultimoEmitido() const { return TextoDocumento(emitidos.back()); }
    DocumentosEmitidos emitidos;
};

TEST_F(TelasFinanceiras, EachMenuItemPreviewsWithTheCommonHeader)
{
    for (const AlvoMenu &a : Alvos) {
        mensagens.clear();
        const size_t antes = emitidos.size();
        const QString titulo = gera(a);
        EXPECT_EQ(titulo, QString::fromUtf8(a.titulo)) << a.alvo;
        for (const auto &m : mensagens) ADD_FAILURE() << a.alvo << ": " << m.first.toStdString();
        ASSERT_EQ(emitidos.size(), antes + 1) << a.alvo;
        const QString t = ultimoEmitido();
        EXPECT_TRUE(t.contains(titulo + QStringLiteral("\nZN4 - Velkor"))) << a.alvo << "\n" << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Pagina.: 1 de 1"))) << a.alvo;
    }
}

// "Gerar" reads every block of its report in one snapshot of the database,
// begun at its first statement and ended before the document goes out to
// the preview (no transaction stays open while the user looks at it).
TEST_F(TelasFinanceiras, EachMenuItemReadsItsBlocksAtOneMomentEndedBeforeThePreview)
{
    QList<int> passos;
    LeituraDeUmMomento::DefinePasso([&](int passo) { passos << passo; });
    QList<bool> abertaNaSaida;
    relatorio::DefineDesvioImpressao([&](const relatorio::Documento &, const relatorio::DestinoImpressao &) {
        abertaNaSaida << Dm().emLeituraDeUmMomento();
    });
    for (const AlvoMenu &a : Alvos) {
        passos.clear();
        abertaNaSaida.clear();
        gera(a);
        EXPECT_FALSE(passos.isEmpty()) << a.alvo;
        EXPECT_EQ(passos.count(0), 1) << a.alvo;
        EXPECT_EQ(abertaNaSaida, QList<bool>{false}) << a.alvo;
        EXPECT_FALSE(Dm().emLeituraDeUmMomento()) << a.alvo;
    }
    LeituraDeUmMomento::DefinePasso({});
    relatorio::DefineDesvioImpressao({});
}

TEST_F(TelasFinanceiras, EachMenuItemWithoutRowsSaysWhatItDidNotFind)
{
    for (const char *sql : {"delete from bancocaixa", "delete from baixa", "delete from caixa", "delete from recpag"})
        executa(sql);
    for (const AlvoMenu &a : Alvos) {
        mensagens.clear();
        gera(a);
        EXPECT_EQ(mensagens.empty() ? QString() : mensagens.back().first, QString::fromUtf8(a.mensagem)) << a.alvo;
    }
    EXPECT_TRUE(emitidos.empty());
}

// An optional period echoes a blank bound as blank (both blank: nothing),
// never the empty field's "//".
TEST_F(TelasFinanceiras, OptionalPeriodEchoesABlankBoundAsBlank)
{
    struct Caso {
        const char *inicial, *final, *eco;
    };
    // The echo is the text after "Período :"; a blank one prints nothing there.
    const Caso periodos[] = {{"", "", ""},
                             {"01/02/2026", "", "01/02/2026 até "},
                             {"", "28/02/2026", " até 28/02/2026"},
                             {"01/02/2026", "28/02/2026", "01/02/2026 até 28/02/2026"}};
    for (const char *alvo : {"TFrmRelConferenciaCaixa", "TFrmRelComissaoPorVendedor"})
        for (const Caso &c : periodos) {
            SCOPED_TRACE(std::string(alvo) + " [" + c.inicial + "] [" + c.final + "]");
            const size_t antes = emitidos.size();
            mensagens.clear();
            QTimer::singleShot(0, [&] {
                auto *tela = qobject_cast<TFrmRelatorioPadrao *>(QApplication::activeModalWidget());
                if (!tela) return;
                tela->edInicial->setText(QString::fromLatin1(c.inicial));
                tela->edFinal->setText(QString::fromLatin1(c.final));
                if (auto *cb = tela->findChild<TZNCombo *>(QStringLiteral("cbColaborador")))
                    if (cb->currentIndex() < 0 && cb->count() > 0) cb->setCurrentIndex(0);
                tela->btGerarClick();
                tela->close();
            });
            EXPECT_TRUE(ExecutaAcao(QString::fromLatin1(alvo), nullptr));
            for (const auto &m : mensagens) ADD_FAILURE() << m.first.toStdString();
            ASSERT_EQ(emitidos.size(), antes + 1);
            const QString t = ultimoEmitido();
            EXPECT_FALSE(t.contains(QStringLiteral("//"))) << t.toStdString();
            const QStringList linhas = t.split(u'\n');
            const qsizetype rotulo = linhas.indexOf(QRegularExpression(QStringLiteral("^Período : ?$")));
            ASSERT_GE(rotulo, 0) << t.toStdString();
            ASSERT_LT(rotulo + 1, linhas.size());
            const QString eco = QString::fromUtf8(c.eco);
            if (eco.isEmpty())
                EXPECT_FALSE(linhas[rotulo + 1].contains(QStringLiteral("até"))) << t.toStdString();
            else
                EXPECT_EQ(linhas[rotulo + 1], eco) << t.toStdString();
        }
}

TEST_F(TelasFinanceiras, ReceiptsByPeriodModelAndNatureFollowTheSituation)
{
    auto *tela = new TFrmRelRecebimentoPeriodo(nullptr);
    tela->show();
    EXPECT_EQ(tela->cbSituacao->currentText(), QStringLiteral("BAIXADAS"));
    EXPECT_TRUE(tela->cbModelo->isEnabled());
    EXPECT_FALSE(tela->cbNatureza->isEnabled());
    tela->cbModelo->setCurrentIndex(1);
    EXPECT_TRUE(tela->cbNatureza->isEnabled());
    tela->cbModelo->setCurrentIndex(4);
    EXPECT_FALSE(tela->cbNatureza->isEnabled());
    tela->cbSituacao->setCurrentIndex(0);
    EXPECT_FALSE(tela->cbModelo->isEnabled());
    EXPECT_TRUE(tela->cbNatureza->isEnabled());
    // The period is mandatory.
    tela->btGerarClick();
    ASSERT_FALSE(mensagens.empty());
    EXPECT_TRUE(mensagens.back().first.contains(QStringLiteral("Período"))) << mensagens.back().first.toStdString();
    tela->edInicial->setText(QStringLiteral("01/02/2026"));
    tela->edFinal->setText(QStringLiteral("28/02/2026"));
    tela->btGerarClick();
    ASSERT_EQ(emitidos.size(), 1u);
    const QString t = ultimoEmitido();
    EXPECT_TRUE(t.contains(QStringLiteral("Situação :\nPENDENTE"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("DANIEL REIS"))) << t.toStdString();
    tela->close();
}

TEST_F(TelasFinanceiras, FirstOpenInstalmentsModeAndQuantity)
{
    auto *tela = new TFrmRelPrimeirasParcelasEmAberto(nullptr, 2);
    tela->show();
    EXPECT_EQ(tela->lbCobrador->text(), QStringLiteral("Vendedor"));
    EXPECT_EQ(tela->edQtdePcl->text(), QStringLiteral("3"));
    tela->edQtdePcl->clear();
    emit tela->edQtdePcl->textEdited(QString());
    EXPECT_EQ(tela->edQtdePcl->text(), QStringLiteral("3"));
    tela->btGerarClick();
    ASSERT_EQ(emitidos.size(), 1u);
    EXPECT_TRUE(ultimoEmitido().contains(QStringLiteral("Vendedor VERA VENDEDORA"))) << ultimoEmitido().toStdString();
    tela->close();
}

TEST_F(TelasFinanceiras, ReceiptsByCompanyToASpreadsheet)
{
    auto *tela = new TFrmRelRecEmpresa(nullptr);
    tela->show();
    EXPECT_EQ(tela->edInicial->text(), QStringLiteral("05/02/2026"));
    tela->edInicial->setText(QStringLiteral("01/02/2026"));
    tela->edFinal->setText(QStringLiteral("28/02/2026"));
    QUrl aberto;
    DefineAbridorUrl([&](const QUrl &u) {
        aberto = u;
        return true;
    });
    tela->Button1Click();
    DefineAbridorUrl({});
    ASSERT_TRUE(aberto.isLocalFile());
    const QString arquivo = aberto.toLocalFile();
    EXPECT_TRUE(arquivo.endsWith(QStringLiteral(".xlsx")));
    const QString textos = QString::fromUtf8(parteXlsx(arquivo, "xl/sharedStrings.xml"));
    EXPECT_TRUE(textos.contains(QStringLiteral("CARLOS"))) << textos.toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("MATRIZ"))) << textos.toStdString();
    QFile::remove(arquivo);
    tela->close();
}

}  // namespace
}  // namespace velkor::teste
