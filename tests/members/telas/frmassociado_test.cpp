/*
 * Drives the member list and the screens reached from it as a user would, then checks the message
 * boxes, the grid rows and what is left in the database. Many tests lean on three fixture members:
 * code 10 with contract 100, 11 with contract 110 and 12 with contract 120. Behaviour is steered
 * through shared session state (configuration, company, permission lines, extra filter) and
 * through global hooks and registered actions, so these are set before the step that reads them. A
 * modal dialog blocks the call that opens it, so the code that answers it is queued on a timer
 * beforehand.
 */
#include "cliqueusuario.h"
#include "fixturelistaassociado.h"

#include "admin/ganchos.h"
#include "admin/login.h"
#include "admin/senhas.h"
#include "admin/telas/ganchosadmin.h"
#include "admin/telas/janelaprincipal.h"
#include "core/shell/menuprincipal.h"
#include "core/shell/velkor.h"

#include "core/base/sessao.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znstg.h"
#include "core/components/znedit.h"
#include "core/forms/abreformulario.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/filtro.h"
#include "core/forms/frmcadpadrao.h"
#include "core/forms/ganchosformularios.h"
#include "core/report/relatorio.h"
#include "core/shell/acoesmenu.h"
#include "members/telas/frmarqassoccancelado.h"
#include "members/telas/frmassociado.h"
#include "members/telas/frmavisoassociado.h"
#include "members/telas/frmblodesassociado.h"
#include "members/telas/frmcadassociado.h"
#include "members/telas/frmcadscpc.h"
#include "members/telas/frmcancelamentocontrato.h"
#include "members/telas/frmsolicitacaodesbassoc.h"
#include "members/situacaocontrato.h"
#include "members/telas/telasassociado.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace velkor;

namespace {

// Adds what the list tests share on top of the base fixture: the recorded boxes with the questions
// left out, a way to act inside a modal dialog, and a search done in one call.
class ListaAssociado : public velkor::teste::MembrosDaLista {
protected:
    void TearDown() override
    {
        // The notice test installs a hook that captures its own local variables by reference. An
        // empty hook replaces it here, before the base class tears down the rest, so it can't be
        // called after those locals are gone.
        DefineExibicaoAviso({});
        MembrosDaLista::TearDown();
    }
    // the boxes shown, without the questions asked
    QStringList textos() const
    {
        // The order of the boxes is kept, so tests can compare whole lists. A flow that asks for
        // confirmation and then reports its result yields just the report here.
        QStringList r;
        for (const auto &m : mensagens)
            if (m.second != MsgPergunta) r << m.first;
        return r;
    }
    // Runs `acao` while the next modal dialog of type T is handled by `trata` (then closed).
    template <class T>
    bool comDialogo(const std::function<void(T &)> &trata, const std::function<void()> &acao)
    {
        // Tells the caller whether a dialog of type T really came up. Without it a dialog that
        // failed to open would skip the checks inside `trata` in silence.
        bool viu = false;
        // The timer has to be queued before the action runs. It fires once an event loop turns,
        // and with a modal dialog that is the dialog's own loop, started inside `acao`.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<T *>(QApplication::activeModalWidget());
            // With no modal window, or one of another type, nothing is touched and `viu` stays
            // false.
            if (!d) return;
            viu = true;
            trata(*d);
            // A handler may already have closed the dialog by saving. Otherwise it is rejected
            // here, since `acao` can't return while the dialog is open. The call goes through
            // QDialog because access is checked on the static type, while the virtual call still
            // reaches T's own reject.
            if (d->isVisible()) static_cast<QDialog *>(d)->reject();
        });
        // Blocks for as long as the dialog is open, so the handler has finished by the time `viu`
        // is returned.
        acao();
        return viu;
    }
    static void busca(TFrmAssociado &f, const QString &texto)
    {
        // No key events are sent, unlike in DigitarEscolheOModo, so the search mode is whatever
        // the test left in the combo.
        f.EdConteudo->setText(texto);
        f.Pesquisa();
    }
};

}  // namespace

TEST_F(ListaAssociado, TelasRegistradasNoMenu)
{
    // The lookup below goes by name in the action registry, so the registration has to come first.
    RegistraTelasAssociado();
    for (const char *t : {"TFrmAssociado", "TFrmSolicitacaodesbAssoc", "TFrmAtivaAssociadoBloqueado",
                          "TFrmArqAssocCancelado", "TFrmCadSCPC"})
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(t))) << t;
}

// Covers the three things a search can do: refuse an empty text, force the "contains" mode, or
// respect the chosen mode and list everybody. The configuration value switched halfway decides
// between the first two and the last.
TEST_F(ListaAssociado, BuscaPeloModoDaTelaESemTextoSoComConfiguracao)
{
    TFrmAssociado f(nullptr);
    EXPECT_EQ(f.CbFiltro->currentText(), QStringLiteral("Matrícula / Nome"));
    // The text is still empty and the configuration doesn't ask for the full list, so the user
    // gets a message and the grid stays empty.
    f.Pesquisa();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Por favor digite um conteúdo para iniciar a busca.")});
    EXPECT_EQ(f.linhas(), 0);

    // the mode chosen is replaced by "que contenha" on every Enter with text
    f.Cbparamconsulta->setCurrentIndex(Igual);
    // The mode was just set to equality, and no member is called exactly SILVA. One row is found
    // because the search goes back to "contains", which matches JOSE DA SILVA.
    busca(f, QStringLiteral("SILVA"));
    EXPECT_EQ(f.Cbparamconsulta->currentIndex(), int(Contenha));
    EXPECT_EQ(f.linhas(), 1);
    // The digits are matched against the contract: 110 belongs to the member whose code is 11,
    // which shows that contract and code are different numbers.
    busca(f, QStringLiteral("110"));
    ASSERT_EQ(f.linhas(), 1) << "a number is the contract";
    EXPECT_EQ(f.codigoAtual(), 11);

    // The form is already open at this point, so the setting has to be read at each search and not
    // once at construction.
    sessao().InfoCfg.Cfg_TrazerTodosAssoc = 1;
    f.Cbparamconsulta->setCurrentIndex(Partes);
    // The two words aren't adjacent in JOSE DA SILVA, so "contains" would miss it. The mode by
    // parts finds it, and with the setting on the mode isn't replaced.
    busca(f, QStringLiteral("JOSE SILVA"));
    EXPECT_EQ(f.linhas(), 1);
    EXPECT_EQ(f.Cbparamconsulta->currentIndex(), int(Partes));
    busca(f, QString());
    EXPECT_EQ(f.linhas(), 3) << "everything when the configuration asks for it";
}

