#pragma once
// Unibanco (409): slip number digit, free field, slip texts, and its CNAB 400
// files. Any other remittance layout gives false and no file; a 240-character
// return gives no titles. The return carries no amount paid, so its titles
// are listed but cannot be settled by the import.

#include "bankslips/banks/modulocnab400.h"
#include "bankslips/titulo.h"

namespace velkor {

class CamposLinha;

class TRLBanco409 : public TRLBancoCnab400 {
public:
    QString GetNomeBanco() const override;
    int GetImagem() const override;
    QString CalcularDigitoNossoNumero(const TRLBTitulo &titulo) const override;
    QString GetCampoLivreCodigoBarra(const TRLBTitulo &titulo) const override;
    void FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                        QString &carteira, QString &especieDocumento) const override;

    // ErroBoleto for a title of another bank, a command or kind the bank does
    // not take, or a number that does not fit.
    bool GerarRemessaCNAB400(TRLBRemessa &cobranca, QStringList &remessa) const override;
    bool LerRetornoCNAB400(TRLBRemessa &cobranca, const QStringList &retorno) const override;

    // "06-LIQUIDAÇÃO NORMAL" for "06"; empty for blanks and codes without text.
    static QString VerificaOcorrenciaOriginal(const QString &ocorrencia);
    // "08-Nosso número inválido" for "08"; empty for blanks and codes without text.
    static QString VerificaMotivoRejeicaoComando(const QString &motivo);

private:
    QString detalheRemessa(const TRLBTitulo &t, int numeroLinha) const;
    static void leDetalhe(CamposLinha &l, TRLBTitulo &t);
};

}  // namespace velkor
