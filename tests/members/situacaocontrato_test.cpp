/*
 * Checks, against a test database, how a member's contract moves between active, blocked,
 * cancelled and deleted, and what the staff are warned about afterwards. A test inserts pessoa and
 * dependente rows, calls the functions under test through dm(), then reads back the tables, the
 * event history in pessoaevento and the trail in logsql. The logged user and company are shared
 * session state, and they show up in the rows, events and log texts that the calls write. Several
 * tests depend on the order of their calls, since a reactivation or a release acts on what an
 * earlier call left behind. The grace period is checked on plain dates, without the database.
 */
#include "bancoteste.h"
#include "gravacaoemcurso.h"

#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "members/associado.h"
#include "members/situacaoassociado.h"
#include "members/situacaocontrato.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

using namespace velkor;
using velkor::teste::ComBanco;

namespace {

// Logs in user 3, CAIXA, of company 2, while membro() inserts members of company 1. The difference
// is deliberate test data: a row written by the code shows whether its company came from the
// session or from the member.
class SituacaoContrato : public ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        // Taken by reference, because the functions under test read the session itself; a copy
        // would leave them without this user.
        auto &u = sessao().InfoUsuario;
        u.Usr_Codigo = 3;
        u.Usr_Nome = QStringLiteral("CAIXA");
        u.Usr_EmpCodigo = 2;
        // Reason 5 is the one the cancellations below pass, and the cancelled row must still carry
        // it afterwards.
        dm().executa(QStringLiteral("insert into motivocancelamento (mco_codigo, mco_descricao) values (5, 'MUDOU')"));
    }
    // Inserts a member (pes_natureza 1) who is not excluded, whatever his situation; a test that
    // needs an excluded one updates the row afterwards. An empty CPF is stored as null, not as
    // empty text.
    void membro(qint64 codigo, qint64 contrato, int situacao, const QString &nome = QStringLiteral("JOAO"),
                const QString &cpf = {})
    {
        dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, "
                                    "pes_situacao, pes_excluido, pes_cpfcnpj, emp_codigo) values (?, 1, ?, ?, ?, 0, ?, 1)"),
                     {codigo, contrato, nome, situacao, cpf.isEmpty() ? QVariant() : QVariant(cpf)});
    }
    // A dependant is identified by the holder's code together with his own number. Passing 1 as
    // the last argument creates one already removed, which a later reactivation must leave alone.
    void dependente(qint64 titular, int dep, int excluido = 0)
    {
        dm().executa(QStringLiteral("insert into dependente (pes_codigo, dep_codigo, dep_nome, dep_excluido) "
                                    "values (?, ?, 'FILHO', ?)"),
                     {titular, dep, excluido});
    }
    // Returns the columns of the first row only. Without a row the list is empty, so a comparison
    // with expected values fails instead of reading past the end.
    QVariantList linha(const QString &sql, const QVariantList &v = {})
    {
        QSqlQuery q = dm().executa(sql, v);
        QVariantList r;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i) r << q.value(i);
        return r;
    }
    // An empty result and a null both come out as 0. Where a row must be proved to exist, the
    // tests count rows that meet the condition instead.
    qint64 valor(const QString &sql, const QVariantList &v = {}) { return linha(sql, v).value(0).toLongLong(); }
    // Gives each event as "event|text|flag", in the order written, so that a whole history can be
    // compared at once. An event without text shows an empty middle part, as in "CONTRATO
    // REATIVADO||0".
    QStringList eventos(qint64 codigo)
    {
        QStringList r;
        // The coalesce is needed because in SQL joining text with a null gives null, which would
        // blank the whole line of an event without text.
        QSqlQuery q = dm().executa(QStringLiteral("select pev_evento || '|' || coalesce(pev_texto,'') || '|' || "
                                                  "pev_mostratelacad from pessoaevento where pes_codigo = ? "
                                                  "order by pev_codigo"),
                                   {codigo});
        while (q.next()) r << q.value(0).toString();
        return r;
    }
    // Returns the logged texts in the order they were written, for contem() to search.
    QStringList logs()
    {
        QStringList r;
        QSqlQuery q = dm().executa(QStringLiteral("select log_sql from logsql order by log_codigo"));
        while (q.next()) r << q.value(0).toString();
        return r;
    }
    // Looks for a fragment in each text, ignoring case, so a check does not depend on the rest of
    // the logged statement. An empty list gives false.
    static bool contem(const QStringList &l, const QString &trecho)
    {
        for (const QString &s : l)
            if (s.contains(trecho, Qt::CaseInsensitive)) return true;
        return false;
    }
};

}  // namespace

