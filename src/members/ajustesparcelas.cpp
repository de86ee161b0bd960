/*
 * Changes a member's receivables in recpag: waives them, gives one a new value, moves the
 * collection day, postpones collection, or applies a plan's new fee to all its members. Each of
 * these checks its input first and then writes through grava, so that titles, rpgctcusto shares,
 * the person's row and the event or log belong to one transaction. Where a decision rests on a
 * title's state, it is read or held inside that transaction, since the screen's list may be old.
 * The rules on service instalments and held titles decide what is refused, or left as it is and
 * named in the message.
 */
#include "members/ajustesparcelas.h"

#include "core/base/carimbos.h"
#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/base/textos.h"
#include "core/database/auditoria.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/linhas.h"
#include "core/database/rotinasbanco.h"
#include "members/parcelas.h"
#include "members/titulofuneral.h"
#include "members/tituloretido.h"
#include "members/valoressql.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <functional>

namespace velkor {

namespace {
namespace nat = constantes::natureza;

QString numero(qint64 n) { return QString::number(n); }

// Each change in a transaction of its own, run again when a member's or
// title's row it meets is held by a save of the same moment.
Desfecho grava(TDm &dm, const QString &tela, const QString &falha, const std::function<Desfecho()> &escrita)
{
    OpcoesGravacao o;
    o.form = tela;
    o.falha = falha;
    o.caixa = MsgErro;
    // escrita may run more than once, so it must start afresh each time: anything it gathers in
    // variables declared outside itself has to be reset at its top, as ReajustaMensalidades does
    // with its result.
    return ExecutaGravacaoRepetindo(dm, o, escrita);
}

// The waiver's event writes instalment 1 as 001.
QString RotuloParcela3(int parcela) { return QStringLiteral("%1").arg(parcela, 3, 10, QLatin1Char('0')); }

// A title as the waiver reads it.
const ColunasRegistro<TituloAbono> &colunasTitulo()
{
    // TitulosParaAbono selects all six fields. The locking read in AbonaParcelas selects only the
    // value, the nature and the due date, so nothing else of that record may be relied on there.
    static const ColunasRegistro<TituloAbono> c = [] {
        using T = TituloAbono;
        ColunasRegistro<T> t;
        t.inteiro(QStringLiteral("rpg_codigo"), &T::serie)
            .inteiro(QStringLiteral("rpg_parcela"), &T::parcela)
            .valor(QStringLiteral("rpg_valor"), &T::valor)
            .data(QStringLiteral("rpg_dtvencimento"), &T::vencimento)
            .inteiro(QStringLiteral("rpg_natureza"), &T::natureza)
            .leitura(QStringLiteral("funeral"), [](T &t, const QVariant &v) { t.funeral = v.toInt() == 1; });
        return t;
    }();
    return c;
}

// A title as the collection-day change reads it: both its dates.
struct TituloNoDia {
    qint64 serie = 0;
    int parcela = 0;
    QDate vencimento, cobranca;
};

const ColunasRegistro<TituloNoDia> &colunasTituloNoDia()
{
    // The field names must match those selected in TrocaDiaCobranca, the query this record is read
    // from.
    static const ColunasRegistro<TituloNoDia> c = [] {
        using T = TituloNoDia;
        ColunasRegistro<T> t;
        t.inteiro(QStringLiteral("rpg_codigo"), &T::serie)
            .inteiro(QStringLiteral("rpg_parcela"), &T::parcela)
            .data(QStringLiteral("rpg_dtvencimento"), &T::vencimento)
            .data(QStringLiteral("rpg_dtcobranca"), &T::cobranca);
        return t;
    }();
    return c;
}

const ColunasRegistro<PlanoReajuste> &colunasPlano()
{
    static const ColunasRegistro<PlanoReajuste> c = [] {
        ColunasRegistro<PlanoReajuste> t;
        t.inteiro(QStringLiteral("pla_codigo"), &PlanoReajuste::codigo)
            .texto(QStringLiteral("pla_descricao"), &PlanoReajuste::descricao);
        return t;
    }();
    return c;
}
}  // namespace

// A nature outside this list has an empty description, not an error.
QString DescricaoNaturezaAbono(int natureza)
{
    switch (natureza) {
    case nat::Mensalidade: return QStringLiteral("MENSALIDADE");
    case nat::Remocao: return QStringLiteral("REMOCAO");
    case nat::TaxaAdesao: return QStringLiteral("TAXA DE ADESÃO");
    case nat::Funeral: return QStringLiteral("FUNERAL");
    case nat::Renegociacao: return QStringLiteral("RENEGOCIAÇÃO");
    case nat::Emprestimo: return QStringLiteral("EMPRÉSTIMO");
    default: return {};
    }
}

QString DescricaoTituloAbono(const TituloAbono &t)
{
    // The funeral flag wins over the stored nature, because a funeral is recognised by its series:
    // a title whose series is in the funeral table reads "FUNERAL" whatever its rpg_natureza.
    return DescricaoNaturezaAbono(t.funeral ? nat::Funeral : t.natureza);
}

// Here, as in every change below, a title of the member's code is his only
// with his nature: a supplier's receivable may carry the same code.
QList<TituloAbono> TitulosParaAbono(TDm &dm, qint64 membro)
{
    // Offers only titles still wholly open: not settled, nothing paid on them and not grouped into
    // another series. A null pes_natureza counts as 1, the member's. AbonaParcelas repeats these
    // conditions when it locks each title, so a change to them must be made in both places.
    return colunasTitulo().lista(dm,
                                 QStringLiteral("select rpg_codigo, rpg_parcela, rpg_valor, rpg_dtvencimento, rpg_natureza, "
                                                "iif(exists(select 1 from funeral f where f.rpg_codigo = "
                                                "recpag.rpg_codigo), 1, 0) funeral "
                                                "from recpag where pes_codigo = ? and coalesce(pes_natureza, 1) = 1 "
                                                "and rpg_dtbaixa is null "
                                                "and rpg_tipo = 1 and coalesce(rpg_vlrpago,0) = 0 "
                                                "and coalesce(rpg_agrupamento,0) = 0 "
                                                "order by rpg_dtvencimento, rpg_valor, rpg_parcela"),
                                 {membro});
}

// Waives all the marked titles or none. Each is locked and read again before its baixa row is
// written, and the first one found no longer open turns the whole request down, with a message
// saying that nothing was waived; the rows already inserted for earlier titles must therefore go
// with the transaction.
Desfecho AbonaParcelas(TDm &dm, qint64 membro, const QList<TituloAbono> &marcados, const QString &tela)
{
    if (marcados.isEmpty()) return Desfecho::recusado(QStringLiteral("Selecione ao menos uma parcela."));
    return grava(dm, tela, QStringLiteral("Não foi possível abonar as parcelas selecionadas."), [&]() -> Desfecho {
        // One code for the whole request: three titles waived together give three baixa rows with
        // the same bxa_codigo, told apart by series and instalment.
        const qint64 codigo = dm.GeraCodigo(QStringLiteral("gen_Baixa"));
        // When this is null, the coalesce in the update below leaves the title with the plc_codigo
        // it already had.
        const QVariant plcAbono = sqlvalor::codigo(sessao().InfoCfg.Cfg_plcAbonoPcl);
        const QString usuario = UsuarioLog();
        QString linhas;
        for (const TituloAbono &m : marcados) {
            // The value, nature and state as they are now, not as the list showed them.
            const auto agora = colunasTitulo().primeiro(
                dm,
                QStringLiteral("select rpg_valor, rpg_natureza, rpg_dtvencimento from recpag "
                               "where rpg_codigo = ? and rpg_parcela = ? and pes_codigo = ? "
                               "and coalesce(pes_natureza, 1) = 1 and rpg_tipo = 1 "
                               "and rpg_dtbaixa is null and coalesce(rpg_vlrpago,0) = 0 "
                               "and coalesce(rpg_agrupamento,0) = 0 with lock"),
                {m.serie, m.parcela, membro});
            // No row means that the title was settled, partly paid, grouped or removed since the
            // list was shown, or that it is not this member's.
            if (!agora)
                return Desfecho::recusado(QStringLiteral("A parcela ") + RotuloParcela3(m.parcela) +
                                              QStringLiteral(" não está mais em aberto, nada foi abonado."),
                                          MsgAlerta);
            const Money valor = agora->valor;
            const int natureza = agora->natureza;
            const QDate vencimento = agora->vencimento;
            // The discount equals the value: a title of 120,00 is written with bxa_valor 120,00
            // and bxa_desconto 120,00. The values follow the order of the column list, where
            // rpg_natureza comes last.
            dm.executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, bxa_valor, bxa_desconto, "
                                      "bxa_dtbaixa, bxa_microlog, rpg_natureza) values (?, ?, ?, ?, ?, current_date, ?, ?)"),
                       {codigo, m.serie, m.parcela, valor.toVariant(), valor.toVariant(), usuario, natureza});
            dm.executa(QStringLiteral("update recpag set plc_codigo = coalesce(?, plc_codigo), rpg_microlog = ? "
                                      "where rpg_codigo = ? and rpg_parcela = ?"),
                       {plcAbono, usuario, m.serie, m.parcela});
            // Each title adds a line of its own to the event, built from the values just locked
            // and not from those marked on the screen.
            linhas += QStringLiteral("\rPARCELA : ") + RotuloParcela3(m.parcela) + QStringLiteral(" VENCIMENTO : ") +
                      formataData(vencimento) + QStringLiteral(" VALOR ") + valor.toBr();
        }
        // Recorded once for the member, inside the same transaction, so the event exists only if
        // the waiver does.
        GravaEventoPessoa(numero(membro), tela, QStringLiteral("ABONAR PARCELA"), false, QStringLiteral("0"),
                          QStringLiteral("SEGUE PARCELAS ABONADAS ABAIXO : ") + linhas);
        return Desfecho::feito(QStringLiteral("Todas as parcelas selecionadas foram abonadas com sucesso."));
    });
}

