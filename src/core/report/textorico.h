#pragma once
// The rich text of the medical record, read from and written to RTF over a
// QTextDocument: bold, italic, underline, text colour, font and size,
// paragraph alignment, bullets, tabs, line breaks, accented text and
// pictures. PNG and JPEG pictures keep their bytes (the document's image
// resource holds them); a picture or object that cannot be shown (a
// metafile, an OLE object) becomes a placeholder picture whose source group
// is written back as it was read, closed when the text ended inside it. A
// page break becomes a paragraph, other control characters are kept. What is
// written is 7-bit text, and reads back as the same paragraphs.

#include <QByteArray>
#include <QString>
#include <QTextBlock>

class QTextDocument;

namespace velkor::relatorio {

// Fills `doc` (emptied first) from stored text: RTF when it starts with
// "{\rtf", otherwise plain text (UTF-8, or Windows-1252 when it is not
// valid UTF-8). Never throws on bad input. False when a picture or object
// cut short by the end of the text had to be closed: writing the document
// back then changes those bytes.
bool LeTextoRico(const QByteArray &fonte, QTextDocument &doc);
QByteArray GravaTextoRico(const QTextDocument &doc);

// Same text, character formats, paragraph format and pictures.
bool MesmoParagrafo(const QTextBlock &a, const QTextBlock &b);

// Appends to `destino` the paragraphs of `origem` from its block `primeiro`
// on, each as a new paragraph with its formats, bullets and pictures.
void AcrescentaParagrafos(QTextDocument &destino, const QTextDocument &origem, int primeiro);

// The name scheme of the pictures read: "<esquema>png/<hash>" and so on.
inline const QString EsquemaFigura = QStringLiteral("velkor-figura:/");

}  // namespace velkor::relatorio
