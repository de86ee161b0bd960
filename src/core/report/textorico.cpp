/*
 * Reads RTF or plain text into a QTextDocument, writes such a document back as RTF, and compares
 * or appends its paragraphs. LeTextoRico clears the document and either decodes plain text or runs
 * a Leitor, which walks the bytes once with a stack of group states, gathers text of one format in
 * a buffer and inserts it through a single cursor. Pictures become document resources named by a
 * hash of their bytes; objects and pictures that cannot be shown get a marker image, with their
 * RTF group stored under a sibling name. GravaTextoRico numbers fonts and colours first, then
 * writes the paragraphs and puts each stored group back where its marker stands.
 */
#include "core/report/textorico.h"

#include "core/report/escapartf.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

namespace velkor::relatorio {

namespace {

// 96 dots an inch: 15 twips a pixel.
constexpr double TwipsPorPixel = 15.0;

const char16_t Cp1252Alto[32] = {0x20AC, 0x81,   0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021,
                                 0x2C6,  0x2030, 0x160,  0x2039, 0x152,  0x8D,   0x17D,  0x8F,
                                 0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0x9D,   0x17E,  0x178};

// Only 0x80 to 0x9F differ from Latin-1 and go through the table: 0x80 gives its first entry,
// 0x20AC, while 0xE9 stays 0xE9.
QChar deCp1252(uchar b) { return b >= 0x80 && b < 0xA0 ? QChar(Cp1252Alto[b - 0x80]) : QChar(b); }

QString textoCp1252(const QByteArray &b)
{
    QString s;
    s.reserve(b.size());
    for (char c : b) s += deCp1252(uchar(c));
    return s;
}

// A placeholder's source group sits beside its picture: the document keys
// its resources by name alone.
QUrl urlFonte(const QString &nome) { return QUrl(nome + QStringLiteral("-fonte")); }

// Equal bytes get equal names, so a picture that repeats shares one resource. The type in the name
// is read back by figuraRtf to choose the control word, so the two must agree.
QString nomeFigura(const char *tipo, const QByteArray &bytes)
{
    return EsquemaFigura + QLatin1String(tipo) + u'/' +
           QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

const QImage &imagemMarcador()
{
    static const QImage img = [] {
        QImage i(64, 64, QImage::Format_RGB32);
        i.fill(QColor(0xd0, 0xd0, 0xd0));
        QPainter p(&i);
        p.setPen(Qt::darkGray);
        p.drawRect(0, 0, 63, 63);
        p.drawLine(0, 0, 63, 63);
        p.drawLine(0, 63, 63, 0);
        return i;
    }();
    return img;
}

// temNumero tells "\b" from "\b0": n is 0 in both, but the first turns bold on and the second
// turns it off.
struct PalavraRtf {
    QByteArray palavra;
    bool temNumero = false;
    int n = 0;
};

// The control word starting at `pos` (a letter after the backslash), its
// number and the blank that ends it; `pos` goes past them.
PalavraRtf lePalavra(const QByteArray &fonte, qsizetype &pos)
{
    PalavraRtf r;
    const qsizetype ini = pos;
    while (pos < fonte.size() && std::isalpha(uchar(fonte[pos])) && pos - ini < 32) ++pos;
    r.palavra = fonte.mid(ini, pos - ini);
    bool negativo = false;
    long long n = 0;
    if (pos < fonte.size() && fonte[pos] == '-') {
        negativo = true;
        ++pos;
    }
    const qsizetype iniNum = pos;
    while (pos < fonte.size() && std::isdigit(uchar(fonte[pos]))) {
        // Digits after the tenth are passed over but not added, so the sum cannot overflow before
        // it is clamped to int below.
        if (pos - iniNum < 10) n = n * 10 + (fonte[pos] - '0');
        ++pos;
    }
    r.temNumero = pos > iniNum;
    if (negativo) n = -n;
    // One blank belongs to the word; a second one is text.
    if (pos < fonte.size() && fonte[pos] == ' ') ++pos;
    r.n = int(std::clamp<long long>(n, -2147483647LL, 2147483647LL));
    return r;
}

// A picture or object kept as it came goes back out as one closed group:
// one the end of the text cut short loses the escape or binary run the end
// broke and gets its closing braces; nothing after its own closing brace
// stays with it. Otherwise whatever followed it in the record would be read
// inside it, and vanish.
QByteArray grupoEquilibrado(QByteArray g)
{
    if (!g.startsWith('{')) g.prepend('{');
    qsizetype profundidade = 0, pos = 0, corte = -1;
    // Walks the group by the same token rules as the reader, so that escaped braces and braces
    // inside binary data are not counted. corte becomes the start of a token that the end of the
    // bytes broke.
    while (pos < g.size() && corte < 0) {
        const qsizetype inicio = pos;
        const char c = g[pos++];
        if (c == '{') {
            ++profundidade;
        } else if (c == '}') {
            if (--profundidade == 0) {
                g.truncate(pos);
                return g;
            }
        } else if (c == '\\') {
            if (pos >= g.size()) {
                corte = inicio;
            } else if (!std::isalpha(uchar(g[pos]))) {
                // After the backslash, "\'e9" takes three bytes, the quote and two digits; other
                // symbols take one.
                const qsizetype tamanho = g[pos] == '\'' ? 3 : 1;
                if (pos + tamanho > g.size()) corte = inicio;
                else pos += tamanho;
            } else {
                const PalavraRtf p = lePalavra(g, pos);
                // The bytes after \binN are raw and may hold braces or backslashes, so they are
                // jumped over by count.
                const qsizetype binario = p.palavra == "bin" && p.temNumero ? std::max(0, p.n) : 0;
                if (binario > g.size() - pos) corte = inicio;
                else pos += binario;
            }
        }
    }
    if (corte >= 0) g.truncate(corte);
    // Closes whatever is still open: "{\pict{\x 12" ends at depth 2 and gets "}}".
    g.append(QByteArray(profundidade, '}'));
    return g;
}

// Decides what a plain byte means in the current group: text of the document, a letter of a font
// name, the end of a colour, a hex digit of a picture, or nothing. An object's bytes are not
// interpreted; its group is cut from the source by offsets when it closes.
enum class Destino { Texto, Ignora, Fontes, Cores, Figura, Objeto };

// A "{" pushes a copy of this and a "}" drops it, which is how a format set inside a group ends
// with the group. Colour 0, font -1 and size 0 mean that nothing was chosen, and leave the
// property out of the format.
struct Estado {
    Destino destino = Destino::Texto;
    qsizetype inicio = 0;  // offset of the group's "{"
    bool raiz = false;     // this group opened a picture or an object
    qsizetype inicioDestino = 0;  // then: offset of its "\\pict" or "\\object"
    bool negrito = false, italico = false, sublinhado = false;
    int cor = 0, fonte = -1, meiosPontos = 0;
    int uc = 1;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    bool topico = false;
};

struct FiguraLida {
    const char *tipo = nullptr;  // "png", "jpeg"; null: kept as it came
    QByteArray dados;
    // The first hex digit of a byte waits here for the second; -1 means that none is waiting.
    int nibble = -1;
    int larguraMeta = 0, alturaMeta = 0;  // twips
    bool outroFormato = false;  // a format named that cannot be shown
};

// Destinations whose text is not part of the document.
bool destinoIgnorado(const QByteArray &p)
{
    // Bullet texts are dropped because the list draws its own bullet, and "nonshppict" because it
    // repeats, for older readers, the picture already given in "shppict". Names must match
    // exactly, and nested groups inherit the skipping.
    static const char *const nomes[] = {
        "stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
        "footerf", "pntext", "pntxtb", "pntxta", "nonshppict", "fldinst", "footnote", "annotation", "xe",
        "tc", "listtable", "listoverridetable", "rsidtbl", "generator", "themedata", "colorschememapping",
        "latentstyles", "datastore", "filetbl", "revtbl", "bkmkstart", "bkmkend", "template",
        "listtext", "atnid", "atnauthor", "fonttbl_", "txe", "private"};
    for (const char *n : nomes)
        if (p == n) return true;
    return false;
}

class Leitor {
public:
    // The source is held by reference and must outlive the reader. Nothing resets the position,
    // stack or tables, so an instance serves one reading.
    Leitor(const QByteArray &f, QTextDocument &d) : fonte(f), doc(d), cursor(&d) {}

    void le()
    {
        // One edit for the whole text: the document lays its paragraphs out
        // once at the end, not at every change of format, and keeps no undo
        // step of each.
        const bool desfazer = doc.isUndoRedoEnabled();
        doc.setUndoRedoEnabled(false);
        cursor.beginEditBlock();
        leFonte();
        cursor.endEditBlock();
        doc.setUndoRedoEnabled(desfazer);
    }

    bool reparado = false;  // a picture or object cut short was closed

private:
    void leFonte()
    {
        // A base state lies under the record's own group, so closing that group leaves one state
        // on the stack. One more "}" empties the stack and ends the reading.
        pilha.push_back(Estado{});
        while (pos < fonte.size()) {
            const char c = fonte[pos];
            // Braces beyond 512 levels are only counted, so that their closing braces are matched
            // against the count and do not pop a real group.
            if (c == '{' && pilha.size() >= ProfundidadeMaxima) {
                ++excesso;  // nested beyond reason: read as part of the group it is in
                ++pos;
            } else if (c == '}' && excesso > 0) {
                --excesso;
                ++pos;
            } else if (c == '{') {
                estrela = false;
                Estado e = pilha.back();
                e.inicio = pos;
                // Only the group that holds \pict or \object itself may finish it; a group nested
                // inside inherits the destination but must not insert the picture again.
                e.raiz = false;
                pilha.push_back(e);
                ++pos;
                pular = 0;
            } else if (c == '}') {
                estrela = false;
                ++pos;
                fechaGrupo();
                if (pilha.empty()) break;
            } else if (c == '\\') {
                controle();
            } else if (c == '\r' || c == '\n') {
                ++pos;
            } else {
                estrela = false;
                ++pos;
                caractere(uchar(c));
            }
        }
        while (pilha.size() > 1) fechaGrupo();
        // fechaParagrafo reads the top of the stack, which an unmatched "}" may have emptied.
        if (pilha.empty()) pilha.push_back(Estado{});
        fechaParagrafo(false);
    }

    Estado &st() { return pilha.back(); }

    void fechaGrupo()
    {
        if (pilha.empty()) return;
        // A copy, because the state leaves the stack before the picture is finished, while its
        // offsets are still needed. The caller has already moved pos past the "}", so grupoLido
        // includes that brace.
        const Estado e = pilha.back();
        pilha.pop_back();
        pular = 0;
        if (e.raiz && e.destino == Destino::Figura) terminaFigura(e);
        else if (e.raiz && e.destino == Destino::Objeto) marcador(grupoLido(e), 0, 0);
        // Entries such as "{\f0 Arial;}" are groups that inherit this destination, so the table
        // takes effect only when the group around them all closes. The first name of a number
        // wins, and the cached format is dropped because it may hold a name from the old table.
        if (e.destino == Destino::Fontes && !pilha.empty() && pilha.back().destino != Destino::Fontes) {
            fontes.clear();
            for (const auto &[codigo, nome] : fontesLidas)
                if (!nome.isEmpty() && !fontes.contains(codigo)) fontes.insert(codigo, nome);
            fontesLidas.clear();
            formatoValido = false;
        }
        // The document's last paragraph ends with the document: it keeps the
        // alignment and bullet the document's group gave it.
        if (pilha.size() == 1) {
            pilha.back().alinhamento = e.alinhamento;
            pilha.back().topico = e.topico;
        }
    }

    // The picture's or object's group from its "\\pict" or "\\object" on,
    // closed; what stood before that word in the group was read as text.
    QByteArray grupoLido(const Estado &e)
    {
        const QByteArray lido = '{' + fonte.mid(e.inicioDestino, pos - e.inicioDestino);
        QByteArray grupo = grupoEquilibrado(lido);
        // A difference means the source ended inside the group. The flag makes LeTextoRico return
        // false.
        if (grupo != lido) reparado = true;
        return grupo;
    }

    void caractere(uchar c)
    {
        switch (st().destino) {
        case Destino::Texto:
            if (pular > 0) {
                --pular;
                return;
            }
            texto(deCp1252(c));
            break;
        case Destino::Fontes:
            if (pular > 0) {
                --pular;
                return;
            }
            if (c == ';') {
                // A name counts only if an \f gave it a number; the number stays in force until
                // the next \f.
                if (fonteAtual >= 0) fontesLidas.push_back({fonteAtual, nomeFonte.trimmed()});
                nomeFonte.clear();
            } else {
                letraFonte(deCp1252(c));
            }
            break;
        case Destino::Cores:
            // Each ";" closes one entry, and an entry without components is stored as empty.
            // "{\colortbl;\red255;}" gives an empty entry 0 and red as entry 1, the numbers that
            // \cf uses.
            if (c == ';') {
                cores.push_back(corTem ? std::optional<QColor>(corLida) : std::nullopt);
                formatoValido = false;
                corLida = QColor(0, 0, 0);
                corTem = false;
            }
            break;
        case Destino::Figura: {
            // Two digits make a byte: "4" then "D" gives 4 * 16 + 13 = 77. Line breaks and other
            // characters between digits are skipped, even between the halves of one byte.
            int v = -1;
            if (c >= '0' && c <= '9') v = c - '0';
            else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
            if (v < 0) break;
            if (figura.nibble < 0) {
                figura.nibble = v;
            } else {
                figura.dados += char(figura.nibble * 16 + v);
                figura.nibble = -1;
            }
            break;
        }
        default:
            break;
        }
    }

    // A font's name holds no control character, no brace or backslash and
    // not the ";" that ends it: none would come back from the table as it is
    // written.
    void letraFonte(QChar c)
    {
        if (c.unicode() >= 0x20 && c != u';' && c != u'{' && c != u'}' && c != u'\\') nomeFonte += c;
    }

    void controle()
    {
        // Noted before the word is read, since \pict and \object need the offset of their own
        // backslash to cut out the group later.
        inicioPalavra = pos;
        ++pos;  // the backslash
        if (pos >= fonte.size()) return;
        const char c = fonte[pos];
        if (!std::isalpha(uchar(c))) {
            ++pos;
            simbolo(c);
            return;
        }
        const PalavraRtf p = lePalavra(fonte, pos);
        palavraControle(p.palavra, p.temNumero, p.n);
    }

    void simbolo(char c)
    {
        // "\\*" marks only the control word right after it.
        estrela = c == '*';
        if (c == '\'') {
            // Fewer than two bytes are left for the digits, so the broken escape is dropped and
            // the reading ends.
            if (pos + 2 > fonte.size()) {
                pos = fonte.size();
                return;
            }
            bool ok = false;
            const uchar b = uchar(fonte.mid(pos, 2).toInt(&ok, 16));
            pos += 2;
            if (!ok) return;
            if (st().destino == Destino::Texto) {
                // A whole \'xx counts as one fallback character, not as four.
                if (pular > 0) {
                    --pular;
                    return;
                }
                texto(deCp1252(b));
            } else if (st().destino == Destino::Fontes) {
                if (pular > 0) --pular;
                else letraFonte(deCp1252(b));
            }
            return;
        }
        if (c == '*') return;
        if (st().destino != Destino::Texto) return;
        switch (c) {
        case '\\': case '{': case '}': texto(QChar::fromLatin1(c)); break;
        // "\~" is the no-break space and "\_" the no-break hyphen. A symbol not listed, such as
        // the optional hyphen "\-", adds nothing.
        case '~': texto(QChar(0xA0)); break;
        case '_': texto(QChar(0x2011)); break;
        case '\n': case '\r': fechaParagrafo(true); break;
        default: break;
        }
    }

    void palavraControle(const QByteArray &p, bool temNumero, int n)
    {
        const bool eraEstrela = estrela;
        estrela = false;
        Estado &e = st();
        // Comes before the tests of the destination because raw bytes must be passed over in every
        // kind of group: a "}" among them would close it. The length is held to what is left of
        // the source.
        if (p == "bin") {
            // Binary data: skipped, or taken as a picture's bytes.
            const qsizetype tam = std::clamp<qsizetype>(temNumero ? n : 0, 0, fonte.size() - pos);
            if (e.destino == Destino::Figura) figura.dados += fonte.mid(pos, tam);
            pos += tam;
            return;
        }
        // Nothing inside an object is interpreted, so a picture nested in it stays part of the
        // stored group instead of being inserted on its own.
        if (e.destino == Destino::Ignora || e.destino == Destino::Objeto) return;
        if (e.destino == Destino::Figura) {
            // A "\\*" destination inside the picture is skipped, never the picture itself.
            if (eraEstrela && !e.raiz) e.destino = Destino::Ignora;
            else palavraFigura(p, n);
            return;
        }
        if (e.destino == Destino::Fontes) {
            if (p == "f") fonteAtual = n;
            else if (p == "u") {
                letraFonte(QChar(char16_t(n < 0 ? n + 65536 : n)));
                pular = e.uc;
            }
            else if (eraEstrela) e.destino = Destino::Ignora;
            return;
        }
        if (e.destino == Destino::Cores) {
            if (p == "red") corLida.setRed(std::clamp(n, 0, 255)), corTem = true;
            else if (p == "green") corLida.setGreen(std::clamp(n, 0, 255)), corTem = true;
            else if (p == "blue") corLida.setBlue(std::clamp(n, 0, 255)), corTem = true;
            return;
        }
        // Destinations.
        if (p == "fonttbl") {
            e.destino = Destino::Fontes;
            // Only the list being read is emptied; the names in force stay until the table's group
            // closes.
            fontesLidas.clear();
            fonteAtual = -1;
            nomeFonte.clear();
            return;
        }
        if (p == "colortbl") {
            e.destino = Destino::Cores;
            cores.clear();
            corLida = QColor(0, 0, 0);
            corTem = false;
            return;
        }
        if (p == "pict") {
            descarrega();
            e.destino = Destino::Figura;
            e.raiz = true;
            e.inicioDestino = inicioPalavra;
            // One picture is read at a time into this shared member, so what an earlier one left
            // must go.
            figura = FiguraLida{};
            return;
        }
        if (p == "object") {
            descarrega();
            e.destino = Destino::Objeto;
            e.raiz = true;
            e.inicioDestino = inicioPalavra;
            return;
        }
        // The word stands in a \pn group of its own, but the bullet belongs to the paragraph
        // around it, so the state one level up is marked. The mark would otherwise vanish with the
        // small group.
        if (p == "pnlvlblt" && pilha.size() >= 2) {
            pilha[pilha.size() - 2].topico = true;
            return;
        }
        // Must come before the starred test below: \pn and \shppict are commonly written as
        // "\*\pn" and "\*\shppict", and what they hold has to be read. Other starred words that
        // reach that test hide their group.
        if (p == "shppict" || p == "pn" || p == "fldrslt" || p == "field" || p == "rtf" || p == "pnseclvl") return;
        if (destinoIgnorado(p) || eraEstrela) {
            e.destino = Destino::Ignora;
            return;
        }
        // Text.
        if (p == "par" || p == "page") fechaParagrafo(true);
        else if (p == "line") texto(QChar(QChar::LineSeparator));
        else if (p == "tab") texto(u'\t');
        else if (p == "cell") texto(u'\t');
        else if (p == "row") fechaParagrafo(true);
        else if (p == "emdash") texto(QChar(0x2014));
        else if (p == "endash") texto(QChar(0x2013));
        else if (p == "bullet") texto(QChar(0x2022));
        else if (p == "lquote") texto(QChar(0x2018));
        else if (p == "rquote") texto(QChar(0x2019));
        else if (p == "ldblquote") texto(QChar(0x201C));
        else if (p == "rdblquote") texto(QChar(0x201D));
        else if (p == "u") {
            if (pular > 0) pular = 0;
            texto(QChar(char16_t(n < 0 ? n + 65536 : n)));
            pular = e.uc;
        } else if (p == "uc") e.uc = std::clamp(temNumero ? n : 1, 0, 8);
        else if (p == "plain") {
            // Resets character attributes only. Alignment and bullet belong to \pard, which in
            // turn leaves these alone.
            e.negrito = e.italico = e.sublinhado = false;
            e.cor = 0;
            e.fonte = -1;
            e.meiosPontos = 0;
        } else if (p == "b") e.negrito = !temNumero || n != 0;
        else if (p == "i") e.italico = !temNumero || n != 0;
        else if (p == "ul") e.sublinhado = !temNumero || n != 0;
        else if (p == "ulnone") e.sublinhado = false;
        else if (p == "cf") e.cor = n;
        else if (p == "f") e.fonte = n;
        else if (p == "fs") e.meiosPontos = n > 0 && n < 3276 ? n : 0;
        else if (p == "pard") {
            e.alinhamento = Qt::AlignLeft;
            e.topico = false;
        } else if (p == "ql") e.alinhamento = Qt::AlignLeft;
        else if (p == "qc") e.alinhamento = Qt::AlignHCenter;
        else if (p == "qr") e.alinhamento = Qt::AlignRight;
        else if (p == "qj") e.alinhamento = Qt::AlignJustify;
        else if (p == "ls") e.topico = true;
    }

    void palavraFigura(const QByteArray &p, int n)
    {
        // outroFormato is not cleared by a later word, so a picture that also names a format that
        // cannot be shown is kept as a group in either order.
        if (p == "pngblip") figura.tipo = "png";
        else if (p == "jpegblip") figura.tipo = "jpeg";
        else if (p == "picwgoal") figura.larguraMeta = n;
        else if (p == "pichgoal") figura.alturaMeta = n;
        else if (p == "wmetafile" || p == "emfblip" || p == "macpict" || p == "dibitmap" || p == "wbitmap" ||
                 p == "pmmetafile")
            figura.tipo = nullptr, figura.outroFormato = true;
    }

    void terminaFigura(const Estado &e)
    {
        const bool conhecida = figura.tipo && !figura.outroFormato;
        if (!conhecida) {
            marcador(grupoLido(e), figura.larguraMeta, figura.alturaMeta);
            return;
        }
        const QString nome = nomeFigura(figura.tipo, figura.dados);
        // The encoded bytes are stored undecoded, so writing the document back gives the same
        // bytes without another compression.
        doc.addResource(QTextDocument::ImageResource, QUrl(nome), figura.dados);
        QTextImageFormat f;
        f.setName(nome);
        // A target of 1500 twips is 100 pixels. Zero or negative sizes are left out, and the
        // picture then keeps its natural size.
        if (figura.larguraMeta > 0) f.setWidth(figura.larguraMeta / TwipsPorPixel);
        if (figura.alturaMeta > 0) f.setHeight(figura.alturaMeta / TwipsPorPixel);
        insereFigura(f);
    }

    void marcador(const QByteArray &grupo, int largura, int altura)
    {
        const QString nome = nomeFigura("objeto", grupo);
        // figuraRtf looks for this entry first and writes the group instead of the marker, so the
        // original survives a load and a save.
        doc.addResource(QTextDocument::UserResource, urlFonte(nome), grupo);
        doc.addResource(QTextDocument::ImageResource, QUrl(nome), imagemMarcador());
        QTextImageFormat f;
        f.setName(nome);
        if (largura > 0) f.setWidth(largura / TwipsPorPixel);
        if (altura > 0) f.setHeight(altura / TwipsPorPixel);
        insereFigura(f);
    }

    void insereFigura(const QTextImageFormat &f)
    {
        // The picture lives in the enclosing text group.
        descarrega();
        cursor.insertImage(f);
        temConteudo = true;
    }

    // Kept from one character to the next: a record may change its format at
    // every character and still read in time proportional to its length.
    const QTextCharFormat &formatoAtual()
    {
        // The state of the text group below the picture or the current one.
        const Estado &e = pilha.back();
        // The key holds numbers, not the font or colour they stand for. Whatever changes the
        // tables must therefore clear formatoValido, or text would keep the old look.
        const auto chave = std::make_tuple(e.negrito, e.italico, e.sublinhado, e.cor, e.fonte, e.meiosPontos);
        if (formatoValido && chave == chaveFormato) return formato;
        QTextCharFormat f;
        if (e.negrito) f.setFontWeight(QFont::Bold);
        if (e.italico) f.setFontItalic(true);
        if (e.sublinhado) f.setFontUnderline(true);
        // Number 0, a number past the table and an empty entry leave the colour unset, and the
        // writer then gives the run no \cf.
        if (e.cor > 0 && e.cor < int(cores.size()) && cores[size_t(e.cor)]) f.setForeground(*cores[size_t(e.cor)]);
        if (e.fonte >= 0)
            if (const auto nome = fontes.constFind(e.fonte); nome != fontes.cend()) f.setFontFamilies(QStringList{*nome});
        if (e.meiosPontos > 0) f.setFontPointSize(e.meiosPontos / 2.0);
        formato = f;
        chaveFormato = chave;
        formatoValido = true;
        return formato;
    }

    void texto(QChar c)
    {
        // A page break of an old record starts a paragraph; a vertical tab
        // breaks the line: the text on either side stays apart and nothing
        // is dropped on the way back out.
        if (c == u'\f') {
            fechaParagrafo(true);
            return;
        }
        if (c == u'\v') c = QChar(QChar::LineSeparator);
        // The null that ends many stored texts is no character of the record.
        if (c.isNull()) return;
        const QTextCharFormat f = formatoAtual();
        // pendente holds text of one format only, so a change of format sends what is waiting to
        // the document first.
        if (!pendente.isEmpty() && f != formatoPendente) descarrega();
        formatoPendente = f;
        pendente += c;
    }

    void descarrega()
    {
        if (pendente.isEmpty()) return;
        cursor.insertText(pendente, formatoPendente);
        pendente.clear();
        temConteudo = true;
    }

    void fechaParagrafo(bool novo)
    {
        descarrega();
        const Estado &e = pilha.back();
        // Set when the paragraph closes, so the alignment in force at its end decides, even if \qc
        // came after its text.
        QTextBlockFormat b = cursor.blockFormat();
        b.setAlignment(e.alinhamento);
        cursor.setBlockFormat(b);
        if (e.topico) {
            // Bulleted paragraphs in a row share one list; a paragraph without a bullet ends it,
            // and the next bullet starts another.
            if (lista) lista->add(cursor.block());
            else lista = cursor.createList(QTextListFormat::ListDisc);
        } else {
            lista = nullptr;
        }
        // The empty block format keeps the new paragraph from inheriting this one's alignment and
        // list. At the end of the text nothing is inserted, so no empty paragraph is added.
        if (novo) cursor.insertBlock(QTextBlockFormat(), formatoAtual());
    }

    const QByteArray &fonte;
    QTextDocument &doc;
    QTextCursor cursor;
    static constexpr size_t ProfundidadeMaxima = 512;
    std::vector<Estado> pilha;
    qsizetype excesso = 0;
    qsizetype pos = 0;
    qsizetype inicioPalavra = 0;  // the backslash of the control word being read
    int pular = 0;
    bool estrela = false;
    QHash<int, QString> fontes;  // the first name of each number
    std::vector<std::pair<int, QString>> fontesLidas;
    int fonteAtual = -1;
    QString nomeFonte;
    std::vector<std::optional<QColor>> cores;
    QColor corLida;
    bool corTem = false;
    FiguraLida figura;
    // Text read but not yet in the document. It must be flushed before the cursor inserts a
    // picture or a paragraph, or the order would change.
    QString pendente;
    QTextCharFormat formatoPendente;
    QTextList *lista = nullptr;
    bool temConteudo = false;
    QTextCharFormat formato;
    std::tuple<bool, bool, bool, int, int, int> chaveFormato;
    bool formatoValido = false;
};

// ---- writing ----

QString familia(const QTextCharFormat &f)
{
    // The list of families is tried first, then the older property with a single name.
    const QStringList l = f.fontFamilies().toStringList();
    if (!l.isEmpty()) return l.front();
    return f.property(QTextFormat::FontFamily).toString();
}

bool temCor(const QTextCharFormat &f) { return f.hasProperty(QTextFormat::ForegroundBrush); }

// Fonts and colours by their number in the tables, looked up once a run.
struct Tabelas {
    // A name's position here equals its value in numeroFonte, and likewise for the colours; the
    // tables are written in this order.
    QStringList fontes;
    QList<QRgb> cores;
    QHash<QString, int> numeroFonte;
    QHash<QRgb, int> numeroCor;
};

// A font name as the table can hold it: without the characters that end or
// open an entry.
QByteArray nomeFonteRtf(QString nome)
{
    static const QRegularExpression fora(QStringLiteral("[;{}\\\\\\x00-\\x1f]"));
    nome.remove(fora);
    return EscapaRtf(nome);
}

void figuraRtf(QByteArray &r, const QTextDocument &doc, const QTextImageFormat &f)
{
    const QUrl url(f.name());
    const QVariant cru = doc.resource(QTextDocument::UserResource, urlFonte(f.name()));
    // A stored group goes first, since its marker is also an image under the same name and would
    // be written in its place.
    if (cru.typeId() == QMetaType::QByteArray && !cru.toByteArray().isEmpty()) {
        r += grupoEquilibrado(cru.toByteArray());
        return;
    }
    const QVariant v = doc.resource(QTextDocument::ImageResource, url);
    QByteArray bytes;
    const char *tipo = "png";
    if (v.typeId() == QMetaType::QByteArray) {
        bytes = v.toByteArray();
        if (f.name().startsWith(EsquemaFigura + QStringLiteral("jpeg/"))) tipo = "jpeg";
        else if (!f.name().startsWith(EsquemaFigura + QStringLiteral("png/"))) {
            // Bytes of another format: kept as a PNG.
            const QImage img = QImage::fromData(bytes);
            bytes.clear();
            QBuffer b(&bytes);
            b.open(QIODevice::WriteOnly);
            img.save(&b, "PNG");
        }
    } else {
        const QImage img = v.value<QImage>();
        if (img.isNull()) return;
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "PNG");
    }
    // The size is read back from the encoded bytes, which covers all the branches above without
    // decoding the picture again.
    QBuffer leitura(&bytes);
    leitura.open(QIODevice::ReadOnly);
    const QSize tam = QImageReader(&leitura).size();
    r += QByteArray("{\\pict\\") + tipo + "blip";
    if (tam.isValid()) r += "\\picw" + QByteArray::number(tam.width()) + "\\pich" + QByteArray::number(tam.height());
    if (f.hasProperty(QTextFormat::ImageWidth))
        r += "\\picwgoal" + QByteArray::number(qRound(f.width() * TwipsPorPixel));
    if (f.hasProperty(QTextFormat::ImageHeight))
        r += "\\pichgoal" + QByteArray::number(qRound(f.height() * TwipsPorPixel));
    r += '\n';
    const QByteArray hex = bytes.toHex();
    // 128 digits are 64 bytes a line; the reader passes over the line breaks.
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        r += hex.mid(i, 128);
        r += '\n';
    }
    r += '}';
}

void corrida(QByteArray &r, const QTextDocument &doc, const Tabelas &t, const QTextFragment &frag)
{
    const QTextCharFormat f = frag.charFormat();
    if (f.isImageFormat()) {
        const QTextImageFormat img = f.toImageFormat();
        // Equal pictures side by side form one fragment with one placeholder character each, so
        // the picture is written once per character.
        for (qsizetype i = 0; i < frag.text().size(); ++i) figuraRtf(r, doc, img);
        return;
    }
    // Each run is a group of its own that starts from \plain, so no attribute leaks into the next
    // run and only those that are set need writing.
    r += "{\\plain";
    const QString fam = familia(f);
    if (!fam.isEmpty()) r += "\\f" + QByteArray::number(t.numeroFonte.value(fam));
    if (f.fontPointSize() > 0) r += "\\fs" + QByteArray::number(qRound(f.fontPointSize() * 2));
    if (f.fontWeight() > QFont::Normal) r += "\\b";
    if (f.fontItalic()) r += "\\i";
    if (f.fontUnderline()) r += "\\ul";
    // Entry 0 of the table is the empty default, so the first colour is \cf1.
    if (temCor(f)) r += "\\cf" + QByteArray::number(t.numeroCor.value(f.foreground().color().rgb()) + 1);
    // The reader takes this one blank as the end of the control word, so a text that starts with a
    // blank keeps its own.
    r += ' ';
    r += EscapaRtf(frag.text());
    r += '}';
}

const char *alinhamentoRtf(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter) return "\\qc";
    if (a & Qt::AlignRight) return "\\qr";
    if (a & Qt::AlignJustify) return "\\qj";
    return "\\ql";
}

