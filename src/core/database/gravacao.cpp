#include "core/database/gravacao.h"

#include "core/base/logerro.h"
#include "core/base/sqlliterals.h"
#include "core/database/dm.h"
#include "core/database/firebird.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <optional>

namespace velkor {

void RegistraFalha(const std::exception &erro, const QString &sql, const QString &form)
{
    try {
        GravaLogErro(QString::fromUtf8(erro.what()), sql, form);
    } catch (const std::exception &) {
    }
}

QSqlQuery ExecutaRegistrando(TDm &dm, QString &ultimo, const QString &sql, const QVariantList &valores)
{
    ultimo = SqlComValores(sql, valores);
    QSqlQuery q = dm.executa(sql, valores);
    ultimo.clear();
    return q;
}

namespace {
// The error log's line of a failed write, with the write's own statement when it gives one.
void registraFalha(const std::exception &e, const OpcoesGravacao &opcoes)
{
    const auto *banco = dynamic_cast<const ErroBanco *>(&e);
    const QString sql =
        opcoes.sqlDoLog && !opcoes.sqlDoLog->isEmpty() ? *opcoes.sqlDoLog : (banco ? banco->sql() : QString());
    RegistraFalha(e, sql, opcoes.form);
}

// A write that failed: the error log gets it, the user the write's own text.
Desfecho desfechoDaFalha(const std::exception &e, const OpcoesGravacao &opcoes)
{
    registraFalha(e, opcoes);
    return DesfechoDaFalha(e, opcoes.falha, opcoes.caixa, opcoes.comMotivo);
}

// The text without a closing invitation to try again ("..., tente novamente
// mais tarde"), for a failure no retry can mend.
QString semConviteARepetir(const QString &texto)
{
    static const QRegularExpression convite(QStringLiteral("[\\s,;.]*(por favor,?\\s*)?tente novamente\\b.*$"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption);
    QString t = texto.trimmed();
    if (const auto m = convite.match(t); m.hasMatch()) {
        t.truncate(m.capturedStart());
        if (!t.isEmpty()) t += u'.';
    }
    return t;
}
}  // namespace

Desfecho DesfechoDaFalha(const std::exception &erro, const QString &falha, int caixa, bool comMotivo)
{
    const auto *banco = dynamic_cast<const ErroBanco *>(&erro);
    const QString motivo = banco ? banco->mensagem().trimmed() : QString::fromUtf8(erro.what());
    // The text, then the reason on a line of its own.
    const auto seguidoDe = [](const QString &texto, const QString &razao) {
        if (texto.isEmpty()) return razao;
        if (razao.isEmpty()) return texto;
        if (texto == ErroAoConcluir) return texto + QStringLiteral(":\n") + razao;
        return texto.endsWith(u'\n') || texto.endsWith(u'\r') ? texto + razao : texto + u'\n' + razao;
    };
    if (banco && banco->textoRecusado()) {
        // The same text fails again: the reason names the field, the
        // character or the limit, and what to change; no retry is offered.
        const QString propria = falha == ErroAoConcluir ? falha : semConviteARepetir(falha);
        Desfecho d = Desfecho::recusado(seguidoDe(propria, motivo), caixa);
        // The field to correct takes the focus, not the button the save left it on.
        if (!banco->campo().isEmpty()) d.campos = {banco->campo()};
        return d;
    }
    QString texto = falha;
    if (texto.isEmpty() || (comMotivo && banco && banco->registroEmUso())) texto = motivo;
    // The edit screens' general text says what the database refused; the
    // error log keeps the whole statement.
    else if ((texto == ErroAoConcluir && banco) || comMotivo) texto = seguidoDe(texto, motivo);
    Desfecho d = Desfecho::erro(texto);
    d.caixa = caixa;
    return d;
}

namespace {
// The connection whose write, run by ExecutaGravacaoRepetindo in a
// transaction of its own, starts over on a held row.
thread_local const TDm *g_recomeca = nullptr;

class Recomeca {
public:
    explicit Recomeca(const TDm &dm) : m_antes(g_recomeca) { g_recomeca = &dm; }
    ~Recomeca() { g_recomeca = m_antes; }
    Recomeca(const Recomeca &) = delete;
    Recomeca &operator=(const Recomeca &) = delete;

private:
    const TDm *m_antes;
};
}  // namespace

bool RecomecaGravacao(const TDm &dm, const std::exception &erro)
{
    const auto *banco = dynamic_cast<const ErroBanco *>(&erro);
    return banco && banco->registroEmUso() && g_recomeca == &dm && dm.emTransacao();
}

Desfecho ExecutaGravacao(TDm &dm, const OpcoesGravacao &opcoes, const std::function<Desfecho()> &escrita)
{
    try {
        Transacao t(dm);
        Desfecho d = escrita();
        if (d.ok()) t.confirma();
        return d;
    } catch (const std::exception &e) {
        if (RecomecaGravacao(dm, e)) throw;
        return desfechoDaFalha(e, opcoes);
    }
}

namespace {
// A short pause of a length drawn at random, so that workstations that met
// on a row do not all come back to it at the same moment.
int pausaAntesDeRepetir(int tentativa)
{
    return 1 + int(QRandomGenerator::global()->bounded(std::min(20 * tentativa, 100)));
}
}  // namespace

Desfecho ExecutaGravacaoRepetindo(TDm &dm, const OpcoesGravacao &opcoes, const std::function<Desfecho()> &escrita,
                                  int tentativas)
{
    const bool propria = !dm.emTransacao();
    const qint64 espera = qint64(firebird::esperaBloqueio()) * 1000;
    QElapsedTimer desdeAPrimeira;
    desdeAPrimeira.start();
    for (int tentativa = 1;; ++tentativa) {
        QElapsedTimer relogio;
        relogio.start();
        try {
            Transacao t(dm);
            std::optional<Recomeca> recomeca;
            if (propria) recomeca.emplace(dm);
            Desfecho d = escrita();
            if (d.ok()) t.confirma();
            return d;
        } catch (const ErroBanco &e) {
            if (RecomecaGravacao(dm, e)) throw;
            // A row still held after the whole lock wait will not be let go by
            // trying again; one the other transaction has released will, and
            // the write tries again for as long as one lock wait lasts.
            const bool esgotouEspera = espera > 0 && relogio.elapsed() >= espera;
            const bool haTempo = espera > 0 ? desdeAPrimeira.elapsed() < espera : tentativa < tentativas;
            if (e.registroEmUso() && propria && haTempo && !esgotouEspera) {
                QThread::msleep(pausaAntesDeRepetir(tentativa));
                continue;
            }
            if (!e.registroEmUso()) return desfechoDaFalha(e, opcoes);
            registraFalha(e, opcoes);
            Desfecho d = Desfecho::erro(ErroBanco::MensagemRegistroEmUso());
            d.caixa = MsgInformacao;
            return d;
        } catch (const std::exception &e) {
            return desfechoDaFalha(e, opcoes);
        }
    }
}

Desfecho ExecutaGravacao(TDm &dm, const QString &form, const std::function<Desfecho()> &escrita)
{
    OpcoesGravacao o;
    o.form = form;
    return ExecutaGravacao(dm, o, escrita);
}

}  // namespace velkor
