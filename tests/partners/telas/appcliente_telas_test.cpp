// The client app's screens offscreen: the three registries from the menu
// and the lookups, a unit and a company e-mail typed through their editors,
// the deletes after the question and the second password, and the two
// posting dialogs against a local HTTPS peer.

#include "fixtureguia.h"
#include "servidores.h"

#include "core/base/instalacao.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultaf2.h"
#include "core/forms/frmregistros.h"
#include "core/forms/ganchosformularios.h"
#include "core/shell/acoesmenu.h"
#include "partners/appcliente.h"
#include "partners/telas/frmappatualizacao.h"
#include "partners/telas/frmappcadastros.h"
#include "partners/telas/telasparceiros.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Drives the registry editors, the lists and the posting dialogs by filling their widgets and
// calling their click handlers, then checks messages, widgets and stored rows. SetUp registers the
// screens and seeds the unit types and companies that the tests choose from. Questions are
// answered by respostaPergunta, which is set before the click, and the messages shown collect in
// mensagens. The form hooks, session and installation settings are shared beyond a single window:
// TearDown resets the hooks, and apontaPara must run before a dialog posts.
class TelasApp : public FixtureGuia {
protected:
    // The base SetUp comes first because the inserts need its database. Unit type 0 is there for
    // the list that must leave it out. The inactive company has the higher code but the earlier
    // trade name, so a combo sorted by code would show up.
    void SetUp() override
    {
        FixtureGuia::SetUp();
        RegistraTelasParceiros();
        executa("insert into unidadetipo (uti_codigo, uti_descricao) values (1, 'POSTO')");
        executa("insert into unidadetipo (uti_codigo, uti_descricao) values (0, 'SEM TIPO')");
        executa("insert into empresa (emp_codigo, emp_razao, emp_fantasia) values (1, 'MATRIZ LTDA', 'MATRIZ')");
        executa("insert into empresa (emp_codigo, emp_razao, emp_fantasia, emp_situacao) "
                "values (2, 'FILIAL INATIVA LTDA', 'A FILIAL', 0)");
    }
    // The hooks are global, and a test may install one that captures its own local variables by
    // reference. They are cleared so that no later test calls into a variable that is gone.
    void TearDown() override
    {
        ganchosFormularios() = GanchosFormularios{};
        FixtureGuia::TearDown();
    }

    // Returns an empty string when nothing was shown, because back() on an empty container is
    // undefined.
    QString ultimaMensagem() const { return mensagens.empty() ? QString() : mensagens.back().first; }
    // Looks through every message so far and matches part of the text, for steps that show several
    // messages or wrap the expected words in others. Earlier messages count too, so a test clears
    // the list when it needs a fresh start.
    bool houveMensagem(const QString &texto) const
    {
        for (const auto &[t, tipo] : mensagens)
            if (t.contains(texto)) return true;
        return false;
    }

    // Gives the client code, address, key and certificate of the local server to the session and
    // settings, so the posting dialogs reach it instead of a real service.
    void apontaPara(const ServidorHttps &s)
    {
        sessao().InfoCfg.Cfg_CodCLiente = QStringLiteral("0042");
        Instalacao::defineValor(QStringLiteral("servicos/appcliente"), s.url());
        Instalacao::defineValor(QStringLiteral("servicos/appclientechave"), QStringLiteral("abc"));
        Instalacao::defineValor(QStringLiteral("servicos/appclienteca"), s.certificado());
    }
};

// Menu entries and lookups are found by name at run time, so a missing registration would not show
// when compiling.
TEST_F(TelasApp, MenuELookupsAlcancamAsTelas)
{
    for (const char *alvo :
         {"TFrmAppTipoUnidade", "TFrmAppUnidade", "TFrmEmpresaMail", "TFrmAppAtGuiaMedico", "TFrmAppAtTabMedicamento"})
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(alvo))) << alvo;
    EXPECT_TRUE(ConsultaF2Registrada(ConsultaAppUnidade));
    EXPECT_TRUE(ConsultaF2Registrada(ConsultaAppTipoUnidade));
}

