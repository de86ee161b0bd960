/*
 * Reads version notes from a separate history database and shows them in two ways.
 * MostraNovidadesDaVersao starts a THistorioVersao thread that fetches the client notes of the
 * running version and hands them, through queued signals, to a simple read-only window.
 * TFrmHistoricoVersao instead connects in its constructor and searches on the interface thread,
 * with a grid of versions above the notes of the selected row. Both use ConectaHistorico, which
 * registers a named connection that its user must remove after the queries on it are gone.
 * Failures end in the same fixed message, without the database's own text.
 */
#include "core/shell/historicoversao.h"

#include "core/shell/aguarde.h"
#include "core/shell/aparencia.h"
#include "core/base/erros.h"
#include "core/database/firebird.h"
#include "core/custodia/motorlocal.h"
#include "core/custodia/reservalocal.h"
#include "core/base/instalacao.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/base/textos.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QUuid>
#include <QVBoxLayout>

namespace velkor {

namespace {
const QString MensagemIndisponivel =
    QStringLiteral("Histórico de atualizações indisponível no momento, tente novamente mais tarde.");
const QStringList Secoes = {QStringLiteral("*** ATUALIZAÇÃO EXECUTAVEL ***"),
                            QStringLiteral("*** ATUALIZAÇÃO DO BANCO DE DADOS ***")};

QString texto(const QVariant &v)
{
    // A text column can arrive as raw bytes; these are decoded as UTF-8 explicitly, and other
    // types use the variant's own conversion.
    return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
}

void marca(QTextDocument *doc, const QString &alvo, const QTextCharFormat &formato)
{
    if (alvo.isEmpty()) return;
    // Each find starts after the selection of the one before, so the loop moves through the
    // document and ends on a null cursor. Case is ignored, and a target that runs over a paragraph
    // break is not found.
    QTextCursor c(doc);
    while (!(c = doc->find(alvo, c)).isNull()) c.mergeCharFormat(formato);
}

// The grid shows the version as "2.1.4.7".
class ModeloHistorico : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;
    QVariant data(const QModelIndex &i, int papel) const override
    {
        const QVariant v = QSqlQueryModel::data(i, papel);
        // Only the displayed text changes. The first column is the alias hat_vertexto; the raw
        // number remains available under hat_versao.
        if (papel == Qt::DisplayRole && i.column() == 0) return VersaoTexto(v);
        return v;
    }
};
}  // namespace

AcessoHistorico AcessoHistoricoConfigurado()
{
    return {Instalacao::valor(QStringLiteral("versoes/database")).toString(),
            Instalacao::valor(QStringLiteral("versoes/usuario")).toString(),
            Instalacao::valor(QStringLiteral("versoes/senha")).toString()};
}

// Returns an open connection or throws ErroBanco, and after a throw no connection is left under
// this name. The caller owns the name and has to remove it later.
QSqlDatabase ConectaHistorico(const AcessoHistorico &acesso, const QString &nome)
{
    firebird::PreparaMotorPara(acesso.database);
    // A local file is this run's first, as the program's own database is (or,
    // for a user who may not write it, read by runs that only read it): runs
    // keep the engine's lock tables apart (PreparaMotorLocal).
    if (QString motivo; !firebird::ReservaParaOMotor(acesso.database, &motivo)) throw ErroBanco(motivo, QString());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
    db.setDatabaseName(acesso.database);
    db.setUserName(acesso.usuario);
    db.setPassword(acesso.senha);
    // Without a configured access the open is not even tried, and the error below says so instead
    // of quoting an empty driver message.
    const bool aberto = acesso.configurado() && firebird::abreConexao(db);
    if (!aberto) {
        const QString erro = acesso.configurado() ? db.lastError().text() : QStringLiteral("não configurado");
        // The handle is emptied first because removeDatabase expects that no QSqlDatabase still
        // refers to the connection.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nome);
        throw ErroBanco(erro, QString());
    }
    return db;
}

QString VersaoTexto(const QVariant &versao)
{
    const QString v = versao.toString().left(4);
    QStringList partes;
    for (QChar c : v) partes.append(QString(c));
    return partes.join(u'.');
}

