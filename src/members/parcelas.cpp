#include "members/parcelas.h"

#include "core/base/sqlliterals.h"
#include "core/base/carimbos.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/base/validacoes.h"
#include "core/database/auditoria.h"
#include "core/database/colunas.h"
#include "core/database/datas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/linhas.h"
#include "core/database/listagem.h"
#include "core/database/preparados.h"
#include "core/database/rotinasbanco.h"
#include "members/titulosmembro.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace velkor {

namespace {
namespace nat = constantes::natureza;
namespace ori = constantes::origem;

// The automatic run answers to the main window: it has no screen of its own.
const QString FormAutomatico = QStringLiteral("TFrmVelkor");
const QString TelaAutomatico = QStringLiteral("CARNÊ AUTOMATICO");
const QString EventoGerada = QStringLiteral("MENSALIDADE GERADA");

QString numero(qint64 n) { return QString::number(n); }

// The open monthly fees (recpag as r) of the member `membro` names.
QString contaEmAberto(const QString &membro)
{
    return QStringLiteral("select coalesce(count(r.rpg_codigo),0) from recpag r where r.pes_codigo = ") + membro +
           QStringLiteral(" and r.rpg_tipo = 1 and r.rpg_natureza = 1 and coalesce(r.rpg_vlrpendente,0) > 0 "
                          "and coalesce(r.rpg_agrupamento,0) = 0");
}
// The member's open monthly fees, given the member as the one value.
const QString ContaEmAberto = contaEmAberto(QStringLiteral("?"));

// The monthly fees (recpag as r) that billed a month of the member: a fee a
// renegotiation absorbed (type 3) billed its month too, inside the
// renegotiation, so that month is never billed again.
const QString MensalidadeCobrada = QStringLiteral("r.rpg_tipo in (1,3) and r.rpg_natureza = 1");

const ColunasRegistro<ResumoMembro> &colunasResumo()
{
    static const ColunasRegistro<ResumoMembro> c = [] {
        ColunasRegistro<ResumoMembro> t;
        t.texto(QStringLiteral("pes_nome"), &ResumoMembro::nome)
            .data(QStringLiteral("pes_dtvencimento"), &ResumoMembro::vencimento)
            .inteiro(QStringLiteral("pes_diacobranca"), &ResumoMembro::dia);
        return t;
    }();
    return c;
}

// The member as the automatic booklet holds him: the plan, collector and city
// stay as read (null included), to be bound again.
struct MembroCarne {
    QString nome, contrato;
    int empresa = 0, parcelas = 0;
    int dia = 0;    // his billing day as stored
    QDate proximo;  // his next due date
    QVariant plano, cobrador, cidade;
};
const ColunasRegistro<MembroCarne> &colunasMembroCarne()
{
    static const ColunasRegistro<MembroCarne> c = [] {
        using M = MembroCarne;
        ColunasRegistro<M> t;
        t.texto(QStringLiteral("pes_nome"), &M::nome)
            .texto(QStringLiteral("pes_contrato"), &M::contrato)
            .inteiro(QStringLiteral("emp_codigo"), &M::empresa)
            .inteiro(QStringLiteral("pes_qtdepcl"), &M::parcelas)
            .inteiro(QStringLiteral("pes_diacobranca"), &M::dia)
            .data(QStringLiteral("pes_dtvencimento"), &M::proximo);
        const std::pair<const char *, QVariant M::*> lidos[] = {
            {"pla_codigo", &M::plano}, {"col_codcobrador", &M::cobrador}, {"cid_codigo", &M::cidade}};
        for (const auto &[coluna, membro] : lidos)
            t.leitura(QString::fromLatin1(coluna), [membro](M &m, const QVariant &v) { m.*membro = v; });
        return t;
    }();
    return c;
}

// What else the booklet needs of the member, his plan, company and collector.
struct ContextoCarne {
    int abertas = 0, centroCusto = 0;
    QDate ultimo;
    QVariant valor;  // as read: empty stays empty
    Taxa taxa;
    bool temPlano = false, geraTarefa = false;
    QString descricaoPlano, cidade;
    QVariant colaboradorTarefa;
};
const ColunasRegistro<ContextoCarne> &colunasContextoCarne()
{
    static const ColunasRegistro<ContextoCarne> c = [] {
        using C = ContextoCarne;
        ColunasRegistro<C> t;
        t.inteiro(QStringLiteral("abertas"), &C::abertas)
            .data(QStringLiteral("ultimo"), &C::ultimo)
            .leitura(QStringLiteral("pla_valor"), [](C &c, const QVariant &v) { c.valor = v; })
            .texto(QStringLiteral("pla_descricao"), &C::descricaoPlano)
            .leitura(QStringLiteral("pla_taxa"), [](C &c, const QVariant &v) { c.taxa = Taxa::fromVariant(v); })
            .leitura(QStringLiteral("pla_codigo"), [](C &c, const QVariant &v) { c.temPlano = !v.isNull(); })
            .inteiro(QStringLiteral("ctc_codigo"), &C::centroCusto)
            .leitura(QStringLiteral("cidade"), [](C &c, const QVariant &v) {
                c.cidade = v.isNull() ? QStringLiteral("-") : v.toString().trimmed();
            })
            .leitura(QStringLiteral("col_geratarefa"), [](C &c, const QVariant &v) { c.geraTarefa = v.toInt() == 1; })
            .leitura(QStringLiteral("emp_coltarefa"), [](C &c, const QVariant &v) { c.colaboradorTarefa = v; });
        return t;
    }();
    return c;
}
}  // namespace