namespace {
// What the refusal of a series' instalment says after "é do funeral nº N" and the like.
struct TextosServico {
    QString funeral, emprestimo, renegociacao;
};

// Tells whether an instalment belongs to a funeral, a loan or a renegotiation, and refuses it with
// the advice given in textos. The three public checks below share this query and differ only in
// that advice, so a new kind of service needs a field in TextosServico and a text in each of them.
Desfecho confereParcelaDeServico(TDm &dm, qint64 serie, int parcela, const TextosServico &textos)
{
    // A funeral points to its series; a loan's instalments carry the loan;
    // a renegotiation's series is the one its absorbed titles are grouped in.
    QSqlQuery q = dm.executa(
        QStringLiteral("select r.rpg_pcldesc, "
                       "(select first 1 f.ful_codigo from funeral f where f.rpg_codigo = r.rpg_codigo "
                       "order by f.ful_codigo), coalesce(r.ept_codigo, 0), "
                       "case when r.rpg_natureza = ? or exists (select 1 from recpag a "
                       "where a.rpg_agrupamento = r.rpg_codigo and a.rpg_tipo = 3) then 1 else 0 end "
                       "from recpag r where r.rpg_codigo = ? and r.rpg_parcela = ?"),
        {nat::Renegociacao, serie, parcela});
    // A title that is not found is not refused here; TrocaValorParcela notices it afterwards, when
    // its update touches no row.
    if (!ProximaLinha(dm, q)) return Desfecho::feito();
    // Filled only as far as nome() is used for the refusal's opening words; it does not say that
    // the title is held.
    TituloRetido t;
    t.serie = serie;
    t.parcela = parcela;
    t.rotulo = q.value(0).toString();
    const qint64 funeral = q.value(1).toLongLong();
    const qint64 emprestimo = q.value(2).toLongLong();
    const bool renegociacao = q.value(3).toInt() == 1;
    QString parcelaDo = t.nome();
    // The name opens the sentence, so its first letter is raised; indexing it needs a name that is
    // not empty.
    parcelaDo[0] = parcelaDo[0].toUpper();
    QString texto;
    // The first match decides, in the order funeral, loan, renegotiation. A title of funeral 57
    // that also carries a loan reads " é do funeral nº 57: " followed by the funeral's advice.
    if (funeral > 0)
        texto = QStringLiteral(" é do funeral nº %1: ").arg(funeral) + textos.funeral;
    else if (emprestimo > 0)
        texto = QStringLiteral(" é do empréstimo nº %1: ").arg(emprestimo) + textos.emprestimo;
    else if (renegociacao)
        texto = QStringLiteral(" é de uma renegociação: ") + textos.renegociacao;
    if (texto.isEmpty()) return Desfecho::feito();
    return Desfecho::recusado(parcelaDo + texto, MsgAlerta);
}
}  // namespace

