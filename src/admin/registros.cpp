/*
 * Drives the simple registries from a table of descriptions instead of separate code for each.
 * montaRegistros fills in table, columns, extra fields and delete rules; loading, checking,
 * inserting, updating and deleting then build their SQL from that description. GravaRegistro
 * checks the input, opens the transaction and calls the insert or update, with the city list for a
 * region. ExcluiRegistro chooses between marking and deleting, and leaves the questions,
 * transaction, audit and messages to ExecutaExclusaoLista.
 */
#include "admin/registros.h"

#include "core/database/auditoria.h"
#include "core/base/carimbos.h"
#include "core/database/dm.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/database/rotinasbanco.h"
#include "core/base/sqlliterals.h"

#include <QSqlRecord>

namespace velkor {

namespace {

// A size of 0 and an optional field are the defaults, so the calls below name these only where
// they differ.
CampoRegistro campo(const QString &coluna, const QString &controle, const QString &rotulo, TipoCampo tipo,
                    int tamanho = 0, bool obrigatorio = false)
{
    CampoRegistro c;
    c.coluna = coluna;
    c.controle = controle;
    c.rotulo = rotulo;
    c.tipo = tipo;
    c.tamanho = tamanho;
    c.obrigatorio = obrigatorio;
    return c;
}

// What every registry shares: key and description named after the prefix,
// generator after the table, the two searchable columns.
DescricaoRegistro base(TipoRegistro tipo, const QString &tabela, const QString &prefixo, const QString &nome)
{
    DescricaoRegistro d;
    d.tipo = tipo;
    d.tabela = tabela;
    // Prefix "bai" with table "bairro" gives bai_codigo, bai_descricao and gen_bairro. A registry
    // that departs from the pattern overrides the field after this call.
    d.chave = prefixo + QStringLiteral("_codigo");
    d.descricao = prefixo + QStringLiteral("_descricao");
    d.gerador = QStringLiteral("gen_") + tabela;
    // The leading "T" is cut off again when the name goes to the error log as a form.
    d.classeLista = QStringLiteral("TFrm") + nome;
    d.classeEditor = QStringLiteral("TFrmCad") + nome;
    d.chavePesquisa = d.chave.toUpper();
    d.colunas = {{d.chave, QStringLiteral("Código"), 1, {}}, {d.descricao, QStringLiteral("Descrição"), 2, {}}};
    return d;
}

void logica(DescricaoRegistro &d, const QString &prefixo, const QString &usuario = QString())
{
    // This flag makes ExcluiRegistro mark the row instead of deleting it, and these three columns
    // are what it then writes. The usuario argument serves a table whose user column does not
    // follow the prefix pattern.
    d.exclusaoLogica = true;
    d.colunaExcluido = prefixo + QStringLiteral("_excluido");
    d.colunaDataExclusao = prefixo + QStringLiteral("_dthrexclusao");
    d.colunaUsuarioExclusao = usuario.isEmpty() ? prefixo + QStringLiteral("_micrologexc") : usuario;
}

std::vector<DescricaoRegistro> montaRegistros()
{
    // The first entry pushed is also the answer of Registro for a type it does not find.
    std::vector<DescricaoRegistro> r;

    auto bairro = base(TipoRegistro::Bairro, QStringLiteral("bairro"), QStringLiteral("bai"), QStringLiteral("Bairro"));
    bairro.tituloLista = QStringLiteral("Bairro");
    bairro.tituloEditor = QStringLiteral("Cadastro de bairros");
    bairro.menu = QStringLiteral("Cadastro > Bairro");
    bairro.linhaPermissao = 1003;
    bairro.tipoConsulta = 6;
    // Raw SQL that CondicaoListaRegistro joins with other parts by "and"; a condition containing
    // "or" would need its own parentheses.
    bairro.condicaoLista = QStringLiteral("BAI_CODIGO > 0");
    logica(bairro, QStringLiteral("bai"));
    bairro.perguntaExclusao = QStringLiteral("Deseja excluir esse bairro ?");
    // Covers inserts and updates. Deletions are logged whatever this flag says.
    bairro.auditaGravacao = true;
    r.push_back(bairro);

    auto equipe = base(TipoRegistro::Equipe, QStringLiteral("equipe"), QStringLiteral("equ"), QStringLiteral("Equipe"));
    equipe.tituloLista = QStringLiteral("Equipe");
    equipe.tituloEditor = QStringLiteral("Cadastro de equipe");
    equipe.menu = QStringLiteral("Cadastro > Equipe");
    equipe.linhaPermissao = 1005;
    equipe.tipoConsulta = 3;
    equipe.condicaoLista = QStringLiteral("equ_codigo > 0");
    equipe.perguntaExclusao = QStringLiteral("Deseja excluir essa equipe ?");
    equipe.textoEmUso = QStringLiteral("Essa equipe não pode ser excluída");
    // Teams are really deleted, so staff rows must not still point at them. The condition has no
    // filter on deleted staff, so these count as well.
    equipe.referencias = {{QStringLiteral("colaborador"), QStringLiteral("equ_codigo"), QStringLiteral("equ_codigo = ?"),
                           QStringLiteral("colaboradores")}};
    r.push_back(equipe);

    auto plano = base(TipoRegistro::Plano, QStringLiteral("plano"), QStringLiteral("pla"), QStringLiteral("Plano"));
    plano.tituloLista = QStringLiteral("Planos");
    plano.tituloEditor = QStringLiteral("Cadastro de planos");
    plano.menu = QStringLiteral("Cadastro > Planos");
    plano.linhaPermissao = 1008;
    plano.tipoConsulta = 7;
    // Replaces the two columns set by base, because the description gets another heading here.
    plano.colunas = {{QStringLiteral("pla_codigo"), QStringLiteral("Código"), 1, {}},
                     {QStringLiteral("pla_descricao"), QStringLiteral("Plano"), 2, {}},
                     {QStringLiteral("pla_valor"), QStringLiteral("Valor"), 0, QStringLiteral(",0.00")}};
    plano.condicaoLista = QStringLiteral("pla_codigo > 0");
    // The user column is pla_micrologexclusao, not the pla_micrologexc that the prefix would give.
    logica(plano, QStringLiteral("pla"), QStringLiteral("pla_micrologexclusao"));
    plano.perguntaExclusao = QStringLiteral("Deseja excluir esse plano ?");
    plano.auditaGravacao = true;
    // The order here is the order of the columns in the SQL and of the labels in the message about
    // empty fields.
    plano.campos = {campo(QStringLiteral("pla_taxa"), QStringLiteral("edTaxa"), QStringLiteral("% Taxa"), TipoCampo::Valor),
                    campo(QStringLiteral("pla_valor"), QStringLiteral("edValor"), QStringLiteral("Valor"), TipoCampo::Valor,
                          0, true),
                    campo(QStringLiteral("pla_porcentagem"), QStringLiteral("edPorcentagem"),
                          QStringLiteral("Porcentagem"), TipoCampo::Texto, 200),
                    campo(QStringLiteral("pla_texto"), QStringLiteral("edTexto"), QStringLiteral("Texto"), TipoCampo::Memo,
                          5000),
                    campo(QStringLiteral("pla_vlrcontrato"), QStringLiteral("edVlrContrato"),
                          QStringLiteral("Vlr.Contrato"), TipoCampo::Valor)};
    // back() means pla_vlrcontrato. A field added after it in the list would take over this tab.
    plano.campos.back().aba = QStringLiteral("&2 - Informação de desconto");
    r.push_back(plano);

    auto produto = base(TipoRegistro::Produto, QStringLiteral("produto"), QStringLiteral("pro"), QStringLiteral("Produto"));
    produto.tamanhoDescricao = 60;
    produto.tituloLista = QStringLiteral("Produto");
    produto.tituloEditor = QStringLiteral("Cadastro de produto/serviço");
    produto.menu = QStringLiteral("Mod.Funeral > Produto; Mod.Empréstimo > Produto");
    produto.linhaPermissao = 1089;
    produto.tipoConsulta = 18;
    // Added to the code and description columns from base instead of replacing them.
    produto.colunas.push_back({QStringLiteral("pro_valor"), QStringLiteral("Valor"), 0, QStringLiteral(",0.00")});
    produto.condicaoLista = QStringLiteral("PRO_CODIGO > 0");
    produto.perguntaExclusao = QStringLiteral("Deseja excluir esse produto ?");
    produto.textoEmUso = QStringLiteral("Esse produto não pode ser excluído");
    // Item tables of the funeral and loan modules; skipped until they exist.
    produto.referencias = {{QStringLiteral("funeralitens"), QStringLiteral("pro_codigo"), QStringLiteral("pro_codigo = ?"),
                            QStringLiteral("itens de funerais")},
                           {QStringLiteral("emprestimoproduto"), QStringLiteral("pro_codigo"),
                            QStringLiteral("pro_codigo = ?"), QStringLiteral("itens de empréstimos")}};
    auto natureza = campo(QStringLiteral("pro_natureza"), QStringLiteral("cbNatureza"), QStringLiteral("Natureza"),
                          TipoCampo::Indice);
    // The position in this list is what gets stored: 0 for PRODUTO, 1 for SERVIÇO. Reordering the
    // items would change the meaning of existing rows.
    natureza.itens = {QStringLiteral("PRODUTO"), QStringLiteral("SERVIÇO")};
    natureza.padrao = QStringLiteral("0");
    // It has no control or label, so its value has to come from the caller's values. It is written
    // on insert only, so an edit cannot move a product between the normal and the loan list.
    auto emprestimo = campo(QStringLiteral("pro_emprestimo"), {}, {}, TipoCampo::Inteiro);
    emprestimo.somenteInclusao = true;
    produto.campos = {campo(QStringLiteral("pro_valor"), QStringLiteral("edValor"), QStringLiteral("Valor"),
                            TipoCampo::Valor, 0, true),
                      campo(QStringLiteral("pro_estoque"), QStringLiteral("edEstoque"), QStringLiteral("Estoque"),
                            TipoCampo::Inteiro),
                      natureza, emprestimo};
    r.push_back(produto);

    // The name has no accent because it becomes part of the class names. A region also owns a list
    // of cities, which GravaRegistro demands and saves with it.
    auto regiao = base(TipoRegistro::Regiao, QStringLiteral("regiao"), QStringLiteral("reg"), QStringLiteral("Regiao"));
    regiao.tituloLista = QStringLiteral("Região");
    regiao.tituloEditor = QStringLiteral("Cadastro de região");
    regiao.menu = QStringLiteral("Cadastro > Região");
    regiao.linhaPermissao = 1170;
    regiao.tipoConsulta = 24;
    logica(regiao, QStringLiteral("reg"));
    regiao.perguntaExclusao = QStringLiteral("Deseja excluir essa região ?");
    regiao.auditaGravacao = true;
    r.push_back(regiao);

    auto setor = base(TipoRegistro::Setor, QStringLiteral("setor"), QStringLiteral("set"), QStringLiteral("Setor"));
    setor.tituloLista = QStringLiteral("Setor");
    setor.tituloEditor = QStringLiteral("Cadastro de setor");
    setor.menu = QStringLiteral("Mód.Convênio > Setor");
    setor.linhaPermissao = 1177;
    setor.tipoConsulta = 26;
    setor.condicaoLista = QStringLiteral("set_codigo > 0");
    logica(setor, QStringLiteral("set"));
    setor.perguntaExclusao = QStringLiteral("Deseja excluir esse setor ?");
    setor.auditaGravacao = true;
    r.push_back(setor);

    auto parentesco = base(TipoRegistro::Parentesco, QStringLiteral("parentesco"), QStringLiteral("prt"),
                           QStringLiteral("Parentesco"));
    parentesco.tituloLista = QStringLiteral("Parentesco");
    parentesco.tituloEditor = QStringLiteral("Cadastro de parentesco");
    parentesco.menu = QStringLiteral("Cadastro > Parentesco");
    parentesco.linhaPermissao = 1007;
    parentesco.colunas.push_back({QStringLiteral("prt_idadelimite"), QStringLiteral("Idade limite"), 0, {}});
    parentesco.condicaoLista = QStringLiteral("prt_codigo > 0");
    logica(parentesco, QStringLiteral("prt"));
    parentesco.perguntaExclusao = QStringLiteral("Deseja excluir esse parentesco ?");
    // Makes ExcluiRegistro pass on the caller's check of the user, which runs after the question
    // is answered with yes.
    parentesco.reautenticaAposPergunta = true;
    auto idade = campo(QStringLiteral("prt_idadelimite"), QStringLiteral("edIdadeLimite"), QStringLiteral("Idade limite"),
                       TipoCampo::Inteiro, 0, true);
    // The default applies when the value is absent from the map. An edit that was cleared is
    // present but empty, and still counts as missing.
    idade.padrao = QStringLiteral("0");
    parentesco.campos = {idade};
    r.push_back(parentesco);

    auto motivo = base(TipoRegistro::MotivoCancelamento, QStringLiteral("motivocancelamento"), QStringLiteral("mco"),
                       QStringLiteral("MotivoCancelamento"));
    motivo.tituloLista = QStringLiteral("Motivo cancelamento");
    motivo.tituloEditor = QStringLiteral("Cadastro de motivo de cancelamento");
    motivo.menu = QStringLiteral("Cadastro > Motivo cancelamento");
    motivo.linhaPermissao = 1162;
    motivo.condicaoLista = QStringLiteral("mco_codigo > 0");
    logica(motivo, QStringLiteral("mco"));
    motivo.perguntaExclusao = QStringLiteral("Deseja excluir esse motivo ?");
    r.push_back(motivo);

    auto ramal = base(TipoRegistro::Ramal, QStringLiteral("ramal"), QStringLiteral("ram"), QStringLiteral("Ramal"));
    ramal.gerador = QStringLiteral("gen_bairro");  // extensions and districts share the numbering
    ramal.tituloLista = QStringLiteral("Ramal");
    ramal.tituloEditor = QStringLiteral("Cadastro de ramal");
    ramal.menu = QStringLiteral("Utilitários > Ramal");
    ramal.linhaPermissao = 1171;
    ramal.colunas = {{QStringLiteral("ram_codigo"), QStringLiteral("Código"), 0, {}},
                     {QStringLiteral("ram_descricao"), QStringLiteral("Descrição"), 2, {}},
                     {QStringLiteral("ram_ramal"), QStringLiteral("Ramal"), 2, {}}};
    ramal.condicaoLista = QStringLiteral("ram_codigo > 0");
    ramal.perguntaExclusao = QStringLiteral("Deseja excluir esse ramal ?");
    ramal.auditaGravacao = true;
    auto numero = campo(QStringLiteral("ram_ramal"), QStringLiteral("edRamal"), QStringLiteral("Ramal"), TipoCampo::Texto,
                        100, true);
    // Stored in upper case, as the description is.
    numero.maiusculo = true;
    ramal.campos = {numero};
    r.push_back(ramal);

    return r;
}

QVariant valorCampo(const CampoRegistro &c, const ValoresRegistro &valores)
{
    // The default replaces an absent entry, not an empty one.
    const QString texto = valores.value(c.coluna, c.padrao);
    switch (c.tipo) {
    case TipoCampo::Texto:
        return TextoValor(c.maiusculo ? texto.toUpper() : texto, true);
    case TipoCampo::Memo:
        return TextoValor(texto, true);
    case TipoCampo::Valor:
    case TipoCampo::Inteiro:
        return NumeroValor(texto, false);
    case TipoCampo::Indice:
        // Blank or unreadable text becomes 0, the first item of the list.
        return texto.trimmed().isEmpty() ? 0 : texto.trimmed().toInt();
    }
    return {};
}

QVariant valorDescricao(const DescricaoRegistro &d, const ValoresRegistro &valores)
{
    // Insert and update both take the description from here, so it is stored in upper case either
    // way.
    return TextoValor(valores.value(d.descricao).toUpper(), true);
}

void falhaGravacao(const std::exception &e, const QString &sql, const QString &form)
{
    // Runs inside the callers' catch blocks, where a second exception would leave them before the
    // message is shown.
    try {
        GravaLogErro(QString::fromUtf8(e.what()), sql, form);
    } catch (const std::exception &) {
        // The box below still tells the user; a log that cannot be written must not hide it.
    }
}

}  // namespace

const std::vector<DescricaoRegistro> &Registros()
{
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid.
    static const std::vector<DescricaoRegistro> r = montaRegistros();
    return r;
}

const DescricaoRegistro &Registro(TipoRegistro tipo)
{
    for (const auto &d : Registros())
        if (d.tipo == tipo) return d;
    // A type without an entry gets the first registry, which keeps the returned reference valid.
    return Registros().front();
}

QString CondicaoListaRegistro(const DescricaoRegistro &d, int tipoProduto)
{
    QStringList partes;
    // For districts the result is "BAI_CODIGO > 0 and coalesce(bai_excluido,0) = 0". Regions have
    // no condition of their own and get just the second part.
    if (!d.condicaoLista.isEmpty()) partes << d.condicaoLista;
    if (d.exclusaoLogica) partes << QStringLiteral("coalesce(%1,0) = 0").arg(d.colunaExcluido);
    // Normal and loan products share one table and are told apart by this column; a null counts as
    // a normal product.
    if (d.tipo == TipoRegistro::Produto)
        partes << (tipoProduto == 1 ? QStringLiteral("produto.pro_emprestimo = 1")
                                    : QStringLiteral("coalesce(produto.pro_emprestimo,0) = 0"));
    return partes.join(QStringLiteral(" and "));
}

int LinhaPermissaoProduto(int tipoProduto) { return tipoProduto == 1 ? 1132 : 1089; }

bool MostraAbaDesconto(const QString &empParametro)
{
    // Index 10 is the eleventh character; a shorter string hides the tab.
    return empParametro.size() >= 11 && empParametro.at(10) == u'1';
}

std::optional<QVariantMap> CarregaRegistro(TDm &dm, const DescricaoRegistro &d, qint64 codigo)
{
    // Table and key names come from the description, since SQL cannot bind identifiers; the code
    // is bound.
    QSqlQuery q = dm.executa(QStringLiteral("select * from %1 where %2 = ?").arg(d.tabela, d.chave), {codigo});
    if (!q.next()) return std::nullopt;
    QVariantMap linha;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        QVariant v = q.value(i);
        // Text blobs arrive as bytes and are decoded here, so callers receive them as strings.
        if (v.typeId() == QMetaType::QByteArray) v = QString::fromUtf8(v.toByteArray());
        // Firebird reports unquoted names in upper case, while the descriptions use lower case.
        // Without this, looking up "pla_valor" would find nothing.
        linha.insert(rec.fieldName(i).toLower(), v);
    }
    return linha;
}