std::optional<QString> CodigoBarrasTitulo(qint64 serie, int parcela)
{
    if (serie < 1 || serie > SerieMaximaBarras || parcela < 1 || parcela > ParcelaMaximaBarras) return std::nullopt;
    const QString doze = QStringLiteral("987") + QStringLiteral("%1").arg(serie, 7, 10, QLatin1Char('0')) +
                         QStringLiteral("%1").arg(parcela, 2, 10, QLatin1Char('0'));
    return doze + DigitoEan13(doze);
}

QDate VencimentoParcela(const QDate &base, int meses) { return base.addMonths(meses); }

namespace {
// The month's last day, or 28/02 (where the billing-day change cuts every
// later day, leap years included): a date there may stand for a later day.
bool fimDoMes(const QDate &data)
{
    return data.day() == data.daysInMonth() || (data.month() == 2 && data.day() == 28);
}
}  // namespace

int DiaDeCobranca(int diaGravado, const QDate &proximoVencimento, const QDate &ultimaMensalidade)
{
    if (diaGravado >= 1 && diaGravado <= 31) return diaGravado;
    if (!proximoVencimento.isValid()) return ultimaMensalidade.isValid() ? ultimaMensalidade.day() : 0;
    // A shorter month's end may stand for a later day, which his last fee then shows.
    const int dia = proximoVencimento.day();
    return fimDoMes(proximoVencimento) && ultimaMensalidade.isValid() ? std::max(dia, ultimaMensalidade.day()) : dia;
}

bool DataNoDiaDeCobranca(const QDate &data, int dia)
{
    if (!data.isValid() || dia < 1 || dia > 31) return false;
    return data.day() == dia || (data.day() < dia && fimDoMes(data));
}

int DiaDaData(const QDate &data, int dia)
{
    if (!data.isValid()) return dia;
    return DataNoDiaDeCobranca(data, dia) ? dia : data.day();
}

QString TextoDia(int dia) { return dia > 0 ? QStringLiteral("%1").arg(dia, 2, 10, QLatin1Char('0')) : QString(); }

QDate VencimentoNoDia(const QDate &base, int meses, int dia)
{
    if (!base.isValid()) return {};
    const QDate mes = QDate(base.year(), base.month(), 1).addMonths(meses);
    return QDate(mes.year(), mes.month(), std::clamp(dia, 1, mes.daysInMonth()));
}

QDate ProximoVencimentoNoDia(int dia, const QDate &hoje)
{
    if (dia < 1 || dia > 31 || !hoje.isValid()) return {};
    return VencimentoNoDia(hoje, dia < hoje.day() ? 1 : 0, dia);
}

int QtdeParcelasEmAberto(TDm &dm, qint64 membro) { return PrimeiroValor(dm, ContaEmAberto, {membro}).toInt(); }

ValorPlano ConfereValorPlano(int plano, const QString &descricao, bool existe, const QVariant &valor)
{
    const QString nome = descricao.trimmed().isEmpty() ? QString::number(plano) : descricao.trimmed();
    if (plano <= 0) return {std::nullopt, QStringLiteral("O associado não possui plano.")};
    if (!existe) return {std::nullopt, QStringLiteral("O plano ") + nome + QStringLiteral(" não existe mais no cadastro de planos.")};
    const Money v = Money::fromVariant(valor);
    if (valor.isNull() || v <= Money())
        return {std::nullopt, QStringLiteral("O plano ") + nome + QStringLiteral(" está sem valor de mensalidade.")};
    return {v, QString()};
}