// Used before a change of value alone, so its advice speaks only of the amount.
Desfecho ConfereParcelaDeServico(TDm &dm, qint64 serie, int parcela)
{
    static const TextosServico textos{
        QStringLiteral("altere o valor no cadastro do funeral."),
        QStringLiteral("as parcelas somam o valor do empréstimo e são lançadas no financeiro do empréstimo."),
        QStringLiteral("as parcelas somam o valor renegociado e não são alteradas uma a uma; um desconto é dado no "
                       "recebimento da parcela.")};
    return confereParcelaDeServico(dm, serie, parcela, textos);
}

// The same rule for an editor that also changes the due date, the client and the document, which
// the advice therefore names.
Desfecho ConfereParcelaDeServicoNoEditor(TDm &dm, qint64 serie, int parcela)
{
    static const TextosServico textos{
        QStringLiteral("o valor, o vencimento, o cliente e o documento dela são alterados no cadastro do funeral."),
        QStringLiteral("as parcelas somam o valor do empréstimo e são lançadas no financeiro do empréstimo; o valor, o "
                       "vencimento, o cliente e o documento dela não são alterados aqui."),
        QStringLiteral("as parcelas somam o valor renegociado; o valor, o vencimento, o cliente e o documento dela não "
                       "são alterados uma a uma.")};
    return confereParcelaDeServico(dm, serie, parcela, textos);
}

