/*
 * Builds SQL conditions as text with "?" marks beside a list of values in the same order, and runs
 * two small statements through the data module: a catalogue lookup and the insert of a cheque
 * event. MontaFiltroEmpresas starts a FiltroSql from the logged user's companies and
 * acrescentaLista extends one. Text and values must grow together, since binding goes by position.
 */
#include "core/database/rotinasbanco.h"
#include "core/database/linhas.h"

#include "core/base/carimbos.h"
#include "core/database/dm.h"
#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"

#include <QRegularExpression>

namespace velkor {

bool CampoExiste(const QString &tabela, const QString &campo) { return CampoExiste(Dm(), tabela, campo); }

bool CampoExiste(TDm &dm, const QString &tabela, const QString &campo)
{
    QSqlQuery q = dm.executa(QStringLiteral("select 1 from rdb$relation_fields "
                                            "where rdb$relation_fields.rdb$relation_name = ? "
                                            "and rdb$relation_fields.rdb$field_name = ?"),
                             {tabela, campo});
    return ProximaLinha(dm, q);
}

void GravaEventoCheque(qint64 movimento, qint64 origem, const QString &evento, const QString &observacao)
{
    // The key comes from the generator and the time from the server, so the bound values follow
    // the column list without those two; origem goes last, after the user.
    Dm().executa(QStringLiteral("insert into bancocaixacheque (bcc_codigo,bcx_codigo,bcc_evento,bcc_obs,"
                                "bcc_microloggerou,bcx_origemestelcto,bcc_dthrgerou) "
                                "values (gen_id(gen_bancocaixacheque,1),?,?,?,?,?,current_timestamp)"),
                 {movimento, TextoValor(TextoInformativo(evento), true), TextoValor(TextoInformativo(observacao), true),
                  TextoValor(UsuarioLog(), true),
                  origem});
}

FiltroSql MontaFiltroEmpresas(const QString &coluna)
{
    // A column name cannot be bound and goes into the text as it is. One name, or two joined by a
    // dot, passes; blanks, quotes and brackets do not.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
    if (!identificador.match(coluna).hasMatch())
        throw ErroConversao(QStringLiteral("Coluna inválida no filtro de empresas: %1").arg(coluna));

    FiltroSql f;
    QStringList termos;
    // The column may hold a list such as "1, 3,10": wrapped in commas and
    // without blanks, a code matches only as a whole item.
    const QString lista = QStringLiteral("(',' || replace(coalesce(cast(%1 as varchar(1000)), ''), ' ', '') || ',')").arg(coluna);
    for (const QString &parte : sessao().InfoUsuario.Usr_EmpVisualiza.split(u',')) {
        bool ok = false;
        const int codigo = parte.trimmed().toInt(&ok);
        // An empty list still splits into one empty part, which fails toInt and is skipped like
        // other text that is not a number.
        if (!ok) continue;
        termos << QStringLiteral(" ( %1 containing ? )").arg(lista);
        // For company 1 the value is ",1,": found in ",1,3,10," but not in ",10,21,".
        f.valores << QStringLiteral(",%1,").arg(codigo);
    }
    if (termos.isEmpty()) termos << QStringLiteral(" ( 1 = 0 )");
    f.condicao = QStringLiteral(" and (\n") + termos.join(QStringLiteral("\n or \n")) + QStringLiteral("\n)");
    return f;
}

void FiltroSql::acrescentaLista(const QString &coluna, const QVariantList &codigos)
{
    // An empty list would give "in ()", which the engine does not parse. The false condition has
    // no mark, so no value is added either.
    if (codigos.isEmpty()) {
        condicao += QStringLiteral(" and 1 = 0");
        return;
    }
    condicao += QStringLiteral(" and %1 in (%2)").arg(coluna, MarcadoresSql(codigos.size()));
    valores << codigos;
}

QString MarcadoresSql(qsizetype n) { return QStringList(n, QStringLiteral("?")).join(u','); }

}  // namespace velkor
