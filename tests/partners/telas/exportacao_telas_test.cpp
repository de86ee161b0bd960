// The partner export screens offscreen: the member list, the files chosen,
// the folder asked, the messages, and the menu reaching them.

#include "fixtureexportacao.h"

#include "core/base/mensagem.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/acoesmenu.h"
#include "partners/telas/frmexportacobcaixa.h"
#include "partners/telas/frmexportamedicossite.h"
#include "partners/telas/frmexportasoftpharma.h"
#include "partners/telas/telasparceiros.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Runs the export screens on the data and the destination folder of the fixture. The tests put
// members in the list with inclui(), answer the folder question with respondePasta(), press the
// save button, then compare the messages through textos() and look at the files written.
class TelasExportacao : public FixtureExportacao {
protected:
    void SetUp() override
    {
        FixtureExportacao::SetUp();
        RegistraTelasParceiros();
    }
    // Keeps the texts in the order shown and drops each message's type, so one comparison checks
    // both what was said and that nothing else was.
    QStringList textos() const
    {
        QStringList r;
        for (const auto &[t, tipo] : mensagens) r << t;
        return r;
    }
    // Looks the member up by code and includes it. The button must be enabled after the lookup, or
    // the click would do nothing. A failing ASSERT leaves only this helper, and the test itself
    // goes on.
    void inclui(TFrmExportaAssociados &f, qint64 contrato)
    {
        f.edAssociado->edCodigo->setText(QString::number(contrato));
        f.edAssociado->busca();
        ASSERT_TRUE(f.btIncluir->isEnabled()) << contrato;
        f.btIncluir->click();
    }
    void respondePasta(TFrmExportaAssociados &f)
    {
        // Stands in for the folder dialog, which would wait for a user. The function keeps a
        // pointer to the fixture, so it must not be called after the test has ended.
        f.escolhePasta = [this](QWidget *, const QString &) { return destino.path(); };
    }
};

}  // namespace

TEST_F(TelasExportacao, MenuAlcancaAsTelas)
{
    for (const char *alvo : {"TFrmExportaCobCaixa", "TFrmExportaSoftPharma", "TFrmExportaMedicosSite"})
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(alvo))) << alvo;
}

TEST_F(TelasExportacao, CobCaixaSoTitulosNaoGravaAssociados)
{
    TFrmExportaCobCaixa f(nullptr);
    respondePasta(f);
    inclui(f, 77);
    inclui(f, 5001);
    // The repeated member brings a message and no third row.
    inclui(f, 77);
    EXPECT_EQ(f.grdAssociados->rowCount(), 2);
    // The grid's first column shows 101 for the member looked up as 77, so the two numbers must
    // not be mixed up.
    EXPECT_EQ(f.grdAssociados->item(0, 0)->text(), QStringLiteral("101"));
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Esse associado ja esta em sua lista.")});
    mensagens.clear();

    // With neither file ticked the export stops at a message.
    f.btGravar->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Selecione o tipo de exportação.")});
    mensagens.clear();

    f.ckTitulos->setChecked(true);
    f.btGravar->click();
    // One box for the export, with what went into the file.
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Exportação concluída com êxito.\nTítulos exportados: 4.")});
    EXPECT_TRUE(QFile::exists(arquivo(QStringLiteral("TITULOS.TXT"))));
    EXPECT_FALSE(QFile::exists(arquivo(QStringLiteral("ASSOCIADOS.TXT"))));
    // The screen keeps the folder that was answered.
    EXPECT_EQ(f.sDestino, destino.path());
    EXPECT_TRUE(f.btGravar->isEnabled());
}

// Both files in one export: one success box with both counts.
TEST_F(TelasExportacao, CobCaixaAmbosOsArquivosNumaSoMensagem)
{
    TFrmExportaCobCaixa f(nullptr);
    respondePasta(f);
    inclui(f, 77);
    inclui(f, 5001);
    f.ckAssociados->setChecked(true);
    f.ckTitulos->setChecked(true);
    f.btGravar->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Exportação concluída com êxito.\nAssociados exportados: 2.\n"
                                                   "Títulos exportados: 4.")});
    EXPECT_TRUE(QFile::exists(arquivo(QStringLiteral("TITULOS.TXT"))));
    EXPECT_TRUE(QFile::exists(arquivo(QStringLiteral("ASSOCIADOS.TXT"))));
}

