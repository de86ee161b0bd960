/*
 * Compares three versions of a row (as loaded, as the screen holds it, as stored now) and turns
 * the result into SQL or a refusal. GravaAlteracaoLinha locks and rereads one row, then alteradas,
 * conflito and alteracao choose the columns and build the update. GravaAlteracaoLista does this
 * for rows matched by key, collecting the work in EscritaLista before executing it;
 * GravaCodigosLigados feeds it one-column rows. Column maps are looked up by lower-case name. The
 * transaction is the caller's, and a list's select takes no lock, so the record's row must be
 * locked beforehand.
 */
#include "core/database/edicao.h"

#include "core/database/dm.h"
#include "core/database/medidascolunas.h"
#include "core/database/linhas.h"

#include <QSqlQuery>

namespace velkor {

bool MesmoValor(const QVariant &a, const QVariant &b)
{
    // Nulls are settled before the comparison, so a null against 0 counts as a change and no
    // conversion between the two variants can hide it.
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    return a == b;
}

ValoresColunas PorColuna(const ColunasValores &colunas)
{
    ValoresColunas v;
    // Two names that differ only in case fall on one key, and the later value wins.
    for (const auto &[coluna, valor] : colunas) v.insert(coluna.toLower(), valor);
    return v;
}

QMap<QString, QString> RotulosDasColunas(std::initializer_list<std::pair<const char *, const char *>> pares)
{
    QMap<QString, QString> r;
    // Unlike in PorColuna, the keys keep the case they are given in.
    for (const auto &[coluna, rotulo] : pares) r.insert(QString::fromLatin1(coluna), QString::fromUtf8(rotulo));
    return r;
}

QString AlteradoOutraEstacao(const QString &oque)
{
    return QStringLiteral("Outra estação alterou %1 depois que esta tela abriu o registro: nada foi gravado. "
                          "Saia e abra o registro novamente.")
        .arg(oque);
}

QString ExcluidoOutraEstacao()
{
    return QStringLiteral("Outra estação excluiu esse registro depois que esta tela o abriu: nada foi gravado.");
}

QString CampoDaLista(const QString &campo, const QString &linha, const QString &lista)
{
    const QString naLista = linha.isEmpty() ? QStringLiteral("uma linha") : linha;
    // The two-argument form of arg replaces both markers in one pass, so a row name that itself
    // contains "%2" is left as it is.
    const QString em = QStringLiteral("%1 em \"%2\"").arg(naLista, lista);
    return campo.isEmpty() ? em : QStringLiteral("\"%1\" de %2").arg(campo, em);
}

namespace {

// Appends to `valores` in the order of its placeholders, so whatever the statement binds earlier
// must already be there. `colunas` must not be empty, or the "where" is left without a condition.
// A null value matches no row, as "= null" is never true in SQL.
QString sqlOnde(const ColunasValores &colunas, QVariantList &valores)
{
    QStringList termos;
    for (const auto &[coluna, valor] : colunas) {
        termos << coluna + QStringLiteral(" = ?");
        valores << valor;
    }
    return termos.join(QStringLiteral(" and "));
}

// The columns of `agora` the screen changed from `lidos`.
QStringList alteradas(const ValoresColunas &lidos, const ValoresColunas &agora)
{
    QStringList r;
    // Only the columns of `agora` are walked: one that `lidos` lacks counts as loaded null, and
    // one found only in `lidos` is ignored.
    for (auto it = agora.begin(); it != agora.end(); ++it)
        if (!MesmoValor(it.value(), lidos.value(it.key()))) r << it.key();
    return r;
}

// Among the changed columns, the first whose stored value another desk set
// to something else than what was loaded and what this save writes; empty
// when none. `escrever` gets the columns that still need writing.
QString conflito(const QStringList &colunas, const ValoresColunas &lidos, const ValoresColunas &agora,
                 const ValoresColunas &gravados, QStringList &escrever)
{
    for (const QString &c : colunas) {
        const QVariant gravado = gravados.value(c);
        // Loaded 10, screen 12: a stored 12 needs no write, a stored 11 is a conflict, a stored 10
        // is written. The test against the new value comes first, otherwise two desks making the
        // same change would refuse each other.
        if (MesmoValor(gravado, agora.value(c))) continue;
        if (!MesmoValor(gravado, lidos.value(c))) return c;
        escrever << c;
    }
    return {};
}

ComandoSql alteracao(const QString &tabela, const QStringList &colunas, const ValoresColunas &agora,
                     const ColunasValores &onde, const std::function<QString(const QString &)> &marcador = {})
{
    ComandoSql c;
    QStringList sets;
    for (const QString &coluna : colunas) {
        // Each column binds exactly one value, so what `marcador` returns must hold exactly one
        // "?".
        sets << coluna + QStringLiteral(" = ") + (marcador ? marcador(coluna) : QStringLiteral("?"));
        c.valores << agora.value(coluna);
    }
    // The values of the "set" are in c.valores by now and sqlOnde adds those of the "where" behind
    // them, matching the order of the placeholders.
    c.sql = QStringLiteral("update %1 set %2 where %3").arg(tabela, sets.join(u','), sqlOnde(onde, c.valores));
    return c;
}

}  // namespace

void InsereLinha(TDm &dm, const ComandoSql &c) { dm.executa(c.sql, c.valores); }

Desfecho GravaAlteracaoLinha(TDm &dm, const AlteracaoLinha &a, ComandoSql *comando)
{
    // Cleared first, so a refusal or a save with nothing to write leaves no statement from an
    // earlier call.
    if (comando) *comando = {};
    ColunasValores onde{{a.chave, a.valorChave}};
    onde.insert(onde.end(), a.maisChave.begin(), a.maisChave.end());
    QVariantList valoresOnde;
    const QString condicao = sqlOnde(onde, valoresOnde);
    // The lock is taken by the same select that reads the values, so what is compared below cannot
    // change before the update runs.
    const Linhas l = LeLinhas(
        dm, QStringLiteral("select %1 from %2 where %3 with lock").arg(a.selecao, a.tabela, condicao), valoresOnde);
    if (l.vazio() || (!a.colunaExcluido.isEmpty() && l.valor(0, a.colunaExcluido).toInt() != 0))
        return Desfecho::recusado(ExcluidoOutraEstacao());
    const ValoresColunas gravados = a.comoLidos(l, 0);
    // Without a loaded version the stored row stands in for it, so conflito can find no conflict
    // and every differing column is written.
    const ValoresColunas &lidos = a.lidos ? *a.lidos : gravados;
    QStringList escrever;
    const QString c = conflito(alteradas(lidos, a.agora), lidos, a.agora, gravados, escrever);
    if (!c.isEmpty())
        return Desfecho::recusado(AlteradoOutraEstacao(QStringLiteral("\"%1\"").arg(a.rotulo ? a.rotulo(c) : c)));
    if (escrever.isEmpty()) return Desfecho::feito();
    // The conversion happens only after the comparison and on a copy: conflito has to see the
    // values in the form of `lidos`, while the update binds the form to be stored.
    ValoresColunas gravar = a.agora;
    if (a.paraGravar)
        for (const QString &coluna : escrever) gravar.insert(coluna, a.paraGravar(coluna, a.agora.value(coluna)));
    const ComandoSql u = alteracao(a.tabela, escrever, gravar, onde, a.marcador);
    const RotulosDaGravacao rotulos(dm, a.rotulo);
    dm.executa(u.sql, u.valores);
    if (comando) *comando = u;
    return Desfecho::feito();
}

namespace {

ColunasValores chaveDa(const AlteracaoLista &a, const ValoresColunas &linha)
{
    ColunasValores c;
    // The name keeps the spelling of a.chave for the SQL; only the lookup is in lower case.
    for (const QString &coluna : a.chave) c.emplace_back(coluna, linha.value(coluna.toLower()));
    return c;
}

bool nova(const AlteracaoLista &a, const ValoresColunas &linha)
{
    // One null among several key columns is enough to make the row new.
    for (const QString &coluna : a.chave)
        if (linha.value(coluna.toLower()).isNull()) return true;
    return false;
}

const ValoresColunas *daChave(const AlteracaoLista &a, const QList<ValoresColunas> &linhas,
                              const ValoresColunas &procurada)
{
    for (const ValoresColunas &l : linhas) {
        bool igual = true;
        for (const QString &coluna : a.chave)
            igual = igual && MesmoValor(l.value(coluna.toLower()), procurada.value(coluna.toLower()));
        if (igual) return &l;
    }
    return nullptr;
}

bool mesmaLinha(const ValoresColunas &a, const ValoresColunas &b)
{
    // Only the columns of `a` count, so the loaded row goes first: further columns in the stored
    // one do not make it different.
    for (auto it = a.begin(); it != a.end(); ++it)
        if (!MesmoValor(it.value(), b.value(it.key()))) return false;
    return true;
}

// What was written to the list: deletes, updates and inserts, checked whole
// before any of them runs.
struct EscritaLista {
    // Each entry is a whole condition, the record's columns followed by the row's key.
    QList<ColunasValores> excluir;
    QList<ComandoSql> alterar;
    // Points into the caller's AlteracaoLista::agora, which has to stay unchanged until the
    // inserts have run.
    QList<const ValoresColunas *> incluir;
};

}  // namespace

std::function<ColunasValores(TDm &, const ValoresColunas &)> NumeroSeguinte(const QString &tabela,
                                                                            const QString &coluna,
                                                                            const ColunasValores &registro)
{
    // Captures copies, as the function is called long after the parameters are gone.
    return [=](TDm &dm, const ValoresColunas &) {
        QVariantList valores;
        const QString onde = sqlOnde(registro, valores);
        // Runs anew for each inserted row and so sees the ones before it: with a highest number of
        // 3, two new rows get 4 and 5. A record without rows starts at 1.
        QSqlQuery q = dm.executa(
            QStringLiteral("select coalesce(max(%1), 0) + 1 from %2 where %3").arg(coluna, tabela, onde), valores);
        return ColunasValores{{coluna, ProximaLinha(dm, q) ? q.value(0).toLongLong() : 1}};
    };
}

Desfecho GravaAlteracaoLista(TDm &dm, const AlteracaoLista &a)
{
    QVariantList valoresRegistro;
    const QString doRegistro = sqlOnde(a.registro, valoresRegistro);
    // The select is skipped only when the list was loaded empty and is still empty. If nothing was
    // loaded it must run even for an empty `agora`, since the stored rows are then to be deleted.
    const QList<ValoresColunas> gravadas =
        a.lidas && a.lidas->isEmpty() && a.agora.isEmpty()
            ? QList<ValoresColunas>()
            : a.comoLidas(LeLinhas(dm, QStringLiteral("select * from %1 where %2").arg(a.tabela, doRegistro),
                                   valoresRegistro));
    // A caller that loaded nothing replaces what is stored.
    const QList<ValoresColunas> &lidas = a.lidas ? *a.lidas : gravadas;
    // An empty `coluna` refuses over the row as a whole, and the message then names no field.
    const auto recusa = [&](const ValoresColunas &linha, const QString &coluna) {
        const QString campo = coluna.isEmpty() ? QString() : a.rotuloColuna ? a.rotuloColuna(coluna) : coluna;
        const QString qual = a.descreve ? a.descreve(linha) : QString();
        return Desfecho::recusado(AlteradoOutraEstacao(CampoDaLista(campo, qual, a.rotulo)));
    };
    // The record's columns are part of the condition because a key need only be unique within its
    // record.
    const auto onde = [&](const ValoresColunas &linha) {
        ColunasValores o = a.registro;
        for (auto &c : chaveDa(a, linha)) o.push_back(std::move(c));
        return o;
    };

    // From here to the end of the second loop nothing is executed, so a refusal at any row simply
    // drops the plan.
    EscritaLista e;
    for (const ValoresColunas &lida : lidas) {
        if (daChave(a, a.agora, lida)) continue;
        // Removed on the screen: gone already, or still as loaded.
        const ValoresColunas *gravada = daChave(a, gravadas, lida);
        if (!gravada) continue;
        if (!mesmaLinha(lida, *gravada)) return recusa(lida, {});
        e.excluir << onde(lida);
    }
    for (const ValoresColunas &linha : a.agora) {
        // A row without a full key cannot be looked up among the stored ones, so it is inserted
        // with no conflict check.
        if (nova(a, linha)) {
            e.incluir << &linha;
            continue;
        }
        const ValoresColunas *gravada = daChave(a, gravadas, linha);
        const ValoresColunas *lida = daChave(a, lidas, linha);
        if (!lida && !gravada) {
            // Added on the screen with a key of its own (a city, an exam).
            e.incluir << &linha;
            continue;
        }
        // A row another desk added meanwhile with the same key counts as
        // loaded empty: only the values it holds besides conflict.
        static const ValoresColunas vazia;
        const ValoresColunas &antes = lida ? *lida : vazia;
        // Against `vazia` every non-null column counts as changed, the key too, but the key equals
        // the stored one and conflito passes over it. If the other desk's row has a null phone,
        // ours is filled in; if it has a different name, the save is refused.
        const QStringList mudou = alteradas(antes, linha);
        // Tested before the missing stored row, so a row untouched here but deleted by another
        // desk causes no refusal.
        if (mudou.isEmpty()) continue;
        if (!gravada) return recusa(linha, {});
        QStringList escrever;
        if (const QString c = conflito(mudou, antes, linha, *gravada, escrever); !c.isEmpty()) return recusa(linha, c);
        if (!escrever.isEmpty()) e.alterar << alteracao(a.tabela, escrever, linha, onde(linha));
    }

    const RotulosDaGravacao rotulos(dm, a.rotuloColuna);
    // Deletes go first, so an `insercao` that queries the table, as NumeroSeguinte does, no longer
    // counts the removed rows: of 1, 2 and 3 with 3 removed, the next number is 3 again.
    for (const ColunasValores &chave : e.excluir) {
        QVariantList valores;
        dm.executa(QStringLiteral("delete from %1 where %2").arg(a.tabela, sqlOnde(chave, valores)), valores);
    }
    for (const ComandoSql &c : e.alterar) dm.executa(c.sql, c.valores);
    for (const ValoresColunas *linha : e.incluir) {
        ColunasValores colunas = a.registro;
        ValoresColunas resto = *linha;
        // The record's columns are already in `colunas`; left in `resto` they would appear twice
        // in the insert. For the same reason `insercao` must not return one of them. What it does
        // return replaces the row's own value, such as a null key.
        for (const auto &[coluna, valor] : a.registro) resto.remove(coluna.toLower());
        if (a.insercao)
            for (auto &[coluna, valor] : a.insercao(dm, *linha)) resto.insert(coluna.toLower(), valor);
        for (auto it = resto.begin(); it != resto.end(); ++it) colunas.emplace_back(it.key(), it.value());
        const ComandoSql c = ComandoInsercao(a.tabela, colunas);
        dm.executa(c.sql, c.valores);
    }
    return Desfecho::feito();
}

Desfecho GravaCodigosLigados(TDm &dm, const QString &tabela, const QString &rotulo, const ColunasValores &registro,
                             const QString &coluna, const QList<qint64> &codigos,
                             const std::optional<QList<qint64>> &lidos,
                             const std::function<ColunasValores(TDm &, const ValoresColunas &)> &insercao)
{
    const QString c = coluna.toLower();
    const auto linhas = [&c](const QList<qint64> &lista) {
        QList<ValoresColunas> r;
        QList<qint64> vistos;
        for (const qint64 codigo : lista) {
            // Negative codes are dropped as well: 5, 0, 5, -1, 8 gives rows for 5 and 8.
            if (codigo <= 0 || vistos.contains(codigo)) continue;
            vistos << codigo;
            r << ValoresColunas{{c, codigo}};
        }
        return r;
    };
    AlteracaoLista a;
    a.tabela = tabela;
    a.rotulo = rotulo;
    a.registro = registro;
    // The code is both the key and the only column compared, so the plan holds deletes and inserts
    // but no updates. Loaded 1, 2, now 2, 3 and stored 1, 2, 4: 1 is deleted, 3 inserted, and 4
    // stays.
    a.chave = {c};
    if (lidos) a.lidas = linhas(*lidos);
    a.agora = linhas(codigos);
    // Captures `c` by reference, which holds because `a` is used only within this call. Stored
    // codes are converted to the same integer type as those in `linhas`, so the key comparison is
    // between like values.
    a.comoLidas = [&c](const Linhas &l) {
        QList<ValoresColunas> r;
        const int posicao = l.coluna(c);
        for (const QVariantList &v : l.valores) r << ValoresColunas{{c, v.value(posicao).toLongLong()}};
        return r;
    };
    a.descreve = [&c](const ValoresColunas &l) { return l.value(c).toString(); };
    a.rotuloColuna = [](const QString &coluna) { return coluna; };
    a.insercao = insercao;
    return GravaAlteracaoLista(dm, a);
}

}  // namespace velkor
