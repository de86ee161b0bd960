/*
 * Builds the descriptions that drive three registries: unit types, units and company e-mails. Each
 * function starts from what DescricaoPadrao returns for a table and its column prefix, then
 * overrides titles, permission, list source, columns and edit fields. Where the list shows text
 * from another table, the list source is a joined subselect named lista, so the column names below
 * it must match what that subselect exposes. The two functions at the end read straight from the
 * tables the codes that a unit or an e-mail points to.
 */
#include "partners/appcliente.h"

#include "core/database/linhas.h"

namespace velkor {

namespace {

// Every text of the app's tables is kept in upper case.
CampoRegistro texto(const char *coluna, const char *controle, const char *rotulo, int tamanho)
{
    return CampoTexto(coluna, controle, rotulo, tamanho, true);
}

// Sets the question and the second authentication together, so that no registry here asks the one
// without demanding the other.
void excluiAposPergunta(DescricaoRegistro &d, const QString &pergunta)
{
    d.perguntaExclusao = pergunta;
    d.reautenticaAposPergunta = true;
}

}  // namespace

DescricaoRegistro DescricaoAppTipoUnidade()
{
    DescricaoRegistro d = DescricaoPadrao(QStringLiteral("AppTipoUnidade"), QStringLiteral("unidadetipo"),
                                          QStringLiteral("uti"));
    d.tituloLista = QStringLiteral("Tipo de unidade");
    d.tituloEditor = QStringLiteral("FrmCadAppTipoUnidade");
    d.menu = QStringLiteral("Administrador > App Cliente > Cadastro > Tipo de unidade");
    d.linhaPermissao = PermissaoAppTipoUnidade;
    d.tipoConsulta = ConsultaAppTipoUnidade;
    d.condicaoLista = QStringLiteral("uti_codigo > 0");
    excluiAposPergunta(d, QStringLiteral("Deseja excluir essa unidade ?"));
    d.textoEmUso = QStringLiteral("Esse tipo de unidade não pode ser excluído");
    // Units point to their type through uti_codigo; this entry names that link, with the type's
    // code as the parameter, and "unidades" as the word for what still uses it.
    d.referencias = {{QStringLiteral("unidade"), QStringLiteral("uti_codigo"), QStringLiteral("uti_codigo = ?"),
                      QStringLiteral("unidades")}};
    return d;
}

DescricaoRegistro DescricaoAppUnidade()
{
    DescricaoRegistro d =
        DescricaoPadrao(QStringLiteral("AppUnidade"), QStringLiteral("unidade"), QStringLiteral("uni"));
    d.rotuloDescricao = QStringLiteral("Nome");
    d.tituloLista = QStringLiteral("Unidade");
    d.tituloEditor = QStringLiteral("Cadastro de unidade");
    d.menu = QStringLiteral("Administrador > App Cliente > Cadastro > Unidade");
    d.linhaPermissao = PermissaoAppUnidade;
    d.tipoConsulta = ConsultaAppUnidade;
    d.condicaoLista = QStringLiteral("uni_codigo > 0");
    // Only units whose type and city exist are listed.
    d.origemLista = QStringLiteral(
        "(select unidade.*, unidadetipo.uti_descricao, cidade.cid_descricao, "
        "coalesce(unidade.uni_endereco, '') || ', ' || coalesce(unidade.uni_numero, '') as uni_enderecocompleto "
        "from unidade inner join unidadetipo on (unidadetipo.uti_codigo = unidade.uti_codigo) "
        "inner join cidade on (cidade.cid_codigo = unidade.cid_codigo)) lista");
    // uti_descricao and cid_descricao are not columns of unidade: they exist here because the
    // subselect above joins the type and the city. A column added to this list must be exposed
    // there as well.
    d.colunas = {{QStringLiteral("uni_codigo"), QStringLiteral("Código"), 1, {}},
                 {QStringLiteral("uni_descricao"), QStringLiteral("Descrição"), 2, {}},
                 {QStringLiteral("uti_descricao"), QStringLiteral("Tipo de unidade"), 2, {}},
                 {QStringLiteral("cid_descricao"), QStringLiteral("Cidade"), 2, {}}};
    // uni_enderecocompleto is computed in the subselect. Each part goes through coalesce because
    // joining text with a null gives null in SQL: a street "RUA A" without a number yields "RUA A,
    // " instead of losing the street.
    d.colunasOcultas = {QStringLiteral("uni_enderecocompleto"), QStringLiteral("uni_bairro"),
                        QStringLiteral("uni_fone"), QStringLiteral("uni_foneplantao"), QStringLiteral("uni_whatsapp")};
    excluiAposPergunta(d, QStringLiteral("Deseja excluir essa unidade ?"));
    d.campos = {texto("uni_fone", "edFone", "Fone", 0),
                texto("uni_foneplantao", "edFonePlantao", "Plantão", 0),
                texto("uni_whatsapp", "edWhatsApp", "WhatsApp", 0),
                texto("uni_endereco", "edEndereco", "Endereço", 100),
                texto("uni_numero", "edNumero", "Nº", 20),
                texto("uni_bairro", "edBairro", "Bairro", 100),
                texto("uni_complemento", "edComplemento", "Complemento", 100),
                CampoCodigoProprio("cid_codigo", "Cidade"),
                CampoCodigoProprio("uti_codigo", "Tp.Unidade")};
    return d;
}

DescricaoRegistro DescricaoEmpresaMail()
{
    DescricaoRegistro d = DescricaoPadrao(QStringLiteral("EmpresaMail"), QStringLiteral("empresamailapp"),
                                          QStringLiteral("emt"));
    d.descricao = QStringLiteral("emt_titulo");
    d.rotuloDescricao = QStringLiteral("Título");
    d.classeEditor = QStringLiteral("TFrmCadAppEmpresaMail");
    d.tituloLista = QStringLiteral("Empresa e-mail");
    d.tituloEditor = QStringLiteral("Cadastro de email para empresa");
    d.menu = QStringLiteral("Administrador > App Cliente > Cadastro > Email para as empresas");
    d.linhaPermissao = PermissaoEmpresaMail;
    d.condicaoLista = QStringLiteral("emp_codigo > 0");
    // The subselect names its four columns one by one, so a new list column has to be added here
    // first. The inner join leaves out an e-mail whose company does not exist, and it also
    // supplies the emp_codigo that the list condition tests.
    d.origemLista = QStringLiteral(
        "(select empresamailapp.emt_codigo, empresamailapp.emt_titulo, empresa.emp_codigo, empresa.emp_razao "
        "from empresamailapp inner join empresa on (empresa.emp_codigo = empresamailapp.emp_codigo)) lista");
    d.colunas = {{QStringLiteral("emt_codigo"), QStringLiteral("Código"), 1, {}},
                 {QStringLiteral("emp_razao"), QStringLiteral("Empresa"), 2, {}},
                 {QStringLiteral("emt_titulo"), QStringLiteral("Título"), 2, {}}};
    excluiAposPergunta(d, QStringLiteral("Deseja excluir esse email ?"));
    d.campos = {texto("emt_email", "edEmail", "E-Mail", 5000), texto("emt_cc", "edCc", "CC", 5000),
                CampoCodigoProprio("emp_codigo", "Empresa")};
    // Picks the e-mail address by its position in the list just assigned, so this must come after
    // that assignment, and putting another field first would move the requirement to it.
    d.campos[0].obrigatorio = true;
    return d;
}

// Gives the city first and the type second, in the order of the select. An unknown unit gives {0,
// 0}, and a null code in the row also reads as 0, so a caller cannot tell the two cases apart.
std::pair<qint64, qint64> CidadeETipoDaUnidade(TDm &dm, qint64 unidade)
{
    const Linhas l =
        LeLinhas(dm, QStringLiteral("select cid_codigo, uti_codigo from unidade where uni_codigo = ?"), {unidade});
    if (l.vazio()) return {0, 0};
    return {l.valores[0].value(0).toLongLong(), l.valores[0].value(1).toLongLong()};
}

// An e-mail that is not found and one with a null company code both come back as 0.
qint64 EmpresaDoEmailApp(TDm &dm, qint64 email)
{
    const Linhas l = LeLinhas(dm, QStringLiteral("select emp_codigo from empresamailapp where emt_codigo = ?"), {email});
    return l.vazio() ? 0 : l.valores[0].value(0).toLongLong();
}

}  // namespace velkor