// Follows contract 57 through a whole cycle. Cancelling keeps row 120 but marks it excluded, and
// adds a second pessoa row that holds the number; reactivating has to remove that second row and
// restore the first, leaving a single row with number 57.
TEST_F(SituacaoContrato, CancelamentoDeixaALinhaQueGuardaONumeroEReativacaoAReaproveita)
{
    membro(120, 57, Ativo, QStringLiteral("PEDRO"), QStringLiteral("529.982.247-25"));
    dependente(120, 1);
    dependente(120, 2, 1);  // excluded before the cancellation
    QStringList fases;
    Progresso p;
    // Collects the phase texts of both cancellation attempts below, as they share the same
    // Progresso.
    p.fase = [&fases](const QString &t) { fases << t; };

    // Reason 0 counts as none. The exact list of phases compared further down also proves that
    // this refused call announced nothing.
    EXPECT_TRUE(CancelaContrato(dm(), 120, 0, p).recusou()) << "a reason is required";
    const Desfecho d = CancelaContrato(dm(), 120, 5, p);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, QStringLiteral("Contrato cancelado com sucesso."));
    EXPECT_EQ(fases, (QStringList{QStringLiteral("CANCELANDO CONTRATO . . ."),
                                  QStringLiteral("GERANDO EVENTO DE CANCELAMENTO PARA O CONTRATO . . ."),
                                  QStringLiteral("GERANDO CONTRATO PARA O USO . . .")}));
    const QDate hoje = QDate::currentDate();
    // Situation 0, excluded, reason 5 and today's date: the row is kept and marked, not deleted,
    // which is what makes a reactivation possible.
    EXPECT_EQ(linha(QStringLiteral("select pes_situacao, pes_excluido, mco_codigo, pes_dtcancelamento from pessoa "
                                   "where pes_codigo = 120 and pes_natureza = 1")),
              (QVariantList{0, 1, 5, hoje}));
    // Both dependants now carry the same flag, one set by the cancellation and one from before, so
    // the flag alone cannot tell the reactivation whom to bring back.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from dependente where pes_codigo = 120 and dep_excluido = 1")), 2);
    // Leaving out 120 picks the placeholder row. It has situation 0 yet is not excluded, its name
    // ends in month and year, such as "CONTRATO CANCELADO 06/2026", and its company is the
    // session's 2, not the member's 1.
    const QVariantList reserva = linha(QStringLiteral(
        "select pes_nome, pes_situacao, pes_excluido, emp_codigo from pessoa where pes_contrato = 57 and pes_codigo <> 120"));
    EXPECT_EQ(reserva, (QVariantList{QStringLiteral("CONTRATO CANCELADO ") + hoje.toString(QStringLiteral("MM/yyyy")), 0,
                                     0, 2}));
    // The text carries the date of the cancellation, and the flag is 0, unlike the events of a
    // block, which have 1.
    EXPECT_EQ(eventos(120), QStringList{QStringLiteral("EXCLUSÃO DO ASSOCIADO|DATA : ") + formataData(hoje) +
                                        QStringLiteral("|0")});
    EXPECT_TRUE(contem(logs(), QStringLiteral("CANCELAMENTO DO CONTRATO 120 PELO USUÁRIO CAIXA")));
    // The update itself is logged too, not just the sentence naming the user.
    EXPECT_TRUE(contem(logs(), QStringLiteral("update pessoa set pes_situacao = 0")));
    // The CPF is found in the same punctuated form in which it was stored.
    EXPECT_TRUE(CpfComContratoCancelado(dm(), QStringLiteral("529.982.247-25")));

    // the placeholder alone does not keep the member from coming back
    EXPECT_FALSE(ContratoEmUso(dm(), 57, 120));
    const Desfecho r = ReativaContrato(dm(), 120, QStringLiteral("FrmArqAssocCancelado"));
    ASSERT_TRUE(r.ok()) << r.texto.toStdString();
    // The date is cleared, but reason 5 stays on the active member. The expected null is built
    // with type QDate because a plain QVariant() has no type and would not compare equal to a null
    // date.
    EXPECT_EQ(linha(QStringLiteral("select pes_situacao, pes_excluido, pes_dtcancelamento, mco_codigo from pessoa "
                                   "where pes_codigo = 120 and pes_natureza = 1")),
              (QVariantList{1, 0, QVariant(QMetaType::fromType<QDate>()), 5}));
    // A placeholder left behind would make this 2, with two rows claiming the same number.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoa where pes_contrato = 57")), 1) << "placeholder removed";
    // only the dependant the cancellation excluded comes back, not the one removed before it
    EXPECT_EQ(valor(QStringLiteral("select count(*) from dependente where pes_codigo = 120 and dep_codigo = 1 and "
                                   "dep_excluido = 0")),
              1);
    // Dependant 2 was already removed when the cancellation ran, so his flag must still be 1.
    EXPECT_EQ(valor(QStringLiteral("select dep_excluido from dependente where pes_codigo = 120 and dep_codigo = 2")),
              1);
    // Searched for instead of compared with the whole list, since the cancellation's event is in
    // the history as well.
    EXPECT_TRUE(eventos(120).contains(QStringLiteral("CONTRATO REATIVADO||0")));
    EXPECT_TRUE(ReativaContrato(dm(), 120, QString()).recusou()) << "not cancelled any more";
}

