#include "core/database/cfglista.h"

#include "core/database/dm.h"
#include "core/base/logerro.h"
#include "core/base/sessao.h"

#include <QRegularExpression>

#include <set>

namespace velkor {

namespace {
struct Cache {
    QString usuario;
    std::map<QString, PerfilLista> linhas;
    std::set<QString> existentes;  // rows already in the database
    std::set<QString> alteradas;
};

Cache &cache()
{
    static Cache c;
    return c;
}

QString chave(const QString &form) { return form.trimmed().toUpper(); }
}  // namespace

void AbreCfgLista(int usrCodigo)
{
    Cache novo;
    novo.usuario = QString::number(usrCodigo);
    QSqlQuery q = Dm().executa(QStringLiteral("select cfl_lista, usr_codigo, cfl_filtro, cfl_parametro, cfl_ordem, "
                                              "cfl_direcao, cfl_detalhe, cfl_grid from configlista where usr_codigo = ?"),
                               {novo.usuario});
    while (q.next()) {
        PerfilLista p;
        p.lista = q.value(0).toString().trimmed().toUpper();
        p.usuario = q.value(1).toString().trimmed();
        p.filtro = q.value(2).toInt();
        p.parametro = q.value(3).toInt();
        p.ordem = q.value(4).toInt();
        p.direcao = q.value(5).toInt();
        p.detalhe = q.value(6).toInt();
        // Text blobs travel in the connection's character set (UTF-8); the
        // database keeps them as 8-bit text.
        const QString grid = QString::fromUtf8(q.value(7).toByteArray());
        p.grid = grid.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
        novo.existentes.insert(p.lista);
        novo.linhas[p.lista] = p;
    }
    cache() = std::move(novo);
}

std::optional<PerfilLista> FiltraCfgLista(const QString &form)
{
    const auto it = cache().linhas.find(chave(form));
    if (it == cache().linhas.end()) return std::nullopt;
    return it->second;
}

void GravaCfgLista(int filtro, int parametro, int detalhe, int ordem, int direcao, const QStringList &grid,
                   const QString &form)
{
    PerfilLista p;
    p.lista = chave(form);
    p.usuario = cache().usuario.isEmpty() ? QString::number(sessao().InfoUsuario.Usr_Codigo) : cache().usuario;
    p.filtro = filtro;
    p.parametro = parametro;
    p.detalhe = detalhe;
    p.ordem = ordem;
    p.direcao = direcao;
    p.grid = grid;
    cache().linhas[p.lista] = p;
    cache().alteradas.insert(p.lista);
}

void AplicaCfgLista()
{
    auto &c = cache();
    if (c.alteradas.empty()) return;
    try {
        Transacao t;
        for (const QString &lista : c.alteradas) {
            const PerfilLista &p = c.linhas.at(lista);
            const QString grid = p.grid.join(QStringLiteral("\r\n"));
            Dm().executa(QStringLiteral("update or insert into configlista (cfl_lista, usr_codigo, cfl_filtro, "
                                        "cfl_parametro, cfl_ordem, cfl_direcao, cfl_detalhe, cfl_grid) "
                                        "values (?,?,?,?,?,?,?,?) matching (cfl_lista, usr_codigo)"),
                         {p.lista, p.usuario, p.filtro, p.parametro, p.ordem, p.direcao, p.detalhe, grid});
        }
        t.confirma();
        for (const QString &lista : c.alteradas) c.existentes.insert(lista);
        c.alteradas.clear();
    } catch (const ErroBanco &e) {
        try {
            GravaLogErro(e.mensagem(), e.sql(), QStringLiteral("FrmVelkor"));
        } catch (...) {
        }
    }
}

}  // namespace velkor