// Quotes, comment marks and LIKE wildcards typed by the user must be compared as plain characters.
// No fixture name or number holds them, so the right answer is zero rows in each field and mode.
TEST_F(ListaAssociado, InjecaoNaoAchaNadaENaoMudaNada)
{
    // With this setting on, a search with text keeps the chosen mode. With it off each search
    // would fall back to "contains" and the loop over the modes would test the same one again and
    // again.
    sessao().InfoCfg.Cfg_TrazerTodosAssoc = 1;
    const qint64 pessoas = valor(QStringLiteral("select count(*) from pessoa"));
    // An unescaped % matches any text and _ any single character in a LIKE, so either would list
    // members if it were taken as a pattern.
    const QStringList ataques = {QStringLiteral("' or '1'='1"), QStringLiteral("x'; delete from pessoa; --"),
                                 QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("') or 1=1 --")};
    TFrmAssociado f(nullptr);
    for (const QString &a : ataques) {
        // Goes through each field combined with each mode, since different fields and modes may
        // build different conditions.
        for (int campo = 0; campo < f.CbFiltro->count(); ++campo) {
            f.CbFiltro->setCurrentIndex(campo);
            for (int modo = 0; modo < f.Cbparamconsulta->count(); ++modo) {
                f.Cbparamconsulta->setCurrentIndex(modo);
                busca(f, a);
                EXPECT_EQ(f.linhas(), 0) << a.toStdString() << " field " << campo << " mode " << modo;
            }
        }
        // Index 1 switches the search to dependants, which has its own grid and count. The field
        // combo is disabled in that mode, so the switch back below is needed before the next text
        // goes through the fields again.
        f.cbTipo->setCurrentIndex(1);
        busca(f, a);
        EXPECT_EQ(f.linhasDependentes(), 0) << a.toStdString();
        f.cbTipo->setCurrentIndex(0);

        TFrmArqAssocCancelado arq(nullptr);
        // One box is filled at a time and cleared afterwards, so a zero count can be put down to
        // that box and not to another one narrowing the search.
        for (QLineEdit *e : {arq.edBairro, arq.edCidade, arq.edFiltro}) {
            e->setText(a);
            for (int c = 0; c < arq.cbFiltro->count(); ++c) {
                arq.cbFiltro->setCurrentIndex(c);
                arq.btBuscarClick();
                EXPECT_EQ(arq.linhas(), 0) << a.toStdString();
            }
            e->clear();
        }
    }
    // Compared with the count taken before the loops, this shows that no search removed or added a
    // person.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoa")), pessoas);
    // A statement that failed would also leave the grid empty, so zero rows alone prove little.
    // The error log has to be empty as well.
    EXPECT_TRUE(errosEsperados || logErro().isEmpty()) << logErro().toStdString();
}

TEST_F(ListaAssociado, FiltroComOuNaoEscapaDaCondicaoDaLista)
{
    // A supplier and a deleted member of the same city: the list never shows them.
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, cid_codigo) "
                                "values (20, 2, 200, 'FORNECEDOR DE 77', 77)"));
    // Shares city 77 with the supplier above, but is kept out of the list for another reason, its
    // exclusion mark. Together they test both of the list's own conditions.
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, cid_codigo, "
                                "pes_excluido) values (21, 1, 210, 'EXCLUIDO DE 77', 77, 1)"));
    // Member 12 is the one that the city half of the filter should bring in.
    dm().executa(QStringLiteral("update pessoa set cid_codigo = 77 where pes_codigo = 12"));
    ConstrutorFiltro filtro;
    // Builds one filter element from its visible texts. The lambda returns nothing because the
    // ASSERT macros leave the function with a plain return.
    const auto elemento = [&filtro](const QString &rotulo, const QString &condicao, const QString &conteudo) {
        // Finds the field by its label, so the test doesn't depend on the order of the field list.
        // A label that isn't there leaves the index one past the last field.
        int campo = 0;
        while (campo < CamposFiltro().size() && CamposFiltro()[campo].rotulo != rotulo) ++campo;
        // Each step of the builder returns a text that is empty when the step is accepted.
        ASSERT_TRUE(filtro.escolheCampo(campo).isEmpty()) << rotulo.toStdString();
        ASSERT_TRUE(filtro.escolheCondicao(int(CondicoesFiltro().indexOf(condicao))).isEmpty());
        ASSERT_TRUE(filtro.informaConteudo(conteudo).isEmpty());
    };
    elemento(QStringLiteral("Nome"), QStringLiteral("Contem"), QStringLiteral("JOSE"));
    filtro.escolheOperador(2);  // Ou
    elemento(QStringLiteral("Cód.Cidade"), QStringLiteral("Igual a"), QStringLiteral("77"));
    // Closes the expression: as the readable text below shows, no operator follows the second
    // element.
    filtro.escolheOperador(0);
    ASSERT_TRUE(filtro.confirma().isEmpty());
    // Checks the filter as the user would read it before it is used, so a badly built filter isn't
    // mistaken for a fault in the search.
    ASSERT_EQ(filtro.textoLegivel(), QStringLiteral("Nome Contem JOSE Ou Cód.Cidade Igual a 77"));
    // The filter reaches the list through the session and not through the form, so it must be in
    // place before the search runs.
    sessao().FiltroAdicional = filtro.resultado();

    TFrmAssociado f(nullptr);
    f.ExecutaPesquisa();  // what the filter's OK runs
    QList<qint64> achados;
    for (int i = 0; i < f.linhas(); ++i) achados << f.valor(i, QStringLiteral("PES_CODIGO")).toLongLong();
    // The order of the rows isn't under test, so the codes are sorted before they are compared.
    std::sort(achados.begin(), achados.end());
    // Member 10 comes in by name and 12 by city. Codes 20 and 21 are in city 77 too: if the filter
    // weren't grouped, "list conditions and name or city" would let the city half stand alone and
    // bring both in.
    EXPECT_EQ(achados, (QList<qint64>{10, 12}));
}