QStringList CamposVaziosRegistro(const DescricaoRegistro &d, const ValoresRegistro &valores)
{
    QStringList faltam;
    // The description is mandatory in each registry and is not part of campos, so it is tested
    // apart.
    if (valores.value(d.descricao).trimmed().isEmpty()) faltam << QStringLiteral("[Descrição]");
    for (const auto &c : d.campos)
        if (c.obrigatorio && valores.value(c.coluna, c.padrao).trimmed().isEmpty()) faltam << u'[' + c.rotulo + u']';
    return faltam;
}

qint64 IncluiRegistro(TDm &dm, const DescricaoRegistro &d, const ValoresRegistro &valores, const QString &tela)
{
    // Generators stand outside transactions: if the insert fails, the number is lost and leaves a
    // gap.
    const qint64 codigo = dm.GeraCodigo(d.gerador);
    // Columns and values must grow in step, because they are matched by position.
    QStringList colunas{d.chave, d.descricao};
    QVariantList dados{codigo, valorDescricao(d, valores)};
    for (const auto &c : d.campos) {
        colunas << c.coluna;
        dados << valorCampo(c, valores);
    }
    // One "?" per column: an extension gives "insert into ramal
    // (ram_codigo,ram_descricao,ram_ramal) values (?,?,?)".
    const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(d.tabela, colunas.join(u','), QStringList(colunas.size(), QStringLiteral("?")).join(u','));
    dm.executa(sql, dados);
    // Comes after the execution, so a statement that throws leaves no audit entry.
    if (d.auditaGravacao) GravaLogSql(sql, dados, tela);
    return codigo;
}

