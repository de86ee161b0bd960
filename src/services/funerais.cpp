/*
 * Loads, checks, saves, deletes and lists funerals, each made of a row in funeral, its product
 * lines in funeralitens and its instalments in recpag, tied to it by the series rpg_codigo.
 * CarregaFuneral keeps a copy of what it read in `lido`; GravaFuneral compares the screen with
 * that copy to write what the user changed and to refuse clashes with another desk. Instalments
 * held by something else are read under lock first, then the row, the lines, the totals and the
 * titles are written in that order inside one repeatable transaction. The remaining functions
 * serve the screens with prices, totals, filters and a member's dues.
 */
#include "services/funerais.h"

#include "core/base/sqlliterals.h"
#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/base/textos.h"
#include "core/base/validacoes.h"
#include "core/database/auditoria.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/edicao.h"
#include "core/database/linhas.h"
#include "core/database/gravacao.h"
#include "core/database/rotinasbanco.h"
#include "members/fichaassociado.h"
#include "members/tituloretido.h"
#include "members/valoressql.h"
#include "core/database/pesquisa.h"

#include <QMap>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace velkor {

namespace {

// Both mark the titles GravaFinanceiroFuneral inserts, as rpg_origem and rpg_natureza.
constexpr int OrigemFuneral = constantes::origem::ReceberDigitadoFuneral;
constexpr int NaturezaFuneral = constantes::natureza::Digitado;

using sqlvalor::codigo;
using sqlvalor::data;
using sqlvalor::texto;

QVariant maiusculo(const QString &t) { return texto(EmMaiusculas(t)); }

// The columns the insert and the update share, in this order.
const QStringList &colunasComuns()
{
    // Paired by position with valoresComuns, both in InsereFuneral and in comoGravadoFuneral: a
    // column added, removed or moved here needs the same change there, or values land in the wrong
    // columns.
    static const QStringList c = {
        "pes_codigo",      "dep_codigo",        "ful_fpgto",       "ful_parcela",      "ful_falecido",
        "ful_dtsep",       "ful_hrsep",         "ful_localsep",    "ful_obs",          "ful_subtotal",
        "ful_desconto",    "ful_total",         "ful_dtlancamento", "ful_hrlancamento", "ful_pvencimento",
        "ful_preparacao",  "ful_complementacao", "ful_situacao",   "ful_nomeresp",     "ful_foneresp",
        "fun_codigo",      "ful_transladode",   "ful_transladopara", "ful_quadra",     "ful_lote",
        "ful_pagadornome", "ful_pagadorcpf",    "ful_pagadorrg",   "ful_pagadorfone",  "ful_terceirizado",
        "ful_obstranslado"};
    return c;
}

// Turns the funeral into the values as the table takes them, with long texts cut to their limit
// and the two remarks in capitals. The comparison of an alteration uses these same values, so
// compared and written forms agree. A negative dependent becomes 0, and the time is that of the
// call, not one held in the funeral.
QVariantList valoresComuns(const DadosFuneral &f)
{
    return {f.membro,
            qMax(f.dependente, 0),
            f.formaPgto,
            f.parcelas,
            texto(f.falecido),
            data(f.dtSepultamento),
            texto(f.hrSepultamento),
            texto(CortaComoGravado(f.localSepultamento, 1000)),
            maiusculo(CortaComoGravado(f.obs, 5000)),
            f.subtotal.toVariant(),
            f.desconto.toVariant(),
            f.total.toVariant(),
            data(f.dtLancamento),
            horaAtual(),
            data(f.primeiroVencimento),
            texto(f.preparacao),
            texto(CortaComoGravado(f.complementacao, 200)),
            f.situacao,
            texto(CortaComoGravado(f.nomeResponsavel, 100)),
            texto(f.foneResponsavel),
            codigo(f.funeraria),
            texto(CortaComoGravado(f.transladoDe, 200)),
            texto(CortaComoGravado(f.transladoPara, 200)),
            texto(CortaComoGravado(f.quadra, 100)),
            texto(CortaComoGravado(f.lote, 100)),
            texto(CortaComoGravado(f.pagadorNome, 100)),
            texto(f.pagadorCpf),
            texto(CortaComoGravado(f.pagadorRg, 15)),
            texto(f.pagadorFone),
            f.terceirizado,
            maiusculo(CortaComoGravado(f.obsTranslado, 10000))};
}

// Why the funeral may not be deleted: a settlement (the list's own text) or an
// agreement closing that bills an instalment come first, then any other hold.
Desfecho recusaFuneralPreso(const QList<TituloRetido> &retidos, const QString &baixado, const QString &acao)
{
    if (AlgumaBaixa(retidos)) return Desfecho::recusado(baixado);
    // Narrows the list to the titles with a closing so that this reason is named first.
    // ExcluiFuneral then asks RecusaTituloRetido again with the whole list, which covers the other
    // holds.
    QList<TituloRetido> fechados;
    for (const TituloRetido &t : retidos)
        if (t.fechamento > 0) fechados << t;
    return RecusaTituloRetido(fechados, acao);
}

}  // namespace

// A product code that is not found gives a default PrecoUnitario, not an error.
PrecoUnitario PrecoProduto(TDm &dm, qint64 produto)
{
    QSqlQuery q = dm.executa(QStringLiteral("select pro_valor from produto where pro_codigo = ?"), {produto});
    return ProximaLinha(dm, q) ? PrecoUnitario::fromVariant(q.value(0)) : PrecoUnitario();
}

