// The equipment loans report's screen: from the menu, its empty message, an
// unknown collector and each model's preview.

#include "emitidosteste.h"
#include "fixturerelemprestimos.h"

#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/forms/campoconsulta.h"
#include "core/report/destino.h"
#include "core/shell/acoesmenu.h"
#include "services/telas/frmrelemprestimoequipamento.h"
#include "services/telas/telasservicos.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Drives the loans report's screen against the fixture's database and reads the result in two
// places: the messages shown and the text of the documents put in emitidos. SetUp registers the
// screens, so the first test can open the report through its menu action; the others build the
// dialog themselves. A test sets the filters, calls btGerarClick() and then expects either a
// message with emitidos still empty or one more document.
class TelaRelatorioEmprestimos : public FixtureRelEmprestimos {
protected:
    void SetUp() override
    {
        // Google Test calls just the most derived SetUp, so the fixture's own has to be called by
        // hand.
        FixtureRelEmprestimos::SetUp();
        RegistraTelasServicos();
    }
    QString ultimoEmitido() const { return TextoDocumento(emitidos.back()); }
    DocumentosEmitidos emitidos;
};

TEST_F(TelaRelatorioEmprestimos, AbertaPeloMenuSemLinhasNaoVisualiza)
{
    ASSERT_TRUE(AcaoDisponivel(QStringLiteral("TFrmRelEmprestimoEquipamento")));
    bool viu = false;
    // Queued before the action runs, because ExecutaAcao opens the dialog modally and returns
    // after it closes: the dialog's own event loop fires this timer.
    QTimer::singleShot(0, [&] {
        auto *tela = qobject_cast<TFrmRelEmprestimoEquipamento *>(QApplication::activeModalWidget());
        if (!tela) return;
        viu = true;
        EXPECT_EQ(tela->windowTitle(), QStringLiteral("Empréstimo de equipamentos"));
        EXPECT_EQ(tela->cbMovimento->currentText(), QStringLiteral("TODOS"));
        EXPECT_EQ(tela->cbModelo->currentText(), QStringLiteral("SINTÉTICO"));
        EXPECT_EQ(tela->cbModelo->itemText(2), QStringLiteral("AGRUPADO POR EQUIPAMENTO "));
        EXPECT_EQ(tela->cbOrdem->currentIndex(), 0);
        EXPECT_EQ(tela->cbEmpresa->count(), 2);
        // A start date beyond the loans leaves the report without lines, which brings up the
        // message.
        tela->edeInicial->setText(QStringLiteral("01/01/2030"));
        tela->btGerarClick();
        EXPECT_EQ(mensagens.back().first, QStringLiteral("Não foram encontrados empréstimos com esse filtro."));
        EXPECT_EQ(tela->focusWidget(), tela->edeInicial);
        EXPECT_TRUE(tela->btGerar->isEnabled());
        // Ends the modal loop; without it ExecutaAcao would not return.
        tela->close();
    });
    EXPECT_TRUE(ExecutaAcao(QStringLiteral("TFrmRelEmprestimoEquipamento"), nullptr));
    EXPECT_TRUE(viu);
    EXPECT_TRUE(emitidos.empty());
}

TEST_F(TelaRelatorioEmprestimos, CodigoDeCobradorInexistenteAvisaENaoGera)
{
    auto *tela = new TFrmRelEmprestimoEquipamento(nullptr);
    tela->show();
    errosEsperados = true;
    // The code is typed without calling busca(), so it is btGerarClick() that has to find out that
    // 77 does not exist.
    tela->edCobrador->edCodigo->setText(QStringLiteral("77"));
    tela->btGerarClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Cobrador não encontrado."));
    EXPECT_TRUE(emitidos.empty());
    tela->close();
}

TEST_F(TelaRelatorioEmprestimos, TextoDeCadaModelo)
{
    titulo(701, 1, 20, 500, 1, -40);
    titulo(702, 1, 20, 500, 1, -10);
    auto *tela = new TFrmRelEmprestimoEquipamento(nullptr);
    tela->show();
    tela->edeInicial->setText(QStringLiteral("01/01/2026"));
    tela->edeFinal->setText(QStringLiteral("31/03/2026"));
    tela->cbMovimento->setCurrentIndex(0);  // PENDENTE: loans 1, 3, 4
    struct Caso {
        int modelo;
        std::vector<const char *> tem, naoTem;
    };
    // Model 0 is a plain list, without group headings. Models 1 and 2 leave out the loan without a
    // collector. Model 1 groups by collector and then equipment, so no group passes 1 contract;
    // model 2 groups by equipment alone, so one reaches 2, and "Cobrador" becomes a column,
    // without the " : " of a heading.
    const Caso casos[] = {
        {0,
         {"Empréstimo de equipamentos", "EMISSÃO :", "01/01/2026 ATÉ 31/03/2026", "VENCIMENTO :", "TIPO :",
          "PENDENTE", "Associado", "Dt. Empréstimo", "Dt. Vencimento", "Dt.Devolução", "Responsável", "Fone",
          "Celular", "Contrato", "JOSE DA SILVA", "ANA SEM COBRADOR", "BRUNO DA FILIAL", "10/01/2026", "10/04/2026",
          "3 - ATENDENTE", "(44) 3030-1010", "(44) 99100-2020", "1500"},
         {"MARIA DA SILVA", "Pcl.Atraso", "Cobrador : "}},
        {1,
         {"Cobrador : COBRADOR NOVE", "Cobrador : COBRADOR OITO", "Equipamento : CADEIRA DE RODAS",
          "Equipamento : CAMA HOSPITALAR", "Equipamento : MULETA", "Pcl.Atraso", "Qtde de contratos : 1",
          "JOSE DA SILVA", "BRUNO DA FILIAL"},
         {"ANA SEM COBRADOR", "Qtde de contratos : 2"}},
        {2,
         {"Equipamento : CADEIRA DE RODAS", "Equipamento : CAMA HOSPITALAR", "Equipamento : MULETA", "Pcl.Atraso",
          "Cobrador", "COBRADOR NOVE", "COBRADOR OITO", "Qtde de contratos : 2", "Qtde de contratos : 1"},
         {"ANA SEM COBRADOR", "Cobrador : "}},
    };
    for (const Caso &c : casos) {
        tela->cbModelo->setCurrentIndex(c.modelo);
        // Documents pile up over the loop. Without this count a model that emitted nothing would
        // be checked against the previous one's text.
        const size_t antes = emitidos.size();
        tela->btGerarClick();
        ASSERT_EQ(emitidos.size(), antes + 1) << c.modelo;
        const QString texto = ultimoEmitido();
        for (const char *e : c.tem) EXPECT_TRUE(texto.contains(QString::fromUtf8(e))) << c.modelo << " " << e << "\n" << texto.toStdString();
        for (const char *e : c.naoTem) EXPECT_FALSE(texto.contains(QString::fromUtf8(e))) << c.modelo << " " << e;
    }
    // The two overdue instalments of loan 1 on each of its three lines.
    const QString porEquipamento = ultimoEmitido();
    // The loop ended on model 2, so this is its text; a 2 alone between line breaks is a whole
    // cell, not a digit of a date or code.
    EXPECT_GE(porEquipamento.count(QStringLiteral("\n2\n")), 3) << porEquipamento.toStdString();
    tela->close();
}

}  // namespace
}  // namespace velkor::teste