// Follows one unit from a refused save through a good one, a reopened editor and the list. Phones
// the user never touched must be stored as null, not as empty text.
TEST_F(TelasApp, UnidadeDigitadaComFonesIntocadosGuardaNuloEListaComDetalhe)
{
    TFrmCadAppUnidade tela(nullptr);
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    tela.show();
    tela.edDescricao->setText(QStringLiteral("posto centro"));
    // These fields are reached by column name; the cast gives null if the control is not a
    // QLineEdit, so changing its class breaks this line.
    qobject_cast<QLineEdit *>(tela.controle(QStringLiteral("uni_endereco")))->setText(QStringLiteral("rua a"));
    qobject_cast<QLineEdit *>(tela.controle(QStringLiteral("uni_numero")))->setText(QStringLiteral("10"));
    // without the city and the type nothing is saved
    tela.btGravarClick();
    EXPECT_FALSE(tela.bConfirmou);
    // The missing fields are searched for among all the messages, so it makes no difference
    // whether they come in one message or in two.
    EXPECT_TRUE(houveMensagem(QStringLiteral("[Cidade]"))) << ultimaMensagem().toStdString();
    EXPECT_TRUE(houveMensagem(QStringLiteral("[Tp.Unidade]")));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from unidade")), 0);

    tela.edCidade->edCodigo->setText(QString::number(Maringa));
    // busca() runs the lookup for the code just set and fills in the description, which the next
    // line checks.
    tela.edCidade->busca();
    EXPECT_EQ(tela.edCidade->edDescricao->text(), QStringLiteral("MARINGA - PR"));
    tela.edTipoUnidade->edCodigo->setText(QStringLiteral("1"));
    tela.edTipoUnidade->busca();
    EXPECT_EQ(tela.edTipoUnidade->edDescricao->text(), QStringLiteral("POSTO"));
    // The same window is saved again: the refusal kept the description and the address, so only
    // the missing fields had to be added.
    tela.btGravarClick();
    ASSERT_TRUE(tela.bConfirmou) << ultimaMensagem().toStdString();
    const QVariantMap u = umaLinha(QStringLiteral("select * from unidade where uni_codigo = ?"), {tela.codigo()});
    EXPECT_EQ(u.value(QStringLiteral("UNI_DESCRICAO")).toString(), QStringLiteral("POSTO CENTRO"));
    EXPECT_TRUE(u.value(QStringLiteral("UNI_FONE")).isNull());
    EXPECT_TRUE(u.value(QStringLiteral("UNI_FONEPLANTAO")).isNull());
    EXPECT_TRUE(u.value(QStringLiteral("UNI_WHATSAPP")).isNull());
    EXPECT_EQ(u.value(QStringLiteral("CID_CODIGO")).toLongLong(), Maringa);
    EXPECT_EQ(u.value(QStringLiteral("UTI_CODIGO")).toLongLong(), 1);

    // A second editor loads the saved row, which shows that the city and type codes find their way
    // back into the lookups.
    TFrmCadAppUnidade alt(nullptr);
    alt.DefineModo(ModoCadastro::Alteracao, tela.codigo());
    alt.show();
    EXPECT_EQ(alt.edCidade->codigo(), Maringa);
    EXPECT_EQ(alt.edTipoUnidade->codigo(), 1);

    // Created without a parent widget, so the unique_ptr is its only owner. The cast below checks
    // that the name leads to the right class.
    std::unique_ptr<TFrmListaRegistro> lista(CriaListaRegistro(QStringLiteral("AppUnidade"), nullptr));
    auto *unidades = qobject_cast<TFrmAppUnidade *>(lista.get());
    ASSERT_NE(unidades, nullptr);
    unidades->show();
    unidades->Pesquisa();
    ASSERT_EQ(unidades->linhas(), 1);
    EXPECT_EQ(unidades->valor(0, QStringLiteral("UTI_DESCRICAO")), QStringLiteral("POSTO"));
    // The detail labels show the found row without a click. The address joins street and number,
    // the city comes without the state that the lookup adds, and a null phone shows as empty text.
    EXPECT_EQ(unidades->lbEndereco->text(), QStringLiteral("RUA A, 10"));
    EXPECT_EQ(unidades->lbCidade->text(), QStringLiteral("MARINGA"));
    EXPECT_EQ(unidades->lbFone->text(), QString());
}

