#pragma once
// Printing a laid-out document on the workstation's printers.

#include "core/report/modelo.h"

#include <QString>

class QPrinter;

namespace velkor::relatorio {

// Prints on an open printer (the print dialog's choice, its page range and copies).
void imprime(const Documento &doc, QPrinter &impressora);
// Prints on the printer of that name (the default one when it is not installed),
// `copias` times; 0 copies prints nothing.
void imprimeNaImpressora(const Documento &doc, const QString &nomeImpressora, int copias = 1);

}  // namespace velkor::relatorio
