#include "core/forms/filtro.h"

#include "core/base/locale.h"
#include "core/base/sqlliterals.h"

#include <QRegularExpression>

namespace velkor {

namespace {
enum Condicao { Contem = 0, Diferente, ForaIntervalo, Igual, MaiorIgual, Maior, MenorIgual, Menor, NoIntervalo };

QString operadorSql(int condicao)
{
    static const QStringList ops = {QStringLiteral("like"), QStringLiteral("<>"), QStringLiteral("not between"),
                                    QStringLiteral("="),    QStringLiteral(">="), QStringLiteral(">"),
                                    QStringLiteral("<="),   QStringLiteral("<"),  QStringLiteral("between")};
    return ops.value(condicao);
}

// One typed value of a field kind; std::nullopt when it is not one.
std::optional<QVariant> valorDoTipo(int tag, const QString &texto, bool contem)
{
    switch (tag) {
    case 1: {
        QVariant v;
        try {
            v = NumeroValor(texto, false);
        } catch (const ErroConversao &) {
            return std::nullopt;
        }
        if (contem) return QVariant(u'%' + texto.trimmed() + u'%');
        return v;
    }
    case 3: {
        const QDate d = lerDataDigitada(texto, QDate::currentDate());
        if (!d.isValid()) return std::nullopt;
        if (contem) return QVariant(u'%' + d.toString(Qt::ISODate) + u'%');
        return QVariant(d);
    }
    default: {
        const QVariant v = TextoValor(texto, false);
        if (contem) return QVariant(u'%' + v.toString() + u'%');
        return v;
    }
    }
}

QString mensagemValor(int tag)
{
    if (tag == 1) return QStringLiteral("Conteúdo inválido: informe um número.");
    if (tag == 3) return QStringLiteral("Conteúdo inválido: informe uma data válida (dd/mm/aaaa).");
    return {};
}
}  // namespace

const QList<CampoFiltro> &CamposFiltro()
{
    static const QList<CampoFiltro> campos = {
        {"Matrícula", "PES_CONTRATO", 1},
        {"Cód.Plano", "PLA_CODIGO", 1},
        {"Cód.Bairro", "BAI_CODIGO", 1},
        {"Cód.Cidade", "CID_CODIGO", 1},
        {"Cód.Cobrador", "COL_CODCOBRADOR", 1},
        {"Cód.Vendedor", "COL_CODVENDEDOR", 1},
        {"Nome", "PES_NOME", 2},
        {"Endereço", "PES_ENDERECO", 2},
        {"Número", "PES_NUMERO", 2},
        {"Fone", "PES_FONE", 2},
        {"Celular", "PES_CELULAR", 2},
        {"Fax", "PES_FAX", 2},
        {"RG", "PES_RGIE", 2},
        {"CPF", "PES_CPFCNPJ", 2},
        {"Est.Civil", "PES_ESTCIVIL", 2},
        {"Sexo", "PES_SEXO", 2},
        {"Cep", "PES_CEP", 2},
        {"Natural de", "PES_NATURALIDADE", 2},
        {"Endereço profissional", "PES_PROENDERECO", 2},
        {"Empresa Fone", "PES_PROFONE", 2},
        {"Profissão", "PES_PROFISSAO", 2},
        {"Controle de documento", "PES_CRTLDOCASSOC", 1},
        {"Tipo de carnê", "PES_TPCARNE", 1},
        {"Endereço de cobrança", "PES_COBENDERECO", 2},
        {"Número de cobrança", "PES_COBNUMERO", 2},
        {"Cód.Bairro de cobrança", "BAI_COBCODIGO", 1},
        {"Fone de cobrança", "PES_COBFONE", 2},
        {"Vencimento", "PES_DTVENCIMENTO", 3},
        {"Situação", "PES_SITUACAO", 1},
        {"Referência", "PES_REFERENCIA", 2},
        {"Observação", "PES_OBSERVACAO", 2},
        {"Cód. da empresa", "EMP_CODIGO", 1},
        {"Dt.Cadastro", "PES_DTCADASTRO", 3},
        {"Está no SCPC", "PES_SCPC", 1},
        {"Data SCPC", "PES_SCPCDATA", 3},
        {"Pendência bancária", "PES_PROBLEMACAD", 1},
        {"At.Cadastro", "PES_ATCADASTRO", 1},
    };
    return campos;
}

QStringList CondicoesFiltro()
{
    return {QStringLiteral("Contem"),           QStringLiteral("Diferente de"),     QStringLiteral("Fora do Intervalo"),
            QStringLiteral("Igual a"),          QStringLiteral("Maior ou igual a "), QStringLiteral("Maior que "),
            QStringLiteral("Menor ou igual a"), QStringLiteral("Menor que"),         QStringLiteral("No intervalo de")};
}

QStringList OperadoresFiltro()
{
    return {QStringLiteral("Fim "), QStringLiteral("E"), QStringLiteral("Ou"), QStringLiteral("("), QStringLiteral(")")};
}

QString MensagemExpressaoIncompleta()
{
    return QStringLiteral("Expressão incompleta, todo filtro deve ter obrigatóriamente os elementos :\n\n"
                          "Primeiro: Campo\nSegundo: Condição\nTerceiro: Conteúdo\n\nSempre respeitando essa ordem");
}

QString ConstrutorFiltro::escolheCampo(int indice)
{
    if (m_campo >= 0 || indice < 0 || indice >= CamposFiltro().size()) return MensagemExpressaoIncompleta();
    const CampoFiltro &c = CamposFiltro()[indice];
    m_sql += QStringLiteral(" pessoa.") + c.campo;
    m_legivel += c.rotulo;
    m_campo = indice;
    return {};
}

QString ConstrutorFiltro::escolheCondicao(int indice)
{
    if (m_campo < 0 || m_condicao >= 0 || indice < 0 || indice > NoIntervalo) return MensagemExpressaoIncompleta();
    m_condicao = indice;
    m_sql += u' ' + operadorSql(indice) + u' ';
    m_legivel += u' ' + CondicoesFiltro()[indice];
    return {};
}

QString ConstrutorFiltro::informaConteudo(const QString &conteudo)
{
    if (m_campo < 0 || m_condicao < 0 || conteudo.trimmed().isEmpty()) return MensagemExpressaoIncompleta();
    const int tag = CamposFiltro()[m_campo].tag;
    QVariantList novos;
    if (m_condicao == NoIntervalo || m_condicao == ForaIntervalo) {
        // "a E b": the two ends of the range
        const QStringList partes =
            conteudo.split(QRegularExpression(QStringLiteral("\\s+E\\s+"), QRegularExpression::CaseInsensitiveOption));
        if (partes.size() != 2 || partes[0].trimmed().isEmpty() || partes[1].trimmed().isEmpty())
            return QStringLiteral("Informe o intervalo como: valor inicial E valor final.");
        for (const QString &p : partes) {
            const auto v = valorDoTipo(tag, p, false);
            if (!v) return mensagemValor(tag);
            novos << *v;
        }
        m_sql += QStringLiteral(" ? and ?");
    } else {
        const auto v = valorDoTipo(tag, conteudo, m_condicao == Contem);
        if (!v) return mensagemValor(tag);
        novos << *v;
        m_sql += QStringLiteral(" ?");
    }
    m_valores += novos;
    m_legivel += u' ' + conteudo;
    m_campo = -1;
    m_condicao = -1;
    ++m_elementos;
    m_operador = 0;
    return {};
}

void ConstrutorFiltro::escolheOperador(int indice)
{
    m_operador = indice;
    switch (indice) {
    case 1:
        m_sql += QStringLiteral(" and ");
        m_legivel += QStringLiteral(" E ");
        break;
    case 2:
        m_sql += QStringLiteral(" or ");
        m_legivel += QStringLiteral(" Ou ");
        break;
    case 3:
        m_sql += QStringLiteral(" ( ");
        m_legivel += QStringLiteral(" ( ");
        ++m_abertos;
        break;
    case 4:
        m_sql += QStringLiteral(" ) ");
        m_legivel += QStringLiteral(" ) ");
        if (--m_abertos < 0) m_fechouSemAbrir = true;
        break;
    default: break;
    }
}

QString ConstrutorFiltro::confirma() const
{
    if (m_operador != 0 || m_campo >= 0 || m_condicao >= 0) return QStringLiteral("Filtro inválido por favor verifique.");
    // A ")" before its "(" would close the list's own condition early.
    if (m_abertos != 0 || m_fechouSemAbrir)
        return QStringLiteral("Os parênteses do filtro não fecham: cada \"(\" precisa do seu \")\", nessa ordem.");
    return {};
}

void ConstrutorFiltro::limpa() { *this = ConstrutorFiltro{}; }

TFiltroAdicional ConstrutorFiltro::resultado() const
{
    // One term of its own: an "Ou" must not reach past the list's own condition.
    return {m_legivel, QStringLiteral(" and (") + m_sql + QStringLiteral(" )"), m_valores};
}

}  // namespace velkor