// The same rule before a deletion: it says how the instalments as a whole are redone or removed.
Desfecho ConfereParcelaDeServicoNaExclusao(TDm &dm, qint64 serie, int parcela)
{
    static const TextosServico textos{
        QStringLiteral("as parcelas somam o total do funeral e são refeitas no cadastro do funeral (aba "
                       "\"Financeiro\"); uma parcela não é excluída sozinha."),
        QStringLiteral("as parcelas somam o valor do empréstimo e são excluídas com o empréstimo ou na sua devolução."),
        QStringLiteral("as parcelas somam o valor renegociado e não são excluídas uma a uma.")};
    return confereParcelaDeServico(dm, serie, parcela, textos);
}

// Changes one open instalment's value and its rpgctcusto share. The update comes before the check
// for held titles on purpose: it locks the row, so the answer of TituloRetidoPor cannot be
// outdated by another desk.
Desfecho TrocaValorParcela(TDm &dm, qint64 membro, qint64 serie, int parcela, const Money &atual,
                           const std::optional<Money> &novo, const QString &tela)
{
    // A field left empty is reported as missing; zero or a negative amount is a different refusal,
    // just below. Both come before any transaction is opened.
    if (!novo) return Desfecho::faltam({QStringLiteral("Novo valor")});
    if (*novo <= Money()) return Desfecho::recusado(QStringLiteral("Informe um valor maior que zero."));
    return grava(dm, tela, QStringLiteral("Erro ao alterar valor de parcela."), [&]() -> Desfecho {
        if (Desfecho servico = ConfereParcelaDeServico(dm, serie, parcela); !servico.ok()) return servico;
        // The conditions for an open title are part of the update itself, so the row count tells
        // whether it was still open at that moment, without a separate read.
        const int n = dm.executaComando(
            QStringLiteral("update recpag set rpg_valor = ?, rpg_microlog = ? where rpg_codigo = ? and rpg_parcela = ? "
                           "and rpg_tipo = 1 and coalesce(rpg_vlrpendente,0) > 0 and coalesce(rpg_agrupamento,0) = 0"),
            {novo->toVariant(), UsuarioLog(), serie, parcela});
        if (n == 0)
            return Desfecho::recusado(QStringLiteral("A parcela não está mais em aberto, o valor não foi alterado."),
                                      MsgAlerta);
        // Read with the title held by the change above: what another desk did to it meanwhile is seen.
        if (const auto retida = TituloRetidoPor(dm, serie, parcela); retida && retida->prendeValor()) {
            // The new value is already written at this point, so this refusal must undo the
            // transaction for the title to keep its old amount.
            Desfecho d = RecusaTituloRetido({*retida}, ValorParcelaNaoAlterado);
            // A receipt can be reversed, so only then does the message go on to say so; otherwise
            // the sentence just gets its full stop.
            d.texto += retida->baixa ? QStringLiteral(".\nEstorne o recebimento para poder alterar.") : QStringLiteral(".");
            d.caixa = MsgAlerta;
            return d;
        }
        // The share stored for the title has to follow its new value, or the two would disagree.
        dm.executa(QStringLiteral("update rpgctcusto set rpc_valor = ? where rpg_codigo = ? and rpg_parcela = ?"),
                   {novo->toVariant(), serie, parcela});
        // atual is the value the screen had and serves only this text: 80,00 changed to 95,00 is
        // recorded as "DE 80,00 PARA 95,00", followed by the series and the instalment.
        GravaEventoPessoa(numero(membro), tela, QStringLiteral("ALTERADO VALOR DA PARCELA"), false, QStringLiteral("1"),
                          QStringLiteral("DE ") + atual.toBr() + QStringLiteral(" PARA ") + novo->toBr() +
                              QStringLiteral("\rRPGCODIGO = ") + numero(serie) + QStringLiteral(", RPGPCL = ") +
                              numero(parcela));
        return Desfecho::feito(QStringLiteral("Valor da parcela atualizado com sucesso, caso seja boleto re-imprima"));
    });
}

// Gives a condition on recpag under the alias r, with its values in the order of its question
// marks. TrocaDiaCobranca appends both to its own, so the alias and the order must stay as they
// are.
FiltroSql FiltroNaturezasTroca(const NaturezasTroca &n)
{
    QVariantList codigos;
    // Choosing the monthly fees also takes the joining fee and the renegotiated instalments.
    if (n.mensalidades) codigos << nat::Mensalidade << nat::TaxaAdesao << nat::Renegociacao;
    if (n.remocoes) codigos << nat::Remocao;
    // A funeral's instalments by their series: a receivable typed by hand shares their nature.
    return FiltroNaturezasOuFuneral(QStringLiteral("r"), codigos, n.funeral);
}

// Moves a date to another day of its own month, never to another month. Day 31 gives 30/04 for a
// date in April, and 10 turns 25/03 into 10/03. An invalid date or a day below 1 gives an invalid
// date, which the caller has to test.
QDate DataNoDia(const QDate &data, int dia)
{
    if (!data.isValid() || dia < 1) return {};
    // February stops at 28 even in a leap year: day 30 on a date in February 2024 gives
    // 28/02/2024.
    const int ultimo = data.month() == 2 ? 28 : data.daysInMonth();
    return QDate(data.year(), data.month(), std::min(dia, ultimo));
}

