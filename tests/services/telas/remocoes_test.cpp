// The removal screen and the collector's report offscreen: a removal typed
// and its voucher printed, a failure that keeps the screen, a blocked member
// and the report's preview.

#include "emitidosteste.h"
#include "fixtureremocao.h"

#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/database/linhas.h"
#include "core/forms/campoconsulta.h"
#include "core/report/destino.h"
#include "core/shell/acoesmenu.h"
#include "members/telas/telasimpressos.h"
#include "members/telas/frmavisoassociado.h"
#include "services/telas/frmcadremocao.h"
#include "services/telas/frmrelremocoes.h"
#include "services/telas/telasservicos.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace velkor::teste {
namespace {

// Types removals into the screen and generates the collector's report, then checks the messages
// shown, the rows left in recpag and the text of the documents emitted. The tests share a set-up
// that registers the screens and fixes the default removal value, and most fill the screen through
// preenche(). The answer to the print question goes into respostaPergunta before saving, since the
// question comes up inside btGravarClick(). Failures and refusals are followed to the database, to
// show that no removal was written.
class Remocoes : public FixtureRemocao {};

class TelasRemocao : public FixtureRemocao {
protected:
    void SetUp() override
    {
        FixtureRemocao::SetUp();
        RegistraTelasServicos();
        RegistraImpressosAssociado();
        // Set before any screen is built: a new TFrmCadRemocao already shows this value in
        // "Valor", as the first test checks.
        sessao().InfoEmp.Emp_VlrRemocao = br("1.250,00");
    }
    QString textoEmitido(size_t i) const { return TextoDocumento(emitidos.at(i)); }
    // The screen with the member chosen and the destination typed.
    void preenche(TFrmCadRemocao &tela)
    {
        tela.show();
        // Setting the code is not enough: busca() looks the member up and fills the holder, the
        // address and the list of people.
        tela.edAssociado->edCodigo->setText(QString::number(Contrato));
        tela.edAssociado->busca();
        // Typed in lower case on purpose: the row stores HOSPITAL, while the field keeps what was
        // typed.
        tela.edDestino->setText(QStringLiteral("hospital"));
    }
    DocumentosEmitidos emitidos;
};

TEST_F(TelasRemocao, RemocaoDigitadaEComprovanteImpresso)
{
    for (const char *alvo : {"TFrmCadRemocao", "TFrmRelRemocoes"})
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(alvo))) << alvo;
    TFrmCadRemocao tela(nullptr);
    EXPECT_EQ(tela.edValor->text(), QStringLiteral("1.250,00"));
    EXPECT_EQ(tela.edData->data(), QDate::currentDate());
    // Must come before preenche(), whose search reads the member: without a due date the screen
    // warns and proposes today.
    executa("update pessoa set pes_dtvencimento = null where pes_codigo = 500");
    preenche(tela);
    EXPECT_TRUE(houveMensagem(SemVencimentoRemocao));
    EXPECT_EQ(tela.edVencimento->data(), QDate::currentDate());
    EXPECT_EQ(tela.edTitular->text(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(tela.edCidade->text(), QStringLiteral("MARINGA - PR"));
    EXPECT_EQ(tela.edEndereco->text(), QStringLiteral("RUA A, 10 - ZONA 7"));
    ASSERT_EQ(tela.cbRemovido->count(), 3);
    EXPECT_EQ(tela.cbRemovido->currentText(), QStringLiteral("JOSE DA SILVA"));
    // The holder comes selected, so choosing a dependant shows that the choice is what gets saved:
    // dep_codigo 2 and his name in rpg_removido.
    tela.cbRemovido->setCurrentIndex(tela.cbRemovido->findText(QStringLiteral("PEDRO DA SILVA")));

    respostaPergunta = BotaoSim;
    tela.btGravarClick();
    EXPECT_TRUE(houveMensagem(RemocaoCadastrada));
    EXPECT_EQ(tela.result(), QDialog::Accepted);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_natureza = 2 and dep_codigo = 2 and "
                                   "rpg_removido = 'PEDRO DA SILVA' and rpg_valor = 1250 and "
                                   "rpg_localremocao = 'HOSPITAL'")),
              1);
    // The number is read back from the stored row, so the voucher is compared with what the
    // database really holds.
    const qint64 numero = campo(QStringLiteral("select rem_codigo from recpag where rpg_natureza = 2")).toLongLong();
    ASSERT_EQ(emitidos.size(), 1u);
    const QString voucher = textoEmitido(0);
    EXPECT_TRUE(voucher.contains(QStringLiteral("REMOÇÃO Nº ") + QString::number(numero))) << voucher.toStdString();
    EXPECT_TRUE(voucher.contains(QStringLiteral("PEDRO DA SILVA"))) << voucher.toStdString();
}

