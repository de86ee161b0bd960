#pragma once
// The remittance of a slip account: the receivable titles never sent to the
// bank, the file's name in the user's folder, and the generation that writes
// the file through the bank's module and records it with its titles, all or
// nothing: a file on disk always has its row and its titles marked sent, and
// a failure leaves neither the row nor the file.

#include "bankslips/contaboleto.h"
#include "bankslips/titulo.h"
#include "core/base/desfecho.h"
#include "core/base/money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace velkor {

class TDm;

// An open receivable title of a slip account, as the remittance lists it.
struct TituloRemessa {
    qint64 codigo = 0;  // rpg_codigo
    int parcela = 0;    // rpg_parcela
    int conta = 0;      // cta_codigo
    QString nome;       // the member's name
    QString contrato;   // pes_contrato
    QString parcelaTexto;  // rpg_pcldesc, "02/12"
    QDate emissao, vencimento;
    Money valor;
    QString nossoNumero;
    QString endereco;  // street, ", " and number
    QString numero;
    QString bairro, cidade, uf, cep;
    QString cpfCnpj;  // digits only
};

struct FiltroRemessa {
    int conta = 0;
    // The member of the contract typed (0 when the contract has none); unset:
    // every member.
    std::optional<qint64> membro;
    QDate emissaoDe, emissaoAte, vencimentoDe, vencimentoAte;  // null: open ended
};

// The titles of the account never sent (no remittance yet) with something
// still to pay, of members not cancelled, by name, due date and instalment.
QList<TituloRemessa> BuscaTitulosRemessa(TDm &dm, const FiltroRemessa &filtro);

// The month character ("1".."9", "O", "N", "D") and the two-digit day.
QString SufixoArquivoRemessa(const QDate &dia);
// The name a bank expects for the day's file: bank 748 reads its agreement,
// the month character and the day (".CRM"); every other bank "yymmdd.REM".
QString NomeArquivoRemessa(const QString &banco, const QString &convenio, const QDate &dia);
// A path in the folder for a new file of the day, never one already there:
// the day's next free name with a counter ("201007-2.REM"); bank 748, which
// reads the name, is refused when its one name is taken.
Desfecho CaminhoArquivoRemessa(const QString &pasta, const QString &banco, const QString &convenio, const QDate &dia,
                               QString &caminho);
// The staff member's remittance folder of the account; empty while he has none.
QString BuscarDiretorioRemessa(TDm &dm, int conta, int usuario);

inline const QString ContaMalConfigurada =
    QStringLiteral("Essa conta corrente não está configurada corretamente para emissão do arquivo de remessa.");
// The account data every bank file needs: bank, agency, account number,
// beneficiary's name and tax number, the wallet where the bank has wallets
// and the agreement where the bank identifies it by that number.
bool ContaProntaParaRemessa(const TInfoCta &conta);

// The slip of a title as the remittance sends it, for the account's bank.
TRLBTitulo TituloParaRemessa(const TInfoCta &conta, const TituloRemessa &titulo, const QDate &hoje);

struct PedidoRemessa {
    TInfoCta conta;
    QList<TituloRemessa> titulos;  // the marked ones, in the grid's order
    QString pasta;
    QString usuario;  // the login recorded with the file
    QDateTime agora;
};

inline const QString SemTitulosSelecionados = QStringLiteral("Não existem títulos selecionados para emitir a remessa.");
inline const QString SemCaminhoRemessa = QStringLiteral("Selecione um caminho para salvar o arquivo de remessa.");
inline const QString RemessaRecusadaPeloModulo =
    QStringLiteral("Erro ao gerar remessa, verifique as informações no cad. de conta corrente.");
inline const QString RemessaNaoGerada = QStringLiteral("O arquivo de remessa não pode ser gerado.");
inline const QString RemessaGerada = QStringLiteral("Arquivo de remessa gerado com sucesso, em ");

// Checks the account, the marks, the folder and that every title has its
// slip number (those without are named); takes the file number from the
// account's generator (used up whatever follows); then in one transaction
// chooses the file's name in its turn (a generation or renaming on another
// workstation choosing at the same moment waits for its commit, so no two
// records ever name one file), records the file and marks every title sent,
// each only while it is still
// as listed (never sent, open, of the account, at the value, due date and
// number the file carries: the first that is not stops it, named with why),
// has the module write the file under a temporary name, commits, and only
// then gives the file its name: a file under a remittance's name is always
// one the database recorded. A refusal or failure at any step undoes the
// rows and deletes the file. First it settles what an interrupted generation
// left in the folder (ConcluiRemessasInterrompidas), saying so. Call it with
// no transaction open. `arquivo` gets the file written.
Desfecho GeraArquivoRemessa(TDm &dm, const PedidoRemessa &pedido, QString *arquivo = nullptr);

// The files a generation into `pasta` left under their temporary name (it
// died, or failed after writing): the one the database recorded gets the
// name its record gives (when another file took that name, the day's next
// free one: the record takes it first, the file after the commit; bank 748's
// name, which the bank reads, never changes), the one it did not record is
// deleted; a file a generation still running holds is left alone. One text a
// file, saying what was done; empty when nothing was left.
QStringList ConcluiRemessasInterrompidas(TDm &dm, const QString &pasta);
// The mark in the temporary name of the account's file number `numero`.
QString MarcaTemporarioRemessa(int conta, qint64 numero);

}  // namespace velkor
