/*
 * Builds a title band as a plain widget with an optional icon and a stretching text label, and
 * finds that label again by its object name, so a caller can change the title without keeping a
 * pointer to it.
 */
#include "core/shell/titulopainel.h"
#include "core/shell/cores.h"

#include "core/base/sessao.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QWidget>

namespace velkor {

QWidget *CriaTituloPainel(const QString &texto, QWidget *parent, const QString &icone)
{
    auto *painel = new QWidget(parent);
    painel->setObjectName(QStringLiteral("pnImagem"));
    // A plain child widget does not paint its Window colour by itself; without this the parent's
    // background would show through.
    painel->setAutoFillBackground(true);
    QPalette p = painel->palette();
    p.setColor(QPalette::Window, constantes::CorTitulo);
    painel->setPalette(p);
    auto *l = new QHBoxLayout(painel);
    l->setContentsMargins(12, 8, 12, 8);
    if (!icone.isEmpty()) {
        auto *im = new QLabel(painel);
        im->setObjectName(QStringLiteral("Image1"));
        im->setPixmap(QIcon::fromTheme(icone).pixmap(32, 32));
        l->addWidget(im);
    }
    auto *rotulo = new QLabel(texto, painel);
    rotulo->setObjectName(QStringLiteral("Label1"));
    QFont f(constantes::FonteTitulo);
    f.setBold(true);
    f.setPixelSize(16);
    rotulo->setFont(f);
    QPalette pr = rotulo->palette();
    pr.setColor(QPalette::WindowText, constantes::CorFonteTitulo);
    rotulo->setPalette(pr);
    l->addWidget(rotulo, 1);
    return painel;
}

// Gives null when no QLabel of that name lies below the widget.
QLabel *RotuloTituloPainel(QWidget *painel) { return painel->findChild<QLabel *>(QStringLiteral("Label1")); }

}  // namespace velkor