// A discount up to the sub-total is taken as it is. A larger one is replaced by the sub-total less
// the previous discount: with lines of 500,00, a discount of 600,00 and a previous one of 50,00,
// the discount becomes 450,00 and the total 50,00. With a previous discount of 700,00 the result
// would be -200,00, so it becomes zero and the total stays 500,00.
TotaisFuneral CalculaTotaisFuneral(const QList<ItemFuneral> &itens, Money desconto, Money descontoAnterior)
{
    TotaisFuneral t;
    t.subtotal = SomaItens(itens);
    t.desconto = desconto > t.subtotal ? t.subtotal - descontoAnterior : desconto;
    if (t.desconto.isNegative()) t.desconto = Money();
    t.total = t.subtotal - t.desconto;
    return t;
}

// Asks for the rounding rest in the last instalment, unlike the loan's split, where the first one
// absorbs it.
Desfecho GeraParcelasFuneral(Money total, int parcelas, const QDate &primeiroVencimento, QList<LinhaParcela> &linhas)
{
    return PlanoParcelas(total, parcelas, primeiroVencimento, Absorcao::Ultima, linhas);
}

namespace {
// The funeral's row (a `select *` of it), its lists apart.
DadosFuneral funeralDaLinha(const Linhas &l, int linha)
{
    // A null number reads as 0 and a null date as an invalid one; CarregaFuneral relies on this to
    // take a row with no series as having no instalments.
    const auto v = [&](const char *c) { return l.valor(linha, QString::fromLatin1(c)); };
    const auto t = [&](const char *c) { return LeColunaTexto(v(c)); };
    const auto n = [&](const char *c) { return v(c).toLongLong(); };
    const auto d = [&](const char *c) { return v(c).toDate(); };
    const auto m = [&](const char *c) { return Money::fromVariant(v(c)); };
    // AlteraFuneral hands this same reader to its comparison, so a column added to colunasComuns
    // needs its line here as well; without it the stored row would be read with that field at its
    // default.
    DadosFuneral f;
    f.codigo = n("FUL_CODIGO");
    f.membro = n("PES_CODIGO");
    f.dependente = int(n("DEP_CODIGO"));
    f.falecido = t("FUL_FALECIDO");
    f.formaPgto = int(n("FUL_FPGTO"));
    f.parcelas = int(n("FUL_PARCELA"));
    f.dtSepultamento = d("FUL_DTSEP");
    f.hrSepultamento = t("FUL_HRSEP");
    f.localSepultamento = t("FUL_LOCALSEP");
    f.obs = t("FUL_OBS");
    f.subtotal = m("FUL_SUBTOTAL");
    f.desconto = m("FUL_DESCONTO");
    f.total = m("FUL_TOTAL");
    f.dtLancamento = d("FUL_DTLANCAMENTO");
    f.colaborador = int(n("COL_CODIGO"));
    f.primeiroVencimento = d("FUL_PVENCIMENTO");
    f.serie = n("RPG_CODIGO");
    f.preparacao = t("FUL_PREPARACAO");
    f.complementacao = t("FUL_COMPLEMENTACAO");
    f.situacao = int(n("FUL_SITUACAO"));
    f.nomeResponsavel = t("FUL_NOMERESP");
    f.foneResponsavel = t("FUL_FONERESP");
    f.funeraria = n("FUN_CODIGO");
    f.transladoDe = t("FUL_TRANSLADODE");
    f.transladoPara = t("FUL_TRANSLADOPARA");
    f.quadra = t("FUL_QUADRA");
    f.lote = t("FUL_LOTE");
    f.pagadorNome = t("FUL_PAGADORNOME");
    f.pagadorCpf = t("FUL_PAGADORCPF");
    f.pagadorRg = t("FUL_PAGADORRG");
    f.pagadorFone = t("FUL_PAGADORFONE");
    f.terceirizado = int(n("FUL_TERCEIRIZADO"));
    f.obsTranslado = t("FUL_OBSTRANSLADO");
    return f;
}

// The instalments of the funeral's series, in order.
QList<LinhaParcela> financeiroDaSerie(TDm &dm, qint64 serie)
{
    // The column map is built at the first call and reused by the later ones.
    static const ColunasRegistro<LinhaParcela> colunas = [] {
        ColunasRegistro<LinhaParcela> t;
        t.data(QStringLiteral("rpg_dtvencimento"), &LinhaParcela::vencimento)
            .valor(QStringLiteral("rpg_valor"), &LinhaParcela::valor);
        return t;
    }();
    return colunas.lista(
        dm, QStringLiteral("select rpg_dtvencimento, rpg_valor from recpag where rpg_codigo = ? order by rpg_parcela"),
        {serie});
}
}  // namespace

// Gives nothing when the code has no row. GravaFuneral also calls it after a successful save, so
// the screen goes on from what is stored.
std::optional<DadosFuneral> CarregaFuneral(TDm &dm, qint64 codigo)
{
    const Linhas l = LeLinhas(dm, QStringLiteral("select * from funeral where ful_codigo = ?"), {codigo});
    if (l.vazio()) return std::nullopt;
    DadosFuneral f = funeralDaLinha(l, 0);
    f.codigo = codigo;
    f.itens = ItensFuneral(dm, codigo);
    if (f.serie > 0) f.financeiro = financeiroDaSerie(dm, f.serie);
    // Taken last, once the items and the instalments are in, because GravaFuneral compares against
    // all of them; a copy taken earlier would make loaded lines look like the user's additions.
    f.lido.guarda(f);
    return f;
}

// The number typed counts only while there are no instalments: with 3 typed and a fourth line
// added by hand the answer is 4.
int ParcelasDoFuneral(const DadosFuneral &f) { return f.financeiro.isEmpty() ? f.parcelas : int(f.financeiro.size()); }