// A content longer than its column (the CPF takes 20) is compared as any
// other: "Diferente de" it keeps the members with a CPF, "Igual a" it finds
// none, and "Ou" another element still finds that element's members.
TEST_F(ListaAssociado, FiltroComConteudoMaiorQueOCampoAchaOQueDiz)
{
    // The text has 31 characters, well over the 20 of the column.
    const QString longo = QStringLiteral("529.982.247-25 / 123.456.789-09");
    struct Caso {
        QList<std::tuple<QString, QString, QString>> elementos;  // joined by "Ou"
        QList<qint64> achados;
    };
    // In SQL a comparison with null isn't true, so "Diferente de" leaves out the members without a
    // CPF and finds 10 alone. In the third case the CPF half finds nobody and the name half still
    // brings in 11.
    const Caso casos[] = {
        {{{QStringLiteral("CPF"), QStringLiteral("Diferente de"), longo}}, {10}},
        {{{QStringLiteral("CPF"), QStringLiteral("Igual a"), longo}}, {}},
        {{{QStringLiteral("CPF"), QStringLiteral("Igual a"), longo},
          {QStringLiteral("Nome"), QStringLiteral("Contem"), QStringLiteral("MARIA")}},
         {11}},
    };
    for (const Caso &c : casos) {
        ConstrutorFiltro filtro;
        for (const auto &[rotulo, condicao, conteudo] : c.elementos) {
            // The operator joins an element to the one before it, so the first element gets none.
            if (filtro.elementos() > 0) filtro.escolheOperador(2);  // Ou
            int campo = 0;
            while (campo < CamposFiltro().size() && CamposFiltro()[campo].rotulo != rotulo) ++campo;
            ASSERT_TRUE(filtro.escolheCampo(campo).isEmpty()) << rotulo.toStdString();
            ASSERT_TRUE(filtro.escolheCondicao(int(CondicoesFiltro().indexOf(condicao))).isEmpty());
            ASSERT_TRUE(filtro.informaConteudo(conteudo).isEmpty());
        }
        filtro.escolheOperador(0);
        ASSERT_TRUE(filtro.confirma().isEmpty());
        // Puts the readable filter into the output of a failing check, since the cases share the
        // same lines.
        SCOPED_TRACE(filtro.textoLegivel().toStdString());
        sessao().FiltroAdicional = filtro.resultado();
        TFrmAssociado f(nullptr);
        f.ExecutaPesquisa();
        QList<qint64> achados;
        for (int i = 0; i < f.linhas(); ++i) achados << f.valor(i, QStringLiteral("PES_CODIGO")).toLongLong();
        std::sort(achados.begin(), achados.end());
        EXPECT_EQ(achados, c.achados);
    }
    // A content that is too long must not raise a message or a database error either. An empty
    // result by itself wouldn't tell an error from a search that found nothing.
    EXPECT_TRUE(textos().isEmpty()) << textos().join(u'\n').toStdString();
    EXPECT_TRUE(logErro().isEmpty()) << logErro().toStdString();
}

TEST_F(ListaAssociado, DependenteDevolveOContratoDoTitularNaSelecao)
{
    TFrmAssociado f(nullptr);
    // Puts the list in selection mode, in which a double click hands back the chosen member.
    PreparaFormulario(&f, 1, 0, 0);
    f.cbTipo->setCurrentIndex(1);
    // The field combo has no use while dependants are searched.
    EXPECT_FALSE(f.CbFiltro->isEnabled());
    busca(f, QStringLiteral("PEDRO"));
    ASSERT_EQ(f.linhasDependentes(), 1);
    EXPECT_EQ(f.titularAtual(), 11);
    f.dbResultadoDblClick();
    // The current row is a dependant of member 11, and what comes back is that holder's contract,
    // 110, not the code 11 nor the dependant's number.
    EXPECT_EQ(sessao().CodigoSelecionado, 110);
}

