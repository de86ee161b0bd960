/*
 * Keeps the rows of the member record's lower tabs in memory and answers the editor's questions
 * about them without going back to the database. carrega does the reading and fills m_abas tab by
 * tab; the other methods look the rows up through linhas, which hands out a shared empty list for
 * a tab never read. ColunasAbaFicha ties a column index to a field, so texto and the grid must
 * count columns by the same list. Status letters and highlights are worked out from amounts and
 * dates when asked for.
 */
#include "members/abasficha.h"

#include "core/base/locale.h"
#include "core/base/money.h"
#include "members/valoressql.h"

#include <QRegularExpression>

namespace velkor {

namespace {
using A = AbaFicha;

// The captions carry accents and are decoded as UTF-8; the field names are plain ASCII, so Latin-1
// is enough for them.
QList<ColunaAbaFicha> colunas(std::initializer_list<std::pair<const char *, const char *>> lista)
{
    QList<ColunaAbaFicha> c;
    for (const auto &[campo, titulo] : lista) c.append({QString::fromLatin1(campo), QString::fromUtf8(titulo)});
    return c;
}

// The letter comes from the value, the discount and the pending amount, passed in that order; the
// row needs all three fields for it to be right.
QChar statusDaLinha(const Linhas &l, int i)
{
    return StatusTitulo(Money::fromVariant(l.valor(i, QStringLiteral("RPG_VALOR"))),
                        Money::fromVariant(l.valor(i, QStringLiteral("RPG_DESCONTO"))),
                        Money::fromVariant(l.valor(i, QStringLiteral("RPG_VLRPENDENTE"))));
}

// Lets linhas return a reference even for a tab that has no entry in m_abas.
const Linhas &semLinhas()
{
    static const Linhas vazia;
    return vazia;
}
}  // namespace

const QList<ColunaAbaFicha> &ColunasAbaFicha(AbaFicha aba)
{
    // Built on the first call and kept until the program ends, so the references handed out stay
    // valid.
    static const std::map<A, QList<ColunaAbaFicha>> c = [] {
        std::map<A, QList<ColunaAbaFicha>> m;
        m[A::Mensalidade] = colunas({{"RPG_DTVENCIMENTO", "Vencimento"}, {"RPG_DTCOBRANCA", "Dt.Cobrança"},
                                     {"RPG_VALOR", "Valor"}, {"RPG_STATUS", "Status"}, {"RPG_DTBAIXA", "Dt.Baixa"},
                                     {"RPG_VLRPAGO", "Vlr.Pago"}, {"RPG_NOSSONUMERO", "Nosso Numero"},
                                     {"RPG_MICROLOG", "Microlog"}, {"RPG_SELECIONADA", "Obs"}, {"RPG_DTREM", "Dt.Remessa"},
                                     {"REM_CODIGO", "Cód.Remessa"}, {"RPG_DTRET", "Dt.Retorno"},
                                     {"RET_CODIGO", "Cód.Retorno"}});
        // Index 8 is RPG_SELECIONADA, counting from 0 at RPG_DTVENCIMENTO. A column added or
        // removed before it must move this index too, or another column gets the narrow width.
        m[A::Mensalidade][8].largura = 40;  // the notes' mark
        m[A::Remocao] = colunas({{"REM_CODIGO", "Código"}, {"RPG_DTREMOCAO", "Data"}, {"RPG_HRREMOCAO", "Hora"},
                                 {"RPG_DTVENCIMENTO", "Vencimento"}, {"REM_STATUS", "Status"}, {"RPG_DTBAIXA", "Pago em"},
                                 {"RPG_REMOVIDO", "Nome"}, {"RPG_LOCALREMOCAO", "Endereço"}, {"RPG_VALOR", "Valor"},
                                 {"RPG_MICROLOGGEROU", "Autor"}, {"RPG_MICROLOG", "Microlog"}});
        m[A::Equipamento] = colunas({{"EPT_DTEMPRESTIMO", "Dt.Empréstimo"}, {"RPG_DTEMISSAO", "Emissão"},
                                     {"RPG_DTVENCIMENTO", "Vencimento"}, {"RPG_STATUS", "Status"}, {"RPG_VALOR", "Valor"},
                                     {"RPG_DTBAIXA", "Dt.Baixa"}, {"RPG_MICROLOG", "Microlog"}});
        m[A::Historico] = colunas({{"PHI_DATA", "Data"}, {"PHI_HORA", "Hora"}, {"PHI_TITULO", "Título"},
                                   {"PHI_USUARIO", "Usuário"}});
        m[A::Evento] = colunas({{"PEV_DATA", "Data"}, {"PEV_HORA", "Hora"}, {"PEV_EVENTO", "Evento"},
                                {"PEV_USUARIO", "Usuário"}});
        m[A::SCPC] = colunas({{"PSC_DTINCLUSAO", "Data"}, {"PSC_HRINCLUSAO", "Hora"}, {"PSC_DTNEGATIVACAO", "Dt.Ação"},
                              {"PSC_USUARIO", "Autor"}, {"PSC_ACAO", "Ação"}});
        m[A::HistCobranca] = colunas({{"RPG_DTVENCIMENTO", "Vencimento"}, {"RPG_VALOR", "Valor"}, {"COB_DATA", "Data"},
                                      {"COB_HORA", "Hora"}, {"COB_DTAGENDAMENTO", "Agendado para"},
                                      {"COB_MICROLOG", "Usuário"}});
        m[A::Consulta] = colunas({{"AGM_DATA", "Data"}, {"AGM_HORA", "Hora"}, {"AGM_PESSOA", "Paciente"},
                                  {"COL_NOME", "Médico"}});
        m[A::RequisicaoConsulta] =
            colunas({{"RME_DATA", "Data"}, {"RME_HORA", "Hora"}, {"RME_PACIENTE", "Paciente"}, {"MED_NOME", "Médico"},
                     {"ESP_DESCRICAO", "Especialidade"}, {"CLI_NOME", "Clínica"}, {"RME_VALOR", "Valor"},
                     {"RME_MICROLOG", "Usuário"}});
        m[A::Anexo] = colunas({{"PAN_DATA", "Data"}, {"PAN_HORA", "Hora"}, {"PAN_TITULO", "Título"}, {"PAN_EXT", "Extensão"}});
        m[A::NotificacaoApp] = colunas({{"PAP_DATA", "Data"}, {"PAP_HORA", "Hora"}, {"PAP_TITULO", "Título"},
                                        {"PAP_DESCRICAO", "Descrição"}});
        return m;
    }();
    // at() throws for a tab without an entry above, so a new AbaFicha value needs its columns
    // listed here before a grid asks for them.
    return c.at(aba);
}

// texto also uses this to decide what is written as money, so a new money column missing here
// would show its raw value.
bool ColunaValorFicha(const QString &campo)
{
    return campo == QStringLiteral("RPG_VALOR") || campo == QStringLiteral("RPG_VLRPAGO") ||
           campo == QStringLiteral("RME_VALOR");
}

bool AbasFicha::carrega(TDm &dm, AbaFicha aba, const QVariant &parametro, bool forca)
{
    Aba &a = m_abas[aba];
    if (a.carregada && !forca) return true;
    // Cleared before the read, so that a forced read that fails leaves the tab to be tried again
    // at the next call. The old rows survive because a.linhas is assigned only after LeAbaFicha
    // has returned.
    a.carregada = false;
    try {
        a.linhas = LeAbaFicha(dm, aba, parametro);
    } catch (const std::exception &) {
        return false;
    }
    a.carregada = true;
    return true;
}

bool AbasFicha::esvaziaNotificacoesSemCpf(const QString &cpf)
{
    QString digitos = cpf;
    // What remains of an empty input mask, such as "..-", has no digits and counts as no CPF.
    digitos.remove(QRegularExpression(QStringLiteral("\\D")));
    if (!digitos.isEmpty()) return false;
    m_abas[A::NotificacaoApp] = {};
    return true;
}

bool AbasFicha::carregada(AbaFicha aba) const
{
    const auto i = m_abas.find(aba);
    return i != m_abas.end() && i->second.carregada;
}

const Linhas &AbasFicha::linhas(AbaFicha aba) const
{
    const auto i = m_abas.find(aba);
    return i == m_abas.end() ? semLinhas() : i->second.linhas;
}

int AbasFicha::linha(AbaFicha aba, int linha) const { return linha >= 0 && linha < linhas(aba).tamanho() ? linha : -1; }

QString AbasFicha::texto(AbaFicha aba, int linha, int coluna) const
{
    const Linhas &l = linhas(aba);
    // coluna must be an index of this tab's own list; at() does not accept one outside it.
    const QString &campo = ColunasAbaFicha(aba).at(coluna).campo;
    // The status and the notes' mark are worked out, so they are answered before the plain field
    // lookup below.
    if (campo == QStringLiteral("RPG_STATUS") || campo == QStringLiteral("REM_STATUS")) return statusDaLinha(l, linha);
    if (campo == QStringLiteral("RPG_SELECIONADA"))
        return l.valor(linha, QStringLiteral("RPG_COBOBS")).toInt() == 1 ? QStringLiteral("✎") : QString();
    const QVariant v = l.valor(linha, campo);
    // Only a pure date is formatted here; a value of another type goes on to the money test or to
    // its own text.
    if (v.typeId() == QMetaType::QDate) return formataData(v.toDate());
    if (ColunaValorFicha(campo)) return Money::fromVariant(v).toBr();
    return v.toString();
}

DestaqueFicha AbasFicha::destaque(AbaFicha aba, int linha, const QDate &hoje) const
{
    const Linhas &l = linhas(aba);
    const QDate venc = l.valor(linha, QStringLiteral("RPG_DTVENCIMENTO")).toDate();
    // A title due today is not overdue yet, and one without a due date never is.
    const bool vencido = venc.isValid() && venc < hoje;
    if (aba == A::Mensalidade) {
        const QChar s = statusDaLinha(l, linha);
        // The settled letters are tested before the due date, so a title paid late is not shown as
        // overdue.
        if (s == u'P' || s == u'A') return DestaqueFicha::Quitada;
        return vencido ? DestaqueFicha::Vencida : DestaqueFicha::Nenhum;
    }
    if (aba == A::Remocao) {
        // A removal is judged by its pending amount: zero or less is settled, whatever its due
        // date.
        if (Money::fromVariant(l.valor(linha, QStringLiteral("RPG_VLRPENDENTE"))) <= Money()) return DestaqueFicha::Quitada;
        return vencido ? DestaqueFicha::Vencida : DestaqueFicha::Nenhum;
    }
    return DestaqueFicha::Nenhum;
}

TituloFicha AbasFicha::titulo(AbaFicha aba, int linha) const
{
    // The parameter hides the method of the same name, hence this->.
    return this->linha(aba, linha) < 0 ? TituloFicha{} : TituloDaLinha(linhas(aba), linha);
}

int AbasFicha::linhaInicialMensalidades(bool ultima) const
{
    const Linhas &l = linhas(A::Mensalidade);
    // With 12 rows the last is 11; with none, 0 - 1 gives the -1 that stands for no row.
    return ultima ? l.tamanho() - 1 : PrimeiraPendente(l);
}

bool AbasFicha::temObservacaoCobranca(int linha) const
{
    return linhas(A::Mensalidade).valor(linha, QStringLiteral("RPG_COBOBS")).toInt() == 1;
}

QString AbasFicha::textoEvento(int linha) const
{
    return sqlvalor::textoDe(linhas(A::Evento).valor(linha, QStringLiteral("PEV_TEXTO")));
}

NotaFicha AbasFicha::nota(AbaFicha aba, int linha) const
{
    const Linhas &l = linhas(aba);
    const auto t = [&](const char *c) { return l.valor(linha, QString::fromLatin1(c)).toString(); };
    if (aba == A::HistCobranca)
        return {t("COB_OBS"), t("COB_HORA"), formataData(l.valor(linha, QStringLiteral("COB_DATA")).toDate()),
                t("COB_MICROLOG"), QStringLiteral("HISTORICO DE COBRANÇA")};
    // Any tab other than HistCobranca is read with the history's fields, so callers pass only the
    // two tabs that have notes.
    return {t("PHI_TEXTO"), t("PHI_HORA"), formataData(l.valor(linha, QStringLiteral("PHI_DATA")).toDate()),
            t("PHI_USUARIO"), t("PHI_TITULO")};
}

qint64 AbasFicha::codigoHistorico(int linha) const
{
    return linhas(A::Historico).valor(linha, QStringLiteral("PHI_CODIGO")).toLongLong();
}

qint64 AbasFicha::codigoAnexo(int linha) const
{
    return linhas(A::Anexo).valor(linha, QStringLiteral("PAN_CODIGO")).toLongLong();
}

QStringList CelulasDependente(const RegistroDependente &d)
{
    return {formataData(d.cadastro), d.nome, formataData(d.nascimento), d.parentescoDescricao,
            TiposDependente().value(d.tipo), d.cpf};
}

DestaqueFicha DestaqueDependente(const RegistroDependente &d, const QDate &hoje)
{
    // Exclusion comes first: an excluded dependant still in his grace period shows as excluded.
    if (d.excluido) return DestaqueFicha::Excluido;
    // The last day of grace still counts: with carencia on 10/05 he is highlighted on 10/05 and no
    // longer on 11/05.
    if (d.tipo == 4 || (d.carencia.isValid() && hoje <= d.carencia)) return DestaqueFicha::Carencia;
    return DestaqueFicha::Nenhum;
}

}  // namespace velkor