TEST_F(TelasRemocao, FalhaAoGravarMantemATelaENaoImprime)
{
    TFrmCadRemocao tela(nullptr);
    preenche(tela);
    // The exception has to exist before the trigger that names it. The trigger then makes the save
    // fail at its insert into rpgctcusto, and the empty recpag below shows that no half-written
    // removal stays behind.
    executa("create exception e_teste 'rateio recusado'");
    executa("create trigger tg_teste for rpgctcusto before insert as begin exception e_teste; end");
    errosEsperados = true;
    // With "yes" as the answer, a print question asked by mistake would also leave a document in
    // emitidos.
    respostaPergunta = BotaoSim;
    tela.btGravarClick();
    EXPECT_TRUE(tela.isVisible());
    EXPECT_TRUE(emitidos.empty());
    EXPECT_FALSE(houveMensagem(QStringLiteral("Deseja imprimir a remoção ?")));
    EXPECT_EQ(tela.edDestino->text(), QStringLiteral("hospital")) << "what was typed stays";
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), 0);
    EXPECT_TRUE(tela.btGravar->isEnabled());
}

TEST_F(TelasRemocao, AssociadoBloqueadoPerdeONomeEVoltaAoCampo)
{
    executa("update pessoa set pes_situacao = 2, pes_natbloqueio = 2 where pes_codigo = 500");
    // The warning is a dialog of its own: the test answers it. Any other modal
    // window would hold the test forever: the guard closes it and fails the test.
    QStringList avisos;
    // Takes the place of showing the warning: the text is kept and the dialog is never run. The
    // cast is unchecked, so it relies on this hook receiving no other kind of dialog.
    DefineExibicaoAviso([&avisos](QDialog &d) { avisos << static_cast<TFrmAvisoAssociado &>(d).edObs->toPlainText(); });
    // The hook holds a reference to the local avisos, so it has to be removed even when an ASSERT
    // leaves the test early. Declared after avisos, this guard runs before the list is destroyed.
    const auto semAviso = qScopeGuard([] { DefineExibicaoAviso({}); });
    QTimer guarda;
    guarda.setInterval(100);
    // A modal window runs its own event loop, so the timer still fires while the test is stuck
    // inside it.
    QObject::connect(&guarda, &QTimer::timeout, [] {
        if (auto *janela = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "modal window left unanswered: " << janela->objectName().toStdString();
            janela->reject();
        }
    });
    guarda.start();

    TFrmCadRemocao tela(nullptr);
    tela.show();
    QApplication::setActiveWindow(&tela);
    // Focus starts in another field, so finding it on the code afterwards proves that the screen
    // moved it back.
    tela.edDestino->setFocus();
    tela.edAssociado->edCodigo->setText(QString::number(Contrato));
    tela.edAssociado->busca();

    // Exactly one warning for one search; it also protects the avisos[0] below.
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("ASSOCIADO BLOQUEADO POR USUÁRIO."))) << avisos[0].toStdString();
    EXPECT_TRUE(tela.edAssociado->edDescricao->text().isEmpty());
    EXPECT_EQ(tela.focusWidget(), tela.edAssociado->edCodigo);
    // The rest stays and the removal can still be saved.
    EXPECT_EQ(tela.edAssociado->edCodigo->text(), QString::number(Contrato));
    EXPECT_EQ(tela.edTitular->text(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(tela.cbRemovido->count(), 3);
    tela.edDestino->setText(QStringLiteral("hospital"));
    respostaPergunta = BotaoNao;
    tela.btGravarClick();
    EXPECT_TRUE(houveMensagem(RemocaoCadastrada));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_natureza = 2 and pes_codigo = 500")), 1);
    EXPECT_TRUE(emitidos.empty());
}

// "Valor" pasted with a dot and saved with F5 or "Gravar": only whole groups
// of thousands are read; "150.50" is refused naming the field and no removal
// is written (never one of 15.050,00).
TEST_F(TelasRemocao, ValorColadoComPonto)
{
    // "150.50" and "1.5" have two digits and one after the dot, not a group of three, so they are
    // refused. "12.345" has a whole group and is read as twelve thousand.
    const struct {
        const char *colado;
        const char *gravado;  // nullptr: refused
    } casos[] = {{"150.50", nullptr}, {"1.5", nullptr}, {"12.345", "12.345,00"}, {"1.234,56", "1.234,56"}};
    respostaPergunta = BotaoNao;  // no voucher
    // F5 saves with the focus still in the field, the button through a mouse click; both have to
    // read the pasted text alike.
    for (const bool f5 : {true, false})
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(f5 ? "F5 " : "Gravar ") + c.colado);
            // Each round starts with no rows and no messages: a removal saved in an earlier round
            // would otherwise spoil the count of 0 and the search for RemocaoCadastrada.
            executa("delete from rpgctcusto");
            executa("delete from recpag");
            mensagens.clear();
            TFrmCadRemocao tela(nullptr);
            preenche(tela);
            tela.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
            tela.edValor->setFocus(Qt::TabFocusReason);
            // The field already holds 1.250,00; selecting it makes the paste replace that value
            // instead of being inserted into it.
            tela.edValor->selectAll();
            QApplication::clipboard()->setText(QString::fromLatin1(c.colado));
            // A real Ctrl+V goes through the field's handling of pasted text, which setText()
            // would bypass.
            QTest::keyClick(tela.edValor, Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(tela.edValor->text(), QString::fromLatin1(c.colado));
            if (f5)
                QTest::keyClick(tela.edValor, Qt::Key_F5);
            else
                QTest::mouseClick(tela.btGravar, Qt::LeftButton);
            if (!c.gravado) {
                EXPECT_FALSE(houveMensagem(RemocaoCadastrada));
                ASSERT_FALSE(mensagens.empty());
                EXPECT_TRUE(mensagens.back().first.startsWith(
                    QStringLiteral("\"%1\" em \"Valor\" não é um valor válido.").arg(QString::fromLatin1(c.colado))))
                    << mensagens.back().first.toStdString();
                EXPECT_EQ(QApplication::focusWidget(), tela.edValor);
                EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), 0);
                // A refused value leaves no row to read, so the check of the stored value is
                // skipped.
                continue;
            }
            EXPECT_TRUE(houveMensagem(RemocaoCadastrada));
            EXPECT_EQ(Money::fromVariant(campo(QStringLiteral("select rpg_valor from recpag where rpg_natureza = 2"))),
                      br(c.gravado));
        }
}

