/*
 * Builds the descriptions of eleven simple tables and hands them to the shared registry, then adds
 * the reads and saves that a plain description does not cover: a region's cities, a goal group's
 * months and the search of extensions. A description starts from the common defaults, takes its
 * row of the table in basicos() and is amended by name in descricoes().
 * RegistraDescricoesCadastros has to run before a goal group is saved or deleted, since both look
 * up "GrupoMeta" in the registry. Lists that hang from a record are saved through a
 * GravacaoDependente, which receives the record's key when it is called.
 */
#include "admin/cadastros.h"

#include "core/base/carimbos.h"
#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"
#include "core/database/auditoria.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/edicao.h"

#include <map>

namespace velkor {

namespace {

// What each description here gives: its name, table and prefix, the titles
// of its list and editor, its menu, permission line and lookup kind, the
// list's condition and the delete question.
struct Basico {
    const char *nome, *tabela, *prefixo, *tituloLista, *tituloEditor, *menu;
    int linha, tipoF2;
    const char *condicao, *pergunta;
};

// The defaults come first and the row's values are laid over them; the other way round they would
// be lost. The literals hold accents, hence fromUtf8.
DescricaoRegistro descricao(const Basico &b)
{
    const auto t = [](const char *s) { return QString::fromUtf8(s); };
    DescricaoRegistro d = DescricaoPadrao(t(b.nome), t(b.tabela), t(b.prefixo));
    d.tituloLista = t(b.tituloLista);
    d.tituloEditor = t(b.tituloEditor);
    d.menu = t(b.menu);
    d.linhaPermissao = b.linha;
    d.tipoConsulta = b.tipoF2;
    d.condicaoLista = t(b.condicao);
    d.perguntaExclusao = t(b.pergunta);
    return d;
}

std::map<QString, DescricaoRegistro> basicos()
{
    // The values fill Basico by position, so a new field there needs its value at the same place
    // in each row. Regiao and GrupoMeta have an empty list condition; the other rows leave out
    // codes of zero or below.
    const Basico tabela[] = {
        {"Cidade", "cidade", "cid", "Cidade", "Cadastro de cidade", "Cadastro > Cidade", 1004, 1, "cid_codigo > 0",
         "Deseja excluir essa cidade ?"},
        {"Bairro", "bairro", "bai", "Bairro", "Cadastro de bairros", "Cadastro > Bairro", 1003, 6, "BAI_CODIGO > 0",
         "Deseja excluir esse bairro ?"},
        {"Equipe", "equipe", "equ", "Equipe", "Cadastro de equipe", "Cadastro > Equipe", 1005, 3, "equ_codigo > 0",
         "Deseja excluir essa equipe ?"},
        {"Plano", "plano", "pla", "Planos", "Cadastro de planos", "Cadastro > Planos", 1008, 7, "pla_codigo > 0",
         "Deseja excluir esse plano ?"},
        {"Produto", "produto", "pro", "Produto", "Cadastro de produto/serviço",
         "Mod.Funeral > Produto; Mod.Empréstimo > Produto", 1089, 0, "PRO_CODIGO > 0", "Deseja excluir esse produto ?"},
        {"Regiao", "regiao", "reg", "Região", "Cadastro de região", "Cadastro > Região", 1170, 24, "",
         "Deseja excluir essa região ?"},
        {"GrupoMeta", "grupometa", "grm", "Grupo de meta", "Cadastro de grupo de meta", "Cadastro > Grupo de meta", 1176,
         25, "", "Deseja excluir esse grupo ?"},
        {"Setor", "setor", "set", "Setor", "Cadastro de setor", "Mód.Convênio > Setor", 1177, 26, "set_codigo > 0",
         "Deseja excluir esse setor ?"},
        {"Parentesco", "parentesco", "prt", "Parentesco", "Cadastro de parentesco", "Cadastro > Parentesco", 1007, 0,
         "prt_codigo > 0", "Deseja excluir esse parentesco ?"},
        {"MotivoCancelamento", "motivocancelamento", "mco", "Motivo cancelamento", "Cadastro de motivo de cancelamento",
         "Cadastro > Motivo cancelamento", 1162, 0, "mco_codigo > 0", "Deseja excluir esse motivo ?"},
        {"Ramal", "ramal", "ram", "Ramal", "Cadastro de ramal", "Utilitários > Ramal", 1171, 0, "ram_codigo > 0",
         "Deseja excluir esse ramal ?"},
    };
    std::map<QString, DescricaoRegistro> r;
    for (const Basico &b : tabela) r[QString::fromLatin1(b.nome)] = descricao(b);
    return r;
}

// Names here must be spelled as in basicos(): operator[] on an unknown name would silently create
// an empty description, and the loop at the end would pass it on with the rest. The references
// taken below stay valid meanwhile, because a std::map does not move its elements on insertion.
std::vector<DescricaoRegistro> descricoes()
{
    auto r = basicos();
    // Soft deletes; the others are real deletes, refused while in use.
    for (const char *nome : {"Cidade", "Bairro", "Regiao", "GrupoMeta", "Setor", "Parentesco", "MotivoCancelamento"})
        ExclusaoLogica(r[QString::fromLatin1(nome)], r[QString::fromLatin1(nome)].descricao.left(3));
    // Plano stands apart from the loop above because it names its own column as the third
    // argument.
    ExclusaoLogica(r[QStringLiteral("Plano")], QStringLiteral("pla"), QStringLiteral("pla_micrologexclusao"));
    for (const char *nome : {"Bairro", "Plano", "Regiao", "GrupoMeta", "Setor", "Ramal"})
        r[QString::fromLatin1(nome)].auditaGravacao = true;

    // Equipe and Produto are not in this list; they get their text further down, together with the
    // tables that refer to them.
    const std::pair<const char *, const char *> emUso[] = {
        {"Cidade", "Essa cidade não pode ser excluída"}, {"Bairro", "Esse bairro não pode ser excluído"},
        {"Plano", "Esse plano não pode ser excluído"},   {"Regiao", "Essa região não pode ser excluída"},
        {"GrupoMeta", "Esse grupo não pode ser excluído"}, {"Setor", "Esse setor não pode ser excluído"},
        {"Parentesco", "Esse parentesco não pode ser excluído"},
        {"MotivoCancelamento", "Esse motivo não pode ser excluído"}, {"Ramal", "Esse ramal não pode ser excluído"}};
    for (const auto &[nome, texto] : emUso) r[QString::fromLatin1(nome)].textoEmUso = QString::fromUtf8(texto);

    auto &cidade = r[QStringLiteral("Cidade")];
    // Added after the default columns, whereas Plano and Ramal below replace the whole list and so
    // must name their code and description themselves.
    cidade.colunas.push_back({QStringLiteral("cid_uf"), QStringLiteral("UF"), 2, {}});
    auto uf = CampoEditor(QStringLiteral("cid_uf"), QStringLiteral("cbUf"), QStringLiteral("UF"), TipoCampo::Opcao);
    uf.itens = UnidadesFederativas();
    uf.padrao = QStringLiteral("PR");
    cidade.campos = {uf};

    auto &equipe = r[QStringLiteral("Equipe")];
    equipe.textoEmUso = QStringLiteral("Essa equipe não pode ser excluída");
    // The question mark stands for the code of the team: a colaborador row with that equ_codigo
    // means the team is in use.
    equipe.referencias = {{QStringLiteral("colaborador"), QStringLiteral("equ_codigo"), QStringLiteral("equ_codigo = ?"),
                           QStringLiteral("colaboradores")}};

    auto &plano = r[QStringLiteral("Plano")];
    plano.colunas = {{QStringLiteral("pla_codigo"), QStringLiteral("Código"), 1, {}},
                     {QStringLiteral("pla_descricao"), QStringLiteral("Plano"), 2, {}},
                     {QStringLiteral("pla_valor"), QStringLiteral("Valor"), 0, QStringLiteral(",0.00")}};
    plano.campos = {
        CampoEditor(QStringLiteral("pla_taxa"), QStringLiteral("edTaxa"), QStringLiteral("% Taxa"), TipoCampo::Valor),
        CampoEditor(QStringLiteral("pla_valor"), QStringLiteral("edValor"), QStringLiteral("Valor"), TipoCampo::Valor, 0,
                    true),
        CampoEditor(QStringLiteral("pla_porcentagem"), QStringLiteral("edPorcentagem"), QStringLiteral("Porcentagem"),
                    TipoCampo::Texto, 200),
        CampoEditor(QStringLiteral("pla_texto"), QStringLiteral("edTexto"), QStringLiteral("Texto"), TipoCampo::Memo,
                    5000),
        CampoEditor(QStringLiteral("pla_vlrcontrato"), QStringLiteral("edVlrContrato"), QStringLiteral("Vlr.Contrato"),
                    TipoCampo::Valor)};
    // back() is pla_vlrcontrato only while that field is the last of the list; a field added after
    // it would take the tab in its place.
    plano.campos.back().aba = QStringLiteral("&2 - Informação de desconto");

    auto &produto = r[QStringLiteral("Produto")];
    produto.tamanhoDescricao = 60;
    produto.colunas.push_back({QStringLiteral("pro_valor"), QStringLiteral("Valor"), 0, QStringLiteral(",0.00")});
    produto.colunasOcultas = {QStringLiteral("pro_natureza"), QStringLiteral("pro_emprestimo")};
    // A function rather than a fixed text, because the product type belongs to the session while
    // the description is built once, at registration. Type 1 shows the loan products; any other
    // type shows the rest, and coalesce keeps the products whose flag is null among them.
    produto.condicaoVariavel = [] {
        return sessao().TipoProduto == 1 ? QStringLiteral("produto.pro_emprestimo = 1")
                                         : QStringLiteral("coalesce(produto.pro_emprestimo,0) = 0");
    };
    produto.permissaoVariavel = [] { return LinhaPermissaoProduto(sessao().TipoProduto); };
    produto.textoEmUso = QStringLiteral("Esse produto não pode ser excluído");
    // Item tables of the funeral and loan modules; skipped until they exist.
    produto.referencias = {{QStringLiteral("funeralitens"), QStringLiteral("pro_codigo"), QStringLiteral("pro_codigo = ?"),
                            QStringLiteral("itens de funerais")},
                           {QStringLiteral("emprestimoproduto"), QStringLiteral("pro_codigo"),
                            QStringLiteral("pro_codigo = ?"), QStringLiteral("itens de empréstimos")}};
    auto natureza = CampoEditor(QStringLiteral("pro_natureza"), QStringLiteral("cbNatureza"), QStringLiteral("Natureza"),
                                TipoCampo::Indice);
    // The default "0" is a position in this list, not a text, so the order matters: 0 is PRODUTO
    // and 1 is SERVIÇO.
    natureza.itens = {QStringLiteral("PRODUTO"), QStringLiteral("SERVIÇO")};
    natureza.padrao = QStringLiteral("0");
    auto estoque =
        CampoEditor(QStringLiteral("pro_estoque"), QStringLiteral("edEstoque"), QStringLiteral("Estoque"), TipoCampo::Inteiro);
    estoque.padrao = QStringLiteral("0");
    // It has no control name and no title, so it offers the user nothing to fill in, and it is
    // marked for inclusion only.
    auto emprestimo = CampoEditor(QStringLiteral("pro_emprestimo"), {}, {}, TipoCampo::Inteiro);
    emprestimo.somenteInclusao = true;
    produto.campos = {CampoEditor(QStringLiteral("pro_valor"), QStringLiteral("edValor"), QStringLiteral("Valor"),
                                  TipoCampo::Valor, 0, true),
                      estoque, natureza, emprestimo};

    r[QStringLiteral("GrupoMeta")].classeLista = QStringLiteral("TfrmGrupoMeta");

    auto &parentesco = r[QStringLiteral("Parentesco")];
    parentesco.colunas.push_back({QStringLiteral("prt_idadelimite"), QStringLiteral("Idade limite"), 0, {}});
    parentesco.reautenticaAposPergunta = true;
    auto idade = CampoEditor(QStringLiteral("prt_idadelimite"), QStringLiteral("edIdadeLimite"),
                             QStringLiteral("Idade limite"), TipoCampo::Inteiro, 0, true);
    idade.padrao = QStringLiteral("0");
    parentesco.campos = {idade};

    auto &ramal = r[QStringLiteral("Ramal")];
    ramal.gerador = QStringLiteral("gen_bairro");  // extensions and districts share the numbering
    ramal.colunas = {{QStringLiteral("ram_codigo"), QStringLiteral("Código"), 0, {}},
                     {QStringLiteral("ram_descricao"), QStringLiteral("Descrição"), 2, {}},
                     {QStringLiteral("ram_ramal"), QStringLiteral("Ramal"), 2, {}}};
    auto numero = CampoEditor(QStringLiteral("ram_ramal"), QStringLiteral("edRamal"), QStringLiteral("Ramal"),
                              TipoCampo::Texto, 100, true);
    numero.maiusculo = true;
    ramal.campos = {numero};

    std::vector<DescricaoRegistro> lista;
    // The map yields the descriptions in order of name (Bairro, Cidade, Equipe and so on), not in
    // the order of the table. Each one is moved out, so the references cidade, plano and the
    // others must not be used after this loop.
    for (auto &[nome, d] : r) lista.push_back(std::move(d));
    return lista;
}

}  // namespace

void RegistraDescricoesCadastros()
{
    for (auto &d : descricoes()) RegistraRegistro(std::move(d));
}

// Built on the first call and kept until the program ends, so the reference may be held. The 27
// codes follow the states' full names, not the letters of the codes: AP (Amapá) comes before AM
// (Amazonas).
const QStringList &UnidadesFederativas()
{
    static const QStringList ufs = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"), QStringLiteral("SP"),
        QStringLiteral("SE"), QStringLiteral("TO")};
    return ufs;
}

