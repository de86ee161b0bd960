/*
 * Reads the clinic's bookings and prints them grouped by doctor and speciality, either as the
 * share report or with the patient's data under each booking. Both public readers go through
 * leConsultas, which joins fixed pieces of SQL with the condition made from the filter and then
 * works out DIFERENCA in memory. The report functions only lay out rows already read, and rely on
 * the order the query gave them. The period report needs the rows of ConsultasPorPeriodo, since
 * the patient fields are missing from those of RepassesMedicos.
 */
#include "reports/consultasclinica.h"

#include "core/base/money.h"
#include "core/report/dados.h"
#include "core/report/mascara.h"
#include "reports/listagemagrupada.h"
#include "services/impressos.h"

#include <QHash>

namespace velkor {

using namespace relatorio;

namespace {

// Joining text with a null gives null in SQL, so when no booking user is found the whole "/code -
// name" part falls to the empty string and the time stays. AGM_VALOR and AGM_VLRREPASSE keep their
// nulls, while col_rendimento is made 0.
const QString ColunasConsultas = QStringLiteral(
    "select agmedica.agm_codigo, agmedica.col_medico, medico.col_nome, "
    "coalesce(medico.col_rendimento, 0) as col_rendimento, agmedica.esp_codigo, especialidade.esp_descricao, "
    "agmedica.agm_data, agmedica.agm_hora, agmedica.pes_codigo, agmedica.agm_pessoa, agmedica.agm_valor, "
    "agmedica.agm_vlrrepasse, coalesce(agmedica.agm_hragendamento, '') || "
    "coalesce('/' || agendou.col_codigo || ' - ' || agendou.col_nome, '') as col_agendou, procedimento.pto_descricao");

// A booking made before the booking user was recorded still counts; it
// shows the booking time alone.
const QString TabelasConsultas = QStringLiteral(
    " from agmedica inner join colaborador medico on medico.col_codigo = agmedica.col_medico "
    "left join colaborador agendou on agendou.col_codigo = agmedica.col_agendou "
    "left join especialidade on especialidade.esp_codigo = agmedica.esp_codigo "
    "inner join procedimento on procedimento.pto_codigo = agmedica.pto_codigo");

// Opens the where clause, so that each condition of the filter can simply be added with " and ".
const QString OndeConsultas = QStringLiteral(" where agmedica.agm_codigo > 0 and agmedica.agm_desmarcado = 0");
// Doctor and speciality must come first: the reports group on these two fields, and rows of one
// group that were not together would print it in pieces. The booking code settles the order of
// bookings at the same date and time.
const QString OrdemConsultas = QStringLiteral(
    " order by agmedica.col_medico, especialidade.esp_codigo, agmedica.agm_data, agmedica.agm_hora, agmedica.agm_codigo");

// The patient's data from the holder or from the dependant the booking names.
QString doPaciente(const char *titular, const char *dependente, const char *nome)
{
    // A null dependant code and 0 both mean the holder. The three texts go in with one arg call,
    // so a percent sign inside one of them is not taken for a place marker.
    return QStringLiteral(", iif(coalesce(agmedica.dep_codigo, 0) = 0, %1, %2) as %3")
        .arg(QLatin1String(titular), QLatin1String(dependente), QLatin1String(nome));
}

const QString &ColunasPaciente()
{
    // Starts with a comma because it is added right after ColunasConsultas. The holder's district
    // falls back to the text on his own record when the district table has none; the dependant's
    // has no such fallback. A city without its state, or the reverse, comes out null.
    static const QString c = QStringLiteral(", pessoa.pes_contrato") +
                             doPaciente("pessoa.pes_endereco", "dependente.dep_endereco", "endereco") +
                             doPaciente("pessoa.pes_numero", "dependente.dep_numero", "numero") +
                             doPaciente("pessoa.pes_cpfcnpj", "dependente.dep_cpf", "cpf") +
                             doPaciente("pessoa.pes_rgie", "dependente.dep_rg", "rg") +
                             doPaciente("coalesce(baititular.bai_descricao, pessoa.pes_bairro)",
                                        "baidependente.bai_descricao", "bairro") +
                             doPaciente("cidtitular.cid_descricao || ' - ' || cidtitular.cid_uf",
                                        "ciddependente.cid_descricao || ' - ' || ciddependente.cid_uf", "cidade") +
                             doPaciente("pessoa.pes_cep", "dependente.dep_cep", "cep") +
                             doPaciente("pessoa.pes_fone", "dependente.dep_fone", "fone");
    return c;
}

// No condition on the dependant's exclusion: the booking keeps its patient.
const QString TabelasPaciente = QStringLiteral(
    " left join pessoa on pessoa.pes_codigo = agmedica.pes_codigo and pessoa.pes_natureza = 1 "
    "left join dependente on dependente.pes_codigo = agmedica.pes_codigo "
    "and dependente.dep_codigo = agmedica.dep_codigo "
    "left join bairro baititular on baititular.bai_codigo = pessoa.bai_codigo "
    "left join bairro baidependente on baidependente.bai_codigo = dependente.bai_codigo "
    "left join cidade cidtitular on cidtitular.cid_codigo = pessoa.cid_codigo "
    "left join cidade ciddependente on ciddependente.cid_codigo = dependente.cid_codigo");

Linhas leConsultas(TDm &dm, const FiltroConsultasClinica &f, bool paciente)
{
    const FiltroSql c = CondicaoConsultasClinica(f);
    // The column and table pieces for the patient go in together or not at all, as the columns
    // name tables that only TabelasPaciente joins. The filter's condition has to stand between the
    // where clause and the order.
    Linhas l = LeLinhas(dm,
                        ColunasConsultas + (paciente ? ColunasPaciente() : QString()) + TabelasConsultas +
                            (paciente ? TabelasPaciente : QString()) + OndeConsultas + c.condicao + OrdemConsultas,
                        c.valores);
    // The exact value total of each doctor and speciality, less what the doctor's record keeps.
    const int medico = l.coluna(QStringLiteral("COL_MEDICO")), especialidade = l.coluna(QStringLiteral("ESP_CODIGO")),
              valor = l.coluna(QStringLiteral("AGM_VALOR")), rendimento = l.coluna(QStringLiteral("COL_RENDIMENTO"));
    // The separator keeps the pairs apart: doctor 1 with speciality 23 gives "1|23" and doctor 12
    // with speciality 3 gives "12|3". Bookings without a speciality share the key with an empty
    // second half, and so have a total of their own.
    const auto grupo = [=](const QVariantList &v) {
        return v.value(medico).toString() + u'|' + v.value(especialidade).toString();
    };
    // The totals need a full pass before any difference is taken, since the first row of a group
    // already carries the result of all its rows.
    QHash<QString, Money> totais;
    for (const QVariantList &v : l.valores) totais[grupo(v)] += Money::fromVariant(v.value(valor));
    // The name goes to the end of the fields and the value to the end of each row, so both land on
    // the same position.
    l.campos << QStringLiteral("DIFERENCA");
    // Two bookings of 150 and 100 with a COL_RENDIMENTO of 80 give 170 on both rows. The amount is
    // taken off once in each speciality, so a second group of the same doctor worth 90 gives 10;
    // the result is negative when the group is worth less than the amount. Having it on each row
    // lets the group's footer read it from whichever row is current.
    for (QVariantList &v : l.valores)
        v << (totais.value(grupo(v)) - Money::fromVariant(v.value(rendimento))).toVariant();
    return l;
}

bool temRendimento(const Registro &r) { return !Money::fromVariant(r.valor(QStringLiteral("COL_RENDIMENTO"))).isZero(); }

QString valorMostrado(const Registro &r, const QString &campo)
{
    return formataMascara(QStringLiteral(",0.00"), Money::fromVariant(r.valor(campo)));
}

std::vector<EcoFiltro> ecoConsultas(const EcoConsultasClinica &e)
{
    return {{QStringLiteral("Período : "), e.periodo},
            {QStringLiteral("Status : "), e.status},
            {QStringLiteral("Consulta :"), e.consulta}};
}

std::function<QString(const Registro &)> tituloMedico(bool mostraValor)
{
    // The flag is captured by value because the report calls this function while printing, long
    // after tituloMedico has returned.
    return [mostraValor](const Registro &r) {
        QString t = QStringLiteral("Médico : ") + r.texto(QStringLiteral("COL_NOME"));
        if (mostraValor) t += QStringLiteral("     Vlr : ") + valorMostrado(r, QStringLiteral("COL_RENDIMENTO"));
        return t;
    };
}

// Shared by the control and the print hook that looks it up; the two must use the same name.
const QString NomeDiferenca = QStringLiteral("lbDiferenca");

// "Diferença:" under the speciality's totals, only for a doctor with a value on his record.
void LinhaDiferenca(Banda &rodape)
{
    // The height before the line is added, kept so that the hook can give the space back. With a
    // footer of 10 the line runs from 9 to 14 and the band grows to 16; when the line is hidden
    // the band prints at 10 again.
    const double semDiferenca = rodape.altura;
    Controle &c = rodape.calculado(0, semDiferenca - 1, 140, 5, [](const Registro &r) {
        return QStringLiteral("Diferença: ") + valorMostrado(r, QStringLiteral("DIFERENCA"));
    });
    c.nome = NomeDiferenca;
    c.fonte.negrito = true;
    rodape.altura = semDiferenca + 6;
    // Runs for each footer printed. The visibility is set in both cases, because the control is
    // the same for all doctors and would otherwise keep the state of the one before. This
    // assignment replaces a hook already set on the footer.
    rodape.antesImprimir = [semDiferenca](ContextoImpressao &ctx) {
        const bool mostra = temRendimento(ctx.registro);
        ctx.controle(NomeDiferenca).visivel = mostra;
        if (!mostra) ctx.altura = semDiferenca;
    };
}

}  // namespace

const QStringList &TextosStatusRepasse()
{
    static const QStringList t{QStringLiteral("TODAS"), QStringLiteral("EM ABERTO"), QStringLiteral("REPASSADAS")};
    return t;
}

const QStringList &TextosSituacaoConsulta()
{
    // The entries stand in the order of SituacaoConsulta and must be changed together with it.
    static const QStringList t{QStringLiteral("FINALIZADA"), QStringLiteral("AGUARDANDO"), QStringLiteral("AGENDADAS"),
                               QStringLiteral("TODAS")};
    return t;
}

// An empty filter still gives a condition, because its default situation is Finalizada; only Todas
// in both choices, with no code and no date, leaves it empty.
FiltroSql CondicaoConsultasClinica(const FiltroConsultasClinica &f)
{
    FiltroSql c;
    if (f.medico > 0) c.acrescenta(" and agmedica.col_medico = ?", f.medico);
    if (f.procedimento > 0) c.acrescenta(" and agmedica.pto_codigo = ?", f.procedimento);
    if (f.inicial.isValid()) c.acrescenta(" and agmedica.agm_data >= ?", f.inicial);
    if (f.final.isValid()) c.acrescenta(" and agmedica.agm_data <= ?", f.final);
    // A share never marked, with null in the field, counts as still open.
    if (f.status != StatusRepasse::Todas)
        c.acrescenta(" and coalesce(agmedica.agm_repassadomedico, 0) = ?", f.status == StatusRepasse::Repassadas ? 1 : 0);
    // A booking with a null status matches none of the three codes and shows up only under Todas.
    switch (f.consulta) {
    case SituacaoConsulta::Finalizada: c.acrescenta(" and agmedica.agm_status = ?", 4); break;
    case SituacaoConsulta::Aguardando: c.acrescenta(" and agmedica.agm_status = ?", 1); break;
    case SituacaoConsulta::Agendadas: c.acrescenta(" and agmedica.agm_status = ?", 0); break;
    case SituacaoConsulta::Todas: break;
    }
    return c;
}

Linhas RepassesMedicos(TDm &dm, const FiltroConsultasClinica &f) { return leConsultas(dm, f, false); }

Linhas ConsultasPorPeriodo(TDm &dm, const FiltroConsultasClinica &f) { return leConsultas(dm, f, true); }

std::unique_ptr<Relatorio> RelatorioRepasse(const Linhas &linhas, const EcoConsultasClinica &eco, bool mostraValores)
{
    std::vector<ColunaRelatorio> colunas = {{"Data", "AGM_DATA", 18},        {"Hora", "AGM_HORA", 11},
                                            {"Contrato", "PES_CODIGO", 15},  {"Paciente", "AGM_PESSOA", 0},
                                            {"Procedimento", "PTO_DESCRICAO", 30}, {"Agendado por", "COL_AGENDOU", 36}};
    // The entry without a field is the plain count, which is printed with or without the values.
    std::vector<TotalRelatorio> totais = {{QStringLiteral("Total de consultas : "), {}, {}}};
    if (mostraValores) {
        colunas.push_back({"Valor", "AGM_VALOR", 19, ",0.00", Qt::AlignRight});
        colunas.push_back({"Repasse", "AGM_VLRREPASSE", 19, ",0.00", Qt::AlignRight});
        totais.push_back({QStringLiteral("Total valor : "), QStringLiteral("AGM_VALOR"), {}});
        totais.push_back({QStringLiteral("Total repasse : "), QStringLiteral("AGM_VLRREPASSE"), {}});
    }
    auto r = ListagemAgrupada(QStringLiteral("Relatório de repasse"), linhas, ecoConsultas(eco), colunas,
                              {{QStringLiteral("COL_MEDICO"), tituloMedico(mostraValores), {}},
                               {QStringLiteral("ESP_CODIGO"), Legenda(QStringLiteral("Especialidade : "), "ESP_DESCRICAO"),
                                totais}},
                              {});
    // The speciality is the last group passed above, so back() is its footer. This must come after
    // ListagemAgrupada, as LinhaDiferenca starts from the height the footer already has.
    if (mostraValores) LinhaDiferenca(r->grupos().back().rodape);
    return r;
}

std::unique_ptr<Relatorio> RelatorioConsultasPorPeriodo(const Linhas &linhas, const EcoConsultasClinica &eco)
{
    // The nameless column of width 4 is a gap between the right-aligned value and the booking user
    // next to it.
    auto r = ListagemAgrupada(QStringLiteral("Consultas por período"), linhas, ecoConsultas(eco),
                              {{"Data", "AGM_DATA", 20},
                               {"Hora", "AGM_HORA", 14},
                               {"Procedimento", "PTO_DESCRICAO", 0},
                               {"Valor", "AGM_VALOR", 22, ",0.00", Qt::AlignRight},
                               {"", "", 4},
                               {"Agendado por", "COL_AGENDOU", 60}},
                              {{QStringLiteral("COL_MEDICO"), tituloMedico(true), {}},
                               {QStringLiteral("ESP_CODIGO"), Legenda(QStringLiteral("Especialidade : "), "ESP_DESCRICAO"),
                                {{QStringLiteral("Total de consultas : "), {}, {}}}}},
                              {});
    // Under the booking's line, the patient in five more.
    Banda &d = r->detalhe;
    const double l = r->papel.larguraUtil();
    const auto linha = [&d, l](int n, const QString &rotulo, const char *campo, const QString &rotulo2 = {},
                               const char *campo2 = nullptr) {
        const double y = 5.5 * n;
        const QString f = QString::fromLatin1(campo);
        d.calculado(0, y, l * 0.65, 5, [rotulo, f](const Registro &x) { return rotulo + x.texto(f); });
        if (!campo2) return;
        const QString f2 = QString::fromLatin1(campo2);
        d.calculado(l * 0.65, y, l * 0.35, 5, [rotulo2, f2](const Registro &x) { return rotulo2 + x.texto(f2); });
    };
    // A patient booked by name alone has no contract.
    d.calculado(0, 5.5, l * 0.65, 5, [](const Registro &x) {
        // Only a contract that is present brings its dash: 120 gives "Paciente : 120 - " and the
        // name, null gives the name right after the label.
        const QVariant contrato = x.valor(QStringLiteral("PES_CONTRATO"));
        return QStringLiteral("Paciente : ") +
               (contrato.isNull() ? QString() : contrato.toString() + QStringLiteral(" - ")) +
               x.texto(QStringLiteral("AGM_PESSOA"));
    });
    d.calculado(l * 0.65, 5.5, l * 0.35, 5,
                [](const Registro &x) { return QStringLiteral("FONE : ") + x.texto(QStringLiteral("FONE")); });
    linha(2, QStringLiteral("RG : "), "RG", QStringLiteral("CPF : "), "CPF");
    linha(3, QStringLiteral("Endereço : "), "ENDERECO", QStringLiteral("Nº : "), "NUMERO");
    linha(4, QStringLiteral("Bairro : "), "BAIRRO", QStringLiteral("CEP : "), "CEP");
    linha(5, QStringLiteral("Cidade : "), "CIDADE");
    // Six lines of 5.5, the booking's own and the patient's five, plus 1 of space before the next
    // booking: 34 in all.
    d.altura = 5.5 * 6 + 1;
    return r;
}

}  // namespace velkor