// The menu handlers act on the current row, so each step first positions the list with localiza.
// The recorded boxes are cleared between steps so that each check sees its own messages.
TEST_F(ListaAssociado, BloqueioPelaListaConformeASituacao)
{
    sessao().InfoCfg.Cfg_TrazerTodosAssoc = 1;
    TFrmAssociado f(nullptr);
    busca(f, QString());
    ASSERT_TRUE(f.localiza(10));
    // Member 10 is active, so there is nothing to unblock, and the refusal comes without a dialog.
    f.mmBloDesClick(Desbloquear);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("O associado não está bloqueado, por favor verifique.")});
    // The opposite case: member 12 is already blocked and can't be blocked again.
    ASSERT_TRUE(f.localiza(12));
    mensagens.clear();
    f.mmBloDesClick(Bloquear);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("O associado está bloqueado, por favor verifique.")});

    // status 3 ("BLOQ. FUNE") may be blocked by the user
    ASSERT_TRUE(f.localiza(11));
    mensagens.clear();
    const bool viu = comDialogo<TFrmBloDesAssociado>(
        [](TFrmBloDesAssociado &d) {
            EXPECT_EQ(d.lbTitulo->text(), QStringLiteral("Bloquear MARIA FUNERAL"));
            // The reason is mandatory: OK stays disabled until the text box has something in it.
            EXPECT_FALSE(d.btOk->isEnabled());
            d.edObservacao->setPlainText(QStringLiteral("pendente"));
            EXPECT_TRUE(d.btOk->isEnabled());
            d.btOk->click();
        },
        [&] { f.mmBloDesClick(Bloquear); });
    EXPECT_TRUE(viu);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Associado bloqueado com sucesso.")});
    // Status 2 is the block made by the user. It replaces the 3 that the member had before.
    EXPECT_EQ(valor(QStringLiteral("select pes_situacao from pessoa where pes_codigo = 11")), 2);
    EXPECT_EQ(f.valor(f.dbResultado->currentIndex().row(), QStringLiteral("PES_SITUACAODESC")), QStringLiteral("BLOQUEADO"))
        << "the list was searched again";

    // In dependant mode there is no holder selected, so the action is refused before a dialog
    // opens.
    f.cbTipo->setCurrentIndex(1);
    mensagens.clear();
    f.mmBloDesClick(Bloquear);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Para bloquear é necessário estar selecionando o titular.")});
}

// The block's reason, under its caption "Motivo": one the database cannot
// hold is refused naming it, the focus back on the reason and the member as
// he was; one with an arrow is kept as it is written without one.
TEST_F(ListaAssociado, MotivoDoBloqueioRecusadoVoltaAoMotivoESetaGuardadaSimples)
{
    // The refused write is part of this test, so the errors it may log must not count as a
    // failure.
    errosEsperados = true;
    // Sets the answer given to question boxes, so a confirmation doesn't stop the flow.
    respostaPergunta = BotaoSim;
    TFrmBloDesAssociado d(nullptr, Bloquear, 10, QStringLiteral("JOSE DA SILVA"), QString());
    // The dialog has to be the active window, otherwise clicks and the focus check below would not
    // behave as they do for a user.
    ASSERT_TRUE(teste::MostraAtiva(&d));
    d.edObservacao->setPlainText(QStringLiteral("atraso ≥ 3 meses"));
    teste::CliqueDoUsuario(d.btOk);
    EXPECT_FALSE(d.sConfirmou);
    ASSERT_FALSE(textos().isEmpty());
    // The last box is the one checked, because others may come before it.
    EXPECT_TRUE(textos().last().contains(QStringLiteral("no campo \"Motivo\": o caractere \"≥\" (U+2265)")))
        << textos().last().toStdString();
    EXPECT_EQ(d.focusWidget(), d.edObservacao);
    // Status 1 is still there, so the refusal left no half-made block.
    EXPECT_EQ(valor(QStringLiteral("select pes_situacao from pessoa where pes_codigo = 10")), 1);

    // The correction is made in the same open dialog, as a user would do it. The arrow is stored
    // as "->" and the text in upper case.
    d.edObservacao->setPlainText(QStringLiteral("Atraso → 3 meses"));
    teste::CliqueDoUsuario(d.btOk);
    EXPECT_TRUE(d.sConfirmou);
    EXPECT_EQ(umValor(QStringLiteral("select pev_texto from pessoaevento where pes_codigo = 10")).toString(),
              QStringLiteral("ATRASO -> 3 MESES"));
}

TEST_F(ListaAssociado, CancelamentoEExclusaoPelaLista)
{
    sessao().InfoCfg.Cfg_TrazerTodosAssoc = 1;
    // Replaces the request for the user's password with an immediate yes, as nobody is there to
    // type it.
    ganchosFormularios().Reautentica = [](QWidget *) { return true; };
    // An old cancelled contract with the same CPF as member 10. It is there to bring up the
    // warning expected before the success message.
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_situacao, "
                                "pes_excluido, pes_dtcancelamento, pes_cpfcnpj) values "
                                "(5, 1, 50, 'ANTIGO', 0, 1, '2025-01-01', '529.982.247-25')"));
    TFrmAssociado f(nullptr);
    busca(f, QString());
    ASSERT_TRUE(f.localiza(10));
    const bool viu = comDialogo<TFrmCancelamentoContrato>(
        [](TFrmCancelamentoContrato &d) {
            EXPECT_EQ(d.lbTitulo->text(), QStringLiteral("Cancelamento de JOSE DA SILVA"));
            // Vetor holds the codes in the order of the combo's items, so the position of code 5
            // in it is the index to select. This keeps the test free of the reason's wording.
            d.cbMotivo->setCurrentIndex(int(d.cbMotivo->Vetor.indexOf(QStringLiteral("5"))));
            d.btGravarClick();
            EXPECT_TRUE(d.bConfirmou);
        },
        [&] { f.mmCancelarClick(); });
    EXPECT_TRUE(viu);
    // The order matters: the warning about the other contract comes first and doesn't stop the
    // cancellation.
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Já existe um contrato com esse mesmo cpf cancelado."),
                                     QStringLiteral("Contrato cancelado com sucesso.")}));
    EXPECT_FALSE(f.localiza(10));
    // The list had three rows. Member 10 left it and one placeholder row took its place, which
    // gives three again.
    EXPECT_EQ(f.linhas(), 3) << "the placeholder row is listed";

    ASSERT_TRUE(f.localiza(12));
    mensagens.clear();
    f.tbexcluir->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Exclusão efetuada com sucesso")});
    EXPECT_FALSE(f.localiza(12));
    // The exclusion only marks the row: the person is still in the table with pes_excluido set to
    // 1.
    EXPECT_EQ(valor(QStringLiteral("select pes_excluido from pessoa where pes_codigo = 12 and pes_natureza = 1")), 1);
}

