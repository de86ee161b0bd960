/*
 * Builds a bar with a hint icon, a hint text and buttons, and fills the hint from the control it
 * is given. CriaBarraBotoes creates both labels hidden, Aviso shows or hides them together, and
 * AdicionaBotao places buttons after the text in the order of the calls.
 */
#include "core/forms/aviso.h"

#include "core/components/funcoescomponentes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace velkor {

void Aviso(QWidget *controle, QLabel *imAviso, QLabel *lbAviso)
{
    if (!controle) return;
    const QString classe = QString::fromLatin1(controle->metaObject()->className());
    // The class name must match exactly: a plain container leaves the hint as it stands, while a
    // subclass goes on to the checks below.
    if (classe == QStringLiteral("QWidget") || classe == QStringLiteral("QFrame")) return;
    // The policy is a set of bits, and StrongFocus includes TabFocus, so controls reached by both
    // Tab and click count too.
    const bool tabStop = controle->focusPolicy() & Qt::TabFocus;
    QString texto;
    if (tabStop && Tag(controle) == 1)
        texto = QStringLiteral("Pressione F2 para abrir a tela de consulta.");
    else if (tabStop && Tag(controle) == 2)
        texto = controle->toolTip();
    else {
        imAviso->hide();
        lbAviso->hide();
        return;
    }
    lbAviso->setText(texto);
    imAviso->show();
    lbAviso->show();
}

BarraBotoes CriaBarraBotoes(QWidget *form, int altura)
{
    BarraBotoes b;
    b.painel = new QWidget(form);
    b.painel->setObjectName(QStringLiteral("pnBotoes"));
    b.painel->setFixedHeight(altura);
    b.layout = new QHBoxLayout(b.painel);
    b.imAviso = new QLabel(QStringLiteral("ⓘ"), b.painel);
    b.imAviso->hide();
    b.lbAviso = new QLabel(QStringLiteral("Aviso padrão"), b.painel);
    b.lbAviso->setObjectName(QStringLiteral("lbAviso"));
    b.lbAviso->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(56,56,56);"));
    b.lbAviso->hide();
    b.layout->addWidget(b.imAviso);
    // The stretch gives the text the spare width while it is shown, keeping the buttons to its
    // right.
    b.layout->addWidget(b.lbAviso, 1);
    return b;
}

QPushButton *AdicionaBotao(const BarraBotoes &barra, const QString &texto, const QString &nome, const QString &dica)
{
    auto *b = new QPushButton(texto, barra.painel);
    if (!nome.isEmpty()) b->setObjectName(nome);
    b->setToolTip(dica);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a field could
    // then press one.
    b->setAutoDefault(false);
    barra.layout->addWidget(b);
    return b;
}

}  // namespace velkor
