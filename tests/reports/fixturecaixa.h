#pragma once
// The ground of the cash-desk reports: two staff members' desks over three
// days (2 to 4 March 2026) with cash, cheque and card receipts, a bill paid
// from a desk, a reversed receipt and a transfer from a desk to a bank; a
// bank account of the global closing with a balance of 100,00 before the 2nd,
// +50,00 on the 2nd (reconciled) and -200,00 on the 3rd (a bill, not yet
// reconciled).

#include "fixturerelatorios.h"

namespace velkor::teste {

class FixtureCaixa : public FixtureRelatorios {
protected:
    static constexpr int Ana = 11, Bruno = 12;
    static constexpr int ContaAna = 1, ContaBruno = 2, Banco = 10, Poupanca = 11;

    void SetUp() override
    {
        FixtureRelatorios::SetUp();
        conta(ContaAna, "CAIXA ANA", 0, 0);
        conta(ContaBruno, "CAIXA BRUNO", 0, 0);
        conta(Banco, "BANCO DO BRASIL", 1, 1);
        conta(Poupanca, "CAIXA ECONOMICA", 1, 1);
        executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, col_usuario, cta_codigo, emp_codigo, "
                               "col_paramentro) values (?, ?, ?, ?, 1, '0000100000')"),
                {Ana, QStringLiteral("ANA CAIXA"), QStringLiteral("ANA"), ContaAna});
        executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, col_usuario, cta_codigo, emp_codigo, "
                               "col_paramentro) values (?, ?, ?, ?, 2, '0000100000')"),
                {Bruno, QStringLiteral("BRUNO CAIXA"), QStringLiteral("BRUNO"), ContaBruno});
        plano(1, "1.01.01.0001", "MENSALIDADES", "C");
        plano(2, "2.01.01.0001", "ENERGIA", "D");
        plano(3, "2.01.01.0002", "DESPESAS GERAIS", "D");
        caixa(101, Ana, "2026-03-02");
        caixa(102, Ana, "2026-03-03");
        caixa(201, Bruno, "2026-03-02");
        caixa(202, Bruno, "2026-03-04");

        // Ana, the 2nd: cash, cheque and a bill paid from the desk.
        recebe(301, 1, 501, 101, ContaAna, 1, "2026-03-02", "80.00", "MENSALIDADE 301");
        recebe(302, 1, 502, 101, ContaAna, 2, "2026-03-02", "45.50", "MENSALIDADE 302");
        paga(303, 2, "ENERGIA MARCO", 503, 101, ContaAna, "2026-03-02", "30.00");
        // Ana, the 3rd: card, and the cash taken to the savings account.
        recebe(304, 1, 504, 102, ContaAna, 3, "2026-03-03", "60.00", "MENSALIDADE 304");
        movimento(1201, ContaAna, 102, 0, "D", 1, "2026-03-03", "100.00", "TRANSFERENCIA PARA POUPANCA", 2201);
        movimento(2201, Poupanca, 0, 0, "C", 1, "2026-03-03", "100.00", "TRANSFERENCIA DO CAIXA 102", 1201);
        // Bruno, the 2nd: cash, and a receipt reversed (its settlement and movement removed).
        recebe(305, 1, 505, 201, ContaBruno, 1, "2026-03-02", "25.00", "MENSALIDADE 305");
        recebe(306, 1, 506, 201, ContaBruno, 1, "2026-03-02", "40.00", "MENSALIDADE 306");
        executa(QStringLiteral("delete from baixa where bxa_codigo = ?"), {506});
        executa(QStringLiteral("delete from bancocaixa where bcx_codigo = ?"), {1506});
        // Bruno, the 4th: outside the period of the global closing's tests.
        recebe(307, 1, 507, 202, ContaBruno, 1, "2026-03-04", "70.00", "MENSALIDADE 307");

        // The bank: 100,00 before the 2nd, +50,00 reconciled, a bill of 200,00 not yet.
        movimento(1001, Banco, 0, 0, "C", 1, "2026-02-27", "100.00", "SALDO INICIAL", 0, "2026-02-27");
        movimento(1002, Banco, 0, 0, "C", 1, "2026-03-02", "50.00", "DEPOSITO", 0, "2026-03-02");
        paga(308, 3, "CUSTO DE OPERAÇÃO", 508, 0, Banco, "2026-03-03", "200.00");
        // The desks' balances as their closings stored them, at the end of their day.
        executa("update caixa set cai_saldofechamento = cai_saldoatual, "
                "cai_transfchequefechamento = cai_transfchequeatual");
    }

    // The amounts of one column, exact, as "-30.00".
    static QStringList valores(const Linhas &l, const char *campo)
    {
        QStringList r;
        for (int i = 0; i < l.tamanho(); ++i) r << Money::fromVariant(l.valor(i, QString::fromLatin1(campo))).toSql();
        return r;
    }

    void conta(int codigo, const char *descricao, int tipo, int relglobal)
    {
        executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_relglobal, "
                               "cta_disponiveluso) values (?, ?, ?, ?, 1)"),
                {codigo, QString::fromUtf8(descricao), tipo, relglobal});
    }
    void plano(int codigo, const char *conta, const char *descricao, const char *natureza)
    {
        executa(QStringLiteral("insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) "
                               "values (?, ?, ?, ?)"),
                {codigo, QString::fromLatin1(conta), QString::fromUtf8(descricao), QString::fromLatin1(natureza)});
    }
    void caixa(int codigo, int colaborador, const char *dia)
    {
        const QDate d = QDate::fromString(QString::fromLatin1(dia), Qt::ISODate);
        executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_dtfechamento, cai_status, "
                               "cai_dinheiro, cai_cheque, cai_cartao, cai_debito, cai_comissao) "
                               "values (?, ?, ?, ?, 1, 0, 0, 0, 0, 0)"),
                {codigo, colaborador, d, d});
    }
    // A movement; `caixa` 0 for none; `transf` the other side of a transfer.
    void movimento(int codigo, int conta, int caixa, int baixa, const char *natureza, int tipo, const char *dia,
                   const char *valor, const char *historico, int transf = 0, const char *conciliacao = nullptr)
    {
        const QDate d = QDate::fromString(QString::fromLatin1(dia), Qt::ISODate);
        executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bxa_codigo, bcx_natureza, "
                               "bcx_tipo, bcx_dtemissao, bcx_dtvencimento, bcx_valor, bcx_historico, bcx_codtransf, "
                               "bcx_dtconciliacao, bcx_documento) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {codigo, conta, caixa > 0 ? QVariant(caixa) : QVariant(QMetaType(QMetaType::Int)),
                 baixa > 0 ? QVariant(baixa) : QVariant(QMetaType(QMetaType::Int)), QString::fromLatin1(natureza),
                 tipo, d, d, QString::fromLatin1(valor), QString::fromUtf8(historico),
                 transf > 0 ? QVariant(transf) : QVariant(QMetaType(QMetaType::Int)),
                 conciliacao ? QVariant(QDate::fromString(QString::fromLatin1(conciliacao), Qt::ISODate))
                             : QVariant(QMetaType(QMetaType::QDate)),
                 QStringLiteral("DOC%1").arg(codigo)});
    }
    // A title of the chart account settled in full on that day.
    void titulo(int codigo, int tipo, int planoConta, const char *historico, const char *valor)
    {
        executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, plc_codigo, "
                               "rpg_historico, rpg_valor, rpg_dtvencimento) values (?, 1, ?, 1, ?, ?, ?, ?)"),
                {codigo, tipo, planoConta, QString::fromUtf8(historico), QString::fromLatin1(valor), QDate(2026, 3, 1)});
    }
    void baixa(int codigo, int titulo, int caixa, const char *dia, const char *valor)
    {
        executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, "
                               "bxa_dtbaixa) values (?, ?, 1, ?, ?, ?)"),
                {codigo, titulo, caixa > 0 ? QVariant(caixa) : QVariant(QMetaType(QMetaType::Int)),
                 QString::fromLatin1(valor), QDate::fromString(QString::fromLatin1(dia), Qt::ISODate)});
    }
    // A receivable title received at a desk: settlement `bxa`, movement 1000 + bxa.
    void recebe(int codigo, int planoConta, int bxa, int caixa, int conta, int tipo, const char *dia,
                const char *valor, const char *historico)
    {
        titulo(codigo, 1, planoConta, historico, valor);
        baixa(bxa, codigo, caixa, dia, valor);
        movimento(1000 + bxa, conta, caixa, bxa, "C", tipo, dia, valor, historico);
    }
    // A payable title paid from a desk or (caixa 0) from a bank.
    void paga(int codigo, int planoConta, const char *historico, int bxa, int caixa, int conta, const char *dia,
              const char *valor)
    {
        titulo(codigo, 0, planoConta, historico, valor);
        baixa(bxa, codigo, caixa, dia, valor);
        movimento(1000 + bxa, conta, caixa, bxa, "D", 1, dia, valor, historico);
    }
};

}  // namespace velkor::teste
