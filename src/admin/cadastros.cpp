#include "admin/cadastros.h"

#include "core/base/carimbos.h"
#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"
#include "core/database/auditoria.h"
#include "core/database/dm.h"

namespace velkor {

namespace {

std::vector<DescricaoRegistro> descricoes()
{
    std::vector<DescricaoRegistro> r;

    auto cidade = DescricaoPadrao(QStringLiteral("Cidade"), QStringLiteral("cidade"), QStringLiteral("cid"));
    cidade.tituloLista = QStringLiteral("Cidade");
    cidade.tituloEditor = QStringLiteral("Cadastro de cidade");
    cidade.menu = QStringLiteral("Cadastro > Cidade");
    cidade.linhaPermissao = 1004;
    cidade.tipoConsulta = 1;
    cidade.colunas.push_back({QStringLiteral("cid_uf"), QStringLiteral("UF"), 2, {}});
    cidade.condicaoLista = QStringLiteral("cid_codigo > 0");
    ExclusaoLogica(cidade, QStringLiteral("cid"));
    cidade.perguntaExclusao = QStringLiteral("Deseja excluir essa cidade ?");
    auto uf = CampoEditor(QStringLiteral("cid_uf"), QStringLiteral("cbUf"), QStringLiteral("UF"), TipoCampo::Opcao);
    uf.itens = UnidadesFederativas();
    uf.padrao = QStringLiteral("PR");
    cidade.campos = {uf};
    r.push_back(cidade);

    auto bairro = DescricaoPadrao(QStringLiteral("Bairro"), QStringLiteral("bairro"), QStringLiteral("bai"));
    bairro.tituloLista = QStringLiteral("Bairro");
    bairro.tituloEditor = QStringLiteral("Cadastro de bairros");
    bairro.menu = QStringLiteral("Cadastro > Bairro");
    bairro.linhaPermissao = 1003;
    bairro.tipoConsulta = 6;
    bairro.condicaoLista = QStringLiteral("BAI_CODIGO > 0");
    ExclusaoLogica(bairro, QStringLiteral("bai"));
    bairro.perguntaExclusao = QStringLiteral("Deseja excluir esse bairro ?");
    bairro.auditaGravacao = true;
    r.push_back(bairro);

    auto equipe = DescricaoPadrao(QStringLiteral("Equipe"), QStringLiteral("equipe"), QStringLiteral("equ"));
    equipe.tituloLista = QStringLiteral("Equipe");
    equipe.tituloEditor = QStringLiteral("Cadastro de equipe");
    equipe.menu = QStringLiteral("Cadastro > Equipe");
    equipe.linhaPermissao = 1005;
    equipe.tipoConsulta = 3;
    equipe.condicaoLista = QStringLiteral("equ_codigo > 0");
    equipe.perguntaExclusao = QStringLiteral("Deseja excluir essa equipe ?");
    equipe.textoEmUso = QStringLiteral("Essa equipe não pode ser excluída");
    equipe.referencias = {{QStringLiteral("colaborador"), QStringLiteral("equ_codigo"), QStringLiteral("equ_codigo = ?"),
                           QStringLiteral("colaboradores")}};
    r.push_back(equipe);

    auto plano = DescricaoPadrao(QStringLiteral("Plano"), QStringLiteral("plano"), QStringLiteral("pla"));
    plano.tituloLista = QStringLiteral("Planos");
    plano.tituloEditor = QStringLiteral("Cadastro de planos");
    plano.menu = QStringLiteral("Cadastro > Planos");
    plano.linhaPermissao = 1008;
    plano.tipoConsulta = 7;
    plano.colunas = {{QStringLiteral("pla_codigo"), QStringLiteral("Código"), 1, {}},
                     {QStringLiteral("pla_descricao"), QStringLiteral("Plano"), 2, {}},
                     {QStringLiteral("pla_valor"), QStringLiteral("Valor"), 0, QStringLiteral(",0.00")}};
    plano.condicaoLista = QStringLiteral("pla_codigo > 0");
    ExclusaoLogica(plano, QStringLiteral("pla"), QStringLiteral("pla_micrologexclusao"));
    plano.perguntaExclusao = QStringLiteral("Deseja excluir esse plano ?");
    plano.auditaGravacao = true;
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
    plano.campos.back().aba = QStringLiteral("&2 - Informação de desconto");
    r.push_back(plano);

    auto produto = DescricaoPadrao(QStringLiteral("Produto"), QStringLiteral("produto"), QStringLiteral("pro"));
    produto.tamanhoDescricao = 60;
    produto.tituloLista = QStringLiteral("Produto");
    produto.tituloEditor = QStringLiteral("Cadastro de produto/serviço");
    produto.menu = QStringLiteral("Mod.Funeral > Produto; Mod.Empréstimo > Produto");
    produto.linhaPermissao = 1089;
    produto.colunas.push_back({QStringLiteral("pro_valor"), QStringLiteral("Valor"), 0, QStringLiteral(",0.00")});
    produto.colunasOcultas = {QStringLiteral("pro_natureza"), QStringLiteral("pro_emprestimo")};
    produto.condicaoLista = QStringLiteral("PRO_CODIGO > 0");
    produto.condicaoVariavel = [] {
        return sessao().TipoProduto == 1 ? QStringLiteral("produto.pro_emprestimo = 1")
                                         : QStringLiteral("coalesce(produto.pro_emprestimo,0) = 0");
    };
    produto.permissaoVariavel = [] { return LinhaPermissaoProduto(sessao().TipoProduto); };
    produto.perguntaExclusao = QStringLiteral("Deseja excluir esse produto ?");
    produto.textoEmUso = QStringLiteral("Esse produto não pode ser excluído");
    // Item tables of the funeral and loan modules; skipped until they exist.
    produto.referencias = {{QStringLiteral("funeralitens"), QStringLiteral("pro_codigo"), QStringLiteral("pro_codigo = ?"),
                            QStringLiteral("itens de funerais")},
                           {QStringLiteral("emprestimoproduto"), QStringLiteral("pro_codigo"),
                            QStringLiteral("pro_codigo = ?"), QStringLiteral("itens de empréstimos")}};
    auto natureza = CampoEditor(QStringLiteral("pro_natureza"), QStringLiteral("cbNatureza"), QStringLiteral("Natureza"),
                                TipoCampo::Indice);
    natureza.itens = {QStringLiteral("PRODUTO"), QStringLiteral("SERVIÇO")};
    natureza.padrao = QStringLiteral("0");
    auto estoque =
        CampoEditor(QStringLiteral("pro_estoque"), QStringLiteral("edEstoque"), QStringLiteral("Estoque"), TipoCampo::Inteiro);
    estoque.padrao = QStringLiteral("0");
    auto emprestimo = CampoEditor(QStringLiteral("pro_emprestimo"), {}, {}, TipoCampo::Inteiro);
    emprestimo.somenteInclusao = true;
    produto.campos = {CampoEditor(QStringLiteral("pro_valor"), QStringLiteral("edValor"), QStringLiteral("Valor"),
                                  TipoCampo::Valor, 0, true),
                      estoque, natureza, emprestimo};
    r.push_back(produto);

    auto regiao = DescricaoPadrao(QStringLiteral("Regiao"), QStringLiteral("regiao"), QStringLiteral("reg"));
    regiao.tituloLista = QStringLiteral("Região");
    regiao.tituloEditor = QStringLiteral("Cadastro de região");
    regiao.menu = QStringLiteral("Cadastro > Região");
    regiao.linhaPermissao = 1170;
    regiao.tipoConsulta = 24;
    ExclusaoLogica(regiao, QStringLiteral("reg"));
    regiao.perguntaExclusao = QStringLiteral("Deseja excluir essa região ?");
    regiao.auditaGravacao = true;
    r.push_back(regiao);

    auto grupo = DescricaoPadrao(QStringLiteral("GrupoMeta"), QStringLiteral("grupometa"), QStringLiteral("grm"));
    grupo.classeLista = QStringLiteral("TfrmGrupoMeta");
    grupo.tituloLista = QStringLiteral("Grupo de meta");
    grupo.tituloEditor = QStringLiteral("Cadastro de grupo de meta");
    grupo.menu = QStringLiteral("Cadastro > Grupo de meta");
    grupo.linhaPermissao = 1176;
    grupo.tipoConsulta = 25;
    ExclusaoLogica(grupo, QStringLiteral("grm"));
    grupo.perguntaExclusao = QStringLiteral("Deseja excluir esse grupo ?");
    grupo.auditaGravacao = true;
    r.push_back(grupo);

    auto setor = DescricaoPadrao(QStringLiteral("Setor"), QStringLiteral("setor"), QStringLiteral("set"));
    setor.tituloLista = QStringLiteral("Setor");
    setor.tituloEditor = QStringLiteral("Cadastro de setor");
    setor.menu = QStringLiteral("Mód.Convênio > Setor");
    setor.linhaPermissao = 1177;
    setor.tipoConsulta = 26;
    setor.condicaoLista = QStringLiteral("set_codigo > 0");
    ExclusaoLogica(setor, QStringLiteral("set"));
    setor.perguntaExclusao = QStringLiteral("Deseja excluir esse setor ?");
    setor.auditaGravacao = true;
    r.push_back(setor);

    auto parentesco = DescricaoPadrao(QStringLiteral("Parentesco"), QStringLiteral("parentesco"), QStringLiteral("prt"));
    parentesco.tituloLista = QStringLiteral("Parentesco");
    parentesco.tituloEditor = QStringLiteral("Cadastro de parentesco");
    parentesco.menu = QStringLiteral("Cadastro > Parentesco");
    parentesco.linhaPermissao = 1007;
    parentesco.colunas.push_back({QStringLiteral("prt_idadelimite"), QStringLiteral("Idade limite"), 0, {}});
    parentesco.condicaoLista = QStringLiteral("prt_codigo > 0");
    ExclusaoLogica(parentesco, QStringLiteral("prt"));
    parentesco.perguntaExclusao = QStringLiteral("Deseja excluir esse parentesco ?");
    parentesco.reautenticaAposPergunta = true;
    auto idade = CampoEditor(QStringLiteral("prt_idadelimite"), QStringLiteral("edIdadeLimite"),
                             QStringLiteral("Idade limite"), TipoCampo::Inteiro, 0, true);
    idade.padrao = QStringLiteral("0");
    parentesco.campos = {idade};
    r.push_back(parentesco);

    auto motivo = DescricaoPadrao(QStringLiteral("MotivoCancelamento"), QStringLiteral("motivocancelamento"),
                                  QStringLiteral("mco"));
    motivo.tituloLista = QStringLiteral("Motivo cancelamento");
    motivo.tituloEditor = QStringLiteral("Cadastro de motivo de cancelamento");
    motivo.menu = QStringLiteral("Cadastro > Motivo cancelamento");
    motivo.linhaPermissao = 1162;
    motivo.condicaoLista = QStringLiteral("mco_codigo > 0");
    ExclusaoLogica(motivo, QStringLiteral("mco"));
    motivo.perguntaExclusao = QStringLiteral("Deseja excluir esse motivo ?");
    r.push_back(motivo);

    auto ramal = DescricaoPadrao(QStringLiteral("Ramal"), QStringLiteral("ramal"), QStringLiteral("ram"));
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
    auto numero = CampoEditor(QStringLiteral("ram_ramal"), QStringLiteral("edRamal"), QStringLiteral("Ramal"),
                              TipoCampo::Texto, 100, true);
    numero.maiusculo = true;
    ramal.campos = {numero};
    r.push_back(ramal);

    return r;
}

std::vector<MetaMes> leMetas(const Linhas &l)
{
    std::vector<MetaMes> r;
    for (const auto &linha : l.valores) r.push_back({linha.value(0).toString(), Money::fromVariant(linha.value(1))});
    return r;
}

}  // namespace

void RegistraDescricoesCadastros()
{
    for (auto &d : descricoes()) RegistraRegistro(std::move(d));
}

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

int LinhaPermissaoProduto(int tipoProduto) { return tipoProduto == 1 ? 1132 : 1089; }

bool MostraAbaDesconto(const QString &empParametro) { return empParametro.size() >= 11 && empParametro.at(10) == u'1'; }

QList<CidadeRegiao> CarregaCidadesRegiao(TDm &dm, qint64 regiao)
{
    QList<CidadeRegiao> lista;
    const Linhas l = LeLinhas(dm,
                              QStringLiteral("select regiaocidade.cid_codigo,cid_descricao from regiaocidade join cidade on "
                                             "(cidade.cid_codigo = regiaocidade.cid_codigo) where reg_codigo = ? "
                                             "order by rci_codigo"),
                              {regiao});
    for (const auto &linha : l.valores) lista.append({linha.value(0).toLongLong(), linha.value(1).toString()});
    return lista;
}

void GravaCidadesRegiao(TDm &dm, qint64 regiao, const QList<CidadeRegiao> &cidades)
{
    dm.executa(QStringLiteral("delete from regiaocidade where reg_codigo = ?"), {regiao});
    const QString sql = QStringLiteral("insert into regiaocidade (reg_codigo,cid_codigo,rci_codigo) values (?,?,?)");
    int posicao = 0;
    for (const auto &c : cidades) dm.executa(sql, {regiao, c.codigo, ++posicao});
}

QString IncluiCidadeLista(QList<CidadeRegiao> &lista, qint64 codigo, const QString &descricao)
{
    if (codigo <= 0) return QStringLiteral("Selecione uma cidade para incluir.");
    for (const auto &c : lista)
        if (c.codigo == codigo) return QStringLiteral("Essa cidade já esta em sua lista.");
    lista.append({codigo, descricao});
    return {};
}

GravacaoDependente CidadesDaRegiao(const QList<CidadeRegiao> &cidades)
{
    GravacaoDependente g;
    if (cidades.isEmpty()) g.faltam << RegiaoSemCidade;
    g.grava = [cidades](TDm &dm, qint64 chave) { GravaCidadesRegiao(dm, chave, cidades); };
    return g;
}

std::optional<QString> CarregaGrupoMeta(TDm &dm, int grmCodigo)
{
    const Linhas l = LeLinhas(dm, QStringLiteral("select grm_descricao from grupometa where grm_codigo = ?"), {grmCodigo});
    if (l.vazio()) return std::nullopt;
    return l.valores[0].value(0).toString();
}

std::vector<MetaMes> CarregaValoresGrupoMeta(TDm &dm, int grmCodigo)
{
    return leMetas(LeLinhas(dm,
                            QStringLiteral("select gmv_mesano, gmv_valor from grupometavalor where grm_codigo = ? "
                                           "order by gmv_codigo desc"),
                            {grmCodigo}));
}

GravacaoDependente MesesDoGrupo(const ListaMetas &metas, const QString &tela)
{
    GravacaoDependente g;
    g.grava = [metas, tela](TDm &dm, qint64 chave) {
        dm.executa(QStringLiteral("delete from grupometavalor where grm_codigo = ?"), {chave});
        const QString sql = QStringLiteral("insert into grupometavalor (gmv_codigo,grm_codigo,gmv_mesano,gmv_valor,"
                                           "gmv_dthrinclusao,gmv_microlog) "
                                           "values (gen_id(gen_grupometavalor,1),?,?,?,current_timestamp,?)");
        for (const auto &m : metas.itens())
            dm.executa(sql, {chave, TextoValor(m.mesAno, true), m.valor.toVariant(), TextoValor(UsuarioLog(), true)});
        for (const auto &m : metas.removidas()) GravaLogSql(TextoExclusaoMeta(m), tela);
    };
    return g;
}

Desfecho GravaGrupoMeta(TDm &dm, ModoCadastro modo, int &codigo, const QString &descricao, const ListaMetas &metas,
                        const QString &tela)
{
    const DescricaoRegistro &d = Registro(QStringLiteral("GrupoMeta"));
    qint64 chave = codigo;
    const Desfecho r = GravaRegistro(dm, d, modo, chave, {{d.descricao, descricao}}, tela, MesesDoGrupo(metas, tela));
    codigo = int(chave);
    return r;
}

Desfecho ExcluiGrupoMeta(TDm &dm, int codigo, const QString &tela)
{
    return ExcluiRegistro(dm, Registro(QStringLiteral("GrupoMeta")), codigo, tela);
}

QList<Ramal> BuscaRamais(TDm &dm, const QString &texto)
{
    QList<Ramal> lista;
    const Linhas l = LeLinhas(dm,
                              QStringLiteral("select ram_descricao, ram_ramal from ramal where ram_codigo > 0 "
                                             "and ram_descricao like '%'||?||'%' order by ram_descricao"),
                              {texto.isNull() ? QStringLiteral("") : texto});  // an empty edit lists them all
    for (const auto &linha : l.valores) lista.append({linha.value(0).toString(), linha.value(1).toString()});
    return lista;
}

}  // namespace velkor