ValorPlano LeValorPlano(TDm &dm, int plano, const QString &descricao)
{
    const Linhas l =
        LeLinhas(dm, QStringLiteral("select pla_descricao, pla_valor from plano where pla_codigo = ?"), {plano});
    if (l.vazio()) return ConfereValorPlano(plano, descricao, false, {});
    const QString lida = l.valor(0, QStringLiteral("PLA_DESCRICAO")).toString();
    return ConfereValorPlano(plano, lida.trimmed().isEmpty() ? descricao : lida, true,
                             l.valor(0, QStringLiteral("PLA_VALOR")));
}

std::optional<MembroGeracao> CarregaMembroGeracao(TDm &dm, qint64 membro)
{
    const Linhas l = LeLinhas(
        dm,
        QStringLiteral("select coalesce(p.pla_codigo,0) pla_codigo, pl.pla_descricao, pl.pla_valor, "
                       "p.pes_dtcadastro, p.pes_nome, p.pes_dtvencimento, "
                       "coalesce(p.pes_qtdepcl,0) pes_qtdepcl, coalesce(p.col_codcobrador,0) col_codcobrador, "
                       "coalesce(e.ctc_codigo,0) ctc_codigo from pessoa p "
                       "left join plano pl on pl.pla_codigo = p.pla_codigo "
                       "inner join empresa e on e.emp_codigo = p.emp_codigo "
                       "where p.pes_natureza = 1 and p.pes_codigo = ?"),
        {membro});
    if (l.vazio()) return std::nullopt;
    MembroGeracao m;
    m.codigo = membro;
    m.plano = l.valor(0, QStringLiteral("PLA_CODIGO")).toInt();
    m.descricaoPlano = l.valor(0, QStringLiteral("PLA_DESCRICAO")).toString().trimmed();
    m.valorPlano = Money::fromVariant(l.valor(0, QStringLiteral("PLA_VALOR")));
    m.cadastro = l.valor(0, QStringLiteral("PES_DTCADASTRO")).toDate();
    m.nome = l.valor(0, QStringLiteral("PES_NOME")).toString();
    m.vencimento = l.valor(0, QStringLiteral("PES_DTVENCIMENTO")).toDate();
    m.qtdeParcelas = l.valor(0, QStringLiteral("PES_QTDEPCL")).toInt();
    m.cobrador = l.valor(0, QStringLiteral("COL_CODCOBRADOR")).toInt();
    m.centroCusto = l.valor(0, QStringLiteral("CTC_CODIGO")).toInt();
    return m;
}

std::optional<ResumoMembro> CarregaResumoMembro(TDm &dm, qint64 membro)
{
    auto r = colunasResumo().primeiro(dm,
                                      QStringLiteral("select pes_nome, pes_dtvencimento, pes_diacobranca from pessoa "
                                                     "where pes_natureza = 1 and pes_codigo = ?"),
                                      {membro});
    if (r) r->dia = DiaDeCobranca(r->dia, r->vencimento);
    return r;
}

std::optional<Money> ValorTitulo(TDm &dm, qint64 serie, int parcela)
{
    const Linhas l = LeLinhas(dm, QStringLiteral("select rpg_valor from recpag where rpg_codigo = ? and rpg_parcela = ?"),
                              {serie, parcela});
    if (l.vazio()) return std::nullopt;
    return Money::fromVariant(l.valores.at(0).at(0));
}

