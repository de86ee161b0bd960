/*
 * Turns the description of a table into the statements that list, load, insert, update and delete
 * its rows. Descriptions sit in one process-wide map, filled by RegistraRegistro and read by
 * reference through Registro. Editor texts become column values in colunasRegistro, for inserts
 * and updates alike; TextosRegistro goes the other way, from a stored row to texts. GravaRegistro
 * checks mandatory fields and column sizes before it starts the transaction that writes the record
 * and then its dependent rows. Deletes end in ExecutaExclusaoLista, which counts uses, runs the
 * statement and logs it in a body that may run again.
 */
#include "core/database/registros.h"
#include "core/database/linhas.h"

#include "core/base/carimbos.h"
#include "core/base/sqlliterals.h"
#include "core/database/auditoria.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/edicao.h"
#include "core/database/gravacao.h"
#include "core/database/medidascolunas.h"
#include "core/database/rotinasbanco.h"
#include "core/base/textos.h"

#include <QSqlRecord>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace velkor {

namespace {

std::map<QString, DescricaoRegistro> &registros()
{
    // Built at the first call, so registering works even from another file's static initialiser. A
    // std::map keeps its nodes in place, so a reference given by Registro survives later
    // registrations.
    static std::map<QString, DescricaoRegistro> r;
    return r;
}

QVariant valorCampo(const CampoRegistro &c, const ValoresRegistro &valores)
{
    // The default stands in only for a column absent from `valores`; one that is present with an
    // empty text stays empty.
    const QString texto = valores.value(c.coluna, c.padrao);
    switch (c.tipo) {
    case TipoCampo::Texto:
    case TipoCampo::Opcao:
        return TextoValor(c.maiusculo ? EmMaiusculas(texto) : texto, true);
    case TipoCampo::Memo:
        return TextoValor(texto, true);
    case TipoCampo::Valor:
    case TipoCampo::Inteiro:
        return NumeroValor(texto, c.nuloSeZero);
    case TipoCampo::Indice:
        // An index is never stored as null: blank text gives 0, and so does text that is not a
        // whole number, as toInt returns 0 on failure.
        return texto.trimmed().isEmpty() ? 0 : texto.trimmed().toInt();
    }
    // With no default label above, a compiler can warn when a new TipoCampo lacks its case.
    return {};
}

QVariant valorDescricao(const DescricaoRegistro &d, const ValoresRegistro &valores)
{
    // The description has no CampoRegistro, so it is upper-cased without a flag to ask and has no
    // default value.
    return TextoValor(EmMaiusculas(valores.value(d.descricao)), true);
}

}  // namespace

CampoRegistro CampoEditor(const QString &coluna, const QString &controle, const QString &rotulo, TipoCampo tipo,
                          int tamanho, bool obrigatorio)
{
    // Filled by position: the order must match the members of CampoRegistro, and those after
    // obrigatorio keep their initial values.
    return {coluna, controle, rotulo, tipo, tamanho, obrigatorio};
}

CampoRegistro CampoTexto(const char *coluna, const char *controle, const char *rotulo, int tamanho, bool maiusculo)
{
    // Only the caption is decoded as UTF-8, so accented letters belong there and not in the column
    // or control name.
    CampoRegistro c = CampoEditor(QString::fromLatin1(coluna), QString::fromLatin1(controle), QString::fromUtf8(rotulo),
                                  TipoCampo::Texto, tamanho);
    c.maiusculo = maiusculo;
    return c;
}

CampoRegistro CampoCodigoProprio(const char *coluna, const char *rotulo)
{
    return CampoEditor(QString::fromLatin1(coluna), {}, QString::fromUtf8(rotulo), TipoCampo::Inteiro, 0, true);
}