namespace {
// The event and the message of a change of day: with the monthly fees the
// member's billing day moves; with removals or funeral instalments alone his
// day stays, and both say which titles moved and that it did.
struct TextosTrocaDia {
    QString evento, textoEvento, mensagem;
};

TextosTrocaDia TextosTrocaDiaCobranca(const QString &antes, const QString &novo, int movidas)
{
    return {QStringLiteral("TROCADO DIA DE COBRANÇA"), QStringLiteral("DE ") + antes + QStringLiteral(" PARA ") + novo,
            QStringLiteral("Foram atualizadas ") + numero(movidas) + QStringLiteral(" parcelas, com dia ") + novo +
                QStringLiteral(" como novo dia de cobrança.")};
}

// "de remoção", "de funeral" or both: the titles moved without the fees.
QString ParcelasSemMensalidades(const NaturezasTroca &naturezas)
{
    QStringList quais;
    if (naturezas.remocoes) quais << QStringLiteral("remoção");
    if (naturezas.funeral) quais << QStringLiteral("funeral");
    // Both chosen give "de remoção e de funeral"; one alone gives "de remoção" or "de funeral".
    return QStringLiteral("de ") + quais.join(QStringLiteral(" e de "));
}

TextosTrocaDia TextosTrocaDiaParcelas(const NaturezasTroca &naturezas, const QString &antes, const QString &novo,
                                      int movidas)
{
    const QString parcelas = ParcelasSemMensalidades(naturezas);
    // The member's own day is stated because this change leaves it alone; an empty antes means he
    // had none.
    const QString diaDoMembro = antes.isEmpty() ? QStringLiteral("O associado continua sem dia de cobrança.")
                                                : QStringLiteral("O dia de cobrança do associado continua ") + antes +
                                                      u'.';
    // The event's text is put in capitals, while the message on screen keeps its normal case.
    return {QStringLiteral("TROCADO DIA DAS PARCELAS"),
            EmMaiusculas(QStringLiteral("Parcelas ") + parcelas + QStringLiteral(" para o dia ") + novo +
                         QStringLiteral(". ") + diaDoMembro),
            QStringLiteral("Foram atualizadas ") + numero(movidas) + QStringLiteral(" parcelas ") + parcelas +
                QStringLiteral(" para o dia ") + novo + QStringLiteral(". ") + diaDoMembro};
}
}  // namespace