// 1089 is also the line given to Produto in basicos(); the two must change together.
int LinhaPermissaoProduto(int tipoProduto) { return tipoProduto == 1 ? 1132 : 1089; }

// The flag is the eleventh character, at index 10. The size is tested first because at() requires
// a valid index: "00000000001" gives true, while a text of ten characters or an empty one gives
// false.
bool MostraAbaDesconto(const QString &empParametro) { return empParametro.size() >= 11 && empParametro.at(10) == u'1'; }

QList<CidadeRegiao> CarregaCidadesRegiao(TDm &dm, qint64 regiao)
{
    static const ColunasRegistro<CidadeRegiao> colunas = [] {
        ColunasRegistro<CidadeRegiao> t;
        t.codigo(QStringLiteral("cid_codigo"), &CidadeRegiao::codigo)
            .texto(QStringLiteral("cid_descricao"), &CidadeRegiao::descricao);
        return t;
    }();
    // Ordered by rci_codigo, the number GravaCidadesRegiao gives each link, and not by the city's
    // name. The inner join drops a link whose city has no row.
    return colunas.lista(dm,
                         QStringLiteral("select regiaocidade.cid_codigo,cid_descricao from regiaocidade join cidade on "
                                        "(cidade.cid_codigo = regiaocidade.cid_codigo) where reg_codigo = ? "
                                        "order by rci_codigo"),
                         {regiao});
}