DescricaoRegistro DescricaoPadrao(const QString &nome, const QString &tabela, const QString &prefixo)
{
    DescricaoRegistro d;
    d.nome = nome;
    d.tabela = tabela;
    d.chave = prefixo + QStringLiteral("_codigo");
    d.descricao = prefixo + QStringLiteral("_descricao");
    d.gerador = QStringLiteral("gen_") + tabela;
    d.classeLista = QStringLiteral("TFrm") + nome;
    d.classeEditor = QStringLiteral("TFrmCad") + nome;
    // The search key and the two columns below are copies: a caller that changes chave or
    // descricao afterwards must change them too.
    d.chavePesquisa = d.chave.toUpper();
    d.colunas = {{d.chave, QStringLiteral("Código"), 1, {}}, {d.descricao, QStringLiteral("Descrição"), 2, {}}};
    return d;
}

void ExclusaoLogica(DescricaoRegistro &d, const QString &prefixo, const QString &colunaUsuario)
{
    d.exclusaoLogica = true;
    d.colunaExcluido = prefixo + QStringLiteral("_excluido");
    d.colunaDataExclusao = prefixo + QStringLiteral("_dthrexclusao");
    d.colunaUsuarioExclusao = colunaUsuario.isEmpty() ? prefixo + QStringLiteral("_micrologexc") : colunaUsuario;
}

void RegistraRegistro(DescricaoRegistro d)
{
    const QString nome = d.nome;
    // Registering a name again replaces its description in place, and references already handed
    // out then show the new contents.
    registros()[nome] = std::move(d);
}

bool RegistroExiste(const QString &nome) { return registros().count(nome) > 0; }

const DescricaoRegistro &Registro(const QString &nome)
{
    const auto it = registros().find(nome);
    if (it == registros().end()) throw std::out_of_range("registro não cadastrado: " + nome.toStdString());
    return it->second;
}

QString CondicaoListaRegistro(const DescricaoRegistro &d)
{
    // The parts are joined without brackets, so a condition containing "or" must bring its own.
    // For example, "x = 1" on a table with soft delete through cid_excluido gives "x = 1 and
    // coalesce(cid_excluido,0) = 0"; a null mark counts as not deleted.
    QStringList partes;
    if (!d.condicaoLista.isEmpty()) partes << d.condicaoLista;
    if (d.exclusaoLogica) partes << QStringLiteral("coalesce(%1,0) = 0").arg(d.colunaExcluido);
    if (d.condicaoVariavel) partes << d.condicaoVariavel();
    // The variable part may come back empty; left in the list, it would leave an "and" with
    // nothing beside it.
    partes.removeAll(QString());
    return partes.isEmpty() ? QStringLiteral("1 = 1") : partes.join(QStringLiteral(" and "));
}

QString ConsultaListaRegistro(const DescricaoRegistro &d)
{
    QStringList colunas;
    for (const auto &c : d.colunas) colunas << c.coluna;
    colunas << d.colunasOcultas;
    // The arg() that takes all texts at once replaces them in a single pass, so a "%1" inside a
    // condition is not mistaken for a marker.
    return QStringLiteral("select %1 from %2 where %3")
        .arg(colunas.join(u','), d.origemLista.isEmpty() ? d.tabela : d.origemLista, CondicaoListaRegistro(d));
}

std::optional<QVariantMap> CarregaRegistro(TDm &dm, const DescricaoRegistro &d, qint64 codigo)
{
    const Linhas l = LeLinhas(dm, QStringLiteral("select * from %1 where %2 = ?").arg(d.tabela, d.chave), {codigo});
    if (l.vazio()) return std::nullopt;
    QVariantMap linha;
    for (int i = 0; i < l.campos.size(); ++i) {
        QVariant v = l.valores[0].value(i);
        // A value delivered as bytes is decoded as UTF-8 here, so the map holds text in its place.
        if (v.typeId() == QMetaType::QByteArray) v = QString::fromUtf8(v.toByteArray());
        // Firebird reports unquoted names in upper case and the map's lookup is case-sensitive, so
        // descriptions must name their columns in lower case for TextosRegistro to find them.
        linha.insert(l.campos[i].toLower(), v);
    }
    return linha;
}

