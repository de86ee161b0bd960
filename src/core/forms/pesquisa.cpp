/*
 * Turns a typed search into an SQL condition with a bound value, and merges a grid's column layout
 * with the fields of its list. CondicaoPesquisa cleans the text through TextoPesquisa, then picks
 * the operator and the place of the wildcards by mode.
 */
#include "core/forms/pesquisa.h"

#include "core/base/textos.h"

namespace velkor {

QStringList ModosPesquisa()
{
    return {QStringLiteral("igual à"), QStringLiteral("iniciado por"), QStringLiteral("que contenha"),
            QStringLiteral("terminado em"), QStringLiteral("partes")};
}

QString TextoPesquisa(const QString &texto)
{
    QString t = texto;
    t.remove(u',');
    t.replace(u'\'', QStringLiteral("´"));
    return t.trimmed().toUpper();
}

FiltroSql CondicaoPesquisa(const QString &origem, int modo, const QString &texto)
{
    const QString v = TextoPesquisa(texto);
    if (v.isEmpty()) return {};
    // Starts with " and ", so it goes after an existing condition. The column is upper-cased to
    // match the text: "silva, jo" with IniciadoPor is bound as "SILVA JO%".
    const QString campo = QStringLiteral(" and Upper(") + origem + u')';
    switch (modo) {
    case Igual: return {campo + QStringLiteral(" = ?"), {v}};
    case IniciadoPor: return {campo + QStringLiteral(" like ?"), {v + u'%'}};
    case TerminadoEm: return {campo + QStringLiteral(" like ?"), {u'%' + v}};
    case Partes: return {campo + QStringLiteral(" like ?"), {u'%' + MontaTextoPartes(v) + u'%'}};
    default: return {campo + QStringLiteral(" like ?"), {u'%' + v + u'%'}};
    }
}

std::vector<ColunaGrade> ColunasDaGrade(const std::vector<CampoLista> &campos, const QStringList &linhas)
{
    std::vector<ColunaGrade> colunas;
    auto tem = [&colunas](const QString &nome) {
        for (const auto &c : colunas)
            if (c.campo.compare(nome, Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    for (const QString &linha : linhas) {
        const QStringList p = linha.split(u';');
        if (p.value(0).trimmed().isEmpty() || tem(p.value(0).trimmed())) continue;
        bool ok = false;
        const int largura = p.value(3).toInt(&ok);
        // Part 0 is the name, 2 the flag and 3 the width: "NOME;x;1;120" gives NOME, 120 and true,
        // while "NOME" alone gives -1 and false.
        colunas.push_back({p.value(0).trimmed(), ok && largura > 0 ? largura : -1, p.value(2).toInt() != 0});
    }
    // Visible fields that no line named go last. tem also finds those a line turned off, so they
    // stay off.
    for (const auto &c : campos)
        if (c.visivel && !tem(c.nome)) colunas.push_back({c.nome, -1, true});
    return colunas;
}

}  // namespace velkor
