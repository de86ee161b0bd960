/*
 * Replaces text in WordprocessingML while leaving the markup around it in place.
 * SubstituiTextoWord walks the tags once, gathers the w:t texts of each open paragraph into
 * searchable stretches and, when a paragraph closes, lets Substituicao mark the matches on the
 * nodes. The XML itself is edited after the walk, from the last node to the first, because the
 * nodes hold offsets into the unedited string. Search text is compared with decoded text, and what
 * is written back is escaped again.
 */
#include "services/textoword.h"

#include <QList>
#include <QRegularExpression>
#include <QStringView>

#include <algorithm>
#include <map>

namespace velkor {

namespace {

// A <w:t> element: where its start tag and its text lie in the XML, its text
// as the reader sees it and what a replacement did to it.
struct NoTexto {
    // Offsets into the XML as it was parsed; they hold only until something before them is edited.
    qsizetype inicioTag = 0;
    qsizetype inicioTexto = 0;  // just past the start tag's '>'
    qsizetype fimTexto = 0;     // the '<' that follows the text
    QString texto;
    QList<bool> apagado;              // characters taken out by a match
    std::map<qsizetype, QString> antes;  // replacements written before a character
    // Nodes left false are not rewritten, so their original XML, entities included, stays as it
    // was.
    bool alterado = false;
};

// A stretch of a paragraph's text no match may cross: what lies between two
// tabs, breaks or nested paragraphs. Each character knows its node and place.
struct Trecho {
    QString texto;
    QList<int> no;
    QList<qsizetype> posicao;
};

// Starts with one empty stretch, so last() is valid from the beginning. quebra adds another only
// after some text, and two tabs in a row therefore leave no empty stretch between them.
struct Paragrafo {
    QList<Trecho> trechos{Trecho{}};
    void quebra()
    {
        if (!trechos.last().texto.isEmpty()) trechos.append(Trecho{});
    }
};

// Decodes the five named entities and the numeric ones in a single pass, so "&amp;lt;" gives the
// text "&lt;" and not "<". An unknown or unfinished entity keeps its "&" and the rest is copied as
// ordinary text.
QString decodifica(QStringView t)
{
    QString r;
    r.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] != u'&') {
            r += t[i];
            continue;
        }
        const qsizetype fim = t.indexOf(u';', i);
        if (fim < 0) {
            r += t[i];
            continue;
        }
        const QStringView nome = t.mid(i + 1, fim - i - 1);
        char32_t c = 0;
        if (nome == u"amp") c = '&';
        else if (nome == u"lt") c = '<';
        else if (nome == u"gt") c = '>';
        else if (nome == u"quot") c = '"';
        else if (nome == u"apos") c = '\'';
        else if (nome.startsWith(u"#x") || nome.startsWith(u"#X")) c = nome.mid(2).toUInt(nullptr, 16);
        else if (nome.startsWith(u'#')) c = nome.mid(1).toUInt();
        if (c == 0) {
            r += t[i];
            continue;
        }
        r += QString::fromUcs4(&c, 1);
        i = fim;
    }
    return r;
}

// Text written into a <w:t>: the markup characters escaped, and characters
// XML does not allow (control codes) left out, so a value can never break the part.
QString codifica(const QString &t)
{
    QString r;
    r.reserve(t.size() + 8);
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if (u == u'&') r += QStringLiteral("&amp;");
        else if (u == u'<') r += QStringLiteral("&lt;");
        else if (u == u'>') r += QStringLiteral("&gt;");
        else if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF) continue;
        else r += c;
    }
    return r;
}

// The wildcard pattern as a regular expression; empty when it is malformed.
QString expressaoCuringa(const QString &p)
{
    QString r;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        switch (c.unicode()) {
        case u'\\':
            if (++i >= p.size()) return {};
            r += QRegularExpression::escape(QString(p[i]));
            break;
        case u'?': r += u'.'; break;
        case u'*': r += QStringLiteral(".*?"); break;
        case u'@': r += u'+'; break;
        case u'<': r += QStringLiteral("\\b(?=\\w)"); break;
        case u'>': r += QStringLiteral("\\b(?<=\\w)"); break;
        case u'(':
        case u')': r += c; break;
        case u'{': {
            const qsizetype fim = p.indexOf(u'}', i);
            if (fim < 0) return {};
            QString n = p.mid(i + 1, fim - i - 1);
            // The separator may be typed as a semicolon: "{2;4}" becomes "{2,4}". Anything but
            // digits with an optional comma makes the whole pattern malformed.
            n.replace(u';', u',');
            static const QRegularExpression repeticao(QStringLiteral("^\\d+(,\\d*)?$"));
            if (!repeticao.match(n).hasMatch()) return {};
            r += u'{' + n + u'}';
            i = fim;
            break;
        }
        case u'[': {
            const qsizetype fim = p.indexOf(u']', i + 1);
            if (fim < 0) return {};
            QString conjunto = QStringLiteral("[");
            qsizetype j = i + 1;
            if (j < fim && p[j] == u'!') {
                conjunto += u'^';
                ++j;
            }
            for (; j < fim; ++j) {
                const QChar k = p[j];
                // The hyphen is left as it is, so ranges work: "[!a-z]" becomes "[^a-z]". A caret
                // is escaped because "!" is the sign that negates here.
                if (k == u'\\' || k == u'^' || k == u'[' || k == u']') conjunto += u'\\';
                conjunto += k;
            }
            r += conjunto + u']';
            i = fim;
            break;
        }
        default: r += QRegularExpression::escape(QString(c));
        }
    }
    return r;
}