ValoresRegistro TextosRegistro(const DescricaoRegistro &d, const QVariantMap &linha)
{
    ValoresRegistro v;
    v.insert(d.descricao, LeColunaTexto(linha.value(d.descricao)));
    for (const auto &c : d.campos) {
        const QVariant valor = linha.value(c.coluna);
        switch (c.tipo) {
        case TipoCampo::Valor: v.insert(c.coluna, Money::fromVariant(valor).toBr()); break;
        case TipoCampo::Inteiro:
        // Null becomes an empty text and not "0", so CamposVaziosRegistro can still tell that a
        // mandatory code was never set.
        case TipoCampo::Indice: v.insert(c.coluna, valor.isNull() ? QString() : QString::number(valor.toLongLong())); break;
        default: v.insert(c.coluna, LeColunaTexto(valor));
        }
    }
    return v;
}

std::optional<ValoresRegistro> LeRegistro(TDm &dm, const DescricaoRegistro &d, qint64 codigo)
{
    const auto linha = CarregaRegistro(dm, d, codigo);
    if (!linha) return std::nullopt;
    return TextosRegistro(d, *linha);
}

QStringList CamposVaziosRegistro(const DescricaoRegistro &d, const ValoresRegistro &valores)
{
    QStringList faltam;
    if (valores.value(d.descricao).trimmed().isEmpty()) faltam << d.rotuloDescricao;
    // The same default as in valorCampo applies, so a field missing from `valores` passes when its
    // default is not blank. Only blank text counts as empty: "0" is a filled field.
    for (const auto &c : d.campos)
        if (c.obrigatorio && valores.value(c.coluna, c.padrao).trimmed().isEmpty()) faltam << c.rotulo;
    return faltam;
}

namespace {
// The description and the fields (on an update, those that may change).
ColunasValores colunasRegistro(const DescricaoRegistro &d, const ValoresRegistro &valores, bool inclusao)
{
    // AlteraRegistro builds the new, the loaded and the stored values through this one function,
    // so equal texts give equal column values on each side of its comparison.
    ColunasValores colunas{{d.descricao, valorDescricao(d, valores)}};
    for (const auto &c : d.campos)
        if (inclusao || !c.somenteInclusao) colunas.emplace_back(c.coluna, valorCampo(c, valores));
    return colunas;
}
// The first value its column would not take as it is (a text too long, an
// amount with more decimals than the column keeps), said with its caption.
QString excessoRegistro(TDm &dm, const DescricaoRegistro &d, const ValoresRegistro &valores, bool inclusao)
{
    const auto medidas = MedidasDasColunas(dm, d.tabela);
    const auto excesso = [&](const QString &coluna, const QString &rotulo, const QString &texto) {
        // Measures are looked up by the upper-case name; a column without one is not checked here
        // and is left to the database.
        const auto m = medidas.find(coluna.toUpper());
        return m == medidas.end() ? QString() : ExcessoNaColuna(m->second, rotulo, texto);
    };
    QString e = excesso(d.descricao, d.rotuloDescricao, valorDescricao(d, valores).toString());
    for (const auto &c : d.campos) {
        // Tested at the top of the loop, so an excess in the description also ends the search
        // before any field is measured.
        if (!e.isEmpty()) break;
        if (!inclusao && c.somenteInclusao) continue;
        // Numbers are measured as typed, since converting them first could already drop the extra
        // decimals; texts are measured after valorCampo, in the form that will be stored. An
        // Indice is not measured.
        const bool numero = c.tipo == TipoCampo::Valor || c.tipo == TipoCampo::Inteiro;
        if (numero || c.tipo == TipoCampo::Texto || c.tipo == TipoCampo::Opcao || c.tipo == TipoCampo::Memo)
            e = excesso(c.coluna, c.rotulo,
                        numero ? valores.value(c.coluna, c.padrao) : valorCampo(c, valores).toString());
    }
    return e;
}
}  // namespace

