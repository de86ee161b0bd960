/*
 * Reads column sizes from Firebird's system tables and explains a text the database refused in
 * words the user can act on. The statement is split by regular expressions into column and
 * expression pairs, and bound values are matched to them by counting question marks from left to
 * right. Captions come from a per-thread stack that RotulosDaGravacao objects push to and pop
 * from. The refusal functions read that stack when called, so the writer's object must still be
 * alive then, on the same thread, or the message names no field.
 */
#include "core/database/medidascolunas.h"
#include "core/database/linhas.h"

#include "core/base/sqlliterals.h"
#include "core/database/dm.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <optional>

#include <utility>
#include <vector>

namespace velkor {

namespace {
// rdb$fields.rdb$field_type of the columns measured here.
constexpr int TipoChar = 14, TipoVarchar = 37;
// Firebird keeps numeric and decimal columns under these integer types too, telling them apart by
// a scale of zero or less.
constexpr int TipoSmallint = 7, TipoInteger = 8, TipoBigint = 16;

// A text's length as the engine counts it: a character beyond the
// 16-bit range (an emoji) is one, not its two halves.
qsizetype caracteres(const QString &texto) { return QStringView(texto).toUcs4().size(); }
}  // namespace

std::map<QString, MedidaColuna> MedidasDasColunas(TDm &dm, const QString &tabela)
{
    std::map<QString, MedidaColuna> medidas;
    // Unquoted names are stored in upper case and padded with blanks, hence the upper-cased table
    // name and the trim. Without the trim, a later search of the map by column name would miss.
    QSqlQuery q = dm.executa(QStringLiteral("select trim(rf.rdb$field_name), f.rdb$field_type, "
                                            "coalesce(f.rdb$character_length, 0), coalesce(f.rdb$field_scale, 0) "
                                            "from rdb$relation_fields rf "
                                            "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                                            "where rf.rdb$relation_name = ?"),
                             {tabela.toUpper()});
    while (ProximaLinha(dm, q)) {
        MedidaColuna m;
        const int tipo = q.value(1).toInt();
        // A numeric(15,2) has scale -2 and gives casas 2; a plain integer gives 0. Types outside
        // both groups, such as dates and blobs, keep the defaults, and ExcessoNaColuna then
        // refuses nothing for them.
        if (tipo == TipoChar || tipo == TipoVarchar) m.caracteres = q.value(2).toInt();
        else if (tipo == TipoSmallint || tipo == TipoInteger || tipo == TipoBigint) m.casas = -q.value(3).toInt();
        medidas[q.value(0).toString()] = m;
    }
    return medidas;
}

QString ExcessoNaColuna(const MedidaColuna &m, const QString &rotulo, const QString &texto)
{
    // Counted as stored: an accent typed apart from its letter is one character with it.
    const qsizetype tamanho = m.caracteres > 0 ? caracteres(TextoPlano(texto)) : 0;
    // The limit itself is accepted: with 40 characters allowed, 40 pass and 41 are refused.
    if (m.caracteres > 0 && tamanho > m.caracteres)
        return QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres; o texto digitado tem %3.\n"
                              "Abrevie o texto e grave novamente.")
            .arg(rotulo)
            .arg(m.caracteres)
            .arg(tamanho);
    // Zero decimals is a real limit, so integer columns are checked too; only -1 skips the check.
    if (m.casas >= 0) return ExcessoDeCasas(texto, m.casas, rotulo);
    return {};
}

namespace {
// The live writers' captions, innermost last, each with its data module.
thread_local std::vector<std::pair<const TDm *, RotuloColuna>> rotulosVivos;
}  // namespace

RotulosDaGravacao::RotulosDaGravacao(const TDm &dm, RotuloColuna rotulo)
{
    // The data module is kept by address and only compared, never read through this pointer.
    rotulosVivos.emplace_back(&dm, std::move(rotulo));
}

RotulosDaGravacao::RotulosDaGravacao(const TDm &dm, std::initializer_list<std::pair<const char *, const char *>> pares)
{
    // Keys are kept as written, while RotuloDaColuna asks in lower case, so a pair given in upper
    // case would never be found. If a column is given twice, the first caption stays.
    std::map<QString, QString> rotulos;
    for (const auto &[coluna, rotulo] : pares) rotulos.emplace(QString::fromLatin1(coluna), QString::fromUtf8(rotulo));
    rotulosVivos.emplace_back(&dm, [rotulos = std::move(rotulos)](const QString &coluna) {
        const auto r = rotulos.find(coluna);
        return r == rotulos.end() ? QString() : r->second;
    });
}

// Drops the top entry without checking whose it is, so these objects must end in the reverse order
// of their creation, as local variables do.
RotulosDaGravacao::~RotulosDaGravacao() { rotulosVivos.pop_back(); }

QString RotuloDaColuna(const TDm &dm, const QString &coluna)
{
    const QString nome = coluna.toLower();
    // Newest first, so an inner writer's caption wins; a column it does not name falls through to
    // the outer writers of the same data module.
    for (auto r = rotulosVivos.rbegin(); r != rotulosVivos.rend(); ++r) {
        // An empty function is skipped because calling it would throw.
        if (r->first != &dm || !r->second) continue;
        if (QString rotulo = r->second(nome); !rotulo.isEmpty() && rotulo.compare(nome, Qt::CaseInsensitive) != 0)
            return rotulo;
    }
    return {};
}

namespace {
// A text too long for a column no caption names: its start tells the user
// which field it is.
QString excessoSemRotulo(const MedidaColuna &m, const QString &texto)
{
    constexpr qsizetype Inicio = 30;
    const QString plano = TextoPlano(texto);
    const qsizetype tamanho = caracteres(plano);
    if (m.caracteres <= 0 || tamanho <= m.caracteres) return {};
    // The cut is decided in UTF-16 units, unlike the count shown in the message. A text of up to
    // 30 units is quoted whole, without the ellipsis.
    const QString inicio = plano.size() > Inicio ? CortaComoGravado(plano, Inicio).trimmed() + QStringLiteral("…") : plano;
    return QStringLiteral("O texto \"%1\" tem %2 caracteres; o campo em que foi digitado aceita no máximo %3.\n"
                          "Abrevie o texto e grave novamente.")
        .arg(inicio)
        .arg(tamanho)
        .arg(m.caracteres);
}

// The comma-separated parts of a list, commas inside parentheses or quotes kept.
QStringList partes(QStringView lista)
{
    // Splits "a, coalesce(b, 0), 'x,y'" into three parts: only a comma outside quotes at depth
    // zero separates.
    QStringList r;
    int nivel = 0;
    bool aspas = false;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const QChar c = lista[i];
        // A doubled quote inside a literal flips the flag twice, so the literal is still open
        // after it.
        if (c == u'\'') aspas = !aspas;
        else if (!aspas && c == u'(') ++nivel;
        else if (!aspas && c == u')') --nivel;
        else if (!aspas && nivel == 0 && c == u',') {
            r << lista.mid(inicio, i - inicio).trimmed().toString();
            inicio = i + 1;
        }
    }
    // The last part has no comma after it. An empty list therefore gives one empty part, not none.
    r << lista.mid(inicio).trimmed().toString();
    return r;
}
}  // namespace

