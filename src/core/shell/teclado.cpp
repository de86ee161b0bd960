/*
 * Bends Qt's event delivery and focus order to the dialogs' conventions. Two filters sit on the
 * application: one swaps a wheel event for an arrow press and release on the focused widget, the
 * other offers presses to a form's handler before their target. The arrows are sent through the
 * same application, so a form previews them too. The other helpers read and write dynamic
 * properties or pick the next focus stop.
 */
#include "core/shell/teclado.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

namespace velkor {

int Tag(const QObject *objeto) { return objeto ? objeto->property("Tag").toInt() : 0; }
void DefineTag(QObject *objeto, int tag) { objeto->setProperty("Tag", tag); }

void DefineEntradaDeLinha(QWidget *campo) { campo->setProperty(PropriedadeEntradaDeLinha, true); }

// The climb stops at the window, whose own property is not read; a null field gives false.
bool EntradaDeLinha(const QWidget *campo)
{
    for (const QWidget *w = campo; w && !w->isWindow(); w = w->parentWidget())
        if (w->property(PropriedadeEntradaDeLinha).toBool()) return true;
    return false;
}

bool FocoNoCancelar()
{
    const QWidget *foco = QApplication::focusWidget();
    return foco && foco->property(PropriedadeCancela).toBool();
}

namespace {
class RodaComoSetas : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() != QEvent::Wheel) return false;
        const auto *roda = static_cast<QWheelEvent *>(evento);
        QWidget *alvo = QApplication::focusWidget();
        if (!alvo) return false;
        const int tecla = roda->angleDelta().y() > 0 ? Qt::Key_Up : Qt::Key_Down;
        QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier);
        QCoreApplication::sendEvent(alvo, &press);
        QKeyEvent release(QEvent::KeyRelease, tecla, Qt::NoModifier);
        QCoreApplication::sendEvent(alvo, &release);
        return true;
    }
};
}  // namespace

void InstalaRodaMouse()
{
    static RodaComoSetas *filtro = nullptr;
    if (filtro || !qApp) return;
    filtro = new RodaComoSetas;
    filtro->setParent(qApp);
    qApp->installEventFilter(filtro);
}

PreVisualizacaoTeclas::PreVisualizacaoTeclas(QWidget *form, std::function<bool(QWidget *alvo, QKeyEvent *)> trata)
    : QObject(form), m_form(form), m_trata(std::move(trata))
{
    // On the application, since a filter on the form would miss events sent to its children. Qt
    // drops it when this object dies with the form.
    qApp->installEventFilter(this);
}

bool PreVisualizacaoTeclas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress) return false;
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!w || w->window() != m_form) return false;
    // A window without the property counts as previewing; it takes an explicit false to turn it
    // off.
    const QVariant preview = m_form->property(PropriedadeKeyPreview);
    if (preview.isValid() && !preview.toBool()) return false;
    return m_trata(w, static_cast<QKeyEvent *>(evento));
}

void ProximoControle(QWidget *form, QWidget *de)
{
    QWidget *atual = de ? de : QApplication::focusWidget();
    if (!atual || atual->window() != form) atual = form;
    // The chain is a ring: back at atual, no other control qualified and the focus stays. The
    // TabFocus bit admits StrongFocus and rejects ClickFocus.
    for (QWidget *w = atual->nextInFocusChain(); w && w != atual; w = w->nextInFocusChain()) {
        if (w->window() == form && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool TeclaEnter(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

}  // namespace velkor
