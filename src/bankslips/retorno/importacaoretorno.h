#pragma once
// The bank's return file of a slip account, read against the account's
// titles, and its import: every title the bank reports paid is settled once
// in the user's open desk of the day for what the member paid, credited on
// the user's own account, and the bank's collection charge on it is booked
// apart as the office's cost, debited there: the account gets what the bank
// credited. The other open titles found keep the bank's occurrence, titles
// settled before are listed as such and left alone, and a fee a
// renegotiation absorbed, whose old slip the bank received, is listed for
// the office to settle with the member; the file is recorded with one event
// per line. All of it in one transaction, so
// a failure leaves nothing, and a file (by its account and name) is imported
// once, also when two workstations import it at the same moment, and a bank
// payment (its line's slip number, day and amount paid) is
// settled once, whatever file brings it again. A file whose header names
// another account is refused before its titles are matched; a line of
// another slip register of the same bank account is listed as that one's,
// to be settled by reading the file there, and one that may be of several
// is listed, settled in none. The automatic booklet of every member found
// runs after the commit, once a member.

#include "core/base/desfecho.h"
#include "core/base/money.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace velkor {
class TDm;
}

namespace velkor::retorno {

// What a reading is for: the import looks only at open receivable titles of
// members; the status update at every title of the account.
enum class Modo { Importacao, Situacao };

// What the import does with a line of the file.
enum class Destino {
    NaoEncontrado,  // no title of the account with that number
    Baixa,          // reported paid: settled
    Ocorrencia,     // another occurrence: stored on the title
    SemValorPago,   // reported paid without a paid value: listed, the title stays open
    Repetido,       // the same title reported paid again in the file: settled once
    JaBaixado,      // the title has nothing pending: settled before, listed and left alone
    Renegociado,    // reported paid on a fee a renegotiation absorbed: listed, nothing settled
    OutraConta,     // a title of another slip register (the file's fields or its title say): not looked up here
    // Whose register cannot be told (its fields name none, or its number is
    // open in several registers they cannot tell apart): listed, nothing done with it.
    ContaIndefinida,
    // A read in a slip register of the bank account (this one or another)
    // settled the line's payment: of this same file (its name, or a renamed
    // copy), or of another file bringing the same payment (the day's file
    // downloaded again, or sent again with a line more). Listed, nothing done
    // with it (one bank payment is settled once).
    BaixadoEmOutraConta,
};

struct LinhaRetorno {
    // As the bank's module read it.
    QString nossoNumero;
    QString ocorrencia;  // the bank's text, beginning with its two-digit code
    bool liquidado = false;
    QDate pagamento;
    Money pago;  // the bank's amount paid (ValorRecebido)
    Money valorBanco;  // the slip's value as the bank tells it (ValorDocumento)
    Money desconto, abatimento, juros;
    Money tarifa;               // the bank's collection charge (ValorDespesaCobranca)
    bool tarifaNoPago = false;  // the module says `pago` has the charge in it (RecebidoComDespesa)
    // The title found; codigo 0 when none.
    qint64 codigo = 0;
    int parcela = 0;
    int conta = 0;
    QString documento;
    QDate vencimento;
    Money valor;     // the title's value
    Money pendente;  // its pending value when the file was read
    QString nome;
    qint64 membro = 0;
    QString contrato;
    int empresa = 0;          // the member's
    int empresaTitulo = 0;    // the title's: the bank's charge on it is that company's cost (the member's when 0)
    int retornoAnterior = 0;  // the return that settled the title, if one did
    qint64 renegociacao = 0;  // the renegotiation's series that absorbed the title, 0 none
    // A charge of the bank on the title still stands (booked with a receipt
    // reversed without it): the bank took one, and none is booked again.
    bool tarifaLancada = false;
    // The slip registers the line is of when it is not the one read's, and
    // those it may be of when that cannot be told, with why ("OU" between names).
    QString outraConta, contaIndefinida, motivoIndefinida;
    // The slip registers the line's own fields say it may be of (codes);
    // empty: any of the bank account's. A payment settled in another is
    // another payment, whatever it looks like.
    QList<int> contasPossiveis;
    // The slip register in which a read settled the line's payment, and,
    // where that read was of another file (the same payment, or one alike:
    // same number, day and amount paid), that file's name and import day.
    QString baixadaEm;
    QString baixadaPeloArquivo;
    QDate baixadaNoDia;
    Destino destino = Destino::NaoEncontrado;

