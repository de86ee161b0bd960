// The medical guide's screens offscreen: reachable from the menu and the
// lookups, the doctor list's rows, and a doctor typed through his editor
// with its two lists.

#include "fixtureguia.h"

#include "core/base/mensagem.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultaf2.h"
#include "core/shell/acoesmenu.h"
#include "partners/guiamedico.h"
#include "partners/telas/frmclinica.h"
#include "partners/telas/frmmedico.h"
#include "partners/telas/gradecodigos.h"
#include "partners/telas/telasparceiros.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

class TelasGuia : public FixtureGuia {
protected:
    void SetUp() override
    {
        FixtureGuia::SetUp();
        RegistraTelasParceiros();
    }

    bool houveMensagem(const QString &texto) const
    {
        for (const auto &[t, tipo] : mensagens)
            if (t.contains(texto)) return true;
        return false;
    }

    static void inclui(TCampoConsulta *campo, QPushButton *botao, qint64 codigo)
    {
        campo->edCodigo->setText(QString::number(codigo));
        campo->busca();
        botao->click();
    }
};

TEST_F(TelasGuia, MenuELookupsAlcancamAsTelas)
{
    for (const char *alvo : {"TFrmEspecialidade", "TFrmClinica", "TFrmMedico"})
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(alvo))) << alvo;
    for (int tipo : {ConsultaEspecialidade, ConsultaClinica, ConsultaMedico})
        EXPECT_TRUE(ConsultaF2Registrada(tipo)) << tipo;
}

TEST_F(TelasGuia, ListaMostraUmaLinhaPorClinicaEEspecialidade)
{
    medico(QStringLiteral("ANA"), {Cardiologia, Pediatria, Dermatologia}, {ClinicaCentro, ClinicaNorte});
    TFrmMedico lista(nullptr);
    lista.show();
    lista.Pesquisa();
    EXPECT_EQ(lista.linhas(), 6);
}

TEST_F(TelasGuia, MedicoDigitadoComListaVaziaEDepoisAlterado)
{
    TFrmCadMedico tela(nullptr);
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    tela.show();
    tela.edNome->setText(QStringLiteral("BRUNO"));
    ASSERT_EQ(tela.stEspcialidade->rowCount(), 1) << "the empty first row";
    tela.btGravarClick();
    ASSERT_TRUE(tela.bConfirmou) << (mensagens.empty() ? std::string() : mensagens.back().first.toStdString());
    const qint64 codigo = tela.codigo();
    EXPECT_TRUE(especialidadesDe(codigo).isEmpty());
    EXPECT_TRUE(clinicasDe(codigo).isEmpty());

    TFrmCadMedico alt(nullptr);
    alt.DefineModo(ModoCadastro::Alteracao, codigo);
    alt.show();
    inclui(alt.edEspecialidade, alt.btIEspecialidade, Pediatria);
    inclui(alt.edEspecialidade, alt.btIEspecialidade, Cardiologia);
    EXPECT_EQ(alt.stEspcialidade->rowCount(), 2) << "the first link fills the empty row";
    inclui(alt.edEspecialidade, alt.btIEspecialidade, Pediatria);
    EXPECT_TRUE(houveMensagem(QStringLiteral("Essa especialidade já está em sua lista.")));
    EXPECT_EQ(alt.stEspcialidade->rowCount(), 2);
    inclui(alt.edClinica, alt.btIncClinica, ClinicaNorte);
    alt.btGravarClick();
    ASSERT_TRUE(alt.bConfirmou);
    EXPECT_EQ(especialidadesDe(codigo), (QList<qint64>{Cardiologia, Pediatria}));
    EXPECT_EQ(clinicasDe(codigo), (QList<qint64>{ClinicaNorte}));

    // Read back, the last speciality removed with Delete.
    respostaPergunta = BotaoSim;
    TFrmCadMedico terceira(nullptr);
    terceira.DefineModo(ModoCadastro::Alteracao, codigo);
    terceira.show();
    ASSERT_EQ(terceira.stEspcialidade->rowCount(), 2);
    terceira.stEspcialidade->setCurrentCell(1, 0);
    terceira.especialidades->excluiSelecionado();
    terceira.clinicas->grade()->setCurrentCell(0, 0);
    terceira.clinicas->excluiSelecionado();
    EXPECT_EQ(terceira.stClinica->rowCount(), 1) << "the grid keeps its empty first row";
    terceira.btGravarClick();
    ASSERT_TRUE(terceira.bConfirmou);
    EXPECT_EQ(especialidadesDe(codigo).size(), 1);
    EXPECT_TRUE(clinicasDe(codigo).isEmpty());
}

TEST_F(TelasGuia, ClinicaLidaComSuaCidade)
{
    TFrmCadClinica tela(nullptr);
    tela.DefineModo(ModoCadastro::Alteracao, ClinicaNorte);
    tela.show();
    EXPECT_EQ(tela.edCidade->codigo(), Londrina);
    EXPECT_EQ(tela.edDescricao->text(), QStringLiteral("CLINICA NORTE"));
}

}  // namespace
}  // namespace velkor::teste
