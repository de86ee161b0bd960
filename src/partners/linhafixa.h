#pragma once
// A line of a fixed-width file for another program, built field by field:
// each text field is cut to its width or filled with blanks after it, each
// number filled with zeros before it. The writer checks the whole line's
// width before it reaches the file.

#include <QDate>
#include <QString>
#include <QStringView>

namespace velkor {

// The eight digits ddmmyyyy of a valid date at `p`, as characters or bytes.
template <class Caractere>
void EscreveDdMmAaaa(Caractere *p, const QDate &data)
{
    int a = 0, m = 0, d = 0;
    data.getDate(&a, &m, &d);  // one calendar conversion, not three
    const int digitos[8] = {d / 10, d % 10, m / 10, m % 10, a / 1000 % 10, a / 100 % 10, a / 10 % 10, a % 10};
    for (int i = 0; i < 8; ++i) p[i] = Caractere('0' + digitos[i]);
}

class LinhaFixa {
public:
    explicit LinhaFixa(int largura) { m_texto.reserve(largura); }

    LinhaFixa &texto(QStringView valor, int largura)
    {
        const qsizetype n = std::min<qsizetype>(valor.size(), largura);
        m_texto.append(valor.left(n));
        if (n < largura) m_texto.resize(m_texto.size() + largura - n, u' ');
        return *this;
    }
    LinhaFixa &literal(QStringView valor)
    {
        m_texto.append(valor);
        return *this;
    }
    LinhaFixa &brancos(int largura)
    {
        m_texto.resize(m_texto.size() + largura, u' ');
        return *this;
    }
    // The number zero-filled to the width; a longer one keeps its last digits.
    LinhaFixa &zeros(qint64 numero, int largura)
    {
        const QString n = QString::number(numero);
        m_texto.append(n.size() >= largura ? QStringView(n).right(largura) : QString(largura - n.size(), u'0') + n);
        return *this;
    }
    // ddmmyyyy; eight blanks without a date.
    LinhaFixa &dataDdMmAaaa(const QDate &data)
    {
        if (!data.isValid()) return brancos(8);
        char16_t b[8];
        EscreveDdMmAaaa(b, data);
        m_texto.append(QStringView(b, 8));
        return *this;
    }

    const QString &linha() const & { return m_texto; }
    QString linha() && { return std::move(m_texto); }

private:
    QString m_texto;
};

}  // namespace velkor
