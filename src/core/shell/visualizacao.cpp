/*
 * Shows a finished report one page at a time in a modal window and sends it to a printer or a
 * file. Buttons, spin box and shortcuts go through mostraPagina and the zoom box through
 * defineZoom; both store their value and call atualiza, which redraws the current page as an
 * image. Printing and saving work on the whole document, not on that image, and set m_emitiu once
 * output has gone out.
 */
#include "core/shell/visualizacao.h"

#include "core/report/desenho.h"
#include "core/report/saida.h"
#include "core/shell/impressora.h"

#include "core/base/mensagem.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace velkor::relatorio {

namespace {
// Resolution of a page image at 100% zoom. The zoom factor multiplies it, so 150% asks for 144 and
// 50% for 48.
constexpr double kPontosTela = 96.0;
}

DlgVisualizacao::DlgVisualizacao(Documento doc, QWidget *pai) : QDialog(pai), m_doc(std::move(doc))
{
    setWindowTitle(m_doc.titulo.isEmpty() ? QStringLiteral("Visualização") : m_doc.titulo);
    setModal(true);
    resize(900, 700);

    auto *barra = new QToolBar(this);
    barra->addAction(QStringLiteral("Primeira"), this, [this] { mostraPagina(1); });
    barra->addAction(QStringLiteral("Anterior"), this, [this] { mostraPagina(m_pagina - 1); });
    m_spPagina = new QSpinBox(barra);
    // An empty document still gets the range 1 to 1, which matches the initial m_pagina.
    m_spPagina->setRange(1, std::max(1, m_doc.quantidadePaginas()));
    barra->addWidget(m_spPagina);
    m_lbTotal = new QLabel(QStringLiteral(" de %1 ").arg(m_doc.quantidadePaginas()), barra);
    barra->addWidget(m_lbTotal);
    barra->addAction(QStringLiteral("Próxima"), this, [this] { mostraPagina(m_pagina + 1); });
    barra->addAction(QStringLiteral("Última"), this, [this] { mostraPagina(m_doc.quantidadePaginas()); });
    barra->addSeparator();
    m_cbZoom = new QComboBox(barra);
    // The factor travels as item data (75 becomes 0.75) and the zoom handler reads it from there,
    // not from the text.
    for (int z : {50, 75, 100, 125, 150, 200}) m_cbZoom->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    // Index 2 is 100%, the initial m_zoom; keep the two in step if the list changes.
    m_cbZoom->setCurrentIndex(2);
    barra->addWidget(m_cbZoom);
    barra->addSeparator();
    barra->addAction(QStringLiteral("Imprimir"), this, &DlgVisualizacao::imprimir);
    barra->addAction(QStringLiteral("Salvar"), this, [this] { salvar(); });
    barra->addAction(QStringLiteral("Fechar"), this, &QDialog::accept);

    m_imagem = new QLabel;
    m_imagem->setAlignment(Qt::AlignCenter);
    m_rolagem = new QScrollArea(this);
    m_rolagem->setWidget(m_imagem);
    m_rolagem->setWidgetResizable(true);
    m_rolagem->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(barra);
    layout->addWidget(m_rolagem);

    auto atalho = [this](QKeySequence tecla, auto acao) { connect(new QShortcut(tecla, this), &QShortcut::activated, this, acao); };
    atalho(QKeySequence(Qt::Key_PageDown), [this] { mostraPagina(m_pagina + 1); });
    atalho(QKeySequence(Qt::Key_PageUp), [this] { mostraPagina(m_pagina - 1); });
    atalho(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { mostraPagina(1); });
    atalho(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { mostraPagina(m_doc.quantidadePaginas()); });

    // Connected last: filling the widgets above would otherwise fire these signals and reach
    // atualiza before m_imagem exists.
    connect(m_spPagina, &QSpinBox::valueChanged, this, &DlgVisualizacao::mostraPagina);
    connect(m_cbZoom, &QComboBox::currentIndexChanged, this,
            [this](int i) { defineZoom(m_cbZoom->itemData(i).toDouble()); });
    atualiza();
}

