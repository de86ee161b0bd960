#pragma once
// The pure parts of the list screens: the search condition of each match
// mode (with bound values) and the grid columns a screen profile describes.

#include "core/database/rotinasbanco.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace velkor {

// The member statuses a report filters on, in the order of its combo:
// "CANCELADO", "ATIVO", "BLOQUEADO", "ATIVO / BLOQUEADO" (any status above 0,
// the funeral and pharmacy blocks included) and "TODOS" (no condition).
enum class SituacaoFiltro { Cancelado, Ativo, Bloqueado, AtivoOuBloqueado, Todos };
const QStringList &TextosSituacaoFiltro();
// " and coluna = 0" ... " and coluna > 0", or nothing for TODOS; the column
// must be a plain identifier (with its table's alias).
QString CondicaoSituacao(SituacaoFiltro situacao, const QString &coluna);

// A field of a list query: its name in the result, the SQL expression the
// search and sort use (the column itself when empty), the title, whether it
// is searchable (Tag 1 number, 2 text, 0 not) and shown by default.
struct CampoLista {
    QString nome;
    QString rotulo;
    int tag = 0;
    bool visivel = true;
    QString origem;
    QString formato;  // ",0.00" for amounts, empty as stored
    QString origemSql() const { return origem.isEmpty() ? nome : origem; }
};

inline CampoLista Campo(const QString &nome, const QString &rotulo, int tag, const QString &formato = {},
                        bool visivel = true)
{
    return CampoLista{nome, rotulo, tag, visivel, QString(), formato};
}

// Match modes of the search row.
enum ModoPesquisa { Igual = 0, IniciadoPor = 1, Contenha = 2, TerminadoEm = 3, Partes = 4 };
QStringList ModosPesquisa();

// The longest text a search takes: its bound pattern (wildcards and escapes
// added, which may double it) must fit the engine's longest Unicode text.
inline constexpr qsizetype LimiteTextoPesquisa = 4000;
// Why a text is too long to search, counted as the search takes it (plain:
// a pasted "…" is three dots); empty when it is not.
QString RecusaTamanhoPesquisa(const QString &texto);

// The text searched: commas removed, apostrophes written as the database
// keeps them ("´"), trimmed and upper case.
QString TextoPesquisa(const QString &texto);
// " and origem = ?" or "like ?" with the pattern bound (cast to a length
// that holds the whole pattern: the column's own length would cut it),
// compared without regard to case or accents ("sao jose" finds "SÃO JOSÉ"),
// "ß" as "SS" ("strasse" finds "STRAßE", "straße" a "STRASSE" kept before);
// nothing for an empty text. The origin comes from the screen's own field list.
// A text longer than LimiteTextoPesquisa throws ErroComMensagem (as do the
// other conditions below): the screens refuse it first.
FiltroSql CondicaoPesquisa(const QString &origem, int modo, const QString &texto);
// The LIKE pattern of a mode ("igual à" .. "partes") for a text already
// cleaned, with "%", "_" and "\" escaped by "\".
QString PadraoPesquisaLiteral(int modo, const QString &texto);
// " and <origem> like ? escape '\'" with that pattern bound: "%" and "_" are
// found as typed, without regard to case or accents; `origem` is a column the
// caller names, never typed text.
FiltroSql CondicaoLiteral(const QString &origem, int modo, const QString &texto);
// A typed name (or a text holding names: a history, a description) compared
// with the stored ones as they are kept: TextoNome (plain, trimmed, every
// apostrophe typed "'", "’" or "`" as the stored "´"), with the stored "´"
// and "'" taken as one apostrophe, then as CondicaoLiteral: case and accents
// do not count, "%" and "_" are found as typed. "d'ávila" finds "D´AVILA";
// nothing for a blank text.
FiltroSql CondicaoComoGravado(const QString &origem, int modo, const QString &texto);
// The same for a search run as the user types (a list that follows the
// field): a text no search takes (a page pasted into the field) is one no
// row holds, " and 1 = 0" with nothing bound, never a refusal: there is no
// button whose message would name the limit.
FiltroSql CondicaoComoGravadoAoDigitar(const QString &origem, int modo, const QString &texto);
// The comparison of a search: the column (any type) and the bound pattern of
// `tamanho` characters, both as Unicode text under a case- and
// accent-insensitive collation, the column's "ß" read as "SS" (bound before
// the pattern: "ß", "SS"; the pattern takes "SS" for "ß" too); `operador` is
// "=" or "like".
QString ComparacaoPesquisa(const QString &origem, const QString &operador, qsizetype tamanho);
// Why the text cannot be searched in that field (a number field takes digits
// only; no text beyond LimiteTextoPesquisa); empty when it can.
QString RecusaPesquisa(const CampoLista &campo, const QString &texto);

struct ColunaGrade {
    QString campo;
    int largura = -1;  // -1: the grid's default
    bool visivel = true;
};
// Profile lines "FIELD;position;visible;width" in column order; fields
// shown by default that the lines lack are appended. Without lines: the
// visible fields in field order.
std::vector<ColunaGrade> ColunasDaGrade(const std::vector<CampoLista> &campos, const QStringList &linhas);

}  // namespace velkor
