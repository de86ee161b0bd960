/*
 * Shows and edits a patient's medical record during an attendance, next to the lists of past
 * attendances, prescriptions, exams and referrals. `CarregaProntuario` fills the editor and keeps
 * the stored form in `m_carregado`; `GravaProntuario` hands that form back with the edited
 * document, so a change made meanwhile at another station can be told. Closing goes through
 * `btEncerrarClick`, which saves, runs the finishing dialog and reloads what it changed. Function
 * keys click the matching buttons, so a disabled button also blocks its key.
 */
#include "clinic/telas/frmprontuario.h"

#include "admin/relogio.h"
#include "clinic/alertasprontuario.h"
#include "clinic/prontuario.h"
#include "clinic/telas/documentosclinicos.h"
#include "clinic/telas/frmcopiasprontuario.h"
#include "clinic/telas/frmfinalizacaoatendimentoag.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/base/textos.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znstg.h"
#include "clinic/telas/abadocumentos.h"
#include "clinic/telas/abaprescricoes.h"
#include "core/database/dm.h"
#include "core/forms/abreformulario.h"
#include "core/forms/apresenta.h"
#include "core/report/textorico.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/teclado.h"
#include "members/telas/frmavisoassociado.h"

#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCryptographicHash>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QImage>
#include <QImageReader>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace velkor {

namespace {

// The record's one font. It serves the document's default, the loaded text and what is typed after
// a date stamp, so the three don't drift apart.
const QString FonteProntuario = QStringLiteral("Courier New");
constexpr int TamanhoProntuario = 11;

// Sets the family and size alone. Merged into existing text, it leaves bold, colour and the other
// properties as they are.
QTextCharFormat formatoProntuario()
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{FonteProntuario});
    f.setFontPointSize(TamanhoProntuario);
    return f;
}

// Pictures pasted into the record are kept as PNG under the name the record's
// codec reads and writes.
void insereFigura(QTextEdit *editor, const QImage &imagem)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    imagem.save(&b, "PNG");
    // The name is made from a hash of the PNG bytes, so the same picture pasted twice shares one
    // name and one resource, and different pictures don't overwrite each other.
    const QString nome = relatorio::EsquemaFigura + QStringLiteral("png/") +
                         QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    // Stored under the very name the image format carries below: that name is how the document
    // finds the bytes when it draws the picture.
    editor->document()->addResource(QTextDocument::ImageResource, QUrl(nome), bytes);
    QTextImageFormat f;
    f.setName(nome);
    editor->textCursor().insertImage(f);
}

// The record's editor also takes pictures from the clipboard. Ctrl+A does
// nothing: a key away from deleting the whole record.
class EditorProntuario : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

protected:
    bool event(QEvent *e) override
    {
        // Qt asks with this event whether the focused widget wants a key before treating it as a
        // shortcut. Accepting brings Ctrl+A to `keyPressEvent` below, where it is dropped;
        // otherwise a shortcut elsewhere in the window could take it.
        if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(e)->matches(QKeySequence::SelectAll)) {
            e->accept();
            return true;
        }
        return QTextEdit::event(e);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->matches(QKeySequence::SelectAll)) return e->accept();
        QTextEdit::keyPressEvent(e);
    }
    bool canInsertFromMimeData(const QMimeData *origem) const override
    {
        // Qt asks this before it takes a drag or offers to paste, so it has to say yes to the
        // pictures that `insertFromMimeData` handles.
        return origem->hasImage() || QTextEdit::canInsertFromMimeData(origem);
    }
    void insertFromMimeData(const QMimeData *origem) override
    {
        // A picture that can't be turned into an image comes out null and falls through to the
        // normal paste. When the clipboard holds both a picture and text, the picture wins.
        const QImage imagem = qvariant_cast<QImage>(origem->imageData());
        if (origem->hasImage() && !imagem.isNull()) {
            insereFigura(this, imagem);
            return;
        }
        QTextEdit::insertFromMimeData(origem);
    }
};

// The patient's photo in the header; a click shows it larger.
class FotoCabecalho : public QLabel {
public:
    // The click comes as a function, so the class needs no signal of its own.
    FotoCabecalho(QWidget *pai, std::function<void()> clique) : QLabel(pai), m_clique(std::move(clique)) {}

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        // The function given by the form opens a modal window, so the base class sees the press
        // after that window is closed.
        if (e->button() == Qt::LeftButton) m_clique();
        QLabel::mousePressEvent(e);
    }

private:
    std::function<void()> m_clique;
};

struct CorMenu {
    const char *nome;
    QColor cor;  // invalid: the system's window-text colour
};

