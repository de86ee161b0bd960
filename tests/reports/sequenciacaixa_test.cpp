// Generated sequences of a desk's events, each checked after every step
// against a small model of the desk: receipts in cash and by cheque at some
// commission, reversals, the desk's own cheque transfer, the portfolio's
// deposit (before or after the closing), another cash account on the
// cashier's record, closings with and without the balance test, reopenings,
// and on a desk of today bank returns paying one title with interest and
// one short by a discount or a tariff, the bank taking its collection charge
// on either or not (the office's cost, a debit of the desk of its own, which
// a reversal of the receipt takes with it), and a reversed return's copy
// read again; the desk of today or of an earlier day, closed today. A
// cheque handed over (its deposit written outside the desk) is moved on
// again by the portfolio and its outside exits reversed and made again, the
// desk open or closed: none of it is the desk's any more.
// A cheque that left through its desk and was moved on is brought back by
// reversing both moves, and leaves again through its desk. One that left is
// brought back to the cashier's account by the portfolio: the desk's
// transfer neither lists it nor takes it. Cheques are cleared and set
// pending again wherever they are. A cheque is due on the day it is taken,
// a few days before or after it, or a month after it.
//
// After every step: an open desk shows the model's figures (the closing
// screen and the movement screen); a closed one
// keeps what its closing stored, which is what the model had then and what
// its movements sum, and every printout (receipts by company, closing
// statement, checking list, desk audit, global closing of its day,
// receipts by period) shows it; the commission booked is what the desk held
// at its last closing; the closing statement's breakdown of titles sums its
// receipts. Every account reads each cheque where and as it is: its lines
// there sum to the cheque's value in the cleared statement while it is
// cleared and in the pending one while it is pending, to nothing where it
// is not; a statement by due date finds them on the cheque's due date, and
// its moves on the day they were made when the cheque was due before; no
// move changes a past day's statement or account report by due date. A
// bank statement's line of its value is offered its line only where it is
// and while it is pending, never a line of its moves, and the automatic
// pass links it when posted the day after that line is due. While the desk
// is open its transfer lists exactly the pending cheques still in it.
//
// A failure names its seed; VELKOR_CAIXA_SEMENTE=n runs that sequence alone.

#include "fixturecaixaproprio.h"
#include "retornocaixa.h"

#include "finance/conciliacao.h"
#include "finance/extratoconta.h"
#include "reports/contacorrente.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <random>
#include <string>

namespace velkor::teste {
namespace {

enum class Evento {
    Dinheiro,
    Cheque,
    Estorno,
    TransfereDoCaixa,
    Deposito,
    TrocaConta,
    Fecha,
    FechaTestandoSaldo,
    Reabre,
    MoveDeNovo,
    EstornaSaidaFora,
    EstornaSaidaDoCaixa,
    IdaEVolta,
    VoltaAoCaixa,
    Compensa,
    VoltaPendente,
    Retorno,
    ReleRetorno
};

struct Recebido {
    qint64 titulo = 0, movimento = 0;
    Money valor, comissao;
    bool cheque = false;
    bool saiu = false;         // the cheque went to the bank
    bool saiuNoCaixa = false;  // ...while the desk was open: its exit is the desk's
    bool estornado = false;
    Money acimaDoTitulo;       // a return: what the member paid above the title's value (below it, negative)
    Money tarifa;              // a return: the bank's collection charge, booked apart
    std::optional<PagoNoRetorno> retorno;  // a return: its line of the file
    bool relido = false;       // a return's, reversed: its file was read again since
    bool entregue = false;     // an exit of it was written outside the desk, even if reversed since
    int saidasFora = 0;        // its exits written outside the desk, not reversed (after any through the desk)
    std::vector<qint64> contas;  // where it went, the last where it is now
    QDate vencimento;
    bool compensado = false;   // cleared by the portfolio
};

// What the desk should show, from the events alone.
struct Modelo {
    bool aberto = true;
    std::vector<Recebido> recebidos;
    Money lancada;                // commission its closings booked
    NumerosCaixa fechamento;      // what the last closing stored
    bool fechou = false;          // closed at least once
    bool contaNova = false;
    bool deHoje = false;          // a return lands only in a desk of today

    NumerosCaixa vivo() const
    {
        NumerosCaixa n;
        for (const Recebido &r : recebidos) {
            if (r.estornado) continue;
            n.debito += r.tarifa;
            (r.cheque ? n.cheque : n.dinheiro) += r.valor;
            if (r.saiuNoCaixa) n.debito += r.valor;
            n.comissao += r.comissao;
        }
        n.saldo = n.credito() - n.debito - n.comissao;
        return n;
    }
};

class SequenciaCaixa : public FixtureCaixaProprio, public ::testing::WithParamInterface<int> {
protected:
    static constexpr qint64 Tesouraria = 11;  // where the portfolio moves a deposited cheque on

