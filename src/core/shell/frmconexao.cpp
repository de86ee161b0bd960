/*
 * Collects the database connection settings, proves that they work and stores them. On OK the
 * fields are copied once into a DadosFrmConexao, which passes through VerificaDadosConexao, then
 * TestaConexao, then GravaDadosConexao; a failure at one step stops the rest and leaves the dialog
 * open. The first two steps report a RecusaConexao whose campo is the object name of the control
 * to focus, so the names given in the constructor are part of that contract. The second
 * constructor refills the form from a stored profile and shows why it failed. Cancelar and Esc
 * share one path, which also asks the program to end.
 */
#include "core/shell/frmconexao.h"

#include "core/base/instalacao.h"
#include "core/base/mensagem.h"
#include "core/database/firebird.h"
#include "core/database/perfilconexao.h"
#include "core/base/programa.h"
#include "core/base/sessao.h"
#include "core/shell/titulopainel.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velkor {

std::optional<RecusaConexao> VerificaDadosConexao(const DadosFrmConexao &d)
{
    auto recusa = [](const char *msg, int tipo, const char *campo) {
        return RecusaConexao{QString::fromUtf8(msg), tipo, QString::fromLatin1(campo)};
    };
    if (d.protocolo.trimmed().isEmpty())
        return recusa("Escolha o banco de dados que será configurado.", MsgInformacao, "cbProtocolo");
    // The port goes into the server's address: a whole number a port can be.
    bool numero = false;
    // The trimmed text is parsed, so " 3050 " passes, while "abc" leaves numero false and 0 or
    // 65536 falls outside the range. toInt would take "+3050" as 3050, but the profile carries the
    // text and not the number, hence the separate test for the sign.
    const int porta = d.porta.trimmed().toInt(&numero);
    if (!numero || porta < 1 || porta > 65535 || d.porta.trimmed().startsWith(u'+'))
        return recusa("Digite o número da porta do banco de dados.", MsgInformacao, "edPorta");
    if (d.database.trimmed().isEmpty()) return recusa("Digite o local do banco de dados.", MsgInformacao, "edDatabase");
    if (d.usuario.trimmed().isEmpty()) return recusa("Digite o usuário do banco de dados.", MsgInformacao, "edUsuario");
    // Trimming serves the test alone: a password of blanks is refused, but one with a blank at
    // either end is used exactly as typed.
    if (d.senha.trimmed().isEmpty()) return recusa("Digite a senha do banco de dados.", MsgInformacao, "edSenha");
    if (d.rede && d.host.trimmed().isEmpty())
        return recusa("Digite o Ip ou Nome do Computador do Banco de Dados.", MsgInformacao, "edHost");
    // A server's path is on the server: a folder of this computer says nothing of it.
    if (!d.rede && QFileInfo(d.database).isDir())
        return recusa("O diretório do banco de dados não é valido.", MsgErro, "edDatabase");
    return std::nullopt;
}

DadosConexao PerfilDosDados(const DadosFrmConexao &d)
{
    DadosConexao p;
    p.database = d.database;
    p.usuario = d.usuario;
    p.senha = d.senha;
    // Host and port enter the profile for a network database only. A local one keeps the defaults
    // of DadosConexao, whatever text is still in those fields.
    if (d.rede) {
        p.host = d.host;
        p.porta = d.porta.trimmed();
    }
    return p;
}

std::optional<RecusaConexao> TestaConexao(const DadosFrmConexao &d)
{
    const DadosConexao perfil = PerfilDosDados(d);
    const QString database = perfil.conexao();
    try {
        // The trial has its own TDm under its own name, and it is destroyed on leaving the block,
        // whether the connection opened or threw.
        TDm teste(QStringLiteral("VelkorTesteConexao"));
        teste.ConectaBanco(database, perfil.usuario, perfil.senha);
        return std::nullopt;
    } catch (const ErroBanco &e) {
        // The class picks the control to correct: 1 leads to the password; another value leads to
        // the host for a network database and to the path for a local one.
        const int classe = TDm::ClasseErroConexao(e);
        return RecusaConexao{QStringLiteral("Não foi possível conectar ao banco de dados \"%1\":\n%2")
                                 .arg(database, TDm::MotivoFalhaConexao(e, database)),
                             MsgErro,
                             classe == 1 ? QStringLiteral("edSenha")
                             : d.rede    ? QStringLiteral("edHost")
                                         : QStringLiteral("edDatabase")};
    }
}

