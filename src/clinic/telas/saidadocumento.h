#pragma once
// What the clinical documents' dialogs share: the printer list and the
// "Gerar" choice ("TELA", "IMPRESSORA" preselected), and memos typed in
// capitals.

#include "clinic/telas/frmimpclinica.h"

class QComboBox;
class QPlainTextEdit;

namespace velkor {

void PreparaSaida(QComboBox *impressora, QComboBox *gerar);
// No printer chosen: the print dialog.
SaidaDocumentoClinico SaidaEscolhida(const QComboBox *impressora, const QComboBox *gerar);
// Typed letters in capitals, the caret where it was.
void MemoMaiusculo(QPlainTextEdit *memo);

}  // namespace velkor
