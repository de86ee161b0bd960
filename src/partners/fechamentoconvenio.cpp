/*
 * Bills the titles of one agreement for one month as a closing, which can then be changed, closed,
 * reopened or deleted. CarregaFechamentoConvenio fills a FechamentoConvenio from the stored
 * closing or, without one, from the titles due in the month; IncluiTituloFechamento and
 * AlternaLinha edit its list in memory. GravaFechamentoConvenio stores a new closing, and
 * AlteraFechamentoConvenio a loaded one, refusing it when the database no longer matches
 * estadoCarregado. The data lives in three places: the header, fechamentoconveniorpg with a copy
 * of each title, and recpag.fcv_codigo, which ties a title to one closing at a time.
 */
#include "partners/fechamentoconvenio.h"

#include "core/base/carimbos.h"
#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"
#include "core/base/textos.h"
#include "core/database/auditoria.h"
#include "core/database/linhas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/listagem.h"
#include "members/titulofuneral.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

namespace velkor {

namespace sf = situacao_fechamento;

namespace {

const QString Ref = QStringLiteral("Ref");
// The trailing space is part of the name, as in the [Conta ] of the messages. Both names are put
// in Desfecho::campos to tell the caller which field was refused.
const QString Conta = QStringLiteral("Conta ");
const QString TelaFechamento = QStringLiteral("FrmFechamentoConvenio");

// The agreement's natures as a condition on the titles (r), with its
// values; nothing for no natures. "FUNERAL" (stored 7, or 4 as agreements
// had it before) bills the titles of a funeral's series, never every title
// of nature 7: a receivable typed by hand for a member carries it too.
QString FiltroNaturezas(const QList<int> &naturezas, QVariantList &valores)
{
    // An empty list means no restriction at all, so a list that could not be read must never get
    // here as an empty one; CarregaFechamentoConvenio stops on it first.
    if (naturezas.isEmpty()) return {};
    namespace n = constantes::natureza;
    QVariantList outras;
    bool funeral = false;
    for (int natureza : naturezas) {
        // Either code only raises the flag, so a list holding both asks for the funeral titles
        // once, and neither code reaches the plain list of natures.
        if (natureza == n::Digitado || natureza == n::Funeral)
            funeral = true;
        else
            outras << natureza;
    }
    const FiltroSql f = FiltroNaturezasOuFuneral(QStringLiteral("r"), outras, funeral);
    // Appended after what the caller already put in the list, so the returned condition has to
    // come after all the caller's own placeholders in the SQL.
    valores += f.valores;
    return f.condicao;
}

void OrdenaPorContrato(QList<LinhaFechamento> &linhas)
{
    // The sort is stable, so the titles of one contract keep the order they came in: by name and
    // due date when they come from the query of a new month.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const LinhaFechamento &a, const LinhaFechamento &b) { return a.contrato < b.contrato; });
}

QString NomeTitulo(const LinhaFechamento &l)
{
    return QStringLiteral("%1/%2 do contrato %3 (vencimento %4)")
        .arg(l.serie)
        .arg(l.parcela)
        .arg(l.contrato)
        .arg(formataData(l.vencimento));
}

QString JaExisteFechamento(const QString &referencia)
{
    // Used both when the search before the insert finds the month and when the unique key rejects
    // the insert, so the user reads the same text in either case.
    return QStringLiteral("Já existe um fechamento desse convênio para a referência ") + referencia +
           QStringLiteral(", gravado depois que esta tela o carregou. Carregue o convênio novamente para alterá-lo.");
}

// Bill references and the slip account, before anything is written. The
// account a stored closing already has (`guardada`) stands even once it no
// longer issues slips: its slip was numbered there.
Desfecho ConfereGravacao(TDm &dm, const FechamentoConvenio &f, qint64 guardada = 0)
{
    // These checks only read, and run inside the save before its first write, so a refusal leaves
    // nothing to undo.
    if (f.linhas.isEmpty()) return Desfecho::recusado(FechamentoSemParcelas);
    if (const Desfecho r = ConfereReferencia(f.referencia); !r.ok()) return r;
    if (f.conta <= 0) {
        // The list holds only slip accounts: an office without one has nothing to pick.
        Desfecho d = Desfecho::recusado(QStringLiteral(
            "Escolha em [Conta ] a conta que emite o boleto do fechamento.\nSó as contas que emitem boletos são "
            "listadas: sem nenhuma, marque \"Boleto\" numa conta em Cadastro > Conta corrente / caixa. O mês "
            "carregado continua na tela."));
        d.campos = QStringList{Conta};
        return d;
    }
    // GravaFechamentoConvenio passes no stored account, so guardada is 0 there and can't equal an
    // account that got past the test above: a new closing has its account looked up. An altered
    // closing that keeps its account skips the query.
    if (f.conta == guardada) return Desfecho::feito();
    QSqlQuery q = dm.executa(QStringLiteral("select 1 from conta where cta_codigo = ? and cta_boleto = 1"), {f.conta});
    if (!ProximaLinha(dm, q)) {
        Desfecho d = Desfecho::recusado(
            QStringLiteral("A conta escolhida em [Conta ] não emite boletos, por favor verifique."));
        d.campos = QStringList{Conta};
        return d;
    }
    return Desfecho::feito();
}

// Amount columns of the header, in the order of the statements below.
QVariantList ValoresTotais(const TotaisConvenio &t)
{
    using I = ItemFatura;
    // Bound by position in both the insert and the update, so a column added or moved here has to
    // change in both statements. The loan item goes to fcv_vlrequipamento.
    return {t.mensalidades.toVariant(),           t.itens[I::Remocao].toVariant(),
            t.itens[I::Emprestimo].toVariant(),   t.itens[I::TaxaAdesao].toVariant(),
            t.itens[I::Renegociacao].toVariant(), t.itens[I::Funeral].toVariant(),
            t.subtotal.toVariant(),               t.percDesconto.toVariant(),
            t.desconto.toVariant(),               t.total.toVariant()};
}

void InsereLinha(TDm &dm, qint64 fechamento, const LinhaFechamento &l, const QString &usuario)
{
    // Due date, value, nature and names are copied into the row, and LeFechamentoGravado reads
    // them from there, so a stored closing keeps showing what was billed even if the title changes
    // later. An included title is stored as NaFatura, since Incluida matters only until the first
    // save. A missing due date goes in as a null of date type.
    dm.executa(QStringLiteral("insert into fechamentoconveniorpg (fcv_codigo, rpg_codigo, rpg_parcela, fcr_situacao, "
                              "rpg_dtvencimento, rpg_valor, rpg_natureza, rpg_titular, pes_associado, pes_contrato, "
                              "pes_codigo, fcr_microloginclusao, fcr_dthrinclusao) "
                              "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, current_timestamp)"),
               {fechamento, l.serie, l.parcela, l.naFatura() ? sf::NaFatura : sf::Retirada,
                l.vencimento.isValid() ? QVariant(l.vencimento) : QVariant(QMetaType(QMetaType::QDate)),
                l.valor.toVariant(), l.natureza, TextoValor(l.titular, true), TextoValor(l.associado, true),
                l.contrato, l.membro, usuario});
}

// Titles in the bill point at the closing, dropped ones at none. A title
// another closing holds (linked meanwhile by another workstation) refuses the
// whole save; a dropped title is unlinked only from this closing.
Desfecho VinculaTitulos(TDm &dm, qint64 fechamento, const QList<LinhaFechamento> &linhas)
{
    for (const LinhaFechamento &l : linhas) {
        // The third condition keeps the update away from a title that meanwhile went to another
        // closing. No row changed is a normal outcome here, as when the title was never linked, so
        // the count is not looked at.
        if (!l.naFatura()) {
            dm.executaComando(QStringLiteral("update recpag set fcv_codigo = null where rpg_codigo = ? and "
                                             "rpg_parcela = ? and fcv_codigo = ?"),
                              {l.serie, l.parcela, fechamento});
            continue;
        }
        // The update tests and takes the title in a single statement. A title already in this
        // closing matches too, so saving the same closing again still counts one row for it.
        const int feitas = dm.executaComando(QStringLiteral("update recpag set fcv_codigo = ? where rpg_codigo = ? and "
                                                            "rpg_parcela = ? and (fcv_codigo is null or fcv_codigo = ?)"),
                                             {fechamento, l.serie, l.parcela, fechamento});
        if (feitas == 1) continue;
        // The update found nothing to take, so this second look tells a title that was deleted
        // from one that another closing holds, and gives that closing's number for the message.
        QSqlQuery q = dm.executa(QStringLiteral("select fcv_codigo from recpag where rpg_codigo = ? and rpg_parcela = ?"),
                                 {l.serie, l.parcela});
        if (!ProximaLinha(dm, q))
            return Desfecho::recusado(QStringLiteral("A parcela ") + NomeTitulo(l) +
                                      QStringLiteral(" não existe mais, carregue o convênio novamente."));
        return Desfecho::recusado(QStringLiteral("A parcela ") + NomeTitulo(l) +
                                  QStringLiteral(" já está no fechamento de convênio nº ") +
                                  QString::number(q.value(0).toLongLong()) + u'.');
    }
    return Desfecho::feito();
}

LinhaFechamento LinhaDoTitulo(const QSqlQuery &q)
{
    // The three title queries share this column order: 0 contract, 1 member, 3 due date, 4 value,
    // 5 series, 6 instalment, 7 nature. Position 2 and those from 8 on differ in meaning between
    // them, so each caller reads them itself.
    LinhaFechamento l;
    l.contrato = q.value(0).toInt();
    l.membro = q.value(1).toLongLong();
    l.vencimento = q.value(3).toDate();
    l.valor = Money::fromVariant(q.value(4));
    l.serie = q.value(5).toLongLong();
    l.parcela = q.value(6).toInt();
    l.natureza = q.value(7).toInt();
    return l;
}

// The closing's failures come in an information box, as its other messages;
// with `comMotivo`, "Erro ao salvar convênio." and the database's reason on
// the next line.
OpcoesGravacao Opcoes(const QString &falha, bool comMotivo = false)
{
    OpcoesGravacao o;
    o.form = TelaFechamento;
    o.falha = falha;
    o.comMotivo = comMotivo;
    o.caixa = MsgInformacao;
    return o;
}

bool ChaveUnicaDoMes(const ErroBanco &e)
{
    // The key is recognised by its name in the database's message, whatever the case. Renaming the
    // constraint would turn the refusal into a plain save error.
    return e.mensagem().contains(QStringLiteral("UQ_FECHAMENTOCONVENIO_REF"), Qt::CaseInsensitive);
}

// What a save must find as it was loaded: the header's bill references and
// notes, then the rows with their states in key order. Texts carry their
// length, so no notes can pass for another header.
QString EstadoGravado(TDm &dm, qint64 fechamento)
{
    QStringList r;
    QSqlQuery q = dm.executa(QStringLiteral("select fcv_nfs, fcv_nossonumero, cta_codigo, fcv_obs from "
                                            "fechamentoconvenio where fcv_codigo = ?"),
                             {fechamento});
    if (ProximaLinha(dm, q))
        for (int i = 0; i < 4; ++i) {
            const QString t = q.value(i).toString();
            // A null becomes a bare dash and a text its length and content, so an invoice number
            // 12 gives 2:12 and an empty text 0:, which is not the same as null.
            r << (q.value(i).isNull() ? QStringLiteral("-") : QString::number(t.size()) + u':' + t);
        }
    // Ordered by key because the two states are compared as text: the same rows read in another
    // order would look like a change.
    q = dm.executa(QStringLiteral("select rpg_codigo, rpg_parcela, fcr_situacao from fechamentoconveniorpg "
                                  "where fcv_codigo = ? order by rpg_codigo, rpg_parcela"),
                   {fechamento}, true);
    while (ProximaLinha(dm, q))
        r << QStringLiteral("%1/%2=%3").arg(q.value(0).toLongLong()).arg(q.value(1).toInt()).arg(q.value(2).toInt());
    return r.join(u';');
}

// The totals of the rows stored in the bill.
TotaisConvenio TotaisGravados(TDm &dm, qint64 fechamento, Money percDesconto)
{
    QList<LinhaFechamento> linhas;
    // Run after the rows of the save were written and in the same transaction, so it adds up the
    // closing as it is about to be committed.
    QSqlQuery q = dm.executa(QStringLiteral("select f.rpg_natureza, f.rpg_valor, %1 from fechamentoconveniorpg f "
                                            "where f.fcv_codigo = ? and f.fcr_situacao = ?")
                                 .arg(SqlColunaTituloDeFuneral(QStringLiteral("f"))),
                             {fechamento, sf::NaFatura}, true);
    while (ProximaLinha(dm, q)) {
        // The state is left at its default because the query already keeps only rows in the bill.
        // CalculaTotaisConvenio skips rows out of the bill, so this relies on a new
        // LinhaFechamento counting as in it.
        LinhaFechamento l;
        l.natureza = q.value(0).toInt();
        l.valor = Money::fromVariant(q.value(1));
        l.funeral = q.value(2).toInt() == 1;
        linhas << l;
    }
    return CalculaTotaisConvenio(linhas, percDesconto);
}

void LeFechamentoGravado(TDm &dm, qint64 codigo, FechamentoConvenio &f)
{
    // Read before what the screen shows: a change in between refuses the save
    // rather than letting it undo what it never showed.
    f.estadoCarregado = EstadoGravado(dm, codigo);
    QSqlQuery q = dm.executa(QStringLiteral("select fcv_nfs, fcv_nossonumero, cta_codigo, fcv_obs, fcv_percdesconto, "
                                            "fcv_micrologfechamento from fechamentoconvenio where fcv_codigo = ?"),
                             {codigo});
    if (!ProximaLinha(dm, q)) return;
    f.codigo = codigo;
    f.nfs = q.value(0).toString();
    f.nossoNumero = q.value(1).toString();
    f.conta = q.value(2).toLongLong();
    f.obs = q.value(3).toString();
    f.percDesconto = Money::fromVariant(q.value(4));
    // The user who closed it is what marks a closing as closed, here and in the checks under lock.
    // FechaConvenio reopens a closing by setting that column to null.
    f.fechado = !q.value(5).toString().trimmed().isEmpty();
    q = dm.executa(QStringLiteral("select f.pes_contrato, f.pes_codigo, f.pes_associado, f.rpg_dtvencimento, "
                                  "f.rpg_valor, f.rpg_codigo, f.rpg_parcela, f.rpg_natureza, f.rpg_titular, "
                                  "f.fcr_situacao, %1 from fechamentoconveniorpg f where f.fcv_codigo = ? "
                                  "order by f.pes_contrato, f.rpg_dtvencimento, f.rpg_codigo, f.rpg_parcela")
                       .arg(SqlColunaTituloDeFuneral(QStringLiteral("f"))),
                   {codigo}, true);
    f.linhas.clear();
    while (ProximaLinha(dm, q)) {
        LinhaFechamento l = LinhaDoTitulo(q);
        l.associado = q.value(2).toString();
        l.titular = q.value(8).toString();
        // Whatever is not Retirada reads as in the bill, so Incluida never comes from the
        // database: in a loaded list it marks only titles added since.
        l.situacao = q.value(9).toInt() == sf::Retirada ? sf::Retirada : sf::NaFatura;
        l.funeral = q.value(10).toInt() == 1;
        f.linhas << l;
    }
}

}  // namespace

std::optional<PeriodoReferencia> PeriodoDaReferencia(const QString &referencia)
{
    // The month needs its two digits and the year four: 03/2024 passes, while 3/2024, 13/2024 and
    // 03/24 do not.
    static const QRegularExpression forma(QStringLiteral("^(0[1-9]|1[0-2])/(\\d{4})$"));
    const QRegularExpressionMatch m = forma.match(referencia.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const int ano = m.captured(2).toInt();
    if (ano < 1900) return std::nullopt;
    const QDate inicial(ano, m.captured(1).toInt(), 1);
    // The last day is the one before the first of the next month, which handles month lengths and
    // leap years: 02/2024 gives 1 to 29 February, 12/2024 gives 1 to 31 December.
    return PeriodoReferencia{inicial, inicial.addMonths(1).addDays(-1)};
}

Desfecho ConfereReferencia(const QString &referencia)
{
    if (PeriodoDaReferencia(referencia)) return Desfecho::feito();
    Desfecho d = Desfecho::recusado(
        QStringLiteral("Referência inválida em [Ref]: informe o mês (01 a 12) e o ano, no formato mm/aaaa."));
    d.campos = QStringList{Ref};
    return d;
}

QString NaturezaDaLinha(const LinhaFechamento &l)
{
    // The funeral flag wins over the stored nature, because a title of a funeral's series may
    // carry a code that titles typed by hand carry too.
    return DescricaoNatureza(l.funeral ? constantes::natureza::Funeral : l.natureza);
}

TotaisConvenio CalculaTotaisConvenio(const QList<LinhaFechamento> &linhas, Money percDesconto)
{
    TotaisConvenio t;
    t.percDesconto = percDesconto;
    for (const LinhaFechamento &l : linhas) {
        // Rows taken out stay in the list so that they can be stored and put back, but they add
        // nothing to the totals.
        if (!l.naFatura()) continue;
        if (l.natureza == constantes::natureza::Mensalidade)
            t.mensalidades += l.valor;
        else
            t.outros += l.valor;
        t.itens.soma(l.natureza, l.funeral, l.valor);
    }
    // A percent with two decimals: value x units / 100 / 100.
    if (percDesconto > Money()) t.desconto = t.mensalidades.mulDiv(percDesconto.units(), 10000);
    // The discount falls on the monthly fees only. With fees of 250.00, others of 80.00 and 10.00
    // percent, it is 25000 x 1000 / 10000 = 2500 units, or 25.00; the subtotal is 330.00 and the
    // total 305.00.
    t.subtotal = t.mensalidades + t.outros;
    t.total = t.mensalidades - t.desconto + t.outros;
    return t;
}

std::optional<QList<int>> NaturezasRecebiveis(const QString &recebiveis)
{
    const auto codigos = CodigosDaLista(recebiveis);
    // An unreadable list stays distinct from an empty one, because an empty list lets every nature
    // through in FiltroNaturezas.
    if (!codigos) return std::nullopt;
    QList<int> r;
    for (const QVariant &c : *codigos) r << c.toInt();
    return r;
}

qint64 BuscaFechamentoConvenio(TDm &dm, qint64 convenio, const QString &referencia)
{
    QSqlQuery q = dm.executa(QStringLiteral("select fcv_codigo from fechamentoconvenio where cvo_codigo = ? and "
                                            "fcv_refente = ?"),
                             {convenio, referencia.trimmed()});
    // 0 stands for no closing, and the callers test the result as a condition.
    return ProximaLinha(dm, q) ? q.value(0).toLongLong() : 0;
}

Desfecho CarregaFechamentoConvenio(TDm &dm, qint64 convenio, const QString &referencia, FechamentoConvenio &f)
{
    // Everything of the month shown before is cleared first, so a refusal further down leaves at
    // most the agreement, the month and its natures in f, never rows of another load.
    f = FechamentoConvenio{};
    f.convenio = convenio;
    f.referencia = referencia.trimmed();
    const auto periodo = PeriodoDaReferencia(f.referencia);
    if (!periodo) return ConfereReferencia(f.referencia);
    QSqlQuery q = dm.executa(QStringLiteral("select cvo_recebiveis, cvo_descontoperc from convenio where cvo_codigo = ?"),
                             {convenio});
    if (!ProximaLinha(dm, q)) return Desfecho::recusado(QStringLiteral("Convênio não encontrado."));
    const QString recebiveis = q.value(0).toString();
    const auto lidas = NaturezasRecebiveis(recebiveis);
    // Read as "every nature", a damaged list would bill what the agreement does not cover.
    if (!lidas)
        return Desfecho::recusado(QStringLiteral("Os recebíveis do convênio (\"%1\") não puderam ser lidos: corrija-os "
                                                 "no cadastro do convênio.")
                                      .arg(recebiveis.trimmed()));
    f.naturezas = *lidas;
    const Money desconto = Money::fromVariant(q.value(1));

    // A stored closing takes the place of the search for titles: its rows, account and discount
    // are shown as saved, so titles that fell due in the month since then do not join by
    // themselves. The natures were already filled in from the agreement's current record.
    if (const qint64 gravado = BuscaFechamentoConvenio(dm, convenio, f.referencia)) {
        LeFechamentoGravado(dm, gravado, f);
        return Desfecho::feito();
    }
    // The period and the agreement are bound first, as their placeholders come first;
    // FiltroNaturezas then adds its own values behind them.
    QVariantList valores{periodo->inicial, periodo->final, convenio};
    const QString naturezas = FiltroNaturezas(f.naturezas, valores);
    // Only the due date decides the month, and there is no test on the pending amount, unlike in
    // TitulosAbertosMembro. Titles with a nonzero rpg_agrupamento are left out.
    q = dm.executa(QStringLiteral("select p.pes_contrato, p.pes_codigo, p.pes_nome, r.rpg_dtvencimento, r.rpg_valor, "
                                  "r.rpg_codigo, r.rpg_parcela, r.rpg_natureza, p.cvo_responsavel, ") +
                       SqlColunaTituloDeFuneral(QStringLiteral("r")) +
                       QStringLiteral(" from recpag r join pessoa p on p.pes_codigo = r.pes_codigo "
                                      "and p.pes_natureza = r.pes_natureza "
                                      "where r.rpg_dtvencimento between ? and ? and coalesce(r.rpg_agrupamento, 0) = 0 "
                                      "and p.cvo_codigo = ? and r.pes_codigo > 0 and r.rpg_tipo = 1 "
                                      "and r.pes_natureza = 1") +
                       naturezas + QStringLiteral(" order by p.pes_nome, r.rpg_dtvencimento"),
                   valores, true);
    while (ProximaLinha(dm, q)) {
        LinhaFechamento l = LinhaDoTitulo(q);
        l.associado = q.value(2).toString();
        l.titular = q.value(8).toString();
        l.funeral = q.value(9).toInt() == 1;
        f.linhas << l;
    }
    if (f.linhas.isEmpty()) return Desfecho::recusado(SemTitulosConvenio);
    OrdenaPorContrato(f.linhas);
    // Only a new closing takes the agreement's present discount. A stored one keeps the percent it
    // was saved with, so a later change to the agreement does not alter its total.
    f.percDesconto = desconto;
    return Desfecho::feito();
}

QList<LinhaFechamento> TitulosAbertosMembro(TDm &dm, qint64 membro, const QList<int> &naturezas, qint64 fechamento)
{
    QVariantList valores{membro, fechamento};
    const QString filtro = FiltroNaturezas(naturezas, valores);
    // Offers titles of any due date that still have something pending and are free or already tied
    // to this closing. The second case brings back a title dropped on the screen, which stays
    // linked in recpag until the save.
    QSqlQuery q = dm.executa(QStringLiteral("select p.pes_contrato, p.pes_codigo, p.pes_nome, r.rpg_dtvencimento, "
                                            "r.rpg_valor, r.rpg_codigo, r.rpg_parcela, r.rpg_natureza, ") +
                                 SqlColunaTituloDeFuneral(QStringLiteral("r")) +
                                 QStringLiteral(" from recpag r join pessoa p on p.pes_codigo = r.pes_codigo "
                                                "and p.pes_natureza = r.pes_natureza "
                                                "where r.pes_codigo = ? and r.pes_natureza = 1 and r.rpg_tipo = 1 "
                                                "and r.rpg_vlrpendente > 0 and coalesce(r.rpg_agrupamento, 0) = 0 "
                                                "and (r.fcv_codigo is null or r.fcv_codigo = ?)") +
                                 filtro + QStringLiteral(" order by p.pes_nome, r.rpg_dtvencimento"),
                             valores, true);
    QList<LinhaFechamento> r;
    while (ProximaLinha(dm, q)) {
        LinhaFechamento l = LinhaDoTitulo(q);
        l.titular = q.value(2).toString();
        l.funeral = q.value(8).toInt() == 1;
        l.situacao = sf::Incluida;
        r << l;
    }
    return r;
}

Desfecho IncluiTituloFechamento(QList<LinhaFechamento> &linhas, LinhaFechamento titulo)
{
    // Series and instalment together identify a title. The rows taken out count too, so a title
    // removed from a stored closing comes back through AlternaLinha and not as a second row with
    // the same key.
    for (const LinhaFechamento &l : linhas)
        if (l.serie == titulo.serie && l.parcela == titulo.parcela) return Desfecho::recusado(ParcelaJaIncluida);
    titulo.situacao = sf::Incluida;
    titulo.excluidoAgora = false;
    linhas << titulo;
    OrdenaPorContrato(linhas);
    return Desfecho::feito(ParcelaIncluida);
}

QString PerguntaAlternaLinha(const LinhaFechamento &linha)
{
    // The question depends on the state before the change, so it has to be asked before
    // AlternaLinha runs.
    return linha.naFatura() ? PerguntaExcluirLancamento : PerguntaReativarLancamento;
}

void AlternaLinha(QList<LinhaFechamento> &linhas, int indice)
{
    // An index outside the list, such as -1 for no selection, changes nothing.
    if (indice < 0 || indice >= linhas.size()) return;
    LinhaFechamento &l = linhas[indice];
    switch (l.situacao) {
    case sf::Incluida: linhas.removeAt(indice); break;  // nothing of it was stored
    case sf::NaFatura:
        // The row stays in the list, marked, because the save has to store the removal and unlink
        // the title. excluidoAgora tells a removal made now from one already stored, so only the
        // new one gets a date and user.
        l.situacao = sf::Retirada;
        l.excluidoAgora = true;
        break;
    // excluidoAgora is not cleared when a row returns to the bill, which is why
    // AlteraFechamentoConvenio tests it together with naFatura().
    default: l.situacao = sf::NaFatura; break;
    }
}

bool FechamentoPorGravar(const FechamentoConvenio &carregado, const FechamentoConvenio &atual)
{
    // A closing with no titles would be refused by the save and a closed one can't be changed, so
    // neither is reported as waiting to be saved.
    if (atual.linhas.isEmpty() || atual.fechado) return false;
    // A month not stored yet is pending as soon as it has titles, even with nothing edited.
    if (atual.codigo <= 0) return true;
    if (atual.nfs != carregado.nfs || atual.nossoNumero != carregado.nossoNumero || atual.conta != carregado.conta ||
        atual.obs != carregado.obs || atual.linhas.size() != carregado.linhas.size())
        return true;
    // Rows are compared by position, which is valid because the sizes are equal and the sort is
    // stable: adding a title and removing it again gives back the loaded order and reports no
    // change.
    for (int i = 0; i < atual.linhas.size(); ++i) {
        const LinhaFechamento &a = atual.linhas[i], &c = carregado.linhas[i];
        if (a.serie != c.serie || a.parcela != c.parcela || a.situacao != c.situacao) return true;
    }
    return false;
}

Desfecho GravaFechamentoConvenio(TDm &dm, FechamentoConvenio &f)
{
    const OpcoesGravacao o = Opcoes(QStringLiteral("Erro ao salvar convênio."), true);
    qint64 codigo = 0;
    // The block may run more than once, so whatever it depends on is read again inside it, and f
    // is touched only after it ends.
    const Desfecho d = ExecutaGravacaoRepetindo(dm, o, [&] {
        // The account as it is at the save, on every run of it.
        if (const Desfecho c = ConfereGravacao(dm, f); !c.ok()) return c;
        // Another workstation may have stored the month since "Carregar".
        if (BuscaFechamentoConvenio(dm, f.convenio, f.referencia))
            return Desfecho::recusado(JaExisteFechamento(f.referencia));
        // Each run takes a new number from the generator, so numbers may be skipped; codigo holds
        // that of the last run.
        codigo = dm.GeraCodigo(QStringLiteral("gen_fechamentoconvenio"));
        const QString usuario = UsuarioLog();
        QVariantList valores{codigo, f.convenio, f.referencia, TextoValor(f.nfs, true),
                             TextoValor(f.nossoNumero, true), f.conta};
        valores << ValoresTotais(f.totais()) << TextoValor(f.obs, true) << usuario;
        try {
            // The header goes in before its rows and before the titles that point to it. An error
            // other than the month's key is thrown on for ExecutaGravacaoRepetindo to deal with.
            dm.executa(QStringLiteral("insert into fechamentoconvenio (fcv_codigo, cvo_codigo, fcv_refente, fcv_nfs, "
                                      "fcv_nossonumero, cta_codigo, fcv_vlrmensalidade, fcv_vlrremocao, "
                                      "fcv_vlrequipamento, fcv_vlrtxadesao, fcv_vlrrenegociacao, fcv_vlrfuneral, "
                                      "fcv_vlrsubtotal, fcv_percdesconto, fcv_vlrdesconto, fcv_total, fcv_dtcadastro, "
                                      "fcv_obs, fcv_micrologcadastro) "
                                      "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, current_timestamp, ?, ?)"),
                       valores);
        } catch (const ErroBanco &e) {
            // The other workstation's closing was committed while this insert waited on it.
            if (ChaveUnicaDoMes(e)) return Desfecho::recusado(JaExisteFechamento(f.referencia));
            throw;
        }
        for (const LinhaFechamento &l : f.linhas) InsereLinha(dm, codigo, l, usuario);
        // Linking can still refuse after the header and rows were inserted. The refusal is
        // returned to the save as its result, so that a closing short of one of its titles is not
        // reported as saved.
        if (Desfecho v = VinculaTitulos(dm, codigo, f.linhas); !v.ok()) return v;
        return Desfecho::feito(ConvenioSalvo);
    });
    // f receives its number but not a new estadoCarregado, so it should be loaded again before it
    // goes to AlteraFechamentoConvenio, which compares that state with the stored one.
    if (d.ok()) f.codigo = codigo;
    return d;
}

Desfecho AlteraFechamentoConvenio(TDm &dm, const FechamentoConvenio &f, const QString &fechador)
{
    if (f.codigo <= 0) return Desfecho::recusado(QStringLiteral("Fechamento de convênio não encontrado."));
    const OpcoesGravacao o = Opcoes(QStringLiteral("Erro ao alterar convênio."), true);
    // The order matters: lock the header, check that it is open, check the account, compare the
    // state, and only then write rows, links and totals. The lock lasts until the transaction
    // ends, so two saves of the same closing run one after the other.
    const Desfecho d = ExecutaGravacaoRepetindo(dm, o, [&] {
        // Locks the header: a closing closed or deleted meanwhile is not changed.
        QSqlQuery q = dm.executa(QStringLiteral("select fcv_micrologfechamento, cta_codigo from fechamentoconvenio "
                                                "where fcv_codigo = ? with lock"),
                                 {f.codigo});
        if (!ProximaLinha(dm, q))
            return Desfecho::recusado(QStringLiteral("Esse fechamento de convênio foi excluído por outra estação."));
        if (!q.value(0).toString().trimmed().isEmpty())
            return Desfecho::recusado(QStringLiteral("Esse fechamento de convênio já foi fechado."));
        // The stored account as the header is held; another desk changing it
        // meanwhile is refused below, with the rest of the state loaded.
        const qint64 guardada = q.value(1).toLongLong();
        // Lets go of the finished query before the next statements. The lock belongs to the
        // transaction, not to the query, and is kept.
        q = QSqlQuery();
        if (const Desfecho c = ConfereGravacao(dm, f, guardada); !c.ok()) return c;
        // Every save locks the header first, so what is read now is final.
        if (EstadoGravado(dm, f.codigo) != f.estadoCarregado) return Desfecho::recusado(FechamentoAlteradoOutraEstacao);
        const QString usuario = UsuarioLog();
        for (const LinhaFechamento &l : f.linhas) {
            // Only titles added on the screen are inserted; the others already have a row. Once
            // this is saved, f still has them as Incluida and holds the old state, so the caller
            // has to load the closing again before another change.
            if (l.situacao == sf::Incluida) {
                InsereLinha(dm, f.codigo, l, usuario);
            } else if (l.excluidoAgora && !l.naFatura()) {
                // Date and user of the removal are written only for rows dropped in this session,
                // so those dropped earlier keep their original stamp.
                dm.executa(QStringLiteral("update fechamentoconveniorpg set fcr_situacao = ?, "
                                          "fcr_dthrexclusao = current_timestamp, fcr_micrologexclusao = ? "
                                          "where fcv_codigo = ? and rpg_codigo = ? and rpg_parcela = ?"),
                           {l.situacao, usuario, f.codigo, l.serie, l.parcela});
            } else {
                // Covers rows left as they were, rows dropped before and rows put back. A row put
                // back keeps the stamp of its old removal; its state alone decides whether it is
                // billed.
                dm.executa(QStringLiteral("update fechamentoconveniorpg set fcr_situacao = ? "
                                          "where fcv_codigo = ? and rpg_codigo = ? and rpg_parcela = ?"),
                           {l.situacao, f.codigo, l.serie, l.parcela});
            }
        }
        // Goes through the whole list, not just the changes, so a title put back in the bill is
        // taken again, or refuses the save if another closing took it while it was out.
        if (Desfecho v = VinculaTitulos(dm, f.codigo, f.linhas); !v.ok()) return v;
        // The header is the sum of what is stored, whatever this screen shows.
        QVariantList valores{TextoValor(f.nfs, true), TextoValor(f.nossoNumero, true), f.conta};
        valores << ValoresTotais(TotaisGravados(dm, f.codigo, f.percDesconto)) << TextoValor(f.obs, true) << f.codigo;
        dm.executa(QStringLiteral("update fechamentoconvenio set fcv_nfs = ?, fcv_nossonumero = ?, cta_codigo = ?, "
                                  "fcv_vlrmensalidade = ?, fcv_vlrremocao = ?, fcv_vlrequipamento = ?, "
                                  "fcv_vlrtxadesao = ?, fcv_vlrrenegociacao = ?, fcv_vlrfuneral = ?, "
                                  "fcv_vlrsubtotal = ?, fcv_percdesconto = ?, fcv_vlrdesconto = ?, fcv_total = ?, "
                                  "fcv_obs = ? where fcv_codigo = ?"),
                   valores);
        // With a user given, the changes and the closing are one transaction: a refusal above
        // leaves the closing open and unchanged. An empty fechador only saves.
        if (!fechador.isEmpty()) {
            const QString sql = QStringLiteral("update fechamentoconvenio set fcv_dtfechamento = current_timestamp, "
                                               "fcv_micrologfechamento = ? where fcv_codigo = ?");
            dm.executa(sql, {fechador, f.codigo});
            GravaLogSql(sql, {fechador, f.codigo}, constantes::TituloAplicacao);
            return Desfecho::feito(ConvenioFechado);
        }
        return Desfecho::feito(ConvenioAlterado);
    });
    return d;
}

Desfecho FechaConvenio(TDm &dm, qint64 fechamento, const QString &usuario)
{
    const OpcoesGravacao o = Opcoes(ErroFecharConvenio);
    return ExecutaGravacaoRepetindo(dm, o, [&] {
        QString sql;
        QVariantList valores;
        // An empty user reopens the closing and any other closes it. Only the date and user of the
        // closing change here, so edits still on the screen have to go through
        // AlteraFechamentoConvenio.
        if (usuario.isEmpty()) {
            sql = QStringLiteral("update fechamentoconvenio set fcv_dtfechamento = null, fcv_micrologfechamento = null "
                                 "where fcv_codigo = ?");
            valores = {fechamento};
        } else {
            sql = QStringLiteral("update fechamentoconvenio set fcv_dtfechamento = current_timestamp, "
                                 "fcv_micrologfechamento = ? where fcv_codigo = ?");
            valores = {usuario, fechamento};
        }
        // The header is found by its key, so a count other than 1 means that it no longer exists.
        if (dm.executaComando(sql, valores) != 1)
            return Desfecho::recusado(QStringLiteral("Esse fechamento de convênio foi excluído por outra estação."));
        GravaLogSql(sql, valores, constantes::TituloAplicacao);
        return Desfecho::feito(usuario.isEmpty() ? ConvenioReaberto : ConvenioFechado);
    });
}

Desfecho ExcluiFechamentoConvenio(TDm &dm, const FechamentoConvenio &f)
{
    if (f.codigo <= 0) return Desfecho::recusado(QStringLiteral("Fechamento de convênio não encontrado."));
    // Answers at once from what was loaded; the same test is repeated below under lock, because
    // another workstation may have closed it since.
    if (f.fechado) return Desfecho::recusado(SoExcluiPendente);
    const OpcoesGravacao o = Opcoes(QStringLiteral("Erro ao excluir convênio."));
    return ExecutaGravacaoRepetindo(dm, o, [&] {
        QSqlQuery q = dm.executa(QStringLiteral("select fcv_micrologfechamento, cvo_codigo from fechamentoconvenio "
                                                "where fcv_codigo = ? with lock"),
                                 {f.codigo});
        // A closing that is already gone counts as deleted: the user gets the result asked for,
        // and nothing is logged a second time.
        if (!ProximaLinha(dm, q)) return Desfecho::feito(ConvenioExcluido);  // another workstation deleted it
        if (!q.value(0).toString().trimmed().isEmpty()) return Desfecho::recusado(SoExcluiPendente);
        const qint64 convenio = q.value(1).toLongLong();
        // The name serves only the log text, so an agreement that is not found leaves it empty and
        // does not stop the deletion.
        q = dm.executa(QStringLiteral("select cvo_nome from convenio where cvo_codigo = ?"), {convenio});
        const QString nome = ProximaLinha(dm, q) ? q.value(0).toString().trimmed() : QString();
        q = QSqlQuery();
        // Every title of the closing, also one added elsewhere since it was loaded.
        dm.executa(QStringLiteral("update recpag set fcv_codigo = null where fcv_codigo = ?"), {f.codigo});
        // The titles were released above, and the rows go before the header, so at no step does a
        // row or title point to a header already deleted.
        dm.executa(QStringLiteral("delete from fechamentoconveniorpg where fcv_codigo = ?"), {f.codigo});
        dm.executa(QStringLiteral("delete from fechamentoconvenio where fcv_codigo = ?"), {f.codigo});
        GravaLogSql(QStringLiteral("exclusão de convênio ") + nome + QStringLiteral(" ref. ") + f.referencia,
                    constantes::TituloAplicacao);
        return Desfecho::feito(ConvenioExcluido);
    });
}

}  // namespace velkor
