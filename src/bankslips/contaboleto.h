#pragma once
// The accounts that issue slips, as the slip issue and remittance screens
// offer them: one entry per account, in the order of their names.

#include <QList>
#include <QString>

#include "bankslips/titulo.h"

namespace velkor {

class TDm;

struct TInfoCta {
    int cta_codigo = 0;
    int cta_cnab = 0;        // 0 CNAB 240, 1 CNAB 400
    int cta_tpImpresso = 0;  // 0 booklet page, 1 standard slip
    QString cta_descricao;
    QString cta_agencia;  // number, "-", digit
    QString cta_cobranca;
    QString cta_instrucao;
    QString cta_carteira;
    QString cta_banco;  // the three-digit bank code
    QString cta_convenio;
    QString cta_juros, cta_multa;  // "1.234,56"
    QString cta_protesto;          // days before protest
    QString cta_conta;             // number, "-", digit
    QString cta_cedente;
    QString cta_cnpjCedente;
    QString cta_enderecoCedente, cta_bairroCedente, cta_cidadeCedente, cta_numeroCedente, cta_estadoCedente;
    QString cta_dir;  // the user's remittance folder of the account
};

// The accounts with `cta_boleto` 1, by name, behind an empty entry 0 (the
// entries follow the account combo's items plus one). With a staff member's
// code, each entry carries that member's remittance folder of the account.
QList<TInfoCta> CarregaContasBoleto(int usuario = 0);
QList<TInfoCta> CarregaContasBoleto(TDm &dm, int usuario = 0);
// The entry of the combo's item (-1: none chosen, the empty entry).
const TInfoCta &ContaDoItem(const QList<TInfoCta> &contas, int item);

// The beneficiary and bank of a slip from its account: agency and account
// split at their "-", the account standing for the beneficiary code, the
// portfolio, and the agreement (banks that identify the beneficiary by it) or
// the collection code (every other bank); a Banco do Brasil account sets the
// slip number's layout from its carteira and agreement.
void PreencheCedenteConta(TRLBTitulo &titulo, const TInfoCta &conta);

}  // namespace velkor
