// The requisition screens offscreen: issued from the list for a dependant with
// the guide printed, lists that follow the doctor, a bad time refused, the
// filters, the reprint and the finish from the popup.

#include "colavalor.h"
#include "fixturerequisicao.h"

#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znhora.h"
#include "core/components/znstg.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/vinculos.h"
#include "core/report/destino.h"
#include "core/shell/acoesmenu.h"
#include "members/telas/telasimpressos.h"
#include "partners/telas/frmconreqconsulta.h"
#include "partners/telas/frmrequisicaoconsulta.h"
#include "partners/telas/telasparceiros.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Exercises issuing, finding, reprinting and finishing a medical requisition, from the list to the
// printed guide. The list opens the form, the form's lookups fill the combos that depend on them,
// and saving writes the row and offers to print. Nothing goes to a printer: documents are diverted
// into emitidos, where guiaImpressa() looks for a guide by its number. The diversion points at the
// running test, so TearDown removes it before the base fixture is taken down.
class TelasRequisicao : public FixtureRequisicao {
protected:
    std::vector<relatorio::Documento> emitidos;

    void SetUp() override
    {
        FixtureRequisicao::SetUp();
        RegistraTelasParceiros();
        RegistraImpressosAssociado();
        // The session is shared by the whole process, so the guide model is set again for each
        // test.
        sessao().InfoEmp.Emp_ModGuiaConsulta = 1;
        relatorio::DefineDesvioImpressao(
            [this](const relatorio::Documento &d, const relatorio::DestinoImpressao &) { emitidos.push_back(d); });
    }
    void TearDown() override
    {
        relatorio::DefineDesvioImpressao({});
        FixtureRequisicao::TearDown();
    }

    // Accepts a part of the message, so a text may be given without what the screen adds around
    // it.
    bool houveMensagem(const QString &texto) const
    {
        for (const auto &[t, tipo] : mensagens)
            if (t.contains(texto)) return true;
        return false;
    }
    bool guiaImpressa(qint64 codigo) const
    {
        for (const relatorio::Documento &d : emitidos)
            if (d.paginaCom(QStringLiteral("GUIA DE CONSULTA Nº ") + QString::number(codigo)) > 0) return true;
        return false;
    }
    static QStringList itens(const QComboBox *c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        return r;
    }
    // Enters a code and runs its lookup at once. The lookup is what fills the lists that depend on
    // the code; the text alone would leave them as they were.
    static void consulta(TCampoConsulta *campo, qint64 codigo)
    {
        campo->edCodigo->setText(QString::number(codigo));
        campo->busca();
    }
};

