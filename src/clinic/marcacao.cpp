/*
 * Prices consultation bookings and stores them. A save checks the typed fields, then, for a
 * change, locks and reads the stored row, finds the price in the agreement's list or in the
 * procedure's own price columns, and writes an insert or update built from one shared column list.
 * A booking already charged leaves that path early and gets a narrower update that does not touch
 * its price. Expected refusals come back as a Desfecho, while other database errors are thrown on
 * to the caller. The price lookups also serve the text shown while a booking is being typed.
 */
#include "clinic/marcacao.h"

#include "clinic/recebimentoconsulta.h"

#include "core/base/erros.h"
#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"
#include "core/database/auditoria.h"
#include "core/database/dm.h"
#include "core/database/medidascolunas.h"
#include "core/database/gravacao.h"
#include "core/database/linhas.h"
#include "core/base/textos.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace velkor {

namespace {

// The unique index that keeps one live booking per doctor, day and time.
const QString IndiceHorario = QStringLiteral("UQ_AGMEDICA_HORARIO");

// The query must select the price first and the doctor's share second, as the columns are read by
// position. No row gives nullopt, which PrecoPorConvenio passes on as "no price" and
// PrecoPorMatriz turns into a default PrecoConsulta.
std::optional<PrecoConsulta> primeiraLinha(TDm &dm, const QString &sql, const QVariantList &valores)
{
    const Linhas l = LeLinhas(dm, sql, valores);
    if (l.vazio()) return std::nullopt;
    return PrecoConsulta{Money::fromVariant(l.valores.first().value(0)), Money::fromVariant(l.valores.first().value(1))};
}

// ContaReceitaAgendamento tells the pricing of a stored booking by whether its agreement column is
// null, so a zero code must not be stored as 0.
QVariant nuloSeZero(qint64 v) { return v == 0 ? QVariant() : QVariant(v); }

// Returns the screen labels of the fields still missing. GravaAgendamento has already refused an
// unreadable time that contains a digit, so "Hora" here means an empty one or bare punctuation.
// The agreement is asked for only when it sets the price.
QStringList camposVazios(PrecoAgendamento forma, const Agendamento &a)
{
    QStringList faltam;
    if (!interpretaHora(a.hora).isValid()) faltam << QStringLiteral("Hora");
    if (a.paciente.trimmed().isEmpty()) faltam << QStringLiteral("Paciente");
    if (a.procedimento <= 0) faltam << QStringLiteral("Proc.");
    if (forma == PrecoAgendamento::Convenio && a.convenio <= 0) faltam << QStringLiteral("Convênio");
    return faltam;
}

// The columns both include and alter write, in this order.
const QStringList &colunasComuns()
{
    // Paired by position with the list valoresComuns returns: 17 columns, 17 values. Adding,
    // removing or moving a name here needs the same change there, or values land in the wrong
    // columns.
    static const QStringList c{
        QStringLiteral("agm_data"),   QStringLiteral("agm_hora"),       QStringLiteral("col_agendou"),
        QStringLiteral("col_medico"), QStringLiteral("esp_codigo"),     QStringLiteral("pes_codigo"),
        QStringLiteral("dep_codigo"), QStringLiteral("pto_codigo"),     QStringLiteral("agm_pessoa"),
        QStringLiteral("agm_fone"),   QStringLiteral("agm_obs"),        QStringLiteral("agm_encaixe"),
        QStringLiteral("agm_valor"),  QStringLiteral("agm_vlrrepasse"), QStringLiteral("cvo_codigo"),
        QStringLiteral("agm_especialista"), QStringLiteral("agm_convenio")};
    return c;
}

QVariantList valoresComuns(PrecoAgendamento forma, const Agendamento &a, const PrecoConsulta &p, int especialista)
{
    const bool porConvenio = forma == PrecoAgendamento::Convenio;
    // Without a member, or with the dependant left unset, 0 is stored. For a member with dependant
    // 0, the agreement form stores 0 and the matrix form null; dependant 2 is stored as 2 in both.
    QVariant dependente = 0;
    if (a.associado && a.dependente) {
        // Priced by the matrix, the holder is stored as no dependant at all.
        dependente = !porConvenio && *a.dependente == 0 ? QVariant() : QVariant(*a.dependente);
    }
    // Same order as colunasComuns. The last three depend on the pricing form: by agreement only
    // the agreement code is filled, by matrix only the specialist and private flags. Note that
    // agm_convenio receives the private flag, not an agreement.
    return {a.data,
            a.hora,
            sessao().InfoUsuario.Usr_Codigo,
            a.medico,
            a.especialidade,
            a.associado ? QVariant(*a.associado) : QVariant(),
            dependente,
            a.procedimento,
            TextoValor(EmMaiusculas(a.paciente), true),
            TextoValor(a.fone, true),
            TextoValor(EmMaiusculas(a.obs), true),
            a.encaixe ? 1 : 0,
            p.valor.toVariant(),
            p.repasse.toVariant(),
            porConvenio ? nuloSeZero(a.convenio) : QVariant(),
            porConvenio ? QVariant() : QVariant(especialista),
            porConvenio ? QVariant() : QVariant(a.particular ? 1 : 0)};
}

// A taken time is recognised by the index name inside the database's message, so the constant must
// follow the index if that is ever renamed; otherwise the clash is rethrown as a plain error.
bool horarioJaMarcado(const ErroBanco &e) { return e.mensagem().contains(IndiceHorario, Qt::CaseInsensitive); }

// Why an alter took no row, read after it failed.
Desfecho motivoSemAlteracao(TDm &dm, qint64 agendamento)
{
    const Linhas l = LeLinhas(dm,
                              QStringLiteral("select agm_recebido, coalesce(rpg_codigo, 0) from agmedica "
                                             "where agm_codigo = ? and agm_desmarcado = 0"),
                              {agendamento});
    // A live booking marked as received is reported with its title, 0 when it has none; a missing,
    // unmarked or otherwise changed one falls to the general refusal below.
    if (!l.vazio() && l.valores.first().value(0).toInt() != 0)
        return Desfecho::recusado(AgendamentoJaRecebido(l.valores.first().value(1).toLongLong()));
    return Desfecho::recusado(AgendamentoMudou);
}

// A pending booking as stored, its row locked until the save ends.
struct Gravado {
    bool recebido = false;
    qint64 titulo = 0;
    qint64 associado = 0;
    int dependente = 0;
    int procedimento = 0;
    int convenio = 0;
    // Comes from agm_convenio, where 1 means private.
    bool particular = false;
};

// Gives nullopt when the booking is no longer pending and live. The lock keeps another transaction
// from charging or cancelling it between this read and the update. Nulls are read as 0 so that
// alteraRecebido can compare them with unset optionals.
std::optional<Gravado> leGravado(TDm &dm, qint64 agendamento)
{
    QSqlQuery q = dm.executa(QStringLiteral("select coalesce(agm_recebido, 0), coalesce(rpg_codigo, 0), "
                                            "coalesce(pes_codigo, 0), coalesce(dep_codigo, 0), pto_codigo, "
                                            "coalesce(cvo_codigo, 0), coalesce(agm_convenio, 0) from agmedica "
                                            "where agm_codigo = ? and agm_status = 0 and agm_desmarcado = 0 with lock"),
                             {agendamento});
    if (!ProximaLinha(dm, q)) return std::nullopt;
    Gravado g;
    g.recebido = q.value(0).toInt() != 0;
    g.titulo = q.value(1).toLongLong();
    g.associado = q.value(2).toLongLong();
    g.dependente = q.value(3).toInt();
    g.procedimento = q.value(4).toInt();
    g.convenio = q.value(5).toInt();
    g.particular = q.value(6).toInt() == 1;
    return g;
}

// Runs the booking's statement with its event; an alter must take its row.
Desfecho escreve(TDm &dm, const QString &sql, const QVariantList &valores, bool altera, qint64 codigo,
                 const QString &evento, QString &ultimo)
{
    const QString comValores = SqlComValores(sql, valores);
    try {
        QSqlQuery q = ExecutaRegistrando(dm, ultimo, sql, valores);
        // The update repeats the state conditions in its where clause, so no row taken means the
        // booking no longer meets them. An insert is not counted.
        if (altera && q.numRowsAffected() != 1) return motivoSemAlteracao(dm, codigo);
    } catch (const ErroBanco &e) {
        if (horarioJaMarcado(e)) return Desfecho::recusado(HorarioOcupado);
        throw;
    }
    // Reached only once the statement has succeeded, so a refused booking leaves no event.
    GravaEventoAgenda(QString::number(codigo), evento, comValores);
    return Desfecho::feito();
}

// A charged booking: what its title was made of stays; the phone, the note
// and the time (of a fit-in) may still be corrected.
Desfecho alteraRecebido(TDm &dm, PrecoAgendamento forma, const Agendamento &a, const Gravado &g, QString &ultimo)
{
    // What counts as the payer follows the pricing form: the agreement's code, or the private
    // flag.
    const bool pagador = forma == PrecoAgendamento::Convenio ? a.convenio == g.convenio : a.particular == g.particular;
    // Unset and null both compare as 0: a holder stored with a null dependant matches a typed
    // dependant 0 and is not taken for a change.
    if (a.associado.value_or(0) != g.associado || a.dependente.value_or(0) != g.dependente ||
        a.procedimento != g.procedimento || !pagador)
        return Desfecho::recusado(AgendamentoJaRecebido(g.titulo));
    // The price and the doctor's share are left out of this statement, so they keep agreeing with
    // the title. The user making the correction replaces the one recorded in col_agendou.
    const QString sql = QStringLiteral(
        "update agmedica set agm_hora = ?, col_agendou = ?, agm_fone = ?, agm_obs = ?, "
        "agm_dtaltagendamento = current_date where agm_codigo = ? and agm_status = 0 and agm_desmarcado = 0 "
        "and agm_recebido = 1");
    return escreve(dm, sql,
                   {a.hora, sessao().InfoUsuario.Usr_Codigo, TextoValor(a.fone, true), TextoValor(EmMaiusculas(a.obs), true),
                    a.codigo},
                   true, a.codigo, eventoagenda::Alteracao, ultimo);
}

}  // namespace