std::optional<QString> GravaDadosConexao(const DadosFrmConexao &d, const QString &sufixo)
{
    const QString erro = QStringLiteral("Erro ao gravar o registro do Windows");
    // The suffix is joined to the value's name, so with the suffix "2" the path goes to
    // "Database2" and the profile without a suffix is left alone.
    const auto grava = [&](const char *nome, const QVariant &valor) {
        return PerfilConexao::grava(QLatin1String(nome) + sufixo, valor);
    };
    if (!grava("Database", d.database)) return erro;
    // A local file: a server an earlier choice left would still be reached.
    if (d.rede ? !grava("Host", d.host) : !PerfilConexao::remove(QStringLiteral("Host") + sufixo)) return erro;
    if (!grava("Senha", d.senha)) return erro;
    if (!grava("Protocolo", d.protocolo)) return erro;
    if (!grava("User", d.usuario)) return erro;
    bool ok = false;
    // The port is stored as a number, unlike the text in DadosConexao. The conversion is checked
    // again because this function can be called without VerificaDadosConexao.
    const int porta = d.porta.trimmed().toInt(&ok);
    if (!ok || !grava("Porta", porta)) return erro;
    return std::nullopt;
}

TFrmConexao::TFrmConexao(QWidget *parent) : TDialogoPadrao(parent)
{
    setObjectName(QStringLiteral("FrmConexao"));
    setWindowTitle(constantes::TituloSistema);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);

    auto *raiz = new QVBoxLayout(corpo);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(CriaTituloPainel(QStringLiteral("Conexão com o banco de dados"), corpo));
    lbMotivo = new QLabel(this);
    lbMotivo->setObjectName(QStringLiteral("lbMotivo"));
    lbMotivo->setWordWrap(true);
    lbMotivo->setContentsMargins(12, 8, 12, 0);
    lbMotivo->setStyleSheet(QStringLiteral("color: #b00000;"));
    lbMotivo->hide();
    raiz->addWidget(lbMotivo);

    auto *form = new QFormLayout;
    form->setContentsMargins(12, 8, 12, 0);
    cbProtocolo = new QComboBox(this);
    cbProtocolo->setObjectName(QStringLiteral("cbProtocolo"));
    cbProtocolo->addItems({QStringLiteral("Firebird"), QStringLiteral("PostGres"), QStringLiteral("MySql")});
    form->addRow(QStringLiteral("Banco de Dados"), cbProtocolo);
    edPorta = new QLineEdit(QStringLiteral("3050"), this);
    edPorta->setObjectName(QStringLiteral("edPorta"));
    form->addRow(QStringLiteral("Porta"), edPorta);

    auto *linhaTipo = new QHBoxLayout;
    rLocal = new QRadioButton(QStringLiteral("Local"), this);
    rLocal->setObjectName(QStringLiteral("rLocal"));
    rRede = new QRadioButton(QStringLiteral("Rede (remoto)"), this);
    rRede->setObjectName(QStringLiteral("rRede"));
    // setChecked does not emit clicked, so the state of edHost that goes with this choice is set
    // by the rLocalClick() call further down.
    rLocal->setChecked(true);
    linhaTipo->addWidget(rLocal);
    linhaTipo->addWidget(rRede);
    form->addRow(QString(), linhaTipo);

    edHost = new QLineEdit(this);
    edHost->setObjectName(QStringLiteral("edHost"));
    form->addRow(QStringLiteral("Ip ou nome do computador (host)"), edHost);

    auto *linhaDb = new QHBoxLayout;
    edDatabase = new QLineEdit(this);
    edDatabase->setObjectName(QStringLiteral("edDatabase"));
    btLocalizar = new QToolButton(this);
    btLocalizar->setObjectName(QStringLiteral("btLocalizar"));
    btLocalizar->setIcon(QIcon::fromTheme(QStringLiteral("document-open")));
    btLocalizar->setToolTip(QStringLiteral("Localizar pasta do Banco de Dados"));
    linhaDb->addWidget(edDatabase);
    linhaDb->addWidget(btLocalizar);
    form->addRow(QStringLiteral("Local do banco de dados"), linhaDb);

    edUsuario = new QLineEdit(QStringLiteral("SYSDBA"), this);
    edUsuario->setObjectName(QStringLiteral("edUsuario"));
    form->addRow(QStringLiteral("Usuário"), edUsuario);
    // The database administrator's password is typed, never offered.
    edSenha = new QLineEdit(this);
    edSenha->setObjectName(QStringLiteral("edSenha"));
    edSenha->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Senha"), edSenha);
    raiz->addLayout(form);

    btOK = AdicionaBotao(QStringLiteral("OK"), QStringLiteral("btOK"), QStringLiteral("Confirmar informações do cadastro."));
    btCancelar = AdicionaBotao(QStringLiteral("Cancelar"), QStringLiteral("btCancelar"),
                               QStringLiteral("Sair do formulário de cadastro."));
    // Enter moves on; Esc is Cancelar, which ends the program.
    DefineTeclas(nullptr, btCancelar, false);

    rLocalClick();
    connect(btOK, &QPushButton::clicked, this, &TFrmConexao::btOKClick);
    connect(btCancelar, &QPushButton::clicked, this, &TFrmConexao::btCancelarClick);
    connect(btLocalizar, &QToolButton::clicked, this, &TFrmConexao::btLocalizarClick);
    connect(rRede, &QRadioButton::clicked, this, &TFrmConexao::rRedeClick);
    connect(rLocal, &QRadioButton::clicked, this, &TFrmConexao::rLocalClick);
    // Called while lbMotivo is still hidden, so the width fixed here does not depend on the length
    // of a reason.
    ajustaTamanho();
}

