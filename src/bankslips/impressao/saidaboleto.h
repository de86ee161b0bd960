#pragma once
// The outputs of a title's print records: the modal preview (from which the
// user prints or saves), direct printing and a PDF file. Each takes the
// records in the layout of the title's BoletoLayout and leaves the title
// without records.

#include "bankslips/titulo.h"

#include <QString>

class QWidget;

namespace velkor {

// With no records: the alert "Não há boletos para imprimir." and nothing more.
void PreviewModal(TRLBTitulo &titulo, QWidget *pai = nullptr);
// On the printer the print dialog chooses when the title's PrintDialog is
// set, else on the default printer. With no records: the alert as above.
void Print(TRLBTitulo &titulo, QWidget *pai = nullptr);
// Writes the PDF `NomeArquivo` whose author is `NomeAutor`. Throws ErroBoleto
// "Nome do arquivo inválido." for a blank name, and "Não há boletos para
// imprimir." with no records, before anything is written or taken; a failed
// write (ErroRelatorio) leaves no file but takes the records.
void GerarPDF(TRLBTitulo &titulo, const QString &NomeArquivo, const QString &NomeAutor);

}  // namespace velkor
