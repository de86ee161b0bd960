#pragma once
// The form openers: a list screen (list or selection mode) and an edit screen
// in a mode with a key, both shown modally and handed back to the caller.

#include "core/base/modocadastro.h"
#include "core/components/funcoescomponentes.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace velkor {

class TFrmCadPadrao;

// The main window the list screens are sized to; null until it exists and
// again once it is gone.
QPointer<QWidget> &JanelaPrincipal();

// Tag := the three digits joined (0,0,0 list mode; 1,0,0 selection mode);
// with d2 0 the form is sized to the main window: width - 45 (d1 0) or - 65,
// height - 65.
void PreparaFormulario(QDialog *form, int d1, int d2, int d3);
// A movement screen on show: the main window's width - 45 and height - 65
// (nothing while there is no main window), kept whole on its screen.
void DimensionaPelaJanelaPrincipal(QWidget *form);

template <class T>
std::unique_ptr<T> AbreFormulario(QWidget *owner, int d1, int d2, int d3)
{
    auto form = std::make_unique<T>(owner);
    PreparaFormulario(form.get(), d1, d2, d3);
    form->exec();
    return form;
}

using FabricaCadastro = std::function<TFrmCadPadrao *(QWidget *owner)>;
template <class T>
FabricaCadastro Fabrica()
{
    return [](QWidget *owner) -> TFrmCadPadrao * { return new T(owner); };
}

// Creates the edit form, gives it the mode and the key, shows it modally and
// hands it back.
std::unique_ptr<TFrmCadPadrao> AbreCadastro(const FabricaCadastro &classe, QWidget *owner, ModoCadastro modo,
                                            qint64 chave);

}  // namespace velkor
