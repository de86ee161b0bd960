/*
 * Holds one user's list screen profiles in a cache shared by the whole process. AbreCfgLista fills
 * it, FiltraCfgLista reads from it, GravaCfgLista changes it and marks the row, and AplicaCfgLista
 * sends the marked rows to the database. Opening replaces the whole cache, pending marks included,
 * so changes must be applied before another user is opened.
 */
#include "core/database/cfglista.h"

#include "core/database/colunas.h"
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
    // Keys of rows still to be written. Each one also has an entry in linhas, which the at() in
    // AplicaCfgLista relies on.
    std::set<QString> alteradas;
};

Cache &cache()
{
    static Cache c;
    return c;
}

// Must normalize as the reading of cfl_lista does, or a loaded row would not be found: " FrmX "
// and "frmx" both become "FRMX".
QString chave(const QString &form) { return form.trimmed().toUpper(); }

const ColunasRegistro<PerfilLista> &colunasPerfil()
{
    static const ColunasRegistro<PerfilLista> c = [] {
        using P = PerfilLista;
        ColunasRegistro<P> t;
        t.leitura(QStringLiteral("cfl_lista"), [](P &p, const QVariant &v) { p.lista = v.toString().trimmed().toUpper(); })
            .leitura(QStringLiteral("usr_codigo"), [](P &p, const QVariant &v) { p.usuario = v.toString().trimmed(); })
            .inteiro(QStringLiteral("cfl_filtro"), &P::filtro)
            .inteiro(QStringLiteral("cfl_parametro"), &P::parametro)
            .inteiro(QStringLiteral("cfl_ordem"), &P::ordem)
            .inteiro(QStringLiteral("cfl_direcao"), &P::direcao)
            .inteiro(QStringLiteral("cfl_detalhe"), &P::detalhe)
            // Text blobs travel in the connection's character set (UTF-8); the
            // database keeps them as 8-bit text.
            .leitura(QStringLiteral("cfl_grid"), [](P &p, const QVariant &v) {
                // Accepts both line endings and drops empty lines, so an empty blob gives an empty
                // list.
                p.grid = QString::fromUtf8(v.toByteArray())
                             .split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
            });
        return t;
    }();
    return c;
}
}  // namespace

void AbreCfgLista(int usrCodigo)
{
    // Filled aside and moved in at the end: a query that throws leaves the previous cache intact.
    Cache novo;
    novo.usuario = QString::number(usrCodigo);
    const QList<PerfilLista> perfis =
        colunasPerfil().lista(Dm(),
                              QStringLiteral("select cfl_lista, usr_codigo, cfl_filtro, cfl_parametro, cfl_ordem, "
                                             "cfl_direcao, cfl_detalhe, cfl_grid from configlista where usr_codigo = ?"),
                              {novo.usuario});
    for (const PerfilLista &p : perfis) {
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
    // Before AbreCfgLista has run the cache has no user, so the session's code is taken.
    p.usuario = cache().usuario.isEmpty() ? QString::number(sessao().InfoUsuario.Usr_Codigo) : cache().usuario;
    p.filtro = filtro;
    p.parametro = parametro;
    p.detalhe = detalhe;
    p.ordem = ordem;
    p.direcao = direcao;
    p.grid = grid;
    cache().linhas[p.lista] = p;
    // A set, so a screen saved three times is written once, with its last values.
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
            // Matching on list and user lets one statement serve both new and existing rows.
            Dm().executa(QStringLiteral("update or insert into configlista (cfl_lista, usr_codigo, cfl_filtro, "
                                        "cfl_parametro, cfl_ordem, cfl_direcao, cfl_detalhe, cfl_grid) "
                                        "values (?,?,?,?,?,?,?,?) matching (cfl_lista, usr_codigo)"),
                         {p.lista, p.usuario, p.filtro, p.parametro, p.ordem, p.direcao, p.detalhe, grid});
        }
        t.confirma();
        for (const QString &lista : c.alteradas) c.existentes.insert(lista);
        // Cleared only after the commit: when a database error interrupts the writing, the marks
        // stay and a later call tries the rows again.
        c.alteradas.clear();
    } catch (const ErroBanco &e) {
        try {
            GravaLogErro(e.mensagem(), e.sql(), QStringLiteral("FrmVelkor"));
        } catch (...) {
        }
    }
}

}  // namespace velkor
