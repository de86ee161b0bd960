#pragma once
// Sicredi (748): the nine-digit slip number (year of the due date, generation
// byte, sequence, check digit), the free field closed by a digit of its own,
// slip texts, and its CNAB 400 remittance and return files. For this bank the
// account's agency is the cooperative, the agency digit the post and the
// account number the beneficiary code.
//
// The slip number the titles carry is six digits, the byte (2 to 9 for the
// numbers the beneficiary makes) and the sequence: the bank's return skips any
// other, so such a number is refused before a slip or a file is made of it.

#include "bankslips/banks/modulocnab400.h"
#include "bankslips/titulo.h"

namespace velkor {

class CamposLinha;

class TRLBanco748 : public TRLBancoCnab400 {
public:
    QString GetNomeBanco() const override;
    int GetImagem() const override;
    QString CalcularDigitoNossoNumero(const TRLBTitulo &titulo) const override;
    QString GetCampoLivreCodigoBarra(const TRLBTitulo &titulo) const override;
    void FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                        QString &carteira, QString &especieDocumento) const override;
    // ErroBoleto for a first line of any width but 400: the bank has no CNAB 240 return.
    bool LerRetorno(TRLBRemessa &cobranca, const QStringList &retorno) const override;

    // The check digit of cooperative, post, beneficiary code, the due date's
    // year and the six-digit slip number. ErroBoleto for a value that does not
    // fit, a missing due date or a slip number of a wrong byte.
    static QString CalcularDigitoNossoNumeroDe(const QString &cooperativa, const QString &posto,
                                               const QString &codigoCedente, const QDate &vencimento,
                                               const QString &nossoNumero);
    // The digit closing the free field: weights 2 to 9 from the right, modulus 11.
    static QString CalcularDigitoCampoLivre(const QString &campo24);

    // ErroBoleto for a title of another bank, a command the bank does not take
    // or a field that does not fit.
    bool GerarRemessaCNAB400(TRLBRemessa &cobranca, QStringList &remessa) const override;
    // Keeps the details of occurrences 02, 03, 06, 09 and 14 whose byte is above 1.
    bool LerRetornoCNAB400(TRLBRemessa &cobranca, const QStringList &retorno) const override;

    // "63-DV do nosso número inválido"; empty for blanks and codes not in the list.
    static QString VerificaMotivoRejeicaoComando(const QString &motivo);

private:
    QString detalheRemessa(const TRLBTitulo &t, int numeroLinha) const;
    static void leDetalhe(CamposLinha &l, const TRLBTitulo &base, TRLBRemessa &cobranca);
};

}  // namespace velkor
