#pragma once
// A title's slip printed on its own, outside its print records: previewed,
// printed, or drawn as a picture, in the standard layout. Several can be
// prepared one after another (a title's values changed between them) and
// previewed together as one document.

#include "bankslips/registroboleto.h"
#include "bankslips/titulo.h"

#include "core/report/modelo.h"

#include <QImage>
#include <QString>

#include <vector>

class QWidget;

namespace velkor {

// One slip on its own: its record and the title of its document.
struct BoletoAvulso {
    QString titulo;  // "Cobrança - <bank's name> - Sacado: <payer's name>"
    RegistroBoleto registro;
};

// The slip of the title's current values. Throws ErroBoleto when the bank has
// no module or the barcode cannot be made.
BoletoAvulso MontaBoletoAvulso(const TRLBTitulo &titulo);

// The slips one per page in the order given, as one document titled as the
// first; the first one's delivery receipt left out when asked.
relatorio::Documento DocumentoBoletosAvulsos(const std::vector<BoletoAvulso> &boletos, bool primeiroSemEntrega);

// The slips of one title. The title must outlive the layout; every output
// takes its values as they are at the call.
class TLayoutBoleto {
public:
    explicit TLayoutBoleto(const TRLBTitulo &titulo) : m_titulo(titulo) {}

    // The modal preview of the prepared slips, which it drops; with none, of
    // the title's slip. The first slip leaves its delivery receipt out when
    // the title's Tag is not 0.
    void Visualizar(QWidget *pai = nullptr);
    // Adds the title's slip to the prepared ones. A failure drops every
    // prepared slip before it goes on to the caller.
    void Preparar();
    // The title's slip on the printer; the print dialog chooses it when the
    // title's PrintDialog is set. The prepared slips stay as they are.
    void Imprimir(QWidget *pai = nullptr);
    // The page of the title's slip, and its compensation form alone (as wide
    // as the page, cut where the form's part of the slip starts and ends).
    QImage ImagemBoleto() const;
    QImage ImagemFichaCompensacao() const;

    // The prepared slips less one: -1 when none is prepared.
    int QtdeBoletos() const { return int(m_preparados.size()) - 1; }
    const std::vector<BoletoAvulso> &Agrupamento() const { return m_preparados; }

private:
    const TRLBTitulo &m_titulo;
    std::vector<BoletoAvulso> m_preparados;
};

}  // namespace velkor
