#pragma once
// The read-only queries over titles that carry a slip number: the member of
// a slip number, the title of a slip's bar code, and the open slip titles by
// due date with the days late.

#include "core/base/money.h"

#include <QDate>
#include <QList>
#include <QString>


namespace velkor {

class TDm;

struct AssociadoNossoNumero {
    QString contrato, nome, fone, cobrador, empresa, situacao, conta;
    QDate vencimento;
    Money valor, pago;
};
// The titles of the slip number exactly as typed, with their member; a
// member without collector or company is found all the same.
QList<AssociadoNossoNumero> BuscaAssociadoNossoNumero(TDm &dm, const QString &nossoNumero);

struct TituloDoCodigo {
    QString nossoNumero;
    int conta = 0;  // the account that issued the slip
    // The title changed since the slip was printed (a new value or due
    // date): the slip was printed for these (a due date the code's factor
    // stands for, none when it has no factor).
    bool impressoAntes = false;
    Money valorImpresso;
    QDate vencimentoImpresso;
    bool operator==(const TituloDoCodigo &) const = default;
};
// The titles whose slip carries that 44-digit bar code: among the titles
// numbered on the accounts of its bank, due on its date for its value, those
// whose slip the bank module builds with the same code, by account. Two
// accounts with the same bank data print the same code for the same number,
// date and value: both are answered, for the cashier to choose. With none, a
// slip printed before its title changed (re-priced, a new due date): the
// titles whose slip, built with the code's value and due date, has the same
// code (its number, account and carteira are in the code), marked so. None
// for a slip of another program.
QList<TituloDoCodigo> TitulosDoCodigoBarras(TDm &dm, const QString &codigo);

inline const QString NossoNumeroVazio =
    QStringLiteral("Para efetuar a consulta é necessário digitar um nosso número.");
inline const QString AssociadoNaoEncontrado = QStringLiteral("Associado não encontrado.");

struct FiltroVencimentoDiario {
    qint64 membro = 0;         // 0: every member
    QDate de, ate;             // null: open ended
    QList<int> empresas;       // none ticked: the companies the user may see
    QList<int> contas;         // none ticked: every account
    QDate hoje;
};

struct TituloVencimentoDiario {
    qint64 codigo = 0;
    int parcela = 0;
    qint64 pessoa = 0;
    QString contrato, nome, fone, celular;
    QDate vencimento;
    Money valor;
    int dias = 0;  // negative while not yet due
    int diasAtraso() const { return dias > 0 ? dias : 0; }
};
// Open titles with a slip number of active members, by due date and instalment.
QList<TituloVencimentoDiario> BuscaVencimentosDiarios(TDm &dm, const FiltroVencimentoDiario &filtro);

inline const QString SemTitulosNoFiltro = QStringLiteral("Não foram encontrados títulos com esse filtro.");
inline const QString SemTitulosParaImprimir = QStringLiteral("Não existem títulos para impressão.");

}  // namespace velkor
