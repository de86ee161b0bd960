#pragma once
// The one way a printout leaves the program: the modal preview, the printer of
// a name with its copies, or a PDF file. Tests swap the outputs for a hook that
// keeps what would have gone out.

#include "core/report/modelo.h"

#include <QString>

#include <functional>

class QWidget;

namespace velkor::relatorio {

struct DestinoImpressao {
    QString impressora;       // by name; empty or not installed: the default printer
    bool visualizar = false;  // the modal preview (its print dialog starts on this printer and copies)
    int copias = 1;           // 0 prints nothing
    QString arquivoPdf;       // set: written to this file instead of printed or previewed
};

// Sends the document; failures to write or print raise ErroRelatorio.
void EmiteDocumento(const Documento &doc, const DestinoImpressao &destino, QWidget *pai = nullptr);

// While set, EmiteDocumento hands everything to `desvio` instead (an empty
// function restores the outputs).
using DesvioImpressao = std::function<void(const Documento &, const DestinoImpressao &)>;
void DefineDesvioImpressao(DesvioImpressao desvio);

}  // namespace velkor::relatorio