namespace {

// The write steps of GravaFuneral, in its transaction. The insert draws the
// funeral's code and its series.
void InsereFuneral(TDm &dm, DadosFuneral &f)
{
    // The codes are stored in f because the items and the titles written next are keyed on them. A
    // save that runs again draws new ones. The series is drawn even for a funeral without
    // instalments, so titles added later have a series to go under.
    f.codigo = dm.GeraCodigo(QStringLiteral("gen_funeral"));
    f.serie = dm.GeraCodigo(QStringLiteral("gen_recpag"));
    f.colaborador = sessao().InfoUsuario.Usr_Codigo;
    // The three columns that an alteration does not write come first, in the same order as the
    // values that start `v`.
    const QStringList colunas = QStringList{"ful_codigo", "col_codigo", "rpg_codigo"} + colunasComuns();
    QVariantList v{f.codigo, f.colaborador, f.serie};
    v << valoresComuns(f);
    dm.executa(QStringLiteral("insert into funeral (%1) values (%2)").arg(colunas.join(u','), MarcadoresSql(colunas.size())), v);
}

// Despite its name, fit_subtotal holds the unit price, as ItensFuneral reads it back; fit_total is
// the line's total, the one totalizaFuneral adds up.
constexpr TabelaItens ItensDoFuneral{"funeralitens", "ful_codigo", "fit_codigo",
                                     "fit_qtde",     "fit_subtotal", "fit_total"};

// The row's columns an alteration compares and writes: the time, the
// sub-total, the total and the count of instalments are the save's own (the
// totals follow the lines as stored, the count the titles).
ValoresColunas comoGravadoFuneral(const DadosFuneral &f)
{
    static const QStringList daGravacao{QStringLiteral("ful_hrlancamento"), QStringLiteral("ful_subtotal"),
                                        QStringLiteral("ful_total"), QStringLiteral("ful_parcela")};
    // The time is taken anew at each call, so comparing it could show a change where the user made
    // none. The columns skipped below are written by totalizaFuneral and contaParcelasFuneral
    // instead.
    const QVariantList valores = valoresComuns(f);
    ValoresColunas v;
    for (int i = 0; i < colunasComuns().size(); ++i)
        if (!daGravacao.contains(colunasComuns()[i])) v.insert(colunasComuns()[i], valores.value(i));
    return v;
}

// Gives the name the user knows a column by; one without an entry keeps its column name. The
// dependent's code and the deceased's name share "Falecido", being one choice on the screen.
QString rotuloFuneral(const QString &coluna)
{
    static const QMap<QString, QString> rotulos = RotulosDasColunas({
        {"pes_codigo", "Contrato"},         {"dep_codigo", "Falecido"},          {"ful_fpgto", "Forma de pagamento"},
        {"ful_parcela", "Parcelas"},        {"ful_falecido", "Falecido"},        {"ful_dtsep", "Data do sepultamento"},
        {"ful_hrsep", "Hora do sepultamento"}, {"ful_localsep", "Local do sepultamento"}, {"ful_obs", "Obs"},
        {"ful_desconto", "Desconto"},       {"ful_dtlancamento", "Data"},        {"ful_pvencimento", "1º Vencimento"},
        {"ful_preparacao", "Preparação"},   {"ful_complementacao", "Complementação"}, {"ful_situacao", "Situação"},
        {"ful_nomeresp", "Responsável"},    {"ful_foneresp", "Fone do responsável"}, {"fun_codigo", "Funerária"},
        {"ful_transladode", "Translado de"}, {"ful_transladopara", "Translado para"}, {"ful_quadra", "Quadra"},
        {"ful_lote", "Lote"},               {"ful_pagadornome", "Nome"},         {"ful_pagadorcpf", "CPF"},
        {"ful_pagadorrg", "RG"},            {"ful_pagadorfone", "Fone"},         {"ful_terceirizado", "Terceirizado"},
        {"ful_obstranslado", "Obs. do translado"}});
    return rotulos.value(coluna, coluna);
}

// The fields the user changed, each while no other desk changed it.
Desfecho AlteraFuneral(TDm &dm, const DadosFuneral &f)
{
    // Hands over the copy loaded and the one edited, with the function that reads a stored row
    // into a DadosFuneral and the one that turns a DadosFuneral into columns. The pointer refers
    // to the copy inside f; it is null when the funeral was not loaded before.
    return GravaAlteracaoLinha(dm, AlteracaoPorForma<DadosFuneral>(QStringLiteral("funeral"), QStringLiteral("ful_codigo"),
                                                                   f.codigo, f.lido ? &*f.lido : nullptr, f, comoGravadoFuneral,
                                                                   funeralDaLinha, rotuloFuneral));
}

// The sub-total and the total from the lines as stored, another desk's
// included, with the discount as stored; the time of this save.
void totalizaFuneral(TDm &dm, qint64 codigo)
{
    // Has to run after the items and the discount are written. Lines of 300,00 and 200,00 with a
    // discount of 50,00 give 500,00 here and 450,00 in the next statement; with no lines the sum
    // is 0, not null. The total has its own statement because an update reads the columns as they
    // were before it, so a combined one would subtract from the old sub-total.
    dm.executa(QStringLiteral("update funeral set ful_subtotal = (select coalesce(sum(fit_total), 0) from funeralitens "
                              "where ful_codigo = ?), ful_hrlancamento = ? where ful_codigo = ?"),
               {codigo, horaAtual(), codigo});
    dm.executa(QStringLiteral("update funeral set ful_total = ful_subtotal - coalesce(ful_desconto, 0) "
                              "where ful_codigo = ?"),
               {codigo});
}

// "Parcelas" as the titles stored count it; a funeral without titles keeps
// the number typed (`digitadas`, when the screen changed it) or the one it has.
void contaParcelasFuneral(TDm &dm, qint64 codigo, std::optional<int> digitadas)
{
    // Works as a chain of fallbacks. Three titles give 3; with none, nullif turns the 0 into null
    // and the number typed is used; when that is null too, the column keeps its value. The cast
    // gives the marker a definite type, also when null is sent.
    dm.executa(QStringLiteral("update funeral f set f.ful_parcela = coalesce(nullif((select count(*) from recpag r "
                              "where r.rpg_codigo = f.rpg_codigo), 0), cast(? as integer), f.ful_parcela) "
                              "where f.ful_codigo = ?"),
               {digitadas ? QVariant(*digitadas) : QVariant(QMetaType(QMetaType::Int)), codigo});
}

// The insert of a title and levaAosTitulos both take the text from here. The latter compares it
// with the stored history, so a text built differently in one place would have titles rewritten
// without need.
QString historicoFuneral(const QString &falecido) { return QStringLiteral("REC. DO FUNERAL DE ") + falecido.trimmed(); }

// The instalments as the screen has them, from line 1. A held title stays
// as it is (only its label follows the new count): its line must keep its
// due date and value, or the save is refused naming it and what to do. A
// slip printed and never sent holds the due date it carries, not the value:
// its line may take another value, written on the title, which goes to
// `reimprimir` with its slip to print again.
Desfecho GravaFinanceiroFuneral(TDm &dm, const DadosFuneral &f, const QList<TituloRetido> &retidos,
                                QList<BoletoParaReimprimir> &reimprimir)
{
    // The titles stored, by instalment number. Each held one is taken out once its line is found
    // to agree, so what remains after the loop is what may be deleted. For a new funeral the map
    // and the held list are both empty, and every line is simply inserted.
    QMap<int, LinhaParcela> gravadas;
    QSqlQuery q = dm.executa(QStringLiteral("select rpg_parcela, rpg_dtvencimento, rpg_valor from recpag "
                                            "where rpg_codigo = ?"),
                             {f.serie});
    while (ProximaLinha(dm, q))
        gravadas.insert(q.value(0).toInt(), {q.value(1).toDate(), Money::fromVariant(q.value(2))});
    // Ends the reading before the rows it went through are deleted.
    q = QSqlQuery();
    const int total = int(f.financeiro.size());
    QMap<int, Money> novosValores;  // of the held titles whose printed slip lets the value go
    for (const TituloRetido &t : retidos) {
        const LinhaParcela guardada = gravadas.value(t.parcela);
        const bool naLinha = t.parcela >= 1 && t.parcela <= total;
        const LinhaParcela nova = naLinha ? f.financeiro[t.parcela - 1] : LinhaParcela{};
        const bool soBoleto = t.boletoAReimprimir();
        const bool mantida =
            naLinha && nova.vencimento == guardada.vencimento && (soBoleto || nova.valor == guardada.valor);
        if (!mantida) {
            // Spells out the line, the due date and, where it counts, the value to put back, so
            // the user can restore the instalment from the message alone.
            QString texto = FinanceiroFuneralRetido + QStringLiteral(": ") + t.nome() + u' ' + t.motivo() + u'.';
            texto += soBoleto ? QStringLiteral("\nRefaça-o mantendo essa parcela na linha %1, com vencimento %2 (o valor "
                                               "pode mudar: o boleto é impresso de novo).")
                                    .arg(t.parcela)
                                    .arg(formataData(guardada.vencimento))
                              : QStringLiteral("\nRefaça-o mantendo essa parcela na linha %1, com vencimento %2 e valor %3.")
                                    .arg(t.parcela)
                                    .arg(formataData(guardada.vencimento), guardada.valor.toBr());
            if (const QString como = t.comoLiberar(); !como.isEmpty()) texto += u'\n' + como;
            return Desfecho::recusado(texto);
        }
        // Reached with a different value just for a title whose slip may be printed again, as the
        // test above refuses the others. The two empty fields are the contract and the name,
        // filled in by GravaFuneral at the end.
        if (nova.valor != guardada.valor) {
            novosValores.insert(t.parcela, nova.valor);
            reimprimir << BoletoParaReimprimir{{}, {}, t, guardada.vencimento, guardada.valor, nova.valor};
        }
        gravadas.remove(t.parcela);
    }
    // What is left are the free titles: they go, and the lines are written anew.
    for (auto i = gravadas.cbegin(); i != gravadas.cend(); ++i)
        dm.executa(QStringLiteral("delete from recpag where rpg_codigo = ? and rpg_parcela = ?"), {f.serie, i.key()});
    QSet<int> mantidas;
    for (const TituloRetido &t : retidos) mantidas.insert(t.parcela);
    const int plano = sessao().InfoCfg.Cfg_PclFuneral;
    const QString historico = historicoFuneral(f.falecido);
    // Each title says its place among the lines saved, also when lines were
    // added or deleted by hand after the split ("02/03", not "02/01").
    for (int linha = 1; linha <= total; ++linha) {
        // "is distinct from" leaves a label that is already right untouched and also replaces a
        // null one, which a plain <> would pass over.
        if (mantidas.contains(linha)) {
            dm.executa(QStringLiteral("update recpag set rpg_pcldesc = ? where rpg_codigo = ? and rpg_parcela = ? "
                                      "and rpg_pcldesc is distinct from ?"),
                       {RotuloParcela(linha, total), f.serie, linha, RotuloParcela(linha, total)});
            // Just the value is written; the due date was found equal above and the rest of the
            // held title stays.
            if (const auto v = novosValores.constFind(linha); v != novosValores.cend())
                dm.executa(QStringLiteral("update recpag set rpg_valor = ? where rpg_codigo = ? and rpg_parcela = ?"),
                           {v->toVariant(), f.serie, linha});
            continue;
        }
        // The collection date starts equal to the due date, hence the same value twice. The
        // document, the type and the person's nature are literals in the statement, so the list of
        // values skips them; a new column must keep both in step.
        const LinhaParcela &p = f.financeiro[linha - 1];
        dm.executa(QStringLiteral("insert into recpag (rpg_origem, rpg_codigo, rpg_parcela, plc_codigo, pes_codigo, "
                                  "rpg_dtemissao, rpg_dtvencimento, rpg_dtcobranca, rpg_valor, rpg_historico, "
                                  "rpg_documento, rpg_pcldesc, rpg_tipo, rpg_natureza, emp_codigo, pes_natureza) "
                                  "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'FUNERAL', ?, 1, ?, ?, 1)"),
                   {OrigemFuneral, f.serie, linha, codigo(plano), f.membro, data(f.dtLancamento),
                    data(p.vencimento), data(p.vencimento), p.valor.toVariant(), texto(historico),
                    RotuloParcela(linha, total), NaturezaFuneral, sessao().InfoUsuario.Usr_EmpCodigo});
    }
    return Desfecho::feito();
}

// What the titles carry from the funeral as stored (the member who pays, the
// deceased's name in the history, the record's date) reaches every title the
// save did not write. The name and the date are no business of the bank, the
// renegotiation or the closing and reach a held title too; the member who
// pays does not, so a held title refuses a change of member, naming it.
Desfecho levaAosTitulos(TDm &dm, qint64 codigo, const QList<TituloRetido> &retidos)
{
    // Reads the row back instead of using the screen's copy, since another desk may have changed
    // one of these three fields while this save left it alone.
    QSqlQuery q = dm.executa(QStringLiteral("select pes_codigo, ful_falecido, ful_dtlancamento, rpg_codigo from funeral "
                                            "where ful_codigo = ?"),
                             {codigo});
    if (!ProximaLinha(dm, q)) return Desfecho::feito();
    const QVariant membro = q.value(0);
    const QVariant historico = texto(historicoFuneral(LeColunaTexto(q.value(1))));
    const QVariant emissao = q.value(2);
    const qint64 serie = q.value(3).toLongLong();
    // The numbers of the titles that belong to another member than the funeral's; a title with no
    // member counts as one of them.
    q = dm.executa(QStringLiteral("select rpg_parcela from recpag where rpg_codigo = ? and pes_codigo is distinct from ?"),
                   {serie, membro});
    QSet<int> deOutro;
    while (ProximaLinha(dm, q)) deOutro.insert(q.value(0).toInt());
    q = QSqlQuery();
    for (const TituloRetido &t : retidos) {
        // A held title already under the right member does not stand in the way.
        if (!deOutro.contains(t.parcela)) continue;
        QString texto = AssociadoFuneralRetido + QStringLiteral(": ") + t.nome() + u' ' + t.motivo() + u'.';
        if (const QString como = t.comoLiberar(); !como.isEmpty()) texto += u'\n' + como;
        return Desfecho::recusado(texto);
    }
    // Held titles that reach this point have the right member, so for them just the history or the
    // issue date can change. The comparisons keep rows that already agree from being written; the
    // three values are therefore passed twice, with the series between them.
    dm.executa(QStringLiteral("update recpag set pes_codigo = ?, rpg_historico = ?, rpg_dtemissao = ? where "
                              "rpg_codigo = ? and (pes_codigo is distinct from ? or rpg_historico is distinct from ? or "
                              "rpg_dtemissao is distinct from ?)"),
               {membro, historico, emissao, serie, membro, historico, emissao});
    return Desfecho::feito();
}

}  // namespace