namespace {
// The editor's caption of a column; empty for one it does not show.
QString rotuloRegistro(const DescricaoRegistro &d, const QString &coluna)
{
    if (coluna.compare(d.descricao, Qt::CaseInsensitive) == 0) return d.rotuloDescricao;
    for (const auto &c : d.campos)
        if (c.coluna.compare(coluna, Qt::CaseInsensitive) == 0) return c.rotulo;
    return {};
}
}  // namespace

qint64 IncluiRegistro(TDm &dm, const DescricaoRegistro &d, const ValoresRegistro &valores, const QString &tela)
{
    // The key is drawn before the insert, so it can go into the row and be returned without
    // reading the row back.
    const qint64 codigo = dm.GeraCodigo(d.gerador);
    ColunasValores colunas{{d.chave, codigo}};
    for (auto &c : colunasRegistro(d, valores, true)) colunas.push_back(std::move(c));
    if (!d.colunaUsuarioInclusao.isEmpty()) colunas.emplace_back(d.colunaUsuarioInclusao, UsuarioLog());
    const ComandoSql c = ComandoInsercao(d.tabela, colunas);
    dm.executa(c.sql, c.valores);
    // Reached only when the insert did not throw, so a failed statement leaves no audit row from
    // here.
    if (d.auditaGravacao) GravaLogSql(c.sql, c.valores, tela);
    return codigo;
}

Desfecho AlteraRegistro(TDm &dm, const DescricaoRegistro &d, qint64 codigo, const ValoresRegistro &valores,
                        const ValoresRegistro &lidos, const QString &tela)
{
    AlteracaoLinha a;
    a.tabela = d.tabela;
    a.chave = d.chave;
    a.valorChave = codigo;
    if (d.exclusaoLogica) a.colunaExcluido = d.colunaExcluido;
    // Passing false leaves out the somenteInclusao fields, which are then neither compared nor
    // written.
    a.agora = PorColuna(colunasRegistro(d, valores, false));
    // Takes a stored row to the editor's texts and back to column values, so that it compares in
    // the same form as `agora`. A stored amount of 1234.5 becomes "1.234,50" and is then converted
    // just as if it had been typed.
    a.comoLidos = [&d](const Linhas &l, int linha) {
        QVariantMap gravada;
        for (int i = 0; i < l.campos.size(); ++i) gravada.insert(l.campos[i].toLower(), l.valores[linha].value(i));
        return PorColuna(colunasRegistro(d, TextosRegistro(d, gravada), false));
    };
    // Nothing loaded: compared with what is stored.
    if (!lidos.isEmpty()) a.lidos = PorColuna(colunasRegistro(d, lidos, false));
    a.rotulo = [&d](const QString &coluna) {
        const QString rotulo = rotuloRegistro(d, coluna);
        return rotulo.isEmpty() ? coluna : rotulo;
    };
    ComandoSql c;
    const Desfecho r = GravaAlteracaoLinha(dm, a, &c);
    // An ok outcome may come with an empty c.sql; there is then no statement to log.
    if (r.ok() && d.auditaGravacao && !c.sql.isEmpty()) GravaLogSql(c.sql, c.valores, tela);
    return r;
}