// Moves the due and collection dates of the member's open titles of the chosen natures to a new
// day and, when the monthly fees are among them, his own billing day too. The order matters: the
// member's row is locked, then the held titles are found, then the dates are read and changed.
// Held titles keep their dates and are named in the message, which does not stop the others from
// moving.
Desfecho TrocaDiaCobranca(TDm &dm, qint64 membro, const QString &dia, const NaturezasTroca &naturezas,
                          const QString &tela)
{
    const QString d = dia.trimmed();
    bool ok = false;
    // Text that is not a number leaves ok false and is refused with the empty field; "5" and "05"
    // both give 5.
    const int novo = d.toInt(&ok);
    if (d.isEmpty() || !ok || !naturezas.alguma())
        return Desfecho::recusado(QStringLiteral("Verifique se os campos obrigatórios foram preenchidos."));
    if (novo < 1 || novo > 31) return Desfecho::recusado(QStringLiteral("Informe um dia entre 01 e 31."));
    const QString diaTexto = TextoDia(novo);
    return grava(
        dm, tela, QStringLiteral("Não foi possível trocar o dia de cobrança das parcelas, tente novamente."),
        [&]() -> Desfecho {
            // His row first, as his editor's save takes it; his due date and
            // day as stored now, whatever that save wrote.
            const Linhas lido =
                LeLinhas(dm,
                         QStringLiteral("select pes_dtvencimento, pes_diacobranca from pessoa where pes_codigo = ? "
                                        "and pes_natureza = 1 with lock"),
                         {membro});
            const QDate vencimentoMembro = lido.valor(0, QStringLiteral("pes_dtvencimento")).toDate();
            // The stored day is kept apart from diaAntes, which also takes the due date into
            // account: the test for nothing changed needs what is really stored, while the texts
            // need the day he had in effect.
            const int diaGravado = lido.valor(0, QStringLiteral("pes_diacobranca")).toInt();
            const int diaAntes = DiaDeCobranca(diaGravado, vencimentoMembro);
            // His: a supplier's receivable may carry his code.
            FiltroSql abertas{QStringLiteral("r.rpg_vlrpendente > 0 and r.rpg_tipo = 1 and r.pes_codigo = ? "
                                             "and coalesce(r.pes_natureza, 1) = 1 "
                                             "and coalesce(r.rpg_agrupamento,0) = 0"),
                              {membro}};
            const FiltroSql escolhidas = FiltroNaturezasTroca(naturezas);
            // Condition and values grow together, in the same order, and then serve both the
            // search for held titles and the list below, so the two look at the same titles.
            abertas.condicao += escolhidas.condicao;
            abertas.valores += escolhidas.valores;
            // A slip printed or at the bank, a closing's bill or money taken
            // on it carries the due date it has: those titles keep it and are
            // named. Held first, so that no slip is issued nor closing saved
            // on one between the rule's answer and the new date.
            QHash<QPair<qint64, int>, QString> presos;
            // Keyed by series and instalment, since the series alone is shared by its other
            // instalments.
            for (const TituloRetido &t : TitulosRetidosTravando(dm, abertas.condicao, abertas.valores))
                presos.insert({t.serie, t.parcela}, t.texto());
            const QList<TituloNoDia> titulos = colunasTituloNoDia().lista(
                dm,
                QStringLiteral("select r.rpg_codigo, r.rpg_parcela, r.rpg_dtvencimento, r.rpg_dtcobranca "
                               "from recpag r where ") +
                    abertas.condicao + QStringLiteral(" order by r.rpg_codigo, r.rpg_parcela"),
                abertas.valores);
            QStringList mantidas;
            QSqlQuery atualiza = dm.prepara(QStringLiteral(
                "update recpag set rpg_dtvencimento = ?, rpg_dtcobranca = ? where rpg_codigo = ? and rpg_parcela = ?"));
            int movidas = 0;
            for (const TituloNoDia &t : titulos) {
                // Only the day changes: with novo 10, a title due on 25/03 becomes due on 10/03,
                // even if that has already passed.
                const QDate nova = DataNoDia(t.vencimento, novo);
                if (!nova.isValid()) continue;  // a title without a due date keeps it empty
                // Due and collected on the day already: nothing of it changes.
                // One due on the day and collected on another comes back to it.
                if (nova == t.vencimento && nova == t.cobranca) continue;
                // Tested after the comparison above, so a held title that is already on the day is
                // not named as one that kept its date.
                if (const auto preso = presos.constFind({t.serie, t.parcela}); preso != presos.constEnd()) {
                    mantidas << *preso;
                    continue;
                }
                // The due date and the collection date both take the new date, which undoes an
                // earlier postponement of this title.
                dm.executaPreparado(atualiza, {nova, nova, t.serie, t.parcela});
                ++movidas;
            }
            // A message with the held titles that kept their date, if any:
            // then it is an alert.
            const auto comMantidas = [&mantidas](const QString &texto) {
                return mantidas.isEmpty() ? texto
                                          : texto + u'\n' + ParcelasMantidasNoDia + u'\n' + mantidas.join(u'\n');
            };
            // The result is still a success when titles were held; only the message box changes,
            // so that their list is noticed.
            const auto concluido = [&](const QString &texto) {
                Desfecho d = Desfecho::feito(comMantidas(texto));
                if (!mantidas.isEmpty()) d.caixa = MsgAlerta;
                return d;
            };
            // The day is his from now on, whatever day the titles held kept
            // and however short the month of his next due date; but only
            // when his fees move: every later booklet bills fees on it, and
            // a day moved for removals or a funeral alone would leave each
            // new fee on a day other than the fees he pays.
            // Without the fees nothing is his day's: a change that moved no
            // title changed nothing, and says so instead of recording it.
            if (!naturezas.mensalidades && movidas == 0)
                return Desfecho::recusado(comMantidas(QStringLiteral("Nenhuma parcela ") +
                                                      ParcelasSemMensalidades(naturezas) +
                                                      QStringLiteral(" em aberto teve o dia trocado; nada foi alterado.")),
                                          MsgAlerta);
            // With the fees, his day and next due date on the day already and
            // no title moved: nothing changed either, and nothing is recorded.
            if (naturezas.mensalidades && movidas == 0 && diaGravado == novo &&
                DataNoDia(vencimentoMembro, novo) == vencimentoMembro)
                return concluido(QStringLiteral("O dia de cobrança do associado já é ") + diaTexto +
                             QStringLiteral(" e nenhuma parcela em aberto teve o dia trocado; nada foi alterado."));
            // The day is stored as asked and only the date is shortened: day 31 with a due date of
            // 15/02 stores 31 in pes_diacobranca and 28/02 in pes_dtvencimento, so longer months
            // can still use the 31.
            if (naturezas.mensalidades)
                dm.executa(QStringLiteral("update pessoa set pes_diacobranca = ?, pes_dtvencimento = ? "
                                          "where pes_codigo = ? and pes_natureza = 1"),
                           {novo, sqlvalor::data(DataNoDia(vencimentoMembro, novo)), membro});
            const QString antes = TextoDia(diaAntes);
            const TextosTrocaDia textos = naturezas.mensalidades
                                              ? TextosTrocaDiaCobranca(antes, diaTexto, movidas)
                                              : TextosTrocaDiaParcelas(naturezas, antes, diaTexto, movidas);
            GravaEventoPessoa(numero(membro), tela, textos.evento, false, QStringLiteral("0"), textos.textoEvento);
            return concluido(textos.mensagem);
        });
}