// Answers from the screen's data alone, with no database access, and stops at the first rule that
// fails. Missing fields are the exception: they are gathered and named together.
Desfecho ConfereFuneral(const DadosFuneral &f)
{
    // A sum of zero passes here, which lets a funeral be saved without instalments; lines that are
    // all zero are caught by the last check. Otherwise instalments of 290,00 for a total of 300,00
    // are refused.
    const Money soma = SomaParcelas(f.financeiro);
    if (soma > Money() && soma != f.total)
        return Desfecho::recusado(
            QStringLiteral("A soma do financeiro tem que ser igual ao total do funeral, por favor verifique."));
    QStringList faltam;
    if (f.funeraria <= 0) faltam << QStringLiteral("Funerária");
    if (f.membro <= 0) faltam << QStringLiteral("Contrato");
    if (f.pagadorNome.trimmed().isEmpty()) faltam << QStringLiteral("Nome");
    if (f.pagadorCpf.trimmed().isEmpty()) faltam << QStringLiteral("CPF");
    if (f.pagadorRg.trimmed().isEmpty()) faltam << QStringLiteral("RG");
    if (f.pagadorFone.trimmed().isEmpty()) faltam << QStringLiteral("Fone");
    if (!faltam.isEmpty()) return Desfecho::faltam(faltam);
    // A dependent of 0 is accepted; it is a negative code or an empty name that means nobody was
    // chosen.
    if (f.dependente < 0 || f.falecido.trimmed().isEmpty())
        return Desfecho::recusado(QStringLiteral("Selecione o falecido antes de gravar o funeral."));
    // The punctuation is taken out for the check only; the CPF is stored as typed.
    if (!ValidaCpf(SomenteDigitos(f.pagadorCpf))) return Desfecho::recusado(QStringLiteral("CPF inválido, por favor verifique."));
    if (f.desconto > f.subtotal)
        return Desfecho::recusado(QStringLiteral("O desconto não pode ser maior que o sub-total do funeral."));
    if (!f.financeiro.isEmpty() && f.parcelas < 1)
        return Desfecho::recusado(SemQuantidadeParcelas);
    // Needed besides the sum: lines of 300,00 and 0,00 add up to a total of 300,00 and would
    // otherwise pass.
    for (const auto &p : f.financeiro)
        if (!p.vencimento.isValid() || p.valor <= Money())
            return Desfecho::recusado(QStringLiteral("Cada parcela precisa de vencimento e valor, por favor verifique."));
    return Desfecho::feito();
}