Desfecho GravaRegistro(TDm &dm, const DescricaoRegistro &d, ModoCadastro modo, qint64 &codigo,
                       const ValoresRegistro &valores, const QString &tela, const GravacaoDependente &dependente,
                       const ValoresRegistro &lidos)
{
    const QStringList faltam = CamposVaziosRegistro(d, valores) + dependente.faltam;
    if (!faltam.isEmpty()) return Desfecho::faltam(faltam);
    // Modes that do not edit end here as done, after the mandatory check and before anything is
    // read or written.
    if (!Editando(modo)) return Desfecho::feito();
    const QString excesso = excessoRegistro(dm, d, valores, modo == ModoCadastro::Inclusao);
    if (!excesso.isEmpty()) return Desfecho::recusado(excesso);
    // A working copy: the caller's codigo changes only when the whole save succeeds. If the
    // dependent rows fail after an insert, the caller does not keep the key of a row that was
    // undone.
    qint64 chave = codigo;
    // Needs a name so that it lives through the save below; an unnamed temporary would be
    // destroyed at the end of this statement.
    const RotulosDaGravacao rotulos(dm, [&d](const QString &coluna) { return rotuloRegistro(d, coluna); });
    // mid(1) drops the leading "T": "TFrmCadCidade" is passed as "FrmCadCidade".
    const Desfecho r = ExecutaGravacao(dm, d.classeEditor.mid(1), [&] {
        if (modo == ModoCadastro::Inclusao) {
            chave = IncluiRegistro(dm, d, valores, tela);
        } else if (Desfecho a = AlteraRegistro(dm, d, chave, valores, lidos, tela); !a.ok()) {
            return a;
        }
        // Dependent rows come last because they need the key, which an insert has only after
        // IncluiRegistro. Their outcome becomes the outcome of the whole save.
        if (dependente.grava) return dependente.grava(dm, chave);
        return Desfecho::feito();
    });
    if (r.ok()) codigo = chave;
    return r;
}

QString DescreveUso(TDm &dm, const std::vector<Referencia> &referencias, const QString &inicio, qint64 codigo)
{
    QStringList usos;
    for (const auto &r : referencias) {
        if (!CampoExiste(r.tabela.toUpper(), r.coluna.toUpper())) continue;
        QSqlQuery q = dm.executa(QStringLiteral("select count(*) from %1 where %2").arg(r.tabela, r.condicao), {codigo});
        const qint64 n = ProximaLinha(dm, q) ? q.value(0).toLongLong() : 0;
        if (n > 0) usos << QStringLiteral("%1 (%2)").arg(r.descricao).arg(n);
    }
    if (usos.isEmpty()) return {};
    // References with no rows are not named. Three rows in one and one in another read like ",
    // pois está em uso em: cidades (3), bairros (1)." after `inicio`.
    return inicio + QStringLiteral(", pois está em uso em: ") + usos.join(QStringLiteral(", ")) + u'.';
}

Desfecho ExecutaExclusaoLista(TDm &dm, const ExclusaoLista &e, qint64 codigo, const QString &tela)
{
    // The options below keep a pointer to this text, so it must stay alive until
    // ExecutaGravacaoRepetindo returns.
    const QString sqlDoLog = SqlComValores(e.sql, e.dados);
    OpcoesGravacao o;
    o.form = e.form;
    o.falha.clear();  // the database's own message
    o.sqlDoLog = &sqlDoLog;
    // The body may run more than once, so it keeps no result between runs; `junto` must likewise
    // bear being called again.
    return ExecutaGravacaoRepetindo(dm, o, [&] {
        // Counted inside the transaction, so the count and the delete see the same rows.
        const QString uso = DescreveUso(dm, e.referencias, e.textoEmUso, codigo);
        if (!uso.isEmpty()) return Desfecho::recusado(uso, MsgAlerta);
        dm.executa(e.sql, e.dados);
        // `junto` returns nothing, so throwing is its only way to have the delete undone.
        if (e.junto) e.junto(dm, codigo);
        GravaLogSql(e.sql, e.dados, tela);
        return Desfecho::feito(ExclusaoEfetuada);
    });
}

Desfecho ExcluiComAuditoria(TDm &dm, const QString &sql, qint64 codigo, const QString &form, const QString &tela)
{
    return ExcluiSemUso(dm, sql, codigo, {}, {}, form, tela);
}

Desfecho ExcluiSemUso(TDm &dm, const QString &sql, qint64 codigo, const std::vector<Referencia> &referencias,
                      const QString &textoEmUso, const QString &form, const QString &tela)
{
    ExclusaoLista e;
    e.referencias = referencias;
    e.textoEmUso = textoEmUso;
    e.sql = sql;
    // The code serves twice: as the statement's value here and as the value DescreveUso counts by,
    // through the codigo argument below.
    e.dados = {codigo};
    e.form = form;
    return ExecutaExclusaoLista(dm, e, codigo, tela);
}

