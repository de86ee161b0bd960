/*
 * Validates and writes payable and receivable titles, one recpag row per instalment with its
 * cost-centre shares in rpgctcusto. Checks on the typed input run before the transaction; those on
 * the person, settlements and bindings run inside it. An edit starts at CarregaParcela, which
 * keeps a copy of what it read in lido, and ends at AlteraParcela, which uses that copy to tell
 * the user's changes from another desk's. Single titles and batches share insereTitulo, and a
 * refusal travels back as a Desfecho.
 */
#include "finance/titulos.h"

#include "core/base/carimbos.h"
#include "core/database/auditoria.h"
#include "core/database/linhas.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/edicao.h"
#include "core/database/gravacao.h"
#include "finance/financeiro.h"
#include "members/ajustesparcelas.h"
#include "members/buscasassociado.h"
#include "members/tituloretido.h"
#include "core/base/textos.h"

#include <QSqlQuery>

namespace velkor {

namespace {

// Values of pes_natureza: the person of a receivable is stored with 1, that of a payable with 2.
// The supplier lookup and the join in CarregaParcela match nature and code together.
constexpr int NaturezaDoAssociado = 1;
constexpr int NaturezaDoFornecedor = 2;
// Goes to rpg_natureza, the title's own nature, and not to pes_natureza.
constexpr int NaturezaTituloDigitado = 7;

// Gives the form in which history and document are stored: trimmed and in capitals, so " nf 12 "
// becomes "NF 12". Blank text becomes a null that still has the string type. Comparisons must pass
// through here too, or a mere difference of case would count as a change.
QVariant textoDoTitulo(const QString &t)
{
    const QString s = t.trimmed();
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(EmMaiusculas(s));
}

bool fornecedorExiste(TDm &dm, qint64 codigo)
{
    // A supplier left empty arrives as 0 and is answered without a query.
    if (codigo <= 0) return false;
    QSqlQuery q = dm.executa(QStringLiteral("select 1 from pessoa where pes_natureza = ? and pes_codigo = ?"),
                             {NaturezaDoFornecedor, codigo});
    return ProximaLinha(dm, q);
}

// The person of the title, or the refusal that names what is missing. A
// contract or supplier left as loaded keeps the stored person, not looked up
// again: a member deleted since keeps his open titles editable.
Desfecho resolvePessoa(TDm &dm, const TituloDigitado &t, qint64 &pessoa)
{
    const bool receber = t.tipo == financeiro::TituloReceber;
    // The stored person is reused only while the title's kind and the field for that kind are
    // unchanged. With contract 123 loaded, "123 " still counts as unchanged, while "0123" differs
    // as text and is looked up.
    if (t.lido && t.lido->tipo == t.tipo && t.lido->pessoaGravada > 0 &&
        (receber ? t.contrato.trimmed() == t.lido->contrato.trimmed() : t.fornecedor == t.lido->fornecedor)) {
        pessoa = t.lido->pessoaGravada;
        return Desfecho::feito();
    }
    if (receber) {
        // Text that is no number also comes back as 0, so a mistyped contract and an unknown one
        // end in the same refusal.
        pessoa = AssociadoDoContrato(dm, t.contrato);
        if (pessoa <= 0) return Desfecho::recusado(QStringLiteral("Associado não encontrado."));
    } else {
        pessoa = t.fornecedor;
        if (!fornecedorExiste(dm, pessoa)) return Desfecho::recusado(QStringLiteral("Fornecedor não encontrado."));
    }
    return Desfecho::feito();
}

// The shares to write: the split, or the single centre with the whole value.
Desfecho sharesDoTitulo(const TituloDigitado &t, std::vector<RateioCentroCusto> &rateio, Money &valor)
{
    // A split takes precedence over centroCusto and valor: shares of 60 and 40 make the value 100
    // whatever t.valor holds. The caller passes an empty `rateio`, since the duplicate test
    // searches what has been accepted so far. A refusal midway leaves the lines already accepted
    // in it.
    if (!t.rateio.empty()) {
        for (const auto &r : t.rateio) {
            if (r.centro <= 0 || r.valor <= Money())
                return Desfecho::recusado(QStringLiteral("Cada centro de custo do rateio precisa de um valor maior que zero."));
            // A centre may appear once per instalment, because AlteraParcela identifies a share by
            // its centre alone.
            for (const auto &outro : rateio)
                if (outro.centro == r.centro)
                    return Desfecho::recusado(QStringLiteral("O centro de custo %1 aparece mais de uma vez no rateio.").arg(r.centro));
            rateio.push_back(r);
        }
        valor = TotalRateio(rateio);
        return Desfecho::feito();
    }
    // A single centre becomes a split of one line, so the writers handle one shape only. Its value
    // is not checked here; confereComum refuses zero or less.
    if (t.centroCusto <= 0) return Desfecho::faltam({QStringLiteral("C.Custos")});
    valor = t.valor;
    rateio.push_back({t.centroCusto, {}, t.valor});
    return Desfecho::feito();
}

// Stops at the first gap, so the user hears of one problem at a time. For a title, `valor` must
// already come from sharesDoTitulo, because with a split the typed value is not the one written.
Desfecho confereComum(const QDate &emissao, const QDate &vencimento, qint64 planoConta, const Money &valor)
{
    if (planoConta <= 0) return Desfecho::faltam({QStringLiteral("P.Contas")});
    if (!emissao.isValid()) return Desfecho::faltam({QStringLiteral("Emissão")});
    if (!vencimento.isValid()) return Desfecho::faltam({QStringLiteral("Vencimento")});
    if (valor <= Money()) return Desfecho::recusado(QStringLiteral("O valor do título deve ser maior que zero."));
    return Desfecho::feito();
}

// Turns the typed label into the number of instalments: "01/03" gives 3. "01/00" and "1/3" are
// refused, the latter because nothing stands from the fourth character on. `n` is left alone on a
// refusal.
Desfecho confereParcelas(const QString &parcelas, int &n)
{
    const auto q = QuantidadeParcelas(parcelas);
    if (!q || *q < 1)
        return Desfecho::recusado(
            QStringLiteral("Informe a quantidade de parcelas do título em \"Parcela\" (ex.: 01/03)."));
    n = *q;
    return Desfecho::feito();
}

// Runs in the caller's transaction, after the instalment's own row has been written.
void insereRateio(TDm &dm, qint64 codigo, int parcela, const std::vector<RateioCentroCusto> &rateio)
{
    for (const auto &r : rateio)
        dm.executa(QStringLiteral("insert into rpgctcusto (ctc_codigo,rpg_codigo,rpg_parcela,rpc_valor) values (?,?,?,?)"),
                   {r.centro, codigo, parcela, r.valor.toVariant()});
}

// A title ready to insert, with its person resolved and its shares settled. `valor` and `rateio`
// belong to one instalment and are repeated in full on each: 3 instalments of 100 make a title of
// 300, not three parts of 100.
struct NovoTitulo {
    int tipo;
    qint64 pessoa;
    qint64 planoConta;
    QDate emissao, vencimento;
    Money valor;
    QString historico, documento;
    int empresa;
    int parcelas;
    std::vector<RateioCentroCusto> rateio;
};

// The instalments of one new title, each with its shares; the new code.
qint64 insereTitulo(TDm &dm, const NovoTitulo &t)
{
    // Taken once, before the loop: the instalments share this code and differ only in rpg_parcela.
    const qint64 codigo = dm.GeraCodigo(QStringLiteral("gen_recpag"));
    const bool receber = t.tipo == financeiro::TituloReceber;
    for (const ParcelaPrevista &p : CronogramaParcelas(t.vencimento, t.parcelas)) {
        // The collection date starts equal to the due date. The origin follows the kind of title,
        // and ExcluiParcela later relies on it to let only typed payables go. A company of 0 is
        // stored as null.
        dm.executa(QStringLiteral("insert into recpag (rpg_origem,rpg_codigo,rpg_parcela,plc_codigo,pes_codigo,pes_natureza,"
                                  "rpg_dtemissao,rpg_dtvencimento,rpg_dtcobranca,rpg_valor,rpg_historico,rpg_documento,"
                                  "rpg_pcldesc,rpg_tipo,rpg_natureza,rpg_microloggerou,rpg_dthrgerou,emp_codigo) "
                                  "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,current_timestamp,?)"),
                   {receber ? financeiro::OrigemReceberDigitado : financeiro::OrigemPagarDigitado, codigo, p.numero,
                    t.planoConta, t.pessoa, receber ? NaturezaDoAssociado : NaturezaDoFornecedor, t.emissao, p.vencimento,
                    p.vencimento, t.valor.toVariant(), textoDoTitulo(t.historico), textoDoTitulo(t.documento), p.rotulo,
                    t.tipo, NaturezaTituloDigitado, UsuarioLog(), t.empresa > 0 ? QVariant(t.empresa) : QVariant()});
        insereRateio(dm, codigo, p.numero, t.rateio);
    }
    return codigo;
}

// The instalment as the editor shows it. Both people are read; the kind
// of the title decides which one it keeps.
const ColunasRegistro<TituloDigitado> &colunasTituloDigitado()
{
    using T = TituloDigitado;
    // pes_codigo lands in `fornecedor` for both kinds, even when the person is a member.
    // CarregaParcela sorts that out afterwards, and the comparison in AlteraParcela counts on
    // finding the code there. A null contract, as when the left join finds no person, becomes
    // empty text and not "0".
    static const auto c = ColunasRegistro<T>()
        .inteiro(QStringLiteral("rpg_tipo"), &T::tipo)
        .texto(QStringLiteral("rpg_pcldesc"), &T::parcelas)
        .texto(QStringLiteral("rpg_documento"), &T::documento)
        .codigo(QStringLiteral("pes_codigo"), &T::fornecedor)
        .leitura(QStringLiteral("pes_contrato"),
                 [](T &r, const QVariant &v) { r.contrato = v.isNull() ? QString() : QString::number(v.toLongLong()); })
        .codigo(QStringLiteral("plc_codigo"), &T::planoConta)
        .data(QStringLiteral("rpg_dtemissao"), &T::emissao)
        .data(QStringLiteral("rpg_dtvencimento"), &T::vencimento)
        .valor(QStringLiteral("rpg_valor"), &T::valor)
        .texto(QStringLiteral("rpg_historico"), &T::historico)
        .codigo(QStringLiteral("emp_codigo"), &T::empresa);
    return c;
}

// Reads a share for display, with the centre's description, which comes from centrocusto and not
// from the share's own row.
const ColunasRegistro<RateioCentroCusto> &colunasRateioCentroCusto()
{
    using R = RateioCentroCusto;
    static const auto c = ColunasRegistro<R>()
        .codigo(QStringLiteral("ctc_codigo"), &R::centro)
        .texto(QStringLiteral("ctc_descricao"), &R::descricao)
        .valor(QStringLiteral("rpc_valor"), &R::valor);
    return c;
}

// What decides whether an instalment may still change: its origin, and
// whether anything was paid of it.
struct SaldoParcela {
    // Only ExcluiParcela selects rpg_origem; a test of the origin in PodeAlterarParcela would need
    // the column added to its query.
    int origem = 0;
    Money valor, pendente;
    // A value of 100 with 70 pending means that 30 was paid, so the instalment is no longer
    // intact. Callers pair this with parcelaSemBaixa.
    bool intacta() const { return valor == pendente; }
};

const ColunasRegistro<SaldoParcela> &colunasSaldoParcela()
{
    static const auto c = ColunasRegistro<SaldoParcela>()
        .inteiro(QStringLiteral("rpg_origem"), &SaldoParcela::origem)
        .valor(QStringLiteral("rpg_valor"), &SaldoParcela::valor)
        .valor(QStringLiteral("rpg_vlrpendente"), &SaldoParcela::pendente);
    return c;
}

// One row in baixa is enough to make this false, whatever its amount. It therefore also stops an
// instalment whose pending amount still equals its value.
bool parcelaSemBaixa(TDm &dm, qint64 codigo, int parcela)
{
    QSqlQuery q = dm.executa(QStringLiteral("select 1 from baixa where rpg_codigo = ? and rpg_parcela = ?"), {codigo, parcela});
    return !ProximaLinha(dm, q);
}

// What binds an instalment's value, due date, client and document: a
// series' instalment (a funeral's, a loan's, a renegotiation's) changes them
// in its own screen; one something holds (a remittance, a closing's bill, a
// renegotiation, a slip) keeps them, save that a slip only printed lets the
// value change and is printed again. Refused with the editor's text; done
// otherwise, with the reprint notice when `valor` changes on a printed slip.
Desfecho confereVinculos(TDm &dm, qint64 codigo, int parcela, bool valor, bool resto)
{
    // `valor` and `resto` say what the user is changing. An edit of history, account, company or
    // issue date sets neither, and passes without asking what holds the instalment.
    if (!valor && !resto) return Desfecho::feito();
    // The series is asked about first, so its refusal wins over that of a holder.
    if (Desfecho d = ConfereParcelaDeServicoNoEditor(dm, codigo, parcela); !d.ok()) return d;
    const std::optional<TituloRetido> r = TituloRetidoPor(dm, codigo, parcela);
    if (!r) return Desfecho::feito();
    const QString porque = QStringLiteral(": ") + r->nome() + u' ' + r->motivo() + u'.';
    // From here the holder decides. One that binds the value refuses both kinds of change;
    // otherwise only `resto` is refused, even if the value changes along with it.
    if (r->prendeValor()) return Desfecho::recusado(ParcelaRetidaNoEditor + porque, MsgAlerta);
    if (resto) return Desfecho::recusado(BoletoPrendeVencimento + porque + BoletoDeixaOValor, MsgAlerta);
    // Reached only with `valor` true and `resto` false, so the notice to reprint goes out just
    // when the printed amount has become outdated.
    return Desfecho::feito(BoletoAReimprimir.arg(r->nossoNumero));
}

}  // namespace

// An empty split adds up to the default Money, the same zero that the checks compare values with.
Money TotalRateio(const std::vector<RateioCentroCusto> &rateio)
{
    Money total;
    for (const auto &r : rateio) total += r.valor;
    return total;
}

// Skips three characters and reads the next two: "01/12" gives 12. Text that is too short leaves
// nothing to convert and yields nullopt. The range is left to the caller, since "01/-1" does
// convert, to -1.
std::optional<int> QuantidadeParcelas(const QString &parcelas)
{
    bool ok = false;
    const int n = parcelas.mid(3, 2).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

std::vector<ParcelaPrevista> CronogramaParcelas(const QDate &primeiroVencimento, int quantidade)
{
    std::vector<ParcelaPrevista> r;
    // Each date is counted from the first one, not from the one before, so a short month does not
    // pull the later dates back. From 31 January 2024, three instalments fall on 31 January, 29
    // February and 31 March; chained, the last would be 29 March. A quantity below 1 gives an
    // empty list.
    for (int i = 1; i <= quantidade; ++i)
        r.push_back({i, primeiroVencimento.addMonths(i - 1), RotuloParcela(i, quantidade)});
    return r;
}

// 0 stands for nobody. Text that is no number, zero and negative numbers get it without a search.
qint64 AssociadoDoContrato(TDm &dm, const QString &contrato)
{
    bool ok = false;
    const qint64 numero = contrato.trimmed().toLongLong(&ok);
    if (!ok || numero <= 0) return 0;
    return BuscaCodigoAssociado(dm, numero);
}

Desfecho IncluiTitulo(TDm &dm, TituloDigitado &t)
{
    // The count, the shares and the common fields need no database, so they are settled before the
    // transaction opens. sharesDoTitulo comes before confereComum because it determines the value
    // to be checked.
    int n = 0;
    if (Desfecho d = confereParcelas(t.parcelas, n); !d.ok()) return d;
    std::vector<RateioCentroCusto> rateio;
    Money valor;
    if (Desfecho d = sharesDoTitulo(t, rateio, valor); !d.ok()) return d;
    if (Desfecho d = confereComum(t.emissao, t.vencimento, t.planoConta, valor); !d.ok()) return d;
    qint64 codigo = 0;
    const Desfecho r = ExecutaGravacao(dm, QStringLiteral("FrmCadContaPagar"), [&] {
        // The person is resolved in the same transaction that inserts the title, and a refusal
        // here comes before a code is drawn.
        qint64 pessoa = 0;
        if (Desfecho d = resolvePessoa(dm, t, pessoa); !d.ok()) return d;
        codigo = insereTitulo(dm, {t.tipo, pessoa, t.planoConta, t.emissao, t.vencimento, valor, t.historico,
                                   t.documento, t.empresa, n, rateio});
        return Desfecho::feito();
    });
    // t.codigo changes only once the write has succeeded; after a refusal the caller's title
    // stands as it was.
    if (r.ok()) t.codigo = codigo;
    return r;
}

namespace {
// The instalment's columns as an update writes and compares them.
ValoresColunas colunasParcela(const TituloDigitado &t, qint64 pessoa, const Money &valor)
{
    // AlteraParcela builds this map three times, from what was read, what was typed and what is
    // stored, and the three must share columns and text form to be comparable. The person is a
    // separate argument because its place in the record depends on the stage. A column added here
    // must also be read by colunasTituloDigitado and selected by CarregaParcela.
    return {{QStringLiteral("plc_codigo"), t.planoConta},
            {QStringLiteral("pes_codigo"), pessoa},
            {QStringLiteral("rpg_dtemissao"), ColunaData(t.emissao)},
            {QStringLiteral("rpg_dtvencimento"), ColunaData(t.vencimento)},
            {QStringLiteral("rpg_valor"), valor.toVariant()},
            {QStringLiteral("rpg_historico"), textoDoTitulo(t.historico)},
            {QStringLiteral("rpg_documento"), textoDoTitulo(t.documento)},
            {QStringLiteral("emp_codigo"), t.empresa > 0 ? QVariant(t.empresa) : QVariant()}};
}

// Gives the column's name as the user sees it on the form. The person's label depends on the kind
// of title, so it stays out of the fixed map; a column not listed is shown by its own name.
QString rotuloParcela(const QString &coluna, int tipo)
{
    static const QMap<QString, QString> rotulos{
        {QStringLiteral("plc_codigo"), QStringLiteral("P.Contas")},
        {QStringLiteral("rpg_dtemissao"), QStringLiteral("Emissão")},
        {QStringLiteral("rpg_dtvencimento"), QStringLiteral("Vencimento")},
        {QStringLiteral("rpg_valor"), QStringLiteral("Valor")},
        {QStringLiteral("rpg_historico"), QStringLiteral("Histórico")},
        {QStringLiteral("rpg_documento"), QStringLiteral("Documento")},
        {QStringLiteral("emp_codigo"), QStringLiteral("Empresa")}};
    if (coluna == QStringLiteral("pes_codigo"))
        return tipo == financeiro::TituloReceber ? QStringLiteral("Contrato") : QStringLiteral("Fornecedor");
    return rotulos.value(coluna, coluna);
}
}  // namespace

Desfecho AlteraParcela(TDm &dm, const TituloDigitado &t)
{
    // Computed once, outside the transaction, and only read inside it, so a repeated run starts
    // from the same shares and value.
    std::vector<RateioCentroCusto> rateio;
    Money valor;
    if (Desfecho d = sharesDoTitulo(t, rateio, valor); !d.ok()) return d;
    if (Desfecho d = confereComum(t.emissao, t.vencimento, t.planoConta, valor); !d.ok()) return d;
    OpcoesGravacao opcoes;
    opcoes.form = QStringLiteral("FrmCadContaPagar");
    // The body may run more than once. What a run works out from the database, such as the person
    // and the bindings, is therefore local to it and read afresh each time.
    return ExecutaGravacaoRepetindo(dm, opcoes, [&] {
        qint64 pessoa = 0;
        if (Desfecho d = resolvePessoa(dm, t, pessoa); !d.ok()) return d;
        // Settled in the meantime: refused; a settlement, a slip issue, a
        // remittance or a closing being written now waits for this
        // transaction on the title's row, or this one for it and then runs
        // again, seeing what it did.
        QSqlQuery q = dm.executa(QStringLiteral("select rpg_valor, rpg_vlrpendente, rpg_dtvencimento, pes_codigo, "
                                                "trim(coalesce(rpg_documento, '')) from recpag "
                                                "where rpg_codigo = ? and rpg_parcela = ? with lock"),
                                 {t.codigo, t.parcela});
        // The balance is tested with the row already locked, so a settlement cannot slip in
        // between this test and the update. An instalment deleted in the meantime gets the same
        // refusal.
        if (!ProximaLinha(dm, q) || Money::fromVariant(q.value(0)) != Money::fromVariant(q.value(1))
            || !parcelaSemBaixa(dm, t.codigo, t.parcela))
            return Desfecho::recusado(TituloJaBaixadoAlterar);
        // The changes are measured against the row as it is stored now, not against what the
        // editor loaded. If 100 is stored and the title carries 120, the value counts as changed.
        const bool novoValor = Money::fromVariant(q.value(0)) != valor;
        // The typed document goes through textoDoTitulo first, so "nf 1" over a stored "NF 1" is
        // no change and does not run into the bindings.
        const bool resto = q.value(2).toDate() != t.vencimento || q.value(3).toLongLong() != pessoa ||
                           q.value(4).toString() != textoDoTitulo(t.documento).toString();
        // Lets go of the finished select before other queries run; the row stays locked because
        // the lock belongs to the transaction.
        q = QSqlQuery();
        const Desfecho vinculos = confereVinculos(dm, t.codigo, t.parcela, novoValor, resto);
        if (!vinculos.ok()) return vinculos;

        // The instalment number has to be part of the key: rpg_codigo is the same for the title's
        // other instalments, and alone it would reach them too.
        AlteracaoLinha a;
        a.tabela = QStringLiteral("recpag");
        a.chave = QStringLiteral("rpg_codigo");
        a.valorChave = t.codigo;
        a.maisChave = {{QStringLiteral("rpg_parcela"), t.parcela}};
        std::vector<RateioCentroCusto> rateioLido;
        // The loaded copy goes through the same sharesDoTitulo as the typed title, so both sides
        // have the same shape. If it is refused, the partly filled list is dropped. Without a
        // loaded copy there are no earlier values to compare with.
        if (t.lido) {
            Money valorLido;
            if (!sharesDoTitulo(*t.lido, rateioLido, valorLido).ok()) rateioLido.clear();
            a.lidos = colunasParcela(*t.lido, t.lido->pessoaGravada, valorLido);
        }
        a.agora = colunasParcela(t, pessoa, valor);
        // Converts a row as stored into the same map as the other two. The person is taken from
        // `fornecedor`, where the column mapping puts pes_codigo for receivables as well.
        a.comoLidos = [](const Linhas &l, int linha) {
            const TituloDigitado gravado = colunasTituloDigitado().registros({l.campos, {l.valores.value(linha)}}).front();
            return colunasParcela(gravado, gravado.fornecedor, gravado.valor);
        };
        a.rotulo = [tipo = t.tipo](const QString &coluna) { return rotuloParcela(coluna, tipo); };
        if (Desfecho d = GravaAlteracaoLinha(dm, a); !d.ok()) return d;
        // A new due date is the new collection date too.
        if (!t.lido || t.lido->vencimento != t.vencimento)
            dm.executa(QStringLiteral("update recpag set rpg_dtcobranca = rpg_dtvencimento "
                                      "where rpg_codigo = ? and rpg_parcela = ?"),
                       {t.codigo, t.parcela});

        // Fixes the shares to this one instalment.
        const ColunasValores parcela{{QStringLiteral("rpg_codigo"), t.codigo}, {QStringLiteral("rpg_parcela"), t.parcela}};
        const auto lista = [](const std::vector<RateioCentroCusto> &v) { return QList<RateioCentroCusto>(v.begin(), v.end()); };
        // Holds just the columns that belong to rpgctcusto. colunasRateioCentroCusto will not do
        // here, since it also carries the description joined from another table.
        static const ColunasRegistro<RateioCentroCusto> colunasRateio = [] {
            ColunasRegistro<RateioCentroCusto> c;
            c.codigo(QStringLiteral("ctc_codigo"), &RateioCentroCusto::centro);
            c.valor(QStringLiteral("rpc_valor"), &RateioCentroCusto::valor).rotulo(QStringLiteral("Valor"));
            return c;
        }();
        // Shares are matched by centre. With 1:60 and 2:40 read and 1:70 and 3:30 typed, centre 1
        // is the same share with a new value, 2 is gone and 3 is new.
        AlteracaoLista l = AlteracaoDaLista(colunasRateio, QStringLiteral("rpgctcusto"), QStringLiteral("Rateio"),
                                            parcela, {QStringLiteral("ctc_codigo")},
                                            t.lido ? std::optional(lista(rateioLido)) : std::nullopt, lista(rateio));
        l.descreve = [](const ValoresColunas &linha) { return linha.value(QStringLiteral("ctc_codigo")).toString(); };
        if (Desfecho d = GravaAlteracaoLista(dm, l); !d.ok()) return d;
        // The split must still add up to the value, with another desk's changes.
        q = dm.executa(QStringLiteral("select r.rpg_valor, (select sum(c.rpc_valor) from rpgctcusto c "
                                      "where c.rpg_codigo = r.rpg_codigo and c.rpg_parcela = r.rpg_parcela) "
                                      "from recpag r where r.rpg_codigo = ? and r.rpg_parcela = ?"),
                       {t.codigo, t.parcela});
        // Two edits can each be sound and still not fit together: this desk leaves 60 and 40 for a
        // value of 100 while another adds a share of 10, and the sum is 110. The test comes after
        // the updates, so the refusal counts on the transaction undoing them.
        if (ProximaLinha(dm, q) && Money::fromVariant(q.value(0)) != Money::fromVariant(q.value(1)))
            return Desfecho::recusado(AlteradoOutraEstacao(QStringLiteral("o valor ou o rateio desse título")));
        // Returned in place of a plain success because it may carry the notice to reprint the
        // slip.
        return vinculos;
    });
}

std::optional<TituloDigitado> CarregaParcela(TDm &dm, qint64 codigo, int parcela)
{
    std::optional<TituloDigitado> t = colunasTituloDigitado().primeiro(
        dm,
        QStringLiteral("select r.rpg_tipo, r.rpg_pcldesc, r.rpg_documento, r.pes_codigo, r.plc_codigo, r.rpg_dtemissao, "
                       "r.rpg_dtvencimento, r.rpg_valor, r.rpg_historico, r.emp_codigo, p.pes_contrato "
                       "from recpag r left join pessoa p on (p.pes_codigo = r.pes_codigo and p.pes_natureza = r.pes_natureza) "
                       "where r.rpg_codigo = ? and r.rpg_parcela = ?"),
        {codigo, parcela});
    // The steps below run in a fixed order: the person is saved before `fornecedor` is cleared,
    // and the copy is taken at the very end.
    if (!t) return std::nullopt;
    t->codigo = codigo;
    t->parcela = parcela;
    // Kept for both kinds, since resolvePessoa falls back on it when the person was not changed.
    // Only then is the field of the other kind emptied, so a receivable does not show a member's
    // code as its supplier.
    t->pessoaGravada = t->fornecedor;
    if (t->tipo == financeiro::TituloReceber)
        t->fornecedor = 0;
    else
        t->contrato.clear();
    const QList<RateioCentroCusto> rateio = colunasRateioCentroCusto().lista(
        dm,
        QStringLiteral("select r.ctc_codigo, c.ctc_descricao, r.rpc_valor from rpgctcusto r "
                       "left join centrocusto c on (c.ctc_codigo = r.ctc_codigo) "
                       "where r.rpg_codigo = ? and r.rpg_parcela = ? order by r.ctc_codigo"),
        {codigo, parcela});
    t->rateio.assign(rateio.begin(), rateio.end());
    // `rateio` keeps its single entry as well. As long as it is there, sharesDoTitulo takes centre
    // and value from it, so a caller that changes only centroCusto or valor must also update or
    // empty `rateio`.
    if (t->rateio.size() == 1) t->centroCusto = t->rateio.front().centro;
    // Taken last, so that the copy includes the person and the shares. A field filled after this
    // point would look like a change made by the user.
    t->lido.guarda(*t);
    return t;
}

Desfecho PodeAlterarParcela(TDm &dm, qint64 codigo, int parcela)
{
    // Read without a lock, so the answer holds only for the moment the editor opens; AlteraParcela
    // asks again with the row held.
    const std::optional<SaldoParcela> s = colunasSaldoParcela().primeiro(
        dm, QStringLiteral("select rpg_valor, rpg_vlrpendente from recpag where rpg_codigo = ? and rpg_parcela = ?"),
        {codigo, parcela});
    if (!s) return Desfecho::recusado(QStringLiteral("Título não encontrado."));
    if (!s->intacta() || !parcelaSemBaixa(dm, codigo, parcela))
        return Desfecho::recusado(TituloJaBaixadoAlterar);
    // The editor still opens: its history, accounts and company may be corrected.
    const Desfecho vinculos = confereVinculos(dm, codigo, parcela, true, true);
    // The bindings were asked as if both the value and the rest were changing, which brings out
    // the restrictions before anything is typed.
    if (vinculos.ok()) return Desfecho::feito();
    // A binding does not keep the editor shut, so the refusal's text is passed on inside a
    // success, as an alert.
    Desfecho aviso = Desfecho::feito(vinculos.texto);
    aviso.caixa = MsgAlerta;
    return aviso;
}

Desfecho ExcluiParcela(TDm &dm, qint64 codigo, int parcela, const QString &tela)
{
    OpcoesGravacao o;
    o.form = QStringLiteral("FrmRecPag");
    o.falha = QStringLiteral("Erro ao excluir título.");
    o.caixa = MsgInformacao;
    return ExecutaGravacao(dm, o, [&] {
        // The lock comes with the read, so the origin and the balance judged below are still those
        // of the row when it is deleted.
        const std::optional<SaldoParcela> s =
            colunasSaldoParcela().primeiro(dm,
                                           QStringLiteral("select rpg_origem, rpg_valor, rpg_vlrpendente from recpag "
                                                          "where rpg_codigo = ? and rpg_parcela = ? with lock"),
                                           {codigo, parcela});
        if (!s) return Desfecho::recusado(QStringLiteral("Título não encontrado."));
        // insereTitulo gives receivables another origin, so they stop here, as do titles that came
        // from elsewhere.
        if (s->origem != financeiro::OrigemPagarDigitado) return Desfecho::recusado(SoExcluiContasPagar);
        if (!s->intacta() || !parcelaSemBaixa(dm, codigo, parcela))
            return Desfecho::recusado(TituloJaBaixadoExcluir);
        // The shares go first, so that none is left pointing to an instalment that no longer
        // exists. Other instalments of the same title stay.
        dm.executa(QStringLiteral("delete from rpgctcusto where rpg_codigo = ? and rpg_parcela = ?"), {codigo, parcela});
        // Kept in a variable so that the log records the very statement that was run. The deletion
        // of the shares is not logged separately.
        const QString sql = QStringLiteral("delete from recpag where rpg_codigo = ? and rpg_parcela = ?");
        dm.executa(sql, {codigo, parcela});
        GravaLogSql(sql, {codigo, parcela}, tela);
        return Desfecho::feito();
    });
}

// The separators are added even around an empty part: "Luz", "" and "Loja" give "Luz  Loja", with
// two spaces.
QString HistoricoLinhaLote(const QString &historico, const QString &documento, const QString &nome)
{
    return historico.trimmed() + u' ' + documento.trimmed() + u' ' + nome.trimmed();
}

// Adds one instalment per line: two lines of 100 give 200 even when the batch is for "01/03".
Money TotalLote(const std::vector<LinhaLote> &linhas)
{
    Money total;
    for (const auto &l : linhas) total += l.valor;
    return total;
}

Desfecho IncluiLote(TDm &dm, const LoteContasPagar &lote, std::vector<qint64> *codigos)
{
    // Only the first line's value is looked at here, and a zero there is answered as a batch
    // without suppliers. A later line with zero is refused by confereComum in the loop below.
    if (lote.linhas.empty() || lote.linhas.front().valor <= Money())
        return Desfecho::recusado(TextoObrigatorios({LoteSemFornecedores}));
    int n = 0;
    if (Desfecho d = confereParcelas(lote.parcelas, n); !d.ok()) return d;
    // The whole list is checked before anything is written; the dates and account are common to
    // the batch, while value and centre vary by line.
    for (const auto &l : lote.linhas) {
        if (Desfecho d = confereComum(lote.emissao, lote.vencimento, lote.planoConta, l.valor); !d.ok()) return d;
        if (l.centroCusto <= 0)
            return Desfecho::recusado(
                QStringLiteral("Esse fornecedor não possui centro de custo vinculado, por favor verifique.\n%1").arg(l.nome));
    }
    std::vector<qint64> criados;
    const Desfecho r = ExecutaGravacao(dm, QStringLiteral("FrmCadContaPagarLote"), [&] {
        // Empties the list at the start of a run, so it holds only codes of the run that succeeds.
        criados.clear();
        for (const auto &l : lote.linhas) {
            // Checked line by line inside the transaction: an unknown supplier on the third line
            // also undoes the two titles before it.
            if (!fornecedorExiste(dm, l.fornecedor))
                return Desfecho::recusado(QStringLiteral("Fornecedor não encontrado: %1.").arg(l.fornecedor));
            // Document, dates and account come from the batch, history and value from the line.
            // The single share equals the line's value, which keeps the split and the instalment
            // in agreement.
            criados.push_back(insereTitulo(dm, {financeiro::TituloPagar, l.fornecedor, lote.planoConta, lote.emissao,
                                                lote.vencimento, l.valor, l.historico, lote.documento, lote.empresa, n,
                                                {{l.centroCusto, {}, l.valor}}}));
        }
        return Desfecho::feito(QStringLiteral("Contas a pagar lançado com sucesso."));
    });
    // The caller's list is replaced only on success, with one code per line in the order of the
    // lines, however many instalments each title has. A null pointer means the codes are not
    // wanted.
    if (r.ok() && codigos) *codigos = criados;
    return r;
}

}  // namespace velkor
