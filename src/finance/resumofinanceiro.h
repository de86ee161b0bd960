#pragma once
// The financial summary of a company today (the database server's day):
// every open title due that day or earlier, payables and receivables apart,
// with the overdue and the day's totals and the cash flow they leave; and the
// cheques received and issued that are due, one line per cheque movement.

#include "core/base/money.h"

#include <QDate>
#include <QString>

#include <vector>

namespace velkor {

class TDm;

struct TituloResumo {
    QDate vencimento;
    QString nome;
    Money pendente;
    bool atrasado = false;  // due before the day ("A"); otherwise due on it ("D")
};

struct ChequeResumo {
    QString cliente;  // the person of the first title its settlement paid
    QString emitente;
    QString banco, agencia, conta, numero;
    QDate emissao, vencimento;
    Money valor;
};

struct TotaisResumo {
    Money atraso, dia;
    Money geral() const { return atraso + dia; }
};

struct ResumoFinanceiro {
    QDate dia;  // the database server's today: the due-date cut-off
    std::vector<TituloResumo> pagar, receber;
    TotaisResumo totalPagar, totalReceber;
    std::vector<ChequeResumo> chequesRecebidos, chequesEmitidos;
    Money totalRecebidos, totalEmitidos;
    // Receivables' total minus payables' total.
    Money fluxoCaixa() const { return totalReceber.geral() - totalPagar.geral(); }
};

// The summary as of the database server's today, never the workstation's:
// every workstation cuts the titles and cheques at the same day.
ResumoFinanceiro CarregaResumoFinanceiro(TDm &dm, int empresa);

}  // namespace velkor