std::vector<Referencia> ReferenciasDoRegistro(TDm &dm, const DescricaoRegistro &d)
{
    std::vector<Referencia> r = d.referencias;
    // Any other table holding the key's column points to the row, including
    // tables of modules added later; the described ones keep their wording.
    // Keys are whole numbers: a text column of the same name (cid.cid_codigo,
    // a disease, beside the city key) points elsewhere.
    const QString coluna = d.chave.toUpper();
    // Firebird stores unquoted names in upper case and pads them with blanks, hence the
    // upper-cased values and the trim. The three values are, in order, the key's column, the table
    // itself, which is left out, and the table whose cascading foreign keys exclude their owners.
    // Views and system tables are skipped.
    QSqlQuery q = dm.executa(QStringLiteral("select trim(f.rdb$relation_name) from rdb$relation_fields f "
                                            "join rdb$relations t on t.rdb$relation_name = f.rdb$relation_name "
                                            "join rdb$fields tipo on tipo.rdb$field_name = f.rdb$field_source "
                                            "where f.rdb$field_name = ? and f.rdb$relation_name <> ? "
                                            "and tipo.rdb$field_type in (7, 8, 16) "
                                            "and coalesce(t.rdb$system_flag, 0) = 0 and t.rdb$view_blr is null "
                                            "and f.rdb$relation_name not in (select fk.rdb$relation_name "
                                            "from rdb$relation_constraints fk join rdb$ref_constraints r "
                                            "on r.rdb$constraint_name = fk.rdb$constraint_name "
                                            "join rdb$relation_constraints pk on pk.rdb$constraint_name = "
                                            "r.rdb$const_name_uq where pk.rdb$relation_name = ? "
                                            "and r.rdb$delete_rule = 'CASCADE') "
                                            "order by 1"),
                             {coluna, d.tabela.toUpper(), d.tabela.toUpper()});
    while (ProximaLinha(dm, q)) {
        const QString tabela = q.value(0).toString().toLower();
        // Compared by table alone: once a table is described, the search adds nothing for it, so
        // its description must cover every column that points here.
        const bool descrita = std::any_of(r.begin(), r.end(), [&](const Referencia &x) {
            return x.tabela.compare(tabela, Qt::CaseInsensitive) == 0;
        });
        // With the key CID_CODIGO, a table bairro found by the search gets the condition
        // "cid_codigo = ?", and its own name serves as the wording in the refusal.
        if (!descrita) r.push_back({tabela, coluna, coluna.toLower() + QStringLiteral(" = ?"), tabela});
    }
    return r;
}

Desfecho ExcluiRegistro(TDm &dm, const DescricaoRegistro &d, qint64 codigo, const QString &tela)
{
    ExclusaoLista e;
    e.form = d.classeLista.mid(1);
    // The tables are found here and their rows counted later, inside the transaction. When
    // exclusaoLogicaComUso is set on a soft delete the list stays empty, so DescreveUso finds
    // nothing to refuse.
    if (!d.exclusaoLogica || !d.exclusaoLogicaComUso) e.referencias = ReferenciasDoRegistro(dm, d);
    e.textoEmUso = d.textoEmUso.isEmpty() ? QStringLiteral("Esse registro não pode ser excluído") : d.textoEmUso;
    if (d.exclusaoLogica) {
        e.sql = QStringLiteral("update %1 set %2 = 1, %3 = current_timestamp,%4 = ? where %5 = ?")
                    .arg(d.tabela, d.colunaExcluido, d.colunaDataExclusao, d.colunaUsuarioExclusao, d.chave);
        // The values follow the order of the question marks: first the user for
        // colunaUsuarioExclusao, then the code for the key.
        e.dados = {TextoValor(UsuarioLog(), true), codigo};
    } else {
        e.sql = QStringLiteral("delete from %1 where %2 = ?").arg(d.tabela, d.chave);
        e.dados = {codigo};
    }
    return ExecutaExclusaoLista(dm, e, codigo, tela);
}

}  // namespace velkor
