#pragma once
// The death and burial record of a holder (pessoa) or of a dependant
// (dependente): the same seven columns on either row. Informing or undoing a
// death writes those columns and a member event under the holder's code in
// one transaction; it changes no status, title or dependant flag. A save of
// that row at the same moment (the member's editor) is waited for, and the
// write runs again once it ended.

#include "core/base/desfecho.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace velkor {

class TDm;

struct DadosFalecimento {
    QDate falecimento;
    QDate sepultamento;
    QString hora;   // "hh:mm"
    QString local;
    qint64 cidade = 0;
    QString saida;  // where the procession leaves from
    QString obs;
};

// The person's record; dependant 0 is the holder. Nothing when the row is missing.
std::optional<DadosFalecimento> CarregaFalecimento(TDm &dm, qint64 membro, int dependente);

// The captions of the mandatory fields left empty.
QStringList FaltamFalecimento(const DadosFalecimento &d);

// The name shown for the person (`nome`) goes into the event. Refused when a
// mandatory field is empty or the person does not exist.
Desfecho InformaFalecimento(TDm &dm, qint64 membro, int dependente, const QString &nome, const DadosFalecimento &d,
                            const QString &tela);
Desfecho CancelaFalecimento(TDm &dm, qint64 membro, int dependente, const QString &nome, const QString &tela);

inline const QString FalecimentoInformado = QStringLiteral("Falecimento informado com sucesso.");
inline const QString FalecimentoCancelado =
    QStringLiteral("Cancelamento de informações do falecimento realizada com sucesso.");

// "Óbitos por período": holders then dependants deceased in the period,
// deleted and cancelled members included.
struct LinhaObito {
    QString tipo;  // "TITULAR" or "DEPENDENTE"
    QString nome;
    QDate falecimento;
    qint64 contrato = 0;
    QDate sepultamento;
    QString hora, local;
};
QList<LinhaObito> ObitosPeriodo(TDm &dm, const QDate &inicial, const QDate &final);

}  // namespace velkor
