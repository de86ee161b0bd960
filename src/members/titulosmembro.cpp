/*
 * Writes a member's new titles, two rows for each: the title in recpag and its full value against
 * one cost centre in rpgctcusto. The overload taking a TDm only sets up the prepared statements
 * and hands over to the other, which does the work. An empty list writes nothing.
 */
#include "members/titulosmembro.h"

#include "core/base/carimbos.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/database/preparados.h"
#include "members/associado.h"
#include "members/valoressql.h"


namespace velkor {

namespace {
// Has 21 columns but 19 markers, as the issue date and type 1 are literals; the bound list must
// keep the markers' order. The cast gives the marker a type inside coalesce.
const QString SqlTitulo = QStringLiteral(
    "insert into recpag (rpg_origem, emp_codigo, rpg_codigo, rpg_parcela, plc_codigo, rpg_dtemissao, "
    "rpg_dtvencimento, rpg_dtcobranca, rpg_tipo, rpg_natureza, rpg_valor, rpg_pcldesc, col_codcobrador, "
    "rpg_barras, pes_codigo, pes_natureza, rpg_microloggerou, rpg_dthrgerou, rpg_historico, rpg_documento, ept_codigo) "
    "values (?, ?, ?, ?, ?, current_date, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, "
    "coalesce(cast(? as timestamp), current_timestamp), ?, ?, ?)");
const QString SqlRateio =
    QStringLiteral("insert into rpgctcusto (ctc_codigo, rpg_codigo, rpg_parcela, rpc_valor) values (?, ?, ?, ?)");
}  // namespace

void InsereTitulosMembro(ComandosPreparados &sql, const QList<TituloMembro> &titulos, int centroCusto)
{
    const QString usuario = UsuarioLog();
    // A null typed as date and time: bound when geradoEm is invalid, it makes coalesce fall to the
    // database's clock.
    const QVariant agora(QMetaType::fromType<QDateTime>());
    for (const TituloMembro &t : titulos) {
        // The due date is bound twice, the second time as the collection date. Codes of 0 or less
        // go in as null.
        sql.executa(SqlTitulo, {t.origem, t.empresa, t.serie, t.parcela, sqlvalor::codigo(t.planoConta),
                                t.vencimento, t.vencimento, t.natureza, t.valor.toVariant(), t.rotulo,
                                sqlvalor::codigo(t.cobrador), t.barras, t.membro, NaturezaAssociado, usuario,
                                t.geradoEm.isValid() ? QVariant(t.geradoEm) : agora, sqlvalor::texto(t.historico),
                                sqlvalor::texto(t.documento), sqlvalor::codigo(t.emprestimo)});
        // Follows the title it refers to. Three titles of 50,00 give three rows here, each of
        // 50,00 for the same centre.
        sql.executa(SqlRateio, {centroCusto, t.serie, t.parcela, t.valor.toVariant()});
    }
}

void InsereTitulosMembro(TDm &dm, const QList<TituloMembro> &titulos, int centroCusto)
{
    ComandosPreparados sql(dm);
    InsereTitulosMembro(sql, titulos, centroCusto);
}

}  // namespace velkor