QString AgendamentoJaRecebido(qint64 titulo)
{
    // With title 120 the text begins "Essa consulta já foi recebida (título 120): valor"; with 0
    // the parenthesis is dropped.
    const QString base = QStringLiteral("Essa consulta já foi recebida");
    return (titulo > 0 ? base + QStringLiteral(" (título %1)").arg(titulo) : base) +
           QStringLiteral(": valor, paciente e procedimento não podem mais ser alterados.");
}

// A missing row and a row with a null price both give nullopt, while a price of 0 is returned as a
// real price. A null doctor's share counts as 0.
std::optional<PrecoConsulta> PrecoPorConvenio(TDm &dm, int convenio, int procedimento)
{
    // A row nobody priced is no free consultation.
    return primeiraLinha(dm,
                         QStringLiteral("select ctp_valor, coalesce(ctp_repassemedico, 0) from convenioprocedimento "
                                        "where cvo_codigo = ? and pto_codigo = ? and ctp_valor is not null"),
                         {convenio, procedimento});
}

// Only the agreement form can answer nullopt, since the matrix falls back to a default price. The
// specialist prices need the value to be exactly 1.
std::optional<PrecoConsulta> PrecoDaMarcacao(TDm &dm, PrecoAgendamento forma, const Agendamento &a, int especialista)
{
    if (forma == PrecoAgendamento::Convenio) return PrecoPorConvenio(dm, a.convenio, a.procedimento);
    return PrecoPorMatriz(dm, a.procedimento, especialista == 1, a.particular);
}

