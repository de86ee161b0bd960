#pragma once
// Cash and bank accounts (conta): a cash box ("CAIXA") or a bank current
// account ("CONTA CORRENTE") with every setting of its bank-slip agreement.
// Each account owns three generators, for its slip numbers (GEN_NNCTA<n>),
// remittance files (GEN_REMCTA<n>) and return files (gen_retcta<n>), made
// with it and dropped with it; each staff member keeps his own remittance
// folder per account in a column CTA_DIRREM<col_codigo> of conta, added the
// first time he saves an account. The slip screens read the accounts
// through CarregaConta.

#include "core/base/desfecho.h"
#include "core/base/modocadastro.h"
#include "core/base/money.h"
#include "core/database/edicao.h"
#include "core/database/registros.h"
#include "core/database/rotinasbanco.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velkor {

class TDm;

// conta.cta_tipo.
constexpr int ContaTipoCaixa = 0;
constexpr int ContaTipoCorrente = 1;
// conta.cta_cnab.
constexpr int ContaCnab240 = 0;
constexpr int ContaCnab400 = 1;
// conta.cta_tpimpresso.
constexpr int ContaImpressoCarne = 0;
constexpr int ContaImpressoBoleto = 1;
// conta.cta_banco when no bank was ever chosen.
constexpr int ContaSemBanco = -1;
// Most characters of the slip instructions (cta_instrucoes).
constexpr int TamanhoInstrucoes = 1000;
// Sicredi (748) reads a slip number as a generation byte of 2 to 9 and a
// five-digit sequence, and skips any other in its return: the slip numbers
// of its accounts start here.
constexpr qint64 InicioNossoNumeroSicredi = 200000;

// A bank of the editor's combo, by its item index (1 to 9; 0 is the empty item).
struct BancoConta {
    int indice = 0;
    QString codigo;    // "001", "104", ..., "033"
    QString item;      // "001 - BANCO DO BRASIL"
    QStringList carteiras;  // wallets after the empty item
    bool convenio = false;  // the agreement number is shown and mandatory
};
// The combo's items in order, the empty one first.
const std::vector<BancoConta> &BancosConta();
// The bank of an index; nothing for 0, -1 or an unknown index.
std::optional<BancoConta> BancoDoIndice(int indice);
// The wallet combo of a bank: the empty item, then its wallets.
QStringList CarteirasDoBanco(int indice);
// Banks 001, 756 and 748 (indexes 1, 7, 8) ask for "Convênio".
bool BancoPedeConvenio(int indice);

struct ContaCorrente {
    qint64 codigo = 0;
    QString descricao;
    int tipo = ContaTipoCorrente;
    bool relGlobal = true;
    bool boleto = false;
    bool funeraria = false;
    bool disponivelUso = true;
    QString empVisualiza;  // comma-separated company codes
    int banco = ContaSemBanco;
    QString agencia;  // number "-" check digit
    QString conta;    // number "-" check digit
    QString carteira;
    QString cobranca;
    Money juros;
    Money multa;
    int diasProtesto = 0;
    QString convenio;
    QString instrucoes;
    QString cedente;
    QString cedenteCnpj;
    QString cedenteEndereco;
    QString cedenteNumero;
    QString cedenteBairro;
    QString cedenteCidade;
    QString cedenteEstado;
    int cnab = ContaCnab240;
    int tipoImpresso = ContaImpressoCarne;
    QString pastaRemessa;  // the logged user's folder (his CTA_DIRREM column)
    Lido<ContaCorrente> lido;  // as CarregaConta read it

    QString codigoBanco() const;  // "001" ...; empty without a bank
};

// Names built from the integer codes only.
QString GeradorNossoNumero(qint64 conta);  // GEN_NNCTA<n>
QString GeradorRemessa(qint64 conta);      // GEN_REMCTA<n>
QString GeradorRetorno(qint64 conta);      // GEN_RETCTA<n>
QString ColunaPastaRemessa(int colCodigo);  // CTA_DIRREM<n>

bool GeradorExiste(TDm &dm, const QString &gerador);
bool ColunaExiste(TDm &dm, const QString &tabela, const QString &coluna);
// The staff member's folder column, added in a transaction of its own when
// missing; another workstation adding it at the same moment is no failure.
void GaranteColunaPastaRemessa(TDm &dm, int colCodigo);

// The account with the folder of that staff member (empty while he has no column).
std::optional<ContaCorrente> CarregaConta(TDm &dm, qint64 codigo, int colCodigo);

// The fields the editor asks for: "Descrição", "Disp." and, for banks 001,
// 756 and 748, "Convênio".
QStringList CamposVaziosConta(const ContaCorrente &c);
// Before the save's transaction: the mandatory check, then the staff
// member's folder column committed on its own.
Desfecho PreparaGravacaoConta(TDm &dm, const ContaCorrente &c, int colCodigo);
// The save for that staff member: the mandatory check, the preparation above
// when no transaction is open yet (inside one the caller has prepared), then
// in one transaction the row (include: its code from gen_conta and its three
// generators). No audit row. An alter writes only the fields that differ
// from `lido` (without it, from what is stored), refused whole when another
// desk changed one of them. On success `c` is the account as stored.
Desfecho GravaConta(TDm &dm, ModoCadastro modo, ContaCorrente &c, int colCodigo);

// The list: accounts with a positive code, restricted to the user's allowed
// accounts when he has any, else to the companies he sees.
QString ConsultaContas();
FiltroSql FiltroContasUsuario();

// What still uses an account: movements, titles, members, staff records
// and allowed lists.
const std::vector<Referencia> &ReferenciasConta();
inline const QString ContaEmUso = QStringLiteral("Essa conta não pode ser excluída");
inline const QString ContaForaDeUso =
    QStringLiteral("Para que ela não seja mais oferecida, desmarque \"Disp.Uso\" no cadastro da conta.");
// Once the user confirmed: refused while in use; else in one transaction the
// row and its generators go, with a logsql row of the delete.
Desfecho ExcluiConta(TDm &dm, qint64 codigo, const QString &tela);

// The companies an account keeps after an edit: those ticked on the screen,
// plus those of the stored list that the screen could not show (companies
// the user does not see), in ascending order.
QString EmpresasVisualizaMescladas(const QString &armazenadas, const QString &marcadas, const QStringList &listadas);

}  // namespace velkor
