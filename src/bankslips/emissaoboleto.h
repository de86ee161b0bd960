#pragma once
// The slip issue of members: who may be listed for an account, the numbering
// of each member's open titles (natures 1, 7 and 8) under the account's
// slip-number generator with his event "BOLETO GERADO", and the slips of his
// latest numbered titles, each under the account its number belongs to.

#include "bankslips/contaboleto.h"
#include "bankslips/titulo.h"
#include "core/base/desfecho.h"
#include "core/base/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace velkor {

class TDm;

inline const QString AssociadoSemBoleto = QStringLiteral("Associado não habilitado para impressão de boleto.");
inline const QString AssociadoJaListado = QStringLiteral("Esse associado já está em sua lista.");
inline const QString AssociadoOutraConta = QStringLiteral("Associado vinculado a uma conta diferente da selecionada.");
inline const QString AssociadoSemConta =
    QStringLiteral("Esse associado não está vinculado a nenhuma conta, por favor verifique.");
inline const QString SemAssociadosBoleto =
    QStringLiteral("Não existem associados selecionados para emissão do boleto.");
inline const QString ErroGerarBoleto = QStringLiteral("Erro ao gerar boleto.");
inline const QString EventoBoletoGerado = QStringLiteral("BOLETO GERADO");
inline const QString FormGerarBoleto = QStringLiteral("FrmGerarBoleto");
inline const QString InstrucaoSessentaDias = QStringLiteral("NÃO RECEBER APÓS 60 DIAS");
// Most slips a member gets per issue: his latest titles.
constexpr int MaxBoletosAssociado = 15;

// The active member of the contract who pays by slip (pes_tpcarne not 0);
// refused with AssociadoSemBoleto otherwise. `codigo` gets his code.
Desfecho AssociadoHabilitadoBoleto(TDm &dm, const QString &contrato, qint64 &codigo);
// The member may join the list of that account: not listed yet, bound to it.
Desfecho PodeListarAssociado(TDm &dm, qint64 codigo, const QString &contrato, int conta,
                             const QStringList &contratosListados);

// A member as his slips show him (vw_associadoboleto).
struct AssociadoBoleto {
    qint64 codigo = 0;
    QString contrato;
    QString nome, bairro, cidade, uf, endereco, numero, fone, cpf, cep;  // cpf and cep digits only
    int cobrador = 0;
    QString cobradorNome;
    Money taxa;
};
bool CarregaAssociadoBoleto(TDm &dm, qint64 codigo, AssociadoBoleto &a);

// Gives numbers to those of the member's first MaxBoletosAssociado open
// titles (the ones a slip issue prints) still without one, in due-date order,
// under the account, and writes his event, all in one transaction. A
// title another workstation numbered meanwhile keeps that number. `numerados`
// gets how many titles were numbered here.
Desfecho NumeraTitulosAssociado(TDm &dm, qint64 codigo, const QString &contrato, int conta, int *numerados = nullptr);

struct TituloBoleto {
    QString nossoNumero, documento;
    QDate vencimento;
    Money valor;
    int conta = 0;  // the account that gave the number (0: none recorded)
};
// Of the member's first MaxBoletosAssociado open titles by due date, those
// that carry a number, of any account (a member moved to another account
// keeps the numbers of the former one), in ascending due date.
QList<TituloBoleto> TitulosBoletoAssociado(TDm &dm, qint64 codigo);

// The slip of one title of the member, under the account.
void PreencheBoleto(TRLBTitulo &t, const TInfoCta &conta, const AssociadoBoleto &a, const TituloBoleto &titulo,
                    const QDate &hoje);

struct PedidoBoleto {
    TInfoCta conta;
    QList<qint64> associados;  // in the list's order
    QStringList contratos;     // the same members' contracts
    QDate hoje;
};
// Numbers the titles of every member, each in his own transaction (members
// done before a failure keep their numbers), then adds the slips of every
// member, by collector, to the title's print records (layout by the chosen
// account). A slip is printed under the account its number belongs to, as
// the bank registered it and its return settles it: the chosen account or a
// former one; a title whose number's account issues no slips any more is not
// printed and is named. Done with the count of slips printed (an alert when
// none was or some title was left out). Call it with no transaction open. A
// failure names the member's contract and why.
Desfecho GeraBoletos(TDm &dm, const PedidoBoleto &pedido, TRLBTitulo &titulo);
// "Foram impresso(s) N carne(s)", N the slips printed; with none, that
// nothing was printed.
QString TextoBoletosImpressos(int boletos);
inline const QString NenhumBoletoImpresso =
    QStringLiteral("Nenhum boleto foi impresso: os associados listados não têm títulos em aberto.");

}  // namespace velkor