// Menu entries in the order shown. The names are UTF-8 bytes and need `fromUtf8`. The last entry
// has no colour on purpose; the menu code recognises it by that.
const CorMenu CoresMenu[] = {
    {"Preto", QColor(0, 0, 0)},          {"Marrom", QColor(128, 0, 0)},     {"Verde", QColor(0, 128, 0)},
    {"Oliva", QColor(128, 128, 0)},      {"Azul-marinho", QColor(0, 0, 128)}, {"Roxo", QColor(128, 0, 128)},
    {"Azul-petróleo", QColor(0, 128, 128)}, {"Cinza", QColor(128, 128, 128)}, {"Prata", QColor(192, 192, 192)},
    {"Vermelho", QColor(255, 0, 0)},     {"Verde-limão", QColor(0, 255, 0)}, {"Amarelo", QColor(255, 255, 0)},
    {"Azul", QColor(0, 0, 255)},         {"Fúcsia", QColor(255, 0, 255)},   {"Água", QColor(0, 255, 255)},
    {"Branco", QColor(255, 255, 255)},   {"Cor do texto do sistema", QColor()},
};

QLabel *rotuloNegrito(const QString &texto, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setStyleSheet(QStringLiteral("font-weight: bold"));
    return l;
}

// The caret stands at the start of a word or inside one (not at its end,
// where what is typed next is what the doctor means).
bool dentroDePalavra(const QTextCursor &c)
{
    const QString texto = c.block().text();
    const int p = c.positionInBlock();
    // In "dor forte" positions 0 to 2 give true, the space at 3 gives false, 4 to 8 give true and
    // 9, the end, gives false. The size is tested first because `at(9)` would read past the text.
    return p < texto.size() && texto.at(p).isLetterOrNumber();
}

}  // namespace

QString FiltroImagensProntuario()
{
    // Metafiles cannot be read here; GIF only where the installation reads it.
    const QList<QByteArray> legiveis = QImageReader::supportedImageFormats();
    QStringList padroes;
    // The file dialog wants the patterns separated by spaces. Without a GIF reader the result is
    // "Imagens (*.bmp *.jpg *.jpeg *.png)".
    for (const char *formato : {"bmp", "jpg", "jpeg", "gif", "png"})
        if (legiveis.contains(formato)) padroes << QStringLiteral("*.") + QLatin1String(formato);
    return QStringLiteral("Imagens (") + padroes.join(u' ') + u')';
}

TFrmProntuario::TFrmProntuario(QWidget *owner, const QString &, qint64 agendamento, int, int, int dependente,
                               qint64 associado)
    : QDialog(owner), iCodtitular(associado), iCodagenda(agendamento), iCodDependente(std::max(0, dependente)),
      iTipo(dependente > 0 ? 1 : 0)
{
    setObjectName(QStringLiteral("FrmProntuario"));
    setWindowTitle(QStringLiteral("Prontuário Médico"));
    // Left only through the finish dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(1000, 700);
    // Read before any widget is built: the header takes its texts and photo from it, and the tabs
    // are filled by the clean name.
    m_cabecalho = clinica::LeCabecalhoProntuario(Dm(), iCodtitular, iCodDependente, sessao().InfoUsuario.Usr_Codigo,
                                                 Agora().date());
    sNomeLimpo = m_cabecalho.nome;

    pcProntuario = new QTabWidget(this);
    // Needs `pcProntuario` to exist, as the page is created with it as parent.
    tsAnamnese = criaAnamnese();
    pcProntuario->addTab(tsAnamnese, QStringLiteral("Anamnese"));
    tsAtendimentos = new QWidget(pcProntuario);
    stAtendimentos = new TZNStg(tsAtendimentos);
    stAtendimentos->setObjectName(QStringLiteral("stAtendimentos"));
    stAtendimentos->setZebrado(true);
    stAtendimentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stAtendimentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    stAtendimentos->verticalHeader()->hide();
    stAtendimentos->setColumnCount(5);
    stAtendimentos->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Médico"),
                                               QStringLiteral("Procedimento"), QStringLiteral("Especialidade")});
    // One width per column, in the order of the captions above.
    const int larguras[] = {80, 50, 250, 200, 200};
    for (int c = 0; c < 5; ++c) stAtendimentos->setColumnWidth(c, larguras[c]);
    (new QVBoxLayout(tsAtendimentos))->addWidget(stAtendimentos);
    pcProntuario->addTab(tsAtendimentos, QStringLiteral("Atendimentos"));
    tsPrescricoes = new TAbaPrescricoes(pcProntuario);
    pcProntuario->addTab(tsPrescricoes, QStringLiteral("Prescrições"));
    tsExames = new TAbaExames(pcProntuario);
    pcProntuario->addTab(tsExames, QStringLiteral("Exames"));
    tsEncaminhamentos = new TAbaEncaminhamentos(pcProntuario);
    pcProntuario->addTab(tsEncaminhamentos, QStringLiteral("Encaminhamentos"));

    auto *barra = new QStatusBar(this);
    lbPosicao = new QLabel(barra);
    lbPosicao->setObjectName(QStringLiteral("lbPosicao"));
    barra->addWidget(lbPosicao);
    barra->setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(criaCabecalho());
    layout->addWidget(pcProntuario, 1);
    layout->addWidget(barra);
    FormataFormulario(this);

    tmProntuario = new QTimer(this);
    // Hours and minutes are all that is shown, but a check each second keeps the display from
    // lagging behind the minute.
    tmProntuario->setInterval(1000);
    connect(tmProntuario, &QTimer::timeout, this, [this] { AtualizaDataHora(Agora()); });
    tmProntuario->start();
    // The form sees the function keys first, wherever the focus is; Enter goes on to the control.
    new PreVisualizacaoTeclas(this, [this](QWidget *, QKeyEvent *e) { return teclaDoFormulario(e); });

    // Runs after all the widgets exist: it finds the record's code, which saving, copies and
    // printing rely on, and fills the editor.
    CarregaProntuario();
    // The timer first fires a second later; without this call the clock would start blank.
    AtualizaDataHora(Agora());
    CarregaAtendimentos();
    tsPrescricoes->Recarrega(iCodtitular, iCodDependente, sNomeLimpo);
    tsEncaminhamentos->Recarrega(iCodtitular, iCodDependente, sNomeLimpo);
    tsExames->Recarrega(iCodtitular, iCodDependente, sNomeLimpo);
}

