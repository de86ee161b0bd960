/*
 * Reads what surrounds the text of a medical record: the patient's header, the stamp put before a
 * new entry and the list of finished attendances. The header is assembled from three separate
 * queries, for the registry data, the last consultation and the holder's agreement, so one that
 * finds nothing does not empty the others. The member's code and the dependant's number address
 * the patient throughout, and zero for the latter means the holder. "Today" and the stamp's time
 * come from the caller, never from the clock here.
 */
#include "clinic/cabecalhoprontuario.h"

#include "clinic/agendamento.h"
#include "clinic/prontuario.h"
#include "core/base/locale.h"
#include "core/base/textos.h"
#include "core/database/datas.h"
#include "core/database/linhas.h"
#include "core/database/dm.h"

#include <QSqlQuery>

namespace velkor::clinica {

namespace {

// The holder reads `pessoa`, a dependant `dependente`: the same columns.
QString sqlPaciente(bool dependente)
{
    // Both tables name their columns alike but for this prefix, so %1 turns into d.dep_nome or
    // d.pes_nome and the positions read by LeCabecalhoProntuario hold for either.
    const QString prefixo = dependente ? QStringLiteral("dep") : QStringLiteral("pes");
    QString sql = QStringLiteral("select d.%1_nome, d.%1_endereco, d.%1_numero, d.%1_profissao, d.%1_dtnascimento, "
                                 "b.bai_descricao, c.cid_descricao, c.cid_uf, d.%1_foto from %2 d "
                                 "left join bairro b on b.bai_codigo = d.bai_codigo "
                                 "left join cidade c on c.cid_codigo = d.cid_codigo where d.pes_codigo = ? ")
                      .arg(prefixo, dependente ? QStringLiteral("dependente") : QStringLiteral("pessoa"));
    // The dependant's text has a second placeholder, which the caller must fill after the member's
    // code. A null exclusion flag counts as not excluded.
    return sql + (dependente ? QStringLiteral("and d.dep_codigo = ? and coalesce(d.dep_excluido, 0) = 0")
                             : QStringLiteral("and d.pes_natureza = 1 and coalesce(d.pes_excluido, 0) = 0"));
}

// A booking with a null dependant is the holder's own, hence the coalesce to 0. The comparison
// with `hoje` is strict, so an attendance finished earlier today does not show as the last one.
QString ultimaConsulta(TDm &dm, qint64 associado, int dependente, int medico, const QDate &hoje)
{
    QSqlQuery q = dm.executa(QStringLiteral("select first 1 agm_data from agmedica where pes_codigo = ? "
                                            "and coalesce(dep_codigo, 0) = ? and agm_status = ? and col_medico = ? "
                                            "and agm_data < ? order by agm_data desc, agm_hora desc"),
                             {associado, dependente, situacaoagenda::Finalizado, medico, hoje});
    return ProximaLinha(dm, q) ? formataData(q.value(0).toDate()) : PrimeiraConsulta;
}

// A dependant is covered by his holder's agreement.
QString convenioDoTitular(TDm &dm, qint64 associado)
{
    // The inner join leaves no row for a holder without an agreement, which gives the empty text.
    QSqlQuery q = dm.executa(QStringLiteral("select c.cvo_codigo, c.cvo_nome from pessoa p join convenio c on "
                                            "c.cvo_codigo = p.cvo_codigo where p.pes_codigo = ? and p.pes_natureza = 1"),
                             {associado});
    return ProximaLinha(dm, q) ? q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString().trimmed()
                               : QString();
}

}  // namespace

QString LinhaNomePaciente(const QString &nome, const QDate &nascimento, bool dependente, const QDate &hoje)
{
    // A null birth date in the registry arrives here as an invalid QDate, and no age is computed
    // from it.
    if (!nascimento.isValid())
        return nome + QStringLiteral(" - IDADE NÃO INFORMADA") + (dependente ? QStringLiteral("  ") : QString());
    return nome + QStringLiteral(" - ") + QString::number(CalculaIdade(nascimento, hoje)) + QStringLiteral(" ANOS ");
}

CabecalhoProntuario LeCabecalhoProntuario(TDm &dm, qint64 associado, int dependente, int medico, const QDate &hoje)
{
    const bool ehDependente = dependente > 0;
    // The values follow the order of the placeholders in sqlPaciente: member first, then the
    // dependant if there is one.
    QVariantList chave{associado};
    if (ehDependente) chave << dependente;
    QSqlQuery q = dm.executa(sqlPaciente(ehDependente), chave);
    CabecalhoProntuario c;
    if (ProximaLinha(dm, q)) {
        c.nome = q.value(0).toString().trimmed();
        c.linhaNome = LinhaNomePaciente(c.nome, q.value(4).toDate(), ehDependente, hoje);
        c.endereco = q.value(1).toString() + QStringLiteral(", ") + q.value(2).toString() + QStringLiteral(" - ") +
                     q.value(5).toString();
        // The city comes from a left join: without this test a patient with no city would show a
        // lone " - ".
        if (!q.value(6).isNull()) c.cidade = q.value(6).toString() + QStringLiteral(" - ") + q.value(7).toString();
        c.profissao = q.value(3).toString();
        c.foto = q.value(8).toByteArray();
    }
    // Zero or less is passed as 0, the value the query gives to a holder's own bookings.
    c.ultimaConsulta = ultimaConsulta(dm, associado, ehDependente ? dependente : 0, medico, hoje);
    c.convenio = convenioDoTitular(dm, associado);
    return c;
}

QString CarimboProntuario(const QDateTime &quando, const QString &login)
{
    return formataData(quando.date()) + QStringLiteral(" <") + DiaSemana(quando.date()).left(3) + QStringLiteral("> ") +
           quando.toString(QStringLiteral("HH:mm")) + QStringLiteral("hs ") + QStringLiteral(" - ") + login +
           QStringLiteral(" -   ");
}

void AcrescentaCarimbo(QTextDocument &doc, const QDateTime &quando, const QString &login)
{
    // The list with one empty text is what makes the empty line after the stamp.
    AcrescentaLinhasNegrito(doc, CarimboProntuario(quando, login), {QString()}, false);
}

QList<AtendimentoPaciente> AtendimentosPaciente(TDm &dm, qint64 associado, int dependente)
{
    QString sql = QStringLiteral("select a.agm_data, a.agm_hora, c.col_nome, p.pto_descricao, e.esp_descricao "
                                 "from agmedica a left join colaborador c on c.col_codigo = a.col_medico "
                                 "left join procedimento p on p.pto_codigo = a.pto_codigo "
                                 "left join especialidade e on e.esp_codigo = a.esp_codigo "
                                 "where a.agm_status = ? and a.pes_codigo = ?");
    QVariantList valores{situacaoagenda::Finalizado, associado};
    // Without this filter the member's code alone selects, which brings the dependants'
    // attendances into the holder's list, unlike the last consultation in the header, which keeps
    // them apart.
    if (dependente > 0) {
        sql += QStringLiteral(" and a.dep_codigo = ?");
        valores << dependente;
    }
    // The ordering is joined last because the optional filter has to stay inside the where clause.
    QSqlQuery q = dm.executa(sql + QStringLiteral(" order by a.agm_data desc, a.agm_hora desc"), valores);
    QList<AtendimentoPaciente> r;
    while (ProximaLinha(dm, q))
        r << AtendimentoPaciente{formataData(q.value(0).toDate()), q.value(1).toString(), q.value(2).toString(),
                                 q.value(3).toString(), q.value(4).toString()};
    return r;
}

}  // namespace velkor::clinica