QString TextoPrecoMarcacao(TDm &dm, PrecoAgendamento forma, const Agendamento &a, int especialista)
{
    const bool porConvenio = forma == PrecoAgendamento::Convenio;
    if (a.procedimento <= 0 || (porConvenio && a.convenio <= 0)) return {};
    // A code still being typed prices nothing.
    const Linhas existe = LeLinhas(dm,
                                   QStringLiteral("select (select count(*) from procedimento where pto_codigo = ?), "
                                                  "(select count(*) from convenio where cvo_codigo = ?) from rdb$database"),
                                   {a.procedimento, a.convenio});
    // This check has to come before the pricing: for an unknown procedure PrecoPorMatriz gives a
    // default price rather than none, which could pass for a free return. The agreement's count
    // matters only when it sets the price.
    if (existe.vazio() || existe.valores.first().value(0).toInt() == 0 ||
        (porConvenio && existe.valores.first().value(1).toInt() == 0))
        return {};
    const std::optional<PrecoConsulta> p = PrecoDaMarcacao(dm, forma, a, especialista);
    if (!p) return QStringLiteral("Sem preço nesse convênio");
    if (p->valor == Money()) return QStringLiteral("0,00 (retorno sem cobrança)");
    return p->valor.toBr();
}

QString AgendamentoSemPreco(TDm &dm, int convenio, int procedimento)
{
    // Selecting from Firebird's one-row rdb$database returns a row even when one of the codes does
    // not exist; its name is then null and prints as blank.
    const Linhas l = LeLinhas(dm,
                              QStringLiteral("select (select cvo_nome from convenio where cvo_codigo = ?), "
                                             "(select pto_descricao from procedimento where pto_codigo = ?) "
                                             "from rdb$database"),
                              {convenio, procedimento});
    const QVariantList v = l.vazio() ? QVariantList() : l.valores.first();
    // The procedure is the second column read but the first placeholder, hence the swapped
    // indexes.
    return QStringLiteral("O procedimento %1 não tem preço no convênio %2: informe o preço na página "
                          "\"Procedimentos\" do cadastro do convênio.")
        .arg(v.value(1).toString().trimmed(), v.value(0).toString().trimmed());
}

