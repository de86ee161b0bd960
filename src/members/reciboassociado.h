#pragma once
// The fee receipt of a settlement (document 8), on the receipt printer.

#include "core/base/money.h"
#include "core/report/modelo.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace velkor {

class TDm;

struct DadosRecibo {
    QString nome, contrato, endereco, cidade;
    QString caixa;                 // "code - name" of the owner of the cash desk
    Money valorPago;               // what the settlement's movements hold, not the titles' values
    QList<QDate> vencimentos;      // one line per receivable title of the settlement
};
// The receipt of a settlement code; nullopt when it settled no receivable title
// (one a renegotiation absorbed afterwards still counts).
std::optional<DadosRecibo> CarregaRecibo(TDm &dm, qint64 baixa);
// The receipt's pages for any titles the caller gathered (the company's
// header from the session, the closing line dated `hoje`).
relatorio::Documento DocumentoRecibo(const DadosRecibo &recibo, const QDate &hoje = QDate::currentDate());
// Prints the receipt of the settlement on the user's receipt printer, as many
// copies as the company asks, or opens the preview when the user sees his
// receipts first ("VISUALIZAR"). True only when it went out: printed, or
// printed or saved from the preview; false when there was nothing to print,
// the company asks for no copies or the preview was closed without either.
bool ImprimeRecibo(TDm &dm, qint64 baixa, QWidget *pai = nullptr);
// The same for a receipt already gathered; `visualizar` previews it anyway.
bool ImprimeRecibo(const DadosRecibo &recibo, bool visualizar = false, QWidget *pai = nullptr);

}  // namespace velkor
