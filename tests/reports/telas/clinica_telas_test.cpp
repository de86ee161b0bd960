// The clinic report screens: opened from the menu, their no-rows messages,
// the lookups that filter them, the box that hides the values and the
// requisition models, on the documents they send to the preview.

#include "emitidosteste.h"
#include "fixtureclinica.h"

#include "core/components/data.h"
#include "core/components/znedit.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/acoesmenu.h"
#include "reports/telas/frmrelconsultasclinica.h"
#include "reports/telas/frmrelrequisicaomedica.h"
#include "reports/telas/telasrelatorios.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

struct TelaClinica {
    const char *alvo, *titulo, *semLinhas;
};
const TelaClinica TelasClinica[] = {
    {"TFrmRelRepasseMedico", "Relatório de repasse", "Não foram encontradas consultas com esse filtro"},
    {"TFrmRelConsultasPorPeriodo", "Consultas por período", "Não foram encontradas consultas com esse filtro"},
    {"TFrmRelRequisicaoMedica", "Requisições médicas", "Não existe requisição com esse filtro."},
};

class TelasRelClinica : public FixtureClinicaRel {
protected:
    void SetUp() override
    {
        FixtureClinicaRel::SetUp();
        RegistraTelasRelatorios();
    }
    // Opens the menu item and runs Gerar on the preset filters; the screen's title.
    QString geraPeloMenu(const TelaClinica &a)
    {
        QString titulo;
        QTimer::singleShot(0, [&] {
            auto *tela = qobject_cast<TFrmRelatorioPadrao *>(QApplication::activeModalWidget());
            if (!tela) return;
            titulo = tela->windowTitle();
            tela->btGerarClick();
            EXPECT_TRUE(tela->btGerar->isEnabled()) << a.alvo;
            tela->close();
        });
        EXPECT_TRUE(ExecutaAcao(QString::fromLatin1(a.alvo), nullptr)) << a.alvo;
        return titulo;
    }
    QString ultimoEmitido() const { return TextoDocumento(emitidos.back()); }
    static void defineCodigo(TCampoConsulta *c, const char *codigo)
    {
        c->edCodigo->setText(QString::fromLatin1(codigo));
        c->busca();
    }
    DocumentosEmitidos emitidos;
};

TEST_F(TelasRelClinica, EachMenuItemPreviewsUnderTheCommonHeader)
{
    for (const TelaClinica &a : TelasClinica) {
        mensagens.clear();
        const size_t antes = emitidos.size();
        EXPECT_EQ(geraPeloMenu(a), QString::fromUtf8(a.titulo));
        for (const auto &m : mensagens) ADD_FAILURE() << a.alvo << ": " << m.first.toStdString();
        ASSERT_EQ(emitidos.size(), antes + 1) << a.alvo;
        const QString t = ultimoEmitido();
        EXPECT_TRUE(t.contains(QString::fromUtf8(a.titulo) + QStringLiteral("\nZN4 - Velkor"))) << t.toStdString();
    }
    // The booking reports start on the finished consultations.
    EXPECT_TRUE(TextoDocumento(emitidos[0]).contains(QStringLiteral("FINALIZADA")));
    EXPECT_FALSE(TextoDocumento(emitidos[0]).contains(QStringLiteral("DRA. BEATRIZ")));
}

TEST_F(TelasRelClinica, EachMenuItemWithoutRowsSaysSoAndPreviewsNothing)
{
    executa("delete from agmedica");
    executa("delete from requisicaomedica");
    for (const TelaClinica &a : TelasClinica) {
        mensagens.clear();
        geraPeloMenu(a);
        EXPECT_EQ(mensagens.empty() ? QString() : mensagens.back().first, QString::fromUtf8(a.semLinhas)) << a.alvo;
    }
    EXPECT_TRUE(emitidos.empty());
}

TEST_F(TelasRelClinica, ShareOfOneDoctorWithAndWithoutValues)
{
    auto *tela = new TFrmRelRepasseMedico(nullptr);
    tela->show();
    EXPECT_EQ(tela->cbStatus->currentText(), QStringLiteral("TODAS"));
    EXPECT_EQ(tela->cbConsulta->currentText(), QStringLiteral("FINALIZADA"));
    EXPECT_TRUE(tela->cbMostraValor->isChecked());
    defineCodigo(tela->edMedico, "20");
    EXPECT_EQ(tela->edMedico->edDescricao->text(), QStringLiteral("DR. ANTONIO"));
    tela->edInicial->setText(QStringLiteral("01/02/2026"));
    tela->edFinal->setText(QStringLiteral("28/02/2026"));
    tela->btGerarClick();
    ASSERT_EQ(emitidos.size(), 1u);
    QString t = ultimoEmitido();
    for (const char *e : {"01/02/2026 ATÉ 28/02/2026", "Vlr : 100,00", "Total repasse : 70,08", "Diferença: 80,30",
                          "Diferença: -39,70"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    tela->cbMostraValor->setChecked(false);
    tela->btGerarClick();
    ASSERT_EQ(emitidos.size(), 2u);
    t = ultimoEmitido();
    EXPECT_TRUE(t.contains(QStringLiteral("Total de consultas : 0002")));
    for (const char *oculto : {"Vlr :", "Valor", "Total repasse", "Diferença", "100,10"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(oculto))) << oculto;
    // A staff member who is no doctor is refused by the lookup; nothing is generated.
    mensagens.clear();
    defineCodigo(tela->edMedico, "3");
    tela->btGerarClick();
    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Médico não encontrado."));
    EXPECT_EQ(emitidos.size(), 2u);
    EXPECT_TRUE(tela->btGerar->isEnabled());
    tela->close();
}

TEST_F(TelasRelClinica, RequisitionsOfOneDoctorInTheSecondModel)
{
    auto *tela = new TFrmRelRequisicaoMedica(nullptr);
    tela->show();
    EXPECT_EQ(tela->cbModelo->currentText(), QStringLiteral("MODELO 1"));
    defineCodigo(tela->edMedico, "2");
    tela->cbModelo->setCurrentIndex(1);
    tela->btGerarClick();
    ASSERT_EQ(emitidos.size(), 1u);
    const QString t = ultimoEmitido();
    for (const char *e : {"Médico :\nDRA. DIANA", "Contrato / Associado", "501 - ANA LIMA",
                          "ESPECIALIDADE NAO CADASTRADA", "Total de consultas : 0001"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("DR. CARLOS")));
    tela->close();
}

}  // namespace
}  // namespace velkor::teste