namespace {
// The hand booklet's refusal when the member already has a monthly fee in one
// of the months it would bill; read with his row held, so that a booklet
// another workstation has just committed for him is counted.
std::optional<Desfecho> recusaSobreposicao(TDm &dm, qint64 membro, const PedidoGeracao &pedido)
{
    const QDate ultimo = VencimentoParcela(pedido.base, pedido.quantidade - 1);
    // Whole months: a fee on another day of a month the range bills bills that month twice.
    const QDate desde(pedido.base.year(), pedido.base.month(), 1);
    const QDate ate(ultimo.year(), ultimo.month(), ultimo.daysInMonth());
    const Linhas sobrepostas =
        LeLinhas(dm,
                 QStringLiteral("select count(r.rpg_codigo), min(iif(r.rpg_tipo = 3, r.rpg_dtvencimento, null)), "
                                "max(iif(r.rpg_tipo = 3, r.rpg_dtvencimento, null)) from recpag r where ") +
                     MensalidadeCobrada +
                     QStringLiteral(" and coalesce(r.rpg_origem,0) <> 10 and r.pes_codigo = ? "
                                    "and r.rpg_dtvencimento between ? and ?"),
                 {membro, desde, ate});
    if (sobrepostas.valores.at(0).at(0).toInt() == 0) return std::nullopt;
    const QDate primeiraRenegociada = sobrepostas.valores.at(0).at(1).toDate();
    const QDate ultimaRenegociada = sobrepostas.valores.at(0).at(2).toDate();
    if (!primeiraRenegociada.isValid()) return Desfecho::recusado(ParcelasSobrepostas);
    return Desfecho::recusado(ParcelasSobrepostas + u'\n' +
                              MensalidadesRenegociadasNoIntervalo.arg(
                                  primeiraRenegociada.toString(QStringLiteral("MM/yyyy")),
                                  ultimaRenegociada.toString(QStringLiteral("MM/yyyy"))));
}

// What the hand booklet cannot be made without, each missing thing named.
std::optional<Desfecho> recusaConfiguracao(const MembroGeracao &membro, const PedidoGeracao &pedido)
{
    const TInfoCfg &cfg = sessao().InfoCfg;
    if (membro.centroCusto == 0 || cfg.Cfg_PclRecebimento == 0) {
        QStringList faltam;
        if (membro.centroCusto == 0) faltam << QStringLiteral("O centro de custo não está configurado.");
        if (cfg.Cfg_PclRecebimento == 0)
            faltam << QStringLiteral("O plano de contas de mensalidade não está configurado, vá até o cadastro de "
                                     "empresa e altere.");
        if (cfg.Cfg_PclTxAdesao == 0)
            faltam << QStringLiteral("O plano de contas de taxa de adesão não está configurado, vá até as "
                                     "configurações e altere.");
        return Desfecho::recusado(faltam.join(u'\n'));
    }
    if (pedido.quantidade > ParcelaMaximaBarras) return Desfecho::recusado(BarrasForaDoLimite);
    // A blank or unreadable fee is no fee of 0,00.
    if (pedido.taxaAdesao && (!pedido.valorTaxa || *pedido.valorTaxa <= Money()))
        return Desfecho::recusado(TaxaAdesaoInvalida);
    if (pedido.taxaAdesao && !membro.cadastro.isValid())
        return Desfecho::recusado(QStringLiteral("O associado não possui data de cadastro para o vencimento da taxa."));
    return std::nullopt;
}
}  // namespace

