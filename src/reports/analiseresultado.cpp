#include "reports/analiseresultado.h"

#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/database/listagem.h"
#include "core/report/dados.h"
#include "finance/financeiro.h"
#include "reports/filtrosrelatorio.h"
#include "reports/linhasplanilha.h"
#include "services/impressos.h"

#include <QSet>
#include <QSqlQuery>

#include <map>

namespace velkor {

using namespace relatorio;

namespace {

const QString kMascaraAnalise = QStringLiteral(",0.00");
const QString kPessoaNaoEncontrada = QStringLiteral("PESSOA NÃO ENCONTRADA");
const QString kSemNivelAnalise = QStringLiteral("  .  .    ");

QString SemBrancosAFinal(QString t)
{
    while (t.endsWith(u' ')) t.chop(1);
    return t;
}

// A grouping account's number without the mask's empty positions: "1.01.  ."
// and "1.01" name the same account.
QString ChaveNivel(QString t)
{
    while (t.endsWith(u' ') || t.endsWith(u'.')) t.chop(1);
    return t;
}

// The signed amount of a column: negative on 'D' accounts; a title on no
// account of the chart, by its kind, negative for a payable.
QString AssinadoAnalise(const char *coluna)
{
    return QStringLiteral("iif(planoconta.plc_codigo is null, iif(recpag.rpg_tipo = 0, -%1, %1), "
                          "iif(planoconta.plc_natureza = 'D', -%1, %1))")
        .arg(QLatin1String(coluna));
}
// 1 for a payable on no account of the chart, else 0: the titles on no
// account are summed apart by kind.
const char *const kSemPlanoAPagar = "iif(planoconta.plc_codigo is null and recpag.rpg_tipo = 0, 1, 0)";
// A settlement: negative for a payable title.
const char *const kBaixaAssinada = "iif(recpag.rpg_tipo = 0, -baixa.bxa_total, baixa.bxa_total)";
// For a payable the supplier's legal name, for a receivable the member's name.
const char *const kPessoa = "iif(recpag.rpg_tipo = 0, pessoa.pes_razao, pessoa.pes_nome)";
const char *const kHistorico = "coalesce(nullif(trim(recpag.rpg_historico), ''), planoconta.plc_descricao)";
const char *const kJuntaPessoa =
    " left join pessoa on pessoa.pes_codigo = recpag.pes_codigo and pessoa.pes_natureza = recpag.pes_natureza";
// A title's value, pending and paid amounts; a title a renegotiation
// absorbed is worth what was paid on it before, the rest being owed by the
// renegotiation's own instalments.
const char *const kValorTitulo = "iif(recpag.rpg_tipo = 3, recpag.rpg_vlrpago, recpag.rpg_valor)";
const char *const kPendenteTitulo = "iif(recpag.rpg_tipo = 3, 0, recpag.rpg_vlrpendente)";
const char *const kPagoTitulo = "recpag.rpg_vlrpago";
// A title on no account of the chart (a bank charge with "Plc. Tarifas Banco"
// left empty, a funeral's without "Plc. Funeral") is read all the same: its
// account columns come null and it makes a line of its own.
const char *const kJuntaPlano = " left join planoconta on planoconta.plc_codigo = recpag.plc_codigo";
const char *const kJuntaBaixa =
    " from baixa join recpag on recpag.rpg_codigo = baixa.rpg_codigo and recpag.rpg_parcela = baixa.rpg_parcela"
    " left join planoconta on planoconta.plc_codigo = recpag.plc_codigo";

QString NumeroContaAnalise(TDm &dm, qint64 codigo)
{
    if (codigo <= 0) return {};
    return LeLinhas(dm, QStringLiteral("select plc_conta from planoconta where plc_codigo = ?"), {codigo})
        .valor(0, QStringLiteral("PLC_CONTA"))
        .toString();
}

QString ColunaDataAnalise(MovimentoAnalise m, bool leituraBaixas)
{
    switch (m) {
    case MovimentoAnalise::Vencimento: return QStringLiteral("recpag.rpg_dtvencimento");
    case MovimentoAnalise::Baixa:
        return leituraBaixas ? QStringLiteral("baixa.bxa_dtbaixa") : QStringLiteral("recpag.rpg_dtbaixa");
    case MovimentoAnalise::Emissao: break;
    }
    return QStringLiteral("recpag.rpg_dtemissao");
}

// Period, account range and type, each only when filled.
FiltroSql CondicoesAnalise(TDm &dm, const FiltroAnalise &f, bool leituraBaixas)
{
    FiltroSql c;
    const QString data = ColunaDataAnalise(f.movimento, leituraBaixas);
    if (f.inicial.isValid()) c.acrescenta(QStringLiteral(" and ") + data + QStringLiteral(" >= ?"), f.inicial);
    if (f.final.isValid()) c.acrescenta(QStringLiteral(" and ") + data + QStringLiteral(" <= ?"), f.final);
    for (const FiltroSql &limite : {LimiteConta(NumeroContaAnalise(dm, f.contaInicial), true),
                                    LimiteConta(NumeroContaAnalise(dm, f.contaFinal), false)}) {
        c.condicao += limite.condicao;
        c.valores += limite.valores;
    }
    // What a renegotiation absorbed is owed again by its own instalments:
    // an absorbed title is nothing pending, and counts only what was paid on
    // it before (kValorTitulo).
    if (f.tipo == TipoAnalise::Pendentes)
        c.condicao += QStringLiteral(" and recpag.rpg_vlrpendente > 0 and coalesce(recpag.rpg_tipo, 0) <> 3");
    if (f.tipo == TipoAnalise::Baixados) c.condicao += QStringLiteral(" and recpag.rpg_vlrpago > 0");
    if (f.tipo == TipoAnalise::Todos)
        c.condicao += QStringLiteral(" and (coalesce(recpag.rpg_tipo, 0) <> 3 or recpag.rpg_vlrpago > 0)");
    return c;
}

struct SomasAnalise {
    Money valor, pago, pendente;
};

// An instalment's rows (one per cost centre, and under "BAIXADOS" per
// settlement) read in a row.
// The account key of the receivables on no account of the chart in the
// cost centres' sums (the payables' is 0): each kind makes a line of its own.
constexpr qint64 kSemPlanoAReceber = -1;

struct RateioTitulo {
    Money valor, pendente;
    std::vector<Money> pagamentos;  // each split on its own, so each adds up to the cent
    std::vector<qint64> centros;
    std::vector<Money> pesos;
    qint64 conta = 0;
    int sinal = 1;
};

void SomaRateio(const RateioTitulo &t, const QSet<qint64> &marcados,
                std::map<std::pair<qint64, qint64>, SomasAnalise> &somas)
{
    if (t.centros.empty()) return;
    const std::vector<Money> valor = Rateia(t.valor, t.pesos), pendente = Rateia(t.pendente, t.pesos);
    std::vector<Money> pago(t.centros.size());
    for (const Money &p : t.pagamentos) {
        const std::vector<Money> partes = Rateia(p, t.pesos);
        for (size_t i = 0; i < partes.size(); ++i) pago[i] += partes[i];
    }
    for (size_t i = 0; i < t.centros.size(); ++i) {
        if (!marcados.isEmpty() && !marcados.contains(t.centros[i])) continue;
        SomasAnalise &s = somas[{t.centros[i], t.conta}];
        s.valor += valor[i] * t.sinal;
        s.pago += pago[i] * t.sinal;
        s.pendente += pendente[i] * t.sinal;
    }
}

QString TrechoSql(const char *t) { return QString::fromLatin1(t); }

}  // namespace

QStringList TextosMovimentoAnalise(bool comBaixa)
{
    QStringList t{QStringLiteral("EMISSAO"), QStringLiteral("VENCIMENTO")};
    if (comBaixa) t << QStringLiteral("BAIXA");
    return t;
}

QStringList TextosTipoAnalise()
{
    return {QStringLiteral("TODOS"), QStringLiteral("PENDENTES"), QStringLiteral("BAIXADOS")};
}

QStringList TextosModeloAnalise() { return {QStringLiteral("SINTÉTICO"), QStringLiteral("ANALÍTICO")}; }

NiveisConta NiveisDaConta(const QString &conta)
{
    return {conta.left(2) + kSemNivelAnalise, conta.left(5) + QStringLiteral("  .    "),
            conta.left(8) + QStringLiteral("    ")};
}

FiltroSql LimiteConta(const QString &conta, bool inicial)
{
    FiltroSql f;
    const QString numero = SemBrancosAFinal(conta);
    const QString comparacao = inicial ? QStringLiteral(" >= ?") : QStringLiteral(" <= ?");
    if (numero.size() == 12)
        f.acrescenta(QStringLiteral(" and planoconta.plc_conta") + comparacao, numero);
    else if (numero.size() == 8 && numero.at(6) != u' ')
        f.acrescenta(QStringLiteral(" and substring(planoconta.plc_conta from 1 for 8)") + comparacao, numero);
    else if (numero.size() == 8 && numero.at(3) != u' ')
        f.acrescenta(QStringLiteral(" and substring(planoconta.plc_conta from 1 for 5)") + comparacao, numero.left(5));
    // Level 1 by its digit alone: by its first five characters ("1.  .") an
    // end bound would sort below every account of its own branch.
    else if (numero.size() == 8)
        f.acrescenta(QStringLiteral(" and substring(planoconta.plc_conta from 1 for 2)") + comparacao, numero.left(2));
    return f;
}

TitulosPlano TitulosPlano::Le(TDm &dm)
{
    TitulosPlano p;
    QSqlQuery q = dm.executa(QStringLiteral("select plc_conta, plc_descricao from planoconta"), {}, true);
    while (ProximaLinha(dm, q)) p.adiciona(q.value(0).toString(), q.value(1).toString());
    return p;
}

void TitulosPlano::adiciona(const QString &conta, const QString &descricao)
{
    // A number held twice keeps its first description, as a join would show one of them.
    const QString numero = ChaveNivel(conta);
    if (!m_titulos.contains(numero)) m_titulos.insert(numero, conta + QStringLiteral("   ") + descricao);
}

QString TitulosPlano::titulo(const QString &numero) const { return m_titulos.value(ChaveNivel(numero)); }

void CompletaNiveis(Linhas &linhas, const TitulosPlano &plano)
{
    const int coluna = linhas.coluna(QStringLiteral("PLC_CONTA"));
    const int descricao = linhas.coluna(QStringLiteral("PLC_DESCRICAO"));
    linhas.campos << QStringLiteral("NIVEL1") << QStringLiteral("NIVEL2") << QStringLiteral("NIVEL3")
                  << QStringLiteral("NV1DESC") << QStringLiteral("NV2DESC") << QStringLiteral("NV3DESC");
    // Accounts repeat over many rows: one set of texts each, shared by its rows.
    QHash<QString, QVariantList> porConta;
    NomeiaSemPlanoDeContas(linhas);
    for (QVariantList &v : linhas.valores) {
        // Titles on no account: one group of their own, named as its line.
        if (coluna >= 0 && descricao >= 0 && v.at(coluna).toString().isEmpty() &&
            v.at(descricao).toString() == financeiro::SemPlanoDeContas) {
            v << QString() << QString() << QString() << financeiro::SemPlanoDeContas << QString() << QString();
            continue;
        }
        const QString conta = coluna >= 0 ? v.at(coluna).toString() : QString();
        auto it = porConta.find(conta);
        if (it == porConta.end()) {
            const NiveisConta n = NiveisDaConta(conta);
            it = porConta.insert(conta, {n.nivel1, n.nivel2, n.nivel3, plano.titulo(n.nivel1), plano.titulo(n.nivel2),
                                         plano.titulo(n.nivel3)});
        }
        v << *it;
    }
}

std::vector<Money> Rateia(Money valor, const std::vector<Money> &pesos)
{
    std::vector<Money> partes(pesos.size());
    if (pesos.empty()) return partes;
    Money total;
    size_t ultimo = pesos.size() - 1;  // takes the rounding left: the last part that has a weight
    for (size_t i = 0; i < pesos.size(); ++i)
        if (pesos[i] > Money()) {
            total += pesos[i];
            ultimo = i;
        }
    Money repartido;
    for (size_t i = 0; i < pesos.size(); ++i) {
        if (i == ultimo) continue;
        partes[i] = total > Money() ? (pesos[i] > Money() ? valor.mulDiv(pesos[i].units(), total.units()) : Money())
                                    : valor.mulDiv(1, int64_t(pesos.size()));
        repartido += partes[i];
    }
    partes[ultimo] = valor - repartido;
    return partes;
}

Linhas AnaliseCentroCusto(TDm &dm, const FiltroAnalise &f)
{
    const bool baixas = f.tipo == TipoAnalise::Baixados;
    const FiltroSql c = CondicoesAnalise(dm, f, baixas);
    const FiltroSql empresas = FiltroEmpresas(QStringLiteral("recpag.emp_codigo"), f.empresas);
    // Every share of a title is read, also of centres not checked: the split
    // needs them all. Under "BAIXADOS" every settlement counts in its own day,
    // as in the general analysis; otherwise the title's paid amount.
    const QString leitura =
        baixas ? QStringLiteral("baixa.bxa_codigo, baixa.bxa_total") + TrechoSql(kJuntaBaixa)
               : QStringLiteral("0, %1 from recpag").arg(QLatin1String(kPagoTitulo)) + TrechoSql(kJuntaPlano);
    QSqlQuery q = dm.executa(
        QStringLiteral("select recpag.rpg_codigo, recpag.rpg_parcela, coalesce(planoconta.plc_codigo, 0), "
                       "rpgctcusto.ctc_codigo, rpgctcusto.rpc_valor, %1 as sinal, %2, %3, ")
                .arg(AssinadoAnalise("1"), QLatin1String(kValorTitulo), QLatin1String(kPendenteTitulo)) +
            leitura +
            QStringLiteral(" join rpgctcusto on rpgctcusto.rpg_codigo = recpag.rpg_codigo "
                           "and rpgctcusto.rpg_parcela = recpag.rpg_parcela "
                           "where recpag.rpg_codigo > 0") +
            c.condicao + empresas.condicao +
            QStringLiteral(" order by recpag.rpg_codigo, recpag.rpg_parcela, 9, rpgctcusto.ctc_codigo"),
        c.valores + empresas.valores, true);
    QSet<qint64> marcados;
    for (const QVariant &v : CodigosDaLista(f.centros).value_or(QVariantList())) marcados.insert(v.toLongLong());
    std::map<std::pair<qint64, qint64>, SomasAnalise> somas;
    RateioTitulo titulo;
    std::pair<qint64, qint64> chave{-1, -1};
    qint64 primeiraBaixa = 0, baixa = 0;
    while (ProximaLinha(dm, q)) {
        const std::pair<qint64, qint64> esta{q.value(0).toLongLong(), q.value(1).toLongLong()};
        const qint64 estaBaixa = q.value(8).toLongLong();
        if (esta != chave) {
            SomaRateio(titulo, marcados, somas);
            chave = esta;
            const qint64 conta = q.value(2).toLongLong();
            const int sinal = q.value(5).toInt();
            // On no account (0): the receivables apart from the payables.
            titulo = {Money::fromVariant(q.value(6)), Money::fromVariant(q.value(7)), {}, {}, {},
                      conta == 0 && sinal > 0 ? kSemPlanoAReceber : conta, sinal};
            primeiraBaixa = estaBaixa;
            baixa = estaBaixa - 1;
        }
        if (estaBaixa != baixa) {
            titulo.pagamentos.push_back(Money::fromVariant(q.value(9)));
            baixa = estaBaixa;
        }
        // The shares repeat with every settlement: those of the first.
        if (estaBaixa != primeiraBaixa) continue;
        titulo.centros.push_back(q.value(3).toLongLong());
        titulo.pesos.push_back(Money::fromVariant(q.value(4)));
    }
    SomaRateio(titulo, marcados, somas);

    QHash<qint64, QString> centros;
    for (QSqlQuery cc = dm.executa(QStringLiteral("select ctc_codigo, ctc_descricao from centrocusto"), {}, true);
         ProximaLinha(dm, cc);)
        centros.insert(cc.value(0).toLongLong(), cc.value(1).toString());
    struct Conta {
        QString numero, descricao;
    };
    QHash<qint64, Conta> contas;
    TitulosPlano plano;
    for (QSqlQuery pc =
             dm.executa(QStringLiteral("select plc_codigo, plc_conta, plc_descricao from planoconta"), {}, true);
         ProximaLinha(dm, pc);) {
        contas.insert(pc.value(0).toLongLong(), {pc.value(1).toString(), pc.value(2).toString()});
        plano.adiciona(pc.value(1).toString(), pc.value(2).toString());
    }

    Linhas l;
    l.campos = QStringList{QStringLiteral("CTC_CODIGO"),        QStringLiteral("CTC_DESCRICAO"),
                           QStringLiteral("PLC_CONTA"),         QStringLiteral("PLC_DESCRICAO"),
                           QStringLiteral("RPG_VALOR"),         QStringLiteral("RPG_VALORPAGO"),
                           QStringLiteral("RPG_VALORPENDENTE"), QStringLiteral("SEM_PLANO_A_PAGAR")};
    for (const auto &[k, s] : somas) {
        const Conta conta = contas.value(k.second);
        l.valores << QVariantList{k.first,           centros.value(k.first), conta.numero,
                                  conta.descricao,   s.valor.toVariant(),    s.pago.toVariant(),
                                  s.pendente.toVariant(), k.second == 0 ? 1 : 0};
    }
    // Inside each centre by account number, the titles on no account last.
    std::stable_sort(l.valores.begin(), l.valores.end(), [](const QVariantList &a, const QVariantList &b) {
        if (a[0].toLongLong() != b[0].toLongLong()) return a[0].toLongLong() < b[0].toLongLong();
        const QString ca = a[2].toString(), cb = b[2].toString();
        if (ca.isEmpty() != cb.isEmpty()) return cb.isEmpty();
        return ca < cb;
    });
    CompletaNiveis(l, plano);
    // The groups run inside each centre: its code ahead of the level.
    l.campos << QStringLiteral("AGROUP1") << QStringLiteral("AGROUP2") << QStringLiteral("AGROUP3");
    const int nivel1 = l.coluna(QStringLiteral("NIVEL1"));
    for (QVariantList &v : l.valores) {
        const QString centro = v[0].toString();
        v << centro + v[nivel1].toString() << centro + v[nivel1 + 1].toString() << centro + v[nivel1 + 2].toString();
    }
    return l;
}

ComandoSql ConsultaAnaliseGeral(TDm &dm, ModeloAnalise modelo, const FiltroAnalise &f)
{
    const bool baixas = f.tipo == TipoAnalise::Baixados;
    const FiltroSql c = CondicoesAnalise(dm, f, baixas);
    // The title's own company, as in the cost-centre analysis: a supplier
    // belongs to no company, so the person's would drop every payable.
    const FiltroSql empresas = FiltroMarcados(QStringLiteral("recpag.emp_codigo"), f.empresas);
    // Every title, those on no account of the chart too (the settled reading
    // once left them out).
    const QString onde = QStringLiteral(" where recpag.rpg_codigo > 0") + c.condicao + empresas.condicao;
    const QVariantList valores = c.valores + empresas.valores;
    const QString juntaTitulo = QStringLiteral(" from recpag") + TrechoSql(kJuntaPlano);
    // The synthetic model sums by account first and then reads each account's
    // number once; the titles on no account come last, their receivables
    // (such as a funeral's) and their payables (such as a bank's charges) on
    // lines of their own, never netted.
    const QString porConta =
        QStringLiteral(") t left join planoconta on planoconta.plc_codigo = t.plc_codigo "
                       "order by planoconta.plc_conta nulls last, planoconta.plc_codigo, t.sem_plano_a_pagar");
    const QString grupo = QStringLiteral(", %1 as sem_plano_a_pagar").arg(TrechoSql(kSemPlanoAPagar));
    const QString agrupa = QStringLiteral(" group by planoconta.plc_codigo, %1").arg(TrechoSql(kSemPlanoAPagar));
    if (modelo == ModeloAnalise::Sintetico && !baixas)
        return {QStringLiteral("select planoconta.plc_conta, planoconta.plc_descricao, t.sem_plano_a_pagar, "
                               "t.rpg_valor, t.rpg_valorpago, t.rpg_valorpendente from (select planoconta.plc_codigo, "
                               "sum(%1) as rpg_valor, sum(%2) as rpg_valorpago, sum(%3) as rpg_valorpendente")
                        .arg(AssinadoAnalise(kValorTitulo), AssinadoAnalise(kPagoTitulo),
                             AssinadoAnalise(kPendenteTitulo)) +
                    grupo + juntaTitulo + onde + agrupa + porConta,
                valores};
    if (modelo == ModeloAnalise::Sintetico)
        return {QStringLiteral("select planoconta.plc_conta, planoconta.plc_descricao, t.sem_plano_a_pagar, "
                               "t.plc_codigo, t.rpg_vlrpago from (select planoconta.plc_codigo, sum(") +
                    TrechoSql(kBaixaAssinada) + QStringLiteral(") as rpg_vlrpago") + grupo + TrechoSql(kJuntaBaixa) +
                    onde + agrupa + porConta,
                valores};
    const QString colunas = QStringLiteral("select planoconta.plc_conta, planoconta.plc_descricao, recpag.rpg_pcldesc, "
                                           "recpag.rpg_documento, %1 as pes_razao, %2 as rpg_historico, "
                                           "%3 as sem_plano_a_pagar, recpag.rpg_dtemissao, recpag.rpg_dtvencimento, ")
                                .arg(QLatin1String(kPessoa), QLatin1String(kHistorico), TrechoSql(kSemPlanoAPagar));
    // The titles on no account: the receivables', then the payables'.
    const QString porContaETipo =
        QStringLiteral(" order by planoconta.plc_conta nulls last, %1, ").arg(TrechoSql(kSemPlanoAPagar));
    if (!baixas)
        return {colunas + QStringLiteral("recpag.rpg_dtbaixa, ") + AssinadoAnalise(kValorTitulo) +
                    QStringLiteral(" as rpg_valor") + juntaTitulo + TrechoSql(kJuntaPessoa) + onde +
                    porContaETipo + ColunaDataAnalise(f.movimento, false) +
                    QStringLiteral(", recpag.rpg_codigo, recpag.rpg_parcela"),
                valores};
    // One row per settled instalment and day.
    return {colunas + QStringLiteral("baixa.bxa_dtbaixa as rpg_dtbaixa, planoconta.plc_codigo, sum(") +
                TrechoSql(kBaixaAssinada) + QStringLiteral(") as rpg_vlrpago") + TrechoSql(kJuntaBaixa) +
                TrechoSql(kJuntaPessoa) + onde +
                QStringLiteral(" group by recpag.rpg_codigo, recpag.rpg_parcela, baixa.bxa_dtbaixa, "
                               "planoconta.plc_conta, planoconta.plc_descricao, recpag.rpg_pcldesc, "
                               "recpag.rpg_documento, recpag.rpg_tipo, pessoa.pes_razao, pessoa.pes_nome, "
                               "recpag.rpg_historico, recpag.rpg_dtemissao, recpag.rpg_dtvencimento, "
                               "planoconta.plc_codigo") +
                porContaETipo + QStringLiteral("baixa.bxa_dtbaixa, recpag.rpg_codigo, recpag.rpg_parcela"),
            valores};
}

void CompletaAnaliseGeral(Linhas &linhas, ModeloAnalise modelo, const TitulosPlano &plano)
{
    CompletaNiveis(linhas, plano);
    if (modelo != ModeloAnalise::Analitico) return;
    const int pessoa = linhas.coluna(QStringLiteral("PES_RAZAO"));
    const int conta = linhas.coluna(QStringLiteral("PLC_CONTA"));
    const int descricao = linhas.coluna(QStringLiteral("PLC_DESCRICAO"));
    linhas.campos << QStringLiteral("PLC_DESCRICAOCTA");
    for (QVariantList &v : linhas.valores) {
        if (v[pessoa].toString().trimmed().isEmpty()) v[pessoa] = kPessoaNaoEncontrada;
        const QString numero = v[conta].toString();
        v << (numero.isEmpty() ? v[descricao].toString() : numero + QStringLiteral("   ") + v[descricao].toString());
    }
}

Linhas AnaliseGeral(TDm &dm, ModeloAnalise modelo, const FiltroAnalise &f)
{
    const ComandoSql c = ConsultaAnaliseGeral(dm, modelo, f);
    Linhas l = LeLinhas(dm, c.sql, c.valores);
    CompletaAnaliseGeral(l, modelo, TitulosPlano::Le(dm));
    return l;
}

QString CampoValorGeral(TipoAnalise tipo)
{
    return tipo == TipoAnalise::Baixados ? QStringLiteral("RPG_VLRPAGO") : QStringLiteral("RPG_VALOR");
}

QString CampoValorCentroCusto(TipoAnalise tipo)
{
    switch (tipo) {
    case TipoAnalise::Pendentes: return QStringLiteral("RPG_VALORPENDENTE");
    case TipoAnalise::Baixados: return QStringLiteral("RPG_VALORPAGO");
    case TipoAnalise::Todos: break;
    }
    return QStringLiteral("RPG_VALOR");
}

TabelaExportacao PlanilhaAnaliseGeral(const Linhas &linhas, ModeloAnalise modelo, TipoAnalise tipo)
{
    QStringList campos{QStringLiteral("NIVEL1"),  QStringLiteral("NIVEL2"),    QStringLiteral("NIVEL3"),
                       QStringLiteral("NV1DESC"), QStringLiteral("NV2DESC"),   QStringLiteral("NV3DESC"),
                       QStringLiteral("PLC_CONTA"), QStringLiteral("PLC_DESCRICAO")};
    const bool baixas = tipo == TipoAnalise::Baixados;
    if (modelo == ModeloAnalise::Sintetico)
        campos << (baixas ? QStringList{QStringLiteral("PLC_CODIGO"), QStringLiteral("RPG_VLRPAGO")}
                          : QStringList{QStringLiteral("RPG_VALOR")});
    else if (!baixas)
        campos << QStringLiteral("RPG_VALOR") << QStringLiteral("RPG_PCLDESC") << QStringLiteral("RPG_DOCUMENTO")
               << QStringLiteral("RPG_DTEMISSAO") << QStringLiteral("RPG_DTVENCIMENTO") << QStringLiteral("RPG_DTBAIXA")
               << QStringLiteral("PES_RAZAO") << QStringLiteral("RPG_HISTORICO");
    else
        campos << QStringLiteral("PLC_DESCRICAOCTA") << QStringLiteral("RPG_PCLDESC") << QStringLiteral("RPG_DOCUMENTO")
               << QStringLiteral("PES_RAZAO") << QStringLiteral("RPG_HISTORICO") << QStringLiteral("RPG_DTEMISSAO")
               << QStringLiteral("RPG_DTVENCIMENTO") << QStringLiteral("RPG_DTBAIXA") << QStringLiteral("PLC_CODIGO")
               << QStringLiteral("RPG_VLRPAGO");
    std::vector<ColunaPlanilha> colunas;
    for (const QString &c : campos) colunas.emplace_back(c, c);
    return TabelaDasLinhas(linhas, colunas);
}

// ---- layouts

namespace {

struct RotulosAnalise {
    const char *inicial, *final, *periodo, *movimento, *tipo, *empresa;
};

// The echo of the filters under the common header; returns the band's height.
double EcoAnaliseCabecalho(Banda &cab, const EcoAnalise &eco, const RotulosAnalise &r, double largura)
{
    const auto t = [](const char *s) { return QString::fromUtf8(s); };
    const double altura = EcoaFiltros(cab, 18,
                                      {{t(r.inicial), eco.contaInicial},
                                       {t(r.final), eco.contaFinal},
                                       {t(r.periodo), eco.periodo},
                                       {t(r.movimento), eco.movimento},
                                       {t(r.tipo), eco.tipo},
                                       {t(r.empresa), eco.empresa}},
                                      largura);
    cab.linha(0, 19 + altura, largura, 19 + altura);
    return 20 + altura;
}

Controle &SomaAnalise(Banda &b, double x, double largura, const QString &campo, const QString &prefixo)
{
    Controle &s = Negrito(b.soma(x, 0.5, largura, 5, campo, kMascaraAnalise));
    s.alinhamento = Qt::AlignRight;
    s.texto = prefixo;
    return s;
}

// A group keyed by the field, where the titles on no account of the chart
// (the field alike for all of them) make two groups, the receivables' and the
// payables', each with its own sum: a funeral is never summed with the bank's
// charges.
Grupo &GrupoAnalise(Relatorio &r, const QString &campo)
{
    Grupo &g = r.adicionaGrupo(campo);
    g.chave = [campo](const Registro &registro) {
        return QVariant(registro.texto(campo) + u'|' + registro.texto(QStringLiteral("SEM_PLANO_A_PAGAR")));
    };
    return g;
}

// The three level groups keyed by `chaves`, headed by the level's account and
// ended by its sum; the sums of levels 2 and 1 open with "(=)   ".
void GruposNiveis(Relatorio &r, const QStringList &chaves, const QString &valor, double xValor, double larguraValor,
                  double recuo)
{
    const double l = r.papel.larguraUtil();
    const QString titulos[] = {QStringLiteral("NV1DESC"), QStringLiteral("NV2DESC"), QStringLiteral("NV3DESC")};
    for (int k = 0; k < 3; ++k) {
        Grupo &g = GrupoAnalise(r, chaves[k]);
        g.cabecalho.altura = 5.5;
        Negrito(g.cabecalho.campo(recuo + k * 4, 0.5, l - recuo - k * 4, 5, titulos[k]));
        g.rodape.altura = 6;
        SomaAnalise(g.rodape, xValor - 60, larguraValor + 60, valor, k < 2 ? QStringLiteral("(=)   ") : QString());
    }
}

void ResultadoAnalise(Relatorio &r, const QString &rotulo, const QString &valor)
{
    const double l = r.papel.larguraUtil();
    r.resumo.altura = 8;
    r.resumo.linha(0, 1, l, 1);
    Controle &s = SomaAnalise(r.resumo, l - 120, 120, valor, rotulo);
    s.caixa.moveTop(2);
}

// One line per account: number, description, value.
void LinhaContaAnalise(Relatorio &r, const QString &valor)
{
    const double l = r.papel.larguraUtil();
    Banda &d = r.detalhe;
    d.altura = 5;
    d.campo(12, 0, 28, 5, QStringLiteral("PLC_CONTA"));
    d.campo(40, 0, l - 82, 5, QStringLiteral("PLC_DESCRICAO"));
    d.campo(l - 40, 0, 40, 5, valor, kMascaraAnalise).alinhamento = Qt::AlignRight;
}

}  // namespace

std::unique_ptr<Relatorio> RelatorioAnaliseCentroCusto(const Linhas &linhas, TipoAnalise tipo, const EcoAnalise &eco)
{
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Análise de resultado por centro de custo");
    r->papel = Papel::A4();
    const double l = r->papel.larguraUtil();
    r->cabecalhoPagina.altura =
        EcoAnaliseCabecalho(r->cabecalhoPagina, eco,
                            {"P.CONTAS INCIAL :", "P.CONTAS FINAL :", "PERÍODO :", "MOVIMENTO :", "TIPO :",
                             "EMPRESA :"},
                            l);
    const QString valor = CampoValorCentroCusto(tipo);
    Grupo &centro = r->adicionaGrupo(QStringLiteral("CTC_CODIGO"));
    centro.cabecalho.altura = 7;
    Negrito(centro.cabecalho.rotulo(0, 1, 16, 5, QStringLiteral("C.Custo")));
    Negrito(centro.cabecalho.campo(16, 1, l - 16, 5, QStringLiteral("CTC_DESCRICAO")));
    GruposNiveis(*r, {QStringLiteral("AGROUP1"), QStringLiteral("AGROUP2"), QStringLiteral("AGROUP3")}, valor, l - 40,
                 40, 4);
    LinhaContaAnalise(*r, valor);
    r->dados = DadosDasLinhas(linhas);
    ResultadoAnalise(*r, QStringLiteral("RESULTADO GERAL: "), valor);
    return r;
}

std::unique_ptr<Relatorio> RelatorioAnaliseGeral(const Linhas &linhas, ModeloAnalise modelo, TipoAnalise tipo,
                                                 bool historico, const EcoAnalise &eco)
{
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Análise de resultados geral");
    const bool baixas = tipo == TipoAnalise::Baixados;
    const bool analitico = modelo == ModeloAnalise::Analitico;
    r->papel = analitico ? Papel::A4Paisagem() : Papel::A4();
    const double l = r->papel.larguraUtil();
    r->cabecalhoPagina.altura = EcoAnaliseCabecalho(
        r->cabecalhoPagina, eco,
        {"P.Contas Incial :", "P.Contas Final :", "Período :", "Movimento :", "Tipo :", "Empresa :"}, l);
    const QString valor = CampoValorGeral(tipo);
    const QString resultado = baixas ? QStringLiteral("Resultado :  ")
                              : analitico ? QStringLiteral("RESULTADO :  ")
                                          : QStringLiteral("RESULTADO : ");
    GruposNiveis(*r, {QStringLiteral("NIVEL1"), QStringLiteral("NIVEL2"), QStringLiteral("NIVEL3")}, valor, l - 40, 40,
                 0);
    r->dados = DadosDasLinhas(linhas);
    ResultadoAnalise(*r, resultado, valor);
    if (!analitico) {
        LinhaContaAnalise(*r, valor);
        return r;
    }
    r->cabecalhoSoNaPrimeiraPagina = baixas;
    const auto colunas = ColunasRelatorio({{"", "RPG_DOCUMENTO", 40},
                                           {"", "RPG_PCLDESC", 20},
                                           {"", "PES_RAZAO", 0},
                                           {"", "RPG_DTEMISSAO", 24},
                                           {"", "RPG_DTVENCIMENTO", 24},
                                           {"", "RPG_DTBAIXA", 24},
                                           {"", "", 40, ",0.00", Qt::AlignRight}},
                                          l - 12);
    const char *const titulos[2][7] = {
        {"DOCUMENTO", "PARCELA", "PESSOA", "EMISSAO", "VENCIMENTO", "BAIXA", "VALOR"},
        {"Documento", "Parcela", "Pessoa", "Emissão", "Vencimento", "Baixa", "Valor"}};
    Grupo &conta = GrupoAnalise(*r, QStringLiteral("PLC_CONTA"));
    Banda &cab = conta.cabecalho;
    cab.altura = 11;
    Negrito(cab.campo(12, 0.5, l - 12, 5, QStringLiteral("PLC_DESCRICAOCTA")));
    Banda &d = r->detalhe;
    d.altura = px(historico ? 36 : 16);
    for (size_t i = 0; i < colunas.size(); ++i) {
        const ColunaListagem &c = colunas[i];
        Controle &t = Negrito(cab.rotulo(12 + c.x, 5.5, c.largura, 5, QString::fromUtf8(titulos[baixas ? 1 : 0][i])));
        t.alinhamento = c.alinhamento;
        Controle &k = d.campo(12 + c.x, 0, c.largura - 1, px(16), c.campo.isEmpty() ? valor : c.campo, c.mascara);
        k.alinhamento = c.alinhamento;
    }
    if (historico) d.campo(12, px(17), l - 12, px(16), QStringLiteral("RPG_HISTORICO"));
    conta.rodape.altura = 6;
    SomaAnalise(conta.rodape, l - 100, 100, valor, QString());
    return r;
}

}  // namespace velkor