// A dependant the cancellation excluded, restored and removed again by hand
// while the contract was cancelled, is the office's removal: the
// reactivation leaves him out.
TEST_F(SituacaoContrato, ReativacaoNaoTrazDependenteRemovidoDeNovoAMao)
{
    membro(120, 57, Ativo);
    dependente(120, 1);
    dependente(120, 2);
    ASSERT_TRUE(CancelaContrato(dm(), 120, 5).ok());
    // These two updates leave dependant 2 with the same flag as dependant 1. The reactivation
    // therefore needs more than dep_excluido to know that his present removal is not the
    // cancellation's.
    dm().executa(QStringLiteral("update dependente set dep_excluido = 0 where pes_codigo = 120 and dep_codigo = 2"));
    dm().executa(QStringLiteral("update dependente set dep_excluido = 1 where pes_codigo = 120 and dep_codigo = 2"));
    const Desfecho r = ReativaContrato(dm(), 120, QString());
    ASSERT_TRUE(r.ok());
    // The count in the message is of those left out: one here, dependant 2. Only the beginning of
    // the text is compared.
    EXPECT_TRUE(r.texto.startsWith(QStringLiteral("Contrato reativado com sucesso.\n1 dependente(s) continua(m) "
                                                  "excluído(s)")))
        << r.texto.toStdString();
    EXPECT_EQ(valor(QStringLiteral("select dep_excluido from dependente where pes_codigo = 120 and dep_codigo = 1")),
              0);
    EXPECT_EQ(valor(QStringLiteral("select dep_excluido from dependente where pes_codigo = 120 and dep_codigo = 2")),
              1);
}

// The placeholder row is turned into a real active member with number 57. The reactivation must
// then neither delete that row nor create a second active contract with the same number, so it
// refuses.
TEST_F(SituacaoContrato, ReativacaoRecusadaQuandoOutroAssociadoUsaONumero)
{
    membro(120, 57, Ativo);
    ASSERT_TRUE(CancelaContrato(dm(), 120, 5).ok());
    // the placeholder was taken over for a new member
    dm().executa(QStringLiteral("update pessoa set pes_nome = 'NOVO DONO', pes_situacao = 1 where pes_contrato = 57 "
                                "and pes_codigo <> 120"));
    const Desfecho r = ReativaContrato(dm(), 120, QString());
    EXPECT_TRUE(r.recusou());
    EXPECT_EQ(r.texto, QStringLiteral("Já existe um contrato ativo no sistema com essa numeração."));
    // The refusal leaves the old member as he was, still excluded.
    EXPECT_EQ(valor(QStringLiteral("select pes_excluido from pessoa where pes_codigo = 120 and pes_natureza = 1")), 1);
}

// Blocks and unblocks the same member, then tries to unblock a cancelled one. Each accepted change
// leaves one event and one log entry, and the refused one leaves no event.
TEST_F(SituacaoContrato, BloqueioEDesbloqueioGravamMotivoEventosELog)
{
    membro(10, 10, Ativo);
    ASSERT_TRUE(GravaBloqueio(dm(), 10, Bloquear, QStringLiteral("falta de pagamento"), QStringLiteral("FrmBloDes")).ok());
    // The block writes both columns: situation 2 and pes_natbloqueio 2.
    EXPECT_EQ(linha(QStringLiteral("select pes_situacao, pes_natbloqueio from pessoa where pes_codigo = 10")),
              (QVariantList{2, 2}));
    const Desfecho d = GravaBloqueio(dm(), 10, Desbloquear, QStringLiteral("pagou"), QStringLiteral("FrmBloDes"));
    EXPECT_EQ(d.texto, QStringLiteral("Associado desbloqueado com sucesso."));
    // Unblocking brings back the situation only; pes_natbloqueio keeps the 2 of the last block, so
    // it does not tell by itself that a member is blocked.
    EXPECT_EQ(linha(QStringLiteral("select pes_situacao, pes_natbloqueio from pessoa where pes_codigo = 10")),
              (QVariantList{1, 2}));
    // The reasons are stored in capitals, "pagou" becoming "PAGOU", and the events come in the
    // order of the two calls.
    EXPECT_EQ(eventos(10), (QStringList{QStringLiteral("BLOQUEIO DE ASSOCIADO|FALTA DE PAGAMENTO|1"),
                                        QStringLiteral("DESBLOQUEIO DE ASSOCIADO|PAGOU|1")}));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from logsql where log_tela = 'FrmBloDes' and log_acao = 'U'")), 2);

    // a cancelled member stays cancelled
    membro(11, 11, Cancelado);
    EXPECT_TRUE(GravaBloqueio(dm(), 11, Desbloquear, QStringLiteral("x"), QString()).recusou());
    EXPECT_EQ(valor(QStringLiteral("select pes_situacao from pessoa where pes_codigo = 11")), 0);
    EXPECT_TRUE(eventos(11).isEmpty());
}