Desfecho GeraParcelasManual(TDm &dm, const MembroGeracao &membro, const PedidoGeracao &pedido, const QString &tela)
{
    const TInfoCfg &cfg = sessao().InfoCfg;
    const int n = pedido.quantidade;
    if (n <= 0 || !pedido.base.isValid())
        return Desfecho::recusado(QStringLiteral("Informe a quantidade de parcelas e a data do primeiro vencimento."));
    OpcoesGravacao o;
    o.form = tela;
    o.falha = ErroGerarMensalidade;
    o.caixa = MsgErro;
    // The member's editor saving him at the same moment holds his row: the
    // booklet waits for it and runs again.
    return ExecutaGravacaoRepetindo(dm, o, [&]() -> Desfecho {
        // His billing day as stored now, his row held for the booklet: the
        // base keeps it when it falls on it (28/02 for the 30th), else the
        // base's day is his new one.
        const int diaGravado =
            PrimeiroValor(dm,
                          QStringLiteral("select pes_diacobranca from pessoa where pes_natureza = 1 and pes_codigo = ? "
                                         "with lock"),
                          {membro.codigo})
                .toInt();
        // Checked on every run, once his row is held: a booklet another
        // workstation committed for him while this one waited is in the
        // months now.
        if (auto recusa = recusaSobreposicao(dm, membro.codigo, pedido)) return *recusa;
        if (auto recusa = recusaConfiguracao(membro, pedido)) return *recusa;
        const ValorPlano plano = LeValorPlano(dm, membro.plano, membro.descricaoPlano);
        if (!plano.valor) return Desfecho::recusado(plano.motivo + u'\n' + NenhumaMensalidadeGerada, MsgAlerta);
        const Money valorPlano = *plano.valor;
        const int dia = DiaDaData(pedido.base, diaGravado);
        const QDateTime agora = QDateTime::currentDateTime();
        const int empresa = sessao().InfoUsuario.Usr_EmpCodigo;
        QList<TituloMembro> titulos;
        const auto titulo = [&](qint64 serie, int parcela, int natureza, int plc, const QDate &venc, const Money &valor,
                                const QString &rotulo) {
            TituloMembro t;
            t.serie = serie;
            t.parcela = parcela;
            t.origem = ori::GeracaoManual;
            t.natureza = natureza;
            t.empresa = empresa;
            t.membro = membro.codigo;
            t.planoConta = plc;
            t.cobrador = membro.cobrador;
            t.vencimento = venc;
            t.valor = valor;
            t.rotulo = rotulo;
            t.barras = CodigoBarrasTitulo(serie, parcela).value_or(QString());
            t.geradoEm = agora;
            return t;
        };
        const qint64 serie = dm.GeraCodigo(QStringLiteral("gen_recpag"));
        if (serie > SerieMaximaBarras) return Desfecho::recusado(BarrasForaDoLimite, MsgErro);
        if (pedido.taxaAdesao) {
            const qint64 serieTaxa = dm.GeraCodigo(QStringLiteral("gen_recpag"));
            if (serieTaxa > SerieMaximaBarras) return Desfecho::recusado(BarrasForaDoLimite, MsgErro);
            titulos << titulo(serieTaxa, 1, nat::TaxaAdesao, cfg.Cfg_PclTxAdesao, membro.cadastro, *pedido.valorTaxa,
                              RotuloParcela(1, 1));
        }
        // The first fee on the base as typed (28/02 of a leap year for the
        // 30th too), the others on the billing day.
        for (int i = 1; i <= n; ++i)
            titulos << titulo(serie, i, nat::Mensalidade, cfg.Cfg_PclRecebimento,
                              i == 1 ? pedido.base : VencimentoNoDia(pedido.base, i - 1, dia), valorPlano,
                              RotuloParcela(i, n));
        InsereTitulosMembro(dm, titulos, membro.centroCusto);
        const QDate proximo = VencimentoNoDia(pedido.base, n, dia);
        dm.executa(QStringLiteral("update pessoa set pes_dtvencimento = ?, pes_diacobranca = ? "
                                  "where pes_natureza = 1 and pes_codigo = ?"),
                   {proximo, dia, membro.codigo});
        const QStringList texto = {
            QStringLiteral("QTDE DE PARCELAS : ") + numero(n),
            QStringLiteral("PRIMEIRO VCTO : ") + formataData(pedido.base),
            QStringLiteral("GERAR TAXA DE ADESÃO : ") + (pedido.taxaAdesao ? QStringLiteral("SIM") : QStringLiteral("NÃO")),
            QStringLiteral("PLC TX ADESÃO ATUAL : ") + numero(cfg.Cfg_PclTxAdesao),
            QStringLiteral("VLR TX ADESÃO ATUAL : ") + pedido.valorTaxa.value_or(Money()).toBr(),
            QStringLiteral("PLC RECEBIMENTO ATUAL : ") + numero(cfg.Cfg_PclRecebimento),
            QStringLiteral("VLR MENSALIADDE ATUAL : ") + valorPlano.toBr(),
            QStringLiteral("ALTERADO VENCIMENTO DO ASSOCIADO PARA : ") + formataData(proximo),
        };
        GravaEventoPessoa(numero(membro.codigo), tela, EventoGerada, false, QStringLiteral("0"),
                          texto.join(u'\r'));
        return Desfecho::feito(MensalidadeGerada);
    });
}