void AlteraRegistro(TDm &dm, const DescricaoRegistro &d, qint64 codigo, const ValoresRegistro &valores,
                    const QString &tela)
{
    QStringList atribuicoes{d.descricao + QStringLiteral(" = ?")};
    QVariantList dados{valorDescricao(d, valores)};
    for (const auto &c : d.campos) {
        // Skipped in both lists at once, so that the remaining values still match their
        // placeholders.
        if (c.somenteInclusao) continue;
        atribuicoes << c.coluna + QStringLiteral(" = ?");
        dados << valorCampo(c, valores);
    }
    // Must be appended last, since the where clause holds the final placeholder.
    dados << codigo;
    const QString sql =
        QStringLiteral("update %1 set %2 where %3 = ?").arg(d.tabela, atribuicoes.join(QStringLiteral(", ")), d.chave);
    dm.executa(sql, dados);
    if (d.auditaGravacao) GravaLogSql(sql, dados, tela);
}

QList<CidadeRegiao> CarregaCidadesRegiao(TDm &dm, qint64 regiao)
{
    QList<CidadeRegiao> lista;
    // rci_codigo holds the position given by GravaCidadesRegiao, so the cities come back in the
    // order in which they were saved.
    QSqlQuery q = dm.executa(QStringLiteral("select regiaocidade.cid_codigo,cid_descricao from regiaocidade join cidade on "
                                            "(cidade.cid_codigo = regiaocidade.cid_codigo) where reg_codigo = ? "
                                            "order by rci_codigo"),
                             {regiao});
    while (q.next()) lista.append({q.value(0).toLongLong(), q.value(1).toString()});
    return lista;
}

