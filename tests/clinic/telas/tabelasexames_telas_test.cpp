// The AMB editor, the exam group editor, the CID lookup and the supervisor's
// command that gives every doctor his frequent-mark columns, offscreen.

#include "fixturetabelasexames.h"

#include "clinic/agrupamentoamb.h"
#include "clinic/tabelaamb.h"
#include "clinic/telas/frmagrupamentoamb.h"
#include "clinic/telas/frmcadamb.h"
#include "clinic/telas/frmconcid.h"
#include "clinic/telas/telasclinica.h"
#include "core/base/sessao.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultaf2.h"
#include "core/forms/gradecodigos.h"
#include "core/shell/acoesmenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Each test drives a real screen by calling its handlers, then checks two traces: the messages the
// fixture collects in mensagens and the rows left in the database. Questions the screens ask are
// answered by respostaPergunta, so a test sets it before the step that asks.
class TelasTabelasExames : public FixtureTabelasExames {
protected:
    void SetUp() override
    {
        FixtureTabelasExames::SetUp();
        RegistraTelasClinica();
    }

    // Compares the whole text and looks through the entire list, so neither the order nor the
    // number of messages matters. A message from an earlier step still counts until mensagens is
    // cleared.
    bool houveMensagem(const QString &texto) const
    {
        for (const auto &m : mensagens)
            if (m.first == texto) return true;
        return false;
    }

    static QStringList coluna(const TZNStg *grade, int c)
    {
        QStringList r;
        // A cell without an item gives an empty string, which keeps the result at one entry per
        // row.
        for (int l = 0; l < grade->rowCount(); ++l) r << (grade->item(l, c) ? grade->item(l, c)->text() : QString());
        return r;
    }
};

TEST_F(TelasTabelasExames, MenuELookupAlcancamAsTelas)
{
    EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmAgrupamentoAMB")));
    EXPECT_TRUE(ConsultaF2Registrada(ConsultaAgrupamentoAmb));
    EXPECT_TRUE(AcaoDisponivel(QStringLiteral("Criarfrequenciadecidparamdicos1Click")));
    EXPECT_EQ(Registro(QStringLiteral("AgrupamentoAMB")).permissao(), 1084);
}

TEST_F(TelasTabelasExames, CadastroAmbAvisaDoCodigoRepetidoERecusaGravar)
{
    TFrmCadAmb tela(nullptr);
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    tela.show();
    // The repeated code is detected when the focus leaves the field, and focus moves reach a
    // widget only in an active window.
    QApplication::setActiveWindow(&tela);
    tela.edCodigo->setFocus();
    tela.edCodigo->setText(QStringLiteral("101"));
    tela.edDescricao->setFocus();  // leaving the code
    EXPECT_TRUE(houveMensagem(AmbRepetido));
    // The warning also sends the focus back to the code, so the user cannot walk past it.
    EXPECT_TRUE(tela.edCodigo->hasFocus());
    tela.edDescricao->setText(QStringLiteral("outro nome"));
    // Ignoring the warning does not help: saving with 101 still in the field is refused too, and
    // the stored name stays as it was.
    tela.btGravarClick();
    EXPECT_FALSE(tela.bConfirmou);
    EXPECT_EQ(umValor(QStringLiteral("select amb_descricao from amb where amb_codigo = 101")).toString(),
              QStringLiteral("HEMOGRAMA COMPLETO"));

    // The same window goes on after the refusal: a free code is enough to save what was already
    // typed.
    tela.edCodigo->setText(QStringLiteral("300"));
    tela.btGravarClick();
    ASSERT_TRUE(tela.bConfirmou);
    EXPECT_EQ(tela.codigo(), 300);

    TFrmCadAmb alt(nullptr);
    alt.DefineModo(ModoCadastro::Alteracao, 300);
    alt.show();
    // Typed as "outro nome" and read back in capitals.
    EXPECT_EQ(alt.edDescricao->text(), QStringLiteral("OUTRO NOME"));
    EXPECT_TRUE(alt.edCodigo->isReadOnly());
    alt.edDescricao->setText(QStringLiteral("TSH"));
    alt.btGravarClick();
    ASSERT_TRUE(alt.bConfirmou);
    EXPECT_EQ(umValor(QStringLiteral("select amb_descricao from amb where amb_codigo = 300")).toString(),
              QStringLiteral("TSH"));
}