// The reason is kept as its event's text alone: an arrow is stored as it is
// written without one; a sign the database cannot hold is refused naming it
// and "Motivo", and nothing changes (never stored as "?").
TEST_F(SituacaoContrato, MotivoDoBloqueioComSetaGuardadoSemSetaEOutroSinalRecusado)
{
    membro(12, 12, Ativo);
    // Two changes are visible in the stored text: the arrow becomes "->" and the letters become
    // capitals, so "Atraso → 3 meses" is kept as "ATRASO -> 3 MESES".
    ASSERT_TRUE(GravaBloqueio(dm(), 12, Bloquear, QStringLiteral("Atraso → 3 meses"), QStringLiteral("FrmBloDes")).ok());
    EXPECT_EQ(eventos(12), QStringList{QStringLiteral("BLOQUEIO DE ASSOCIADO|ATRASO -> 3 MESES|1")});

    membro(13, 13, Ativo);
    // The second sign takes two UTF-16 units in a QString, so the message must name it whole and
    // not just one half of it.
    for (const char *motivo : {"atraso ≥ 3 meses", "atraso 😀"}) {
        SCOPED_TRACE(motivo);
        const Desfecho d = GravaBloqueio(dm(), 13, Bloquear, QString::fromUtf8(motivo), QStringLiteral("FrmBloDes"));
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.campos, QStringList{QStringLiteral("Motivo")});
        // Both reasons have the sign as their second word, and section with index 1 extracts it:
        // "atraso ≥ 3 meses" gives "≥".
        const QString sinal = QString::fromUtf8(motivo).section(u' ', 1, 1);
        EXPECT_TRUE(d.texto.contains(QStringLiteral("no campo \"Motivo\": o caractere \"%1\"").arg(sinal)))
            << d.texto.toStdString();
        // The member is still active and has no event, so the refusal comes without a half-made
        // change.
        EXPECT_EQ(valor(QStringLiteral("select pes_situacao from pessoa where pes_codigo = 13")), int(Ativo));
        EXPECT_TRUE(eventos(13).isEmpty());
    }
    // This looks at the events of both members, so it also covers the arrow stored for member 12.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoaevento where pev_texto containing '?'")), 0);
}