namespace {
// The booklet task in the caller's transaction, for a collector who generates
// tasks; `colaborador` is the company's task staff member.
void insereTarefa(ComandosPreparados &sql, int tipo, qint64 membro, qint64 serie, const QString &descricao,
                  const QVariant &colaborador)
{
    QString texto = descricao;
    const QString filhos = sessao().InfoCfg.Cfg_PrtFilho.trimmed();
    if (!filhos.isEmpty()) {
        if (const auto codigos = CodigosDaLista(filhos); codigos && !codigos->isEmpty()) {
            FiltroSql filhosDoMembro{QStringLiteral("select dep_dtnascimento from dependente where dep_tipo = 0 "
                                                    "and pes_codigo = ?"),
                                     {membro}};
            filhosDoMembro.acrescentaLista(QStringLiteral("prt_codigo"), *codigos);
            QSqlQuery &q = sql.executa(filhosDoMembro.condicao, filhosDoMembro.valores);
            bool maior = false;
            while (ProximaLinha(sql.dm(), q))
                if (CalculaIdade(q.value(0).toDate()) >= 21) maior = true;
            q.finish();
            if (maior) texto += u'*';
        }
    }
    sql.executa(QStringLiteral("insert into tarefa (tar_codigo, rpg_codigo, pes_codigo, tar_descricao, tar_dtcriacao, "
                               "tar_hrcriacao, col_codigo, tar_microloggerou, tar_tipo) "
                               "values (gen_id(gen_tarefa,1), ?, ?, ?, current_date, ?, ?, ?, ?)"),
                {serie, membro, CortaComoGravado(texto, 400), horaAtual(), colaborador.toInt(), UsuarioLog(), tipo});
}

// One run of the automatic booklet over a list of members, on statements
// prepared once for the run. Each member is all or nothing and is committed
// (or undone) on his own, letting his row go; when the caller holds a
// transaction, each member is a savepoint of it.
class Carnes {
public:
    explicit Carnes(TDm &dm, std::function<void(qint64)> junto = {})
        : m_dm(dm), m_sql(dm), m_propria(!dm.emTransacao()), m_junto(std::move(junto))
    {
    }
    ~Carnes()
    {
        // Every member's work is already committed or undone: what is left is empty.
        if (m_propria && m_dm.emTransacao()) {
            try {
                m_dm.ConfirmaTransacao();
            } catch (const std::exception &e) {
                RegistraFalha(e, QString(), FormAutomatico);
            }
        }
    }
    Carnes(const Carnes &) = delete;
    Carnes &operator=(const Carnes &) = delete;

    Desfecho gera(qint64 membro)
    {
        for (int tentativa = 1;; ++tentativa) {
            try {
                return m_propria ? geraConfirmando(membro) : geraNoPontoDeSalvamento(membro);
            } catch (const ErroBanco &e) {
                desfaz();
                // The member's row was held by another run that has just committed:
                // a new transaction sees its booklet.
                if (e.registroEmUso() && m_propria && tentativa < 3) continue;
                RegistraFalha(e, e.sql(), FormAutomatico);
                // A text the database cannot keep is named, a refusal of this member's booklet.
                if (e.textoRecusado()) return DesfechoDaFalha(e, QString());
            } catch (const std::exception &e) {
                desfaz();
                RegistraFalha(e, QString(), FormAutomatico);
            }
            Desfecho d = Desfecho::erro(ErroParcelamentoAutomatico);
            d.caixa = MsgErro;
            return d;
        }
    }

private:
    Desfecho geraConfirmando(qint64 membro)
    {
        // A failure may have ended the run's transaction (a lost link): a new one.
        if (!m_dm.emTransacao()) m_dm.IniciaTransacao();
        const Desfecho d = automatico(membro);
        if (d.ok() && m_junto) m_junto(membro);
        if (d.ok()) m_dm.ConfirmaEContinua();
        else m_dm.DesfazEContinua();
        return d;
    }

    Desfecho geraNoPontoDeSalvamento(qint64 membro)
    {
        Transacao t(m_dm);
        const Desfecho d = automatico(membro);
        if (d.ok() && m_junto) m_junto(membro);
        if (d.ok()) t.confirma();
        return d;
    }

    void desfaz()
    {
        if (!m_propria || !m_dm.emTransacao()) return;  // a savepoint undoes itself
        try {
            m_dm.DesfazEContinua();
        } catch (const std::exception &) {
            try {
                m_dm.CancelaTransacao();
            } catch (const std::exception &) {
            }
        }
    }

    Desfecho automatico(qint64 membro);