// Only the codes are saved; the descriptions serve the screen. A missing lidas is passed on as
// nullopt and not as an empty list, so that GravaCodigosLigados can tell "nothing was read" from
// "read, and there were no cities".
Desfecho GravaCidadesRegiao(TDm &dm, qint64 regiao, const QList<CidadeRegiao> &cidades,
                            const std::optional<QList<CidadeRegiao>> &lidas)
{
    const auto codigos = [](const QList<CidadeRegiao> &lista) {
        QList<qint64> r;
        for (const CidadeRegiao &c : lista) r << c.codigo;
        return r;
    };
    // The same pair names the region whose links are saved and the scope in which rci_codigo is
    // numbered.
    const ColunasValores registro{{QStringLiteral("reg_codigo"), regiao}};
    return GravaCodigosLigados(dm, QStringLiteral("regiaocidade"), QStringLiteral("Cidades"), registro,
                               QStringLiteral("cid_codigo"), codigos(cidades),
                               lidas ? std::optional(codigos(*lidas)) : std::nullopt,
                               NumeroSeguinte(QStringLiteral("regiaocidade"), QStringLiteral("rci_codigo"), registro));
}

// Returns the message to show, or an empty text when the city was appended; on a message the list
// is left as it was. Duplicates are found by code alone: with 5 in the list, a second 5 is refused
// whatever its description.
QString IncluiCidadeLista(QList<CidadeRegiao> &lista, qint64 codigo, const QString &descricao)
{
    if (codigo <= 0) return QStringLiteral("Selecione uma cidade para incluir.");
    for (const auto &c : lista)
        if (c.codigo == codigo) return QStringLiteral("Essa cidade já esta em sua lista.");
    lista.append({codigo, descricao});
    return {};
}

