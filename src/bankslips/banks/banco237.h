#pragma once
// Banco Bradesco (237): slip number digit (which may be "P"), free field,
// slip texts, and its CNAB 400 remittance and return files. CNAB 240 is
// refused both ways. Carteira "237-09" is refused everywhere: its slip number
// carried the year of the day it was made, so a slip made in December never
// matched its return in January.

#include "bankslips/modulobanco.h"
#include "bankslips/titulo.h"

namespace velkor {

class CamposLinha;

class TRLBanco237 : public TRLBancoModulo {
public:
    QString GetNomeBanco() const override;
    int GetImagem() const override;
    QString CalcularDigitoNossoNumero(const TRLBTitulo &titulo) const override;
    QString GetCampoLivreCodigoBarra(const TRLBTitulo &titulo) const override;
    void FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                        QString &carteira, QString &especieDocumento) const override;
    QString LocalPagamento(const TRLBTitulo &titulo) const override;
    // CNAB 400 only; ErroBoleto for any other layout.
    bool GerarRemessa(TRLBRemessa &cobranca, QStringList &remessa) const override;
    bool LerRetorno(TRLBRemessa &cobranca, const QStringList &retorno) const override;

    // Replaces the lines with the header, a detail per title and the trailer.
    // ErroBoleto for a title of another bank or a field that does not fit;
    // the lines are then left as they were.
    bool GerarRemessaCNAB400(TRLBRemessa &cobranca, QStringList &remessa) const;
    // Throws ErroBoleto for a file that is no collection return of this bank;
    // a detail line that does not read is reported to the container.
    bool LerRetornoCNAB400(TRLBRemessa &cobranca, const QStringList &retorno) const;

    // "06-Liquidação normal" for "06"; empty for blanks and codes without text.
    static QString VerificaOcorrenciaOriginal(const QString &ocorrencia);

private:
    QString detalheRemessa(const TRLBTitulo &t, int numeroLinha) const;
    static void leDetalhe(CamposLinha &l, TRLBTitulo &t);
};

}  // namespace velkor