// The member's editor is saving his phone, his row held, when another desk
// blocks, cancels or sends him to the SCPC: the change waits for the save,
// then runs again instead of failing on the held row; both stay.
TEST_F(SituacaoContrato, MudancaEnquantoOCadastroGrava)
{
    // One change to run against the save: the message it must return, and a counting query that
    // gives 1 when the change has reached the row. The change is held as a function because it
    // must start only once the row is held.
    struct Caso {
        const char *nome;
        std::function<Desfecho()> muda;
        const char *feito, *conferencia;
    };
    const QString tela = QStringLiteral("FrmBloDes");
    // The cancellation has to be the last case: it leaves the member at situation 0, and a block
    // is refused for a cancelled member. The SCPC case finds him by contract number 57, the other
    // two by code 120.
    const Caso casos[] = {
        {"bloqueio", [&] { return GravaBloqueio(dm(), 120, Bloquear, QStringLiteral("atraso"), tela); },
         "Associado bloqueado com sucesso.", "select count(*) from pessoa where pes_codigo = 120 and pes_situacao = 2"},
        {"scpc", [&] { return GravaSCPC(dm(), QStringLiteral("57"), 1, QDate(2026, 5, 2), tela); },
         "Associado incluido do scpc com sucesso.", "select count(*) from pessoa where pes_codigo = 120 and pes_scpc = 1"},
        {"cancelamento", [&] { return CancelaContrato(dm(), 120, 5); }, "Contrato cancelado com sucesso.",
         "select count(*) from pessoa where pes_codigo = 120 and pes_situacao = 0 and pes_excluido = 1"},
    };
    membro(120, 57, Ativo, QStringLiteral("PEDRO"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        teste::GravacaoEmCurso cadastro(
            banco(), dm(),
            [&c](TDm &b) {
                // In Firebird a select "with lock" holds the row until its transaction ends, so
                // the change made through dm() finds it taken.
                b.executa(QStringLiteral("select pes_codigo from pessoa where pes_codigo = ? and pes_natureza = 1 "
                                         "with lock"),
                          {120});
                // The phone receives the name of the case, a different value each time round, so
                // the check below cannot pass on what an earlier case saved.
                b.executa(QStringLiteral("update pessoa set pes_fone = ? where pes_codigo = ? and pes_natureza = 1"),
                          {QString::fromLatin1(c.nome), 120});
            },
            QStringLiteral("update pessoa"));
        // Without the row held there would be no conflict to test, so the test stops here.
        ASSERT_TRUE(cadastro.segura()) << cadastro.erro().toStdString();
        const Desfecho d = c.muda();
        // A false result means the change never ran into the save; the checks that follow would
        // then say nothing about waiting.
        EXPECT_TRUE(cadastro.libera()) << "the change did not meet the save: " << cadastro.erro().toStdString();
        EXPECT_EQ(d.texto, QString::fromUtf8(c.feito));
        EXPECT_EQ(valor(QString::fromLatin1(c.conferencia)), 1);
        // The phone saved by the editor must survive next to the change: if the change wrote the
        // row back from older data, the name of this case would be lost.
        EXPECT_EQ(linha(QStringLiteral("select pes_fone from pessoa where pes_codigo = 120")).value(0).toString(),
                  QString::fromLatin1(c.nome));
    }
}

// Two blocked members ask to be released. One request is released, twice over, and the other is
// released only after its member was cancelled.
TEST_F(SituacaoContrato, SolicitacaoDeDesbloqueioELiberacao)
{
    membro(30, 300, Bloqueado, QStringLiteral("ANA"));
    membro(31, 310, Bloqueado, QStringLiteral("BIA"));
    // A reason of blanks alone counts as no reason.
    EXPECT_EQ(SolicitaDesbloqueio(dm(), 30, QStringLiteral("  ")).texto,
              QStringLiteral("Não é possível solicitar um desbloqueio sem motivo."));
    ASSERT_TRUE(SolicitaDesbloqueio(dm(), 30, QStringLiteral("pagou hoje")).ok());
    // A member can have one pending request at a time; the second is refused and the first reason,
    // "PAGOU HOJE", stays.
    EXPECT_EQ(SolicitaDesbloqueio(dm(), 30, QStringLiteral("de novo")).texto,
              QStringLiteral("Esse associado já está aguardando liberação."));
    ASSERT_TRUE(SolicitaDesbloqueio(dm(), 31, QStringLiteral("idade")).ok());
    // Company 2 and staff member 3 come from the session, although ANA was inserted in company 1.
    // Situation 0 marks the request as pending.
    EXPECT_EQ(linha(QStringLiteral("select emp_codigo, plb_obs, plb_situacao, col_codigo, plb_microlog from "
                                   "pessoaliberar where pes_codigo = 30")),
              (QVariantList{2, QStringLiteral("PAGOU HOJE"), 0, 3, QStringLiteral("3 - CAIXA")}));

    // another company's counter does not see them
    EXPECT_TRUE(SolicitacoesPendentes(dm(), 1).isEmpty());
    auto pendentes = SolicitacoesPendentes(dm(), 2);
    // Stops the test if the size is wrong, because both entries are used by index from here on.
    ASSERT_EQ(pendentes.size(), 2);
    EXPECT_EQ(pendentes[0].contrato, 300);
    EXPECT_EQ(pendentes[0].situacao, QStringLiteral("BLOQUEADO"));

    // nothing marked still succeeds and changes nothing
    EXPECT_TRUE(LiberaSolicitacoes(dm(), {}, QStringLiteral("FrmSol")).ok());
    // Both requests are still pending, so an empty selection is not taken to mean all of them.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoaliberar where plb_situacao = 0")), 2);

    // The list read earlier is kept and reused below, when it no longer matches the database, just
    // as a screen left open would hold it.
    const Desfecho d = LiberaSolicitacoes(dm(), {pendentes[0]}, QStringLiteral("FrmSol"));
    EXPECT_EQ(d.texto, QStringLiteral("Solicitações liberadas com sucesso."));
    // The request moves from 0 to 1 and records who released it and on what day.
    EXPECT_EQ(linha(QStringLiteral("select plb_situacao, col_liberou, plb_dtliberou from pessoaliberar where "
                                   "pes_codigo = 30")),
              (QVariantList{1, 3, QDate::currentDate()}));
    EXPECT_EQ(valor(QStringLiteral("select pes_situacao from pessoa where pes_codigo = 30")), 1);
    EXPECT_EQ(valor(QStringLiteral("select pes_situacao from pessoa where pes_codigo = 31")), 2);
    // The event repeats the reason given with the request, as the release itself does not ask for
    // one.
    EXPECT_EQ(eventos(30), QStringList{QStringLiteral("DESBLOQUEIO DE ASSOCIADO|PAGOU HOJE|1")});
    EXPECT_EQ(valor(QStringLiteral("select count(*) from logsql where log_tela = 'FrmSol'")), 2);

    // released twice (another workstation's list): nothing more happens
    EXPECT_TRUE(LiberaSolicitacoes(dm(), {pendentes[0]}, QStringLiteral("FrmSol")).ok());
    // A second event here would mean that the release does not check whether the request is still
    // pending.
    EXPECT_EQ(eventos(30).size(), 1);
    // the member cancelled meanwhile is not made active by the release
    ASSERT_TRUE(CancelaContrato(dm(), 31, 5).ok());
    // The call succeeds although the member cannot be activated; what matters is that his row
    // stays cancelled, as checked next.
    ASSERT_TRUE(LiberaSolicitacoes(dm(), {pendentes[1]}, QStringLiteral("FrmSol")).ok());
    EXPECT_EQ(linha(QStringLiteral("select pes_situacao, pes_excluido from pessoa where pes_codigo = 31 and "
                                   "pes_natureza = 1")),
              (QVariantList{0, 1}));
}

// One member for each situation. Only the three blocked ones, 2, 3 and 4, may change, and only
// they may get an event and a log entry.
TEST_F(SituacaoContrato, AtivacaoEmGrupoSoRegistraQuemMudou)
{
    membro(1, 1, Ativo);
    membro(2, 2, Bloqueado);
    membro(3, 3, BloqueadoFuneral);
    membro(4, 4, BloqueadoFarmacia);
    membro(5, 5, Cancelado);
    // membro() inserts every member as not excluded, so the cancelled one is marked here to look
    // like a real cancellation.
    dm().executa(QStringLiteral("update pessoa set pes_excluido = 1 where pes_codigo = 5"));
    QStringList passos;
    Progresso p;
    p.passo = [&passos](const QString &t, int, int) { passos << t; };
    const Desfecho d = AtivaAssociadosBloqueados(dm(), p, QStringLiteral("FrmAtiva"));
    EXPECT_EQ(d.texto, QStringLiteral("Contratos ativados com sucesso."));
    // The total counts the members to activate, not the five in the table: the third step reads "3
    // de 3". Fewer steps would give an empty text here instead of reading past the list.
    EXPECT_EQ(passos.value(2), QStringLiteral("Ativando contrato 3 de 3"));
    // Four active members: number 1, who already was, and the three just activated.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoa where pes_situacao = 1")), 4);
    EXPECT_EQ(valor(QStringLiteral("select pes_situacao from pessoa where pes_codigo = 5")), 0);
    EXPECT_TRUE(eventos(1).isEmpty());
    for (qint64 c : {2, 3, 4})
        EXPECT_EQ(eventos(c), QStringList{QStringLiteral("DESBLOQUEIO DE ASSOCIADOS|ATIVAÇÃO EM GRUPO DE ASSOCIADOS|1")});
    EXPECT_EQ(valor(QStringLiteral("select count(*) from logsql where log_tela = 'FrmAtiva'")), 3);
}

// Enters a member in the SCPC and takes him out again: pessoa shows the present state, while
// pessoascpc keeps a row for each action.
TEST_F(SituacaoContrato, ScpcIncluiERetiraComHistorico)
{
    membro(40, 400, Ativo);
    const QDate data(2026, 5, 2);
    // Both missing fields are reported in one answer, in this order, instead of stopping at the
    // first.
    EXPECT_EQ(GravaSCPC(dm(), QString(), 1, QDate(), QString()).campos,
              (QStringList{QStringLiteral("Associado"), QStringLiteral("Data da inclusão")}));
    EXPECT_EQ(GravaSCPC(dm(), QStringLiteral("999"), 1, data, QString()).texto, QStringLiteral("Associado não encontrado."));
    // The last two characters are the letter O, not zeros. Text that is not a number must get the
    // same answer as an unknown contract, and must not be read as contract 4.
    EXPECT_EQ(GravaSCPC(dm(), QStringLiteral("4OO"), 1, data, QString()).texto, QStringLiteral("Associado não encontrado."));

    // The third argument chooses the action: 1 enters the member, 0 takes him out.
    EXPECT_EQ(GravaSCPC(dm(), QStringLiteral("400"), 1, data, QStringLiteral("FrmScpc")).texto,
              QStringLiteral("Associado incluido do scpc com sucesso."));
    EXPECT_EQ(linha(QStringLiteral("select pes_scpc, pes_scpcdata from pessoa where pes_codigo = 40")),
              (QVariantList{1, data}));
    EXPECT_EQ(GravaSCPC(dm(), QStringLiteral("400"), 0, data.addDays(9), QStringLiteral("FrmScpc")).texto,
              QStringLiteral("Associado retirado do scpc com sucesso."));
    // Taking him out clears the date on the member; the date given with the removal is kept in the
    // history only.
    EXPECT_EQ(linha(QStringLiteral("select pes_scpc, pes_scpcdata from pessoa where pes_codigo = 40")),
              (QVariantList{0, QVariant(QMetaType::fromType<QDate>())}));
    QSqlQuery h = dm().executa(QStringLiteral("select psc_acao, psc_dtnegativacao, psc_usuario, psc_dtinclusao from "
                                              "pessoascpc where pes_codigo = 40 order by psc_codigo"));
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toInt(), 1);
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toInt(), 0);
    // Here psc_dtnegativacao holds the date passed to the call, 2026-05-11, nine days after the
    // first.
    EXPECT_EQ(h.value(1).toDate(), data.addDays(9));
    EXPECT_EQ(h.value(2).toString(), QStringLiteral("3 - CAIXA"));
    // In contrast, psc_dtinclusao is the day the row was written, whatever date the user gave.
    EXPECT_EQ(h.value(3).toDate(), QDate::currentDate());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from logsql where log_tela = 'FrmScpc'")), 2);
}