    void SetUp() override
    {
        FixtureCaixaProprio::SetUp();
        dm().executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_relglobal) "
                                    "values (?, 'TESOURARIA', 1, 1)"),
                     {Tesouraria});
    }

    // The sequence of a seed, on a desk of its own: 4 to 12 events; false
    // once a check failed.
    bool sequencia(unsigned semente)
    {
        const int passos = 4 + int(semente % 9);
        std::mt19937 rng(semente);
        const auto sorteio = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
        const int colaborador = 1000 + int(semente % 100000), caixa = colaborador;
        const QDate dia = sorteio(3) == 0 ? Hoje.addDays(-1 - sorteio(20)) : Hoje;
        caixista(colaborador, caixa, dia);
        Modelo m;
        m.deHoje = dia == Hoje;
        QStringList feitos;
        const Taxa taxas[] = {Taxa(), *Taxa::fromBr(u"5,00"), *Taxa::fromBr(u"10,00"), *Taxa::fromBr(u"12,50")};
        int titulos = 0;
        for (int passo = 0; passo < passos; ++passo) {
            const Evento e = sorteiaEvento(m, sorteio);
            QString feito;
            const std::string antes = moveCheque(e) ? diasPassados() : std::string();
            if (!aplica(e, caixa, colaborador, dia, m, sorteio, taxas, titulos, &feito)) return falha(semente, feitos << feito);
            feitos << feito;
            SCOPED_TRACE(QStringLiteral("semente %1, passo %2: %3").arg(semente).arg(passo + 1).arg(feito).toStdString());
            if (moveCheque(e)) {
                EXPECT_EQ(diasPassados(), antes) << "dias passados por vencimento";
            }
            confere(caixa, colaborador, dia, m);
            if (::testing::Test::HasFailure()) return falha(semente, feitos);
        }
        return true;
    }