namespace {
// The columns an insert or update writes, each with the expression that
// fills it, and the table; nothing for a statement of another shape.
struct Atribuicoes {
    QString tabela;
    std::vector<std::pair<QString, QString>> colunas;  // column, expression
    QString chave;         // an update's "where <chave> = ?"
    // Position of the key's value among the bound values, from 0; -1 when the where clause does
    // not begin with a column compared to a parameter.
    qsizetype parametroChave = -1;
};

// An expression that is the bound value itself ("?", or "cast(? as blob
// sub_type text)" for a long text).
bool soParametro(const QString &expressao)
{
    // Only one question mark may appear. Something like "coalesce(?, 0)" does not qualify, since
    // what reaches the column may differ from the bound value.
    static const QRegularExpression conversao(QStringLiteral("^cast\\s*\\(\\s*\\?\\s+as\\s+[^?]*\\)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    return expressao == QLatin1String("?") || conversao.match(expressao).hasMatch();
}

std::optional<Atribuicoes> atribuicoes(const QString &sql)
{
    // The column list stops at its first closing parenthesis, while the values run to the last
    // one, so function calls among them stay whole.
    static const QRegularExpression insercao(
        QStringLiteral("^\\s*insert\\s+into\\s+(\\w+)\\s*\\(([^)]*)\\)\\s*values\\s*\\((.*)\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression alteracao(QStringLiteral("^\\s*update\\s+(\\w+)\\s+set\\s+(.*?)\\s+where\\s+(.*)$"),
                                              QRegularExpression::CaseInsensitiveOption |
                                                  QRegularExpression::DotMatchesEverythingOption);
    // "insert ... select ?, ... from": the values copied beside the bound ones.
    static const QRegularExpression insercaoSelecao(
        QStringLiteral("^\\s*insert\\s+into\\s+(\\w+)\\s*\\(([^)]*)\\)\\s*select\\s+(.*?)\\s+from\\s.*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression chave(QStringLiteral("^\\(?\\s*(\\w+)\\s*=\\s*\\?"));
    Atribuicoes a;
    auto m = insercao.match(sql);
    if (!m.hasMatch()) m = insercaoSelecao.match(sql);
    if (m.hasMatch()) {
        a.tabela = m.captured(1);
        const QStringList colunas = partes(m.captured(2)), expressoes = partes(m.captured(3));
        // With unequal counts a value could be blamed on the wrong column, so the statement is
        // treated as not understood.
        if (colunas.size() != expressoes.size()) return std::nullopt;
        for (qsizetype i = 0; i < colunas.size(); ++i) a.colunas.emplace_back(colunas[i], expressoes[i]);
        return a;
    }
    m = alteracao.match(sql);
    if (!m.hasMatch()) return std::nullopt;
    a.tabela = m.captured(1);
    qsizetype parametros = 0;
    for (const QString &p : partes(m.captured(2))) {
        // Only the first equals sign separates column from expression; later ones belong to the
        // expression.
        const qsizetype igual = p.indexOf(u'=');
        if (igual < 0) return std::nullopt;
        a.colunas.emplace_back(p.left(igual).trimmed(), p.mid(igual + 1).trimmed());
        parametros += p.count(u'?');
    }
    // For "set a = ?, b = coalesce(?, 0) where id = ?" the set part holds two question marks, so
    // the key's value is at index 2.
    if (const auto k = chave.match(m.captured(3)); k.hasMatch()) {
        a.chave = k.captured(1);
        a.parametroChave = parametros;
    }
    return a;
}
}  // namespace

RecusaDeTexto TextoAlemDaColuna(TDm &dm, const QString &sql, const QVariantList &valores)
{
    const auto a = atribuicoes(sql);
    if (!a) return {};
    const auto medidas = MedidasDasColunas(dm, a->tabela);
    qsizetype parametro = 0;
    for (const auto &[coluna, expressao] : a->colunas) {
        if (soParametro(expressao) && parametro < valores.size()) {
            const QVariant &v = valores.at(parametro);
            const auto m = medidas.find(coluna.toUpper());
            // Only values bound as strings are measured; numbers, dates and columns without a text
            // limit are passed over.
            if (m != medidas.end() && m->second.caracteres > 0 && v.typeId() == QMetaType::QString) {
                const QString rotulo = RotuloDaColuna(dm, coluna);
                const QString e = rotulo.isEmpty() ? excessoSemRotulo(m->second, v.toString())
                                                   : ExcessoNaColuna(m->second, rotulo, v.toString());
                if (!e.isEmpty()) return {e, rotulo};
            }
        }
        // Counts every question mark of the expression, even when it was not checked. After "a =
        // ?, b = ? + ?" the next column's value is at index 3; a step of one per column would lose
        // the alignment.
        parametro += expressao.count(u'?');
    }
    return {};
}

RecusaDeTexto CaractereAlemDoBanco(const TDm &dm, const QString &sql, const QVariantList &valores)
{
    const auto rotuloDe = [&dm](const QString &coluna) { return RotuloDaColuna(dm, coluna); };
    QString campo;
    qsizetype indice = -1;
    QString registro;
    if (const auto a = atribuicoes(sql)) {
        // First search: a bad character in a value that fills a column by itself, the one case
        // where a caption can be given.
        qsizetype parametro = 0;
        for (const auto &[coluna, expressao] : a->colunas) {
            if (soParametro(expressao) && parametro < valores.size() &&
                valores.at(parametro).typeId() == QMetaType::QString &&
                !CaractereForaDoBanco(valores.at(parametro).toString()).isEmpty()) {
                campo = rotuloDe(coluna);
                indice = parametro;
                break;
            }
            parametro += expressao.count(u'?');
        }
        // Done whether or not the first search found anything, so the record can be named even if
        // the field cannot. An insert has no key position and leaves this empty.
        if (const QString chave = rotuloDe(a->chave);
            !chave.isEmpty() && a->parametroChave >= 0 && a->parametroChave < valores.size())
            registro = QStringLiteral(", %1 %2").arg(chave, valores.at(a->parametroChave).toString());
    }
    // Second search over all bound values, for statements of another shape and for parameters
    // inside larger expressions or the where clause. The field then stays unnamed.
    if (indice < 0) {
        for (qsizetype i = 0; i < valores.size(); ++i)
            if (valores.at(i).typeId() == QMetaType::QString &&
                !CaractereForaDoBanco(valores.at(i).toString()).isEmpty()) {
                indice = i;
                break;
            }
    }
    if (indice < 0) return {};
    const QString texto = valores.at(indice).toString();
    const QString fora = CaractereForaDoBanco(texto);
    const QString onde = campo.isEmpty() ? QString() : QStringLiteral(" no campo \"%1\"").arg(campo);
    // The texts are passed in one arg call, which fills the places in a single pass, so a "%2"
    // typed by the user is not taken for a placeholder.
    return {QStringLiteral("Não é possível gravar \"%1\"%2%3: o caractere %4 não existe no conjunto de caracteres "
                           "do banco de dados.\nTroque-o ou apague-o e grave novamente.")
                .arg(TextoComCaractereVisivel(TextoPlano(texto).trimmed(), fora), onde, registro, DescreveCaractere(fora)),
            campo};
}

}  // namespace velkor