PrecoConsulta PrecoPorMatriz(TDm &dm, int procedimento, bool especialista, bool particular)
{
    // Indexed by specialist, then private, then price or doctor's share. A specialist on a plan,
    // [1][0], reads pto_vlrplanoesp and pto_vlrrepplaesp.
    static const char *const colunas[2][2][2] = {
        {{"pto_vlrplanocli", "pto_vlrrepplacli"}, {"pto_vlrpartcli", "pto_vlrrepparcli"}},
        {{"pto_vlrplanoesp", "pto_vlrrepplaesp"}, {"pto_vlrpartesp", "pto_vlrrepparesp"}}};
    const auto &par = colunas[especialista ? 1 : 0][particular ? 1 : 0];
    // The column names come from the table above, never from input.
    return primeiraLinha(dm,
                         QStringLiteral("select coalesce(%1, 0), coalesce(%2, 0) from procedimento where pto_codigo = ?")
                             .arg(QLatin1String(par[0]), QLatin1String(par[1])),
                        {procedimento})
        .value_or(PrecoConsulta{});
}

// A doctor with no agenda row for that specialty counts as 0, the same as a null flag.
int EspecialistaAgenda(TDm &dm, int medico, int especialidade)
{
    const Linhas l = LeLinhas(dm,
                              QStringLiteral("select coalesce(cag_especialista, 0) from colaboradoragenda "
                                             "where col_codigo = ? and esp_codigo = ?"),
                              {medico, especialidade});
    return l.vazio() ? 0 : l.valores.first().value(0).toInt();
}

// Works from the booking as stored, not as typed, so the account matches the price form it was
// saved with. Returns 0 when the booking or procedure is not found or the account is null.
qint64 ContaReceitaAgendamento(TDm &dm, qint64 agendamento)
{
    const Linhas a = LeLinhas(dm,
                              QStringLiteral("select pto_codigo, coalesce(agm_especialista, 0), "
                                             "coalesce(agm_convenio, 0), cvo_codigo from agmedica where agm_codigo = ?"),
                              {agendamento});
    if (a.vazio()) return 0;
    const QVariantList &l = a.valores.first();
    // Only the agreement's price list names an agreement on the booking.
    const QString coluna = ColunaContaReceita(!l.value(3).isNull(), l.value(1).toInt(), l.value(2).toInt());
    // A column name cannot be a bound parameter, so it is put into the text; the procedure's code
    // stays bound.
    const Linhas c = LeLinhas(dm, QStringLiteral("select coalesce(%1, 0) from procedimento where pto_codigo = ?").arg(coluna),
                              {l.value(0)});
    return c.vazio() ? 0 : c.valores.first().value(0).toLongLong();
}

