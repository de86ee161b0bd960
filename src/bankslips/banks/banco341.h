#pragma once
// Banco Itaú (341): slip number digit, free field, slip texts, and its
// CNAB 400 remittance and return files. A 240-character return is taken as
// CNAB 240 and gives no titles; no CNAB 240 remittance is written.

#include "bankslips/banks/modulocnab400.h"
#include "bankslips/titulo.h"

namespace velkor {

class CamposLinha;

class TRLBanco341 : public TRLBancoCnab400 {
public:
    QString GetNomeBanco() const override;
    int GetImagem() const override;
    QString CalcularDigitoNossoNumero(const TRLBTitulo &titulo) const override;
    QString GetCampoLivreCodigoBarra(const TRLBTitulo &titulo) const override;
    void FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                        QString &carteira, QString &especieDocumento) const override;

    // ErroBoleto for a title of another bank or a command the bank does not take.
    bool GerarRemessaCNAB400(TRLBRemessa &cobranca, QStringList &remessa) const override;
    bool LerRetornoCNAB400(TRLBRemessa &cobranca, const QStringList &retorno) const override;

    // "06-LIQUIDAÇÃO NORMAL" for "06"; empty for blanks and unknown codes.
    static QString VerificaOcorrenciaOriginal(const QString &ocorrencia);
    // The text of the last known code of the four two-digit codes; empty
    // when none is known.
    static QString VerificaMotivoRejeicaoComando(const QString &motivos);

protected:
    // The bank code the files carry and require.
    virtual QString codigoBanco() const;
    // The command code of the detail; empty when the bank does not take it.
    virtual QString codigoOcorrenciaRemessa(TTipoOcorrencia tipo) const;
    // Whether the return carries the amount paid.
    virtual bool leValorRecebido() const { return true; }

private:
    // The texts of the line before, shared by the next line when they repeat.
    struct Repetidos {
        QString cpf, agencia, conta, digito, carteira, ocorrencia, motivo;
    };

    QString detalheRemessa(const TRLBTitulo &t, int numeroLinha) const;
    void leDetalhe(CamposLinha &l, const TRLBTitulo &base, Repetidos &r, TRLBRemessa &cobranca) const;
};

}  // namespace velkor