void GravaCidadesRegiao(TDm &dm, qint64 regiao, const QList<CidadeRegiao> &cidades)
{
    // The list is replaced as a whole, so this needs the caller's transaction: a failure between
    // the delete and the last insert would otherwise lose cities.
    dm.executa(QStringLiteral("delete from regiaocidade where reg_codigo = ?"), {regiao});
    const QString sql = QStringLiteral("insert into regiaocidade (reg_codigo,cid_codigo,rci_codigo) values (?,?,?)");
    int posicao = 0;
    // Numbering starts at 1 within each region: three cities get 1, 2 and 3.
    for (const auto &c : cidades) dm.executa(sql, {regiao, c.codigo, ++posicao});
}

QString IncluiCidadeLista(QList<CidadeRegiao> &lista, qint64 codigo, const QString &descricao)
{
    if (codigo <= 0) return QStringLiteral("Selecione uma cidade para incluir.");
    // Compared by code, so two different cities with the same name can both be listed.
    for (const auto &c : lista)
        if (c.codigo == codigo) return QStringLiteral("Essa cidade já esta em sua lista.");
    lista.append({codigo, descricao});
    return {};
}

bool GravaRegistro(TDm &dm, const DescricaoRegistro &d, int modo, qint64 &codigo, const ValoresRegistro &valores,
                   const QString &tela, const QList<CidadeRegiao> *cidades)
{
    QStringList faltam = CamposVaziosRegistro(d, valores);
    // A region needs at least one city; a null pointer counts as none.
    if (d.tipo == TipoRegistro::Regiao && (!cidades || cidades->isEmpty())) faltam << RegiaoSemCidade;
    if (!faltam.isEmpty()) {
        // The same box the forms' own mandatory check shows.
        Mensagem(QStringLiteral("Este registro não pode ser gravado.\nOs seguintes campos devem conter dados:\n \n") +
                     faltam.join(u'\n') +
                     QStringLiteral(".\n \nPreencha os campos corretamente e click \nno botão gravar para encerrar este processo."),
                 MsgInformacao);
        return false;
    }
    // Any other mode writes nothing and reports success, but the mandatory fields have been
    // checked by then.
    if (modo != 1 && modo != 2) return true;
    try {
        Transacao t(dm);
        // The new code stays in a local until the commit, so a failed insert leaves the caller's
        // codigo unchanged.
        qint64 chave = codigo;
        if (modo == 1)
            chave = IncluiRegistro(dm, d, valores, tela);
        else
            AlteraRegistro(dm, d, chave, valores, tela);
        // Follows the insert because the city rows need the region's code, and precedes the commit
        // so that both are kept together.
        if (d.tipo == TipoRegistro::Regiao && cidades) GravaCidadesRegiao(dm, chave, *cidades);
        t.confirma();
        codigo = chave;
        return true;
    } catch (const ErroBanco &e) {
        // ErroBanco is caught before the general exception because it carries the failed
        // statement. "TFrmCadBairro" is logged as "FrmCadBairro".
        falhaGravacao(e, e.sql(), d.classeEditor.mid(1));
    } catch (const std::exception &e) {
        falhaGravacao(e, QString(), d.classeEditor.mid(1));
    }
    // Both catch blocks end up here: the user sees a general text, while the details go to the
    // error log.
    Mensagem(QStringLiteral("Erro ao concluir essa operação"), MsgErro);
    return false;
}

