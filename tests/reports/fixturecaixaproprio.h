#pragma once
// Cashiers' desks driven through the rules that write into them, and a
// desk's figures as each printout reads them. Company 1 with cost centre 7;
// commission chart account 50 paid to supplier 30, fees on chart account 1;
// the cash accounts 1 and 2 and the bank account 9 enter the global closing;
// member 10 owes the titles made here; cheque situations 1 pending to 4
// returned. A cashier is a staff member of company 1 with his own cash
// account, user name and desk.

#include "bancoteste.h"

#include "core/base/money.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "finance/caixadiario.h"
#include "finance/carteiracheques.h"
#include "finance/conferenciacaixa.h"
#include "finance/estornocaixa.h"
#include "finance/extratoconta.h"
#include "finance/lancamentoconta.h"
#include "finance/liquidacao.h"
#include "reports/conferenciacaixa.h"
#include "reports/contacorrente.h"
#include "reports/fechamentocaixa.h"
#include "reports/fechamentoglobal.h"
#include "reports/recebimentos.h"

#include <QSqlQuery>

#include <cstdio>

namespace velkor::teste {

// A desk's figures: its receipts by means, its debits, its commission and
// its balance.
struct NumerosCaixa {
    Money dinheiro, cheque, cartao, debito, comissao, saldo;
    Money credito() const { return dinheiro + cheque + cartao; }
    bool operator==(const NumerosCaixa &) const = default;
    std::string texto() const
    {
        return QStringLiteral("C %1 (din %2, che %3, car %4)  D %5  CUSTO %6  TOTAL %7")
            .arg(credito().toBr(), dinheiro.toBr(), cheque.toBr(), cartao.toBr(), debito.toBr(), comissao.toBr(),
                 saldo.toBr())
            .toStdString();
    }
};
inline void PrintTo(const NumerosCaixa &n, std::ostream *os) { *os << n.texto(); }

class FixtureCaixaProprio : public ComBanco {
protected:
    static constexpr qint64 ContaCaixa = 1, ContaNova = 2, Banco = 9;
    static constexpr int Pendente = 1, Transito = 2, Baixado = 3, Devolvido = 4;
    const QDate Hoje = QDate::currentDate();

    // An amount as typed, "1.234,56".
    static Money br(const char *t) { return *Money::fromBr(QString::fromUtf8(t)); }

    void SetUp() override
    {
        ComBanco::SetUp();
        auto &s = sessao();
        s.InfoUsuario.Usr_Codigo = 3;
        s.InfoUsuario.Usr_Nome = QStringLiteral("GERENTE");
        s.InfoUsuario.Usr_EmpCodigo = 1;
        s.InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1");
        s.InfoEmp.Chs_padrao = Pendente;
        s.InfoEmp.Chs_transito = Transito;
        s.InfoEmp.Chs_baixado = Baixado;
        s.InfoEmp.Chs_Devolvido = Devolvido;
        const char *sql[] = {
            "insert into centrocusto (ctc_codigo, ctc_descricao) values (7, 'SEDE')",
            "insert into empresa (emp_codigo, emp_razao, emp_fantasia, ctc_codigo) values (1, 'EMPRESA', 'LOJA', 7)",
            "insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) "
            "values (50, '2.01.01.0050', 'COMISSOES', 'D')",
            "insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) "
            "values (1, '1.01.01.0001', 'MENSALIDADES', 'C')",
            "insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_relglobal) values (1, 'CAIXA', 0, 1)",
            "insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_relglobal) values (2, 'CAIXA NOVO', 0, 1)",
            "insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_relglobal) values (9, 'BANCO', 1, 1)",
            "insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (30, 2, 'COMISSOES DOS CAIXAS')",
            "insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato, emp_codigo) "
            "values (10, 1, 'MARIA', 5010, 1)",
        };
        for (const char *s : sql) dm().executa(QString::fromUtf8(s));
    }