    TDm &m_dm;
    ComandosPreparados m_sql;
    const bool m_propria;  // the run's own transaction, not the caller's
    std::function<void(qint64)> m_junto;  // the caller's writes in each booklet's transaction
};

Desfecho Carnes::automatico(qint64 membro)
{
    const TInfoCfg &cfg = sessao().InfoCfg;
    // Another workstation generating for the same member waits here until it
    // is done, and then counts its new booklet. An excluded or cancelled
    // member gets none, whoever received his payment.
    QSqlQuery *q = &m_sql.executa(QStringLiteral("select pes_nome, pes_contrato, emp_codigo, "
                                                 "coalesce(pes_qtdepcl,0) pes_qtdepcl, pla_codigo, "
                                                 "col_codcobrador, cid_codigo, pes_dtvencimento, pes_diacobranca from pessoa "
                                                 "where pes_natureza = 1 and pes_codigo = ? and coalesce(pes_excluido,0) = 0 "
                                                 "and coalesce(pes_situacao,1) <> 0 with lock"),
                                  {membro});
    if (!ProximaLinha(m_dm, *q)) {
        q->finish();
        return Desfecho::feito();
    }
    MembroCarne m;
    colunasMembroCarne().le(m_sql.linha(*q), m);
    q->finish();
    const QString &nome = m.nome;
    const int empresa = m.empresa;
    const int n = m.parcelas;
    const QVariant &plano = m.plano;
    const QVariant &codigoCobrador = m.cobrador;
    const int cobrador = codigoCobrador.toInt();
    const QVariant &codigoCidade = m.cidade;
    if (n <= 0) return Desfecho::feito();  // no booklet size: nothing is touched

    // Everything else the booklet needs, read in one go once the row is held.
    q = &m_sql.executa(QStringLiteral("select (") + ContaEmAberto +
                           QStringLiteral(") abertas, (select max(r.rpg_dtvencimento) from recpag r where ") +
                           MensalidadeCobrada +
                           QStringLiteral(" and r.pes_codigo = ?) ultimo, "
                                          "pl.pla_valor, pl.pla_taxa, pl.pla_codigo, pl.pla_descricao, "
                                          "(select coalesce(e.ctc_codigo,0) from empresa e where e.emp_codigo = ?) "
                                          "ctc_codigo, "
                                          "(select c.cid_descricao || '-' || coalesce(c.cid_uf,'') from cidade c "
                                          "where c.cid_codigo = ?) cidade, "
                                          "(select coalesce(c.col_geratarefa,0) from colaborador c "
                                          "where c.col_codigo = ?) col_geratarefa, "
                                          "(select e.emp_coltarefa from empresa e where e.emp_codigo = ?) emp_coltarefa "
                                          "from rdb$database left join plano pl on pl.pla_codigo = ?"),
                       {membro, membro, empresa, codigoCidade, codigoCobrador,
                        sessao().InfoUsuario.Usr_EmpCodigo, plano});
    ProximaLinha(m_dm, *q);
    ContextoCarne c;
    colunasContextoCarne().le(m_sql.linha(*q), c);
    q->finish();
    const int abertas = c.abertas;
    const QDate ultimo = c.ultimo;
    const Taxa taxa = c.taxa;
    const int centroCusto = c.centroCusto;
    const QString cidade = c.cidade;
    const bool geraTarefa = c.geraTarefa;
    const QVariant colaboradorTarefa = c.colaboradorTarefa;
    if (abertas > cfg.Cfg_QtdePclAut) return Desfecho::feito();

    // A booklet he is due and cannot have yet: refused, naming him and all
    // that is missing, so that he stays due until a run can make it.
    const auto recusa = [&m](const QStringList &motivos) {
        return Desfecho::recusado(QStringLiteral("Contrato %1 (%2): %3")
                                      .arg(m.contrato.trimmed(), m.nome.trimmed(), motivos.join(u' ')),
                                  MsgAlerta);
    };
    QStringList faltam;
    if (!ultimo.isValid()) faltam << CarneSemDataBase;
    // A fee of 0,00 would be born settled and never count as open: every
    // payment would add another booklet of them.
    const ValorPlano valorPlano = ConfereValorPlano(plano.toInt(), c.descricaoPlano, c.temPlano, c.valor);
    if (!valorPlano.valor) faltam << valorPlano.motivo;
    if (cfg.Cfg_PclRecebimento == 0) faltam << CarneSemPlanoDeContas;
    if (centroCusto == 0) faltam << CarneSemCentroDeCusto.arg(empresa);
    if (n > ParcelaMaximaBarras) faltam << BarrasForaDoLimite;
    if (!faltam.isEmpty()) return recusa(faltam);
    const Money valor = *valorPlano.valor;

    const qint64 serie =
        m_sql.primeiro(QStringLiteral("select gen_id(gen_recpag, 1) from rdb$database"), {}).toLongLong();
    if (serie > SerieMaximaBarras) return recusa({BarrasForaDoLimite});
    // The months follow his last fee; the day is his own, not the one a fee
    // held by its slip or its closing kept after his day changed, nor a
    // shorter month's last day his next due date was cut to.
    const int dia = DiaDeCobranca(m.dia, m.proximo, ultimo);
    QList<TituloMembro> titulos;
    titulos.reserve(n);
    for (int i = 1; i <= n; ++i) {
        TituloMembro t;
        t.serie = serie;
        t.parcela = i;
        t.origem = ori::GeracaoAutomatica;
        t.natureza = nat::Mensalidade;
        t.empresa = empresa;
        t.membro = membro;
        t.planoConta = cfg.Cfg_PclRecebimento;
        t.cobrador = cobrador;
        t.vencimento = VencimentoNoDia(ultimo, i, dia);
        t.valor = valor;
        t.rotulo = RotuloParcela(i, n);
        t.barras = *CodigoBarrasTitulo(serie, i);
        titulos << t;
    }
    InsereTitulosMembro(m_sql, titulos, centroCusto);
    // A member stored without a billing day (written by another program)
    // keeps the one this booklet billed on: his next booklets, his record
    // and the screens that propose his day read it from now on.
    m_sql.executa(QStringLiteral("update pessoa set pes_dtvencimento = ?, pes_diacobranca = coalesce(pes_diacobranca, ?) "
                                 "where pes_natureza = 1 and pes_codigo = ?"),
                  {VencimentoNoDia(ultimo, n + 1, dia), dia, membro});
    if (geraTarefa)
        insereTarefa(m_sql, 1, membro, serie,
                     QStringLiteral("CARNÊ ") + nome + QStringLiteral(" - ") + taxa.to<2>().toBr() +
                         QStringLiteral("% - __/__/____ - ") + cidade,
                     colaboradorTarefa);
    const QStringList texto = {
        QStringLiteral("QTDE DE PARCELAS : ") + numero(n),
        QStringLiteral("PRIMEIRO VCTO : ") + formataData(VencimentoNoDia(ultimo, 1, dia)),
        QStringLiteral("VLR MENSALIADDE ATUAL : ") + valor.toBr(),
        QStringLiteral("GERAR TAXA DE ADESÃO : N"),
    };
    GravaEventoPessoa(m_sql, numero(membro), TelaAutomatico, EventoGerada, QStringLiteral("1"), texto.join(u'\r'));
    return Desfecho::feito();
}

// The members of the list the automatic booklet may have something for,
// read in blocks without holding anyone: one owing more fees than the
// configured number, excluded, cancelled or without a booklet size is left
// out. Only a settlement lowers a member's count, and each runs its own
// booklet after it, so one left out here is looked at again then.
QSet<qint64> candidatosCarne(TDm &dm, const QList<qint64> &membros)
{
    constexpr qsizetype Bloco = 200;
    QSet<qint64> candidatos;
    for (qsizetype i = 0; i < membros.size(); i += Bloco) {
        FiltroSql f;
        f.acrescentaLista(QStringLiteral("p.pes_codigo"), membros.mid(i, Bloco));
        QSqlQuery q = dm.executa(QStringLiteral("select p.pes_codigo from pessoa p where p.pes_natureza = 1") +
                                     f.condicao +
                                     QStringLiteral(" and coalesce(p.pes_excluido,0) = 0 and coalesce(p.pes_situacao,1) <> 0 "
                                                    "and coalesce(p.pes_qtdepcl,0) > 0 and (") +
                                     contaEmAberto(QStringLiteral("p.pes_codigo")) + QStringLiteral(") <= ?"),
                                 f.valores + QVariantList{sessao().InfoCfg.Cfg_QtdePclAut});
        while (ProximaLinha(dm, q)) candidatos.insert(q.value(0).toLongLong());
    }
    return candidatos;
}
}  // namespace

