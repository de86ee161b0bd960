#include "admin/metas.h"

#include "admin/campos.h"
#include "core/database/auditoria.h"
#include "core/base/carimbos.h"
#include "core/database/dm.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/base/sqlliterals.h"

namespace velkor {

const QString SqlListaGrupoMeta = QStringLiteral(
    "select grm_codigo,grm_descricao from grupometa where coalesce(grm_excluido,0) = 0");

namespace {
const QString FormCadGrupoMeta = QStringLiteral("FrmCadGrupoMeta");

std::vector<MetaMes> leMetas(QSqlQuery q)
{
    std::vector<MetaMes> r;
    while (q.next()) r.push_back({q.value(0).toString(), Money::fromVariant(q.value(1))});
    return r;
}

void logaErro(const std::exception &e, const QString &sql, const QVariantList &valores, const QString &form)
{
    try {
        GravaLogErro(QString::fromUtf8(e.what()), SqlComValores(sql, valores), form);
    } catch (const std::exception &) {
    }
}
}  // namespace

bool MesAnoCompleto(const QString &mesAno)
{
    if (mesAno.size() != 7 || mesAno.at(2) != u'/') return false;
    for (int i : {0, 1, 3, 4, 5, 6})
        if (!mesAno.at(i).isDigit()) return false;
    return true;
}

std::optional<int> ComparaAnoMeta(const QString &mesAno, int anoAtual)
{
    if (!MesAnoCompleto(mesAno)) return std::nullopt;
    const int ano = mesAno.mid(3, 4).toInt();
    return ano < anoAtual ? -1 : (ano > anoAtual ? 1 : 0);
}

void ListaMetas::carrega(std::vector<MetaMes> itens)
{
    m_itens = std::move(itens);
    m_removidas.clear();
}

QString ListaMetas::inclui(const QString &mesAno, Money valor)
{
    if (mesAno.trimmed().remove(u'/').trimmed().isEmpty())
        return QStringLiteral("O Mês e ano é obrigatório para a inclusão da meta.");
    // An incomplete month could never match the month the dashboard looks for.
    if (!MesAnoCompleto(mesAno)) return QStringLiteral("Informe o mês e o ano no formato MM/AAAA.");
    for (const auto &m : m_itens)
        if (m.mesAno == mesAno) return QStringLiteral("Uma meta para esse mês e ano ja foi incluida");
    m_itens.push_back({mesAno, valor});
    return {};
}

void ListaMetas::remove(int indice)
{
    if (indice < 0 || indice >= int(m_itens.size())) return;
    m_removidas.push_back(m_itens.at(std::size_t(indice)));
    m_itens.erase(m_itens.begin() + indice);
}

QString TextoExclusaoMeta(const MetaMes &meta)
{
    return QStringLiteral("exclusão de meta ") + meta.mesAno + u' ' + meta.valor.toBr();
}

std::vector<MetaMes> CarregaMetasColaborador(TDm &dm, int colCodigo)
{
    return leMetas(dm.executa(QStringLiteral("select cmt_mesano, cmt_valor from colaboradormeta where col_codigo = ? "
                                             "order by cmt_codigo desc"),
                              {colCodigo}));
}

void GravaMetasColaborador(TDm &dm, int colCodigo, const ListaMetas &metas, const QString &tela)
{
    dm.executa(QStringLiteral("delete from colaboradormeta where col_codigo = ?"), {colCodigo});
    for (const auto &m : metas.itens())
        dm.executa(QStringLiteral("insert into colaboradormeta (cmt_codigo,col_codigo,cmt_mesano,cmt_valor,"
                                  "cmt_dthrinclusao,cmt_microlog) "
                                  "values (gen_id(gen_colaboradormeta,1),?,?,?,current_timestamp,?)"),
                   {colCodigo, TextoValor(m.mesAno, true), m.valor.toVariant(), TextoValor(UsuarioLog(), true)});
    for (const auto &m : metas.removidas()) GravaLogSql(TextoExclusaoMeta(m), tela);
}

std::optional<QString> CarregaGrupoMeta(TDm &dm, int grmCodigo)
{
    QSqlQuery q = dm.executa(QStringLiteral("select grm_descricao from grupometa where grm_codigo = ?"), {grmCodigo});
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

std::vector<MetaMes> CarregaValoresGrupoMeta(TDm &dm, int grmCodigo)
{
    return leMetas(dm.executa(QStringLiteral("select gmv_mesano, gmv_valor from grupometavalor where grm_codigo = ? "
                                             "order by gmv_codigo desc"),
                              {grmCodigo}));
}

bool GravaGrupoMeta(TDm &dm, int modo, int &codigo, const QString &descricao, const ListaMetas &metas,
                    const QString &tela)
{
    if (AvisaObrigatorios(descricao.trimmed().isEmpty() ? QStringList{QStringLiteral("Descrição")} : QStringList{}))
        return false;
    QString sql;
    QVariantList valores;
    try {
        Transacao t(dm);
        int chave = codigo;
        if (modo == 1) {
            chave = int(dm.GeraCodigo(QStringLiteral("gen_grupometa")));
            sql = QStringLiteral("insert into grupometa (grm_codigo,grm_descricao) values (?,?)");
            valores = {chave, TextoValor(descricao.toUpper(), true)};
        } else {
            sql = QStringLiteral("update grupometa set grm_descricao = ? where grm_codigo = ?");
            valores = {TextoValor(descricao.toUpper(), true), chave};
        }
        dm.executa(sql, valores);
        GravaLogSql(sql, valores, tela);

        sql = QStringLiteral("delete from grupometavalor where grm_codigo = ?");
        valores = {chave};
        dm.executa(sql, valores);
        sql = QStringLiteral("insert into grupometavalor (gmv_codigo,grm_codigo,gmv_mesano,gmv_valor,"
                             "gmv_dthrinclusao,gmv_microlog) "
                             "values (gen_id(gen_grupometavalor,1),?,?,?,current_timestamp,?)");
        for (const auto &m : metas.itens()) {
            valores = {chave, TextoValor(m.mesAno, true), m.valor.toVariant(), TextoValor(UsuarioLog(), true)};
            dm.executa(sql, valores);
        }
        for (const auto &m : metas.removidas()) GravaLogSql(TextoExclusaoMeta(m), tela);
        t.confirma();
        codigo = chave;
        return true;
    } catch (const std::exception &e) {
        logaErro(e, sql, valores, FormCadGrupoMeta);
        Mensagem(QStringLiteral("Erro ao concluir essa operação"), MsgErro);
        return false;
    }
}

bool ExcluiGrupoMeta(TDm &dm, int codigo, const QString &tela)
{
    if (!Pergunta(QStringLiteral("Deseja excluir esse grupo ?"))) return false;
    const QString sql = QStringLiteral("update grupometa set grm_excluido = 1,grm_dthrexclusao = current_timestamp,"
                                       "grm_micrologexc = ? where grm_codigo = ?");
    const QVariantList valores{TextoValor(UsuarioLog(), true), codigo};
    try {
        Transacao t(dm);
        dm.executa(sql, valores);
        GravaLogSql(sql, valores, tela);
        t.confirma();
    } catch (const std::exception &e) {
        logaErro(e, sql, valores, QStringLiteral("frmGrupoMeta"));
        Mensagem(QString::fromUtf8(e.what()), MsgErro);
        return false;
    }
    Mensagem(QStringLiteral("Exclusão efetuada com sucesso"), MsgInformacao);
    return true;
}

}  // namespace velkor
