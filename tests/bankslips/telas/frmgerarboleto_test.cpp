// The slip issue screen offscreen: the account panel, who may join the list
// and with what message, the delete question and the count, and "Gerar"
// numbering the titles and handing the slips to the preview.

#include "fixtureemissao.h"

#include "bankslips/telas/frmgerarboleto.h"
#include "bankslips/telas/telasremessa.h"
#include "core/base/mensagem.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/shell/acoesmenu.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace velkor;
using namespace velkor::teste;

namespace {
// Drives the slip issue screen through its public handlers and reads the outcome from its widgets,
// the recorded messages and the database. Each test builds the screen on its own stack with no
// parent and calls the handlers in the order a user would: contract typed, field left, "Incluir",
// then "Gerar". The preview is replaced by a lambda, so slips are inspected as records. Rows in
// the database must exist before the handler that reads them runs.
class TelaGerarBoleto : public FixtureEmissao {
protected:
    void SetUp() override
    {
        FixtureEmissao::SetUp();
        // Every question is answered yes, so excluiAssociado goes on to remove the row; set after
        // the base setup so that it is the answer in force.
        respostaPergunta = BotaoSim;
    }
    // back() on an empty container is undefined, so no message reads as an empty string.
    QString ultimaMensagem() const { return mensagens.empty() ? QString() : mensagens.back().first; }
    // setText alone does not run the leave handler, which fills in the name and enables "Incluir";
    // it is called by hand.
    static void digita(TFrmGerarBoleto &f, const char *contrato)
    {
        f.edAssociado->setText(QString::fromLatin1(contrato));
        f.edAssociadoExit();
    }
};
}  // namespace

TEST_F(TelaGerarBoleto, ListaSoQuemPagaPorBoletoNaContaEscolhida)
{
    TFrmGerarBoleto f(nullptr);
    ASSERT_EQ(f.cbConta->count(), 2);
    EXPECT_EQ(f.cbConta->currentText(), QStringLiteral("CONTA 1"));
    EXPECT_EQ(f.edBanco->text(), QStringLiteral("341"));
    EXPECT_EQ(f.edAgencia->text(), QStringLiteral("0057-1"));
    EXPECT_EQ(f.lbAssociados->text(), QStringLiteral("0"));
    // An empty list still has one blank grid row, so the number of members comes from
    // quantidade(), not from rowCount().
    EXPECT_EQ(f.stAssociados->rowCount(), 1);
    EXPECT_FALSE(f.btGravar->isEnabled());

    struct Caso {
        const char *contrato;
        QString mensagem;
    };
    for (const Caso &c : {Caso{"1503", AssociadoSemBoleto}, Caso{"1501", AssociadoOutraConta},
                          Caso{"1502", AssociadoSemConta}, Caso{"9999", QStringLiteral("Associado não encontrado.")}}) {
        SCOPED_TRACE(c.contrato);
        mensagens.clear();
        digita(f, c.contrato);
        // A refusal may come on leaving the field or on "Incluir"; either passes, as long as its
        // message is the last one and nobody joins the list.
        if (f.btIncluir->isEnabled()) f.btIncluirClick();
        EXPECT_EQ(ultimaMensagem(), c.mensagem);
        EXPECT_EQ(f.quantidade(), 0);
    }

    digita(f, "1500");
    EXPECT_EQ(f.edNomeAssociado->text(), QStringLiteral("ANA LIMA"));
    ASSERT_TRUE(f.btIncluir->isEnabled());
    f.btIncluirClick();
    EXPECT_EQ(f.lbAssociados->text(), QStringLiteral("1"));
    EXPECT_EQ(f.stAssociados->item(0, TFrmGerarBoleto::Contrato)->text(), QStringLiteral("1500"));
    EXPECT_EQ(f.stAssociados->item(0, TFrmGerarBoleto::Codigo)->text(), QStringLiteral("500"));
    // The member's code stays readable in the hidden column: contract 1500 is member 500.
    EXPECT_TRUE(f.stAssociados->isColumnHidden(TFrmGerarBoleto::Codigo));
    EXPECT_TRUE(f.btGravar->isEnabled());
    EXPECT_FALSE(f.cbConta->isEnabled());
    EXPECT_TRUE(f.edAssociado->text().isEmpty());

    mensagens.clear();
    digita(f, "1500");
    f.btIncluirClick();
    EXPECT_EQ(ultimaMensagem(), AssociadoJaListado);
    EXPECT_EQ(f.quantidade(), 1);

    // Removing lowers the count and frees the account combo.
    f.stAssociados->setCurrentCell(0, 0);
    f.excluiAssociado();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Excluir esse associado da lista ?"));
    EXPECT_EQ(f.lbAssociados->text(), QStringLiteral("0"));
    EXPECT_EQ(f.stAssociados->rowCount(), 1);
    EXPECT_TRUE(f.cbConta->isEnabled());
    EXPECT_FALSE(f.btGravar->isEnabled());
    // The blank row is still there, yet the list counts as empty and no question is asked.
    f.excluiAssociado();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Não existe associado na sua lista para excluir."));
    // The button is off by now, so click() would do nothing; calling the handler reaches its own
    // check for an empty list.
    f.btGravarClick();
    EXPECT_EQ(ultimaMensagem(), SemAssociadosBoleto);
}

