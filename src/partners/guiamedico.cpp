/*
 * Describes two registries, specialities and clinics, as DescricaoRegistro values for the generic
 * registry code, and looks up one clinic's city. Each description starts from DescricaoPadrao,
 * given a caption, a table name and a column prefix, and then sets by hand the captions,
 * permission line, list condition and fields that belong to that registry. The referencias lists
 * name the tables and the condition that tie a row to other records, next to the text for a record
 * in use. Column names are plain text here, so a renamed column has to be followed by hand in
 * every list that uses it.
 */
#include "partners/guiamedico.h"

#include "core/database/linhas.h"

namespace velkor {

DescricaoRegistro DescricaoEspecialidade()
{
    DescricaoRegistro d =
        DescricaoPadrao(QStringLiteral("Especialidade"), QStringLiteral("especialidade"), QStringLiteral("esp"));
    d.tituloLista = QStringLiteral("Especialidade");
    d.tituloEditor = QStringLiteral("Cadastro de especialidade");
    d.menu = QStringLiteral("Cadastro > Guia médico > Especialidade");
    d.linhaPermissao = PermissaoEspecialidade;
    d.tipoConsulta = ConsultaEspecialidade;
    // Rows with code 0 or a negative code stay out of the list.
    d.condicaoLista = QStringLiteral("esp_codigo > 0");
    d.perguntaExclusao = QStringLiteral("Deseja excluir essa especialidade ?");
    d.textoEmUso = QStringLiteral("Essa especialidade não pode ser excluída");
    // Tables of the clinic's agenda come later: each is counted once it exists.
    d.referencias = {
        {QStringLiteral("medicoespecialidade"), QStringLiteral("esp_codigo"), QStringLiteral("esp_codigo = ?"),
         QStringLiteral("médicos")},
        {QStringLiteral("colaboradorespecialidade"), QStringLiteral("esp_codigo"), QStringLiteral("esp_codigo = ?"),
         QStringLiteral("colaboradores")},
        {QStringLiteral("colaboradoragenda"), QStringLiteral("esp_codigo"), QStringLiteral("esp_codigo = ?"),
         QStringLiteral("agendas")},
    };
    return d;
}

DescricaoRegistro DescricaoClinica()
{
    DescricaoRegistro d = DescricaoPadrao(QStringLiteral("Clinica"), QStringLiteral("clinica"), QStringLiteral("cli"));
    // The clinic's name is in cli_nome, so the description column is set by name here.
    d.descricao = QStringLiteral("cli_nome");
    d.rotuloDescricao = QStringLiteral("Clinica");
    d.tituloLista = QStringLiteral("Clínica");
    d.tituloEditor = QStringLiteral("Cadastro de clinica");
    d.menu = QStringLiteral("Cadastro > Guia médico > Clinica");
    d.linhaPermissao = PermissaoClinica;
    d.tipoConsulta = ConsultaClinica;
    // The condition names cli_codigo without a table, which works because the derived table
    // "lista" below carries every column of clinica. Its coalesce calls matter: || with a null
    // operand gives null, so without them a missing number would blank the whole address. With
    // them, "RUA A" without a number comes out as "RUA A, ".
    d.condicaoLista = QStringLiteral("cli_codigo > 0");
    // Only clinics whose city exists are listed; the city ("MARINGA - PR") is
    // searched but shown on the detail page alone, with the address and phones.
    d.origemLista = QStringLiteral(
        "(select clinica.*, "
        "coalesce(cidade.cid_descricao, '') || ' - ' || coalesce(cidade.cid_uf, '') as cid_descricao, "
        "coalesce(clinica.cli_endereco, '') || ', ' || coalesce(clinica.cli_numero, '') as cli_enderecocompleto "
        "from clinica inner join cidade on (cidade.cid_codigo = clinica.cid_codigo)) lista");
    // cid_descricao is the text joined in origemLista, city and state together, not the bare
    // column of cidade.
    d.colunas = {{QStringLiteral("cli_codigo"), QStringLiteral("Código"), 1, {}},
                 {QStringLiteral("cli_nome"), QStringLiteral("Clínica"), 2, {}},
                 {QStringLiteral("cid_descricao"), QStringLiteral("Cidade"), 2, {}, false}};
    // cli_enderecocompleto exists only as an alias in origemLista; the two must change together.
    d.colunasOcultas = {QStringLiteral("cli_enderecocompleto"), QStringLiteral("cli_cep"), QStringLiteral("cli_bairro"),
                        QStringLiteral("cli_fone1"), QStringLiteral("cli_fone2"), QStringLiteral("cli_fone3")};
    d.perguntaExclusao = QStringLiteral("Deseja excluir essa clínica ?");
    d.textoEmUso = QStringLiteral("Essa clínica não pode ser excluída");
    d.referencias = {{QStringLiteral("medicoclinica"), QStringLiteral("cli_codigo"), QStringLiteral("cli_codigo = ?"),
                      QStringLiteral("médicos")}};
    d.campos = {CampoTexto("cli_fone1", "edFone1", "Fone 1", 0, false),
                CampoTexto("cli_fone2", "edFone2", "Fone 2", 0, false),
                CampoTexto("cli_fone3", "edFone3", "Fone 3", 0, false),
                CampoTexto("cli_cep", "edCep", "CEP", 0, false),
                CampoTexto("cli_endereco", "edEndereco", "Endereço", 100, true),
                CampoTexto("cli_numero", "edNumero", "Nº", 15, false),
                CampoTexto("cli_complemento", "edComplemento", "Complemento", 100, true),
                CampoTexto("cli_bairro", "edBairro", "Bairro", 100, true),
                CampoCodigoProprio("cid_codigo", "Cidade")};
    return d;
}

// Gives 0 both for a clinic that is not found and for one whose cid_codigo is null, since a null
// value converts to 0, so the caller can't tell the two apart. The empty test must come before
// valores[0], which has no element when no row was read.
qint64 CidadeClinica(TDm &dm, qint64 clinica)
{
    const Linhas l = LeLinhas(dm, QStringLiteral("select cid_codigo from clinica where cli_codigo = ?"), {clinica});
    return l.vazio() ? 0 : l.valores[0].value(0).toLongLong();
}

}  // namespace velkor
