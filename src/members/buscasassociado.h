#pragma once
// The member lookups the screens of every subsystem share: a member by his
// contract number, his collector, company, agreement and slip account, a
// birth date, and the warning about a CPF another member already holds.
// Every value is bound; the routines that touch widgets are in
// consultasassociado.h.

#include <QString>
#include <QStringList>

#include <optional>

namespace velkor {

class TDm;

struct DadosAssociado {
    bool achou = false;
    // code, name, RG, CPF/CNPJ, postcode, phone, street, number, district, city, state
    QStringList campos = QStringList(11);
};
// Also copied into the session's RetDadosAssociado.
DadosAssociado BuscaDadosAssociado(const QString &contrato);
// The member of a contract: the active one (nature 1, not deleted); 0 when
// there is none or no contract. Every lookup of "the member of this contract"
// goes through it and then reads the member by his code.
qint64 BuscaCodigoAssociado(TDm &dm, const QString &contrato);
qint64 BuscaCodigoAssociado(TDm &dm, qint64 contrato);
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

}  // namespace velkor