TEST_F(TelaGerarBoleto, GerarNumeraEMostraOsBoletos)
{
    // Instalments 1 to 3 fall due on 10 April, 10 May and 10 June 2021.
    for (int i = 1; i <= 3; ++i) aberto(100, i, 500, QDate(2021, 3, 10).addMonths(i));
    TFrmGerarBoleto f(nullptr);
    size_t vistos = 0;
    // Starts at another layout, so blCarne below can only have come from the screen.
    TBoletoLayout layout = TBoletoLayout::blPadrao;
    f.visualiza = [&](TRLBTitulo &t, QWidget *) {
        vistos = t.Records().size();
        layout = t.BoletoLayout;
    };
    digita(f, "1500");
    f.btIncluirClick();
    f.btGravarClick();
    EXPECT_EQ(vistos, 3u);
    EXPECT_EQ(layout, TBoletoLayout::blCarne);
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Foram impresso(s) 3 carne(s)"));
    EXPECT_EQ(valor("select count(*) from recpag where rpg_nossonumero is not null and cta_codigo = 1"),
              QStringLiteral("3"));
    EXPECT_EQ(f.quantidade(), 0);
    EXPECT_TRUE(f.cbConta->isEnabled());
}

// ANA's older title carries the number account 2 (Bradesco) gave it: its
// slip goes to the preview under account 2 and counts; a run with nothing
// to print opens no preview and says so.
TEST_F(TelaGerarBoleto, BoletosDaContaAnteriorENadaParaImprimir)
{
    sql("update conta set cta_banco = 3, cta_carteira = '09', cta_cedente = 'VELKOR FILIAL' where cta_codigo = 2");
    aberto(100, 1, 500, QDate(2021, 3, 10), QStringLiteral("900"), 2, QStringLiteral("1500/2021"));
    // No number given here, so this one is numbered under the account chosen on the screen.
    aberto(100, 2, 500, QDate(2021, 4, 10));
    TFrmGerarBoleto f(nullptr);
    QStringList vistos;
    int previas = 0;
    f.visualiza = [&](TRLBTitulo &t, QWidget *) {
        ++previas;
        // The list grows across calls, so the check holds whether the accounts share a preview or
        // get one each.
        for (const RegistroBoleto &r : t.Records()) vistos << r.NumeroBanco + u' ' + r.NomeCedente;
    };
    digita(f, "1500");
    f.btIncluirClick();
    f.btGravarClick();
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("237-2 VELKOR FILIAL"), QStringLiteral("341-7 VELKOR ASSISTENCIA")}));
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Foram impresso(s) 2 carne(s)\n"
                                               "1 deles pela conta CONTA 2, onde os títulos foram numerados."));
    EXPECT_EQ(mensagens.back().second, int(MsgInformacao));
    // Printing neither renumbers the older title nor moves it to account 1.
    EXPECT_EQ(valor("select rpg_nossonumero || ' ' || cta_codigo from recpag where rpg_parcela = 1"),
              QStringLiteral("900 2"));

    // Nothing open any more: no preview, and a message that nothing was printed.
    sql("delete from recpag");
    // The first run raised the counter; zero below must speak for the second run alone.
    previas = 0;
    digita(f, "1500");
    f.btIncluirClick();
    f.btGravarClick();
    EXPECT_EQ(previas, 0);
    // Not SemAssociadosBoleto: a member with nothing open may still join the list, and only
    // "Gerar" finds nothing to print.
    EXPECT_EQ(ultimaMensagem(), NenhumBoletoImpresso);
    EXPECT_EQ(mensagens.back().second, int(MsgAlerta));
    EXPECT_EQ(f.quantidade(), 0);
}

TEST_F(TelaGerarBoleto, AlcancadaPeloNomeDoMenu)
{
    RegistraTelasRemessa();
    EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmGerarBoleto")));
}