// The character attributes the record keeps, for comparing runs.
struct Atributos {
    bool negrito = false, italico = false, sublinhado = false;
    std::optional<QRgb> cor;
    QString familia, figura;
    int meiosPontos = 0;
    bool operator==(const Atributos &) const = default;
};

Atributos atributos(const QTextCharFormat &f)
{
    Atributos a;
    a.negrito = f.fontWeight() > QFont::Normal;
    a.italico = f.fontItalic();
    a.sublinhado = f.fontUnderline();
    if (temCor(f)) a.cor = f.foreground().color().rgb();
    a.familia = familia(f);
    a.meiosPontos = qRound(f.fontPointSize() * 2);
    if (f.isImageFormat()) a.figura = f.toImageFormat().name();
    return a;
}

std::vector<std::pair<Atributos, QString>> corridas(const QTextBlock &b)
{
    std::vector<std::pair<Atributos, QString>> r;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        if (!frag.isValid()) continue;
        Atributos a = atributos(frag.charFormat());
        // Neighbouring runs with equal attributes are joined, so "ab" and "c" in one format
        // compare equal to "abc" however the document split them.
        if (!r.empty() && r.back().first == a) r.back().second += frag.text();
        else r.emplace_back(std::move(a), frag.text());
    }
    return r;
}

