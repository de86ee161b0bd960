#pragma once
// Banco Real (275) and Banco Real ABN AMRO (356): one CNAB 400 layout both
// ways. They differ in the name, the twelfth digit of the free field, the slip
// texts and the width kind of one remittance field. Their return carries no
// occurrence and no amount paid, so its titles are listed but never settled.

#include "bankslips/modulobanco.h"
#include "bankslips/titulo.h"

namespace velkor {

class CamposLinha;

class TRLBanco275 : public TRLBancoModulo {
public:
    QString GetNomeBanco() const override;
    int GetImagem() const override;
    QString CalcularDigitoNossoNumero(const TRLBTitulo &titulo) const override;
    QString GetCampoLivreCodigoBarra(const TRLBTitulo &titulo) const override;
    void FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                        QString &carteira, QString &especieDocumento) const override;
    // CNAB 400 only; ErroBoleto for any other layout, a title of another
    // bank, a command the bank does not take or a number that does not fit.
    bool GerarRemessa(TRLBRemessa &cobranca, QStringList &remessa) const override;
    bool LerRetorno(TRLBRemessa &cobranca, const QStringList &retorno) const override;

protected:
    virtual QString codigoBanco() const { return QStringLiteral("275"); }
    // The free field's twelfth digit: the account's digit here.
    virtual QString digitoCampoLivre(const TRLBTitulo &titulo) const;
    // The instalment text at 111-120: left-aligned and blank-filled here;
    // right-aligned and zero-filled for 356.
    virtual QString seuNumeroDetalhe(const TRLBTitulo &titulo) const;

private:
    QString detalheRemessa(const TRLBTitulo &t, int numeroLinha) const;
};

class TRLBanco356 : public TRLBanco275 {
public:
    QString GetNomeBanco() const override;
    void FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                        QString &carteira, QString &especieDocumento) const override;

protected:
    QString codigoBanco() const override { return QStringLiteral("356"); }
    QString digitoCampoLivre(const TRLBTitulo &titulo) const override;
    QString seuNumeroDetalhe(const TRLBTitulo &titulo) const override;
};

}  // namespace velkor
