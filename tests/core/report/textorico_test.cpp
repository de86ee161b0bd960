// The record's rich text: what the editor offers survives writing and
// reading back, hand-written sources from other programs read as they mean,
// and pictures we cannot show go back out as they came.

#include "core/report/textorico.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <functional>

using namespace velkor::relatorio;

namespace {

// A small picture with unequal sides and one odd pixel, so that swapped dimensions or a mirrored
// copy compare as different: mirrored left to right, the pixel at (1, 2) would land at (5, 2).
QImage quadro(QRgb cor)
{
    QImage img(7, 5, QImage::Format_ARGB32);
    img.fill(cor);
    img.setPixel(1, 2, qRgb(10, 20, 30));
    return img;
}

QByteArray jpeg()
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    quadro(qRgb(200, 100, 50)).save(&b, "JPEG");
    return bytes;
}

// A picture resource may be held as a decoded QImage or as the encoded bytes of its file. Both are
// accepted here, so original and reread documents can be compared whichever way each one stores
// it.
QImage imagemDe(const QTextDocument &doc, const QString &nome)
{
    const QVariant v = doc.resource(QTextDocument::ImageResource, QUrl(nome));
    if (v.typeId() == QMetaType::QByteArray) return QImage::fromData(v.toByteArray());
    return v.value<QImage>();
}

QStringList blocos(const QTextDocument &doc)
{
    // One entry per paragraph, empty ones included, so a lost or added blank line shows up in the
    // comparison.
    QStringList r;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) r << b.text();
    return r;
}

// The pictures of a document, in order.
QList<QImage> figuras(const QTextDocument &doc)
{
    QList<QImage> r;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                r << imagemDe(doc, it.fragment().charFormat().toImageFormat().name())
                         .convertToFormat(QImage::Format_ARGB32);
    return r;
}

// An editing step replayed through a cursor on an empty document, as a user would produce it.
struct CasoEditor {
    const char *nome;
    std::function<void(QTextCursor &)> monta;
};

QTextCharFormat courier()
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{QStringLiteral("Courier New")});
    f.setFontPointSize(11);
    return f;
}

}  // namespace

// Each case goes through write, read and write again. The first comparison shows that nothing was
// lost, the second that saving an untouched record does not alter its bytes.
TEST(TextoRico, OQueOEditorOfereceVoltaIgualEUmaSegundaGravacaoDaOsMesmosBytes)
{
    const CasoEditor casos[] = {
        {"negrito", [](QTextCursor &c) { QTextCharFormat f = courier(); f.setFontWeight(QFont::Bold); c.insertText("PESO", f); c.insertText(" normal", courier()); }},
        {"italico", [](QTextCursor &c) { QTextCharFormat f = courier(); f.setFontItalic(true); c.insertText("obs", f); }},
        {"sublinhado", [](QTextCursor &c) { QTextCharFormat f = courier(); f.setFontUnderline(true); c.insertText("x", f); }},
        {"cor", [](QTextCursor &c) { QTextCharFormat f = courier(); f.setForeground(QColor(128, 0, 0)); c.insertText("alerta", f); f.setForeground(QColor(0, 0, 255)); c.insertText(" azul", f); }},
        {"fonte e tamanho", [](QTextCursor &c) { QTextCharFormat f; f.setFontFamilies(QStringList{QStringLiteral("Tahoma")}); f.setFontPointSize(14); c.insertText("t", f); }},
        {"alinhamentos", [](QTextCursor &c) {
             // A new document already has one empty paragraph, and insertBlock adds another for
             // each alignment, so this case yields five paragraphs, the first without text.
             const Qt::Alignment as[] = {Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify, Qt::AlignLeft};
             for (Qt::Alignment a : as) { QTextBlockFormat b; b.setAlignment(a); c.insertBlock(b, courier()); c.insertText("linha", courier()); }
         }},
        {"topicos", [](QTextCursor &c) {
             c.insertText("antes", courier());
             c.insertBlock();
             // createList turns the current paragraph into the first item, and a plain insertBlock
             // carries the list on to the next.
             c.createList(QTextListFormat::ListDisc);
             c.insertText("um", courier());
             c.insertBlock();
             c.insertText("dois", courier());
             // A fresh block format carries no list, so "fim" ends up outside it. Without the
             // argument it would become a third item.
             c.insertBlock(QTextBlockFormat());
             c.insertText("fim", courier());
         }},
        {"linhas vazias e tabulacao", [](QTextCursor &c) { c.insertText("a\tb", courier()); c.insertBlock(); c.insertBlock(); c.insertText("c", courier()); }},
        {"acentos", [](QTextCursor &c) { c.insertText(QStringLiteral("AÇÃO água Ñ ´ € {chave} \\barra"), courier()); }},
        {"quebra de linha", [](QTextCursor &c) { c.insertText(QStringLiteral("a") + QChar(QChar::LineSeparator) + u'b', courier()); }},
        {"figura png", [](QTextCursor &c) {
             c.document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("colada")), quadro(qRgba(0, 128, 0, 255)));
             // The picture is shown at ten times its 7 by 5 pixels. figuras compares the stored
             // pixels, not this display size.
             QTextImageFormat f; f.setName(QStringLiteral("colada")); f.setWidth(70); f.setHeight(50);
             c.insertText("foto:", courier()); c.insertImage(f); c.insertText("fim", courier());
         }},
        {"figura jpeg", [](QTextCursor &c) {
             const QString nome = EsquemaFigura + QStringLiteral("jpeg/1");
             // The resource is the encoded file itself. JPEG loses detail each time it is encoded,
             // so the later comparison of pixels relies on these bytes being passed on rather than
             // compressed again.
             c.document()->addResource(QTextDocument::ImageResource, QUrl(nome), jpeg());
             QTextImageFormat f; f.setName(nome); c.insertImage(f);
         }},
    };
    for (const CasoEditor &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QTextDocument original;
        QTextCursor c(&original);
        caso.monta(c);
        const QByteArray gravado = GravaTextoRico(original);
        // The cast is needed because char may be signed: a byte such as 0xE7 would then be
        // negative and pass as less than 0x80.
        for (char ch : gravado) ASSERT_LT(uchar(ch), 0x80) << "7 bits";
        QTextDocument lido;
        LeTextoRico(gravado, lido);
        // This has to be fatal, since the loop below steps through both documents together and
        // tests only the original for its end.
        ASSERT_EQ(blocos(lido), blocos(original));
        QTextBlock a = original.begin(), b = lido.begin();
        for (; a.isValid(); a = a.next(), b = b.next()) {
            const bool mesmo = [&] {
                // Pictures are named by their content once read: compare the rest.
                if (figuras(original).isEmpty()) return MesmoParagrafo(a, b);
                return a.text() == b.text();
            }();
            EXPECT_TRUE(mesmo) << a.text().toStdString();
            // Only being in a list or not is compared, as the list objects belong to different
            // documents.
            EXPECT_EQ(a.textList() != nullptr, b.textList() != nullptr);
        }
        EXPECT_EQ(figuras(lido), figuras(original));
        EXPECT_EQ(GravaTextoRico(lido), gravado);
    }
}

