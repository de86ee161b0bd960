#include "core/database/chavecifra.h"

#include "core/base/cifra.h"
#include "core/base/instalacao.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/database/rotinasbanco.h"

#include <QSqlQuery>

namespace velkor {

namespace {
const QString EntradaChave = QStringLiteral("cifra/chave");
const QString EntradaChaveNova = QStringLiteral("cifra/chave_nova");

// The key earlier versions had built in. It only deciphers what they stored,
// once, in the migration below, and never on a database whose settings an
// installation's key enciphered (cfg_cifrapropria); nothing is enciphered
// with it any more, and an installation that has it as its own gets a new one.
const QString ChaveAnterior = QStringLiteral(
    "FTVECPKFT9D9BHHC70LEKGLB7DNMHU2NLSDTYNVLLM6ZH8QJXWDN8VLXFLA6UXQQZOTPFWQQQZ0L4H31PCSTYKKR3Z2RT");

// The enciphered settings: table, key column, enciphered column.
struct Cifrado {
    const char *tabela, *chave, *coluna;
};
constexpr Cifrado Cifrados[] = {{"config", "cfg_codigo", "cfg_websms"}, {"empresa", "emp_codigo", "emp_mailsenha"}};

QString copieAChave()
{
    return QStringLiteral("Copie a linha \"chave=\" da seção [cifra] das configurações da instalação de uma estação que "
                          "já usa este banco de dados para a seção [cifra] do arquivo \"%1\" desta estação e abra o "
                          "sistema novamente.")
        .arg(Instalacao::arquivo());
}

Desfecho semAChave()
{
    return Desfecho::recusado(QStringLiteral("As senhas guardadas neste banco de dados foram cifradas com a chave de "
                                             "outra estação, e esta instalação ainda não tem essa chave.\n") +
                                  copieAChave(),
                              MsgErro);
}

Desfecho outraChave()
{
    return Desfecho::recusado(QStringLiteral("A chave de cifra desta instalação não é a deste banco de dados: as "
                                             "senhas guardadas nele não seriam lidas, e as gravadas por esta estação "
                                             "as outras não leriam.\n") +
                                  copieAChave(),
                              MsgErro);
}

Desfecho naoGravou(const QString &detalhe)
{
    return Desfecho::recusado(
        QStringLiteral("Não foi possível conferir a chave de cifra desta instalação com o banco de dados: %1")
            .arg(detalhe),
        MsgErro);
}

// Stored and read back: the file may be read-only or its folder missing.
bool guarda(const QString &entrada, const QString &valor)
{
    Instalacao::defineValor(entrada, valor);
    return Instalacao::valor(entrada).toString() == valor;
}

// The key the database took becomes the installation's.
Desfecho adota(const QString &chave)
{
    if (!guarda(EntradaChave, chave))
        return naoGravou(QStringLiteral("a chave não pôde ser gravada em \"%1\".").arg(Instalacao::arquivo()));
    Instalacao::removeValor(EntradaChaveNova);
    return Desfecho::feito();
}

// The check value, read under a lock on the configuration row: two
// workstations never both write one.
QString conferenciaTravada(TDm &dm)
{
    QSqlQuery q =
        dm.executa(QStringLiteral("select cfg_conferecifra from config where cfg_codigo = 1 with lock"));
    if (!ProximaLinha(dm, q)) throw ErroBanco(QStringLiteral("o banco de dados não tem a linha de configuração."), {});
    return q.value(0).toString().trimmed();
}

bool temMarcaCifraPropria(TDm &dm) { return CampoExiste(dm, QStringLiteral("CONFIG"), QStringLiteral("CFG_CIFRAPROPRIA")); }

void gravaConferencia(TDm &dm, const QString &chave)
{
    dm.executa(QStringLiteral("update config set cfg_conferecifra = ? where cfg_codigo = 1"),
               {ConferenciaChaveCifra(chave)});
    if (temMarcaCifraPropria(dm))
        dm.executa(QStringLiteral("update config set cfg_cifrapropria = 1 where cfg_codigo = 1"));
}

// The database's settings were enciphered with an installation's key: the
// old built-in one must never decipher them again.
bool cifraPropria(TDm &dm)
{
    if (!temMarcaCifraPropria(dm)) return false;
    QSqlQuery q = dm.executa(QStringLiteral("select coalesce(cfg_cifrapropria, 0) from config where cfg_codigo = 1"));
    return ProximaLinha(dm, q) && q.value(0).toInt() == 1;
}

// A database that had its check value before the mark existed gets the mark once.
void marcaCifraPropria(TDm &dm)
{
    if (!temMarcaCifraPropria(dm) || cifraPropria(dm)) return;
    try {
        Transacao t(dm);
        dm.executa(QStringLiteral("update config set cfg_cifrapropria = 1 where cfg_codigo = 1 "
                                  "and cfg_conferecifra is not null and cfg_conferecifra <> ''"));
        t.confirma();
    } catch (const ErroBanco &) {
        // Another workstation holds the row: the next start marks it.
    }
}

// Every setting earlier versions enciphered, enciphered again with the new key.
void cifraDeNovo(TDm &dm, const QString &chave)
{
    for (const Cifrado &c : Cifrados) {
        const QString tabela = QString::fromLatin1(c.tabela), codigo = QString::fromLatin1(c.chave),
                      coluna = QString::fromLatin1(c.coluna);
        const Linhas linhas = LeLinhas(dm, QStringLiteral("select %1, %2 from %3 where %2 is not null and %2 <> ''")
                                               .arg(codigo, coluna, tabela));
        for (int i = 0; i < linhas.tamanho(); ++i) {
            const QString claro = Criptografa(QStringLiteral("D"), linhas.valores[i][1].toString(), ChaveAnterior);
            if (claro.isEmpty()) continue;  // not a text of the cipher: left as it is
            dm.executa(QStringLiteral("update %1 set %2 = ? where %3 = ?").arg(tabela, coluna, codigo),
                       {Criptografa(QStringLiteral("C"), claro, chave), linhas.valores[i][0]});
        }
    }
}

// An installation with a key of its own on a database without a check value.
Desfecho marca(TDm &dm, const QString &chave)
{
    try {
        Transacao t(dm);
        const QString conferencia = conferenciaTravada(dm);
        if (conferencia.isEmpty())
            gravaConferencia(dm, chave);
        else if (conferencia != ConferenciaChaveCifra(chave))
            return outraChave();
        t.confirma();
    } catch (const ErroBanco &e) {
        return naoGravou(e.mensagem());
    }
    return Desfecho::feito();
}

// An installation without a key on a database without a check value.
Desfecho migra(TDm &dm)
{
    QString nova = Instalacao::valor(EntradaChaveNova).toString();
    if (nova.isEmpty()) {
        try {
            nova = GeraChaveCifra();
        } catch (const ErroComMensagem &e) {
            return naoGravou(e.mensagem());
        }
        if (!guarda(EntradaChaveNova, nova))
            return naoGravou(QStringLiteral("a chave não pôde ser gravada em \"%1\"; nada foi alterado.")
                                 .arg(Instalacao::arquivo()));
    }
    try {
        Transacao t(dm);
        const QString conferencia = conferenciaTravada(dm);
        if (conferencia == ConferenciaChaveCifra(nova)) return adota(nova);
        if (!conferencia.isEmpty() || cifraPropria(dm)) {
            // Another workstation got there first, or the check value of a
            // key made long ago was emptied: never the old key again.
            Instalacao::removeValor(EntradaChaveNova);
            return semAChave();
        }
        cifraDeNovo(dm, nova);
        gravaConferencia(dm, nova);
        t.confirma();
    } catch (const ErroBanco &e) {
        // The key stays aside: a commit whose answer was lost may have taken it.
        return naoGravou(e.mensagem() + QStringLiteral("\nNada foi alterado."));
    }
    return adota(nova);
}
}  // namespace

Desfecho PreparaChaveCifra(TDm &dm)
{
    QString chave = Instalacao::ChaveCifra();
    if (chave == ChaveAnterior) chave.clear();  // known to everyone who had an earlier version
    QString conferencia;
    try {
        if (!CampoExiste(dm, QStringLiteral("CONFIG"), QStringLiteral("CFG_CONFERECIFRA"))) {
            // Nothing to check against until the database is brought up to date.
            if (!chave.isEmpty()) return Desfecho::feito();
            return Desfecho::recusado(QStringLiteral("O banco de dados ainda não foi atualizado para esta versão do "
                                                     "sistema. Atualize-o (velkor-dbinit) e abra o sistema novamente."),
                                      MsgErro);
        }
        QSqlQuery q = dm.executa(QStringLiteral("select cfg_conferecifra from config where cfg_codigo = 1"));
        if (ProximaLinha(dm, q)) conferencia = q.value(0).toString().trimmed();
    } catch (const ErroBanco &e) {
        return naoGravou(e.mensagem());
    }
    if (!chave.isEmpty()) {
        if (conferencia.isEmpty()) return marca(dm, chave);
        if (conferencia != ConferenciaChaveCifra(chave)) return outraChave();
        marcaCifraPropria(dm);
        return Desfecho::feito();
    }
    if (conferencia.isEmpty()) return migra(dm);
    // The key a run of this installation made, which the database took before
    // the run stopped.
    const QString nova = Instalacao::valor(EntradaChaveNova).toString();
    if (!nova.isEmpty() && conferencia == ConferenciaChaveCifra(nova)) return adota(nova);
    Instalacao::removeValor(EntradaChaveNova);
    return semAChave();
}

}  // namespace velkor
