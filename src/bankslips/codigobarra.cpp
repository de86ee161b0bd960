#include "bankslips/codigobarra.h"

#include "bankslips/calculos.h"
#include "core/base/intercalado25.h"

namespace velkor {

namespace {
// Field of the line: the digits with their modulus-10 digit, a dot after the fifth.
void campo(QString &linha, QStringView digitos)
{
    linha += digitos.left(5);
    linha += u'.';
    linha += digitos.mid(5);
    linha += Modulo10(digitos);
}
}  // namespace

QString TRLCobCodBar::LinhaDigitavel() const
{
    const QStringView c(Codigo);
    if (c.size() < 44) return {};
    QString primeiro;
    primeiro.reserve(9);
    primeiro += c.left(4);
    primeiro += c.mid(19, 5);
    QString linha;
    linha.reserve(54);
    campo(linha, primeiro);
    linha += u' ';
    campo(linha, c.mid(24, 10));
    linha += u' ';
    campo(linha, c.mid(34, 10));
    linha += u' ';
    linha += c[4];
    linha += u' ';
    linha += c.mid(5, 14);
    return linha;
}

QString TRLCobCodBar::GerarBarras() const
{
    const QString elementos = ElementosIntercalado25(Codigo);
    return elementos.isEmpty() ? QStringLiteral("Erro") : elementos;
}

}  // namespace velkor