// Pins the exact output, where the round trip alone would accept any form that the reader
// understands.
TEST(TextoRico, PalavrasDoEditorSaoOsBytesEsperados)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat f = courier();
    f.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("Olá"), f);
    QTextBlockFormat centro;
    centro.setAlignment(Qt::AlignHCenter);
    c.insertBlock(centro);
    c.insertText(QStringLiteral("a\tb"), courier());
    EXPECT_EQ(GravaTextoRico(doc),
              QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
                         "{\\fonttbl{\\f0\\fnil Courier New;}}\n"
                         "{\\colortbl;}\n"
                         "\\pard\\ql {\\plain\\f0\\fs22\\b Ol\\u225?}\\par\n"
                         "\\pard\\qc {\\plain\\f0\\fs22 a\\tab b}}\n"));
}

namespace {
// A source text with the paragraphs it must give. A null rtf stands for the deeply nested source
// that the loop builds, and confere may be left empty when the text says enough.
struct FonteEscrita {
    const char *nome;
    const char *rtf;
    QStringList blocos;
    std::function<void(const QTextDocument &)> confere;
};

// Hexadecimal is how RTF carries picture data unless \bin says otherwise.
QByteArray pngHex()
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    quadro(qRgb(255, 0, 0)).save(&b, "PNG");
    return bytes.toHex();
}
}  // namespace

