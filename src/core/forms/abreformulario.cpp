/*
 * Sets the tag and size of forms and runs edit forms modally. JanelaPrincipal holds the shared
 * pointer to the main window that both sizing functions read; while it is null they do not resize
 * the form.
 */
#include "core/forms/abreformulario.h"

#include "core/forms/frmcadpadrao.h"
#include "core/shell/dialogopadrao.h"

namespace velkor {

QPointer<QWidget> &JanelaPrincipal()
{
    static QPointer<QWidget> janela;
    return janela;
}

void PreparaFormulario(QDialog *form, int d1, int d2, int d3)
{
    // The digits are joined as text and read as a number: 1,0,0 gives 100, while 0,0,0 gives
    // "000", that is 0.
    DefineTag(form, (QString::number(d1) + QString::number(d2) + QString::number(d3)).toInt());
    if (d2 == 0 && JanelaPrincipal()) {
        const QSize s = JanelaPrincipal()->size();
        form->resize(s.width() - (d1 == 0 ? 45 : 65), s.height() - 65);
    }
}

void DimensionaPelaJanelaPrincipal(QWidget *form)
{
    if (JanelaPrincipal()) {
        const QSize s = JanelaPrincipal()->size();
        form->resize(s.width() - 45, s.height() - 65);
    }
    // Sized after Qt placed it: it must still lie whole on its screen.
    if (form->isVisible()) CabeNaTela(form);
}

std::unique_ptr<TFrmCadPadrao> AbreCadastro(const FabricaCadastro &classe, QWidget *owner, ModoCadastro modo,
                                            qint64 chave)
{
    std::unique_ptr<TFrmCadPadrao> form(classe(owner));
    // Mode and key must be in place before exec, which returns only once the form is closed.
    form->DefineModo(modo, chave);
    form->exec();
    return form;
}

}  // namespace velkor
