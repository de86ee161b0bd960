/*
 * Answers questions about users, cash desks and companies with queries through the data module.
 * The cash functions work from today's date and either return a state or build the text to show.
 * AbreEmpresasUsuario instead leaves its result in the data module, choosing between every
 * company, none, and those whose codes CodigosDaLista reads from the user's list.
 */
#include "core/listagem.h"

#include "core/dm.h"
#include "core/locale.h"
#include "core/mensagem.h"
#include "core/sessao.h"

#include <QSqlQuery>

namespace velkor {

int QtdeUsuarios()
{
    // coalesce makes a null col_excluido count as not deleted.
    QSqlQuery q = Dm().executa(QStringLiteral(
        "select count(*) from colaborador where col_usuario is not null and coalesce(col_excluido,0) = 0"));
    return q.next() ? q.value(0).toInt() : 0;
}

int VerificaSituacaoCaixa(int modo)
{
    QSqlQuery q = Dm().executa(QStringLiteral("select cai_status from caixa where col_codigo = ? and cai_dtabertura = ?"),
                               {sessao().InfoUsuario.Usr_Codigo, QDate::currentDate()});
    if (!q.next()) return 2;
    const int status = q.value(0).toInt();
    // Outside mode 1, open and closed both end as 0, so the result tells only that today's desk
    // exists; 2 means it does not.
    if (modo == 1) return status;
    const QString hoje = formataData(QDate::currentDate());
    if (status == 0) Mensagem(QStringLiteral("O caixa do dia %1 já foi Aberto. ").arg(hoje), MsgInformacao);
    else if (status == 1) Mensagem(QStringLiteral("O caixa do dia %1 já foi Fechado.").arg(hoje), MsgInformacao);
    return 0;
}

QString ListaCaixasAbertos(int colCodigo)
{
    QSqlQuery q = Dm().executa(QStringLiteral("select cai_dtabertura from caixa where col_codigo = ? and cai_status = 0 "
                                              "and cai_dtabertura < ? order by cai_dtabertura"),
                               {colCodigo, QDate::currentDate()});
    QString datas;
    while (q.next()) datas += QStringLiteral("\nData = ") + formataData(q.value(0).toDate());
    if (datas.isEmpty()) return {};
    return QStringLiteral("Você possui caixa(s) aberto(s) com a(s) seguinte(s) data(s) :") + datas +
           QStringLiteral("\nFeche esse(s) caixa(s) antes de abrir um novo caixa.");
}

std::optional<QVariantList> CodigosDaLista(const QString &lista)
{
    QVariantList codigos;
    // Empty parts are skipped, so "1,,2" gives 1 and 2, and an empty text gives an empty list. A
    // part holding just a space is not empty, so "1, ,2" fails as a whole.
    for (const QString &parte : lista.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int c = parte.trimmed().toInt(&ok);
        if (!ok) return std::nullopt;
        codigos.append(c);
    }
    return codigos;
}

void AbreEmpresasUsuario()
{
    TDm &dm = Dm();
    const auto &u = sessao().InfoUsuario;
    // Code 0 does not go through the list and gets every company.
    if (u.Usr_Codigo == 0) {
        dm.qEmpresa() = dm.executa(QStringLiteral("select * from empresa order by emp_fantasia"));
        return;
    }
    // The list comes from the staff row; it is bound code by code, never pasted into the statement.
    const auto codigos = CodigosDaLista(u.Usr_EmpVisualiza).value_or(QVariantList());
    // A list that cannot be read ends like an empty one: the user sees no company. The false
    // condition still leaves qEmpresa a result with the usual columns and no rows.
    if (codigos.isEmpty()) {
        dm.qEmpresa() = dm.executa(QStringLiteral("select * from empresa where 1 = 0"));
        return;
    }
    QStringList marcas;
    // One mark per code, so "1,2,3" becomes in (?,?,?) with three values to bind.
    for (int i = 0; i < codigos.size(); ++i) marcas << QStringLiteral("?");
    dm.qEmpresa() = dm.executa(
        QStringLiteral("select * from empresa where emp_codigo in (%1) order by emp_fantasia").arg(marcas.join(u',')),
        codigos);
}

}  // namespace velkor
