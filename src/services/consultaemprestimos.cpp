#include "services/consultaemprestimos.h"

#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/listagem.h"
#include "core/database/rotinasbanco.h"

#include <QSqlQuery>

namespace velkor {

namespace {

// The inner select of both queries: one row per loan item of a member, with
// the member's company and collector the filters test. Its columns are
// named so that the outer conditions and orderings need no alias.
const char *const ColunasEmprestimo =
    "e.ept_codigo, ep.epr_codigo, e.ept_microlemprestimo, e.ept_dtemprestimo, e.ept_dtdevolucao, e.ept_associado, "
    "e.ept_dtvencimento, p.pes_fone, p.pes_celular, p.pes_contrato, p.col_codcobrador, p.emp_codigo, ep.pro_codigo";
const char *const JuncoesEmprestimo =
    "from emprestimo e "
    "join pessoa p on p.pes_codigo = e.pes_codigo and p.pes_natureza = 1 "
    "join emprestimoproduto ep on ep.ept_codigo = e.ept_codigo ";

// Grouped models: the product, the collector (members without one drop out)
// and the loan's overdue instalments, counted on the day bound first.
const char *const ColunasEmprestimoAgrupado =
    ", pr.pro_descricao, c.col_nome, p.pes_nome, "
    "(select count(*) from recpag r where r.rpg_tipo = 1 and r.rpg_natureza = 20 and r.pes_codigo = p.pes_codigo "
    "and r.pes_natureza = 1 and r.ept_codigo = e.ept_codigo and r.rpg_dtvencimento < cast(? as date) "
    "and r.rpg_vlrpendente > 0) as rpg_vencidas, "
    "p.col_codcobrador || '-' || ep.pro_codigo as agroup, "
    "p.col_codcobrador || '-' || ep.pro_codigo || '-' || e.ept_codigo as agroup2 ";
const char *const JuncoesEmprestimoAgrupado =
    "join produto pr on pr.pro_codigo = ep.pro_codigo "
    "join colaborador c on c.col_codigo = p.col_codcobrador ";

// The orderings of the grouped models; the product code after its
// description keeps two products of the same name in groups of their own, and
// the loan and item codes give equal rows a fixed order.
QString ordemEmprestimos(const FiltroEmprestimos &f)
{
    const bool vencidas = f.ordem == OrdemEmprestimos::Vencidas;
    switch (f.modelo) {
    case ModeloEmprestimos::PorCobrador:
        return vencidas ? QStringLiteral(" order by rpg_vencidas desc, col_codcobrador, pro_codigo, ept_codigo, epr_codigo")
                        : QStringLiteral(" order by col_codcobrador, pro_descricao, pro_codigo, ept_dtemprestimo, pes_nome, "
                                         "ept_codigo, epr_codigo");
    case ModeloEmprestimos::PorEquipamento:
        return vencidas ? QStringLiteral(" order by pro_descricao, pro_codigo, rpg_vencidas desc, col_nome, ept_codigo, "
                                         "epr_codigo")
                        : QStringLiteral(" order by pro_descricao, pro_codigo, col_nome, ept_dtemprestimo, pes_nome, ept_codigo, "
                                         "epr_codigo");
    case ModeloEmprestimos::Sintetico:
        break;
    }
    // The plain model: the loans as they were registered, their items in order.
    return QStringLiteral(" order by ept_codigo, epr_codigo");
}

// A loan item's row; the grouped models' columns only when the query has them.
const ColunasRegistro<LinhaEmprestimo> &colunasEmprestimo()
{
    static const ColunasRegistro<LinhaEmprestimo> c = [] {
        using L = LinhaEmprestimo;
        ColunasRegistro<L> t;
        t.inteiro(QStringLiteral("ept_codigo"), &L::emprestimo)
            .texto(QStringLiteral("ept_microlemprestimo"), &L::responsavel)
            .data(QStringLiteral("ept_dtemprestimo"), &L::data)
            .data(QStringLiteral("ept_dtdevolucao"), &L::devolucao)
            .texto(QStringLiteral("ept_associado"), &L::associado)
            .data(QStringLiteral("ept_dtvencimento"), &L::vencimento)
            .texto(QStringLiteral("pes_fone"), &L::fone)
            .texto(QStringLiteral("pes_celular"), &L::celular)
            .inteiro(QStringLiteral("pes_contrato"), &L::contrato)
            .inteiro(QStringLiteral("col_codcobrador"), &L::cobrador)
            .inteiro(QStringLiteral("emp_codigo"), &L::empresa)
            .inteiro(QStringLiteral("pro_codigo"), &L::produto)
            .texto(QStringLiteral("pro_descricao"), &L::produtoDescricao)
            .texto(QStringLiteral("col_nome"), &L::cobradorNome)
            .texto(QStringLiteral("pes_nome"), &L::membro)
            .inteiro(QStringLiteral("rpg_vencidas"), &L::vencidas)
            .texto(QStringLiteral("agroup"), &L::grupo)
            .texto(QStringLiteral("agroup2"), &L::grupoEmprestimo);
        return t;
    }();
    return c;
}

}  // namespace

QList<LinhaEmprestimo> EmprestimosDoFiltro(TDm &dm, const FiltroEmprestimos &f)
{
    const bool agrupado = f.modelo != ModeloEmprestimos::Sintetico;
    QVariantList v;
    QString sql = QStringLiteral("select * from (select ") + QString::fromLatin1(ColunasEmprestimo);
    if (agrupado) {
        sql += QString::fromLatin1(ColunasEmprestimoAgrupado);
        v << f.hoje;
    }
    sql += u' ' + QString::fromLatin1(JuncoesEmprestimo);
    if (agrupado) sql += QString::fromLatin1(JuncoesEmprestimoAgrupado);
    sql += QStringLiteral("where e.ept_codigo > 0) x where x.ept_codigo > 0");

    const auto marcadas = CodigosDaLista(f.empresas);
    if (!marcadas) return {};
    QVariantList empresas = *marcadas;
    if (empresas.isEmpty()) empresas = CodigosDaLista(sessao().InfoUsuario.Usr_EmpVisualiza).value_or(QVariantList());
    if (empresas.isEmpty()) return {};
    FiltroSql r{std::move(sql), std::move(v)};
    r.acrescentaLista(QStringLiteral("emp_codigo"), empresas);
    if (f.emissaoInicial.isValid()) r.acrescenta(" and ept_dtemprestimo >= ?", f.emissaoInicial);
    if (f.emissaoFinal.isValid()) r.acrescenta(" and ept_dtemprestimo <= ?", f.emissaoFinal);
    if (f.vencimentoInicial.isValid()) r.acrescenta(" and ept_dtvencimento >= ?", f.vencimentoInicial);
    if (f.vencimentoFinal.isValid()) r.acrescenta(" and ept_dtvencimento <= ?", f.vencimentoFinal);
    if (f.situacao == SituacaoEmprestimo::Pendente) r.condicao += QStringLiteral(" and ept_dtdevolucao is null");
    if (f.situacao == SituacaoEmprestimo::Devolvido) r.condicao += QStringLiteral(" and ept_dtdevolucao is not null");
    if (f.cobrador > 0) r.acrescenta(" and col_codcobrador = ?", f.cobrador);
    if (f.produto > 0) r.acrescenta(" and pro_codigo = ?", f.produto);
    r.condicao += ordemEmprestimos(f);

    return colunasEmprestimo().lista(dm, r.condicao, r.valores);
}

QString TextoPeriodoEmprestimo(const QDate &inicial, const QDate &final)
{
    if (!inicial.isValid() && !final.isValid()) return {};
    return formataData(inicial) + QStringLiteral(" ATÉ ") + formataData(final);
}

}  // namespace velkor