TEST_F(TelasExportacao, CobCaixaListaVaziaEExclusaoPeloDelete)
{
    TFrmExportaCobCaixa f(nullptr);
    respondePasta(f);
    f.ckAssociados->setChecked(true);
    f.btGravar->click();
    EXPECT_EQ(textos(), QStringList{ListaExportacaoVazia});
    // The refused export did not block the screen: members can still be included after it.
    inclui(f, 5001);
    f.grdAssociados->setCurrentCell(0, 0);
    respostaPergunta = BotaoNao;
    // Delete asks first. Answered no, the member stays; answered yes, it leaves both the list
    // behind the screen and the grid, which must stay in step.
    QTest::keyClick(f.grdAssociados, Qt::Key_Delete);
    EXPECT_EQ(f.lista().tamanho(), 1);
    respostaPergunta = BotaoSim;
    QTest::keyClick(f.grdAssociados, Qt::Key_Delete);
    EXPECT_EQ(f.lista().tamanho(), 0);
    EXPECT_EQ(f.grdAssociados->rowCount(), 0);
}

// "Sair" warns that the chosen members will be lost only while they have not
// gone into the files since the list last changed.
TEST_F(TelasExportacao, CobCaixaSairSoAvisaDaListaAindaNaoGravada)
{
    const QString aviso = QStringLiteral("Se sair perderá todos os associados escolhidos até agora, confirma ?");
    TFrmExportaCobCaixa f(nullptr);
    respondePasta(f);
    f.show();
    inclui(f, 5001);
    respostaPergunta = BotaoNao;
    f.btCancelar->click();
    EXPECT_EQ(textos(), QStringList{aviso});
    EXPECT_TRUE(f.isVisible());

    mensagens.clear();
    f.ckAssociados->setChecked(true);
    f.btGravar->click();
    ASSERT_TRUE(QFile::exists(arquivo(QStringLiteral("ASSOCIADOS.TXT"))));
    // Written: nothing to lose.
    mensagens.clear();
    // The answer is still no from above, so if the question were asked the screen would stay open;
    // it closes because none is.
    f.btCancelar->click();
    EXPECT_TRUE(textos().isEmpty());
    EXPECT_FALSE(f.isVisible());

    // A member added after the file was written is lost on leaving: asked again.
    f.show();
    inclui(f, 77);
    f.btCancelar->click();
    EXPECT_EQ(textos(), QStringList{aviso});
    EXPECT_TRUE(f.isVisible());
}

TEST_F(TelasExportacao, ConcentTodosEGerar)
{
    // The second argument picks the variant: 1 gives the Concent title here, and 0 gives the
    // SoftPharma one in the next test.
    TFrmExportaSoftPharma f(nullptr, 1);
    EXPECT_EQ(f.lbTitulo->text(), QStringLiteral("Exportação para Concent Sistemas"));
    respondePasta(f);
    inclui(f, 77);
    respostaPergunta = BotaoSim;
    // Answered yes, the button takes the list from the one member included above to two.
    f.btTodos->click();
    EXPECT_EQ(f.lista().tamanho(), 2);
    EXPECT_EQ(f.grdAssociados->rowCount(), 2);
    mensagens.clear();
    f.btGravar->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Exportação concluída com êxito.\nForam exportado(s) 2 registro(s).")});
    EXPECT_TRUE(conteudo(QStringLiteral("ASSOCIADOS.TXT")).startsWith("5001;"));
    // The export leaves one event per member exported, two here, under the SoftPharma name even
    // though this screen was opened as Concent.
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from pessoaevento where pev_evento = ?"),
                      {QStringLiteral("EXPORTAÇÃO PARA SOFTPHARMA")})
                  .toInt(),
              2);
}

TEST_F(TelasExportacao, SairPerguntaAntesDePerderALista)
{
    TFrmExportaSoftPharma f(nullptr, 0);
    EXPECT_EQ(f.lbTitulo->text(), QStringLiteral("Exportação para SoftPharma"));
    f.show();
    respostaPergunta = BotaoNao;
    // Unlike the CobCaixa screen, this one asks even though no member was included: no keeps it
    // open, yes closes it.
    f.btCancelar->click();
    EXPECT_TRUE(f.isVisible());
    respostaPergunta = BotaoSim;
    f.btCancelar->click();
    EXPECT_FALSE(f.isVisible());
}

TEST_F(TelasExportacao, ListaMedicaDoSite)
{
    TFrmExportaMedicosSite f(nullptr);
    // On this screen the folder function takes only the widget, without the text the other screens
    // pass, so respondePasta() does not fit it.
    f.escolhePasta = [this](QWidget *) { return destino.path(); };
    f.btGravar->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Lista médica exportada com sucesso.")});
    // The fixture's two cities, in the file's first lines.
    EXPECT_TRUE(conteudo(QStringLiteral("ListaMedicaVELKOR.txt")).startsWith("0100000000001SAO JOSE DOS CAMPOS"));
    // The progress text stays on the screen after the export has ended, and the button can be used
    // again.
    EXPECT_EQ(f.lbAndamento->text(), QStringLiteral("Exportando cadastro de medicos/especialidade . . . "));
    EXPECT_TRUE(f.btGravar->isEnabled());
}

}  // namespace velkor::teste