private:
    // What moves or clears a cheque already taken, never a receipt, a
    // reversal of one or a closing.
    static bool moveCheque(Evento e)
    {
        switch (e) {
        case Evento::TransfereDoCaixa:
        case Evento::Deposito:
        case Evento::MoveDeNovo:
        case Evento::EstornaSaidaFora:
        case Evento::EstornaSaidaDoCaixa:
        case Evento::IdaEVolta:
        case Evento::VoltaAoCaixa:
        case Evento::Compensa:
        case Evento::VoltaPendente: return true;
        default: return false;
        }
    }

    // Every account's statement and account report by due date of the days
    // before today, a line each.
    std::string diasPassados()
    {
        QStringList r;
        // From the earliest day a desk or a cheque of the sequences is due.
        const QDate de = Hoje.addDays(-23), ate = Hoje.addDays(-1);
        for (const qint64 conta : {ContaCaixa, Banco, Tesouraria}) {
            for (const QString &l : extratoPorVencimento(conta, de, ate))
                r << QStringLiteral("extrato %1: %2").arg(conta).arg(l);
            for (const QString &l : relatorioPorVencimento(conta, de, ate))
                r << QStringLiteral("relatório %1: %2").arg(conta).arg(l);
        }
        return r.join(u'\n').toStdString();
    }

    static bool falha(unsigned semente, const QStringList &feitos)
    {
        ADD_FAILURE() << "sequência da semente " << semente << " (VELKOR_CAIXA_SEMENTE=" << semente
                      << "): " << feitos.join(QStringLiteral("; ")).toStdString();
        return false;
    }

    template <class Sorteio>
    static Evento sorteiaEvento(const Modelo &m, Sorteio &sorteio)
    {
        std::vector<Evento> possiveis{Evento::TrocaConta};
        bool chequeNoCaixa = false, algumRecebido = false, naoEntregue = false;
        for (const Recebido &r : m.recebidos) {
            if (r.estornado) continue;
            algumRecebido = true;
            if (r.cheque && !r.saiu) chequeNoCaixa = true;
            if (r.cheque && !r.saiu && !r.entregue) naoEntregue = true;
        }
        acrescentaMovimentosDaCarteira(m, possiveis);
        if (chequeNoCaixa) possiveis.push_back(Evento::Deposito);
        if (m.aberto) {
            for (Evento e : {Evento::Dinheiro, Evento::Cheque, Evento::Dinheiro, Evento::Cheque, Evento::Fecha,
                             Evento::FechaTestandoSaldo})
                possiveis.push_back(e);
            if (algumRecebido) {
                possiveis.push_back(Evento::Estorno);
                // After a reopening a reversal is what moves the commission back.
                if (m.fechou) possiveis.insert(possiveis.end(), 3, Evento::Estorno);
            }
            if (naoEntregue) {
                possiveis.push_back(Evento::TransfereDoCaixa);
                possiveis.push_back(Evento::IdaEVolta);
            }
            if (m.deHoje) possiveis.push_back(Evento::Retorno);
            if (m.deHoje && std::any_of(m.recebidos.begin(), m.recebidos.end(), releivel))
                possiveis.insert(possiveis.end(), 2, Evento::ReleRetorno);
        } else {
            possiveis.push_back(Evento::Reabre);
            possiveis.push_back(Evento::Reabre);
        }
        return possiveis[size_t(sorteio(int(possiveis.size())))];
    }

    // A receipt, cheque or reversal chosen among those the event applies to.
    template <class Sorteio, class Pred>
    static Recebido *escolhe(Modelo &m, Sorteio &sorteio, Pred pode)
    {
        std::vector<Recebido *> v;
        for (Recebido &r : m.recebidos)
            if (!r.estornado && pode(r)) v.push_back(&r);
        return v.empty() ? nullptr : v[size_t(sorteio(int(v.size())))];
    }

    template <class Sorteio>
    bool aplica(Evento e, int caixa, int colaborador, const QDate &dia, Modelo &m, Sorteio &sorteio,
                const Taxa (&taxas)[4], int &titulos, QString *feito)
    {
        switch (e) {
        case Evento::Dinheiro:
        case Evento::Cheque: {
            Recebido r;
            r.titulo = qint64(caixa) * 100 + ++titulos;
            r.valor = Money::fromUnits(100 + sorteio(15000));
            r.cheque = e == Evento::Cheque;
            const Taxa taxa = taxas[sorteio(4)];
            r.comissao = financeiro::ComissaoParcela(r.valor, taxa);
            titulo(r.titulo, r.valor);
            // For the day, a few days before or after it, or a month after it.
            const int prazos[] = {0, -2, 5, 30};
            r.vencimento = dia.addDays(prazos[sorteio(4)]);
            r.movimento = recebe(caixa, dia, ContaCaixa, r.titulo, r.cheque, taxa, r.vencimento);
            r.contas = {ContaCaixa};
            *feito = QStringLiteral("recebe %1 %2 a %3 %").arg(r.cheque ? "cheque" : "dinheiro", r.valor.toBr(), taxa.toBr());
            if (r.cheque) *feito += QStringLiteral(" para %1").arg(r.vencimento.toString(QStringLiteral("dd/MM")));
            m.recebidos.push_back(r);
            break;
        }
        case Evento::Estorno: {
            Recebido *r = escolhe(m, sorteio, [](const Recebido &) { return true; });
            const Desfecho d = estorna(r->movimento);
            *feito = QStringLiteral("estorna %1").arg(r->valor.toBr());
            if (r->saiu) {
                EXPECT_EQ(d.texto, financeiro::ChequeJaTransferido);
            } else {
                EXPECT_EQ(d.texto, financeiro::LancamentoEstornado);
                r->estornado = true;
            }
            break;
        }
        case Evento::TransfereDoCaixa: {
            Recebido *r = escolhe(m, sorteio, [](const Recebido &x) { return x.cheque && !x.saiu && !x.entregue; });
            const Desfecho d = transfereDoCaixa(r->movimento);
            *feito = QStringLiteral("transfere do caixa o cheque de %1").arg(r->valor.toBr());
            EXPECT_TRUE(d.ok()) << d.texto.toStdString();
            r->saiu = r->saiuNoCaixa = true;
            r->contas.push_back(Banco);
            break;
        }
        case Evento::Deposito: {
            Recebido *r = escolhe(m, sorteio, [](const Recebido &x) { return x.cheque && !x.saiu; });
            const financeiro::ResultadoCheque d = deposita(r->movimento);
            *feito = QStringLiteral("deposita pela carteira o cheque de %1").arg(r->valor.toBr());
            EXPECT_EQ(d.tipo, financeiro::ResultadoCheque::Tipo::Movido) << d.motivo.toStdString();
            r->saiu = true;
            r->contas.push_back(Banco);
            // A cheque once handed over never leaves through its desk again.
            r->saiuNoCaixa = m.aberto && !r->entregue;
            if (!r->saiuNoCaixa) {
                r->entregue = true;
                r->saidasFora = 1;
            }
            break;
        }
        case Evento::IdaEVolta: return idaEVolta(caixa, colaborador, dia, m, sorteio, feito);
        case Evento::MoveDeNovo:
        case Evento::VoltaAoCaixa:
        case Evento::EstornaSaidaFora:
        case Evento::EstornaSaidaDoCaixa:
        case Evento::Compensa:
        case Evento::VoltaPendente: return aplicaNaCarteira(e, m, sorteio, feito);
        case Evento::TrocaConta:
            m.contaNova = !m.contaNova;
            trocaConta(colaborador, m.contaNova ? ContaNova : ContaCaixa);
            *feito = QStringLiteral("conta do caixa no cadastro: %1").arg(m.contaNova ? ContaNova : ContaCaixa);
            break;
        case Evento::Fecha:
        case Evento::FechaTestandoSaldo: {
            const bool testa = e == Evento::FechaTestandoSaldo;
            const NumerosCaixa v = m.vivo();
            const bool fecha_ = !testa || financeiro::SaldoPermiteFechamento(v.saldo);
            const Desfecho d = fecha(caixa, !testa);
            *feito = QStringLiteral("fecha%1").arg(testa ? " testando o saldo" : "");
            if (fecha_) {
                EXPECT_EQ(d.texto, financeiro::CaixaFechadoComSucesso);
                m.aberto = false;
                m.fechou = true;
                m.fechamento = v;
                m.lancada = v.comissao;
            } else {
                EXPECT_EQ(d.texto, financeiro::SaldoNaoPermiteFechar);
            }
            break;
        }
        case Evento::Reabre:
            EXPECT_EQ(reabre(caixa).texto, financeiro::CaixaReabertoComSucesso);
            *feito = QStringLiteral("reabre");
            m.aberto = true;
            break;
        case Evento::Retorno:
            recebeRetorno(caixa, colaborador, m, sorteio, titulos, feito);
            break;
        case Evento::ReleRetorno:
            releRetorno(colaborador, m, sorteio, feito);
            break;
        }
        return !::testing::Test::HasFailure();
    }

    // A return of two slips: one paid with interest, one short by a discount
    // the bank tells or by a tariff it does not; the bank may keep its
    // collection charge on each, crediting the rest (Itaú's paid value). The
    // desk gets what the member paid for each and pays out the charges.
    template <class Sorteio>
    void recebeRetorno(int caixa, int colaborador, Modelo &m, Sorteio &sorteio, int &titulos, QString *feito)
    {
        if (!contaBoleto) CriaContaBoletoDoRetorno(dm());
        contaBoleto = true;
        const Money juros = Money::fromUnits(1 + sorteio(500)), abaixo = Money::fromUnits(1 + sorteio(99));
        const bool descontoDoBanco = sorteio(2) == 0;
        std::vector<PagoNoRetorno> pagos(2);
        std::vector<Recebido> novos(2);
        for (size_t i = 0; i < 2; ++i) {
            Recebido &r = novos[i];
            r.titulo = qint64(caixa) * 100 + ++titulos;
            const Money valor = Money::fromUnits(100 + sorteio(15000));
            titulo(r.titulo, valor);
            PoeNoBoleto(dm(), r.titulo, r.titulo);
            PagoNoRetorno &p = pagos[i];
            p.nossoNumero = r.titulo;
            p.valor = valor;
            if (i == 0) {
                p.juros = juros;
                p.pago = valor + juros;
            } else {
                p.pago = valor - abaixo;
                if (descontoDoBanco) p.desconto = abaixo;
            }
            if (sorteio(3) > 0) p.tarifa = Money::fromUnits(1 + sorteio(300));
            r.tarifa = p.tarifa;
            r.retorno = p;
            r.valor = p.pago + p.tarifa;
            r.acimaDoTitulo = r.valor - valor;
        }
        *feito = QStringLiteral("retorno: %1 pago %2 tarifa %3, %4 pago %5 tarifa %6 (%7)")
                     .arg(pagos[0].valor.toBr(), pagos[0].pago.toBr(), pagos[0].tarifa.toBr(), pagos[1].valor.toBr(),
                          pagos[1].pago.toBr(), pagos[1].tarifa.toBr(),
                          descontoDoBanco ? QStringLiteral("desconto") : QStringLiteral("tarifa"));
        const Desfecho d = ImportaRetornoNoCaixa(dm(), colaborador, ContaCaixa, ArquivoRetorno341(pagos),
                                                 QStringLiteral("R%1.RET").arg(novos[0].titulo));
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        for (Recebido &r : novos) {
            r.movimento = umValor(QStringLiteral("select b.bcx_codigo from bancocaixa b join baixa x on x.bxa_codigo = "
                                                 "b.bxa_codigo where x.rpg_codigo = ? and b.bcx_natureza = 'C'"),
                                  {r.titulo})
                              .toLongLong();
            m.recebidos.push_back(r);
        }
    }

    static bool releivel(const Recebido &r) { return r.estornado && r.retorno && !r.relido; }

    // A renamed copy of the file of a return's receipt reversed at the desk,
    // read again: the member is settled again, and the bank's charge booked again.
    template <class Sorteio>
    void releRetorno(int colaborador, Modelo &m, Sorteio &sorteio, QString *feito)
    {
        std::vector<size_t> podem;
        for (size_t i = 0; i < m.recebidos.size(); ++i)
            if (releivel(m.recebidos[i])) podem.push_back(i);
        Recebido &estornado = m.recebidos[podem[size_t(sorteio(int(podem.size())))]];
        estornado.relido = true;
        Recebido r = estornado;
        r.estornado = r.relido = false;
        *feito = QStringLiteral("lê de novo o retorno estornado de %1 tarifa %2").arg(r.valor.toBr(), r.tarifa.toBr());
        const Desfecho d = ImportaRetornoNoCaixa(dm(), colaborador, ContaCaixa, ArquivoRetorno341({*r.retorno}),
                                                 QStringLiteral("R%1C%2.RET").arg(r.titulo).arg(m.recebidos.size()));
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        r.movimento = umValor(QStringLiteral("select b.bcx_codigo from bancocaixa b join baixa x on x.bxa_codigo = "
                                             "b.bxa_codigo where x.rpg_codigo = ? and b.bcx_natureza = 'C'"),
                              {r.titulo})
                          .toLongLong();
        m.recebidos.push_back(r);
    }

    // What "Recebimentos por período" shows of the cashier: the settlements
    // of his closed desk.
    Money doRecebimentosPorPeriodo(int colaborador, const QDate &dia)
    {
        FiltroRecebimentos f;
        f.inicial = dia;
        f.final = Hoje;
        const Linhas l = RecebimentosPeriodo(dm(), f);
        Money total;
        for (int i = 0; i < l.tamanho(); ++i)
            if (l.valor(i, QStringLiteral("COL_CODIGO")).toInt() == colaborador)
                total += Money::fromVariant(l.valor(i, QStringLiteral("TOTAL")));
        return total;
    }

    bool contaBoleto = false;  // the slip account of the returns, made at the first one

    // A cheque that left moved on again by the portfolio, between the bank
    // and the treasury; or the last of a cheque's exits written outside the
    // desk reversed. Neither moves the desk's figures.
    // A cheque's exit through its open desk, its last, reversed there. A
    // cheque cleared, or set pending again.
    static void acrescentaMovimentosDaCarteira(const Modelo &m, std::vector<Evento> &possiveis)
    {
        for (const Recebido &r : m.recebidos) {
            if (r.estornado || !r.cheque) continue;
            if (r.saiu) possiveis.push_back(Evento::MoveDeNovo);
            if (r.saiu && r.contas.back() != ContaCaixa) possiveis.push_back(Evento::VoltaAoCaixa);
            if (r.saidasFora > 0) possiveis.push_back(Evento::EstornaSaidaFora);
            if (saidaDoCaixaEstornavel(m, r)) possiveis.insert(possiveis.end(), 2, Evento::EstornaSaidaDoCaixa);
            possiveis.push_back(r.compensado ? Evento::VoltaPendente : Evento::Compensa);
        }
    }
    static bool saidaDoCaixaEstornavel(const Modelo &m, const Recebido &r)
    {
        return m.aberto && r.saiuNoCaixa && r.saidasFora == 0;
    }

    template <class Sorteio>
    bool aplicaNaCarteira(Evento e, Modelo &m, Sorteio &sorteio, QString *feito)
    {
        if (e == Evento::MoveDeNovo) {
            Recebido *r = escolhe(m, sorteio, [](const Recebido &x) { return x.cheque && x.saiu; });
            const qint64 destino = r->contas.back() == Banco ? Tesouraria : Banco;
            const financeiro::ResultadoCheque d = move(r->movimento, destino);
            *feito = QStringLiteral("move pela carteira o cheque de %1 para a conta %2").arg(r->valor.toBr()).arg(destino);
            EXPECT_EQ(d.tipo, financeiro::ResultadoCheque::Tipo::Movido) << d.motivo.toStdString();
            // Handed over only when it left from its desk's view: one that
            // left through its desk already was not the desk's to hand over.
            ++r->saidasFora;
            r->contas.push_back(destino);
        } else if (e == Evento::VoltaAoCaixa) {
            Recebido *r = escolhe(m, sorteio, [](const Recebido &x) {
                return x.cheque && x.saiu && x.contas.back() != ContaCaixa;
            });
            const financeiro::ResultadoCheque d = move(r->movimento, ContaCaixa);
            *feito = QStringLiteral("traz pela carteira o cheque de %1 de volta à conta do caixa").arg(r->valor.toBr());
            EXPECT_EQ(d.tipo, financeiro::ResultadoCheque::Tipo::Movido) << d.motivo.toStdString();
            ++r->saidasFora;
            r->contas.push_back(ContaCaixa);
            // It left its desk once: the desk's transfer does not take it back.
            if (m.aberto) {
                const QVariant linhas = umValor(QStringLiteral("select count(*) from bancocaixa"));
                EXPECT_EQ(transfereDoCaixa(r->movimento).texto.toStdString(),
                          financeiro::ChequeJaSaiuDoCaixa.arg(QString::number(r->titulo)).toStdString());
                EXPECT_EQ(umValor(QStringLiteral("select count(*) from bancocaixa")), linhas);
            }
        } else if (e == Evento::EstornaSaidaDoCaixa) {
            Recebido *r = escolhe(m, sorteio, [&](const Recebido &x) { return x.cheque && saidaDoCaixaEstornavel(m, x); });
            const Desfecho d = estorna(ultimaSaida(r->movimento));
            *feito = QStringLiteral("estorna no caixa a saída do cheque de %1").arg(r->valor.toBr());
            EXPECT_EQ(d.texto, financeiro::LancamentoEstornado);
            r->saiu = r->saiuNoCaixa = false;
            r->contas.pop_back();
        } else if (e == Evento::Compensa || e == Evento::VoltaPendente) {
            const bool compensa = e == Evento::Compensa;
            Recebido *r = escolhe(m, sorteio, [&](const Recebido &x) { return x.cheque && x.compensado != compensa; });
            financeiro::MovimentacaoCheque t;
            t.tipo = compensa ? financeiro::TipoMovCheque::Baixa : financeiro::TipoMovCheque::Pendente;
            t.data = Hoje;
            t.situacoes = financeiro::SituacoesCheque::daEmpresa();
            const financeiro::ResultadoCheque d = financeiro::MovimentaCheque(dm(), r->movimento, t);
            *feito = QStringLiteral("%1 o cheque de %2").arg(compensa ? "compensa" : "volta a pendente", r->valor.toBr());
            EXPECT_EQ(d.tipo, financeiro::ResultadoCheque::Tipo::Movido) << d.motivo.toStdString();
            r->compensado = compensa;
        } else {
            Recebido *r = escolhe(m, sorteio, [](const Recebido &x) { return x.cheque && x.saidasFora > 0; });
            const Desfecho d = estorna(ultimaSaida(r->movimento));
            *feito = QStringLiteral("estorna a última saída pela carteira do cheque de %1").arg(r->valor.toBr());
            EXPECT_EQ(d.texto, financeiro::LancamentoEstornado);
            if (--r->saidasFora == 0 && !r->saiuNoCaixa) r->saiu = false;
            r->contas.pop_back();
        }
        return !::testing::Test::HasFailure();
    }

    // A cheque in its open desk sent to the bank by the desk's transfer,
    // moved on to the treasury by the portfolio, both moves reversed, and
    // sent again through the desk (its transfer or a deposit): each step
    // checked as a step of its own.
    template <class Sorteio>
    bool idaEVolta(int caixa, int colaborador, const QDate &dia, Modelo &m, Sorteio &sorteio, QString *feito)
    {
        Recebido *r = escolhe(m, sorteio, [](const Recebido &x) { return x.cheque && !x.saiu && !x.entregue; });
        const bool deposita_ = sorteio(2) == 0;
        *feito = QStringLiteral("cheque de %1 ao banco pelo caixa, à tesouraria pela carteira, os dois estornados, "
                                "e de novo pelo caixa (%2)")
                     .arg(r->valor.toBr(), deposita_ ? QStringLiteral("depósito") : QStringLiteral("transferência"));
        const auto passo = [&](const char *qual) {
            SCOPED_TRACE(qual);
            confere(caixa, colaborador, dia, m);
            return !::testing::Test::HasFailure();
        };
        EXPECT_TRUE(transfereDoCaixa(r->movimento).ok());
        r->saiu = r->saiuNoCaixa = true;
        r->contas.push_back(Banco);
        if (!passo("transferência do caixa")) return false;
        EXPECT_EQ(move(r->movimento, Tesouraria).tipo, financeiro::ResultadoCheque::Tipo::Movido);
        ++r->saidasFora;
        r->contas.push_back(Tesouraria);
        if (!passo("à tesouraria")) return false;
        EXPECT_EQ(estorna(ultimaSaida(r->movimento)).texto, financeiro::LancamentoEstornado);
        --r->saidasFora;
        r->contas.pop_back();
        if (!passo("estorno da saída à tesouraria")) return false;
        EXPECT_EQ(estorna(ultimaSaida(r->movimento)).texto, financeiro::LancamentoEstornado);
        r->saiu = r->saiuNoCaixa = false;
        r->contas.pop_back();
        if (!passo("estorno da transferência do caixa")) return false;
        if (deposita_) {
            EXPECT_EQ(deposita(r->movimento).tipo, financeiro::ResultadoCheque::Tipo::Movido);
        } else {
            const Desfecho d = transfereDoCaixa(r->movimento);
            EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        }
        r->saiu = r->saiuNoCaixa = true;
        r->contas.push_back(Banco);
        return !::testing::Test::HasFailure();
    }

    // The debit of a cheque's last exit.
    qint64 ultimaSaida(qint64 cheque)
    {
        return umValor(QStringLiteral("select max(bcx_codigo) from bancocaixa where bcx_codtransf = ? and bcx_tipo = ?"),
                       {cheque, financeiro::meio::DebitoTransfCheque})
            .toLongLong();
    }

    // Each account's statements and candidates, read for the cheque's own
    // lines: its row and the lines of its moves.
    void confereContas(const Modelo &m)
    {
        for (const Recebido &r : m.recebidos) {
            if (!r.cheque || r.estornado) continue;
            QSet<qint64> linhas;
            QSqlQuery q = dm().executa(QStringLiteral("select bcx_codigo from bancocaixa where bcx_codigo = ? "
                                                      "or bcx_codtransf = ?"),
                                       {r.movimento, r.movimento});
            while (q.next()) linhas.insert(q.value(0).toLongLong());
            q.finish();
            const auto soma = [&](const financeiro::Extrato &e) {
                Money s;
                for (const financeiro::LinhaExtrato &l : e.linhas)
                    if (!l.anterior && linhas.contains(l.codigo))
                        s += l.natureza == financeiro::Credito ? l.valor : Money() - l.valor;
                return s.toBr();
            };
            // The cheque's value when `quando`, else nothing.
            const auto so = [&](bool quando) { return (quando ? r.valor : Money()).toBr(); };
            // The report's lines of the cheque: cleared, pending.
            const auto doRelatorio = [&](const FiltroContaCorrente &c) {
                Money conciliado, futuro;
                const Linhas l = LeContaCorrente(dm(), c).movimentos;
                for (int i = 0; i < l.tamanho(); ++i)
                    if (linhas.contains(l.valor(i, QStringLiteral("BCX_CODIGO")).toLongLong()))
                        (l.valor(i, QStringLiteral("BCX_DTCONCILIACAO")).isNull() ? futuro : conciliado) +=
                            Money::fromVariant(l.valor(i, QStringLiteral("BCX_DEBCRED")));
                return conciliado.toBr() + u'/' + futuro.toBr();
            };
            // Every move is made today: due today, or on the cheque's day when it is later.
            const QDate saida = std::max(Hoje, r.vencimento);
            for (const qint64 conta : {ContaCaixa, Banco, Tesouraria}) {
                const bool aqui = r.contas.back() == conta, origem = conta == ContaCaixa;
                SCOPED_TRACE(QStringLiteral("cheque de %1 na conta %2").arg(r.valor.toBr()).arg(conta).toStdString());
                financeiro::FiltroExtrato f;
                f.conta = conta;
                f.valorIni = f.valorFim = r.valor;
                f.tipo = financeiro::TipoExtrato::Compensados;
                EXPECT_EQ(soma(financeiro::MontaExtrato(dm(), f)), so(aqui && r.compensado)) << "compensados";
                f.tipo = financeiro::TipoExtrato::NaoCompensados;
                EXPECT_EQ(soma(financeiro::MontaExtrato(dm(), f)), so(aqui && !r.compensado)) << "não compensados";
                // By due date: the cheque's row where it came in, on its day;
                // each move, leaving and arriving, on the move's day.
                struct NoDia {
                    QDate dia;
                    Money valor;
                    const char *qual;
                };
                const Money chegou = aqui ? r.valor : Money(), veio = origem ? r.valor : Money();
                std::vector<NoDia> dias;
                if (saida == r.vencimento)
                    dias.push_back({r.vencimento, chegou, "no vencimento"});
                else
                    dias = {{r.vencimento, veio, "no vencimento"}, {saida, chegou - veio, "no dia da saída"}};
                f.tipo = financeiro::TipoExtrato::Ambos;
                for (const NoDia &d : dias) {
                    f.vencimentoIni = f.vencimentoFim = d.dia;
                    EXPECT_EQ(soma(financeiro::MontaExtrato(dm(), f)), d.valor.toBr()) << d.qual;
                    // The account report on that day: cleared with the cheque, or pending with it.
                    FiltroContaCorrente c;
                    c.conta = int(conta);
                    c.data = DataContaCorrente::Vencimento;
                    c.inicial = c.final = d.dia;
                    EXPECT_EQ(doRelatorio(c), r.compensado ? d.valor.toBr() + QStringLiteral("/0,00")
                                                           : QStringLiteral("0,00/") + d.valor.toBr())
                        << "relatório " << d.qual;
                }
                f.vencimentoIni = QDate();
                f.vencimentoFim = r.vencimento.addDays(-1);
                EXPECT_EQ(soma(financeiro::MontaExtrato(dm(), f)), so(false)) << "antes do vencimento";
                FiltroContaCorrente c;
                c.conta = int(conta);
                c.data = DataContaCorrente::Conciliacao;
                c.inicial = QDate(2000, 1, 1);
                c.final = Hoje.addYears(1);
                EXPECT_EQ(doRelatorio(c), so(aqui && r.compensado) + u'/' + so(false)) << "relatório por conciliação";
                // The line offered where the cheque is: its own row where it
                // came in, the credit of the move that brought it elsewhere.
                const QDate devido = origem ? r.vencimento : saida;
                for (const bool credito : {true, false}) {
                    TOFCItem l;
                    l.MovDate = devido.addDays(1);
                    l.Value = credito ? r.valor : Money() - r.valor;
                    std::vector<financeiro::MovimentoAberto> oferecidos;
                    for (const financeiro::MovimentoAberto &a : financeiro::CandidatosLinhaExtrato(dm(), conta, l))
                        if (linhas.contains(a.codigo)) oferecidos.push_back(a);
                    const bool oferece = credito && aqui && !r.compensado;
                    ASSERT_EQ(oferecidos.size(), oferece ? 1u : 0u)
                        << "candidatos " << (credito ? "a crédito" : "a débito");
                    if (!oferece) continue;
                    EXPECT_EQ(oferecidos[0].vencimento, devido) << "vencimento do candidato";
                    const std::vector<financeiro::VinculoExtrato> v = financeiro::VinculaExtrato({l}, oferecidos);
                    EXPECT_EQ(v.at(0).situacao, financeiro::SituacaoLinhaExtrato::Vinculada) << "vínculo automático";
                }
            }
        }
    }

    // The portfolio's transfer of a cheque to `destino`.
    financeiro::ResultadoCheque move(qint64 cheque, qint64 destino)
    {
        financeiro::MovimentacaoCheque t;
        t.tipo = financeiro::TipoMovCheque::Transferencia;
        t.destino = destino;
        t.destinoDescricao = destino == Banco        ? QStringLiteral("BANCO")
                             : destino == Tesouraria ? QStringLiteral("TESOURARIA")
                                                     : QStringLiteral("CAIXA");
        t.situacoes = financeiro::SituacoesCheque::daEmpresa();
        return financeiro::MovimentaCheque(dm(), cheque, t);
    }

    void confere(int caixa, int colaborador, const QDate &dia, const Modelo &m)
    {
        confereContas(m);
        EXPECT_EQ(comissaoPaga(caixa), m.lancada) << "comissão lançada";
        EXPECT_EQ(umValor(QStringLiteral("select count(*) from recpag where rpg_tipo = 0 and rpg_natureza = 5 "
                                         "and cai_codigo = ? and rpg_valor < 0"),
                          {caixa})
                      .toInt(),
                  0)
            << "comissão negativa";
        // Wherever a cheque went, its own row keeps the account it came in on.
        for (const Recebido &r : m.recebidos)
            if (r.cheque && !r.estornado) {
                EXPECT_EQ(umValor(QStringLiteral("select cta_codigo from bancocaixa where bcx_codigo = ?"), {r.movimento})
                              .toLongLong(),
                          ContaCaixa)
                    << "conta do cheque";
            }
        if (m.aberto) {
            // The desk's cheque transfer lists the pending cheques still in it.
            std::vector<qint64> noCaixa, listados;
            for (const Recebido &r : m.recebidos)
                if (r.cheque && !r.estornado && !r.saiu && !r.entregue && !r.compensado) noCaixa.push_back(r.movimento);
            for (const financeiro::ChequeTransferivel &c :
                 financeiro::ChequesParaTransferir(dm(), caixa, ContaCaixa, Pendente))
                listados.push_back(c.movimento);
            EXPECT_EQ(listados, noCaixa) << "cheques da transferência do caixa";
            const NumerosCaixa v = m.vivo();
            EXPECT_EQ(daTela(caixa), v) << "caixa aberto";
            // The movement screen lists the desk's movements, earlier commission debits among them.
            const financeiro::TotaisMovimento t = financeiro::SomaMovimentos(financeiro::LeMovimentosCaixa(dm(), caixa));
            EXPECT_EQ((NumerosCaixa{t.dinheiro, t.cheque, t.cartao, t.debito, {}, t.total()}),
                      (NumerosCaixa{v.dinheiro, v.cheque, v.cartao, v.debito + m.lancada, {},
                                    v.credito() - v.debito - m.lancada}))
                << "movimentação de caixa";
            return;
        }
        const NumerosCaixa &f = m.fechamento;
        EXPECT_EQ(guardados(caixa), f) << "guardado no fechamento";
        EXPECT_EQ(dosLancamentos(caixa), f) << "soma dos lançamentos";
        EXPECT_EQ(doRecebimentoPorEmpresa(colaborador, dia), f) << "recebimento por empresa";
        Money linhas;
        EXPECT_EQ(doRelatorioDeFechamento(colaborador, dia, &linhas), f) << "relatório de fechamento";
        EXPECT_EQ(linhas, f.saldo) << "linhas do relatório de fechamento";
        EXPECT_EQ(daListaDeConferencia(colaborador, dia), f) << "lista de conferência";
        NumerosCaixa semDebito = f;
        semDebito.debito = Money();
        EXPECT_EQ(daConferencia(colaborador, dia), semDebito) << "conferência de caixa";
        // The bank's charges are paid bills of the desk: the global closing takes them off.
        Money tarifas;
        for (const Recebido &r : m.recebidos)
            if (!r.estornado) tarifas += r.tarifa;
        EXPECT_EQ(doFechamentoGlobal(caixa, dia, dia), f.credito() - f.comissao - tarifas) << "fechamento global";
        // The breakdown counts the titles by their value, a return's title too.
        Money acimaDosTitulos;
        for (const Recebido &r : m.recebidos)
            if (!r.estornado) acimaDosTitulos += r.acimaDoTitulo;
        EXPECT_EQ(doDesmembramento(colaborador, dia).toBr(), (f.credito() - acimaDosTitulos).toBr())
            << "desmembramento das parcelas";
        EXPECT_EQ(doRecebimentosPorPeriodo(colaborador, dia), f.credito()) << "recebimentos por período";
    }
};

// 300 sequences in three blocks, each a ctest entry of its own.
TEST_P(SequenciaCaixa, NumerosDoCaixaSeguemOModelo)
{
    const int unica = qEnvironmentVariableIntValue("VELKOR_CAIXA_SEMENTE");
    if (unica > 0) {
        if (GetParam() == 0) {
            EXPECT_TRUE(sequencia(unsigned(unica)));
        }
        return;
    }
    constexpr unsigned PorBloco = 100;
    const unsigned primeira = unsigned(GetParam()) * PorBloco + 1;
    for (unsigned semente = primeira; semente < primeira + PorBloco; ++semente)
        if (!sequencia(semente)) return;
}

INSTANTIATE_TEST_SUITE_P(Blocos, SequenciaCaixa, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace velkor::teste
