/*
 * Edits a member's dependants in memory and turns the result into database changes at the member's
 * save. carrega comes first: it fills the working rows and keeps a copy of them as read. inclui,
 * altera and alternaExclusao then change the working rows, a state per row and a list of events.
 * grava puts both copies through comoGravado, so they are compared in the form the columns are
 * written in, and hands them to GravaAlteracaoLista. Rows and states are parallel lists: whatever
 * adds or removes in one must do the same in the other at the same index.
 */
#include "members/dependentes.h"

#include "core/base/sqlliterals.h"
#include "core/base/textos.h"
#include "core/database/auditoria.h"
#include "core/database/linhas.h"
#include "core/database/datas.h"
#include "core/database/dm.h"
#include "core/database/edicao.h"
#include "core/database/rotinasbanco.h"
#include "members/associado.h"
#include "members/valoressql.h"

#include <QSqlField>
#include <QSqlRecord>

namespace velkor {

namespace {

// A member's dependants with their kinship; the caller appends its conditions and order.
const QString SqlDependentes = QStringLiteral(
    "select d.pes_codigo, d.dep_codigo, d.prt_codigo, d.dep_nome, d.dep_dtnascimento, d.dep_qtderemocao, d.dep_tipo, "
    "d.dep_dtcadastro, d.dep_situacao, d.dep_obs, d.pro_codigo, d.dep_sexo, d.dep_endereco, d.bai_codigo, "
    "d.dep_estcivil, d.dep_profissao, d.dep_cep, d.cid_codigo, d.dep_fone, d.dep_celular, d.dep_email, d.dep_numero, "
    "d.dep_dtcarencia, d.dep_rg, d.dep_cpf, d.dep_limite, d.dep_excluido, d.dep_appverprecomed, d.dep_foto, "
    "coalesce(p.prt_descricao,'NÃO ENCONTRADO') prt_descricao, p.prt_idadelimite, "
    "trim(case d.dep_tipo when 0 then 'DEPENDENTE' when 1 then 'ADICIONAL' when 2 then 'ADICIONAL + 2' "
    "when 3 then 'DEFICIENTE' when 4 then 'FALECIDO(A)' end) dep_tipoDesc "
    "from dependente d left join parentesco p on (p.prt_codigo = d.prt_codigo) where d.pes_codigo = ?");

// The columns the dialog writes, in the order an update sets them.
QStringList colunas()
{
    // valores returns its values in this same order and comoGravado pairs the two by position, so
    // a column added, moved or removed here needs the same change there. Both hold 24 entries. A
    // column left out, such as dep_qtderemocao, takes no part in the comparison.
    return {QStringLiteral("dep_dtcadastro"), QStringLiteral("dep_dtcarencia"), QStringLiteral("prt_codigo"),
            QStringLiteral("dep_nome"),       QStringLiteral("dep_tipo"),       QStringLiteral("dep_dtnascimento"),
            QStringLiteral("dep_obs"),        QStringLiteral("dep_sexo"),       QStringLiteral("dep_endereco"),
            QStringLiteral("dep_estcivil"),   QStringLiteral("dep_profissao"),  QStringLiteral("dep_cep"),
            QStringLiteral("bai_codigo"),     QStringLiteral("cid_codigo"),     QStringLiteral("dep_fone"),
            QStringLiteral("dep_celular"),    QStringLiteral("dep_email"),      QStringLiteral("dep_numero"),
            QStringLiteral("dep_rg"),         QStringLiteral("dep_cpf"),        QStringLiteral("dep_limite"),
            QStringLiteral("dep_appverprecomed"), QStringLiteral("dep_foto"), QStringLiteral("dep_excluido")};
}

// The conversions run on the loaded rows as well as on the edited ones, so a stored text that
// differs from its written form only by such a conversion does not show up as a change made in the
// dialog.
QVariantList valores(const RegistroDependente &d)
{
    return {sqlvalor::data(d.cadastro),
            sqlvalor::data(d.carencia),
            sqlvalor::codigo(d.parentesco),
            sqlvalor::texto(TextoNome(d.nome)),
            d.tipo,
            sqlvalor::data(d.nascimento),
            sqlvalor::texto(EmMaiusculas(d.obs)),
            d.sexo,
            sqlvalor::texto(d.endereco),
            d.estCivil,
            sqlvalor::texto(d.profissao),
            sqlvalor::texto(d.cep),
            sqlvalor::codigo(d.bairro),
            sqlvalor::codigo(d.cidade),
            sqlvalor::texto(d.fone),
            sqlvalor::texto(d.celular),
            sqlvalor::texto(EmMaiusculas(d.email)),
            sqlvalor::texto(d.numero),
            sqlvalor::texto(d.rg),
            sqlvalor::texto(d.cpf),
            d.limite.toSql(),
            d.appVerPreco,
            // no picture taken: null, never the placeholder
            d.foto.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(d.foto),
            d.excluido ? 1 : 0};
}

}  // namespace

int UltimoCodigoDependente(TDm &dm, qint64 pesCodigo)
{
    // Without rows max() is null and coalesce makes it 0, so a member's first dependant gets
    // number 1. With rows 1, 2 and an excluded 3 the answer is 3.
    QSqlQuery q = dm.executa(QStringLiteral("select coalesce(max(dep_codigo),0) as codigo from dependente "
                                            "where pes_codigo = ?"),
                             {pesCodigo});
    return ProximaLinha(dm, q) ? q.value(0).toInt() : 0;
}

namespace {
// Declared ahead because carrega uses it before its definition further down; the unnamed
// namespaces of one source file are the same namespace.
RegistroDependente dependenteDaLinha(const sqlvalor::Linha &l);

// A row as the save writes and compares it: its columns and its number (none
// for a row new on the screen, numbered by the save).
ValoresColunas comoGravado(const RegistroDependente &d, bool nova)
{
    const QStringList nomes = colunas();
    const QVariantList v = valores(d);
    ValoresColunas r;
    for (int i = 0; i < nomes.size(); ++i) r.insert(nomes[i], v.value(i));
    r.insert(QStringLiteral("dep_codigo"), nova ? QVariant() : QVariant(d.codigo));
    return r;
}

QString rotuloDependente(const QString &coluna)
{
    static const QMap<QString, QString> rotulos = RotulosDasColunas({
        {"dep_dtcadastro", "Cadastro"},    {"dep_dtcarencia", "Carência"}, {"prt_codigo", "Parentesco"},
        {"dep_nome", "Nome"},              {"dep_tipo", "Tipo"},           {"dep_dtnascimento", "Nascimento"},
        {"dep_obs", "Obs"},                {"dep_sexo", "Sexo"},           {"dep_endereco", "Endereço"},
        {"dep_estcivil", "Estado civil"},  {"dep_profissao", "Profissão"}, {"dep_cep", "CEP"},
        {"bai_codigo", "Bairro"},          {"cid_codigo", "Cidade"},       {"dep_fone", "Fone"},
        {"dep_celular", "Celular"},        {"dep_email", "E-mail"},        {"dep_numero", "Nº"},
        {"dep_rg", "RG"},                  {"dep_cpf", "CPF"},             {"dep_limite", "Limite"},
        {"dep_appverprecomed", "App"},     {"dep_foto", "Foto"},           {"dep_excluido", "Excluído"}});
    // A column without a caption, such as dep_codigo, comes back under its own name instead of an
    // empty text.
    return rotulos.value(coluna, coluna);
}
}  // namespace

void CadastroDependentes::carrega(TDm &dm, qint64 pesCodigo, bool comExcluidos)
{
    // States and events are cleared with the rows: left over from an earlier load, they would be
    // applied to the wrong rows at the next save. With pesCodigo 0 nothing is read, the lists stay
    // empty and the numbering starts at 1.
    m_linhas.clear();
    m_estados.clear();
    m_eventos.clear();
    m_ultimo = pesCodigo > 0 ? UltimoCodigoDependente(dm, pesCodigo) : 0;
    if (pesCodigo > 0) {
        QString sql = SqlDependentes;
        // SqlDependentes ends inside its where clause, so each addition begins with a space and
        // this one with "and". A null dep_excluido counts as not excluded.
        if (!comExcluidos) sql += QStringLiteral(" and coalesce(d.dep_excluido,0) = 0 ");
        sql += QStringLiteral(" order by d.dep_codigo");
        QSqlQuery q = dm.executa(sql, {pesCodigo});
        while (ProximaLinha(dm, q)) {
            m_linhas << dependenteDaLinha(sqlvalor::Linha(q.record()));
            m_estados << Estado::Salvo;
        }
    }
    // Taken before any edit. grava compares the working rows with this copy, so the editing
    // methods must leave it alone.
    m_lidas = m_linhas;
    m_carregado = true;
}

namespace {
// Serves both the rows carrega reads and those grava rebuilds in comoLidas, so the two go through
// the same conversions. Only the value 1 in DEP_EXCLUIDO means excluded.
RegistroDependente dependenteDaLinha(const sqlvalor::Linha &l)
{
            RegistroDependente d;
            d.pesCodigo = l.numero("PES_CODIGO");
            d.codigo = l.inteiro("DEP_CODIGO");
            d.parentesco = l.numero("PRT_CODIGO");
            d.nome = l.texto("DEP_NOME");
            d.nascimento = l.data("DEP_DTNASCIMENTO");
            d.cadastro = l.data("DEP_DTCADASTRO");
            d.carencia = l.data("DEP_DTCARENCIA");
            d.qtdeRemocao = l.inteiro("DEP_QTDEREMOCAO");
            d.tipo = l.inteiro("DEP_TIPO");
            d.sexo = l.inteiro("DEP_SEXO");
            d.estCivil = l.inteiro("DEP_ESTCIVIL");
            d.appVerPreco = l.inteiro("DEP_APPVERPRECOMED");
            d.obs = l.texto("DEP_OBS");
            d.endereco = l.texto("DEP_ENDERECO");
            d.numero = l.texto("DEP_NUMERO");
            d.profissao = l.texto("DEP_PROFISSAO");
            d.cep = l.texto("DEP_CEP");
            d.fone = l.texto("DEP_FONE");
            d.celular = l.texto("DEP_CELULAR");
            d.email = l.texto("DEP_EMAIL");
            d.rg = l.texto("DEP_RG");
            d.cpf = l.texto("DEP_CPF");
            d.bairro = l.numero("BAI_CODIGO");
            d.cidade = l.numero("CID_CODIGO");
            d.limite = Money::fromVariant(l.valor("DEP_LIMITE"));
            d.excluido = l.inteiro("DEP_EXCLUIDO") == 1;
            d.foto = l.valor("DEP_FOTO").toByteArray();
            d.parentescoDescricao = l.texto("PRT_DESCRICAO");
            return d;
}
}  // namespace

// Shared checks of inclui and altera, stopping at the first failure: name, then kinship, then
// registration date. It works on the caller's copy, so a refusal leaves the list as it was.
Desfecho CadastroDependentes::prepara(TDm &, int empresa, RegistroDependente &d) const
{
    if (d.nome.trimmed().isEmpty()) return Desfecho::faltam({QStringLiteral("Nome")});
    if (d.parentesco <= 0) return Desfecho::recusado(SemParentesco);
    // Named as the dialog shows it, which takes the focus there.
    if (!d.cadastro.isValid()) return Desfecho::faltam({QStringLiteral("Dt.Cad.")});
    // Overwrites whatever grace date came from the caller. The registration date has to be checked
    // before this, because the grace date is calculated from it.
    d.carencia = CalculaDataCarencia(d.cadastro, empresa);
    return Desfecho::feito();
}

Desfecho CadastroDependentes::inclui(TDm &dm, int empresa, RegistroDependente d)
{
    // A birth date typed in the dependant's dialog is never after today.
    if (Desfecho n = ConfereNascimentoDigitado(d.nascimento, std::nullopt, RotuloNascimento); !n.ok()) return n;
    const Desfecho p = prepara(dm, empresa, d);
    if (!p.ok()) return p;
    // Counted up only after the checks, so a refused entry uses no number. With a highest number
    // of 4 the first new row shows 5 and the next 6; these serve the screen, since comoGravado
    // drops the number of a new row and the save assigns it.
    d.codigo = ++m_ultimo;
    d.pesCodigo = 0;
    d.excluido = false;
    d.qtdeRemocao = 0;
    m_linhas << d;
    m_estados << Estado::Novo;
    return Desfecho::feito();
}

Desfecho CadastroDependentes::altera(TDm &dm, int empresa, int linha, RegistroDependente d)
{
    // Has to come before the birth date check, which already reads the row at this index.
    if (linha < 0 || linha >= m_linhas.size())
        return Desfecho::recusado(QStringLiteral("Selecione um dependente para alterar."));
    if (Desfecho n = ConfereNascimentoDigitado(d.nascimento, m_linhas[linha].nascimento, RotuloNascimento); !n.ok())
        return n;
    const Desfecho p = prepara(dm, empresa, d);
    if (!p.ok()) return p;
    const RegistroDependente &atual = m_linhas[linha];
    // The dialog's record replaces the row as a whole, so the fields the dialog does not decide
    // are first copied back from the current row. Exclusion in particular changes only through
    // alternaExclusao.
    d.codigo = atual.codigo;
    d.pesCodigo = atual.pesCodigo;
    d.excluido = atual.excluido;
    d.qtdeRemocao = atual.qtdeRemocao;  // the removals counted elsewhere stay
    d.parentescoDescricao = atual.parentescoDescricao;
    m_linhas[linha] = d;
    // A new row stays Novo however often it is edited: grava relies on that state to send it
    // without a number. Marked Alterado, it would go out with its screen number as if it had been
    // loaded.
    if (m_estados[linha] == Estado::Salvo) m_estados[linha] = Estado::Alterado;
    return Desfecho::feito();
}

QString CadastroDependentes::perguntaExclusao(int linha) const
{
    // An index outside the list gives an empty text, so there is no question to ask;
    // alternaExclusao ignores the same index.
    if (linha < 0 || linha >= m_linhas.size()) return {};
    const RegistroDependente &d = m_linhas[linha];
    return d.excluido ? QStringLiteral("Deseja cancelar exclusão dependente ") + d.nome + QStringLiteral(" ?")
                      : QStringLiteral("Deseja excluir dependente ") + d.nome + QStringLiteral(" ?");
}

void CadastroDependentes::alternaExclusao(int linha)
{
    if (linha < 0 || linha >= m_linhas.size()) return;
    RegistroDependente &d = m_linhas[linha];
    // A row added since the load has nothing in the database to mark, so it leaves both lists and
    // records no event. m_ultimo is not lowered: after removing the new row 5, the next one shows
    // 6.
    if (m_estados[linha] == Estado::Novo && !d.excluido) {
        m_linhas.removeAt(linha);
        m_estados.removeAt(linha);
        return;
    }
    d.excluido = !d.excluido;
    // The text is chosen after the flag was turned, so it names the new state. Excluding and then
    // restoring a saved row leaves two events, in that order.
    m_eventos << Evento{d.excluido ? QStringLiteral("EXCLUSÃO DE DEPENDENTE")
                                   : QStringLiteral("CANCELAMENTO DE EXCLUSÃO DE DEPENDENTE"),
                        d.nome};
    if (m_estados[linha] == Estado::Salvo) m_estados[linha] = Estado::Alterado;
}

Desfecho CadastroDependentes::grava(TDm &dm, qint64 pesCodigo, const QString &tela)
{
    // The member comes from the parameter and not from the rows, whose pesCodigo is still 0 when
    // they were added on the screen.
    const ColunasValores membro{{QStringLiteral("pes_codigo"), pesCodigo}};
    AlteracaoLista a;
    a.tabela = QStringLiteral("dependente");
    a.rotulo = QStringLiteral("Dependentes");
    a.registro = membro;
    a.chave = {QStringLiteral("dep_codigo")};
    QList<ValoresColunas> lidas, agora;
    for (const RegistroDependente &d : m_lidas) lidas << comoGravado(d, false);
    for (int i = 0; i < m_linhas.size(); ++i) agora << comoGravado(m_linhas[i], m_estados[i] == Estado::Novo);
    a.lidas = lidas;
    a.agora = agora;
    // Rebuilds a record from each raw row so that it passes through dependenteDaLinha and
    // comoGravado like the loaded ones. Compared raw, a value could look different merely because
    // of its type or a conversion.
    a.comoLidas = [](const Linhas &l) {
        QList<ValoresColunas> r;
        for (int i = 0; i < l.tamanho(); ++i) {
            QSqlRecord registro;
            for (int c = 0; c < l.campos.size(); ++c) {
                QSqlField f(l.campos[c]);
                f.setValue(l.valores[i].value(c));
                registro.append(f);
            }
            r << comoGravado(dependenteDaLinha(sqlvalor::Linha(registro)), false);
        }
        return r;
    };
    a.descreve = [](const ValoresColunas &l) { return l.value(QStringLiteral("dep_nome")).toString(); };
    a.rotuloColuna = rotuloDependente;
    // A new dependant takes the number after the member's highest, excluded ones included.
    const auto numero = NumeroSeguinte(QStringLiteral("dependente"), QStringLiteral("dep_codigo"), membro);
    // dep_qtderemocao is not among colunas(), so a new row receives its starting 0 here, next to
    // the number. The lambda keeps its own copy of numero and does not depend on this scope.
    a.insercao = [numero](TDm &banco, const ValoresColunas &linha) {
        ColunasValores c = numero(banco, linha);
        c.emplace_back(QStringLiteral("dep_qtderemocao"), 0);
        return c;
    };
    // A refused list returns before any event is written, so no exclusion is recorded for a save
    // that did not happen.
    if (Desfecho d = GravaAlteracaoLista(dm, a); !d.ok()) return d;
    for (const Evento &e : m_eventos)
        GravaEventoPessoa(QString::number(pesCodigo), tela, e.evento, false, QStringLiteral("1"), e.texto);
    return Desfecho::feito();
}

// Events are checked as well as states. A new row that was added and removed again leaves neither,
// so it does not count as pending.
bool CadastroDependentes::pendente() const
{
    if (!m_eventos.isEmpty()) return true;
    for (Estado e : m_estados)
        if (e != Estado::Salvo) return true;
    return false;
}

}  // namespace velkor