TEST_F(ListaAssociado, AvisoDoAssociadoEPedidoDeDesbloqueio)
{
    // This kind of block adds the age limit line to the notice of member 12, while member 10 gets
    // a message from the record and no block.
    dm().executa(QStringLiteral("update pessoa set pes_natbloqueio = 3 where pes_codigo = 12"));
    dm().executa(QStringLiteral("update pessoa set pes_mensagem = 'COBRAR TAXA' where pes_codigo = 10"));
    QString memo, titulo;
    bool botao = true;
    // The hook stands in for showing the notice, so the dialog is read and clicked without a modal
    // loop. It writes into the locals declared above.
    DefineExibicaoAviso([&](QDialog &d) {
        auto &a = static_cast<TFrmAvisoAssociado &>(d);
        memo = a.edObs->toPlainText();
        titulo = a.Label1->text();
        // isHidden reports whether the button itself was hidden. isVisible would also be false
        // whenever the dialog isn't on the screen.
        botao = !a.btDesbloqueio->isHidden();
        if (botao) {
            // The justification would normally be asked from the user, so a fixed answer is
            // supplied before the click.
            TFrmAvisoAssociado::PedeJustificativa = [](QWidget *) { return QStringLiteral("pagou"); };
            a.btDesbloqueio->click();
            // The button goes off after the request, so the same notice can't send it twice.
            EXPECT_FALSE(a.btDesbloqueio->isEnabled());
        }
    });
    // A message alone shows the notice but returns false. True is kept for the members reported as
    // blocked, such as 12 and 11 below.
    EXPECT_FALSE(VerificaSituacaoAssociado(nullptr, 10));
    EXPECT_EQ(titulo, QStringLiteral("Mensagens para JOSE DA SILVA"));
    EXPECT_EQ(memo, QStringLiteral("*** AVISOS DO SISTEMA ***\n\n\n*** AVISOS DO CADASTRO ***\nCOBRAR TAXA"));
    EXPECT_FALSE(botao);

    EXPECT_TRUE(VerificaSituacaoAssociado(nullptr, 12));
    EXPECT_EQ(titulo, QStringLiteral("Mensagens para ANA BLOQUEADA"));
    EXPECT_EQ(memo, QStringLiteral("*** AVISOS DO SISTEMA ***\nLIMITE DE IDADE EXCEDIDO, AGUARDANDO LIBERAÇÃO.\n"
                                   "ASSOCIADO BLOQUEADO.\n\n*** AVISOS DO CADASTRO ***\n"));
    EXPECT_TRUE(botao);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Solicitação de desbloqueio enviada para o responsável com sucesso.")});
    // The request is stored open, with plb_situacao at 0, which is how the request list further
    // down comes to show it.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoaliberar where pes_codigo = 12 and plb_situacao = 0")), 1);

    // Emptied so that the text left by member 12 can't pass for the one of member 11.
    memo.clear();
    EXPECT_TRUE(VerificaSituacaoAssociado(nullptr, 11)) << "status 3 is reported without a message too";
    EXPECT_EQ(titulo, QStringLiteral("Mensagens para MARIA FUNERAL"));
    EXPECT_EQ(memo, QStringLiteral("*** AVISOS DO SISTEMA ***\nTITULAR FALECIDO, ENTRE EM CONTATO COM O SETOR DE "
                                   "COBRAMÇA.\nASSOCIADO BLOQUEADO.\n\n*** AVISOS DO CADASTRO ***\n"));
    EXPECT_FALSE(botao) << "only status 2 asks to be unblocked";

    // the request list releases the marked row
    TFrmSolicitacaodesbAssoc s(nullptr);
    ASSERT_EQ(s.sgSolicitacoes->rowCount(), 1);
    // Column 1 carries the contract, 120, and not the code 12. Column 7 carries the justification
    // given in the hook, now in upper case.
    EXPECT_EQ(s.sgSolicitacoes->item(0, 1)->text(), QStringLiteral("120"));
    EXPECT_EQ(s.sgSolicitacoes->item(0, 7)->text(), QStringLiteral("PAGOU"));
    // The release works on marked rows, so the mark has to be set first.
    s.marca(0);
    EXPECT_TRUE(s.marcada(0));
    mensagens.clear();
    s.btLiberarClick();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Solicitações liberadas com sucesso.")});
    // Releasing the request also returns the member to status 1, without a separate unblock.
    EXPECT_EQ(valor(QStringLiteral("select pes_situacao from pessoa where pes_codigo = 12")), 1);
}