void DlgVisualizacao::mostraPagina(int numero)
{
    // Callers may pass numbers outside the document: on the last of 5 pages "Próxima" asks for 6,
    // gets 5 and returns below without a redraw.
    numero = std::clamp(numero, 1, std::max(1, m_doc.quantidadePaginas()));
    if (numero == m_pagina && !m_imagem->pixmap().isNull()) return;
    m_pagina = numero;
    atualiza();
}

void DlgVisualizacao::defineZoom(double fator)
{
    if (fator <= 0) return;
    m_zoom = fator;
    atualiza();
}

void DlgVisualizacao::atualiza()
{
    // Without the blocker, setValue would call back into mostraPagina during this redraw.
    QSignalBlocker b(m_spPagina);
    m_spPagina->setValue(m_pagina);
    // m_pagina is 1 even with no pages, so the index below would be out of range.
    if (m_doc.paginas.empty()) {
        m_imagem->setText(QStringLiteral("Nenhuma página."));
        return;
    }
    m_imagem->setPixmap(QPixmap::fromImage(imagemDaPagina(m_doc.paginas[m_pagina - 1], kPontosTela * m_zoom)));
}

void DlgVisualizacao::defineImpressora(const QString &nome, int copias)
{
    m_impressora = nome;
    m_copias = std::max(1, copias);
}

void DlgVisualizacao::imprimir()
{
    QPrinter impressora(QPrinter::HighResolution);
    // A printer that is no longer installed is ignored and the dialog starts on the default one.
    if (!m_impressora.isEmpty() && !QPrinterInfo::printerInfo(m_impressora).isNull())
        impressora.setPrinterName(m_impressora);
    impressora.setCopyCount(m_copias);
    QPrintDialog dlg(&impressora, this);
    dlg.setMinMax(1, std::max(1, m_doc.quantidadePaginas()));
    if (dlg.exec() != QDialog::Accepted) return;
    try {
        imprime(m_doc, impressora);
        // Printing an empty document does not count as output.
        if (!m_doc.paginas.empty()) m_emitiu = true;
    } catch (const ErroRelatorio &e) {
        Mensagem(e.mensagem(), MsgErro);
    }
}

QString DlgVisualizacao::salvar()
{
    QString filtro;
    const QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar"), m_doc.titulo, filtrosDialogo(), &filtro);
    if (arquivo.isEmpty()) return {};
    QString nome = arquivo;
    const auto formato = formatoDoFiltro(filtro);
    // A name without a suffix gets the extension of the chosen filter. Once added, the suffix is
    // no longer empty, so no later entry can add a second one.
    for (const auto &f : filtrosExportacao())
        if (formato && f.formato == *formato && QFileInfo(nome).suffix().isEmpty()) nome += u'.' + f.extensao;
    return salvarComo(nome, filtro) ? nome : QString();
}

bool DlgVisualizacao::salvarComo(const QString &arquivo, const QString &filtro)
{
    // The chosen filter wins over the extension in the file name, which decides only when the
    // filter names no format.
    auto formato = formatoDoFiltro(filtro);
    if (!formato) formato = formatoDoArquivo(arquivo);
    if (!formato) {
        Mensagem(QStringLiteral("Escolha um dos formatos da lista."), MsgAlerta);
        return false;
    }
    try {
        salva(m_doc, arquivo, *formato);
        m_emitiu = true;
        return true;
    } catch (const ErroRelatorio &e) {
        Mensagem(e.mensagem(), MsgErro);
        return false;
    }
}

int VisualizaRelatorio(const Documento &doc, QWidget *pai)
{
    // The dialog works on its own copy of the document. The result is the dialog code and does not
    // tell whether anything was printed or saved.
    DlgVisualizacao dlg(doc, pai);
    return dlg.exec();
}

}  // namespace velkor::relatorio