TEST_F(TelasRequisicao, AlcancadaPeloMenu) { EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmConReqConsulta"))); }

TEST_F(TelasRequisicao, SolicitadaParaODependenteEImpressa)
{
    TFrmConReqConsulta lista(nullptr);
    lista.show();
    lista.edPaciente->setText(QStringLiteral("maria"));
    lista.cbSituacao->setCurrentIndex(RequisicaoPendente);
    qint64 emitida = 0;
    // Stands in for showing the form to a user: the list calls it during the click on btSolicitar,
    // so the form is filled and saved before that click returns.
    lista.exibeRequisicao = [&](TFrmRequisicaoConsulta &f) {
        f.show();
        EXPECT_EQ(f.cbSituacao->currentText(), QStringLiteral("FINALIZADA"));
        // The member comes before the patient and the doctor before the specialty, since each
        // lookup refills the combos chosen from afterwards.
        consulta(f.edAssociado, Contrato);
        EXPECT_EQ(itens(f.cbPaciente), (QStringList{QStringLiteral("JOAO TITULAR"), QStringLiteral("MARIA FILHA")}));
        EXPECT_EQ(f.cbPaciente->currentIndex(), 0) << "the holder first and selected";
        f.cbPaciente->setCurrentIndex(1);
        f.edHora->setText(QStringLiteral("10:15"));
        consulta(f.edMedico, ana);
        EXPECT_EQ(itens(f.cbClinica), QStringList{QStringLiteral("CLINICA CENTRO")});
        EXPECT_EQ(itens(f.cbEspecialidade), (QStringList{QStringLiteral("CARDIOLOGIA"), QStringLiteral("PEDIATRIA")}));
        f.cbEspecialidade->setCurrentIndex(1);
        // The form opens on FINALIZADA. Without this change the new requisition would not match
        // the list's pending filter set above.
        f.cbSituacao->setCurrentIndex(RequisicaoPendente);
        f.cbProcedimento->setCurrentIndex(1);
        f.edValor->setText(QStringLiteral("55,90"));
        // Saving asks whether to print the guide; Yes is what sends a document to emitidos.
        respostaPergunta = BotaoSim;
        f.btGravar->click();
        // Read here because the form belongs to the list's click and cannot be relied on after it.
        emitida = f.codigo();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    };
    lista.btSolicitar->click();
    // Still 0 if the form was not shown or not saved, and then the checks below would have no row
    // to read.
    ASSERT_GT(emitida, 0);
    EXPECT_TRUE(houveMensagem(RequisicaoGerada));
    EXPECT_TRUE(houveMensagem(QStringLiteral("Deseja imprimir a requisição ?")));
    EXPECT_TRUE(guiaImpressa(emitida));

    const QVariantMap r = umaLinha(QStringLiteral("select * from requisicaomedica where rme_codigo = ?"), {emitida});
    EXPECT_EQ(r.value(QStringLiteral("PES_CODIGO")).toLongLong(), Titular);
    EXPECT_EQ(r.value(QStringLiteral("DEP_CODIGO")).toInt(), Filha);
    EXPECT_EQ(r.value(QStringLiteral("RME_PACIENTE")).toString(), QStringLiteral("MARIA FILHA"));
    EXPECT_EQ(r.value(QStringLiteral("ESP_CODIGO")).toLongLong(), Pediatria);
    EXPECT_EQ(r.value(QStringLiteral("CLI_CODIGO")).toLongLong(), ClinicaCentro);
    EXPECT_EQ(r.value(QStringLiteral("RME_HORA")).toString(), QStringLiteral("10:15"));
    EXPECT_EQ(r.value(QStringLiteral("RME_PROCEDIMENTO")).toInt(), 1);
    EXPECT_EQ(r.value(QStringLiteral("RME_SITUACAO")).toInt(), 0);
    EXPECT_EQ(Money::fromVariant(r.value(QStringLiteral("RME_VALOR"))).toBr(), QStringLiteral("55,90"));

    // The patient filter was filled: the list was searched again.
    ASSERT_EQ(lista.linhas().size(), 1);
    EXPECT_EQ(lista.dbgRequisicoes->item(0, 2)->text(), QStringLiteral("MARIA FILHA"));
    EXPECT_EQ(lista.dbgRequisicoes->item(0, 6)->text(), QStringLiteral("007 - MARTA"));
    EXPECT_EQ(lista.dbgRequisicoes->item(0, 7)->text(), QStringLiteral("55,90"));
}

// The value pasted with Ctrl+V: a sign is refused naming the field, as is an
// emptied value, and nothing is written; a readable one is what is saved.
TEST_F(TelasRequisicao, ValorColadoSemSinalEObrigatorio)
{
    // The case that saves comes last: the table is not emptied between cases, and the refused ones
    // expect it to have no rows.
    const struct {
        const char *colado;
        QString recusa;  // empty: saved
    } casos[] = {
        {"-55,90", RecusaDeSinal(QStringLiteral("-55,90"), QStringLiteral("Valor"))},
        {"", RecusaDeVazio(QStringLiteral("Valor"))},
        {"55,90", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.colado);
        mensagens.clear();
        TFrmRequisicaoConsulta f(nullptr);
        f.show();
        // The paste shortcut and the focus check both need a window that is really active.
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        consulta(f.edAssociado, Contrato);
        f.edHora->setText(QStringLiteral("10:15"));
        consulta(f.edMedico, ana);
        f.cbProcedimento->setCurrentIndex(1);
        ColaComCtrlV(f.edValor, QString::fromLatin1(c.colado));
        // The field takes the pasted text as it is, sign included, so the refusal has to come from
        // saving.
        ASSERT_EQ(f.edValor->text(), QString::fromLatin1(c.colado));
        // Declines the guide, which is offered when the value is accepted.
        respostaPergunta = BotaoNao;
        f.btGravar->click();
        if (!c.recusa.isEmpty()) {
            QStringList vistos;
            for (const auto &m : mensagens) vistos << m.first;
            EXPECT_EQ(vistos, QStringList{c.recusa});
            // The cursor is put in the refused field, ready to be corrected.
            EXPECT_EQ(QApplication::focusWidget(), f.edValor);
            EXPECT_EQ(conta(QStringLiteral("select count(*) from requisicaomedica")), 0);
            continue;
        }
        ASSERT_GT(f.codigo(), 0);
        // Money counts hundredths here: 55,90 is 5590 units.
        EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select rme_valor from requisicaomedica where rme_codigo = ?"),
                                             {f.codigo()})),
                  Money::fromUnits(5590));
    }
}