// Type 2 is used by no unit and can go; type 1 is named by the unit inserted below and must stay.
TEST_F(TelasApp, TipoDeUnidadeZeroNaoListadoEExclusaoPerguntaEPedeASenhaDuasVezes)
{
    executa("insert into unidadetipo (uti_codigo, uti_descricao) values (2, 'LOJA')");
    executa("insert into unidade (uni_codigo, uni_descricao, cid_codigo, uti_codigo) values (1, 'CENTRO', 1, 1)");
    int senhas = 0;
    // Stands in for the password window: it accepts at once and counts the calls, so the test can
    // require two prompts for one deletion.
    ganchosFormularios().Reautentica = [&senhas](QWidget *) {
        ++senhas;
        return true;
    };
    std::unique_ptr<TFrmListaRegistro> lista(CriaListaRegistro(QStringLiteral("AppTipoUnidade"), nullptr));
    lista->show();
    lista->Pesquisa();
    EXPECT_EQ(lista->linhas(), 2) << "code 0 is not listed";

    respostaPergunta = BotaoSim;
    // The delete button works on the current row, so the row has to be found first; the assert
    // keeps a failed search from deleting another type.
    ASSERT_TRUE(lista->localiza(2));
    lista->tbexcluirClick();
    EXPECT_TRUE(houveMensagem(QStringLiteral("Deseja excluir essa unidade ?")));
    EXPECT_EQ(senhas, 2);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from unidadetipo where uti_codigo = 2")), 0);
    // The deletion leaves one logged statement. The direct inserts into the same table above are
    // not counted, so they do not pass through that log.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from logsql where log_sql containing 'unidadetipo'")), 1);

    // still named by a unit: refused, kept
    ASSERT_TRUE(lista->localiza(1));
    lista->tbexcluirClick();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from unidadetipo where uti_codigo = 1")), 1);
    EXPECT_TRUE(houveMensagem(QStringLiteral("Esse tipo de unidade não pode ser excluído"))) << ultimaMensagem().toStdString();
}

TEST_F(TelasApp, EmailDaEmpresaEmMaiusculasComAEmpresaDoComboNaLista)
{
    TFrmCadAppEmpresaMail tela(nullptr);
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    tela.show();
    // every company, active or not, by trade name
    ASSERT_EQ(tela.cbEmpresa->count(), 2);
    EXPECT_EQ(tela.cbEmpresa->itemText(0), QStringLiteral("A FILIAL"));
    // Chosen by its text, so this step does not depend on the position checked above.
    tela.cbEmpresa->setCurrentIndex(tela.cbEmpresa->findText(QStringLiteral("MATRIZ")));
    tela.edDescricao->setText(QStringLiteral("Atendimento"));

    tela.edEmail->setText(QStringLiteral("sem arroba"));
    // setText does not emit editingFinished in Qt, so the signal is sent by hand to run the check
    // that leaving the field would start.
    emit tela.edEmail->editingFinished();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Email inválido, por favor verifique."));

    tela.edEmail->setText(QStringLiteral("sac@matriz.com.br"));
    tela.btGravarClick();
    ASSERT_TRUE(tela.bConfirmou) << ultimaMensagem().toStdString();
    const QVariantMap e = umaLinha(QStringLiteral("select * from empresamailapp where emt_codigo = ?"), {tela.codigo()});
    EXPECT_EQ(e.value(QStringLiteral("EMT_EMAIL")).toString(), QStringLiteral("SAC@MATRIZ.COM.BR"));
    EXPECT_TRUE(e.value(QStringLiteral("EMT_CC")).isNull());
    // The combo shows the trade name but the row stores the company's code: MATRIZ becomes 1.
    EXPECT_EQ(e.value(QStringLiteral("EMP_CODIGO")).toInt(), 1);

    TFrmCadAppEmpresaMail alt(nullptr);
    alt.DefineModo(ModoCadastro::Alteracao, tela.codigo());
    alt.show();
    EXPECT_EQ(alt.cbEmpresa->currentText(), QStringLiteral("MATRIZ"));

    std::unique_ptr<TFrmListaRegistro> lista(CriaListaRegistro(QStringLiteral("EmpresaMail"), nullptr));
    lista->show();
    lista->Pesquisa();
    ASSERT_EQ(lista->linhas(), 1);
    // The list shows the registered company name, whereas the combo offers the trade name of the
    // same company.
    EXPECT_EQ(lista->valor(0, QStringLiteral("EMP_RAZAO")), QStringLiteral("MATRIZ LTDA"));
}

