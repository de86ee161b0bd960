#pragma once
// A save that writes only what its user changed. An editor keeps the record
// as it loaded it; its save compares what the screen holds now with that, column
// by column in the form the save writes them, locks the stored row, reads it
// again and writes each changed column only while the stored value is still
// the one loaded (a column another desk already set to the same value is left
// alone). Another desk's change to a field this save changed too refuses the
// whole save, naming the field, and nothing is written; changes to different
// fields by two desks both stay. The lists saved with a record (contacts,
// items, cities...) go the same way row by row, each row known by its key;
// they are written after their record's row is locked, so two saves of one
// record take turns.

#include "core/base/desfecho.h"
#include "core/database/colunas.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

namespace velkor {

class TDm;

// Values of a row by column (lower case), in the form its save writes them.
using ValoresColunas = QMap<QString, QVariant>;

// The captions of a record's columns, for the refusals that name a field:
// column names in Latin-1, captions in UTF-8.
QMap<QString, QString> RotulosDasColunas(std::initializer_list<std::pair<const char *, const char *>> pares);

// Both null, or the same value.
bool MesmoValor(const QVariant &a, const QVariant &b);
ValoresColunas PorColuna(const ColunasValores &colunas);

// The refusal of a save one of whose changes another desk made differently
// since the screen loaded the record: `oque` names the field ("\"% Desc.\"")
// or the row of a list.
QString AlteradoOutraEstacao(const QString &oque);
QString ExcluidoOutraEstacao();
// "\"Cargo\" de ANA em \"Contato\"": how a list's field or row is named.
QString CampoDaLista(const QString &campo, const QString &linha, const QString &lista);

// The save of one row of a record.
struct AlteracaoLinha {
    QString tabela;
    QString chave;  // the key column
    QVariant valorChave;
    ColunasValores maisChave;  // further columns of a key of several (a person's nature)
    // As the screen loaded the row; nothing when the caller loaded none:
    // the columns that differ from what is stored are written.
    std::optional<ValoresColunas> lidos;
    ValoresColunas agora;  // as the screen holds it now
    // The stored row (a `select *` of it) in the form of `lidos`.
    std::function<ValoresColunas(const Linhas &, int linha)> comoLidos;
    std::function<QString(const QString &coluna)> rotulo;  // the field's caption
    // What a column is written as, when it is compared in another form (a
    // password compared in clear and stored enciphered); none: as compared.
    std::function<QVariant(const QString &coluna, const QVariant &valor)> paraGravar;
    // The columns the stored row is read with ("*": all) and the placeholder a
    // column is written with ("?"; a long text goes as a blob).
    QString selecao = QStringLiteral("*");
    std::function<QString(const QString &coluna)> marcador;
    // The soft delete's flag of a table whose rows are excluded by it (among
    // the columns read): a row flagged since is refused as one deleted.
    QString colunaExcluido;
};

// In the caller's transaction: locks the stored row and reads it; refuses
// when it is gone (or flagged as excluded), or when a column changed on the screen now holds neither
// the value loaded nor the new one (naming its field); otherwise updates the
// changed columns that do not hold their new value yet. `comando` gets the
// update run (an empty statement when nothing needed writing). The row stays
// locked to the end of the transaction, also when nothing was written.
Desfecho GravaAlteracaoLinha(TDm &dm, const AlteracaoLinha &a, ComandoSql *comando = nullptr);
// Runs an insert (for the template below, which cannot see the data module).
void InsereLinha(TDm &dm, const ComandoSql &c);

// The save of a list that belongs to a record. A row is its columns in the
// save's form, the key columns among them; a row whose key is null is new on
// the screen.
struct AlteracaoLista {
    QString tabela;
    QString rotulo;            // the list's caption
    ColunasValores registro;   // the columns that tie a row to its record
    QStringList chave;         // the columns that tell a row from the others of its record
    // As the screen loaded them (none for a new record); nothing when the
    // caller loaded none: the stored rows are then replaced by `agora`.
    std::optional<QList<ValoresColunas>> lidas;
    QList<ValoresColunas> agora;  // as the screen holds them now
    // The stored rows of the record (a `select *`), in that form.
    std::function<QList<ValoresColunas>(const Linhas &)> comoLidas;
    std::function<QString(const ValoresColunas &)> descreve;  // how a refusal names a row
    std::function<QString(const QString &coluna)> rotuloColuna;
    // Further columns of an insert, asked for each after the earlier writes:
    // the key of a row new on the screen, a running number.
    std::function<ColunasValores(TDm &, const ValoresColunas &linha)> insercao;
};

// An `insercao` that numbers each new row after the highest `coluna` of its
// record (a position, a row number of the record's own).
std::function<ColunasValores(TDm &, const ValoresColunas &)> NumeroSeguinte(const QString &tabela,
                                                                            const QString &coluna,
                                                                            const ColunasValores &registro);

// In the caller's transaction, after its record's row was locked: a row the
// screen changed is updated in its changed columns as above; one it removed
// is deleted unless another desk changed it (then nothing is deleted: the
// refusal names it); one it added is inserted (a key another desk added
// meanwhile with other values refuses). Rows the screen left as loaded are
// not touched, whatever another desk did to them.
Desfecho GravaAlteracaoLista(TDm &dm, const AlteracaoLista &a);

// The save of a set of codes tied to a record (a doctor's specialities, a
// group's exams, a region's cities), one row per code in `coluna`: the codes
// the screen took out of `lidos` leave, those it added join (`insercao` gives
// further columns of the row); another desk's codes stay. Codes 0 and
// repeated ones are skipped. Without `lidos` the stored set is replaced.
Desfecho GravaCodigosLigados(TDm &dm, const QString &tabela, const QString &rotulo, const ColunasValores &registro,
                             const QString &coluna, const QList<qint64> &codigos,
                             const std::optional<QList<qint64>> &lidos,
                             const std::function<ColunasValores(TDm &, const ValoresColunas &)> &insercao = {});

// The row of a record bound by `colunas`: an include inserts every column
// after the key; an alter writes what differs from `lido` as
// GravaAlteracaoLinha does. `comando` gets the statement run (empty when
// nothing needed writing).
template <class R>
Desfecho GravaLinhaDoRegistro(TDm &dm, bool inclui, const ColunasRegistro<R> &colunas, const QString &tabela,
                              const QString &chave, const QVariant &valorChave, const R *lido, const R &agora,
                              ComandoSql *comando = nullptr)
{
    if (!inclui)
        return GravaAlteracaoLinha(dm, AlteracaoDoRegistro(colunas, tabela, chave, valorChave, lido, agora), comando);
    ColunasValores v{{chave, valorChave}};
    for (auto &c : colunas.valores(agora))
        if (c.first.compare(chave, Qt::CaseInsensitive) != 0) v.push_back(std::move(c));
    ComandoSql c = ComandoInsercao(tabela, v);
    InsereLinha(dm, c);
    if (comando) *comando = std::move(c);
    return Desfecho::feito();
}

// A record's load kept inside the record: copies of the record share it, and
// the save compares the record with it. Empty for a record nobody loaded (a
// new one).
template <class R>
class Lido {
public:
    void guarda(const R &r) { m_r = std::make_shared<const R>(r); }
    void esquece() { m_r.reset(); }
    explicit operator bool() const { return bool(m_r); }
    const R &operator*() const { return *m_r; }
    const R *operator->() const { return m_r.get(); }
    // What was loaded is no part of the record's value.
    bool operator==(const Lido &) const { return true; }

private:
    std::shared_ptr<const R> m_r;
};

// The row's save of a record bound by `colunas` (with its captions), as
// `lido` loaded it (none: compared with what is stored) and `agora` holds it.
template <class R>
AlteracaoLinha AlteracaoDoRegistro(const ColunasRegistro<R> &colunas, const QString &tabela, const QString &chave,
                                   const QVariant &valorChave, const R *lido, const R &agora)
{
    AlteracaoLinha a;
    a.tabela = tabela;
    a.chave = chave;
    a.valorChave = valorChave;
    if (lido) a.lidos = PorColuna(colunas.valores(*lido));
    a.agora = PorColuna(colunas.valores(agora));
    a.comoLidos = [&colunas](const Linhas &l, int linha) {
        Linhas uma;
        uma.campos = l.campos;
        uma.valores = {l.valores.value(linha)};
        return PorColuna(colunas.valores(colunas.registros(uma).front()));
    };
    a.rotulo = [&colunas](const QString &coluna) { return colunas.rotuloDe(coluna); };
    return a;
}

// The row's save of a record compared in the form `comoGravado` gives (its
// columns as the save writes them), `daLinha` reading the stored row into a
// record; `lido` none: compared with what is stored.
template <class R>
AlteracaoLinha AlteracaoPorForma(const QString &tabela, const QString &chave, const QVariant &valorChave,
                                 const R *lido, const R &agora,
                                 const std::function<ValoresColunas(const R &)> &comoGravado,
                                 const std::function<R(const Linhas &, int)> &daLinha,
                                 const std::function<QString(const QString &)> &rotulo)
{
    AlteracaoLinha a;
    a.tabela = tabela;
    a.chave = chave;
    a.valorChave = valorChave;
    if (lido) a.lidos = comoGravado(*lido);
    a.agora = comoGravado(agora);
    a.comoLidos = [comoGravado, daLinha](const Linhas &l, int linha) { return comoGravado(daLinha(l, linha)); };
    a.rotulo = rotulo;
    return a;
}

// The rows of a list bound by `colunas`, in the save's form.
template <class R>
QList<ValoresColunas> LinhasDaLista(const ColunasRegistro<R> &colunas, const QList<R> &lista)
{
    QList<ValoresColunas> r;
    for (const R &linha : lista) r << PorColuna(colunas.valores(linha));
    return r;
}

// The save of a list of records bound by `colunas` (key columns among them).
template <class R>
AlteracaoLista AlteracaoDaLista(const ColunasRegistro<R> &colunas, const QString &tabela, const QString &rotulo,
                                const ColunasValores &registro, const QStringList &chave,
                                const std::optional<QList<R>> &lidas, const QList<R> &agora)
{
    AlteracaoLista a;
    a.tabela = tabela;
    a.rotulo = rotulo;
    a.registro = registro;
    a.chave = chave;
    if (lidas) a.lidas = LinhasDaLista(colunas, *lidas);
    a.agora = LinhasDaLista(colunas, agora);
    a.comoLidas = [&colunas](const Linhas &l) { return LinhasDaLista(colunas, colunas.registros(l)); };
    a.rotuloColuna = [&colunas](const QString &coluna) { return colunas.rotuloDe(coluna); };
    return a;
}

}  // namespace velkor
