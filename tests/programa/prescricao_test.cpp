// A prescription in the program as shipped, every library linked in: the
// doctor registers a medicine from the prescription screen, picks it, and the
// prescription is saved and printed. The screens are the program's own,
// registered as at its start; only the printer is a PDF file read back.

#include "fixtureprescricao.h"
#include "palavraspdf.h"
#include "telas/aoabrir.h"

#include "clinic/impressoclinica.h"
#include "clinic/telas/documentosclinicos.h"
#include "clinic/telas/frmcadmedicamento.h"
#include "clinic/telas/frmcadmedprescricao2.h"
#include "clinic/telas/frmfinprescmedica.h"
#include "clinic/telas/frmprescricaomed.h"
#include "core/base/sessao.h"
#include "core/report/destino.h"
#include "core/report/saida.h"
#include "telasprograma.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Runs the prescription flow against the program's own screens, with two pieces of global state
// set per test: the session's user, who stands as the prescribing doctor, and the print diversion,
// which writes each printout to one PDF in a temporary folder and counts it. A second printout
// would go to the same path, so the count is what shows there was just one.
class PrescricaoNoPrograma : public FixturePrescricao {
protected:
    void SetUp() override
    {
        FixturePrescricao::SetUp();
        RegistraTelasDoPrograma();
        sessao().InfoUsuario.Usr_Codigo = int(DraHelena);
        sessao().InfoUsuario.Usr_nomeCompleto = QStringLiteral("HELENA MARTINS");
        pdf = pasta.filePath(QStringLiteral("receita.pdf"));
        relatorio::DefineDesvioImpressao([this](const relatorio::Documento &d, const relatorio::DestinoImpressao &) {
            relatorio::salvaPdf(d, pdf);
            ++impressos;
        });
    }
    void TearDown() override
    {
        // The diversion holds this fixture's pointer, so it must be cleared before the object goes
        // away; a later test that printed would otherwise call into a destroyed fixture.
        relatorio::DefineDesvioImpressao({});
        sessao().InfoUsuario = TInfoUsuario{};
        FixturePrescricao::TearDown();
    }

    QTemporaryDir pasta;
    QString pdf;
    int impressos = 0;
};

TEST_F(PrescricaoNoPrograma, MedicamentoCadastradoNaTelaEscolhidoEImpresso)
{
    const QString nome = QStringLiteral("PARACETAMOL 750MG");
    qint64 cadastrado = 0;
    QStringList escolhidos;
    // Each handler is set before the action that opens its screen: this one runs inside
    // AbreDocumento below, and the inner ones inside the clicks and the key press that follow
    // them.
    aoAbrir<TFrmPrescricaoMed>([&](TFrmPrescricaoMed &p) {
        p.edPesquisa->setText(nome);
        // The empty list shows the medicine is not yet registered, so the single match after the
        // registration comes from it.
        EXPECT_EQ(p.lbMedicamentos->count(), 0);
        aoAbrir<TFrmCadMedicamento>([&](TFrmCadMedicamento &c) {
            EXPECT_EQ(c.edDescricao->text(), nome);
            c.edPosologia[0]->setText(QStringLiteral("1 COMPRIMIDO DE 8 EM 8 HORAS"));
            c.btGravar->click();
            cadastrado = c.codigo();
        });
        p.btCadMedicamento->click();
        // A failed ASSERT here leaves only this handler, not the test; the checks after
        // AbreDocumento still run.
        ASSERT_EQ(p.lbMedicamentos->count(), 1);
        EXPECT_EQ(p.lbMedicamentos->item(0)->text(), nome);

        aoAbrir<TFrmCadMedPrescricao2>([&](TFrmCadMedPrescricao2 &l) {
            escolhidos << l.edMedicamento->text() << l.edPosologia[0]->text();
            // Index 1 must match QuantidadesProntas()[1] below, which gives the text looked for in
            // print.
            l.btQuantidades[1]->click();
            l.btGravarClick();
        });
        QTest::keyClick(p.lbMedicamentos, Qt::Key_Return);
        ASSERT_EQ(p.linhas().size(), 1);

        aoAbrir<TFrmFinPrescMedica>([](TFrmFinPrescMedica &f) { f.btGravar->click(); });
        p.btImprimir->click();
    });
    const AtendimentoAberto atendimento{QStringLiteral("MARIA DAS DORES"), agendamento, prontuario, Associado, 0};
    EXPECT_TRUE(AbreDocumento(DocumentoClinico::Prescricao, nullptr, atendimento));

    EXPECT_GT(cadastrado, 0);
    EXPECT_EQ(umValor(QStringLiteral("select mto_nome from medicamento where mto_codigo = ?"), {cadastrado}).toString(),
              nome);
    EXPECT_EQ(escolhidos, (QStringList{nome, QStringLiteral("1 COMPRIMIDO DE 8 EM 8 HORAS")}));
    // The aggregate joins the codes of all items, so equality also proves there is one item: code
    // 7 alone gives "7", while a second item 9 would give "7,9".
    EXPECT_EQ(umValor(QStringLiteral("select list(i.mto_codigo) from prescricaoitem i join prescricao p "
                                     "on p.pre_codigo = i.pre_codigo where p.agm_codigo = ?"),
                      {agendamento})
                  .toString(),
              QString::number(cadastrado));

    ASSERT_EQ(impressos, 1);
    QString falta;
    const QList<PalavraPdf> palavras = PalavrasDoPdf(pdf, &falta);
    // A non-empty reason skips only the print checks; failures recorded above still fail the test.
    if (!falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
    const QString apresentacao = QuantidadesProntas()[1].texto;
    EXPECT_FALSE(SequenciaNoPdf(palavras, LinhaMedicamentoImpressa(nome, apresentacao)).isEmpty());
    EXPECT_FALSE(SequenciaNoPdf(palavras, QStringLiteral("1 COMPRIMIDO DE 8 EM 8 HORAS")).isEmpty());
}

}  // namespace
}  // namespace velkor::teste