QWidget *TFrmProntuario::criaCabecalho()
{
    auto *painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("pnCabecalho"));
    painel->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(painel);
    lbNome = new QLabel(m_cabecalho.linhaNome, painel);
    lbNome->setObjectName(QStringLiteral("lbNome"));
    lbNome->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; color: rgb(128, 0, 0)"));
    lbEndereco = new QLabel(m_cabecalho.endereco, painel);
    lbCidade = new QLabel(m_cabecalho.cidade, painel);
    lbProfissao = new QLabel(m_cabecalho.profissao, painel);
    lbUltConsulta = new QLabel(m_cabecalho.ultimaConsulta, painel);
    lbDataHora = rotuloNegrito(QString(), painel);
    lbDiaSemana = rotuloNegrito(QString(), painel);
    g->addWidget(lbNome, 0, 0, 1, 4);
    g->addWidget(lbDataHora, 0, 4, Qt::AlignRight);
    g->addWidget(rotuloNegrito(QStringLiteral("ENDEREÇO..:"), painel), 1, 0);
    g->addWidget(lbEndereco, 1, 1, 1, 3);
    g->addWidget(lbDiaSemana, 1, 4, Qt::AlignRight);
    g->addWidget(rotuloNegrito(QStringLiteral("CIDADE..:"), painel), 2, 0);
    g->addWidget(lbCidade, 2, 1, 1, 3);
    g->addWidget(rotuloNegrito(QStringLiteral("PROFISSÃO:"), painel), 3, 0);
    g->addWidget(lbProfissao, 3, 1);
    g->addWidget(rotuloNegrito(QStringLiteral("INDICADO......:"), painel), 3, 2);
    g->addWidget(rotuloNegrito(QStringLiteral("ULT.CONSULTA:"), painel), 4, 0);
    g->addWidget(lbUltConsulta, 4, 1);
    g->addWidget(rotuloNegrito(QStringLiteral("CONV:"), painel), 4, 2);
    lbConvenio = new QLabel(m_cabecalho.convenio, painel);
    lbConvenio->setObjectName(QStringLiteral("lbConvenio"));
    g->addWidget(lbConvenio, 4, 3);
    imFoto = new FotoCabecalho(painel, [this] { imFotoClick(); });
    imFoto->setObjectName(QStringLiteral("imFoto"));
    imFoto->setToolTip(QStringLiteral("Clique para abrir a foto maior."));
    imFoto->setFixedSize(90, 110);
    imFoto->setFrameShape(QFrame::Box);
    imFoto->setAlignment(Qt::AlignCenter);
    QPixmap foto;
    // Fails for an empty photo as well as for bytes that aren't a readable image, and both show
    // the caption instead. A square photo of 300 by 300 is shrunk to 90 by 90, keeping its shape.
    if (foto.loadFromData(m_cabecalho.foto))
        imFoto->setPixmap(foto.scaled(imFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        imFoto->setText(QStringLiteral("SEM FOTO"));
    // Spans the five rows of captions, so the photo's height doesn't stretch a single one of them.
    g->addWidget(imFoto, 0, 5, 5, 1, Qt::AlignRight | Qt::AlignTop);
    g->setColumnStretch(3, 1);
    return painel;
}

QWidget *TFrmProntuario::criaAnamnese()
{
    auto *aba = new QWidget(pcProntuario);
    // Created before the toolbar, whose actions connect straight to it.
    edProntuario = new EditorProntuario(aba);
    edProntuario->setObjectName(QStringLiteral("edProntuario"));
    edProntuario->setAcceptRichText(true);
    QFont fonte(FonteProntuario);
    fonte.setPointSize(TamanhoProntuario);
    // The default font covers text without a format of its own, such as an empty record.
    edProntuario->document()->setDefaultFont(fonte);
    auto *layout = new QVBoxLayout(aba);
    // The toolbar adds itself to the page's layout, so the layout must already exist, and calling
    // it before the editor is added puts the bar on top.
    criaBarraEditor(aba);
    layout->addWidget(edProntuario, 1);

    auto *botoes = new QHBoxLayout;
    const auto botao = [&](const QString &texto, const QString &nome) {
        auto *b = new QPushButton(texto, aba);
        b->setObjectName(nome);
        // Push buttons in a dialog answer Enter by default; turned off, Enter doesn't set one of
        // them off by accident.
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    btGravar = botao(QStringLiteral("F5 - Gravar"), QStringLiteral("btGravar"));
    btImprimir = botao(QStringLiteral("F6 - Imprimir"), QStringLiteral("btImprimir"));
    btFim = botao(QStringLiteral("F7 - Fim"), QStringLiteral("btFim"));
    btData = botao(QStringLiteral("F8 - Data"), QStringLiteral("btData"));
    btAgenda = botao(QStringLiteral("F9 - Agenda"), QStringLiteral("btAgenda"));
    btEncerrar = botao(QStringLiteral("ESC - Encerrar"), QStringLiteral("btEncerrar"));
    botoes->addStretch();
    layout->addLayout(botoes);
    // The printout and the agenda come with their own screens.
    btImprimir->setEnabled(AcaoDisponivel(AcaoImprimeProntuario));
    // The key F9 looks at this same state, so it does nothing either while the agenda isn't
    // available.
    btAgenda->setEnabled(AcaoDisponivel(QStringLiteral("TFrmAgendaMedica")));

    connect(btGravar, &QPushButton::clicked, this, [this] { GravaProntuario(); });
    connect(btImprimir, &QPushButton::clicked, this, &TFrmProntuario::btImprimirClick);
    connect(btFim, &QPushButton::clicked, this, &TFrmProntuario::btFimClick);
    connect(btData, &QPushButton::clicked, this, &TFrmProntuario::btDataClick);
    connect(btAgenda, &QPushButton::clicked, this, &TFrmProntuario::btAgendaClick);
    connect(btEncerrar, &QPushButton::clicked, this, &TFrmProntuario::btEncerrarClick);
    connect(edProntuario, &QTextEdit::cursorPositionChanged, this, &TFrmProntuario::MostraPosicaoCursor);
    // Two signals feed the same refresh: the caret can move with the format unchanged, and the
    // format can change with the caret still, as when bold is switched on before typing.
    connect(edProntuario, &QTextEdit::cursorPositionChanged, this, &TFrmProntuario::mostraEstadoSelecao);
    connect(edProntuario, &QTextEdit::currentCharFormatChanged, this, &TFrmProntuario::mostraEstadoSelecao);
    return aba;
}

void TFrmProntuario::criaBarraEditor(QWidget *pai)
{
    auto *barra = new QToolBar(pai);
    barra->setObjectName(QStringLiteral("tbEditor"));
    pai->layout()->addWidget(barra);
    const auto acao = [&](const QString &texto, const QString &dica, bool marcavel = false) {
        QAction *a = barra->addAction(texto);
        a->setToolTip(dica);
        a->setCheckable(marcavel);
        return a;
    };
    acRecortar = acao(QStringLiteral("Recortar"), QStringLiteral("Recortar."));
    acCopiar = acao(QStringLiteral("Copiar"), QStringLiteral("Copiar."));
    acColar = acao(QStringLiteral("Colar"), QStringLiteral("Colar."));
    acDesfazer = acao(QStringLiteral("Desfazer"), QStringLiteral("Desfazer."));
    barra->addSeparator();
    acNegrito = acao(QStringLiteral("N"), QStringLiteral("Negrito."), true);
    acItalico = acao(QStringLiteral("I"), QStringLiteral("Itálico."), true);
    acSublinhado = acao(QStringLiteral("S"), QStringLiteral("Sublinhado."), true);
    barra->addSeparator();
    acEsquerda = acao(QStringLiteral("Esquerda"), QStringLiteral("Alinhar esquerda."), true);
    acCentro = acao(QStringLiteral("Centro"), QStringLiteral("Centralizar."), true);
    acDireita = acao(QStringLiteral("Direita"), QStringLiteral("Alinhar a direita."), true);
    acJustificar = acao(QStringLiteral("Justificar"), QStringLiteral("Justificar."), true);
    // The group lets one action be marked at a time. `mostraEstadoSelecao` counts on it: it marks
    // the right one and leaves the unmarking of the others to the group.
    auto *alinhamentos = new QActionGroup(this);
    const std::pair<QAction *, Qt::Alignment> alinhamento[] = {
        {acEsquerda, Qt::AlignLeft}, {acCentro, Qt::AlignHCenter}, {acDireita, Qt::AlignRight}, {acJustificar, Qt::AlignJustify}};
    for (const auto &[a, alinha] : alinhamento) {
        alinhamentos->addAction(a);
        // Tied to `triggered`, which a user's click sends and `setChecked` doesn't. Following the
        // caret can therefore mark an alignment without applying it to the text.
        connect(a, &QAction::triggered, this, [this, alinha] { edProntuario->setAlignment(alinha); });
    }
    acTopico = acao(QStringLiteral("Tópico"), QStringLiteral("Tópico."), true);
    barra->addSeparator();
    acImagem = acao(QStringLiteral("Imagem"), QStringLiteral("Carregar imagem no prontuário."));
    btCor = new QToolButton(barra);
    btCor->setText(QStringLiteral("Cor"));
    btCor->setToolTip(QStringLiteral("Cor."));
    btCor->setPopupMode(QToolButton::InstantPopup);
    pmCores = new QMenu(btCor);
    for (const CorMenu &c : CoresMenu) {
        QAction *a = pmCores->addAction(QString::fromUtf8(c.nome));
        a->setCheckable(true);
        // Kept on the action so that the menu can compare it with the text's colour when it opens.
        a->setData(c.cor);
        connect(a, &QAction::triggered, this, [this, cor = c.cor] {
            // The system colour is looked up at the click, not when the menu is built, so it
            // follows the palette then in use.
            AplicaCor(cor.isValid() ? cor : palette().color(QPalette::WindowText));
        });
    }
    // The colour of the selection (or of the caret) is the one marked.
    connect(pmCores, &QMenu::aboutToShow, this, [this] {
        const QTextCharFormat f = edProntuario->currentCharFormat();
        // Text without a colour of its own follows the system, which corresponds to the entry
        // without a valid colour.
        const bool propria = f.hasProperty(QTextFormat::ForegroundBrush);
        bool marcou = false;
        for (QAction *a : pmCores->actions()) {
            const QColor cor = a->data().value<QColor>();
            // `marcou` stops after the first match, so at most one entry is checked. Red text of
            // (255, 0, 0) marks "Vermelho"; a colour outside the table marks none.
            const bool igual = !marcou && (propria ? cor.isValid() && cor == f.foreground().color() : !cor.isValid());
            a->setChecked(igual);
            marcou = marcou || igual;
        }
    });
    btCor->setMenu(pmCores);
    barra->addWidget(btCor);
    acLocalizar = acao(QStringLiteral("Localizar"), QStringLiteral("Localizar texto."));
    acExportar = acao(QStringLiteral("Exportar"), QStringLiteral("Exportar para arquivo texto."));
    acCopias = acao(QStringLiteral("Cópias"), QStringLiteral("Cópias do prontuário."));
    // The text is saved first: a copy put back keeps it among the copies.
    connect(acCopias, &QAction::triggered, this, [this] {
        // If the save is refused, the copies don't open.
        if (GravaProntuario()) abreCopias(0);
    });

    connect(acRecortar, &QAction::triggered, edProntuario, &QTextEdit::cut);
    connect(acCopiar, &QAction::triggered, edProntuario, &QTextEdit::copy);
    connect(acColar, &QAction::triggered, edProntuario, &QTextEdit::paste);
    connect(acDesfazer, &QAction::triggered, edProntuario, &QTextEdit::undo);
    connect(acNegrito, &QAction::triggered, this, [this](bool ligado) {
        // Each of these formats carries a single property, so merging it turns bold on or off
        // without touching italics, colour or font.
        QTextCharFormat f;
        f.setFontWeight(ligado ? QFont::Bold : QFont::Normal);
        aplicaFormato(f);
    });
    connect(acItalico, &QAction::triggered, this, [this](bool ligado) {
        QTextCharFormat f;
        f.setFontItalic(ligado);
        aplicaFormato(f);
    });
    connect(acSublinhado, &QAction::triggered, this, [this](bool ligado) {
        QTextCharFormat f;
        f.setFontUnderline(ligado);
        aplicaFormato(f);
    });
    connect(acTopico, &QAction::triggered, this, &TFrmProntuario::alternaTopico);
    connect(acImagem, &QAction::triggered, this, [this] {
        const QString arquivo = QFileDialog::getOpenFileName(
            this, QStringLiteral("Carregar imagem no prontuário"), QString(),
            FiltroImagensProntuario());
        // An empty name means the user gave up, which needs no message.
        if (!arquivo.isEmpty() && !CarregaImagem(arquivo))
            Mensagem(QStringLiteral("Não foi possível abrir a imagem."), MsgInformacao);
    });
    connect(acLocalizar, &QAction::triggered, this, [this] {
        bool ok = false;
        // The selected text is offered as the first suggestion.
        const QString texto = QInputDialog::getText(this, QStringLiteral("Localizar"), QStringLiteral("Localizar:"),
                                                    QLineEdit::Normal, edProntuario->textCursor().selectedText(), &ok);
        if (ok && !texto.isEmpty() && !Localiza(texto))
            Mensagem(QStringLiteral("Texto não encontrado."), MsgInformacao);
    });
    connect(acExportar, &QAction::triggered, this, [this] {
        const QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar para arquivo texto"), QString(),
                                                             QStringLiteral("Arquivo texto (*.TXT)"));
        if (!arquivo.isEmpty() && !ExportaTexto(arquivo))
            Mensagem(QStringLiteral("Não foi possível gravar o arquivo."), MsgInformacao);
    });
}

void TFrmProntuario::CarregaProntuario()
{
    iCodProntuario = clinica::BuscaProntuario(Dm(), iCodtitular, iCodDependente, sNomeLimpo);
    const clinica::ProntuarioCarregado carregado = clinica::CarregaProntuario(Dm(), iCodProntuario);
    // The text as read is kept aside as the starting point of the next save.
    m_carregado = carregado.ficha;
    QTextDocument *doc = edProntuario->document();
    relatorio::LeTextoRico(carregado.ficha, *doc);
    // Other fonts and sizes do not survive a load; the other formats do.
    QTextCursor todo(doc);
    todo.select(QTextCursor::Document);
    todo.mergeCharFormat(formatoProntuario());
    // Otherwise undo could step back into the load itself, to a text in other fonts or to an empty
    // record.
    doc->clearUndoRedoStacks();
    QTextCursor inicio(doc);
    edProntuario->setTextCursor(inicio);
    // An empty record has no characters for the merge above to reach, so the format for typing is
    // set separately.
    edProntuario->setCurrentCharFormat(formatoProntuario());
    // The caret may already have been at the start, in which case no signal would refresh the
    // position.
    MostraPosicaoCursor();
}

bool TFrmProntuario::GravaProntuario()
{
    btGravar->setEnabled(false);
    // The save receives both the form last read or saved and the document now on the screen;
    // comparing them with what is stored is its job, and `caso` tells what it found.
    const clinica::GravacaoProntuario g =
        clinica::GravaProntuario(Dm(), iCodProntuario, m_carregado, *edProntuario->document());
    btGravar->setEnabled(true);
    if (!g.desfecho.ok()) {
        Apresenta(g.desfecho, this);
        // `m_carregado` isn't touched, so the next attempt starts from the same base, and
        // `btEncerrarClick` keeps the record open.
        return false;
    }
    // What was stored becomes the base of the next save. Left at the old text, that save would
    // take this one for somebody else's change.
    m_carregado = g.gravado;
    const QString aviso = clinica::AvisoGravacao(g.caso, g.copia);
    // No warning means an ordinary save with nothing to tell the user.
    if (aviso.isEmpty()) return true;
    // The text was read again: the doctor goes on at its end, after his own.
    if (g.caso == clinica::CasoGravacao::ComAcrescimos) {
        // The caret moves first, so the end of the text is already in view behind the message.
        btFimClick();
        Mensagem(aviso, MsgInformacao);
        return true;
    }
    // The other doctor's version is shown beside this one, to take back what he wants.
    if (Pergunta(aviso + QStringLiteral(" Deseja ver agora a versão da outra estação ?"))) abreCopias(g.codigoCopia);
    // True whatever the answer was: the question is about looking at the other version, and the
    // save itself has gone through.
    return true;
}

void TFrmProntuario::abreCopias(qint64 selecionada)
{
    TFrmCopiasProntuario copias(this, iCodProntuario, selecionada);
    // A copy put back is the record's text now.
    if (copias.exec() == QDialog::Accepted) CarregaProntuario();
}

void TFrmProntuario::CarregaAtendimentos()
{
    const QList<clinica::AtendimentoPaciente> lista = clinica::AtendimentosPaciente(Dm(), iCodtitular, iCodDependente);
    // Drops the cells but keeps the captions that the constructor set.
    stAtendimentos->clearContents();
    stAtendimentos->setRowCount(int(lista.size()));
    for (int r = 0; r < lista.size(); ++r) {
        const clinica::AtendimentoPaciente &a = lista.at(r);
        // Same order as the five captions of the grid.
        const QString textos[] = {a.data, a.hora, a.medico, a.procedimento, a.especialidade};
        for (int c = 0; c < 5; ++c) stAtendimentos->setItem(r, c, new QTableWidgetItem(textos[c]));
    }
}

// Takes the moment from outside. Both callers pass `Agora()`, the clock that also dates the stamp
// in `btDataClick`.
void TFrmProntuario::AtualizaDataHora(const QDateTime &agora)
{
    lbDataHora->setText(formataData(agora.date()) + QStringLiteral(" - ") + agora.toString(QStringLiteral("HH:mm")));
    lbDiaSemana->setText(DiaSemana(agora.date()));
}

void TFrmProntuario::MostraPosicaoCursor()
{
    const QTextCursor c = edProntuario->textCursor();
    lbPosicao->setText(QString::asprintf("Linha: %3d   Col: %3d", c.blockNumber() + 1, c.positionInBlock() + 1));
}

void TFrmProntuario::mostraEstadoSelecao()
{
    const QTextCharFormat f = edProntuario->currentCharFormat();
    // Weights heavier than bold also mark the button.
    acNegrito->setChecked(f.fontWeight() >= QFont::Bold);
    acItalico->setChecked(f.fontItalic());
    acSublinhado->setChecked(f.fontUnderline());
    // The button is marked when the caret's paragraph belongs to a list.
    acTopico->setChecked(edProntuario->textCursor().currentList() != nullptr);
    // The mask removes the vertical part. What is neither centred, right nor justified counts as
    // left.
    const Qt::Alignment a = edProntuario->alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter) acCentro->setChecked(true);
    else if (a & Qt::AlignRight) acDireita->setChecked(true);
    else if (a & Qt::AlignJustify) acJustificar->setChecked(true);
    else acEsquerda->setChecked(true);
}