// One search in progress. It carries the options and the running count through successive calls of
// procura, so a first-only search stops in whichever stretch the first match turns up. valida has
// to be checked before use.
class Substituicao {
public:
    Substituicao(const QString &busca, const QString &troca, int opcoes) : m_busca(busca), m_troca(troca), m_opcoes(opcoes)
    {
        if (opcoes & CaracteresCuringa) {
            const QString e = expressaoCuringa(busca);
            // Unicode properties make \w and \b treat accented letters as letters, so the
            // word-boundary signs do not cut "remoção" at the ç.
            m_expressao = QRegularExpression(e, QRegularExpression::UseUnicodePropertiesOption);
            m_valida = !e.isEmpty() && m_expressao.isValid();
        } else {
            m_valida = !busca.isEmpty();
        }
    }

    bool valida() const { return m_valida; }
    bool terminou() const { return m_feitas > 0 && !(m_opcoes & SubstituiTodas); }
    int feitas() const { return m_feitas; }

    // Marks matches on the nodes without touching the XML. With "@NO" and "ME" in two nodes and
    // "ANA" as the replacement, a search for "@NOME" writes "ANA" before character 0 of the first
    // node and flags all five characters as taken out; the second node ends up empty.
    void procura(const Trecho &t, QList<NoTexto> &nos)
    {
        qsizetype de = 0;
        while (!terminou() && de < t.texto.size()) {
            qsizetype inicio = -1;
            qsizetype tamanho = 0;
            if (m_opcoes & CaracteresCuringa) {
                const QRegularExpressionMatch m = m_expressao.match(t.texto, de);
                if (!m.hasMatch()) return;
                inicio = m.capturedStart();
                tamanho = m.capturedLength();
            } else {
                const auto cs = (m_opcoes & DiferenciaMaiusculas) ? Qt::CaseSensitive : Qt::CaseInsensitive;
                inicio = t.texto.indexOf(m_busca, de, cs);
                tamanho = m_busca.size();
            }
            if (inicio < 0) return;
            if (tamanho == 0) {  // a pattern that matched nothing: look further on
                // Moves on at least one character, or a pattern such as "*", which can match
                // nothing, would loop for ever at the same place.
                de = inicio + 1;
                continue;
            }
            NoTexto &primeiro = nos[t.no[inicio]];
            primeiro.antes[t.posicao[inicio]] += m_troca;
            for (qsizetype k = inicio; k < inicio + tamanho; ++k) {
                NoTexto &n = nos[t.no[k]];
                n.apagado[t.posicao[k]] = true;
                n.alterado = true;
            }
            primeiro.alterado = true;
            ++m_feitas;
            de = inicio + tamanho;  // what was written in is not searched again
        }
    }

private:
    QString m_busca;
    QString m_troca;
    int m_opcoes;
    QRegularExpression m_expressao;
    bool m_valida = false;
    int m_feitas = 0;
};

// Elements that stand for a character the search cannot cross.
bool separa(QStringView nome)
{
    return nome == u"w:tab" || nome == u"w:ptab" || nome == u"w:br" || nome == u"w:cr" || nome == u"w:sym" ||
           nome == u"w:noBreakHyphen" || nome == u"w:softHyphen";
}

// Where the tag opened at `i` ends (just past its '>'), quotes respected; -1 when it does not.
qsizetype fimDaTag(const QString &xml, qsizetype i)
{
    // Null while outside quotes. Only the mark that opened a value closes it, so neither an
    // apostrophe nor a ">" inside double quotes ends anything.
    QChar aspas;
    for (qsizetype j = i + 1; j < xml.size(); ++j) {
        const QChar c = xml[j];
        if (!aspas.isNull()) {
            if (c == aspas) aspas = QChar();
        } else if (c == u'"' || c == u'\'') {
            aspas = c;
        } else if (c == u'>') {
            return j + 1;
        }
    }
    return -1;
}