QString DescreveUso(TDm &dm, const std::vector<Referencia> &referencias, const QString &inicio, qint64 codigo)
{
    QStringList usos;
    for (const auto &r : referencias) {
        // A reference whose table or column this database lacks is passed over, because counting
        // on it would fail. Firebird keeps unquoted names in upper case.
        if (!CampoExiste(r.tabela.toUpper(), r.coluna.toUpper())) continue;
        // The condition must hold exactly one placeholder, for the code.
        QSqlQuery q = dm.executa(QStringLiteral("select count(*) from %1 where %2").arg(r.tabela, r.condicao), {codigo});
        const qint64 n = q.next() ? q.value(0).toLongLong() : 0;
        if (n > 0) usos << QStringLiteral("%1 (%2)").arg(r.descricao).arg(n);
    }
    // An empty text tells the caller that nothing uses the record. Otherwise it reads like "Essa
    // equipe não pode ser excluída, pois está em uso em: colaboradores (3)."
    if (usos.isEmpty()) return {};
    return inicio + QStringLiteral(", pois está em uso em: ") + usos.join(QStringLiteral(", ")) + u'.';
}

QList<Ramal> BuscaRamais(TDm &dm, const QString &texto)
{
    QList<Ramal> lista;
    // A null string would bind as SQL null and make the whole pattern null, which matches no row;
    // this is why it is replaced by an empty one.
    QSqlQuery q = dm.executa(QStringLiteral("select ram_descricao, ram_ramal from ramal where ram_codigo > 0 "
                                            "and ram_descricao like '%'||?||'%' order by ram_descricao"),
                             {texto.isNull() ? QStringLiteral("") : texto});  // an empty edit lists them all
    while (q.next()) lista.append({q.value(0).toString(), q.value(1).toString()});
    return lista;
}