// The delegated constructor has finished before this body runs: the controls exist with their
// defaults and the width is already fixed.
TFrmConexao::TFrmConexao(const TDm::PedidoConexao &pedido, QWidget *parent) : TFrmConexao(parent)
{
    // Kept for btOKClick, so the corrected values replace the same suffixed profile that was asked
    // about.
    m_sufixo = pedido.sufixo;
    const DadosConexao &p = pedido.perfil;
    // With neither path nor host there is nothing to restore, and the default user and port stay
    // in the fields.
    if (!p.database.isEmpty() || !p.host.isEmpty()) {
        QString host = p.host.trimmed(), porta = p.porta.trimmed(), caminho = p.database;
        // A whole "host/port:path" of an earlier version is shown in its fields.
        if (host.isEmpty() && !firebird::bancoLocal(p.database.trimmed())) {
            const QString servidor = firebird::servidorDoBanco(p.database.trimmed());
            // For a server part "srv/3051" barra is 3, which gives host "srv" and port "3051". For
            // plain "srv" barra is -1: the whole text is the host and the port stays as the
            // profile had it.
            const qsizetype barra = servidor.lastIndexOf(u'/');
            host = barra < 0 ? servidor : servidor.left(barra);
            if (barra >= 0) porta = servidor.mid(barra + 1);
            caminho = firebird::arquivoDoBanco(p.database.trimmed());
        }
        edDatabase->setText(caminho);
        edUsuario->setText(p.usuario);
        edSenha->setText(p.senha);
        // An empty port leaves the 3050 put there by the first constructor.
        if (!porta.isEmpty()) edPorta->setText(porta);
        if (!host.isEmpty()) {
            rRede->setChecked(true);
            // Called by hand because setChecked emits no clicked signal; without it edHost would
            // stay disabled.
            rRedeClick();
            edHost->setText(host);
        }
    }
    mostraMotivo(pedido.motivo.isEmpty()
                     ? QString()
                     : QStringLiteral("Não foi possível conectar ao banco de dados \"%1\":\n%2")
                           .arg(p.conexao(), pedido.motivo));
}