// An empty list is reported in faltam, yet the save function is set all the same. Both lists are
// captured by value because that function runs after this one has returned and the caller's lists
// may be gone. The region's code arrives as chave, so it need not be known here.
GravacaoDependente CidadesDaRegiao(const QList<CidadeRegiao> &cidades, const std::optional<QList<CidadeRegiao>> &lidas)
{
    GravacaoDependente g;
    if (cidades.isEmpty()) g.faltam << RegiaoSemCidade;
    g.grava = [cidades, lidas](TDm &dm, qint64 chave) { return GravaCidadesRegiao(dm, chave, cidades, lidas); };
    return g;
}

// A group that does not exist gives nullopt, while one whose description is null gives an empty
// text, so the caller can tell them apart.
std::optional<QString> CarregaGrupoMeta(TDm &dm, int grmCodigo)
{
    const Linhas l = LeLinhas(dm, QStringLiteral("select grm_descricao from grupometa where grm_codigo = ?"), {grmCodigo});
    if (l.vazio()) return std::nullopt;
    return l.valores[0].value(0).toString();
}

// The columns are renamed to mesano and valor for LeMetas, and the highest gmv_codigo comes first.
std::vector<MetaMes> CarregaValoresGrupoMeta(TDm &dm, int grmCodigo)
{
    return LeMetas(dm,
                   QStringLiteral("select gmv_mesano mesano, gmv_valor valor from grupometavalor where grm_codigo = ? "
                                  "order by gmv_codigo desc"),
                   {grmCodigo});
}