Qt::Alignment alinhamento(const QTextBlock &b)
{
    // Vertical bits are masked off and the rest reduced to one of four values, so an unset
    // alignment compares equal to left.
    const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter) return Qt::AlignHCenter;
    if (a & Qt::AlignRight) return Qt::AlignRight;
    if (a & Qt::AlignJustify) return Qt::AlignJustify;
    return Qt::AlignLeft;
}

}  // namespace

// Replaces the document's content. False means that a picture or object was cut short and had to
// be closed; the document is filled all the same.
bool LeTextoRico(const QByteArray &fonte, QTextDocument &doc)
{
    doc.clear();
    if (!fonte.trimmed().startsWith("{\\rtf")) {
        // The database hands text over in UTF-8; older files come in Windows-1252.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString t = utf8(fonte);
        // One invalid sequence is enough to decode the whole text again as Windows-1252, so the
        // two encodings are never mixed in one text.
        if (utf8.hasError()) t = textoCp1252(fonte);
        // The pair goes first; replaced one by one, "\r\n" would make two paragraphs.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(u'\r', u'\n');
        t.replace(u'\f', u'\n');
        t.remove(QChar(0));
        t.replace(u'\v', QChar(QChar::LineSeparator));
        doc.setPlainText(t);
        return true;
    }
    Leitor leitor(fonte, doc);
    leitor.le();
    return !leitor.reparado;
}

