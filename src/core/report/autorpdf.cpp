/*
 * Adds a title and an author to a finished PDF by appending an incremental update, leaving the
 * existing bytes as they are. pdfComAutor works on bytes alone: it reads the last trailer,
 * collects the lines worth keeping from the old information object, then appends a new object, a
 * one-entry cross-reference section and a trailer linked to the earlier one. salvaPdfComAutor has
 * salvaPdf write the pages into a temporary folder, passes them through pdfComAutor and commits
 * the result under the requested name.
 */
#include "core/report/autorpdf.h"

#include "core/report/saida.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

namespace velkor::relatorio {

namespace {
// A text string of the document information: UTF-16 with its byte-order mark, in hex.
QByteArray textoPdf(const QString &texto)
{
    // High byte first, as the mark FE FF announces: "A" becomes <FEFF0041>. Hex form needs no
    // escaping of parentheses or backslashes.
    QByteArray utf16("\xFE\xFF", 2);
    for (QChar c : texto) {
        utf16 += char(c.unicode() >> 8);
        utf16 += char(c.unicode() & 0xFF);
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

[[noreturn]] void falhaGravar(const QString &arquivo)
{
    throw ErroRelatorio(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(arquivo)));
}
}  // namespace

QByteArray pdfComAutor(const QByteArray &pdf, const QString &titulo, const QString &autor)
{
    // The last trailer names the information object and the catalogue; the
    // last startxref gives the cross-reference the update points back to.
    const qsizetype trailer = pdf.lastIndexOf("trailer");
    const qsizetype inicioXref = pdf.lastIndexOf("startxref");
    // Also covers a missing startxref, whose -1 lies before any trailer found.
    if (trailer < 0 || inicioXref < trailer) return pdf;
    const QString fim = QString::fromLatin1(pdf.mid(trailer));
    const auto size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(fim);
    const auto raiz = QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+)\\s+R")).match(fim);
    // Only generation 0 is accepted, because the replacement object is written with that
    // generation.
    const auto info = QRegularExpression(QStringLiteral("/Info\\s+(\\d+)\\s+0\\s+R")).match(fim);
    const auto xref = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")).match(fim);
    if (!size.hasMatch() || !raiz.hasMatch() || !info.hasMatch() || !xref.hasMatch()) return pdf;
    const QByteArray numero = info.captured(1).toLatin1();

    // The creator and producer the writer recorded stay.
    QByteArray mantidos;
    // The leading line break keeps object 1 from matching inside "11 0 obj".
    const qsizetype obj = pdf.indexOf("\n" + numero + " 0 obj");
    if (obj >= 0) {
        const qsizetype abre = pdf.indexOf("<<", obj);
        const qsizetype fecha = pdf.indexOf("\n>>\nendobj", obj);
        if (abre >= 0 && fecha > abre) {
            for (const QByteArray &linha : pdf.mid(abre + 2, fecha - abre - 2).split('\n'))
                if (linha.startsWith("/Creator") || linha.startsWith("/Producer") || linha.startsWith("/CreationDate"))
                    mantidos += linha + '\n';
        }
    }

    QByteArray r = pdf;
    if (!r.endsWith('\n')) r += '\n';
    // Cross-reference offsets count from the start of the file, so this is taken after the line
    // break and before the object is added.
    const qsizetype posObjeto = r.size();
    r += numero + " 0 obj\n<<\n/Title " + textoPdf(titulo) + "\n/Author " + textoPdf(autor) + '\n' + mantidos +
         ">>\nendobj\n";
    const qsizetype posXref = r.size();
    // Each entry must be exactly 20 bytes, hence the padding and the space before the line break:
    // offset 1234 gives "0000001234 00000 n ".
    r += "xref\n" + numero + " 1\n" + QByteArray::number(posObjeto).rightJustified(10, '0') + " 00000 n \n";
    // The object number is reused, so /Size stays the same; /Prev leads readers to the older table
    // for the other objects.
    r += "trailer\n<<\n/Size " + size.captured(1).toLatin1() + "\n/Info " + numero + " 0 R\n/Root " +
         raiz.captured(1).toLatin1() + " R\n/Prev " + xref.captured(1).toLatin1() + "\n>>\nstartxref\n" +
         QByteArray::number(posXref) + "\n%%EOF\n";
    return r;
}

void salvaPdfComAutor(const Documento &doc, const QString &arquivo, const QString &autor)
{
    if (arquivo.trimmed().isEmpty()) throw ErroRelatorio(QStringLiteral("Nome do arquivo inválido."));
    // The pages go to a scratch file first; the named file is written once, whole.
    QTemporaryDir rascunho;
    if (!rascunho.isValid()) falhaGravar(arquivo);
    const QString paginas = rascunho.filePath(QStringLiteral("paginas.pdf"));
    salvaPdf(doc, paginas);
    QFile f(paginas);
    QSaveFile destino(arquivo);
    QByteArray conteudo;
    if (f.open(QIODevice::ReadOnly)) conteudo = pdfComAutor(f.readAll(), doc.titulo, autor);
    // Empty content also stands for a scratch file that could not be opened. Until commit
    // succeeds, QSaveFile leaves the target name untouched.
    if (conteudo.isEmpty() || !destino.open(QIODevice::WriteOnly) || destino.write(conteudo) != conteudo.size() ||
        !destino.commit())
        falhaGravar(arquivo);
}

}  // namespace velkor::relatorio
