// The card-printing screen: the batch with one row per holder and the
// single cards with one row per person, each marked on its own.

#include "fixturecarterinhas.h"

#include "members/telas/frmimpcarterinha.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Puts member 1500 on the card-printing screen and checks what the print button produces in each
// mode. The helper follows the user's order: type the code, leave the field, click include. The
// tests then toggle rows by index and read the batch from the output file, the single cards from
// impressos.
void inclui(TFrmImpCarterinha &f)
{
    f.edAssociado->setText(QStringLiteral("1500"));
    f.edAssociadoExit();
    f.btIncluirAssociadoClick();
}

TEST_F(Carterinhas, LoteUmaLinhaPorTitularImprimeEleEOsDependentesNoArquivo)
{
    sessao().InfoEmp.Emp_Parametro = QStringLiteral("01");
    TFrmImpCarterinha f(nullptr);
    inclui(f);
    ASSERT_EQ(f.stContratos->rowCount(), 1);
    EXPECT_EQ(f.edAssociadoDesc->text(), QString());
    // A repeated inclusion is refused with a message, so one holder can't stand twice in the
    // batch.
    inclui(f);
    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Esse associado já está na lista de impressão."));
    f.alternaMarca(0);
    f.btGravarClick();
    const QByteArray a = arquivo();
    // One marked row yields three cards of 18 lines, so 54 line ends.
    EXPECT_EQ(a.count("\r\n"), 3 * 18);
    // The literal is split because a hex escape takes in every hex digit that follows: joined, the
    // 05 of the date would become part of \x0f.
    EXPECT_EQ(a.count("CLIENTE DESDE \x0f" "05/12/2025"), 3) << "the holder's date on every card";
    EXPECT_LT(a.indexOf("JOSE DA SILVA"), a.indexOf("ANA FILHA"));
    EXPECT_LT(a.indexOf("ANA FILHA"), a.indexOf("BETO FILHO"));
    EXPECT_FALSE(a.contains("EXCLUIDO"));
    EXPECT_EQ(eventos(), 3);
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Carterinhas impressas com sucesso."));
    EXPECT_EQ(f.stContratos->rowCount(), 0);
}

TEST_F(Carterinhas, IndividualUmaLinhaPorPessoaMarcadasSeparadamente)
{
    sessao().InfoEmp.Emp_Parametro = QStringLiteral("00");
    TFrmImpCarterinha f(nullptr);
    f.cbTipo->setCurrentIndex(1);
    inclui(f);
    ASSERT_EQ(f.stContratos->rowCount(), 3);
    f.btGravarClick();
    EXPECT_EQ(mensagens.back().first,
              QStringLiteral("Para imprimir as carterinhas é necessário selecionar um associado ou dependente."));
    // Index 2 is the third row, BETO FILHO; one marked person gives one event, against three for
    // the batch.
    f.alternaMarca(2);
    f.btGravarClick();
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_GT(impressos[0].paginaCom(QStringLiteral("BETO FILHO")), 0);
    EXPECT_EQ(eventos(), 1);
}
}  // namespace
}  // namespace velkor::teste
