/*
 * Reads the doctors for the search screen and for the printed guide through one base query, which
 * the two callers vary by join type and extra condition. Each caller wraps it as a subquery, so
 * filters and sorting can use plain column names without table aliases. The outer query already
 * has a condition of its own, which lets filter parts be appended with "and". One reader then
 * turns the result of either query into rows, differing only in how the name is written.
 */
#include "partners/listamedica.h"

#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/database/pesquisa.h"

namespace velkor {

namespace {

const QString QuebraLinha = QStringLiteral("\r\n");

// The doctor, his clinic with its city and his speciality, joined as `juncao`
// ("left" for the search, "inner" for the guide).
QString baseMedicos(const QString &juncao, const QString &condicao)
{
    // A left join keeps a doctor who has no clinic or speciality, with those columns null; an
    // inner join drops him when any link is missing. Clinics and specialities are joined
    // independently, so a doctor with 2 clinics and 3 specialities gives 6 rows.
    return QStringLiteral(
               "select m.med_codigo, m.med_nome, m.med_conselho, m.med_crm, m.med_rqe, m.med_celular, "
               "c.cid_codigo, c.cli_nome, c.cli_fone1, c.cli_fone2, c.cli_fone3, c.cli_endereco, c.cli_numero, "
               "c.cli_bairro, e.esp_descricao, coalesce(m.med_vlrplano, 0) as med_vlrplano, "
               "coalesce(m.med_vlrparticular, 0) as med_vlrparticular, ci.cid_descricao "
               "from medico m "
               "%1 join medicoclinica mc on (mc.med_codigo = m.med_codigo) "
               "%1 join clinica c on (c.cli_codigo = mc.cli_codigo) "
               "%1 join medicoespecialidade me on (me.med_codigo = m.med_codigo) "
               "%1 join especialidade e on (e.esp_codigo = me.esp_codigo) "
               "%1 join cidade ci on (ci.cid_codigo = c.cid_codigo) "
               "where m.med_codigo > 0 and coalesce(m.med_situacao, 1) = 1%2")
        .arg(juncao, condicao);
}

// The values are bound by position, so each part must add its condition and its values in the same
// order. The parts are combined with "and": a city must match both the typed name and the ticked
// list when both are filled.
FiltroSql condicaoFiltro(const FiltroListaMedica &f)
{
    FiltroSql r;
    const auto junta = [&r](const FiltroSql &c) {
        r.condicao += c.condicao;
        r.valores += c.valores;
    };
    // Names and descriptions as they are stored ("D´OESTE" for a typed "D'OESTE").
    junta(CondicaoComoGravado(QStringLiteral("esp_descricao"), IniciadoPor, f.especialidade));
    junta(CondicaoComoGravado(QStringLiteral("cid_descricao"), Contenha, f.cidade));
    // An empty list adds no condition, because "in ()" is not valid SQL. Three ticked cities give
    // "in (?,?,?)" and three bound codes.
    if (!f.cidades.isEmpty()) {
        QStringList marcas;
        for (qint64 c : f.cidades) {
            marcas << QStringLiteral("?");
            r.valores << c;
        }
        r.condicao += QStringLiteral(" and cid_codigo in (%1)").arg(marcas.join(u','));
    }
    junta(CondicaoComoGravado(QStringLiteral("med_nome"), Contenha, f.medico));
    return r;
}

QList<LinhaListaMedica> linhas(TDm &dm, const QString &sql, const QVariantList &valores, bool guia)
{
    QList<LinhaListaMedica> r;
    const Linhas l = LeLinhas(dm, sql, valores);
    const auto col = [&l](const char *nome) { return l.coluna(QString::fromLatin1(nome)); };
    // The columns are looked up by name once, ahead of the loop, so the reading does not depend on
    // their order in the select.
    const int codigo = col("MED_CODIGO"), nome = col("MED_NOME"), conselho = col("MED_CONSELHO"),
              crm = col("MED_CRM"), rqe = col("MED_RQE"), celular = col("MED_CELULAR"),
              cidade = col("CID_CODIGO"), clinica = col("CLI_NOME"), f1 = col("CLI_FONE1"), f2 = col("CLI_FONE2"),
              f3 = col("CLI_FONE3"), rua = col("CLI_ENDERECO"), numero = col("CLI_NUMERO"),
              bairro = col("CLI_BAIRRO"), esp = col("ESP_DESCRICAO"), plano = col("MED_VLRPLANO"),
              particular = col("MED_VLRPARTICULAR"), nomeCidade = col("CID_DESCRICAO");
    for (const QVariantList &v : l.valores) {
        const auto t = [&v](int i) { return v.value(i).toString(); };
        LinhaListaMedica x;
        x.codigo = v.value(codigo).toLongLong();
        // For the guide the name field holds the whole registration block, which may span two
        // lines; the search needs the bare name.
        x.nome = guia ? BlocoRegistroMedico(t(nome), t(conselho), t(crm), t(rqe)) : t(nome);
        x.especialidade = t(esp);
        x.clinica = t(clinica);
        x.fone1 = t(f1);
        x.fone2 = t(f2);
        x.fone3 = t(f3);
        x.celular = t(celular);
        x.cidade = t(nomeCidade);
        x.codigoCidade = v.value(cidade).toLongLong();
        x.endereco = EnderecoClinica(t(rua), t(numero), t(bairro));
        x.vlrPlano = Money::fromVariant(v.value(plano));
        x.vlrParticular = Money::fromVariant(v.value(particular));
        r << x;
    }
    return r;
}

}  // namespace

QString ColunaOrdemListaMedica(int coluna)
{
    static const char *const colunas[] = {"med_codigo", "med_nome", "esp_descricao", "med_vlrplano",
                                          "med_vlrparticular"};
    // An index outside 0 to 4 falls back to the name: 3 sorts by med_vlrplano, 7 by med_nome. A
    // sort column cannot be a bound value, so only names from this fixed list go into the SQL
    // text.
    return QString::fromLatin1(colunas[coluna >= 0 && coluna < 5 ? coluna : 1]);
}

QList<LinhaListaMedica> PesquisaListaMedica(TDm &dm, const FiltroListaMedica &filtro, int colunaOrdem)
{
    const FiltroSql f = condicaoFiltro(filtro);
    // The three texts are filled in by a single arg() call, which replaces the marks in one pass
    // and leaves any percent sign inside the inserted texts alone.
    const QString sql = QStringLiteral("select * from (%1) x where med_codigo > 0%2 order by %3")
                            .arg(baseMedicos(QStringLiteral("left"), {}), f.condicao, ColunaOrdemListaMedica(colunaOrdem));
    return linhas(dm, sql, f.valores, false);
}

QList<LinhaListaMedica> LinhasGuiaMedico(TDm &dm, const FiltroListaMedica *filtro)
{
    const FiltroSql f = filtro ? condicaoFiltro(*filtro) : FiltroSql{};
    // A doctor whose publishing flag is null counts as published. The sort by city and then
    // speciality is what CabecalhosGuiaMedico relies on; in another order headings would repeat.
    const QString sql =
        QStringLiteral("select * from (%1) x where cid_codigo > 0%2 order by cid_descricao, esp_descricao, med_nome")
            .arg(baseMedicos(QStringLiteral("inner"), QStringLiteral(" and coalesce(m.med_divulgar, 1) = 1")), f.condicao);
    return linhas(dm, sql, f.valores, true);
}

QList<CidadeGuia> CidadesGuiaMedico(TDm &dm)
{
    QList<CidadeGuia> r;
    const Linhas l = LeLinhas(dm, QStringLiteral("select cid_codigo, cid_descricao from cidade "
                                                 "where coalesce(cid_excluido, 0) = 0 order by cid_descricao"));
    // Read by position, so the order of the two columns in the select matters.
    for (const QVariantList &v : l.valores) r << CidadeGuia{v.value(0).toLongLong(), v.value(1).toString()};
    return r;
}

QString BlocoRegistroMedico(const QString &nome, const QString &conselho, const QString &crm, const QString &rqe)
{
    // Only the tests trim; the texts are joined as stored. With no council, "Ana" and number 123
    // give "Ana", a line break and " CRM 123". With an RQE alone the council is left out, and with
    // neither the block is a single line, which also makes the printed cell shorter.
    const QString c = conselho.trimmed().isEmpty() ? QStringLiteral(" CRM") : conselho;
    const bool temNumero = !crm.trimmed().isEmpty(), temRqe = !rqe.trimmed().isEmpty();
    if (temNumero && temRqe) return nome + QuebraLinha + c + u' ' + crm + QStringLiteral(" RQE ") + rqe;
    if (temNumero) return nome + QuebraLinha + c + u' ' + crm;
    if (temRqe) return nome + QuebraLinha + QStringLiteral(" RQE ") + rqe;
    return nome;
}

QString EnderecoClinica(const QString &rua, const QString &numero, const QString &bairro)
{
    // The separators are written whatever the parts hold: "Rua A" without a number in "Centro"
    // gives "Rua A,  - Centro".
    return rua + QStringLiteral(", ") + numero + QStringLiteral(" - ") + bairro;
}

}  // namespace velkor