ResultadoExclusao ExecutaExclusaoLista(TDm &dm, const ExclusaoLista &e, qint64 codigo, const QString &tela)
{
    // Both the question and the check of the user come before the transaction, so it is not held
    // open while someone is deciding.
    if (!Pergunta(e.pergunta)) return ResultadoExclusao::Desistiu;
    // An unset function means that no check is wanted; one that returns false counts as giving up.
    if (e.reautentica && !e.reautentica()) return ResultadoExclusao::Desistiu;
    // Declared outside the try block so that the reason survives the transaction and can be shown
    // after it has ended.
    QString uso;
    try {
        Transacao t(dm);
        // Checked inside the transaction so the count and the delete see the same rows.
        uso = DescreveUso(dm, e.referencias, e.textoEmUso, codigo);
        // When the record is in use, nothing is executed and confirma is not called.
        if (uso.isEmpty()) {
            dm.executa(e.sql, e.dados);
            GravaLogSql(e.sql, e.dados, tela);
            t.confirma();
        }
    } catch (const ErroBanco &erro) {
        // The values are written into the logged statement, so the entry shows what was attempted.
        falhaGravacao(erro, SqlComValores(e.sql, e.dados), e.form);
        Mensagem(erro.mensagem(), MsgErro);
        return ResultadoExclusao::Falhou;
    } catch (const std::exception &erro) {
        falhaGravacao(erro, SqlComValores(e.sql, e.dados), e.form);
        Mensagem(QString::fromUtf8(erro.what()), MsgErro);
        return ResultadoExclusao::Falhou;
    }
    if (!uso.isEmpty()) {
        Mensagem(uso, MsgAlerta);
        return ResultadoExclusao::EmUso;
    }
    Mensagem(QStringLiteral("Exclusão efetuada com sucesso"), MsgInformacao);
    return ResultadoExclusao::Excluido;
}

