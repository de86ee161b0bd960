#pragma once
// Caixa Econômica Federal (104): carteiras 12, 14 and 24 (slip number of 15
// digits behind "14" or "24") and 80 (8 digits behind "80"); remittances in
// CNAB 240 (segment R for a fine) and CNAB 400, returns of both layouts.
//
// A carteira the bank has no barcode for, or one that is no number, is refused
// with a message naming the carteiras it takes, rather than left to make an
// empty free field.

#include "bankslips/banks/cnab240banco.h"
#include "bankslips/modulobanco.h"
#include "bankslips/titulo.h"

namespace velkor {

class CamposLinha;

class TRLBanco104 : public TRLBancoCnab240e400 {
public:
    QString GetNomeBanco() const override;
    int GetImagem() const override;
    // Empty for a numeric carteira other than 12, 14, 24 and 80.
    QString CalcularDigitoNossoNumero(const TRLBTitulo &titulo) const override;
    QString GetCampoLivreCodigoBarra(const TRLBTitulo &titulo) const override;
    void FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                        QString &carteira, QString &especieDocumento) const override;

    bool GerarRemessaCNAB240(TRLBRemessa &cobranca, QStringList &remessa) const override;
    bool GerarRemessaCNAB400(TRLBRemessa &cobranca, QStringList &remessa) const override;
    bool LerRetornoCNAB240(TRLBRemessa &cobranca, const QStringList &retorno) const override;
    bool LerRetornoCNAB400(TRLBRemessa &cobranca, const QStringList &retorno) const override;

    // The text of a CNAB 240 rejection (two digits or "VO") and of a CNAB 400
    // one (three digits): the code followed by " - Outros motivos" when the
    // bank's list does not have it.
    static QString MotivoRejeicao240(const QString &codigo);
    static QString MotivoRejeicao400(const QString &codigo);
    // The two digits its slip number carries before the 15 of the number
    // ("14" for carteiras 12 and 14, "24" for 24), as the remittance writes
    // them and a CNAB 240 return gives them back; empty for any other carteira.
    static QString ModalidadeDaCarteira(const QString &carteira);

private:
    QStringList segmentos(const TRLBTitulo &t, int sequencia) const;
    void detalheRemessa400(const TRLBTitulo &t, QStringList &linhas) const;
};

}  // namespace velkor