TEST_F(TelasRequisicao, ListasSeguemOMedicoEAGravacaoConfereOPar)
{
    TFrmRequisicaoConsulta f(nullptr);
    f.show();
    consulta(f.edAssociado, Contrato);
    f.edHora->setText(QStringLiteral("08:00"));
    consulta(f.edMedico, ana);
    ASSERT_EQ(itens(f.cbClinica), QStringList{QStringLiteral("CLINICA CENTRO")});

    // The doctor retyped: the lists empty at once and then hold the new doctor's.
    f.edMedico->edCodigo->setFocus();
    f.edMedico->edCodigo->selectAll();
    // Real keystrokes are needed: typing empties both lists at once, so the old doctor's clinic
    // cannot be chosen while the new code is incomplete.
    QTest::keyClicks(f.edMedico->edCodigo, QString::number(beto));
    EXPECT_EQ(f.cbClinica->count(), 0);
    EXPECT_EQ(f.cbEspecialidade->count(), 0);
    f.edMedico->busca();
    EXPECT_EQ(itens(f.cbClinica), QStringList{QStringLiteral("CLINICA NORTE")});
    EXPECT_EQ(itens(f.cbEspecialidade), QStringList{QStringLiteral("DERMATOLOGIA")});

    // A doctor set with no lookup keeps the lists of the one before: the save refuses the pair.
    f.edMedico->edCodigo->setText(QString::number(ana));
    f.btGravar->click();
    EXPECT_TRUE(houveMensagem(ClinicaNaoEDoMedico));
    // After the refusal the form still has no code and its button stays enabled, so the user can
    // correct the doctor and save again.
    EXPECT_EQ(f.codigo(), 0);
    EXPECT_TRUE(f.btGravar->isEnabled());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from requisicaomedica")), 0);
    EXPECT_TRUE(emitidos.empty());
}