TEST(TextoRico, FontesEscritasAMaoLidasComoQueremDizer)
{
    // The same picture comes twice, as PNG and as a metafile for older readers, and only the first
    // may count. The digits of \blipuid are in a group of their own and must not be mixed into the
    // image data. This variable has to outlive the table below, which keeps a bare pointer to its
    // bytes.
    const QByteArray pict = "{\\rtf1\\ansi antes{\\*\\shppict{\\pict\\pngblip\\picw7\\pich5{\\*\\blipuid 00ff}\n" +
                            pngHex() + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}depois}";
    const FonteEscrita casos[] = {
        {"acento em windows-1252", "{\\rtf1\\ansi\\ansicpg1252 a\\'e7\\'e3o \\'80}", {QStringLiteral("ação €")}, {}},
        {"unicode com substituto", "{\\rtf1\\ansi\\uc1 a\\u231?\\u227?o \\u-3913?}", {QStringLiteral("ação ") + QChar(0xF0B7)}, {}},
        {"destinos desconhecidos", "{\\rtf1 A{\\*\\generator Riched20 10.0;}B{\\*\\qualquer {x}y}{\\info{\\title T}}C}",
         {QStringLiteral("ABC")}, {}},
        {"tabela de fontes e cores",
         "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern\\fcharset0 Courier New;}}{\\colortbl ;\\red255\\green0\\blue0;}"
         "\\pard\\f1\\fs22\\cf1\\b verm\\b0 elho\\par}",
         {QStringLiteral("vermelho"), QString()},
         [](const QTextDocument &d) {
             // \b0 splits the word, so the first fragment is just "verm", the bold part. \cf1
             // picks red because entry 0 of the colour table is the empty default before the first
             // semicolon.
             const QTextCharFormat f = d.begin().begin().fragment().charFormat();
             EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{QStringLiteral("Courier New")});
             EXPECT_EQ(f.fontPointSize(), 11);
             EXPECT_EQ(f.foreground().color(), QColor(255, 0, 0));
             EXPECT_EQ(f.fontWeight(), QFont::Bold);
         }},
        {"paragrafo centralizado", "{\\rtf1\\pard\\qc Centro\\par\\pard Esquerda}", {QStringLiteral("Centro"), QStringLiteral("Esquerda")},
         [](const QTextDocument &d) {
             EXPECT_EQ(d.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
             // \pard resets the paragraph, so the centring must not spill over into the next one.
             EXPECT_NE(d.begin().next().blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
         }},
        {"lista de topicos",
         "{\\rtf1\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li720 um\\par"
         "{\\pntext\\f1\\'b7\\tab}dois\\par\\pard fim}",
         {QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("fim")},
         [](const QTextDocument &d) {
             // Fatal because two null pointers would satisfy the equality that follows. Both items
             // must share one list object, and \pard must end it. The bullets written in \pntext
             // are not part of the text, as the expected paragraphs show.
             ASSERT_NE(d.begin().textList(), nullptr);
             EXPECT_EQ(d.begin().textList(), d.begin().next().textList());
             EXPECT_EQ(d.begin().next().next().textList(), nullptr);
         }},
        {"figura png em hexadecimal", pict.constData(), {QStringLiteral("antes") + QChar::ObjectReplacementCharacter + QStringLiteral("depois")},
         [](const QTextDocument &d) {
             // Stops the check before front() is called on an empty list.
             ASSERT_EQ(figuras(d).size(), 1);
             EXPECT_EQ(figuras(d).front(), quadro(qRgb(255, 0, 0)));
         }},
        {"texto sem rtf", "LINHA 1\r\nLINHA 2 {\\b} \xe7", {QStringLiteral("LINHA 1"), QStringLiteral("LINHA 2 {\\b} ç")}, {}},
        {"texto sem rtf em utf-8", "A\xc3\xa7\xc3\xa3o", {QStringLiteral("Ação")}, {}},
        {"vazio", "", {QString()}, {}},
        {"grupos aninhados demais", nullptr, {QStringLiteral("fundo")}, {}},
    };
    for (const FonteEscrita &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QTextDocument doc;
        // A record nested 100,000 groups deep, written by no editor.
        const QByteArray fonte = caso.rtf ? QByteArray(caso.rtf)
                                          : "{\\rtf1" + QByteArray(100000, '{') + "fundo" + QByteArray(100000, '}') + "}";
        // The nested case must still deliver "fundo". A reader that called itself once per group
        // would need 100,000 stack frames to get there.
        LeTextoRico(fonte, doc);
        EXPECT_EQ(blocos(doc), caso.blocos);
        // Calling an empty std::function throws, so cases without an extra check are skipped here.
        if (caso.confere) caso.confere(doc);
    }
}

TEST(TextoRico, MetarquivoEObjetoVoltamByteAByte)
{
    // The line breaks inside the source are deliberate: they must come back too, so parsing the
    // group and writing it afresh in another layout would not do.
    const QByteArray meta = "{\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720 \n0100090000037a00\n0000}";
    const QByteArray objeto = "{\\object\\objemb{\\*\\objclass Paint.Picture}{\\*\\objdata 01050000}{\\result x}}";
    QTextDocument doc;
    LeTextoRico("{\\rtf1\\ansi antes" + meta + " meio " + objeto + "depois\\par fim}", doc);
    // Each group leaves a single placeholder character in the text. The "x" in the object's
    // \result must not appear beside it.
    EXPECT_EQ(blocos(doc), (QStringList{QStringLiteral("antes") + QChar::ObjectReplacementCharacter + QStringLiteral(" meio ") +
                                            QChar::ObjectReplacementCharacter + QStringLiteral("depois"),
                                        QStringLiteral("fim")}));
    const QByteArray gravado = GravaTextoRico(doc);
    EXPECT_TRUE(gravado.contains(meta)) << gravado.toStdString();
    EXPECT_TRUE(gravado.contains(objeto)) << gravado.toStdString();
    QTextDocument relido;
    LeTextoRico(gravado, relido);
    // After one pass through the reader and writer the form is settled, so repeated saves neither
    // grow the record nor wrap the kept groups again.
    EXPECT_EQ(GravaTextoRico(relido), gravado);
}