QList<Desfecho> ParcelamentoAutomatico(TDm &dm, const QList<qint64> &membros,
                                       const std::function<void(qint64)> &junto)
{
    QList<Desfecho> desfechos;
    desfechos.reserve(membros.size());
    const QSet<qint64> candidatos = candidatosCarne(dm, membros);
    Carnes carnes(dm, junto);
    for (const qint64 m : membros) desfechos << (candidatos.contains(m) ? carnes.gera(m) : Desfecho::feito());
    return desfechos;
}

Desfecho ParcelamentoAutomatico(TDm &dm, qint64 membro) { return ParcelamentoAutomatico(dm, QList<qint64>{membro}).first(); }

void GeraTarefaCobrador(TDm &dm, int tipo, qint64 membro, qint64 serie, const QString &descricao)
{
    const int gera = PrimeiroValor(dm,
                                   QStringLiteral("select coalesce(c.col_geratarefa,0) from pessoa p "
                                                  "join colaborador c on c.col_codigo = p.col_codcobrador "
                                                  "where p.pes_natureza = 1 and p.pes_codigo = ?"),
                                   {membro})
                         .toInt();
    if (gera != 1) return;
    ComandosPreparados sql(dm);
    insereTarefa(sql, tipo, membro, serie, descricao,
                 BuscaColaboradorTarefaEmpresa(sessao().InfoUsuario.Usr_EmpCodigo));
}

}  // namespace velkor
