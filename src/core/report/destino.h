#pragma once
// The one way a printout leaves the program: the modal preview, the printer of
// a name with its copies, or a PDF file. The preview and the printers are
// widgets: the shell installs them at start-up, so the rules that print need
// none. Tests swap the outputs for a hook that keeps what would have gone out.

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
    bool escolherImpressora = false;  // not previewed: the print dialog chooses printer, pages and copies
};

// Sends the document, first ending the reading of one moment that read it
// (LeituraDeUmMomento); failures to write or print raise ErroRelatorio, and so
// does a preview or printer asked for where none is installed. True when it
// went out: printed, saved, written to the PDF file or taken by the
// diversion; false when the preview or the print dialog was closed without
// printing or saving, or there was nothing to print (no pages, no copies).
bool EmiteDocumento(const Documento &doc, const DestinoImpressao &destino, QWidget *pai = nullptr);

// While set, EmiteDocumento hands everything to `desvio` instead (an empty
// function restores the outputs).
using DesvioImpressao = std::function<void(const Documento &, const DestinoImpressao &)>;
void DefineDesvioImpressao(DesvioImpressao desvio);

// The preview and the printers, installed once by the shell; true when the
// document went out (as EmiteDocumento tells it).
using SaidaTela = std::function<bool(const Documento &, const DestinoImpressao &, QWidget *pai)>;
void DefineSaidaTela(SaidaTela saida);

}  // namespace velkor::relatorio
