#include "members/dependentes.h"

#include "core/base/sqlliterals.h"
#include "core/database/auditoria.h"
#include "core/database/datas.h"
#include "core/database/dm.h"
#include "members/valoressql.h"
#include "members/dmassociado.h"

#include <QSqlRecord>

namespace velkor {

namespace {


// The columns the dialog writes, in the order an update sets them.
QStringList colunas()
{
    return {QStringLiteral("dep_dtcadastro"), QStringLiteral("dep_dtcarencia"), QStringLiteral("prt_codigo"),
            QStringLiteral("dep_nome"),       QStringLiteral("dep_tipo"),       QStringLiteral("dep_dtnascimento"),
            QStringLiteral("dep_obs"),        QStringLiteral("dep_sexo"),       QStringLiteral("dep_endereco"),
            QStringLiteral("dep_estcivil"),   QStringLiteral("dep_profissao"),  QStringLiteral("dep_cep"),
            QStringLiteral("bai_codigo"),     QStringLiteral("cid_codigo"),     QStringLiteral("dep_fone"),
            QStringLiteral("dep_celular"),    QStringLiteral("dep_email"),      QStringLiteral("dep_numero"),
            QStringLiteral("dep_rg"),         QStringLiteral("dep_cpf"),        QStringLiteral("dep_limite"),
            QStringLiteral("dep_appverprecomed"), QStringLiteral("dep_foto"), QStringLiteral("dep_excluido")};
}

QVariantList valores(const RegistroDependente &d)
{
    return {sqlvalor::data(d.cadastro),
            sqlvalor::data(d.carencia),
            sqlvalor::codigo(d.parentesco),
            sqlvalor::texto(d.nome.toUpper()),
            d.tipo,
            sqlvalor::data(d.nascimento),
            sqlvalor::texto(d.obs.toUpper()),
            d.sexo,
            sqlvalor::texto(d.endereco),
            d.estCivil,
            sqlvalor::texto(d.profissao),
            sqlvalor::texto(d.cep),
            sqlvalor::codigo(d.bairro),
            sqlvalor::codigo(d.cidade),
            sqlvalor::texto(d.fone),
            sqlvalor::texto(d.celular),
            sqlvalor::texto(d.email.toUpper()),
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
    QSqlQuery q = dm.executa(QStringLiteral("select coalesce(max(dep_codigo),0) as codigo from dependente "
                                            "where pes_codigo = ?"),
                             {pesCodigo});
    return q.next() ? q.value(0).toInt() : 0;
}

void CadastroDependentes::carrega(TDm &dm, qint64 pesCodigo, bool comExcluidos)
{
    m_linhas.clear();
    m_estados.clear();
    m_eventos.clear();
    m_ultimo = pesCodigo > 0 ? UltimoCodigoDependente(dm, pesCodigo) : 0;
    if (pesCodigo > 0) {
        QString sql = TDmAssociado::SqlDependente;
        if (!comExcluidos) sql += QStringLiteral(" and coalesce(d.dep_excluido,0) = 0 ");
        sql += QStringLiteral(" order by d.dep_codigo");
        QSqlQuery q = dm.executa(sql, {pesCodigo});
        while (q.next()) {
            const sqlvalor::Linha l(q.record());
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
            m_linhas << d;
            m_estados << Estado::Salvo;
        }
    }
    m_carregado = true;
}

Desfecho CadastroDependentes::prepara(TDm &, int empresa, RegistroDependente &d) const
{
    if (d.nome.trimmed().isEmpty()) return Desfecho::faltam({QStringLiteral("Nome")});
    if (!d.cadastro.isValid()) return Desfecho::recusado(QStringLiteral("Erro ao incluir dependente."), MsgErro);
    d.carencia = CalculaDataCarencia(d.cadastro, empresa);
    return Desfecho::feito();
}

Desfecho CadastroDependentes::inclui(TDm &dm, int empresa, RegistroDependente d)
{
    const Desfecho p = prepara(dm, empresa, d);
    if (!p.ok()) return p;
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
    if (linha < 0 || linha >= m_linhas.size())
        return Desfecho::recusado(QStringLiteral("Selecione um dependente para alterar."));
    const Desfecho p = prepara(dm, empresa, d);
    if (!p.ok()) return p;
    const RegistroDependente &atual = m_linhas[linha];
    d.codigo = atual.codigo;
    d.pesCodigo = atual.pesCodigo;
    d.excluido = atual.excluido;
    d.qtdeRemocao = atual.qtdeRemocao;  // the removals counted elsewhere stay
    d.parentescoDescricao = atual.parentescoDescricao;
    m_linhas[linha] = d;
    if (m_estados[linha] == Estado::Salvo) m_estados[linha] = Estado::Alterado;
    return Desfecho::feito();
}

QString CadastroDependentes::perguntaExclusao(int linha) const
{
    if (linha < 0 || linha >= m_linhas.size()) return {};
    const RegistroDependente &d = m_linhas[linha];
    return d.excluido ? QStringLiteral("Deseja cancelar exclusão dependente ") + d.nome + QStringLiteral(" ?")
                      : QStringLiteral("Deseja excluir dependente ") + d.nome + QStringLiteral(" ?");
}

void CadastroDependentes::alternaExclusao(int linha)
{
    if (linha < 0 || linha >= m_linhas.size()) return;
    RegistroDependente &d = m_linhas[linha];
    if (m_estados[linha] == Estado::Novo && !d.excluido) {
        m_linhas.removeAt(linha);
        m_estados.removeAt(linha);
        return;
    }
    d.excluido = !d.excluido;
    m_eventos << Evento{d.excluido ? QStringLiteral("EXCLUSÃO DE DEPENDENTE")
                                   : QStringLiteral("CANCELAMENTO DE EXCLUSÃO DE DEPENDENTE"),
                        d.nome};
    if (m_estados[linha] == Estado::Salvo) m_estados[linha] = Estado::Alterado;
}

void CadastroDependentes::grava(TDm &dm, qint64 pesCodigo, const QString &tela)
{
    const QStringList nomes = colunas();
    QStringList atribuicoes;
    for (const QString &c : nomes) atribuicoes << c + QStringLiteral(" = ?");
    const QString insert = QStringLiteral("insert into dependente (pes_codigo,dep_codigo,dep_qtderemocao,%1) values "
                                          "(?,?,0,%2)")
                               .arg(nomes.join(u','), QStringList(nomes.size(), QStringLiteral("?")).join(u','));
    const QString update = QStringLiteral("update dependente set %1 where pes_codigo = ? and dep_codigo = ?")
                               .arg(atribuicoes.join(QStringLiteral(", ")));
    for (int i = 0; i < m_linhas.size(); ++i) {
        const RegistroDependente &d = m_linhas[i];
        if (m_estados[i] == Estado::Novo) {
            QVariantList v{pesCodigo, d.codigo};
            v << valores(d);
            dm.executa(insert, v);
        } else if (m_estados[i] == Estado::Alterado) {
            QVariantList v = valores(d);
            v << pesCodigo << d.codigo;
            if (dm.executaComando(update, v) != 1)
                throw ErroBanco(QStringLiteral("Dependente %1 não encontrado.").arg(d.codigo), update);
        }
    }
    for (const Evento &e : m_eventos)
        GravaEventoPessoa(QString::number(pesCodigo), tela, e.evento, false, QStringLiteral("1"), e.texto);
}

bool CadastroDependentes::pendente() const
{
    if (!m_eventos.isEmpty()) return true;
    for (Estado e : m_estados)
        if (e != Estado::Salvo) return true;
    return false;
}

}  // namespace velkor