// Deleting from the list marks the member and his dependants as excluded, as a cancellation does,
// but asks for no reason and leaves the situation as it was.
TEST_F(SituacaoContrato, ExclusaoDaListaMarcaAssociadoEDependentes)
{
    membro(50, 500, Ativo);
    dependente(50, 1);
    dependente(50, 2, 1);  // removed by the office before
    const Desfecho d = ExcluiContrato(dm(), 50, QStringLiteral("FrmAssociado"));
    EXPECT_EQ(d.texto, QStringLiteral("Exclusão efetuada com sucesso"));
    // The situation is still 1, so an excluded member may well be an active one by situation: both
    // columns have to be read.
    EXPECT_EQ(linha(QStringLiteral("select pes_excluido, pes_dtcancelamento, pes_situacao from pessoa where "
                                   "pes_codigo = 50")),
              (QVariantList{1, QDate::currentDate(), 1}));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from dependente where pes_codigo = 50 and dep_excluido = 1")), 2);
    EXPECT_EQ(eventos(50), QStringList{QStringLiteral("EXCLUSÃO DE CONTRATO|EXCLUSÃO DE CONTRATO|1")});
    EXPECT_EQ(valor(QStringLiteral("select count(*) from logsql where log_tela = 'FrmAssociado'")), 2);
    EXPECT_TRUE(ExcluiContrato(dm(), 50, QString()).recusou()) << "already excluded";
    // A deleted contract can be reactivated as well, although its situation never became 0.
    ASSERT_TRUE(ReativaContrato(dm(), 50, QString()).ok());
    EXPECT_EQ(valor(QStringLiteral("select dep_excluido from dependente where pes_codigo = 50 and dep_codigo = 1")),
              0);
    EXPECT_EQ(valor(QStringLiteral("select dep_excluido from dependente where pes_codigo = 50 and dep_codigo = 2")),
              1) << "the dependant removed before the delete stays removed";
}