// Works on a copy of f, and f itself changes only after success, when it is loaded again; after a
// refusal or an error the screen still has what the user typed. In a mode that is not an edit it
// answers done without writing. `reimprimir` may be null when the caller has no use for the slips.
Desfecho GravaFuneral(TDm &dm, ModoCadastro modo, DadosFuneral &f, QList<BoletoParaReimprimir> *reimprimir)
{
    QList<BoletoParaReimprimir> boletos;
    if (!Editando(modo)) return Desfecho::feito();
    const Desfecho conferido = ConfereFuneral(f);
    if (!conferido.ok()) return conferido;
    DadosFuneral gravado = f;
    // The count stored is that of the instalments saved, whatever was typed
    // before lines were added or deleted by hand.
    if (modo == ModoCadastro::Inclusao) gravado.parcelas = ParcelasDoFuneral(f);
    OpcoesGravacao o;
    o.form = QStringLiteral("FrmCadFuneral");
    // A slip issue, a receipt or a closing holding one of its titles at this
    // moment: the save waits for it and runs again, its checks reading anew.
    const Desfecho r = ExecutaGravacaoRepetindo(dm, o, [&] {
        boletos.clear();  // of an earlier run, undone with its transaction
        const bool altera = modo != ModoCadastro::Inclusao;
        if (!altera) {
            InsereFuneral(dm, gravado);
            // An empty list as the loaded one says that nothing was there before, so each item is
            // new. It is not the same as nullopt, used below for a funeral whose earlier items are
            // unknown.
            if (Desfecho d = GravaItens(dm, ItensDoFuneral, gravado.codigo, std::optional(QList<ItemFuneral>()),
                                        gravado.itens);
                !d.ok())
                return d;
            return GravaFinanceiroFuneral(dm, gravado, {}, boletos);
        }
        // The series as stored: the screen's copy may be stale.
        QSqlQuery q = dm.executa(QStringLiteral("select rpg_codigo from funeral where ful_codigo = ?"), {f.codigo});
        if (!ProximaLinha(dm, q)) return Desfecho::recusado(QStringLiteral("Funeral não encontrado."));
        gravado.serie = q.value(0).toLongLong();
        // Lets go of the reading before the titles are locked and the row is written.
        q = QSqlQuery();
        // Its titles locked before the rule answers: no slip issue, receipt or
        // closing takes one of them between the answer and the write.
        const QList<TituloRetido> retidos = TitulosRetidosTravando(dm, QStringLiteral("r.rpg_codigo = ?"), {gravado.serie});
        // A settled instalment closes the whole funeral to change, whichever field was edited.
        if (AlgumaBaixa(retidos)) return Desfecho::recusado(FuneralNaoAlteravel);
        const DadosFuneral *lido = f.lido ? &*f.lido : nullptr;
        // The instalments are written only when the screen changed them:
        // while they are still the ones it loaded.
        const auto iguais = [](const QList<LinhaParcela> &a, const QList<LinhaParcela> &b) {
            return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const LinhaParcela &x, const LinhaParcela &y) {
                return x.vencimento == y.vencimento && x.valor == y.valor;
            });
        };
        // Three outcomes follow. Instalments unchanged on the screen are left as stored, even if
        // another desk changed them meanwhile. Changed here and still stored as loaded, they are
        // rewritten. Changed on both sides, the save is refused. Without a loaded copy they are
        // always rewritten.
        const bool refaz = !lido || !iguais(lido->financeiro, gravado.financeiro);
        if (refaz && lido && !iguais(financeiroDaSerie(dm, gravado.serie), lido->financeiro))
            return Desfecho::recusado(AlteradoOutraEstacao(QStringLiteral("\"Financeiro\"")));
        // The row goes first because it carries the discount and the items follow; totalizaFuneral
        // needs both in place. The refusals from here on come after writes, so they count on the
        // transaction being undone.
        if (Desfecho d = AlteraFuneral(dm, gravado); !d.ok()) return d;
        if (Desfecho d = GravaItens(dm, ItensDoFuneral, gravado.codigo,
                                    lido ? std::optional(lido->itens) : std::nullopt, gravado.itens);
            !d.ok())
            return d;
        totalizaFuneral(dm, gravado.codigo);
        if (refaz) {
            if (Desfecho d = GravaFinanceiroFuneral(dm, gravado, retidos, boletos); !d.ok()) return d;
        }
        // After the titles are rewritten, so those just inserted with the screen's member, name
        // and date are also brought to what the funeral's row holds.
        if (Desfecho d = levaAosTitulos(dm, gravado.codigo, retidos); !d.ok()) return d;
        // After the titles too, since it counts them. The number typed is passed only when the
        // user changed it, so an untouched field does not overwrite another desk's number.
        contaParcelasFuneral(dm, gravado.codigo,
                             !lido || lido->parcelas != gravado.parcelas ? std::optional(gravado.parcelas) : std::nullopt);
        // Both desks' changes together must still add up.
        q = dm.executa(QStringLiteral("select f.ful_total, (select sum(r.rpg_valor) from recpag r "
                                      "where r.rpg_codigo = f.rpg_codigo) from funeral f where f.ful_codigo = ?"),
                       {gravado.codigo});
        if (ProximaLinha(dm, q) && !q.value(1).isNull() &&
            Money::fromVariant(q.value(0)) != Money::fromVariant(q.value(1)))
            return Desfecho::recusado(
                AlteradoOutraEstacao(QStringLiteral("os produtos ou o financeiro desse funeral")));
        if (boletos.isEmpty()) return Desfecho::feito();
        // Whose slips they are, for the list to print them again.
        q = dm.executa(QStringLiteral("select pes_contrato, pes_nome from pessoa where pes_natureza = 1 and pes_codigo = ?"),
                       {gravado.membro});
        const bool achou = ProximaLinha(dm, q);
        for (BoletoParaReimprimir &b : boletos) {
            b.contrato = achou ? q.value(0).toString().trimmed() : QString();
            b.nome = achou ? q.value(1).toString().trimmed() : QString();
        }
        // Still a success, so the save stands; the alert box makes the user notice that slips must
        // be printed again.
        Desfecho d = Desfecho::feito(BoletosFuneralAReimprimir.arg(boletos.size()));
        d.caixa = MsgAlerta;
        return d;
    });
    // Loading again also renews `lido`, so a second save from the same screen compares with this
    // save and not with the first loading.
    if (r.ok())
        if (auto lido = CarregaFuneral(dm, gravado.codigo)) f = *lido;
    // After a failure the list is emptied, as the new values it speaks of were not kept.
    if (reimprimir) *reimprimir = r.ok() ? boletos : QList<BoletoParaReimprimir>();
    return r;
}

