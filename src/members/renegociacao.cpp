/*
 * Turns a member's open titles into a new series of instalments. The search lists the open titles
 * and flags the ones that may not be touched, the preview splits the total, and the save takes the
 * possibly edited preview back and writes it. What the search returned may be stale by then, so
 * the save checks the request again and rereads each marked title under lock. The new series code
 * links both sides: it is the rpg_codigo of every new instalment and the rpg_agrupamento of every
 * absorbed title, which is how the origin query finds them later.
 */
#include "members/renegociacao.h"

#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/database/auditoria.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/linhas.h"
#include "members/parcelas.h"
#include "members/tituloretido.h"
#include "members/titulosmembro.h"

#include <QHash>
#include <QSqlQuery>

#include <set>

namespace velkor {

namespace {
// The map is built on the first call and shared by later ones. Its column names must match those
// the search below selects, including the computed alias "dias".
const ColunasRegistro<TituloAberto> &colunasAberto()
{
    static const ColunasRegistro<TituloAberto> c = [] {
        using T = TituloAberto;
        ColunasRegistro<T> t;
        // datediff is negative for a title not yet due, so "dias" is cut at zero: due in 5 days
        // reads -5 and is stored as 0. Without the cut, future titles would pull the average delay
        // down.
        t.texto(QStringLiteral("rpg_documento"), &T::documento)
            .inteiro(QStringLiteral("rpg_codigo"), &T::serie)
            .inteiro(QStringLiteral("rpg_parcela"), &T::parcela)
            .data(QStringLiteral("rpg_dtvencimento"), &T::vencimento)
            .valor(QStringLiteral("rpg_valor"), &T::valor)
            .valor(QStringLiteral("rpg_vlrpago"), &T::pago)
            .valor(QStringLiteral("rpg_vlrpendente"), &T::pendente)
            .texto(QStringLiteral("rpg_pcldesc"), &T::rotulo)
            .leitura(QStringLiteral("dias"), [](T &t, const QVariant &v) { t.diasAtraso = std::max(0, v.toInt()); })
            .inteiro(QStringLiteral("rpg_origem"), &T::origem)
            .texto(QStringLiteral("rpg_nossonumero"), &T::nossoNumero);
        return t;
    }();
    return c;
}

// Serves the list of absorbed titles. Each column here must be in that query's select list.
const ColunasRegistro<TituloOrigem> &colunasOrigem()
{
    static const ColunasRegistro<TituloOrigem> c = [] {
        using T = TituloOrigem;
        ColunasRegistro<T> t;
        t.inteiro(QStringLiteral("rpg_codigo"), &T::serie)
            .inteiro(QStringLiteral("rpg_origem"), &T::origem)
            .data(QStringLiteral("rpg_dtemissao"), &T::emissao)
            .data(QStringLiteral("rpg_dtvencimento"), &T::vencimento)
            .texto(QStringLiteral("rpg_documento"), &T::documento)
            .texto(QStringLiteral("rpg_historico"), &T::historico)
            .valor(QStringLiteral("rpg_valor"), &T::valor);
        return t;
    }();
    return c;
}

// Where the new titles of the member go.
struct DestinoRenegociacao {
    int empresa = 0, cobrador = 0, centroCusto = 0;
};
// The two codes the query wraps in coalesce arrive as 0 when the member has no collector or his
// company no cost centre.
const ColunasRegistro<DestinoRenegociacao> &colunasDestino()
{
    static const ColunasRegistro<DestinoRenegociacao> c = [] {
        using D = DestinoRenegociacao;
        ColunasRegistro<D> t;
        t.inteiro(QStringLiteral("emp_codigo"), &D::empresa)
            .inteiro(QStringLiteral("col_codcobrador"), &D::cobrador)
            .inteiro(QStringLiteral("ctc_codigo"), &D::centroCusto);
        return t;
    }();
    return c;
}
}  // namespace

// Two reads are joined in memory: the open titles, and those of them an agreement closing holds.
// Both use the same conditions on nature, type, pending amount and grouping, so a change to one
// filter must be made in the other or refusals go missing.
PosicaoTitulos BuscaTitulosRenegociacao(TDm &dm, qint64 membro, const QDate &hoje)
{
    PosicaoTitulos p;
    const QList<TituloAberto> abertos = colunasAberto().lista(
        dm,
        QStringLiteral("select rpg_documento, rpg_codigo, rpg_parcela, rpg_dtvencimento, rpg_valor, rpg_vlrpago, "
                       "rpg_vlrpendente, rpg_pcldesc, datediff(day, rpg_dtvencimento, cast(? as date)) dias, "
                       "rpg_origem, rpg_nossonumero from recpag where pes_codigo = ? and coalesce(pes_natureza, 1) = 1 "
                       "and rpg_tipo = 1 and rpg_vlrpendente > 0 and coalesce(rpg_agrupamento,0) = 0 "
                       "order by rpg_dtvencimento, rpg_parcela"),
        {hoje, membro});
    // The company pays what its agreement's closing bills: not the member's to renegotiate.
    QHash<std::pair<qint64, int>, QString> recusas;
    // Only titles with a closing enter the map; one retained for another reason stays free to be
    // marked. The key is series plus instalment, since a series code is shared by all its
    // instalments.
    for (const TituloRetido &t : TitulosRetidos(dm,
                                                QStringLiteral("r.pes_codigo = ? and coalesce(r.pes_natureza, 1) = 1 "
                                                               "and r.rpg_tipo = 1 and r.rpg_vlrpendente > 0 "
                                                               "and coalesce(r.rpg_agrupamento,0) = 0"),
                                                {membro}))
        if (t.fechamento > 0) recusas.insert({t.serie, t.parcela}, RecusaTituloRetido({t}, RenegociacaoRecusada).texto + u'.');
    qint64 dias = 0;
    for (TituloAberto t : abertos) {
        // A title that is not in the map gets an empty text, which means it can be renegotiated.
        t.recusa = recusas.value({t.serie, t.parcela});
        dias += t.diasAtraso;
        // A title due today is not late; one without a due date is not counted as late either.
        if (t.vencimento.isValid() && t.vencimento < hoje) ++p.atrasados;
        p.pendente += t.pendente;
        p.titulos << t;
    }
    // Adding half the count before dividing rounds to the nearest day: 4 titles with 10 days in
    // all give (10 + 2) / 4 = 3, where plain division would give 2. Titles not yet due add no days
    // but still count in the divisor. The test for an empty list avoids a division by zero.
    if (!p.titulos.isEmpty()) p.mediaDias = int((dias + p.titulos.size() / 2) / p.titulos.size());
    // His: a supplier's titles may carry his code.
    p.pagos = LeLinhas(dm, QStringLiteral("select count(rpg_codigo) from recpag where rpg_vlrpendente = 0 "
                                          "and pes_codigo = ? and coalesce(pes_natureza, 1) = 1"),
                       {membro})
                  .valores.value(0)
                  .value(0)
                  .toInt();
    return p;
}

// The difference between the equal parts and the total goes into the last instalment, so the sum
// is exact. For 10,00 in 3, each is 3,33, the product 9,99 and the difference -0,01, so the last
// is 3,33 + 0,01 = 3,34. Had the part been rounded up, the difference would be positive and the
// last one smaller.
QList<ParcelaPrevia> MontaPrevia(const Money &total, int parcelas, const QDate &primeiro)
{
    QList<ParcelaPrevia> r;
    // A count below one would divide by zero or less; the empty result is refused by the save as a
    // preview not yet opened.
    if (parcelas < 1) return r;
    const Money cada = total.mulDiv(1, parcelas);
    const Money diferenca = cada * parcelas - total;
    for (int i = 1; i <= parcelas; ++i)
        r.append({RotuloParcela(i, parcelas), i == parcelas ? cada - diferenca : cada,
                  VencimentoParcela(primeiro, i - 1)});
    return r;
}

// The comparison is exact, with no tolerance: one cent of difference in an edited preview is
// enough to refuse it.
bool PreviaFecha(const QList<ParcelaPrevia> &previa, const Money &total)
{
    Money soma;
    for (const ParcelaPrevia &p : previa) soma += p.valor;
    return soma == total;
}

Desfecho ConfereNegociacao(const PedidoRenegociacao &p)
{
    // Zero instalments counts as a field not filled in and gets this message; a negative count
    // passes on to the range check.
    if (!p.primeiro.isValid() || p.parcelas == 0 || p.titulos.isEmpty())
        return Desfecho::recusado(QStringLiteral("Verifique se : \rOs campos quantidade de parcelas e 1º vencimento "
                                                 "foram preenchidos corretamente\rE se algum título foi selecionado."));
    if (p.parcelas < 1 || p.parcelas > MaximoParcelasRenegociacao)
        return Desfecho::recusado(QStringLiteral("A quantidade de parcelas deve ser de 1 a 99."));
    // Must stay ahead of the next check, which dereferences the discount.
    if (!p.desconto) return Desfecho::recusado(DescontoInvalido);
    // A discount equal to the total is refused too, so what is left to split is above zero.
    if (*p.desconto < Money() || *p.desconto >= p.totalSelecionado)
        return Desfecho::recusado(QStringLiteral("O desconto deve ser maior ou igual a zero e menor que o valor dos "
                                                 "títulos selecionados."));
    return Desfecho::feito();
}

// Everything that depends only on the request is checked before the transaction; what depends on
// the database is checked inside it. A refusal leaves the output parameter unwritten.
Desfecho GravaRenegociacao(TDm &dm, const PedidoRenegociacao &p, const QString &tela, qint64 *serieGerada)
{
    if (p.previa.isEmpty()) return Desfecho::recusado(QStringLiteral("Primeiro abra a prévia."));
    // Checked again here because the request may have changed since the preview, and because the
    // next line needs the discount to be present.
    if (const Desfecho d = ConfereNegociacao(p); !d.ok()) return d;
    const Money total = p.totalSelecionado - *p.desconto;
    if (!PreviaFecha(p.previa, total)) return Desfecho::recusado(PreviaDiferente);
    // The instalment number is the part before the slash: "01/03" gives 1, and text that is no
    // number gives 0 and is refused. Numbers may not repeat, because series and number together
    // identify a title.
    std::set<int> numeros;
    for (const ParcelaPrevia &pp : p.previa) {
        const int k = pp.parcela.section(u'/', 0, 0).toInt();
        if (k < 1 || k > MaximoParcelasRenegociacao || !numeros.insert(k).second || !pp.vencimento.isValid() ||
            pp.valor <= Money())
            return Desfecho::recusado(QStringLiteral("Verifique a prévia: cada parcela precisa de número, "
                                                     "vencimento e valor maior que zero."));
    }

    OpcoesGravacao o;
    o.form = tela;
    o.falha = ErroRenegociacao;
    o.caixa = MsgErro;
    // The function may run more than once, so the lists and sums it fills are local to it and each
    // run starts from fresh reads.
    return ExecutaGravacaoRepetindo(dm, o, [&]() -> Desfecho {
        const auto destino = colunasDestino().primeiro(
            dm,
            QStringLiteral("select p.emp_codigo, coalesce(p.col_codcobrador,0) col_codcobrador, "
                           "coalesce(e.ctc_codigo,0) ctc_codigo from pessoa p "
                           "left join empresa e on e.emp_codigo = p.emp_codigo "
                           "where p.pes_natureza = 1 and p.pes_codigo = ?"),
            {p.membro});
        // No row means the code belongs to no member of nature 1, so there is nowhere to file the
        // new titles.
        if (!destino) return Desfecho::recusado(QStringLiteral("Associado não encontrado."));
        const int empresa = destino->empresa;
        const int cobrador = destino->cobrador;
        const int centroCusto = destino->centroCusto;
        const qint64 s = dm.GeraCodigo(QStringLiteral("gen_recpag"));
        // Checked before any title is touched: a larger series code does not fit the barcode built
        // further down.
        if (s > SerieMaximaBarras) return Desfecho::recusado(BarrasForaDoLimite, MsgErro);

        // Nothing is locked between the search and the save: each title must
        // still be open and not absorbed, and their pending total unchanged.
        const QString mudou = QStringLiteral("Os títulos selecionados foram alterados (baixados ou renegociados) "
                                             "depois da prévia. Busque os títulos novamente.");
        Money pendente;
        // "with lock" holds each row until the transaction ends, so no receipt can change it
        // between this sum and the update. The member's code in the condition also keeps out
        // titles of somebody else.
        for (const TituloMarcado &t : p.titulos) {
            QSqlQuery q = dm.executa(QStringLiteral("select rpg_vlrpendente from recpag where rpg_codigo = ? "
                                                    "and rpg_parcela = ? and pes_codigo = ? "
                                                    "and coalesce(pes_natureza, 1) = 1 and rpg_tipo = 1 "
                                                    "and rpg_vlrpendente > 0 and coalesce(rpg_agrupamento,0) = 0 "
                                                    "with lock"),
                                     {t.serie, t.parcela, p.membro});
            if (!ProximaLinha(dm, q)) return Desfecho::recusado(mudou, MsgAlerta);
            pendente += Money::fromVariant(q.value(0));
        }
        // Catches a partial receipt, which leaves the title open but with a smaller pending amount
        // than the one the preview was made from.
        if (pendente != p.totalSelecionado) return Desfecho::recusado(mudou, MsgAlerta);
        // Asked with the titles held: a closing saved on one meanwhile is seen.
        for (const TituloMarcado &t : p.titulos)
            if (const auto retido = TituloRetidoPor(dm, t.serie, t.parcela); retido && retido->fechamento > 0) {
                Desfecho d = RecusaTituloRetido({*retido}, RenegociacaoRecusada);
                d.texto += u'.';
                d.caixa = MsgAlerta;
                return d;
            }
        for (const TituloMarcado &t : p.titulos) {
            // The conditions are repeated so that a title can be absorbed only once. If the same
            // title was marked twice, the second update finds it already type 3, changes no row
            // and the save is refused.
            const int n = dm.executaComando(
                QStringLiteral("update recpag set rpg_tipo = 3, rpg_agrupamento = ? where rpg_codigo = ? "
                               "and rpg_parcela = ? and rpg_tipo = 1 and rpg_vlrpendente > 0 "
                               "and coalesce(rpg_agrupamento,0) = 0"),
                {s, t.serie, t.parcela});
            if (n != 1) return Desfecho::recusado(mudou, MsgAlerta);
        }

        QList<TituloMembro> novos;
        for (const ParcelaPrevia &pp : p.previa) {
            TituloMembro t;
            t.serie = s;
            // Parses the same way as the check above, so the number is already known to be from 1
            // to 99 and unique.
            t.parcela = pp.parcela.section(u'/', 0, 0).toInt();
            t.origem = constantes::origem::Renegociacao;
            t.natureza = constantes::natureza::Renegociacao;
            t.empresa = empresa;
            t.membro = p.membro;
            t.planoConta = sessao().InfoCfg.Cfg_PlcRenegociacao;
            t.cobrador = cobrador;
            t.vencimento = pp.vencimento;
            t.valor = pp.valor;
            t.rotulo = pp.parcela;
            // Dereferenced without a test: the series limit and the 1 to 99 range were both
            // enforced earlier.
            t.barras = *CodigoBarrasTitulo(s, t.parcela);
            t.historico = QStringLiteral("RENEGOCIACAO DE TÍTULOS");
            t.documento = QStringLiteral("RENEG ") + QString::number(s);
            novos << t;
        }
        InsereTitulosMembro(dm, novos, centroCusto);
        // The event keeps the figures of the deal, the discount apart from the renegotiated total,
        // and the series code by which the absorbed titles can be found.
        const QStringList texto = {
            QStringLiteral("QTDE DE PARCELAS : ") + QString::number(p.parcelas),
            QStringLiteral("PRIMEIRO VCTO : ") + formataData(p.primeiro),
            QStringLiteral("QTDE SELECIONADAS : ") + QString::number(p.titulos.size()),
            QStringLiteral("VLR.TOTAL SEL : ") + p.totalSelecionado.toBr(),
            QStringLiteral("VLR.DESCONTO : ") + p.desconto->toBr(),
            QStringLiteral("VLR.RENEGOCIADO : ") + total.toBr(),
            QStringLiteral("CODIGO DE AGRUPAMENTO : ") + QString::number(s),
        };
        GravaEventoPessoa(QString::number(p.membro), tela, QStringLiteral("RENEGOCIAÇÃO DE TÍTULOS"), false,
                          QStringLiteral("1"), texto.join(u'\r'));
        // Reached only once all the writes have gone through; if the function runs again, the last
        // run's code replaces the earlier one.
        if (serieGerada) *serieGerada = s;
        return Desfecho::feito(QStringLiteral("Parcelas criadas com sucesso."));
    });
}

// Selects by the grouping code alone, so a series that absorbed nothing gives an empty list.
QList<TituloOrigem> TitulosOrigemRenegociacao(TDm &dm, qint64 serie)
{
    return colunasOrigem().lista(dm,
                                 QStringLiteral("select rpg_codigo, rpg_origem, rpg_dtemissao, rpg_dtvencimento, "
                                                "rpg_documento, rpg_historico, rpg_valor from recpag "
                                                "where rpg_agrupamento = ? order by rpg_dtvencimento, rpg_codigo"),
                                 {serie});
}

}  // namespace velkor
