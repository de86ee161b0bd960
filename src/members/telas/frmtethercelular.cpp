/*
 * Shows a code for the phone app, polls the capture service under that code and keeps the first
 * picture Qt can decode. A one-second timer drives Timer1Timer, which asks on every fourth tick
 * and stops for good once a picture is in m_imagem. btGerarClick then writes those bytes to the
 * capture file.
 */
#include "members/telas/frmtethercelular.h"

#include "core/network/servicos.h"
#include "members/captura.h"

#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

namespace velkor {

TFrmTetherCelular::TFrmTetherCelular(QWidget *owner) : TDialogoPadrao(owner)
{
    setObjectName(QStringLiteral("FrmTetherCelular"));
    setWindowTitle(QStringLiteral("Capturar imagem do aparelho celular"));
    resize(420, 480);
    auto *v = new QVBoxLayout(corpo);
    // The code is drawn once and kept only as this label's text. codigo() reads it back for each
    // request, so changing the text would make the dialog ask for another capture.
    Label1 = new QLabel(CodigoCaptura(), corpo);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f = Label1->font();
    f.setPointSize(f.pointSize() * 3);
    f.setBold(true);
    Label1->setFont(f);
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(QStringLiteral("Digite essa senha no Dornix Capture"), corpo);
    Label2->setAlignment(Qt::AlignCenter);
    Image1 = new QLabel(corpo);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumSize(320, 240);
    v->addWidget(Label1);
    v->addWidget(Label2);
    v->addWidget(Image1, 1);
    btGerar = AdicionaBotao(QStringLiteral("&OK"), QStringLiteral("btGerar"), QStringLiteral("Confirmar seleção de foto."));
    btSair = AdicionaBotao(QStringLiteral("&Sair"), QStringLiteral("btSair"), QString());
    DefineTeclas(nullptr, btSair, false);
    connect(btGerar, &QPushButton::clicked, this, &TFrmTetherCelular::btGerarClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFrmTetherCelular::Timer1Timer);
    Timer1->start();
}

QString TFrmTetherCelular::codigo() const { return Label1->text(); }

void TFrmTetherCelular::Timer1Timer()
{
    // iTm goes 0, 1, 2, 3 on the first three ticks; the fourth finds 3, resets it and asks, so the
    // first request goes out after about four seconds.
    if (iTm != 3) {
        ++iTm;
        return;
    }
    iTm = 0;
    const QUrl url = EnderecoCaptura(codigo());
    // Without an address nothing is asked; the timer is still running, so the next try comes four
    // ticks later.
    if (url.isEmpty()) return;
    Timer1->stop();  // no tick piles up while the service is asked
    const RespostaHttp r = RequisicaoHttp("GET", url);
    const QByteArray bytes = r.status == 200 ? ImagemDaCaptura(r.corpo) : QByteArray();
    QPixmap p;
    if (!bytes.isEmpty() && p.loadFromData(bytes)) {
        // Kept only after loadFromData accepted the bytes, so a reply that is no picture never
        // reaches the file and the timer starts again below.
        m_imagem = bytes;
        Image1->setPixmap(p.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        return;  // the picture is here: no more asking
    }
    Timer1->start();
}

void TFrmTetherCelular::btGerarClick()
{
    if (!m_imagem.isEmpty()) {
        // the picture's own bytes, whatever its format: readers look at the content
        QSaveFile f(ArquivoCaptura());
        // QSaveFile writes to a temporary file and puts it in place on commit(), so a reader never
        // meets a half-written picture. With no picture received, no file is written and the
        // dialog still closes as accepted.
        if (f.open(QIODevice::WriteOnly)) {
            f.write(m_imagem);
            f.commit();
        }
    }
    accept();
}

}  // namespace velkor
