#include "core/database/auditoria.h"

#include "core/base/carimbos.h"
#include "core/base/logerro.h"
#include "core/database/dm.h"
#include "core/database/preparados.h"
#include "core/base/locale.h"
#include "core/base/sqlliterals.h"

#include <QDate>

namespace velkor {

namespace {
// History and audit lines inform: a character the database cannot hold
// never stops the work they record.
QVariant texto(const QString &t) { return TextoValor(TextoInformativo(t), true); }

qint64 codigo(const QString &t)
{
    bool ok = false;
    const qint64 c = t.trimmed().toLongLong(&ok);
    if (!ok) throw ErroConversao(t);
    return c;
}
}  // namespace

void GravaLogSql(const QString &sql, const QString &tela)
{
    if (sql.isEmpty()) throw ErroBanco(QStringLiteral("Instrução vazia não pode ser registrada."), QString());
    const QString acao = sql.left(1).toUpper();
    Dm().executa(QStringLiteral("insert into logsql(log_codigo,log_acao,log_data,log_hora,log_usuario,log_micro,"
                                "log_sql,log_tela) values (gen_id(gen_logsql,1),?,?,?,?,?,?,?)"),
                 {texto(acao), QDate::currentDate(), texto(horaAtual()), texto(UsuarioLog()),
                  texto(NomeComputador()), texto(sql), texto(tela)});
}

void GravaLogSql(const QString &sql, const QVariantList &valores, const QString &tela)
{
    GravaLogSql(SqlComValores(sql, valores), tela);
}

void GravaSessaoSuporte(const QString &origem)
{
    Transacao t;
    GravaLogSql(QStringLiteral("SESSÃO DE SUPORTE: ") + origem, QStringLiteral("Sessão de suporte"));
    t.confirma();
}

void GravaLogApp(const QString &evento, bool transacaoPropria)
{
    const auto grava = [&] {
        Dm().executa(QStringLiteral("insert into logapp (lap_codigo,lap_evento,lap_usuario,lap_ip,lap_computador,"
                                    "lap_dtevento,lap_hrevento) values (gen_id(gen_logapp,1),?,?,?,?,?,?)"),
                     {texto(evento), texto(UsuarioLog()), texto(IpLocal()), texto(NomeComputador()),
                      QDate::currentDate(), texto(horaAtual())});
    };
    if (!transacaoPropria) {
        grava();
        return;
    }
    try {
        Transacao t;
        grava();
        t.confirma();
    } catch (const std::exception &e) {
        // A missing app log must not cost the user his work, but it is told.
        try {
            GravaLogErro(QStringLiteral("logapp não gravado (") + evento + QStringLiteral("): ") +
                             QString::fromUtf8(e.what()),
                         QString(), QStringLiteral("GravaLogApp"));
        } catch (const std::exception &) {
        }
    }
}

namespace {
const QString SqlEventoPessoa = QStringLiteral(
    "insert into pessoaevento(pev_codigo,pes_codigo,pev_data,pev_hora,pev_computador,pev_ip,pev_evento,"
    "pev_texto,pev_usuario,pev_tela,pev_mostratelacad) values (gen_id(gen_pessoaevento,1),?,current_date,"
    "?,?,?,?,?,?,?,?)");

// The event's text is the member's record of what was done (a block's
// reason is kept nowhere else): written as typed texts are, so a character
// the database cannot hold refuses the work, named, and is never kept as
// "?". Who, where and the event's title only inform.
QVariantList valoresEventoPessoa(const QString &pesCodigo, const QString &form, const QString &evento,
                                 const QString &mostra, const QString &texto_)
{
    return {codigo(pesCodigo), texto(horaAtual()), texto(NomeComputador()), texto(IpLocal()),
            texto(evento), TextoValor(texto_, true), texto(UsuarioLog()), texto(form),
            int(codigo(mostra))};
}
}  // namespace

void GravaEventoPessoa(const QString &pesCodigo, const QString &form, const QString &evento, bool transacaoPropria,
                       const QString &mostra, const QString &texto_)
{
    const QVariantList valores = valoresEventoPessoa(pesCodigo, form, evento, mostra, texto_);
    if (!transacaoPropria) {
        Dm().executa(SqlEventoPessoa, valores);
        return;
    }
    Transacao t;
    Dm().executa(SqlEventoPessoa, valores);
    try {
        t.confirma();
    } catch (const std::exception &) {
        // The event is history, not business state: a failed commit of it alone is let go.
    }
}

void GravaEventoPessoa(ComandosPreparados &sql, const QString &pesCodigo, const QString &form,
                       const QString &evento, const QString &mostra, const QString &texto)
{
    sql.executa(SqlEventoPessoa, valoresEventoPessoa(pesCodigo, form, evento, mostra, texto));
}

void GravaEventoAgenda(const QString &agmCodigo, const QString &evento, const QString &observacao)
{
    Dm().executa(QStringLiteral("insert into agmedicaevento(age_codigo,age_evento,agm_codigo,age_colaborador,"
                                "age_data,age_hora,age_texto,age_computador) values "
                                "(gen_id(gen_agmedicaevento,1),?,?,?,current_date,?,?,?)"),
                 {texto(evento), codigo(agmCodigo), texto(UsuarioLog()), texto(horaAtual()), texto(observacao),
                  texto(NomeComputador())});
}

}  // namespace velkor
