#pragma once
// Santander (033): slip number digit, free field, slip texts, and its
// remittance and return files, which the bank takes in CNAB 240 only.
//
// The slip number's digit weighs all twelve digits the free field and the
// files carry. The free field needs a carteira of three characters ("101").

#include "bankslips/modulobanco.h"
#include "bankslips/remessa.h"
#include "bankslips/titulo.h"

namespace velkor {

class CamposLinha;

class TRLBanco033 : public TRLBancoModulo {
public:
    QString GetNomeBanco() const override;
    int GetImagem() const override;
    QString CalcularDigitoNossoNumero(const TRLBTitulo &titulo) const override;
    QString GetCampoLivreCodigoBarra(const TRLBTitulo &titulo) const override;
    void FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                        QString &carteira, QString &especieDocumento) const override;
    // CNAB 240 whatever layout the container asked for; the container is left at CNAB 240.
    bool GerarRemessa(TRLBRemessa &cobranca, QStringList &remessa) const override;
    // ErroBoleto for a first line that is not 240 wide (layout laOutro).
    bool LerRetorno(TRLBRemessa &cobranca, const QStringList &retorno) const override;

    // Replaces the lines with the whole file. ErroBoleto for a container of
    // another layout, a title of another bank, a command the layout has no
    // code for, or a field that does not fit; the lines are then left as they were.
    bool GerarRemessaCNAB240(TRLBRemessa &cobranca, QStringList &remessa) const;
    // ErroBoleto for a file that is no collection return of this bank; every
    // bad line is reported to the container.
    bool LerRetornoCNAB240(TRLBRemessa &cobranca, const QStringList &retorno) const;

    // "06-Liquidação" for "06"; empty for blanks, another layout and codes not in the table.
    static QString VerificaOcorrenciaOriginal(const QString &ocorrencia, TLayoutArquivo layout);
    // The reason field holds up to five two-digit codes, each looked up in the
    // table the occurrence chooses (rejection, tariff, settlement); their
    // texts joined by "; ". Blanks, "00" and unknown codes add nothing.
    static QString VerificaMotivoRejeicaoComando(const QString &ocorrencia, const QString &motivo,
                                                 TLayoutArquivo layout);

private:
    static QStringList segmentosPQ(const TRLBTitulo &t, int sequencia);
    static void leSegmentosTU(CamposLinha &t, CamposLinha &u, TRLBTitulo &titulo);
};

}  // namespace velkor
