/*
 * Builds the SQL and runs the check that tie a login name to a single staff row: the row order
 * decides which twin owns the name, while the check and the list expression find the twins. Both
 * of these skip deleted rows and codes of 0 or less.
 */
#include "admin/loginunico.h"

#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/base/sqlliterals.h"

namespace velkor {

QString OrdemLinhaDoLogin(const QString &a)
{
    return QStringLiteral("case when %1col_situacao = 1 and coalesce(%1col_excluido,0) = 0 then 0 else 1 end, "
                          "%1col_codigo")
        .arg(a);
}

bool LoginDeOutroColaborador(TDm &dm, const QString &usuario, int codigo)
{
    // Rows without a login name are not twins of each other, so a blank name skips the query.
    if (usuario.trimmed().isEmpty()) return false;
    // The database ignores trailing blanks when it compares: the exact test is made here.
    QSqlQuery q = dm.executa(QStringLiteral("select col_usuario from colaborador where col_usuario = ? and "
                                            "col_codigo <> ? and col_codigo > 0 and coalesce(col_excluido,0) = 0"),
                             {usuario, codigo});
    const QString guardado = TextoPlano(usuario);
    // Several rows may match, such as a name stored with and without a final blank, so a near
    // match does not end the search.
    while (ProximaLinha(dm, q))
        if (q.value(0).toString() == guardado) return true;
    return false;
}

QString ExpressaoLoginRepetido(const QString &a)
{
    // char_length: "=" alone would pair names that differ only by trailing blanks.
    return QStringLiteral("cast(case when exists (select 1 from colaborador r where r.col_usuario = %1col_usuario "
                          "and char_length(r.col_usuario) = char_length(%1col_usuario) "
                          "and r.col_codigo <> %1col_codigo and r.col_codigo > 0 and coalesce(r.col_excluido,0) = 0) "
                          "then 'SIM' end as varchar(3))")
        .arg(a);
}

}  // namespace velkor