// The last day still counts. With today at 2026-06-30, a limit of that same day is within the
// period, one of 2026-06-29 is not, and neither is a null date.
TEST(Carencia, LaranjaAteOUltimoDia)
{
    const QDate hoje(2026, 6, 30);
    EXPECT_TRUE(EmCarencia(hoje.addDays(10), hoje));
    EXPECT_TRUE(EmCarencia(hoje, hoje));
    EXPECT_FALSE(EmCarencia(hoje.addDays(-1), hoje));
    EXPECT_FALSE(EmCarencia(QDate(), hoje));
}

TEST_F(SituacaoContrato, VerificacaoDeSituacao)
{
    const QDate atualizado(2026, 1, 1);
    const QVariant nula(QMetaType::fromType<QDate>());
    // The values follow the insert below: code, name, situation, pes_natbloqueio, message and date
    // of the last update. Member 5 was never updated, and there is no member 99.
    const QVariantList membros[] = {{1, "ATIVO COM MSG", 1, 0, "LIGAR ANTES", atualizado},
                                    {2, "IDADE", 2, 3, QVariant(), atualizado},
                                    {3, "FARMACIA", 4, 0, "  ", atualizado},
                                    {4, "FUNERAL", 3, 0, "VER COBRANCA", atualizado},
                                    {5, "SEM MOTIVO", 2, 0, QVariant(), nula}};
    for (const auto &m : membros)
        dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, "
                                    "pes_situacao, pes_natbloqueio, pes_mensagem, pes_dtultatcad) values "
                                    "(?, 1, 0, ?, ?, ?, ?, ?)"),
                     m);
    const QDate hoje(2026, 6, 30);  // 180 days after 2026-01-01
    const QString sistema = QStringLiteral("*** AVISOS DO SISTEMA ***");
    const QString cadastro = QStringLiteral("*** AVISOS DO CADASTRO ***");
    // The expected lines are the system heading, the reason, the blocked notice, a blank, the
    // register heading and the message. An active member has no notice line, so his list has five
    // entries instead of six. Situation 2 takes its reason from pes_natbloqueio: 3 gives the age
    // limit, 0 a line of two spaces.
    const struct {
        qint64 codigo;
        bool mostra, bloqueado;
        QStringList linhas;
    } casos[] = {
        {1, true, false, {sistema, QString(), QString(), cadastro, QStringLiteral("LIGAR ANTES")}},
        {2, true, true,
         {sistema, QStringLiteral("LIMITE DE IDADE EXCEDIDO, AGUARDANDO LIBERAÇÃO."), QStringLiteral("ASSOCIADO BLOQUEADO."),
          QString(), cadastro, QString()}},
        {3, true, true,
         {sistema, QStringLiteral("PENDÊNCIA FARMÁCIA, ENTRE EM CONTATO COM O SETOR DE COBRAMÇA."),
          QStringLiteral("ASSOCIADO BLOQUEADO."), QString(), cadastro, QStringLiteral("  ")}},
        {4, true, true,
         {sistema, QStringLiteral("TITULAR FALECIDO, ENTRE EM CONTATO COM O SETOR DE COBRAMÇA."),
          QStringLiteral("ASSOCIADO BLOQUEADO."), QString(), cadastro, QStringLiteral("VER COBRANCA")}},
        {5, true, true,
         {sistema, QStringLiteral("  "), QStringLiteral("ASSOCIADO BLOQUEADO."), QString(), cadastro, QString()}},
        {99, false, false, {}},
    };
    for (const auto &c : casos) {
        const AvisoAssociado a = AvaliaSituacaoAssociado(dm(), c.codigo, hoje);
        EXPECT_EQ(a.mostraAviso, c.mostra) << c.codigo;
        EXPECT_EQ(a.bloqueado, c.bloqueado) << c.codigo;
        EXPECT_EQ(a.linhas, c.linhas) << c.codigo;
        // Neither the number of days nor the user's setting has been filled in yet, so no review
        // is due, not even for member 5.
        EXPECT_FALSE(a.revisaoDevida) << "review switched off";
    }

    // The review needs two settings: the number of days here and the user's own flag below. With
    // only this one set, nothing is due.
    sessao().InfoCfg.Cfg_QtdeDiaAtCad = 180;
    EXPECT_FALSE(AvaliaSituacaoAssociado(dm(), 1, hoje).revisaoDevida) << "only users who ask for it";
    sessao().InfoUsuario.Usr_SolAtCadastral = 1;
    // The limit is inclusive: exactly 180 days since 2026-01-01 is due, while one day less, 179,
    // is not.
    EXPECT_TRUE(AvaliaSituacaoAssociado(dm(), 1, hoje).revisaoDevida);
    EXPECT_FALSE(AvaliaSituacaoAssociado(dm(), 1, hoje.addDays(-1)).revisaoDevida);
    // A null date makes the review due whatever the day; 100 days earlier, even a member updated
    // on 2026-01-01 would not be due.
    EXPECT_TRUE(AvaliaSituacaoAssociado(dm(), 5, hoje.addDays(-100)).revisaoDevida) << "never updated";
}

