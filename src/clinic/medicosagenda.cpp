/*
 * Works out which specialities and doctors a user may open in the agenda, and which of them to
 * show first. AlcanceAgendaUsuario gives the reach that the list functions and
 * EspecialidadeInicialAgenda take as a parameter. The lists come back sorted, and the two
 * initial-choice functions return an index into the list they are handed, not a code. The
 * statements that narrow to the user share one condition, which needs a table aliased ce and one
 * more bound value.
 */
#include "clinic/medicosagenda.h"

#include "core/base/parametrocolaborador.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"

#include <QSet>
#include <QSqlQuery>

namespace velkor {

namespace {

QList<ItemAgenda> itens(TDm &dm, QSqlQuery q)
{
    QList<ItemAgenda> r;
    while (ProximaLinha(dm, q)) r << ItemAgenda{q.value(0).toInt(), q.value(1).toString()};
    return r;
}

// The condition that keeps a user to his own rows.
QString soDoUsuario(AlcanceAgenda alcance) { return alcance == AlcanceAgenda::Propria ? QStringLiteral(" and ce.col_codigo = ?") : QString(); }

// Index of the first item whose code the statement returns; 0 when none, -1 for no items.
int primeiroDe(TDm &dm, const QList<ItemAgenda> &itens, QSqlQuery q)
{
    if (itens.isEmpty()) return -1;
    // The statement's order and repeated codes do not matter, as the list decides: with items 7,
    // 3, 9 and codes 9 and 3 returned, the answer is index 1.
    QSet<int> comAgenda;
    while (ProximaLinha(dm, q)) comAgenda << q.value(0).toInt();
    for (int i = 0; i < itens.size(); ++i)
        if (comAgenda.contains(itens.at(i).codigo)) return i;
    return 0;
}

}  // namespace

AlcanceAgenda AlcanceAgendaUsuario(TDm &dm, int usuario)
{
    QSqlQuery q = dm.executa(
        QStringLiteral("select col_paramentro from colaborador where col_situacao = 1 and col_codigo = ?"), {usuario});
    // An inactive user is filtered out by the statement, so he ends here just like an unknown one.
    if (!ProximaLinha(dm, q)) return AlcanceAgenda::Nenhuma;
    // mid counts from 0 and the flag position from 1, hence the subtraction. Only an explicit "0"
    // restricts the user; a flag string too short to reach the position gives an empty text and so
    // Todas.
    return q.value(0).toString().mid(pmt::TodasAgendas - 1, 1) == QLatin1String("0") ? AlcanceAgenda::Propria
                                                                                     : AlcanceAgenda::Todas;
}

QList<ItemAgenda> EspecialidadesAgenda(TDm &dm, AlcanceAgenda alcance, int usuario)
{
    QVariantList valores;
    // The user's code is bound only when soDoUsuario adds its placeholder; the two tests must stay
    // in step or the number of values no longer matches.
    if (alcance == AlcanceAgenda::Propria) valores << usuario;
    return itens(dm, dm.executa(
        QStringLiteral("select e.esp_codigo, e.esp_descricao from especialidade e where exists ("
                       "select 1 from colaboradorespecialidade ce join colaborador c on c.col_codigo = ce.col_codigo "
                       "where ce.esp_codigo = e.esp_codigo and c.col_situacao = 1") +
            soDoUsuario(alcance) + QStringLiteral(") order by e.esp_descricao, e.esp_codigo"),
        valores));
}

QList<ItemAgenda> MedicosAgenda(TDm &dm, int especialidade, AlcanceAgenda alcance, int usuario)
{
    if (alcance == AlcanceAgenda::Nenhuma) return {};
    // The speciality's placeholder comes before the user's in the statement, so the values are
    // added in that order.
    QVariantList valores{especialidade};
    if (alcance == AlcanceAgenda::Propria) valores << usuario;
    // The user's condition falls inside the subquery, the only place where ce is known.
    return itens(dm, dm.executa(
        QStringLiteral("select c.col_codigo, c.col_nome from colaborador c where c.col_situacao = 1 and c.col_codigo in ("
                       "select ce.col_codigo from colaboradorespecialidade ce where ce.esp_codigo = ?") +
            soDoUsuario(alcance) + QStringLiteral(") order by c.col_nome, c.col_codigo"),
        valores));
}

int EspecialidadeInicialAgenda(TDm &dm, const QList<ItemAgenda> &especialidades, AlcanceAgenda alcance, int usuario)
{
    // Without any doctor to open there is no week to look for, so the first speciality is taken
    // without a query.
    if (alcance == AlcanceAgenda::Nenhuma) return especialidades.isEmpty() ? -1 : 0;
    QVariantList valores;
    if (alcance == AlcanceAgenda::Propria) valores << usuario;
    // A week counts only with an interval above 0, an active doctor and a current link between him
    // and that speciality; set-up rows left from a speciality he no longer has are ignored.
    return primeiroDe(dm, especialidades,
                      dm.executa(QStringLiteral("select distinct ca.esp_codigo from colaboradoragenda ca "
                                                "join colaborador c on c.col_codigo = ca.col_codigo "
                                                "join colaboradorespecialidade ce on ce.col_codigo = ca.col_codigo "
                                                "and ce.esp_codigo = ca.esp_codigo "
                                                "where c.col_situacao = 1 and ca.cag_intervalo > 0") +
                                     soDoUsuario(alcance),
                                 valores));
}

int MedicoInicialAgenda(TDm &dm, int especialidade, const QList<ItemAgenda> &medicos)
{
    // No test for active staff or for the user's reach is needed here: codes absent from the given
    // list are never matched.
    return primeiroDe(dm, medicos, dm.executa(QStringLiteral("select ca.col_codigo from colaboradoragenda ca "
                                                         "where ca.esp_codigo = ? and ca.cag_intervalo > 0"),
                                          {especialidade}));
}

}  // namespace velkor