// An empty reason hides the label, and the size is computed again because the label's lines change
// the height the dialog needs.
void TFrmConexao::mostraMotivo(const QString &motivo)
{
    lbMotivo->setText(motivo);
    lbMotivo->setVisible(!motivo.isEmpty());
    ajustaTamanho();
}

void TFrmConexao::ajustaTamanho()
{
    // The width is set once, without a reason; a reason's lines then make the
    // dialog taller, so the fields below keep their own height and text.
    if (m_largura == 0) m_largura = std::max(460, sizeHint().width());
    // Showing or hiding lbMotivo makes the layout stale; activating it first lets the size hints
    // below count the label as it is now.
    if (QLayout *l = layout()) l->activate();
    // The largest of the three is taken because heightForWidth is -1 when the layout has no height
    // that depends on width.
    const int altura = std::max({heightForWidth(m_largura), sizeHint().height(), minimumSizeHint().height()});
    setFixedSize(m_largura, altura);
}

DadosFrmConexao TFrmConexao::dados() const
{
    // The order must follow the fields of DadosFrmConexao. Six of the seven are strings, so two
    // swapped values would still compile. The host text is copied even when "Local" is chosen;
    // rede tells whether it counts.
    return {cbProtocolo->currentText(), edPorta->text(), edDatabase->text(), edUsuario->text(),
            edSenha->text(),           edHost->text(),  rRede->isChecked()};
}

void TFrmConexao::btOKClick()
{
    // One copy serves the three steps, so the values stored are the ones that were tested.
    const DadosFrmConexao d = dados();
    if (const auto recusa = VerificaDadosConexao(d)) {
        Mensagem(recusa->mensagem, recusa->tipo);
        if (auto *w = findChild<QWidget *>(recusa->campo)) w->setFocus();
        return;
    }
    std::optional<RecusaConexao> falha;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    falha = TestaConexao(d);
    // Restored before the message box opens, so the user does not answer it under the wait cursor.
    QGuiApplication::restoreOverrideCursor();
    if (falha) {
        // Nothing is stored: the values are corrected here, or the user gives up.
        mostraMotivo(falha->mensagem);
        Mensagem(falha->mensagem, falha->tipo);
        if (auto *w = findChild<QWidget *>(falha->campo)) w->setFocus();
        return;
    }
    // Reached only after a successful trial. If writing fails the dialog stays open, and OK can be
    // pressed again.
    if (const auto erro = GravaDadosConexao(d, m_sufixo)) {
        Mensagem(*erro, MsgErro);
        return;
    }
    accept();
}

void TFrmConexao::btCancelarClick()
{
    PedeEncerramento(0);
    // The base version is named on purpose: a plain reject() would call the override below, which
    // calls this method again without end.
    QDialog::reject();
}

// QDialog sends Esc here, so leaving by key also asks for the program to end instead of just
// hiding the dialog.
void TFrmConexao::reject() { btCancelarClick(); }

void TFrmConexao::btLocalizarClick()
{
    const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Local do Banco de Dados"), QString(),
                                                         QStringLiteral("Firebird (*.fdb);;Interbase (*.gdb)"));
    // A cancelled file dialog returns an empty string, and the path already typed is kept. Qt
    // returns forward slashes; on Windows "C:/dados/a.fdb" is shown as "C:\dados\a.fdb".
    if (!arquivo.isEmpty()) edDatabase->setText(QDir::toNativeSeparators(arquivo));
}

void TFrmConexao::rRedeClick()
{
    edHost->setEnabled(true);
    edHost->setStyleSheet(QString());
}

// The host is disabled but not cleared, so going back to "Rede (remoto)" brings the typed name
// back.
void TFrmConexao::rLocalClick()
{
    edHost->setEnabled(false);
    edHost->setStyleSheet(QStringLiteral("background-color: palette(button);"));
}

}  // namespace velkor