// Each status with and without a record message: the blocking ones (2, 3 and
// 4) always warn with their reason; the others only when there is a message.
TEST_F(SituacaoContrato, AvisoPorSituacaoComESemMensagem)
{
    const QString sistema = QStringLiteral("*** AVISOS DO SISTEMA ***");
    const QString cadastro = QStringLiteral("*** AVISOS DO CADASTRO ***");
    const QString bloqueado = QStringLiteral("ASSOCIADO BLOQUEADO.");
    // The reason drives all the expectations: an empty one means the member is not blocked. All
    // rows are inserted with pes_natbloqueio 2, which decides the text of situation 2 but not that
    // of 3 and 4.
    const struct {
        int situacao;
        const char *motivo;  // empty: not blocked
    } situacoes[] = {
        {Cancelado, ""},
        {Ativo, ""},
        {Bloqueado, "ASSOCIADO BLOQUEADO POR USUÁRIO."},
        {BloqueadoFuneral, "TITULAR FALECIDO, ENTRE EM CONTATO COM O SETOR DE COBRAMÇA."},
        {BloqueadoFarmacia, "PENDÊNCIA FARMÁCIA, ENTRE EM CONTATO COM O SETOR DE COBRAMÇA."},
    };
    // Raised before each insert, it gives the ten combinations the codes 101 to 110.
    qint64 codigo = 100;
    for (const auto &s : situacoes) {
        for (const QVariant &mensagem : {QVariant(), QVariant(QStringLiteral("LIGAR ANTES"))}) {
            ++codigo;
            dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, "
                                        "pes_situacao, pes_natbloqueio, pes_mensagem) values (?, 1, 0, 'X', ?, 2, ?)"),
                         {codigo, s.situacao, mensagem});
            const QString motivo = QString::fromUtf8(s.motivo);
            const bool bloqueia = !motivo.isEmpty();
            const bool comMensagem = !mensagem.isNull();
            QStringList linhas;
            // Builds the expected lines. An active member with a message gets five, the reason
            // being empty; a blocked one gets six, and a null message becomes an empty last line.
            if (bloqueia || comMensagem) {
                linhas << sistema << motivo;
                if (bloqueia) linhas << bloqueado;
                linhas << QString() << cadastro << mensagem.toString();
            }
            const AvisoAssociado a = AvaliaSituacaoAssociado(dm(), codigo, QDate(2026, 6, 30));
            SCOPED_TRACE(testing::Message() << "situação " << s.situacao << (comMensagem ? " com" : " sem")
                                            << " mensagem");
            EXPECT_EQ(a.mostraAviso, bloqueia || comMensagem);
            EXPECT_EQ(a.bloqueado, bloqueia);
            EXPECT_EQ(a.linhas, linhas);
        }
    }
}