ConsultaHistorico MontaConsultaHistorico(bool somenteVersaoAtual, int versaoAtual, const QString &descricao)
{
    ConsultaHistorico c;
    // The column order matters to the grid: the first five get headings in buscar and the rest are
    // hidden but still read by name. The version appears twice, once for display and once as the
    // plain number.
    c.sql = QStringLiteral("select h.hat_versao as hat_vertexto, h.hat_versaoaux, h.hat_data, h.hat_hora, "
                           "h.hat_microlog, h.sis_codigo, h.hat_versao, h.hat_descricao, h.hat_cliente "
                           "from historicoat h where h.sis_codigo = ?");
    // Values are appended in the order of the question marks. With the current version 2147 and
    // the description " PIX " the list is the product code, 2147 and "PIX".
    c.valores = {CodigoProdutoFabricante};
    if (somenteVersaoAtual) {
        c.sql += QStringLiteral(" and h.hat_versao = ?");
        c.valores.append(versaoAtual);
    }
    if (!descricao.trimmed().isEmpty()) {
        // Firebird's containing looks for the text anywhere in the column without regard to case,
        // so no wildcards are added.
        c.sql += QStringLiteral(" and h.hat_descricao containing ?");
        c.valores.append(descricao.trimmed());
    }
    c.sql += QStringLiteral(" order by h.hat_versao desc, h.hat_versaoaux desc");
    return c;
}

// Rebuilds the text and its formatting from nothing, so marks left by an earlier highlight vanish.
// An empty destaque marks nothing.
void FormataNotas(QTextDocument *documento, const QString &notas, const QString &destaque)
{
    documento->setPlainText(notas);
    QTextCharFormat base;
    base.setForeground(Qt::black);
    base.setFontWeight(QFont::Normal);
    base.setFontPointSize(8);
    QTextCursor tudo(documento);
    tudo.select(QTextCursor::Document);
    tudo.setCharFormat(base);

    QTextCharFormat vermelho;
    vermelho.setForeground(QColor(255, 0, 0));
    vermelho.setFontWeight(QFont::Bold);
    marca(documento, destaque, vermelho);

    QTextCharFormat negrito;
    negrito.setForeground(Qt::black);
    negrito.setFontWeight(QFont::Bold);
    // Done after the red marks, so a highlighted word inside a section heading ends up black like
    // the rest of the heading.
    for (const QString &s : Secoes) marca(documento, s, negrito);
}

THistorioVersao::THistorioVersao(AcessoHistorico acesso, int versaoSistema, QObject *parent)
    : QThread(parent), m_acesso(std::move(acesso)), m_versao(versaoSistema)
{
}

// Runs in the worker thread. A Qt SQL connection may be used only in the thread that created it,
// so it is opened, read and closed here. One of the two signals is emitted at the end.
void THistorioVersao::run()
{
    // The random part keeps two runs at the same time from sharing, and then removing, one
    // connection.
    const QString nome = QStringLiteral("historico-") + QUuid::createUuid().toString(QUuid::Id128);
    QString resultado;
    QString erro;
    try {
        QSqlDatabase db = ConectaHistorico(m_acesso, nome);
        {
            // The inner block destroys the query before the connection is closed.
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select hat_cliente from historicoat where sis_codigo = ? and hat_versao = ? "
                                     "and hat_versaoaux = ?"));
            q.addBindValue(CodigoProdutoFabricante);
            q.addBindValue(m_versao);
            q.addBindValue(RevisaoNotas);
            if (!q.exec()) throw ErroBanco(q.lastError().text(), q.lastQuery());
            // No matching row is not an error: the result stays empty and notasLidas is emitted
            // with empty text.
            if (q.next()) resultado = texto(q.value(0));
        }
        db.close();
    } catch (const ErroBanco &e) {
        erro = e.mensagem();
    }
    // Placed after the try block, where db and the query no longer exist. If connecting failed the
    // name is already gone, and removing it again does nothing.
    QSqlDatabase::removeDatabase(nome);
    if (erro.isEmpty())
        emit notasLidas(resultado);
    else
        emit falhou(erro);
}

