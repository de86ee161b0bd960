#pragma once
// The cheque portfolio without its windows: the cheques tied to settlements
// with their situation, the movement applied to each marked cheque (settle,
// deposit or transfer, back to pending) in a transaction of its own with its
// event in the cheque's history, the summary the user reads at the end, the
// cheque's history, and the returned-cheque window's lookup and the return
// it records.

#include "core/base/desfecho.h"
#include "core/base/money.h"
#include "core/database/linhas.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velkor {
class TDm;
}

namespace velkor::financeiro {

struct FiltroCheques {
    qint64 conta = 0;  // 0: "QUALQUER"
    QString banco, agencia, contaCheque, numero;  // "containing"
    QDate vencimentoDe, vencimentoAte;
    int situacao = 0;  // 0: "TODOS"
};

struct ChequeCarteira {
    qint64 codigo = 0;  // bcx_codigo
    qint64 conta = 0;
    QString contaDescricao;
    QString banco, agencia, contaCheque, numero;
    QDate emissao, vencimento;
    Money valor;
    int situacao = 0;
    QString situacaoDescricao;
    QString alinea;
    QDate devolucao;
    qint64 baixa = 0;
    QString historico;
    bool marcado = false;
};

// Cheques (bcx_tipo 2) tied to a settlement of a title, except those out of
// the portfolio (bcx_situacao 6).
std::vector<ChequeCarteira> BuscaCheques(TDm &dm, const FiltroCheques &f);
inline const QString NenhumCheque = QStringLiteral(
    "Nenhum registro de movimentação de cheques para o filtro selecionado, por favor verifique");

struct TotaisCheques {
    Money listados, marcados;
    int selecionados = 0;
};
TotaisCheques SomaCheques(const std::vector<ChequeCarteira> &cheques);

// The dialog's kinds, in its order; "DEPOSITO" and "TRANSFERENCIA" share one rule.
enum class TipoMovCheque { Baixa, Deposito, Transferencia, Pendente };
QStringList TiposMovCheque();

// The situation codes of the logged user's company.
struct SituacoesCheque {
    int padrao = 0, transito = 0, baixado = 0, devolvido = 0;
    static SituacoesCheque daEmpresa();
};

struct MovimentacaoCheque {
    TipoMovCheque tipo = TipoMovCheque::Baixa;
    QDate data;                 // "Conciliação": the settle date
    qint64 destino = 0;         // deposit or transfer
    QString destinoDescricao;
    SituacoesCheque situacoes;
};

struct ResultadoCheque {
    enum class Tipo { Movido, Recusado, EmTransito, Falhou };
    Tipo tipo = Tipo::Movido;
    QString motivo;
};

// One cheque, in a transaction of its own, checked against its row as it is
// now (not as it was listed).
ResultadoCheque MovimentaCheque(TDm &dm, qint64 cheque, const MovimentacaoCheque &m);

struct ResultadoMovimentacao {
    int movidos = 0;
    int emTransito = 0;
    QStringList recusas;  // "Cheque nº X: reason", one per cheque not moved
};
// Every marked cheque in list order; one cheque's refusal or failure does
// not stop the others.
ResultadoMovimentacao MovimentaCheques(TDm &dm, const std::vector<ChequeCarteira> &cheques,
                                       const MovimentacaoCheque &m);
// The text shown once the loop is over.
QString ResumoMovimentacao(const ResultadoMovimentacao &r);

inline const QString SemChequesMarcados = QStringLiteral("Não existem cheques para movimentação.");
inline const QString ConciliarSoPendente =
    QStringLiteral("Para conciliar um cheque é necessário que ele esteja em trânsito ou pendente.");
inline const QString PendenteSoBaixadoOuTransito = QStringLiteral(
    "Para colocar o cheque como pendente, é necessário que o cheque esteja em trânsito ou baixado.");
inline const QString ChequeMesmaConta =
    QStringLiteral("O cheque já está na conta de destino: escolha outra conta.");
inline const QString ChequeNaoEncontrado = QStringLiteral("Cheque não encontrado.");
inline const QString FalhaMovimentacao = QStringLiteral("Não foi possível executar a movimentação, tente novamente.");
inline const QString EventoConciliacao = QStringLiteral("CONCILIAÇÃO DE CHEQUE");
inline const QString EventoPendente = QStringLiteral("TROCA DE SITUAÇÃO PARA PENDENTE");

// The cheque's history: the settlements behind it ("1 - Origem do cheque")
// and its events ("Movimentação do cheque"), oldest first.
Linhas OrigemDoCheque(TDm &dm, qint64 cheque);
Linhas EventosDoCheque(TDm &dm, qint64 cheque);

// The returned-cheque lookup by bank, agency, number and account; with
// `devolucaoFinal` only among cheques already returned. The newest matching
// cheque counts.
struct ChequeDevolvido {
    qint64 codigo = 0;
    QString contaEmitente, emitente, associado;
    QDate emissao, vencimento;
    Money valor;
    qint64 pessoa = 0;
    qint64 pessoaTerceiro = 0;  // a third party's cheque: the person of the settlement it came from
    int tipoTitulo = 0;
    int situacao = 0;
};
struct BuscaDevolucao {
    QString banco, agencia, numero, conta;
    bool devolucaoFinal = false;
    int situacaoDevolvido = 0;
};
// Refused texts: the fields left empty, "Cheque não encontrado.", "Esse cheque já foi devolvido".
std::optional<ChequeDevolvido> BuscaChequeDevolvido(TDm &dm, const BuscaDevolucao &b, QString *motivo);
inline const QString CamposDevolucao = QStringLiteral(
    "Verifique se os campos : Banco, Agência, Conta, Número foram devidamente preenchidas.");
inline const QString ChequeJaDevolvido = QStringLiteral("Esse cheque já foi devolvido");

// What "Gravar" of the returned-cheque window records.
struct Devolucao {
    qint64 cheque = 0;      // the cheque the lookup found; 0: none
    bool devolucaoFinal = false;
    QDate vencimento;       // as the window shows it
    QDate data;             // "Devolução"
    QString alinea;         // the bank's reason code, up to two digits; empty: none given
    int situacaoDevolvido = 0;
    QString tela;           // logsql's screen
};
// "DEVOLVER": the cheque takes the returned situation, the return date and
// reason, an event in its history with who recorded it, and the statement
// in logsql; one transaction, checked against the cheque as it is then
// (another workstation may have returned it meanwhile). The final return
// creates no receivable for the cheque and is refused.
Desfecho GravaDevolucao(TDm &dm, const Devolucao &d);
inline const QString BusqueChequeDevolucao = QStringLiteral("Busque o cheque devolvido antes de gravar a devolução.");
inline const QString DevolucaoFinalSemTitulo = QStringLiteral(
    "A devolução final não gera contas a receber para o cheque: lance o título do cheque em \"Contas a receber\".");
inline const QString AlineaInvalida = QStringLiteral("A alínea da devolução tem no máximo dois dígitos.");
inline const QString SemSituacaoDevolvido =
    QStringLiteral("A empresa não tem a situação de cheque devolvido cadastrada.");
inline const QString DevolucaoGravada = QStringLiteral("Devolução do cheque gravada com sucesso.");
inline const QString EventoDevolucao = QStringLiteral("DEVOLUÇÃO DE CHEQUE");

}  // namespace velkor::financeiro
