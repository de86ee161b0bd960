#pragma once
// The lookup unit: a typed code turned into its description, the codes the
// logged user may use, the state of his cash desk of the day, and the small
// member and staff lookups the screens share. Every value is bound; the
// routines that touch widgets (focus back, combos, F2) live in the forms.

#include "core/base/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace velkor {

class TDm;

// Registries whose description is looked up by code.
enum class TipoBusca {
    Regiao,
    TipoUnidade,
    Medico,
    Plano,
    Cidade,
    Bairro,
    NivelPermissao,
    Equipe,
    Conta,
    Fornecedor,
    Associado,  // by contract number
    Especialidade,
    Clinica,
    CentroCusto,
    CentroCustoFornecedor,  // the supplier's cost centre
    Convenio,
    Setor,
    Procedimento,
    Cid,
    Amb,
    Funeraria,
    GrupoMeta,
};

struct ResultadoBusca {
    bool achou = false;
    QString texto;     // the description when found
    QString mensagem;  // the not-found (or refusal) message otherwise
};

// The row of that code; never raises for a missing row. An empty code is not
// looked up (achou false, no message).
ResultadoBusca BuscaDescricao(TipoBusca tipo, const QString &codigo);
// Staff by kind: 0 user, 1 collector, 2 seller, 3 cashier, 4 doctor, 5 any.
ResultadoBusca BuscaDescricaoColaborador(int tipo, const QString &codigo);
// Products by kind: 0 products, 1 services, 2 both, 3 loanable products.
ResultadoBusca BuscaDescricaoProduto(int tipo, const QString &codigo);
// Chart accounts; without `qualquer` only a posting account with a nature.
ResultadoBusca BuscaDescricaoPlanoConta(const QString &codigo, bool qualquer);
// Nine digits once the separators are removed.
bool ValidaContaAnalitica(const QString &conta);

// Allowed-code lists of the logged user: "0,3,7,0", or empty (no restriction).
QString ListaFornecedoresUsuario();
QString ListaContasUsuario();
QString ListaPlanosContaUsuario();
QString ListaCentrosCustoUsuario();
bool UsuarioPossuiContas();

// Cash desk of a staff member opened on that day; -1 when none.
int CaixaDoDia(TDm &dm, int colCodigo, const QDate &dia);
// The logged user's desk of that date; -1 when none.
int BuscaCaixaDia(const QDate &data);
// State of the logged user's desk of today: 0 open, 1 closed, 2 not opened.
// Mode 0 tells an open or closed desk in a box and returns 0.
int VerificaSituacaoCaixa(int modo);
// The warning about that staff member's desks of earlier days still open;
// empty when there are none.
QString ListaCaixasAbertos(int colCodigo);

// Member lookups.
struct DadosAssociado {
    bool achou = false;
    // code, name, RG, CPF/CNPJ, postcode, phone, street, number, district, city, state
    QStringList campos = QStringList(11);
};
// Also copied into the session's RetDadosAssociado.
DadosAssociado BuscaDadosAssociado(const QString &contrato);
qint64 BuscaCodigoAssociado(const QString &contrato);
qint64 BuscaContratoAssociado(qint64 pesCodigo);
// 0 when the member is missing.
std::optional<int> BuscaCobradorAssociado(qint64 pesCodigo);
std::optional<int> BuscaEmpresaAssociado(qint64 pesCodigo);
QString BuscaConvenioAssociado(qint64 pesCodigo);
int BuscaContaBoletoAssociado(qint64 pesCodigo);
// dd/mm/yyyy, empty when unknown; dependant 0 is the holder.
QString BuscaDataNascimento(qint64 pesCodigo, int depCodigo);
// The warning text about another member or dependant holding the CPF; empty
// when none. `contrato` is the contract of the record being edited.
QString TextoCpfDuplicado(const QString &cpf, const QString &contrato);
// The medical record of a patient (holder: dependant 0), created when missing.
qint64 BuscaProntuario(qint64 pesCodigo, int depCodigo, const QString &paciente);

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
