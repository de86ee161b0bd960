#pragma once
// Lines of the fixed-width bank files, built field by field from the left.
// Every field names its position and width as the bank's layout table gives
// them, so a layout typed wrong fails the first time the line is made instead
// of shifting every field after it.

#include "bankslips/titulo.h"
#include "core/base/money.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace velkor {

class LinhaCnab {
public:
    // `nossoNumero` names the title in the messages of the checked fields.
    explicit LinhaCnab(int largura, QString nossoNumero = {});

    // Numeric: right-aligned and zero-filled; a value that is no whole number
    // or does not fit is refused (ErroBoleto naming `campo`), never cut.
    LinhaCnab &N(int posicao, int largura, const QString &valor, const QString &campo);
    LinhaCnab &N(int posicao, int largura, qint64 valor, const QString &campo);
    // Text: upper case without accents, left-aligned, blank-filled, cut on the right.
    LinhaCnab &A(int posicao, int largura, const QString &valor);
    // Zeros and blanks.
    LinhaCnab &Z(int posicao, int largura);
    LinhaCnab &B(int posicao, int largura);
    // An amount in whole cents, zero-filled; a negative one or one that does not fit is refused.
    LinhaCnab &Valor(int posicao, int largura, Money valor, const QString &campo);
    // ddmmyy (width 6) or ddmmyyyy (width 8); an unset date is all zeros.
    LinhaCnab &Data(int posicao, int largura, const QDate &data);
    // A field the caller shaped itself: it must have exactly the width.
    LinhaCnab &Pronto(int posicao, int largura, const QString &campo);

    // The finished line; ErroBoleto when it does not reach exactly the width.
    QString Texto() const;
    void AnexaA(QStringList &linhas) const { linhas.append(Texto()); }

private:
    LinhaCnab &poe(int posicao, int largura, const QString &campo);

    int m_largura;
    QString m_nossoNumero;
    QString m_linha;
};

// A date of the files: ddmmyy or ddmmyyyy by the width; zeros when unset.
QString DataCnab(const QDate &data, int largura);
// "01" natural person, "02" company, "03" other.
QString InscricaoCnab(TTipoInscricao tipo);
// A CPF, CNPJ or CEP without the dots, hyphens, slashes and blanks it may
// have been typed with; anything else in it stays (and a numeric field refuses it).
QString SemMascara(const QString &documento);

}  // namespace velkor
