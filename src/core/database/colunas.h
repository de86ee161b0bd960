#pragma once
// A record bound to the columns of its table: one table reads the row and
// writes it. Each kind of column converts once: a text is written null when it
// holds nothing (and in the database's character set), a code is null for 0
// and 0 for null, a number as it is, a flag 0/1, an amount as its exact value,
// a date null when it is not valid. Reads match the columns of a query's rows
// by name, whatever their order and case (an alias names a computed column).

#include "core/base/money.h"
#include "core/database/linhas.h"
#include "core/base/textos.h"

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <QDateTime>
#include <QList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace velkor {

using ColunasValores = std::vector<std::pair<QString, QVariant>>;

struct ComandoSql {
    QString sql;
    QVariantList valores;
};

// "insert into tabela (a,b) values (?,?)".
ComandoSql ComandoInsercao(const QString &tabela, const ColunasValores &colunas);
// "update tabela set a = ?,b = ? where chave = ?": the key column, when the
// list has it, is not written again; its value is bound last.
ComandoSql ComandoAlteracao(const QString &tabela, const ColunasValores &colunas, const QString &chave,
                            const QVariant &valorChave);

// The conversions, for a column read or written by hand.
QVariant ColunaTexto(const QString &texto);
QVariant ColunaCodigo(qint64 codigo);
QVariant ColunaData(const QDate &data);
// A text column; a blob is read as UTF-8.
QString LeColunaTexto(const QVariant &valor);

template <class R>
class ColunasRegistro {
public:
    using Escreve = std::function<QVariant(const R &)>;
    using Le = std::function<void(R &, const QVariant &)>;

    // Any column, with what it writes and how it fills the record.
    ColunasRegistro &liga(const QString &coluna, Escreve escreve, Le le)
    {
        m_colunas.push_back({coluna, std::move(escreve), std::move(le), {}});
        return *this;
    }
    ColunasRegistro &texto(const QString &c, QString R::*m)
    {
        return liga(c, [m](const R &r) { return ColunaTexto(r.*m); },
                    [m](R &r, const QVariant &v) { r.*m = LeColunaTexto(v); });
    }
    // A text kept in capitals: written so, whatever the record holds.
    ColunasRegistro &maiusculo(const QString &c, QString R::*m)
    {
        return liga(c, [m](const R &r) { return ColunaTexto(EmMaiusculas(r.*m)); },
                    [m](R &r, const QVariant &v) { r.*m = LeColunaTexto(v); });
    }
    ColunasRegistro &codigo(const QString &c, int R::*m)
    {
        return liga(c, [m](const R &r) { return ColunaCodigo(r.*m); },
                    [m](R &r, const QVariant &v) { r.*m = v.toInt(); });
    }
    ColunasRegistro &codigo(const QString &c, qint64 R::*m)
    {
        return liga(c, [m](const R &r) { return ColunaCodigo(r.*m); },
                    [m](R &r, const QVariant &v) { r.*m = v.toLongLong(); });
    }
    ColunasRegistro &inteiro(const QString &c, int R::*m)
    {
        return liga(c, [m](const R &r) { return QVariant(r.*m); }, [m](R &r, const QVariant &v) { r.*m = v.toInt(); });
    }
    ColunasRegistro &inteiro(const QString &c, qint64 R::*m)
    {
        return liga(c, [m](const R &r) { return QVariant(r.*m); },
                    [m](R &r, const QVariant &v) { r.*m = v.toLongLong(); });
    }
    ColunasRegistro &marca(const QString &c, bool R::*m)
    {
        return liga(c, [m](const R &r) { return QVariant(r.*m ? 1 : 0); },
                    [m](R &r, const QVariant &v) { r.*m = v.toInt() != 0; });
    }
    ColunasRegistro &valor(const QString &c, Money R::*m)
    {
        return liga(c, [m](const R &r) { return (r.*m).toVariant(); },
                    [m](R &r, const QVariant &v) { r.*m = Money::fromVariant(v); });
    }
    ColunasRegistro &data(const QString &c, QDate R::*m)
    {
        return liga(c, [m](const R &r) { return ColunaData(r.*m); },
                    [m](R &r, const QVariant &v) { r.*m = v.toDate(); });
    }
    ColunasRegistro &momento(const QString &c, QDateTime R::*m)
    {
        return liga(c, [m](const R &r) { return QVariant(r.*m); },
                    [m](R &r, const QVariant &v) { r.*m = v.toDateTime(); });
    }
    // The caption of the field that shows the column bound last, for the
    // messages that name it.
    ColunasRegistro &rotulo(const QString &r)
    {
        m_colunas.back().rotulo = r;
        return *this;
    }
    // The caption of a column; the column's name when it has none.
    QString rotuloDe(const QString &coluna) const
    {
        for (const auto &c : m_colunas)
            if (c.nome.compare(coluna, Qt::CaseInsensitive) == 0) return c.rotulo.isEmpty() ? c.nome : c.rotulo;
        return coluna;
    }
    // A column only read (a computed one, or a value the database keeps):
    // the writes leave it out.
    ColunasRegistro &leitura(const QString &c, Le le)
    {
        m_colunas.push_back({c, {}, std::move(le), {}});
        return *this;
    }

    // Fills the record from a row that has every column.
    void le(const QSqlRecord &linha, R &r) const
    {
        for (const auto &c : m_colunas) c.le(r, linha.value(c.nome));
    }
    // The rows read, as records. A column the rows lack leaves its member as
    // the record's default gives it.
    QList<R> registros(const Linhas &linhas) const
    {
        std::vector<int> posicoes;
        posicoes.reserve(m_colunas.size());
        for (const auto &c : m_colunas) posicoes.push_back(linhas.coluna(c.nome));
        QList<R> r;
        r.reserve(linhas.tamanho());
        for (const QVariantList &valores : linhas.valores) {
            R registro{};
            for (size_t i = 0; i < m_colunas.size(); ++i)
                if (posicoes[i] >= 0) m_colunas[i].le(registro, valores.value(posicoes[i]));
            r << std::move(registro);
        }
        return r;
    }
    QList<R> lista(TDm &dm, const QString &sql, const QVariantList &valores = {}) const
    {
        return registros(LeLinhas(dm, sql, valores));
    }
    // The first row; none when the query finds nothing.
    std::optional<R> primeiro(TDm &dm, const QString &sql, const QVariantList &valores = {}) const
    {
        QList<R> r = lista(dm, sql, valores);
        if (r.isEmpty()) return std::nullopt;
        return std::move(r.front());
    }
    ColunasValores valores(const R &r) const
    {
        ColunasValores v;
        v.reserve(m_colunas.size());
        for (const auto &c : m_colunas)
            if (c.escreve) v.emplace_back(c.nome, c.escreve(r));
        return v;
    }

private:
    struct Coluna {
        QString nome;
        Escreve escreve;
        Le le;
        QString rotulo;
    };
    std::vector<Coluna> m_colunas;
};

}  // namespace velkor
