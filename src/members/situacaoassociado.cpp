/*
 * Decides what a screen warns about when a member is chosen. One read of the member's row feeds
 * three answers: a reason text from the status, the memo lines built from that text and the
 * record's message, and whether a registration review is due. The reason text carries the
 * decision: a member counts as blocked exactly when it is not empty.
 */
#include "members/situacaoassociado.h"

#include "core/base/sessao.h"
#include "core/database/colunas.h"
#include "core/database/linhas.h"
#include "core/database/dm.h"
#include "members/associado.h"

#include <QSqlQuery>

namespace velkor {

// A null status reads as 0, the same as cancelled; only a missing row gives -1.
int SituacaoAtualAssociado(TDm &dm, qint64 codigo)
{
    QSqlQuery q = dm.executa(QStringLiteral("select pes_situacao from pessoa where pes_natureza = 1 and "
                                            "coalesce(pes_excluido,0) = 0 and pes_codigo = ?"),
                             {codigo});
    return ProximaLinha(dm, q) ? q.value(0).toInt() : -1;
}

// The block reason matters only for status Bloqueado. An unknown reason returns two spaces rather
// than nothing, because an empty text would make the member count as not blocked.
QString MotivoAviso(int situacao, int natBloqueio)
{
    switch (situacao) {
    case Bloqueado:
        switch (natBloqueio) {
        case MensalidadesPendentes: return QStringLiteral("ASSOCIADO COM PENDÊNCIAS POR FAVOR VERIFIQUE.");
        case BloqueadoPorUsuario: return QStringLiteral("ASSOCIADO BLOQUEADO POR USUÁRIO.");
        case IdadeExcedida: return QStringLiteral("LIMITE DE IDADE EXCEDIDO, AGUARDANDO LIBERAÇÃO.");
        default: return QStringLiteral("  ");
        }
    case BloqueadoFuneral: return QStringLiteral("TITULAR FALECIDO, ENTRE EM CONTATO COM O SETOR DE COBRAMÇA.");
    case BloqueadoFarmacia: return QStringLiteral("PENDÊNCIA FARMÁCIA, ENTRE EM CONTATO COM O SETOR DE COBRAMÇA.");
    default: return {};
    }
}

// An empty reason still takes its line, so the memo has 6 lines for a blocked member and 5 for a
// message alone.
QStringList LinhasAviso(const QString &motivo, const QString &mensagem)
{
    QStringList l = {QStringLiteral("*** AVISOS DO SISTEMA ***"), motivo};
    if (!motivo.isEmpty()) l << QStringLiteral("ASSOCIADO BLOQUEADO.");
    l << QString() << QStringLiteral("*** AVISOS DO CADASTRO ***") << mensagem;
    return l;
}

namespace {
// What the warning is worked out from.
struct SituacaoLida {
    QDate ultimaAtualizacao;
    int natBloqueio = 0, situacao = 0;
    QString mensagem, nome;
};
const ColunasRegistro<SituacaoLida> &colunasSituacao()
{
    static const ColunasRegistro<SituacaoLida> c = [] {
        using S = SituacaoLida;
        ColunasRegistro<S> t;
        t.data(QStringLiteral("pes_dtultatcad"), &S::ultimaAtualizacao)
            .inteiro(QStringLiteral("pes_natbloqueio"), &S::natBloqueio)
            .inteiro(QStringLiteral("pes_situacao"), &S::situacao)
            .texto(QStringLiteral("pes_mensagem"), &S::mensagem)
            .texto(QStringLiteral("pes_nome"), &S::nome);
        return t;
    }();
    return c;
}
}  // namespace

AvisoAssociado AvaliaSituacaoAssociado(TDm &dm, qint64 codigo, const QDate &hoje)
{
    AvisoAssociado a;
    a.codigo = codigo;
    const auto lida = colunasSituacao().primeiro(
        dm,
        QStringLiteral("select pes_dtultatcad, pes_natbloqueio, pes_situacao, pes_mensagem, "
                       "pes_nome from pessoa where pes_natureza = 1 and "
                       "coalesce(pes_excluido,0) = 0 and pes_codigo = ?"),
        {codigo});
    // The caller gets the code back with achou false and no warning.
    if (!lida) return a;
    a.achou = true;
    const QDate ultima = lida->ultimaAtualizacao;
    a.situacao = lida->situacao;
    const QString &mensagem = lida->mensagem;
    a.nome = lida->nome;

    // Every blocking status has its reason: the warning shows it with or
    // without a record message.
    const QString motivo = MotivoAviso(a.situacao, lida->natBloqueio);
    a.bloqueado = !motivo.isEmpty();
    a.mostraAviso = a.bloqueado || !mensagem.trimmed().isEmpty();
    if (a.mostraAviso) a.linhas = LinhasAviso(motivo, mensagem);
    const int dias = sessao().InfoCfg.Cfg_QtdeDiaAtCad;
    // A member never reviewed is due at once. With an interval of 30 days, a review on 1 March is
    // due again from 31 March on.
    const bool devida = !ultima.isValid() || hoje >= ultima.addDays(dias);
    // An interval of zero or less turns the review off for everybody, whatever the dates say.
    a.revisaoDevida = dias > 0 && devida && sessao().InfoUsuario.Usr_SolAtCadastral == 1;
    return a;
}

}  // namespace velkor
