#pragma once
// A removal: the transport of a member or one of his dependants that the
// company bills with one receivable title of its own nature. The removal
// has no table: its data lives on the title, recognised by nature 2 and a
// non-empty rpg_removido, and its number sits in rem_codigo (where the
// member record and the removal voucher look for it).

#include "core/base/desfecho.h"
#include "core/base/money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace velkor {

class TDm;

// The member as the removal screen shows him on leaving "Associado".
struct MembroRemocao {
    qint64 codigo = 0;
    qint64 contrato = 0;
    QString nome, endereco, cidade, cpf, rg, bairro;
    int cobrador = 0;  // 0 none
    int empresa = 0;
    int diaCobranca = 0;  // his billing day (DiaDeCobranca); 0 none
};
// The not-deleted member of that contract with his city and district;
// nothing when there is none (a member without either is not found).
std::optional<MembroRemocao> CarregaMembroRemocao(TDm &dm, qint64 contrato);
// The pick-up address proposed: address, ", ", number, " - ", district.
QString EnderecoProposto(const MembroRemocao &m);

// Who may be removed: the holder (dependant 0) first, then his dependants
// not deleted, by name.
struct PessoaRemovivel {
    int dependente = 0;
    QString nome;
};
QList<PessoaRemovivel> RemoviveisDoMembro(TDm &dm, qint64 membro);

// The due date proposed is the member's billing day this month, or next
// month when it is already past (ProximoVencimentoNoDia, parcelas.h); a
// member without one gets today, and is told.
inline const QString SemVencimentoRemocao = QStringLiteral(
    "Esse associado não possui data de vencimento no cadastro, então o sistema jogará o vencimento para a data de hoje.");

struct DadosRemocao {
    qint64 membro = 0;
    int dependente = 0;  // 0 the holder
    QString removido;
    int cobrador = 0;    // the member's collector, 0 none
    int empresaMembro = 0;
    QDate data;
    QString hora;        // "hh:mm"
    QString endereco, destino;
    QDate vencimento;
    Money valor;
    QString obs, fone, celular;
    // Filled by the save.
    qint64 serie = 0;
    qint64 numero = 0;
};

// The mandatory fields, by their captions.
QStringList FaltamRemocao(const DadosRemocao &r);

// The removal title and its cost-centre share in one transaction, the series
// code and the removal number drawn one after the other from gen_recpag. A
// refusal or failure writes nothing and leaves serie/numero at 0.
Desfecho GravaRemocao(TDm &dm, DadosRemocao &r);
inline const QString RemocaoCadastrada = QStringLiteral("Remocão cadastrada com sucesso.");

// The removals report of one collector's members.
enum class SituacaoRemocao { Pendente = 0, Pago = 1, Todos = 2 };
struct LinhaRemocao {
    QDate data;
    QString hora, removido;
    QDate vencimento;
    Money valor;
    qint64 contrato = 0;
};
// `empresas`: the marked companies' codes, comma-separated; none marked
// means those the user may see.
QList<LinhaRemocao> RemocoesDoCobrador(TDm &dm, int cobrador, SituacaoRemocao situacao, const QString &empresas);

}  // namespace velkor