TEST_F(TelasRemocao, RelatorioDoCobrador)
{
    auto *rel = new TFrmRelRemocoes(nullptr);
    rel->show();
    EXPECT_EQ(rel->cbMovimento->currentText(), QStringLiteral("TODOS"));
    rel->edColaborador->edCodigo->setText(QStringLiteral("9"));
    rel->edColaborador->busca();
    rel->btGerarClick();
    EXPECT_TRUE(houveMensagem(QStringLiteral("Não foram encontradas remoções para esse cobrador.")));
    EXPECT_TRUE(emitidos.empty());

    DadosRemocao r = remocao();
    r.hora = QStringLiteral("08:15");
    r.valor = br("1.250,00");
    // Stored straight through GravaRemocao, so the report is tested without depending on the
    // removal screen.
    ASSERT_TRUE(GravaRemocao(dm(), r).ok());
    // The same window and filter as the empty attempt, which must not have left the screen
    // unusable.
    rel->btGerarClick();
    ASSERT_EQ(emitidos.size(), 1u);
    const QString texto = textoEmitido(0);
    // The line shows the value as 1.250,00 but the total has no thousands dot, and the count is
    // padded to four digits.
    for (const char *e : {"COBRADOR NOVE", "TODOS", "Removido", "JOSE DA SILVA", "1.250,00", "08:15", "1500",
                          "Quantidade de remoções : 0001", "Valor total de remoções : 1250,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(e))) << e << "\n" << texto.toStdString();
    EXPECT_TRUE(rel->btGerar->isEnabled());
    rel->close();
}

}  // namespace
}  // namespace velkor::teste
