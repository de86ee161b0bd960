#pragma once
// Sicoob (756): slip number digit, free field, slip texts, and its
// remittance and return files in both layouts, CNAB 240 and CNAB 400.
//
// Carteira "237-09" is refused everywhere: it has no free field, so its slips
// could never be paid at a counter, and its number would change with the year.

#include "bankslips/banks/cnab240banco.h"
#include "bankslips/modulobanco.h"
#include "bankslips/titulo.h"

namespace velkor {

class CamposLinha;

class TRLBanco756 : public TRLBancoCnab240e400 {
public:
    QString GetNomeBanco() const override;
    int GetImagem() const override;
    QString CalcularDigitoNossoNumero(const TRLBTitulo &titulo) const override;
    QString GetCampoLivreCodigoBarra(const TRLBTitulo &titulo) const override;
    void FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                        QString &carteira, QString &especieDocumento) const override;
    QString LocalPagamento(const TRLBTitulo &titulo) const override;

    // The agreement "number-digit": the number ("123456" for "123456-7"), and
    // the digit ("7"; "0" when there is no hyphen).
    static QString TextoAntesHifen(const QString &texto);
    static QString TextoAposHifen(const QString &texto);
    // The account's agency as this bank's CNAB 400 files name it: 3509 is 4379 there.
    static QString AgenciaCnab400(const TRLContaBancaria &cb);

    // Replace the lines with the whole file. ErroBoleto for a title of another
    // bank, the carteira "237-09", a command the layout has no code for, or a
    // field that does not fit; the lines are then left as they were.
    bool GerarRemessaCNAB240(TRLBRemessa &cobranca, QStringList &remessa) const override;
    // Throw ErroBoleto for a file that is no collection return of this bank;
    // every bad line is reported to the container.
    bool LerRetornoCNAB240(TRLBRemessa &cobranca, const QStringList &retorno) const override;
    // The same for CNAB 400; its slip number is the year of the document
    // date, "950" and six digits, and a longer number is refused, not cut.
    bool GerarRemessaCNAB400(TRLBRemessa &cobranca, QStringList &remessa) const override;
    bool LerRetornoCNAB400(TRLBRemessa &cobranca, const QStringList &retorno) const override;
    // "06 - LIQUIDAÇÃO" for "06"; empty for blanks and codes not in the table.
    static QString VerificaOcorrenciaOriginal(const QString &ocorrencia);
    // "63-DV do nosso número inválido" for "63"; empty for blanks and codes not in the list.
    static QString VerificaMotivoRejeicaoComando(const QString &motivo);

    // A CNAB 240 movement code's text: "06 - LIQUIDAÇÃO", "99 - NÃO TRATADA " for one not in the table.
    static QString TextoOcorrencia240(int codigo);

private:
    QStringList segmentosPQRS(const TRLBTitulo &t, int sequencia) const;
    static void leSegmentosTU(CamposLinha &t, CamposLinha &u, TRLBTitulo &titulo);
    void detalheRemessa400(const TRLBTitulo &t, QStringList &linhas) const;
    static void leDetalhe400(CamposLinha &l, TRLBTitulo &t);
};

}  // namespace velkor