QByteArray GravaTextoRico(const QTextDocument &doc)
{
    // A first pass over the runs, because the tables stand before the text in RTF and each run
    // names its font and colour by number.
    Tabelas t;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QString fam = familia(f);
            if (!fam.isEmpty() && !t.numeroFonte.contains(fam)) {
                t.numeroFonte.insert(fam, int(t.fontes.size()));
                t.fontes << fam;
            }
            const QRgb cor = f.foreground().color().rgb();
            if (temCor(f) && !t.numeroCor.contains(cor)) {
                t.numeroCor.insert(cor, int(t.cores.size()));
                t.cores << cor;
            }
        }
    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    // Without a named font the table still gets one entry, so that \deff0 has something to refer
    // to. t.fontes stays empty, and the runs then carry no \f.
    const QStringList fontes = t.fontes.isEmpty() ? QStringList{QStringLiteral("Courier New")} : t.fontes;
    for (qsizetype i = 0; i < fontes.size(); ++i)
        r += "{\\f" + QByteArray::number(i) + "\\fnil " + nomeFonteRtf(fontes[i]) + ";}";
    r += "}\n{\\colortbl;";
    for (QRgb c : t.cores)
        r += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue" +
             QByteArray::number(qBlue(c)) + ';';
    r += "}\n";
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // \par goes between paragraphs and not after the last one, which matches how the reader
        // ends a text; a save and a load add no empty paragraph.
        if (b != doc.begin()) r += "\\par\n";
        r += "\\pard";
        r += alinhamentoRtf(alinhamento(b));
        // The reader takes \pnlvlblt as the bullet and ignores the \pntxtb text. The negative
        // first indent of 360 twips, a quarter of an inch, hangs the bullet to the left of the
        // text.
        if (b.textList()) r += "{\\*\\pn\\pnlvlblt\\pnindent360{\\pntxtb\\'b7}}\\fi-360\\li720";
        r += ' ';
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid()) corrida(r, doc, t, it.fragment());
    }
    r += "}\n";
    return r;
}

