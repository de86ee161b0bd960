#pragma once
// The city registry: load, insert, update and soft delete of a `cidade` row.

#include <QString>
#include <QStringList>

#include <optional>

namespace velkor {

class TDm;

struct Cidade {
    qint64 codigo = 0;
    QString descricao;
    QString uf;
};

// The 27 state abbreviations in the order the combo lists them.
const QStringList &UnidadesFederativas();

std::optional<Cidade> CarregaCidade(TDm &dm, qint64 codigo);
// The new code, from gen_cidade.
qint64 InsereCidade(TDm &dm, const QString &descricao, const QString &uf);
void AlteraCidade(TDm &dm, qint64 codigo, const QString &descricao, const QString &uf);
// Soft delete with time and user stamp, its statement in logsql under the
// screen's name; one transaction.
void ExcluiCidade(TDm &dm, qint64 codigo, const QString &tela);

}  // namespace velkor
