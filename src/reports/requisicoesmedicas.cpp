/*
 * Reads the medical requisitions that pass a filter and lays them out grouped by speciality and
 * then by doctor. The filter becomes a condition with bound values, the query takes both, and two
 * text columns are appended to the rows it returns. The layout refers to those rows by column
 * name, so a renamed alias must be changed there too.
 */
#include "reports/requisicoesmedicas.h"

#include "members/guiaconsulta.h"
#include "reports/listagemagrupada.h"

namespace velkor {

using namespace relatorio;

const QStringList &TextosModeloRequisicoes()
{
    // In the order of ModeloRequisicoes: the first text is QuemEmitiu, the second Associado.
    static const QStringList t{QStringLiteral("MODELO 1"), QStringLiteral("MODELO 2")};
    return t;
}

FiltroSql CondicaoRequisicoesMedicas(const FiltroRequisicoesMedicas &f)
{
    FiltroSql c;
    // Each test adds its text and its value together, so the placeholders and the values stay in
    // step: with only a final date and a doctor there are two marks and two values, in that order.
    // Every piece opens with " and" because it follows the query's fixed where clause. Both dates
    // are inclusive.
    if (f.inicial.isValid()) c.acrescenta(" and requisicaomedica.rme_data >= ?", f.inicial);
    if (f.final.isValid()) c.acrescenta(" and requisicaomedica.rme_data <= ?", f.final);
    if (f.especialidade > 0) c.acrescenta(" and requisicaomedica.esp_codigo = ?", f.especialidade);
    if (f.medico > 0) c.acrescenta(" and requisicaomedica.med_codigo = ?", f.medico);
    return c;
}

Linhas RequisicoesMedicas(TDm &dm, const FiltroRequisicoesMedicas &f)
{
    // "order by 4, 3" counts the select list: esp_descricao, then esp_codigo. A column inserted
    // before them would change the order without any error. The inner joins leave out a
    // requisition that has no matching doctor or no pessoa row with pes_natureza 1.
    const FiltroSql c = CondicaoRequisicoesMedicas(f);
    // A requisition whose speciality is missing is still listed, under its own heading.
    Linhas l = LeLinhas(
        dm,
        QStringLiteral("select medico.med_nome, medico.med_codigo, coalesce(requisicaomedica.esp_codigo, 0) as esp_codigo, "
                       "coalesce(especialidade.esp_descricao, 'ESPECIALIDADE NAO CADASTRADA') as esp_descricao, "
                       "requisicaomedica.rme_microlog, requisicaomedica.rme_paciente, requisicaomedica.rme_hora, "
                       "requisicaomedica.rme_data, requisicaomedica.rme_codigo, requisicaomedica.pes_codigo, "
                       "requisicaomedica.rme_procedimento, pessoa.pes_fone "
                       "from requisicaomedica inner join medico on medico.med_codigo = requisicaomedica.med_codigo "
                       "left join especialidade on especialidade.esp_codigo = requisicaomedica.esp_codigo "
                       "inner join pessoa on pessoa.pes_codigo = requisicaomedica.pes_codigo and pessoa.pes_natureza = 1 "
                       "where requisicaomedica.rme_codigo > 0") +
            c.condicao +
            QStringLiteral(" order by 4, 3, medico.med_nome, medico.med_codigo, requisicaomedica.rme_microlog, "
                           "requisicaomedica.rme_data, requisicaomedica.rme_hora"),
        c.valores);
    // Looked up before the rows grow; the new columns go at the end, so these positions stay
    // valid.
    const int procedimento = l.coluna(QStringLiteral("RME_PROCEDIMENTO")), pessoa = l.coluna(QStringLiteral("PES_CODIGO")),
              paciente = l.coluna(QStringLiteral("RME_PACIENTE"));
    // The names go in the same order as the two values added to each row below. Member 120 with
    // patient ANA gives PES_CODNOME "120 - ANA".
    l.campos << QStringLiteral("PROCEDIMENTO") << QStringLiteral("PES_CODNOME");
    for (QVariantList &v : l.valores)
        v << TextoProcedimento(v.value(procedimento).toInt())
          << v.value(pessoa).toString() + QStringLiteral(" - ") + v.value(paciente).toString();
    return l;
}

std::unique_ptr<Relatorio> RelatorioRequisicoes(const Linhas &linhas, ModeloRequisicoes modelo, const EcoRequisicoes &eco)
{
    // Only the first column depends on the model; the others are common to both.
    const ColunaRelatorio primeira = modelo == ModeloRequisicoes::QuemEmitiu
                                         ? ColunaRelatorio{"Agendou ", "RME_MICROLOG", 0}
                                         : ColunaRelatorio{"Contrato / Associado", "PES_CODNOME", 0};
    // The groups break on the codes, not the names, so two doctors with the same name stay apart;
    // the query sorts by name and then by code to keep each one's rows together. The count of
    // consultations is declared on the doctor group, not on the speciality.
    return ListagemAgrupada(QStringLiteral("Requisições médicas"), linhas,
                            {{QStringLiteral("Período : "), eco.periodo},
                             {QStringLiteral("Especialidade : "), eco.especialidade},
                             {QStringLiteral("Médico :"), eco.medico}},
                            {primeira,
                             {"Data", "RME_DATA", 22},
                             {"Hora", "RME_HORA", 14},
                             {"Procedimento", "PROCEDIMENTO", 50},
                             {"Fone", "PES_FONE", 32}},
                            {{QStringLiteral("ESP_CODIGO"), Legenda(QStringLiteral("Especialidade : "), "ESP_DESCRICAO"), {}},
                             {QStringLiteral("MED_CODIGO"), Legenda(QStringLiteral("Médico : "), "MED_NOME"),
                              {{QStringLiteral("Total de consultas : "), {}, {}}}}},
                            {});
}

}  // namespace velkor