// Turns 29/02 into 28/02, the same limit for February that DataNoDia keeps; other dates, invalid
// ones included, come back unchanged.
QDate DataReagendada(const QDate &nova)
{
    if (nova.isValid() && nova.month() == 2 && nova.day() > 28) return QDate(nova.year(), 2, 28);
    return nova;
}

// Postpones collection of the member's open titles whose collection date is up to and including
// final. Due dates are untouched, which sets this apart from TrocaDiaCobranca.
Desfecho ReagendaPeriodo(TDm &dm, qint64 membro, const QDate &final, const QDate &nova, const QString &tela)
{
    // Both fields are tested before answering, so one message names everything that is missing.
    QStringList faltam;
    if (!final.isValid()) faltam << QStringLiteral("Final");
    if (!nova.isValid()) faltam << QStringLiteral("Nova data de Cobrança");
    if (!faltam.isEmpty()) return Desfecho::faltam(faltam);
    return grava(dm, tela, QStringLiteral("Erro ao reagendar data de cobrança."), [&]() -> Desfecho {
        // The comparison leaves out titles with a null rpg_dtcobranca, as SQL does not count them
        // as earlier than final.
        dm.executa(QStringLiteral("update recpag set rpg_dtcobranca = ? where rpg_tipo = 1 and rpg_vlrpendente > 0 "
                                  "and pes_codigo = ? and coalesce(pes_natureza, 1) = 1 and rpg_dtcobranca <= ?"),
                   {DataReagendada(nova), membro, final});
        GravaEventoPessoa(numero(membro), tela, QStringLiteral("REAGENDAMENTO"), false, QStringLiteral("0"),
                          QStringLiteral("ATÉ ") + formataData(final) + QStringLiteral(" PARA ") + formataData(nova));
        return Desfecho::feito(QStringLiteral("Reagendamento realizado com sucesso."));
    });
}

QList<PlanoReajuste> PlanosReajuste(TDm &dm)
{
    return colunasPlano().lista(dm, QStringLiteral("select pla_descricao, pla_codigo from plano order by pla_descricao"));
}

namespace {
// Shared by the check before the question and by the adjustment itself, so both refuse with the
// same words.
Desfecho recusaPlano(const ValorPlano &v)
{
    return Desfecho::recusado(v.motivo + QStringLiteral("\nNenhuma mensalidade foi alterada."), MsgAlerta);
}
}  // namespace

// Lets the screen refuse a plan before asking for confirmation. It reserves nothing:
// ReajustaMensalidades reads the plan's value again when it runs.
Desfecho ConferePlanoReajuste(TDm &dm, const PlanoReajuste &plano)
{
    const ValorPlano v = LeValorPlano(dm, plano.codigo, plano.descricao);
    return v.valor ? Desfecho::feito() : recusaPlano(v);
}