TEST_F(ListaAssociado, ScpcEArquivoDeCancelados)
{
    TFrmCadSCPC s(nullptr);
    // Saving the empty form gives a single box that names the missing member.
    s.btGravarClick();
    ASSERT_EQ(textos().size(), 1);
    EXPECT_TRUE(textos()[0].contains(QStringLiteral("[Associado]")));
    // The field takes the contract. Typing 100 marks the member with code 10, as the query below
    // confirms.
    s.edAssociado->edCodigo->setText(QStringLiteral("100"));
    s.edDtInclusao->setText(QStringLiteral("02/05/2026"));
    mensagens.clear();
    s.btGravarClick();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Associado incluido do scpc com sucesso.")});
    // After a successful save the form is emptied for the next member.
    EXPECT_TRUE(s.edAssociado->edCodigo->text().isEmpty());
    EXPECT_EQ(valor(QStringLiteral("select pes_scpc from pessoa where pes_codigo = 10")), 1);

    // Member 12 is put among the cancelled ones directly by SQL, to test the archive without the
    // cancellation flow.
    dm().executa(QStringLiteral("update pessoa set pes_excluido = 1, pes_situacao = 0 where pes_codigo = 12"));
    TFrmArqAssocCancelado a(nullptr);
    a.edFiltro->setText(QStringLiteral("BLOQ"));
    a.btBuscarClick();
    ASSERT_EQ(a.linhas(), 1);
    mensagens.clear();
    a.btRestaurarClick();
    // The second message comes from the search being repeated after the reactivation: the only
    // match has just left the archive.
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Contrato reativado com sucesso."),
                                     QStringLiteral("Não foi encontrado associado com esse filtro.")}));
    EXPECT_EQ(valor(QStringLiteral("select pes_situacao from pessoa where pes_codigo = 12")), 1);
}

TEST_F(ListaAssociado, PermissoesDaLinhaDosAssociados)
{
    // The permission lines are tested as an ordinary staff session, not a support one.
    sessao().SessaoSuporte = false;
    // Builds a line of 30 granted positions and denies the ones listed. Positions count from 1 and
    // the string from 0, so linha({14, 29}) puts '0' at indexes 13 and 28.
    auto linha = [](std::initializer_list<int> negadas) {
        QString l(30, u'1');
        for (int p : negadas) l[p - 1] = u'0';
        return l;
    };
    // The form takes its permissions when it is built, so the line is set first and each case uses
    // a new form.
    sessao().TabelaPermissao[2] = linha({1});
    {
        TFrmAssociado f(nullptr);
        EXPECT_FALSE(f.btAux1->isEnabled()) << "Filtro";
        EXPECT_FALSE(f.mmBloquear->isEnabled());
        EXPECT_FALSE(f.mmCancelar->isEnabled());
        // Without access the list is a lookup: nothing to export, no utilities.
        EXPECT_FALSE(f.btAux2->isEnabled()) << "Utilitários";
        EXPECT_FALSE(f.mmExportar->isEnabled());
    }
    // With position 1 granted the screen is open again. Denying 14 and 29 takes away blocking,
    // unblocking and exporting while cancelling stays.
    sessao().TabelaPermissao[2] = linha({14, 29});
    {
        TFrmAssociado f(nullptr);
        EXPECT_TRUE(f.btAux1->isEnabled());
        EXPECT_FALSE(f.mmBloquear->isEnabled());
        EXPECT_FALSE(f.mmDesbloquear->isEnabled());
        EXPECT_TRUE(f.mmCancelar->isEnabled());
        EXPECT_FALSE(f.mmExportar->isEnabled());
        // A granted position isn't enough for an item that opens another screen: that screen's
        // action must be registered too.
        EXPECT_FALSE(f.mmGerarMensalidade->isEnabled()) << "its screen is not registered";
        EXPECT_FALSE(f.mmReativar->isVisible());
    }
}

// The mode follows what is typed: digits alone look for an exact number, and the first letter
// turns the search to "contains".
TEST_F(ListaAssociado, DigitarEscolheOModo)
{
    TFrmAssociado f(nullptr);
    f.show();
    f.EdConteudo->setFocus();
    // Sent as real key events, because the choice of mode is a reaction to typing.
    QTest::keyClicks(f.EdConteudo, QStringLiteral("12"));
    EXPECT_EQ(f.Cbparamconsulta->currentIndex(), int(Igual));
    // The box now holds "12A", which is no longer a number.
    QTest::keyClicks(f.EdConteudo, QStringLiteral("A"));
    EXPECT_EQ(f.Cbparamconsulta->currentIndex(), int(Contenha));
}

TEST_F(ListaAssociado, AlterarNoDependenteAbreOTitularEVoltaAoDependente)
{
    // A second PEDRO under another holder, so the search gives two rows and going back to the
    // right one can be told from going back to the first.
    dm().executa(QStringLiteral("insert into dependente (pes_codigo, dep_codigo, dep_nome) values (10, 1, 'PEDRO NETO')"));
    TFrmAssociado f(nullptr);
    f.cbTipo->setCurrentIndex(1);
    busca(f, QStringLiteral("PEDRO"));
    ASSERT_EQ(f.linhasDependentes(), 2);
    // Both dependants have number 1 under their own holders, so the holder's code is needed to
    // tell them apart.
    ASSERT_TRUE(f.localizaDependente(11, 1));
    const int linha = f.dbgDependente->currentIndex().row();
    qint64 aberto = 0;
    // The editor is caught by its base type, its code is noted and it is then rejected, so the
    // list goes on as after a cancelled edit.
    const bool viu = comDialogo<TFrmCadPadrao>([&](TFrmCadPadrao &d) { aberto = d.codigo(); }, [&] { f.btAlterarClick(); });
    EXPECT_TRUE(viu);
    EXPECT_EQ(aberto, 11) << "the dependant's holder";
    EXPECT_EQ(f.dbgDependente->currentIndex().row(), linha);
}