// Runs the update twice against one server, first with one step failing and then with every step
// passing. Only the second run may speak of success and close as accepted.
TEST_F(TelasApp, AtualizacaoDoGuiaDizSucessoSoQuandoTodasAsEtapasPassam)
{
    ServidorHttps servidor;
    apontaPara(servidor);
    medico(QStringLiteral("ANA"), {Cardiologia}, {ClinicaCentro});
    respostaPergunta = BotaoSim;
    {
        TFrmAppAtGuiaMedico tela(nullptr);
        tela.show();
        EXPECT_EQ(tela.btGravar->text(), QStringLiteral("Enviar"));
        servidor.responde(QStringLiteral("setguiaprofissional.php"), 500, QStringLiteral("falha interna"));
        // Raised just around the send that is meant to fail and lowered right after it, so it does
        // not cover errors in the rest of the test.
        errosEsperados = true;
        tela.btGravarClick();
        errosEsperados = false;
        EXPECT_FALSE(houveMensagem(QStringLiteral("sucesso")));
        EXPECT_TRUE(houveMensagem(QStringLiteral("HTTP 500: falha interna"))) << ultimaMensagem().toStdString();
        EXPECT_NE(tela.result(), QDialog::Accepted);
        // After a failure the dialog is not accepted and its button works again, so the user can
        // send once more.
        EXPECT_TRUE(tela.btGravar->isEnabled());
        EXPECT_EQ(servidor.pedidos().size(), 8);
    }
    // The first run's messages are dropped; otherwise its question would satisfy the check for the
    // question of the second run.
    mensagens.clear();
    servidor.responde(QStringLiteral("setguiaprofissional.php"), 200, QString());
    TFrmAppAtGuiaMedico tela(nullptr);
    tela.show();
    tela.btGravarClick();
    EXPECT_TRUE(houveMensagem(QStringLiteral("Deseja atualizar o app cliente ?")));
    EXPECT_EQ(ultimaMensagem(),
              QStringLiteral("Aplicativo aplicativo cliente atualizado com sucesso atualizado com sucesso.\r"));
    for (QLabel *l : tela.lbEtapas) EXPECT_TRUE(l->font().bold()) << l->text().toStdString();
    EXPECT_EQ(tela.result(), QDialog::Accepted);
    // The server keeps counting across both dialogs: 8 requests from the failed run and 8 from the
    // good one. A failed step therefore does not lower the number of requests.
    EXPECT_EQ(servidor.pedidos().size(), 16);
}

TEST_F(TelasApp, TabelaDeMedicamentosCarregadaEEnviada)
{
    ServidorHttps servidor;
    apontaPara(servidor);
    const QString caminho = banco().pasta() + QStringLiteral("/precos.txt");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first line has nine fields, because the commas inside "12,50" and "9,90" are quoted;
    // splitting at every comma would give eleven. The second line has only four and is skipped,
    // which explains the one medicine and one ignored line expected below.
    f.write("1,2,3,4,DIPIRONA,500MG,EMS,\"12,50\",\"9,90\"\r\n1,2,3,CURTA\r\n");
    f.close();
    servidor.responde(QStringLiteral("setmedicamento.php"), 200, QStringLiteral("OK"));

    TFrmAppAtTabMedicamento tela(nullptr);
    tela.show();
    // Sending is possible only once a file has been loaded.
    EXPECT_FALSE(tela.btGravar->isEnabled());
    // Replaces the file picker with a fixed answer, so the click below opens no window that would
    // wait for a user.
    tela.escolheArquivo = [&](QWidget *) { return caminho; };
    tela.btDiretorioClick();
    EXPECT_EQ(tela.edArquivo->text(), caminho);
    EXPECT_TRUE(tela.btGravar->isEnabled());
    EXPECT_EQ(tela.medicamentos().size(), 1);
    EXPECT_EQ(tela.lbStatus->text(),
              QStringLiteral("Pronto para atualizar . . . (1 linha ignorada: menos de nove campos)"));

    respostaPergunta = BotaoSim;
    tela.btGravarClick();
    // The server's reply "OK" is added after the success text, so the user sees what the service
    // answered.
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Lista de medicamentos atualizada com sucesso.\rOK"));
    EXPECT_TRUE(tela.isVisible()) << "the dialog stays open";
    ASSERT_EQ(servidor.pedidos().size(), 1);
}

}  // namespace
}  // namespace velkor::teste
