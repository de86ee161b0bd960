/*
 * Builds a member's contracts (models 1 to 7) and addenda (8 to 12) as a chain of reports and
 * prints them. RelatorioContrato picks the way: contrato writes its prose around the list of
 * dependants, while aditivo fills a template through MarcadoresAditivo and SubstituiMarcadores.
 * Both hand their texts to documento for the layout, and GeraContrato renders the chain as one
 * document. TFrmImpContrato runs the whole sequence in its constructor: build, record the event,
 * emit. An empty chain means there is nothing to print, and it stops the sequence before the
 * event.
 */
#include "members/impressocontrato.h"

#include "core/base/extenso.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/money.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/report/destino.h"
#include "core/report/mascara.h"
#include "core/report/saida.h"
#include "members/desenhoimpresso.h"
#include "members/documentosassociado.h"
#include "core/base/textos.h"

namespace velkor {

using namespace relatorio;

namespace {

const Fonte FonteContrato{QStringLiteral("Arial"), 9};
const Fonte FonteContratoTitulo{QStringLiteral("Arial"), 12, true};

// Returns an SQL fragment, not a value. The column name is pasted in as it stands, so it must be
// an expression written in the code. Even codes up to 8 are the masculine forms and the odd ones
// after them the feminine: 6 gives VIUVO, 7 VIUVA. A null or unlisted code matches no branch and
// falls to the empty string.
QString textoCivil(const QString &coluna)
{
    return QStringLiteral(
               "case %1 when 0 then 'SOLTEIRO' when 1 then 'SOLTEIRA' when 2 then 'CASADO' when 3 then 'CASADA' "
               "when 4 then 'SEPARADO' when 5 then 'SEPARADA' when 6 then 'VIUVO' when 7 then 'VIUVA' "
               "when 8 then 'DIVORCIADO' when 9 then 'DIVORCIADA' when 10 then 'CONVIVENTE' else '' end")
        .arg(coluna);
}

// "5 de março de 2026." or "05 de março de 2026."
QString dataLonga(const QDate &d, bool zero)
{
    // An invalid date gives an empty text, without the final stop that would otherwise be left
    // alone on the paper.
    return d.isValid() ? impresso::DataPorExtenso(d, zero) + u'.' : QString();
}

QString emReais(const QVariant &v) { return Money::fromVariant(v).toBr(); }
// Starts from the same Money conversion as emReais, so the amount in words and the one in figures
// come from the same value.
QString porExtenso(const QVariant &v) { return relatorio::ValorPorExtensoImpresso(Money::fromVariant(v)); }

// One row for a living record of nature 1, none if the member is marked as excluded; a null
// pes_excluido counts as not excluded. The phone returned as pes_celular is the WhatsApp number
// when there is one: null, blank and the empty input mask '(  )      -' all fall back to the
// mobile number. The left joins keep the member when the district, city or plan is missing.
Linhas carregaContrato(TDm &dm, qint64 membro)
{
    return LeLinhas(
        dm,
        QStringLiteral(
            "select p.pes_codigo, b.bai_descricao, p.pes_nome, p.pes_endereco, p.pes_numero, p.pes_dtcadastro, "
            "p.pes_fone, p.pes_dtnascimento, "
            "iif(coalesce(p.pes_whatsapp, '') not in ('', '(  )      -'), p.pes_whatsapp, p.pes_celular) as pes_celular, "
            "p.pes_rgie, p.pes_cpfcnpj, c.cid_descricao, c.cid_uf, pl.pla_taxa, pl.pla_valor, pl.pla_porcentagem, "
            "pl.pla_descricao, p.pes_naturalidade, p.pes_profissao, "
            "coalesce(p.pes_endereco, '') || ', ' || coalesce(p.pes_numero, '') as pes_lognumero, "
            "%1 as pes_civil, p.pes_cep, p.pes_dtvencimento, p.pes_contrato, pl.pla_texto, pl.pla_vlrcontrato "
            "from pessoa p left join bairro b on b.bai_codigo = p.bai_codigo "
            "left join cidade c on c.cid_codigo = p.cid_codigo left join plano pl on pl.pla_codigo = p.pla_codigo "
            "where p.pes_codigo = ? and p.pes_natureza = 1 and coalesce(p.pes_excluido, 0) = 0")
            .arg(textoCivil(QStringLiteral("p.pes_estcivil"))),
        {membro});
}

// Dependants listed in a contract; `tipos` narrows them (models 1 and 2).
Linhas carregaDependentes(TDm &dm, qint64 membro, const QString &tipos)
{
    // The filter in tipos goes into the where clause as raw SQL, so it must start with "and"; an
    // empty one lists all the types. Ordering by dep_codigo keeps the list the same from one
    // printing to the next. A dependant whose kinship has no row is still listed, as NÃO
    // ENCONTRADO.
    return LeLinhas(dm,
                    QStringLiteral("select d.dep_dtcadastro, d.dep_nome, d.dep_dtnascimento, "
                                   "coalesce(pr.prt_descricao, 'NÃO ENCONTRADO') as prt_descricao, d.dep_tipo "
                                   "from dependente d left join parentesco pr on pr.prt_codigo = d.prt_codigo "
                                   "where d.pes_codigo = ? and d.dep_codigo > 0 and coalesce(d.dep_excluido, 0) = 0 %1 "
                                   "order by d.dep_codigo")
                        .arg(tipos),
                    {membro});
}

// Reads the company, the member and the plan in one row, with the dependant's columns added when
// comDependente is set. Unlike carregaContrato it does not filter on pes_excluido, so excluded
// members are found too. The aliases given here are the keys that MarcadoresAditivo and aditivo
// look up, so renaming one blanks its text in the addendum.
Linhas carregaAditivo(TDm &dm, qint64 membro, int dependente, bool comDependente)
{
    const QString empresa =
        QStringLiteral("e.emp_razao, coalesce(e.emp_endereco, '') || ', ' || coalesce(e.emp_numero, '') as emp_endereco, "
                       "coalesce(ce.cid_descricao, '') || ' - ' || coalesce(ce.cid_uf, '') as emp_cidadeuf, e.emp_cnpj, "
                       "p.pes_nome, %1 as pes_civil, "
                       "coalesce(p.pes_endereco, '') || ', ' || coalesce(p.pes_numero, '') as pes_endereco, "
                       "coalesce(c.cid_descricao, '') || ' - ' || coalesce(c.cid_uf, '') as pes_cidadeuf, "
                       "p.pes_contrato, pl.pla_valor, p.pes_cpfcnpj, p.pes_dtcadastro, p.pes_codigo ")
            .arg(textoCivil(QStringLiteral("p.pes_estcivil")));
    // Must begin with exactly "from pessoa p ": the query for a dependant cuts off that many
    // characters to reuse the joins after its own from clause.
    const QString juncoes = QStringLiteral(
        "from pessoa p left join cidade c on c.cid_codigo = p.cid_codigo left join plano pl on pl.pla_codigo = p.pla_codigo "
        "left join empresa e on e.emp_codigo = p.emp_codigo left join cidade ce on ce.cid_codigo = e.cid_codigo ");
    if (!comDependente)
        return LeLinhas(dm,
                        QStringLiteral("select ") + empresa + juncoes +
                            QStringLiteral("where p.pes_codigo = ? and p.pes_natureza = 1"),
                        {membro});
    // Starts from the dependant and uses an inner join to the member, so an unknown dependant, or
    // one whose member is not of nature 1, gives no row. The bound values follow the order of the
    // question marks: member first, then dependant.
    return LeLinhas(
        dm,
        QStringLiteral("select d.dep_nome, %1 as dep_civil, d.dep_rg, d.dep_cpf, "
                       "coalesce(d.dep_endereco, '') || ', ' || coalesce(d.dep_numero, '') as dep_endereco, "
                       "coalesce(cd.cid_descricao, '') || ' - ' || coalesce(cd.cid_uf, '') as dep_cidadeuf, ")
                .arg(textoCivil(QStringLiteral("d.dep_estcivil"))) +
            empresa + QStringLiteral("from dependente d join pessoa p on p.pes_codigo = d.pes_codigo and p.pes_natureza = 1 ") +
            juncoes.mid(QStringLiteral("from pessoa p ").size()) +
            QStringLiteral("left join cidade cd on cd.cid_codigo = d.cid_codigo "
                           "where d.pes_codigo = ? and d.dep_codigo = ?"),
        {membro, dependente});
}

// A document of growing texts: a heading, the text before the list of
// dependants, the list, and the text after it.
std::unique_ptr<Relatorio> documento(const QString &nome, const QString &titulo, const QString &antes,
                                     const Linhas *lista, const QString &depois)
{
    // The heading and the opening text sit in the title band, the closing text in the summary
    // band, so the rows of the list fall between them. Both texts have cresce set, as their length
    // depends on the data; the heights given are only where they start.
    auto r = std::make_unique<Relatorio>();
    r->nome = nome;
    Banda &t = r->titulo;
    Controle &cab = t.rotulo(0, 0, 190, 7, titulo);
    cab.fonte = FonteContratoTitulo;
    cab.alinhamento = Qt::AlignHCenter;
    Controle &a = t.rotulo(0, 9, 190, 5, antes);
    a.cresce = true;
    a.fonte = FonteContrato;
    t.altura = 15;
    // Without a list the report gets neither column headings nor data, and only the two texts are
    // set.
    if (lista) {
        r->cabecalhoColunas.altura = 6;
        const char *cols[][2] = {{"Cadastro", "DEP_DTCADASTRO"}, {"Nome", "DEP_NOME"}, {"Nascimento", "DEP_DTNASCIMENTO"},
                                 {"Parentesco", "PRT_DESCRICAO"}};
        // Positions and widths in step: each column starts where the one before ends (0+25, 25+95,
        // 120+30), and the last ends at 150+40 = 190, the width of the texts. Changing one width
        // means moving the columns after it.
        const double xs[] = {0, 25, 120, 150}, ls[] = {25, 95, 30, 40};
        for (int i = 0; i < 4; ++i) {
            r->cabecalhoColunas.rotulo(xs[i], 0.5, ls[i], 5, QString::fromLatin1(cols[i][0])).fonte.negrito = true;
            r->detalhe.campo(xs[i], 0, ls[i], 5, QString::fromLatin1(cols[i][1])).fonte = FonteContrato;
        }
        r->detalhe.altura = 5;
        // The rows are copied, since the report outlives the caller's list: contrato's Linhas are
        // gone by the time GeraContrato renders the chain.
        std::vector<QVariantList> linhas(lista->valores.begin(), lista->valores.end());
        r->dados = std::make_shared<DadosMemoria>(lista->campos, std::move(linhas));
    }
    Controle &d = r->resumo.rotulo(0, 3, 190, 5, depois);
    d.cresce = true;
    d.fonte = FonteContrato;
    r->resumo.altura = 10;
    return r;
}

// The report is moved in with push_back because an initializer list would have to copy the
// unique_ptr, which cannot be copied.
CadeiaContrato umaPagina(std::unique_ptr<Relatorio> r)
{
    CadeiaContrato c;
    c.push_back(std::move(r));
    return c;
}

// Both rules stand on one line, as %1 is used twice, and the two names go below on lines of their
// own. An empty right-hand name leaves its line blank.
QString assinaturas(const QString &esquerda, const QString &direita)
{
    const QString traco = QStringLiteral("________________________________________");
    return QStringLiteral("\n\n\n%1        %1\n%2\n%3").arg(traco, esquerda, direita);
}

// The date parameter is left unnamed because these models don't use it: every date on them comes
// from the member's record, so a contract printed again later carries the same dates.
CadeiaContrato contrato(TDm &dm, int modelo, qint64 membro, const QDate &)
{
    const Linhas l = carregaContrato(dm, membro);
    if (l.vazio()) return {};
    const QVariantMap c = l.registro(0);
    auto v = [&c](const char *campo) { return c.value(QString::fromLatin1(campo)).toString(); };
    const QDate cadastro = c.value(QStringLiteral("PES_DTCADASTRO")).toDate();
    const TInfoEmp &emp = sessao().InfoEmp;
    // Filled in two steps: the first call takes the nine lowest markers, and the second then finds
    // %10 and %11 as the lowest left. A new field has to keep the numbers and the arguments in the
    // same order.
    const QString titular =
        QStringLiteral("Nome: %1\nEndereço: %2   Bairro: %3   Cidade: %4 - %5   CEP: %6\nFone: %7   Celular: %8\n"
                       "CPF: %9   RG: %10   Nascimento: %11")
            .arg(v("PES_NOME"), v("PES_LOGNUMERO"), v("BAI_DESCRICAO"), v("CID_DESCRICAO"), v("CID_UF"), v("PES_CEP"),
                 v("PES_FONE"), v("PES_CELULAR"), v("PES_CPFCNPJ"))
            .arg(v("PES_RGIE"), formataData(c.value(QStringLiteral("PES_DTNASCIMENTO")).toDate()));
    switch (modelo) {
    case 1:
    case 2: {
        // The types are split between two places: 0, 3 and 4 go to the printed list, 1 and 2 to
        // the paragraph of additional beneficiaries after it. A dependant of some other type
        // appears in neither.
        const Linhas deps = carregaDependentes(dm, membro, QStringLiteral("and d.dep_tipo in (0,3,4)"));
        const Linhas benef = carregaDependentes(dm, membro, QStringLiteral("and d.dep_tipo in (1,2)"));
        const QVariant vlrContrato = c.value(QStringLiteral("PLA_VLRCONTRATO"));
        // Only model 1 looks at the plan's contract value. With PLA_VALOR 100 and PLA_VLRCONTRATO
        // 70, model 1 states a monthly fee of 70 and adds the discount paragraph; model 2 states
        // 100 without it. A zero contract value makes model 1 behave like model 2. The 30% is
        // fixed wording and is not worked out from the two values.
        const bool desconto = modelo == 1 && !Money::fromVariant(vlrContrato).isZero();
        const QVariant mensal = desconto ? vlrContrato : c.value(QStringLiteral("PLA_VALOR"));
        QString beneficiarios;
        for (int i = 0; i < benef.tamanho(); ++i)
            beneficiarios += QStringLiteral("\n%1   %2   %3   %4")
                                 .arg(formataData(benef.valor(i, QStringLiteral("DEP_DTCADASTRO")).toDate()),
                                      benef.valor(i, QStringLiteral("DEP_NOME")).toString(),
                                      formataData(benef.valor(i, QStringLiteral("DEP_DTNASCIMENTO")).toDate()),
                                      benef.valor(i, QStringLiteral("PRT_DESCRICAO")).toString());
        // The heading is written even when no beneficiary was found, and the lines gathered above
        // follow it.
        QString depois = QStringLiteral("BENEFICIÁRIOS ADICIONAIS") + beneficiarios;
        depois += QStringLiteral("\n\nCONDIÇÕES GERAIS: este contrato nº %1 obedece às condições gerais da contratada.")
                      .arg(v("PES_CONTRATO"));
        depois += QStringLiteral("\n\nMENSALIDADE: o valor da mensalidade é de R$ %1 ( %2 )")
                      .arg(emReais(mensal), porExtenso(mensal));
        if (desconto)
            depois += QStringLiteral("\n\nDESCONTO: o valor de R$ %1 ( %2 ) corresponde ao desconto de 30% sobre a "
                                     "mensalidade.")
                          .arg(emReais(vlrContrato), porExtenso(vlrContrato));
        depois += QStringLiteral("\n\n6. DATA DE EFETIVAÇÃO DO NEGÓCIO: ") + dataLonga(cadastro, true);
        depois += QStringLiteral("\n\n") + emp.Emp_CidadeUF + QStringLiteral(", ") + formataData(cadastro);
        depois += assinaturas(v("PES_NOME"), QString());
        return umaPagina(documento(QStringLiteral("Contrato"), QStringLiteral("PROPOSTA DE ADESÃO"),
                                   QStringLiteral("1. TITULAR\n") + titular + QStringLiteral("\n\n2.1. DEPENDENTES"),
                                   &deps, depois));
    }
    // Models 3 and 4 differ only in the title. Their place line names the member's own city, while
    // the other contract models use the company's.
    case 3:
    case 4: {
        const Linhas deps = carregaDependentes(dm, membro, {});
        const QString antes =
            titular + QStringLiteral("\nNaturalidade: %1   Estado civil: %2   Profissão: %3\nPlano: %4")
                          .arg(v("PES_NATURALIDADE"), v("PES_CIVIL"), v("PES_PROFISSAO"), v("PLA_DESCRICAO"));
        const double taxa = c.value(QStringLiteral("PLA_TAXA")).toDouble();
        // The rate is written with two decimals in Brazilian form, so 12.5 appears as 12,50 before
        // the percent sign.
        const QString depois =
            QStringLiteral("correspondente a ") + ptBR().toString(taxa, 'f', 2) + QStringLiteral("%") +
            QStringLiteral(" do salário mínimo vigente.\n\n") + v("CID_DESCRICAO") + QStringLiteral(" - ") + v("CID_UF") +
            QStringLiteral("     ") + dataLonga(cadastro, false) + assinaturas(v("PES_NOME"), QString());
        return umaPagina(documento(
            QStringLiteral("Contrato"),
            (modelo == 3 ? QStringLiteral("Contrato Mod. I nº ") : QStringLiteral("Contrato Mod. II nº ")) +
                v("PES_CONTRATO"),
            antes, &deps, depois));
    }
    // The only contract model with more than one report: the contract itself, then three pages of
    // general conditions that carry just the contract number.
    case 5: {
        const Linhas deps = carregaDependentes(dm, membro, {});
        const QVariant valor = c.value(QStringLiteral("PLA_VALOR"));
        const QString data = dataLonga(cadastro, false);
        QString depois = QStringLiteral("O valor da mensalidade corresponde a ") + emReais(c.value(QStringLiteral("PLA_TAXA"))) +
                         QStringLiteral("% (") + v("PLA_PORCENTAGEM") +
                         QStringLiteral("), do salário mínimo vigente, atualmente correspondente a R$ ") + emReais(valor) +
                         QStringLiteral(" (") + porExtenso(valor) + QStringLiteral(").");
        depois += QStringLiteral("\n\nData de efetivação: ") + data;
        // The place, date and signature block is written twice, one below the other, in the same
        // closing text.
        for (int i = 0; i < 2; ++i)
            depois += QStringLiteral("\n\n") + emp.Emp_CidadeUF + QStringLiteral("     ") + data +
                      assinaturas(v("PES_CPFCNPJ") + QStringLiteral(" - ") + v("PES_NOME"), QString());
        // The chain's order is the order in which GeraContrato hands the reports over, so the
        // contract goes in before the conditions.
        CadeiaContrato cadeia;
        cadeia.push_back(documento(QStringLiteral("Contrato"), QStringLiteral("CONTRATO Nº ") + v("PES_CONTRATO"),
                                   titular, &deps, depois));
        // pages 2 to 4: the firm's general conditions, each on a page of its own
        for (int p = 2; p <= 4; ++p)
            cadeia.push_back(documento(QStringLiteral("Contrato"), QStringLiteral("CONDIÇÕES GERAIS - PÁGINA %1").arg(p),
                                       QStringLiteral("Condições gerais do contrato nº ") + v("PES_CONTRATO") +
                                           QStringLiteral("."),
                                       nullptr, {}));
        return cadeia;
    }
    // Both models use PES_DTVENCIMENTO, but for different ends: 6 prints it as the due date in the
    // opening text, 7 as the first payment from which the grace periods count. Model 7 also adds
    // the plan's own text, PLA_TEXTO. These are the only contract models that put the company's
    // name under the second signature rule.
    case 6:
    case 7: {
        const Linhas deps = carregaDependentes(dm, membro, {});
        const QVariant valor = c.value(QStringLiteral("PLA_VALOR"));
        QString antes = QStringLiteral("FICHA INICIAL nº ") + v("PES_CONTRATO") + QStringLiteral("\n\nCONTRATADA: ") +
                        emp.Emp_Razao + QStringLiteral(", pessoa jurídica de direito privado inscrita no CNPJ nº ") +
                        emp.Emp_cnpj + QStringLiteral(".\n\nCONTRATANTE\n") + titular;
        if (modelo == 6)
            antes += QStringLiteral("\nVencimento: ") + formataData(c.value(QStringLiteral("PES_DTVENCIMENTO")).toDate());
        QString depois = QStringLiteral("O valor da mensalidade é de ") + v("PLA_PORCENTAGEM") +
                         QStringLiteral(" atualmente correspondente R$ ") + emReais(valor) + QStringLiteral(" (") +
                         porExtenso(valor) +
                         QStringLiteral(") com reajustes de acordo com o reajuste do salário mínimo.");
        if (modelo == 7) {
            depois += QStringLiteral("\n\nCARÊNCIAS: as carências contam do pagamento da primeira mensalidade.\n"
                                     "Data do pagamento da 1º Mensalidade para fins de carências:") +
                      formataData(c.value(QStringLiteral("PES_DTVENCIMENTO")).toDate());
            depois += QStringLiteral("\n\nSERVIÇOS: o plano contratado compreende os serviços abaixo.\n") + v("PLA_TEXTO");
        }
        depois += QStringLiteral("\n\n") + emp.Emp_CidadeUF + QStringLiteral("     ") + dataLonga(cadastro, false) +
                  assinaturas(v("PES_NOME"), emp.Emp_Razao);
        return umaPagina(documento(QStringLiteral("Contrato"), QStringLiteral("CONTRATO DE PRESTAÇÃO DE SERVIÇOS"),
                                   antes, &deps, depois));
    }
    default:
        return {};
    }
}

// The addenda's bodies: the firm's text with the placeholders the program fills.
QString modeloAditivo(int modelo)
{
    // Markers must be spelled as in MarcadoresAditivo, capitals included (@DepcidadeUf), because
    // the replacement is case-sensitive and an unmatched one would be printed as it is. Only 8, 11
    // and 12 may use the @dep markers with effect: for 9 and 10 no dependant is loaded, and those
    // values are empty.
    switch (modelo) {
    case 8:
        return QStringLiteral(
            "ADITIVO AO CONTRATO n. @contrato\n\nCONTRATADA: @empRazao, com sede à @empEndereco, @empCidadeUf, inscrita "
            "no CNPJ @empCnpj.\nCONTRATANTE: @nome, @estadocivil, residente à @endereco.\n\nPor este aditivo fica "
            "registrada a @finalidade do dependente @depNome, @depNacionalidade, @depEstCivil, RG @depRg, CPF @depCpf, "
            "residente à @depEndereco, @DepcidadeUf.\n\nA mensalidade passa a ser de @mensalidade.");
    case 9:
    case 10:
        return QStringLiteral(
                   "ADITIVO AO CONTRATO n. @contrato\n\nCONTRATADA: @empRazao, com sede à @empEndereco, @empCidadeUf, "
                   "inscrita no CNPJ @empCnpj.\nCONTRATANTE: @nome, @estadocivil, residente à @endereco.\n\n"
                   "As partes acordam a regularização do contrato com mensalidades em aberto.") +
               (modelo == 10 ? QStringLiteral("\nMensalidades em atraso: @atraso.") : QString());
    case 11:
    case 12:
        return QStringLiteral(
            "ADITIVO AO CONTRATO n. @contrato de @prestacao\n\nCONTRATADA: @empRazao, com sede à @empEndereco, "
            "@empCidadeUf, inscrita no CNPJ @empCnpj.\nCONTRATANTE: @nome, @estadocivil, residente à @endereco.\n\n"
            "Dependente: @depNome, @depNacionalidade, @depEstCivil, RG @depRg, CPF @depCpf, residente à "
            "@depEndereco, @DepcidadeUf.");
    default:
        return {};
    }
}

CadeiaContrato aditivo(TDm &dm, int modelo, qint64 membro, int dependente, const QString &finalidade,
                       const QDate &hoje)
{
    // Has to agree with the templates that name a dependant and with the event text chosen in
    // TFrmImpContrato. For these models a dependant that is not found gives an empty chain, so
    // nothing is printed.
    const bool comDependente = modelo == 8 || modelo == 11 || modelo == 12;
    const Linhas l = carregaAditivo(dm, membro, dependente, comDependente);
    if (l.vazio()) return {};
    const QVariantMap m = l.registro(0);
    auto v = [&m](const char *c) { return m.value(QString::fromLatin1(c)).toString(); };
    const bool talivex = AditivoTalivex();
    // Only model 10's template has @atraso, so the counting query is spared for the others.
    const int atraso = modelo == 10 ? QtdeMensalidadesAtraso(dm, membro) : 0;
    const QString corpo = SubstituiMarcadores(modeloAditivo(modelo), MarcadoresAditivo(m, finalidade, atraso, hoje));
    // With a dependant, the firm signs under the name in the company's record; models 9 and 10
    // sign under the fixed name chosen by AditivoTalivex. The body's @empRazao takes the fixed
    // name in every addendum.
    const QString contratada = comDependente ? v("EMP_RAZAO")
                               : talivex     ? QStringLiteral("TALIVEX PLANO DE ASSISTÊNCIA FAMILIAR LTDA")
                                             : QStringLiteral("GANDREL PLANO DE ASSISTÊNCIA FAMILIAR LTDA");
    QString depois = v("EMP_CIDADEUF") + QStringLiteral(", ") + formataData(hoje) +
                     assinaturas(v("PES_NOME") + QStringLiteral("   ") + v("PES_CPFCNPJ") + QStringLiteral("   Contratante"),
                                 contratada + QStringLiteral("   ") + v("EMP_CNPJ") + QStringLiteral("   Contratada"));
    CadeiaContrato cadeia;
    // Model 10 passes an empty closing text here because its place, date and signatures go at the
    // end of the second report; the other addenda are signed on this one.
    cadeia.push_back(documento(QStringLiteral("Aditivo"),
                       (talivex ? QStringLiteral("BENEFÍCIOS TALIVEX Nº ") : QStringLiteral("BENEFÍCIOS GANDREL Nº ")) +
                           v("PES_CONTRATO"),
                       corpo, nullptr, modelo == 10 ? QString() : depois));
    if (modelo == 10)  // the second page: closing clauses and the witnesses
        cadeia.push_back(documento(QStringLiteral("Aditivo"), QString(), QStringLiteral("Disposições finais."), nullptr,
                                   depois + QStringLiteral("\n\nTestemunha 1   Nome:            Cpf:\n\n"
                                                           "Testemunha 2   Nome:            Cpf:")));
    return cadeia;
}

// An empty title also tells TFrmImpContrato not to record anything: models 3 to 7 are printed
// without leaving an event. Models 8 and 12 work the finalidade into the title.
QString tituloEvento(int modelo, const QString &finalidade)
{
    switch (modelo) {
    case 1:
    case 2:
        return QStringLiteral("IMPRESSÃO DE CONTRATO");
    case 8:
        return QStringLiteral("IMPRESSÃO DE ADITIVO DE ") + EmMaiusculas(finalidade) + QStringLiteral(" DE DEPENDENTE");
    case 9:
    case 10:
        return QStringLiteral("IMPRESSÃO DE ADITIVO DE CONTRATO");
    case 11:
        return QStringLiteral("IMPRESSÃO DE ADITIVO PARA PERMANÊNCIA DE DEPENDENTES ACIMA ATÉ 25 ANOS");
    case 12:
        return QStringLiteral("IMPRESSÃO DE ADITIVO DE ") + EmMaiusculas(finalidade) +
               QStringLiteral(" DE DEPENDENTE ACIMA DE 85 ANOS");
    default:
        return {};
    }
}

}  // namespace

// Writes 1 to 70 in words, and returns an empty string outside that range, which MarcadoresAditivo
// relies on. Units are feminine, to agree with "mensalidades", except in the sixties, which use
// the masculine table: 42 gives "quarenta e duas", 62 "sessenta e dois".
QString ExtensoParcelas(int n)
{
    static const char *unidades[] = {"", "uma", "duas", "trez", "quatro", "cinco", "seis", "sete", "oito", "nove"};
    static const char *dezAdezenove[] = {"dez",   "onze",      "doze",      "treze",   "quatorze",
                                         "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
    static const char *dezenas[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta"};
    static const char *masculinos[] = {"", "um", "dois", "trez", "quatro", "cinco", "seis", "sete", "oito", "nove"};
    if (n < 1 || n > 70) return {};
    if (n < 10) return QString::fromLatin1(unidades[n]);
    if (n < 20) return QString::fromLatin1(dezAdezenove[n - 10]);
    // From 20 on the number splits into tens and units: 25 gives d = 2 and u = 5, hence "vinte e
    // cinco". With u = 0, as in 30 or 70, the ten stands alone. The first two entries of dezenas
    // are blank because smaller numbers have already returned.
    const int d = n / 10, u = n % 10;
    QString t = QString::fromLatin1(dezenas[d]);
    if (u) t += QStringLiteral(" e ") + QString::fromLatin1(d == 6 ? masculinos[u] : unidades[u]);
    return t;
}

// Counts entries with something still pending whose due date is before the database's current
// date, so one due today is not yet overdue. Null is read as nature 1 for pes_natureza and as 0,
// not grouped, for rpg_agrupamento.
int QtdeMensalidadesAtraso(TDm &dm, qint64 membro)
{
    const Linhas l = LeLinhas(dm,
                              QStringLiteral("select count(*) from recpag where pes_codigo = ? and coalesce(pes_natureza,1) = 1 and "
                                             "rpg_tipo = 1 and "
                                             "rpg_natureza in (1, 3, 7, 8) and coalesce(rpg_agrupamento, 0) = 0 and "
                                             "rpg_dtvencimento < current_date and rpg_vlrpendente > 0"),
                              {membro});
    return l.vazio() ? 0 : l.valores.at(0).at(0).toInt();
}

// Works through the markers one after another on the same text. No marker may be the beginning of
// a longer one: with @nome in the table, a new @nomeMae could be broken by the shorter
// replacement.
QString SubstituiMarcadores(QString texto, const Marcadores &marcadores)
{
    for (const auto &[marcador, valor] : marcadores) texto.replace(marcador, valor, Qt::CaseSensitive);
    return texto;
}

// Reads the eleventh character of the company's parameter string. A digit from 1 to 9 there
// selects TALIVEX; 0, a letter or a string of ten characters or fewer selects GANDREL. For
// instance "00000000001" gives true.
bool AditivoTalivex()
{
    const QString p = sessao().InfoEmp.Emp_Parametro;
    const QChar c = p.size() >= 11 ? p.at(10) : QChar(u'0');
    return c.isDigit() && c != u'0';
}

// Expects in m the row read by carregaAditivo. A column the row lacks gives an empty string, as
// happens to the DEP_ ones in models 9 and 10.
Marcadores MarcadoresAditivo(const QVariantMap &m, const QString &finalidade, int atraso, const QDate &hoje)
{
    auto v = [&m](const char *c) { return m.value(QString::fromLatin1(c)).toString(); };
    const bool talivex = AditivoTalivex();
    const QString firma = talivex ? QStringLiteral("TALIVEX") : QStringLiteral("GANDREL");
    // Beyond the words table (none overdue, or more than 70) the count stands alone.
    const QString palavras = ExtensoParcelas(atraso);
    // The overdue count comes out as figures and words, such as "3 ( trez )"; 0 and 71 appear as
    // figures only. The nationality is fixed text and not read from the dependant.
    return {
        {QStringLiteral("@contrato"), v("PES_CONTRATO")},
        {QStringLiteral("@dia"), hoje.toString(QStringLiteral("dd"))},
        {QStringLiteral("@mes"), ptBR().monthName(hoje.month())},
        {QStringLiteral("@ano"), hoje.toString(QStringLiteral("yyyy"))},
        {QStringLiteral("@finalidade"), finalidade},
        {QStringLiteral("@empRazao"), firma + QStringLiteral(" PLANO DE ASSISTÊNCIA FAMILIAR LTDA")},
        {QStringLiteral("@prestacao"), QStringLiteral("PRESTAÇÃO DE ASSISTÊNCIA FAMILIAR COM BENEFÍCIOS ") + firma},
        {QStringLiteral("@empEndereco"), v("EMP_ENDERECO")},
        {QStringLiteral("@empCidadeUf"), v("EMP_CIDADEUF")},
        {QStringLiteral("@empCnpj"), v("EMP_CNPJ")},
        {QStringLiteral("@nome"), v("PES_NOME")},
        {QStringLiteral("@estadocivil"), v("PES_CIVIL")},
        {QStringLiteral("@endereco"), v("PES_ENDERECO")},
        {QStringLiteral("@depNome"), v("DEP_NOME")},
        {QStringLiteral("@depNacionalidade"), QStringLiteral("Brasileiro")},
        {QStringLiteral("@depEstCivil"), v("DEP_CIVIL")},
        {QStringLiteral("@depRg"), v("DEP_RG")},
        {QStringLiteral("@depCpf"), v("DEP_CPF")},
        {QStringLiteral("@depEndereco"), v("DEP_ENDERECO")},
        {QStringLiteral("@DepcidadeUf"), v("DEP_CIDADEUF")},
        {QStringLiteral("@mensalidade"), QStringLiteral("R$ ") + Money::fromVariant(m.value(QStringLiteral("PLA_VALOR"))).toBr()},
        {QStringLiteral("@atraso"), palavras.isEmpty() ? QString::number(atraso)
                                                      : QString::number(atraso) + QStringLiteral(" ( ") + palavras +
                                                            QStringLiteral(" )")},
    };
}

// Any model outside 1 to 12 gives an empty chain. The dependant and finalidade are passed on only
// to the addenda.
CadeiaContrato RelatorioContrato(TDm &dm, int modelo, qint64 membro, int dependente, const QString &finalidade,
                                 const QDate &hoje)
{
    if (modelo >= 1 && modelo <= 7) return contrato(dm, modelo, membro, hoje);
    if (modelo >= 8 && modelo <= 12) return aditivo(dm, modelo, membro, dependente, finalidade, hoje);
    return {};
}

// Hands gera plain pointers in chain order; the chain still owns the reports and must stay alive
// throughout the call.
relatorio::Documento GeraContrato(const CadeiaContrato &cadeia)
{
    std::vector<Relatorio *> r;
    for (const auto &p : cadeia) r.push_back(p.get());
    return gera(r);
}

TFrmImpContrato::TFrmImpContrato(QWidget *pformulario, qint64 pCodAssociado, int pContrato, int pDep,
                                 const QString &pFinalidade)
{
    // All its blocks of one moment (LeituraDeUmMomento).
    const auto momento = LeituraDeUmMomento::DoPrograma();
    // Built before anything is recorded, so a member or dependant that is not found, or an unknown
    // model, leaves no event.
    const CadeiaContrato cadeia = RelatorioContrato(Dm(), pContrato, pCodAssociado, pDep, pFinalidade);
    if (cadeia.empty()) return;
    const QString titulo = tituloEvento(pContrato, pFinalidade);
    if (!titulo.isEmpty()) {
        QString texto;
        // The same three models that load a dependant in aditivo: their event carries the
        // dependant's name, the others the member's.
        if (pContrato == 8 || pContrato == 11 || pContrato == 12)
            texto = LeLinhas(Dm(), QStringLiteral("select dep_nome from dependente where pes_codigo = ? and dep_codigo = ?"),
                             {pCodAssociado, pDep})
                        .valor(0, QStringLiteral("DEP_NOME"))
                        .toString();
        else
            texto = LeLinhas(Dm(), QStringLiteral("select pes_nome from pessoa where pes_codigo = ? and pes_natureza = 1"),
                             {pCodAssociado})
                        .valor(0, QStringLiteral("PES_NOME"))
                        .toString();
        // Recorded before the output and without waiting for its result, so the event tells that
        // the printing was asked for.
        GravaEventoImpressao(Dm(), pCodAssociado, titulo, texto, TelaContrato);
    }
    DestinoImpressao destino;
    destino.impressora = sessao().InfoUsuario.Usr_ImpContrato;
    destino.copias = 2;
    // Models 3 to 12 always ask for the preview; for 1 and 2 the user's own setting decides.
    destino.visualizar = pContrato > 2 || sessao().InfoUsuario.Usr_PreviewContrato != 0;
    EmiteDocumento(GeraContrato(cadeia), destino, pformulario);
}

}  // namespace velkor