void TFrmProntuario::aplicaFormato(const QTextCharFormat &formato)
{
    // A selection takes the format; a caret on a word gives it to the word;
    // and always to what is typed next.
    QTextCursor c = edProntuario->textCursor();
    // The word is selected on `c`, which is a copy, so the user's caret stays where it is and no
    // selection appears.
    if (!c.hasSelection() && dentroDePalavra(c)) c.select(QTextCursor::WordUnderCursor);
    if (c.hasSelection()) c.mergeCharFormat(formato);
    edProntuario->mergeCurrentCharFormat(formato);
    // The click on the toolbar or menu may have taken the focus; the doctor goes on typing at
    // once.
    edProntuario->setFocus();
}

void TFrmProntuario::AplicaCor(const QColor &cor)
{
    QTextCharFormat f;
    f.setForeground(cor);
    aplicaFormato(f);
}

void TFrmProntuario::alternaTopico()
{
    QTextCursor c = edProntuario->textCursor();
    if (QTextList *lista = c.currentList()) {
        // Leaving the list doesn't bring the paragraph back to the margin by itself, so its indent
        // is set to 0 as well.
        lista->remove(c.block());
        QTextBlockFormat sem;
        sem.setIndent(0);
        c.mergeBlockFormat(sem);
    } else {
        c.createList(QTextListFormat::ListDisc);
    }
    // Starting or ending a list need not move the caret, so the button is refreshed by hand.
    mostraEstadoSelecao();
}

