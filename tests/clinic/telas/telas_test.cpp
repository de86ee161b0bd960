// The clinic's screens offscreen: reachable from the menu and the lookups,
// the procedure editor laid out by how bookings are priced, and the doctors'
// blocked periods listed, typed and deleted.

#include "fixtureclinica.h"

#include "clinic/telas/frmcompromisso.h"
#include "clinic/telas/frmprocedimento.h"
#include "clinic/telas/telasclinica.h"
#include "core/base/sessao.h"
#include "core/components/data.h"
#include "core/components/znedit.h"
#include "core/components/znhora.h"
#include "core/components/znstg.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultaf2.h"
#include "core/forms/frmregistros.h"
#include "core/forms/ganchosformularios.h"
#include "core/forms/vinculos.h"
#include "core/shell/acoesmenu.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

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
        ganchosFormularios() = GanchosFormularios{};
        FixtureClinica::TearDown();
    }

    bool houveMensagem(const QString &texto, int tipo) const
    {
        for (const auto &[t, k] : mensagens)
            if (k == tipo && t.contains(texto)) return true;
        return false;
    }
    bool houvePergunta() const
    {
        for (const auto &m : mensagens)
            if (m.second == MsgPergunta) return true;
        return false;
    }
};

TEST_F(TelasClinica, MenuELookupAlcancamAsTelas)
{
    EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmProcedimento")));
    EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmCompromisso")));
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

// The menu item opens the list of periods, each with its doctor's name.
TEST_F(TelasClinica, MenuAbreAListaDeCompromissos)
{
    qint64 codigo = 0;
    ASSERT_TRUE(GravaCompromisso(dm(), ModoCadastro::Inclusao, codigo, compromisso()).ok());
    QStringList titulos;
    QString titulo, medico, hora;
    int linhas = -1;
    QTimer::singleShot(0, [&] {
        auto *lista = qobject_cast<TFrmListaRegistro *>(QApplication::activeModalWidget());
        if (!lista) return;
        titulo = lista->Label16->text();
        lista->Pesquisa();
        linhas = lista->linhas();
        medico = lista->valor(0, QStringLiteral("COL_NOME"));
        hora = lista->valor(0, QStringLiteral("CCO_HRFINAL"));
        const QAbstractItemModel *modelo = lista->dbResultado->model();
        for (int c = 0; c < modelo->columnCount(); ++c)
            if (!lista->dbResultado->isColumnHidden(c))
                titulos << modelo->headerData(c, Qt::Horizontal).toString().remove(QRegularExpression(QStringLiteral(" [▲▼]$")));
        lista->TbSair->click();
    });
    ASSERT_TRUE(ExecutaAcao(QStringLiteral("TFrmCompromisso"), nullptr));
    EXPECT_EQ(titulo, QStringLiteral("Compromisso"));
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(medico, QStringLiteral("DRA. HELENA"));
    EXPECT_EQ(hora, QStringLiteral("12:00"));
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Código"), QStringLiteral("Compromisso"),
                                    QStringLiteral("Colaborador"), QStringLiteral("Dt.Inicial"),
                                    QStringLiteral("Hr.Inicial"), QStringLiteral("Dt.Final"),
                                    QStringLiteral("Hr.Final")}));
}

// The editor hands what was typed to the rule and shows its refusal; the
// lookup of the doctor refuses staff who are no doctors before that.
TEST_F(TelasClinica, EditorDeCompromissoGravaPelaRegraEMostraARecusa)
{
    struct Caso {
        qint64 colaborador;
        const char *horaFinal;
        const char *mensagem;  // empty: saved
    };
    const Caso casos[] = {
        {Cobrador, "12:00", "Médico não encontrado."},
        {DraHelena, "07:30", "\"Hora Final\" não pode ser anterior à \"Hora Inicial\"."},
        {DraHelena, "12:00", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        mensagens.clear();
        TFrmCadCompromisso tela(nullptr);
        tela.DefineModo(ModoCadastro::Inclusao, 0);
        tela.show();
        tela.edColaborador->edCodigo->setText(QString::number(c.colaborador));
        tela.edDataInicial->setText(QStringLiteral("10/03/2026"));
        tela.edDataFinal->setText(QStringLiteral("12/03/2026"));
        tela.edHoraInicial->setText(QStringLiteral("08:00"));
        tela.edHoraFinal->setText(QString::fromLatin1(c.horaFinal));
        tela.edDescricao->setText(QStringLiteral("férias"));
        tela.btGravarClick();
        const bool grava = *c.mensagem == 0;
        EXPECT_EQ(tela.bConfirmou, grava);
        EXPECT_EQ(umValor(QStringLiteral("select count(*) from colaboradorcompromisso")).toInt(), grava ? 1 : 0);
        if (!grava) {
            EXPECT_TRUE(houveMensagem(QString::fromUtf8(c.mensagem), MsgInformacao));
            continue;
        }
        const QVariantMap linha = umaLinha(QStringLiteral("select * from colaboradorcompromisso"));
        EXPECT_EQ(linha.value(QStringLiteral("CCO_CODIGO")).toLongLong(), tela.codigo());
        EXPECT_EQ(linha.value(QStringLiteral("CCO_DTFINAL")).toDate(), QDate(2026, 3, 12));
        EXPECT_EQ(linha.value(QStringLiteral("CCO_DESCRICAO")).toString(), QStringLiteral("FÉRIAS"));

        // Read back in alter mode, with the doctor's name beside the code.
        TFrmCadCompromisso alt(nullptr);
        alt.DefineModo(ModoCadastro::Alteracao, tela.codigo());
        alt.show();
        EXPECT_EQ(alt.edCodigo->text(), QString::number(tela.codigo()));
        EXPECT_EQ(alt.edColaborador->codigo(), DraHelena);
        EXPECT_EQ(alt.edColaborador->edDescricao->text(), QStringLiteral("DRA. HELENA"));
        EXPECT_EQ(alt.edDataInicial->texto(), QStringLiteral("10/03/2026"));
        EXPECT_EQ(alt.edHoraFinal->texto(), QStringLiteral("12:00"));
        EXPECT_EQ(alt.edDescricao->text(), QStringLiteral("FÉRIAS"));
    }
}

// The list's delete asks nothing after the re-authentication and says it is done.
TEST_F(TelasClinica, ExclusaoDeCompromissoSemPergunta)
{
    int reautenticacoes = 0;
    ganchosFormularios().Reautentica = [&reautenticacoes](QWidget *) { return ++reautenticacoes > 0; };
    qint64 codigo = 0;
    ASSERT_TRUE(GravaCompromisso(dm(), ModoCadastro::Inclusao, codigo, compromisso()).ok());
    std::unique_ptr<TFrmListaRegistro> lista(CriaListaRegistro(QStringLiteral("Compromisso"), nullptr));
    lista->show();
    lista->Pesquisa();
    ASSERT_EQ(lista->linhas(), 1);
    lista->tbexcluirClick();
    EXPECT_EQ(reautenticacoes, 1);
    EXPECT_FALSE(houvePergunta());
    EXPECT_TRUE(houveMensagem(QStringLiteral("Exclusão efetuada com sucesso"), MsgInformacao));
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from colaboradorcompromisso")).toInt(), 0);
    EXPECT_EQ(umValor(QStringLiteral("select log_tela from logsql")).toString(), QStringLiteral("Compromisso"));
    EXPECT_EQ(lista->linhas(), 0);
}

}  // namespace
}  // namespace velkor::teste
