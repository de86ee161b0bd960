/*
 * Covers an exam request from the search to the patient's list. The request is built in memory,
 * from single exams or whole groups, and reaches the database only in GravaSolicitacaoExame, which
 * writes the header and its items together. Finishing is a separate, later step that needs the
 * saved code: it reads the items back to form the record's block. Both writes go through the
 * shared document functions, which own the transaction.
 */
#include "clinic/exames.h"

#include "clinic/agrupamentoamb.h"
#include "clinic/colunasmedico.h"
#include "clinic/documentoatendimento.h"
#include "clinic/prescricoes.h"
#include "core/base/sqlliterals.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/database/gravacao.h"
#include "core/database/pesquisa.h"
#include "core/base/textos.h"

#include <QSqlQuery>

namespace velkor {

QList<ItemFrequente> PesquisaExamesAmb(TDm &dm, const QString &texto, bool soFrequentes, int colCodigo)
{
    // The mark is an SQL expression for this doctor, used twice: as the third column of the result
    // and, when only frequent exams are wanted, as the filter.
    const QString marca = ExpressaoMarca(ColunaFrequenteAmb(), colCodigo);
    QString sql = QStringLiteral("select amb_codigo, amb_descricao, %1 from amb where amb_codigo > 0").arg(marca);
    FiltroSql filtro;
    filtro = CondicaoComoGravadoAoDigitar(QStringLiteral("amb_descricao"), Contenha, texto);
    // Appended directly after the first condition, so the text must bring its own connecting
    // "and"; the values it needs travel apart and are bound when the query runs.
    sql += filtro.condicao;
    if (soFrequentes) sql += QStringLiteral(" and %1 = 1").arg(marca);
    sql += QStringLiteral(" order by amb_descricao");
    return LeItensFrequentes(dm, sql, filtro.valores);
}

Desfecho IncluiExame(QList<ExameSolicitado> &exames, const ExameSolicitado &exame)
{
    // The comparison is by code alone, so an exam that came with a group also blocks picking it
    // singly. The list is unchanged on refusal.
    for (const ExameSolicitado &e : exames)
        if (e.amb == exame.amb) return Desfecho::recusado(ExameRepetido, MsgInformacao);
    exames.append(exame);
    return Desfecho::feito();
}

void IncluiGrupo(TDm &dm, QList<ExameSolicitado> &exames, qint64 grupo)
{
    // Each exam carries the group's code as its origin. An exam already in the list is appended
    // again and will get an item number of its own.
    for (const ExameAgrupado &e : ExamesAgrupamento(dm, grupo)) exames.append({e.codigo, e.descricao, grupo});
}

// The patient comes from the booking but the doctor from the caller, and a code of 0 or less is
// stored as null. An empty list is refused before any code is drawn.
Desfecho GravaSolicitacaoExame(TDm &dm, qint64 agendamento, int medico, const QList<ExameSolicitado> &exames,
                               qint64 &codigo, const QDateTime &quando)
{
    if (exames.isEmpty()) return Desfecho::faltam({SemExames});
    return GravaDocumentoAgendamento(
        dm, {QStringLiteral("TFrmSolicitacaoExame"), ErroGravacaoExame, QStringLiteral("gen_exame")}, agendamento,
        QStringLiteral("insert into exame (exs_codigo, pes_codigo, dep_codigo, agm_codigo, exs_data, exs_hora, "
                       "col_codigo) select ?, pes_codigo, coalesce(dep_codigo, 0), agm_codigo, ?, ?, ? "
                       "from agmedica where agm_codigo = ?"),
        {quando.date(), quando.time().toString(QStringLiteral("HH:mm")), medico > 0 ? QVariant(medico) : QVariant()},
        codigo, [&](qint64 novo, QString &ultimo) {
            // Counts inside the callback, so numbering starts at 1 on each run: three exams get 1,
            // 2 and 3. These numbers later set the order and prefix of the lines on the record.
            int numero = 0;
            for (const ExameSolicitado &e : exames)
                ExecutaRegistrando(dm, ultimo,
                                   QStringLiteral("insert into exameitem (exs_codigo, exi_codigo, amb_codigo) values (?, ?, ?)"),
                                   {novo, ++numero, e.amb});
        });
}

// Numbers are padded to two digits but not cut: item 3 starts with "03 - ", item 12 with "12 - "
// and item 100 with "100 - ".
QStringList LinhasBlocoExame(TDm &dm, qint64 exame)
{
    QSqlQuery q = dm.executa(QStringLiteral("select i.exi_codigo, a.amb_descricao from exameitem i "
                                            "join amb a on a.amb_codigo = i.amb_codigo "
                                            "where i.exs_codigo = ? order by i.exi_codigo"),
                             {exame});
    QStringList l;
    while (ProximaLinha(dm, q))
        l << QStringLiteral("%1").arg(q.value(0).toInt(), 2, 10, QLatin1Char('0')) + QStringLiteral(" - ") +
                q.value(1).toString();
    return l;
}

Desfecho FinalizaSolicitacaoExame(TDm &dm, qint64 exame, qint64 prontuario, const std::optional<FinalSolicitacao> &final,
                                  const QDateTime &quando)
{
    // Left empty when the dialog was cancelled, which skips the update and leaves the stored
    // observation and CID as they were; the block is written all the same.
    std::function<void(QString &)> escreve;
    if (final)
        escreve = [&](QString &ultimo) {
            ExecutaRegistrando(dm, ultimo, QStringLiteral("update exame set exs_obs = ?, cid_codigo = ? where exs_codigo = ?"),
                               {TextoValor(EmMaiusculas(final->obs), true), TextoValor(EmMaiusculas(final->cid.trimmed()), true),
                                exame});
        };
    // The generator's name is empty because closing draws no new code. The callbacks capture by
    // reference, which holds because they run before this call returns.
    return FinalizaDocumentoAgendamento(
        dm, {QStringLiteral("TFrmFinSolExame"), ErroGravacaoExame, {}}, prontuario, TituloBlocoExame,
        [&] { return LinhasBlocoExame(dm, exame); }, escreve, quando);
}

// Gives one row per exam, not per request: a request of three exams returns three rows with the
// same EXS_CODIGO. Requests come newest first, while the items inside each keep their ascending
// order. The left join keeps requests saved without a doctor.
Linhas ExamesDoPaciente(TDm &dm, qint64 associado, int dependente)
{
    return LeLinhas(dm,
                    QStringLiteral("select e.exs_codigo, e.col_codigo, e.exs_data, c.col_nome, a.amb_descricao "
                                   "from exame e join exameitem i on i.exs_codigo = e.exs_codigo "
                                   "join amb a on a.amb_codigo = i.amb_codigo "
                                   "left join colaborador c on c.col_codigo = e.col_codigo "
                                   "where e.pes_codigo = ? and e.dep_codigo = ? "
                                   "order by e.exs_data desc, e.exs_hora desc, e.exs_codigo desc, i.exi_codigo"),
                    {associado, dependente});
}

Desfecho PodeImprimirExame(int medicoDoExame, int usuario)
{
    return PodeImprimirDocumento(medicoDoExame, usuario, ExameDeOutroMedico);
}

}  // namespace velkor
