#include "core/network/verificaatualizacao.h"

#include "core/network/atualizacao.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/custodia/preparabanco.h"
#include "core/custodia/versaobanco.h"
#include "core/base/programa.h"
#include "core/base/sessao.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace velkor {

namespace {
std::function<void()> g_reinicio;
const char *const Reinicio = "VELKOR_REINICIO";
}  // namespace

bool IniciadaPorReinicio()
{
    const bool reiniciada = qEnvironmentVariableIsSet(Reinicio);
    // Not for the runs this one starts in turn.
    qunsetenv(Reinicio);
    return reiniciada;
}

void DefineReinicio(std::function<void()> reinicio) { g_reinicio = std::move(reinicio); }

void ReiniciaPrograma()
{
    if (g_reinicio) {
        g_reinicio();
        return;
    }
    QStringList argumentos = QCoreApplication::arguments();
    if (!argumentos.isEmpty()) argumentos.removeFirst();
    // The executable's path now holds the new version.
    QProcess nova;
    nova.setProgram(QCoreApplication::applicationFilePath());
    nova.setArguments(argumentos);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QString::fromLatin1(Reinicio), QStringLiteral("1"));
    nova.setProcessEnvironment(ambiente);
    nova.startDetached();
    PedeEncerramento(0);
}

bool VerificaAtualizacao(TDm &dm, const TelaAtualizacao &tela)
{
    // A database update that did not end goes back to its backup before
    // anyone works on the database; when it cannot, nobody may.
    const ResultadoRecuperacao recuperacao = RecuperaMigracaoInterrompida(dm);
    if (!recuperacao.mensagem.isEmpty()) {
        try {
            GravaLogErro(recuperacao.mensagem, QStringLiteral("ATUALIZACAO"), QStringLiteral("FSpashScreen"));
        } catch (...) {
        }
    }
    if (!recuperacao.ok) {
        Mensagem(recuperacao.mensagem + QStringLiteral("\nO sistema será fechado."), MsgErro);
        PedeEncerramento(1);
        return false;
    }
    if (recuperacao.havia) Mensagem(recuperacao.mensagem, MsgInformacao);

    auto &cfg = sessao().InfoCfg;
    struct Instalada {
        QString cliente;
        int versao = 0;
    };
    static const ColunasRegistro<Instalada> colunas = [] {
        ColunasRegistro<Instalada> t;
        t.leitura(QStringLiteral("cfg_codcliente"), [](Instalada &i, const QVariant &v) { i.cliente = v.toString().trimmed(); })
            .inteiro(QStringLiteral("cfg_versao"), &Instalada::versao);
        return t;
    }();
    if (const auto instalada =
            colunas.primeiro(dm, QStringLiteral("select cfg_codcliente, cfg_versao from config where cfg_codigo = 1"))) {
        cfg.Cfg_CodCLiente = instalada->cliente;
        cfg.Cfg_VerLocBd = instalada->versao;
    }

    const auto servico = ServicoAtualizacaoConfigurado();
    if (!servico) return false;  // no service configured: as if it could not be reached
    const auto info = servico->consulta(cfg.Cfg_CodCLiente);
    if (!info) return false;
    auto &reg = sessao().InfoReg;
    reg.Reg_VersaoSis = info->versaoSistema;
    reg.Reg_VersaoBD = info->versaoBanco;
    reg.Reg_VersaoAux = info->revisao;
    cfg.Cfg_registro = info->registro;
    if (!info->automatica) return false;

    const int aceita = VersaoDosScripts(ScriptsDoPrograma());
    const DecisaoAtualizacao decisao = AtualizacaoDevida(cfg.Cfg_VerLocBd, cfg.Cfg_VersaoSistema, aceita, *info);
    if (!decisao.devida()) {
        // Told once nothing else is due: a run that applies what this program
        // takes, or fetches a newer program, starts again and comes back here.
        if (decisao.bancoPedeSistemaNovo) Mensagem(MensagemBancoPedeSistemaNovo(info->versaoBanco, aceita), MsgInformacao);
        return false;
    }
    if (info->obrigatoria) {
        Mensagem(QStringLiteral("Uma atualização extremamente necessária está disponível , o sistema fará o download "
                                "automaticamente.\nObrigado pela compreensão"),
                 MsgInformacao);
    } else if (!Pergunta(QStringLiteral("Uma atualização deste sistema está disponível , deseja atualizar ?"),
                         QStringLiteral("Atualização automática"))) {
        return false;
    }

    const QFileInfo exe(QCoreApplication::applicationFilePath());
    Atualizador atualizador(dm, *servico, exe.absolutePath(), exe.fileName());
    atualizador.aoMudarPasso = tela.passo;
    atualizador.aoProgredir = tela.progresso;
    const ResultadoAtualizacao r = atualizador.executa(*info, decisao);
    // Scripts that ran stay even when a later step failed.
    for (const QString &aviso : r.avisos) Mensagem(aviso, MsgAlerta);
    if (!r.ok) {
        try {
            GravaLogErro(r.mensagem, QStringLiteral("ATUALIZACAO"), QStringLiteral("FSpashScreen"));
        } catch (...) {
        }
        Mensagem(r.mensagem, MsgErro);
        // Scripts applied whole before the failure stay; the program starts
        // with what it has.
        return false;
    }
    return r.reiniciar;
}

}  // namespace velkor