Desfecho GravaAgendamento(TDm &dm, PrecoAgendamento forma, ModoCadastro modo, Agendamento &a, const QString &tela)
{
    // A time typed wrong is not a missing one.
    if (a.hora.contains(QRegularExpression(QStringLiteral("\\d"))) && !interpretaHora(a.hora).isValid())
        return Desfecho::recusado(MensagemHoraInvalida(QStringLiteral("Hora"), a.hora));
    const QStringList faltam = camposVazios(forma, a);
    if (!faltam.isEmpty()) return Desfecho::faltam(faltam);
    const bool inclui = modo == ModoCadastro::Inclusao;
    // The texts typed on the booking's screen, named as it shows them.
    const RotulosDaGravacao rotulos(dm, {{"agm_pessoa", "Paciente"}, {"agm_fone", "Fone"}, {"agm_obs", "Obs"}});
    // Declared outside the save because opcoes keeps a pointer to it; escreve hands it on to be
    // filled with the statement run.
    QString ultimo;
    OpcoesGravacao opcoes;
    opcoes.form = tela;
    opcoes.sqlDoLog = &ultimo;
    // Work is done on a copy, so a refused or failed insert leaves the caller's booking without a
    // code.
    qint64 codigo = a.codigo;
    const Desfecho d = ExecutaGravacaoRepetindo(dm, opcoes, [&]() -> Desfecho {
        if (!inclui) {
            // The row is locked before anything is priced, so the charged test below still holds
            // when the update runs.
            const std::optional<Gravado> g = leGravado(dm, codigo);
            if (!g) return Desfecho::recusado(AgendamentoMudou);
            // Taken before the pricing on purpose: a price list changed since the charge must
            // neither alter nor refuse a correction to the phone or note.
            if (g->recebido) return alteraRecebido(dm, forma, a, *g, ultimo);
        }
        const int especialista = forma == PrecoAgendamento::Matriz ? EspecialistaAgenda(dm, a.medico, a.especialidade) : 0;
        const std::optional<PrecoConsulta> preco = PrecoDaMarcacao(dm, forma, a, especialista);
        // An agreement that never priced the procedure is a gap to fill, not a free consultation.
        if (!preco) return Desfecho::recusado(AgendamentoSemPreco(dm, a.convenio, a.procedimento));
        // A price of exactly zero passes, as a return may be free; a negative price or doctor's
        // share does not.
        if (preco->valor < Money() || preco->repasse < Money()) return Desfecho::recusado(AgendamentoValorNegativo);
        QVariantList valores = valoresComuns(forma, a, *preco, especialista);
        QString sql;
        if (inclui) {
            // Drawn inside the body, so each run of it inserts under a new code.
            codigo = dm.GeraCodigo(QStringLiteral("gen_agmedica"));
            sql = QStringLiteral("insert into agmedica (agm_codigo, agm_dtincagendamento, agm_hragendamento, %1, "
                                 "agm_status, agm_repassadomedico, agm_desmarcado, agm_recebido) values "
                                 "(?, current_date, ?, %2, 0, 0, 0, 0)")
                      .arg(colunasComuns().join(QStringLiteral(", ")),
                           QStringList(colunasComuns().size(), QStringLiteral("?")).join(QStringLiteral(", ")));
            // Prepended in reverse: first the time, then the code, leaving code, time and the 17
            // common values, 19 in all. The date between the first two is current_date in the SQL
            // and takes no value.
            valores.prepend(horaAtual());
            valores.prepend(codigo);
        } else {
            QStringList sets;
            for (const QString &c : colunasComuns()) sets << c + QStringLiteral(" = ?");
            // Only a booking still pending, live and not charged is changed: a
            // charged one has its title.
            sql = QStringLiteral("update agmedica set %1, agm_dtaltagendamento = current_date, agm_status = 0, "
                                 "agm_repassadomedico = 0 where agm_codigo = ? and agm_status = 0 and "
                                 "agm_desmarcado = 0 and coalesce(agm_recebido, 0) = 0")
                      .arg(sets.join(QStringLiteral(", ")));
            // The code goes last because its placeholder is in the where clause, after all the set
            // columns.
            valores << codigo;
        }
        return escreve(dm, sql, valores, !inclui, codigo, inclui ? eventoagenda::Inclusao : eventoagenda::Alteracao,
                       ultimo);
    });
    // The caller learns the new code only once the whole save has succeeded.
    if (d.ok()) a.codigo = codigo;
    return d;
}

}  // namespace velkor
