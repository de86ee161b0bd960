#pragma once
// Banco do Brasil (001): slip number digit, free field, slip texts, and its
// remittance and return files in both layouts, CNAB 240 and CNAB 400.
//
// The files are made only for carteira 17 with a seven-digit agreement (the
// slip number then is the agreement and ten digits of its own), the only
// wallet the account editor offers: the detail the CNAB 400 return carries,
// and the identification of the CNAB 240 segment P, hold that shape alone.
// A barcode whose free field would not have 25 digits is refused as well.

#include "bankslips/banks/cnab240banco.h"
#include "bankslips/modulobanco.h"
#include "bankslips/titulo.h"

namespace velkor {

class CamposLinha;

class TRLBanco001 : public TRLBancoCnab240e400 {
public:
    QString GetNomeBanco() const override;
    int GetImagem() const override;
    QString CalcularDigitoNossoNumero(const TRLBTitulo &titulo) const override;
    QString GetCampoLivreCodigoBarra(const TRLBTitulo &titulo) const override;
    void FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                        QString &carteira, QString &especieDocumento) const override;

    // Replace the lines with the whole file. ErroBoleto for a title of another
    // bank, a wallet or agreement the files do not take, a command or kind the
    // layout has no code for, or a field that does not fit; the lines are
    // then left as they were.
    bool GerarRemessaCNAB240(TRLBRemessa &cobranca, QStringList &remessa) const override;
    bool GerarRemessaCNAB400(TRLBRemessa &cobranca, QStringList &remessa) const override;
    // Throw ErroBoleto for a file that is no collection return of this bank;
    // every bad line is reported to the container.
    bool LerRetornoCNAB240(TRLBRemessa &cobranca, const QStringList &retorno) const override;
    bool LerRetornoCNAB400(TRLBRemessa &cobranca, const QStringList &retorno) const override;

    // "06-Liquidação Normal" for "06"; empty for blanks and codes not in the table.
    // The slip number's layout of an account: the agreement's digits in front
    // of the number as the barcode carries them (4 or 6 digits for carteiras
    // 16, 17 and 18, 7 for a seven-digit agreement), else the number alone.
    static TLayoutNN LayoutNossoNumero(const QString &carteira, const QString &convenio);
    static QString VerificaOcorrenciaOriginal(const QString &ocorrencia);
    // "63-DV do nosso número inválido" for "63"; empty for blanks and codes not in the list.
    static QString VerificaMotivoRejeicaoComando(const QString &motivo);

private:
    QStringList segmentosPQ(const TRLBTitulo &t, int sequencia) const;
    void detalhesRemessa400(const TRLBTitulo &t, QStringList &linhas) const;
    static void leSegmentosTU(CamposLinha &t, CamposLinha &u, TRLBTitulo &titulo);
    static void leDetalhe400(CamposLinha &l, TRLBTitulo &t);
};

}  // namespace velkor