    bool encontrado() const { return codigo != 0; }
    // What the member paid, the bank's charge in it; and what the bank
    // credited, less the charge. The amount paid is the payer's (the slip's
    // value, interest, less discount and abatement: the charge is taken from
    // it), unless the bank's own figures add up only with the charge put
    // back on it: then it is the credit.
    Money recebido() const;
    Money credito() const { return recebido() - tarifa; }
    // "REF. <due date> <name> NN:<number>", "TÍTULO NÃO ENCONTRADO", or for
    // a title settled before, what settled it and the name, for a title a
    // renegotiation absorbed, the renegotiation and the name, for a line of
    // another register (or of one that cannot be told) the registers: the
    // grid's customer and the credit's history.
    QString cliente() const;
    // Why a line settles nothing although the bank reports it paid, or why
    // its charge is not booked; empty otherwise.
    QString situacao() const;
};

struct LeituraRetorno {
    QString arquivo;  // the file's name without folder: with the account, what makes it unique
    int conta = 0;
    // The file's content as its lines give it (a renamed copy has the same):
    // recorded with the import.
    QString assinatura;
    // The other slip registers of the file's bank account (listed or not),
    // whose reads the import looks at again before it settles.
    QList<int> outrasContas;
    QList<LinhaRetorno> linhas;
    QStringList linhasRuins;  // "Linha 12: motivo" of every line that could not be read
    int pagos = 0;            // lines to settle
    Money totalPago;          // what the members paid for them (LinhaRetorno::recebido)

