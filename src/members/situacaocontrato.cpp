/*
 * Moves a member's contract between its states: excluded, cancelled, blocked, active again, and
 * listed in or out of the scpc. Most changes share one shape: a repeatable transaction runs an
 * update whose conditions also test the present state, the row count tells whether it applied, and
 * an event is written on the member. Cancelling and reactivating are a pair: the first marks the
 * dependants it takes and leaves a placeholder row holding the contract number, the second uses
 * that mark and removes that row. An unblock request waits in pessoaliberar with situation 0 until
 * it is released.
 */
#include "members/situacaocontrato.h"

#include "core/base/carimbos.h"
#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"
#include "core/database/auditoria.h"
#include "core/database/linhas.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "members/associado.h"
#include "members/buscasassociado.h"
#include "core/base/textos.h"
#include "core/database/medidascolunas.h"

#include <QSqlQuery>

namespace velkor {

namespace {
QString cod(qint64 c) { return QString::number(c); }

// A statement run and written to logsql under the screen's name.
int executaAuditado(TDm &dm, const QString &sql, const QVariantList &valores, const QString &tela)
{
    // The row count is handed back because callers use it to learn whether their conditions
    // matched. The statement is logged even when it changed nothing.
    const int n = dm.executaComando(sql, valores);
    GravaLogSql(sql, valores, tela);
    return n;
}

// Reads the first column of the first row, as a count query returns it; no row gives 0.
qint64 contagem(TDm &dm, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q = dm.executa(sql, valores);
    return ProximaLinha(dm, q) ? q.value(0).toLongLong() : 0;
}

// The row that only keeps a cancelled contract's number: never edited since.
const QString CondicaoReserva = QStringLiteral(
    "(pes_situacao = 0 and pes_nome like 'CONTRATO CANCELADO __/____')");

// The error outcome with the database's own message after a fixed text.
Desfecho gravaComPrefixo(TDm &dm, const QString &form, const QString &prefixo, const std::function<Desfecho()> &f)
{
    // comMotivo goes together with the prefix: the fixed text comes first and the database's
    // message follows it.
    OpcoesGravacao o;
    o.form = form;
    o.falha = prefixo;
    o.comMotivo = true;
    return ExecutaGravacaoRepetindo(dm, o, f);
}
// Marks the dependants this exclusion takes, so that a reactivation brings
// back those and not one the office had removed before.
void ExcluiDependentesDoContrato(TDm &dm, qint64 codigo, const QString &tela)
{
    // The filter passes over dependants already excluded, so they never receive the mark. Dropping
    // it would make a reactivation restore them as well.
    executaAuditado(dm,
                    QStringLiteral("update dependente set dep_excluido = 1, dep_excluidocontrato = 1 "
                                   "where pes_codigo = ? and coalesce(dep_excluido,0) = 0"),
                    {codigo}, tela);
}
}  // namespace

// The position in the list is the value of pes_situacao, so the order may not change. A value
// outside 0 to 4 gives an empty text.
QString TextoSituacaoContrato(int situacao)
{
    static const QStringList textos = {QStringLiteral("CANCELADO"), QStringLiteral("ATIVO"),
                                       QStringLiteral("BLOQUEADO"), QStringLiteral("BLOQUEADO FUNERAL"),
                                       QStringLiteral("BLOQUEADO FARMACIA")};
    return textos.value(situacao);
}

// Unlike a cancellation, this leaves pes_situacao as it was, records no reason code and creates no
// placeholder row for the number. ReativaContrato accepts such a contract too, as it looks only at
// pes_excluido.
Desfecho ExcluiContrato(TDm &dm, qint64 codigo, const QString &tela)
{
    OpcoesGravacao o;
    o.form = tela;
    o.falha.clear();  // the database's own message
    return ExecutaGravacaoRepetindo(dm, o, [&] {
        // The update doubles as the existence test: a second exclusion of the same member matches
        // no row and is refused before his dependants are touched.
        if (executaAuditado(dm,
                            QStringLiteral("update pessoa set pes_excluido = 1, pes_dtcancelamento = current_date "
                                           "where pes_natureza = 1 and pes_codigo = ? and coalesce(pes_excluido,0) = 0"),
                            {codigo}, tela) == 0)
            return Desfecho::recusado(QStringLiteral("O associado não foi encontrado, talvez já tenha sido excluído."));
        ExcluiDependentesDoContrato(dm, codigo, tela);
        const QString evento = QStringLiteral("EXCLUSÃO DE CONTRATO");
        GravaEventoPessoa(cod(codigo), tela, evento, false, QStringLiteral("1"), evento);
        return Desfecho::feito(ExclusaoEfetuada);
    });
}

// CondicaoReserva recognises the placeholder row by this exact shape, two digits, a slash and four
// digits, as in "CONTRATO CANCELADO 03/2024". Change the format and the pattern together, or
// numbers of cancelled contracts will look taken.
QString NomeContratoCancelado(const QDate &dia)
{
    return QStringLiteral("CONTRATO CANCELADO ") + dia.toString(QStringLiteral("MM/yyyy"));
}

// The placeholder rows do not count, since they are inserted without a cancellation date or CPF. A
// member removed through ExcluiContrato while active does not count either, because his status is
// not 0.
bool CpfComContratoCancelado(TDm &dm, const QString &cpf)
{
    // Without this, a blank CPF would be compared with the records that have a blank one.
    if (cpf.trimmed().isEmpty()) return false;
    return contagem(dm,
                    QStringLiteral("select count(pes_codigo) from pessoa where pes_situacao = 0 and pes_natureza = 1 "
                                   "and pes_dtcancelamento is not null and pes_cpfcnpj = ?"),
                    {cpf.trimmed()}) > 0;
}

// The member's row is kept, closed and excluded, and a second row with the same contract number is
// inserted to stand for it. The phases shown to the user follow the order of the writes, and a
// repeated run shows them again.
Desfecho CancelaContrato(TDm &dm, qint64 codigo, qint64 motivo, const Progresso &etapa)
{
    // Refused before a transaction is opened; the reason code is stored in mco_codigo.
    if (motivo <= 0) return Desfecho::recusado(QStringLiteral("Selecione um motivo para efetuar o cancelamento."));
    const QString tela = QStringLiteral("FrmCancelamentoContrato");
    OpcoesGravacao o;
    o.form = tela;
    o.falha = QStringLiteral("Não foi possível cancelar o contrato selecionado.");
    return ExecutaGravacaoRepetindo(dm, o, [&] {
        // Taken once, so that the cancellation date, the event and the month in the placeholder's
        // name agree even around midnight.
        const QDate hoje = QDate::currentDate();
        QSqlQuery q = dm.executa(QStringLiteral("select pes_contrato from pessoa where pes_natureza = 1 and "
                                                "pes_codigo = ? and coalesce(pes_excluido,0) = 0"),
                                 {codigo});
        // An excluded member is filtered out, so cancelling twice stops here and no second
        // placeholder is created.
        if (!ProximaLinha(dm, q))
            return Desfecho::recusado(QStringLiteral("O associado não foi encontrado, talvez já tenha sido cancelado."));
        // Kept as the variant read, so it goes into the new row just as it is stored.
        const QVariant contrato = q.value(0);
        etapa.mostraFase(QStringLiteral("CANCELANDO CONTRATO . . ."));
        executaAuditado(dm,
                        QStringLiteral("update pessoa set pes_situacao = 0, pes_dtcancelamento = ?, pes_excluido = 1, "
                                       "mco_codigo = ? where pes_natureza = 1 and pes_codigo = ?"),
                        {hoje, motivo, codigo}, tela);
        ExcluiDependentesDoContrato(dm, codigo, tela);
        etapa.mostraFase(QStringLiteral("GERANDO EVENTO DE CANCELAMENTO PARA O CONTRATO . . ."));
        GravaEventoPessoa(cod(codigo), tela, QStringLiteral("EXCLUSÃO DO ASSOCIADO"), false, QStringLiteral("0"),
                          QStringLiteral("DATA : ") + formataData(hoje));
        etapa.mostraFase(QStringLiteral("GERANDO CONTRATO PARA O USO . . ."));
        // The values matter to other queries: status 0 and this name make it a placeholder, and
        // pes_excluido 0 keeps it among the rows that were not removed. It belongs to the company
        // of the logged-in user, not to the one on the cancelled member's row.
        dm.executa(QStringLiteral("insert into pessoa (pes_codigo, pes_contrato, pes_natureza, pes_nome, pes_situacao, "
                                  "pes_excluido, emp_codigo) values (?, ?, 1, ?, 0, 0, ?)"),
                   {dm.GeraCodigo(QStringLiteral("gen_associado")), contrato, NomeContratoCancelado(hoje),
                    sessao().InfoUsuario.Usr_EmpCodigo});
        GravaLogSql(QStringLiteral("CANCELAMENTO DO CONTRATO ") + cod(codigo) + QStringLiteral(" PELO USUÁRIO ") +
                        sessao().InfoUsuario.Usr_Nome,
                    QString());
        return Desfecho::feito(QStringLiteral("Contrato cancelado com sucesso."));
    });
}

// Any action other than Bloquear unblocks. Both ways write pes_natbloqueio as 2, which the status
// warning reads only while the status is Bloqueado.
Desfecho GravaBloqueio(TDm &dm, qint64 codigo, int acao, const QString &motivo, const QString &tela)
{
    const bool bloqueia = acao == Bloquear;
    const QString falha = bloqueia ? QStringLiteral("Não foi possível bloquear o associado, tente novamente.")
                                   : QStringLiteral("Não foi possível desbloquear o associado, tente novamente.");
    // The reason is kept as the event's text alone.
    const RotulosDaGravacao rotulos(dm, {{"pev_texto", "Motivo"}});
    // The condition takes every status above 0, so unblocking also lifts a funeral or pharmacy
    // block, and blocking replaces one with the plain blocked status.
    return gravaComPrefixo(dm, tela, falha, [&] {
        // a cancelled member is never blocked or made active here
        if (executaAuditado(dm,
                            QStringLiteral("update pessoa set pes_situacao = ?, pes_natbloqueio = 2 where "
                                           "pes_natureza = 1 and pes_codigo = ? and pes_situacao > 0 and "
                                           "coalesce(pes_excluido,0) = 0"),
                            {bloqueia ? Bloqueado : Ativo, codigo}, tela) == 0)
            return Desfecho::recusado(QStringLiteral("O associado está cancelado, por favor verifique."));
        GravaEventoPessoa(cod(codigo), tela,
                          bloqueia ? QStringLiteral("BLOQUEIO DE ASSOCIADO") : QStringLiteral("DESBLOQUEIO DE ASSOCIADO"),
                          false, QStringLiteral("1"), EmMaiusculas(motivo.trimmed()));
        return Desfecho::feito(bloqueia ? QStringLiteral("Associado bloqueado com sucesso.")
                                        : QStringLiteral("Associado desbloqueado com sucesso."));
    });
}

// A request is pending while plb_situacao is 0; releasing it sets 1, after which a new one can be
// made.
bool AguardandoLiberacao(TDm &dm, qint64 codigo)
{
    return contagem(dm, QStringLiteral("select count(pes_codigo) from pessoaliberar where plb_situacao = 0 and "
                                       "pes_codigo = ?"),
                    {codigo}) > 0;
}

// Only records the request: the member stays blocked until LiberaSolicitacoes handles it.
Desfecho SolicitaDesbloqueio(TDm &dm, qint64 codigo, const QString &justificativa)
{
    // Asked first, so a user with a request already waiting is told so even when he typed no
    // reason.
    if (AguardandoLiberacao(dm, codigo))
        return Desfecho::recusado(QStringLiteral("Esse associado já está aguardando liberação."));
    if (justificativa.trimmed().isEmpty())
        return Desfecho::recusado(QStringLiteral("Não é possível solicitar um desbloqueio sem motivo."));
    const QString tela = QStringLiteral("FrmAvisoAssociado");
    OpcoesGravacao o;
    o.form = tela;
    o.falha = QStringLiteral("Erro ao solicitar desbloqueio.");
    return ExecutaGravacao(dm, o, [&] {
        const auto &u = sessao().InfoUsuario;
        // The code comes from the generator inside the statement, so the values listed start with
        // the company and go straight on to the member.
        dm.executa(QStringLiteral("insert into pessoaliberar (emp_codigo, plb_codigo, pes_codigo, plb_obs, plb_data, "
                                  "plb_microlog, plb_hora, col_codigo, plb_situacao) values "
                                  "(?, gen_id(gen_pessoaliberar,1), ?, ?, ?, ?, ?, ?, 0)"),
                   {u.Usr_EmpCodigo, codigo, TextoValor(EmMaiusculas(justificativa), true), QDate::currentDate(),
                    UsuarioLog(), horaAtual(), u.Usr_Codigo});
        return Desfecho::feito(QStringLiteral("Solicitação de desbloqueio enviada para o responsável com sucesso."));
    });
}

namespace {
// The colaborador shown is the text UsuarioLog gave when the request was made, not a name looked
// up by code.
const ColunasRegistro<SolicitacaoDesbloqueio> &colunasSolicitacao()
{
    static const ColunasRegistro<SolicitacaoDesbloqueio> c = [] {
        using S = SolicitacaoDesbloqueio;
        ColunasRegistro<S> t;
        // The status is tested for null before it is converted: a request whose member row is
        // missing gets an empty text, where a plain conversion would give 0 and show CANCELADO.
        t.inteiro(QStringLiteral("plb_codigo"), &S::codigo)
            .inteiro(QStringLiteral("pes_codigo"), &S::pessoa)
            .inteiro(QStringLiteral("pes_contrato"), &S::contrato)
            .data(QStringLiteral("plb_data"), &S::data)
            .texto(QStringLiteral("plb_hora"), &S::hora)
            .texto(QStringLiteral("pes_nome"), &S::nome)
            .texto(QStringLiteral("plb_microlog"), &S::colaborador)
            .texto(QStringLiteral("plb_obs"), &S::motivo)
            .leitura(QStringLiteral("pes_situacao"), [](S &s, const QVariant &v) {
                s.situacao = v.isNull() ? QString() : TextoSituacaoContrato(v.toInt());
            });
        return t;
    }();
    return c;
}
}  // namespace

// The left join keeps a request in the list even if its member is not found, with name and
// contract empty. The oldest requests come first, and the code settles ties within the same time.
QList<SolicitacaoDesbloqueio> SolicitacoesPendentes(TDm &dm, int empresa)
{
    return colunasSolicitacao().lista(
        dm,
        QStringLiteral("select l.plb_codigo, l.pes_codigo, p.pes_contrato, l.plb_data, l.plb_hora, p.pes_nome, "
                       "l.plb_microlog, l.plb_obs, p.pes_situacao from pessoaliberar l "
                       "left join pessoa p on p.pes_codigo = l.pes_codigo and p.pes_natureza = 1 "
                       "where l.plb_situacao = 0 and l.pes_codigo > 0 and l.emp_codigo = ? "
                       "order by l.plb_data, l.plb_hora, l.plb_codigo"),
        {empresa});
}

// All the marked requests are released in one transaction. Only the request and member codes and
// the reason are used from each entry; whether it is still pending is asked of the database, not
// of the list.
Desfecho LiberaSolicitacoes(TDm &dm, const QList<SolicitacaoDesbloqueio> &marcadas, const QString &tela)
{
    OpcoesGravacao o;
    o.form = tela;
    return ExecutaGravacaoRepetindo(dm, o, [&] {
        const auto &u = sessao().InfoUsuario;
        for (const auto &s : marcadas) {
            // Closing the request comes first and serves as the guard: if somebody else released
            // it meanwhile, no row matches and the member gets neither a second status change nor
            // a second event.
            if (executaAuditado(dm,
                                QStringLiteral("update pessoaliberar set plb_situacao = 1, col_liberou = ?, "
                                               "plb_dtliberou = ?, plb_hrliberou = ? where plb_codigo = ? and "
                                               "plb_situacao = 0"),
                                {u.Usr_Codigo, QDate::currentDate(), horaAtual(), s.codigo}, tela) == 0)
                continue;
            // The status condition keeps a member cancelled after his request from being made
            // active.
            executaAuditado(dm,
                            QStringLiteral("update pessoa set pes_situacao = 1 where pes_natureza = 1 and "
                                           "pes_codigo = ? and pes_situacao > 0 and coalesce(pes_excluido,0) = 0"),
                            {s.pessoa}, tela);
            GravaEventoPessoa(cod(s.pessoa), tela, QStringLiteral("DESBLOQUEIO DE ASSOCIADO"), false,
                              QStringLiteral("1"), s.motivo);
        }
        return Desfecho::feito(QStringLiteral("Solicitações liberadas com sucesso."));
    });
}

// Lifts every kind of block, statuses above 1, for all members not excluded, whatever their
// company. Cancelled members have status 0 and are left out.
Desfecho AtivaAssociadosBloqueados(TDm &dm, const Progresso &progresso, const QString &tela)
{
    OpcoesGravacao o;
    o.form = tela;
    o.falha = QStringLiteral("Não foi possível ativar os contratos, tente novamente mais tarde.");
    return ExecutaGravacaoRepetindo(dm, o, [&] {
        // only the members whose status changes get an event
        QList<qint64> codigos;
        // The codes are gathered before anything is updated, in a list local to the function so
        // that a repeated run does not add to the former one.
        QSqlQuery q = dm.executa(QStringLiteral("select pes_codigo from pessoa where pes_natureza = 1 and "
                                                "coalesce(pes_excluido,0) = 0 and pes_situacao > 1"));
        while (ProximaLinha(dm, q)) codigos << q.value(0).toLongLong();
        // Closes the cursor before the loop starts changing the rows it selected.
        q.finish();
        const QString sql = QStringLiteral("update pessoa set pes_situacao = 1 where pes_codigo = ? and "
                                           "pes_natureza = 1");
        // Prepared once and run for each member, which spares preparing the same text again for a
        // large group.
        QSqlQuery cmd = dm.prepara(sql);
        for (int i = 0; i < codigos.size(); ++i) {
            progresso.mostraPasso(QStringLiteral("Ativando contrato %1 de %2").arg(i + 1).arg(codigos.size()), i + 1,
                                  int(codigos.size()));
            dm.executaPreparado(cmd, {codigos[i]});
            // The prepared command does not pass through executaAuditado, so the log entry has to
            // be written here.
            GravaLogSql(sql, {codigos[i]}, tela);
            GravaEventoPessoa(cod(codigos[i]), tela, QStringLiteral("DESBLOQUEIO DE ASSOCIADOS"), false,
                              QStringLiteral("1"), QStringLiteral("ATIVAÇÃO EM GRUPO DE ASSOCIADOS"));
        }
        return Desfecho::feito(QStringLiteral("Contratos ativados com sucesso."));
    });
}

// Tells whether a living row other than exceto holds the number. Placeholders are not counted:
// after contract 120 is cancelled, its old row is excluded and its new one is a placeholder, so
// the answer is false. Once the placeholder is edited into a real member, it no longer fits the
// pattern and the number is in use.
bool ContratoEmUso(TDm &dm, qint64 contrato, qint64 exceto)
{
    return contagem(dm,
                    QStringLiteral("select count(pes_codigo) from pessoa where pes_natureza = 1 and "
                                   "coalesce(pes_excluido,0) = 0 and pes_contrato = ? and pes_codigo <> ? and not ") +
                        CondicaoReserva,
                    {contrato, exceto}) > 0;
}

// Undoes either a cancellation or a plain exclusion. The order matters: the number is confirmed
// free, the placeholder is deleted, and only then does the old row come back, so two living rows
// never share the number.
Desfecho ReativaContrato(TDm &dm, qint64 codigo, const QString &tela)
{
    OpcoesGravacao o;
    o.form = tela;
    o.falha = QStringLiteral("Não foi possível reativar o contrato selecionado.");
    return ExecutaGravacaoRepetindo(dm, o, [&] {
        // pes_excluido alone decides whether there is something to reactivate; the status is not
        // looked at.
        QSqlQuery q = dm.executa(QStringLiteral("select pes_contrato from pessoa where pes_natureza = 1 and "
                                                "pes_codigo = ? and pes_excluido = 1"),
                                 {codigo});
        if (!ProximaLinha(dm, q))
            return Desfecho::recusado(QStringLiteral("O contrato não está cancelado, por favor verifique."));
        const qint64 contrato = q.value(0).toLongLong();
        // The read is closed before the same table is queried again and changed.
        q.finish();
        // The member's own code is passed as the exception. A real member who took the number over
        // blocks the reactivation.
        if (ContratoEmUso(dm, contrato, codigo))
            return Desfecho::recusado(QStringLiteral("Já existe um contrato ativo no sistema com essa numeração."));
        // the row that kept the number is no longer needed (never one that holds titles)
        executaAuditado(dm,
                        QStringLiteral("delete from pessoa p where p.pes_natureza = 1 and p.pes_contrato = ? and "
                                       "p.pes_codigo <> ? and coalesce(p.pes_excluido,0) = 0 and ") +
                            CondicaoReserva +
                            QStringLiteral(" and not exists (select 1 from recpag r where r.pes_codigo = p.pes_codigo "
                                           "and r.pes_natureza = 1)"),
                        {contrato, codigo}, tela);
        // The contract comes back as active whatever status it had before, so an earlier block is
        // not restored. The reason in mco_codigo is left as it was.
        executaAuditado(dm,
                        QStringLiteral("update pessoa set pes_situacao = 1, pes_dtcancelamento = null, pes_excluido = 0 "
                                       "where pes_natureza = 1 and pes_codigo = ?"),
                        {codigo}, tela);
        // Only the marked dependants return, and the mark is cleared so the next cancellation
        // starts anew. With 3 dependants, one removed by the office, a cancellation marks 2, this
        // restores those 2, and the count below finds 1 still out.
        executaAuditado(dm,
                        QStringLiteral("update dependente set dep_excluido = 0, dep_excluidocontrato = null "
                                       "where pes_codigo = ? and dep_excluidocontrato = 1"),
                        {codigo}, tela);
        GravaEventoPessoa(cod(codigo), tela, QStringLiteral("CONTRATO REATIVADO"), false, QStringLiteral("0"), QString());
        // Those the office removed, or that a cancellation of an earlier
        // version excluded without its mark, stay out: the user is told.
        const qint64 fora = contagem(dm,
                                     QStringLiteral("select count(*) from dependente where pes_codigo = ? and "
                                                    "coalesce(dep_excluido,0) <> 0"),
                                     {codigo});
        if (fora == 0) return Desfecho::feito(QStringLiteral("Contrato reativado com sucesso."));
        return Desfecho::feito(
            QStringLiteral("Contrato reativado com sucesso.\n%1 dependente(s) continua(m) excluído(s): os que a "
                           "empresa havia excluído, e os de contratos cancelados por versões anteriores do sistema, "
                           "não voltam com o contrato. Para restaurar um deles, com as datas que tinha, abra o "
                           "associado em \"Alterar\", aba \"Dependentes\" (os excluídos aparecem em roxo), "
                           "selecione-o, clique em \"Excluir\" (F3), que cancela a exclusão, e grave o associado.")
                .arg(fora));
    });
}

// Action 1 includes the member and any other value takes him out. Each call adds a row to
// pessoascpc as history, while pessoa holds only the present state.
Desfecho GravaSCPC(TDm &dm, const QString &contrato, int acao, const QDate &data, const QString &tela)
{
    const bool inclui = acao == 1;
    const QString verbo = inclui ? QStringLiteral("incluir") : QStringLiteral("retirar");
    // The missing fields are gathered first, so the user hears of them all in one message.
    QStringList faltam;
    if (contrato.trimmed().isEmpty()) faltam << QStringLiteral("Associado");
    if (!data.isValid()) faltam << QStringLiteral("Data da inclusão");
    if (!faltam.isEmpty()) return Desfecho::faltam(faltam);
    // Text that is no whole number, or one too large for an int, never reaches the search: the
    // code stays 0 and the answer is that the member was not found.
    bool numero = false;
    contrato.trimmed().toInt(&numero);
    const qint64 codigo = numero ? BuscaCodigoAssociado(dm, contrato) : 0;
    if (codigo <= 0) return Desfecho::recusado(QStringLiteral("Associado não encontrado."));
    OpcoesGravacao o;
    o.form = tela;
    o.falha = QStringLiteral("Erro ao ") + verbo + QStringLiteral(" associado do scpc");
    return ExecutaGravacaoRepetindo(dm, o, [&] {
        // The history row keeps both the day of the entry, current_date, and the date the user
        // gave, which is stored for a removal as well.
        dm.executa(QStringLiteral("insert into pessoascpc (psc_codigo, pes_codigo, psc_dtinclusao, psc_hrinclusao, "
                                  "psc_usuario, psc_computador, psc_dtnegativacao, psc_acao) values "
                                  "(gen_id(gen_pessoascpc,1), ?, current_date, ?, ?, ?, ?, ?)"),
                   {codigo, horaAtual(), UsuarioLog(), NomeComputador(), data, inclui ? 1 : 0});
        // A removal clears the date on the member with a null that still carries the date type, so
        // the parameter is bound as a date and not as an untyped value.
        executaAuditado(dm,
                        QStringLiteral("update pessoa set pes_scpc = ?, pes_scpcdata = ? where pes_natureza = 1 and "
                                       "pes_codigo = ?"),
                        {inclui ? 1 : 0, inclui ? QVariant(data) : QVariant(QMetaType::fromType<QDate>()), codigo},
                        tela);
        return Desfecho::feito(QStringLiteral("Associado ") +
                               (inclui ? QStringLiteral("incluido") : QStringLiteral("retirado")) +
                               QStringLiteral(" do scpc com sucesso."));
    });
}

}  // namespace velkor
