/*
 * Reads and writes the rows of `cidade`, each write in its own transaction that ends with
 * confirma. Descriptions go to the database in capitals. A delete only marks the row and leaves
 * its statement in logsql.
 */
#include "admin/cidades.h"

#include "core/database/auditoria.h"
#include "core/base/carimbos.h"
#include "core/database/dm.h"
#include "core/base/sqlliterals.h"

#include <QSqlQuery>

namespace velkor {

const QStringList &UnidadesFederativas()
{
    static const QStringList ufs = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"), QStringLiteral("SP"),
        QStringLiteral("SE"), QStringLiteral("TO")};
    return ufs;
}

std::optional<Cidade> CarregaCidade(TDm &dm, qint64 codigo)
{
    // There is no test of cid_excluido, so a city already marked as deleted still loads by its
    // code.
    QSqlQuery q = dm.executa(QStringLiteral("select cid_codigo, cid_descricao, cid_uf from cidade where cid_codigo = ?"),
                             {codigo});
    if (!q.next()) return std::nullopt;
    return Cidade{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
}

qint64 InsereCidade(TDm &dm, const QString &descricao, const QString &uf)
{
    Transacao t(dm);
    // The code is taken before the insert because the row needs it as its key, and the caller gets
    // it only after confirma.
    const qint64 codigo = dm.GeraCodigo(QStringLiteral("gen_cidade"));
    dm.executa(QStringLiteral("insert into cidade (cid_codigo,cid_descricao,cid_uf) values (?,?,?)"),
               {codigo, TextoValor(descricao.toUpper(), true), TextoValor(uf, true)});
    t.confirma();
    return codigo;
}

void AlteraCidade(TDm &dm, qint64 codigo, const QString &descricao, const QString &uf)
{
    Transacao t(dm);
    // The values are bound by position, so the code comes last, as the third placeholder.
    dm.executa(QStringLiteral("update cidade set cid_descricao = ?, cid_uf = ? where cid_codigo = ?"),
               {TextoValor(descricao.toUpper(), true), TextoValor(uf, true), codigo});
    t.confirma();
}

void ExcluiCidade(TDm &dm, qint64 codigo, const QString &tela)
{
    const QString sql = QStringLiteral("update cidade set cid_excluido = 1, cid_dthrexclusao = current_timestamp,"
                                       "cid_micrologexc = ? where cid_codigo = ?");
    // The statement and the log share this one list: the user stamp, then the code, in the order
    // of the placeholders.
    const QVariantList valores{TextoValor(UsuarioLog(), true), codigo};
    Transacao t(dm);
    dm.executa(sql, valores);
    // Logged before confirma, so the mark and its log row belong to the same transaction.
    GravaLogSql(sql, valores, tela);
    t.confirma();
}

}  // namespace velkor