    // A cashier and his desk of `dia`, open.
    void caixista(int colaborador, int caixa, const QDate &dia, qint64 conta = ContaCaixa)
    {
        dm().executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, col_usuario, cta_codigo, plc_codigo, "
                                    "pes_codigo, emp_codigo) values (?, ?, ?, ?, 50, 30, 1)"),
                     {colaborador, QStringLiteral("CAIXA %1").arg(colaborador), usuario(colaborador), conta});
        dm().executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura) "
                                    "values (?, ?, ?, '08:00')"),
                     {caixa, colaborador, dia});
    }
    static QString usuario(int colaborador) { return QStringLiteral("C%1").arg(colaborador); }
    // A monthly fee of member 10, open.
    void titulo(qint64 codigo, const Money &valor)
    {
        dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                                    "plc_codigo, rpg_dtvencimento, rpg_valor) values (?, 1, 1, 1, 10, 1, ?, ?)"),
                     {codigo, Hoje, valor.toVariant()});
    }
    // The title received whole in the desk, on `conta`, in cash or by
    // cheque (due on `vencimento`, 30 days after `dia` when not given), with
    // `percentual` of commission; the movement written.
    qint64 recebe(int caixa, const QDate &dia, qint64 conta, qint64 titulo, bool cheque, const Taxa &percentual = {},
                  const QDate &vencimento = {})
    {
        financeiro::Liquidacao l;
        l.caixa = caixa;
        l.conta = conta;
        l.data = dia;
        l.origem = financeiro::origem::Mensalidade;
        l.natureza = financeiro::Credito;
        l.historico = QStringLiteral("5010 REF. RECIBO");
        l.situacaoCheque = Pendente;
        financeiro::ParcelaLiquidada p;
        p.codigo = titulo;
        p.parcela = 1;
        p.pendenteListado = Money::fromVariant(
            umValor(QStringLiteral("select rpg_vlrpendente from recpag where rpg_codigo = ? and rpg_parcela = 1"), {titulo}));
        p.valor = p.pendenteListado;
        p.porcComissao = percentual;
        p.comissao = financeiro::ComissaoParcela(p.pendenteListado, percentual);
        l.parcelas.push_back(p);
        financeiro::MeioLiquidacao m;
        m.valor = p.valor;
        if (cheque) {
            m.tipo = financeiro::meio::Cheque;
            m.banco = QStringLiteral("001");
            m.agencia = QStringLiteral("1234");
            m.conta = QStringLiteral("99887");
            m.numero = QString::number(titulo);
            m.vencimento = vencimento.isValid() ? vencimento : dia.addDays(30);
        }
        l.meios.push_back(m);
        std::vector<qint64> movs;
        const Desfecho d = financeiro::GravaLiquidacao(dm(), l, nullptr, &movs);
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        return movs.empty() ? 0 : movs.front();
    }
    // The cheque portfolio's deposit of a cheque in the bank.
    financeiro::ResultadoCheque deposita(qint64 cheque, qint64 banco = Banco)
    {
        financeiro::MovimentacaoCheque m;
        m.tipo = financeiro::TipoMovCheque::Deposito;
        m.destino = banco;
        m.destinoDescricao = QStringLiteral("BANCO");
        m.situacoes = financeiro::SituacoesCheque::daEmpresa();
        return financeiro::MovimentaCheque(dm(), cheque, m);
    }
    // The desk's own transfer of a cheque to the bank ("Cheque" on its movements).
    Desfecho transfereDoCaixa(qint64 cheque, qint64 conta = ContaCaixa)
    {
        financeiro::TransferenciaCheques t;
        t.cheques = {cheque};
        t.contaOrigem = conta;
        t.destino = Banco;
        t.descOrigem = QStringLiteral("CAIXA");
        t.descDestino = QStringLiteral("BANCO");
        return financeiro::TransfereCheques(dm(), t);
    }
    Desfecho fecha(int caixa, bool qualquerSaldo = true)
    {
        return financeiro::FechaCaixa(dm(), caixa, QStringLiteral("18:00"), qualquerSaldo);
    }
    Desfecho reabre(int caixa) { return financeiro::ReabreCaixa(dm(), caixa, QStringLiteral("Reabertura de caixa")); }
    Desfecho estorna(qint64 movimento)
    {
        financeiro::PedidoEstorno p;
        p.movimento = movimento;
        p.tela = QStringLiteral("Movimentação de caixa");
        return financeiro::EstornaMovimento(dm(), p);
    }
    void trocaConta(int colaborador, qint64 conta)
    {
        dm().executa(QStringLiteral("update colaborador set cta_codigo = ? where col_codigo = ?"), {conta, colaborador});
    }

    // What the closing screen shows of an open desk.
    NumerosCaixa daTela(int caixa)
    {
        const std::optional<financeiro::TotaisCaixa> t = financeiro::LeTotaisCaixa(dm(), caixa);
        if (!t) return {};
        return {t->dinheiro, t->cheque, t->cartao, t->debito, t->comissao, t->saldo()};
    }
    // What the closing stored.
    NumerosCaixa guardados(int caixa)
    {
        const QVariantMap l = umaLinha(QStringLiteral("select cai_dinheiro, cai_cheque, cai_cartao, cai_debito, "
                                                      "cai_comissao, cai_saldofechamento from caixa where cai_codigo = ?"),
                                       {caixa});
        const auto v = [&](const char *c) { return Money::fromVariant(l.value(QString::fromLatin1(c))); };
        return {v("CAI_DINHEIRO"), v("CAI_CHEQUE"), v("CAI_CARTAO"), v("CAI_DEBITO"), v("CAI_COMISSAO"),
                v("CAI_SALDOFECHAMENTO")};
    }
    // The sums of the desk's own movements.
    NumerosCaixa dosLancamentos(int caixa)
    {
        const QVariantMap l = umaLinha(QStringLiteral("select * from caixa_numeros(?)"), {caixa});
        const auto v = [&](const char *c) { return Money::fromVariant(l.value(QString::fromLatin1(c))); };
        return {v("DINHEIRO"), v("CHEQUE"), v("CARTAO"), v("DEBITO"), v("COMISSAOLANCADA"),
                v("TOTAL") - v("COMISSAOLANCADA")};
    }
    // "Recebimento por empresa (Caixa)" of the desk's day: the cashier's line.
    NumerosCaixa doRecebimentoPorEmpresa(int colaborador, const QDate &dia)
    {
        const Linhas l = RecebimentosEmpresa(dm(), dia, dia, {});
        for (int i = 0; i < l.tamanho(); ++i) {
            if (l.valor(i, QStringLiteral("COL_USUARIO")).toString() != usuario(colaborador)) continue;
            const auto v = [&](const char *c) { return Money::fromVariant(l.valor(i, QString::fromLatin1(c))); };
            return {v("DINHEIRO"), v("CHEQUE"), v("CARTAO"), v("DEBITO"), v("COMISSAO"), v("TOTAL")};
        }
        return {};
    }
    // The closing statement's header of the desk; `linhas` gets the sum of its rows.
    NumerosCaixa doRelatorioDeFechamento(int colaborador, const QDate &dia, Money *linhas)
    {
        FiltroFechamentoCaixa f;
        f.colaborador = colaborador;
        f.inicial = f.final = dia;
        const Linhas l = MovimentosFechamentoCaixa(dm(), f);
        *linhas = Money();
        for (int i = 0; i < l.tamanho(); ++i) *linhas += Money::fromVariant(l.valor(i, QStringLiteral("VALOR")));
        if (l.vazio()) return {};
        const auto v = [&](const char *c) { return Money::fromVariant(l.valor(0, QString::fromLatin1(c))); };
        return {v("CAI_DINHEIRO"), v("CAI_CHEQUE"), v("CAI_CARTAO"), v("CAI_DEBITO"), v("CAI_COMISSAO"), v("CAI_SALDO")};
    }
    // The closing statement's breakdown of titles ("DESMEMBRAMENTO DAS
    // PARCELAS"): value times number, summed.
    Money doDesmembramento(int colaborador, const QDate &dia)
    {
        FiltroFechamentoCaixa f;
        f.colaborador = colaborador;
        f.inicial = f.final = dia;
        const Linhas l = DesmembramentoParcelas(dm(), f);
        Money total;
        for (int i = 0; i < l.tamanho(); ++i)
            total += Money::fromVariant(l.valor(i, QStringLiteral("VALOR"))) * l.valor(i, QStringLiteral("QTDE")).toLongLong();
        return total;
    }
    // The checking list ("Conferência de caixa" report).
    NumerosCaixa daListaDeConferencia(int colaborador, const QDate &dia)
    {
        FiltroConferenciaCaixa f;
        f.inicial = f.final = dia;
        f.colaborador = colaborador;
        f.estado = EstadoConferencia::Todos;
        const Linhas l = ConferenciaCaixa(dm(), f);
        if (l.vazio()) return {};
        const auto v = [&](const char *c) { return Money::fromVariant(l.valor(0, QString::fromLatin1(c))); };
        return {v("CAI_DINHEIRO"), v("CAI_CHEQUE"), v("CAI_CARTAO"), v("CAI_DEBITO"), v("CAI_COMISSAO"), v("CAI_SALDO")};
    }
    // The desk audit's list (its debits are not shown there).
    NumerosCaixa daConferencia(int colaborador, const QDate &dia)
    {
        financeiro::FiltroConferencia f;
        f.colaborador = colaborador;
        f.de = f.ate = dia;
        const std::vector<financeiro::CaixaConferencia> v = financeiro::CaixasParaConferencia(dm(), f);
        if (v.empty()) return {};
        const financeiro::CaixaConferencia &c = v.front();
        return {c.dinheiro, c.cheque, c.cartao, Money(), c.comissao, c.saldo};
    }
    // The global closing's cash statement of the period: what the desk's
    // settlements sum (its receipts less its commission), and the commission alone.
    Money doFechamentoGlobal(int caixa, const QDate &de, const QDate &ate, Money *comissao = nullptr)
    {
        const Linhas l = ResultadosCaixasGlobal(dm(), de, ate);
        Money total;
        if (comissao) *comissao = Money();
        for (int i = 0; i < l.tamanho(); ++i) {
            if (l.valor(i, QStringLiteral("CAI_CODIGO")).toInt() != caixa) continue;
            const Money v = Money::fromVariant(l.valor(i, QStringLiteral("VALOR")));
            total += v;
            if (comissao && l.valor(i, QStringLiteral("PLC_CONTA")).toString() == QStringLiteral("2.01.01.0050"))
                *comissao -= v;
        }
        return total;
    }
    // The commission titles the desk's closings booked, as the paid bills list them.
    Money comissaoPaga(int caixa)
    {
        return Money::fromVariant(umValor(QStringLiteral("select coalesce(sum(rpg_vlrpago), 0) from recpag "
                                                         "where rpg_tipo = 0 and rpg_natureza = 5 and cai_codigo = ?"),
                                          {caixa}));
    }

    // An account's statement by due date between two days: "anterior" with
    // the previous balance, then each line's due date, nature, value and the
    // balance after it.
    QStringList extratoPorVencimento(qint64 conta, const QDate &de, const QDate &ate)
    {
        financeiro::FiltroExtrato f;
        f.conta = conta;
        f.vencimentoIni = de;
        f.vencimentoFim = ate;
        f.ordem = financeiro::OrdemExtrato::Vencimento;
        QStringList r;
        for (const financeiro::LinhaExtrato &l : financeiro::MontaExtrato(dm(), f).linhas)
            r << (l.anterior ? QStringLiteral("anterior %1").arg(l.saldo.toBr())
                             : QStringLiteral("%1 %2 %3 %4").arg(l.vencimento.toString(Qt::ISODate), l.natureza,
                                                                 l.valor.toBr(), l.saldo.toBr()));
        return r;
    }
    // The account report by due date between two days: "anterior" with its
    // previous balance, then each line's due date, signed value and balance.
    QStringList relatorioPorVencimento(qint64 conta, const QDate &de, const QDate &ate)
    {
        FiltroContaCorrente f;
        f.conta = int(conta);
        f.data = DataContaCorrente::Vencimento;
        f.inicial = de;
        f.final = ate;
        const relatorios::ContaCorrente c = LeContaCorrente(dm(), f);
        QStringList r{QStringLiteral("anterior %1").arg(c.saldoAnterior.toBr())};
        for (int i = 0; i < c.movimentos.tamanho(); ++i)
            r << QStringLiteral("%1 %2 %3")
                     .arg(c.movimentos.valor(i, QStringLiteral("BCX_DTVENCIMENTO")).toDate().toString(Qt::ISODate),
                          Money::fromVariant(c.movimentos.valor(i, QStringLiteral("BCX_DEBCRED"))).toBr(),
                          Money::fromVariant(c.movimentos.valor(i, QStringLiteral("SALDO"))).toBr());
        return r;
    }

    static void imprime(const char *caso, const NumerosCaixa &n)
    {
        std::printf("    %-58s %s\n", caso, n.texto().c_str());
    }
};

}  // namespace velkor::teste