bool TFrmProntuario::CarregaImagem(const QString &arquivo)
{
    const QImage imagem(arquivo);
    // Covers a file that is missing as well as one that can't be read as an image; the caller
    // shows the message.
    if (imagem.isNull()) return false;
    // Going through the clipboard sends the picture down the same path as a pasted one, so it gets
    // the same PNG form and name. What was on the clipboard before is replaced.
    QApplication::clipboard()->setImage(imagem);
    edProntuario->paste();
    return true;
}

bool TFrmProntuario::Localiza(const QString &texto)
{
    // Searches from the caret onwards and selects the hit, so repeating the same search goes to
    // the next one.
    if (edProntuario->find(texto)) return true;
    // Nothing further on: one more try from the top. If that fails too, the caret stays at the
    // start of the text.
    edProntuario->moveCursor(QTextCursor::Start);
    return edProntuario->find(texto);
}

bool TFrmProntuario::ExportaTexto(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // `write` gives -1 on an error, so an empty document, with 0 bytes written, still counts as
    // exported.
    return f.write(relatorio::GravaTextoRico(*edProntuario->document())) >= 0;
}

// True means the key ends here; false lets it go on to the focused control. It sees the keys
// before the controls do.
bool TFrmProntuario::teclaDoFormulario(QKeyEvent *e)
{
    QPushButton *botao = nullptr;
    switch (e->key()) {
    // Handled as a click on the button, so Escape goes through the save and the finishing dialog.
    case Qt::Key_Escape: botao = btEncerrar; break;
    // Saving and printing the text belong to its own tab.
    case Qt::Key_F5:
        // Still taken on the other tabs, so F5 does nothing there.
        if (pcProntuario->currentWidget() != tsAnamnese) return true;
        botao = btGravar;
        break;
    // Printing follows the tab: the record, or the document chosen in its list.
    case Qt::Key_F6:
        // On "Exames" only the tab's own button prints.
        if (pcProntuario->currentWidget() == tsPrescricoes) botao = tsPrescricoes->btImprimir;
        else if (pcProntuario->currentWidget() == tsEncaminhamentos) botao = tsEncaminhamentos->btImprimir;
        else if (pcProntuario->currentWidget() == tsAnamnese) botao = btImprimir;
        else return true;
        break;
    case Qt::Key_F7: botao = btFim; break;
    case Qt::Key_F8: botao = btData; break;
    case Qt::Key_F9: botao = btAgenda; break;
    default: return false;
    }
    // The key is taken even with the button off, so it doesn't reach the editor or a list instead.
    if (botao->isEnabled()) botao->click();
    return true;
}

