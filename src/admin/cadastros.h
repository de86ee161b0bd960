#pragma once
// The staff subsystem's small code tables as registry descriptions (cities,
// districts, teams, plans, products, regions, goal groups, sectors, kinships,
// cancellation reasons, phone extensions), and the rules a few of them add:
// the cities of a region, the months of a goal group, the product kinds.

#include "admin/metas.h"
#include "core/database/registros.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velkor {

class TDm;

// Registers every description above by its name ("Cidade", "Bairro",
// "Equipe", "Plano", "Produto", "Regiao", "GrupoMeta", "Setor", "Parentesco",
// "MotivoCancelamento", "Ramal"). Safe to run again.
void RegistraDescricoesCadastros();

// The 27 state abbreviations in the order the city editor lists them.
const QStringList &UnidadesFederativas();

// Products: TipoProduto (0 funeral, 1 loan) chooses the list's rows and its
// permission line.
int LinhaPermissaoProduto(int tipoProduto);
// The plan's discount tab: character 11 of the company's flag string is "1".
bool MostraAbaDesconto(const QString &empParametro);

// Region cities, in list order.
struct CidadeRegiao {
    qint64 codigo = 0;
    QString descricao;
};
QList<CidadeRegiao> CarregaCidadesRegiao(TDm &dm, qint64 regiao);
// In the caller's transaction, after the region's row: the cities removed on
// the screen leave, those added go after the others (positions 1, 2, ...);
// what another desk did to the others stays. `lidas`: the cities the screen
// loaded (none: the stored ones are replaced).
Desfecho GravaCidadesRegiao(TDm &dm, qint64 regiao, const QList<CidadeRegiao> &cidades,
                            const std::optional<QList<CidadeRegiao>> &lidas = std::nullopt);
// Appends the city unless it is already listed; returns the refusal, or empty.
QString IncluiCidadeLista(QList<CidadeRegiao> &lista, qint64 codigo, const QString &descricao);
inline const QString RegiaoSemCidade = QStringLiteral("[ Não é possível cadastrar uma região sem cidade ]");
// What a region saves besides its row: its cities, at least one.
GravacaoDependente CidadesDaRegiao(const QList<CidadeRegiao> &cidades,
                                   const std::optional<QList<CidadeRegiao>> &lidas = std::nullopt);

// Goal groups: the description and the months of a group.
std::optional<QString> CarregaGrupoMeta(TDm &dm, int grmCodigo);
std::vector<MetaMes> CarregaValoresGrupoMeta(TDm &dm, int grmCodigo);
// What a goal group saves besides its row: its months as GravaMetas writes
// them.
GravacaoDependente MesesDoGrupo(const ListaMetas &metas, const QString &tela);
// The group's save as the registry does it (description upper case, logsql
// row); `lidos` as GravaRegistro takes them.
Desfecho GravaGrupoMeta(TDm &dm, ModoCadastro modo, int &codigo, const QString &descricao, const ListaMetas &metas,
                        const QString &tela, const ValoresRegistro &lidos = {});
// The list's delete: soft, with its logsql row.
Desfecho ExcluiGrupoMeta(TDm &dm, int codigo, const QString &tela);

// Phone-extension search: extensions whose description contains the text, by
// description.
struct Ramal {
    QString descricao;
    QString ramal;
};
QList<Ramal> BuscaRamais(TDm &dm, const QString &texto);
inline const QString SemRamais = QStringLiteral("Não foram encontrados ramais com essa descrição.");

}  // namespace velkor
