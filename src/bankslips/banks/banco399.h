#pragma once
// HSBC (399), portfolio "CNR": a three-character slip number check, a free
// field ending with the due date's day of the year, slip texts, and its
// CNAB 400 files. The remittance is CNAB 400 whatever layout the account
// names; a 240-character return gives no titles. The return uses the 341
// occurrence and rejection tables and carries no amount paid, so its titles
// are listed but cannot be settled by the import.

#include "bankslips/banks/modulocnab400.h"
#include "bankslips/titulo.h"

namespace velkor {

class CamposLinha;

class TRLBanco399 : public TRLBancoCnab400 {
public:
    QString GetNomeBanco() const override;
    int GetImagem() const override;
    // First digit, "4" (due date) or "5" (none), second digit.
    QString CalcularDigitoNossoNumero(const TRLBTitulo &titulo) const override;
    QString GetCampoLivreCodigoBarra(const TRLBTitulo &titulo) const override;
    void FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                        QString &carteira, QString &especieDocumento) const override;
    // CNAB 400 whatever layout the container names.
    bool GerarRemessa(TRLBRemessa &cobranca, QStringList &remessa) const override;
    bool GerarRemessaCNAB400(TRLBRemessa &cobranca, QStringList &remessa) const override;
    bool LerRetornoCNAB400(TRLBRemessa &cobranca, const QStringList &retorno) const override;

private:
    QString detalheRemessa(const TRLBTitulo &t, int numeroLinha) const;
    static void leDetalhe(CamposLinha &l, TRLBTitulo &t);
};

}  // namespace velkor
