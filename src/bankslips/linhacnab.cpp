/*
 * Builds one fixed-width line of a bank file. The field methods shape their value to the field's
 * width and pass it to poe, which appends it only where the line now ends; each returns the line,
 * so calls can be chained. Fields must therefore come from left to right without gaps, and Texto
 * gives the line out only once it is full.
 */
#include "bankslips/linhacnab.h"

#include "bankslips/calculos.h"
#include "bankslips/erroboleto.h"

namespace velkor {

LinhaCnab::LinhaCnab(int largura, QString nossoNumero) : m_largura(largura), m_nossoNumero(std::move(nossoNumero))
{
    m_linha.reserve(largura);
}

LinhaCnab &LinhaCnab::poe(int posicao, int largura, const QString &campo)
{
    // A layout fault of the module: no file can be trusted after it.
    if (posicao != m_linha.size() + 1 || campo.size() != largura || posicao + largura - 1 > m_largura)
        throw ErroBoleto(QStringLiteral("Erro no layout do arquivo: o campo %1-%2 (\"%3\") não segue a posição %4 "
                                        "de uma linha de %5. O arquivo não foi gerado.")
                             .arg(posicao)
                             .arg(posicao + largura - 1)
                             .arg(campo)
                             .arg(m_linha.size() + 1)
                             .arg(m_largura));
    // Reached only after the checks, so a refused field leaves the line as it was. With 9
    // characters in place, the next field must start at position 10; unused positions have to be
    // filled with Z or B.
    m_linha += campo;
    return *this;
}

LinhaCnab &LinhaCnab::N(int posicao, int largura, const QString &valor, const QString &campo)
{
    return poe(posicao, largura, FormatarNumero(valor, largura, m_nossoNumero, campo));
}

LinhaCnab &LinhaCnab::N(int posicao, int largura, qint64 valor, const QString &campo)
{
    return poe(posicao, largura, FormatarNumero(valor, largura, m_nossoNumero, campo));
}

LinhaCnab &LinhaCnab::A(int posicao, int largura, const QString &valor)
{
    // Here `true` aligns the text to the left, and the blank fills what remains on the right.
    return poe(posicao, largura, FormatarCampo(valor, largura, true, u' '));
}

LinhaCnab &LinhaCnab::Z(int posicao, int largura) { return poe(posicao, largura, QString(largura, u'0')); }
LinhaCnab &LinhaCnab::B(int posicao, int largura) { return poe(posicao, largura, QString(largura, u' ')); }

LinhaCnab &LinhaCnab::Valor(int posicao, int largura, Money valor, const QString &campo)
{
    return poe(posicao, largura, FormatarValor(valor, largura, m_nossoNumero, campo));
}

LinhaCnab &LinhaCnab::Data(int posicao, int largura, const QDate &data)
{
    return poe(posicao, largura, DataCnab(data, largura));
}

LinhaCnab &LinhaCnab::Pronto(int posicao, int largura, const QString &campo) { return poe(posicao, largura, campo); }

QString LinhaCnab::Texto() const
{
    if (m_linha.size() != m_largura)
        throw ErroBoleto(QStringLiteral("Erro no layout do arquivo: a linha tem %1 posições, mas o layout pede %2. O "
                                        "arquivo não foi gerado.")
                             .arg(m_linha.size())
                             .arg(m_largura));
    // The line is not cleared: one object makes one line, and the next line needs a new LinhaCnab.
    return m_linha;
}

QString DataCnab(const QDate &data, int largura)
{
    if (!data.isValid()) return QString(largura, u'0');
    // 5 March 2024 gives "05032024" for width 8 and "050324" for any other, so poe refuses a date
    // field that is neither 6 nor 8 wide.
    return data.toString(largura == 8 ? QStringLiteral("ddMMyyyy") : QStringLiteral("ddMMyy"));
}

QString InscricaoCnab(TTipoInscricao tipo)
{
    switch (tipo) {
    case TTipoInscricao::tiPessoaFisica: return QStringLiteral("01");
    case TTipoInscricao::tiPessoaJuridica: return QStringLiteral("02");
    // Listed without a default label, so a compiler can warn when a new type is added and not
    // handled here.
    case TTipoInscricao::tiOutro: break;
    }
    return QStringLiteral("03");
}

QString SemMascara(const QString &documento)
{
    QString r;
    r.reserve(documento.size());
    // "01000-000" becomes "01000000". Letters stay, so a mistyped document is not quietly
    // shortened.
    for (QChar c : documento)
        if (c != u'.' && c != u'-' && c != u'/' && !c.isSpace()) r += c;
    return r;
}

}  // namespace velkor
