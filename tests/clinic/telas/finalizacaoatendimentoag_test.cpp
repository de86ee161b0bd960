// The dialog on leaving a medical record offscreen: its buttons by the
// booking's status, finish and undo with their messages, and a booking
// another workstation finished meanwhile.

#include "fixtureagendamento.h"

#include "clinic/agendamento.h"
#include "clinic/finalizacaoatendimento.h"
#include "clinic/telas/documentosclinicos.h"
#include "clinic/telas/frmfinalizacaoatendimentoag.h"
#include "clinic/telas/telasclinica.h"
#include "core/base/mensagem.h"
#include "core/shell/acoesmenu.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Every test here starts with no document screen registered, so the document buttons stay disabled
// until a test registers a screen itself. reserva() makes a booking in a chosen status and
// situacao() reads it back from the table, so what is checked is the stored row and not the
// dialog's own idea of it.
class DialogoFinalizacao : public FixtureAgendamento {
protected:
    void SetUp() override
    {
        FixtureAgendamento::SetUp();
        RegistraTelasClinica();
        // The documents' real screens stay out: each test registers what it opens.
        semDocumentos();
    }
    void TearDown() override
    {
        // Handlers registered by a test capture its local variables by reference. They are dropped
        // here, and the alert action with them, so that no later test can call into variables that
        // are gone.
        semDocumentos();
        RemoveAcao(TelaCadAlerta);
        FixtureAgendamento::TearDown();
    }

    static void semDocumentos()
    {
        for (DocumentoClinico d : {DocumentoClinico::Prescricao, DocumentoClinico::Exame, DocumentoClinico::Atestado,
                                   DocumentoClinico::Encaminhamento})
            RemoveDocumentoClinico(d);
    }

    qint64 reserva(int status)
    {
        // A finished booking also gets a fixed hour, so a kept finish reads "4|09:45" and an
        // undone one "1|".
        Reserva r;
        r.status = status;
        const qint64 codigo = agenda(r);
        if (status == situacaoagenda::Finalizado)
            dm().executa(QStringLiteral("update agmedica set agm_hrfinalizacao = '09:45' where agm_codigo = ?"), {codigo});
        return codigo;
    }

    QString situacao(qint64 codigo)
    {
        // Joins status and hour with a bar. A null hour turns into empty text, so a waiting
        // booking reads "1|" and one finished at nine "4|09:00".
        const QVariantMap l =
            umaLinha(QStringLiteral("select agm_status, agm_hrfinalizacao from agmedica where agm_codigo = ?"), {codigo});
        return l[QStringLiteral("AGM_STATUS")].toString() + u'|' + l[QStringLiteral("AGM_HRFINALIZACAO")].toString();
    }
};

TEST_F(DialogoFinalizacao, BotoesEAcoesPelaSituacao)
{
    // A null QString means that no message is expected; it compares equal to the QString() used
    // below when mensagens is empty.
    const QString nenhuma;
    const struct {
        int status;
        bool finaliza, estorna;
        const char *sair;
        int resposta;            // to the undo's question
        QString mensagemFinaliza, mensagemEstorna;  // the first message or question; empty: none
        bool fechaAoEstornar;
        // The row after the undo, in the form situacao() gives: "4|09:45" means the answer was no
        // and the hour was kept.
        const char *depoisEstorno;
    } casos[] = {
        {situacaoagenda::Aguardando, true, false, "S - &Sair sem finalizar", BotaoSim, nenhuma, AtendimentoNaoFinalizado,
         false, "1|"},
        {situacaoagenda::Finalizado, false, true, "S - &Sair", BotaoSim, AtendimentoJaFinalizado, PerguntaEstornoFinalizacao, true, "1|"},
        {situacaoagenda::Finalizado, false, true, "S - &Sair", BotaoNao, AtendimentoJaFinalizado, PerguntaEstornoFinalizacao, false, "4|09:45"},
        {situacaoagenda::Pendente, true, false, "S - &Sair sem finalizar", BotaoSim, AtendimentoJaFinalizado,
         AtendimentoNaoFinalizado, false, "0|"},
        {situacaoagenda::EmAtendimento, true, false, "S - &Sair sem finalizar", BotaoSim, AtendimentoJaFinalizado,
         AtendimentoNaoFinalizado, false, "2|"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.status);
        respostaPergunta = c.resposta;
        const qint64 estornar = reserva(c.status);
        TFrmFinalizacaoAtendimentoAg e(nullptr, QStringLiteral("MARIA DAS DORES"), estornar, 0, 0, Associado);
        EXPECT_EQ(e.btFinalizar->isEnabled(), c.finaliza);
        EXPECT_EQ(e.btEstornar->isEnabled(), c.estorna);
        EXPECT_EQ(e.btSair->text(), QString::fromUtf8(c.sair));
        for (QPushButton *b : {e.btPrescricao, e.btExames, e.btAtestados, e.btEncaminhar, e.btDiagnosticos})
            EXPECT_FALSE(b->isEnabled());

        // Each click reads the booking anew, enabled or not.
        mensagens.clear();
        // The handler is called directly: click() does nothing on a disabled button, and the check
        // inside the handler would go untested.
        e.btEstornarClick();
        // A QDialog starts with the result Rejected, so Accepted can only come from the handler
        // closing it.
        EXPECT_EQ(e.result() == QDialog::Accepted, c.fechaAoEstornar);
        EXPECT_EQ(mensagens.empty() ? QString() : mensagens.front().first, c.mensagemEstorna);
        EXPECT_EQ(situacao(estornar), QString::fromLatin1(c.depoisEstorno));

        // A second booking in the same status, since the undo may already have changed the first.
        const qint64 finalizar = reserva(c.status);
        TFrmFinalizacaoAtendimentoAg f(nullptr, QStringLiteral("MARIA DAS DORES"), finalizar, 0, 0, Associado);
        mensagens.clear();
        f.btFinalizarClick();
        EXPECT_EQ(f.result() == QDialog::Accepted, c.mensagemFinaliza.isEmpty());
        EXPECT_EQ(mensagens.empty() ? QString() : mensagens.front().first, c.mensagemFinaliza);
        // The hour written by the finish is not fixed by the test, so only the status is compared.
        // When refused, section() takes the part before the bar, "4" out of "4|09:45", and it must
        // be the status the booking began with.
        if (c.mensagemFinaliza.isEmpty()) EXPECT_TRUE(situacao(finalizar).startsWith(QStringLiteral("4|")));
        else EXPECT_EQ(situacao(finalizar).section(u'|', 0, 0), QString::number(c.status));
    }
}

