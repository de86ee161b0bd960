/*
 * Builds and runs the reads behind a browser of payable and receivable titles, and lays out its
 * printed list. One of two base selects is chosen, open instalments or settlement rows, and both
 * end in a where clause so that ConsultaTitulos can go on appending conditions with their bound
 * values. CarregaTitulos runs the finished statement, while CarregaDetalheBaixa reads the
 * movements behind one instalment on its own. The report works from rows already formatted as text
 * and does not touch the database.
 */
#include "finance/consultatitulos.h"

#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/database/listagem.h"
#include "core/database/rotinasbanco.h"
#include "core/report/cabecalho.h"
#include "core/report/relatorio.h"
#include "finance/financeiro.h"
#include "core/database/pesquisa.h"

namespace velkor {

namespace {

// The person and company columns both views share.
const char *const ColunasPessoa =
    "case when recpag.rpg_tipo = 0 then pessoa.pes_razao else pessoa.pes_nome end pes_razao, "
    "pessoa.pes_nome, pessoa.pes_cpfcnpj, pessoa.pes_rgie, "
    "coalesce(pessoa.pes_endereco,'') || ' - ' || coalesce(pessoa.pes_numero,'') pes_endereco, pessoa.pes_bairro, "
    "cidade.cid_descricao || '-' || cidade.cid_uf as cid_ciduf, pessoa.pes_fone, pessoa.pes_fax, pessoa.pes_sac, "
    "recpag.rpg_origem, empresa.emp_fantasia, recpag.rpg_tipo ";

// A person is matched by code and pes_natureza together, so the same code under another natureza
// is not picked up. The left joins keep a title in the list when its person, city or company row
// is missing.
const char *const JuncoesPessoa =
    "left join pessoa on (recpag.pes_codigo = pessoa.pes_codigo and pessoa.pes_natureza = recpag.pes_natureza) "
    "left join cidade on (pessoa.cid_codigo = cidade.cid_codigo) "
    "left join empresa on (empresa.emp_codigo = recpag.emp_codigo) ";

// Leaves out instalments with a non-zero rpg_agrupamento; a null there counts as zero. The text
// must go on ending inside the where clause, because each filter is appended as " and ...".
QString consultaPendentes()
{
    return QStringLiteral("select recpag.rpg_codigo, recpag.rpg_parcela, recpag.rpg_dtemissao, recpag.rpg_dtvencimento, "
                          "recpag.rpg_documento, recpag.rpg_valor, coalesce(recpag.rpg_vlrpago,0) as rpg_vlrpago, "
                          "recpag.rpg_vlrpendente, recpag.rpg_vlrtotal, ") +
           QString::fromLatin1(ColunasPessoa) + QStringLiteral("from recpag ") + QString::fromLatin1(JuncoesPessoa) +
           QStringLiteral("where recpag.rpg_codigo > 0 and coalesce(recpag.rpg_agrupamento,0) = 0");
}

// One line per settlement row: the emission column carries the due date,
// the due column the settlement date and the value the amount settled.
QString consultaBaixados()
{
    // The aliases repeat the column names of the open view, so one reader serves both. They exist
    // only in the result: conditions must name the real columns, such as baixa.bxa_dtbaixa. The
    // inner join gives an instalment settled twice two lines, and one never settled none.
    return QStringLiteral("select recpag.rpg_codigo, recpag.rpg_parcela, recpag.rpg_dtvencimento rpg_dtemissao, "
                          "baixa.bxa_dtbaixa rpg_dtvencimento, recpag.rpg_documento, baixa.bxa_valor rpg_valor, "
                          "coalesce(baixa.bxa_total,0) as rpg_vlrpago, recpag.rpg_vlrpendente, recpag.rpg_vlrtotal, ") +
           QString::fromLatin1(ColunasPessoa) +
           QStringLiteral("from baixa join recpag on (recpag.rpg_codigo = baixa.rpg_codigo and "
                          "recpag.rpg_parcela = baixa.rpg_parcela) ") +
           QString::fromLatin1(JuncoesPessoa) +
           QStringLiteral("where recpag.rpg_codigo > 0 and coalesce(recpag.rpg_agrupamento,0) = 0");
}

// The ticked companies win. An empty list, or one CodigosDaLista cannot read, falls back to the
// companies the logged user may see, so a malformed text does not by itself lift the restriction.
QVariantList codigosEmpresas(const QString &marcadas)
{
    QVariantList c = CodigosDaLista(marcadas).value_or(QVariantList());
    if (c.isEmpty()) c = CodigosDaLista(sessao().InfoUsuario.Usr_EmpVisualiza).value_or(QVariantList());
    return c;
}

}  // namespace

// The placeholders are positional, so each condition and its value must be added in the same step
// and order. With only an issue start date set, for instance, that date is bound after the company
// and name values and before the type and origin.
FiltroSql ConsultaTitulos(const FiltroTitulos &f)
{
    // The whole select goes into condicao and the value list starts empty. Neither base select has
    // a placeholder of its own, so the first bound value belongs to the first filter added.
    FiltroSql r{f.baixados ? consultaBaixados() : consultaPendentes(), {}};
    const QVariantList empresas = codigosEmpresas(f.empresas);
    r.acrescentaLista(QStringLiteral("recpag.emp_codigo"), empresas);
    // Names as they are stored ("D´ÁVILA" for a typed "D'ÁVILA").
    const FiltroSql nome = CondicaoComoGravado(
        f.tipo == financeiro::TituloPagar ? QStringLiteral("pessoa.pes_razfant") : QStringLiteral("pessoa.pes_nome"),
        Contenha, f.nome);
    r.condicao += nome.condicao;
    r.valores += nome.valores;
    // Both ends of the period are inclusive, and an invalid date leaves its end open. This filters
    // on the real issue date in both views, although the settled view shows the due date under
    // that column name.
    if (f.emissaoDe.isValid()) r.acrescenta(QStringLiteral(" and recpag.rpg_dtemissao >= ?"), f.emissaoDe);
    if (f.emissaoAte.isValid()) r.acrescenta(QStringLiteral(" and recpag.rpg_dtemissao <= ?"), f.emissaoAte);
    // The limits compare the title's value, not the amount settled. A title of 100.00 settled in
    // two halves passes a minimum of 80.00 with both lines, though each shows 50.00.
    if (f.valorDe > Money()) r.acrescenta(QStringLiteral(" and recpag.rpg_valor >= ?"), f.valorDe.toVariant());
    if (f.valorAte > Money()) r.acrescenta(QStringLiteral(" and recpag.rpg_valor <= ?"), f.valorAte.toVariant());
    // The same pair of dates filters what the view shows as its due column: the settlement date
    // when settled, the due date when open.
    const QString vencimento = f.baixados ? QStringLiteral("baixa.bxa_dtbaixa") : QStringLiteral("recpag.rpg_dtvencimento");
    if (f.vencimentoDe.isValid()) r.acrescenta(QStringLiteral(" and %1 >= ?").arg(vencimento), f.vencimentoDe);
    if (f.vencimentoAte.isValid()) r.acrescenta(QStringLiteral(" and %1 <= ?").arg(vencimento), f.vencimentoAte);
    const FiltroSql documento = CondicaoComoGravado(QStringLiteral("recpag.rpg_documento"), Contenha, f.documento);
    r.condicao += documento.condicao;
    r.valores += documento.valores;
    // The pending value splits the views. An instalment with 60.00 still pending stays in the open
    // view even if it already has settlement rows, and those rows appear in the settled view only
    // once the pending value reaches zero.
    r.condicao += f.baixados ? QStringLiteral(" and recpag.rpg_vlrpendente = 0") : QStringLiteral(" and recpag.rpg_vlrpendente > 0");
    r.acrescenta(QStringLiteral(" and recpag.rpg_tipo = ?"), f.tipo);
    // Only what the title editor and the batch wrote.
    r.acrescenta(QStringLiteral(" and recpag.rpg_origem = ?"),
             f.tipo == financeiro::TituloReceber ? financeiro::OrigemReceberDigitado : financeiro::OrigemPagarDigitado);
    return r;
}

Linhas CarregaTitulos(TDm &dm, const FiltroTitulos &f)
{
    const FiltroSql c = ConsultaTitulos(f);
    return LeLinhas(dm, c.condicao, c.valores);
}

// There is one line per cash movement, so the settlement's own columns repeat: 100.00 received as
// 60.00 and 40.00 gives two lines, each with the same bxa_total. Add up bcx_valor, not bxa_total.
// A settlement without a movement gives no line, while a missing remittance or return only leaves
// its columns null.
Linhas CarregaDetalheBaixa(TDm &dm, qint64 codigo, int parcela)
{
    // A file is its account's number: the title's slip account picks its
    // remittance and its return among those of the same number.
    return LeLinhas(
        dm,
        QStringLiteral(
            "select conta.cta_descricao, baixa.bxa_codigo, baixa.bxa_valor, baixa.bxa_juros, baixa.bxa_desconto, "
            "baixa.bxa_multa, baixa.bxa_dtbaixa, baixa.bxa_total, recpag.rpg_valor, recpag.rpg_vlrpendente, "
            "bancocaixa.bcx_valor, recpag.rpg_codigo, recpag.rpg_parcela, remessabanco.rem_data, remessabanco.rem_hora, "
            "remessabanco.usu_nome rem_usuario, remessabanco.rem_arquivo, retornobanco.ret_data, retornobanco.ret_hora, "
            "retornobanco.usu_nome ret_usuario, retornobanco.ret_arquivo, "
            "bancocaixa.bcx_tipo, recpag.rpg_ocoboleto, baixa.bxa_microlog "
            "from baixa "
            "inner join bancocaixa on (baixa.bxa_codigo = bancocaixa.bxa_codigo) "
            "inner join conta on (bancocaixa.cta_codigo = conta.cta_codigo) "
            "inner join recpag on (recpag.rpg_codigo = baixa.rpg_codigo and recpag.rpg_parcela = baixa.rpg_parcela) "
            "left join remessabanco on (remessabanco.rem_codigo = recpag.rem_codigo "
            "and remessabanco.cta_codigo = recpag.cta_codigo) "
            "left join retornobanco on (retornobanco.ret_codigo = recpag.ret_codigo "
            "and retornobanco.cta_codigo = recpag.cta_codigo) "
            "where baixa.rpg_codigo = ? and baixa.rpg_parcela = ? order by baixa.bxa_codigo, bancocaixa.bcx_codigo"),
        {codigo, parcela});
}

// For example, 100.00 + 5.00 + 2.00 - 10.00 = 97.00. Nothing stops the result at zero, so a
// discount above the rest gives a negative total.
Money TotalDoTitulo(const Money &valor, const Money &juros, const Money &multa, const Money &desconto)
{
    return valor + juros + multa - desconto;
}

// Each row must hold six cells in the order code, instalment, due date, document, name, value,
// because they are read by position.
std::unique_ptr<relatorio::Relatorio> RelatorioRecPag(const std::vector<QVariantList> &linhas, const QStringList &filtros)
{
    using namespace relatorio;
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Contas a pagar e receber");
    r->papel = Papel::A4();
    const double largura = r->papel.larguraUtil();
    ConfiguraCabecalhoRelatorio(r->cabecalhoPagina, QStringLiteral("Contas a pagar e receber"), largura);

    Banda &filtro = r->titulo;
    // Each filter takes a 5-unit line: three filters give a height of 17, with the lines at 1, 6
    // and 11.
    filtro.altura = 5.0 * filtros.size() + 2;
    for (int i = 0; i < filtros.size(); ++i) filtro.rotulo(0, 1 + 5.0 * i, largura, 4.5, filtros[i]);

    Banda &colunas = r->cabecalhoColunas;
    colunas.altura = 6;
    // One table places both the headings and the detail fields, which keeps them aligned. The name
    // takes the width left over: on a usable width of 190 it runs from 88 to 160, and the value
    // starts at 162.
    const struct {
        double x, l;
        const char *titulo, *campo;
    } cols[] = {{0, 18, "Código", "C"},  {19, 14, "Parcela", "P"}, {34, 22, "Vecto", "V"},
                {57, 30, "Docto", "D"},  {88, largura - 88 - 30, "Nome", "N"}, {largura - 28, 28, "Valor", "R"}};
    for (const auto &c : cols) colunas.rotulo(c.x, 0.5, c.l, 5, QString::fromUtf8(c.titulo)).fonte.negrito = true;
    // back() is the value heading only because the loop has just added it last. A control added in
    // between would get the alignment instead; the same holds for the detail band.
    colunas.controles.back().alinhamento = Qt::AlignRight;
    colunas.linha(0, 5.8, largura, 5.8);

    r->detalhe.altura = 5;
    for (const auto &c : cols) r->detalhe.campo(c.x, 0.5, c.l, 4.5, QString::fromLatin1(c.campo));
    r->detalhe.controles.back().alinhamento = Qt::AlignRight;

    Money total;
    // A value that cannot be read as Brazilian-format money adds zero, yet its row still counts in
    // the quantity printed below.
    for (const auto &l : linhas) total += Money::fromBr(l.value(5).toString()).value_or(Money());
    r->resumo.altura = 12;
    r->resumo.linha(0, 0.5, largura, 0.5);
    r->resumo.rotulo(0, 1.5, 80, 4.5, QStringLiteral("Qtde de títulos : ") + QString::number(linhas.size()));
    r->resumo.rotulo(largura - 80, 1.5, 80, 4.5, QStringLiteral("Total pendente : ") + total.toBr()).alinhamento =
        Qt::AlignRight;

    // These names are the keys the detail fields ask for, in the order of the cells in a row.
    // Changing a letter or the order here means changing the column table as well.
    r->dados = std::make_shared<DadosMemoria>(QStringList{QStringLiteral("C"), QStringLiteral("P"), QStringLiteral("V"),
                                                          QStringLiteral("D"), QStringLiteral("N"), QStringLiteral("R")},
                                              linhas);
    return r;
}

}  // namespace velkor