// A typo in "Associado" or "Médico" corrected back to the same code: the
// keystrokes emptied the lists that code's lookup fills, so leaving the
// field looks it up again and fills them, and "Confirmar" takes the
// requisition.
TEST_F(TelasRequisicao, CodigoCorrigidoDeVoltaEnchendoAsListasDeNovo)
{
    const struct {
        const char *campo;
        // Functions rather than pointers, because each case builds a new form and its widgets do
        // not exist yet when the table is written.
        std::function<TCampoConsulta *(TFrmRequisicaoConsulta &)> codigo;
        std::function<QComboBox *(TFrmRequisicaoConsulta &)> lista;
    } casos[] = {
        {"Associado", [](TFrmRequisicaoConsulta &f) { return f.edAssociado; },
         [](TFrmRequisicaoConsulta &f) -> QComboBox * { return f.cbPaciente; }},
        {"Médico", [](TFrmRequisicaoConsulta &f) { return f.edMedico; },
         [](TFrmRequisicaoConsulta &f) -> QComboBox * { return f.cbClinica; }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        mensagens.clear();
        // Starts each case with an empty table, so that the count of 1 at the end is its own
        // requisition.
        executa("delete from requisicaomedica");
        TFrmRequisicaoConsulta f(nullptr);
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.edHora->setText(QStringLiteral("08:00"));
        f.edValor->setText(QStringLiteral("80,00"));
        // Typed and left with Tab rather than set by consulta(), because leaving the field is what
        // must trigger the lookup here.
        for (auto *campo : {f.edAssociado, f.edMedico}) {
            campo->edCodigo->setFocus();
            QTest::keyClicks(campo->edCodigo, QString::number(campo == f.edAssociado ? Contrato : ana));
            QTest::keyClick(campo->edCodigo, Qt::Key_Tab);
        }
        QComboBox *lista = c.lista(f);
        ASSERT_GT(lista->count(), 0);
        const QStringList antes = itens(lista);

        QLineEdit *codigo = c.codigo(f)->edCodigo;
        const QString digitado = codigo->text();
        codigo->setFocus();
        // End puts the caret after the last digit, so Backspace removes that one and the same
        // digit is typed back: 1234 becomes 123 and then 1234 again.
        QTest::keyClick(codigo, Qt::Key_End);
        QTest::keyClick(codigo, Qt::Key_Backspace);
        EXPECT_EQ(lista->count(), 0) << "emptied as the code is typed over";
        QTest::keyClicks(codigo, digitado.right(1));
        QTest::keyClick(codigo, Qt::Key_Tab);
        EXPECT_EQ(codigo->text(), digitado);
        // The code ends equal to the one looked up before, so skipping the lookup for an unchanged
        // code would leave the list empty.
        EXPECT_EQ(itens(lista), antes) << "the same code looked up again";

        f.btGravar->click();
        EXPECT_TRUE(houveMensagem(RequisicaoGerada)) << (mensagens.empty() ? std::string() : mensagens.back().first.toStdString());
        EXPECT_EQ(conta(QStringLiteral("select count(*) from requisicaomedica")), 1);
    }
}

TEST_F(TelasRequisicao, HoraInvalidaRecusadaEContratoSemAssociadoSemPaciente)
{
    TFrmRequisicaoConsulta f(nullptr);
    f.show();
    consulta(f.edAssociado, Contrato);
    consulta(f.edMedico, ana);
    // Member and doctor are already valid, so the time is the one thing left to refuse.
    f.edHora->setText(QStringLiteral("25:70"));
    f.btGravar->click();
    EXPECT_TRUE(houveMensagem(QStringLiteral("Hora inválida em \"Hora\": 25:70.")));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from requisicaomedica")), 0);

    mensagens.clear();
    f.edHora->setText(QStringLiteral("10:00"));
    // The time is now good and the contract unknown. Its lookup must also remove the previous
    // contract's patients, or the save could go through for one of them.
    consulta(f.edAssociado, 999);
    EXPECT_EQ(f.cbPaciente->count(), 0);
    f.btGravar->click();
    EXPECT_FALSE(houveMensagem(RequisicaoGerada));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from requisicaomedica")), 0);
}

TEST_F(TelasRequisicao, FiltrosReimpressaoEFinalizacao)
{
    TFrmConReqConsulta lista(nullptr);
    lista.show();
    // Nothing has been searched yet, so there is no row to reprint.
    lista.btReImprimir->click();
    EXPECT_TRUE(houveMensagem(QStringLiteral("Não existe guia para ser re-impressa.")));
    EXPECT_TRUE(emitidos.empty());

    DadosRequisicao p = dados();
    p.situacao = RequisicaoPendente;
    // The name holds a real percent sign, so the row has to be found when that sign is the whole
    // patient filter.
    p.paciente = QStringLiteral("JOAO 100% TITULAR");
    const qint64 pendente = requisicao(p);
    requisicao(dados(QDate(2026, 12, 21)));

    lista.cbSituacao->setCurrentIndex(RequisicaoPendente);
    lista.edPaciente->setText(QStringLiteral("%"));
    consulta(lista.edMedico, ana);
    consulta(lista.edClinica, ClinicaCentro);
    // Both ends of the period count: from the 20th to the 20th finds the requisition of that day
    // and leaves out the one of the 21st.
    MostraData(lista.edData, QDate(2026, 12, 20));
    MostraData(lista.edAte, QDate(2026, 12, 20));
    lista.btBuscar->click();
    ASSERT_EQ(lista.linhas().size(), 1);
    EXPECT_EQ(lista.linhas()[0].codigo, pendente);

    // A clinic code that names no clinic filters nothing.
    lista.edClinica->edCodigo->setText(QStringLiteral("99"));
    lista.edClinica->busca();
    lista.btBuscar->click();
    EXPECT_EQ(lista.linhas().size(), 1);

    respostaPergunta = BotaoSim;
    lista.btReImprimir->click();
    EXPECT_TRUE(guiaImpressa(pendente));

    mensagens.clear();
    // The finish asks, saves and repeats the search. The filter still says pending, so the row
    // just finished drops out and the search reports nothing found.
    lista.mnFinalizar->trigger();
    EXPECT_TRUE(houveMensagem(QStringLiteral("Deseja finalizar essa requisição ?")));
    EXPECT_TRUE(houveMensagem(RequisicaoFinalizadaComSucesso));
    EXPECT_TRUE(houveMensagem(QStringLiteral("Não foi encontrado requisição com esse filtro.")))
        << "searched again: no pending one is left";
    EXPECT_TRUE(lista.linhas().isEmpty());

    lista.cbSituacao->setCurrentIndex(RequisicaoFinalizada);
    lista.btBuscar->click();
    ASSERT_EQ(lista.linhas().size(), 1);
    mensagens.clear();
    // A finished requisition is refused before the question, so the user is not asked to confirm
    // something that cannot be done.
    lista.mnFinalizar->trigger();
    EXPECT_TRUE(houveMensagem(RequisicaoJaFinalizada));
    EXPECT_FALSE(houveMensagem(QStringLiteral("Deseja finalizar essa requisição ?")));
}

}  // namespace
}  // namespace velkor::teste