TEST_F(DialogoFinalizacao, OutraEstacaoFinalizouAntes)
{
    const qint64 codigo = reserva(situacaoagenda::Aguardando);
    TFrmFinalizacaoAtendimentoAg f(nullptr, QStringLiteral("MARIA DAS DORES"), codigo, 0, 0, Associado);
    ASSERT_TRUE(f.btFinalizar->isEnabled());
    auto outra = banco().outraConexao();
    ASSERT_TRUE(FinalizaAtendimento(*outra, codigo, QTime(9, 0)).ok());
    f.btFinalizarClick();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens.front().first, AtendimentoJaFinalizado);
    EXPECT_NE(f.result(), QDialog::Accepted);
    // The hour is still the other workstation's 09:00: the refused finish wrote nothing over it.
    EXPECT_EQ(situacao(codigo), QStringLiteral("4|09:00"));
    // Going back keeps the record open: the button, Esc and F4.
    for (int tecla : {0, int(Qt::Key_Escape), int(Qt::Key_F4)}) {
        SCOPED_TRACE(tecla);
        TFrmFinalizacaoAtendimentoAg r(nullptr, QStringLiteral("MARIA DAS DORES"), codigo, 0, 0, Associado);
        r.show();
        // Rejected is 0, the value a dialog starts with, so -1 is put in first to prove that the
        // close set it.
        r.setResult(-1);
        // Zero stands for no key and clicks the return button instead.
        if (tecla) QTest::keyClick(r.btSair, Qt::Key(tecla));
        else r.btRetornar->click();
        EXPECT_EQ(r.result(), QDialog::Rejected);
    }
}

// The documents and the alerts open once their screens are registered; the
// dialog tells only which documents were saved through it.
TEST_F(DialogoFinalizacao, DocumentosEAlertasRegistradosEOQueFoiGravado)
{
    QList<AtendimentoAberto> abertos;
    // The bool a document screen returns tells the dialog whether it was saved: this one says yes,
    // the referral's says no.
    RegistraDocumentoClinico(DocumentoClinico::Exame, [&](QWidget *, const AtendimentoAberto &a) {
        abertos << a;
        return true;
    });
    RegistraDocumentoClinico(DocumentoClinico::Encaminhamento, [&](QWidget *, const AtendimentoAberto &a) {
        abertos << a;
        return false;  // left without saving
    });
    QVariantMap alertas;
    RegistraAcao(TelaCadAlerta, [&](QWidget *, const QVariant &argumento) { alertas = argumento.toMap(); });
    const qint64 codigo = reserva(situacaoagenda::Aguardando);
    TFrmFinalizacaoAtendimentoAg f(nullptr, QStringLiteral("PEDRO DAS DORES"), codigo, 77, 1, Associado);
    EXPECT_TRUE(f.btExames->isEnabled());
    EXPECT_TRUE(f.btEncaminhar->isEnabled());
    EXPECT_FALSE(f.btPrescricao->isEnabled());
    EXPECT_FALSE(f.btAtestados->isEnabled());
    EXPECT_TRUE(f.btAlertas->isEnabled());

    // One referral and two exams make three openings, while gravados() names the exam once and
    // leaves the referral out.
    f.btEncaminhar->click();
    f.btExames->click();
    f.btExames->click();
    f.btAlertas->click();
    EXPECT_EQ(f.gravados(), QList<DocumentoClinico>{DocumentoClinico::Exame});
    ASSERT_EQ(abertos.size(), 3);
    EXPECT_EQ(abertos.front().paciente, QStringLiteral("PEDRO DAS DORES"));
    EXPECT_EQ(abertos.front().agendamento, codigo);
    EXPECT_EQ(abertos.front().prontuario, 77);
    EXPECT_EQ(abertos.front().associado, Associado);
    EXPECT_EQ(abertos.front().dependente, 1);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(alertas, (QVariantMap{{QStringLiteral("associado"), Associado}, {QStringLiteral("dependente"), 1}}));
    // The next dialog starts with nothing saved.
    TFrmFinalizacaoAtendimentoAg outro(nullptr, QStringLiteral("PEDRO DAS DORES"), codigo, 77, 1, Associado);
    EXPECT_TRUE(outro.gravados().isEmpty());
}

}  // namespace
}  // namespace velkor::teste
