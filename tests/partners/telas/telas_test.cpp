// The medical guide's screens offscreen: reachable from the menu and the
// lookups, the doctor list's rows, a doctor typed through his editor with
// its two lists, and the guide list with its printouts and e-mail.

#include "fixtureguia.h"
#include "servidores.h"

#include "admin/telas/frmemail.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/pesquisa.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultaf2.h"
#include "core/forms/frmregistros.h"
#include "core/report/destino.h"
#include "core/shell/acoesmenu.h"
#include "partners/guiamedico.h"
#include "partners/telas/frmclinica.h"
#include "partners/telas/frmlistamedica.h"
#include "partners/telas/frmmedico.h"
#include "core/forms/gradecodigos.h"
#include "partners/telas/telasparceiros.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Each test fills the fixture's database through medico() or executa(), opens a screen without a
// parent and works it by its own widgets and buttons. What comes out is checked on the widgets, on
// the tables read back with especialidadesDe() and clinicasDe(), or in mensagens, where the texts
// shown to the user are gathered with their type. Tests of a failure raise errosEsperados before
// provoking it, and those that ask for confirmation set respostaPergunta first.
class TelasGuia : public FixtureGuia {
protected:
    // The registration is repeated for each test, after the base fixture is up. The menu actions,
    // the F2 lookups and CriaListaRegistro() are all reached by name or number through it.
    void SetUp() override
    {
        FixtureGuia::SetUp();
        RegistraTelasParceiros();
    }

    // Searches every message gathered so far, by part of its text and whatever its type. An
    // earlier message can therefore satisfy a later check, so a test that repeats a step has to
    // clear mensagens in between.
    bool houveMensagem(const QString &texto) const
    {
        for (const auto &[t, tipo] : mensagens)
            if (t.contains(texto)) return true;
        return false;
    }

    // Adds one link the way a user does: code, lookup, then the include button. Setting the text
    // from code does not emit editingFinished, so busca() is called by hand before the click.
    static void inclui(TCampoConsulta *campo, QPushButton *botao, qint64 codigo)
    {
        campo->edCodigo->setText(QString::number(codigo));
        campo->busca();
        botao->click();
    }
};

// The targets are plain strings, so a renamed screen would still compile and only fail here.
// Nothing is opened; only the registration is asked for.
TEST_F(TelasGuia, MenuELookupsAlcancamAsTelas)
{
    for (const char *alvo : {"TFrmEspecialidade", "TFrmClinica", "TFrmMedico", "TFrmListaMedica"})
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(alvo))) << alvo;
    for (int tipo : {ConsultaEspecialidade, ConsultaClinica, ConsultaMedico})
        EXPECT_TRUE(ConsultaF2Registrada(tipo)) << tipo;
}

// The rows are the product of the two link lists: 3 specialities x 2 clinics = 6 rows for a single
// doctor.
TEST_F(TelasGuia, ListaMostraUmaLinhaPorClinicaEEspecialidade)
{
    medico(QStringLiteral("ANA"), {Cardiologia, Pediatria, Dermatologia}, {ClinicaCentro, ClinicaNorte});
    TFrmMedico lista(nullptr);
    lista.show();
    lista.Pesquisa();
    EXPECT_EQ(lista.linhas(), 6);
}