void TFrmProntuario::btImprimirClick()
{
    btImprimir->setEnabled(false);
    // The stored text is printed, not what is being typed.
    ExecutaAcao(AcaoImprimeProntuario, this,
                QVariantMap{{QStringLiteral("prontuario"), iCodProntuario},
                            {QStringLiteral("paciente"), m_cabecalho.linhaNome},
                            {QStringLiteral("endereco"), m_cabecalho.endereco},
                            {QStringLiteral("cidade"), m_cabecalho.cidade}});
    btImprimir->setEnabled(true);
}

void TFrmProntuario::imFotoClick()
{
    QPixmap foto;
    // Without a readable photo the click does nothing; the header already says "SEM FOTO".
    if (!foto.loadFromData(m_cabecalho.foto)) return;
    QDialog janela(this);
    janela.setObjectName(QStringLiteral("FrmFotoPaciente"));
    janela.setWindowTitle(sNomeLimpo);
    auto *rotulo = new QLabel(&janela);
    rotulo->setObjectName(QStringLiteral("imFotoMaior"));
    // Shrinks large photos and leaves small ones alone: 1600 by 1200 becomes 800 by 600, while 600
    // by 400 stays. The original bytes are decoded again because the header's picture is already
    // reduced.
    rotulo->setPixmap(foto.width() > 800 || foto.height() > 800
                          ? foto.scaled(800, 800, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                          : foto);
    (new QVBoxLayout(&janela))->addWidget(rotulo);
    janela.exec();
}

// Puts the caret at the end of the text. Besides the F7 button, the first show and a save that
// brought in another station's additions use it.
void TFrmProntuario::btFimClick()
{
    edProntuario->moveCursor(QTextCursor::End);
    edProntuario->ensureCursorVisible();
    edProntuario->setFocus();
}

void TFrmProntuario::btDataClick()
{
    btData->setEnabled(false);
    // The stamp goes into the document itself, with the present moment and the logged user's name,
    // and is stored at the next save.
    clinica::AcrescentaCarimbo(*edProntuario->document(), Agora(), sessao().InfoUsuario.Usr_Nome);
    edProntuario->moveCursor(QTextCursor::End);
    // What is typed next takes the record's plain font, not the format in which the stamp ended.
    edProntuario->setCurrentCharFormat(formatoProntuario());
    edProntuario->ensureCursorVisible();
    edProntuario->setFocus();
    btData->setEnabled(true);
}

void TFrmProntuario::btAgendaClick()
{
    btAgenda->setEnabled(false);
    ExecutaAcao(QStringLiteral("TFrmAgendaMedica"), this);
    btAgenda->setEnabled(true);
}

// Qt brings its own ways of cancelling a dialog here, a request to close included. The base method
// isn't called, so none of them closes the record directly; `accept` in `btEncerrarClick` does.
void TFrmProntuario::reject()
{
    // While the finish dialog is open the record has nothing more to do.
    if (btEncerrar->isEnabled()) btEncerrarClick();
}

void TFrmProntuario::btEncerrarClick()
{
    // Also serves as the mark that closing is under way: `reject` tests it, so a second request
    // doesn't open another finishing dialog.
    btEncerrar->setEnabled(false);
    if (!GravaProntuario()) {
        // The text couldn't be saved, so the record stays open with it.
        btEncerrar->setEnabled(true);
        return;
    }
    TFrmFinalizacaoAtendimentoAg finalizacao(this, sNomeLimpo, iCodagenda, iCodProntuario, iCodDependente, iCodtitular);
    // The answer is kept aside while the lists are refreshed below; the dialog closes at the very
    // end.
    const bool sai = finalizacao.exec() == QDialog::Accepted;
    // The prescription and the exam request append to the record: it is read again.
    const QList<DocumentoClinico> gravados = finalizacao.gravados();
    if (gravados.contains(DocumentoClinico::Prescricao) || gravados.contains(DocumentoClinico::Exame))
        CarregaProntuario();
    // Each list is reloaded only if its own kind of document was saved.
    if (gravados.contains(DocumentoClinico::Prescricao)) tsPrescricoes->Recarrega(iCodtitular, iCodDependente, sNomeLimpo);
    if (gravados.contains(DocumentoClinico::Encaminhamento))
        tsEncaminhamentos->Recarrega(iCodtitular, iCodDependente, sNomeLimpo);
    if (gravados.contains(DocumentoClinico::Exame)) tsExames->Recarrega(iCodtitular, iCodDependente, sNomeLimpo);
    // Needed when the doctor stays in the record, so that closing can be asked for again.
    btEncerrar->setEnabled(true);
    if (sai) accept();
}

void TFrmProntuario::mostraAlerta()
{
    const QString alerta = CarregaAlertas(Dm(), iCodtitular, iCodDependente).prontuario.trimmed();
    // Blanks were trimmed above, so an alert made only of spaces isn't shown.
    if (alerta.isEmpty()) return;
    TFrmAvisoAssociado aviso(this, QString::number(iCodtitular), sNomeLimpo);
    aviso.edObs->appendPlainText(alerta);
    aviso.exec();
}

void TFrmProntuario::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    edProntuario->setFocus();
    // Later shows just return the focus to the editor; the size, the alert and the caret are left
    // alone.
    if (m_mostrado) return;
    m_mostrado = true;
    DimensionaPelaJanelaPrincipal(this);
    // Holds here until the alert is closed, so the caret goes to the end of the text afterwards,
    // ready for typing.
    mostraAlerta();
    btFimClick();
}

}  // namespace velkor
