/*
 * Reads, saves and deletes equipment loans with their item lines, and writes the member events
 * that go with them. A save works on a copy inside one transaction: the loan's row first, then its
 * lines, then, for an alteration, the total taken again from the stored lines. After a successful
 * save the loan is loaded again, so the caller holds a new `lido` to compare the next alteration
 * with. A delete locks and checks the loan's titles before it removes anything, and takes the text
 * of its event from the loan as it stood.
 */
#include "services/emprestimos.h"

#include "core/base/sqlliterals.h"
#include "core/base/carimbos.h"
#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/database/auditoria.h"
#include "core/database/linhas.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/edicao.h"
#include "core/database/gravacao.h"
#include "members/tituloretido.h"
#include "members/valoressql.h"

#include <QSqlQuery>

namespace velkor {

namespace {

constexpr int NaturezaEmprestimo = constantes::natureza::Emprestimo;

// What GravaItens is told of the item table. epr_subtotal holds the unit price and not a sum:
// itensDoEmprestimo reads the same column as `unitario`, and epr_total as the line's total.
constexpr TabelaItens ItensEmprestimo{"emprestimoproduto", "ept_codigo", "epr_codigo",
                                      "epr_qtde",          "epr_subtotal", "epr_total"};

QList<ItemEmprestimo> itensDoEmprestimo(TDm &dm, qint64 codigo)
{
    // The left join keeps a line whose product row is gone. With an inner join that line would be
    // missing from the loan on screen and from the items kept in `lido`, though it is still stored
    // and still counted in the total.
    return LeItens<2>(dm,
                      QStringLiteral("select i.pro_codigo, p.pro_descricao, i.epr_qtde qtde, "
                                     "i.epr_subtotal unitario, i.epr_total total, i.epr_codigo linha "
                                     "from emprestimoproduto i left join produto p on (p.pro_codigo = i.pro_codigo) "
                                     "where i.ept_codigo = ? order by i.epr_codigo"),
                      codigo);
}

// The loan's row as its save compares it; the total is the sum of the stored
// lines and the time the save's own.
ValoresColunas comoGravadoEmprestimo(const DadosEmprestimo &e)
{
    // These conversions must stay equal to those of `comuns` in GravaEmprestimo: a negative
    // dependant becomes 0 and the name is cut at 100. If the two differed, a field nobody touched
    // could look changed at the next alteration.
    return {{QStringLiteral("pes_codigo"), e.membro},
            {QStringLiteral("dep_codigo"), qMax(e.dependente, 0)},
            {QStringLiteral("ept_dtemprestimo"), sqlvalor::data(e.data)},
            {QStringLiteral("ept_dtvencimento"), sqlvalor::data(e.vencimento)},
            {QStringLiteral("ept_associado"), sqlvalor::texto(CortaComoGravado(e.associado, 100))}};
}

}  // namespace

QDate VencimentoEmprestimo(const QDate &dia) { return dia.addMonths(3); }

std::optional<Money> PrecoProdutoEmprestimo(TDm &dm, qint64 produto)
{
    QSqlQuery q = dm.executa(QStringLiteral("select pro_valor from produto where pro_codigo = ? and pro_natureza = 0 "
                                            "and pro_emprestimo = 1"),
                             {produto});
    // The conditions sit in the query, so an unknown code, a row of another nature and a product
    // not marked for loans all end here alike; the caller cannot tell which it was.
    if (!ProximaLinha(dm, q)) return std::nullopt;
    return Money::fromVariant(q.value(0));
}

std::optional<DadosEmprestimo> CarregaEmprestimo(TDm &dm, qint64 codigo)
{
    // Built once, on the first call, and shared by the later ones. Each name must match a column
    // name or alias of the select below; a field added to the record needs both.
    static const ColunasRegistro<DadosEmprestimo> colunas = [] {
        using E = DadosEmprestimo;
        ColunasRegistro<E> t;
        t.inteiro(QStringLiteral("pes_codigo"), &E::membro)
            .inteiro(QStringLiteral("dep_codigo"), &E::dependente)
            .texto(QStringLiteral("ept_associado"), &E::associado)
            .data(QStringLiteral("ept_dtemprestimo"), &E::data)
            .data(QStringLiteral("ept_dtvencimento"), &E::vencimento)
            .valor(QStringLiteral("ept_vlrtotal"), &E::total)
            .inteiro(QStringLiteral("pes_contrato"), &E::contrato)
            .texto(QStringLiteral("ept_hremprestimo"), &E::hora)
            .texto(QStringLiteral("ept_microlemprestimo"), &E::microlog)
            .data(QStringLiteral("ept_dtdevolucao"), &E::dtDevolucao)
            .texto(QStringLiteral("ept_hrdevolucao"), &E::hrDevolucao)
            .texto(QStringLiteral("ept_obsdevolucao"), &E::obsDevolucao)
            .texto(QStringLiteral("ept_micrologdevolucao"), &E::micrologDevolucao)
            .marca(QStringLiteral("ept_finalizado"), &E::finalizado);
        return t;
    }();
    // The holder's nature is tested in the join and not in the where, so a loan whose holder row
    // is missing still loads, only without a contract.
    auto e = colunas.primeiro(
        dm,
        QStringLiteral("select e.pes_codigo, e.dep_codigo, e.ept_associado, e.ept_dtemprestimo, e.ept_dtvencimento, "
                       "e.ept_vlrtotal, p.pes_contrato, e.ept_hremprestimo, e.ept_microlemprestimo, e.ept_dtdevolucao, "
                       "e.ept_hrdevolucao, e.ept_obsdevolucao, e.ept_micrologdevolucao, "
                       "coalesce(e.ept_finalizado,0) ept_finalizado "
                       "from emprestimo e left join pessoa p on (p.pes_codigo = e.pes_codigo and p.pes_natureza = 1) "
                       "where e.ept_codigo = ?"),
        {codigo});
    if (!e) return std::nullopt;
    e->codigo = codigo;
    e->itens = itensDoEmprestimo(dm, codigo);
    // Must come last: the snapshot has to include the code and the items, because GravaEmprestimo
    // later hands `lido->itens` to GravaItens as the lines the user started from.
    e->lido.guarda(*e);
    return e;
}

// Checks first, then writes. Fields are tested before items and items before the borrower's name,
// and nothing reaches the database until all have passed. The transaction either inserts a row
// under a new code or applies the differences to the existing one; both ways then share
// GravaItens.
Desfecho GravaEmprestimo(TDm &dm, ModoCadastro modo, DadosEmprestimo &e)
{
    // A mode that does not edit answers as done, without checking or writing.
    if (!Editando(modo)) return Desfecho::feito();
    // Collected rather than refused one at a time, so the user sees every missing field of this
    // group at once.
    QStringList faltam;
    if (!e.data.isValid()) faltam << QStringLiteral("Data");
    if (e.membro <= 0) faltam << QStringLiteral("Contrato");
    if (!e.vencimento.isValid()) faltam << QStringLiteral("Vencimento");
    if (!faltam.isEmpty()) return Desfecho::faltam(faltam);
    // The item table needs a line: refused here rather than failing in the database.
    if (e.itens.isEmpty()) return Desfecho::recusado(EmprestimoSemItens);
    if (e.associado.trimmed().isEmpty())
        return Desfecho::recusado(QStringLiteral("Selecione o associado do empréstimo."));

    // The save works on a copy. If it is refused or fails, `e` still holds what the user typed,
    // without a drawn code or a recalculated total.
    DadosEmprestimo g = e;
    g.total = SomaItens(g.itens);
    const Desfecho r = ExecutaGravacao(dm, QStringLiteral("FrmCadEmprestimo"), [&] {
        const bool altera = modo == ModoCadastro::Alteracao;
        // Used by the insert only, and in the order of its columns from pes_codigo to
        // ept_associado. Moving a value here means moving its column in the statement too.
        const QVariantList comuns{g.membro,       qMax(g.dependente, 0), sqlvalor::data(g.data),
                                  sqlvalor::data(g.vencimento), horaAtual(),        g.total.toVariant(),
                                  sqlvalor::texto(CortaComoGravado(g.associado, 100))};
        if (altera) {
            // Turns the stored row back into a record, so that it can pass through
            // comoGravadoEmprestimo like the edited one. It fills just the five fields compared
            // there; a column added to that list must be read here as well, or the stored side
            // would show the field's default value.
            const auto daLinha = [](const Linhas &l, int linha) {
                DadosEmprestimo gravado;
                gravado.membro = l.valor(linha, QStringLiteral("pes_codigo")).toLongLong();
                gravado.dependente = l.valor(linha, QStringLiteral("dep_codigo")).toInt();
                gravado.data = l.valor(linha, QStringLiteral("ept_dtemprestimo")).toDate();
                gravado.vencimento = l.valor(linha, QStringLiteral("ept_dtvencimento")).toDate();
                gravado.associado = LeColunaTexto(l.valor(linha, QStringLiteral("ept_associado")));
                return gravado;
            };
            // The caption of a column as the user knows it. dep_codigo and ept_associado both fall
            // through to "Associado", since together they say who the borrower is.
            const auto rotulo = [](const QString &coluna) {
                if (coluna == QStringLiteral("ept_dtemprestimo")) return QStringLiteral("Data");
                if (coluna == QStringLiteral("ept_dtvencimento")) return QStringLiteral("Vencimento");
                if (coluna == QStringLiteral("pes_codigo")) return QStringLiteral("Contrato");
                return QStringLiteral("Associado");
            };
            // The pointer leads into `g`, which outlives the call. It is null when the record was
            // not obtained through CarregaEmprestimo, and the comparison then has only the stored
            // row to go by.
            const AlteracaoLinha a =
                AlteracaoPorForma<DadosEmprestimo>(QStringLiteral("emprestimo"), QStringLiteral("ept_codigo"), g.codigo,
                                                   g.lido ? &*g.lido : nullptr, g, comoGravadoEmprestimo, daLinha, rotulo);
            if (Desfecho d = GravaAlteracaoLinha(dm, a); !d.ok()) return d;
        } else {
            // The code is drawn before the insert because the item lines written further down need
            // it as their key.
            g.codigo = dm.GeraCodigo(QStringLiteral("gen_emprestimo"));
            // Three values here and the seven of `comuns` appended after them make the ten
            // placeholders of the insert.
            QVariantList v{g.codigo, sessao().InfoUsuario.Usr_EmpCodigo, UsuarioLog()};
            v << comuns;
            dm.executa(QStringLiteral("insert into emprestimo (ept_codigo, emp_codigo, ept_microlemprestimo, pes_codigo, "
                                      "dep_codigo, ept_dtemprestimo, ept_dtvencimento, ept_hremprestimo, ept_vlrtotal, "
                                      "ept_associado) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       v);
        }
        // Three cases for GravaItens: an empty list for a new loan, which has no stored lines; the
        // lines as read for an alteration with `lido`; and no list at all for an alteration
        // without it, which is not the same as an empty one.
        std::optional<QList<ItemEmprestimo>> lidos;
        if (!altera) lidos.emplace();
        else if (g.lido) lidos = g.lido->itens;
        if (Desfecho d = GravaItens(dm, ItensEmprestimo, g.codigo, lidos, g.itens); !d.ok()) return d;
        // Has to follow GravaItens, so that the sum sees the lines just written. If this screen
        // holds 30,00 and 20,00 and another desk has added a line of 15,00, the row gets 65,00 and
        // not the 50,00 of `g.total`.
        if (altera)
            // The total of the lines as stored, another desk's included; the time of this save.
            dm.executa(QStringLiteral("update emprestimo set ept_vlrtotal = (select coalesce(sum(epr_total), 0) "
                                      "from emprestimoproduto where ept_codigo = ?), ept_hremprestimo = ? "
                                      "where ept_codigo = ?"),
                       {g.codigo, horaAtual(), g.codigo});
        return Desfecho::feito();
    });
    // Read after the transaction has ended. Should the row no longer be found, `e` stays as the
    // caller passed it and the save still answers as done.
    if (r.ok())
        if (auto gravado = CarregaEmprestimo(dm, g.codigo)) e = *gravado;
    return r;
}

namespace {
// The loan's titles that something holds, those a renegotiation absorbed
// included; `trava` locks them first, for a write that deletes them.
QList<TituloRetido> titulosRetidosEmprestimo(TDm &dm, qint64 codigo, bool trava = false)
{
    // The same loan and nature as in the delete of recpag in ExcluiEmprestimo. The two must stay
    // alike, or titles could be deleted that were never checked.
    const QString condicao = QStringLiteral("r.ept_codigo = ? and r.rpg_natureza = ?");
    const QVariantList valores{codigo, NaturezaEmprestimo};
    return trava ? TitulosRetidosTravando(dm, condicao, valores) : TitulosRetidos(dm, condicao, valores);
}
}  // namespace

// Reads without locking, so the answer holds for this moment only. ExcluiEmprestimo does not rely
// on it and asks again under lock.
bool EmprestimoPossuiBaixa(TDm &dm, qint64 codigo)
{
    // A settlement of 0,00 by discount counts as one.
    return AlgumaBaixa(titulosRetidosEmprestimo(dm, codigo));
}

QString TextoExclusaoEmprestimo(const DadosEmprestimo &e)
{
    const QString quebra = QStringLiteral("\r\n");
    QString t = QStringLiteral("PESSOA : ") + e.associado + quebra + QStringLiteral("TOTAL : ") + e.total.toBr() + quebra +
                QStringLiteral("ITENS DO EMPRÉSTIMO ABAIXO ") + quebra;
    // Every item begins with a line break and the heading already ends in one, which leaves an
    // empty line between them. The quantity is written without decimals.
    for (const auto &i : e.itens)
        t += quebra + QStringLiteral(" > PRODUTO : ") + QString::number(i.produto) + QStringLiteral(" - ") + i.descricao +
             QStringLiteral(" QTDE: ") + i.qtde.to<0>().toSql() + QStringLiteral(" VALOR: ") + i.unitario.toBr();
    return t;
}

Desfecho ExcluiEmprestimo(TDm &dm, qint64 codigo, const QString &tela)
{
    OpcoesGravacao o;
    o.form = FormEmprestimo;
    o.falha.clear();  // the database's own text
    // A title paid at this moment holds its row: the delete runs again and reads the payment.
    return ExecutaGravacaoRepetindo(dm, o, [&] {
        // Locking comes before everything else in the block, so a title cannot be settled between
        // this check and the deletes below.
        const QList<TituloRetido> retidos = titulosRetidosEmprestimo(dm, codigo, true);
        if (AlgumaBaixa(retidos)) return Desfecho::recusado(EmprestimoComBaixa);
        if (Desfecho d = RecusaTituloRetido(retidos, EmprestimoNaoExcluivel); !d.ok()) return d;
        // Loaded before the deletes because the event needs the member's code, the borrower and
        // the items, which can no longer be read afterwards.
        const auto e = CarregaEmprestimo(dm, codigo);
        if (!e) return Desfecho::recusado(QStringLiteral("Selecione um empréstimo para excluir."));
        // Lines and titles refer to the loan by its code, so they go first and the loan's own row
        // last.
        dm.executa(QStringLiteral("delete from emprestimoproduto where ept_codigo = ?"), {codigo});
        dm.executa(QStringLiteral("delete from recpag where ept_codigo = ? and rpg_natureza = ?"),
                   {codigo, NaturezaEmprestimo});
        // Kept in a variable so that the statement logged is exactly the one executed.
        const QString ultimo = QStringLiteral("delete from emprestimo where ept_codigo = ?");
        dm.executa(ultimo, {codigo});
        GravaLogSql(ultimo, {codigo}, tela);
        GravaEventoPessoa(QString::number(e->membro), FormEmprestimo, QStringLiteral("EXCLUSÃO DE EMPRÉSTIMO"), false,
                          QStringLiteral("1"), TextoExclusaoEmprestimo(*e));
        return Desfecho::feito(ExclusaoEfetuada);
    });
}

bool EmprestimoPossuiFinanceiro(TDm &dm, qint64 codigo)
{
    // `first 1` stops at one row and the second 1 is merely the value selected: the question is
    // whether a title exists, not how many. Titles are told by rpg_tipo here, not by the nature
    // the delete uses.
    QSqlQuery q = dm.executa(QStringLiteral("select first 1 1 from recpag where ept_codigo = ? and rpg_tipo = 1"), {codigo});
    return ProximaLinha(dm, q);
}

Desfecho GravaEventoFinanceiroEmprestimo(TDm &dm, qint64 membro, const QString &tela)
{
    OpcoesGravacao o;
    o.form = FormEmprestimo;
    o.falha = QStringLiteral("Erro ao gerar financeiro para o empréstimo.");
    return ExecutaGravacao(dm, o, [&] {
        GravaEventoPessoa(QString::number(membro), tela, QStringLiteral("FINANCEIRO"), false, QStringLiteral("0"),
                          QStringLiteral("GEROU O FINANCEIRO MESMO O SISTEMA AVISANDO QUE JÁ EXISTE"));
        return Desfecho::feito();
    });
}

void GravaEventoPromissoriaEmprestimo(TDm &dm, qint64 membro, qint64 codigo, const QString &tela)
{
    OpcoesGravacao o;
    o.form = FormEmprestimo;
    ExecutaGravacao(dm, o, [&] {
        // The event is filed under the member, so the loan's code has to be in the text to show
        // which note was printed.
        GravaEventoPessoa(QString::number(membro), tela, QStringLiteral("PROMISSÓRIA EMPRÉSTIMO"), false,
                          QStringLiteral("0"),
                          QStringLiteral("IMPRESSÃO DE PROMISSÓRIA PARA O EMPRESTIMO COD. ") + QString::number(codigo));
        return Desfecho::feito();
    });
}

QString ConsultaEmprestimos()
{
    // Ends inside the where clause, so further conditions can be appended with "and". The inner
    // join leaves out a loan without a matching holder row, which CarregaEmprestimo would still
    // load.
    return QStringLiteral(
        "select emprestimo.ept_codigo, emprestimo.ept_associado, emprestimo.ept_dtemprestimo, "
        "emprestimo.ept_microlemprestimo, emprestimo.ept_dtdevolucao, emprestimo.ept_micrologdevolucao, "
        "emprestimo.ept_vlrtotal, pessoa.pes_contrato, emprestimo.ept_hrdevolucao, emprestimo.ept_obsdevolucao, "
        "emprestimo.pes_codigo, coalesce(emprestimo.ept_finalizado,0) as ept_finalizado "
        "from emprestimo inner join pessoa on (pessoa.pes_codigo = emprestimo.pes_codigo and pessoa.pes_natureza = 1) "
        "where emprestimo.ept_codigo > 0");
}

}  // namespace velkor
