#pragma once
// The members' titles given up or turned into others: "Taxa de adesão" (open
// or paid membership fees), "Renegociações" (the titles each renegotiation
// absorbed) and "Parcelas abonadas por período" (monthly fees waived whole).

#include "core/database/linhas.h"
#include "core/report/layout.h"
#include "reports/filtrosrelatorio.h"

#include <QDate>

#include <memory>

namespace velkor {

class TDm;

struct FiltroTaxaAdesao {
    QDate inicial, final;
    bool pagas = false;  // "PAGAS": settled in the period; else open and due in it
    qint64 vendedor = 0, cobrador = 0;
    QString empresas;    // the titles' companies; none: the user's
};
// PES_CODIGO, PES_CONTRATO, PES_NOME, PES_FONE, PES_ENDERECO, RPG_VALOR (the
// open value, or what each settlement paid), by name.
Linhas TaxasAdesao(TDm &dm, const FiltroTaxaAdesao &filtro);
struct EcoTaxaAdesao {
    QString periodo, empresa, vendedor, natureza;
};
std::unique_ptr<relatorio::Relatorio> RelatorioTaxasAdesao(const Linhas &linhas, const EcoTaxaAdesao &eco);

struct FiltroRenegociacoes {
    qint64 contrato = 0;  // the member's contract number
    QDate emissaoInicial, emissaoFinal, vencimentoInicial, vencimentoFinal;  // each bound alone
    QString empresas;     // the members' companies; none: all
};
// One row per absorbed title: RPG_DTEMISSAO, RPG_AGRUPAMENTO, RPG_DTVENCIMENTO,
// RPG_VALOR, RPG_DOCUMENTO, RPG_HISTORICO, PES_CODIGO, PES_NOME, PES_CONTRATO,
// RPG_VLRAGRUPAMENTO (the renegotiation's instalments together) and
// RPG_DOCAGRUPAMENTO, by renegotiation.
Linhas Renegociacoes(TDm &dm, const FiltroRenegociacoes &filtro);
struct EcoRenegociacoes {
    QString cliente, emissao, vencimento, empresa;
};
std::unique_ptr<relatorio::Relatorio> RelatorioRenegociacoes(const Linhas &linhas, const EcoRenegociacoes &eco);

struct FiltroAbonadas {
    QDate inicial, final;  // settlement dates, each alone
    QString cobradores;    // checked collector codes; none: all
    qint64 bairro = 0, cidade = 0, colaborador = 0;  // colaborador: who waived them
    QString empresas;      // the members' companies; none: all
    QDate hoje = QDate::currentDate();
};
// Per member: PES_CONTRATO, PES_NOME, PES_CODIGO, CID_DESCRICAO, QTDE, TOTAL.
Linhas ParcelasAbonadas(TDm &dm, const FiltroAbonadas &filtro);
struct EcoAbonadas {
    QString periodo, cidade, cobradores;
};
std::unique_ptr<relatorio::Relatorio> RelatorioParcelasAbonadas(const Linhas &linhas, const EcoAbonadas &eco);

}  // namespace velkor
