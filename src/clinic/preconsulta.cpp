/*
 * Turns the configured question text into a list, pairs it with the answers and appends the result
 * as a titled block to the patient's record. PacienteDoAgendamento supplies the patient that
 * GravaPreConsulta uses to find the record, and PodeAbrirPreConsulta holds the checks made before
 * any of this starts.
 */
#include "clinic/preconsulta.h"

#include "clinic/prontuario.h"
#include "core/base/textos.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/database/gravacao.h"

#include <QSqlQuery>

#include <algorithm>

namespace velkor::clinica {

QStringList PerguntasPreConsulta(const QString &configuracao)
{
    QString t = configuracao;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Only empty lines at the end are dropped; an inner one keeps its place, so "PESO", an empty
    // line and "ALTURA" give three entries. An empty text gives an empty list.
    QStringList linhas = t.split(u'\n');
    while (!linhas.isEmpty() && linhas.back().isEmpty()) linhas.removeLast();
    return linhas;
}

QStringList LinhasPreConsulta(const QStringList &perguntas, const QStringList &respostas)
{
    // The longest question sets the width: with "PRESSAO" (7) in the list, "PESO" gets three dots
    // and then ".: ", giving "PESO....: 70". Answers are matched by index, and a missing one is
    // left blank.
    qsizetype largura = 0;
    for (const QString &p : perguntas) largura = std::max(largura, p.size());
    QStringList r;
    for (qsizetype i = 0; i < perguntas.size(); ++i)
        r << CompletaTexto(QStringLiteral("d"), QStringLiteral("."), perguntas[i], int(largura)) + QStringLiteral(".: ") +
                 respostas.value(i);
    return r;
}

PacienteAgendado PacienteDoAgendamento(TDm &dm, qint64 agmCodigo)
{
    PacienteAgendado p;
    QSqlQuery q = dm.executa(
        QStringLiteral("select pes_codigo, coalesce(dep_codigo, 0), agm_pessoa from agmedica where agm_codigo = ?"),
        {agmCodigo});
    if (!ProximaLinha(dm, q)) return p;
    // A booking without a registered patient has a null code: achado stays false, yet the typed
    // name is still returned.
    p.achado = !q.value(0).isNull();
    p.pesCodigo = q.value(0).toLongLong();
    p.depCodigo = q.value(1).toInt();
    p.nome = q.value(2).toString();
    return p;
}

Desfecho GravaPreConsulta(TDm &dm, const PacienteAgendado &paciente, const QStringList &linhas, const QDateTime &quando)
{
    OpcoesGravacao o;
    o.form = QStringLiteral("TFrmPreConsulta");
    // The body may run more than once, so the record is looked up anew in each attempt and no code
    // is carried over from a failed one.
    return ExecutaGravacaoRepetindo(dm, o, [&] {
        const qint64 codigo = BuscaProntuario(dm, paciente.pesCodigo, paciente.depCodigo, paciente.nome);
        AcrescentaBlocoTravando(dm, codigo, {TituloPreConsulta, linhas, true}, quando);
        return Desfecho::feito();
    });
}

}  // namespace velkor::clinica

namespace velkor::clinica {

Desfecho PodeAbrirPreConsulta(const QString &perguntas, const QString &agmCodigo, const QString &situacao,
                              const QString &cadastro)
{
    if (perguntas.trimmed().isEmpty()) return Desfecho::recusado(PreConsultaNaoConfigurada);
    // Refused without a text, unlike the other checks, when no booking is chosen.
    if (agmCodigo.trimmed().isEmpty()) return Desfecho::recusado({});
    if (situacao == QLatin1String("4")) return Desfecho::recusado(ConsultaJaFinalizada);
    // Checked last, so a finished booking is reported as finished even when its patient has no
    // registry entry.
    if (cadastro != QLatin1String("S")) return Desfecho::recusado(PacienteSemCadastro);
    return Desfecho::feito();
}

}  // namespace velkor::clinica
