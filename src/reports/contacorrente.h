#pragma once
// "Conta corrente": the movements of one cash or bank account in a period,
// the balance before it, a running balance on every line and the position of
// the period split into reconciled and future movements.

#include "core/base/money.h"
#include "core/database/linhas.h"
#include "core/network/exportacao.h"
#include "core/report/layout.h"

#include <QDate>

#include <memory>

namespace velkor {

class TDm;

// The movement date the period applies to: "EMISSÃO", "VENCIMENTO", "CONCILIAÇÃO".
enum class DataContaCorrente { Emissao, Vencimento, Conciliacao };
QStringList TextosDataContaCorrente();
// "QUALQUER", "SOMENTE CRÉDITO", "SOMENTE DÉBITO".
enum class SituacaoContaCorrente { Qualquer, Credito, Debito };
QStringList TextosSituacaoContaCorrente();

struct FiltroContaCorrente {
    int conta = 0;
    QDate inicial;  // null: from the first movement
    QDate final;    // null: today
    DataContaCorrente data = DataContaCorrente::Emissao;
    SituacaoContaCorrente situacao = SituacaoContaCorrente::Qualquer;
    QDate finalEfetivo() const { return final.isValid() ? final : QDate::currentDate(); }
};

struct PosicaoContaCorrente {
    Money conciliado;  // movements of the period with a reconciliation date
    Money futuro;      // the others
    Money gerencial() const { return conciliado + futuro; }
};

// Finance's account record is velkor::ContaCorrente; the report's keeps to
// the reports' namespace so the program links one type per name.
namespace relatorios {
struct ContaCorrente {
    // BCX_DOCUMENTO, BCX_CODIGO, BCX_HISTORICO, BCX_DEBCRED, BCX_DTCONCILIACAO,
    // BCX_DTVENCIMENTO, BCX_DTEMISSAO, CREDITO, DEBITO and SALDO (the running
    // balance after the line), in the order of the chosen date.
    Linhas movimentos;
    Money saldoAnterior;
    PosicaoContaCorrente posicao;
};
}  // namespace relatorios

// The movements only (what "Excel" exports), without SALDO.
Linhas MovimentosContaCorrente(TDm &dm, const FiltroContaCorrente &f);
// The sum of the movements of the same situation dated before the start.
Money SaldoAnteriorContaCorrente(TDm &dm, const FiltroContaCorrente &f);
// Movements, previous balance, running balances and position.
relatorios::ContaCorrente LeContaCorrente(TDm &dm, const FiltroContaCorrente &f);

// "Emissão", "Vencimento" or "Conciliação", and its field.
QString TituloDataContaCorrente(DataContaCorrente d);
QString CampoDataContaCorrente(DataContaCorrente d);

// A4 portrait; `conta` the account's description. The common header goes on
// the title band.
std::unique_ptr<relatorio::Relatorio> RelatorioContaCorrente(const relatorios::ContaCorrente &c,
                                                             const FiltroContaCorrente &f, const QString &conta);
// The colour of a balance: red below zero, blue otherwise.
QColor CorSaldo(Money saldo);

TabelaExportacao PlanilhaContaCorrente(const Linhas &movimentos);

}  // namespace velkor