bool FuneralPossuiPagamento(TDm &dm, qint64 serie)
{
    // A funeral whose series is null or 0 has no titles to look at.
    if (serie <= 0) return false;
    // Also what was received on an instalment a renegotiation absorbed
    // afterwards, and an instalment settled wholly by discount.
    return AlgumaBaixa(TitulosRetidosDaSerie(dm, serie));
}

// Refuses while any of the titles is settled or held; otherwise the titles, the items and the
// funeral go in one transaction, each statement logged under the screen named by `tela`.
Desfecho ExcluiFuneral(TDm &dm, qint64 codigo, const QString &tela)
{
    OpcoesGravacao o;
    o.form = QStringLiteral("FrmFuneral");
    o.falha = QStringLiteral("O registro não pode ser excluído.");
    // The funeral's editor saving it at the same moment holds its rows: the
    // delete waits for that save and runs again, its checks reading anew.
    return ExecutaGravacaoRepetindo(dm, o, [&] {
        QSqlQuery q = dm.executa(QStringLiteral("select rpg_codigo from funeral where ful_codigo = ?"), {codigo});
        if (!ProximaLinha(dm, q)) return Desfecho::recusado(QStringLiteral("Selecione um registro para excluir."));
        const qint64 serie = q.value(0).toLongLong();
        const QList<TituloRetido> retidos = TitulosRetidosTravando(dm, QStringLiteral("r.rpg_codigo = ?"), {serie});
        // The order of the two tests decides which reason the user reads when a title is held in
        // more than one way.
        if (Desfecho d = recusaFuneralPreso(retidos, FuneralNaoExcluivel, FuneralNaoExcluivelPor); !d.ok()) return d;
        if (Desfecho d = RecusaTituloRetido(retidos, FuneralNaoExcluivelPor); !d.ok()) return d;
        // The rows that refer to the funeral go before the funeral itself. The titles are keyed by
        // the series, the other two by the funeral's code.
        const std::pair<QString, qint64> comandos[] = {
            {QStringLiteral("delete from recpag where rpg_codigo = ?"), serie},
            {QStringLiteral("delete from funeralitens where ful_codigo = ?"), codigo},
            {QStringLiteral("delete from funeral where ful_codigo = ?"), codigo}};
        for (const auto &[sql, chave] : comandos) {
            dm.executa(sql, {chave});
            GravaLogSql(sql, {chave}, tela);
        }
        return Desfecho::feito();
    });
}