GravacaoDependente MesesDoGrupo(const ListaMetas &metas, const QString &tela)
{
    GravacaoDependente g;
    g.grava = [metas, tela](TDm &dm, qint64 chave) {
        return GravaMetas(dm, MetasDoGrupo, chave, metas, tela);
    };
    return g;
}

// The description and the months go to one GravaRegistro call, the months as its dependent save.
// codigo works both ways: it enters as the group's key and receives back whatever key the save
// leaves in chave. That happens on failure too, so the caller should look at the outcome before
// using it.
Desfecho GravaGrupoMeta(TDm &dm, ModoCadastro modo, int &codigo, const QString &descricao, const ListaMetas &metas,
                        const QString &tela, const ValoresRegistro &lidos)
{
    const DescricaoRegistro &d = Registro(QStringLiteral("GrupoMeta"));
    qint64 chave = codigo;
    const Desfecho r =
        GravaRegistro(dm, d, modo, chave, {{d.descricao, descricao}}, tela, MesesDoGrupo(metas, tela), lidos);
    codigo = int(chave);
    return r;
}

// Uses the registered description, so the group is deleted logically, as set in descricoes(), and
// its row stays in the table.
Desfecho ExcluiGrupoMeta(TDm &dm, int codigo, const QString &tela)
{
    return ExcluiRegistro(dm, Registro(QStringLiteral("GrupoMeta")), codigo, tela);
}

QList<Ramal> BuscaRamais(TDm &dm, const QString &texto)
{
    static const ColunasRegistro<Ramal> colunas = [] {
        ColunasRegistro<Ramal> t;
        t.texto(QStringLiteral("ram_descricao"), &Ramal::descricao)
            .texto(QStringLiteral("ram_ramal"), &Ramal::ramal);
        return t;
    }();
    // The text may stand anywhere in the description: "ana" searches for "%ana%", and a typed % or
    // _ acts as a wildcard. A null text is replaced because NULL joined with || makes the whole
    // pattern NULL, which matches no row.
    return colunas.lista(dm,
                         QStringLiteral("select ram_descricao, ram_ramal from ramal where ram_codigo > 0 "
                                        "and ram_descricao like '%'||?||'%' order by ram_descricao"),
                         {texto.isNull() ? QStringLiteral("") : texto});  // an empty edit lists them all
}

}  // namespace velkor
