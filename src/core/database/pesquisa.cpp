/*
 * Builds the SQL conditions of the searches, each with its values in the order of its
 * placeholders. CondicaoPesquisa leaves a typed "%" or "_" working as a wildcard in the like
 * modes, while CondicaoLiteral escapes them; both end in ComparacaoPesquisa. The conditions on
 * names as stored wrap the column once more and go through CondicaoLiteral. The rest refuses
 * unsuitable text, works out the grid's columns and filters by status.
 */
#include "core/database/pesquisa.h"

#include "core/base/erros.h"
#include "core/base/sqlliterals.h"
#include "core/base/textos.h"

#include <QLocale>

#include <algorithm>

namespace velkor {

// Each text's position is its ModoPesquisa value, so list and enum must keep the same order.
QStringList ModosPesquisa()
{
    return {QStringLiteral("igual à"), QStringLiteral("iniciado por"), QStringLiteral("que contenha"),
            QStringLiteral("terminado em"), QStringLiteral("partes")};
}

namespace {
void confereTamanho(const QString &texto)
{
    if (const QString recusa = RecusaTamanhoPesquisa(texto); !recusa.isEmpty()) throw ErroComMensagem(recusa);
}

// "ß" is kept as typed, its capital being two letters, where earlier
// versions stored "SS": the column and the pattern compare it as "SS", so
// "STRASSE" and "STRAßE" find each other (the collation's LIKE does not).
QString semEszett(QString padrao) { return padrao.replace(QChar(0x00DF), QStringLiteral("SS")); }

// The comparison's values: those of ComparacaoPesquisa's replace, then the pattern.
QVariantList valoresDaComparacao(const QString &padrao)
{
    return {QString(QChar(0x00DF)), QStringLiteral("SS"), padrao};
}
}  // namespace

QString RecusaTamanhoPesquisa(const QString &texto)
{
    // Counted as the search takes it: a pasted "…" is three dots.
    const qsizetype tamanho = TextoNome(texto).size();
    // Exactly 4000 characters pass; 4001 are refused, written "4.001" in the message.
    if (tamanho <= LimiteTextoPesquisa) return {};
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("O texto da pesquisa tem %1 caracteres: a pesquisa aceita no máximo %2.")
        .arg(br.toString(qlonglong(tamanho)), br.toString(qlonglong(LimiteTextoPesquisa)));
}

QString TextoPesquisa(const QString &texto)
{
    QString t = TextoComApostrofoGravado(texto);
    // Commas go before the trim, so a text of only commas and blanks ends empty and adds no
    // condition.
    t.remove(u',');
    return EmMaiusculas(t.trimmed());
}

FiltroSql CondicaoPesquisa(const QString &origem, int modo, const QString &texto)
{
    const QString v = TextoPesquisa(texto);
    if (v.isEmpty()) return {};
    confereTamanho(v);
    QString padrao;
    // For "ANA" the patterns are "ANA", "ANA%" and "%ANA"; Contenha and any unknown mode fall to
    // the default, "%ANA%".
    switch (modo) {
    case ModoPesquisa::Igual: padrao = v; break;
    case IniciadoPor: padrao = v + u'%'; break;
    case TerminadoEm: padrao = u'%' + v; break;
    case Partes: padrao = u'%' + MontaTextoPartes(v) + u'%'; break;
    default: padrao = u'%' + v + u'%'; break;
    }
    const QString operador = modo == ModoPesquisa::Igual ? QStringLiteral("=") : QStringLiteral("like");
    // Must come before the size is taken: "STRAßE" has 6 characters but "STRASSE" 7, and the cast
    // has to hold them all.
    padrao = semEszett(padrao);
    return {QStringLiteral(" and ") + ComparacaoPesquisa(origem, operador, padrao.size()), valoresDaComparacao(padrao)};
}

QString PadraoPesquisaLiteral(int modo, const QString &texto)
{
    QString t = texto;
    // The backslash is doubled first; done later, it would also double those just added before "%"
    // and "_". "10%" becomes "10\%", and "%10\%%" when searched anywhere in the text.
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    switch (modo) {
    case ModoPesquisa::Igual: return t;
    case IniciadoPor: return t + u'%';
    case TerminadoEm: return u'%' + t;
    case Partes: return u'%' + MontaTextoPartes(t) + u'%';
    default: return u'%' + t + u'%';
    }
}

FiltroSql CondicaoLiteral(const QString &origem, int modo, const QString &texto)
{
    confereTamanho(texto);
    // A character grows to two at most ("\%" or "SS"), so outside Partes 4000 become 8000, and the
    // two outer wildcards make 8002, within the 8191 of the longest varchar. Igual uses like as
    // well: with its wildcards escaped, the pattern matches only the whole text.
    const QString padrao = semEszett(PadraoPesquisaLiteral(modo, texto));
    return {QStringLiteral(" and ") + ComparacaoPesquisa(origem, QStringLiteral("like"), padrao.size()) +
                QStringLiteral(" escape '\\'"),
            valoresDaComparacao(padrao)};
}

namespace {
FiltroSql comoGravado(const QString &origem, int modo, const QString &texto, bool recusaLongo)
{
    QString t = TextoNome(texto);
    if (t.isEmpty()) return {};
    // Answered before CondicaoLiteral, which would throw for this text; with recusaLongo true that
    // throw is left to happen.
    if (!recusaLongo && !RecusaTamanhoPesquisa(t).isEmpty()) return {QStringLiteral(" and 1 = 0"), {}};
    // Names keep the apostrophe as "´"; a text written another way (a
    // document number, a table loaded from outside) may keep "'": both sides
    // compared with one apostrophe, so either is found.
    t.replace(QChar(0x00B4), u'\'');
    // This replace sits inside the one ComparacaoPesquisa writes, so its two placeholders come
    // first in the SQL.
    FiltroSql r = CondicaoLiteral(QStringLiteral("replace(%1, ?, ?)").arg(origem), modo, t);
    // Prepended in reverse, giving the final order "´", "'", "ß", "SS", pattern; another order
    // would bind the values to the wrong placeholders.
    r.valores.prepend(QStringLiteral("'"));
    r.valores.prepend(QString(QChar(0x00B4)));
    return r;
}
}  // namespace

FiltroSql CondicaoComoGravado(const QString &origem, int modo, const QString &texto)
{
    return comoGravado(origem, modo, texto, true);
}

FiltroSql CondicaoComoGravadoAoDigitar(const QString &origem, int modo, const QString &texto)
{
    return comoGravado(origem, modo, texto, false);
}

// Three placeholders in this order: the "ß" sought, its "SS", the pattern. The length is at least
// 1 because an empty pattern, as CondicaoLiteral builds for an empty text in Igual, would
// otherwise ask for varchar(0).
QString ComparacaoPesquisa(const QString &origem, const QString &operador, qsizetype tamanho)
{
    // The columns are Latin-1; the Unicode collation that ignores case and
    // accents needs both sides in UTF-8 (8191 is the longest UTF-8 varchar).
    return QStringLiteral("(replace(cast(%1 as varchar(8191) character set utf8), cast(? as varchar(1) character set "
                          "utf8), cast(? as varchar(2) character set utf8)) collate unicode_ci_ai) %2 "
                          "cast(? as varchar(%3) character set utf8)")
        .arg(origem, operador)
        .arg(std::max<qsizetype>(1, tamanho));
}

QString RecusaPesquisa(const CampoLista &campo, const QString &texto)
{
    if (const QString recusa = RecusaTamanhoPesquisa(texto); !recusa.isEmpty()) return recusa;
    if (campo.tag != 1) return {};
    // Checked on the cleaned text, so commas do not count: "1,234" passes, "1.5" is refused, and
    // an empty text passes.
    const QString v = TextoPesquisa(texto);
    for (const QChar c : v)
        if (!c.isDigit()) return QStringLiteral("Para pesquisar por %1 digite somente números.").arg(campo.rotulo);
    return {};
}

std::vector<ColunaGrade> ColunasDaGrade(const std::vector<CampoLista> &campos, const QStringList &linhas)
{
    std::vector<ColunaGrade> colunas;
    auto tem = [&colunas](const QString &nome) {
        for (const auto &c : colunas)
            if (c.campo.compare(nome, Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    // "NOME;0;1;120" gives a visible column 120 wide. The position is not read, since the order of
    // the lines decides; of two lines for one field the first wins, whatever the case. A line with
    // only the name gives a hidden column.
    for (const QString &linha : linhas) {
        const QStringList p = linha.split(u';');
        if (p.value(0).trimmed().isEmpty() || tem(p.value(0).trimmed())) continue;
        bool ok = false;
        const int largura = p.value(3).toInt(&ok);
        // A width that is missing, not a number, zero or negative becomes -1.
        colunas.push_back({p.value(0).trimmed(), ok && largura > 0 ? largura : -1, p.value(2).toInt() != 0});
    }
    // A field its line hides is already in the list, so it is not added again as visible.
    for (const auto &c : campos)
        if (c.visivel && !tem(c.nome)) colunas.push_back({c.nome, -1, true});
    return colunas;
}

// Listed in the order of SituacaoFiltro; a change to one needs the same change in the other.
const QStringList &TextosSituacaoFiltro()
{
    static const QStringList t{QStringLiteral("CANCELADO"), QStringLiteral("ATIVO"), QStringLiteral("BLOQUEADO"),
                               QStringLiteral("ATIVO / BLOQUEADO"), QStringLiteral("TODOS")};
    return t;
}

// The result starts with " and ", so it must follow a condition already in the query; it has no
// values to bind.
QString CondicaoSituacao(SituacaoFiltro situacao, const QString &coluna)
{
    switch (situacao) {
    case SituacaoFiltro::Cancelado: return QStringLiteral(" and %1 = 0").arg(coluna);
    case SituacaoFiltro::Ativo: return QStringLiteral(" and %1 = 1").arg(coluna);
    case SituacaoFiltro::Bloqueado: return QStringLiteral(" and %1 = 2").arg(coluna);
    case SituacaoFiltro::AtivoOuBloqueado: return QStringLiteral(" and %1 > 0").arg(coluna);
    case SituacaoFiltro::Todos: break;
    }
    return {};
}

}  // namespace velkor
