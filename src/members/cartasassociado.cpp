/*
 * Builds the letters a member signs, on a dependant's inclusion or exclusion, a transfer or a
 * cancellation, and the title of the event that goes with their printing. RelatorioCarta loads the
 * holder, writes the page header, adds the paragraphs of the chosen document from the top down and
 * closes with date and signature. The texts are filled in while the report is built, so it carries
 * no rows of data. The holder's description is shared by the four letters, and the dependant's
 * query by both functions.
 */
#include "members/cartasassociado.h"

#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/base/textos.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/report/figuras.h"
#include "members/desenhoimpresso.h"
#include "members/documentosassociado.h"

namespace velkor {

using namespace relatorio;

namespace {

// The header of the letters: logo, the company's name, address and phone.
void cabecalhoCarta(Relatorio &r, TDm &dm)
{
    const TInfoEmp &emp = sessao().InfoEmp;
    Banda &c = r.cabecalhoPagina;
    c.altura = 26;
    // The control is created with an empty image to fix its place and size; CarregaLogo then
    // receives it to fill in the company's logo.
    Controle &logo = c.imagem(0, 0, 35, 20, QImage());
    CarregaLogo(logo, dm);
    Controle &t = c.rotulo(38, 0, 150, 7, emp.Emp_Razao);
    t.fonte = impresso::FonteTitulo;
    c.rotulo(38, 8, 150, 5, emp.Emp_Logradouro + QStringLiteral(" - ") + emp.Emp_Bairro + QStringLiteral("-") +
                                emp.Emp_CidadeUF);
    c.rotulo(38, 13, 150, 5, QStringLiteral("Telefone: ") + emp.Emp_Fone);
    c.linha(0, 24, 190, 24);
}

// A paragraph that grows with its text.
Controle &paragrafo(Banda &b, double y, const QString &texto, double altura = 5)
{
    Controle &c = b.rotulo(0, y, 190, altura, texto);
    c.cresce = true;
    c.fonte = Fonte{QStringLiteral("Arial"), 10};
    return c;
}

QString textoDoTitular(const QVariantMap &t)
{
    // A column that is null or missing gives an empty text, so the sentence is still built, with a
    // gap in that place.
    auto v = [&t](const char *c) { return t.value(QString::fromLatin1(c)).toString(); };
    // The eight values go into a single arg call, which replaces the markers in one pass. With
    // chained calls, a "%2" typed inside a name would be taken for a marker.
    return QStringLiteral("%1, portador(a) do CPF %2 e RG %3, residente à %4, %5 - %6, titular do contrato nº %7, "
                          "cadastrado em %8")
        .arg(v("PES_NOME"), v("PES_CPFCNPJ"), v("PES_RGIE"), v("PES_ENDERECO"), v("CID_DESCRICAO"), v("CID_UF"),
             v("PES_CONTRATO"), formataData(t.value(QStringLiteral("PES_DTCADASTRO")).toDate()));
}

// The left join keeps a member without a city. Street and number are coalesced because in SQL
// joining a null to a text makes the whole text null.
Linhas carregaTitular(TDm &dm, qint64 membro)
{
    return LeLinhas(dm,
                    QStringLiteral(
                        "select p.pes_nome, p.pes_cpfcnpj, p.pes_rgie, "
                        "coalesce(p.pes_endereco, '') || ', ' || coalesce(p.pes_numero, '') as pes_endereco, "
                        "c.cid_descricao, c.cid_uf, p.pes_contrato, p.pes_dtcadastro "
                        "from pessoa p left join cidade c on c.cid_codigo = p.cid_codigo "
                        "where p.pes_codigo = ? and p.pes_natureza = 1"),
                    {membro});
}

// Looks the dependant up by member and dependant code together, so a code that belongs to another
// member's dependant finds nothing. The left joins keep one without kinship, district or city.
Linhas carregaDependente(TDm &dm, qint64 membro, int dependente)
{
    return LeLinhas(
        dm,
        QStringLiteral(
            "select d.dep_codigo, d.dep_nome, pr.prt_descricao, d.dep_dtcadastro, "
            "case when d.dep_sexo = 0 then 'MASCULINO' else 'FEMININO' end as dep_sexo, d.dep_cpf, d.dep_rg, "
            "d.dep_rgorgexp, d.dep_dtnascimento, d.dep_estcivil, d.dep_profissao, d.dep_religiao, d.dep_endereco, "
            "d.dep_numero, d.dep_cep, b.bai_descricao, c.cid_descricao, c.cid_uf, d.dep_fone, d.dep_celular "
            "from dependente d left join parentesco pr on pr.prt_codigo = d.prt_codigo "
            "left join bairro b on b.bai_codigo = d.bai_codigo left join cidade c on c.cid_codigo = d.cid_codigo "
            "where d.pes_codigo = ? and d.dep_codigo = ?"),
        {membro, dependente});
}

}  // namespace

// Gives null when the holder is not found, when a dependant's letter has no such dependant, or
// when the number is none of the four documents. The date comes from the caller; `dependente`
// matters just to the two dependant letters and `motivo` to the cancellation.
std::unique_ptr<Relatorio> RelatorioCarta(TDm &dm, int documento, qint64 membro, int dependente,
                                          const QString &motivo, const QDate &hoje)
{
    using namespace impresso;
    const TInfoEmp &emp = sessao().InfoEmp;
    const Linhas tit = carregaTitular(dm, membro);
    if (tit.vazio()) return nullptr;
    const QVariantMap t = tit.registro(0);
    auto r = std::make_unique<Relatorio>();
    cabecalhoCarta(*r, dm);
    Banda &b = r->titulo;
    // The top of the next paragraph. Each call of par moves it down by 12, so the order of the
    // calls is the order on the page. A cancellation has paragraphs at 2, 14 and 26 and leaves it
    // at 38.
    double y = 2;
    auto par = [&](const QString &texto) {
        paragrafo(b, y, texto);
        y += 12;
    };
    const QString data = emp.Emp_CidadeUF + QStringLiteral(", ") + impresso::DataPorExtenso(hoje);
    switch (documento) {
    case ExclusaoDependente:
    case InclusaoDependente: {
        const Linhas dep = carregaDependente(dm, membro, dependente);
        if (dep.vazio()) return nullptr;
        const QVariantMap d = dep.registro(0);
        auto v = [&d](const char *c) { return d.value(QString::fromLatin1(c)).toString(); };
        // Both letters share the address line and the request; they part at the dependant's data,
        // one line for an exclusion and three for an inclusion.
        const bool exclusao = documento == ExclusaoDependente;
        r->nome = exclusao ? QStringLiteral("Exclusão de dependente") : QStringLiteral("Inclusão de dependente");
        par(QStringLiteral("Á: ") + emp.Emp_Razao);
        par(QStringLiteral("Eu, %1, venho por meio desta solicitar a %2 do dependente abaixo relacionado.")
                .arg(textoDoTitular(t), exclusao ? QStringLiteral("exclusão") : QStringLiteral("inclusão")));
        if (exclusao) {
            par(QStringLiteral("Código: %1   Nome: %2   Grau: %3   Inclusão: %4")
                    .arg(v("DEP_CODIGO"), v("DEP_NOME"), v("PRT_DESCRICAO"),
                         formataData(d.value(QStringLiteral("DEP_DTCADASTRO")).toDate())));
        } else {
            // A null status stays blank. Without the test toInt would turn it into 0, and the
            // letter would state whatever status has that code.
            const QString estadoCivil = d.value(QStringLiteral("DEP_ESTCIVIL")).isNull()
                                            ? QString()
                                            : EstadoCivil(d.value(QStringLiteral("DEP_ESTCIVIL")).toInt());
            par(QStringLiteral("Nome: %1   Sexo: %2   CPF: %3   RG: %4   Órgão emissor: %5")
                    .arg(v("DEP_NOME"), v("DEP_SEXO"), v("DEP_CPF"), v("DEP_RG"), v("DEP_RGORGEXP")));
            par(QStringLiteral("Nascimento: %1   Estado civil: %2   Profissão: %3   Parentesco: %4   Religião: %5")
                    .arg(formataData(d.value(QStringLiteral("DEP_DTNASCIMENTO")).toDate()), estadoCivil,
                         v("DEP_PROFISSAO"), v("PRT_DESCRICAO"), v("DEP_RELIGIAO")));
            par(QStringLiteral("Endereço: %1, %2   CEP: %3   Bairro: %4   Cidade: %5 - %6   Fone: %7   Celular: %8")
                    .arg(v("DEP_ENDERECO"), v("DEP_NUMERO"), v("DEP_CEP"), v("BAI_DESCRICAO"), v("CID_DESCRICAO"),
                         v("CID_UF"), v("DEP_FONE"), v("DEP_CELULAR")));
        }
        break;
    }
    case DeclaracaoTransferencia:
        r->nome = QStringLiteral("Declaração de transferência");
        par(QStringLiteral("DECLARAÇÃO DE TRANSFERÊNCIA DE PLANO"));
        par(QStringLiteral("Eu, %1, declaro que solicito a transferência do meu plano para a empresa %2.")
                .arg(textoDoTitular(t), emp.Emp_Razao));
        break;
    case DeclaracaoCancelamento:
        r->nome = QStringLiteral("Declaração de cancelamento");
        par(QStringLiteral("Á: ") + emp.Emp_Razao);
        par(QStringLiteral("Eu, %1, venho por meio desta solicitar o cancelamento do meu contrato pelo motivo abaixo.")
                .arg(textoDoTitular(t)));
        par(EmMaiusculas(motivo));
        break;
    default:
        return nullptr;
    }
    // The closing is common to all the letters and follows from where the paragraphs stopped.
    // After a cancellation, at 38, the date goes to 44, the signature line to 64 and the holder's
    // name to 65.
    y += 6;
    paragrafo(b, y, data);
    y += 20;
    b.linha(50, y, 140, y);
    Controle &assina = b.rotulo(50, y + 1, 90, 5, t.value(QStringLiteral("PES_NOME")).toString());
    assina.alinhamento = Qt::AlignHCenter;
    // Set last, because the height depends on the number of paragraphs: 72 for a cancellation, 96
    // for an inclusion with its five.
    b.altura = y + 8;
    return r;
}

// Gives the event's text without building the letter. For a dependant it runs the query again to
// get the name, and a carriage return parts the title from the detail line.
QString TituloEventoCarta(TDm &dm, int documento, qint64 membro, int dependente, const QString &motivo)
{
    using namespace impresso;
    if (documento == ExclusaoDependente || documento == InclusaoDependente) {
        const Linhas d = carregaDependente(dm, membro, dependente);
        return (documento == ExclusaoDependente ? QStringLiteral("IMPRESSÃO DE DOCTO DE EXCLUSÃO DE DEPENDENTE")
                                                : QStringLiteral("IMPRESSÃO DE DOCTO DE INCLUSÃO DE DEPENDENTE")) +
               QStringLiteral("\rDEPENDENTE : ") + d.valor(0, QStringLiteral("DEP_NOME")).toString();
    }
    if (documento == DeclaracaoTransferencia) return QStringLiteral("IMPRESSÃO DE DECLARAÇÃO DE TRANSFERÊNCIA");
    // Any number that is not one of the three tested above ends here as a cancellation, whereas
    // RelatorioCarta answers an unknown one with null.
    return QStringLiteral("IMPRESSÃO DE CANCELAMENTO \rMOTIVO : ") + EmMaiusculas(motivo);
}

}  // namespace velkor