// Writes the plan's current value on the open monthly fees of its members who are not excluded,
// all in one transaction. For each member the fees are locked, the held ones sorted out, and the
// rest changed together with their shares. With aPartirDoMesAtual, fees due before the current
// month are left alone.
Desfecho ReajustaMensalidades(TDm &dm, const PlanoReajuste &plano, bool aPartirDoMesAtual, const QDate &hoje,
                              const Progresso &progresso, const QString &tela, ResultadoReajuste *resultado)
{
    ResultadoReajuste r;
    const Desfecho d = grava(
        dm, tela, QStringLiteral("Erro ao atualizar o valor das mensalidades."), [&]() -> Desfecho {
            // A repeated run begins with empty lists; without this, fees named in the failed
            // attempt would appear twice.
            r = {};
            // The plan as it is now, whatever the screen checked before its question.
            const ValorPlano lido = LeValorPlano(dm, plano.codigo, plano.descricao);
            if (!lido.valor) return recusaPlano(lido);
            const Money valor = *lido.valor;
            r.plano = plano.descricao;
            r.valor = valor;
            const Linhas membros =
                LeLinhas(dm,
                         QStringLiteral("select pes_codigo, pes_contrato, pes_nome from pessoa "
                                        "where coalesce(pes_excluido,0) = 0 and pes_natureza = 1 and pla_codigo = ?"),
                         {plano.codigo});
            // The member's open monthly fees (recpag as `a`), the member and the month bound.
            const auto abertas = [aPartirDoMesAtual](const QString &a) {
                // One text for the lock, the search for held titles and the updates, so that they
                // cover the same fees. Each %1 becomes the alias given, "t" or "r". Its values are
                // the member and then, if asked for, the first day of the month, in the order in
                // which filtro is filled.
                QString c = QStringLiteral("%1.pes_codigo = ? and coalesce(%1.pes_natureza, 1) = 1 "
                                           "and %1.rpg_tipo = 1 and %1.rpg_vlrpendente > 0 "
                                           "and %1.rpg_natureza = 1 and coalesce(%1.rpg_agrupamento,0) = 0")
                                .arg(a);
                if (aPartirDoMesAtual) c += QStringLiteral(" and %1.rpg_dtvencimento >= ?").arg(a);
                return c;
            };
            // With hoje on 17/05 this is 01/05, so a fee that fell due on 05/05 and is still open
            // is changed too.
            const QDate inicioMes(hoje.year(), hoje.month(), 1);
            // The shares first: the titles' condition reads the pending amount the new value changes.
            QSqlQuery rateios = dm.prepara(
                QStringLiteral("update rpgctcusto r set r.rpc_valor = ? where exists (select 1 from recpag t "
                               "where t.rpg_codigo = r.rpg_codigo and t.rpg_parcela = r.rpg_parcela and ") +
                abertas(QStringLiteral("t")) + u')');
            QSqlQuery titulos =
                dm.prepara(QStringLiteral("update recpag t set t.rpg_valor = ? where ") + abertas(QStringLiteral("t")));
            // This pair addresses one title by its key and is used when some of the member's fees
            // are held; the open state need not be asked again, as the titles are locked by then.
            QSqlQuery rateio = dm.prepara(
                QStringLiteral("update rpgctcusto set rpc_valor = ? where rpg_codigo = ? and rpg_parcela = ?"));
            QSqlQuery titulo =
                dm.prepara(QStringLiteral("update recpag set rpg_valor = ? where rpg_codigo = ? and rpg_parcela = ?"));
            const int total = membros.tamanho();
            for (int i = 0; i < total; ++i) {
                // Read by position: 0 is the code, 1 the contract and 2 the name, as in the select
                // above.
                const QVariantList &membro = membros.valores.at(i);
                QVariantList filtro = {membro.at(0)};
                if (aPartirDoMesAtual) filtro << inicioMes;
                // His fees held first, so that none is received or sent to the
                // bank between the question and the change.
                const QList<std::pair<qint64, int>> suas = TravaTitulos(dm, abertas(QStringLiteral("r")), filtro);
                QSet<std::pair<qint64, int>> presas;
                for (const TituloRetido &t : TitulosRetidos(dm, abertas(QStringLiteral("r")), filtro)) {
                    MensalidadeNomeada n{membro.at(1).toString().trimmed(), membro.at(2).toString().trimmed(), t};
                    // A title that is held without binding its value still gets the new one; it is
                    // listed because its printed slip no longer matches.
                    if (!t.prendeValor()) {
                        r.reimprimir << n;
                        continue;
                    }
                    // These keep the old value: the set is what the loop below skips, the list is
                    // what the message counts.
                    presas.insert({t.serie, t.parcela});
                    r.mantidas << n;
                }
                // With nothing held, two statements change all the member's fees at once. With one
                // of five held, the other four are changed one by one, each with its share.
                if (presas.isEmpty()) {
                    dm.executaPreparado(rateios, QVariantList{valor.toVariant()} + filtro);
                    dm.executaPreparado(titulos, QVariantList{valor.toVariant()} + filtro);
                } else {
                    for (const auto &[serie, parcela] : suas) {
                        if (presas.contains({serie, parcela})) continue;
                        dm.executaPreparado(rateio, {valor.toVariant(), serie, parcela});
                        dm.executaPreparado(titulo, {valor.toVariant(), serie, parcela});
                    }
                }
                // Counted by member, not by title, and also for a member with no open fee, so the
                // count reaches the total.
                progresso.mostraPasso(QStringLiteral("Andamento : ") + numero(i + 1) + QStringLiteral(" de ") +
                                          numero(total),
                                      i + 1, total);
            }
            GravaLogSql(QStringLiteral("Reajuste do valor das mensalidades do plano ") + plano.descricao, tela);
            // The first line stands alone when there is nothing to name; the counts and the
            // closing line about the list are added only when there is.
            QStringList texto = {QStringLiteral("Mensalidades Atualizadas com sucesso")};
            if (!r.mantidas.isEmpty())
                texto << MensalidadesMantidasNoReajuste.arg(valor.toBr()).arg(r.mantidas.size());
            if (!r.reimprimir.isEmpty()) texto << BoletosAReimprimirNoReajuste.arg(r.reimprimir.size());
            if (r.vazio()) return Desfecho::feito(texto.front());
            texto << ListaDoReajuste;
            Desfecho feito = Desfecho::feito(texto.join(u'\n'));
            feito.caixa = MsgAlerta;
            return feito;
        });
    // The caller gets the lists only from a run that succeeded; after a refusal or failure they
    // would name changes that were not kept, so an empty result is handed over.
    if (resultado) *resultado = d.ok() ? r : ResultadoReajuste{};
    return d;
}

}  // namespace velkor
