#pragma once
// Suppliers: person rows of nature 2 numbered by gen_fornecedor. A member may
// hold the same code, so every statement here names the nature.

#include "core/base/modocadastro.h"
#include "core/database/edicao.h"
#include "core/database/registros.h"
#include "core/database/rotinasbanco.h"

#include <QDate>
#include <QString>

#include <optional>

namespace velkor {

class TDm;

inline constexpr int NaturezaFornecedor = 2;

struct DadosFornecedor {
    qint64 codigo = 0;
    int tipo = 1;  // 0 "FÍSICA", 1 "JURÍDICA"
    QString razao;
    QString nome;
    QString cpfCnpj;
    QString rgIe;
    QString fone;
    QString celular;  // "Fax" on the editor
    QString sac;
    QString cep;
    QString endereco;
    QString numero;
    QString bairro;
    QString referencia;  // "Complemento"
    qint64 cidade = 0;
    QString email;
    QString observacao;
    qint64 centroCusto = 0;
    QDate dtCadastro;  // written by the insert only
    Lido<DadosFornecedor> lido;  // as CarregaFornecedor read it
};

// Captions and CPF/CNPJ mask of a person kind.
struct ApresentacaoTipoPessoa {
    QString razao, fantasia, cpfCnpj, rgIe, mascara;
};
ApresentacaoTipoPessoa AjustaTipoPessoa(int tipo);

std::optional<DadosFornecedor> CarregaFornecedor(TDm &dm, qint64 codigo);
// In the caller's transaction; not audited. Returns the new code.
qint64 InsereFornecedor(TDm &dm, const DadosFornecedor &f);

// The editor's save: both names are mandatory (the captions of the kind);
// one transaction; on failure nothing stays and the error log gets a line.
// An alter writes only the fields that differ from `lido` (without it, from
// what is stored), refused whole when another desk changed one of them. On
// success `f` is the supplier as stored (with the new code after an include).
Desfecho GravaFornecedor(TDm &dm, ModoCadastro modo, DadosFornecedor &f);

// The list's query (suppliers only) and the extra condition that keeps a
// user with allowed suppliers to those; empty when he has none.
QString ConsultaFornecedores();
FiltroSql FiltroFornecedoresUsuario(TDm &dm, int usuario);

// What still points to a supplier: payable titles, staff records, allowed-supplier links.
const std::vector<Referencia> &ReferenciasFornecedor();

// Once the user confirmed: refusal while in use, then the delete and its
// logsql row in one transaction.
Desfecho ExcluiFornecedor(TDm &dm, qint64 codigo, const QString &tela);

}  // namespace velkor