TEST_F(ListaAssociado, TelaDeOutraParteLigaQuandoRegistradaERecebeOAssociado)
{
    QVariantMap recebido;
    // Registered before the list is built, since the menu item is enabled according to the
    // registry. The handler writes into a local, which is why the action is removed before the
    // test ends.
    RegistraAcao(QStringLiteral("TFrmGerarParcela"), [&](QWidget *, const QVariant &a) { recebido = a.toMap(); });
    sessao().InfoCfg.Cfg_TrazerTodosAssoc = 1;
    {
        TFrmAssociado f(nullptr);
        ASSERT_TRUE(f.mmGerarMensalidade->isEnabled());
        // With no current row the list shows a message and the registered action isn't called.
        f.mmGerarMensalidade->trigger();
        EXPECT_EQ(textos(), QStringList{QStringLiteral("Selecione um associado para gerar mensalidades")});
        busca(f, QStringLiteral("110"));
        f.mmGerarMensalidade->trigger();
        // The action gets the member as a map with code and name, so the receiving screen needs
        // nothing else from the list.
        EXPECT_EQ(recebido.value(QStringLiteral("pes_codigo")).toLongLong(), 11);
        EXPECT_EQ(recebido.value(QStringLiteral("pes_nome")).toString(), QStringLiteral("MARIA FUNERAL"));
    }
    RemoveAcao(QStringLiteral("TFrmGerarParcela"));
}

// The declarations are of the contract of the current row, in either mode: a
// dependant's row prints its holder's; with no row the user is told why not.
TEST_F(ListaAssociado, DeclaracoesNoModoDependente)
{
    QList<QVariantMap> impressos;
    RegistraAcao(QStringLiteral("TFrmImpAssociado"), [&](QWidget *, const QVariant &a) { impressos << a.toMap(); });
    sessao().InfoEmp.Emp_DocAuxAssociado = 1;
    {
        TFrmAssociado f(nullptr);
        // Dependant mode with nothing searched yet, so there is no current row.
        f.cbTipo->setCurrentIndex(1);
        f.mmDeclTransferencia->trigger();
        EXPECT_EQ(textos(), QStringList{QStringLiteral("Selecione um associado ou dependente para imprimir a declaração.")});
        EXPECT_TRUE(impressos.isEmpty());
        busca(f, QStringLiteral("PEDRO"));
        ASSERT_EQ(f.linhasDependentes(), 1);
        f.mmDeclTransferencia->trigger();
        // The cancellation declaration asks for a reason in an input dialog before printing. The
        // transfer one above prints straight away.
        const bool viu = comDialogo<QInputDialog>([](QInputDialog &d) {
            d.setTextValue(QStringLiteral("mudou de cidade"));
            d.accept();
        }, [&] { f.mmDeclCancelamento->trigger(); });
        EXPECT_TRUE(viu);
    }
    RemoveAcao(QStringLiteral("TFrmImpAssociado"));
    // Two prints from three triggers: the first one was refused for lack of a row.
    ASSERT_EQ(impressos.size(), 2);
    EXPECT_EQ(impressos[0].value(QStringLiteral("pes_codigo")).toLongLong(), 11);
    // Here 11 is the kind of declaration and just happens to equal the member's code. The other
    // declaration uses 12 with the same member.
    EXPECT_EQ(impressos[0].value(QStringLiteral("documento")).toInt(), 11);
    EXPECT_EQ(impressos[1].value(QStringLiteral("pes_codigo")).toLongLong(), 11);
    EXPECT_EQ(impressos[1].value(QStringLiteral("documento")).toInt(), 12);
    EXPECT_EQ(impressos[1].value(QStringLiteral("motivo")).toString(), QStringLiteral("MUDOU DE CIDADE"));
}

// The dot-matrix layout prints no booklet from the list; the company's
// settings open only in the support's session, so the refusal says who
// chooses the layout and where.
TEST_F(ListaAssociado, CarneDoLeiauteMatricialDizQuemEscolheOLeiaute)
{
    QList<QVariantMap> impressos;
    RegistraAcao(QStringLiteral("TFrmImpAssociado"), [&](QWidget *, const QVariant &a) { impressos << a.toMap(); });
    // Chooses the layout named in the message below, which can't print booklets.
    sessao().InfoEmp.Emp_Parametro = QStringLiteral("0");
    {
        TFrmAssociado f(nullptr);
        busca(f, QStringLiteral("JOSE"));
        f.mmCarne->trigger();
    }
    RemoveAcao(QStringLiteral("TFrmImpAssociado"));
    // The print action was registered and available, so its silence shows that the list itself
    // refused.
    EXPECT_TRUE(impressos.isEmpty());
    ASSERT_EQ(textos().size(), 1);
    EXPECT_TRUE(textos()[0].startsWith(QStringLiteral("O leiaute de carnê da empresa é 0 (MATRICIAL), que não "
                                                      "imprime carnês.\nO leiaute do carnê é escolhido pelo suporte")))
        << qPrintable(textos()[0]);
    EXPECT_TRUE(textos()[0].contains(QStringLiteral("Supervisor > Empresa, aba \"2 - Configurações\", \"Carnê\"")));
}

TEST_F(ListaAssociado, ArquivoAbreOCanceladoNoModoDeArquivo)
{
    sessao().InfoEmp.Emp_geradorAssoc = QStringLiteral("GEN_ASSOCIADO");
    // Cancels member 10 through the contract routine and not by plain SQL, so the archive sees a
    // contract cancelled the regular way.
    ASSERT_TRUE(CancelaContrato(dm(), 10, 5).ok());
    TFrmArqAssocCancelado a(nullptr);
    a.edFiltro->setText(QStringLiteral("100"));
    a.btBuscarClick();
    ASSERT_EQ(a.linhas(), 1);
    // The double click handler works on the current row, so one is chosen by hand here.
    a.dbgResultado->setCurrentIndex(a.dbgResultado->model()->index(0, 0));
    QString nome;
    const bool viu = comDialogo<TFrmCadAssociado>(
        [&](TFrmCadAssociado &d) {
            // A contract opened from the archive comes in its own mode, neither editing nor plain
            // reading.
            EXPECT_EQ(d.modo(), ModoCadastro::Arquivo);
            nome = d.edNome->text();
        },
        [&] { a.dbgResultadoDblClick(); });
    EXPECT_TRUE(viu);
    EXPECT_EQ(nome, QStringLiteral("JOSE DA SILVA"));
    EXPECT_TRUE(textos().isEmpty()) << textos().join(u'|').toStdString();
}

