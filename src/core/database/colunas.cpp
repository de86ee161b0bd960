/*
 * Builds parameterised insert and update statements from a list of column and value pairs, and
 * converts single values to and from their column form. Table and column names go into the text as
 * given; only the values are bound, in the order of the pairs.
 */
#include "core/database/colunas.h"

#include "core/base/sqlliterals.h"

#include <QStringList>

namespace velkor {

ComandoSql ComandoInsercao(const QString &tabela, const ColunasValores &colunas)
{
    QStringList nomes;
    ComandoSql c;
    for (const auto &[nome, valor] : colunas) {
        nomes << nome;
        c.valores << valor;
    }
    c.sql = QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(tabela, nomes.join(u','), QStringList(nomes.size(), QStringLiteral("?")).join(u','));
    return c;
}

ComandoSql ComandoAlteracao(const QString &tabela, const ColunasValores &colunas, const QString &chave,
                            const QVariant &valorChave)
{
    QStringList atribuicoes;
    ComandoSql c;
    for (const auto &[nome, valor] : colunas) {
        // Matched whatever the case: with columns id and nome and the key ID, the text is "update
        // t set nome = ? where ID = ?".
        if (nome.compare(chave, Qt::CaseInsensitive) == 0) continue;
        atribuicoes << nome + QStringLiteral(" = ?");
        c.valores << valor;
    }
    // Bound last because the where clause holds the last placeholder.
    c.valores << valorChave;
    c.sql = QStringLiteral("update %1 set %2 where %3 = ?").arg(tabela, atribuicoes.join(u','), chave);
    return c;
}

QVariant ColunaTexto(const QString &texto) { return TextoValor(texto, true); }

QVariant ColunaCodigo(qint64 codigo) { return codigo == 0 ? QVariant() : QVariant(codigo); }

QVariant ColunaData(const QDate &data) { return data.isValid() ? QVariant(data) : QVariant(); }

QString LeColunaTexto(const QVariant &valor)
{
    return valor.typeId() == QMetaType::QByteArray ? QString::fromUtf8(valor.toByteArray()) : valor.toString();
}

}  // namespace velkor
