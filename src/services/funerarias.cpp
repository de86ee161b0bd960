/*
 * Serves the funeraria table in two ways: a description handed to the generic registry, built
 * without touching the database, and a direct read of one row joined to its city. The two share
 * nothing but the column names, so a column renamed in the table has to be changed in both. The
 * reader also brings the city's name and state, where the description holds just the city's code.
 */
#include "services/funerarias.h"

#include "core/database/colunas.h"
#include "core/database/dm.h"

#include <QSqlQuery>

namespace velkor {

// Starts from what DescricaoPadrao fills in for the table and its prefix, then overrides or
// completes it, so the assignments have to come after that call.
DescricaoRegistro DescricaoFuneraria()
{
    DescricaoRegistro d = DescricaoPadrao(QStringLiteral("Funeraria"), QStringLiteral("funeraria"), QStringLiteral("fun"));
    d.descricao = QStringLiteral("fun_nome");
    d.tamanhoDescricao = 60;
    d.rotuloDescricao = QStringLiteral("Nome");
    d.tituloLista = QStringLiteral("Funerária");
    d.tituloEditor = QStringLiteral("Cadastro de funerária");
    d.menu = QStringLiteral("Mod.Funeral > Funerária");
    d.linhaPermissao = 1088;
    d.tipoConsulta = ConsultaFuneraria;
    // Leaves a row with code 0 out of the list: 0 is what a funeral carries while no home is
    // chosen.
    d.condicaoLista = QStringLiteral("fun_codigo > 0");
    d.colunas = {{QStringLiteral("fun_codigo"), QStringLiteral("Código"), 1, {}},
                 {QStringLiteral("fun_nome"), QStringLiteral("Nome"), 2, {}},
                 {QStringLiteral("fun_fone"), QStringLiteral("Fone"), 0, {}}};
    d.perguntaExclusao = QStringLiteral("Deseja excluir essa funeraria ?");
    d.textoEmUso = QStringLiteral("Essa funerária não pode ser excluída");
    // The placeholder takes the home's code: home 7 counts as in use while some funeral row has
    // fun_codigo = 7.
    d.referencias = {{QStringLiteral("funeral"), QStringLiteral("fun_codigo"), QStringLiteral("fun_codigo = ?"),
                      QStringLiteral("funerais")}};
    d.campos = {CampoTexto("fun_endereco", "edEndereco", "Endereço", 60, true),
                CampoTexto("fun_numero", "edNumero", "Nº", 10, false),
                CampoTexto("fun_bairro", "edBairro", "Bairro", 60, true),
                CampoCodigoProprio("cid_codigo", "Cidade"),
                CampoTexto("fun_fone", "edFone", "Fone", 0, false),
                CampoTexto("fun_fax", "edFax", "Fax", 0, false),
                CampoTexto("fun_cnpj", "edCnpj", "CNPJ", 0, false),
                CampoTexto("fun_ie", "edIe", "IE", 20, true)};
    return d;
}

std::optional<DadosFuneraria> CarregaFuneraria(TDm &dm, qint64 codigo)
{
    // Built on the first call and reused afterwards; it holds member pointers, not data, so no
    // row's values linger between calls.
    static const ColunasRegistro<DadosFuneraria> colunas = [] {
        using F = DadosFuneraria;
        ColunasRegistro<F> t;
        t.inteiro(QStringLiteral("fun_codigo"), &F::codigo).codigo(QStringLiteral("cid_codigo"), &F::codigoCidade);
        const std::pair<const char *, QString F::*> textos[] = {
            {"fun_nome", &F::nome},  {"fun_endereco", &F::endereco}, {"fun_numero", &F::numero},
            {"fun_bairro", &F::bairro}, {"cid_descricao", &F::cidade}, {"cid_uf", &F::uf},
            {"fun_fone", &F::fone},  {"fun_fax", &F::fax},           {"fun_cnpj", &F::cnpj}, {"fun_ie", &F::ie}};
        for (const auto &[coluna, membro] : textos) t.texto(QString::fromLatin1(coluna), membro);
        return t;
    }();
    // The left join keeps a home whose city code matches no city; an inner join would make it look
    // missing. Each column mapped above must stay in this select.
    return colunas.primeiro(dm,
                            QStringLiteral("select f.fun_codigo, f.fun_nome, f.fun_endereco, f.fun_numero, f.fun_bairro, "
                                           "c.cid_descricao, c.cid_uf, f.fun_fone, f.fun_fax, f.fun_cnpj, f.fun_ie, f.cid_codigo "
                                           "from funeraria f left join cidade c on (c.cid_codigo = f.cid_codigo) "
                                           "where f.fun_codigo = ?"),
                            {codigo});
}

}  // namespace velkor
