/*
 * Turns one medical requisition into a guide for the receipt roll. CarregaGuia reads it with a
 * single query into DadosGuia, putting the procedure code into words through TextoProcedimento;
 * RelatorioGuia then lays out that struct alone, with no database access. The caller has to test
 * the optional before the second step and the returned pointer after it, since an unknown
 * requisition and an unknown layout both yield nothing.
 */
#include "members/guiaconsulta.h"

#include "core/base/locale.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "members/desenhoimpresso.h"

namespace velkor {

using namespace relatorio;

QString TextoProcedimento(int procedimento)
{
    static const char *const textos[] = {"CONSULTA", "PROCEDIMENTO", "CONSULTA + PROCEDIMENTO"};
    // The range test guards the array index: 2 gives the combined text, while -1 or 3 gives an
    // empty string.
    return procedimento >= 0 && procedimento <= 2 ? QString::fromLatin1(textos[procedimento]) : QString();
}

// The iif tests on the clinic's and the city's keys keep a missing row from printing a bare ", "
// or " - ", which the coalesced parts would otherwise leave behind.
std::optional<DadosGuia> CarregaGuia(TDm &dm, qint64 requisicao)
{
    // Left joins throughout: a doctor or clinic removed since must not make the guide vanish.
    const Linhas l = LeLinhas(
        dm,
        QStringLiteral(
            "select r.rme_codigo, r.pes_codigo, r.rme_data, r.rme_hora, r.rme_paciente, r.rme_valor, r.rme_microlog, "
            "r.rme_procedimento, m.med_nome, e.esp_descricao, c.cli_nome, "
            "iif(c.cli_codigo is null, '', coalesce(c.cli_endereco, '') || ', ' || coalesce(c.cli_numero, '')) "
            "as cli_logradouro, "
            "iif(cid.cid_codigo is null, '', coalesce(cid.cid_descricao, '') || ' - ' || coalesce(cid.cid_uf, '')) "
            "as cli_cidade "
            "from requisicaomedica r left join medico m on m.med_codigo = r.med_codigo "
            "left join clinica c on c.cli_codigo = r.cli_codigo "
            "left join especialidade e on e.esp_codigo = r.esp_codigo "
            "left join cidade cid on cid.cid_codigo = c.cid_codigo "
            "where r.rme_codigo = ?"),
        {requisicao});
    if (l.vazio()) return std::nullopt;
    auto v = [&l](const char *c) { return l.valor(0, QString::fromLatin1(c)); };
    DadosGuia g;
    g.numero = v("RME_CODIGO").toLongLong();
    g.pesCodigo = v("PES_CODIGO").toLongLong();
    g.data = v("RME_DATA").toDate();
    g.hora = v("RME_HORA").toString();
    g.paciente = v("RME_PACIENTE").toString();
    g.medico = v("MED_NOME").toString();
    g.especialidade = v("ESP_DESCRICAO").toString();
    g.clinica = v("CLI_NOME").toString();
    g.endereco = v("CLI_LOGRADOURO").toString();
    g.cidade = v("CLI_CIDADE").toString();
    g.atendente = v("RME_MICROLOG").toString();
    // A null code has to be caught first: toInt() would turn it into 0, and the guide would say
    // CONSULTA for a kind that was not recorded.
    if (!v("RME_PROCEDIMENTO").isNull()) g.procedimento = TextoProcedimento(v("RME_PROCEDIMENTO").toInt());
    g.valor = Money::fromVariant(v("RME_VALOR"));
    return g;
}

std::unique_ptr<Relatorio> RelatorioGuia(const DadosGuia &g, int modelo)
{
    // Rejected before anything is built, so the tests on modelo below need only tell 1 from 2.
    if (modelo != 1 && modelo != 2) return nullptr;
    const QString firma = modelo == 1 ? QStringLiteral("TALIVEX") : QStringLiteral("GANDREL");
    auto r = std::make_unique<Relatorio>();
    impresso::Bobina b(*r, QStringLiteral("Guia de consulta"), 150, 5);
    b.linha(modelo == 1 ? QStringLiteral("TALIVEX CLÍNICA MÉDICA") : QStringLiteral("GANDREL"), impresso::FonteTitulo);
    b.linha(QStringLiteral("GUIA DE CONSULTA Nº ") + QString::number(g.numero), impresso::FonteValor);
    b.linha(QStringLiteral("Data: ") + formataData(g.data) + QStringLiteral("  Hora: ") + g.hora);
    b.linha(QStringLiteral("Paciente: ") + g.paciente);
    b.linha(QStringLiteral("Médico: ") + g.medico);
    // Only the speciality line is dropped when empty; the other lines are written even if their
    // text is blank.
    if (!g.especialidade.isEmpty()) b.linha(QStringLiteral("Especialidade: ") + g.especialidade);
    b.linha(QStringLiteral("Atendimento: ") + g.procedimento);
    b.linha(QStringLiteral("Clínica: ") + g.clinica);
    b.linha(g.endereco);
    b.linha(g.cidade);
    b.linha(QStringLiteral("Valor: ") + g.valor.toBr(), impresso::FonteValor);
    b.linha(QStringLiteral("Atendente: ") + g.atendente);
    b.espaco(3);
    b.linha(QStringLiteral("A FARMÁCIA %1 TEM O MENOR PREÇO ECONOMIZE TAMBÉM NA HORA DE COMPRAR O SEU MEDICAMENTO "
                           "COM DESCONTOS DE ATÉ 60%")
                .arg(firma));
    b.fecha(10);
    return r;
}
}  // namespace velkor