// The closing condition on ful_codigo is there so that CondicaoFunerais can append its parts, each
// starting with " and ". The inner join leaves out a funeral whose funeral home has no row. A
// payment form other than 1, null included, shows as "A VISTA", and a null situation as "ABERTO".
QString ConsultaFunerais()
{
    return QStringLiteral(
        "select funeral.ful_codigo, funeral.ful_dtlancamento, funeraria.fun_nome, funeral.ful_falecido, "
        "funeral.ful_parcela, case when funeral.ful_fpgto = 1 then 'A PRAZO' else 'A VISTA' end as fpgto, "
        "funeral.ful_subtotal, funeral.ful_desconto, funeral.ful_total, "
        "case when coalesce(funeral.ful_situacao,0) = 0 then 'ABERTO' else 'FECHADO' end as situacao, "
        "funeral.rpg_codigo, funeral.fun_codigo, funeral.ful_pagadornome, funeral.ful_pagadorcpf, "
        "funeral.ful_pagadorrg, funeral.ful_pagadorfone, funeral.ful_preparacao, funeral.ful_complementacao, "
        "funeral.ful_situacao, funeral.ful_nomeresp, funeral.ful_foneresp, funeral.ful_transladode, "
        "funeral.ful_transladopara, funeral.ful_quadra, funeral.ful_lote, funeral.ful_dtsep, funeral.ful_hrsep, "
        "funeral.ful_localsep, funeral.ful_obs "
        "from funeral inner join funeraria on (funeraria.fun_codigo = funeral.fun_codigo) "
        "where funeral.ful_codigo > 0");
}

