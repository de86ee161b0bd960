#pragma once
// The author of a PDF document. The page writer records title and creator
// only, so the author goes into the document information as an update added
// at the end of the file (the pages stay as written).

#include "core/report/modelo.h"

#include <QByteArray>
#include <QString>

namespace velkor::relatorio {

// The PDF with its document information replaced by one holding `autor`
// (title, creator and producer kept); the bytes unchanged when they are no
// PDF this program wrote.
QByteArray pdfComAutor(const QByteArray &pdf, const QString &titulo, const QString &autor);

// salvaPdf with the author in the document information: the whole file or
// nothing (an earlier file of that name stays as it was).
void salvaPdfComAutor(const Documento &doc, const QString &arquivo, const QString &autor);

}  // namespace velkor::relatorio
