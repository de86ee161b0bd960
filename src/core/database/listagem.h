#pragma once
// The lookup unit: a typed code turned into its description, the codes the
// logged user may use, the state of his cash desk of the day, and the small
// staff lookups the screens share (the member lookups are the members
// library's, members/buscasassociado.h). Every value is bound; the
// routines that touch widgets (focus back, combos, F2) live in the forms.

#include "core/base/money.h"
#include "core/database/rotinasbanco.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

namespace velkor {

class TDm;

struct ResultadoBusca {
    bool achou = false;
    QString texto;     // the description when found
    QString mensagem;  // the not-found (or refusal) message otherwise
};

// A chart account's code that names none, and one kept without its nature:
// the lookups and the postings that take one say the same.
inline const QString PlanoContaNaoEncontrado = QStringLiteral("Plano de contas não encontrado.");
inline const QString PlanoContaSemNatureza = QStringLiteral("Esse plano de contas está sem a natureza ex. C ou D.");

// The lookup of a typed code by the registry's name: "Regiao", "TipoUnidade",
// "Medico", "Plano", "Cidade", "Bairro", "NivelPermissao", "Equipe", "Conta"
// (the user's own accounts), "Fornecedor", "Associado" (by contract),
// "Especialidade", "Clinica", "CentroCusto" (the user's own),
// "CentroCustoFornecedor" (the supplier's cost centre), "Convenio", "Setor",
// "Procedimento", "Cid", "Amb", "Funeraria", "GrupoMeta"; staff by kind
// "Usuario", "Cobrador", "Vendedor", "Caixa", "ColaboradorMedico",
// "Colaborador"; "Produto", "Servico", "ProdutoServico", "ProdutoEmprestimo";
// "PlanoConta" (a posting account with a nature) and "PlanoContaQualquer".
// The row of that code is never raised for when missing; an empty code is not
// looked up (achou false, no message). Each keeps its fixed not-found message.
ResultadoBusca BuscaDescricao(const QString &nome, const QString &codigo);
bool BuscaRegistrada(const QString &nome);
// A lookup a later part of the program adds under its own name.
using FuncaoBusca = std::function<ResultadoBusca(const QString &codigo)>;
void RegistraBusca(const QString &nome, FuncaoBusca busca);
// The staff lookup names by kind: 0 user, 1 collector, 2 seller, 3 cashier, 4 doctor, 5 any.
QString BuscaColaboradorDoTipo(int tipo);
// The condition on colaborador that the check of that name applies
// (" and SubString(col_paramentro ...) = '1'" for "Cobrador", "Vendedor",
// "Caixa" and "ColaboradorMedico"); empty for any other name.
QString CondicaoColaboradorDaBusca(const QString &busca);
// Nine digits once the separators are removed.
bool ValidaContaAnalitica(const QString &conta);

// Allowed-code lists of the logged user: "0,3,7,0", or empty (no restriction).
QString ListaFornecedoresUsuario();
QString ListaContasUsuario();
QString ListaPlanosContaUsuario();
QString ListaCentrosCustoUsuario();
bool UsuarioPossuiContas();
// The accounts an account combo offers (CarregaContas) as a condition on
// table conta, beginning with " and": those in use (cta_disponiveluso =
// `disponivel`); by kind "B" the banks, "C" the cash accounts, "L" the
// user's own account, "T" every account, "F" the funeral ones ("C", "L" and
// "T" leave the funeral accounts out); any restriction but "N" the user's own
// account whatever the kind; always within the user's allowed accounts
// unless he works a simple cash desk.
FiltroSql CondicaoContasOferecidas(const QString &tipo, const QString &restricao, int disponivel);

// Cash desk of a staff member opened on that day; -1 when none.
int CaixaDoDia(TDm &dm, int colCodigo, const QDate &dia);
// The logged user's desk of that date; -1 when none.
int BuscaCaixaDia(const QDate &data);
// The session's desk of the day (`caixa`, -1 none). While there is one, the
// user's own movements go on the account that desk works on: a new cash
// account on his staff record counts from his next desk, so that no desk
// has its movements on two accounts.
void DefineCaixaDaSessao(TDm &dm, int caixa);
// State of the logged user's desk of today: 0 open, 1 closed, 2 not opened.
int VerificaSituacaoCaixa();
// The gate of the desk screens: "O Caixa do dia dd/mm/yyyy já foi fechado."
// (state 1), "… ainda não foi aberto." (state 2); empty for an open desk.
QString MensagemPortaoCaixa(int estado, const QDate &hoje);
// Opening a desk that exists: "O caixa do dia dd/mm/yyyy já foi Aberto. " (0),
// "… já foi Fechado." (1); empty when there is none (2).
QString MensagemAberturaCaixa(int estado, const QDate &hoje);
// The warning about that staff member's desks of earlier days still open;
// empty when there are none.
QString ListaCaixasAbertos(int colCodigo);

// Other lookups.
std::optional<QString> BuscaEmpresa(int empCodigo);
qint64 BuscaCodigoCidade(const QString &descricao);
qint64 BuscaCodigoBairro(const QString &descricao);
QString BuscaNaturezaPlanoConta(qint64 plcCodigo);
QString BuscaDescricaoConta(qint64 ctaCodigo);
int BuscaCentroCustoEmpresa(int empCodigo);
int BuscaColaboradorTarefaEmpresa(int empCodigo);
Money SomaComissoesCaixa(qint64 caiCodigo);
bool TituloPossuiPagamento(qint64 rpgCodigo);
QString BuscaMicrologColaborador(int colCodigo);
// Staff rows with a login name, deleted ones included: only a database where
// nobody ever had a login opens the support session without the login window.
int QtdeUsuarios();

// Reads into the data module the companies the user may see.
void AbreEmpresasUsuario();
// "1,2, 3" as whole numbers; nothing for a list with anything else in it.
std::optional<QVariantList> CodigosDaLista(const QString &lista);

// The cheque issuer of bank, agency and account; std::nullopt when any of
// the three is empty, 0 in `codigo` when there is none.
struct Emitente {
    qint64 codigo = 0;
    QString nome, cpfCnpj, rgIe;
};
std::optional<Emitente> BuscaDadosEmitente(const QString &banco, const QString &agencia, const QString &conta);

}  // namespace velkor
