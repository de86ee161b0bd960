// The cash-desk report screens and the account statement: opened from the
// menu, their no-rows messages, the documents they preview and the
// spreadsheet of the account statement.

#include "emitidosteste.h"
#include "fixturecaixa.h"
#include "planilhateste.h"

#include "admin/permissao.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/network/servicos.h"
#include "core/shell/acoesmenu.h"
#include "reports/fechamentoglobal.h"
#include "reports/telas/frmrelcontacorrente.h"
#include "reports/telas/frmrelfechamentocaixa.h"
#include "reports/telas/frmrelfechamentoglobal.h"
#include "reports/telas/telasrelatorios.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Exercises the cash-desk closing, desk check, transfer, account statement and global closing
// screens against the fixture's data. Permissions are written straight into the session's table,
// and a screen takes them up when it is constructed, so a test sets the logged user and the
// permission line before creating the screen. Results are read from emitidos, mensagens and
// abertos, as documents, messages and exported paths.
class TelasCaixa : public FixtureCaixa {
protected:
    void SetUp() override
    {
        FixtureCaixa::SetUp();
        RegistraTelasRelatorios();
        // Gives each test the same starting permission line; the tests about restrictions replace
        // it before they build their screen.
        permissaoFechamento(QStringLiteral("000000000000000000000000000000"));
        DefineAbridorUrl([this](const QUrl &u) {
            abertos << u.toLocalFile();
            return true;
        });
    }
    void TearDown() override
    {
        // The opener holds a pointer to this fixture and must not outlive it.
        DefineAbridorUrl({});
        FixtureCaixa::TearDown();
    }
    // The permission line of the closing statement's menu item.
    static void permissaoFechamento(const QString &linha) { sessao().TabelaPermissao[size_t(LinhaDaTag(3044))] = linha; }
    // Vetor holds the codes in the same order as the combo's items, so a code's position is also
    // the item's index. An unknown code gives -1 and clears the selection, which is why callers
    // assert currentText afterwards.
    static void selecionaCodigo(TZNCombo *cb, int codigo) { cb->setCurrentIndex(int(cb->Vetor.indexOf(QString::number(codigo)))); }
    // Collects the fill colours of a page's rectangles in the order in which the page holds them,
    // skipping the other kinds of item.
    static QList<QColor> fundos(const relatorio::Pagina &p)
    {
        QList<QColor> r;
        for (const auto &item : p.itens)
            if (const auto *ret = std::get_if<relatorio::RetanguloPagina>(&item)) r << ret->preenchimento;
        return r;
    }
    DocumentosEmitidos emitidos;
    QStringList abertos;
};

TEST_F(TelasCaixa, CadaTelaDoMenuSemLinhasDizOQueNaoAchou)
{
    // The fixture comes with account movements and closed desks, which other tests print. Removing
    // the movements and setting every cai_status to 0 leaves all four screens with nothing to
    // show.
    executa("delete from bancocaixa");
    executa("update caixa set cai_status = 0");
    const struct {
        const char *alvo, *titulo, *mensagem;
    } casos[] = {
        {"TFrmRelFechamentoCaixa", "Relatório de fechamento de caixa",
         "Não existe caixa fechado para esse usuário com esse período."},
        {"TFrmRelConferenciaCaixa", "Confêrencia de caixa", "Não foi encontrado conferência com esse filtro."},
        {"TFrmRelTransfColaborador", "Transferência por colaborador",
         "Não foram encontrados registros com esse filtro."},
        {"TFrmRelContaCorrente", "Conta corrente",
         "Não foi encontrada movimentação nessa conta corrente com o filtro selecionado."},
    };
    for (const auto &c : casos) {
        bool viu = false;
        mensagens.clear();
        // Queued before ExecutaAcao because that call blocks until the modal screen closes; the
        // lambda runs inside the dialog's event loop and closes it.
        QTimer::singleShot(0, [&] {
            auto *tela = qobject_cast<TFrmRelatorioPadrao *>(QApplication::activeModalWidget());
            if (!tela) return;
            viu = true;
            EXPECT_EQ(tela->windowTitle(), QString::fromUtf8(c.titulo));
            // Not every screen has this combo, so it is looked up by object name. Where nothing is
            // selected the first entry is taken, so that a missing collaborator does not stop the
            // search before the no-rows message.
            if (auto *cb = tela->findChild<TZNCombo *>(QStringLiteral("cbColaborador")))
                if (cb->currentIndex() < 0 && cb->count() > 0) cb->setCurrentIndex(0);
            tela->btGerarClick();
            // Only the last message counts. The check for an empty list avoids calling back() on
            // it and turns a missing message into a plain mismatch.
            EXPECT_EQ(mensagens.empty() ? QString() : mensagens.back().first, QString::fromUtf8(c.mensagem)) << c.alvo;
            EXPECT_TRUE(tela->btGerar->isEnabled());
            tela->close();
        });
        EXPECT_TRUE(ExecutaAcao(QString::fromLatin1(c.alvo), nullptr)) << c.alvo;
        EXPECT_TRUE(viu) << c.alvo;
    }
    EXPECT_TRUE(emitidos.empty());
}

