/*
 * Turns what a cashier types or scans into a member, his instalments, and a filled Liquidacao. A
 * slip takes the longer path: LeNossoNumero yields a BoletoLido, DonosDoBoletoNaTela narrows the
 * owners of its number, and the chosen owner goes into FiltroParcelas for BuscaParcelas.
 * BoletoJaPago and AvisoBoletoAlterado then explain an empty list or a title that has changed.
 * MontaRecebimento takes the marked rows and fills the settlement without saving it. The reader of
 * printed codes sits in a process-wide slot, so DefineLeituraCodigoBoleto has to run before
 * LeNossoNumero meets such a code.
 */
#include "finance/recebimentomensalidade.h"

#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/database/colunas.h"
#include "core/database/linhas.h"
#include "core/database/dm.h"
#include "core/database/listagem.h"
#include "finance/textoaparado.h"
#include "members/buscasassociado.h"
#include "members/carnependente.h"

#include <QDateTime>
#include <QFile>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <iterator>

namespace velkor::financeiro {

namespace {

const ColunasRegistro<MembroRecebimento> &colunasMembroRecebimento()
{
    using M = MembroRecebimento;
    // Built on the first call and shared afterwards. The names are the column names of the result
    // set, so a column added here must also be added to the select in MembroDoContrato.
    static const auto c = ColunasRegistro<M>()
        .codigo(QStringLiteral("pes_codigo"), &M::codigo)
        .texto(QStringLiteral("pes_nome"), &M::nome)
        .codigo(QStringLiteral("col_codcobrador"), &M::cobrador)
        .leitura(QStringLiteral("pes_contrato"), TextoAparado(&M::contrato));
    return c;
}

// The instalment as the list shows it; the name and the contract are the
// filter's own.
const ColunasRegistro<ParcelaListada> &colunasParcelaListada()
{
    using P = ParcelaListada;
    // Pairs with the select list in BuscaParcelas. rpg_natureza is stored as a number, and the
    // lambda turns it into the letter that referencia() later compares with "R".
    static const auto c = ColunasRegistro<P>()
        .codigo(QStringLiteral("rem_codigo"), &P::remocao)
        .inteiro(QStringLiteral("rpg_parcela"), &P::parcela)
        .codigo(QStringLiteral("rpg_codigo"), &P::codigo)
        .data(QStringLiteral("rpg_dtvencimento"), &P::vencimento)
        .valor(QStringLiteral("rpg_vlrpendente"), &P::pendente)
        .leitura(QStringLiteral("rpg_natureza"),
                 [](P &p, const QVariant &v) { p.letra = LetraNaturezaTitulo(v.toInt()); })
        .data(QStringLiteral("rpg_dtbaixa"), &P::dtBaixa)
        .valor(QStringLiteral("rpg_vlrpago"), &P::vlrPago)
        .valor(QStringLiteral("rpg_valor"), &P::valor);
    return c;
}

}  // namespace

// Goes in two steps: the typed text becomes a number that BuscaCodigoAssociado resolves to a
// member code, then the row is read by that code. Text that is no whole number, such as "12a" or
// an empty field, ends before any query.
std::optional<MembroRecebimento> MembroDoContrato(TDm &dm, const QString &contrato)
{
    bool ok = false;
    const qint64 numero = contrato.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    const qint64 codigo = BuscaCodigoAssociado(dm, numero);
    // Code 0 stands for no member found, so it must not reach the query as a key.
    if (codigo == 0) return std::nullopt;
    return colunasMembroRecebimento().primeiro(
        dm,
        QStringLiteral("select a.pes_codigo, a.pes_nome, a.col_codcobrador, a.pes_contrato from pessoa a "
                       "where a.pes_natureza = 1 and a.pes_codigo = ?"),
        {codigo});
}

std::vector<DonoNossoNumero> DonosDoNossoNumero(TDm &dm, const QString &nossoNumero)
{
    // A blank number would otherwise be searched as a value. This also covers a refused
    // BoletoLido, whose nossoNumero is empty.
    if (nossoNumero.trimmed().isEmpty()) return {};
    using D = DonoNossoNumero;
    // The explicit <D> is needed for contrato: it is inherited, so &D::contrato has the type of a
    // MembroRecebimento member and deduction would pick the base. descricaoConta belongs to D
    // itself and needs no help.
    static const auto colunas = ColunasRegistro<D>()
        .codigo(QStringLiteral("pes_codigo"), &D::codigo)
        .texto(QStringLiteral("pes_nome"), &D::nome)
        .codigo(QStringLiteral("col_codcobrador"), &D::cobrador)
        .leitura(QStringLiteral("pes_contrato"), TextoAparado<D>(&D::contrato))
        .codigo(QStringLiteral("cta_codigo"), &D::conta)
        .leitura(QStringLiteral("cta_descricao"), TextoAparado(&D::descricaoConta));
    // "distinct" folds several titles of one member and account into one choice. The 5 in "order
    // by" is the position of cta_codigo in the select list, so inserting a column before it
    // changes the sort. The left join keeps titles without an account, which come out as account
    // 0.
    const QList<D> r = colunas.lista(
        dm,
        QStringLiteral("select distinct a.pes_codigo, a.pes_nome, a.col_codcobrador, a.pes_contrato, "
                       "coalesce(r.cta_codigo, 0) as cta_codigo, c.cta_descricao from recpag r "
                       "join pessoa a on (a.pes_codigo = r.pes_codigo and a.pes_natureza = 1) "
                       "left join conta c on c.cta_codigo = r.cta_codigo "
                       "where r.rpg_nossonumero = ? and r.rpg_tipo = 1 and coalesce(r.pes_natureza, 1) = 1 "
                       "and coalesce(r.rpg_agrupamento,0) = 0 "
                       "and coalesce(a.pes_excluido,0) = 0 order by a.pes_contrato, 5"),
        {nossoNumero.trimmed()});
    return {r.begin(), r.end()};
}

QString TextoDonoNossoNumero(const DonoNossoNumero &d)
{
    QString t = d.contrato + QStringLiteral(" - ") + d.nome;
    // Account 0 means the titles name none, so the suffix is dropped. An account without a
    // description shows its number instead: account 4 gives " - CONTA 4".
    if (d.conta > 0)
        t += QStringLiteral(" - CONTA ") + (d.descricaoConta.isEmpty() ? QString::number(d.conta) : d.descricaoConta);
    return t;
}

namespace {
LeituraCodigoBoleto &leituraCodigoBoleto()
{
    // A function-local static is constructed on first use, so a module may register its reader
    // during start-up whatever the initialisation order of the source files. The reference is
    // mutable because DefineLeituraCodigoBoleto assigns through it.
    static LeituraCodigoBoleto leitura;
    return leitura;
}
}  // namespace

namespace {
// The digits of a slip's code: a digitable line as printed has dots and
// blanks between its fields (copied from a document, a no-break space or a
// tab).
QString digitosDoCodigo(const QString &texto)
{
    QString t = texto;
    t.removeIf([](QChar c) { return c == u'.' || c.isSpace(); });
    return t;
}
}  // namespace

bool PareceCodigoDeBoleto(const QString &texto)
{
    // Separators are removed before measuring, so a 47-digit line still counts when pasted with
    // dots and blanks. The range test accepts ASCII digits alone; QChar::isDigit would also let
    // other scripts' digits through.
    const QString t = digitosDoCodigo(texto);
    return (t.size() == 44 || t.size() == 47) &&
           std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void DefineLeituraCodigoBoleto(LeituraCodigoBoleto leitura) { leituraCodigoBoleto() = std::move(leitura); }

BoletoLido LeNossoNumero(TDm &dm, const QString &texto)
{
    const QString t = texto.trimmed();
    // Anything not shaped like a code is taken as a slip number, trimmed but otherwise as typed,
    // with no accounts to narrow by and no refusal.
    if (!PareceCodigoDeBoleto(t)) return {t, {}, {}};
    // An empty std::function tests false, so with no reader registered the code falls through to
    // the refusal below instead of throwing std::bad_function_call. The reader receives digits
    // without separators.
    if (const LeituraCodigoBoleto &leitura = leituraCodigoBoleto()) return leitura(dm, digitosDoCodigo(t));
    return {{}, {}, CodigoBoletoNaoEncontrado};
}

std::vector<DonoNossoNumero> DonosDoBoletoLido(TDm &dm, const BoletoLido &lido)
{
    std::vector<DonoNossoNumero> donos = DonosDoNossoNumero(dm, lido.nossoNumero);
    // An empty account list means no restriction, as for a typed number, not that no account is
    // allowed.
    if (!lido.contas.isEmpty())
        std::erase_if(donos, [&lido](const DonoNossoNumero &d) { return !lido.contas.contains(d.conta); });
    return donos;
}

// Say a number belongs to members 7 and 9. With 7 on screen the result is 7's entries alone; with
// 12 on screen it is both, and deOutro is set; with no member (0) it is both, and deOutro stays
// false.
DonosNaTela DonosDoBoletoNaTela(TDm &dm, const BoletoLido &lido, qint64 membro)
{
    DonosNaTela r{DonosDoBoletoLido(dm, lido), false};
    if (membro == 0 || r.donos.empty()) return r;
    std::vector<DonoNossoNumero> dele;
    // Copied into a second list rather than erased in place, because the full list is still the
    // answer when none of the entries are his.
    std::copy_if(r.donos.cbegin(), r.donos.cend(), std::back_inserter(dele),
                 [membro](const DonoNossoNumero &d) { return d.codigo == membro; });
    if (dele.empty()) {
        r.deOutro = true;
    } else {
        r.donos = std::move(dele);
    }
    return r;
}

QString AvisoBoletoAlterado(const BoletoLido &lido, const std::vector<ParcelaListada> &parcelas)
{
    // The comparison concerns slips found through an earlier printing; with no listed title there
    // is nothing to compare against.
    if (!lido.impressoAntes || parcelas.empty()) return {};
    const ParcelaListada &p = parcelas.front();
    QStringList mudou;
    // An invalid date or a zero amount means the code carried none, so that check is skipped
    // rather than reported as a change. When both differ, the two phrases are joined with " e "
    // into one sentence.
    if (lido.vencimentoImpresso.isValid() && p.vencimento != lido.vencimentoImpresso)
        mudou << QStringLiteral("o vencimento passou de %1 para %2")
                     .arg(formataData(lido.vencimentoImpresso), formataData(p.vencimento));
    if (!lido.valorImpresso.isZero() && p.valor != lido.valorImpresso)
        mudou << QStringLiteral("o valor passou de %1 para %2").arg(lido.valorImpresso.toBr(), p.valor.toBr());
    if (mudou.isEmpty()) return {};
    return BoletoAlterado.arg(mudou.join(QStringLiteral(" e ")));
}

QString ContratoDoCodigoBarras(TDm &dm, const QString &barras)
{
    QSqlQuery q = dm.executa(QStringLiteral("select pes_contrato from recpag where rpg_tipo = 1 and rpg_barras = ?"),
                             {barras.trimmed()});
    // A null contract gives the same empty string as a barcode with no row, so the caller has one
    // case to test.
    return ProximaLinha(dm, q) && !q.value(0).isNull() ? q.value(0).toString() : QString();
}

// Counts characters after trimming: 12 still reads as a contract, 13 as a booklet barcode.
bool EhCodigoBarrasCarne(const QString &texto) { return texto.trimmed().size() > 12; }

QString ParcelaListada::referencia() const
{
    return letra == QStringLiteral("R") && remocao != 0 ? QString::number(remocao) : QString();
}

std::vector<ParcelaListada> BuscaParcelas(TDm &dm, const FiltroParcelas &f)
{
    // The %1 marker becomes Firebird's "first 12" for paid titles and nothing for open ones. The
    // limit applies after the sort, so it keeps the latest settlements.
    QString sql = QStringLiteral(
        "select %1 rem_codigo, rpg_parcela, rpg_codigo, rpg_dtvencimento, rpg_vlrpendente, rpg_natureza, rpg_dtbaixa, "
        "rpg_vlrpago, rpg_valor from recpag where pes_codigo = ? and pes_natureza = 1 and rpg_tipo = 1 "
        "and coalesce(recpag.rpg_agrupamento,0) = 0")
                      .arg(f.pagas ? QStringLiteral("first 12") : QString());
    // Placeholders are positional: each condition appended below must push its value at the same
    // point, or later values bind to the wrong column.
    QVariantList v = {f.membro};
    if (!f.barras.isEmpty()) {
        sql += QStringLiteral(" and rpg_barras = ?");
        v << f.barras;
    }
    if (!f.nossoNumero.isEmpty()) {
        sql += QStringLiteral(" and rpg_nossonumero = ?");
        v << f.nossoNumero;
        // The account narrows a slip search and is ignored without a slip number, since numbers
        // repeat between accounts.
        if (f.contaBoleto > 0) {
            sql += QStringLiteral(" and cta_codigo = ?");
            v << f.contaBoleto;
        }
    }
    if (f.serie != 0) {
        sql += QStringLiteral(" and rpg_parcela = 1 and rpg_codigo = ?");
        v << f.serie;
    }
    sql += f.pagas ? QStringLiteral(" and rpg_vlrpendente = 0 order by rpg_dtbaixa desc, rpg_dtvencimento, rpg_parcela")
                   : QStringLiteral(" and rpg_vlrpendente > 0 order by rpg_dtvencimento, rpg_valor, rpg_natureza");
    std::vector<ParcelaListada> linhas;
    for (ParcelaListada &p : colunasParcelaListada().lista(dm, sql, v)) {
        p.nome = f.nome;
        p.contrato = f.contrato;
        linhas.push_back(p);
    }
    return linhas;
}

QString BoletoJaPago(TDm &dm, const FiltroParcelas &f)
{
    // Applies to a slip search among open titles with a member known; in other cases there is
    // nothing to explain.
    if (f.pagas || f.nossoNumero.isEmpty() || f.membro == 0) return {};
    QString sql = QStringLiteral(
        "select rpg_dtvencimento, rpg_dtbaixa, rpg_vlrpendente from recpag where pes_codigo = ? and pes_natureza = 1 "
        "and rpg_tipo = 1 and coalesce(rpg_agrupamento,0) = 0 and rpg_nossonumero = ?");
    QVariantList v{f.membro, f.nossoNumero};
    if (f.contaBoleto > 0) {
        sql += QStringLiteral(" and cta_codigo = ?");
        v << f.contaBoleto;
    }
    // Sorted by latest settlement first, so the front row supplies the dates in the message. The
    // column positions 0, 1 and 2 used below follow this select list.
    const Linhas l = LeLinhas(dm, sql + QStringLiteral(" order by rpg_dtbaixa desc, rpg_dtvencimento desc"), v);
    // A slip with something still open is no paid slip.
    for (const QVariantList &t : l.valores)
        if (Money::fromVariant(t.value(2)) > Money{}) return {};
    if (l.valores.isEmpty()) return {};
    const QVariantList &pago = l.valores.front();
    return BoletoPago.arg(f.nossoNumero, formataData(pago.value(0).toDate()), formataData(pago.value(1).toDate()));
}

bool PodeReceber(const Money &selecionado, const Money &recebido, bool aVencer)
{
    // Equality is exact, so 80,00 selected needs 80,00 received; 79,99 and 80,01 are both refused.
    return aVencer && selecionado > Money{} && recebido > Money{} && selecionado == recebido;
}

QString HistoricoRecebimento(const QString &contrato, const std::vector<QDate> &vencimentos, const QString &nome)
{
    QStringList datas;
    for (const QDate &d : vencimentos) datas << formataData(d);
    // The outer trim removes the blank left before "REF." by an empty contract, or the one at the
    // end when the name is empty.
    return (contrato.trimmed() + QStringLiteral(" REF. ") + datas.join(QStringLiteral(", ")) + u' ' + nome.trimmed())
        .trimmed();
}

Liquidacao MontaRecebimento(const std::vector<ParcelaListada> &parcelas, const std::vector<MeioLiquidacao> &meios,
                            const QString &historico)
{
    const auto &u = sessao().InfoUsuario;
    Liquidacao l;
    l.tipoTitulo = TituloReceber;
    l.caixa = u.Usr_CaiCodigo;
    l.conta = u.Usr_CC.toLongLong();
    l.origem = origem::Mensalidade;
    l.natureza = Credito;
    l.data = QDate::currentDate();
    l.historico = historico;
    l.situacaoCheque = sessao().InfoEmp.Chs_padrao;
    l.eventoCheque = QStringLiteral("CAD. DE CHEQUE POR REC. DE PARCELA");
    // Reads l.conta, so it has to come after the account is assigned above.
    l.observacaoCheque = QStringLiteral("CONTA: ") + BuscaDescricaoConta(l.conta);
    l.form = QStringLiteral("TFrmRecMensalidade");
    l.falha = ErroReceberParcelas;
    for (const ParcelaListada &p : parcelas) {
        // Unmarked rows are skipped; with none marked, the settlement comes back with an empty
        // parcelas list.
        if (!p.marcada) continue;
        ParcelaLiquidada b;
        b.codigo = p.codigo;
        b.parcela = p.parcela;
        b.pendenteListado = p.pendente;
        // The full open amount goes in as the value and the discount travels beside it, not
        // subtracted. With 100,00 pending and 10,00 discount, valor is 100,00, desconto 10,00, and
        // the commission is computed on 100,00.
        b.valor = p.pendente;
        b.desconto = p.desconto;
        b.porcComissao = u.Usr_Comissao;
        b.comissao = ComissaoParcela(p.pendente, u.Usr_Comissao);
        l.parcelas.push_back(b);
    }
    l.meios = meios;
    return l;
}

Desfecho GeraCarneDoRecebimento(TDm &dm, qint64 membro)
{
    return DesfechoDosCarnes(GeraCarnesPendentes(dm, {membro}, QStringLiteral("TFrmRecMensalidade")));
}

qint64 BaixaDaParcela(TDm &dm, qint64 codigo, int parcela)
{
    // Descending order makes the first row the highest code: an instalment with settlements 12 and
    // 15 gives 15.
    QSqlQuery q = dm.executa(QStringLiteral("select bxa_codigo from baixa where rpg_codigo = ? and rpg_parcela = ? "
                                            "order by bxa_codigo desc"),
                             {codigo, parcela});
    return ProximaLinha(dm, q) ? q.value(0).toLongLong() : 0;
}

QString LinhaAutenticacao(const QDateTime &quando, qint64 titulo, const Money &valor, int usuario)
{
    // The pieces run together: 5 March 2026 at 14:07:09 for title 812 starts
    // "05/03/202614:07:09812", then come the value and the user.
    return quando.date().toString(QStringLiteral("dd/MM/yyyy")) + quando.time().toString(QStringLiteral("HH:mm:ss")) +
           QString::number(titulo) + valor.toBr() + QString::number(usuario);
}

SaidaAutenticacao SaidaParaDispositivo(const QString &dispositivo)
{
    // The device name is captured by value, so the returned function can outlive the caller's
    // string. The device is opened anew for each line and closed when f leaves scope.
    return [dispositivo](const QString &linha) {
        QFile f(dispositivo);
        if (dispositivo.trimmed().isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
        QTextStream s(&f);
        s.setEncoding(QStringConverter::Latin1);
        s << linha << '\n';
        // QTextStream buffers its text; without this flush, the error check would run before the
        // line had been written.
        s.flush();
        return f.error() == QFileDevice::NoError;
    };
}

}  // namespace velkor::financeiro
