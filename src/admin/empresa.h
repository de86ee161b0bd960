#pragma once
// Companies (empresa): the row of the company editor, its printout flag
// string, the generator that numbers its contracts and its mail account.

#include "core/base/desfecho.h"
#include "core/base/money.h"
#include "core/base/sessao.h"
#include "core/database/edicao.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace velkor {

class TDm;

// emp_parametro: 1 booklet layout, 2 card layout, 3-10 reserved "0",
// 11-17 the contract models offered.
struct ParametroEmpresa {
    int carne = 0;       // 0..7
    int carterinha = 0;  // 0..5
    std::array<bool, 7> contratos{};

    bool operator==(const ParametroEmpresa &) const = default;
};
constexpr int TamanhoParametroEmpresa = 17;

// Always 17 characters.
QString MontaParametroEmpresa(const ParametroEmpresa &p);
// A position that is missing or not a digit reads as 0.
ParametroEmpresa LeParametroEmpresa(const QString &parametro);

// The generator that numbers members, and the prefix of any other a company
// may number its contracts with.
inline const QString GeradorAssociado = QStringLiteral("GEN_ASSOCIADO");
// A new company starts with "LASER COM BARRAS", the first booklet layout that
// prints anything ("MATRICIAL" prints nothing).
constexpr int LeiauteCarneNovaEmpresa = 1;
// Names of the member-code generators, ordered (GEN_ASSOCIADO first).
QStringList CarregaGeradores(TDm &dm);
// True when the name is a plain upper-case identifier of an existing generator.
bool GeradorValido(TDm &dm, const QString &nome);
// The next contract number of a company from its generator (emp_geradorassoc).
// Throws ErroBanco when the company has no valid generator.
qint64 GeraContratoEmpresa(TDm &dm, int empCodigo);

struct Empresa {
    int codigo = 0;
    QString razao;
    QString fantasia;
    QString cnpj;
    QString ie;
    QString endereco;
    QString numero;
    QString complemento;
    QString bairro;
    QString cep;
    int cidCodigo = 0;  // 0 = null
    QString fone;
    QString fax;
    Money vlrRemocao;
    Money vlrTxAdesao;
    bool global = false;
    int ctcCodigo = 0;
    ParametroEmpresa parametro;
    int colTarefa = 0;  // 0 = null
    int diasCarCad = 0;
    int diasCarAtraso = 0;
    QString geradorAssoc;
    bool alteraTxAdesao = false;
    bool docAuxAssociado = false;
    int guiaConsulta = 0;  // 0 "NENHUMA", 1 "TALIVEX", 2 "GANDREL"
    QString mailSmtp;
    QString mailUsuario;
    QString mailSenha;  // in clear here, enciphered in the row
    QString mailPorta;  // digits
    bool mailSsl = false;
    bool mailTls = false;
    Lido<Empresa> lido;  // as CarregaEmpresa read it

    bool operator==(const Empresa &) const = default;
};

// The company row; nothing when it is missing.
std::optional<Empresa> CarregaEmpresa(TDm &dm, int codigo);

// Insert (codigo 0: a new code from gen_empresa, written back) or update, in
// the caller's transaction. The update writes only the fields that differ
// from `lido` (without it, from what is stored), refused when another desk
// changed one of them since or deleted the company. Throws ErroBanco.
Desfecho GravaEmpresa(TDm &dm, Empresa &empresa);

// What keeps the company from being saved: Razão, Cidade (an existing city)
// and C.Custo are mandatory and a generator name must be one of the database's.
Desfecho ValidaEmpresa(TDm &dm, const Empresa &empresa);
// A cost centre of that code is registered (the records that name one check it).
bool CentroCustoCadastrado(TDm &dm, qint64 codigo);

// The editor's save: the check, then its own transaction (the error log
// gets a line without the mail password on failure); on success `empresa` is
// the company as stored.
Desfecho ConfirmaEmpresa(TDm &dm, Empresa &empresa);

// The list's delete: soft (emp_situacao 0) in its own transaction, run again
// when the company's editor held its row at the same moment.
Desfecho ExcluiEmpresa(TDm &dm, qint64 codigo, const QString &tela = {});

// The company list screen's query: active companies only (a delete is soft).
QString ConsultaEmpresas();

// The company's own mail account, the password deciphered (TInfoMailCliente).
TInfoMailCliente ContaEmailEmpresa(const Empresa &empresa);

}  // namespace velkor
