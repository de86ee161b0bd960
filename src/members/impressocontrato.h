#pragma once
// A member's contract (models 1 to 7) and the contract addenda (models 8 to
// 12). The legal texts are the firm's own; the program fills the member's
// data, the computed values and the placeholders of the addenda.
//
// The action "TFrmImpContrato" that reaches them by name is the screens'
// (members/telas/telasimpressos.h).

#include "core/database/linhas.h"
#include "core/report/layout.h"

#include <QDate>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QWidget;

namespace velkor {

class TDm;

// The name the contracts' events and their action go by.
inline const QString TelaContrato = QStringLiteral("TFrmImpContrato");

// The feminine number words of instalment counts, 1 to 70; empty outside.
QString ExtensoParcelas(int quantidade);
// The member's overdue receivable titles of natures 1, 3, 7 and 8.
int QtdeMensalidadesAtraso(TDm &dm, qint64 membro);

// Placeholders and their values, replaced in this order.
using Marcadores = std::vector<std::pair<QString, QString>>;
// Every occurrence of each placeholder (case-sensitive), in the table's order.
QString SubstituiMarcadores(QString texto, const Marcadores &marcadores);
// The table of an addendum for the row of its query (holder, company and,
// for models 8, 11 and 12, the dependant).
Marcadores MarcadoresAditivo(const QVariantMap &linha, const QString &finalidade, int atraso,
                             const QDate &hoje = QDate::currentDate());
// The firm the addenda name: character 11 of the company's parameters.
bool AditivoTalivex();

// The layouts of a model, each starting on a new page; empty for a number
// outside 1-12 or a member (or dependant) that is not there.
using CadeiaContrato = std::vector<std::unique_ptr<relatorio::Relatorio>>;
CadeiaContrato RelatorioContrato(TDm &dm, int modelo, qint64 membro, int dependente, const QString &finalidade,
                                 const QDate &hoje = QDate::currentDate());
relatorio::Documento GeraContrato(const CadeiaContrato &cadeia);

// Prints (or previews) the model in its construction; never shown.
class TFrmImpContrato {
public:
    TFrmImpContrato(QWidget *pformulario, qint64 pCodAssociado, int pContrato, int pDep = 0,
                    const QString &pFinalidade = {});
};

}  // namespace velkor