// Double click and Enter on a member open only what an enabled button would:
// a staff member's own level, loaded by the login, in the main window whose
// menu opens the list.
TEST_F(ListaAssociado, DuploCliqueEEnterSoAbremOQueUmBotaoPermitidoAbriria)
{
    RegistraTelasAssociado();
    InstalaGanchosAdmin();
    // The configuration row may or may not exist already, so the statement updates it or inserts
    // it.
    dm().executa(QStringLiteral("update or insert into config (cfg_codigo, cfg_hrexpediente) values (1, 0) "
                                "matching (cfg_codigo)"));
    // When both positions are granted the member opens for editing, so Alterar comes before
    // Leitura. With neither, nothing opens.
    struct Caso {
        const char *nome;
        bool alterar, leitura;  // positions 3 and 4 of the member screens' line
        ModoCadastro aberto;
    } casos[] = {
        {"Alterar e Leitura", true, true, ModoCadastro::Alteracao},
        {"só Alterar", true, false, ModoCadastro::Alteracao},
        {"só Leitura", false, true, ModoCadastro::Leitura},
        {"nenhum dos dois", false, false, ModoCadastro::Nenhum},
    };
    int codigo = 100;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets its own code, 101 to 104, which serves as level, staff member and part of
        // the user name, so the inserts don't clash.
        ++codigo;
        // Starts with everything granted, 179 lines of 30 positions, so the two positions set
        // below are the only difference between the cases.
        QStringList linhas(179, QString(30, u'1'));
        // Indexes count from 0: the second line of the stored level, third position. The lines are
        // joined by a carriage return to be stored in one column.
        linhas[1][2] = c.alterar ? u'1' : u'0';
        linhas[1][3] = c.leitura ? u'1' : u'0';
        const QString usuario = QStringLiteral("ATENDENTE%1").arg(codigo);
        dm().executa(QStringLiteral("insert into nivelpermissao (nvp_codigo, nvp_descricao, nvp_acesso) values (?,?,?)"),
                     {codigo, QStringLiteral("ATENDIMENTO"), linhas.join(u'\r')});
        dm().executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, col_usuario, col_senha, "
                                    "col_paramentro, col_situacao, nvp_codigo, emp_codigo, emp_visualiza) "
                                    "values (?, 'ATENDENTE', ?, ?, '00000000', 1, ?, 1, '1')"),
                     {codigo, usuario, HashSenha(QStringLiteral("SEGREDO")), codigo});
        sessao().SessaoSuporte = false;
        TFrmVelkor janela;
        LigaJanelaPrincipal(janela);
        janela.AtualizaItens();
        // The permissions come from a real login and not from writing to the session, so the path
        // from the stored level to the buttons is tested as well.
        const RespostaLogin entrada = TLogin(dm()).imEntrarClick(usuario, QStringLiteral("SEGREDO"));
        ASSERT_EQ(entrada.resultado, ResultadoLogin::Concluido) << entrada.mensagem.toStdString();
        QAction *item = AcaoDoItem(&janela, QStringLiteral("Associado1"));
        ASSERT_TRUE(item && item->isEnabled());

        bool viuLista = false;
        std::vector<ModoCadastro> abertos;
        // Triggering the menu item blocks while the list is open, so all the work on the list is
        // queued here and runs inside its loop. The dialogs opened from the list are nested one
        // level deeper.
        QTimer::singleShot(0, [&] {
            auto *lista = qobject_cast<TFrmAssociado *>(QApplication::activeModalWidget());
            if (!lista) return;
            viuLista = true;
            EXPECT_EQ(lista->btAlterar->isEnabled(), c.alterar);
            EXPECT_EQ(lista->btLeitura->isEnabled(), c.leitura);
            busca(*lista, QStringLiteral("JOSE"));
            // One row only, so the double click and the Enter key act on a known member.
            EXPECT_EQ(lista->linhas(), 1);
            for (bool pelaTecla : {false, true}) {
                ModoCadastro aberto = ModoCadastro::Nenhum;
                // If no editor opens, `aberto` keeps Nenhum, which is the result expected when
                // both buttons are denied.
                comDialogo<TFrmCadPadrao>([&](TFrmCadPadrao &d) { aberto = d.modo(); }, [&] {
                    if (pelaTecla) {
                        // The key goes to a grid that has the focus in an active window, as with a
                        // user at the keyboard.
                        QApplication::setActiveWindow(lista);
                        lista->dbResultado->setFocus();
                        QTest::keyClick(lista->dbResultado, Qt::Key_Return);
                    } else {
                        emit lista->dbResultado->doubleClicked(lista->dbResultado->currentIndex());
                    }
                });
                QApplication::processEvents();  // a closing timer left unused goes before the next way
                abertos.push_back(aberto);
            }
            // Closes the list, which lets the menu trigger below return.
            lista->reject();
        });
        item->trigger();
        EXPECT_TRUE(viuLista);
        // Both ways have to give the same result, so the expected mode appears twice.
        EXPECT_EQ(abertos, (std::vector<ModoCadastro>{c.aberto, c.aberto})) << "duplo clique, Enter";
        // These hooks are global and the main window lives for one pass of the loop, so they go
        // back to their defaults before it is destroyed.
        ganchosLogin() = GanchosLogin{};
        ganchosPrincipal() = GanchosPrincipal{};
    }
    ganchosFormularios() = GanchosFormularios{};
}
