/*
 * Shows a photo and holds its encoded bytes, which the owner sets with defineBytes and reads back
 * with bytes(). A file choice, a phone capture and a removal all end in defineBytes, so the bytes
 * and the picture change together. Both capture paths decode the file first and leave the current
 * photo alone when that fails.
 */
#include "members/telas/quadrofoto.h"

#include "core/base/mensagem.h"
#include "core/shell/acoesmenu.h"
#include "members/captura.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

QuadroFoto::QuadroFoto(QWidget *pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("qdFoto"));
    auto *l = new QVBoxLayout(this);
    imPessoa = new QLabel(this);
    imPessoa->setObjectName(QStringLiteral("imPessoa"));
    imPessoa->setFixedSize(240, 260);
    imPessoa->setAlignment(Qt::AlignCenter);
    imPessoa->setFrameShape(QFrame::Box);
    // The placeholder is a child of the picture label and covers it completely, so hiding or
    // showing it is enough to switch between the two.
    imVazio = new QLabel(QStringLiteral("Sem foto"), imPessoa);
    imVazio->setObjectName(QStringLiteral("imVazio"));
    imVazio->setGeometry(0, 0, 240, 260);
    imVazio->setAlignment(Qt::AlignCenter);
    l->addWidget(imPessoa, 0, Qt::AlignHCenter);
    auto *botoes = new QHBoxLayout;
    btCapturar = new QPushButton(QStringLiteral("Capturar"), this);
    btCapturar->setObjectName(QStringLiteral("btCapturar"));
    btDesvincular = new QPushButton(QStringLiteral("Desvincular"), this);
    btDesvincular->setObjectName(QStringLiteral("btDesvincular"));
    btCelular = new QPushButton(QStringLiteral("Celular"), this);
    btCelular->setObjectName(QStringLiteral("btCelular"));
    btCelular->setToolTip(QStringLiteral("Capturar imagem a partir do celular."));
    // The phone button depends on the capture action being available when this widget is built; it
    // is not checked again here.
    btCelular->setEnabled(AcaoDisponivel(QStringLiteral("TFrmTetherCelular")));
    botoes->addWidget(btCapturar);
    botoes->addWidget(btCelular);
    botoes->addWidget(btDesvincular);
    l->addLayout(botoes);
    l->addStretch(1);
    connect(btCapturar, &QPushButton::clicked, this, &QuadroFoto::Capturar);
    connect(btCelular, &QPushButton::clicked, this, &QuadroFoto::CapturarCelular);
    connect(btDesvincular, &QPushButton::clicked, this, &QuadroFoto::Desvincular);
}

void QuadroFoto::defineBytes(const QByteArray &bytes)
{
    // Stored before decoding, so bytes that cannot be shown are still returned by bytes() while
    // the placeholder appears.
    m_bytes = bytes;
    QImage im;
    if (!bytes.isEmpty() && im.loadFromData(bytes)) {
        imPessoa->setPixmap(QPixmap::fromImage(im).scaled(imPessoa->size(), Qt::KeepAspectRatio,
                                                          Qt::SmoothTransformation));
        imVazio->hide();
    } else {
        imPessoa->clear();
        imVazio->show();
    }
}

// Asks for the placeholder's own hidden state, not its visibility on screen, so after defineBytes
// the answer holds even while the parent window is not shown.
bool QuadroFoto::mostrando() const { return imVazio->isHidden(); }

void QuadroFoto::Capturar()
{
    const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Foto"), QString(),
                                                         QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp)"));
    if (arquivo.isEmpty()) return;
    QFile f(arquivo);
    QImage im;
    if (!f.open(QIODevice::ReadOnly) || !im.loadFromData(f.readAll())) {
        Mensagem(QStringLiteral("Não foi possível abrir a foto escolhida."), MsgAlerta);
        return;
    }
    // The decoding check read the file to its end; without going back to the start the second read
    // would return nothing and clear the photo.
    f.seek(0);
    defineBytes(f.readAll());
}

void QuadroFoto::CapturarCelular()
{
    btCelular->setEnabled(false);
    // An earlier capture is removed first, so a file found after the action is taken as the new
    // photo. The file is looked for as soon as the action returns; if there is none, the current
    // photo stays and no message appears.
    QFile::remove(ArquivoCaptura());
    ExecutaAcao(QStringLiteral("TFrmTetherCelular"), this);
    QFile f(ArquivoCaptura());
    QImage im;
    if (f.exists()) {
        // the picture's own bytes are kept, so it shows again after the save
        if (f.open(QIODevice::ReadOnly) && im.loadFromData(f.readAll())) {
            f.seek(0);
            defineBytes(f.readAll());
        } else {
            Mensagem(QStringLiteral("Erro ao capturar imagem."), MsgErro);
        }
    }
    btCelular->setEnabled(true);
}

// Empty bytes bring back the placeholder; nothing is saved here, so the removal lasts only if the
// owner stores bytes().
void QuadroFoto::Desvincular() { defineBytes({}); }

}  // namespace velkor
