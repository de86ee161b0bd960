// The clinic's screens offscreen: reachable from the menu and the lookups,
// and the procedure editor laid out by how bookings are priced.

#include "fixtureclinica.h"

#include "clinic/telas/frmprocedimento.h"
#include "clinic/telas/telasclinica.h"
#include "core/base/sessao.h"
#include "core/components/znedit.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultaf2.h"
#include "core/forms/vinculos.h"
#include "core/shell/acoesmenu.h"

#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

class TelasClinica : public FixtureClinica {
protected:
    void SetUp() override
    {
        FixtureClinica::SetUp();
        RegistraTelasClinica();
    }
    void TearDown() override
    {
        sessao().InfoCfg.Cfg_TpAgendamento = 0;
        FixtureClinica::TearDown();
    }
};

TEST_F(TelasClinica, MenuELookupAlcancamAsTelas)
{
    EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmProcedimento")));
    EXPECT_TRUE(ConsultaF2Registrada(ConsultaProcedimento));
}

TEST_F(TelasClinica, EditorDeProcedimentoConformeOPrecoDosAgendamentos)
{
    struct Caso {
        int tipo;
        bool grupos, contaGeral, contaObrigatoria;
    };
    for (const Caso c : {Caso{0, true, false, false}, Caso{1, false, true, true}, Caso{2, true, true, false}}) {
        SCOPED_TRACE(c.tipo);
        sessao().InfoCfg.Cfg_TpAgendamento = c.tipo;
        TFrmCadProcedimento tela(nullptr);
        tela.DefineModo(ModoCadastro::Inclusao, 0);
        tela.show();
        EXPECT_EQ(tela.gbPlano->isVisible(), c.grupos);
        EXPECT_EQ(tela.gbParticular->isVisible(), c.grupos);
        EXPECT_EQ(tela.edPlanoContas->isVisible(), c.contaGeral);
        tela.edDescricao->setText(QStringLiteral("ECG"));
        tela.btGravarClick();
        EXPECT_EQ(tela.bConfirmou, !c.contaObrigatoria) << "P.Contas is mandatory only when it alone is shown";
    }
}

TEST_F(TelasClinica, ProcedimentoDigitadoERelido)
{
    TFrmCadProcedimento tela(nullptr);
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    tela.show();
    tela.edDescricao->setText(QStringLiteral("consulta"));
    MostraTexto(tela.edVlrPartEsp, QStringLiteral("1.234,56"));
    tela.edPlcParEsp->edCodigo->setText(QString::number(ContaConsultas));
    tela.btGravarClick();
    ASSERT_TRUE(tela.bConfirmou);
    EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select pto_vlrpartesp from procedimento where pto_codigo = ?"),
                                         {tela.codigo()})),
              Money::fromUnits(123456));

    TFrmCadProcedimento alt(nullptr);
    alt.DefineModo(ModoCadastro::Alteracao, tela.codigo());
    alt.show();
    EXPECT_EQ(alt.edDescricao->text(), QStringLiteral("CONSULTA"));
    EXPECT_EQ(LeTexto(alt.edVlrPartEsp), QStringLiteral("1.234,56"));
    EXPECT_EQ(alt.edPlcParEsp->codigo(), ContaConsultas);
    EXPECT_EQ(alt.edPlcPlaCli->codigo(), 0);
}

}  // namespace
}  // namespace velkor::teste