ResultadoExclusao ExcluiRegistro(TDm &dm, const DescricaoRegistro &d, qint64 codigo, const QString &tela,
                                 const std::function<bool()> &reautentica)
{
    ExclusaoLista e;
    e.pergunta = d.perguntaExclusao;
    // Passed on only where the registry asks for it; elsewhere the caller's function is ignored.
    if (d.reautenticaAposPergunta) e.reautentica = reautentica;
    e.form = d.classeLista.mid(1);
    // A marked row still exists, so what points at it stays valid. References are therefore left
    // empty in this branch, and DescreveUso finds no use.
    if (d.exclusaoLogica) {
        e.sql = QStringLiteral("update %1 set %2 = 1, %3 = current_timestamp,%4 = ? where %5 = ?")
                    .arg(d.tabela, d.colunaExcluido, d.colunaDataExclusao, d.colunaUsuarioExclusao, d.chave);
        // The user fills the fourth column and the code the where clause, so the order must follow
        // the statement.
        e.dados = {TextoValor(UsuarioLog(), true), codigo};
    } else {
        // Here the row really disappears, so the references are counted before the delete.
        e.referencias = d.referencias;
        e.textoEmUso = d.textoEmUso;
        e.sql = QStringLiteral("delete from %1 where %2 = ?").arg(d.tabela, d.chave);
        e.dados = {codigo};
    }
    return ExecutaExclusaoLista(dm, e, codigo, tela);
}

}  // namespace velkor
