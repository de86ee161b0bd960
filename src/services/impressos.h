#pragma once
// What the service printouts share: bold captions, the listing columns and
// the promissory note's running text.

#include "core/base/money.h"
#include "core/report/layout.h"

#include <QString>

#include <vector>

namespace velkor {

relatorio::Controle &Negrito(relatorio::Controle &c);

// A column of a listing: its left edge and width in millimetres, heading,
// field (none: a gap) and the field's mask; the alignment is the heading's
// and the field's.
struct ColunaListagem {
    double x = 0, largura = 0;
    QString titulo, campo, mascara;
    Qt::Alignment alinhamento = Qt::AlignLeft;
};
// The headings in bold at `y`, ruled 5.5 mm below across `largura`.
void TitulosListagem(relatorio::Banda &b, double y, const std::vector<ColunaListagem> &colunas, double largura);
// A 5.5 mm detail row, every second one shaded, with a field per column.
void DetalheListagem(relatorio::Banda &d, const std::vector<ColunaListagem> &colunas);
// The columns' fields, in their order.
QStringList CamposListagem(const std::vector<ColunaListagem> &colunas);

// "No dia ..., pago por esta única via de nota promissória na praça de ..."
// with the creditor, his CNPJ and the amount in words.
QString TextoNotaPromissoria(const QString &dia, const QString &cidade, const QString &uf, const QString &credor,
                             const QString &cnpj, Money valor);

}  // namespace velkor