bool MesmoParagrafo(const QTextBlock &a, const QTextBlock &b)
{
    if (a.text() != b.text() || alinhamento(a) != alinhamento(b)) return false;
    // Only being in a list counts, not which list, as lists of two documents are different
    // objects.
    if ((a.textList() != nullptr) != (b.textList() != nullptr)) return false;
    return corridas(a) == corridas(b);
}

void AcrescentaParagrafos(QTextDocument &destino, const QTextDocument &origem, int primeiro)
{
    QTextCursor c(&destino);
    c.movePosition(QTextCursor::End);
    QTextList *lista = nullptr;
    // Starts at the paragraph numbered primeiro, counting from 0; a number past the end gives an
    // invalid block and nothing is added.
    for (QTextBlock b = origem.findBlockByNumber(primeiro); b.isValid(); b = b.next()) {
        QTextBlockFormat formato;
        formato.setAlignment(alinhamento(b));
        // A block is inserted before each copy, the first included, so the text never runs on in
        // the destination's last paragraph.
        c.insertBlock(formato, b.charFormat());
        if (b.textList()) {
            // A list belongs to its document, so the bullets are gathered into new lists here, one
            // for each unbroken series.
            if (lista) lista->add(c.block());
            else lista = c.createList(QTextListFormat::ListDisc);
        } else {
            lista = nullptr;
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid()) continue;
            const QTextCharFormat f = frag.charFormat();
            if (!f.isImageFormat()) {
                c.insertText(frag.text(), f);
                continue;
            }
            const QString nome = f.toImageFormat().name();
            const QVariant v = origem.resource(QTextDocument::ImageResource, QUrl(nome));
            if (v.isValid()) destino.addResource(QTextDocument::ImageResource, QUrl(nome), v);
            // Resources are kept per document. Without this second one, the destination would
            // later be saved with the marker image in place of the stored group.
            const QVariant cru = origem.resource(QTextDocument::UserResource, urlFonte(nome));
            if (cru.isValid()) destino.addResource(QTextDocument::UserResource, urlFonte(nome), cru);
            for (qsizetype i = 0; i < frag.text().size(); ++i) c.insertImage(f.toImageFormat());
        }
    }
}

}  // namespace velkor::relatorio