TEST_F(TelasCaixa, ContaCorrenteComSaldoEPlanilha)
{
    auto *tela = new TFrmRelContaCorrente(nullptr);
    tela->show();
    EXPECT_EQ(tela->edBInicial->data(), TData::Hoje());
    // Chosen by code, then confirmed by name, so a failed lookup stops the test here and not in
    // the document checks.
    selecionaCodigo(tela->cbconta, Banco);
    ASSERT_EQ(tela->cbconta->currentText(), QStringLiteral("BANCO DO BRASIL"));
    tela->edBInicial->setText(QStringLiteral("02/03/2026"));
    // An empty end means today.
    tela->edBFinal->setText(QString());
    tela->btGerarClick();
    ASSERT_EQ(emitidos.size(), 1u);
    const QString t = TextoDocumento(emitidos.back());
    for (const char *e : {"Conta corrente", "SALDO ANTERIOR", "100,00", "150,00", "-50,00", "POSICAO DO CONTA CORRENTE"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();

    tela->Button1Click();
    ASSERT_EQ(abertos.size(), 1);
    // Both parts are joined because the checks only ask whether a text was exported, not in which
    // part it is stored.
    const QByteArray folha = parteXlsx(abertos.back(), "xl/worksheets/sheet1.xml") +
                             parteXlsx(abertos.back(), "xl/sharedStrings.xml");
    EXPECT_TRUE(folha.contains("DOC1002")) << folha.constData();
    EXPECT_TRUE(folha.contains("Documento"));
    EXPECT_TRUE(tela->Button1->isEnabled());

    // Without the start: the mandatory message, then the no-movement one.
    tela->edBInicial->setText(QString());
    // The missing start does not end the run: the mandatory message is followed by the no-movement
    // one, which makes two, and emitidos keeps its single document from before.
    mensagens.clear();
    tela->btGerarClick();
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_EQ(mensagens.back().first,
              QStringLiteral("Não foi encontrada movimentação nessa conta corrente com o filtro selecionado."));
    EXPECT_EQ(emitidos.size(), 1u);
    tela->close();
}

TEST_F(TelasCaixa, FechamentoGlobalNumaVisualizacaoComAContagemDeCadaGeracao)
{
    auto *tela = new TFrmRelFechamentoGlobal(nullptr);
    tela->show();
    mensagens.clear();
    // With both dates empty the screen must complain and generate nothing.
    tela->btGerarClick();
    ASSERT_FALSE(mensagens.empty());  // the period is mandatory
    EXPECT_TRUE(emitidos.empty());
    tela->edInicial->setText(QStringLiteral("02/03/2026"));
    tela->edFinal->setText(QStringLiteral("03/03/2026"));
    tela->btGerarClick();
    // Generating twice from the same screen yields two documents held to the same expectations, so
    // nothing counted in the first run may leak into the second.
    tela->btGerarClick();
    ASSERT_EQ(emitidos.size(), 2u);
    // The four filled rows of the first page alternate between two colours, starting again from
    // CorLinhaGlobal(1) in each document.
    const QList<QColor> caixa{CorLinhaGlobal(1), CorLinhaGlobal(2), CorLinhaGlobal(1), CorLinhaGlobal(2)};
    for (const auto &d : emitidos) {
        // Asserted rather than expected, because the next lines index pages 0 and 2 directly.
        ASSERT_EQ(d.paginas.size(), 3u);
        EXPECT_EQ(fundos(d.paginas[0]), caixa);
        EXPECT_EQ(fundos(d.paginas[2]), QList<QColor>{CorLinhaGlobal(8)});
    }
    EXPECT_TRUE(TextoDocumento(emitidos.back()).contains(QStringLiteral("CONTAS PAGAS DO PERÍODO")));
    tela->close();
}

TEST_F(TelasCaixa, FechamentoDoColaboradorComCidade)
{
    auto *tela = new TFrmRelFechamentoCaixa(nullptr);
    tela->show();
    // Bruno is picked explicitly, because the combo may open on another collaborator.
    selecionaCodigo(tela->cbColaborador, Bruno);
    ASSERT_EQ(tela->cbColaborador->currentText(), QStringLiteral("BRUNO CAIXA"));
    tela->edInicial->setText(QStringLiteral("02/03/2026"));
    tela->edFinal->setText(QStringLiteral("04/03/2026"));
    tela->ckCidade->setChecked(true);
    // Asks for the instalment breakdown, whose heading is expected among the texts below.
    tela->ckDesmembramento->setChecked(true);
    tela->btGerarClick();
    ASSERT_EQ(emitidos.size(), 1u);
    const QString t = TextoDocumento(emitidos.back());
    for (const char *e : {"Relatório de fechamento de caixa", "012 - BRUNO CAIXA", "MENSALIDADE 305", "MENSALIDADE 307",
                          "DESMEMBRAMENTO DAS PARCELAS", "Pagina.:"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("MENSALIDADE 306")));  // reversed
    tela->close();
}

TEST_F(TelasCaixa, FechamentoSoDeHojeESoDoProprioUsuario)
{
    sessao().InfoUsuario.Usr_Codigo = Ana;
    // With the second and third positions set to 1, the dates are locked on today and the
    // collaborator on the logged user. The test sets both together and checks both effects.
    permissaoFechamento(QStringLiteral("011000000000000000000000000000"));
    auto *tela = new TFrmRelFechamentoCaixa(nullptr);
    tela->show();
    EXPECT_FALSE(tela->edInicial->isEnabled());
    EXPECT_FALSE(tela->edFinal->isEnabled());
    EXPECT_EQ(tela->edInicial->data(), TData::Hoje());
    EXPECT_FALSE(tela->cbColaborador->isEnabled());
    // The list itself is cut down to Ana's code; disabling the combo alone would still leave the
    // others loaded.
    EXPECT_EQ(tela->cbColaborador->Vetor, QStringList{QString::number(Ana)});
    EXPECT_EQ(tela->cbColaborador->currentText(), QStringLiteral("ANA CAIXA"));
    tela->close();

    permissaoFechamento(QStringLiteral("000000000000000000000000000000"));
    // This screen is never shown, so everything checked on it must already have been set up by the
    // constructor.
    auto *livre = new TFrmRelFechamentoCaixa(nullptr);
    EXPECT_TRUE(livre->edInicial->isEnabled());
    EXPECT_EQ(livre->cbColaborador->Vetor, (QStringList{QString::number(Ana), QString::number(Bruno)}));
    // The logged user comes chosen.
    EXPECT_EQ(livre->cbColaborador->currentText(), QStringLiteral("ANA CAIXA"));
    livre->close();
}

// A user who may see only his own desks and runs none is told why, instead of
// being asked for "Colaborador :", which he cannot change.
TEST_F(TelasCaixa, FechamentoDeQuemNaoEOperadorDizPorque)
{
    // Code 999 belongs to no desk operator, so limiting the list to the user's own code leaves the
    // combo empty.
    sessao().InfoUsuario.Usr_Codigo = 999;
    permissaoFechamento(QStringLiteral("011000000000000000000000000000"));
    auto *tela = new TFrmRelFechamentoCaixa(nullptr);
    tela->show();
    EXPECT_EQ(tela->cbColaborador->count(), 0);
    mensagens.clear();
    tela->btGerarClick();
    // Exactly one message: the explanation replaces the request for a collaborator instead of
    // following it.
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, FechamentoSoDoProprioCaixa);
    // The early way out must also leave the button usable.
    EXPECT_TRUE(tela->btGerar->isEnabled());
    tela->close();
}

}  // namespace
}  // namespace velkor::teste