QString reescreve(const QString &xml, const NoTexto &n)
{
    QString texto;
    for (qsizetype k = 0; k <= n.texto.size(); ++k) {
        const auto a = n.antes.find(k);
        if (a != n.antes.end()) texto += a->second;
        if (k < n.texto.size() && !n.apagado[k]) texto += n.texto[k];
    }
    // The start tag with its attributes is cut from the XML at the parsed offsets, which is why
    // the caller goes backwards. The closing tag is not part of what is returned.
    QString tag = xml.mid(n.inicioTag, n.inicioTexto - n.inicioTag);
    // Spaces at the ends of a replaced text must survive.
    if (!tag.contains(QStringLiteral("xml:space"))) tag.insert(tag.size() - 1, QStringLiteral(" xml:space=\"preserve\""));
    return tag + codifica(texto);
}

}  // namespace

int SubstituiTextoWord(QString &xml, const QString &busca, const QString &troca, int opcoes)
{
    Substituicao s(busca, troca, opcoes);
    if (!s.valida()) return 0;

    QList<NoTexto> nos;
    // A stack, as a text box puts paragraphs inside a paragraph: the innermost open one receives
    // the text and, closing first, is searched first.
    QList<Paragrafo> abertos;
    qsizetype i = 0;
    while (!s.terminou()) {
        i = xml.indexOf(u'<', i);
        if (i < 0) break;
        const QStringView resto = QStringView(xml).mid(i);
        qsizetype fim = -1;
        if (resto.startsWith(u"<!--")) {
            fim = xml.indexOf(QStringLiteral("-->"), i);
            fim = fim < 0 ? -1 : fim + 3;
        } else if (resto.startsWith(u"<![CDATA[")) {
            fim = xml.indexOf(QStringLiteral("]]>"), i);
            fim = fim < 0 ? -1 : fim + 3;
        } else if (resto.startsWith(u"<?")) {
            fim = xml.indexOf(QStringLiteral("?>"), i);
            fim = fim < 0 ? -1 : fim + 2;
        } else {
            fim = fimDaTag(xml, i);
        }
        if (fim < 0) break;  // a cut-off part: what was read so far still counts

        const bool fecha = resto.startsWith(u"</");
        const bool vazio = xml[fim - 2] == u'/';
        qsizetype n0 = i + (fecha ? 2 : 1);
        qsizetype n1 = n0;
        while (n1 < fim && !xml[n1].isSpace() && xml[n1] != u'>' && xml[n1] != u'/') ++n1;
        // A view into xml, valid because the string is not modified until the walk has ended.
        const QStringView nome = QStringView(xml).mid(n0, n1 - n0);

        if (nome == u"w:p") {
            if (fecha) {
                if (!abertos.isEmpty()) {
                    const Paragrafo p = abertos.takeLast();
                    for (const Trecho &t : p.trechos) s.procura(t, nos);
                }
            } else if (!vazio) {
                // The outer text before and after the nested paragraph must not be joined into one
                // stretch.
                if (!abertos.isEmpty()) abertos.last().quebra();
                abertos.append(Paragrafo{});
            }
        } else if (!fecha && separa(nome)) {
            if (!abertos.isEmpty()) abertos.last().quebra();
        } else if (nome == u"w:t" && !fecha && !vazio && !abertos.isEmpty()) {
            NoTexto n;
            n.inicioTag = i;
            n.inicioTexto = fim;
            n.fimTexto = xml.indexOf(u'<', fim);
            if (n.fimTexto < 0) break;
            n.texto = decodifica(QStringView(xml).mid(fim, n.fimTexto - fim));
            n.apagado = QList<bool>(n.texto.size(), false);
            Trecho &t = abertos.last().trechos.last();
            for (qsizetype k = 0; k < n.texto.size(); ++k) {
                t.texto += n.texto[k];
                // nos.size() is the index this node gets when it is appended below. Indexes are
                // kept rather than pointers, since a growing list may move its items.
                t.no.append(int(nos.size()));
                t.posicao.append(k);
            }
            nos.append(std::move(n));
            // Skips the text just read; the next turn starts at the tag that follows it.
            fim = nos.last().fimTexto;
        }
        i = fim;
    }

    // Rewritten from the end, so the places of the earlier ones still hold.
    for (auto n = nos.crbegin(); n != nos.crend(); ++n) {
        if (n->alterado) xml.replace(n->inicioTag, n->fimTexto - n->inicioTag, reescreve(xml, *n));
    }
    return s.feitas();
}

}  // namespace velkor