TEST_F(TelasTabelasExames, AgrupamentoMontadoPeloCodigoDigitadoGravadoERelido)
{
    TFrmCadAgrupamentoAmb tela(nullptr);
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    tela.show();
    tela.edDescricao->setText(QStringLiteral("pré-operatório"));
    EXPECT_FALSE(tela.btIncluirExame->isEnabled());
    // The third pass repeats 101. The code is found, so the button is enabled as before; the
    // refusal comes from the click, and the grid keeps 101 and 102.
    for (const char *codigo : {"101", "102", "101"}) {
        tela.edExame->edCodigo->setText(QString::fromLatin1(codigo));
        tela.edExame->busca();
        ASSERT_TRUE(tela.btIncluirExame->isEnabled()) << codigo;
        tela.btIncluirExameClick();
    }
    EXPECT_TRUE(houveMensagem(QStringLiteral("Esse exame ja está em sua lista.")));
    EXPECT_EQ(coluna(tela.stExames, 0), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
    tela.edExame->edCodigo->setText(QStringLiteral("999"));
    tela.edExame->busca();
    EXPECT_TRUE(houveMensagem(QStringLiteral("AMB não encontrado.")));
    // A code that is not found disables the button again, although the previous search had enabled
    // it.
    EXPECT_FALSE(tela.btIncluirExame->isEnabled());
    // Empties the field so that the unknown 999 is not standing there when the group is saved.
    tela.edExame->limpa();
    tela.btGravarClick();
    ASSERT_TRUE(tela.bConfirmou);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from ambagrupada where egr_codigo = ?"), {tela.codigo()}).toInt(),
              2);

    TFrmCadAgrupamentoAmb alt(nullptr);
    alt.DefineModo(ModoCadastro::Alteracao, tela.codigo());
    alt.show();
    EXPECT_EQ(alt.edDescricao->text(), QStringLiteral("PRÉ-OPERATÓRIO"));
    // The reread list comes in name order, not in the order typed: 101, the blood count, was
    // entered first and is now second.
    EXPECT_EQ(coluna(alt.stExames, 1),
              (QStringList{QStringLiteral("GLICEMIA DE JEJUM"), QStringLiteral("HEMOGRAMA COMPLETO")}));
    // Both exams taken out: the list is empty, and so is the group.
    respostaPergunta = BotaoSim;
    alt.stExames->setCurrentCell(0, 0);
    alt.exames->excluiSelecionado();
    // The row is selected again because the first removal changed the grid.
    alt.stExames->setCurrentCell(0, 0);
    alt.exames->excluiSelecionado();
    // An emptied exam grid keeps one blank row, so a row count of 1 does not mean an exam is left.
    // The count in the table below is what proves it.
    EXPECT_EQ(alt.stExames->rowCount(), 1);
    alt.btGravarClick();
    ASSERT_TRUE(alt.bConfirmou);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from ambagrupada")).toInt(), 0);
}

TEST_F(TelasTabelasExames, ConsultaCidComAsMarcasDoMedicoLogado)
{
    // The logged doctor decides which mark column the window uses, so he is set before the window
    // is built.
    sessao().InfoUsuario.Usr_Codigo = DraHelena;
    {
        TFrmConCid tela(nullptr);
        // Opens on the doctor's frequent ones: none yet, his column just added.
        EXPECT_TRUE(tela.cbFrequente->isChecked());
        EXPECT_EQ(coluna(tela.stCid, 0), QStringList());
        // Firebird's system table shows that opening the window was enough to create the column.
        EXPECT_EQ(umValor(QStringLiteral("select count(*) from rdb$relation_fields where rdb$field_name = 'CID_FREQ21'"))
                      .toInt(),
                  1);
        tela.btFrequenteClick();
        EXPECT_TRUE(houveMensagem(QStringLiteral("Não existe CID para marcar como frequente.")));

        // Unticking the box reloads the grid by itself, with no call to Pesquisa.
        tela.cbFrequente->setChecked(false);
        EXPECT_EQ(tela.stCid->rowCount(), 6);
        // The percent sign is a wildcard in SQL's LIKE, yet here it is part of the text sought,
        // and one row is expected.
        tela.edDescricao->setText(QStringLiteral("100%"));
        tela.Pesquisa();
        ASSERT_EQ(coluna(tela.stCid, 0), QStringList{QStringLiteral("Z991")});
        EXPECT_EQ(coluna(tela.stCid, 2), QStringList{QStringLiteral("NÃO")});
        tela.btFrequenteClick();  // a mark never set becomes 1
        EXPECT_EQ(coluna(tela.stCid, 2), QStringList{QStringLiteral("SIM")});
        tela.Escolhe();
        EXPECT_EQ(tela.sCodCid, QStringLiteral("Z991"));
        EXPECT_EQ(tela.result(), QDialog::Accepted);
    }
    // Another doctor sees his own marks.
    sessao().InfoUsuario.Usr_Codigo = DrPaulo;
    TFrmConCid outro(nullptr);
    EXPECT_EQ(coluna(outro.stCid, 0), QStringList());
    outro.cbFrequente->setChecked(false);
    // Six times "NÃO": Z991, marked by the first doctor, is unmarked for this one.
    EXPECT_EQ(coluna(outro.stCid, 2), QStringList(6, QStringLiteral("NÃO")));
    outro.btCancelar->click();
    EXPECT_TRUE(outro.sCodCid.isEmpty());
    EXPECT_EQ(outro.result(), QDialog::Rejected);
}

TEST_F(TelasTabelasExames, ComandoDoSupervisorDuasVezesNaoAcrescentaNada)
{
    respostaPergunta = BotaoSim;
    // The checks count from this number, so they do not depend on how many columns the database
    // starts with.
    const int antes = colunasFrequencia();
    ASSERT_TRUE(ExecutaAcao(QStringLiteral("Criarfrequenciadecidparamdicos1Click"), nullptr));
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Campos criados com sucesso."));
    EXPECT_EQ(colunasFrequencia(), antes + 6);
    ASSERT_TRUE(ExecutaAcao(QStringLiteral("Criarfrequenciadecidparamdicos1Click"), nullptr));
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Campos criados com sucesso."));
    // The second run reports success like the first, but the total stays at the start plus six.
    EXPECT_EQ(colunasFrequencia(), antes + 6);

    // "Não" changes nothing.
    respostaPergunta = BotaoNao;
    mensagens.clear();
    // A new staff record comes first because a repeated run adds nothing anyway, as shown above;
    // without it, an unchanged count would say little about the "Não".
    dm().executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, col_paramentro) values (30, 'NOVO', '00000100')"));
    ExecutaAcao(QStringLiteral("Criarfrequenciadecidparamdicos1Click"), nullptr);
    // The one message is the question itself, which the fixture records along with the others.
    EXPECT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(colunasFrequencia(), antes + 6);
}

}  // namespace
}  // namespace velkor::teste