    bool podeImportar() const { return linhasRuins.isEmpty() && pagos > 0; }
    // Some title reported paid came without a paid value, or no line tells
    // an occurrence at all (returns of banks that send neither): the screen
    // says why nothing of it is settled.
    bool temPagoSemValor() const;
};

// Reads the return file at `caminho` for the account. In import mode a file
// name already imported for the account is refused before the file is
// opened. A file the bank modules cannot open is an error; one whose header
// names another bank or account is refused (contaretorno.h), and so is one
// without titles (header and trailer alone); one with unreadable lines is
// read (its lines listed in linhasRuins) and cannot be imported. A line of
// another slip register of the bank account is listed as that one's, never
// looked up in this one (ContasDasLinhas); a line of registers equal to this
// one for the file is this one's when its number names an open title here
// and in no other of them, and cannot be told (ContaIndefinida) when it
// names open titles in several. A line whose payment a read in a register of
// the bank account settled (of this same file, or of another bringing the
// same payment) is listed as settled there (BaixadoEmOutraConta).
Desfecho LeRetorno(TDm &dm, const QString &caminho, int conta, Modo modo, LeituraRetorno *leitura);
// The same on the file's bytes; `nome` is its name without folder.
Desfecho LeRetornoDados(TDm &dm, const QByteArray &dados, const QString &nome, int conta, Modo modo,
                        LeituraRetorno *leitura);
// ArquivoComLinhasRuins and the unreadable lines, one a line: the first
// MaximoLinhasRuinsNaMensagem, then how many more (the read keeps the whole
// list in the error log when it is longer).
QString MensagemLinhasRuins(const LeituraRetorno &leitura);
inline constexpr int MaximoLinhasRuinsNaMensagem = 50;
// A return file's name holding a character the database cannot hold: the
// refusal telling to rename the file (its name is recorded with the import);
// empty when the name fits.
QString RecusaNomeRetorno(const QString &nome);
// A file of that name was imported for the account; another account's file
// of the same name is another file.
bool ArquivoJaImportado(TDm &dm, int conta, const QString &nome);

// How a paid title's settlement meets what the member paid (the bank's
// charge is no discount of his): what it owed leaves it, and interest above
// it or a discount below it make the settlement pay exactly that, so that
// the reports summing settlements show the money the desk got for it. The
// bank's own interest and discount (and abatement) are kept when they
// account for the payment.
struct DiferencaRetorno {
    Money juros, desconto;
};
DiferencaRetorno DiferencaDoPago(const Money &pendente, const Money &pago, const Money &juros, const Money &desconto);

struct ResultadoImportacao {
    int retorno = 0;          // ret_codigo of the file
    qint64 ultimaBaixa = 0;   // the last settlement code of the import
    int baixados = 0;
    QList<qint64> membros;    // given to the automatic booklet: each once, in file order
    QStringList avisos;       // booklets not made, failed or refused (the import stays)
};

// Imports what LeRetorno read, for the logged user: each paid title settled
// for what the member paid, and its collection charge, when the bank took
// one and no charge of the bank on the title stands already (its earlier
// receipt reversed without it), a payable naming the title, born settled on
// the chart account of bank charges
// (configuration's "Plc. Tarifas Banco", none when it is not set) of the
// title's company (its member's for a title without one) and that company's
// cost centre, debited on the same account and desk (where the charges go
// with no chart account set is told with the file's listing:
// AvisoTarifasSemPlano). The renegotiated fees the bank received, and the
// payments no register settles (AvisoPagamentosSemConta), go into
// `avisos`. Refused (nothing
// written) when the account's file of that name was imported meanwhile, when the user has no
// account of his own or no open desk today, when the file had unreadable
// lines or nothing to settle, when a title is no longer open with the
// pending value read (another workstation settled it: named by its number),
// or when a payment it settles was settled since in a register of the bank
// account, from the same file or another (LinhaBaixadaEmOutraConta). Imports in
// registers of one bank account run one at a time: one waits for another
// open in any of them, then sees what it settled.
// Call it with no transaction open.
Desfecho ImportaRetorno(TDm &dm, const LeituraRetorno &leitura, ResultadoImportacao *resultado = nullptr);
// The automatic booklets of members an import recorded as due, each in a
// transaction of its own; each member leaves the list of pending booklets
// once his booklet was made or nothing was due (one that failed or was
// refused stays for the next run). What the user is told of those not made
// (DesfechoDosCarnes); empty when none.
QString GeraCarnesDoRetorno(TDm &dm, const QList<qint64> &membros);
// The booklets earlier imports and counter receipts left to do (a
// workstation that closed or died before its booklet step ended, a booklet
// that failed or was refused), run now: those of this connection
// and of connections that ended. What the user is told; empty when none was
// left. ImportaRetorno runs it first; the start runs it after the login.
QString ConcluiCarnesPendentes(TDm &dm);
// The import's one transaction alone, without the booklets after it.
Desfecho GravaRetorno(TDm &dm, const LeituraRetorno &leitura, ResultadoImportacao *resultado = nullptr);

// The status update: stores the first 59 characters of the bank's text on
// every open title found, each in a transaction of its own, except paid
// (06) and written-off (10) occurrences. A failure stops there; the titles
// before it keep their text. `atualizados` counts them.
Desfecho AtualizaSituacaoTitulos(TDm &dm, const LeituraRetorno &leitura, int *atualizados = nullptr);
// Whether the status update stores the line's occurrence.
bool AtualizaSituacao(const LinhaRetorno &l);

inline const QString TituloNaoEncontrado = QStringLiteral("TÍTULO NÃO ENCONTRADO");
inline const QString TituloDeOutraConta = QStringLiteral("TÍTULO DA CONTA %1: LEIA O ARQUIVO NELA");
inline const QString TituloDeContaIndefinida = QStringLiteral("CONTA DO TÍTULO INDEFINIDA: %1");
inline const QString TituloBaixadoEmOutraConta = QStringLiteral("TÍTULO JÁ BAIXADO NA CONTA %1 POR ESTE RETORNO");
// The situation of a line whose payment another file's import settled: the
// file, the day it was imported.
inline const QString PagamentoBaixadoPorOutroArquivo =
    QStringLiteral("PAGAMENTO DE MESMO NOSSO NÚMERO, DIA E VALOR PAGO JÁ BAIXADO PELO ARQUIVO %1, IMPORTADO EM %2: "
                   "SE O BANCO CREDITOU OS DOIS PAGAMENTOS, BAIXE ESTE À MÃO");
// The import's check, in its transaction, of a payment settled since the file was read.
inline const QString LinhaBaixadaEmOutraConta =
    QStringLiteral("O título de nosso número %1 foi baixado na conta %2 (por este mesmo arquivo de retorno ou por "
                   "outro que traz o mesmo pagamento) depois que ele foi lido aqui: um pagamento do banco é baixado "
                   "uma vez só. Leia o arquivo de novo; nada foi importado.");
inline const QString ContaIndefinidaNaoBaixada = QStringLiteral("NÃO BAIXADO: %1");
// A number open in more than one register the line's fields cannot tell apart.
inline const QString NumeroEmAbertoNasContas = QStringLiteral("NOSSO NÚMERO EM ABERTO NAS CONTAS %1, %2");
// A number open in one register alone, its title in another the line's
// fields cannot tell from it settled by hand (not by a return) on or after
// the line's payment day, or a few days before it (DiasDoComprovante): that
// may have been the office settling this very payment. The register open,
// the one settled by hand, the day of that settlement, the payment's day.
inline const QString NumeroBaixadoForaDoRetorno =
    QStringLiteral("NOSSO NÚMERO EM ABERTO NA CONTA %1 E BAIXADO FORA DO RETORNO NA CONTA %2 EM %3 (O PAGAMENTO É "
                   "DE %4): SE ESSA BAIXA FOI DESTE PAGAMENTO, NADA A FAZER; SE NÃO FOI, BAIXE À MÃO O TÍTULO DA "
                   "CONTA %1");
// The day a bank tells of a payment may be days after the payer paid (at a
// lottery house, by a correspondent), and the payer's receipt may reach the
// desk before it: a settlement by hand that many days before the payment's
// day may still be of it.
inline constexpr int DiasDoComprovante = 5;
inline const QString ArquivoSemTitulos =
    QStringLiteral("O arquivo de retorno não tem títulos: traz só cabeçalho e trailer (um dia sem movimento). "
                   "Não há nada a importar nem a atualizar.");
inline const QString TituloJaBaixado = QStringLiteral("TÍT. BAIXADO - ");
inline const QString TituloJaBaixadoPorRetorno = QStringLiteral("TÍTULO JÁ BAIXADO POR RETORNO ANTERIOR - ");
inline const QString SelecioneConta = QStringLiteral("Selecione a conta origem do retorno.");
inline const QString ArquivoJaImportadoMsg =
    QStringLiteral("Esse arquivo ja foi importado anteriormente pelo sistema.");
inline const QString ErroAbrirRetorno = QStringLiteral("Erro ao abrir arquivo de retorno.");
inline const QString ArquivoComLinhasRuins =
    QStringLiteral("O arquivo de retorno tem linhas que não puderam ser lidas; nada foi importado:");
inline const QString SemTitulosPagos = QStringLiteral("O arquivo não tem títulos pagos a baixar.");
inline const QString SemContaPropria =
    QStringLiteral("Você não possui conta própria cadastrada para receber os créditos do retorno.");
inline const QString TituloNaoMaisAberto =
    QStringLiteral("O título de nosso número %1 não está mais em aberto com o valor lido: outra estação pode tê-lo "
                   "baixado. Nada foi importado; leia o arquivo novamente.");
inline const QString FalhaImportacao =
    QStringLiteral("Não foi possível baixar as parcelas do arquivo de retorno, tente novamente.");
inline const QString RetornoImportado = QStringLiteral("Arquivo de retorno importado com sucesso.");
inline const QString PagoSemValor = QStringLiteral("PAGO SEM VALOR NO ARQUIVO: NÃO BAIXADO");
inline const QString PagoRepetido = QStringLiteral("PAGO DE NOVO NO ARQUIVO: BAIXADO UMA VEZ");
// The renegotiated fees the file reports paid, one a line under the heading,
// naming the member, the fee, the renegotiation and the bank's credit; empty
// when none.
QString AvisoRenegociados(const LeituraRetorno &leitura);
inline const QString CabecalhoRenegociados =
    QStringLiteral("MENSALIDADES RENEGOCIADAS PAGAS NO BANCO: nada foi baixado. Acerte cada uma com o associado "
                   "(devolução ou abatimento na renegociação):");
inline const QString LinhaRenegociado =
    QStringLiteral("%1 (contrato %2): mensalidade %3 vencida em %4, de %5, absorvida pela renegociação %6; crédito "
                   "do banco %7 (nosso número %8).");
inline const QString TituloRenegociadoPrefixo = QStringLiteral("TÍTULO RENEGOCIADO (RENEG %1) - ");
inline const QString PagoRenegociado = QStringLiteral("PAGO DEPOIS DE RENEGOCIADO: NÃO BAIXADO");
inline const QString TarifaJaLancada = QStringLiteral("TARIFA DO BANCO JÁ LANÇADA NESTE TÍTULO: NÃO LANÇADA DE NOVO");
// With "Plc. Tarifas Banco" left empty, where the bank's charges on the
// titles the file settles go: how many, their sum, and that they are payables
// on no chart account, read by the result analyses on their own line. Empty
// when the setting names an account or the bank took no charge.
QString AvisoTarifasSemPlano(const LeituraRetorno &leitura);
inline const QString TarifasSemPlano = QStringLiteral(
    "\"Plc. Tarifas Banco\" não está preenchido em Configuração do sistema: %1 tarifa(s) de cobrança do banco "
    "deste arquivo, somando %2, são lançadas como contas pagas sem plano de contas; nas análises de resultado "
    "elas ficam na linha \"%3\".");
// The payments the file reports that no register settles, their line
// unable to tell whose title was paid (CONTA DO TÍTULO INDEFINIDA): how
// many, what the bank paid for them, and what the office does with them.
// Empty when there are none.
QString AvisoPagamentosSemConta(const LeituraRetorno &leitura);
inline const QString PagamentosSemConta = QStringLiteral(
    "%1 pagamento(s) deste arquivo, somando %2, não são baixados por nenhuma conta de boleto: a linha não diz de "
    "qual conta é o título pago (\"CONTA DO TÍTULO INDEFINIDA\" na lista). Confira cada um pela coluna Situação e, "
    "se o título que o banco recebeu ainda estiver em aberto, baixe-o à mão.");
// The history of a collection charge booked as the office's cost: the slip number and the member.
inline const QString HistoricoTarifaCobranca = QStringLiteral("DESPESA DE COBRANÇA DO BANCO NN:%1 - %2");
inline const QString AvisoPagoSemValor =
    QStringLiteral("Os retornos desse banco não trazem o valor pago: os títulos pagos são listados, mas não são "
                   "baixados.");

}  // namespace velkor::retorno