// Three editors handle the same doctor in turn: included without links, given links, then stripped
// of some. Each one is a new object loaded by code, so what it shows comes from what the previous
// one saved.
TEST_F(TelasGuia, MedicoDigitadoComListaVaziaEDepoisAlterado)
{
    TFrmCadMedico tela(nullptr);
    // A new record has no code yet, hence the 0; codigo() gives the real one once the save has
    // gone through.
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    tela.show();
    tela.edNome->setText(QStringLiteral("BRUNO"));
    ASSERT_EQ(tela.stEspcialidade->rowCount(), 1) << "the empty first row";
    tela.btGravarClick();
    ASSERT_TRUE(tela.bConfirmou) << (mensagens.empty() ? std::string() : mensagens.back().first.toStdString());
    const qint64 codigo = tela.codigo();
    // The blank row on the screen must not be saved as a link, so both tables stay empty for this
    // doctor.
    EXPECT_TRUE(especialidadesDe(codigo).isEmpty());
    EXPECT_TRUE(clinicasDe(codigo).isEmpty());

    TFrmCadMedico alt(nullptr);
    alt.DefineModo(ModoCadastro::Alteracao, codigo);
    alt.show();
    // Row count through the three inclusions: 1 blank row, still 1 after Pediatria takes it, 2
    // after Cardiologia, and still 2 when the repeated Pediatria is refused.
    inclui(alt.edEspecialidade, alt.btIEspecialidade, Pediatria);
    inclui(alt.edEspecialidade, alt.btIEspecialidade, Cardiologia);
    EXPECT_EQ(alt.stEspcialidade->rowCount(), 2) << "the first link fills the empty row";
    inclui(alt.edEspecialidade, alt.btIEspecialidade, Pediatria);
    EXPECT_TRUE(houveMensagem(QStringLiteral("Essa especialidade já está em sua lista.")));
    EXPECT_EQ(alt.stEspcialidade->rowCount(), 2);
    inclui(alt.edClinica, alt.btIncClinica, ClinicaNorte);
    alt.btGravarClick();
    ASSERT_TRUE(alt.bConfirmou);
    // The specialities were typed as Pediatria, Cardiologia and are expected the other way round,
    // so the order of typing is not what comes back.
    EXPECT_EQ(especialidadesDe(codigo), (QList<qint64>{Cardiologia, Pediatria}));
    EXPECT_EQ(clinicasDe(codigo), (QList<qint64>{ClinicaNorte}));

    // Read back, the last speciality removed with Delete.
    respostaPergunta = BotaoSim;
    TFrmCadMedico terceira(nullptr);
    terceira.DefineModo(ModoCadastro::Alteracao, codigo);
    terceira.show();
    ASSERT_EQ(terceira.stEspcialidade->rowCount(), 2);
    // excluiSelecionado() works on the grid's current row, so the cell is set first; row 1 is the
    // second of the two specialities.
    terceira.stEspcialidade->setCurrentCell(1, 0);
    terceira.especialidades->excluiSelecionado();
    terceira.clinicas->grade()->setCurrentCell(0, 0);
    terceira.clinicas->excluiSelecionado();
    // The count is 1 both before and after the removal, so it cannot tell the two apart; the table
    // read after the save does.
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

// The clinic list reads each clinic with its city: a clinic whose city row is
// missing is left out, the city is searched though not a grid column, and the
// detail page shows the address, the city and the phones.
TEST_F(TelasGuia, ListaDeClinicasComSuaCidade)
{
    // City 99 has no row of its own, which makes clinic 3 the one to be left out: three clinics
    // stored, two listed.
    executa("insert into clinica (cli_codigo, cid_codigo, cli_nome) values (3, 99, 'CLINICA SEM CIDADE')");
    executa("update clinica set cli_cep = '87.000-000', cli_fone2 = '(43) 3333-0003' where cli_codigo = 2");
    // Created without a parent, the list belongs to the unique_ptr; the cast pointer only borrows
    // it. The cast gives null if the name is registered to another class, hence the assertion
    // before first use.
    std::unique_ptr<TFrmListaRegistro> lista(CriaListaRegistro(QStringLiteral("Clinica"), nullptr));
    auto *clinicas = qobject_cast<TFrmClinica *>(lista.get());
    ASSERT_NE(clinicas, nullptr);
    clinicas->show();
    clinicas->Pesquisa();
    EXPECT_EQ(clinicas->linhas(), 2) << "the clinic without a city row is not listed";

    QStringList titulos;
    // Hidden columns are still part of the model, so only the visible ones are gathered. Comparing
    // the whole list also catches a column shown by mistake, such as the city.
    const QAbstractItemModel *modelo = clinicas->dbResultado->model();
    for (int c = 0; c < modelo->columnCount(); ++c)
        if (!clinicas->dbResultado->isColumnHidden(c))  // the title without the sort column's arrow
            titulos << modelo->headerData(c, Qt::Horizontal).toString().remove(QRegularExpression(QStringLiteral(" [▲▼]$")));
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Código"), QStringLiteral("Clínica")}));

    const int cidade = clinicas->CbFiltro->findText(QStringLiteral("Cidade"));
    // findText() gives -1 for a missing entry, and selecting -1 would leave the combo with no
    // field chosen.
    ASSERT_GE(cidade, 0) << "the city is a search field";
    clinicas->CbFiltro->setCurrentIndex(cidade);
    // The constant is used directly as the combo's index, so its value has to match the position
    // of that entry.
    clinicas->Cbparamconsulta->setCurrentIndex(Contenha);
    // Typed in lower case and across the dash, the text must match "LONDRINA - PR": case is
    // ignored and city and state are searched as one text.
    clinicas->EdConteudo->setText(QStringLiteral("londrina - pr"));
    clinicas->Pesquisa();
    ASSERT_EQ(clinicas->linhas(), 1);
    EXPECT_EQ(clinicas->valor(0, QStringLiteral("CLI_NOME")), QStringLiteral("CLINICA NORTE"));

    // No row is clicked: the labels below are expected to follow the search by themselves, here
    // for its only result.
    ASSERT_EQ(clinicas->pcDetalhe->count(), 1);
    EXPECT_EQ(clinicas->pcDetalhe->tabText(0), QStringLiteral("Informações Complementares"));
    // isHidden() looks at the button's own state, not at whether its parents are on screen.
    EXPECT_FALSE(clinicas->btDetalhe->isHidden());
    EXPECT_EQ(clinicas->lbEndereco->text(), QStringLiteral("AV. B, 20"));
    EXPECT_EQ(clinicas->lbCep->text(), QStringLiteral("87.000-000"));
    EXPECT_EQ(clinicas->lbBairro->text(), QStringLiteral("JARDIM"));
    EXPECT_EQ(clinicas->lbCidade->text(), QStringLiteral("LONDRINA - PR"));
    EXPECT_EQ(clinicas->lbFone->text(), QStringLiteral("(43) 3333-0002"));
    EXPECT_EQ(clinicas->lbFone2->text(), QStringLiteral("(43) 3333-0003"));
    EXPECT_EQ(clinicas->lbFone3->text(), QString());

    // A missing number leaves the street with its comma.
    executa("update clinica set cli_numero = null where cli_codigo = 2");
    // The filter is still set, so the same clinic comes back; the labels change only because the
    // record is read again.
    clinicas->Pesquisa();
    ASSERT_EQ(clinicas->linhas(), 1);
    EXPECT_EQ(clinicas->lbEndereco->text(), QStringLiteral("AV. B, "));
}

// A letter typed on the result grid goes on the end of the speciality search,
// which takes the focus with the caret after it; other keys stay on the grid.
TEST_F(TelasGuia, LetraNaGradeDaListaMedicaVaiParaEspecialidade)
{
    medico(QStringLiteral("ANA"), {Cardiologia}, {ClinicaCentro});
    TFrmListaMedica tela(nullptr);
    tela.show();
    tela.btBuscar->click();
    ASSERT_EQ(tela.grdMedicos->rowCount(), 1);
    tela.edEspecialidade->setText(QStringLiteral("CAR"));
    tela.grdMedicos->setFocus();
    QTest::keyClick(tela.grdMedicos, Qt::Key_Down);
    EXPECT_EQ(tela.edEspecialidade->text(), QStringLiteral("CAR")) << "an arrow is no letter";
    QTest::keyClick(tela.grdMedicos, Qt::Key_D);
    EXPECT_EQ(tela.edEspecialidade->text(), QStringLiteral("CARD"));
    // The window's own focusWidget() is asked, which does not depend on the window being active,
    // as offscreen it may not be.
    EXPECT_EQ(tela.focusWidget(), tela.edEspecialidade);
    // Position 4 is just after the D of "CARD", so a further letter would carry on the word.
    EXPECT_EQ(tela.edEspecialidade->cursorPosition(), 4);
}

// A doctor whose record cannot be read gives the list's own message, and
// the list stays as it was.
TEST_F(TelasGuia, MedicoQueNaoAbreDizOErroDaLista)
{
    medico(QStringLiteral("ANA"), {Cardiologia}, {ClinicaCentro});
    TFrmListaMedica tela(nullptr);
    tela.show();
    tela.btBuscar->click();
    ASSERT_EQ(tela.grdMedicos->rowCount(), 1);
    errosEsperados = true;
    dm().executa(QStringLiteral("drop table medicoclinica"));
    // Committed, so the drop does not stay pending in the open transaction when the editor reads
    // the doctor.
    dm().FDConexao().commit();
    tela.btCadastro->click();
    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Erro ao abrir cadastro de médico."));
    EXPECT_EQ(mensagens.back().second, MsgInformacao);
    EXPECT_EQ(tela.grdMedicos->rowCount(), 1);
}

// BETO is stored before ANA, so finding ANA on top shows a sort by name and not the order of
// inclusion.
TEST_F(TelasGuia, BuscaEOrdenacaoDaListaMedica)
{
    medico(QStringLiteral("BETO"), {Pediatria}, {ClinicaNorte});
    medico(QStringLiteral("ANA"), {Cardiologia}, {ClinicaCentro});
    TFrmListaMedica tela(nullptr);
    tela.show();
    tela.btBuscar->click();
    ASSERT_EQ(tela.grdMedicos->rowCount(), 2);
    EXPECT_EQ(tela.grdMedicos->item(0, 1)->text(), QStringLiteral("ANA")) << "by name on opening";
    tela.OrdenaPor(2);
    EXPECT_EQ(tela.grdMedicos->item(0, 2)->text(), QStringLiteral("CARDIOLOGIA"));
    // No speciality here contains "ORTO"; a search without results must empty the grid, not leave
    // the two earlier rows.
    tela.edEspecialidade->setText(QStringLiteral("ORTO"));
    tela.btBuscar->click();
    EXPECT_TRUE(houveMensagem(QStringLiteral("Nenhum médico encontrado na lista.")));
    EXPECT_EQ(tela.grdMedicos->rowCount(), 0);
}

TEST_F(TelasGuia, ImpressoesDaListaMedica)
{
    medico(QStringLiteral("ANA"), {Cardiologia}, {ClinicaCentro});
    medico(QStringLiteral("BETO"), {Pediatria}, {ClinicaNorte});
    medico(QStringLiteral("OCULTO"), {Pediatria}, {ClinicaNorte}, 1, 0);
    std::vector<relatorio::Documento> emitidos;
    // Printed documents are copied into emitidos in place of going to a printer. The lambda holds
    // the vector by reference, so the diversion has to be taken off before the vector goes away.
    relatorio::DefineDesvioImpressao(
        [&](const relatorio::Documento &d, const relatorio::DestinoImpressao &) { emitidos.push_back(d); });
    TFrmListaMedica tela(nullptr);
    tela.show();
    // Nothing has been searched yet, so the grid is empty and this printout refuses with a
    // message.
    tela.btImprimirConsulta->click();
    EXPECT_TRUE(houveMensagem(QStringLiteral("Não existem registros para imprimir a lista.")));
    EXPECT_TRUE(emitidos.empty());

    // The guide does not depend on the search: it prints while the grid is still empty.
    tela.btImprimirGuia->click();
    ASSERT_EQ(emitidos.size(), 1u);
    const QStringList guia = emitidos[0].paginas.front().textos();
    EXPECT_TRUE(guia.contains(QStringLiteral("LONDRINA")));
    EXPECT_FALSE(guia.join(u' ').contains(QStringLiteral("OCULTO"))) << "not published";

    // "PED" finds PEDIATRIA, which both BETO and OCULTO have, giving the two rows; ANA's
    // CARDIOLOGIA stays out.
    tela.edEspecialidade->setText(QStringLiteral("PED"));
    tela.btBuscar->click();
    ASSERT_EQ(tela.grdMedicos->rowCount(), 2) << "the search lists the unpublished doctor";
    tela.btImprimirConsulta->click();
    relatorio::DefineDesvioImpressao({});
    ASSERT_EQ(emitidos.size(), 2u);
    // The vector keeps both printouts: index 0 is the guide, index 1 this one. The texts are
    // joined so that a name is also found inside a longer text.
    const QString consulta = emitidos[1].paginas.front().textos().join(u' ');
    EXPECT_TRUE(consulta.contains(QStringLiteral("BETO")));
    EXPECT_TRUE(consulta.contains(QStringLiteral("PEDIATRIA")));
    EXPECT_FALSE(consulta.contains(QStringLiteral("ANA"))) << "only what the search lists";
    EXPECT_FALSE(consulta.contains(QStringLiteral("OCULTO")));
}

// The guide leaves as "guiamedico.pdf" in a folder of its own, removed once
// the composer closes, whether the mail went or not.
TEST_F(TelasGuia, GuiaEnviadoPorEmailSemDeixarArquivo)
{
    medico(QStringLiteral("ANA"), {Cardiologia}, {ClinicaCentro});
    for (const bool servidorNoAr : {true, false}) {
        mensagens.clear();
        auto servidor = std::make_unique<ServidorSmtp>();
        // The port is read while the server is alive, since the failing round still needs its
        // number after the server is gone.
        const int porta = servidor->porta();
        if (!servidorNoAr) servidor.reset();  // nobody listens on the port any more
        sessao().InfoMailCliente.Mail_host = QStringLiteral("127.0.0.1");
        sessao().InfoMailCliente.Mail_Port = porta;
        sessao().InfoMailCliente.Mail_userName = QStringLiteral("guia@empresa.com.br");
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("ATENDENTE");
        errosEsperados = !servidorNoAr;

        TFrmListaMedica tela(nullptr);
        QString anexo, assunto, texto;
        // Stands in for showing the composer and runs inside the click on btEmail, so the three
        // strings are filled by the time the click returns.
        tela.exibeEmail = [&](TFrmEmail &email) {
            anexo = email.mmAnexos->toPlainText().trimmed();
            assunto = email.edtAssunto->text();
            texto = email.mmMensagem->toPlainText();
            EXPECT_TRUE(QFile::exists(anexo)) << "written before the composer shows";
            email.edtPara->setText(QStringLiteral("cliente@exemplo.com"));
            email.btGravar->click();
        };
        tela.btEmail->click();
        EXPECT_TRUE(anexo.endsWith(QStringLiteral("/guiamedico.pdf"))) << anexo.toStdString();
        EXPECT_EQ(assunto, QStringLiteral("Guia Médico"));
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Segue em anexo o Guia Médico ")));
        // The check stops before the time of sending, which changes with every run.
        EXPECT_TRUE(texto.contains(QStringLiteral("Enviado por: ATENDENTE às ")));
        // A blank path would pass here too; the check of its ending above rules that out.
        EXPECT_FALSE(QFile::exists(anexo)) << "removed after the mail, sent or not";
        EXPECT_TRUE(tela.btEmail->isEnabled());
        if (servidorNoAr) {
            // Only this round still has a server; in the other the pointer is null.
            const auto recebidos = servidor->recebidos();
            ASSERT_EQ(recebidos.size(), 1);
            EXPECT_TRUE(recebidos.first().conteudo.contains("filename=\"guiamedico.pdf\""));
            EXPECT_TRUE(houveMensagem(QStringLiteral("E-Mail enviado com sucesso.")));
        } else {
            EXPECT_TRUE(houveMensagem(QStringLiteral("Falha no envio de e-mail.")));
        }
    }
}

}  // namespace
}  // namespace velkor::teste