void MostraNovidadesDaVersao(QWidget *janela)
{
    // The settings and the version are read here, in the calling thread, and handed over, so run()
    // does not touch the session.
    auto *worker = new THistorioVersao(AcessoHistoricoConfigurado(), sessao().InfoCfg.Cfg_VersaoSistema, janela);
    // The signals are emitted from the worker thread; with janela as context and a queued
    // connection the windows open in janela's thread, as widgets require.
    QObject::connect(worker, &THistorioVersao::notasLidas, janela, [](const QString &t) { MostraHistoricoVersaoCliente(t); },
                     Qt::QueuedConnection);
    QObject::connect(
        worker, &THistorioVersao::falhou, janela,
        [](const QString &) {
            FechaAguarde();
            Mensagem(MensagemIndisponivel, MsgInformacao);
        },
        Qt::QueuedConnection);
    // The thread object deletes itself once run() has returned; until then janela is its parent.
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

TFrmHistoricoVersaoCliente::TFrmHistoricoVersaoCliente(const QString &texto, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmHistoricoVersaoCliente"));
    setWindowTitle(constantes::TituloSistema);
    auto *layout = new QVBoxLayout(this);
    QLabel *titulo = nullptr;
    layout->addWidget(CriaPainelTitulo(
        this, QStringLiteral("Olá ") + sessao().InfoUsuario.Usr_Nome + QStringLiteral(" veja o que há de novo nessa versão"),
        &titulo));
    titulo->setObjectName(QStringLiteral("Label6"));
    titulo->setAlignment(Qt::AlignCenter);
    m_edTexto = new QTextEdit(this);
    m_edTexto->setObjectName(QStringLiteral("edTexto"));
    m_edTexto->setReadOnly(true);
    m_edTexto->setPlainText(texto);
    layout->addWidget(m_edTexto, 1);
    auto *sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setObjectName(QStringLiteral("btOk"));
    sair->setToolTip(QStringLiteral("Sair da tela de conteúdo da versão do sistema."));
    connect(sair, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(sair, 0, Qt::AlignRight);
    resize(520, 420);
}

QString TFrmHistoricoVersaoCliente::texto() const { return m_edTexto->toPlainText(); }

void MostraHistoricoVersaoCliente(const QString &texto)
{
    // The wait notice goes away before the modal window opens, since exec() does not return until
    // that window is closed.
    FechaAguarde();
    TFrmHistoricoVersaoCliente janela(texto);
    janela.exec();
}

TFrmHistoricoVersao::TFrmHistoricoVersao(QWidget *parent)
    : QDialog(parent),
      m_conexao(QStringLiteral("versoes-") + QUuid::createUuid().toString(QUuid::Id128)),
      m_modelo(std::make_unique<ModeloHistorico>())
{
    setObjectName(QStringLiteral("FrmHistoricoVersao"));
    setWindowTitle(constantes::TituloSistema);
    auto *layout = new QVBoxLayout(this);
    QLabel *titulo = nullptr;
    layout->addWidget(CriaPainelTitulo(this, QStringLiteral("Histórico de atualização das versões"), &titulo));
    titulo->setObjectName(QStringLiteral("lbTitulo"));

    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Descrição"), this));
    m_edDescricao = new QLineEdit(this);
    m_edDescricao->setObjectName(QStringLiteral("edDescricao"));
    connect(m_edDescricao, &QLineEdit::textEdited, m_edDescricao, [this](const QString &t) {
        const int pos = m_edDescricao->cursorPosition();
        // setText moves the cursor to the end, so the position is saved and put back to allow
        // typing in the middle. It does not emit textEdited, so the handler does not call itself.
        m_edDescricao->setText(EmMaiusculas(t));
        m_edDescricao->setCursorPosition(pos);
    });
    filtro->addWidget(m_edDescricao, 1);
    m_cbVerAtual = new QCheckBox(QStringLiteral("Somente versão atual"), this);
    m_cbVerAtual->setChecked(true);
    filtro->addWidget(m_cbVerAtual);
    m_btBuscar = new QPushButton(QStringLiteral("Buscar"), this);
    m_btBuscar->setToolTip(QStringLiteral("Iniciar busca"));
    connect(m_btBuscar, &QPushButton::clicked, this, &TFrmHistoricoVersao::buscar);
    filtro->addWidget(m_btBuscar);
    layout->addLayout(filtro);

    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("dbgVersao"));
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setModel(m_modelo.get());
    layout->addWidget(m_grade, 1);
    m_richEdit = new QTextEdit(this);
    m_richEdit->setObjectName(QStringLiteral("RichEdit"));
    m_richEdit->setReadOnly(true);
    layout->addWidget(m_richEdit, 1);

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Filtrar"), this));
    m_edTexto = new QLineEdit(this);
    m_edTexto->setObjectName(QStringLiteral("edTexto"));
    rodape->addWidget(m_edTexto, 1);
    auto *btFiltrar = new QPushButton(QStringLiteral("Filtrar"), this);
    btFiltrar->setToolTip(QStringLiteral("filtrar palavras dentro do da descrição."));
    connect(btFiltrar, &QPushButton::clicked, this, &TFrmHistoricoVersao::filtrar);
    rodape->addWidget(btFiltrar);
    auto *sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setToolTip(QStringLiteral("Sair da tela de conteúdo da versão do sistema."));
    connect(sair, &QPushButton::clicked, this, &QDialog::accept);
    rodape->addWidget(sair);
    layout->addLayout(rodape);
    resize(900, 600);

    try {
        MostraAguarde(8);
        // The returned handle is dropped on purpose: the connection stays registered under
        // m_conexao, and buscar fetches it by that name.
        ConectaHistorico(AcessoHistoricoConfigurado(), m_conexao);
        FechaAguarde();
        m_disponivel = true;
    } catch (const ErroBanco &) {
        FechaAguarde();
        Mensagem(MensagemIndisponivel, MsgInformacao);
        // The window is still built, but without a connection, and the first search is skipped.
        return;
    }
    buscar();
}

TFrmHistoricoVersao::~TFrmHistoricoVersao()
{
    // The model holds the last query on this connection, so it is cleared before the connection is
    // closed and removed.
    m_modelo->clear();
    if (QSqlDatabase::contains(m_conexao)) {
        // The false argument keeps Qt from opening a closed connection just to close it again.
        QSqlDatabase::database(m_conexao, false).close();
        QSqlDatabase::removeDatabase(m_conexao);
    }
}

void TFrmHistoricoVersao::indisponivel()
{
    m_disponivel = false;
    Mensagem(MensagemIndisponivel, MsgInformacao);
    reject();
}

// Does nothing without a connection. Otherwise it runs the search, refills the grid and shows the
// first row; a failed query closes the window through indisponivel.
void TFrmHistoricoVersao::buscar()
{
    if (!m_disponivel) return;
    m_btBuscar->setEnabled(false);
    MostraAguarde(8);
    const ConsultaHistorico c =
        MontaConsultaHistorico(m_cbVerAtual->isChecked(), sessao().InfoCfg.Cfg_VersaoSistema, m_edDescricao->text());
    QSqlQuery q(QSqlDatabase::database(m_conexao, false));
    bool ok = q.prepare(c.sql);
    for (const QVariant &v : c.valores) q.addBindValue(v);
    // exec is skipped when prepare failed, and both failures are handled together below, after the
    // wait notice is closed and the button enabled again.
    ok = ok && q.exec();
    FechaAguarde();
    m_btBuscar->setEnabled(true);
    if (!ok) {
        indisponivel();
        return;
    }
    // The query moves into the model, which keeps it alive. The model may load rows in batches, so
    // the loop that follows brings in the rest and rowCount() then covers the full result.
    m_modelo->setQuery(std::move(q));
    while (m_modelo->canFetchMore()) m_modelo->fetchMore();
    const QStringList rotulos = {QStringLiteral("Versão"), QStringLiteral("Revisão"), QStringLiteral("Data"),
                                 QStringLiteral("Hora"), QStringLiteral("Microlog")};
    for (int i = 0; i < rotulos.size(); ++i) m_modelo->setHeaderData(i, Qt::Horizontal, rotulos[i]);
    // There are five headings, so hiding starts at column 5, sis_codigo. The hidden columns
    // include the notes that mostraLinha reads.
    for (int i = rotulos.size(); i < m_modelo->columnCount(); ++i) m_grade->hideColumn(i);
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) { mostraLinha(atual.row()); }, Qt::UniqueConnection);
    if (m_modelo->rowCount() > 0) m_grade->selectRow(0);
    // Called directly as well, so the notes are refreshed even if the current row did not change;
    // -1 empties them when nothing was found.
    mostraLinha(m_modelo->rowCount() > 0 ? 0 : -1);
}

void TFrmHistoricoVersao::mostraLinha(int linha, const QString &destaque)
{
    // The column is looked up by name, without regard to case, so its place in the select can
    // change. A missing column or a negative row gives empty notes.
    const int coluna = m_modelo->record().indexOf(QStringLiteral("HAT_DESCRICAO"));
    const QString notas = linha >= 0 && coluna >= 0 ? texto(m_modelo->record(linha).value(coluna)) : QString();
    FormataNotas(m_richEdit->document(), notas, destaque);
}

void TFrmHistoricoVersao::filtrar()
{
    // Without a current row the first one is used. The search covers the notes of that row and
    // leaves the rows of the grid as they are; an empty box removes the red marks.
    mostraLinha(m_grade->currentIndex().isValid() ? m_grade->currentIndex().row() : 0, m_edTexto->text());
}

}  // namespace velkor