// Builds the text to append to ConsultaFunerais and the values for its markers. The markers are
// positional, so each condition and its value have to be added together, in the same order. A code
// of 0 or an invalid date means no filter, and both ends of a period are included.
FiltroSql CondicaoFunerais(const FiltroFunerais &f)
{
    FiltroSql r;
    const auto e = [&r](const QString &condicao, const QVariant &valor) {
        r.condicao += condicao;
        r.valores << valor;
    };
    const FiltroSql falecido = CondicaoComoGravado(QStringLiteral("funeral.ful_falecido"), Contenha, f.falecido);
    r.condicao += falecido.condicao;
    r.valores += falecido.valores;
    if (f.codigo > 0) e(QStringLiteral(" and funeral.ful_codigo = ?"), f.codigo);
    if (f.funeraria > 0) e(QStringLiteral(" and funeral.fun_codigo = ?"), f.funeraria);
    if (f.emissaoDe.isValid()) e(QStringLiteral(" and funeral.ful_dtlancamento >= ?"), f.emissaoDe);
    if (f.emissaoAte.isValid()) e(QStringLiteral(" and funeral.ful_dtlancamento <= ?"), f.emissaoAte);
    if (f.sepultamentoDe.isValid()) e(QStringLiteral(" and funeral.ful_dtsep >= ?"), f.sepultamentoDe);
    if (f.sepultamentoAte.isValid()) e(QStringLiteral(" and funeral.ful_dtsep <= ?"), f.sepultamentoAte);
    // The choice is one above the stored value: 1 finds the funerals stored with 0 or null, 2
    // those stored with 1, and other numbers do not filter. The situation below is compared with
    // the number as it is, so there 0 is a real filter and not "all".
    if (f.terceirizado == 1) r.condicao += QStringLiteral(" and coalesce(funeral.ful_terceirizado,0) = 0");
    if (f.terceirizado == 2) r.condicao += QStringLiteral(" and coalesce(funeral.ful_terceirizado,0) = 1");
    if (f.situacao == 0) r.condicao += QStringLiteral(" and funeral.ful_situacao = 0");
    if (f.situacao == 1) r.condicao += QStringLiteral(" and funeral.ful_situacao = 1");
    return r;
}

// The left join keeps a line whose product no longer exists, with an empty description, so the
// items still add up to the funeral's sub-total. Sorting by the line's code gives the same order
// at every reading.
QList<ItemFuneral> ItensFuneral(TDm &dm, qint64 codigo)
{
    return LeItens<3>(dm,
                      QStringLiteral("select funeralitens.pro_codigo, produto.pro_descricao, funeralitens.fit_qtde qtde, "
                                     "funeralitens.fit_subtotal unitario, funeralitens.fit_total total, "
                                     "funeralitens.fit_codigo linha from funeralitens "
                                     "left join produto on (produto.pro_codigo = funeralitens.pro_codigo) "
                                     "where funeralitens.ful_codigo = ? order by funeralitens.fit_codigo"),
                      codigo);
}

QList<MensalidadeMembro> CarregaMensalidades(TDm &dm, qint64 membro)
{
    // The status is worked out from the pending value once the value and the
    // discount are read: it comes last.
    static const ColunasRegistro<MensalidadeMembro> colunas = [] {
        using M = MensalidadeMembro;
        ColunasRegistro<M> t;
        t.data(QStringLiteral("rpg_dtvencimento"), &M::vencimento)
            .data(QStringLiteral("rpg_dtcobranca"), &M::cobranca)
            .valor(QStringLiteral("rpg_valor"), &M::valor)
            .valor(QStringLiteral("rpg_desconto"), &M::desconto)
            .data(QStringLiteral("rpg_dtbaixa"), &M::pagamento)
            .valor(QStringLiteral("rpg_vlrpago"), &M::pago)
            .texto(QStringLiteral("rpg_nossonumero"), &M::nossoNumero)
            .texto(QStringLiteral("rpg_microlog"), &M::microlog)
            .inteiro(QStringLiteral("rpg_codigo"), &M::serie)
            .inteiro(QStringLiteral("rpg_parcela"), &M::parcela)
            .texto(QStringLiteral("rpg_cobobs"), &M::cobObs)
            .leitura(QStringLiteral("rpg_vlrpendente"), [](M &m, const QVariant &v) {
                // Uses the value and the discount already stored in m, so this reading has to stay
                // after theirs in the map; the pending amount itself is not kept.
                m.status = StatusTitulo(m.valor, m.desconto, Money::fromVariant(v));
            });
        return t;
    }();
    // The titles of the member over all series, not just those of funerals, by due date. A title
    // without pes_natureza is taken as 1. The series and the number settle the order among equal
    // dates, so the list does not shift between readings.
    return colunas.lista(
        dm,
        QStringLiteral("select rpg_dtvencimento, rpg_dtcobranca, rpg_valor, rpg_vlrpendente, rpg_desconto, rpg_dtbaixa, "
                       "rpg_vlrpago, rpg_nossonumero, rpg_microlog, rpg_codigo, rpg_parcela, rpg_cobobs from recpag "
                       "where pes_codigo = ? and coalesce(pes_natureza, 1) = 1 and rpg_tipo = 1 "
                       "and rpg_natureza in (1, 3, 7) "
                       "order by rpg_dtvencimento, rpg_codigo, rpg_parcela"),
        {membro});
}

}  // namespace velkor
